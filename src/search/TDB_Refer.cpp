#include "search/TDB_Refer.h"

#include "common/state/Globals.h"
#include "search/TDB_ByElements.h"
#include "search/TDB_FindSelect.h"
#include "search/ThermoDialogs.h"
#include "search/ThermoWindowProtocol.h"

// The window's operations report their own failures; the button reports a window that has gone.
TDB_Refer::TDB_Refer(ThermoWindowProtocol *window)
    : ReferenceDialog({"THERMO References", "Match case", &Globals::TDBRefPattern, false, nullptr, nullptr,
                       "TDB#018*R. "},
                      window, "TDB_Refer", 4320, 3630) {}

void TDB_Refer::unloadOtherFinders() {
    TDB_FindSelect::unload();
    TDB_ByElements::unload();
}

void TDB_Refer::unloadOtherDialogs() { Module1::UnloadThermoDialogs(QStringLiteral("TDB_Refer")); }

void TDB_Refer::findReferences(QString &pattern, long direction, long matchCase) {
    target().TDB_FindReferences(pattern, direction, matchCase);
}

void TDB_Refer::filterReferences(QString &pattern, long matchCase) {
    target().TDB_SelectReferences(pattern, matchCase);
}
