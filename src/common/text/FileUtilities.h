#pragma once
// File-name splitting, deleting and the read-only probe. Out parameters are references, as the
// callers pass their variables. Flags that the callers test as Integer Booleans hold True as -1.

#include <QString>

namespace Module1 {

// fileName: everything after the last "/" (the whole trimmed path without one); extension:
// what follows the last point of fileName; count: length of fileName + 1.
void SplitFileName(const QString &path, QString &fileName, QString &extension, long &count);

// failed: -1 when nothing was deleted (empty path, missing file, file without owner write
// permission), else 0. Never reports.
void DeleteFile(const QString &path, int &failed);

// Read-only probe codes.
enum ReadOnlyCode : long { NoPath = 9999, Writable = 0, ReadOnly = 1, Cleared = 32 };

// Read-only means the owner lacks write permission. With clear true such a file gets it back
// (code 32); with clear false message holds the start-up complaint.
void CheckReadOnly(const QString &path, long &code, QString &message, bool clear);

} // namespace Module1
