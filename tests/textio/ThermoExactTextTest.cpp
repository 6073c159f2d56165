// The CHEMKIN text of a THERMO database ("Database in CHEMKIN Format", the THERMO block of the
// mechanism document) carries what its 80 columns cannot hold in one "!" line before the record,
// which CHEMKIN readers pass over: pasted back, the database comes back field for field, digit for
// digit. A record whose columns the user changed is read as typed; the columns other readers see
// are the same bytes as without the lines.

#include "support/HeldSpecies.h"
#include "TextioFixture.h"

#include "common/storage/Connection.h"
#include "common/storage/Recordset.h"
#include "common/storage/Tables.h"
#include "common/text/LineEnds.h"
#include "common/widgets/Prompt.h"
#include "textio/MechanismDocument.h"
#include "textio/ThermoTextWriter.h"
#include "thermo/ThermoDatabase.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <cmath>
#include <functional>
#include <map>

namespace {

using HeldSpecies::fillCoefficients;

// Slots of the GRI databases: O 1, H 2, C 3, N 4, AR 5.
QList<TrmRecord> heldSpecies() {
    TrmRecord peroxide = HeldSpecies::peroxide(); // the fields of the fault as it was found
    peroxide.Reference = QStringLiteral("\"JANAF\"; 1998, p.5");
    peroxide.Comment = QStringLiteral("fit 300-5000 K; see \"table 4\"");
    peroxide.A15 = -1.23456789012345e-5;
    peroxide.Tmin = 298.155;

    TrmRecord water = HeldSpecies::waterWithBlank(2, 1); // with a comment typed on two lines
    water.Comment = QStringLiteral("line one\nline two");

    const TrmRecord ion = HeldSpecies::cation();

    TrmRecord longName; // 18 characters
    longName.Species = QStringLiteral("CH3CH2CH2CH2-ISOXY");
    longName.St = QStringLiteral("G");
    longName.N2 = 9;
    longName.N3 = 4;
    fillCoefficients(longName, 2);
    longName.Tmin = 300.0;
    longName.Tmax = 5000.0;
    longName.Tbound = 1392.0;

    TrmRecord oxygen; // every field within its columns: no exact line
    oxygen.Species = QStringLiteral("O2");
    oxygen.Reference = QStringLiteral("TPIS89");
    oxygen.St = QStringLiteral("G");
    oxygen.N1 = 2;
    const double a[15] = {3.28253784,  1.48308754e-03, -7.57966669e-07, 2.09470555e-10, -2.16717794e-14,
                          -1.08845772e+03, 5.45323129, 3.78245636, -2.99673416e-03, 9.84730201e-06,
                          -9.68129509e-09, 3.24372837e-12, -1.06394356e+03, 3.65767573, 0};
    for (int k = 1; k <= 15; ++k)
        oxygen.coefficient(k) = a[k - 1];
    oxygen.Tmin = 200.0;
    oxygen.Tmax = 3500.0;
    oxygen.Tbound = 1000.0;
    return {peroxide, water, ion, longName, oxygen};
}

// Every field of the species the user holds; the formula by its parts (it lists the elements in
// the database's slot order), Reference and Comment as shown (the paste stores a blank after them).
std::map<QString, QString> heldFields(const QString &path, const QString &name) {
    return HeldSpecies::fields(path, name, [](const QString &column, const QVariant &value) -> std::optional<QString> {
        if (column == QLatin1String("MolFormula")) {
            QStringList parts;
            const QRegularExpression part(QStringLiteral("[A-Za-z]+-?[0-9.]+"));
            for (auto it = part.globalMatch(value.toString()); it.hasNext();)
                parts << it.next().captured();
            parts.sort();
            return parts.join(' ');
        }
        if (column == QLatin1String("Reference") || column == QLatin1String("Comment"))
            return value.toString().trimmed();
        return std::nullopt;
    });
}

QString fieldsText(const std::map<QString, QString> &fields) { return HeldSpecies::text(fields); }

// The text without its "!" lines: what a CHEMKIN reader reads of it.
QString withoutComments(const QString &text) {
    QStringList kept;
    for (const QString &line : text.split(QStringLiteral("\r\n")))
        if (!line.startsWith('!'))
            kept << line;
    return kept.join(QStringLiteral("\r\n"));
}

} // namespace

class ThermoExactTextTest : public TextioFixture {
protected:
    // The held species in a database with GRI elements, each marked for the writer, with the
    // formula and the weight the database computes.
    QString sourceDatabase() {
        const QString path = newDatabase(QStringLiteral("source.mdb"));
        const ElementSlots slotTable = ThermoDatabase(path).readElements().elementSlots;
        Connection db(path);
        Recordset rs = db.query("SELECT * FROM [Trm];");
        int num = 1;
        for (TrmRecord r : heldSpecies()) {
            r.MolFormula = slotTable.molecularFormula(r);
            r.MW = slotTable.storedMolecularWeight(r);
            r.SelT = 1;
            r.TDB = 1;
            r.Info = 0;
            r.Pol = 0;
            r.UPaste = 0;
            r.Num = num++;
            rs.addNew(r.toValues());
        }
        rs.updateBatch();
        return path;
    }

    // A new database with the same elements; reversed puts them in other slots.
    QString targetDatabase(const QString &name, bool reversed) {
        const QString path = newDatabase(name);
        if (reversed) {
            Connection db(path);
            const QList<QVariantList> order = {{"AR", 39.948}, {"N", 14.0067}, {"C", 12.011}, {"H", 1.00794},
                                               {"O", 15.9994}};
            for (int i = 0; i < order.size(); ++i)
                db.execute("UPDATE [Elements] SET Element = ?, AW = ? WHERE Num = ?",
                           {order[i][0], order[i][1], i + 1});
        }
        return path;
    }
};

// Every written form, pasted into a database with the same elements (in the same slots or in
// others): every field comes back as it was; the columns are those written without the lines.
TEST_F(ThermoExactTextTest, WrittenTextPastesBackToTheSameDatabase) {
    const QString source = sourceDatabase();
    const ElementSlots slotTable = ThermoDatabase(source).readElements().elementSlots;
    const struct {
        const char *what;
        std::function<QString(bool exact)> write;
    } forms[] = {
        {"Database in CHEMKIN Format",
         [&](bool exact) {
             return "! Quorvel\r\n!\r\n" +
                    ThermoTextWriter::writeMarked(source, ThermoTextWriter::Mode::Clipboard, false, exact).text;
         }},
        {"Database in CHEMKIN Format, comments on",
         [&](bool exact) {
             return ThermoTextWriter::writeMarked(source, ThermoTextWriter::Mode::Clipboard, true, exact).text;
         }},
        {"THERMO block of the mechanism document",
         [&](bool exact) {
             const ThermoTextWriter::Output out =
                 ThermoTextWriter::writeMarked(source, ThermoTextWriter::Mode::Document, false, exact);
             MechanismDocument::Header header;
             header.written = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5));
             header.reactionPath = "r.mdb";
             header.thermoPath = source;
             std::vector<TrmRecord> written;
             for (const auto &row : ThermoDatabase(source).loadRows())
                 written.push_back(row.record);
             return MechanismDocument::headLines(header, out, written, slotTable).join("\r\n") + "\r\n";
         }},
    };
    for (const auto &form : forms) {
        SCOPED_TRACE(form.what);
        const QString text = form.write(true);
        const QString plain = form.write(false);
        // Other readers read the same columns as before.
        EXPECT_EQ(withoutComments(text), withoutComments(plain));
        // One exact line for each species whose columns cannot hold it; none for O2.
        EXPECT_EQ(text.count(QRegularExpression("(^|\n)!\\$EXACT ")), 4);
        for (const bool reversed : {false, true}) {
            SCOPED_TRACE(reversed ? "elements in other slots" : "elements in the same slots");
            const QString target = targetDatabase(QStringLiteral("target%1.mdb").arg(reversed), reversed);
            ThermoPaste::Options options;
            options.Quiet = true;
            ASSERT_EQ(paste(target, text, 0, options).PastedCount, 5);
            EXPECT_FALSE(QFile::exists(errorFile()));
            for (const TrmRecord &species : heldSpecies())
                EXPECT_EQ(fieldsText(heldFields(target, *species.Species)),
                          fieldsText(heldFields(source, *species.Species)))
                    << species.Species->toStdString();
            QFile::remove(target);
        }
    }
}

// What the exact line says: the name first, every field the columns cannot hold, its Check; on
// lines of at most 80 columns, read back as one.
TEST_F(ThermoExactTextTest, ExactLineNamesItsRecordOnShortLines) {
    const QString source = sourceDatabase();
    const ElementSlots slotTable = ThermoDatabase(source).readElements().elementSlots;
    const QString logical = ThermoTextWriter::exactLine(heldSpecies().front(), slotTable,
                                                        ThermoTextWriter::Mode::Clipboard, false);
    EXPECT_TRUE(logical.startsWith("!$EXACT Species=\"H2O2\" Reference=\"\\\"JANAF\\\"; 1998, p.5\" Comment=\"fit "
                                   "300-5000 K; see \\\"table 4\\\"\" St=\"Gas\" Elements=\"O 2 H 2 N 0\" Tmin=298.155 "
                                   "Tmax=3500.125 Tbound=1000.0005 A1=3.33727920456789 A2=-1.2857142857142856e-06 "))
        << logical.toStdString();
    EXPECT_TRUE(QRegularExpression(" A13=285714.28571428574 A15=-1.23456789012345e-05 Check=\"[0-9a-f]{8}-[0-9a-f]{8}\"$")
                    .match(logical)
                    .hasMatch())
        << logical.toStdString();
    EXPECT_EQ(ThermoTextWriter::exactFields(logical),
              QStringList({"Species", "Reference", "Comment", "St", "Elements", "Tmin", "Tmax", "Tbound", "A1", "A2",
                           "A3", "A4", "A5", "A6", "A8", "A9", "A10", "A11", "A12", "A13", "A15", "Check"}));

    const QString text = ThermoTextWriter::writeMarked(source, ThermoTextWriter::Mode::Clipboard, false, true).text;
    QString joined; // the first species' line
    bool readAll = false;
    for (const QString &line : text.split("\r\n")) {
        EXPECT_LE(line.size(), 80) << line.toStdString();
        EXPECT_FALSE(line.endsWith(' ')) << line.toStdString();
        if (line.startsWith("!$EXACT+") && !readAll)
            joined += line.mid(8);
        else if (line.startsWith("!$EXACT ") && joined.isEmpty())
            joined = line;
        else if (line.startsWith("!$EXACT "))
            readAll = true;
    }
    EXPECT_EQ(joined, logical);
}

// A text the program wrote, edited as its form invites and pasted back: every field the user did
// not edit comes back as stored, every edit as typed (in the columns or on the exact line), or the
// user is asked. In a database with the same elements, in other slots, and with other weights.
TEST_F(ThermoExactTextTest, EditedTextKeepsWhatWasNotEdited) {
    const QString source = sourceDatabase();
    const QString text = ThermoTextWriter::writeMarked(source, ThermoTextWriter::Mode::Clipboard, true, true).text;
    const QStringList names = {"H2O2", "H2 O", "OH+", "CH3CH2CH2CH2-ISOXY", "O2"};
    // The record lines of a species (four lines from its line 1).
    auto recordLines = [](const QString &t, const QString &name) {
        QStringList lines = t.split("\r\n");
        const qsizetype at = lines.indexOf(QRegularExpression("^" + QRegularExpression::escape(name.left(16)) +
                                                              " .* 1$"));
        return std::pair{at, lines};
    };
    auto replaced = [](QString t, const QString &from, const QString &to) {
        const qsizetype at = t.indexOf(from);
        if (at >= 0)
            t.replace(at, from.size(), to);
        return at >= 0 ? t : QString();
    };
    auto rewrapped = [](const QString &t) { // a mail program: lines wrapped at 100 columns, end blanks cut
        QStringList out;
        for (QString line : t.split("\r\n")) {
            while (line.size() > 100) {
                out << line.left(100);
                line = line.mid(100);
            }
            while (line.endsWith(' '))
                line.chop(1);
            out << line;
        }
        return out.join("\n");
    };
    struct Case {
        const char *what;
        std::function<QString()> edit;
        std::map<QString, std::map<QString, QString>> changed; // species: fields that differ from the source
        QStringList gone;                                      // species the paste does not enter
        QStringList answers;                                   // questions asked, answered in order
        QString note;                                          // a part of the report's text
        QString asked = {};                                    // a part of the first question
        QStringList asColumns = {}; // species read as their columns stand, as a text without exact lines gives them
    };
    const Case cases[] = {
        {"unchanged", [&] { return text; }, {}, {}, {}, {}},
        {"rewrapped at 100 columns, end blanks cut", [&] { return rewrapped(text); }, {}, {}, {}, {}},
        {"A1 edited in the columns",
         [&] { return replaced(text, " 3.33727920E+00", " 3.40000000E+00"); },
         {{"H2O2", {{"A1", "3.3999999999999999"}}}}, {}, {}, {}},
        {"Tmin edited in the columns",
         [&] { return replaced(text, "    298.16", "    299.00"); },
         {{"H2O2", {{"Tmin", "299"}}}}, {}, {}, {}},
        {"reference edited in the columns",
         [&] { return replaced(text, "\"JANAFO", "JANAF O"); },
         {{"H2O2", {{"Reference", "JANAF"}}}}, {}, {}, {}},
        {"comment edited on its comment line",
         [&] { return replaced(text, "! fit 300-5000 K", "! fit 300-6000 K"); },
         {{"H2O2", {{"Comment", "fit 300-6000 K; see \"table 4\""}}}}, {}, {}, {}},
        {"reference edited on the exact line",
         [&] { return replaced(text, "1998, p.5", "1999, p.5"); },
         {{"H2O2", {{"Reference", "\"JANAF\"; 1999, p.5"}}}}, {}, {}, {}},
        {"A1 edited on the exact line",
         [&] { return replaced(text, "A1=3.33727920456789", "A1=3.5"); },
         {{"H2O2", {{"A1", "3.5"}}}}, {}, {}, {}},
        {"A1 edited on both sides, the columns kept",
         [&] { return replaced(replaced(text, " 3.33727920E+00", " 3.40000000E+00"), "A1=3.33727920456789", "A1=3.5"); },
         {{"H2O2", {{"A1", "3.3999999999999999"}}}}, {}, {"No"}, {}, "'H2O2': its field A1 reads '3.40000000E+00'"},
        {"A1 edited on both sides, the exact line taken",
         [&] { return replaced(replaced(text, " 3.33727920E+00", " 3.40000000E+00"), "A1=3.33727920456789", "A1=3.5"); },
         {{"H2O2", {{"A1", "3.5"}}}}, {}, {"Yes"}, {}, "'H2O2': its field A1 reads '3.40000000E+00'"},
        {"a record deleted, its exact line left standing",
         [&] {
             auto [at, lines] = recordLines(text, "CH3CH2CH2CH2-ISOXY");
             lines.remove(at, 4);
             return lines.join("\r\n");
         },
         {}, {"CH3CH2CH2CH2-ISOXY"}, {"No"}, "An exact line names the species 'CH3CH2CH2CH2-ISOXY', whose record the text does not hold",
         "Was 'CH3CH2CH2CH2-ISOXY' renamed 'O2'?"},
        {"the first record deleted, its exact line left before the next one's",
         [&] {
             auto [at, lines] = recordLines(text, "H2O2");
             lines.remove(at, 5); // with its comment line
             return lines.join("\r\n");
         },
         {}, {"H2O2"}, {}, "An exact line names the species 'H2O2'"},
        {"records reordered, the exact lines left in place",
         [&] {
             auto [at, lines] = recordLines(text, "H2O2");
             const QStringList moved = lines.mid(at, 5);
             lines.remove(at, 5);
             lines.insert(lines.size() - 1, moved.join("\r\n"));
             return lines.join("\r\n");
         },
         {}, {}, {}, {}},
        {"renamed in the columns, the user says it was renamed",
         [&] { return replaced(text, "H2O2              \"JANAF", "H2O3              \"JANAF"); },
         {{"H2O3", {{"Species", "H2O3"}}}}, {"H2O2"}, {"Yes"}, {}, "Was 'H2O2' renamed 'H2O3'?"},
        {"renamed in the columns, the user says it was not",
         [&] { return replaced(text, "H2O2              \"JANAF", "H2O3              \"JANAF"); },
         {}, {"H2O2"}, {"No"}, "An exact line names the species 'H2O2'", "Was 'H2O2' renamed 'H2O3'?", {"H2O3"}},
    };
    enum class Weights { Same, OtherSlots, OtherWeights };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString edited = c.edit();
        ASSERT_FALSE(edited.isEmpty());
        for (const Weights weights : {Weights::Same, Weights::OtherSlots, Weights::OtherWeights}) {
            SCOPED_TRACE(int(weights));
            const QString target = targetDatabase("edited.mdb", weights == Weights::OtherSlots);
            if (weights == Weights::OtherWeights)
                Connection(target).execute("UPDATE [Elements] SET AW = 1.008 WHERE Element = 'H'");
            Prompt::Script::reset();
            Prompt::Script::enable();
            for (const QString &answer : c.answers)
                Prompt::Script::answer(answer == "Yes" ? Prompt::Yes : Prompt::No);
            if (!c.note.isEmpty())
                Prompt::Script::answer(Prompt::No); // the report's box: do not open the file
            ThermoPaste::Options options;
            options.Quiet = true;
            paste(target, edited, 0, options);
            EXPECT_EQ(Prompt::Script::unanswered(), 0) << Prompt::Script::texts().join("\n").toStdString();
            if (!c.asked.isEmpty()) {
                ASSERT_GE(Prompt::Script::texts().size(), 1);
                EXPECT_TRUE(Prompt::Script::texts().at(0).contains(c.asked)) << Prompt::Script::texts().at(0).toStdString();
            }
            if (c.note.isEmpty()) {
                EXPECT_FALSE(QFile::exists(errorFile()));
            } else {
                QFile report(errorFile());
                ASSERT_TRUE(report.open(QIODevice::ReadOnly));
                EXPECT_TRUE(QString::fromUtf8(report.readAll()).contains(c.note));
                report.remove();
            }
            // What the columns alone give: the text without its exact lines, pasted.
            const QString columnsOnly = targetDatabase("columns.mdb", weights == Weights::OtherSlots);
            if (weights == Weights::OtherWeights)
                Connection(columnsOnly).execute("UPDATE [Elements] SET AW = 1.008 WHERE Element = 'H'");
            if (!c.asColumns.isEmpty()) {
                QStringList plain;
                for (const QString &line : edited.split("\r\n"))
                    if (!line.startsWith("!$EXACT"))
                        plain << line;
                Prompt::Script::reset();
                paste(columnsOnly, plain.join("\r\n"), 0, options);
            }
            for (const QString &name : names + QStringList{"H2O3"}) {
                SCOPED_TRACE(name.toStdString());
                if (c.gone.contains(name)) {
                    EXPECT_EQ(heldFields(target, name).at("rows"), "0");
                    continue;
                }
                if (name == "H2O3" && !c.changed.count(name) && !c.asColumns.contains(name))
                    continue;
                // The species as stored, with the edits made to it.
                std::map<QString, QString> expected = c.asColumns.contains(name)
                                                          ? heldFields(columnsOnly, name)
                                                          : heldFields(source, name == "H2O3" ? "H2O2" : name);
                if (c.changed.count(name))
                    for (const auto &[field, value] : c.changed.at(name))
                        expected[field] = value;
                std::map<QString, QString> got = heldFields(target, name);
                if (weights == Weights::OtherWeights) {
                    got.erase("MW");
                    expected.erase("MW");
                }
                // A number is held as a double: the stored value is the one the expected digits give.
                for (auto &[field, value] : expected) {
                    bool a = false, b = false;
                    const double x = value.toDouble(&a), y = got[field].toDouble(&b);
                    if (a && b && x == y)
                        value = got[field];
                }
                EXPECT_EQ(fieldsText(got).toStdString(), fieldsText(expected).toStdString());
            }
            QFile::remove(target);
            QFile::remove(columnsOnly);
        }
    }
}

// GRI-Mech 3.0's own records, its argon "AR", pasted into a database that spells argon "Ar"; a
// text with a byte order mark; records that stand before the THERMO line are named.
TEST_F(ThermoExactTextTest, ElementsInAnyCaseAndRecordsBeforeTheHeading) {
    const QString target = targetDatabase("ar.mdb", false);
    Connection(target).execute("UPDATE [Elements] SET Element = 'Ar' WHERE Element = 'AR'");
    const QString argon = gri30Record("AR").join("\r\n");
    const QString oxygen = gri30Record("O2").join("\r\n");
    Prompt::Script::reset();
    Prompt::Script::enable();
    ThermoPaste::Options options;
    options.Quiet = true;
    EXPECT_EQ(paste(target, QChar(0xFEFF) + QString("THERMO\r\n   300.000  1000.000  5000.000\r\n") + argon +
                                "\r\nEND\r\n",
                    0, options)
                  .PastedCount,
              1);
    EXPECT_EQ(heldFields(target, "AR").at("element Ar"), "1");
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("\n").toStdString();

    Prompt::Script::answer(Prompt::No);
    EXPECT_EQ(paste(target, oxygen + "\r\nTHERMO\r\n   300.000  1000.000  5000.000\r\n" + gri30Record("H2").join("\r\n") +
                                "\r\nEND\r\n",
                    0, options)
                  .PastedCount,
              1);
    ASSERT_EQ(Prompt::Script::texts().size(), 1);
    EXPECT_TRUE(Prompt::Script::texts().at(0).contains(
        "Line 1 holds the record of the species 'O2', which stands before the THERMO line; it was not read."))
        << Prompt::Script::texts().at(0).toStdString();
    QFile report(errorFile());
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    EXPECT_FALSE(QString::fromUtf8(report.readAll()).contains("case-sensitive"));
}

// A line the program did not write (a field it does not know) is passed over with a word; the
// record is read as its columns stand.
TEST_F(ThermoExactTextTest, LineOfAnotherFormIsPassedOverAndNamed) {
    const QString source = sourceDatabase();
    QString text = ThermoTextWriter::writeMarked(source, ThermoTextWriter::Mode::Clipboard, false, true).text;
    ASSERT_TRUE(text.contains("Tmin=298.155"));
    text.replace("Tmin=298.155", "Tmin=298.155 Color=1");
    const QString target = targetDatabase("edited.mdb", false);
    Prompt::Script::reset();
    Prompt::Script::enable();
    Prompt::Script::answer(Prompt::No);
    ThermoPaste::Options options;
    options.Quiet = true;
    ASSERT_EQ(paste(target, text, 0, options).PastedCount, 5);
    const std::map<QString, QString> got = heldFields(target, "H2O2");
    EXPECT_EQ(got.at("Reference"), "\"JANAF");
    EXPECT_EQ(got.at("Tmin").toDouble(), 298.16);
    ASSERT_EQ(Prompt::Script::texts().size(), 1);
    EXPECT_TRUE(Prompt::Script::texts().at(0).contains("An exact line is not of the program's form and was passed over"))
        << Prompt::Script::texts().at(0).toStdString();
}
