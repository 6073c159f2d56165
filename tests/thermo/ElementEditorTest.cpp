// The chemical element editor "THERMO Chemical Elements" driven as the user drives it: typing
// symbols and weights into its grid, the refusals of OK, the question before elements go, a
// failed write, and its place in the THERMO window (menu, toolbar, read-only rule, refresh, the
// element check of a new database).

#include "TDBFixture.h"
#include "TypedCells.h"

#include "common/state/ErrorTrap.h"
#include "common/storage/Tables.h"
#include "thermo/ElementTableEdit.h"
#include "thermo/window/TDB_ElemForbid.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QTableWidget>

namespace {

using Column = TDB_ElemForbid::Column;

const QList<QVariantList> HONC = {
    {1, "H", 1.00794, 0}, {2, "O", 15.9994, 0}, {3, "N", 14.00674, 0}, {4, "C", 12.0107, 0}};

// Opens the cell's editor and types text over its content; Enter confirms unless told not to.
void typeInto(QTableWidget *grid, int row, Column column, const QString &text, bool confirm = true) {
    typeOverCell(grid, grid->model()->index(row - 1, column), text, confirm);
}

QString cell(QTableWidget *grid, int row, Column column) {
    const QTableWidgetItem *item = grid->item(row - 1, column);
    return item ? item->text() : QStringLiteral("<none>");
}

struct HookGuard {
    ~HookGuard() { ElementTableEdit::setStepHook({}); }
};

struct AskingGuard {
    bool saved = Globals::ElemRemoveNoAsk;
    ~AskingGuard() { Globals::ElemRemoveNoAsk = saved; }
};

class ElementEditor : public TDBFixture {
protected:
    // A database with the elements H, O, N, C and species of each kind.
    QString makeHONC(const QString &name = QStringLiteral("honc.mdb")) {
        QList<TrmRecord> records;
        const struct {
            const char *name;
            std::array<double, 4> counts;
        } species[] = {{"H2", {2, 0, 0, 0}},  {"H2O", {2, 1, 0, 0}}, {"NH3", {3, 0, 1, 0}},
                       {"CH4", {4, 0, 0, 1}}, {"CO", {0, 1, 0, 1}},  {"HCN", {1, 0, 1, 1}}};
        for (const auto &s : species) {
            TrmRecord r;
            r.Species = QString::fromLatin1(s.name);
            r.St = QStringLiteral("G");
            for (int k = 0; k < 4; ++k)
                if (s.counts[k] != 0)
                    r.elementCount(k + 1) = s.counts[k];
            for (int k = 1; k <= 15; ++k)
                r.coefficient(k) = 0.5 + k;
            r.Tmin = 300.0;
            r.Tmax = 5000.0;
            r.Tbound = 1000.0;
            r.Reference = QStringLiteral("GRI");
            r.Comment = QStringLiteral("comment of ") + s.name;
            records.append(r);
        }
        return makeRecordDatabase(name, records, HONC);
    }

    // Runs the editor on path as a modal window; drive gets it once it is up.
    int runEditor(const QString &path, std::function<void(TDB_ElemForbid *)> drive) {
        TDB_ElemForbid editor(path, main);
        Prompt::Script::modal([drive](QDialog *d) { drive(static_cast<TDB_ElemForbid *>(d)); });
        return Prompt::exec(&editor);
    }

    // Runs drive on the editor the next command opens.
    static void onEditor(std::function<void(TDB_ElemForbid *)> drive) {
        Prompt::Script::modal([drive](QDialog *d) {
            auto *editor = qobject_cast<TDB_ElemForbid *>(d);
            ASSERT_NE(editor, nullptr) << d->objectName().toStdString();
            drive(editor);
        });
    }

    static QStringList speciesNames(const QString &path) {
        QStringList names;
        for (const QVariantList &row : rows(path, "SELECT Species FROM [Trm] ORDER BY Num;"))
            names << row[0].toString();
        return names;
    }

    int modalsShown() const {
        int count = 0;
        for (const Prompt::Shown &box : Prompt::Script::shown())
            count += box.kind == "modal" && box.text == "TDB_ElemForbid";
        return count;
    }
};

TEST_F(ElementEditor, ShowsTheSlotsAndFillsTheWeightOfATypedSymbol) {
    const QString path = makeHONC();
    const auto elementsBefore = rows(path, "SELECT * FROM [Elements];");

    const int result = runEditor(path, [](TDB_ElemForbid *editor) {
        QTableWidget *grid = editor->GridEX1;
        EXPECT_EQ(editor->windowTitle(), "THERMO Chemical Elements");
        EXPECT_TRUE(editor->Label2->text().startsWith(
            "To enter an element, type the element name and the element weight in the corresponding fields, "
            "click OK. To remove an element, delete its name, click OK.\r\n\r\nImportant. If an element is "
            "removed from the table, all species from the THERMO table, containing this element, will be "
            "removed as well."));
        EXPECT_EQ(grid->rowCount(), 10);
        EXPECT_EQ(grid->horizontalHeaderItem(Column::NumColumn)->text(), "No");
        EXPECT_EQ(grid->horizontalHeaderItem(Column::ElementColumn)->text(), "Element");
        EXPECT_EQ(grid->horizontalHeaderItem(Column::AWColumn)->text(), "El. weight");
        EXPECT_TRUE(grid->isColumnHidden(Column::InfoColumn));
        const QStringList symbols = {"H", "O", "N", "C", "", "", "", "", "", ""};
        const QStringList weights = {"1.00794", "15.9994", "14.00674", "12.0107", "0",
                                     "0",       "0",       "0",        "0",       "0"};
        for (int row = 1; row <= 10; ++row) {
            EXPECT_EQ(cell(grid, row, Column::NumColumn), QString::number(row));
            EXPECT_EQ(cell(grid, row, Column::ElementColumn), symbols[row - 1]);
            EXPECT_EQ(cell(grid, row, Column::AWColumn), weights[row - 1]);
        }
        EXPECT_FALSE(grid->item(0, Column::NumColumn)->flags() & Qt::ItemIsEditable);

        // The weight follows the symbol as it is typed, and stays when the cell is left.
        const struct {
            int row;
            QString typed;
            QString weight;
            ElementTableEdit::Slot slot;
        } cases[] = {
            {5, "fe", "55.84572", {"fe", 55.84572}},
            {6, "Al", "26.9815", {"Al", 26.9815}},
            {7, "al", "26.9815", {"al", 26.9815}},
            {8, "Xy", "0", {"Xy", 0}},
            {9, " C", "0", {"C", 0}},
            {4, "Cl", "35.4527", {"Cl", 35.4527}},
        };
        for (const auto &c : cases) {
            typeInto(grid, c.row, Column::ElementColumn, c.typed, false);
            EXPECT_EQ(cell(grid, c.row, Column::AWColumn), c.weight) << "typing " << c.typed.toStdString();
            QTest::keyClick(openCellEditor(grid), Qt::Key_Return);
            ASSERT_TRUE(QTest::qWaitFor([grid] { return openCellEditor(grid) == nullptr; }));
            EXPECT_EQ(cell(grid, c.row, Column::AWColumn), c.weight) << c.typed.toStdString();
            EXPECT_EQ(editor->editedTable()[c.row - 1], c.slot) << c.typed.toStdString();
        }
        // A weight typed for a symbol the table does not know.
        typeInto(grid, 8, Column::AWColumn, "12.5");
        EXPECT_EQ(editor->editedTable()[7], (ElementTableEdit::Slot{"Xy", 12.5}));
        EXPECT_EQ(editor->loadedTable()[3], (ElementTableEdit::Slot{"C", 12.0107}));

        editor->Command3->click();
    });
    EXPECT_EQ(result, QDialog::Rejected);
    expectSameRows(rows(path, "SELECT * FROM [Elements];"), elementsBefore);
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join(" | ").toStdString();
}

// A stored element without a weight above 0 shows as an empty slot, as before, and the editor
// says so when it opens: OK would remove the element and its species.
TEST_F(ElementEditor, AStoredElementWithoutAWeightIsNamedWhenTheEditorOpens) {
    const QString path =
        makeRecordDatabase("noweight.mdb", {}, {{1, "H", 1.00794, 0}, {2, "O", 0, 0}, {3, "N", 14.00674, 0}});
    const auto elementsBefore = rows(path, "SELECT * FROM [Elements];");
    runEditor(path, [](TDB_ElemForbid *editor) {
        QTableWidget *grid = editor->GridEX1;
        EXPECT_EQ(Prompt::Script::texts(),
                  QStringList{"Row 2 of the element table names the element 'O' with the weight '0', not above 0: "
                              "the slot shows empty, and OK removes the element and the species that contain it."});
        EXPECT_EQ(Prompt::Script::shown().value(0).icon, Prompt::Exclamation);
        EXPECT_EQ(cell(grid, 1, Column::ElementColumn), "H");
        EXPECT_EQ(cell(grid, 2, Column::ElementColumn), "");
        EXPECT_EQ(cell(grid, 2, Column::AWColumn), "0");
        EXPECT_EQ(cell(grid, 3, Column::ElementColumn), "N");
        editor->Command3->click();
    });
    expectSameRows(rows(path, "SELECT * FROM [Elements];"), elementsBefore);

    // A table whose every named element has its weight opens without a word.
    Prompt::Script::reset();
    runEditor(makeHONC(), [](TDB_ElemForbid *editor) {
        EXPECT_TRUE(Prompt::Script::texts().isEmpty());
        editor->Command3->click();
    });
}

// Each bad entry is refused at OK with its message, the grid goes to the slot, the editor stays
// open and nothing is written; a weight without a symbol is no fault.
TEST_F(ElementEditor, BadInputIsRefusedAndNothingIsWritten) {
    const QString path = makeHONC();
    const auto elementsBefore = rows(path, "SELECT * FROM [Elements];");
    const auto speciesBefore = rows(path);

    runEditor(path, [&](TDB_ElemForbid *editor) {
        QTableWidget *grid = editor->GridEX1;
        const struct {
            int row;
            QString symbol;
            QString weight; // typed after the symbol when not empty
            int refusedRow;
            QString message;
        } cases[] = {
            {5, "Cl2", "", 5,
             "The name 'Cl2' is too long. For the element name you can use only 2 characters."},
            {6, "C1", "", 6,
             "The name 'C1' contains a number. For the element name you can use only characters."},
            {6, "1", "3", 6,
             "The name '1' contains a number. For the element name you can use only characters."},
            {7, "+", "3", 7,
             "The name '+' contains a character that is not a letter. For the element name you can use only "
             "letters."},
            {5, "E", "0.00055", 5,
             "The name 'E' stands for the electron, whose count is the charge of a species. Choose another "
             "name."},
            {8, "Xy", "", 8, "Enter a positive number for atomic weight of the element 'Xy'."},
            {8, "Xy", "abc", 8, "Enter a positive number for atomic weight of the element 'Xy'."},
            {8, "Xy", "-2", 8, "Enter a positive number for atomic weight of the element 'Xy'."},
            {9, "N", "", 3, "The element name 'N' has a duplicate. Change the name."},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.message.toStdString());
            Prompt::Script::reset();
            typeInto(grid, c.row, Column::ElementColumn, c.symbol);
            if (!c.weight.isEmpty())
                typeInto(grid, c.row, Column::AWColumn, c.weight);
            grid->setCurrentCell(0, Column::ElementColumn);
            editor->Command1->click();
            ASSERT_EQ(Prompt::Script::shown().size(), 1);
            EXPECT_EQ(Prompt::Script::shown()[0].text, c.message);
            EXPECT_EQ(Prompt::Script::shown()[0].title, "QUORVEL");
            EXPECT_EQ(Prompt::Script::shown()[0].icon, Prompt::Exclamation);
            EXPECT_EQ(grid->currentRow(), c.refusedRow - 1);
            EXPECT_TRUE(editor->isVisible());
            typeInto(grid, c.row, Column::ElementColumn, QString());
            typeInto(grid, c.row, Column::AWColumn, "0");
        }
        // Cl2 refused while still being typed: OK stores the edit in progress first.
        Prompt::Script::reset();
        typeInto(grid, 5, Column::ElementColumn, "Cl2", false);
        editor->Command1->click();
        EXPECT_EQ(
            Prompt::Script::texts(),
            QStringList{"The name 'Cl2' is too long. For the element name you can use only 2 characters."});
        expectSameRows(rows(path, "SELECT * FROM [Elements];"), elementsBefore);
        typeInto(grid, 5, Column::ElementColumn, QString());

        // A weight without a symbol: the slot is empty, OK writes the table.
        Prompt::Script::reset();
        typeInto(grid, 7, Column::AWColumn, "5");
        editor->Command1->click();
        EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join(" | ").toStdString();
    });
    expectSameRows(rows(path, "SELECT * FROM [Elements];"), elementsBefore);
    expectSameRows(rows(path), speciesBefore);
}

TEST_F(ElementEditor, RemovingElementsAsksFirstWhenAskingIsOn) {
    AskingGuard asking;
    const QString path = makeHONC();
    ASSERT_EQ(speciesNames(path).size(), 6);
    const auto elementsBefore = rows(path, "SELECT * FROM [Elements];");
    const QString one = "Are you sure you want to remove element 'O' and all species from the THERMO table, "
                        "containing this element?";
    const QString two =
        "Are you sure you want to remove elements 'O, N' and all species from the THERMO table, "
        "containing these elements?";

    Globals::ElemRemoveNoAsk = false;
    int result = runEditor(path, [&](TDB_ElemForbid *editor) {
        QTableWidget *grid = editor->GridEX1;
        typeInto(grid, 2, Column::ElementColumn, QString());
        Prompt::Script::answer(Prompt::Cancel);
        editor->Command1->click();
        EXPECT_EQ(Prompt::Script::texts(), QStringList{one + "\r\n\r\nThe 2 species removed: H2O, CO."});
        EXPECT_EQ(Prompt::Script::shown().last().icon, Prompt::Question);
        EXPECT_EQ(Prompt::Script::shown().last().buttons, Prompt::OKCancel);
        // Cancel brings back the table as loaded.
        EXPECT_EQ(cell(grid, 2, Column::ElementColumn), "O");
        EXPECT_EQ(cell(grid, 2, Column::AWColumn), "15.9994");
        EXPECT_EQ(editor->editedTable(), editor->loadedTable());
        EXPECT_TRUE(editor->isVisible());
        expectSameRows(rows(path, "SELECT * FROM [Elements];"), elementsBefore);

        Prompt::Script::reset();
        typeInto(grid, 2, Column::ElementColumn, QString());
        typeInto(grid, 3, Column::ElementColumn, QString());
        Prompt::Script::answer(Prompt::OK);
        editor->Command1->click();
        // CH4 keeps its C, now in slot 2.
        EXPECT_EQ(Prompt::Script::texts(),
                  QStringList({two + "\r\n\r\nThe 4 species removed: H2O, NH3, CO, HCN.",
                               "The molecular weight and formula of 1 species were recomputed from the new "
                               "element table.\r\n4 species containing a removed element were removed: H2O, NH3, "
                               "CO, HCN."}));
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(ElementTableEdit::read(path)[0], (ElementTableEdit::Slot{"H", 1.00794}));
    EXPECT_EQ(ElementTableEdit::read(path)[1], (ElementTableEdit::Slot{"C", 12.0107}));
    EXPECT_EQ(speciesNames(path), QStringList({"H2", "CH4"}));
    for (int slot = 2; slot < 10; ++slot)
        EXPECT_EQ(ElementTableEdit::read(path)[slot], ElementTableEdit::Slot{}) << slot;

    // With the start value an element alone goes without a question; the species it takes along are
    // named first.
    Globals::ElemRemoveNoAsk = true;
    Prompt::Script::reset();
    result = runEditor(path, [](TDB_ElemForbid *editor) {
        typeInto(editor->GridEX1, 2, Column::ElementColumn, QString());
        editor->Command1->click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(Prompt::Script::texts(),
              QStringList({"Are you sure you want to remove element 'C' and all species from the THERMO table, "
                           "containing this element?\r\n\r\nThe species removed: CH4.",
                           "1 species containing a removed element was removed: CH4."}));
    EXPECT_EQ(Prompt::Script::shown().last().icon, Prompt::Information);
    EXPECT_EQ(speciesNames(path), QStringList({"H2"}));
}

TEST_F(ElementEditor, AFailedWriteIsReportedAndKeepsTheEditorOpen) {
    HookGuard guard;
    const QString path = makeHONC();
    const auto speciesBefore = rows(path);
    const auto elementsBefore = rows(path, "SELECT * FROM [Elements];");
    ElementTableEdit::setStepHook([](ElementTableEdit::Step step) {
        if (step == ElementTableEdit::Step::SpeciesWritten)
            throw QuorvelError(QStringLiteral("injected failure"));
    });

    const int result = runEditor(path, [&](TDB_ElemForbid *editor) {
        typeInto(editor->GridEX1, 2, Column::ElementColumn, QString());
        // Species would go: the question naming them comes first.
        Prompt::Script::answer(Prompt::OK);
        editor->Command1->click();
        EXPECT_EQ(Prompt::Script::texts(),
                  QStringList({"Are you sure you want to remove element 'O' and all species from the THERMO table, "
                               "containing this element?\r\n\r\nThe 2 species removed: H2O, CO.",
                               "03#004. injected failure"}));
        EXPECT_EQ(Prompt::Script::shown().last().title, Prompt::AppTitle);
        EXPECT_TRUE(editor->isVisible());
        editor->Command3->click();
    });
    EXPECT_EQ(result, QDialog::Rejected);
    expectSameRows(rows(path), speciesBefore);
    expectSameRows(rows(path, "SELECT * FROM [Elements];"), elementsBefore);
}

// Edit > Chemical Elements: Cancel leaves everything; OK removing O leaves the user's clipboard,
// removes the species with O, keeps every field of the others with N and C moved to slots 2 and 3
// but the formula and weight of those counting N or C, which the table gives anew, says so, and the
// window shows the new element columns and the species that remain. A changed weight of H then
// reaches every species with H, in the file and on the grid.
TEST_F(ElementEditor, ChemicalElementsRewritesTheTableAndRefreshesTheWindow) {
    const QString path = makeHONC();
    TDB *window = open(path);
    ASSERT_NE(window, nullptr);
    window->MustSave = false;
    Globals::ThermoTextComments = false;
    QGuiApplication::clipboard()->setText(QStringLiteral("the user's text"));
    const auto before = rows(path);
    EXPECT_TRUE(window->item("CHEMELEMENTS")->isEnabled());
    EXPECT_TRUE(TDB::button("ELEMENTS")->isEnabled());

    onEditor([](TDB_ElemForbid *editor) {
        typeInto(editor->GridEX1, 2, Column::ElementColumn, QString());
        editor->Command3->click();
    });
    window->item("CHEMELEMENTS")->trigger();
    settle(window);
    EXPECT_EQ(modalsShown(), 1);
    EXPECT_FALSE(window->MustSave);
    expectSameRows(rows(path), before);
    EXPECT_EQ(window->GridEX1->columnCaption("N2"), "O");

    onEditor([](TDB_ElemForbid *editor) {
        typeInto(editor->GridEX1, 2, Column::ElementColumn, QString());
        editor->Command1->click();
    });
    window->item("CHEMELEMENTS")->trigger();
    settle(window);
    EXPECT_EQ(modalsShown(), 2);
    EXPECT_EQ(Prompt::Script::texts(),
              QStringList({"Are you sure you want to remove element 'O' and all species from the THERMO table, "
                           "containing this element?\r\n\r\nThe 2 species removed: H2O, CO.",
                           "The molecular weights and formulas of 3 species were recomputed from the new element "
                           "table.\r\n2 species containing a removed element were removed: H2O, CO."}));

    EXPECT_EQ(QGuiApplication::clipboard()->text(), "the user's text");
    EXPECT_TRUE(window->MustSave);
    EXPECT_TRUE(Globals::ThermoTextComments);
    EXPECT_EQ(names(window), QStringList({"H2", "NH3", "CH4", "HCN"}));
    EXPECT_EQ(window->Text2->text(), "4 Species");
    EXPECT_EQ(window->ValidElementCount, 3);
    GridEX *grid = window->GridEX1;
    const QStringList captions = {"H", "N", "C"};
    for (int slot = 1; slot <= 3; ++slot)
        EXPECT_EQ(grid->columnCaption(QStringLiteral("N%1").arg(slot)), captions[slot - 1]);
    EXPECT_FALSE(grid->columnShown("N4"));

    const int n1 = int(Tables::TrmColumns.indexOf("N1"));
    const int formula = int(Tables::TrmColumns.indexOf("MolFormula"));
    const int weight = int(Tables::TrmColumns.indexOf("MW"));
    const std::map<QString, std::pair<QString, double>> recomputed = {
        {"NH3", {"H3N1", 17.03056}}, {"CH4", {"H4C1", 16.04246}}, {"HCN", {"H1N1C1", 27.02538}}};
    const auto after = rows(path);
    ASSERT_EQ(after.size(), 4);
    int k = 0;
    for (const QVariantList &old : before) {
        if (!old[n1 + 1].isNull() && old[n1 + 1].toInt() != 0)
            continue; // a species with O
        QVariantList expected = old;
        expected[n1 + 1] = old[n1 + 2];
        expected[n1 + 2] = old[n1 + 3];
        expected[n1 + 3] = old[n1 + 1];
        if (const auto found = recomputed.find(old[2].toString()); found != recomputed.end()) {
            expected[formula] = found->second.first;
            expected[weight] = found->second.second;
        }
        expectSameRows({after[k++]}, {expected});
    }
    EXPECT_EQ(k, 4);
    // The grid shows the moved counts and the new weights: NH3 has N in slot 2.
    EXPECT_EQ(window->gridValue(2, grid->columnNumber("N2")).toInt(), 1);
    EXPECT_EQ(window->gridValue(2, grid->columnNumber("MW")).toDouble(), 17.03056);
    EXPECT_EQ(window->gridValue(2, grid->columnNumber("MolFormula")).toString(), "H3N1");

    Prompt::Script::reset();
    onEditor([](TDB_ElemForbid *editor) {
        typeInto(editor->GridEX1, 1, Column::AWColumn, "1.008");
        editor->Command1->click();
    });
    window->item("CHEMELEMENTS")->trigger();
    settle(window);
    EXPECT_EQ(Prompt::Script::texts(),
              QStringList({"The molecular weights and formulas of 4 species were recomputed from the new element "
                           "table."}));
    const struct {
        int row;
        const char *name;
        double weight;
    } weights[] = {{1, "H2", 2.016}, {2, "NH3", 17.03074}, {3, "CH4", 16.0427}, {4, "HCN", 27.02544}};
    for (const auto &w : weights) {
        EXPECT_EQ(window->gridValue(w.row, grid->columnNumber("Species")).toString(), w.name);
        EXPECT_EQ(window->gridValue(w.row, grid->columnNumber("MW")).toDouble(), w.weight) << w.name;
        EXPECT_EQ(rows(path).at(w.row - 1)[weight].toDouble(), w.weight) << w.name;
    }
}

TEST_F(ElementEditor, TheToolbarButtonOpensTheEditorExceptWhileAReactionWindowIsOpen) {
    const QString path = makeHONC();
    TDB *window = open(path);
    ASSERT_NE(window, nullptr);

    onEditor([](TDB_ElemForbid *editor) { editor->Command3->click(); });
    TDB::button("ELEMENTS")->trigger();
    EXPECT_EQ(modalsShown(), 1);

    QMdiSubWindow *reactionFrame = openReactionWindow(window);
    EXPECT_FALSE(window->item("CHEMELEMENTS")->isEnabled());
    EXPECT_FALSE(TDB::button("ELEMENTS")->isEnabled());
    // Not by any other way either: the table is read-only while reactions are open.
    window->SHOWELEMENTS();
    EXPECT_EQ(modalsShown(), 1);

    reactionFrame->close();
    QTest::qWait(1);
    window->Form_Activate();
    settle(window);
    EXPECT_TRUE(window->item("CHEMELEMENTS")->isEnabled());
    EXPECT_TRUE(TDB::button("ELEMENTS")->isEnabled());
    EXPECT_EQ(modalsShown(), 1);
}

// A new THERMO database has no elements: the editor opens by itself, the user types O, H, C, N,
// AR and their weights fill in; the GRI-Mech 3.0 thermo file pasted then gives 53 valid species.
TEST_F(ElementEditor, ANewDatabaseGetsItsElementsAndTakesTheGri30Species) {
    const QString target = program->path() + "/gri.mdb";
    Prompt::Script::file(target);
    onEditor([](TDB_ElemForbid *editor) {
        const QStringList symbols = {"O", "H", "C", "N", "AR"};
        const QStringList weights = {"15.9994", "1.00794", "12.0107", "14.00674", "39.948"};
        for (int i = 0; i < symbols.size(); ++i) {
            typeInto(editor->GridEX1, i + 1, Column::ElementColumn, symbols[i]);
            EXPECT_EQ(cell(editor->GridEX1, i + 1, Column::AWColumn), weights[i]);
        }
        editor->Command1->click();
    });
    ThermoConnection::THERMONEW_Click();
    TDB *window = TDB::instance();
    ASSERT_NE(window, nullptr);
    settle(window);
    EXPECT_EQ(modalsShown(), 1);
    EXPECT_EQ(window->ValidElementCount, 5);
    EXPECT_EQ(window->GridEX1->columnCaption("N5"), "AR");
    const ElementTableEdit::Table stored = ElementTableEdit::read(target);
    EXPECT_EQ(stored[4], (ElementTableEdit::Slot{"AR", 39.948}));
    EXPECT_EQ(stored[2], (ElementTableEdit::Slot{"C", 12.0107}));

    QGuiApplication::clipboard()->setText(
        QString::fromLatin1(TempProgram::readAll(TempProgram::publishedData("gri30/thermo30.dat"))));
    TDB::button("PASTE_TDB")->trigger();
    settle(window);
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join(" | ").toStdString();
    const QList<QVariantList> species = rows(target, "SELECT Species, Info, MW FROM [Trm] ORDER BY Num;");
    ASSERT_EQ(species.size(), 53);
    int valid = 0;
    for (const QVariantList &row : species)
        valid += row[1].toInt() >= 0;
    EXPECT_EQ(valid, 53);
    EXPECT_EQ(window->gridRowCount(), 53);
    // Molecular weights from the weights the editor filled in: water is the sixth record.
    EXPECT_EQ(species[5][0].toString(), "H2O");
    EXPECT_NEAR(species[5][2].toDouble(), 2 * 1.00794 + 15.9994, 1e-6);
    EXPECT_EQ(modalsShown(), 1);
}

} // namespace
