#pragma once
// Tool-dialog bookkeeping of the reaction window's kind: only the tool dialogs the caller keeps
// stay open. The dialogs are found by their form names among the top-level windows, so the
// THERMO window and the reaction window both call this without knowing each other's dialogs.

#include <QString>

namespace Module1 {

// Unloads, in this order, RDB_InputForm, RDB_Find, RDB_SelSp, RDB_Species, RDB_Refer and
// RDB_ByElements, except the one whose form name equals keep exactly (letter case counts); an
// empty or unknown keep unloads all. Unloading a dialog that is not open does nothing.
void UnloadReactionDialogs(const QString &keep);

} // namespace Module1

namespace ReactionDialogs {

// Closes (unloads) every open top-level window named formName.
void unloadByFormName(const QString &formName);

} // namespace ReactionDialogs
