// Species moved or copied through the clipboard between THERMO windows come back whole: the NASA
// text cuts the reference to 6 characters, drops the comment and rounds every coefficient to nine
// digits, so the program's own copy carries the species beside the text. A text that is no longer
// the one the program put there (edited, or from another program) is read as the text it is.

#include "support/HeldSpecies.h"
#include "TDBFixture.h"

#include "common/storage/Tables.h"
#include "common/text/ClipboardRecords.h"
#include "textio/ThermoTextWriter.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <functional>
#include <map>

namespace {

const QList<QVariantList> SourceElements = {{1, "H", 1.00794, 0},
                                            {2, "O", 15.9994, 0},
                                            {3, "C", 12.011, 0},
                                            {4, "N", 14.0067, 0},
                                            {5, "Ar", 39.948, 0}};
// Another database: the same elements in other slots.
const QList<QVariantList> OtherElements = {{1, "Ar", 39.948, 0},
                                           {2, "C", 12.011, 0},
                                           {3, "N", 14.0067, 0},
                                           {4, "O", 15.9994, 0},
                                           {5, "H", 1.00794, 0}};

using HeldSpecies::fillCoefficients;

TrmRecord simple(const QString &name) {
    TrmRecord r;
    r.Species = name;
    r.St = QStringLiteral("G");
    r.N1 = 2;
    fillCoefficients(r, 1);
    r.Tmin = 300.0;
    r.Tmax = 5000.0;
    r.Tbound = 1000.0;
    return r;
}

// The species whose fields the NASA text cannot carry (slots as in SourceElements).
QList<TrmRecord> heldSpecies() {
    TrmRecord peroxide = HeldSpecies::peroxide();
    peroxide.Reference = QStringLiteral("Shock tube study 2005, report 05/20, p. 112");
    peroxide.Comment = QStringLiteral("Measured at 1.5 atm; the second range refitted, see table 4");
    peroxide.MolFormula = QStringLiteral("H2O2");
    peroxide.MW = 34.0146912345678;
    peroxide.Tmin = 298.15;

    const TrmRecord water = HeldSpecies::waterWithBlank(1, 2); // reference, comment, phase and weight empty

    TrmRecord ion = HeldSpecies::cation();
    ion.MolFormula = QStringLiteral("E-1O1H1");
    ion.MW = 17.00679142;
    ion.A15 = -1.23456789012345e-5;

    TrmRecord longName = simple(QStringLiteral("CH3CH2CH2CH2-ISO")); // 16 characters, then two more
    longName.Species = *longName.Species + QStringLiteral("XY");
    longName.N3 = 4;
    longName.Comment = QStringLiteral("Group additivity");
    return {peroxide, water, ion, longName};
}

using HeldSpecies::valueText;

// The formula and weight are left out: the paste writes them from the target database's own
// element table.
std::map<QString, QString> heldFields(const QString &path, const QString &name) {
    std::map<QString, QString> held = HeldSpecies::fields(path, name);
    held.erase(QStringLiteral("MolFormula"));
    held.erase(QStringLiteral("MW"));
    return held;
}

QString fieldsText(const std::map<QString, QString> &fields) { return HeldSpecies::text(fields); }

QClipboard *clipboard() { return QGuiApplication::clipboard(); }

} // namespace

class TDBClipboardTest : public TDBFixture {
protected:
    void SetUp() override {
        TDBFixture::SetUp();
        Globals::ThermoPasteNoAsk = false;
        Globals::ThermoTextComments = false;
        Prompt::Script::reset();
    }

    // A.mdb: X1, the held species, X2, X3.
    QString sourceDatabase() {
        QList<TrmRecord> records = {simple("X1")};
        records << heldSpecies() << simple("X2") << simple("X3");
        return makeRecordDatabase("A.mdb", records, SourceElements);
    }

    // Selects rows first..last of the window's view, first current.
    static void selectRows(TDB *window, int first, int last) {
        window->GridEX1->clearSelection();
        window->GridEX1->setCurrentRow(first);
        for (int row = first; row <= last; ++row)
            window->GridEX1->setRowSelected(row, true);
    }

    static void pasteAfter(TDB *window, int row) {
        window->GridEX1->setCurrentRow(row);
        window->item("TDB_PASTE")->trigger();
        settle(window);
    }

    // Copies the held species of A.mdb and closes its window; returns A.mdb's path.
    QString copyHeldSpecies() {
        const QString source = sourceDatabase();
        TDB *window = open(source);
        EXPECT_NE(window, nullptr);
        if (!window)
            return source;
        selectRows(window, 2, 5);
        TDB::button("COPY_TDB")->trigger();
        settle(window);
        window->MustSave = false;
        EXPECT_TRUE(window->unloadWindow());
        return source;
    }
};

// Cut and Paste two rows lower, and Copy into a database whose element slots differ: every field
// the user holds comes back as it was, digit for digit.
TEST_F(TDBClipboardTest, MovedOrCopiedSpeciesComeBackWhole) {
    const struct {
        const char *what;
        // Moves or copies the held species; returns the database that holds them afterwards.
        std::function<QString()> run;
        QStringList order; // the names of that database, in Num order
    } cases[] = {
        {"Cut, then Paste two rows lower",
         [this] {
             const QString path = sourceDatabase();
             TDB *window = open(path);
             if (!window)
                 return path;
             selectRows(window, 2, 5);
             TDB::button("CUT_TDB")->trigger();
             settle(window);
             EXPECT_EQ(names(window), QStringList({"X1", "X2", "X3"}));
             pasteAfter(window, 3);
             return path;
         },
         {"X1", "X2", "X3", "H2O2", "H2 O", "OH+", "CH3CH2CH2CH2-ISOXY"}},
        {"Copy, then Paste into another database",
         [this] {
             copyHeldSpecies();
             const QString other = makeRecordDatabase("B.mdb", {simple("Y1"), simple("Y2")}, OtherElements);
             TDB *window = open(other);
             if (window)
                 pasteAfter(window, 1);
             return other;
         },
         {"Y1", "H2O2", "H2 O", "OH+", "CH3CH2CH2CH2-ISOXY", "Y2"}},
    };
    const QString original = makeRecordDatabase("original.mdb", heldSpecies(), SourceElements);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Prompt::Script::reset();
        const QString path = c.run();
        EXPECT_EQ(Prompt::Script::texts(), QStringList());
        EXPECT_EQ(rowsOf(path, "SELECT Species FROM [Trm] ORDER BY Num;").size(), c.order.size());
        QStringList stored;
        for (const QVariantList &row : rowsOf(path, "SELECT Species FROM [Trm] ORDER BY Num;"))
            stored << row[0].toString();
        EXPECT_EQ(stored, c.order);
        for (const TrmRecord &species : heldSpecies()) {
            const QString name = *species.Species;
            EXPECT_EQ(fieldsText(heldFields(path, name)), fieldsText(heldFields(original, name)))
                << name.toStdString();
        }
        if (TDB *window = TDB::instance()) {
            window->MustSave = false;
            window->unloadWindow();
        }
        QFile::remove(program->file("A.mdb"));
        QFile::remove(program->file("B.mdb"));
    }
}

// Other programs get the NASA text with its exact lines; a text without them (another reader's
// copy of the records) that is not the one the program put beside its records is read as the text
// it is: the reference cut to 6 characters, the name to its first word, the coefficients to nine
// digits.
TEST_F(TDBClipboardTest, TextThatIsNoLongerTheProgramsOwnIsReadAsText) {
    copyHeldSpecies();
    const QString full = clipboard()->text();
    EXPECT_TRUE(full.contains("!$EXACT Species=\"H2O2\" ")) << full.toStdString();
    QStringList records;
    for (const QString &line : full.split("\r\n"))
        if (!line.startsWith("!$EXACT"))
            records << line;
    const QString copied = records.join("\r\n");
    const QMimeData *data = clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasText());
    const QStringList lines = copied.split("\r\n");
    ASSERT_GE(lines.size(), 16);
    EXPECT_EQ(lines[0], "H2O2              Shock H   2O   2N   0    0G    298.15   3500.13  1000.0      1");
    const std::optional<QList<QVariantList>> held =
        ClipboardRecords::records(data, full, ThermoTextWriter::ClipboardKind);
    ASSERT_TRUE(held.has_value());
    ASSERT_EQ(held->size(), 4);

    QString edited = copied;
    edited.replace("Shock ", "Flame ");
    const struct {
        const char *what;
        std::function<void()> put;
        QString reference; // of H2O2 as stored
    } cases[] = {
        {"the same text from another program", [&] { clipboard()->setText(copied); }, "Shock "},
        {"the text edited, the records still beside it",
         [&] {
             QMimeData *stale = ClipboardRecords::mimeData(full, ThermoTextWriter::ClipboardKind, *held);
             stale->setText(edited);
             clipboard()->setMimeData(stale);
         },
         "Flame "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = makeRecordDatabase("text.mdb", {simple("Y1")}, OtherElements);
        TDB *window = open(path);
        ASSERT_NE(window, nullptr);
        c.put();
        pasteAfter(window, 1);
        const std::map<QString, QString> peroxide = heldFields(path, "H2O2");
        EXPECT_EQ(peroxide.at("Reference"), c.reference);
        EXPECT_EQ(peroxide.at("Comment"), " ");
        EXPECT_EQ(peroxide.at("A1"), valueText(3.3372792));
        EXPECT_EQ(peroxide.at("Tbound"), "1000");
        EXPECT_EQ(peroxide.count("element N"), 0u);
        // The plain paste takes the name's first word.
        EXPECT_EQ(heldFields(path, "H2").at("Comment"), "O ");
        EXPECT_EQ(heldFields(path, "CH3CH2CH2CH2-ISO").at("Comment"), " ");
        window->MustSave = false;
        window->unloadWindow();
        QFile::remove(path);
    }
}
