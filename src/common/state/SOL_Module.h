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

// The order a click on the header of a column sorts by, from the order the grid has that column
// in now (the grids' SortOrder values: 1 ascending, -1 descending, 0 not sorted by it): the
// row-number column always sorts ascending (and the caller makes row 1 current); any other
// column alternates, starting ascending.
int HeaderClickOrder(int column, int numberColumn, int presentOrder);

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

// Makes room on the screen for the solver's console: MainWasMaximized is set to whether the main
// window is maximized, and a maximized main window becomes a normal one at Left and Top -60 twips,
// as wide as its screen and 200 twips less high. The run and the run dialog's Cancel maximize it
// again. Shows nothing.
void PrepareMainWindowForSolver();

} // namespace SOL_Module
