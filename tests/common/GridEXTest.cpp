/*
 * Tests a grid bound to a Recordset over a fresh copy of the THERMO template, checking what it
 * shows and what it writes back to the table. SetUp opens a Connection on that copy and puts the
 * grid above a line edit in one window. bind() hands the grid a query result and waits until the
 * window is exposed, so clicks and key presses have real geometry to land on. The helpers turn
 * 1-based row numbers and column keys into model indexes and viewport points. table() and stored()
 * read the database directly, so each test can compare the stored records with the grid's rows.
 */
#include "common/widgets/GridEX.h"
#include "common/storage/Connection.h"
#include "common/widgets/Prompt.h"
#include "common/storage/Recordset.h"
#include "common/storage/RecordsetModel.h"
#include "common/state/SOL_Module.h"

#include "support/TempProgram.h"

#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

// One Trm record to insert; a default-constructed QVariant in a1, mw or info stores Null, as AR's
// A1 does below.
struct Species {
    int num;
    const char *name;
    QVariant a1;
    QVariant mw;
    QVariant info;
};

// A THERMO database from the built template with a few species, shown in a grid as the THERMO
// window binds it.
class GridEXTest : public ::testing::Test {
protected:
    // Runs before each test, so every test writes to its own copy of the template and shares no
    // rows with another.
    void SetUp() override {
        path = program.file("grid.mdb");
        // An ASSERT here stops the test before a Connection is opened on a file that was never
        // copied.
        ASSERT_TRUE(QFile::copy(program.assist("EmptyThermo.mdb"), path));
        // Adds the owner's write bit so the copy can be written even if it came out read-only.
        QFile(path).setPermissions(QFile(path).permissions() | QFile::WriteOwner);
        connection = std::make_unique<Connection>(path);
        // The window is made very wide so that later columns such as MW and A1 have viewport
        // positions inside the visible area, where the clicks of cellPoint and clickHeader can
        // reach them.
        window.resize(5000, 500);
        auto *layout = new QVBoxLayout(&window);
        grid = new GridEX(&window);
        // A second widget that can take the focus; LosingTheFocusIsReported moves the focus here.
        other = new QLineEdit(&window);
        layout->addWidget(grid);
        layout->addWidget(other);
    }

    // Every value is bound as a parameter, and the name is converted from UTF-8.
    void insert(const QList<Species> &rows) {
        for (const Species &s : rows)
            connection->execute("INSERT INTO [Trm] (Num, Species, A1, MW, Info) VALUES (?, ?, ?, ?, ?)",
                                {s.num, QString::fromUtf8(s.name), s.a1, s.mw, s.info});
    }

    // The default query orders by Num, so with fourSpecies row r shows Num r. A failed ASSERT
    // inside this helper ends only the helper, not the test that called it.
    void bind(const QString &sql = "SELECT * FROM [Trm] ORDER BY Num;") {
        grid->setRecordset(std::make_shared<Recordset>(connection->query(sql)));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // The table as stored, in Num order: "num:name" items.
    QStringList table() {
        // Reads through its own query rather than the grid, so the order is by Num whatever order
        // the grid is sorted in.
        Recordset rs = connection->query("SELECT Num, Species FROM [Trm] ORDER BY Num;");
        QStringList out;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << rs.value("Num").toString() + ":" + rs.value("Species").toString();
        return out;
    }

    QVariant stored(int num, const QString &field) {
        // The field name is pasted into the SQL and must be a real column name; only num is bound.
        Recordset rs = connection->query("SELECT " + field + " FROM [Trm] WHERE Num = ?;", {num});
        return rs.eof() ? QVariant() : rs.value(0);
    }

    // The grid's rows as the user sees them: the shown text of one column.
    QStringList shownColumn(const QString &key) {
        QStringList out;
        // columnNumber counts from 1 and model columns from 0, hence the minus one here and in
        // every helper below.
        const int field = grid->columnNumber(key) - 1;
        // Walks the grid's rows in their shown order and reads the display role, so column formats
        // apply to the texts returned.
        for (int r = 0; r < grid->rowCount(); ++r)
            out << grid->model()->index(r, field).data().toString();
        return out;
    }

    QString shown(int row, const QString &key) {
        // Both row and column arrive 1-based and are turned into a 0-based model index.
        return grid->model()->index(row - 1, grid->columnNumber(key) - 1).data().toString();
    }

    QPoint cellPoint(int row, const QString &key) {
        // Returns the centre of the cell in viewport coordinates; it must be sent to the viewport,
        // not to the grid itself.
        const int field = grid->columnNumber(key) - 1;
        return QPoint(grid->columnViewportPosition(field) + grid->columnWidth(field) / 2,
                      grid->rowViewportPosition(row - 1) + grid->rowHeight(row - 1) / 2);
    }

    void clickCell(int row, const QString &key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, cellPoint(row, key));
    }

    void clickHeader(const QString &key) {
        // The point is computed in the header's own viewport, at the middle of the section and of
        // the header's height.
        QHeaderView *top = grid->horizontalHeader();
        const int field = grid->columnNumber(key) - 1;
        QTest::mouseClick(
            top->viewport(), Qt::LeftButton, Qt::NoModifier,
            QPoint(top->sectionViewportPosition(field) + top->sectionSize(field) / 2, top->height() / 2));
    }

    // The cell editor that is open now (closed ones wait for their deletion).
    QLineEdit *openEditor() {
        // A closed editor can stay a hidden child until its deletion runs, so only a visible one
        // counts; null means no editor is open.
        for (QLineEdit *editor : grid->viewport()->findChildren<QLineEdit *>())
            if (editor->isVisible())
                return editor;
        return nullptr;
    }

    void sendKey(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(type, key, modifiers);
        // sendEvent delivers the event at once and straight to the grid, with exactly the
        // modifiers given, whatever widget has the focus.
        QCoreApplication::sendEvent(grid, &event);
    }

    // Types a new text into a cell through the grid's own editor and confirms it with Enter.
    void editCell(int row, const QString &key, const QString &text) {
        // setCurrentRow picks the row and setCurrentIndex then picks the column; F2 opens the
        // editor on that cell.
        grid->setCurrentRow(row);
        grid->setCurrentIndex(grid->model()->index(row - 1, grid->columnNumber(key) - 1));
        QTest::keyClick(grid, Qt::Key_F2);
        QLineEdit *editor = openEditor();
        // On failure this returns from the helper only, so the calling test goes on and fails on
        // its later checks.
        ASSERT_NE(editor, nullptr) << "no cell editor opened";
        editor->setText(text);
        confirm(editor);
    }

    // Enter in the editor commits the text once the event loop runs.
    void confirm(QLineEdit *editor) {
        QTest::keyClick(editor, Qt::Key_Return);
        // qWaitFor runs the event loop until no visible editor remains, so the commit has happened
        // before the caller reads the table; it gives up after its default timeout.
        ASSERT_TRUE(QTest::qWaitFor([&] { return openEditor() == nullptr; }));
    }

    TempProgram program;
    QString path;
    std::unique_ptr<Connection> connection;
    QWidget window;
    GridEX *grid = nullptr;
    QLineEdit *other = nullptr;
};

// In Num order these are H2, O2, AR, H; sorted by Species they become AR, H, H2, O2. AR's A1 is
// Null, and Info is below 0 for O2 and H only.
const QList<Species> fourSpecies = {
    {1, "H2", 1.5, 2.01588, 0},
    {2, "O2", -2.25, 31.9988, -1},
    {3, "AR", QVariant(), 39.948, 0},
    {4, "H", 1e-5, 1.00794, -5},
};

// After the sort, grid row 1 is AR (Num 3), row 4 is O2 (Num 2) and row 2 is H (Num 4). The three
// edits must therefore land on Num 3, 2 and 4, as the table checks below show.
TEST_F(GridEXTest, EditingACellWritesTheTableEvenAfterSorting) {
    insert(fourSpecies);
    bind();
    QSignalSpy edited(grid, &GridEX::cellEdited);
    SOL_Module::SortGridByColumn(*grid, grid->columnNumber("Species"), 2);
    ASSERT_EQ(shownColumn("Species"), QStringList({"AR", "H", "H2", "O2"}));

    editCell(1, "Species", "ARGON");
    editCell(4, "A1", "1.5E-3");
    editCell(2, "MW", ""); // an empty number is Null

    EXPECT_EQ(table(), QStringList({"1:H2", "2:O2", "3:ARGON", "4:H"}));
    EXPECT_DOUBLE_EQ(stored(2, "A1").toDouble(), 0.0015);
    EXPECT_TRUE(stored(4, "MW").isNull());
    // One cellEdited per edit, and the first argument of each is checked in the order of the
    // edits.
    ASSERT_EQ(edited.count(), 3);
    EXPECT_EQ(edited.at(0).at(0).toInt(), 3);
    EXPECT_EQ(edited.at(1).at(0).toInt(), 6);
    EXPECT_EQ(edited.at(2).at(0).toInt(), 21);
    // A re-read of the query shows the same.
    grid->recordset()->requery();
    grid->refresh();
    EXPECT_EQ(shownColumn("Species"), QStringList({"H2", "O2", "ARGON", "H"}));
    EXPECT_TRUE(Prompt::Script::texts().isEmpty());
}

// "abc" in a numeric column leaves the stored 1.5 alone and the cell showing 1.5, and exactly one
// prompt is recorded, whose text names the refused input.
TEST_F(GridEXTest, AnEditThatIsNotANumberIsRefusedWithAWarning) {
    insert(fourSpecies);
    bind();
    editCell(1, "A1", "abc");
    EXPECT_DOUBLE_EQ(stored(1, "A1").toDouble(), 1.5);
    EXPECT_EQ(shown(1, "A1"), "1.5");
    ASSERT_EQ(Prompt::Script::shown().size(), 1);
    EXPECT_EQ(Prompt::Script::shown().at(0).title, "Quorvel-I");
    EXPECT_TRUE(Prompt::Script::shown().at(0).text.contains("abc"));
}

// The mask keeps eight decimals, which would round this value. Confirming the editor without
// typing must neither write a rounded value back nor emit cellEdited.
TEST_F(GridEXTest, ConfirmingAnUnchangedCellKeepsTheStoredPrecision) {
    const double exact = 1.2345678901234567;
    insert({{1, "H2", exact, 2.01588, 0}});
    bind();
    grid->setColumnFormat("A1", "0.00000000E+00");
    QSignalSpy edited(grid, &GridEX::cellEdited);
    grid->setCurrentIndex(grid->model()->index(0, grid->columnNumber("A1") - 1));
    QTest::keyClick(grid, Qt::Key_F2);
    auto *editor = openEditor();
    ASSERT_NE(editor, nullptr);
    confirm(editor);
    // An exact comparison on purpose, since any rewrite through the mask would change the last
    // digits.
    EXPECT_EQ(stored(1, "A1").toDouble(), exact);
    EXPECT_EQ(edited.count(), 0);
}

TEST_F(GridEXTest, ReadOnlyModeOpensNoEditor) {
    insert(fourSpecies);
    bind();
    grid->setEditAllowed(false);
    grid->setCurrentIndex(grid->model()->index(0, grid->columnNumber("Species") - 1));
    // Both F2 and typing a letter are tried, so neither way may open an editor.
    QTest::keyClick(grid, Qt::Key_F2);
    QTest::keyClicks(grid, "X");
    EXPECT_EQ(openEditor(), nullptr);
    EXPECT_EQ(table().first(), "1:H2");
}

TEST_F(GridEXTest, InvalidRowsGetTheConditionColour) {
    insert(fourSpecies);
    bind();
    const QColor invalid = GridEX::windowsColor(0x0000FF); // red in the lowest byte
    ASSERT_EQ(invalid, QColor(255, 0, 0));
    // The condition is on Info against 0; the loop below shows that a record with Info below 0
    // colours every column of its row.
    grid->addFormatCondition("Info", 0, invalid);
    auto colourOf = [&](int row, const QString &key) {
        return grid->model()->index(row - 1, grid->columnNumber(key) - 1).data(Qt::ForegroundRole);
    };
    // Info 0, -1, 0, -5: the whole row of a record below 0 is coloured.
    for (const QString key : {"Species", "Num", "A1"}) {
        // Uncoloured rows give an invalid variant, not a default colour.
        EXPECT_FALSE(colourOf(1, key).isValid()) << key.toStdString();
        EXPECT_EQ(colourOf(2, key).value<QColor>(), invalid) << key.toStdString();
        EXPECT_FALSE(colourOf(3, key).isValid()) << key.toStdString();
        EXPECT_EQ(colourOf(4, key).value<QColor>(), invalid) << key.toStdString();
    }
    // The colour follows the record when the rows move, and a new recordset keeps the condition.
    SOL_Module::SortGridByColumn(*grid, grid->columnNumber("Species"), 2); // AR H H2 O2
    EXPECT_FALSE(colourOf(1, "Species").isValid());
    EXPECT_EQ(colourOf(2, "Species").value<QColor>(), invalid);
    EXPECT_EQ(colourOf(4, "Species").value<QColor>(), invalid);
    // Num >= 2 gives O2, AR, H: row 1 (O2) is coloured and row 2 (AR) is not, so the condition
    // outlives the recordset.
    bind("SELECT * FROM [Trm] WHERE Num >= 2 ORDER BY Num;");
    EXPECT_EQ(colourOf(1, "Species").value<QColor>(), invalid);
    EXPECT_FALSE(colourOf(2, "Species").isValid());
    grid->clearFormatConditions();
    EXPECT_FALSE(colourOf(1, "Species").isValid());
}

TEST_F(GridEXTest, HeaderClicksSortAsTheSortRoutineSays) {
    insert({{1, "H2", 1.5, 2.01588, 0},
            {2, "O2", -2.25, 31.9988, 0},
            {3, "AR", QVariant(), 39.948, 0},
            {4, "H", 1e-5, 1.00794, 0}});
    bind();
    // Header clicks reach the sort routine only through this connection, as a window would connect
    // them.
    QObject::connect(grid, &GridEX::headerClicked, grid,
                     [this](int column) { SOL_Module::SortGridByColumn(*grid, column, 2); });

    struct Step {
        const char *current; // species made current before the click ("" keeps the current row)
        const char *click;   // header key
        QStringList order;   // species in grid order afterwards
        int currentRow;      // current row afterwards
    };
    // The first step traces as follows: O2 is made current at row 2, the ascending sort moves it
    // to row 4, and row 4 is then current.
    const Step steps[] = {
        {"O2", "Species", {"AR", "H", "H2", "O2"}, 4}, // the current record stays current
        {"", "Species", {"O2", "H2", "H", "AR"}, 1},
        {"H", "Num", {"H2", "O2", "AR", "H"}, 1},  // number order, row 1 current
        {"AR", "Num", {"H2", "O2", "AR", "H"}, 1}, // every time, never descending
        {"", "MW", {"H", "H2", "O2", "AR"}, 2},    // a column never sorted starts ascending
        {"", "MW", {"AR", "O2", "H2", "H"}, 3},
        {"", "Species", {"AR", "H", "H2", "O2"}, 3}, // not the last sorted: ascending again
        {"", "A1", {"AR", "O2", "H", "H2"}, 4},      // Null first, then by value
    };
    for (const Step &s : steps) {
        // An empty string keeps the current row. indexOf is 0-based, so one is added to give a row
        // number.
        if (*s.current)
            grid->setCurrentRow(shownColumn("Species").indexOf(s.current) + 1);
        clickHeader(s.click);
        EXPECT_EQ(shownColumn("Species"), s.order) << s.click;
        EXPECT_EQ(grid->currentRow(), s.currentRow) << s.click;
        // Each click replaces the sort rather than adding a second key.
        EXPECT_EQ(grid->sortKeys().size(), 1);
        // The recordset follows the grid: its current record is the grid's current row.
        EXPECT_EQ(grid->recordset()->absolutePosition(), grid->currentRow());
    }
}

TEST_F(GridEXTest, DeletingSelectedRowsRemovesExactlyThoseRecords) {
    insert({{1, "H2", 1.0, 1.0, 0},
            {2, "O2", 1.0, 1.0, 0},
            {3, "AR", 1.0, 1.0, 0},
            {4, "H", 1.0, 1.0, 0},
            {5, "OH", 1.0, 1.0, 0}});
    bind();
    QSignalSpy deleted(grid, &GridEX::rowsDeleted);
    int rowsWhenDeleted = -1;
    // The count is read inside the signal, so the check below shows that the rows are gone before
    // rowsDeleted is emitted.
    QObject::connect(grid, &GridEX::rowsDeleted, grid, [&] { rowsWhenDeleted = grid->rowCount(); });

    // Nothing selected: nothing deleted, no event.
    grid->clearSelection();
    // With an empty selection, deleteSelectedRows is expected to change nothing and emit nothing.
    grid->deleteSelectedRows();
    EXPECT_EQ(deleted.count(), 0);
    EXPECT_EQ(table().size(), 5);

    SOL_Module::SortGridByColumn(*grid, grid->columnNumber("Species"), 2); // AR H H2 O2 OH
    // A plain click on row 2, then Ctrl-clicks that add rows 4 and 5.
    clickCell(2, "Species");
    clickCell(4, "Species", Qt::ControlModifier);
    clickCell(5, "Species", Qt::ControlModifier);
    ASSERT_EQ(grid->selectedRowNumbers(), QList<int>({2, 4, 5}));
    // The bookmarks come in the same order as the selected row numbers.
    const QList<qint64> marks = grid->selectedBookmarks();
    EXPECT_EQ(marks.at(0), grid->rowBookmark(2));
    EXPECT_EQ(marks.at(2), grid->rowBookmark(5));

    // Rows 2, 4 and 5 of AR, H, H2, O2, OH are H, O2 and OH (Num 4, 2 and 5), so only Num 1 and 3
    // remain.
    grid->deleteSelectedRows();
    EXPECT_EQ(table(), QStringList({"1:H2", "3:AR"}));
    EXPECT_EQ(shownColumn("Species"), QStringList({"AR", "H2"}));
    EXPECT_EQ(deleted.count(), 1);
    EXPECT_EQ(rowsWhenDeleted, 2);
    EXPECT_EQ(grid->currentRow(), 2);
}

TEST_F(GridEXTest, SelectionByRowNumbers) {
    insert(fourSpecies);
    bind();
    // Making row 2 current also selects it, which is why it heads the list below.
    grid->setCurrentRow(2);
    grid->setRowSelected(3, true);
    grid->setRowSelected(4, true);
    EXPECT_EQ(grid->selectedRowNumbers(), QList<int>({2, 3, 4}));
    grid->setRowSelected(3, false);
    EXPECT_EQ(grid->selectedRowNumbers(), QList<int>({2, 4}));
    EXPECT_TRUE(grid->isRowSelected(4));
    EXPECT_FALSE(grid->isRowSelected(3));
    // Making a row current selects it alone, as a click does.
    grid->setCurrentRow(1);
    EXPECT_EQ(grid->selectedRowNumbers(), QList<int>({1}));
    // value follows the current row: row 1 gives H2 here, and row 3 gives AR in the refresh test.
    EXPECT_EQ(grid->value(3).toString(), "H2");
    // Row 5 lies past the four rows and 43 past the columns; both are expected to throw.
    EXPECT_THROW(grid->setCurrentRow(5), std::exception);
    EXPECT_THROW(grid->value(43), std::exception);
}

TEST_F(GridEXTest, ANewRecordsetKeepsTheColumnLayoutByKey) {
    insert(fourSpecies);
    bind();
    grid->setColumnShown("SelT", false);
    grid->setColumnCaption("Num", "No");
    grid->setColumnCaption("Species", "Species Name");
    grid->setColumnWidthTwips("Species", 2000);
    grid->setColumnFormat("MW", "0.#####");
    // Written in lower case, yet A5 is hidden in the checks below.
    grid->setColumnShown("a5", false); // keys ignore letter case

    auto checkLayout = [&] {
        const auto caption = [&](const QString &key) {
            return grid->model()->headerData(grid->columnNumber(key) - 1, Qt::Horizontal).toString();
        };
        EXPECT_EQ(caption("Num"), "No");
        EXPECT_EQ(caption("Species"), "Species Name");
        EXPECT_EQ(caption("Tmin"), "Tmin");
        // 2000 twips become 133 whole pixels, and reading back gives 1995 twips, so the width
        // round-trips through whole pixels.
        EXPECT_EQ(grid->columnWidth(grid->columnNumber("Species") - 1), 133);
        EXPECT_EQ(grid->columnWidthTwips("Species"), 1995);
        EXPECT_FALSE(grid->columnShown("A5"));
        EXPECT_TRUE(grid->isColumnHidden(grid->columnNumber("A5") - 1));
        EXPECT_FALSE(grid->isColumnHidden(grid->columnNumber("A4") - 1));
    };
    checkLayout();
    // The first column is hidden here and after a rebind of the same fields, but not once the
    // query starts with Species.
    EXPECT_TRUE(grid->isColumnHidden(0));

    QSignalSpy moved(grid, &GridEX::currentCellChanged);
    bind("SELECT * FROM [Trm] WHERE Num > 2 ORDER BY Num;");
    checkLayout();
    EXPECT_TRUE(grid->isColumnHidden(0));
    EXPECT_EQ(grid->rowCount(), 2);
    // A new recordset makes row 1 current and reports it through currentCellChanged.
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_GE(moved.count(), 1);
    // Row 2 of Num > 2 is H, whose MW passes through the 0.##### mask unchanged.
    EXPECT_EQ(shown(2, "MW"), "1.00794");

    // Another field order: the layout follows the keys, not the positions.
    bind("SELECT Species, Num, MW FROM [Trm] ORDER BY Num;");
    // With Species, Num, MW the caption "No" moves to column 2 and the 133-pixel width to column
    // 1.
    EXPECT_EQ(grid->columnNumber("Num"), 2);
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "No");
    EXPECT_EQ(grid->columnWidth(0), 133);
    EXPECT_FALSE(grid->isColumnHidden(0));
    EXPECT_EQ(shown(3, "MW"), "39.948");
}

TEST_F(GridEXTest, NumbersAreShownWithTheirColumnMasks) {
    connection->execute(
        "INSERT INTO [Trm] (Num, Species, A1, A2, MW, N1, Tmin, Info) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {1, "CH4", 12345.678, -0.000123456789, 16.04246, 4, 200.0, QVariant()});
    connection->execute(
        "INSERT INTO [Trm] (Num, Species, A1, A2, MW, N1, Tmin, Info) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {2, "E", 0.0, 0.5, 1.0, 0, 300.5, -1});
    bind();
    // Formats are set after binding, so they act on rows already shown.
    grid->setColumnFormat("A1", "0.00000000E+00");
    grid->setColumnFormat("A2", "0.00000000E+00");
    grid->setColumnFormat("MW", "0.#####");
    grid->setColumnFormat("N1", "0");
    struct Case {
        int row;
        const char *key;
        const char *text;
    };
    // MW 1.0 under 0.##### keeps its decimal point; an unmasked Tmin drops the trailing zero of
    // 200.0; Null Info and A3, which was never inserted, show as empty.
    const Case cases[] = {
        {1, "A1", "1.23456780E+04"},
        {1, "A2", "-1.23456789E-04"},
        {2, "A1", "0.00000000E+00"},
        {1, "MW", "16.04246"},
        {2, "MW", "1."},
        {1, "N1", "4"},
        {1, "Tmin", "200"},
        {2, "Tmin", "300.5"},
        {1, "Info", ""},
        {2, "Info", "-1"},
        {1, "Species", "CH4"},
        {1, "A3", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(shown(c.row, c.key), c.text) << c.key << " row " << c.row;
    EXPECT_EQ(grid->columnFormat("mw"), "0.#####");
    // The editor gets the full value, not the masked one.
    EXPECT_EQ(grid->model()->index(0, grid->columnNumber("A1") - 1).data(Qt::EditRole).toString(),
              "12345.678");
}

TEST_F(GridEXTest, RefreshShowsRowsTheWindowAddedAndKeepsTheCurrentRecord) {
    insert(fourSpecies);
    bind();
    grid->setCurrentRow(3);
    const auto rs = grid->recordset();
    // Rows are added through the grid's own recordset and written with updateBatch before refresh.
    rs->addNew({0, 5, "N2"});
    rs->updateBatch();
    grid->refresh();
    EXPECT_EQ(grid->rowCount(), 5);
    // The refresh shows the fifth row but keeps row 3 (AR) current.
    EXPECT_EQ(grid->currentRow(), 3);
    EXPECT_EQ(grid->value(3).toString(), "AR");
    EXPECT_EQ(shown(5, "Species"), "N2");

    // A window that closes its recordset leaves an empty grid.
    grid->setRecordset(nullptr);
    grid->refresh();
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_THROW(grid->value(3), std::exception);
}

TEST_F(GridEXTest, EventsReportKeysButtonsAndColumnsAsTheWindowsCountThem) {
    insert(fourSpecies);
    bind();
    QSignalSpy down(grid, &GridEX::keyDown), up(grid, &GridEX::keyUp);
    // The platform may or may not count a modifier key in its own event; the grid reports the
    // state after the key, as the windows expect.
    sendKey(QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier);
    sendKey(QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier);
    sendKey(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    sendKey(QEvent::KeyRelease, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    sendKey(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    sendKey(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
    sendKey(QEvent::KeyPress, Qt::Key_Home, Qt::AltModifier);
    sendKey(QEvent::KeyRelease, Qt::Key_Home, Qt::AltModifier);
    // Pairs of key code and modifier state, in the order the keys are sent: Control's press
    // reports a state and its release reports 0.
    const QList<QPair<int, int>> expectedDown = {{17, 2}, {35, 3}, {112, 0}, {36, 4}};
    const QList<QPair<int, int>> expectedUp = {{17, 0}, {35, 3}, {112, 0}, {36, 4}};
    ASSERT_EQ(down.count(), expectedDown.size());
    ASSERT_EQ(up.count(), expectedUp.size());
    for (int i = 0; i < down.count(); ++i) {
        EXPECT_EQ(down.at(i).at(0).toInt(), expectedDown[i].first) << i;
        EXPECT_EQ(down.at(i).at(1).toInt(), expectedDown[i].second) << i;
        EXPECT_EQ(up.at(i).at(0).toInt(), expectedUp[i].first) << i;
        EXPECT_EQ(up.at(i).at(1).toInt(), expectedUp[i].second) << i;
    }

    QSignalSpy pressed(grid, &GridEX::mouseDown), released(grid, &GridEX::mouseUp);
    QSignalSpy doubled(grid, &GridEX::cellDoubleClicked), rowChanged(grid, &GridEX::currentCellChanged);
    grid->setCurrentRow(1);
    rowChanged.clear();
    // A Shift right-click on row 3 is checked for the arguments of mouseDown and mouseUp, and for
    // moving the current row from 1 to 3.
    QTest::mouseClick(grid->viewport(), Qt::RightButton, Qt::ShiftModifier, cellPoint(3, "Species"));
    ASSERT_EQ(pressed.count(), 1);
    ASSERT_EQ(released.count(), 1);
    EXPECT_EQ(pressed.at(0).at(0).toInt(), 2);
    EXPECT_EQ(released.at(0).at(0).toInt(), 2);
    EXPECT_EQ(released.at(0).at(1).toInt(), 1);
    // The X coordinate in mouseUp is in grid coordinates, not viewport ones, hence the mapping.
    const QPoint inGrid = grid->viewport()->mapTo(grid, cellPoint(3, "Species"));
    EXPECT_EQ(released.at(0).at(2).toInt(), inGrid.x());
    EXPECT_EQ(grid->columnAtPoint(inGrid.x(), inGrid.y()), 3);
    // columnAtPoint returns 1-based column numbers, and 0 at x = 2, left of every column.
    EXPECT_EQ(grid->columnAtPoint(2, inGrid.y()), 0);
    EXPECT_EQ(grid->currentRow(), 3);
    ASSERT_GE(rowChanged.count(), 1);
    EXPECT_EQ(rowChanged.at(0).at(0).toInt(), 1);

    // A double-click arrives after the press and release of its first click.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cellPoint(2, "A1"));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cellPoint(2, "A1"));
    QHeaderView *side = grid->verticalHeader();
    // Header sections are 0-based, so section 3 is row 4, which becomes current.
    const QPoint header(side->width() / 2, side->sectionViewportPosition(3) + side->sectionSize(3) / 2);
    QTest::mouseClick(side->viewport(), Qt::LeftButton, Qt::NoModifier, header);
    QTest::mouseDClick(side->viewport(), Qt::LeftButton, Qt::NoModifier, header);
    // One report for the cell and one for the row header, whose first argument is 0; neither
    // double-click opens an editor.
    ASSERT_EQ(doubled.count(), 2);
    EXPECT_EQ(doubled.at(0).at(0).toInt(), 6);
    EXPECT_EQ(doubled.at(1).at(0).toInt(), 0);
    EXPECT_EQ(grid->currentRow(), 4);
    EXPECT_EQ(openEditor(), nullptr) << "a double-click opened an editor";
}

TEST_F(GridEXTest, LosingTheFocusIsReported) {
    insert(fourSpecies);
    bind();
    // The window must be active before the grid can take the focus.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QSignalSpy lost(grid, &GridEX::lostFocus);
    grid->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid->hasFocus(); }));
    // Opening and closing the cell editor moves the focus inside the grid and must not report
    // lostFocus.
    editCell(1, "Species", "H2X"); // the cell editor is part of the grid
    EXPECT_EQ(lost.count(), 0);
    other->setFocus();
    // Only moving the focus to the other line edit reports it, exactly once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return lost.count() == 1; }));
}

} // namespace
