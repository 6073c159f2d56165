#pragma once
// The THERMO reference dialog ("THERMO References") over the view of the THERMO window it was
// loaded for. The last pattern is kept for the run in Globals::TDBRefPattern.

#include "search/ReferenceDialog.h"
#include "search/ThermoToolDialog.h"

// load(window): the loaded dialog, or a new one acting on window.
class TDB_Refer : public ReferenceDialog<TDB_Refer, ThermoToolDialog> {
    Q_OBJECT
private:
    friend SingleToolDialog;
    friend ReferenceDialog;
    explicit TDB_Refer(ThermoWindowProtocol *window);
    static void unloadOtherFinders();
    static void unloadOtherDialogs();
    void findReferences(QString &pattern, long direction, long matchCase);
    void filterReferences(QString &pattern, long matchCase);
};
