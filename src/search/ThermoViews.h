#pragma once
// The SQL tails of the THERMO window's views and the texts its empty-view check shows.

#include <QString>

namespace ThermoViews {

inline const QString AllTail = QStringLiteral(" * FROM [Trm] ORDER BY Num;");
inline const QString FilterTail = QStringLiteral(" * FROM [Trm] WHERE Tmp = '1' ORDER BY Num;");
inline const QString InvalidTail = QStringLiteral(" * FROM [Trm] WHERE Info < 0 ORDER BY Num;");
inline const QString ValidTail = QStringLiteral(" * FROM [Trm] WHERE Info = 0 ORDER BY Num;");

inline QString searchItemText(const QString &thermoFileName) {
    return "In the thermodynamic database '" + thermoFileName + "', the search item was not found.";
}
inline QString invalidSpeciesText(const QString &thermoFileName) {
    return "In the thermodynamic database '" + thermoFileName + "', invalid species were not found.";
}
inline QString validSpeciesText(const QString &thermoFileName) {
    return "In the thermodynamic database '" + thermoFileName + "', valid species were not found.";
}

inline const QString EndOfSearch = QStringLiteral("End of search.");
inline const QString EndOfSearchTitle = QStringLiteral("QUORVEL, THERMO");

// Grid columns the finds use (field position + 1).
inline constexpr int NumColumn = 2;
inline constexpr int SpeciesColumn = 3;
inline constexpr int ReferenceColumn = 40;

} // namespace ThermoViews
