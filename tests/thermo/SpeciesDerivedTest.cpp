// What a species derives from its database's element table (its formula and molecular weight)
// after every door that changes its charge or counts or brings it into the database, as the file
// holds it after Save and a new opening; element symbols changed in letter case; Undo Paste after
// Replace with Saved Copy and in a filtered view.

#include "TDBFixture.h"
#include "TypedCells.h"

#include "common/storage/Tables.h"
#include "support/TypedBoxes.h"
#include "textio/ThermoTextWriter.h"
#include "thermo/ElementTableEdit.h"
#include "thermo/window/TDB_ElemForbid.h"
#include "thermo/window/TDB_InputForm.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QMimeData>
#include <QTableWidget>

namespace {

// The target's table: H 1.008, O 15.999, N 14.0067, D 2.014.
const QList<QVariantList> TargetElements = {
    {1, "H", 1.008, 0}, {2, "O", 15.999, 0}, {3, "N", 14.0067, 0}, {4, "D", 2.014, 0}};
// Another database's table: the same symbols with other weights.
const QList<QVariantList> OtherWeights = {
    {1, "H", 1.00794, 0}, {2, "O", 15.9994, 0}, {3, "N", 14.0067, 0}, {4, "D", 2.14, 0}};

// A species of the slots above with a formula and weight as stored (made up where the test says).
TrmRecord speciesRecord(const QString &name, std::array<double, 4> counts, const QString &formula, double weight) {
    TrmRecord r;
    r.Species = name;
    r.St = QStringLiteral("G");
    for (int k = 0; k < 4; ++k)
        if (counts[k] != 0)
            r.elementCount(k + 1) = counts[k];
    for (int k = 1; k <= 15; ++k)
        r.coefficient(k) = 0.25 * k;
    r.Tmin = 300.0;
    r.Tmax = 5000.0;
    r.Tbound = 1000.0;
    r.MolFormula = formula;
    r.MW = weight;
    return r;
}

// A cell of the grid typed over as the user does: F2, the text, Enter.
void typeIntoCell(TDB *window, int row, const QString &key, const QString &text) {
    GridEX *grid = window->GridEX1;
    typeOverCell(grid, grid->model()->index(row - 1, grid->columnNumber(key) - 1), text);
}

// A cell of the element editor typed over.
void typeIntoSlot(QTableWidget *grid, int row, int column, const QString &text) {
    typeOverCell(grid, grid->model()->index(row - 1, column), text);
}

class SpeciesDerived : public TDBFixture {
public:
    void SetUp() override {
        TDBFixture::SetUp();
        Globals::ThermoPasteNoAsk = false;
        Prompt::Script::reset();
    }

    // D2 and H2O in a database whose table has other weights (a new one each time: a database
    // file is made only where none stands). H2O's A1 has more digits than its columns hold.
    QString otherWeightsDatabase() {
        TrmRecord water = speciesRecord("H2O", {2, 1, 0, 0}, "H2O1", 18.01528);
        water.A1 = 3.33727920456789;
        return makeRecordDatabase(QStringLiteral("A%1.mdb").arg(++sources),
                                  {speciesRecord("D2", {0, 0, 0, 2}, "D2", 4.28), water}, OtherWeights);
    }

    // The program's own copy of D2 and H2O from a database whose table has other weights.
    void copyFromOtherWeights() {
        const QString source = otherWeightsDatabase();
        TDB *window = open(source);
        ASSERT_NE(window, nullptr);
        window->GridEX1->clearSelection();
        window->GridEX1->setCurrentRow(1);
        window->GridEX1->setRowSelected(1, true);
        window->GridEX1->setRowSelected(2, true);
        TDB::button("COPY_TDB")->trigger();
        settle(window);
        window->MustSave = false;
        window->unloadWindow();
    }

    int sources = 0;

    static void pasteAfterLast(TDB *window) {
        window->GridEX1->setCurrentRow(window->gridRowCount());
        window->item("TDB_PASTE")->trigger();
        settle(window);
    }

    // The formula and weight the file holds for name, after Save, Close and a new opening.
    std::pair<QString, double> savedAndReopened(TDB *window, const QString &path, const QString &name) {
        window->item("SAVETHERMO")->trigger();
        settle(window);
        EXPECT_FALSE(window->MustSave);
        window->unloadWindow();
        TDB *again = open(path);
        EXPECT_NE(again, nullptr);
        const QList<QVariantList> found =
            rows(path, "SELECT MolFormula, MW FROM [Trm] WHERE Species = '" + name + "';");
        if (found.size() != 1)
            return {QStringLiteral("%1 rows").arg(found.size()), 0};
        return {found[0][0].toString(), found[0][1].toDouble()};
    }
};

} // namespace

// Every door that changes a species' counts or brings one in: the file holds the formula and the
// weight the database's own table gives it (H 1.008, O 15.999, N 14.0067, D 2.014), not what the
// species held before nor what another database's table gave it.
TEST_F(SpeciesDerived, EveryDoorStoresTheFormulaAndWeightOfTheDatabasesTable) {
    const struct {
        const char *door;
        QList<QVariantList> elements; // the database's table as made
        std::function<void(SpeciesDerived *, TDB *)> run;
        QString name;
        QString formula;
        double weight;
    } cases[] = {
        {"grid: 3 typed over N2's count of N", TargetElements,
         [](SpeciesDerived *, TDB *window) { typeIntoCell(window, 1, "N3", "3"); }, "N2", "N3", 42.0201},
        {"grid: charge -1 typed for N2", TargetElements,
         [](SpeciesDerived *, TDB *window) { typeIntoCell(window, 1, "Ch", "-1"); }, "N2", "E-1N2", 28.012851},
        {"input window: 3 typed into the count of N", TargetElements,
         [](SpeciesDerived *, TDB *window) {
             window->GridEX1->setCurrentRow(1);
             window->item("THERMOINPUTFORM")->trigger();
             TDB_InputForm *form = TDB_InputForm::instance();
             ASSERT_NE(form, nullptr);
             typeOver(form->Text9[2], "3");
             form->Command1->click();
             TDB_InputForm::unload();
         },
         "N2", "N3", 42.0201},
        {"element editor: H and O given the target's weights", OtherWeights,
         [](SpeciesDerived *, TDB *window) {
             Prompt::Script::modal([](QDialog *dialog) {
                 auto *editor = static_cast<TDB_ElemForbid *>(dialog);
                 typeIntoSlot(editor->GridEX1, 1, TDB_ElemForbid::AWColumn, "1.008");
                 typeIntoSlot(editor->GridEX1, 2, TDB_ElemForbid::AWColumn, "15.999");
                 editor->Command1->click();
             });
             window->item("CHEMELEMENTS")->trigger();
             settle(window);
         },
         "H2O", "H2O1", 18.015},
        // The paste cases only fill the clipboard; the target is opened and pasted into after.
        {"paste from text: H2O of a table with other weights", TargetElements,
         [](SpeciesDerived *test, TDB *) {
             test->copyFromOtherWeights();
             // The text alone, as another program leaves it.
             QGuiApplication::clipboard()->setText(QGuiApplication::clipboard()->text());
         },
         "H2O", "H2O1", 18.015},
        {"paste from text with exact lines: H2O of a table with other weights", TargetElements,
         [](SpeciesDerived *test, TDB *) {
             // The database in CHEMKIN text as the program writes it: an exact line before H2O.
             const QString source = test->otherWeightsDatabase();
             Connection(source).execute("UPDATE [Trm] SET TDB = 1;");
             const QString text =
                 ThermoTextWriter::writeMarked(source, ThermoTextWriter::Mode::Clipboard, false, true).text;
             EXPECT_TRUE(text.contains(QRegularExpression(
                 "!\\$EXACT Species=\"H2O\" A1=3.33727920456789 Check=\"[0-9a-f]{8}-[0-9a-f]{8}\"\r\nH2O ")))
                 << text.toStdString();
             QGuiApplication::clipboard()->setText(text);
         },
         "H2O", "H2O1", 18.015},
        {"paste of the program's copy: D2 from a table with D 2.14", TargetElements,
         [](SpeciesDerived *test, TDB *) { test->copyFromOtherWeights(); }, "D2", "D2", 4.028},
        {"paste of the program's copy: H2O from a table with H 1.00794, O 15.9994", TargetElements,
         [](SpeciesDerived *test, TDB *) { test->copyFromOtherWeights(); }, "H2O", "H2O1", 18.015},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.door);
        Prompt::Script::reset();
        // N2 with the weight of N 14.0067 and H2O with that of H 1.00794, O 15.9994.
        const QString path = makeRecordDatabase(QStringLiteral("B%1.mdb").arg(++n),
                                                {speciesRecord("N2", {0, 0, 2, 0}, "N2", 28.0134),
                                                 speciesRecord("H2O", {2, 1, 0, 0}, "H2O1", 18.01528)},
                                                c.elements);
        const bool pastes = QString::fromLatin1(c.door).startsWith("paste");
        if (pastes) {
            Connection db(path);
            db.execute("DELETE FROM [Trm] WHERE Species = 'H2O';");
        }
        TDB *window = nullptr;
        if (pastes) {
            c.run(this, nullptr);
            window = open(path);
            ASSERT_NE(window, nullptr);
            pasteAfterLast(window);
        } else {
            window = open(path);
            ASSERT_NE(window, nullptr);
            c.run(this, window);
            settle(window);
        }
        EXPECT_TRUE(window->MustSave);
        const auto [formula, weight] = savedAndReopened(window, path, c.name);
        EXPECT_EQ(formula, c.formula);
        EXPECT_EQ(weight, c.weight);
        if (TDB *open = TDB::instance()) {
            open->MustSave = false;
            open->unloadWindow();
        }
    }
}

// "AR" typed over "Ar" is the same element in other letters: no species goes, the formulas show
// the new letters. An element really removed names the species in the question first (Cancel
// keeps everything) and in the word afterwards.
TEST_F(SpeciesDerived, ElementSymbolsInOtherLettersAndTheSpeciesThatGo) {
    const QList<QVariantList> elements = {{1, "H", 1.008, 0}, {2, "Ar", 39.948, 0}};
    const QList<TrmRecord> records = {speciesRecord("H2", {2, 0, 0, 0}, "H2", 2.016),
                                      speciesRecord("AR", {0, 1, 0, 0}, "Ar1", 39.948),
                                      speciesRecord("ARH", {1, 1, 0, 0}, "H1Ar1", 40.956)};
    const QString path = makeRecordDatabase("argon.mdb", records, elements);

    ElementTableEdit::Table upper = ElementTableEdit::read(path);
    upper[1].symbol = QStringLiteral("AR");
    EXPECT_EQ(ElementTableEdit::removedElements(ElementTableEdit::read(path), upper), QStringList());
    EXPECT_EQ(ElementTableEdit::speciesThatGo(path, upper), QStringList());

    ElementTableEdit::Table without = ElementTableEdit::read(path);
    without[1] = {};
    EXPECT_EQ(ElementTableEdit::speciesThatGo(path, without), QStringList({"AR", "ARH"}));
    const QString question = "Are you sure you want to remove element 'Ar' and all species from the THERMO table, "
                             "containing this element?\r\n\r\nThe 2 species removed: AR, ARH.";
    EXPECT_EQ(ElementTableEdit::removalQuestion({"Ar"}, {"AR", "ARH"}), question);

    TDB *window = open(path);
    ASSERT_NE(window, nullptr);
    const QList<QVariantList> before = rows(path);
    // Removing Ar asks although asking about elements alone is off; Cancel keeps everything.
    Prompt::Script::modal([](QDialog *dialog) {
        auto *editor = static_cast<TDB_ElemForbid *>(dialog);
        typeIntoSlot(editor->GridEX1, 2, TDB_ElemForbid::ElementColumn, QString());
        Prompt::Script::answer(Prompt::Cancel);
        editor->Command1->click();
        editor->Command3->click();
    });
    window->item("CHEMELEMENTS")->trigger();
    settle(window);
    EXPECT_EQ(Prompt::Script::texts(), QStringList{question});
    expectSameRows(rows(path), before);

    // The same letters in capitals: the same element, every species kept.
    Prompt::Script::reset();
    Prompt::Script::modal([](QDialog *dialog) {
        auto *editor = static_cast<TDB_ElemForbid *>(dialog);
        typeIntoSlot(editor->GridEX1, 2, TDB_ElemForbid::ElementColumn, "AR");
        editor->Command1->click();
    });
    window->item("CHEMELEMENTS")->trigger();
    settle(window);
    EXPECT_EQ(Prompt::Script::texts(),
              QStringList({"The molecular weights and formulas of 2 species were recomputed from the new element "
                           "table."}));
    EXPECT_EQ(names(window), QStringList({"H2", "AR", "ARH"}));
    const QList<QVariantList> after = rows(path, "SELECT Species, MolFormula, MW, N2 FROM [Trm] ORDER BY Num;");
    ASSERT_EQ(after.size(), 3);
    EXPECT_EQ(after[1][1].toString(), "AR1");
    EXPECT_EQ(after[2][1].toString(), "H1AR1");
    EXPECT_EQ(after[2][2].toDouble(), 40.956);
    EXPECT_EQ(after[2][3].toInt(), 1);

    // Removed, with OK: the word names what went.
    Prompt::Script::reset();
    Prompt::Script::modal([](QDialog *dialog) {
        auto *editor = static_cast<TDB_ElemForbid *>(dialog);
        typeIntoSlot(editor->GridEX1, 2, TDB_ElemForbid::ElementColumn, QString());
        Prompt::Script::answer(Prompt::OK);
        editor->Command1->click();
    });
    window->item("CHEMELEMENTS")->trigger();
    settle(window);
    EXPECT_EQ(Prompt::Script::texts(),
              QStringList({"Are you sure you want to remove element 'AR' and all species from the THERMO table, "
                           "containing this element?\r\n\r\nThe 2 species removed: AR, ARH.",
                           "2 species containing a removed element were removed: AR, ARH."}));
    EXPECT_EQ(names(window), QStringList({"H2"}));
}

// Undo Paste takes back the last paste only: after Replace with Saved Copy the rows the saved copy
// marks as pasted are saved species, and the undo is off; in a filtered view it takes back the
// pasted rows the filter hides too.
TEST_F(SpeciesDerived, UndoPasteAfterReplaceWithSavedCopyAndInAFilteredView) {
    const QString path = makeRecordDatabase("undo.mdb", {speciesRecord("N2", {0, 0, 2, 0}, "N2", 28.0134)},
                                            TargetElements);
    copyFromOtherWeights();
    const QString copied = QGuiApplication::clipboard()->text();
    TDB *window = open(path);
    ASSERT_NE(window, nullptr);
    pasteAfterLast(window);
    EXPECT_EQ(rows(path).size(), 3);
    window->item("SAVETHERMO")->trigger();
    settle(window);
    window->ShowAll();
    settle(window);
    pasteAfterLast(window); // D2 and H2O once more, not saved
    EXPECT_EQ(rows(path).size(), 5);
    EXPECT_TRUE(TDB::button("TDB_UNDOPST")->isEnabled());

    Prompt::Script::answer(Prompt::Yes);
    window->item("REPLCOPY")->trigger();
    settle(window);
    EXPECT_EQ(rows(path).size(), 3);
    EXPECT_FALSE(TDB::button("TDB_UNDOPST")->isEnabled());
    TDB::button("TDB_UNDOPST")->trigger();
    settle(window);
    EXPECT_EQ(rows(path, "SELECT Species FROM [Trm] ORDER BY Num;"),
              QList<QVariantList>({{"N2"}, {"D2"}, {"H2O"}}));

    // A new paste, then a view that shows only one of its rows.
    QGuiApplication::clipboard()->setText(copied);
    pasteAfterLast(window);
    EXPECT_EQ(rows(path).size(), 5);
    EXPECT_TRUE(TDB::button("TDB_UNDOPST")->isEnabled());
    window->reopenRecordset(" * FROM [Trm] WHERE Species <> 'D2' OR UPaste = 0 ORDER BY Num;");
    settle(window);
    EXPECT_EQ(names(window), QStringList({"N2", "D2", "H2O", "H2O"}));
    TDB::button("TDB_UNDOPST")->trigger();
    settle(window);
    EXPECT_EQ(rows(path, "SELECT Species FROM [Trm] ORDER BY Num;"),
              QList<QVariantList>({{"N2"}, {"D2"}, {"H2O"}}));
    EXPECT_FALSE(TDB::button("TDB_UNDOPST")->isEnabled());
}
