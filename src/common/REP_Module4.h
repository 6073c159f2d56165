#pragma once
// The orderly exit as any window asks for it, and the probe whether a file can be read.

#include <QString>

namespace REP_Module4 {

// Asks for the orderly exit: the main window's Timer2 runs it once the caller has finished.
void EndProgram();

// cannotOpen: false when the file can be opened for reading and closed again, true otherwise
// (missing, locked, a folder).
void FileCannotBeOpened(const QString &path, bool &cannotOpen);

} // namespace REP_Module4
