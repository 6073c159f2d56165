#pragma once
// The filters of the THERMO window: each considers every row of Trm, also the rows the view
// does not show, and sets the filter flag Tmp ("1" kept, "0" not) of every row through a
// connection of its own, all rows or none. The window then re-queries its view on Tmp = '1'.
// Patterns reach SQL only as bound parameters of the pattern matcher.

#include <QString>
#include <QVariant>
#include <array>

class ThermoFilter {
public:
    struct Result {
        int rowCount = 0; // rows of Trm; 0 means nothing was written
        int kept = 0;     // rows flagged "1"
    };

    // Species Like pattern, case-sensitive; a Null name is never kept.
    static Result markByName(const QString &path, const QString &pattern);

    // Reference without leading and trailing blanks Like pattern; matchCase 0 ignores letter
    // case; a Null reference or one of blanks only is never kept.
    static Result markByReference(const QString &path, const QString &pattern, long matchCase);

    // checks(i) 1 or 0 for the element slot i = 0..9 (N1..N10). See keptByElements.
    static Result markByElements(const QString &path, const std::array<long, 11> &checks);

    // A species stays when every slot it fills (a field that is not Null and not empty text,
    // even a 0) has its element checked and its counts add up to more than 0; with no element
    // checked exactly the species whose counts add up to 0 stay. A count that is not a number
    // raises QuorvelError.
    static bool keptByElements(const std::array<QVariant, 10> &counts, const std::array<long, 11> &checks);
};
