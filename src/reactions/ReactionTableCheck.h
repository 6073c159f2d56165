#pragma once
// The check of a whole reaction table when a reaction database opens in a window: every row of
// Reactions, in Num order, goes through ReactionValidation::CheckRow against the window's THERMO
// species cache, and the results are stored in the row itself:
//   Num         1, 2, ... n in the existing Num order (ties in stored order);
//   Info        0 for a valid row, -1 for an invalid one;
//   Enabled     as ReactionValidation::enabledAfterCheck gives it: off on an invalid row, on
//               again on a row that was invalid and is valid now;
//   Reaction    the equation with its arrow, for every row;
//   Composition the equation in molecular formulas; empty on an invalid row.
// All rows are written in one transaction: a failure leaves the table exactly as it was. The
// messages of the row check are not shown here; the window's error display explains an invalid
// row when the user asks. The window colours the rows whose Info is below 0.

#include <QString>
#include <functional>

class ThermoSpeciesCache;

namespace ReactionTableCheck {

// Validates and rewrites the table as described above; an empty table is left alone. Shows the
// hourglass while it works. A file that is not a reaction database of ours, which is then never
// changed, shows ReactionDatabase::notReactionDatabaseMessage(Path) in the common warning box; any
// other failure (a full disk: "Cannot write the database '...': No space left on device") shows its
// reason and that the database stays as it was. Either sets Failed; the window then does not
// open. The cache must be loaded.
void CheckAll(const ThermoSpeciesCache &cache, const QString &Path, bool &Failed);

// The check again after the THERMO database changed under an open window: Info, Enabled, Reaction
// and Composition of every row as above, Num left as it is, all in one transaction. Raises
// QuorvelError; the table is then as it was.
void Recheck(const ThermoSpeciesCache &cache, const QString &Path);

// --- tests ----------------------------------------------------------------------------------------
// Called after row r (1-based) has been written, before the commit; a hook that throws makes the
// check fail there. Nothing is called when no hook is set.
void setRowWrittenHook(std::function<void(int row)> hook);

} // namespace ReactionTableCheck
