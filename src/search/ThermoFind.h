#pragma once
// The find of the THERMO window: the walk over the grid rows of the current view from the
// current row, and the tests of a name, a reference and a row number.

#include <QString>
#include <QVariant>
#include <functional>

class ThermoFind {
public:
    // The first row after currentRow (direction 1 Down, 0 All) or before it (-1 Up) for which
    // matches(row) holds; 0 when none does. There is no wrap-around.
    static int nextRow(int rowCount, int currentRow, long direction, const std::function<bool(int)> &matches);

    // The row the cursor takes when nothing matched: the last row going Down, row 1 otherwise.
    static int endRow(int rowCount, long direction);

    // References: compared without leading and trailing blanks; a Null reference or one of
    // blanks only is never found; matchCase 0 ignores letter case.
    static bool referenceMatches(const QVariant &reference, const QString &pattern, long matchCase);

    // Row numbers: the Num value equals number.
    static bool numberMatches(const QVariant &num, long number);

    // The direction box of the dialogs: "Down" 1, "Up" -1, anything else ("All") 0.
    static long directionOf(const QString &directionText);
};
