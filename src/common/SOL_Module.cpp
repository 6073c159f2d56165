/*
 * Sorts a grid by one clicked column, keeping a single sort key. The number column is always
 * sorted ascending and makes row 1 current.
 */
#include "common/SOL_Module.h"

#include "common/GridEX.h"

void SOL_Module::SortGridByColumn(GridEX &grid, int column, int numberColumn) {
    grid.clearSortKeys();
    if (column == numberColumn) {
        grid.addSortKey(column, GridEX::SortAscending);
        grid.setCurrentRow(1);
        return;
    }
    // Only a column currently reported as ascending flips to descending; any other order gives
    // ascending.
    const GridEX::SortOrder order = grid.columnSortOrder(column) == GridEX::SortAscending
                                        ? GridEX::SortDescending
                                        : GridEX::SortAscending;
    grid.addSortKey(column, order);
    grid.refresh();
}
