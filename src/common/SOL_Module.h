#pragma once
// Members of the solver module that windows of every kind use: the grids' column sort, the
// field masks of the solver file, and the probes whether a file can be read and whether it is a
// solver file. What writes the solver file lies with the solver subsystem (solver/).

#include <QString>

class GridEX;

namespace SOL_Module {

// Sorts a grid by the clicked column (1-based). The row-number column (numberColumn) always
// sorts ascending and makes row 1 current; any other column alternates ascending and
// descending, starting ascending when it is not the column sorted last. One sort key at a time.
// Errors reach the caller.
void SortGridByColumn(GridEX &grid, int column, int numberColumn);

// n "@" characters, empty for n <= 0: "!" + AtMask(n) left-aligns a text in n columns, AtMask(n)
// alone right-aligns it (Masks::format).
QString AtMask(int n);

// result: true when the file cannot be opened for reading or has no first line (missing, no
// access, a folder, empty). Shows nothing.
void FileNotReadable(const QString &path, bool &result);

// The first line of the solver file, trimmed and upper-cased, begins with this.
inline const QString SolverFileSignature = QStringLiteral("!$QUORVEL SOLVER");

// True when the file can be read and its first line (ended by CR LF, LF or a lone CR), trimmed,
// is not empty and its first 16 characters, upper-cased, are SolverFileSignature. Shows nothing.
bool IsSolverFile(const QString &path);

} // namespace SOL_Module
