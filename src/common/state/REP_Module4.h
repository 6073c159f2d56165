#pragma once
// The orderly exit as any window asks for it, the probe whether a file can be read, and an empty
// file made for a writer to fill.

#include <QString>

namespace REP_Module4 {

// Asks for the orderly exit: the main window's Timer2 runs it once the caller has finished.
void EndProgram();

// cannotOpen: false when the file can be opened for reading and closed again, true otherwise
// (missing, locked, a folder).
void FileCannotBeOpened(const QString &path, bool &cannotOpen);

// Creates the file at path, or empties an existing one, and closes it. failed: true when that
// was not possible (no message).
void CreateEmptyFile(const QString &path, bool &failed);

} // namespace REP_Module4
