#pragma once
// Document opening and creation: the one dispatcher every "Open..." command and every producer of
// a file to show goes through, the creators of new text documents and reaction databases, and the
// probe whether a file can be opened for reading.

#include <QString>

class RES_ShowFile;

namespace Module1 {

// Opens the file at path in the window of its kind; an empty path first asks with the Open
// dialog. Refusals and failures are reported to the user.
void OpenDocument(const QString &path);

// A new, empty text window captioned "Text Doc" and the lowest free number from 1 to 100 (0 when
// all are taken), shown when visible and brought to the front. caption receives the caption.
RES_ShowFile *NewTextDocument(QString &caption, bool visible);

// File > New > Reaction Database.
void NewReactionDatabase();

} // namespace Module1

namespace REP_Module4 {

// cannotOpen: false when the file can be opened for reading and closed again, true otherwise
// (missing, locked, a folder).
void FileCannotBeOpened(const QString &path, bool &cannotOpen);

} // namespace REP_Module4
