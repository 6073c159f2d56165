/*
 * Tests of pasting THERMO record text into a species table. Each test builds text from records of
 * the published files or from fixture files, often with single columns edited, pastes it through
 * the fixture's paste helper into a fresh database, and then checks the stored rows, the message
 * boxes and question windows shown, and the error file. The boxes are scripted through
 * Prompt::Script and answerQuestion, so the answers must be queued before the paste that consumes
 * them. Several cases share state: Globals::PasteNameBy16, ThermoPasteNoAsk, MsgFormAnswer,
 * ThermoPaste::RememberedAnswer, the prompt script and the error file. Tests reset these before
 * each case and after they finish. Some tests call ThermoTextReader directly, to check how records
 * are read with no database involved.
 */
#include "TextioFixture.h"

#include "common/storage/Connection.h"
#include "common/storage/DatabaseFiles.h"
#include "common/storage/Recordset.h"
#include "common/state/Globals.h"
#include "common/widgets/Prompt.h"
#include "support/QuestionWindow.h"
#include "support/RealBoxes.h"
#include "textio/ThermoTextReader.h"
#include "thermo/SpeciesValidation.h"

#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QMap>
#include <QRegularExpression>
#include <functional>
#include <optional>

namespace {

// The question window and the error file join record lines with CR LF whatever line ends the
// pasted text used, so expected texts are built with this constant.
const QString CrLf = QStringLiteral("\r\n");

// What the paste says about a text it cannot read, and about a faulty record.
const QString NotFoundMessage = "In the clipboard, thermodynamic data were not found.";
// Shown for text that has lines but cannot be split into four-line records, such as the five plain
// lines in TextsWithoutRecordsChangeNothing. It is compared character for character, including its
// inner CR LF and the blank before the full stop.
const QString WrongSizeMessage =
    "In the clipboard, the thermodynamic data have a wrong size or there was an input error. The input is "
    "terminated. \r\nNOTE. The information for each species must be written in 4 records . Empty lines and "
    "lines with the exclamation mark at the first position are ignored.";
// TabMessage covers a tab inside the record's columns. A tab after column 80 is accepted, as the
// last case of the faulty-records test shows.
const QString TabMessage = "These lines contain the TABKEY symbols, replace the symbols with blank spaces.";
// Expected for BEL, NUL and DEL placed in the species name.
const QString ControlCharacterMessage =
    "These lines contain control characters, replace the characters with blank spaces.";
// Expected both for a letter and for a negative count in an element field. An electron with a
// negative count is stored instead.
const QString ElementMessage = "Elemental content, positive integers are required.";
// Covers a letter in a field, a line cut before or inside a field, an empty field, two numbers in
// one field, and a value beyond the range of double, such as 1E+309.
const QString CoefficientMessage =
    "The polynomial coefficients are incomplete or the data have a wrong format.";
const QString EmptyNameMessage = "The species name is empty. Check the data format.";
// Given only when Globals::PasteNameBy16 is false. With it true, the name is cut to 16 characters
// and stored.
const QString LongNameMessage = "The species name is longer than 16 characters. Check the data format.";
// Expected for a blank Tmax and for temperatures that parse but are as large as 1E+306.
const QString TemperatureMessage =
    "Error in temperature interval. The data have a wrong format or are incomplete.";
// Expected for a wrong digit in column 80, for a missing or extra line, and for record lines that
// carry no number at all.
const QString RecordNumberMessage =
    "The records of the species are incomplete or wrongly numbered; the information for each species must be "
    "written in 4 records numbered 1, 2, 3, 4 in column 80.";

// The numbers of thermo30.dat read straight from their columns, apart from the program's reader.
struct ExpectedSpecies {
    QString name;
    std::array<double, 15> a{};
    double tmin = 0, tmax = 0, tbound = 0;
    // Symbol to count. Only element fields with a nonzero count are entered, so absent elements
    // compare as empty optionals.
    QMap<QString, int> elements;
};

double columnNumber(const QString &line, int from, int count) {
    bool ok = false;
    const double value = line.mid(from, count).trimmed().toLatin1().toDouble(&ok);
    EXPECT_TRUE(ok) << line.toStdString() << " @" << from;
    return value;
}

// Reads thermo30.dat by fixed columns alone, as an independent reference for the paste's reader. A
// record starts on a line of at least 80 characters with '1' in column 80. Its next three lines
// are then consumed by the `i += 3` skip.
std::vector<ExpectedSpecies> expectedGri30() {
    std::vector<ExpectedSpecies> all;
    const QStringList lines =
        QString::fromLatin1(TempProgram::readAll(TempProgram::publishedData("gri30/thermo30.dat")))
            .remove('\r')
            .split('\n');
    // `i + 3 < size` guarantees that all four lines of a record exist before they are indexed.
    for (qsizetype i = 0; i + 3 < lines.size(); ++i) {
        const QString &l1 = lines[i];
        if (l1.size() < 80 || l1[79] != '1')
            continue;
        ExpectedSpecies s;
        s.name = l1.left(18).trimmed();
        for (int k = 0; k < 4; ++k) {
            // The four element fields start at column 25 and are five characters wide: a
            // two-character symbol followed by a three-character count.
            const QString field = l1.mid(24 + 5 * k, 5);
            // A blank or zero count is skipped. toInt also yields 0 for a non-number, so such a
            // field is dropped too.
            if (!field.mid(2).trimmed().isEmpty() && field.mid(2).trimmed().toInt() != 0)
                s.elements[field.left(2).trimmed()] = field.mid(2).trimmed().toInt();
        }
        s.tmin = columnNumber(l1, 45, 10);
        s.tmax = columnNumber(l1, 55, 10);
        s.tbound = columnNumber(l1, 65, 8);
        for (int k = 0; k < 14; ++k)
            s.a[k] = columnNumber(lines[i + 1 + k / 5], 15 * (k % 5), 15);
        all.push_back(s);
        i += 3;
    }
    return all;
}

// Turns the expected count into the form of the row's N fields. A missing symbol gives nullopt,
// otherwise the count as a double.
std::optional<double> opt(const QMap<QString, int> &elements, const char *symbol) {
    if (!elements.contains(symbol))
        return std::nullopt;
    return double(elements.value(symbol));
}

// Every line gets a LF, the last one included.
QString joinLines(const QStringList &lines) { return lines.join('\n') + '\n'; }

// The text of a file, or a mark that there is none.
QString textOrNoFile(const QString &path) {
    // A placeholder text lets a missing error file show up as a readable mismatch instead of an
    // empty read.
    return QFile::exists(path) ? QString::fromUtf8(TempProgram::readAll(path)) : QStringLiteral("<no file>");
}

// Rows without a Species show as "<null>", so a missing name is visible in the failure output.
QStringList names(const std::vector<TrmRecord> &records) {
    QStringList list;
    for (const TrmRecord &r : records)
        list.append(r.Species.value_or("<null>"));
    return list;
}

} // namespace

// Uses the helpers of TextioFixture: newDatabase, paste, rows, gri30Text, gri30Record, errorFile
// and answerQuestion.
class ThermoPasteTest : public TextioFixture {};

// The whole file pasted at once: each of its 53 species must be stored, with no box and no error
// file.
TEST_F(ThermoPasteTest, Gri30FileStoresEverySpeciesWithTheFilesNumbers) {
    const QString db = newDatabase("gri.mdb");
    const ThermoPaste::Result result = paste(db, gri30Text());
    EXPECT_EQ(result.PastedCount, 53);
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
    EXPECT_FALSE(QFile::exists(errorFile()));

    const std::vector<ExpectedSpecies> expected = expectedGri30();
    const std::vector<TrmRecord> stored = rows(db);
    ASSERT_EQ(expected.size(), 53u);
    ASSERT_EQ(stored.size(), 53u);
    // Rows are compared with the reference in file order. Num and SelT both run from 1 to 53, and
    // UPaste is 1 on each pasted row, which is what undoPaste relies on.
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const TrmRecord &r = stored[i];
        const ExpectedSpecies &e = expected[i];
        SCOPED_TRACE(e.name.toStdString());
        EXPECT_EQ(r.Species, e.name);
        EXPECT_EQ(r.Num, int(i + 1));
        EXPECT_EQ(r.SelT, int(i + 1));
        EXPECT_EQ(r.UPaste, 1);
        EXPECT_EQ(r.Info, 0);
        for (int k = 1; k <= 14; ++k)
            EXPECT_EQ(r.coefficient(k), e.a[k - 1]) << "A" << k;
        EXPECT_EQ(r.A15, 0.0);
        EXPECT_EQ(r.Tmin, e.tmin);
        EXPECT_EQ(r.Tmax, e.tmax);
        EXPECT_EQ(r.Tbound, e.tbound);
        // Slots N1 to N5 hold O, H, C, N and AR in that order. An element absent from a record
        // leaves its slot empty.
        EXPECT_EQ(r.N1, opt(e.elements, "O"));
        EXPECT_EQ(r.N2, opt(e.elements, "H"));
        EXPECT_EQ(r.N3, opt(e.elements, "C"));
        EXPECT_EQ(r.N4, opt(e.elements, "N"));
        EXPECT_EQ(r.N5, opt(e.elements, "AR"));
        EXPECT_FALSE(r.Ch.has_value());
        EXPECT_EQ(r.St, "G");
    }
    // One record in full: the derived fields.
    const TrmRecord &water = stored[5];
    // H2O is the sixth record of the file.
    EXPECT_EQ(water.Species, "H2O");
    // The formula lists elements in slot order, each followed by its count.
    EXPECT_EQ(water.MolFormula, "O1H2");
    // The molecular weight works out as 15.9994 + 2 × 1.00794 = 18.01528.
    EXPECT_EQ(water.MW, 18.01528);
    EXPECT_EQ(water.Reference, "L 8/89 ");
    // A record with no comment is stored with a single blank as its Comment.
    EXPECT_EQ(water.Comment, " ");
}

// The same three records under many surface forms must give rows equal to those of the plain text.
// The "! water" line after H2O's record becomes that row's Comment, while "!END" is a comment line
// and not an end keyword.
TEST_F(ThermoPasteTest, LineEndsBlanksTabsAndKeywordsReadTheSame) {
    const QStringList o2 = gri30Record("O2"), h2o = gri30Record("H2O"), oh = gri30Record("OH");
    const QStringList records = o2 + h2o + QStringList{"! water", "!END"} + oh;
    const QString base =
        joinLines(QStringList{"THERMO", "   300.000  1000.000  5000.000", "! heading comment"} + records +
                  QStringList{"END"});
    // Applies f to each line of base. chopped(1) drops the final LF first, so no extra empty line
    // is produced.
    auto each = [&](const std::function<QString(const QString &)> &f) {
        QStringList out;
        for (const QString &line : base.chopped(1).split('\n'))
            out.append(f(line));
        return out;
    };
    struct Variant {
        const char *label;
        QString text;
    };
    // The blank-and-tab variant appends the blanks and tabs to record lines too, past column 80.
    // "Bare records" has no heading or END at all. "Whole document" wraps the block between other
    // blocks.
    const Variant variants[] = {
        {"CR LF", QString(base).replace("\n", "\r\n")},
        {"lone CR", QString(base).replace("\n", "\r")},
        {"trailing blanks and tabs", each([](const QString &l) { return l + "  \t \t"; }).join("\n")},
        {"lower-case keywords",
         QString(base).replace("THERMO\n", "thermo all\n").replace("\nEND\n", "\nend\n")},
        {"blank lines between", each([](const QString &l) { return l + "\n \t \n"; }).join("\n")},
        {"bare records", joinLines(records)},
        {"whole document",
         joinLines(QStringList{"ELEMENTS", "O H C N AR", "END", "SPECIES", "O2 H2O OH", "END"}) + base +
             "REACTIONS\nH2O=OH+H  1.0E13 0 0\nEND\n"},
    };
    const QString db = newDatabase("base.mdb");
    // Reference rows from the plain base text. Each variant below goes into its own fresh database
    // and must match them field for field, Comment included.
    ASSERT_EQ(paste(db, base).PastedCount, 3);
    const std::vector<TrmRecord> expected = rows(db);
    EXPECT_EQ(names(expected), QStringList({"O2", "H2O", "OH"}));
    EXPECT_EQ(expected[1].Comment, "water");
    for (const Variant &v : variants) {
        SCOPED_TRACE(v.label);
        const QString other = newDatabase("variant.mdb");
        EXPECT_EQ(paste(other, v.text).PastedCount, 3);
        EXPECT_EQ(rows(other), expected);
    }
    // No variant may show any box.
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
}

// One edited OH record stands between good O2 and H2O records. The good ones must be stored
// whatever the middle record does.
TEST_F(ThermoPasteTest, FaultyRecordsAreReportedAndTheGoodOnesAroundThemStored) {
    const QStringList oh = gri30Record("OH");
    auto changed = [&](int line, int column, const QString &text) {
        QStringList l = oh;
        l[line].replace(column - 1, text.size(), text);
        return l;
    };
    struct Case {
        const char *label;
        QStringList record;
        bool by16;
        // The message is also the text of the question window. Only cases with a message queue
        // answers for that window.
        QString message;     // the fault in ErrorMsg.txt; empty: no fault
        QString storedName;  // the name stored for the record; empty: nothing stored
        // A nonzero Info marks a row that is stored but flagged: -2 for Tmin not below Tmax, and
        // -1 for a forbidden symbol in the name.
        int info = 0;        // Info of the stored record
        QString omittedLine; // the list of omitted names in ErrorMsg.txt
    };
    // Leaves three lines, so the record numbering breaks.
    QStringList missingLine = oh;
    missingLine.removeAt(2);
    QStringList withTab = oh;
    // Two characters (columns 3-4) become one tab, which also shortens the line by one.
    withTab[0].replace(2, 2, "\t");
    auto cut = [&](int line, int length) {
        QStringList l = oh;
        l[line].truncate(length);
        return l;
    };
    auto cutChanged = [&](int line, int column, const QString &text) {
        QStringList l = changed(line, column, text);
        l[line].truncate(column - 1 + text.size());
        return l;
    };
    // In the by-16 case the name fills columns 1-18. Its first 16 characters become the name, and
    // the "QR" of columns 17-18 then leads the Reference, which gives "QRRUS 78 ". An unknown
    // element such as CL omits the record and lists its name padded to 18 in the report. The
    // electron case inserts an E field with count -1 before the phase letter.
    const Case cases[] = {
        {"bad record number", changed(2, 80, "5"), true, RecordNumberMessage, "", 0, ""},
        {"missing line", missingLine, true, RecordNumberMessage, "", 0, ""},
        {"letter in a coefficient", changed(1, 20, "X"), true, CoefficientMessage, "", 0, ""},
        {"tab inside the record", withTab, true, TabMessage, "", 0, ""},
        {"letter in an element count", changed(0, 34, "x"), true, ElementMessage, "", 0, ""},
        {"empty name", changed(0, 1, "  "), true, EmptyNameMessage, "", 0, ""},
        {"missing Tmax", changed(0, 56, QString(10, ' ')), true, TemperatureMessage, "", 0, ""},
        {"long name, up to the first blank", changed(0, 1, "ABCDEFGHIJKLMNOPQR"), false, LongNameMessage, "",
         0, ""},
        {"long name, first 16 characters", changed(0, 1, "ABCDEFGHIJKLMNOPQR"), true, "", "ABCDEFGHIJKLMNOP",
         0, ""},
        {"Tmin not below Tmax", changed(0, 46, "  4000.000"), true, "", "OH", -2, ""},
        {"forbidden symbol in the name", changed(0, 1, "O=H"), true, "", "O=H", -1, ""},
        {"element not in Elements", changed(0, 30, "CL"), true, "", "", 0, QString("OH").leftJustified(18)},
        {"line 3 cut before A10", cut(2, 60), true, CoefficientMessage, "", 0, ""},
        {"line 4 cut inside the exponent of A14", cut(3, 57), true, CoefficientMessage, "", 0, ""},
        {"line 4 cut after a short A15", cutChanged(3, 61, " 1.2345678"), true, "", "OH", 0, ""},
        {"coefficient beyond the range of numbers", changed(1, 1, " 1.0000000E+309"), true,
         CoefficientMessage, "", 0, ""},
        {"negative element count", changed(0, 28, "-1"), true, ElementMessage, "", 0, ""},
        {"electron with a negative count",
         changed(0, 1, "OH+").replaceInStrings("          G", "E  -1     G"), true, "", "OH+", 0, ""},
        {"BEL in the name", changed(0, 2, "\a"), true, ControlCharacterMessage, "", 0, ""},
        {"NUL in the name", changed(0, 3, QString(QChar(0))), true, ControlCharacterMessage, "", 0, ""},
        {"DEL in the name", changed(0, 3, "\x7f"), true, ControlCharacterMessage, "", 0, ""},
        {"Tmin of 1E+306", changed(0, 46, "  1.0E+306"), true, TemperatureMessage, "", 0, ""},
        {"common temperature of 1E+306", changed(0, 66, "1.0E+306"), true, TemperatureMessage, "", 0, ""},
        {"tab after column 80", QStringList(oh).replaceInStrings(QRegularExpression("$"), "\t! note"), true,
         "", "OH", 0, ""},
    };
    // Each case starts from an empty prompt script, no error file, and its own name-length
    // setting.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        Prompt::Script::reset();
        QFile::remove(errorFile());
        Globals::PasteNameBy16 = c.by16;
        QList<QuestionSeen> seen;
        // "Command1" lets the paste continue after the faulty record, as the questions test below
        // shows.
        if (!c.message.isEmpty())
            answerQuestion("Command1", &seen);
        const bool reported = !c.message.isEmpty() || !c.omittedLine.isEmpty();
        // The summary box asks whether to open the error file. It is answered No here, which
        // result.OpenErrorFile must then report.
        if (reported)
            Prompt::Script::answer(Prompt::No);
        const QString db = newDatabase("faults.mdb");
        const QString text = joinLines(gri30Record("O2") + c.record + gri30Record("H2O"));
        const ThermoPaste::Result result = paste(db, text);

        QStringList expectedNames = {"O2", "H2O"};
        // A record that is stored despite a fault keeps its place in text order, between O2 and
        // H2O.
        if (!c.storedName.isEmpty())
            expectedNames.insert(1, c.storedName);
        const std::vector<TrmRecord> stored = rows(db);
        EXPECT_EQ(names(stored), expectedNames);
        EXPECT_EQ(result.PastedCount, expectedNames.size());
        for (const TrmRecord &r : stored)
            EXPECT_EQ(r.Info, r.Species == c.storedName ? c.info : 0) << r.Species->toStdString();
        if (c.storedName == "ABCDEFGHIJKLMNOP") {
            EXPECT_EQ(stored[1].Reference, "QRRUS 78 ");
        }

        // Every queued answer must have been used, so each expected window really appeared.
        EXPECT_EQ(Prompt::Script::unanswered(), 0);
        if (!reported) {
            EXPECT_FALSE(QFile::exists(errorFile()));
            EXPECT_TRUE(Prompt::Script::texts().isEmpty());
            continue;
        }
        QString report;
        if (!c.message.isEmpty()) {
            ASSERT_EQ(seen.size(), 1);
            EXPECT_EQ(seen[0].message, c.message);
            // The question quotes the record's own lines, framed and joined by CR LF.
            EXPECT_EQ(seen[0].lines, CrLf + c.record.join(CrLf) + CrLf);
            EXPECT_EQ(seen[0].question, "The species isn't entered. Continue data input?");
            report = "The description of 1 species has errors; the species is not entered.\r\n\r\n" +
                     c.message + CrLf + c.record.join(CrLf) + CrLf + CrLf;
        } else {
            report = "The 1 species listed below was omitted. The species contains elements that are not "
                     "available in the ELEMENTS table.\r\n" +
                     c.omittedLine;
        }
        // The file starts with the program's title line. Its remaining text on that line is
        // skipped, and what follows it is compared in full.
        const QString bytes = QString::fromUtf8(TempProgram::readAll(errorFile()));
        EXPECT_TRUE(bytes.startsWith("QUORVEL THERMO   ")) << bytes.toStdString();
        EXPECT_EQ(bytes.mid(bytes.indexOf(CrLf) + 2), " \r\n" + report + CrLf);
        // The summary's first sentence differs between a faulty record and an omitted one.
        const QString head =
            c.message.isEmpty()
                ? "The 1 species contains elements that are not available in the ELEMENTS table, "
                  "the species was omitted.\n"
                : "The description of 1 species has errors; the species is not entered.\n";
        EXPECT_EQ(Prompt::Script::texts(),
                  QStringList({head + "The error messages have been written in file\n'" + errorFile() +
                               "'.\nOpen the file?"}));
        EXPECT_EQ(result.OpenErrorFile, Prompt::No);
        EXPECT_EQ(result.ErrorFilePath, errorFile());
    }
}

// Records written by hand or by other programs: numbers anywhere in their fifteen columns, the
// blanks after the last one cut and no record numbers, so a line may end inside its last field.
TEST_F(ThermoPasteTest, ACoefficientIsReadWhereverItStandsInItsField) {
    // Each helper pads a number to the 15-column field. centred("1.5") puts (15 − 3) / 2 = 6
    // blanks before it and pads it to 9 columns after, for 15 in all.
    auto left = [](const QString &number) { return number.leftJustified(15); };
    auto right = [](const QString &number) { return number.rightJustified(15); };
    auto centred = [](const QString &number) {
        return QString((15 - number.size()) / 2, ' ') + number.leftJustified(15 - (15 - number.size()) / 2);
    };
    // a4 is exactly 15 characters, so it fills its field with no blank.
    const QString a1 = right("3.09288767E+00"), a2 = right("5.48429716E-04"), a3 = right("1.26505228E-07"),
                  a4 = "-8.79461556E-11";
    const QString line3 = " 3.85865700E+03 4.47669610E+00 3.99201543E+00-2.40131752E-03 4.61793841E-06";
    // Three full fields (45 columns). line4 adds a fourth, ending the line at column 60 with no
    // A15 and no record number.
    const QString first3Of4 = "-3.88113333E-09 1.36411470E-12 3.61508056E+03";
    struct Case {
        const char *label;
        QString line2, line4;
        QString message;           // empty: the record is read
        std::array<double, 5> a{}; // A1 to A5
        double a14 = 0, a15 = 0;
    };
    // The values that the fields of a1 to a4 and the right-justified A5 spell out.
    const std::array<double, 5> written = {3.09288767, 5.48429716E-04, 1.26505228E-07, -8.79461556E-11,
                                           1.17412376E-14};
    const QString line4 = first3Of4 + "-1.03925458E-01";
    // Negative numbers written edge to edge are read by their columns, with no blank needed
    // between them. A blank field or a field holding two numbers is refused, never read as zero or
    // as one of its numbers.
    const Case cases[] = {
        {"numbers at the right", a1 + a2 + a3 + a4 + right("1.17412376E-14"), line4, "", written, -0.103925458},
        {"last number at the left, the line ends with it", a1 + a2 + a3 + a4 + "1.17412376E-14", line4, "",
         written, -0.103925458},
        {"short numbers at the left of every field",
         left("1.5") + left("2.5") + left("-3.5") + left("4.5E-3") + "5.5", line4, "",
         {1.5, 2.5, -3.5, 4.5E-3, 5.5}, -0.103925458},
        {"numbers centred", centred("1.5") + centred("2.5") + centred("-3.5") + centred("4.5E-3") + centred("5.5"),
         line4, "", {1.5, 2.5, -3.5, 4.5E-3, 5.5}, -0.103925458},
        {"negative numbers with no blank between fields",
         "-3.09288767E+00-5.48429716E-04-1.26505228E-07-8.79461556E-11-1.17412376E-14", line4, "",
         {-3.09288767, -5.48429716E-04, -1.26505228E-07, -8.79461556E-11, -1.17412376E-14}, -0.103925458},
        {"negative number at the left of the last field", a1 + a2 + a3 + a4 + "-1.5", line4, "",
         {3.09288767, 5.48429716E-04, 1.26505228E-07, -8.79461556E-11, -1.5}, -0.103925458},
        {"A14 at the left, no A15", a1 + a2 + a3 + a4 + right("1.17412376E-14"), first3Of4 + "-0.1", "", written,
         -0.1},
        {"A15 at the left", a1 + a2 + a3 + a4 + right("1.17412376E-14"), line4 + "2.5", "", written,
         -0.103925458, 2.5},
        {"empty field", a1 + a2 + QString(15, ' ') + a4 + right("1.17412376E-14"), line4, CoefficientMessage},
        {"the line ends before its last field", a1 + a2 + a3 + a4, line4, CoefficientMessage},
        {"A14 missing", a1 + a2 + a3 + a4 + right("1.17412376E-14"), first3Of4, CoefficientMessage},
        {"two numbers in one field", a1 + left("1.5 2.5") + a3 + a4 + right("1.17412376E-14"), line4,
         CoefficientMessage},
        {"two numbers in the last field", a1 + a2 + a3 + a4 + "1.5 2.5", line4, CoefficientMessage},
        {"a number cut inside its exponent", a1 + a2 + a3 + a4 + " 1.17412376E", line4, CoefficientMessage},
    };
    // Column 80 is cut off, so none of the four lines carries a record number.
    const QString line1 = gri30Record("OH").first().left(79);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const QString text = joinLines({line1, c.line2, line3, c.line4});
        const ThermoTextReader::Result result =
            ThermoTextReader::parse(ThermoTextReader::readText(text, true), {}, gri30Slots());
        // The text as a whole is read even when its one record is faulty. The fault belongs to the
        // record alone.
        ASSERT_EQ(result.status, ThermoTextReader::Status::Read);
        ASSERT_EQ(result.records.size(), 1u);
        const ThermoTextReader::Record &record = result.records.front();
        if (!c.message.isEmpty()) {
            EXPECT_EQ(record.kind, ThermoTextReader::Record::Fault);
            EXPECT_EQ(record.message, c.message);
            continue;
        }
        ASSERT_EQ(record.kind, ThermoTextReader::Record::Stored) << record.message.toStdString();
        const TrmRecord &oh = record.species;
        EXPECT_EQ(oh.Species, "OH");
        for (int k = 1; k <= 5; ++k)
            EXPECT_EQ(oh.coefficient(k), c.a[k - 1]) << "A" << k;
        EXPECT_EQ(oh.A6, 3858.657);
        EXPECT_EQ(oh.A10, 4.61793841E-06);
        EXPECT_EQ(oh.A13, 3615.08056);
        EXPECT_EQ(oh.A14, c.a14);
        EXPECT_EQ(oh.A15, c.a15);
    }
}

TEST_F(ThermoPasteTest, TheQuestionsAnswerDecidesHowFarThePasteGoes) {
    // Turning "E-04" into "E-0X" makes the coefficients in that exponent unreadable. text holds
    // five records, the third and fifth of them faulty.
    const QStringList bad = QStringList(gri30Record("OH")).replaceInStrings("E-04", "E-0X");
    const QString text = joinLines(gri30Record("O2") + gri30Record("H2") + bad + gri30Record("H2O") + bad);
    {
        SCOPED_TRACE("NO at the third record stores the first two, reads no further");
        QList<QuestionSeen> seen;
        // "Command2" answers NO: the paste stops at that record and stores the two before it.
        answerQuestion("Command2", &seen);
        Prompt::Script::answer(Prompt::No);
        const QString db = newDatabase("no.mdb");
        EXPECT_EQ(paste(db, text).PastedCount, 2);
        EXPECT_EQ(names(rows(db)), QStringList({"O2", "H2"}));
        EXPECT_EQ(seen.size(), 1);
        EXPECT_TRUE(QString::fromUtf8(TempProgram::readAll(errorFile()))
                        .contains("The description of 1 species has"));
    }
    {
        SCOPED_TRACE("Cancel stores nothing, writes no file, shows no summary");
        Prompt::Script::reset();
        QFile::remove(errorFile());
        // "Command3" cancels: even the good records read earlier are not stored, and no summary or
        // file follows.
        answerQuestion("Command3");
        const QString db = newDatabase("cancel.mdb");
        EXPECT_EQ(paste(db, text).PastedCount, 0);
        EXPECT_TRUE(rows(db).empty());
        EXPECT_FALSE(QFile::exists(errorFile()));
        EXPECT_TRUE(Prompt::Script::texts().isEmpty());
        EXPECT_EQ(Globals::MsgFormAnswer, -9999);
    }
    {
        SCOPED_TRACE("a remembered NO stops the next paste without asking, and the summary says where");
        Prompt::Script::reset();
        // The third argument ticks the window's "Do not show this window again" box, which sets
        // ThermoPasteNoAsk and keeps the NO for later pastes.
        answerQuestion("Command2", nullptr, true);
        Prompt::Script::answer(Prompt::No);
        EXPECT_EQ(paste(newDatabase("remember1.mdb"), text).PastedCount, 2);
        EXPECT_TRUE(Globals::ThermoPasteNoAsk);
        // The reaction paste's question must not change what the thermo paste remembers.
        Globals::MsgFormAnswer = 1;
        Globals::MsgFormNoShow = false;
        Prompt::Script::reset();
        Prompt::Script::answer(Prompt::No);
        const QString db = newDatabase("remember2.mdb");
        EXPECT_EQ(paste(db, text).PastedCount, 2);
        // Only the summary is shown. It names where the input stopped: species 3 of 5.
        ASSERT_EQ(Prompt::Script::shown().size(), 1); // no question window, only the summary
        EXPECT_TRUE(Prompt::Script::texts().at(0).contains("The input was stopped at species 3 of 5.\n"))
            << Prompt::Script::texts().at(0).toStdString();
    }
    {
        SCOPED_TRACE("Yes to every question stores all good records");
        // Clears the remembered answer so that both question windows appear again.
        Globals::ThermoPasteNoAsk = false;
        Prompt::Script::reset();
        answerQuestion("Command1");
        answerQuestion("Command1");
        Prompt::Script::answer(Prompt::Yes);
        const QString db = newDatabase("yes.mdb");
        const ThermoPaste::Result result = paste(db, text);
        // Both faulty records are skipped and the three good ones stored. The summary's Yes is
        // returned as OpenErrorFile.
        EXPECT_EQ(names(rows(db)), QStringList({"O2", "H2", "H2O"}));
        EXPECT_EQ(result.OpenErrorFile, Prompt::Yes);
        EXPECT_TRUE(
            QString::fromUtf8(TempProgram::readAll(errorFile())).contains("The descriptions of 2 species"));
    }
}

// A paste whose every record fails stores nothing and still says why, with its summary and its
// error file, whether the question was asked or its answer remembered; only Cancel ends it without
// a word.
TEST_F(ThermoPasteTest, APasteThatStoresNothingReportsWhy) {
    // Two faulty copies of OH, so every record of the paste fails.
    const QStringList bad = QStringList(gri30Record("OH")).replaceInStrings("E-04", "E-0X");
    const QString text = joinLines(bad + bad);
    const QString summaryHead = "The descriptions of 2 species have errors; the species are not entered.\n";
    struct Case {
        const char *label;
        std::function<void()> answers;
        QString summaryHead;
        int questions; // question windows shown
    };
    // Each case sets what decides the two faulty records, and `questions` counts the windows that
    // must appear. The summary box comes last in every case.
    const Case cases[] = {
        {"Yes remembered from an earlier paste",
         [] {
             Globals::ThermoPasteNoAsk = true;
             ThermoPaste::RememberedAnswer = Prompt::Yes;
         },
         summaryHead, 0},
        {"Yes to both questions",
         [] {
             answerQuestion("Command1");
             answerQuestion("Command1");
         },
         summaryHead, 2},
        {"Yes with \"Do not show this window again\" at the first",
         [] { answerQuestion("Command1", nullptr, true); }, summaryHead, 1},
        {"No remembered from an earlier paste",
         [] {
             Globals::ThermoPasteNoAsk = true;
             ThermoPaste::RememberedAnswer = Prompt::No;
         },
         "The description of 1 species has errors; the species is not entered.\n"
         "The input was stopped at species 1 of 2.\n",
         0},
    };
    // Both globals are reset before each case and again after the loop, so no remembered answer
    // leaks into another case or test.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        Globals::ThermoPasteNoAsk = false;
        ThermoPaste::RememberedAnswer = -9999;
        Prompt::Script::reset();
        QFile::remove(errorFile());
        c.answers();
        Prompt::Script::answer(Prompt::No);
        const QString db = newDatabase("nothing.mdb");
        const ThermoPaste::Result result = paste(db, text);
        EXPECT_EQ(result.PastedCount, 0);
        EXPECT_TRUE(rows(db).empty());
        EXPECT_EQ(result.OpenErrorFile, Prompt::No);
        // One more box than question windows: the summary.
        ASSERT_EQ(Prompt::Script::shown().size(), c.questions + 1);
        EXPECT_EQ(Prompt::Script::shown().last().title, "QUORVEL, Paste THERMO");
        EXPECT_EQ(Prompt::Script::texts().last(), c.summaryHead +
                                                      "The error messages have been written in file\n'" +
                                                      errorFile() + "'.\nOpen the file?");
        // The file repeats the summary's first sentence, then a blank line, then the fault
        // message.
        EXPECT_TRUE(QString::fromUtf8(TempProgram::readAll(errorFile()))
                        .contains(c.summaryHead.section('\n', 0, 0) + "\r\n\r\n" + CoefficientMessage));
    }
    Globals::ThermoPasteNoAsk = false;
    ThermoPaste::RememberedAnswer = -9999;
}

TEST_F(ThermoPasteTest, TextsWithoutRecordsChangeNothing) {
    const QString db = newDatabase("empty.mdb");
    // One stored row gives the failing pastes below something that must stay untouched.
    ASSERT_EQ(paste(db, joinLines(gri30Record("O2"))).PastedCount, 1);
    const std::vector<TrmRecord> before = rows(db);
    struct Case {
        QString text;
        QString message;
        QString title;
    };
    // The first three texts hold no record, and the fourth holds lines that are not four-line
    // records. The box titles are compared exactly and are not the same in every case.
    const Case cases[] = {
        {"x", NotFoundMessage, "QUORVEL Paste THERMO"},
        {"\r\n \n\t\r\n", NotFoundMessage, "QUORVEL Paste THERMO"},
        {"THERMO\n! only a comment\nEND\n", NotFoundMessage, "QUORVEL, Paste THERMO"},
        {"line one\nline two\nline three\nline four\nline five\n", WrongSizeMessage, "QUORVEL, Paste THERMO"},
    };
    for (const Case &c : cases) {
        Prompt::Script::reset();
        // The third argument of paste is the current row, as the undo test below shows.
        EXPECT_EQ(paste(db, c.text, 1).PastedCount, 0);
        ASSERT_EQ(Prompt::Script::shown().size(), 1);
        EXPECT_EQ(Prompt::Script::shown()[0].text, c.message);
        EXPECT_EQ(Prompt::Script::shown()[0].title, c.title);
        EXPECT_EQ(Prompt::Script::shown()[0].icon, Prompt::Exclamation);
        EXPECT_EQ(rows(db), before);
    }
}

TEST_F(ThermoPasteTest, NewRowsFollowTheCurrentRowAndUndoRemovesExactlyThem) {
    const QString db = newDatabase("undo.mdb");
    // The first paste marks all four of its rows.
    ASSERT_EQ(
        paste(db, joinLines(gri30Record("O2") + gri30Record("H2") + gri30Record("H2O") + gri30Record("OH")))
            .PastedCount,
        4);
    // Paste two species with the second row current.
    ASSERT_EQ(paste(db, joinLines(gri30Record("CH4") + gri30Record("CO")), 2).PastedCount, 2);
    // The new rows follow the current row 2, and the later rows' Num values are renumbered.
    std::vector<TrmRecord> all = rows(db);
    EXPECT_EQ(names(all), QStringList({"O2", "H2", "CH4", "CO", "H2O", "OH"}));
    QList<int> nums, selT, upaste;
    for (const TrmRecord &r : all) {
        nums.append(r.Num.value_or(-1));
        selT.append(r.SelT.value_or(-1));
        upaste.append(r.UPaste.value_or(-1));
    }
    EXPECT_EQ(nums, QList<int>({1, 2, 3, 4, 5, 6}));
    // H2O had SelT 3 and now has 7, that is 3 + 2 + 2.
    EXPECT_EQ(selT, QList<int>({1, 2, 3, 4, 7, 8})); // the rows below move down by two plus the new rows
    // Only the rows of the latest paste keep the UPaste mark.
    EXPECT_EQ(upaste, QList<int>({0, 0, 1, 1, 0, 0}));

    // A paste that inserts nothing keeps the marks, so the undo still removes the last pasted rows.
    answerQuestion("Command1");
    QStringList faulty = gri30Record("N2");
    faulty[1][5] = 'Q';
    EXPECT_EQ(paste(db, joinLines(faulty), 1).PastedCount, 0);
    // The empty paste left the marks of CH4 and CO, so those two are removed. The second undo
    // finds no marked row.
    EXPECT_EQ(ThermoPasteLoader::undoPaste(db), 2);
    EXPECT_EQ(names(rows(db)), QStringList({"O2", "H2", "H2O", "OH"}));
    EXPECT_EQ(ThermoPasteLoader::undoPaste(db), 0);
    EXPECT_EQ(rows(db).size(), 4u);
}

// Every row keeps its rowid through a paste, which writes the table back whole; a new row never
// takes an id a row of the file has had: not one deleted or undone this session, not one of the
// saved copy.
TEST_F(ThermoPasteTest, RowsKeepTheirIdsAndNewRowsTakeIdsNoRowHadBefore) {
    const QString db = newDatabase("ids.mdb");
    // Maps each species to the rowid that bookmarkAt gives for its row.
    const auto ids = [&db] {
        QMap<QString, qint64> byName;
        Connection connection(db);
        Recordset rs = connection.query("SELECT * FROM [Trm] ORDER BY Num;");
        for (int r = 0; r < rs.recordCount(); ++r)
            byName.insert(rs.valueAt(r, rs.fieldIndex("Species")).toString(), rs.bookmarkAt(r));
        return byName;
    };
    ASSERT_EQ(paste(db, joinLines(gri30Record("O2") + gri30Record("H2") + gri30Record("H2O"))).PastedCount, 3);
    const QMap<QString, qint64> first = ids();
    ASSERT_EQ(first.size(), 3);
    // The saved copy holds a row of a larger id than any the table holds.
    const QString savedCopy = DatabaseFiles::savedCopyPathOf(db);
    ASSERT_TRUE(QFile::copy(db, savedCopy));
    {
        Connection copy(savedCopy);
        // Gives the saved copy an id above any in the live table, so the next new id must also
        // stay clear of that copy.
        copy.execute("UPDATE [Trm] SET rowid = 40 WHERE Species = 'O2';");
    }

    ASSERT_EQ(paste(db, joinLines(gri30Record("OH")), 1).PastedCount, 1);
    QMap<QString, qint64> now = ids();
    for (const char *name : {"O2", "H2", "H2O"})
        EXPECT_EQ(now.value(name), first.value(name)) << name;
    // One above the largest id in the table or the saved copy: 40 + 1.
    EXPECT_EQ(now.value("OH"), 41);

    // The pasted row undone: the next new row does not take its id again.
    EXPECT_EQ(ThermoPasteLoader::undoPaste(db), 1);
    // The id 41 of the undone OH is not handed out again, so CO takes 42.
    ASSERT_EQ(paste(db, joinLines(gri30Record("CO")), 3).PastedCount, 1);
    now = ids();
    EXPECT_EQ(now.value("CO"), 42);
    for (const char *name : {"O2", "H2", "H2O"})
        EXPECT_EQ(now.value(name), first.value(name)) << name;
}

TEST_F(ThermoPasteTest, OptionsOfThePasteSpecial) {
    QStringList noTbound = gri30Record("OH");
    // Blanks columns 66-73, OH's common temperature, so CommonT has to supply it.
    noTbound[0].replace(65, 8, QString(8, ' '));
    QStringList twoWords = gri30Record("H2O");
    // A second word in columns 1-18 after the name.
    twoWords[0].replace(0, 18, "H2O tag           ");
    QStringList mixedCase = gri30Record("CH4");
    mixedCase[0].replace(0, 3, "Ch4");
    const QString text = joinLines(noTbound + twoWords + mixedCase);

    Globals::PasteNameBy16 = false;
    ThermoPaste::Options options;
    options.UseCommonT = true;
    options.CommonT = "1200.0";
    // The same text is pasted twice, first with LetterCase -1 and then with 1.
    options.LetterCase = -1; // element symbols are read in any letter case: lower case names them still
    const QString lower = newDatabase("lower.mdb");
    EXPECT_EQ(paste(lower, text, 0, options).PastedCount, 3);
    EXPECT_EQ(names(rows(lower)), QStringList({"oh", "h2o", "ch4"}));
    // Lower-case symbols still fill the element slots, so the formula is the same as for "CH4".
    EXPECT_EQ(rows(lower)[2].MolFormula, "H4C1");
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("\n").toStdString();

    const QString db = newDatabase("special.mdb");
    options.LetterCase = 1;
    Prompt::Script::reset();
    EXPECT_EQ(paste(db, text, 0, options).PastedCount, 3);
    const std::vector<TrmRecord> stored = rows(db);
    EXPECT_EQ(names(stored), QStringList({"OH", "H2O", "CH4"}));
    // The blank Tbound takes the CommonT of 1200.
    EXPECT_EQ(stored[0].Tbound, 1200.0);
    // The words after the name, up to column 18, are comment; columns 19-24 the reference.
    EXPECT_EQ(stored[1].Reference, "L 8/89 ");
    // With PasteNameBy16 false the name ends at the first blank. "tag" becomes the Comment,
    // upper-cased with LetterCase 1.
    EXPECT_EQ(stored[1].Comment, "TAG ");
    EXPECT_TRUE(Prompt::Script::texts().isEmpty());
}

// Thermo sections as CHEMKIN files hold them: the headings and end lines they use, notes after
// column 80, and records broken by a missing or an extra line, each of which must cost only itself.
TEST_F(ThermoPasteTest, ThermoFilesAreReadFromTheirHeadingToTheirEnd) {
    // Fixture texts: a mechanism with a THERM ALL block, and a thermo text ending in ENDOFDATA
    // followed by more lines.
    const QString mechanism =
        QString::fromLatin1(TempProgram::readAll(TempProgram::testData("textio/own_mechanism.txt")));
    const QString endOfData =
        QString::fromLatin1(TempProgram::readAll(TempProgram::testData("textio/own_endofdata.txt")));
    const QStringList plainLines = endOfData.split('\n');
    const qsizetype oh = plainLines.indexOf(QRegularExpression("^OH .*"));
    ASSERT_GT(oh, 0);
    // The fixture's lines with the OH record changed by edit.
    auto withOH = [&](const std::function<void(QStringList &)> &edit) {
        QStringList lines = plainLines;
        QStringList record = lines.mid(oh, 4);
        edit(record);
        lines.remove(oh, 4);
        for (qsizetype i = record.size() - 1; i >= 0; --i)
            lines.insert(oh, record[i]);
        return std::make_pair(lines.join('\n'), record);
    };
    // The fixture's line after its ENDOFDATA, named by the report.
    auto afterEndNote = [](const QString &text) {
        const qsizetype line = text.split('\n').indexOf("Lines after the end of the data are not read.") + 1;
        return QString("Line %1 'Lines after the end of the data are not read.' stands after the end of the THERMO "
                       "data and was not read.")
            .arg(line);
    };
    // Lines removed from or added to the OH record must cost OH alone: H2 and HO2 are still
    // stored.
    const auto missingLine = withOH([](QStringList &r) { r.removeAt(2); });
    const auto extraLine = withOH([](QStringList &r) { r.insert(2, r[1]); });
    const auto noFirstLine = withOH([](QStringList &r) { r.removeAt(0); });

    struct Case {
        const char *label;
        QString text;
        QStringList stored; // names stored, in order
        QStringList faulty; // the lines of the one faulty record; empty: none
        QString note = {};  // the report's note on a line not read; empty: none
    };
    const QStringList all = {"H2", "OH", "HO2"};
    // The first six cases are sound, while the last three each break the OH record. Heading words
    // are matched in any letter case and in short forms.
    const Case cases[] = {
        {"THERM ALL in a mechanism, a tab and notes after column 80", mechanism, all, {}},
        {"THERMO", QString(mechanism).replace("\nTHERM ALL\n", "\nTHERMO\n"), all, {}},
        {"thermo all", QString(mechanism).replace("\nTHERM ALL\n", "\nthermo all\n"), all, {}},
        {"Therm", QString(mechanism).replace("\nTHERM ALL\n", "\nTherm\n"), all, {}},
        {"END with a note",
         QString(mechanism).replace("\nEND\nREACTIONS", "\nend   ! of the thermo data\nREACTIONS"),
         all,
         {}},
        {"ENDOFDATA, lines after it", endOfData, all, {},
         "Line 16 'Lines after the end of the data are not read.' stands after the end of the THERMO data and "
         "was not read."},
        {"record without its line 3", missingLine.first, {"H2", "HO2"}, missingLine.second,
         afterEndNote(missingLine.first)},
        {"record with an extra line", extraLine.first, {"H2", "HO2"}, extraLine.second,
         afterEndNote(extraLine.first)},
        {"record without its line 1", noFirstLine.first, {"H2", "HO2"}, noFirstLine.second,
         afterEndNote(noFirstLine.first)},
    };
    // Rows of the first sound case, against which every later sound case is compared.
    std::optional<std::vector<TrmRecord>> sound;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        Prompt::Script::reset();
        QFile::remove(errorFile());
        QList<QuestionSeen> seen;
        if (!c.faulty.isEmpty())
            answerQuestion("Command1", &seen);
        // A summary box appears when there is a fault or a note, and it is answered No.
        if (!c.faulty.isEmpty() || !c.note.isEmpty())
            Prompt::Script::answer(Prompt::No);
        const QString db = newDatabase("file.mdb");
        const ThermoPaste::Result result = paste(db, c.text);
        const std::vector<TrmRecord> stored = rows(db);
        EXPECT_EQ(names(stored), c.stored);
        EXPECT_EQ(result.PastedCount, c.stored.size());
        EXPECT_EQ(Prompt::Script::unanswered(), 0);
        // A note without a fault: the summary is the note plus the file sentence, and the file
        // holds a section of lines not read.
        if (!c.note.isEmpty() && c.faulty.isEmpty()) {
            EXPECT_EQ(Prompt::Script::texts(),
                      QStringList({c.note + "\nThe error messages have been written in file\n'" +
                                   errorFile() + "'.\nOpen the file?"}));
            const QString bytes = textOrNoFile(errorFile());
            EXPECT_EQ(bytes.mid(bytes.indexOf(CrLf) + 2),
                      " \r\nLines of the text that were passed over or not read:\r\n" + c.note + CrLf + CrLf);
        } else if (c.faulty.isEmpty()) {
            EXPECT_TRUE(Prompt::Script::shown().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
            EXPECT_FALSE(QFile::exists(errorFile()));
        }
        if (c.faulty.isEmpty()) {
            // The same species with the same numbers, whatever surrounds them.
            if (!sound)
                sound = stored;
            for (std::size_t i = 0; i < stored.size(); ++i) {
                TrmRecord r = stored[i];
                // The texts differ in their comment lines, so Comment is taken from the reference
                // before the rows are compared.
                r.Comment = (*sound)[i].Comment;
                EXPECT_EQ(r, (*sound)[i]) << r.Species->toStdString();
            }
            continue;
        }
        // A broken record's lines, three or five of them, are quoted as one record with
        // RecordNumberMessage. The file's fault section precedes its notes.
        ASSERT_EQ(seen.size(), 1);
        EXPECT_EQ(seen[0].message, RecordNumberMessage);
        EXPECT_EQ(seen[0].lines, CrLf + c.faulty.join(CrLf) + CrLf);
        const QString bytes = QString::fromUtf8(TempProgram::readAll(errorFile()));
        EXPECT_EQ(bytes.mid(bytes.indexOf(CrLf) + 2),
                  " \r\nThe description of 1 species has errors; the species is not entered.\r\n\r\n" +
                      RecordNumberMessage + CrLf + c.faulty.join(CrLf) + CrLf + CrLf +
                      "Lines of the text that were passed over or not read:\r\n" + c.note + CrLf + CrLf);
    }
    // The numbers of the first record, read from their columns up to 80 only.
    ASSERT_TRUE(sound.has_value());
    // H2 of the fixture, with hydrogen in slot 2.
    const TrmRecord &h2 = sound->at(0);
    EXPECT_EQ(h2.Reference, "OWN 01 ");
    EXPECT_EQ(h2.N2, 2.0);
    EXPECT_EQ(h2.A1, -3.171e-08);
    EXPECT_EQ(h2.A5, 7.3747e-06);
    EXPECT_EQ(h2.A6, -83.251);
    EXPECT_EQ(h2.A14, -3.787e-08);
    EXPECT_EQ(h2.Tbound, 1000.0);
    EXPECT_EQ(sound->at(1).Comment, "OH: a comment line between records");
}

// The new rows and the validation of the table are stored together: when the validation cannot be
// written, the table stays as it was, and no row is ever left without its Info.
TEST_F(ThermoPasteTest, RowsAndTheirValidationAreStoredTogether) {
    // Two good rows form the state that the failing paste must leave untouched.
    const QString db = newDatabase("together.mdb");
    ASSERT_EQ(paste(db, joinLines(gri30Record("O2") + gri30Record("H2"))).PastedCount, 2);
    const std::vector<TrmRecord> before = rows(db);
    {
        Connection c(db);
        // The trigger makes every update of Info fail, so the paste fails while writing its
        // validation.
        c.execute("CREATE TRIGGER refuse_validation BEFORE UPDATE OF Info ON Trm "
                  "BEGIN SELECT RAISE(ABORT, 'the validation cannot be written'); END;");
    }
    Prompt::Script::reset();
    const QString text = joinLines(gri30Record("OH") + gri30Record("O2"));
    // Nothing is counted, and the rows, including the two new ones, are not kept.
    EXPECT_EQ(paste(db, text, 1).PastedCount, 0);
    EXPECT_EQ(rows(db), before);
    ASSERT_EQ(Prompt::Script::texts().size(), 1);
    // The box starts with the loader's error text and quotes the database's own message.
    EXPECT_TRUE(Prompt::Script::texts()[0].startsWith("TDB#067. Unexpected error at loading text data. "))
        << Prompt::Script::texts()[0].toStdString();
    EXPECT_TRUE(Prompt::Script::texts()[0].contains("the validation cannot be written"))
        << Prompt::Script::texts()[0].toStdString();

    // Without the obstacle the same paste stores the rows with the validation of the whole table:
    // the second O2 makes both O2 rows duplicates.
    Connection(db).execute("DROP TRIGGER refuse_validation;");
    Prompt::Script::reset();
    // Pasted after row 1, the new OH and O2 come between the old O2 and H2.
    EXPECT_EQ(paste(db, text, 1).PastedCount, 2);
    QStringList info;
    for (const TrmRecord &r : rows(db))
        info.append(*r.Species + "=" + (r.Info ? QString::number(*r.Info) : QString("<null>")));
    // The old O2 also gets -5, so the validation covers the whole table and not only the new rows.
    EXPECT_EQ(info, QStringList({"O2=-5", "OH=0", "O2=-5", "H2=0"}));
}

namespace {

// thermo30.dat as lines (line n of the file is lines[n - 1]); its 21st record starts at line 86,
// its END stands on line 218.
QStringList gri30Lines(const QString &text) { return QString(text).remove('\r').split('\n'); }

constexpr qsizetype Record21 = 85; // index of the 21st record's line 1
constexpr qsizetype Gri30End = 217; // index of the END line

// The sentence where a summary's notes end. pasteNotes below cuts each box text there.
const QString SummaryTail = "The error messages have been written in file\n'";

} // namespace

// Whatever stands where the THERMO data should end, or after their END, is read or named with its
// line: never is the part before it kept and the rest dropped without a word.
TEST_F(ThermoPasteTest, NothingAfterAnEndOrADamagedLineIsDroppedWithoutAWord) {
    // The edits below depend on these two positions, which are asserted first.
    const QStringList gri = gri30Lines(gri30Text());
    ASSERT_EQ(gri.at(Gri30End), "END");
    ASSERT_EQ(gri.at(Record21).at(79), '1');
    const QStringList allNames = [] {
        QStringList n;
        for (const ExpectedSpecies &s : expectedGri30())
            n.append(s.name);
        return n;
    }();
    const QStringList first20 = allNames.mid(0, 20);
    // Every name but the 21st, which is index 20.
    const QStringList without21 = QStringList(allNames).mid(0, 20) + allNames.mid(21);
    // Inserts `added` before index `at`, in their given order.
    auto inserted = [&](qsizetype at, const QStringList &added) {
        QStringList l = gri;
        for (qsizetype k = added.size() - 1; k >= 0; --k)
            l.insert(at, added[k]);
        return l;
    };
    auto changed = [&](qsizetype at, const std::function<void(QString &)> &edit) {
        QStringList l = gri;
        edit(l[at]);
        return l;
    };
    // A second block under its own heading: its common temperature is the one of its heading.
    QStringList twoBlocks = inserted(Record21, {"END", "! the second half", "THERMO", "   300.000  1500.000  5000.000"});
    // The 21st record now starts four lines later. Blanking its columns 66-73 makes it take 1500
    // from the second heading, which the Tbound check below expects for index 20.
    twoBlocks[Record21 + 4].replace(65, 8, QString(8, ' ')); // the 21st record without its own
    // The file up to its last record, with no END, followed by a REACTIONS block.
    const QStringList missingEnd = [&] {
        QStringList l = gri.mid(0, Gri30End);
        l << "REACTIONS  KCAL/MOLE" << "H2+O2=2OH  1.7E13 0 47780" << "END";
        return l;
    }();
    const QStringList junkAfterStrayEnd = inserted(Record21, {"END", "the rest follows in the next file"});
    // Records without their numbers in column 80, four of them named like block keywords.
    // The SPECIES keyword as short as a CHEMKIN reader still takes it, and three other block keywords.
    const QStringList keywordNames = {QStringLiteral("SPECIES").left(4), "SPECI", "ELEM", "REACT"};
    QStringList unnumbered = gri, namedLikeKeywords = allNames;
    for (qsizetype i = 0; i < Gri30End; ++i)
        if (unnumbered[i].size() >= 80 && unnumbered[i].at(79).isDigit())
            unnumbered[i].truncate(79);
    for (qsizetype k = 0; k < keywordNames.size(); ++k) {
        const qsizetype record = 2 + 5 * k; // the 3rd, 8th, 13th and 18th record
        unnumbered[Record21 + 4 * (record - 20)].replace(0, 18, keywordNames[k].leftJustified(18));
        namedLikeKeywords[record] = keywordNames[k];
    }
    struct Case {
        const char *label;
        QStringList lines;
        QStringList stored;
        QStringList notes;           // the notes of the report, in order
        QString faultMessage = {};   // the one faulty record's message; empty: none
        QStringList faultLines = {}; // its lines
    };
    const Case cases[] = {
        {"END before the 21st record",
         inserted(Record21, {"END"}),
         allNames,
         {"Line 86 'END' ends the THERMO data, but records follow it: the line was passed over and the "
          "records "
          "after it were read."}},
        {"ENDOFDATA with a note, then a comment, before the 21st record",
         inserted(Record21, {"ENDOFDATA  ! first part", "! second part"}),
         allNames,
         {"Line 86 'ENDOFDATA  ! first part' ends the THERMO data, but records follow it: the line was "
          "passed "
          "over and the records after it were read."}},
        {"END followed by a line that is no record",
         junkAfterStrayEnd,
         first20,
         {"Lines 87 to 219 stand after the end of the THERMO data and were not read; line 87 reads 'the rest "
          "follows in the next file'."}},
        {"text after the last END",
         gri.mid(0, Gri30End + 1) + QStringList{"", "written by hand", "! note", "x"},
         allNames,
         {"Lines 220 to 222 stand after the end of the THERMO data and were not read; line 220 reads "
          "'written "
          "by hand'."}},
        {"one line after the last END, then a REACTIONS block",
         gri.mid(0, Gri30End + 1) + QStringList{"stray", "REACTIONS", "H2+O2=2OH  1.7E13 0 47780", "END"},
         allNames,
         {"Line 219 'stray' stands after the end of the THERMO data and was not read."}},
        {"a second THERMO block after the END", twoBlocks, allNames, {}},
        {"records without numbers in column 80 named like the SPECIES, ELEMENTS and REACTIONS keywords",
         unnumbered,
         namedLikeKeywords,
         {}},
        {"a TRANSPORT block after the END",
         gri.mid(0, Gri30End + 1) +
             QStringList{"TRANSPORT", "H2  1   38.000  2.920  0.000  0.790  280.000", "END"},
         allNames,
         {}},
        {"a second THERMO heading with its temperatures inside the block",
         inserted(Record21, {"THERMO ALL", "   300.000  1000.000  5000.000"}),
         allNames,
         {}},
        {"REACTIONS where the END of the THERMO data is missing",
         missingEnd,
         allNames,
         {"Line 218 'REACTIONS  KCAL/MOLE' opens another block where the THERMO data have no END line; the "
          "THERMO data end before it."}},
        {"a line of the 21st record numbered 5",
         changed(Record21 + 2, [](QString &l) { l[79] = '5'; }),
         without21,
         {},
         RecordNumberMessage,
         changed(Record21 + 2, [](QString &l) { l[79] = '5'; }).mid(Record21, 4)},
        {"a short line in the 21st record",
         changed(Record21 + 1, [](QString &l) { l.truncate(40); }),
         without21,
         {},
         CoefficientMessage,
         changed(Record21 + 1, [](QString &l) { l.truncate(40); }).mid(Record21, 4)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        Prompt::Script::reset();
        QFile::remove(errorFile());
        QList<QuestionSeen> seen;
        if (!c.faultMessage.isEmpty())
            answerQuestion("Command1", &seen);
        // A report means a summary box and an error file, and the summary is answered No.
        const bool reported = !c.notes.isEmpty() || !c.faultMessage.isEmpty();
        if (reported)
            Prompt::Script::answer(Prompt::No);
        const QString db = newDatabase("ends.mdb");
        const ThermoPaste::Result result = paste(db, c.lines.join('\n'));
        const std::vector<TrmRecord> stored = rows(db);
        EXPECT_EQ(names(stored), c.stored);
        EXPECT_EQ(result.PastedCount, c.stored.size());
        EXPECT_EQ(Prompt::Script::unanswered(), 0);
        if (!reported) {
            EXPECT_TRUE(Prompt::Script::shown().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
            EXPECT_FALSE(QFile::exists(errorFile()));
            // Sound cases also check each record's common temperature against the file's columns.
            const std::vector<ExpectedSpecies> expected = expectedGri30();
            for (std::size_t i = 0; i < std::min(stored.size(), expected.size()); ++i)
                EXPECT_EQ(stored[i].Tbound, c.lines == twoBlocks && i == 20 ? 1500.0 : expected[i].tbound)
                    << stored[i].Species->toStdString();
            continue;
        }
        // The summary and the file both list the fault section first and the notes second. The
        // notes are joined by LF in the box and by CR LF in the file.
        QString head, file;
        if (!c.faultMessage.isEmpty()) {
            ASSERT_EQ(seen.size(), 1);
            EXPECT_EQ(seen[0].message, c.faultMessage);
            EXPECT_EQ(seen[0].lines, CrLf + c.faultLines.join(CrLf) + CrLf);
            head = "The description of 1 species has errors; the species is not entered.\n";
            file = "The description of 1 species has errors; the species is not entered.\r\n\r\n" +
                   c.faultMessage + CrLf + c.faultLines.join(CrLf) + CrLf + CrLf;
        }
        if (!c.notes.isEmpty()) {
            head += c.notes.join('\n') + '\n';
            file += "Lines of the text that were passed over or not read:\r\n" + c.notes.join(CrLf) + CrLf;
        }
        EXPECT_EQ(Prompt::Script::texts(),
                  QStringList({head + SummaryTail + errorFile() + "'.\nOpen the file?"}));
        const QString bytes = textOrNoFile(errorFile());
        EXPECT_EQ(bytes.mid(bytes.indexOf(CrLf) + 2), " \r\n" + file + CrLf);
    }
}

// The summary says the messages have been written in the file: they are, while it is up.
TEST_F(ThermoPasteTest, TheErrorFileHoldsTheMessagesWhileTheSummaryIsUp) {
    const QStringList bad = QStringList(gri30Record("OH")).replaceInStrings("E-04", "E-0X");
    // The remembered Yes skips the question window, so the only box is the summary.
    Globals::ThermoPasteNoAsk = true;
    ThermoPaste::RememberedAnswer = Prompt::Yes;
    QString summary, fileWhileUp;
    {
        // Real message boxes are used here, so the callback runs while the summary is actually on
        // screen.
        RealBoxes real;
        onMessageBox([&](QMessageBox *box) {
            summary = box->text();
            // Reads the file before the box is closed.
            fileWhileUp = textOrNoFile(errorFile());
            box->button(QMessageBox::No)->click();
        });
        // The faulty OH is skipped and O2 alone is stored.
        EXPECT_EQ(paste(newDatabase("box.mdb"), joinLines(gri30Record("O2") + bad)).PastedCount, 1);
    }
    Globals::ThermoPasteNoAsk = false;
    ThermoPaste::RememberedAnswer = -9999;
    EXPECT_TRUE(summary.startsWith("The description of 1 species has errors")) << summary.toStdString();
    EXPECT_EQ(fileWhileUp.mid(fileWhileUp.indexOf(CrLf) + 2),
              " \r\nThe description of 1 species has errors; the species is not entered.\r\n\r\n" +
                  CoefficientMessage + CrLf + bad.join(CrLf) + CrLf + CrLf + CrLf);
}

// A message quotes at most 60 characters of the text it refuses, never splitting a character, however
// long the field it was given.
TEST_F(ThermoPasteTest, MessagesQuoteAtMostSixtyCharactersOfWhatTheyRefuse) {
    // 100,000 characters of multi-byte text; the 60th UTF-16 unit of "x" + field is a high surrogate.
    QString field;
    // Each repeat adds four UTF-16 units: é, 漢, and a surrogate pair. Units at index 2 mod 4 are
    // high surrogates, so field.left(60) ends after a whole pair, while in "x" + field index 59 is
    // a high surrogate and the quote stops at 59.
    while (field.size() < 100000)
        field += QStringLiteral("é漢\U0001D11E");
    const QString oddField = "x" + field;
    ASSERT_TRUE(oddField.at(59).isHighSurrogate());
    const QStringList o2 = gri30Record("O2"), h2 = gri30Record("H2");
    const QString head = "THERMO\n   300.000  1000.000  5000.000\n";
    // The notes of the paste's summary box.
    auto pasteNotes = [&](const QString &text) {
        Prompt::Script::answer(Prompt::No);
        paste(newDatabase("notes.mdb"), text);
        QStringList notes;
        for (const QString &box : Prompt::Script::texts())
            notes += box.left(box.indexOf(SummaryTail)).split('\n', Qt::SkipEmptyParts);
        return notes;
    };
    struct Case {
        const char *label;
        std::function<QStringList()> messages;
        QStringList expected;
    };
    // Each quote keeps at most 60 units and then "...". In the question window a record line keeps
    // its 80 columns plus 60 units more, which gives 140 units cut after a whole pair. The
    // validation cases check that a name made of END followed by no-break spaces is still refused
    // as END, and that a tab is named by its code point.
    const Case cases[] = {
        {"a long line after the END",
         [&] { return pasteNotes(head + joinLines(o2) + "END\n" + field + "\n"); },
         {"Line 8 '" + field.left(60) + "...' stands after the end of the THERMO data and was not read."}},
        {"a long run of lines after the END, its first cut inside a character",
         [&] { return pasteNotes(head + joinLines(o2) + "END\n" + oddField + "\n" + field + "\n"); },
         {"Lines 8 to 9 stand after the end of the THERMO data and were not read; line 8 reads '" +
          oddField.left(59) + "...'."}},
        {"an END with a long note that records follow",
         [&] { return pasteNotes(head + joinLines(o2) + "END " + field + "\n" + joinLines(h2)); },
         {"Line 7 '" + ("END " + field).left(60) +
          "...' ends the THERMO data, but records follow it: the line was passed over and the records after it "
          "were read."}},
        {"a long REACTIONS line where the END is missing",
         [&] { return pasteNotes(head + joinLines(o2) + "REACTIONS " + oddField.mid(1) + "\n"); },
         {"Line 7 '" + ("REACTIONS " + field).left(60) +
          "...' opens another block where the THERMO data have no END line; the THERMO data end before it."}},
        {"a record line of 100,000 characters in the question window",
         [&] {
             QList<QuestionSeen> seen;
             answerQuestion("Command1", &seen);
             Prompt::Script::answer(Prompt::No);
             QStringList lines = o2;
             lines[1] = field; // no record number in column 80
             paste(newDatabase("long.mdb"), joinLines(lines));
             return seen.isEmpty() ? QStringList() : QStringList{seen[0].message, seen[0].lines};
         },
         {RecordNumberMessage, CrLf + o2[0] + CrLf + field.left(80) + field.mid(80, 60) + "..." + CrLf + o2[2] +
                                  CrLf + o2[3] + CrLf}},
        {"validation of END followed by 100,000 no-break spaces",
         [&] {
             const Module1::ThermoValidation v = [&] {
                 TrmRecord r;
                 r.Species = "END" + QString(100000, QChar(0xA0));
                 r.N1 = 1;
                 r.Tmin = 300;
                 r.Tmax = 5000;
                 r.Tbound = 1000;
                 return Module1::ValidateThermoRecord(r, false);
             }();
             return QStringList{QString::number(v.code), v.message};
         },
         {"16", "The species name 'END' cannot be used: CHEMKIN text reads it as the end of a block, so no "
                "mechanism document or solver file could carry it."}},
        {"validation of a long name with a tab in it",
         [&] {
             TrmRecord r;
             r.Species = field + "\t" + field;
             r.N1 = 1;
             r.Tmin = 300;
             r.Tmax = 5000;
             r.Tbound = 1000;
             const Module1::ThermoValidation v = Module1::ValidateThermoRecord(r, false);
             return QStringList{QString::number(v.code), v.message};
         },
         {"4", "The species name contains forbidden symbol(s)   U+0009 (tab); delete the symbol(s)."}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        Prompt::Script::reset();
        const QStringList messages = c.messages();
        EXPECT_EQ(messages, c.expected);
        // Whatever the input's size, every message stays below 400 units.
        for (const QString &m : messages)
            EXPECT_LT(m.size(), 400);
    }
}
