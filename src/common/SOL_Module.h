#pragma once
// Members of the solver module shared by the windows' grids.

class GridEX;

namespace SOL_Module {

// Sorts a grid by the clicked column (1-based). The row-number column (numberColumn) always
// sorts ascending and makes row 1 current; any other column alternates ascending and
// descending, starting ascending when it is not the column sorted last. One sort key at a time.
// Errors reach the caller.
void SortGridByColumn(GridEX &grid, int column, int numberColumn);

} // namespace SOL_Module
