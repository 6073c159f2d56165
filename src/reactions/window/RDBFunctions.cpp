// The reaction functions of the reaction window: the chart from a double-click on a row header,
// the numeric table of the menus and the setup dialog.

#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "common/storage/Recordset.h"
#include "common/widgets/GridEX.h"
#include "functions/window/FunctionPlots.h"
#include "functions/window/FunctionSetupDialogs.h"
#include "reactions/window/RDB.h"

void RDB::PlotArrRow(bool &PlotFailed, bool &AddToChart, bool NumericData, bool RateTable) {
    // The chart or table follows the row, known in the file by its row id.
    const int row = GridEX1->currentRow();
    const std::shared_ptr<Recordset> rows = GridEX1->recordset();
    const FunctionPlots::RowSource source{this, GridEX1->recordsetModel(), DBstring(),
                                          rows && row >= 1 && row <= rows->recordCount() ? rows->bookmarkAt(row - 1)
                                                                                         : 0};
    FunctionPlots::PlotArrRow(rowValues(row), GridEX1->rowCount(), PlotFailed, AddToChart, NumericData, RateTable,
                              windowTitle(), DBstring(), [this] { RDB_PLOTSET(); }, source);
}

void RDB::RDB_PLOTSET() {
    ErrorTrap::run("RDB#062. ", [] { RDB_GraphSetup::showModal(); });
}

void RDB::NumDataLITE_Click() {
    bool failed = false, add = false;
    PlotArrRow(failed, add, true, true);
}

void RDB::PlotFromRowHeader() {
    FunctionPlots::plotBesideWindow(this, [this] {
        bool failed = false;
        PlotArrRow(failed, Globals::RDB_CtrlKeyDown, false, false);
        return failed;
    });
}
