// The reaction find and filter dialogs driven as the user drives them, on a reaction window that is
// the active child of the real main window. The window here implements ReactionWindowProtocol over
// a real reaction database: its grid is the query of its current tail, its timers and empty-view
// check behave as the reaction window's.

#include "ReactionDialogsFixture.h"

#include "common/storage/Connection.h"
#include "common/state/Globals.h"
#include "common/frame/MainWindowServices.h"
#include "common/frame/MenuItems.h"
#include "common/widgets/Prompt.h"
#include "common/storage/Recordset.h"
#include "common/state/Timers.h"
#include "reactions/ReactionFind.h"
#include "reactions/window/RDB_ByElements.h"
#include "reactions/window/RDB_Find.h"
#include "reactions/window/RDB_Refer.h"
#include "reactions/window/RDB_SelSp.h"
#include "reactions/window/ReactionWindowProtocol.h"
#include "search/HELP_Like.h"
#include "search/ReactionDialogs.h"
#include "shell/MDIForm1.h"
#include "support/GriThermo.h"
#include "support/TempProgram.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace {

// A reaction window over one database file: the grid shows the rows of "SELECT " + tail in order.
class TestReactionWindow : public QWidget, public ReactionWindowProtocol, public ReactionGrid {
    Q_OBJECT
    Q_INTERFACES(ReactionWindowProtocol)
public:
    // Named "RDB" like the real window; Timers::make creates both timers for this window, and
    // ShowAll at the end loads every row with the cursor on row 1.
    explicit TestReactionWindow(const QString &path) : path(path) {
        setObjectName(QStringLiteral("RDB"));
        Timer1 = Timers::make(this, "Timer1", 100);
        Timer4 = Timers::make(this, "Timer4", 300);
        connect(Timer1, &QTimer::timeout, this, [this] {
            // Stopping first makes each start of the timer give exactly one run.
            Timer1->stop();
            // Timer1 runs the protocol's showFilterDialog from the event loop, after the command
            // that started it has returned.
            showFilterDialog();
        });
        connect(Timer4, &QTimer::timeout, this, [this] {
            Timer4->stop();
            // Timer4 runs the empty-view check after a filter's re-query.
            MenuTotControl();
        });
        ShowAll();
    }

    // The file path serves as the connection string.
    QString DBstring() const override { return path; }
    // The caption is the bare file name, which is how NotFound comes to name 'Mech.mdb'.
    QString databaseCaption() const override { return QFileInfo(path).fileName(); }
    ReactionGrid &reactionGrid() override { return *this; }
    QString RDB_Selstring() const override { return tail; }
    // The old recordset is dropped before the connection it was read through, then a new
    // connection is opened, so every re-query reads the file as it now is; the tail follows
    // "SELECT ", e.g. " * FROM [Reactions] ORDER BY Num;".
    void reopenRecordset(const QString &newTail) override {
        tail = newTail;
        view = Recordset();
        connection.reset();
        connection = std::make_unique<Connection>(path);
        view = connection->query("SELECT " + tail);
        // Row 0 means no current row on an empty view; the column goes back to 1 in either case.
        current = view.recordCount() > 0 ? 1 : 0;
        column = 1;
    }
    long RDB_RecCount() const override { return view.recordCount(); }
    void setEmptyViewMessage(const QString &text) override { EmptyViewMessage = text; }
    void startTimer1() override { Timer1->start(); }
    void startTimer4() override { Timer4->start(); }
    // After every row is loaded, Tmp is set back to 1 on all of them, the value the fixture rows
    // are inserted with.
    void ShowAll() override {
        reopenRecordset(QStringLiteral(" * FROM [Reactions] ORDER BY Num;"));
        connection->execute(QStringLiteral("UPDATE [Reactions] SET Tmp = 1;"));
    }
    void setGridVisible(bool visible) override { gridVisible = visible; }
    void focusGrid() override {}
    // A missing toolbar button counts as third bodies hidden.
    void ColVisble2() override {
        QAction *button = MainWindowServices::toolbarButton(MainWindowServices::ReactionBar, "COLVIS2");
        thirdBodiesShown = button && button->isChecked();
    }

    int rowCount() const override { return view.recordCount(); }
    int currentRow() const override { return current; }
    void setCurrentRow(int row) override { current = row; }
    void setCurrentColumn(int newColumn) override { column = newColumn; }
    // Grid rows count from 1 and recordset rows from 0: grid row 1 reads recordset row 0.
    QVariant value(int row, int field) const override { return view.valueAt(row - 1, field); }

    // The empty-view check: an empty view of a table that holds reactions is reported and left.
    void MenuTotControl() {
        // A view that has rows needs no report.
        if (view.recordCount() > 0)
            return;
        // An empty table has nothing to report either, so a filter over it stays silent, as the
        // empty-view test checks.
        if (Connection(path).query(QStringLiteral("SELECT * FROM [Reactions];")).recordCount() < 1)
            return;
        // Otherwise the filter left nothing: the message the dialog set is shown and all rows come
        // back.
        Prompt::msgBox(EmptyViewMessage, Prompt::OKOnly, Prompt::Information, Prompt::Title);
        ShowAll();
    }

    // Num of every row the grid shows, in order.
    std::vector<int> viewNums() const {
        std::vector<int> nums;
        for (int row = 0; row < view.recordCount(); ++row)
            nums.push_back(view.valueAt(row, ReactionFields::Num).toInt());
        return nums;
    }
    // The empty-view check has run after the last filter.
    bool settle() {
        // Waits up to 2000 ms while processing events, so both timers can fire and stop
        // themselves.
        return QTest::qWaitFor([this] { return !Timer4->isActive() && !Timer1->isActive(); }, 2000);
    }

    // Public so the tests can set and read the cursor and the flags directly.
    QString path, tail, EmptyViewMessage;
    int current = 0, column = 1;
    bool gridVisible = true, thirdBodiesShown = false;
    QTimer *Timer1 = nullptr;
    QTimer *Timer4 = nullptr;

private:
    std::unique_ptr<Connection> connection;
    Recordset view;
};

// A default QVariant, inserted as row 5's Reference so that row holds a null.
const QVariant Null;

// One Reactions row: reactants fill R1 onward and products P1 onward in list order, and each third
// body fills the S column of its slot.
struct FixtureRow {
    const char *reaction;
    QVariant composition;
    QStringList reactants, products;
    std::vector<std::pair<int, QString>> thirdBodies; // (slot 1..10, name)
    QVariant reference;
};

// Num 1..6 in this order. References and species hold quotes, brackets and SQL text.
const std::vector<FixtureRow> fixtureRows = {
    {"H+O2=OH+O", "H1 + O2 = O1H1 + O1", {"H", "O2"}, {"OH", "O"}, {{1, "N2"}}, "GRI30"},
    {"H+H+M=H2+M",
     "H1 + H1 = H2",
     {"H", "H", "M"},
     {"H2", "M"},
     {{1, "H2"}, {2, "AR"}, {3, "H2O"}},
     "  Smith 1999  "},
    {"CH4+CL=CH3+HCL", "C1H4 + Cl1 = C1H3 + H1Cl1", {"CH4", "CL"}, {"CH3", "HCL"}, {}, "O'Brien [1999]"},
    {"CL2+H=HCL+CL",
     "Cl2 + H1 = H1Cl1 + Cl1",
     {"CL2", "H"},
     {"HCL", "CL"},
     {{3, "AR"}},
     "x'); DROP TABLE Reactions;--"},
    {"CH2(S)+O2=CO+OH+H",
     "C1H2 + O2 = C1O1 + O1H1 + H1",
     {"CH2(S)", "O2"},
     {"CO", "OH", "H"},
     {{1, "AR"}, {10, "H2"}},
     Null},
    {"O+O+M=O2+M", "O1 + O1 = O2", {"O", "O", "M"}, {"O2", "M"}, {{1, "N2"}, {10, "AR"}}, "smith 2001"},
};

// 'Mech.mdb' is the caption of the fixture's database file.
const QString NotFound =
    QStringLiteral("In the reaction database 'Mech.mdb', the search item was not found.");
const QString EndOfSearch = QStringLiteral("End of search.");

class RDB_Dialogs : public ReactionDialogsFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ReactionDialogsFixture::SetUp());
        // The GRI-Mech elements, chlorine in slot 6, slots 7..10 empty.
        Globals::ThermoPath = griElementsThermo(*program, QStringLiteral("Elements.mdb"));
        // Element Num 6 becomes Cl; the element dialog shows it in its sixth box, Check1[5].
        Connection(Globals::ThermoPath)
            .execute(QStringLiteral("UPDATE [Elements] SET Element = ?, AW = ? WHERE Num = ?;"),
                     {"Cl", 35.453, 6});
        Globals::RDBRefPattern = QStringLiteral("*");
        // Every element starts checked, so the element filter begins from all elements.
        Globals::RDBElemChecks.fill(1);
        // The third-body find position is static and carries over between finds, so each test
        // starts it at 0.
        ReactionFind::ThirdBodyFindPos = 0;
        path = makeDatabase(QStringLiteral("Mech.mdb"), fixtureRows);
        window = openWindow(path);
        Prompt::Script::reset();
    }

    // Each INSERT names only the columns its row uses, with one "?" per value: row 1 gives Num,
    // Reaction, Composition, Reference, Tmp, R1, R2, P1, P2 and S1, so ten marks.
    QString makeDatabase(const QString &name, const std::vector<FixtureRow> &rows) {
        const QString file = program->file(name);
        // EXPECT, not ASSERT: gtest's ASSERT macros need a void function, and this one returns the
        // path.
        EXPECT_TRUE(QFile::copy(program->assist(QStringLiteral("EmptyReac.mdb")), file));
        QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        Connection db(file);
        // Num follows vector order from 1, which the row numbers in the cases rely on.
        int num = 1;
        for (const FixtureRow &r : rows) {
            QStringList columns = {"Num", "Reaction", "Composition", "Reference", "Tmp"};
            QVariantList values = {num++, r.reaction, r.composition, r.reference, 1};
            for (qsizetype i = 0; i < r.reactants.size(); ++i) {
                columns << QStringLiteral("R%1").arg(i + 1);
                values << r.reactants[i];
            }
            for (qsizetype i = 0; i < r.products.size(); ++i) {
                columns << QStringLiteral("P%1").arg(i + 1);
                values << r.products[i];
            }
            for (const auto &[slot, body] : r.thirdBodies) {
                // The slot is the column suffix: {10, "H2"} fills S10.
                columns << QStringLiteral("S%1").arg(slot);
                values << body;
            }
            const QString marks = QStringList(QList<QString>(values.size(), QStringLiteral("?"))).join(", ");
            db.execute("INSERT INTO [Reactions] (" + columns.join(", ") + ") VALUES (" + marks + ");",
                       values);
        }
        return file;
    }

    // The new window becomes the active MDI child, which is the window the dialogs act on.
    TestReactionWindow *openWindow(const QString &file) {
        auto *child = new TestReactionWindow(file);
        QMdiSubWindow *frame = main->mdiArea()->addSubWindow(child);
        child->show();
        main->mdiArea()->setActiveSubWindow(frame);
        return child;
    }

    // Another kind of document window becomes the active child.
    void activateOtherWindow(const QString &name) {
        // A plain widget under another object name, used to test dialogs acting while no reaction
        // window is active.
        auto *other = new QWidget;
        other->setObjectName(name);
        QMdiSubWindow *frame = main->mdiArea()->addSubWindow(other);
        other->show();
        main->mdiArea()->setActiveSubWindow(frame);
    }

    int rowCountOf(const QString &file) {
        // A fresh connection counts the file's rows, showing that no find or filter removed any.
        return Connection(file).query(QStringLiteral("SELECT * FROM [Reactions];")).recordCount();
    }

    QString path;
    TestReactionWindow *window = nullptr;
};

// --- One table over the finds and filters of the four dialogs --------------------------------

enum class Opened { Find, Filter, References, Elements };

// One case: which dialog to open, how to fill it, the row the cursor starts on, the expected
// cursor after each click, and the final view and prompts.
struct DialogCase {
    const char *name;
    Opened dialog;
    std::function<void()> set; // fills the dialog's controls as the user does
    int startRow;
    // Finds: (current row, current column) after each click. Filters: empty, one click.
    std::vector<std::pair<int, int>> cursor;
    std::vector<int> view; // Num of the rows the view keeps at the end
    QStringList messages;
};

// Each dialog's current instance, nullptr while it is closed.
RDB_Find *finder() { return RDB_Find::instance(); }
RDB_SelSp *filter() { return RDB_SelSp::instance(); }
RDB_Refer *refer() { return RDB_Refer::instance(); }
RDB_ByElements *byElements() { return RDB_ByElements::instance(); }

// Check3 is Reactants and Check2 is Products, per their captions.
void setSpecies(const char *pattern, const char *direction, bool reactants, bool products) {
    finder()->Text10->setText(pattern);
    finder()->Combo1->setCurrentText(direction);
    finder()->Check3->setChecked(reactants);
    finder()->Check2->setChecked(products);
}
// The field is chosen first, because choosing a field refills the pattern box ("*" for names,
// empty for Row Number).
void setField(const char *field, const char *text) {
    finder()->Combo2->setCurrentText(field);
    finder()->Text10->setText(text);
}
// Boxes 0 and 1 hold the reactant patterns and boxes 2 and 3 the product patterns; Option2
// combines them with Or, Option1 with And.
void setPatterns(const char *a, const char *b, const char *c, const char *d, bool orCombine) {
    const char *patterns[] = {a, b, c, d};
    for (int i = 0; i < 4; ++i)
        filter()->Text1[i]->setText(patterns[i]);
    (orCombine ? filter()->Option2 : filter()->Option1)->setChecked(true);
}
// Option1 is find mode and Option2 filter mode; the direction matters only when finding.
void setReference(bool filterMode, const char *pattern, bool matchCase, const char *direction = "Down") {
    (filterMode ? refer()->Option2 : refer()->Option1)->setChecked(true);
    refer()->Text1->setText(pattern);
    refer()->Check1->setChecked(matchCase);
    refer()->Combo1->setCurrentText(direction);
}
// Indexes into Check1 count from 0: 2 is C and 5 is Cl, per the dialog's list of shown elements.
void uncheckElements(std::initializer_list<int> elementSlots) {
    for (int i : elementSlots)
        byElements()->Check1[i]->setChecked(false);
}

const std::vector<int> AllRows = {1, 2, 3, 4, 5, 6};
// Grid column indexes that the finds move the cursor to, as the cases assert.
constexpr int ReactionColumn = 3, ReferenceColumn = 57, NumColumn = 1;

// H is a reactant in rows 1, 2 and 4, so ReactantsDown from row 1 hits 2 and then 4; once no match
// is left, the cursor is asserted on row 6 going Down and on row 1 going Up or All, with End of
// search. Row numbers round half to even: 2.5 finds row 2 and 3.5 finds row 4. C occurs in rows 3
// and 5 and Cl in rows 3 and 4, which gives the element views.
const std::vector<DialogCase> dialogCases = {
    // Reactant/Product finds move to the Reaction column, skipping the current row.
    {"ReactantsDown",
     Opened::Find,
     [] { setSpecies("H", "Down", true, false); },
     1,
     {{2, ReactionColumn}, {4, ReactionColumn}, {6, ReactionColumn}},
     AllRows,
     {EndOfSearch}},
    {"ProductsUp",
     Opened::Find,
     [] { setSpecies("CL", "Up", false, true); },
     6,
     {{4, ReactionColumn}, {1, ReactionColumn}},
     AllRows,
     {EndOfSearch}},
    {"BracketInSpeciesIsAPattern",
     Opened::Find,
     [] { setSpecies("CH2[(]S)", "All", true, true); },
     1,
     {{5, ReactionColumn}, {1, ReactionColumn}},
     AllRows,
     {EndOfSearch}},
    {"MarkerSlotsAreSearched",
     Opened::Find,
     [] { setSpecies("M", "Down", false, true); },
     3,
     {{6, ReactionColumn}},
     AllRows,
     {}},
    {"NeitherSideChecked",
     Opened::Find,
     [] { setSpecies("H", "Down", false, false); },
     3,
     {{3, 1}},
     AllRows,
     {"Check 'Reactants' or/and 'Products' check boxes."}},
    // Third bodies: slot by slot, several in one row, from the current row itself.
    {"ThirdBodiesOneByOne",
     Opened::Find,
     [] {
         // AR sits in S2 of row 2, S3 of row 4, S1 of row 5 and S10 of row 6; the asserted columns
         // 32, 34, 30 and 48 follow 30 + 2·(slot − 1).
         setField("Third Body Name", "AR");
         // Going down from row 1 visits rows 2, 4, 5 and 6 in turn, with no prompt even on the
         // fourth click.
         finder()->Combo1->setCurrentText("Down");
     },
     1,
     {{2, 32}, {4, 34}, {5, 30}, {6, 48}},
     AllRows,
     {}},
    {"RowNumber", Opened::Find, [] { setField("Row Number", "4"); }, 6, {{4, NumColumn}}, AllRows, {}},
    {"RowNumberHalfRoundsToEven",
     Opened::Find,
     [] { setField("Row Number", "2.5"); },
     6,
     {{2, NumColumn}},
     AllRows,
     {}},
    {"RowNumberHalfUp",
     Opened::Find,
     [] { setField("Row Number", "3.5"); },
     6,
     {{4, NumColumn}},
     AllRows,
     {}},
    {"RowNumberAbsent",
     Opened::Find,
     [] { setField("Row Number", "0"); },
     5,
     {{1, NumColumn}},
     AllRows,
     {EndOfSearch}},
    {"RowNumberNotNumeric",
     Opened::Find,
     [] { setField("Row Number", "abc"); },
     5,
     {{5, 1}},
     AllRows,
     {"Please enter a positive integer."}},
    {"RowNumberBeyond16Bits",
     Opened::Find,
     [] { setField("Row Number", "40000"); },
     5,
     {{5, 1}},
     AllRows,
     {"10#002 Overflow"}},
    // Reference finds: trimmed references, letter case by "Match Case", quotes and brackets as typed.
    {"ReferenceAnyCase",
     Opened::References,
     [] { setReference(false, "smith*", false); },
     1,
     {{2, ReferenceColumn}, {6, ReferenceColumn}},
     AllRows,
     {}},
    {"ReferenceMatchCase",
     Opened::References,
     [] { setReference(false, "smith*", true); },
     1,
     {{6, ReferenceColumn}},
     AllRows,
     {}},
    {"ReferenceWithQuoteAndBracket",
     Opened::References,
     [] { setReference(false, "O'Brien [[]1999]", true); },
     1,
     {{3, ReferenceColumn}, {6, ReferenceColumn}},
     AllRows,
     {EndOfSearch}},
    // Filters keep the marked rows of the whole table.
    {"SpeciesTwoReactantsNeedTwoSlots",
     Opened::Filter,
     [] { setPatterns("H", "H", "*", "*", false); },
     1,
     {},
     {2},
     {}},
    {"SpeciesMarkerM", Opened::Filter, [] { setPatterns("M", "*", "*", "*", false); }, 1, {}, {2, 6}, {}},
    {"SpeciesProductsOnlyOr",
     Opened::Filter,
     [] { setPatterns("*", "*", "HCL", "CH3", true); },
     1,
     {},
     AllRows,
     {}},
    {"SpeciesSqlTextIsOnlyAPattern",
     Opened::Filter,
     [] { setPatterns("' OR 1=1 --", "*", "*", "*", false); },
     1,
     {},
     AllRows,
     {NotFound}},
    {"ReferenceFilterSqlText",
     Opened::References,
     [] { setReference(true, "*'); DROP TABLE Reactions;--", true); },
     1,
     {},
     {4},
     {}},
    {"ReferenceFilterSkipsEmptyAndNull",
     Opened::References,
     [] { setReference(true, "*", false); },
     1,
     {},
     {1, 2, 3, 4, 6},
     {}},
    {"ReferenceFilterNothing",
     Opened::References,
     [] { setReference(true, "[", false); },
     1,
     {},
     AllRows,
     {NotFound}},
    {"ElementsAllChecked", Opened::Elements, [] {}, 1, {}, AllRows, {}},
    {"ElementsWithoutCarbonKeepChlorine",
     Opened::Elements,
     [] { uncheckElements({2}); },
     1,
     {},
     {1, 2, 4, 6},
     {}},
    {"ElementsWithoutChlorine", Opened::Elements, [] { uncheckElements({5}); }, 1, {}, {1, 2, 5, 6}, {}},
    {"ElementsNone",
     Opened::Elements,
     [] {
         // With every element unchecked no reaction passes, so the not-found prompt shows and all
         // rows come back.
         uncheckElements({0, 1, 2, 3, 4, 5});
     },
     1,
     {},
     AllRows,
     {NotFound}},
};

// Each case starts from the full view with the stored find and element state reset, so the order
// of the cases does not matter.
TEST_F(RDB_Dialogs, FindsAndFiltersOfTheFourDialogs) {
    for (const DialogCase &c : dialogCases) {
        SCOPED_TRACE(c.name);
        window->ShowAll();
        ReactionFind::ThirdBodyFindPos = 0;
        Globals::RDBElemChecks.fill(1); // the element dialog shows what the last case stored
        QPushButton *run = nullptr;
        // Each window command opens its dialog, which is then driven through its first button.
        switch (c.dialog) {
        case Opened::Find:
            window->FindRE();
            run = finder()->Command1;
            break;
        case Opened::Filter:
            window->FilterRE();
            run = filter()->Command1;
            break;
        case Opened::References:
            window->RDB_FndFltr_Click();
            run = refer()->Command1;
            break;
        case Opened::Elements:
            window->RDB_FiltElem_Click();
            run = byElements()->Command1;
            break;
        }
        // Opening the filter starts Timer1; waiting lets it run before the controls are filled.
        ASSERT_TRUE(window->settle());
        c.set();
        // The cursor is placed after c.set(), so the first click starts from the case's own row.
        window->current = c.startRow;
        window->column = 1;
        Prompt::Script::reset();
        // A filter case has no cursor list and gets one click; a find case gets one click for each
        // expected position.
        const size_t clicks = c.cursor.empty() ? 1 : c.cursor.size();
        for (size_t i = 0; i < clicks; ++i) {
            QTest::mouseClick(run, Qt::LeftButton);
            if (!c.cursor.empty()) {
                EXPECT_EQ(window->current, c.cursor[i].first) << "click " << i + 1;
                EXPECT_EQ(window->column, c.cursor[i].second) << "click " << i + 1;
            }
        }
        ASSERT_TRUE(window->settle());
        EXPECT_EQ(window->viewNums(), c.view);
        EXPECT_EQ(Prompt::Script::texts(), c.messages);
        EXPECT_TRUE(run->isVisible()) << "the dialog stays open";
        // Afterwards the grid is still shown and the file still holds all six rows.
        EXPECT_TRUE(window->gridVisible);
        EXPECT_EQ(rowCountOf(path), 6);
        // An empty name closes every reaction dialog, so the next case opens fresh ones.
        Module1::UnloadReactionDialogs(QString());
    }
}

// --- What each dialog shows --------------------------------------------------------------------

TEST_F(RDB_Dialogs, DialogsOpenBesideTheMainWindowWithTheirCaptionsAndDefaults) {
    window->FindRE();
    RDB_Find *find = finder();
    ASSERT_NE(find, nullptr);
    EXPECT_EQ(find->windowTitle(), "Find Dialog");
    EXPECT_TRUE(find->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(find->isModal());
    // The design width is the least: the dialog widens for the texts of its lists.
    EXPECT_GE(find->width(), 220);
    EXPECT_EQ(find->height(), 237);
    // The find opens offset by (140, 100) from the top-left corner of the main window's frame.
    EXPECT_EQ(find->pos(), main->frameGeometry().topLeft() + QPoint(140, 100));
    EXPECT_EQ(find->Label4->text(), "Find reactions");
    EXPECT_EQ(find->Label6->text(), "Where");
    QStringList fields;
    for (int i = 0; i < find->Combo2->count(); ++i)
        fields << find->Combo2->itemText(i);
    EXPECT_EQ(fields, QStringList({"Reactant/Product Name", "Third Body Name", "Row Number"}));
    EXPECT_EQ(find->Combo2->currentText(), "Reactant/Product Name");
    EXPECT_EQ(find->Label3->text(), "Like");
    EXPECT_EQ(find->Text10->text(), "*");
    EXPECT_TRUE(find->Check3->isChecked() && find->Check2->isChecked());
    EXPECT_EQ(find->Check3->text(), "Reactants");
    EXPECT_EQ(find->Check2->text(), "Products");
    EXPECT_EQ(find->Combo1->currentText(), "All");
    EXPECT_EQ(find->Combo1->count(), 3);
    EXPECT_EQ(find->Command1->text(), "FindNext");

    window->FilterRE();
    // The menu command that opened the filter hands the focus back to the main window first.
    main->activateWindow();
    ASSERT_TRUE(window->settle());
    RDB_SelSp *select = filter();
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->windowTitle(), "Filter Dialog");
    EXPECT_EQ(select->size(), QSize(358, 254));
    EXPECT_EQ(select->Label1->text(), "From entire database, filter rows where");
    EXPECT_EQ(select->Frame1->title(), "Reactants Like");
    EXPECT_EQ(select->Frame2->title(), "Products Like");
    for (QLineEdit *box : select->Text1)
        EXPECT_EQ(box->text(), "*");
    EXPECT_EQ(select->Text1[1]->parentWidget(), select->Frame1);
    EXPECT_EQ(select->Text1[2]->parentWidget(), select->Frame2);
    EXPECT_TRUE(select->Option1->isChecked());
    EXPECT_EQ(select->Option2->text(), "Or");
    EXPECT_EQ(select->Command1->text(), "Filter");
    EXPECT_TRUE(QTest::qWaitFor([select] { return QApplication::activeWindow() == select; }, 2000))
        << "Timer1 brings the filter forward";

    window->RDB_FndFltr_Click();
    RDB_Refer *references = refer();
    ASSERT_NE(references, nullptr);
    EXPECT_EQ(references->windowTitle(), "Reactions References");
    EXPECT_EQ(references->size(), QSize(289, 239));
    EXPECT_TRUE(references->Option1->isChecked());
    EXPECT_EQ(references->Label1->text(), "Find next row where reference Like");
    EXPECT_EQ(references->Text1->text(), "*");
    EXPECT_FALSE(references->Check1->isChecked());
    EXPECT_EQ(references->Check1->text(), "Match Case");
    EXPECT_EQ(references->Combo1->currentText(), "All");
    EXPECT_EQ(references->Command1->text(), "Find Next");

    window->RDB_FiltElem_Click();
    RDB_ByElements *elements = byElements();
    ASSERT_NE(elements, nullptr);
    EXPECT_EQ(elements->windowTitle(), "QUORVEL Filter by Elements");
    // The design's size, taller only by what the wrapped heading needs in the font.
    EXPECT_EQ(elements->width(), 360);
    EXPECT_GE(elements->height(), 226);
    // Label2 keeps at least its design height of 40, and grows when its wrapped text needs more.
    EXPECT_EQ(elements->Label2->height(), std::max(40, elements->Label2->heightForWidth(elements->Label2->width())));
    // The dialog grows by exactly as much as the label: a label 56 high makes the dialog 242 high.
    EXPECT_EQ(elements->height() - 226, elements->Label2->height() - 40);
    EXPECT_EQ(elements->Label1->text(), "Element Filter");
    EXPECT_EQ(elements->Label2->text(),
              "From entire database, filter valid reactions where reactants and products "
              "are composed of the checked chemical elements.");
    QStringList shown;
    // A slot holding an element shows a checkbox, an empty slot shows a "--" label instead, and
    // "?" marks a slot showing neither.
    for (int i = 0; i < 10; ++i)
        shown << (elements->Check1[i]->isVisible()   ? elements->Check1[i]->text()
                  : elements->Label3[i]->isVisible() ? elements->Label3[i]->text()
                                                     : QString("?"));
    EXPECT_EQ(shown, QStringList({"O", "H", "C", "N", "AR", "Cl", "--", "--", "--", "--"}));
}

TEST_F(RDB_Dialogs, FindFieldChoiceSetsThePatternBoxAndShowsTheThirdBodies) {
    window->FindRE();
    RDB_Find *find = finder();
    // Choosing Row Number changes the label to "Is", empties the box and disables both side
    // checkboxes.
    find->Combo2->setCurrentText("Row Number");
    EXPECT_EQ(find->Label3->text(), "Is");
    EXPECT_EQ(find->Text10->text(), "") << "the number box may stay empty";
    EXPECT_FALSE(find->Check3->isEnabled());
    EXPECT_FALSE(find->Check2->isEnabled());
    // Unlike a name pattern, an emptied number box is not refilled.
    find->Text10->setText("");
    EXPECT_EQ(find->Text10->text(), "");
    Prompt::Script::reset();
    QTest::mouseClick(find->Command1, Qt::LeftButton);
    EXPECT_EQ(Prompt::Script::texts(), QStringList({"Please enter a positive integer."}));
    // A bad number is reported once, titled QUORVEL with an exclamation icon.
    ASSERT_EQ(Prompt::Script::shown().size(), 1);
    EXPECT_EQ(Prompt::Script::shown().first().title, "QUORVEL");
    EXPECT_EQ(Prompt::Script::shown().first().icon, Prompt::Exclamation);

    find->Text10->setText("abc");
    QTest::mouseClick(find->Command1, Qt::LeftButton);
    // The rejected text is left selected, ready to be typed over.
    EXPECT_EQ(find->Text10->selectedText(), "abc");

    find->Combo2->setCurrentText("Reactant/Product Name");
    EXPECT_EQ(find->Label3->text(), "Like");
    EXPECT_EQ(find->Text10->text(), "*");
    EXPECT_EQ(find->Text10->selectedText(), "*");
    EXPECT_TRUE(find->Check3->isEnabled() && find->Check2->isEnabled());
    find->Text10->setText("");
    EXPECT_EQ(find->Text10->text(), "*") << "an emptied pattern box is refilled";

    QAction *button = MainWindowServices::toolbarButton(MainWindowServices::ReactionBar, "COLVIS2");
    ASSERT_NE(button, nullptr);
    // The button and the flag start off and the find position is stale at 6, so every effect of
    // choosing the field can be seen.
    button->setChecked(false);
    window->thirdBodiesShown = false;
    ReactionFind::ThirdBodyFindPos = 6;
    // Choosing Third Body Name checks COLVIS2, the window's ColVisble2 reads it, and the find
    // position goes back to 0.
    find->Combo2->setCurrentText("Third Body Name");
    EXPECT_TRUE(button->isChecked());
    EXPECT_TRUE(window->thirdBodiesShown);
    EXPECT_EQ(ReactionFind::ThirdBodyFindPos, 0);
    EXPECT_FALSE(find->Check3->isEnabled());
    EXPECT_EQ(find->Text10->text(), "*");
}

TEST_F(RDB_Dialogs, ReferenceDialogModesAndTheRememberedPattern) {
    window->RDB_FndFltr_Click();
    RDB_Refer *dialog = refer();
    EXPECT_EQ(dialog->Text1->nextInFocusChain(), dialog->Combo1) << "Tab goes to the Search box first";
    dialog->Combo1->setCurrentText("Up");
    dialog->Option2->setChecked(true);
    EXPECT_EQ(dialog->Label1->text(), "From entire database, filter rows where references Like");
    EXPECT_EQ(dialog->Command1->text(), "Filter");
    EXPECT_FALSE(dialog->Combo1->isVisible());
    EXPECT_FALSE(dialog->Label3->isVisible());
    // Back in find mode, the direction chosen before is shown again.
    dialog->Option1->setChecked(true);
    EXPECT_TRUE(dialog->Combo1->isVisible());
    EXPECT_EQ(dialog->Combo1->currentText(), "Up");
    EXPECT_EQ(dialog->Command1->text(), "Find Next");
    dialog->Text1->setText("");
    EXPECT_EQ(dialog->Text1->text(), "*");

    dialog->Text1->setText("smi*");
    window->current = 1;
    dialog->Combo1->setCurrentText("Down");
    // Match Case is off, so "smi*" finds row 2's "  Smith 1999  " going down from row 1.
    QTest::mouseClick(dialog->Command1, Qt::LeftButton);
    EXPECT_EQ(window->current, 2) << "found without regard to letter case";
    // A find stores the pattern globally, just as a filter does.
    EXPECT_EQ(Globals::RDBRefPattern, "smi*");

    dialog->Check1->setChecked(true);
    QTest::mouseClick(dialog->Command2, Qt::LeftButton);
    // Cancel deletes the dialog later; delivering the DeferredDelete events completes that before
    // instance() is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(refer(), nullptr);
    window->RDB_FndFltr_Click();
    // When reopened only the pattern comes back; Match Case and find mode return to their
    // defaults.
    EXPECT_EQ(refer()->Text1->text(), "smi*") << "shown again as typed";
    EXPECT_FALSE(refer()->Check1->isChecked());
    EXPECT_TRUE(refer()->Option1->isChecked());
}

TEST_F(RDB_Dialogs, ElementChecksAreRememberedOnlyAfterAFilter) {
    window->RDB_FiltElem_Click();
    byElements()->Check1[1]->setChecked(false);
    // A change closed by Cancel is not stored.
    QTest::mouseClick(byElements()->Command2, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window->RDB_FiltElem_Click();
    EXPECT_TRUE(byElements()->Check1[1]->isChecked()) << "a cancelled change is forgotten";

    byElements()->Check1[2]->setChecked(false);
    // Only the Filter button stores the checks in Globals::RDBElemChecks.
    QTest::mouseClick(byElements()->Command1, Qt::LeftButton);
    ASSERT_TRUE(window->settle());
    EXPECT_EQ(Globals::RDBElemChecks[2], 0);
    Module1::UnloadReactionDialogs(QString());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Reopened after all dialogs were closed, the dialog shows the stored checks: C unchecked, H
    // still checked.
    window->RDB_FiltElem_Click();
    EXPECT_FALSE(byElements()->Check1[2]->isChecked());
    EXPECT_TRUE(byElements()->Check1[1]->isChecked());
}

// --- One of each, and the bookkeeping ------------------------------------------------------------

// Every open top-level window among the reaction dialogs, by form name.
QStringList openReactionDialogs() {
    QStringList names;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->objectName().startsWith("RDB_"))
            names << widget->objectName();
    }
    // Sorted, so the tests compare names regardless of window order.
    names.sort();
    return names;
}

TEST_F(RDB_Dialogs, EachDialogOpensOnceAndClosesTheOthers) {
    // The input window and the species list belong to the reaction window; they stand here as
    // plain windows of those names.
    auto standIn = [](const char *name) {
        // Tool windows that are deleted on close, so any dialog that closes them removes them for
        // good.
        auto *form = new QWidget(nullptr, Qt::Tool);
        form->setObjectName(name);
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->show();
        return form;
    };
    standIn("RDB_InputForm");
    standIn("RDB_Species");

    window->FindRE();
    RDB_Find *find = finder();
    find->Combo1->setCurrentText("Up");
    find->Check2->setChecked(false);
    find->Text10->setText("O*");
    // Reopening the find keeps the one instance: direction and side checks stay, and the pattern
    // goes back to "*".
    window->FindRE();
    EXPECT_EQ(finder(), find) << "one find dialog";
    EXPECT_EQ(find->Combo1->currentText(), "Up");
    EXPECT_FALSE(find->Check2->isChecked());
    EXPECT_EQ(find->Text10->text(), "*");
    EXPECT_EQ(openReactionDialogs(), QStringList({"RDB_Find", "RDB_InputForm"}))
        << "the find keeps the input window open";

    // The filter closes every other reaction window, RDB_InputForm included.
    window->FilterRE();
    EXPECT_EQ(openReactionDialogs(), QStringList({"RDB_SelSp"}));
    filter()->Text1[0]->setText("H");
    filter()->Option2->setChecked(true);
    // Reopening the filter resets its boxes to "*" and its combination to And.
    window->FilterRE();
    EXPECT_EQ(filter()->Text1[0]->text(), "*");
    EXPECT_TRUE(filter()->Option1->isChecked());

    // A new RDB_InputForm window, since the filter closed the previous one.
    standIn("RDB_InputForm");
    window->RDB_FndFltr_Click();
    EXPECT_EQ(openReactionDialogs(), QStringList({"RDB_InputForm", "RDB_Refer"}));
    window->FindRE();
    EXPECT_EQ(openReactionDialogs(), QStringList({"RDB_Find", "RDB_InputForm"}));
    window->RDB_FndFltr_Click();
    // Switching the reference dialog to filter mode closes the input window it kept open in find
    // mode.
    refer()->Option2->setChecked(true);
    EXPECT_EQ(openReactionDialogs(), QStringList({"RDB_Refer"})) << "filter mode keeps only itself";

    window->RDB_FiltElem_Click();
    EXPECT_EQ(openReactionDialogs(), QStringList({"RDB_ByElements"}));

    // "rdb_byelements" is not exactly "RDB_ByElements", so no dialog is kept and all of them
    // close.
    Module1::UnloadReactionDialogs("rdb_byelements");
    EXPECT_EQ(openReactionDialogs(), QStringList()) << "the kept name is compared exactly";
    Module1::UnloadReactionDialogs(QString());
    EXPECT_EQ(openReactionDialogs(), QStringList());
    // None of these opens and closes showed a prompt.
    EXPECT_TRUE(Prompt::Script::texts().isEmpty());
}

TEST_F(RDB_Dialogs, ClosingAFindOrFilterClosesThePatternHelp) {
    for (auto open : {&ReactionWindowProtocol::FindRE, &ReactionWindowProtocol::FilterRE,
                      &ReactionWindowProtocol::RDB_FndFltr_Click}) {
        (window->*open)();
        // Waits for the filter's Timer1 before the open dialog is looked up.
        ASSERT_TRUE(window->settle());
        // The previous pass cancelled its dialog, so only the dialog just opened is found.
        QDialog *dialog = finder()   ? static_cast<QDialog *>(finder())
                          : filter() ? static_cast<QDialog *>(filter())
                                     : static_cast<QDialog *>(refer());
        ASSERT_NE(dialog, nullptr);
        auto *help = dialog->findChild<QPushButton *>("Command3");
        auto *cancel = dialog->findChild<QPushButton *>("Command2");
        EXPECT_EQ(help->text(), "Help");
        EXPECT_EQ(cancel->text(), "Cancel");
        QTest::mouseClick(help, Qt::LeftButton);
        ASSERT_NE(HELP_Like::instance(), nullptr);
        // Cancel also closes the Like help; delivering DeferredDelete events lets instance() see
        // both deletions.
        QTest::mouseClick(cancel, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(HELP_Like::instance(), nullptr);
        EXPECT_EQ(openReactionDialogs(), QStringList());
    }
}

TEST_F(RDB_Dialogs, NothingOpensOnAnEmptyViewButTheElementAndReferenceDialogs) {
    // The new window over an empty table becomes the active child.
    TestReactionWindow *empty = openWindow(makeDatabase("Empty.mdb", {}));
    empty->FindRE();
    // With no rows, neither the find nor the filter dialog opens.
    empty->FilterRE();
    EXPECT_EQ(openReactionDialogs(), QStringList());
    empty->RDB_FiltElem_Click();
    // The element filter leaves the view empty, and the empty-view check stays silent because the
    // table itself has no rows.
    QTest::mouseClick(byElements()->Command1, Qt::LeftButton);
    ASSERT_TRUE(empty->settle());
    EXPECT_EQ(empty->RDB_RecCount(), 0);
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << "an empty table has nothing to report";
    // The reference dialog opens even when there are no rows.
    empty->RDB_FndFltr_Click();
    EXPECT_EQ(openReactionDialogs(), QStringList({"RDB_Refer"}));
}

TEST_F(RDB_Dialogs, DialogsActOnTheActiveReactionWindowOnly) {
    // A second reaction window: the dialogs follow the active child.
    std::vector<FixtureRow> other = {fixtureRows[5], fixtureRows[0]};
    TestReactionWindow *second = openWindow(makeDatabase("Other.mdb", other));
    // Called on the first window, but the filter acts on the active child, which is the second
    // window, opened last.
    window->FilterRE();
    ASSERT_TRUE(second->settle());
    // Only Num 1 has the reactant O, while the first window keeps all six rows.
    filter()->Text1[0]->setText("O");
    QTest::mouseClick(filter()->Command1, Qt::LeftButton);
    ASSERT_TRUE(second->settle());
    EXPECT_EQ(second->viewNums(), std::vector<int>({1}));
    EXPECT_EQ(window->viewNums(), AllRows);

    window->FindRE();
    // A window that is not a reaction window becomes active before the find runs.
    activateOtherWindow("TextDoc");
    Prompt::Script::reset();
    const int row = second->current;
    finder()->Text10->setText("O");
    QTest::mouseClick(finder()->Command1, Qt::LeftButton);
    EXPECT_EQ(second->current, row);
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << "the find does nothing outside a reaction window";

    window->FilterRE();
    ASSERT_TRUE(window->settle());
    QTest::mouseClick(filter()->Command1, Qt::LeftButton);
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << "the filter does nothing outside a reaction window";

    // With no reaction window active, the reference find shows an error prompt instead of doing
    // nothing.
    window->RDB_FndFltr_Click();
    QTest::mouseClick(refer()->Command1, Qt::LeftButton);
    EXPECT_EQ(Prompt::Script::texts(),
              QStringList({"102#001. Object doesn't support this property or method"}));

    Prompt::Script::reset();
    window->RDB_FiltElem_Click();
    byElements()->Check1[0]->setChecked(false);
    // The element filter shows its own error prompt; the stored check for the box unchecked here
    // stays 1, and neither window's view changes.
    QTest::mouseClick(byElements()->Command1, Qt::LeftButton);
    EXPECT_EQ(Prompt::Script::texts(),
              QStringList({"Mod2#001-1 Object doesn't support this property or method"}));
    EXPECT_EQ(Globals::RDBElemChecks[0], 1) << "a failed filter keeps the stored checks";
    EXPECT_EQ(window->viewNums(), AllRows);
    EXPECT_EQ(second->viewNums(), std::vector<int>({1}));
}

} // namespace

#include "RDB_DialogsTest.moc"
