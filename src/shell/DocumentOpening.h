#pragma once
// Document opening: the one dispatcher every "Open..." command and every producer of a file to
// show goes through. (New text documents are made by documents/TextDocuments.h, which this header
// brings along.)

#include "documents/TextDocuments.h"

#include <QString>

namespace Module1 {

// Opens the file at path in the window of its kind; an empty path first asks with the Open
// dialog. Refusals and failures are reported to the user.
void OpenDocument(const QString &path);

} // namespace Module1
