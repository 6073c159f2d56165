#pragma once
// Document opening: the one dispatcher every "Open..." command and every producer of a file to
// show goes through, and the creation of new reaction databases. (New text documents are made by
// documents/TextDocuments.h, which this header brings along.)

#include "documents/TextDocuments.h"

#include <QString>

namespace Module1 {

// Opens the file at path in the window of its kind; an empty path first asks with the Open
// dialog. Refusals and failures are reported to the user.
void OpenDocument(const QString &path);

// File > New > Reaction Database: asks for the file (a name that does not exist yet is taken),
// asks before replacing an existing one, makes it from the empty template and shows it in a new
// reaction window.
void NewReactionDatabase();

} // namespace Module1
