#pragma once
// Record counts of database files, for the menu checks of the database windows: an empty view
// of a table that holds rows is told from an empty table.

#include <QString>

namespace RDB_Module2 {

// count := the number of rows of Reactions (CountReactions) or of Trm (CountSpecies) in the file at
// path, through a connection of its own. A failure shows the warning box ("Mod2#0011 ",
// "Mod2#0012 ") and leaves count as the caller set it.
void CountReactions(const QString &path, long &count);
void CountSpecies(const QString &path, long &count);

// The unit of the factor A of a rate constant of that order in mol-cm-sec: 1 "1/s", 2
// "cm^3/mol s" ... 6 "cm^15/mol^5 s"; any other order gives the empty text.
QString AUnitsByOrder(long order);

} // namespace RDB_Module2
