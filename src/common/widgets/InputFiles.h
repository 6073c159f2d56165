#pragma once
// The files the user names to be read (File > Open of every kind, the THERMO database) and the
// files of its own the program reads back: what is not a file to be read is refused before
// anything opens it, and the earlier content of a file whose last save was cut off is offered back
// before anything reads it. A named pipe holds the program at its open until some other program
// writes into it; a device never ends; a folder holds no document.

#include <QString>

namespace InputFiles {

// Why the entry at path is no file to be read, judged from the file system's entry without opening
// it: a folder, a pipe, a device or a socket (a link judged by what it reaches). An empty text for a
// regular file, and where nothing is at path (the callers say that in their own words).
QString notRegularRefusal(const QString &path);

// Shows notRegularRefusal(path) as the rule of the written files shows its refusals; true when it
// refused path.
bool refused(const QString &path);

// Run by every door that opens or reads a file the program writes, before anything reads it (for
// a database, before SQLite opens it): where the last save of the file was cut off, the user is
// asked whether to put its earlier content back (OutputFiles::offerKeptCopy). An empty text when
// the door may go on (no such save, Yes, or No to keep the file as it is); else "File '<path>'
// cannot be opened: " and why the earlier content could not be put back, which the door shows as
// it shows its own failures, opening nothing.
QString keptCopyRefusal(const QString &path);

} // namespace InputFiles
