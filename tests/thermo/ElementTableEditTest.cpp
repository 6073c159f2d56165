// The element table's edit without its window: the atomic weights a typed symbol fills in, the
// checks of the slots, the elements that go, and the rewrite of Elements with every species'
// counts moved to the new slots in one transaction.

#include "thermo/ElementTableEdit.h"
#include "common/storage/Connection.h"
#include "common/state/ErrorTrap.h"
#include "common/storage/Recordset.h"
#include "common/storage/Tables.h"
#include "common/storage/Transaction.h"
#include "common/storage/TrmRecord.h"
#include "support/TempProgram.h"
#include "textio/ThermoTextReader.h"
#include "textio/ThermoTextWriter.h"
#include "thermo/ElementSlots.h"
#include "thermo/ThermoDatabase.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using Table = ElementTableEdit::Table;
using Step = ElementTableEdit::Step;

Table table(std::initializer_list<ElementTableEdit::Slot> filled) {
    Table t;
    int i = 0;
    for (const auto &slot : filled)
        t[i++] = slot;
    return t;
}

const Table HONC = table({{"H", 1.00794}, {"O", 15.9994}, {"N", 14.00674}, {"C", 12.0107}});

struct Composition {
    const char *name;
    std::array<double, 4> counts; // H, O, N, C: slots 1..4 as stored
    double charge = 0;
};

// Valid species with every field set, so that any field the rewrite touched would show.
TrmRecord species(const Composition &c, int num) {
    TrmRecord r;
    r.SelT = num % 2;
    r.Num = num * 10; // numbers with gaps: the rewrite must keep them as they are
    r.Species = QString::fromLatin1(c.name);
    r.TDB = 1;
    r.MolFormula = QStringLiteral("formula %1").arg(num);
    for (int k = 1; k <= 15; ++k)
        r.coefficient(k) = 1.0 / (k + num);
    r.MW = 17.125 + num;
    r.St = QStringLiteral("G");
    if (c.charge != 0)
        r.Ch = c.charge;
    // A zero is stored as 0 in some slots and left Null in others, as pasted and typed rows differ.
    for (int k = 0; k < 4; ++k)
        if (c.counts[k] != 0 || (num + k) % 3 == 0)
            r.elementCount(k + 1) = c.counts[k];
    r.Tmin = 300.0;
    r.Tmax = 5000.0;
    r.Tbound = 1000.0;
    r.Tmp = QStringLiteral("1");
    r.Info = 0;
    r.Pol = 0;
    r.Reference = QStringLiteral("R%1").arg(num);
    r.Comment = QStringLiteral("comment %1").arg(num);
    r.UPaste = 1;
    return r;
}

// A THERMO database of the empty template with the elements (slots 1..n) and the species, validated
// as the window's load validates it.
QString database(const TempProgram &program, const QString &name, const QList<QVariantList> &elements,
                 const QList<Composition> &compositions) {
    const QString path = program.file(name);
    EXPECT_TRUE(QFile::copy(ThermoDatabase::templatePath(), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    {
        Connection db(path);
        Transaction t(db);
        for (int i = 0; i < elements.size(); ++i)
            db.execute("UPDATE [Elements] SET Element = ?, AW = ? WHERE Num = ?",
                       {elements[i][0], elements[i][1], i + 1});
        Recordset rs = db.query("SELECT * FROM [Trm];");
        int num = 1;
        for (const Composition &c : compositions)
            rs.addNew(species(c, num++).toValues());
        rs.updateBatch();
        t.commit();
    }
    ThermoDatabase(path).scanAndWrite();
    return path;
}

const QList<QVariantList> HONCRows = {{"H", 1.00794}, {"O", 15.9994}, {"N", 14.00674}, {"C", 12.0107}};

const QList<Composition> HONCSpecies = {
    {"H2", {2, 0, 0, 0}},     {"H2O", {2, 1, 0, 0}}, {"NH3", {3, 0, 1, 0}}, {"CH4", {4, 0, 0, 1}},
    {"CO", {0, 1, 0, 1}},     {"HCN", {1, 0, 1, 1}}, {"N2", {0, 0, 2, 0}},  {"H+", {1, 0, 0, 0}, -1},
    {"OH-", {1, 1, 0, 0}, 1}, {"C", {0, 0, 0, 1}},
};

// Every stored species by its row id, each field as stored (type and value).
std::map<qint64, QVariantList> storedSpecies(const QString &path) {
    Connection db(path);
    auto rows = db.prepare("SELECT rowid, * FROM [Trm]");
    rows->bind({});
    std::map<qint64, QVariantList> result;
    while (rows->step()) {
        QVariantList values;
        for (int c = 1; c < rows->columnCount(); ++c)
            values.append(rows->value(c));
        result[rows->value(0).toLongLong()] = values;
    }
    return result;
}

QList<QVariantList> elementRows(const QString &path) {
    Connection db(path);
    const Recordset rs = db.query("SELECT Num, Element, AW, Info FROM [Elements]");
    QList<QVariantList> rows;
    for (int r = 0; r < rs.recordCount(); ++r)
        rows.append({rs.valueAt(r, 0), rs.valueAt(r, 1), rs.valueAt(r, 2), rs.valueAt(r, 3)});
    return rows;
}

// The field as stored, type included: 2 and 2.0, 0 and Null, "" and Null are told apart.
std::string shown(const QVariant &value) {
    if (value.isNull())
        return "<null>";
    return (QString::fromLatin1(value.typeName()) + ":" + value.toString()).toStdString();
}

int field(const char *name) { return int(Tables::TrmColumns.indexOf(QString::fromLatin1(name))); }

QString nameOf(const QVariantList &row) { return row[field("Species")].toString(); }

struct HookGuard {
    ~HookGuard() { ElementTableEdit::setStepHook({}); }
};

TEST(ElementTableEdit, TypedSymbolsFillTheirAtomicWeights) {
    const struct {
        QString typed;
        double weight;
        QString shownWeight;
    } cases[] = {
        {"fe", 55.84572, "55.84572"},
        {"Fe", 55.84572, "55.84572"},
        {"Al", 26.9815, "26.9815"},
        {"AL", 26.9815, "26.9815"},
        {"al", 26.9815, "26.9815"},
        {"H", 1.00794, "1.00794"},
        {"C", 12.0107, "12.0107"},
        {"AR", 39.948, "39.948"},
        {"Mt", 266, "266"},
        {"Tc", 98, "98"},
        {"Xy", 0, "0"},
        {" C", 0, "0"},
        {"E", 0, "0"},
        {"   ", 0, "0"},
        {"", 0, "0"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ElementTableEdit::typedSymbolWeight(c.typed), c.weight) << c.typed.toStdString();
        EXPECT_EQ(ElementTableEdit::weightText(ElementTableEdit::typedSymbolWeight(c.typed)), c.shownWeight)
            << c.typed.toStdString();
    }
    EXPECT_EQ(ElementTableEdit::PeriodTb().size(), 109u);
    EXPECT_STREQ(ElementTableEdit::PeriodTb()[12].symbol, "AL");

    // A row handed back by the grid: symbol trimmed, a weight that is no number is 0.
    const struct {
        QString symbol, weight;
        ElementTableEdit::Slot slot;
    } rows[] = {{" C ", "12.0107", {"C", 12.0107}},
                {"Xy", " 7.5 ", {"Xy", 7.5}},
                {"Xy", "abc", {"Xy", 0}},
                {"", "3", {"", 3}},
                {"N", "", {"N", 0}}};
    for (const auto &r : rows)
        EXPECT_EQ(ElementTableEdit::slotFromCells(r.symbol, r.weight), r.slot) << r.symbol.toStdString();
}

TEST(ElementTableEdit, EachSlotIsCheckedBeforeAnythingIsWritten) {
    const struct {
        Table edited;
        int slot;
        QString message;
    } cases[] = {
        {table({{"H", 1.00794}, {"Cl2", 35.4527}}), 2,
         "The name 'Cl2' is too long. For the element name you can use only 2 characters."},
        {table({{"C1", 12.0}}), 1,
         "The name 'C1' contains a number. For the element name you can use only characters."},
        {table({{"H", 1.0}, {"", 0}, {"1", 3.0}}), 3,
         "The name '1' contains a number. For the element name you can use only characters."},
        {table({{"2H", 2.0}}), 1,
         "The name '2H' contains a number. For the element name you can use only characters."},
        {table({{"C+", 12.0}}), 1,
         "The name 'C+' contains a character that is not a letter. For the element name you can use only "
         "letters."},
        {table({{"!", 12.0}}), 1,
         "The name '!' contains a character that is not a letter. For the element name you can use only "
         "letters."},
        {table({{"H", 1.0}, {"e", 0.00054858}}), 2,
         "The name 'e' stands for the electron, whose count is the charge of a species. Choose another "
         "name."},
        {table({{"Xy", 0}}), 1, "Enter a positive number for atomic weight of the element 'Xy'."},
        {table({{"Xy", -3}}), 1, "Enter a positive number for atomic weight of the element 'Xy'."},
        // The first failing slot is reported, a symbol fault before a weight fault of an earlier slot
        // only within the same slot.
        {table({{"Xy", 0}, {"Cl2", 35.0}}), 1,
         "Enter a positive number for atomic weight of the element 'Xy'."},
        {table({{"C", 12.0}, {"H", 1.0}, {"C", 12.0107}}), 1,
         "The element name 'C' has a duplicate. Change the name."},
        // Accepted: a lower-case symbol as typed, C and c as two elements, a weight without a symbol.
        {table({{"c", 12.0}}), 0, QString()},
        {table({{"C", 12.0}, {"c", 12.0}}), 0, QString()},
        {table({{"H", 1.0}, {"", 55.0}}), 0, QString()},
        {Table{}, 0, QString()},
    };
    for (const auto &c : cases) {
        const ElementTableEdit::Refusal refusal = ElementTableEdit::check(c.edited);
        EXPECT_EQ(refusal.slot, c.slot) << c.message.toStdString();
        EXPECT_EQ(refusal.message, c.message);
    }
}

TEST(ElementTableEdit, RemovedElementsAndTheQuestionNamingThem) {
    const Table loaded = table({{"H", 1.00794}, {"O", 15.9994}, {"N", 14.00674}, {"AL", 26.9815}});
    const struct {
        Table edited;
        QStringList removed;
    } cases[] = {
        {loaded, {}},
        {table({{"H", 1.0}, {"O", 16.0}, {"N", 14.0}, {"AL", 27.0}}), {}}, // weights alone
        {table({{"AL", 26.9815}, {"N", 14.00674}, {"O", 15.9994}, {"H", 1.00794}}), {}},
        {table({{"H", 1.00794}, {"", 0}, {"N", 14.00674}, {"AL", 26.9815}}), {"O"}},
        {table({{"H", 1.00794}, {"", 0}, {"", 0}, {"AL", 26.9815}, {"F", 18.998}}), {"O", "N"}},
        // Other letters are the same element.
        {table({{"H", 1.00794}, {"O", 15.9994}, {"N", 14.00674}, {"Al", 26.9815}}), {}},
        // A symbol whose weight was blanked no longer fills its slot.
        {table({{"H", 1.00794}, {"O", 0}, {"N", 14.00674}, {"AL", 26.9815}}), {"O"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ElementTableEdit::removedElements(loaded, c.edited), c.removed)
            << c.removed.join(",").toStdString();

    EXPECT_EQ(
        ElementTableEdit::removalQuestion({"O"}),
        "Are you sure you want to remove element 'O' and all species from the THERMO table, containing this "
        "element?");
    EXPECT_EQ(
        ElementTableEdit::removalQuestion({"O", "N"}),
        "Are you sure you want to remove elements 'O, N' and all species from the THERMO table, containing "
        "these elements?");

    // The filled slots close up in their order.
    EXPECT_EQ(
        ElementTableEdit::packed(table({{"H", 1.0}, {"", 0}, {"N", 14.0}, {"O", 16.0}, {"", 5.0}, {"C", 0}})),
        table({{"H", 1.0}, {"N", 14.0}, {"O", 16.0}}));
}

TEST(ElementTableEdit, ReadingGivesEmptySlotsForRowsThatFillNone) {
    TempProgram program;
    const QString path = database(
        program, "read.mdb",
        {{" H ", 1.00794}, {"O", 0}, {"N", QVariant()}, {"", 12.0}, {"Ar", "39.948"}, {"Xe", "n/a"}, {"  ", 0}},
        {});
    EXPECT_EQ(ElementTableEdit::read(path), table({{"H", 1.00794}, {}, {}, {}, {"Ar", 39.948}}));
    // Each named element that fills no slot is named with its row; a slot left empty is not.
    QStringList unread;
    ElementTableEdit::read(path, &unread);
    EXPECT_EQ(unread,
              QStringList({"Row 2 of the element table names the element 'O' with the weight '0', not above 0: the "
                           "slot shows empty, and OK removes the element and the species that contain it.",
                           "Row 3 of the element table names the element 'N' with no weight: the slot shows empty, "
                           "and OK removes the element and the species that contain it.",
                           "Row 6 of the element table names the element 'Xe' with the weight 'n/a', not above 0: "
                           "the slot shows empty, and OK removes the element and the species that contain it."}));

    {
        Connection db(path);
        db.execute("DELETE FROM [Elements] WHERE Num = ?", {10});
    }
    try {
        ElementTableEdit::read(path);
        ADD_FAILURE() << "nine rows read";
    } catch (const QuorvelError &e) {
        EXPECT_EQ(e.description(),
                  "The element table of the THERMO database '" + path + "' has 9 rows instead of 10.");
    }
}

// Removing O from H, O, N, C: the species with O go; every other species keeps every field, its
// counts moved to the slots of their elements (N to 2, C to 3; the freed fourth column takes the
// stored zeros of O).
TEST(ElementTableEdit, RemovingAnElementMovesTheCountsAndRemovesTheSpeciesContainingIt) {
    TempProgram program;
    const QString path = database(program, "honc.mdb", HONCRows, HONCSpecies);
    const auto before = storedSpecies(path);
    ASSERT_EQ(before.size(), 10u);

    Table edited = HONC;
    edited[1].symbol.clear();
    const ElementTableEdit::Result result = ElementTableEdit::write(path, edited);
    EXPECT_EQ(result.keptSpecies, 7);
    EXPECT_EQ(result.removedSpecies, 3);

    const auto after = storedSpecies(path);
    const ElementSlots newSlots = ThermoDatabase(path).readElements().elementSlots;
    QStringList kept;
    for (const auto &[rowid, old] : before) {
        const auto found = after.find(rowid);
        const bool hasO = TrmRecord::fromValues(old).N2.value_or(0) != 0;
        EXPECT_EQ(found == after.end(), hasO) << nameOf(old).toStdString();
        if (found == after.end())
            continue;
        kept << nameOf(old);
        QVariantList expected = old;
        const int n1 = field("N1");
        expected[n1 + 1] = old[n1 + 2]; // N
        expected[n1 + 2] = old[n1 + 3]; // C
        expected[n1 + 3] = old[n1 + 1]; // O's column, zero or Null on every kept species
        // N and C moved: a species counting them gets its formula and weight from the new table.
        const TrmRecord moved = TrmRecord::fromValues(expected);
        if (moved.N2.value_or(0) != 0 || moved.N3.value_or(0) != 0) {
            expected[field("MolFormula")] = newSlots.molecularFormula(moved);
            expected[field("MW")] = newSlots.storedMolecularWeight(moved);
        }
        ASSERT_EQ(found->second.size(), expected.size());
        for (int f = 0; f < expected.size(); ++f)
            EXPECT_EQ(shown(found->second[f]), shown(expected[f]))
                << nameOf(old).toStdString() << " " << Tables::TrmColumns[f].toStdString();
    }
    EXPECT_EQ(kept, QStringList({"H2", "NH3", "CH4", "HCN", "N2", "H+", "C"}));

    const QList<QVariantList> elements = elementRows(path);
    ASSERT_EQ(elements.size(), 10);
    const QList<QVariantList> expected = {{1, "H", 1.00794, 0}, {2, "N", 14.00674, 0}, {3, "C", 12.0107, 0}};
    for (int i = 0; i < 10; ++i) {
        const QVariantList want = i < expected.size() ? expected[i] : QVariantList{i + 1, "", 0.0, 0};
        EXPECT_EQ(elements[i][0].toInt(), want[0].toInt()) << i;
        EXPECT_FALSE(elements[i][1].isNull()) << i;
        EXPECT_EQ(elements[i][1].toString(), want[1].toString()) << i;
        EXPECT_EQ(elements[i][2].toDouble(), want[2].toDouble()) << i;
        EXPECT_EQ(elements[i][3].toInt(), 0) << i; // Info is not written
    }
}

// Other changes of the table, each on a fresh copy: the counts follow their elements, species that
// count an element that goes are removed, nothing else changes but what the table derives (formula
// and weight, which the next test holds to what a paste gives).
TEST(ElementTableEdit, CountsFollowTheirElementsWhateverTheChange) {
    const struct {
        const char *label;
        QList<QVariantList> elements; // stored slots 1..n
        QList<Composition> compositions;
        Table edited;
        QStringList kept;
        // Counts N1..N4 of each kept species after the change, in the order of kept.
        QList<std::array<double, 4>> counts;
    } cases[] = {
        {"OK without a change",
         HONCRows,
         HONCSpecies,
         HONC,
         {"H2", "H2O", "NH3", "CH4", "CO", "HCN", "N2", "H+", "OH-", "C"},
         {{2, 0, 0, 0},
          {2, 1, 0, 0},
          {3, 0, 1, 0},
          {4, 0, 0, 1},
          {0, 1, 0, 1},
          {1, 0, 1, 1},
          {0, 0, 2, 0},
          {1, 0, 0, 0},
          {1, 1, 0, 0},
          {0, 0, 0, 1}}},
        {"slots H, empty, N, O become H, N, O",
         {{"H", 1.00794}, {"", 0}, {"N", 14.00674}, {"O", 15.9994}},
         {{"H2O", {2, 0, 0, 1}}, {"NO", {0, 0, 1, 1}}},
         table({{"H", 1.00794}, {"", 0}, {"N", 14.00674}, {"O", 15.9994}}),
         {"H2O", "NO"},
         {{2, 0, 1, 0}, {0, 1, 1, 0}}},
        {"H and O change places",
         HONCRows,
         {{"H2O", {2, 1, 0, 0}}, {"CH4", {4, 0, 0, 1}}},
         table({{"O", 15.9994}, {"H", 1.00794}, {"N", 14.00674}, {"C", 12.0107}}),
         {"H2O", "CH4"},
         {{1, 2, 0, 0}, {0, 4, 0, 1}}},
        {"C renamed c: the same element in other letters",
         HONCRows,
         {{"CH4", {4, 0, 0, 1}}, {"H2O", {2, 1, 0, 0}}},
         table({{"H", 1.00794}, {"O", 15.9994}, {"N", 14.00674}, {"c", 12.0107}}),
         {"CH4", "H2O"},
         {{4, 0, 0, 1}, {2, 1, 0, 0}}},
        {"a new element in a free slot",
         HONCRows,
         {{"H2O", {2, 1, 0, 0}}},
         table({{"H", 1.00794}, {"O", 15.9994}, {"N", 14.00674}, {"C", 12.0107}, {"Ar", 39.948}}),
         {"H2O"},
         {{2, 1, 0, 0}}},
        // A stored symbol without a weight holds no element: what a species counts there has no
        // element to go to.
        {"a count in a slot that holds no element",
         {{"H", 1.00794}, {"Xx", 0}, {"N", 14.00674}},
         {{"HX", {1, 1, 0, 0}}, {"NH", {1, 0, 1, 0}}},
         table({{"H", 1.00794}, {"", 0}, {"N", 14.00674}}),
         {"NH"},
         {{1, 1, 0, 0}}},
        {"every element removed", HONCRows, {{"H2", {2, 0, 0, 0}}, {"C", {0, 0, 0, 1}}}, Table{}, {}, {}},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        TempProgram program;
        const QString path =
            database(program, QStringLiteral("case%1.mdb").arg(++n), c.elements, c.compositions);
        const auto before = storedSpecies(path);
        ElementTableEdit::write(path, c.edited);
        const auto after = storedSpecies(path);
        QStringList kept;
        for (const auto &[rowid, values] : after)
            kept << nameOf(values);
        ASSERT_EQ(kept, c.kept);
        int k = 0;
        for (const auto &[rowid, values] : after) {
            const TrmRecord record = TrmRecord::fromValues(values);
            for (int slot = 1; slot <= 4; ++slot)
                EXPECT_EQ(record.elementCount(slot).value_or(0), c.counts[k][slot - 1])
                    << nameOf(values).toStdString() << " N" << slot;
            // Everything but the counts and what the table derives from them as it was.
            QVariantList same = values, old = before.at(rowid);
            for (int slot = 0; slot < 10; ++slot)
                same[field("N1") + slot] = old[field("N1") + slot] = QVariant();
            for (const char *derived : {"MolFormula", "MW"})
                same[field(derived)] = old[field(derived)] = QVariant();
            for (int f = 0; f < same.size(); ++f)
                EXPECT_EQ(shown(same[f]), shown(old[f])) << nameOf(values).toStdString() << " field " << f;
            ++k;
        }
        EXPECT_EQ(ElementTableEdit::read(path), ElementTableEdit::packed(c.edited));
    }
}

// What a paste of the species gives them under the element table now stored: each species as the
// table held it before the edit, written as thermo text and read back, as a cut and paste of the
// species would move it. Name -> the paste's formula and weight.
std::map<QString, std::pair<QString, double>> pastedUnderNewTable(const std::vector<TrmRecord> &speciesBefore,
                                                                  const ElementSlots &before,
                                                                  const QString &path) {
    QStringList lines;
    for (const TrmRecord &species : speciesBefore)
        lines += ThermoTextWriter::thermoRecord(species, before, ThermoTextWriter::Mode::Clipboard, false);
    const ElementSlots now = ThermoDatabase(path).readElements().elementSlots;
    const ThermoTextReader::Result read =
        ThermoTextReader::parse(ThermoTextReader::readText(lines.join("\r\n") + "\r\n", true), {}, now);
    std::map<QString, std::pair<QString, double>> pasted;
    for (const ThermoTextReader::Record &record : read.records)
        if (record.kind == ThermoTextReader::Record::Stored)
            pasted[*record.species.Species] = {*record.species.MolFormula, *record.species.MW};
    return pasted;
}

// An edit of the element table reaches what the species derive from it: a species that counts an
// element whose weight or slot changed gets the formula and weight a paste of it would get under
// the new table; any other species keeps its stored formula and weight (the fixture's are made up,
// so any recomputation shows), and the editor's word says how many species changed.
TEST(ElementTableEdit, AnEditGivesTheSpeciesThatCountAChangedElementThePastedWeightAndFormula) {
    const QList<QVariantList> HDO = {{"H", 1.00794}, {"D", 2.14}, {"O", 15.9994}};
    const QList<Composition> waters = {
        {"H2", {2, 0, 0, 0}}, {"D2", {0, 2, 0, 0}}, {"D2O", {0, 2, 1, 0}},
        {"HDO", {1, 1, 1, 0}}, {"O2", {0, 0, 2, 0}}, {"OD-", {0, 1, 1, 0}, 1}};
    const struct {
        const char *label;
        QList<QVariantList> elements;
        QList<Composition> compositions;
        Table edited;
        QStringList recomputed; // the species that count a changed element
        QStringList removed;
        QString message;
    } cases[] = {
        {"the weight of D corrected from 2.14 to 2.014",
         HDO,
         waters,
         table({{"H", 1.00794}, {"D", 2.014}, {"O", 15.9994}}),
         {"D2", "D2O", "HDO", "OD-"},
         {},
         "The molecular weights and formulas of 4 species were recomputed from the new element table."},
        {"the weight of H changed from 1.00794 to 1.008",
         HONCRows,
         HONCSpecies,
         table({{"H", 1.008}, {"O", 15.9994}, {"N", 14.00674}, {"C", 12.0107}}),
         {"H2", "H2O", "NH3", "CH4", "HCN", "H+", "OH-"},
         {},
         "The molecular weights and formulas of 7 species were recomputed from the new element table."},
        {"H and O change slots: the formulas list O first",
         HONCRows,
         HONCSpecies,
         table({{"O", 15.9994}, {"H", 1.00794}, {"N", 14.00674}, {"C", 12.0107}}),
         {"H2", "H2O", "NH3", "CH4", "CO", "HCN", "H+", "OH-"},
         {},
         "The molecular weights and formulas of 8 species were recomputed from the new element table."},
        {"O removed: N and C move up a slot",
         HONCRows,
         HONCSpecies,
         table({{"H", 1.00794}, {"", 0}, {"N", 14.00674}, {"C", 12.0107}}),
         {"NH3", "CH4", "HCN", "N2", "C"},
         {"H2O", "CO", "OH-"},
         "The molecular weights and formulas of 5 species were recomputed from the new element table.\r\n"
         "3 species containing a removed element were removed: H2O, CO, OH-."},
        {"D removed", HDO, waters, table({{"H", 1.00794}, {"", 0}, {"O", 15.9994}}), {"O2"},
         {"D2", "D2O", "HDO", "OD-"},
         "The molecular weight and formula of 1 species were recomputed from the new element table.\r\n"
         "4 species containing a removed element were removed: D2, D2O, HDO, OD-."},
        {"Ar added in a free slot: nothing to recompute",
         HONCRows,
         HONCSpecies,
         table({{"H", 1.00794}, {"O", 15.9994}, {"N", 14.00674}, {"C", 12.0107}, {"Ar", 39.948}}),
         {},
         {},
         ""},
        {"N added in the gap before O: O keeps its slot",
         {{"H", 1.00794}, {"", 0}, {"O", 15.9994}},
         {{"H2O", {2, 0, 1, 0}}, {"O2", {0, 0, 2, 0}}},
         table({{"H", 1.00794}, {"N", 14.00674}, {"O", 15.9994}}),
         {},
         {},
         ""},
        {"OK without a change", HONCRows, HONCSpecies, HONC, {}, {}, ""},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        TempProgram program;
        const QString path = database(program, QStringLiteral("paste%1.mdb").arg(++n), c.elements, c.compositions);
        const ElementSlots slotsBefore = ThermoDatabase(path).readElements().elementSlots;
        const auto before = storedSpecies(path);
        std::vector<TrmRecord> recordsBefore;
        for (const auto &[rowid, values] : before)
            recordsBefore.push_back(TrmRecord::fromValues(values));

        const ElementTableEdit::Result result = ElementTableEdit::write(path, c.edited);
        EXPECT_EQ(ElementTableEdit::resultMessage(result), c.message);
        EXPECT_EQ(result.changedSpecies, c.recomputed.size());
        EXPECT_EQ(result.removedSpecies, c.removed.size());

        const auto pasted = pastedUnderNewTable(recordsBefore, slotsBefore, path);
        const auto after = storedSpecies(path);
        QStringList removed;
        for (const auto &[rowid, old] : before) {
            const QString name = nameOf(old);
            const auto found = after.find(rowid);
            if (found == after.end()) {
                removed << name;
                EXPECT_EQ(pasted.count(name), 0u) << name.toStdString() << " stays in a paste";
                continue;
            }
            const QVariantList &now = found->second;
            if (c.recomputed.contains(name)) {
                ASSERT_EQ(pasted.count(name), 1u) << name.toStdString();
                EXPECT_EQ(now[field("MolFormula")].toString(), pasted.at(name).first) << name.toStdString();
                EXPECT_EQ(now[field("MW")].toDouble(), pasted.at(name).second) << name.toStdString();
            } else {
                EXPECT_EQ(shown(now[field("MolFormula")]), shown(old[field("MolFormula")])) << name.toStdString();
                EXPECT_EQ(shown(now[field("MW")]), shown(old[field("MW")])) << name.toStdString();
            }
            // Every field the table does not derive stays as it was.
            QVariantList same = now, was = old;
            for (const char *derived : {"MolFormula", "MW"})
                same[field(derived)] = was[field(derived)] = QVariant();
            for (int slot = 0; slot < 10; ++slot)
                same[field("N1") + slot] = was[field("N1") + slot] = QVariant();
            for (int f = 0; f < same.size(); ++f)
                EXPECT_EQ(shown(same[f]), shown(was[f])) << name.toStdString() << " " << Tables::TrmColumns[f].toStdString();
        }
        EXPECT_EQ(removed, c.removed);
    }

    // The weights the correction of D gives, as the user checks them.
    TempProgram program;
    const QString path = database(program, "d.mdb", HDO, waters);
    ElementTableEdit::write(path, table({{"H", 1.00794}, {"D", 2.014}, {"O", 15.9994}}));
    std::map<QString, std::pair<QString, double>> stored;
    for (const auto &[rowid, values] : storedSpecies(path))
        stored[nameOf(values)] = {values[field("MolFormula")].toString(), values[field("MW")].toDouble()};
    EXPECT_EQ(stored.at("D2"), std::make_pair(QString("D2"), 4.028));
    EXPECT_EQ(stored.at("D2O"), std::make_pair(QString("D2O1"), 20.0274));
    EXPECT_EQ(stored.at("OD-"), std::make_pair(QString("E1D1O1"), 18.013949));
}

TEST(ElementTableEdit, ADuplicateWhoseNamesakeGoesBecomesValid) {
    TempProgram program;
    const QString path =
        database(program, "dup.mdb", HONCRows,
                 {{"X", {1, 1, 0, 0}}, {"X", {1, 0, 1, 0}}, {"Y", {0, 1, 0, 0}}, {"Y", {0, 1, 0, 0}}});
    ASSERT_EQ(storedSpecies(path).begin()->second[field("Info")].toInt(), -5);

    Table edited = HONC;
    edited[3] = {"C", 12.011}; // a changed weight alone removes nothing
    edited[1] = {};
    ElementTableEdit::write(path, edited);
    const auto after = storedSpecies(path);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(nameOf(after.begin()->second), "X");
    EXPECT_EQ(after.begin()->second[field("Info")].toInt(), 0);
    EXPECT_EQ(ElementTableEdit::read(path)[2], (ElementTableEdit::Slot{"C", 12.011}));
}

// A refused table, a damaged element table and a failure inside the rewrite leave both tables as
// they were.
TEST(ElementTableEdit, AFailedRewriteLeavesBothTablesAsTheyWere) {
    HookGuard guard;
    TempProgram program;
    const QString path = database(program, "fail.mdb", HONCRows, HONCSpecies);
    const auto speciesBefore = storedSpecies(path);
    const auto elementsBefore = elementRows(path);
    auto unchanged = [&] {
        const auto speciesAfter = storedSpecies(path);
        ASSERT_EQ(speciesAfter.size(), speciesBefore.size());
        for (const auto &[rowid, values] : speciesBefore)
            for (int f = 0; f < values.size(); ++f)
                EXPECT_EQ(shown(speciesAfter.at(rowid)[f]), shown(values[f])) << rowid << " " << f;
        const auto elementsAfter = elementRows(path);
        ASSERT_EQ(elementsAfter.size(), elementsBefore.size());
        for (int r = 0; r < elementsAfter.size(); ++r)
            for (int f = 0; f < 4; ++f)
                EXPECT_EQ(shown(elementsAfter[r][f]), shown(elementsBefore[r][f])) << r << " " << f;
    };
    Table withoutO = HONC;
    withoutO[1] = {};

    for (Step failing : {Step::ElementsWritten, Step::SpeciesWritten}) {
        ElementTableEdit::setStepHook([failing](Step step) {
            if (step == failing)
                throw QuorvelError(QStringLiteral("injected failure"));
        });
        EXPECT_THROW(ElementTableEdit::write(path, withoutO), QuorvelError);
        unchanged();
    }
    ElementTableEdit::setStepHook({});

    Table refused = withoutO;
    refused[5] = {"Cl2", 35.4527};
    try {
        ElementTableEdit::write(path, refused);
        ADD_FAILURE() << "a refused table was written";
    } catch (const QuorvelError &e) {
        EXPECT_EQ(e.description(),
                  "The name 'Cl2' is too long. For the element name you can use only 2 characters.");
    }
    unchanged();

    {
        Connection db(path);
        db.execute("DELETE FROM [Elements] WHERE Num = ?", {10});
    }
    const auto nineRows = elementRows(path);
    EXPECT_THROW(ElementTableEdit::write(path, withoutO), QuorvelError);
    EXPECT_EQ(elementRows(path).size(), 9);
    EXPECT_EQ(storedSpecies(path).size(), speciesBefore.size());
    EXPECT_EQ(shown(elementRows(path)[1][1]), shown(nineRows[1][1]));
}

} // namespace
