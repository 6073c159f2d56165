#pragma once
// The files the user names to be read (File > Open of every kind, the THERMO database): what is
// not a file to be read is refused before anything opens it. A named pipe holds the program at its
// open until some other program writes into it; a device never ends; a folder holds no document.

#include <QString>

namespace InputFiles {

// Why the entry at path is no file to be read, judged from the file system's entry without opening
// it: a folder, a pipe, a device or a socket (a link judged by what it reaches). An empty text for a
// regular file, and where nothing is at path (the callers say that in their own words).
QString notRegularRefusal(const QString &path);

// Shows notRegularRefusal(path) as the rule of the written files shows its refusals; true when it
// refused path.
bool refused(const QString &path);

} // namespace InputFiles
