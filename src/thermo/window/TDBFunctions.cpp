// The species functions of the THERMO window: the chart from a double-click on a row header, the
// numeric table of the menus and the setup dialog.

#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "common/storage/Recordset.h"
#include "common/widgets/GridEX.h"
#include "common/storage/TrmRecord.h"
#include "functions/window/FunctionPlots.h"
#include "functions/window/FunctionSetupDialogs.h"
#include "search/TDB_FindSelect.h"
#include "search/ThermoDialogs.h"
#include "thermo/window/TDB.h"

void TDB::PlotArray(bool &Failed, bool NumData) {
    const int row = GridEX1->currentRow();
    if (row <= 0) {
        Failed = true;
        return;
    }
    // The chart or table follows the row, known in the file by its row id.
    const std::shared_ptr<Recordset> rows = GridEX1->recordset();
    const FunctionPlots::RowSource source{this, GridEX1->recordsetModel(), dbPath,
                                          rows && row <= rows->recordCount() ? rows->bookmarkAt(row - 1) : 0};
    FunctionPlots::PlotArray(gridRecord(row), Failed, NumData, windowTitle(), [this] { TDB_PlotSETUP(); }, source);
}

void TDB::TDB_PlotSETUP() {
    ErrorTrap::run("TDB#040. ", [] {
        // The find dialog closes; the input window and the other tool dialogs stay open.
        TDB_FindSelect::unload();
        TDB_GraphSetup::showModal();
    });
}

void TDB::TDBNUMERDATA_Click() {
    bool failed = false;
    PlotArray(failed, true);
}

void TDB::PlotFromRowHeader() {
    FunctionPlots::plotBesideWindow(this, [this] {
        bool failed = false;
        PlotArray(failed, false);
        return failed;
    });
}
