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
#include "textio/MechanismDocument.h"
#include "textio/ThermoTextWriter.h"
#include "thermo/ThermoDatabase.h"

#include <QDateTime>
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
        EXPECT_EQ(text.count(ThermoTextWriter::ExactMark), 4);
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

// What the exact line says, and a record the user changed after it was written: its columns
// stand as typed and nothing the line carries is taken.
TEST_F(ThermoExactTextTest, ChangedRecordIsReadAsTyped) {
    const QString source = sourceDatabase();
    const QString text =
        ThermoTextWriter::writeMarked(source, ThermoTextWriter::Mode::Clipboard, false, true).text;
    const QStringList lines = text.split("\r\n");
    ASSERT_GE(lines.size(), 5);
    // The fields the columns cannot hold, each whole; A7 (0.2) and A14 (-3000000) fit their columns.
    EXPECT_TRUE(lines[0].startsWith("!$EXACT Reference=\"\\\"JANAF\\\"; 1998, p.5\" Comment=\"fit 300-5000 K; "
                                    "see \\\"table 4\\\"\" St=\"Gas\" Elements=\"O 2 H 2 N 0\" Tmin=298.155 "
                                    "Tmax=3500.125 Tbound=1000.0005 A1=3.33727920456789 A2=-1.2857142857142856e-06 "))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith(" A13=285714.28571428574 A15=-1.23456789012345e-05")) << lines[0].toStdString();
    EXPECT_EQ(ThermoTextWriter::exactFields(lines[0]),
              QStringList({"Reference", "Comment", "St", "Elements", "Tmin", "Tmax", "Tbound", "A1", "A2", "A3",
                           "A4", "A5", "A6", "A8", "A9", "A10", "A11", "A12", "A13", "A15"}));
    EXPECT_EQ(lines[1], "H2O2              \"JANAFO   2H   2N   0    0G    298.16   3500.13  1000.0      1");

    const struct {
        const char *what;
        QString from, to;
        std::map<QString, QString> expected; // fields of H2O2 after the paste
    } cases[] = {
        {"as written", "", "",
         {{"A1", "3.33727920456789"}, {"Reference", "\"JANAF\"; 1998, p.5"}, {"Tmin", "298.155"}}},
        {"A1 changed", "3.33727920E+00", "3.33727921E+00",
         {{"A1", "3.33727921"}, {"Reference", "\"JANAF"}, {"Tmin", "298.16"}}},
        {"reference changed", "\"JANAFO", "JANAF O",
         {{"A1", "3.3372792"}, {"Reference", "JANAF"}, {"Tmin", "298.16"}}},
        {"exact line changed", "Tmin=298.155", "Tmin=298.155 Color=1",
         {{"A1", "3.3372792"}, {"Reference", "\"JANAF"}, {"Tmin", "298.16"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QString edited = text;
        if (!c.from.isEmpty()) {
            ASSERT_TRUE(edited.contains(c.from));
            edited.replace(edited.indexOf(c.from), c.from.size(), c.to);
        }
        const QString target = targetDatabase("edited.mdb", false);
        ThermoPaste::Options options;
        options.Quiet = true;
        ASSERT_EQ(paste(target, edited, 0, options).PastedCount, 5);
        const std::map<QString, QString> got = heldFields(target, "H2O2");
        // A number is held as a double: the stored value is the one the expected digits give.
        for (const auto &[field, value] : c.expected) {
            bool gotNumber = false, wantNumber = false;
            const double held = got.at(field).toDouble(&gotNumber), want = value.toDouble(&wantNumber);
            if (gotNumber && wantNumber)
                EXPECT_EQ(held, want) << field.toStdString();
            else
                EXPECT_EQ(got.at(field), value) << field.toStdString();
        }
        QFile::remove(target);
    }
}
