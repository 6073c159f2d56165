#pragma once
// The mechanism of a reaction window's current view, marked in the two databases for the writers
// that take it from there (the solver file; the mechanism document reads the same marks):
//   Reactions.Red = 1 exactly on the valid rows (Info = 0) of the view, 0 on every other row;
//   Trm.TDB = 1 exactly on the valid species (Info >= 0) that the marked reactions name, 0 on
//   every other row of the THERMO database.
// The names a reaction contributes: its slots R1..R3, P1..P6 (a name ending in "$" without the
// "$"; "M" and "M$" in any letter case are no names), and, when it has an "M" or "M$" slot, its
// third bodies S1..S10. Names compare exactly. When one name stands on several valid THERMO rows,
// only the first in name order is marked, so no species reaches a writer twice.

#include <QString>
#include <QStringList>

class Recordset;

namespace MechanismSelection {

// viewTail is the window's query after "SELECT " (" * FROM [Reactions] WHERE Tmp = 1 ORDER BY
// Num;"); its condition, if any, chooses the rows. Each database is opened on a connection of
// its own and closed again; each is changed in one transaction. Raises QuorvelError.
void select(const QString &reactionPath, const QString &viewTail, const QString &thermoPath);

// The species names of the reactions in rows, in order of first appearance, each once.
QStringList speciesNames(const Recordset &rows);

} // namespace MechanismSelection
