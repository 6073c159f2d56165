// The reaction window's grid: captions, formats, hidden columns and the two column groups of the
// toolbar, text size and column widths (the Reaction column fits its longest equation), keys,
// unit tips, the pop-up menu, the row change that refreshes the status line, the header sort,
// Select All and the clean-up after a deletion.

#include "common/storage/Connection.h"
#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "common/widgets/GridEX.h"
#include "common/widgets/MousePointer.h"
#include "common/storage/Recordset.h"
#include "common/state/SOL_Module.h"
#include "reactions/window/RDB.h"
#include "reactions/window/ReactionColumn.h"

#include <QAction>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <algorithm>

namespace {

// Column index handed to the header sort as the number column of the grid.
constexpr int NumColumn = 1;
// Only an edit in this column makes cellEdited step off the row and back.
constexpr int EnabledColumn = 2;

// Keys of the columns that the COLVIS1 toolbar button shows or hides together; GridSetup gives
// them the captions Ao, no, Eo and a to e.
const QStringList groupR = {"AL", "nL", "EL", "Ta", "Tb", "Tc", "Td", "Te"};

// Builds twenty keys in interleaved order, S1, E1, S2, E2 through S10, E10; COLVIS2 toggles them
// as a group and RDBFontSizeSS gives each of them the narrowest width.
QStringList groupT() {
    QStringList keys;
    for (int k = 1; k <= 10; ++k)
        keys << QStringLiteral("S%1").arg(k) << QStringLiteral("E%1").arg(k);
    return keys;
}

} // namespace

// The row-change handler receives the row that was current before, so rowChanged can tell a real
// move from a change of column within the same row.
void RDB::connectGrid() {
    ReactionText = new ReactionColumn(GridEX1);
    connect(GridEX1, &GridEX::currentCellChanged, this,
            [this](int previousRow, int) { rowChanged(previousRow); });
    connect(GridEX1, &GridEX::keyDown, this, &RDB::gridKeyDown);
    connect(GridEX1, &GridEX::keyUp, this, &RDB::gridKeyUp);
    connect(GridEX1, &GridEX::mouseMove, this, [this](int, int, int x, int y) { gridMouseMove(x, y); });
    connect(GridEX1, &GridEX::mouseUp, this, [this](int button, int, int, int) { gridMouseUp(button); });
    connect(GridEX1, &GridEX::headerClicked, this, &RDB::headerClicked);
    connect(GridEX1, &GridEX::cellDoubleClicked, this, &RDB::gridDoubleClicked);
    connect(GridEX1, &GridEX::cellEdited, this, &RDB::cellEdited);
    connect(GridEX1, &GridEX::rowsDeleted, this, &RDB::afterDelete);
    // A key-up that happens while the grid is not focused never reaches gridKeyUp, so losing focus
    // clears the Ctrl flag here instead.
    connect(GridEX1, &GridEX::lostFocus, this, [] { Globals::RDB_CtrlKeyDown = false; });
}

// --- Column layout -----------------------------------------------------------------------------

void RDB::GridSetup() {
    // Hides the columns that are never shown at first, then sets captions and number masks.
    ErrorTrap::run("RDB#047. ", [this] {
        for (const char *key : {"Info", "Tmp",   "SelT", "Dir",  "Red",    "R1",         "R2",   "R3",
                                "P1",   "P2",    "P3",   "P4",   "P5",     "P6",         "Accm", "ALccm",
                                "Eccm", "ELccm", "Tmin", "Tmax", "UPaste", "Composition"})
            GridEX1->setColumnShown(QString::fromLatin1(key), false);
        GridEX1->setColumnCaption(QStringLiteral("Num"), QStringLiteral("No"));
        // The unit tips find the A and E columns by these captions.
        const struct {
            const char *key;
            const char *caption;
            const char *format;
        } columns[] = {{"A", "A", "0.00E+00"},   {"n", nullptr, "0.00"}, {"E", "E", "0"},
                       {"AL", "Ao", "0.00E+00"}, {"nL", "no", nullptr},  {"EL", "Eo", "0"},
                       {"Ta", "a", nullptr},     {"Tb", "b", nullptr},   {"Tc", "c", nullptr},
                       {"Td", "d", nullptr},     {"Te", "e", nullptr},   {"Tmin", nullptr, "0"},
                       {"Tmax", nullptr, "0"}};
        // A null caption or format leaves the grid's own value: for example, n keeps its caption
        // and only gets the mask 0.00.
        for (const auto &column : columns) {
            const QString key = QString::fromLatin1(column.key);
            if (column.format)
                GridEX1->setColumnFormat(key, QString::fromLatin1(column.format));
            if (column.caption)
                GridEX1->setColumnCaption(key, QString::fromLatin1(column.caption));
        }
    });
}

void RDB::ColVisble1() {
    // The group follows the pressed state of its toolbar button, and the grid is refreshed so the
    // change shows at once.
    ErrorTrap::run("RDB#048. ", [this] {
        const bool shown = buttonPressed("COLVIS1");
        for (const QString &key : groupR)
            GridEX1->setColumnShown(key, shown);
        GridEX1->refresh();
    });
}

void RDB::ColVisble2() {
    ErrorTrap::run("RDB#049. ", [this] {
        const bool shown = buttonPressed("COLVIS2");
        for (const QString &key : groupT())
            GridEX1->setColumnShown(key, shown);
        GridEX1->refresh();
    });
}

void RDB::ColVisble3() {
    ErrorTrap::run("RDB#048-3. ", [this] {
        GridEX1->setColumnShown(QStringLiteral("Composition"), buttonPressed("COLVIS3"));
        GridEX1->refresh();
    });
}

// Only 8 and 12 select other widths; any other size keeps the normal widths and checks the Normal
// item, though the font still takes the given size.
void RDB::RDBFontSizeSS(long size) {
    for (const char *name : {"RDBFontLarge", "RDBFontNormal", "RDBFontSmall"})
        item(QString::fromLatin1(name))->setChecked(false);
    // Widths are in twips; Num, n, the Tmin and Tmax columns and the S/E group share w1, and the A
    // and E columns share w3.
    int w1 = 900, w2 = 3200, w3 = 1100, w4 = 1300;
    const char *checked = "RDBFontNormal";
    if (size == 8) {
        w1 = 700, w2 = 2800, w3 = 900, w4 = 1200;
        checked = "RDBFontSmall";
    } else if (size == 12) {
        w1 = 1100, w2 = 3900, w3 = 1450, w4 = 1600;
        checked = "RDBFontLarge";
    }
    item(QString::fromLatin1(checked))->setChecked(true);
    // The widths below are measured against the new font.
    QFont font = GridEX1->font();
    font.setPointSize(int(size));
    GridEX1->setFont(font);
    // Type is kept 200 twips wider than A, for example 1300 at the normal size. Reference and
    // Comment keep the same width at every size.
    const QList<std::pair<const char *, int>> widths = {
        {"Num", w1}, {"Reaction", w2}, {"A", w3},    {"n", w1},    {"E", w3},           {"Type", w3 + 200},
        {"AL", w3},  {"nL", w1},       {"EL", w3},   {"Ta", w4},   {"Tb", w4},          {"Tc", w4},
        {"Td", w4},  {"Te", w4},       {"Tmin", w1}, {"Tmax", w1}, {"Reference", 2500}, {"Comment", 15000}};
    for (const auto &[key, width] : widths)
        GridEX1->setColumnWidthTwips(QString::fromLatin1(key), width);
    for (const QString &key : groupT())
        GridEX1->setColumnWidthTwips(key, w1);
    // A rate factor in its mask, with a sign, is wider in the grid's face than its designed width
    // allows at the smaller sizes: its columns grow to show it whole.
    for (const char *key : {"A", "AL"})
        GridEX1->setColumnWidthTwips(QString::fromLatin1(key),
                                     std::max(w3, GridEX1->cellWidthTwips(QStringLiteral("-0.00E+00"))));
    GridEX1->refresh();
    // Tells the Reaction column helper the designed width, so that it fits the longest equation
    // against this size.
    ReactionText->setDesignWidth(w2);
}

// --- Row change and status line -------------------------------------------------------------------

void RDB::rowChanged(int previousRow) {
    ErrorTrap::run("RDB#036. ", [&] {
        // An open input window is refilled from the new current row.
        if (Globals::RDB_InputOpen)
            ToRDB_InputForm();
        const int rows = GridEX1->rowCount();
        // Each real move resets the third-body search position and restarts Timer2. Quick moves
        // through several rows therefore build the status line only once, after they stop.
        if (rows > 0 && GridEX1->currentRow() != previousRow) {
            ReactionFind::ThirdBodyFindPos = 0;
            Timer2->stop();
            Timer2->start();
        }
        // With no rows left, nothing can describe a row, so the status line is emptied.
        if (rows == 0) {
            Text1->clear();
            Text1->repaint();
        }
    });
}

void RDB::timer2Tick() {
    // Stopping first makes each restart in rowChanged give a single tick.
    Timer2->stop();
    QString msg;
    ShowErrors(msg);
    Text1->setText(msg);
    // Puts the cursor back at the start so a long message shows its beginning.
    Text1->setCursorPosition(0);
    Text1->repaint();
}

// --- Double-click, keys, mouse, header ------------------------------------------------------------

void RDB::gridDoubleClicked(int column) {
    ErrorTrap::run("RDB#030. ", [&] {
        // Column 0 is the row header, which plots the row unless a key is held; columns 1 and 2 do
        // nothing, and later columns open the input window at that value.
        if (GridEX1->rowCount() <= 0)
            return;
        if (column == 0 && GridEX1->currentRow() >= 1 && !KeyHeld)
            PlotFromRowHeader();
        else if (column > 2)
            openInputAt(column);
    });
}

void RDB::gridKeyDown(int keyCode, int shift) {
    ErrorTrap::run("RDB#051. ", [&] {
        // Key 112 (F1) opens the user guide.
        if (keyCode == 112) {
            RDB_USGUID_Click();
            return;
        }
        if (GridEX1->rowCount() > 0) {
            // The flags are kept only while the grid has rows. KeyHeld, set for shift values 0, 1
            // and 4, stops a row-header double-click from plotting until the key is released.
            Globals::RDB_CtrlKeyDown = shift == 2;
            KeyHeld = shift == 0 || shift == 1 || shift == 4;
        }
    });
}

void RDB::gridKeyUp(int keyCode, int shift) {
    // Both flags are cleared on each release and set again only by the cases below.
    ErrorTrap::run("RDB#032. ", [&] {
        Globals::RDB_CtrlKeyDown = false;
        KeyHeld = false;
        const int rows = GridEX1->rowCount();
        if (shift == 2) {
            if (keyCode == 17)
                Globals::RDB_CtrlKeyDown = true;
            // Keys 35 and 36 (End and Home) with shift value 2 jump to the last or first row; with
            // shift value 3 they select from the current row to that end.
            if (rows > 0 && (keyCode == 35 || keyCode == 36)) {
                const int row = keyCode == 35 ? rows : 1;
                GridEX1->setCurrentRow(row);
                GridEX1->scrollToRow(row);
            }
        } else if (shift == 3 && rows > 0) {
            if (keyCode == 35)
                RDB_SeRows(rows, 1);
            else if (keyCode == 36)
                RDB_SeRows(1, -1);
        }
    });
}

// Selects each row from the current one to target, inclusive. For example, current 5, target 1 and
// step -1 select 5, 4, 3, 2, 1. A zero step would never end, so it returns at once.
void RDB::RDB_SeRows(long target, long step) {
    ErrorTrap::run("RDB#033. ", [&] {
        long row = GridEX1->currentRow();
        if (row < 1 || step == 0)
            return;
        for (; step > 0 ? row <= target : row >= target; row += step)
            GridEX1->setRowSelected(int(row), true);
        GridEX1->scrollToRow(int(target));
    });
}

void RDB::gridMouseMove(int x, int y) {
    ErrorTrap::skip([&] {
        QString tip;
        // Tips appear only over the header and match columns by caption, so they depend on the
        // captions GridSetup sets; anywhere else the empty tip clears any earlier one.
        if (y < GridEX1->headerHeight()) {
            const int column = GridEX1->columnAtPoint(x, y);
            if (column > 0) {
                const QString caption = GridEX1->columnCaption(GridEX1->columnKey(column));
                if (caption == QLatin1String("A") || caption == QLatin1String("Ao"))
                    tip = UnitTips[0];
                else if (caption == QLatin1String("E") || caption == QLatin1String("Eo"))
                    tip = UnitTips[1];
            }
        }
        GridEX1->setTipText(tip);
    });
}

void RDB::gridMouseUp(int button) {
    ErrorTrap::run("RDB#035. ", [&] {
        // InputOpened is set by openInputAt, so the mouse-up that ends that double-click leaves
        // the focus with the input window. It is cleared each time.
        if (!InputOpened)
            GridEX1->setFocus();
        InputOpened = false;
        if (button == 2)
            POPRDB->popup(QCursor::pos());
    });
}

void RDB::headerClicked(int column) {
    ErrorTrap::run("RDB#096. ", [&] {
        // An empty grid is not sorted.
        if (GridEX1->rowCount() > 0)
            SOL_Module::SortGridByColumn(*GridEX1, column, NumColumn);
    });
}

void RDB::cellEdited(int column) {
    // An edit is written to the database at once; the close must then offer to undo it like any
    // other change since the last save.
    MustSave = true;
    // A species typed into a row of a duplicate pair may part it: the marks are worked out anew
    // once the edit is through.
    QTimer::singleShot(0, this, [this] { followDuplicates(); });
    // Only an edit in the enabled column goes on to move the row.
    if (column != EnabledColumn)
        return;
    ErrorTrap::skip([this] {
        const int row = GridEX1->currentRow();
        const int rows = GridEX1->rowCount();
        if (row < 1)
            return;
        // Moving to a neighbour and back fires the row change twice, which refreshes the status
        // line and any open input window. For example, row 3 of 10 goes to 4 and back, and the
        // last row 10 goes to 9 and back.
        GridEX1->setCurrentRow(row < rows ? row + 1 : row - 1);
        GridEX1->setCurrentRow(row);
    });
}

// --- Selection, deletion, re-query ------------------------------------------------------------

void RDB::SelectAllRows() {
    ErrorTrap::run("RDB#084 ", [this] {
        if (GridEX1->rowCount() == 0)
            return;
        // Row 1 is made current before the selection.
        GridEX1->setCurrentRow(1);
        GridEX1->selectAll();
    });
}

void RDB::afterDelete() {
    ErrorTrap::run("RDB#027. ", [this] {
        // When the deletion empties the view, every reaction is read again and a message says why
        // hidden rows appear.
        if (GridEX1->rowCount() == 0) {
            rstRequer(QStringLiteral("SELECT * FROM [Reactions]"));
            EmptyViewMessage = QStringLiteral("All visible rows are deleted, the hidden rows will be shown.");
        } else {
            followDuplicates();
        }
        // Any deletion marks the file for saving and turns Undo Paste off.
        MousePointer::normal();
        MustSave = true;
        setUndoPaste(false);
        writeCount(GridEX1->rowCount());
        Timer4->start();
    });
}

void RDB::rstRequer(const QString &query) {
    ErrorTrap::skip([&] {
        // The old recordset is dropped first, so a missing connection or a failed query leaves no
        // recordset instead of a stale one.
        recordset.reset();
        if (!connection)
            return;
        recordset = std::make_shared<Recordset>(connection->query(query));
    });
}
