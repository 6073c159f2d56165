#pragma once
// Tool-dialog bookkeeping of the THERMO window's kind: only the tool dialogs the caller keeps
// stay open.

#include <QString>

namespace Module1 {

// Unloads, in this order, TDB_FindSelect, TDB_InputForm, TDB_Refer and TDB_ByElements, except
// the one whose form name equals keep exactly; a blank, empty or unknown keep unloads all.
// Unloading a dialog that is not open does nothing.
void UnloadThermoDialogs(const QString &keep);

} // namespace Module1
