// The THERMO window's grid: column layout and views, element columns, invalid-row colour, the
// check of the current row, keys, mouse and header events, deletion and the reload after it.

#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "common/widgets/GridEX.h"
#include "common/widgets/HelpViewer.h"
#include "common/widgets/MousePointer.h"
#include "common/widgets/Prompt.h"
#include "common/widgets/StandardDialogs.h"
#include "common/storage/Recordset.h"
#include "common/state/SOL_Module.h"
#include "common/storage/Transaction.h"
#include "common/storage/TrmRecord.h"
#include "thermo/ElementSlots.h"
#include "thermo/SpeciesInput.h"
#include "thermo/SpeciesScan.h"
#include "thermo/SpeciesValidation.h"
#include "thermo/window/TDB.h"
#include "thermo/ThermoDatabase.h"

#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

namespace {

// Grid columns count from 1 and recordset fields from 0, so wherever these constants index a
// recordset they are used minus one, as in valueAt(row - 1, NumColumn - 1).
constexpr int NumColumn = 2;
// The one column whose typed text is checked against Module1::MaxSpeciesNameLength, and the one
// whose value ChengeRow hands to CheckDouplicate.
constexpr int SpeciesColumn = 3;

// Designed widths (twips) of the columns that are widened when their values would be cut.
constexpr int NumWidth = 600;
// Both the designed width and the lower bound in fitColumnWidths for the charge column Ch and the
// ten element-count columns.
constexpr int ElementWidth = 450;

// Keys A1 to A15 of the coefficient columns; headerClicked recognises them by the leading A and
// trailing digit. elementKey gives N1 to N10.
QString coefficientKey(int k) { return QStringLiteral("A%1").arg(k); }
QString elementKey(int k) { return QStringLiteral("N%1").arg(k); }

} // namespace

void TDB::connectGrid() {
    connect(GridEX1, &GridEX::currentCellChanged, this, [this](int previousRow, int) {
        // The signal also fires when only the column changes; comparing rows runs the row check
        // once per row move.
        if (previousRow != GridEX1->currentRow())
            rowChanged();
    });
    connect(GridEX1, &GridEX::keyDown, this, &TDB::gridKeyDown);
    connect(GridEX1, &GridEX::keyUp, this, &TDB::gridKeyUp);
    connect(GridEX1, &GridEX::mouseUp, this, [this](int button, int, int, int) { gridMouseUp(button); });
    connect(GridEX1, &GridEX::headerClicked, this, &TDB::headerClicked);
    connect(GridEX1, &GridEX::cellDoubleClicked, this, &TDB::gridDoubleClicked);
    connect(GridEX1, &GridEX::rowsDeleted, this, &TDB::afterDelete);
    // The Ctrl flag is kept only from the grid's own key events, so it is cleared when the grid
    // loses focus rather than left set.
    connect(GridEX1, &GridEX::lostFocus, this, [] { Globals::CtrlKeyDown = false; });
    // A cell edit is written to the database at once; the close must then offer to undo it
    // like any other change since the last save.
    connect(GridEX1, &GridEX::cellEdited, this, [this](int) { MustSave = true; });
    // A name longer than a record carries would be cut wherever the species is written, and so
    // stand for another species: it is refused before it reaches the table.
    connect(
        GridEX1, &GridEX::beforeColUpdate, this,
        [this](int column, const QString &text, bool &cancel) {
            // A charge or a count changes what the species derives from the element table: the
            // cell is stored together with its formula and weight, not by the grid alone.
            const std::shared_ptr<Recordset> rows = GridEX1->recordset();
            // Column counts from 1, so column <= fieldCount keeps column - 1 a valid field index
            // before its name is asked for.
            if (rows && column >= 1 && column <= rows->fieldCount() &&
                ElementSlots::isCompositionField(rows->fieldName(column - 1))) {
                // Cancelling the grid's write leaves writeCompositionCell as the only writer of
                // the cell. cancel is a reference argument, which is why the connection is direct:
                // the slot runs inside the emit and sets it before the emitter continues.
                cancel = true;
                writeCompositionCell(column, text);
                return;
            }
            // A name of exactly MaxSpeciesNameLength characters passes; only a longer text in the
            // species column is refused.
            if (column != SpeciesColumn || text.size() <= Module1::MaxSpeciesNameLength)
                return;
            cancel = true;
            Prompt::msgBox(Module1::LongNameMessage, Prompt::OKOnly, Prompt::Exclamation);
        },
        Qt::DirectConnection);
}

void TDB::writeCompositionCell(int column, const QString &text) {
    const int row = GridEX1->currentRow();
    const std::shared_ptr<Recordset> rows = GridEX1->recordset();
    // Row 0 means no current row. Each guard returns silently, and since beforeColUpdate already
    // cancelled, the cell is then not written at all.
    if (row == 0 || !rows || !connection || column > rows->fieldCount())
        return;
    // As the grid writes a cell: only a changed text, so an untouched value keeps every digit.
    const QModelIndex cell = GridEX1->model()->index(row - 1, column - 1);
    // Comparing with the edit-role text means confirming an unchanged cell writes nothing and
    // leaves MustSave as it was.
    if (text == GridEX1->model()->data(cell, Qt::EditRole).toString())
        return;
    try {
        // The element slots are read from the database file on each edit, so the derived formula
        // and weight follow the element table as it stands now.
        const QList<SpeciesInput::FieldWrite> writes = SpeciesInput::withDerivedFields(
            gridRecord(row), {{rows->fieldName(column - 1), text}},
            ThermoDatabase(dbPath).readElements().elementSlots);
        // Positions the recordset at the grid's current row (both from 1) so the setValue calls
        // below land on that record.
        rows->setAbsolutePosition(row);
        // Commit is reached only after every write succeeded; a throw from any setValue skips it
        // and goes to the catch.
        Transaction transaction(*connection);
        for (const SpeciesInput::FieldWrite &write : writes)
            rows->setValue(write.field, write.value);
        transaction.commit();
    } catch (const std::exception &e) {
        // The view is reopened on the same species so the row shows the stored values again; skip
        // keeps an error in that reopen from blocking the warning.
        ErrorTrap::skip([this] { reopenOnCurrentRow(); });
        Module1::ShowWarning(QString::fromUtf8(e.what()));
        return;
    }
    // Set only after a successful commit; an unchanged or failed write does not mark the database
    // as changed.
    MustSave = true;
    GridEX1->refresh();
}

void TDB::reopenOnCurrentRow() {
    // Only the Num of the current row and the first sort key survive the reopen; further sort keys
    // are not restored.
    const long num = GridEX1->value(NumColumn).toLongLong();
    const QList<QPair<int, GridEX::SortOrder>> keys = GridEX1->sortKeys();
    OpnRecstDel(SelectStr, true);
    // If that number is no longer in the view, FindNumberDel makes row 1 current instead.
    FindNumberDel(num);
    if (!keys.isEmpty())
        GridEX1->addSortKey(keys.first().first, keys.first().second);
}

// --- Column layout and views -------------------------------------------------------------------

void TDB::GridSet() {
    ErrorTrap::run("TDB#072. ", [this] {
        struct Column {
            const char *key;
            const char *caption;
            int width;
            const char *format;
            bool shown;
        };
        // A null caption keeps the field's own name as header, a zero width keeps the grid's
        // width, and shown false hides the column, as for SelT, TDB and UPaste.
        const Column layout[] = {
            {"SelT", nullptr, 0, nullptr, false},
            {"Num", "No", NumWidth, nullptr, true},
            {"Species", "Species Name", 2000, nullptr, true},
            {"TDB", nullptr, 0, nullptr, false},
            {"MolFormula", "Mol. Formula", 1500, nullptr, false},
            {"MW", nullptr, 900, "0.#####", false},
            {"St", "Ph", 450, nullptr, false},
            {"Ch", "E", ElementWidth, nullptr, true},
            {"Tmin", nullptr, 1992, nullptr, true},
            {"Tmax", nullptr, 1992, nullptr, true},
            {"Tbound", "Tcom", 1992, nullptr, true},
            {"Tmp", nullptr, 0, nullptr, false},
            {"Info", nullptr, 0, nullptr, false},
            {"Pol", nullptr, 0, nullptr, false},
            {"Reference", nullptr, 0, nullptr, true},
            {"Comment", nullptr, 15000, nullptr, true},
            {"UPaste", nullptr, 0, nullptr, false},
        };
        for (const Column &column : layout) {
            const QString key = QString::fromLatin1(column.key);
            if (column.caption)
                GridEX1->setColumnCaption(key, QString::fromLatin1(column.caption));
            if (column.width > 0)
                GridEX1->setColumnWidthTwips(key, column.width);
            if (column.format)
                GridEX1->setColumnFormat(key, QString::fromLatin1(column.format));
            GridEX1->setColumnShown(key, column.shown);
        }
        // A name of 16 wide letters is wider than the designed column.
        GridEX1->setColumnFitsValues(QStringLiteral("Species"), true);
        // The fifteen coefficient columns get width and mask here but no shown state; Full and
        // Reduced switch them together.
        for (int k = 1; k <= 15; ++k) {
            GridEX1->setColumnWidthTwips(coefficientKey(k), 1500);
            GridEX1->setColumnFormat(coefficientKey(k), QStringLiteral("0.00000000E+00"));
        }
        // Element-count columns get only width and an integer mask; ElementHeader decides which
        // are shown and their captions.
        for (int k = 1; k <= 10; ++k) {
            GridEX1->setColumnWidthTwips(elementKey(k), ElementWidth);
            GridEX1->setColumnFormat(elementKey(k), QStringLiteral("0"));
        }
    });
}

void TDB::fitColumnWidths(int coefficientWidth, int temperatureWidth) {
    // Each column ends at the larger of its designed width and the measured width of each sample
    // text. Example: if "99999" measures 700 twips at the current font, Num becomes 700; at 500 it
    // stays 600.
    auto fit = [this](const QString &key, int designWidth, std::initializer_list<const char *> widest) {
        int width = designWidth;
        for (const char *text : widest)
            width = std::max(width, GridEX1->cellWidthTwips(QString::fromLatin1(text)));
        GridEX1->setColumnWidthTwips(key, width);
    };
    // The widest values: row numbers of five digits; charges and element counts as the three
    // columns of a record's field hold them; coefficients in their mask with a sign and a
    // two-digit exponent; temperatures below 10000 K with the three decimals of a record.
    fit(QStringLiteral("Num"), NumWidth, {"99999"});
    // Both "-99" and "999" are measured because, depending on the font, the sign may make the
    // shorter text the wider one.
    fit(QStringLiteral("Ch"), ElementWidth, {"-99", "999"});
    for (int k = 1; k <= 10; ++k)
        fit(elementKey(k), ElementWidth, {"-99", "999"});
    for (const char *key : {"Tmin", "Tmax", "Tbound"})
        fit(QString::fromLatin1(key), temperatureWidth, {"9999.999"});
    for (int k = 1; k <= 15; ++k)
        fit(coefficientKey(k), coefficientWidth, {"-0.00000000E+00"});
}

void TDB::Full() {
    ErrorTrap::run("TDB#069. ", [this] {
        for (int k = 1; k <= 15; ++k)
            GridEX1->setColumnShown(coefficientKey(k), true);
    });
}

void TDB::Reduced() {
    ErrorTrap::run("TDB#070. ", [this] {
        for (int k = 1; k <= 15; ++k)
            GridEX1->setColumnShown(coefficientKey(k), false);
    });
}

void TDB::FullReduced() {
    ErrorTrap::run("TDB#068. ", [this] {
        // Follows the pressed state of the POLINOMIALS button of Toolbar1, so toolbar and grid
        // agree.
        if (buttonPressed("POLINOMIALS"))
            Full();
        else
            Reduced();
    });
}

void TDB::ShowPhase() {
    ErrorTrap::run("TDB#071. ", [this] {
        // The phase column St is shown exactly while the NOTATION button is pressed.
        GridEX1->setColumnShown(QStringLiteral("St"), buttonPressed("NOTATION"));
        GridEX1->refresh();
    });
}

void TDB::ElementHeader() {
    // Once a corrupted element table has cleared Globals::ThermoDbSound, later calls return here
    // without a message until the flag is set again elsewhere.
    if (!Globals::ThermoDbSound)
        return;
    ErrorTrap::run("TDB#017. ", [this] {
        const ThermoDatabase::ElementTable table = ThermoDatabase(dbPath).readElements();
        // An element table of fewer than ten rows counts as corrupted.
        if (table.rows.size() < 10) {
            MousePointer::normal();
            Prompt::msgBox("The THERMO database " + dbPath +
                               " is corrupted. On the 'File' menu, use the 'THERMO Database' item to connect "
                               "with a correct database.",
                           Prompt::OKOnly, Prompt::Critical);
            Globals::ThermoDbSound = false;
            return;
        }
        const ElementSlots &found = table.elementSlots;
        ValidElementCount = 0;
        // Slots run from 1 to 10; index 0 of ElemSymbols and ElemWeights is left untouched. An
        // empty symbol hides its column and is not counted in ValidElementCount.
        for (int i = 1; i <= 10; ++i) {
            ElemSymbols[i] = found.ElemSymbols[i];
            ElemWeights[i] = found.ElemWeights[i];
            const bool usable = !found.ElemSymbols[i].isEmpty();
            GridEX1->setColumnShown(elementKey(i), usable);
            if (usable) {
                GridEX1->setColumnCaption(elementKey(i), found.ElemSymbols[i]);
                ++ValidElementCount;
            }
        }
        // The view is reset to the default select string, so any filter held in SelectStr is
        // dropped.
        SelectStr = ThermoDatabase::DefaultSelectStr;
        OpnRecst(SelectStr, true);
        GridEX1->refresh();
    });
}

void TDB::MarkedColor() {
    ErrorTrap::run("TDB#079. ", [this] {
        const std::optional<double> colour = TrmRecord::numeric(Globals::InvalidColor);
        // A non-numeric Globals::InvalidColor throws, and ErrorTrap reports it under TDB#079 with
        // no colour applied.
        if (!colour)
            throw QuorvelError(QStringLiteral("Type mismatch"));
        // Clearing first keeps repeated calls from adding another condition on Info.
        GridEX1->clearFormatConditions();
        GridEX1->addFormatCondition(QStringLiteral("Info"), 0, GridEX::windowsColor(long(*colour)));
        GridEX1->refresh();
    });
}

// --- Check of the current row --------------------------------------------------------------------

void TDB::rowChanged() {
    ErrorTrap::run("TDB#030. ", [this] {
        // The open input window follows the row at once; only the row check below is deferred.
        if (Globals::TDB_InputOpen)
            ToTDB_InputForm();
        if (GridEX1->rowCount() == 0) {
            Text1->clear();
            Text1->repaint();
            return;
        }
        // Starting a running QTimer restarts it, so rapid moves over many rows end in a single
        // check of the row where the cursor stops.
        Timer2->start();
    });
}

void TDB::timer2Tick() {
    Timer2->stop();
    ErrorTrap::skip([this] { ChengeRow(); });
}

void TDB::ChengeRow() {
    ErrorTrap::run("TDB#030-1. ", [this] {
        if (GridEX1->rowCount() == 0) {
            Text2->clear();
            Text2->repaint();
            return;
        }
        const int row = GridEX1->currentRow();
        if (row == 0 || !recordset)
            return;
        const TrmRecord record = gridRecord(row);
        // The name is read from the recordset; a null name is checked as an empty string.
        const QVariant name = recordset->valueAt(row - 1, SpeciesColumn - 1);

        int count = 0;
        bool namesakeValid = false;
        CheckDouplicate(name.isNull() ? QString() : name.toString(), count, namesakeValid);
        const Module1::ThermoValidation result = SpeciesScan::checkRow(record, count);
        // The forbidden-symbol message is built per row, so it is written into slot 4 of
        // RowMessages before the lookup below.
        if (result.code == Module1::CodeForbiddenSymbol)
            RowMessages[4] = result.message;
        // Code 0, and any code at or above 31, leaves the note empty.
        Text1->setText(result.code == 0 || result.code >= long(RowMessages.size())
                           ? QString()
                           : RowMessages[result.code]);
        Text1->repaint();
    });
}

// --- Keys, mouse, header -------------------------------------------------------------------------

void TDB::gridKeyDown(int keyCode, int shift) {
    ErrorTrap::run("TDB#025. ", [&] {
        // 112 is the Windows key code of F1; it opens the THERMO window help without touching the
        // key flags.
        if (keyCode == 112) {
            SOL_Module::ShowHelpFile(HelpTopic::ThermoWindow);
            return;
        }
        if (GridEX1->rowCount() > 0) {
            // Shift is a bit mask (Shift 1, Ctrl 2, Alt 4): Ctrl counts only alone, and PlainKey
            // holds with no modifier or Shift or Alt alone. On an empty grid both flags stay as
            // they were.
            Globals::CtrlKeyDown = shift == 2;
            PlainKey = shift == 0 || shift == 1 || shift == 4;
        }
    });
}

void TDB::gridKeyUp(int keyCode, int shift) {
    ErrorTrap::run("TDB#027. ", [&] {
        // Both flags are cleared on every key-up; a key-up of key 17 with shift 2 sets the Ctrl
        // flag again.
        Globals::CtrlKeyDown = false;
        PlainKey = false;
        const int rows = GridEX1->rowCount();
        if (shift == 2) {
            if (keyCode == 17)
                Globals::CtrlKeyDown = true;
            // Ctrl+End (35) and Ctrl+Home (36) jump to the last or the first row.
            if (rows > 0 && (keyCode == 35 || keyCode == 36)) {
                const int row = keyCode == 35 ? rows : 1;
                GridEX1->setCurrentRow(row);
                GridEX1->scrollToRow(row);
            }
        } else if (shift == 3 && rows > 0 && (keyCode == 35 || keyCode == 36)) {
            // Shift+Ctrl+End selects from the current row down to the last; Shift+Ctrl+Home from
            // the current row up to row 1.
            if (keyCode == 35)
                SeRows(rows, 1);
            else if (keyCode == 36)
                SeRows(1, -1);
        }
    });
}

void TDB::SeRows(long lastRow, long step) {
    ErrorTrap::run("TDB#026. ", [&] {
        long row = GridEX1->currentRow();
        if (row < 1)
            return;
        // The sign of step sets the direction. Example: current row 5, SeRows(8, 1) selects 5, 6,
        // 7, 8; SeRows(1, -1) selects 5 down to 1. A step of 0 selects at most the current row
        // once.
        while (step >= 0 ? row <= lastRow : row >= lastRow) {
            GridEX1->setRowSelected(int(row), true);
            row += step;
            if (step == 0)
                break;
        }
        // The scroll to lastRow happens even when nothing was selected, as with a current row
        // already past lastRow.
        GridEX1->scrollToRow(int(lastRow));
    });
}

void TDB::gridMouseUp(int button) {
    ErrorTrap::run("TDB#029. ", [&] {
        // SkipGridFocus suppresses the focus grab for one mouse-up and is cleared right after.
        if (!SkipGridFocus)
            GridEX1->setFocus();
        SkipGridFocus = false;
        if (button == 2)
            TDB_POP->popup(QCursor::pos());
    });
}

void TDB::headerClicked(int column) {
    ErrorTrap::skip([&] {
        if (GridEX1->rowCount() == 0)
            return;
        const QString key = GridEX1->columnKey(column);
        // The coefficient columns are not sorted.
        if (key.startsWith(QLatin1Char('A')) && !key.isEmpty() && key.back().isDigit())
            return;
        // All other columns are sorted by SortGridByColumn, which also receives the Num column.
        SOL_Module::SortGridByColumn(*GridEX1, column, NumColumn);
    });
}

// --- Deletion ------------------------------------------------------------------------------------

void TDB::DELETEROW_Click() {
    ErrorTrap::run("TDB#010. ", [this] {
        if (GridEX1->rowCount() > 0)
            DeleteGridEX1();
    });
}

void TDB::DeleteGridEX1() {
    ErrorTrap::run("TDB#009. ", [this] {
        // The grid's rowsDeleted signal leads to afterDelete, which marks the change and schedules
        // the reload.
        GridEX1->deleteSelectedRowsHidden();
        GridEX1->show();
        GridEX1->refresh();
    });
}

void TDB::afterDelete() {
    ErrorTrap::run("TDB#010-1. ", [this] {
        MousePointer::normal();
        // When the deletion emptied the view, the notice is queued for later rather than shown
        // now.
        if (GridEX1->rowCount() == 0)
            PendingNotice = QStringLiteral("All visible rows are deleted, the hidden rows will be shown.");
        MustSave = true;
        Timer4->start();
    });
}

void TDB::timer4Tick() {
    Timer4->stop();
    ErrorTrap::run("TDB#063-A ", [this] {
        if (GridEX1->rowCount() > 0) {
            // The current species number is read while the recordset is still open.
            const long num = GridEX1->value(NumColumn).toLongLong();
            GridEX1->hide();
            // The recordset is closed before scanThermoTable runs, and OpnRecstDel is then called
            // with closeFirst false because nothing is left open.
            CloseRecst();
            const QList<QPair<int, GridEX::SortOrder>> keys = GridEX1->sortKeys();
            scanThermoTable();
            OpnRecstDel(SelectStr, false);
            FindNumberDel(num);
            if (!keys.isEmpty())
                GridEX1->addSortKey(keys.first().first, keys.first().second);
            GridEX1->show();
            GridEX1->refresh();
        } else {
            // The hidden rows come back through the menu refresh; their validity must already
            // reflect the deletion (a twin of a deleted name is no longer a duplicate).
            scanThermoTable();
        }
    });
    // Timer3 starts after either branch and even when the reload threw, since it lies outside the
    // trap.
    Timer3->start();
}

void TDB::FindNumberDel(long num) {
    ErrorTrap::skip([&] {
        const int rows = GridEX1->rowCount();
        if (rows == 0 || !recordset)
            return;
        // A linear scan by Num; the first matching row becomes current, so with duplicate numbers
        // the upper row wins. A number no longer present, as after deleting its row, leaves row 1
        // current.
        for (int row = 1; row <= rows; ++row) {
            if (recordset->valueAt(row - 1, NumColumn - 1).toLongLong() == num) {
                GridEX1->setCurrentRow(row);
                return;
            }
        }
        GridEX1->setCurrentRow(1);
    });
}
