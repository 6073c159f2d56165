// The start-up readers of "OPTIONS.txt" and "THERMOPath.txt", without windows.

#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "shell/FieldReader.h"
#include "shell/OptionsFile.h"
#include "shell/ThermoPathFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <support/TempProgram.h>

namespace {

// The 17 lines of a settings file as the options dialog writes them.
QList<QByteArray> optionLines() {
    return {"0",      "0",    "255", "16711680",    "1",        "\"\"",           "\"\"",         "\"\"",
            "\"\"",   "\"\"", "0",   "8.314462618", "1.987204", "6.02214076E+23", "1.380649E-23", "101.325",
            "2113664"};
}

// Every line gets its end, the last one too, so n lines give a file that ends with a line end.
// Passing "\n" or "\r" as end gives the other line-end forms.
QByteArray joined(const QList<QByteArray> &lines, const QByteArray &end = "\r\n") {
    QByteArray bytes;
    for (const QByteArray &line : lines)
        bytes += line + end;
    return bytes;
}

// Each global the reader can set gets a value no complete read produces, so a test can tell which
// lines a read reached before it stopped. ConcUnits is set to 5 only to show that a read leaves
// it.
void resetSettings() {
    Globals::InvalidColor = QVariant();
    Globals::SelSubsetColor = QVariant();
    Globals::OpenThermoAtStart = -7;
    Globals::RGasJ = Globals::RGasCal = Globals::AvogadroNumber = -1;
    Globals::BoltzmannCgs = Globals::AtmCgs = -1;
    Globals::MainBackColor = 0x8F8F8F;
    Globals::ElectronMass = -1;
    Globals::ConcUnits = 5;
}

class OptionsFileTest : public ::testing::Test {
protected:
    void SetUp() override { resetSettings(); }

    // Writes the bytes as OPTIONS.txt and clears applied, then runs the start-up reader. Its
    // callback records each colour offered to the window and answers with windowAccepts; the
    // reader's own result is returned.
    bool read(const QByteArray &bytes) {
        path = dir.path() + "/OPTIONS.txt";
        TempProgram::writeAll(path, bytes);
        applied.clear();
        // The lambda captures this, so windowAccepts is read at the moment the reader calls it,
        // not when read() starts.
        return OptionsFile::readStartUp(path, [this](long colour) {
            applied.append(colour);
            return windowAccepts;
        });
    }

    // The standard file with the given lines replaced, written as OPTIONS.txt with the settings
    // reset, for a case to read.
    void writeWith(const QList<std::pair<int, QByteArray>> &changed) {
        // Resetting here keeps one case's settings from leaking into the next case of a
        // table-driven loop.
        resetSettings();
        QList<QByteArray> lines = optionLines();
        for (const auto &[number, value] : changed)
            lines[number - 1] = value;
        path = dir.path() + "/OPTIONS.txt";
        TempProgram::writeAll(path, joined(lines));
    }

    QTemporaryDir dir;
    // The path of the last file written; tests that call readStartUp directly reuse it after
    // writeWith or read.
    QString path;
    // The colours passed to the window callback, in call order; empty means no colour was offered.
    QList<long> applied;
    bool windowAccepts = true;
};

TEST_F(OptionsFileTest, CompleteFileSetsEverySettingWhateverTheLineEnds) {
    for (const QByteArray &end : {QByteArray("\r\n"), QByteArray("\n"), QByteArray("\r")}) {
        // The hex form ("0d0a", "0a" or "0d") names the failing line end in the trace.
        SCOPED_TRACE(end.toHex().toStdString());
        resetSettings();
        ASSERT_TRUE(read(joined(optionLines(), end)));
        EXPECT_EQ(Globals::InvalidColor.toLongLong(), 255);
        EXPECT_EQ(Globals::SelSubsetColor.toLongLong(), 16711680);
        EXPECT_EQ(Globals::OpenThermoAtStart, 1);
        EXPECT_DOUBLE_EQ(Globals::RGasJ, 8.314462618);
        EXPECT_DOUBLE_EQ(Globals::RGasCal, 1.987204);
        EXPECT_DOUBLE_EQ(Globals::AvogadroNumber, 6.02214076E+23);
        // The Boltzmann constant is kept in cgs: J/K times 1E7 gives erg/K. One atmosphere,
        // 101.325 kPa, times 1E4 gives 1013250 dyn/cm².
        EXPECT_DOUBLE_EQ(Globals::BoltzmannCgs, 1.380649E-23 * 1E7);
        EXPECT_DOUBLE_EQ(Globals::AtmCgs, 101.325 * 1E4);
        EXPECT_EQ(Globals::MainBackColor, 2113664);
        EXPECT_EQ(applied, QList<long>{2113664});
        // The electron mass is not a line of the file; it is set only when a read completes, so it
        // marks success in the other tests.
        EXPECT_DOUBLE_EQ(Globals::ElectronMass, 0.00054858);
        // The result window's unit is the user's choice, not the file's: a read leaves it.
        EXPECT_EQ(Globals::ConcUnits, 5);
    }
}

TEST_F(OptionsFileTest, FileCutShortKeepsWhatWasReadBeforeTheCut) {
    QList<QByteArray> lines = optionLines();
    lines.removeLast();
    EXPECT_FALSE(read(joined(lines)));
    EXPECT_EQ(Globals::InvalidColor.toLongLong(), 255);
    EXPECT_EQ(Globals::OpenThermoAtStart, 1);
    EXPECT_DOUBLE_EQ(Globals::RGasJ, 8.314462618);
    EXPECT_DOUBLE_EQ(Globals::AtmCgs, 101.325 * 1E4);
    EXPECT_EQ(Globals::MainBackColor, 0x8F8F8F);
    EXPECT_TRUE(applied.isEmpty());
    EXPECT_DOUBLE_EQ(Globals::ElectronMass, -1);
    EXPECT_EQ(Globals::ConcUnits, 5);
}

TEST_F(OptionsFileTest, FieldOfTheWrongKindStopsAtItsLine) {
    struct Case {
        int line;
        QByteArray value;
    };
    // A failure at each kind of line: reserved number, switch, constant, colour. A decimal
    // comma splits its line in two fields, so the colour line ends up holding a decimal.
    const QList<Case> cases = {{1, "x"},       {5, "yes"},  {12, "abc"},     {13, "1,987204"},
                               {14, "1E+23x"}, {15, "inf"}, {17, "\"red\""}, {17, "1.5"}};
    // For each case the file is standard except for one line, so the read fails at that line and
    // everything after it keeps its marker.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        resetSettings();
        QList<QByteArray> lines = optionLines();
        lines[c.line - 1] = c.value;
        EXPECT_FALSE(read(joined(lines)));
        EXPECT_DOUBLE_EQ(Globals::ElectronMass, -1);
        if (c.line == 12) {
            EXPECT_EQ(Globals::OpenThermoAtStart, 1);
        }
        if (c.line <= 12) {
            EXPECT_DOUBLE_EQ(Globals::RGasCal, -1);
        }
    }
}

TEST_F(OptionsFileTest, ReservedLinesAcceptAnyOneField) {
    QList<QByteArray> lines = optionLines();
    lines[5] = "  \"a, quoted text\"  ";
    lines[7] = "plain words";
    lines[10] = "\"not a number\"";
    lines[2] = "  \"pink\""; // kept unconverted; only its users read it as a colour
    lines << "   "; // blank lines after the last one are no values
    ASSERT_TRUE(read(joined(lines)));
    EXPECT_EQ(Globals::InvalidColor.toString(), "pink");
    EXPECT_EQ(Globals::MainBackColor, 2113664);
}

TEST_F(OptionsFileTest, OverflowingProductIsAReadFailure) {
    QList<QByteArray> lines = optionLines();
    lines[14] = "1E+305";
    EXPECT_FALSE(read(joined(lines)));
    EXPECT_DOUBLE_EQ(Globals::AvogadroNumber, 6.02214076E+23);
    EXPECT_DOUBLE_EQ(Globals::BoltzmannCgs, -1);
}

TEST_F(OptionsFileTest, ColourTheWindowRefusesIsNotKept) {
    // -5 and 16777216 lie just outside 0 to 16777215 (0xFFFFFF), so the reader refuses them before
    // asking the window.
    for (const QByteArray &value : {QByteArray("-5"), QByteArray("16777216")}) {
        resetSettings();
        QList<QByteArray> lines = optionLines();
        lines[16] = value;
        EXPECT_FALSE(read(joined(lines)));
        EXPECT_TRUE(applied.isEmpty());
        EXPECT_EQ(Globals::MainBackColor, 0x8F8F8F);
    }
    resetSettings();
    // An in-range colour that the callback refuses also fails the read, and the electron mass
    // stays unset.
    windowAccepts = false;
    EXPECT_FALSE(read(joined(optionLines())));
    EXPECT_EQ(Globals::MainBackColor, 0x8F8F8F);
    EXPECT_DOUBLE_EQ(Globals::ElectronMass, -1);
}

// A constant no one could mean (zero, negative, another line's or another unit's value) is not
// taken: its standard value is, and the note names the line and what it held.
TEST_F(OptionsFileTest, ConstantsThatCannotBeRightGiveWayToTheStandardValues) {
    const QString start = "Invalid physical constant value in the 'OPTIONS.txt' file. ";
    const QString end = " Use the OPTIONS window to set correct values.";
    const struct {
        const char *name;
        QList<std::pair<int, QByteArray>> lines;
        QString note;
    } cases[] = {
        {"R zero", {{12, "0"}},
         "Line 12 holds 0 for the gas constant in J/(K mol); the standard value 8.314462618 is used."},
        {"negative atmosphere", {{16, "-101.325"}},
         "Line 16 holds -101.325 for one standard atmosphere in kPa; the standard value 101.325 is used."},
        {"a line shifted", {{12, "1.987"}, {14, "1.38E-23"}},
         "Line 12 holds 1.987 for the gas constant in J/(K mol); the standard value 8.314462618 is used. "
         "Line 14 holds 1.38E-23 for the Avogadro constant in 1/mol; the standard value 6.02214076E+23 is used."},
        {"Boltzmann in erg/K", {{15, "1.380649E-16"}},
         "Line 15 holds 1.380649E-16 for the Boltzmann constant in J/K; the standard value 1.380649E-23 is used."},
        {"revised values within the band", {{12, "8.3145"}, {13, "1.98588"}, {16, "100"}}, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        writeWith(c.lines);
        // The reader must overwrite the note, even with an empty string, when no constant is
        // refused.
        QString note = "stale";
        // With no callback the colour is still kept, as the check on MainBackColor at the end of
        // each case shows.
        ASSERT_TRUE(OptionsFile::readStartUp(path, nullptr, &note));
        EXPECT_EQ(note, c.note.isEmpty() ? QString() : start + c.note + end);
        const double expected[] = {8.314462618, 1.987204, 6.02214076E+23, 1.380649E-23 * 1E7, 101.325 * 1E4};
        const double got[] = {Globals::RGasJ, Globals::RGasCal, Globals::AvogadroNumber, Globals::BoltzmannCgs,
                              Globals::AtmCgs};
        for (int i = 0; i < 5; ++i) {
            bool given = false;
            for (const auto &line : c.lines)
                given = given || (line.first == 12 + i && c.note.isEmpty());
            if (!given) {
                EXPECT_DOUBLE_EQ(got[i], expected[i]) << "line " << 12 + i;
            }
        }
        EXPECT_EQ(Globals::MainBackColor, 2113664) << "the lines after a refused constant are read";
    }
    // Values within the band are taken as they stand.
    EXPECT_DOUBLE_EQ(Globals::RGasJ, 8.3145);
    // After the loop the globals hold the last case's values, the in-band revisions, so these
    // checks see those values taken unchanged.
    EXPECT_DOUBLE_EQ(Globals::AtmCgs, 100 * 1E4);
}

// Lines after the 17th are a user's own: neither reader reads them, whatever they hold.
TEST_F(OptionsFileTest, LinesAfterTheSeventeenthAreNotRead) {
    const QByteArray notes[] = {"edited 2024-03-07 for the lab PC", "\"a text never closed",
                                "\"quoted\" and words, 3, 4", "8.3145"};
    for (const QByteArray &note : notes) {
        SCOPED_TRACE(note.toStdString());
        resetSettings();
        QList<QByteArray> lines = optionLines();
        lines[11] = "8.3145";
        lines << note << "" << "second note";
        QString fault = "stale";
        path = dir.path() + "/OPTIONS.txt";
        TempProgram::writeAll(path, joined(lines));
        // The fourth argument receives the fault text; "stale" must come back empty when the read
        // succeeds.
        ASSERT_TRUE(OptionsFile::readStartUp(path, nullptr, nullptr, &fault));
        EXPECT_EQ(fault, QString());
        EXPECT_DOUBLE_EQ(Globals::RGasJ, 8.3145);
        EXPECT_EQ(Globals::MainBackColor, 2113664);
        EXPECT_DOUBLE_EQ(Globals::ElectronMass, 0.00054858);
        const OptionsFile::DialogValues values = OptionsFile::readForDialog(path);
        // An empty standardLines means the dialog substituted no standard value for any line.
        EXPECT_EQ(values.standardLines, QList<int>());
        EXPECT_DOUBLE_EQ(values.constants[0], 8.3145);
        EXPECT_EQ(values.MainBackColor, 2113664);
    }
}

// The reading stops at the first line it cannot use, keeps what came before, and names that line
// and what it holds: never a later line.
TEST_F(OptionsFileTest, FaultNamesTheLineWhereTheReadingStopped) {
    const QString colour = "which is not a colour (a whole number from 0 to 16777215).";
    const struct {
        const char *name;
        QList<std::pair<int, QByteArray>> lines;
        QString fault;
        long openThermo; // line 5 as the reading leaves it
    } cases[] = {
        {"a damaged reserved line", {{8, "\"abc"}}, "Line 8: the text '\"abc' is not closed by a double quote.", 1},
        {"a wrong kind before a damaged line", {{5, "yes"}, {8, "\"abc"}},
         "Line 5 holds 'yes', which is not a whole number.", -7},
        {"two values before a damaged line", {{4, "1, 2"}, {9, "\"x\" y"}}, "Line 4 holds more than one value.", -7},
        {"words on a reserved number line", {{1, "abc"}}, "Line 1 holds 'abc', which is not a whole number.", -7},
        {"a quoted text on a number line", {{2, "  \"12 px\" "}}, "Line 2 holds '\"12 px\"', which is not a whole number.",
         -7},
        {"a blank switch line", {{5, "   "}}, "Line 5 is blank; it should hold a whole number.", -7},
        {"a blank constant line", {{13, ""}}, "Line 13 is blank; it should hold a decimal number.", 1},
        {"a unit after a constant", {{14, "6.02214076E+23 1/mol"}},
         "Line 14 holds '6.02214076E+23 1/mol', which is not a decimal number.", 1},
        {"a constant too large once in the program's units", {{15, "1E+305"}},
         "Line 15 holds '1E+305', a number too large for the program to use.", 1},
        {"a colour's name", {{17, "grey"}}, "Line 17 holds 'grey', " + colour, 1},
        {"a colour beyond white", {{17, "16777216"}}, "Line 17 holds '16777216', " + colour, 1},
        {"a long value, quoted to 60 characters", {{1, QByteArray(70, 'x')}},
         "Line 1 holds '" + QString(60, 'x') + "...', which is not a whole number.", -7},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        writeWith(c.lines);
        QString fault = "stale";
        EXPECT_FALSE(OptionsFile::readStartUp(path, nullptr, nullptr, &fault));
        EXPECT_EQ(fault.toStdString(), c.fault.toStdString());
        EXPECT_EQ(Globals::OpenThermoAtStart, c.openThermo);
        if (c.lines.first().first > 3) {
            EXPECT_EQ(Globals::InvalidColor.toLongLong(), 255) << "line 3 was read";
        }
    }

    // A file cut short names the first line it lacks.
    const struct {
        QByteArray bytes;
        QString fault;
    } cut[] = {
        {joined(optionLines().mid(0, 16)), "Line 17 is missing: the file ends after line 16."},
        {joined(optionLines().mid(0, 3)), "Line 4 is missing: the file ends after line 3."},
        {"", "Line 1 is missing: the file is empty."},
    };
    for (const auto &c : cut) {
        SCOPED_TRACE(c.fault.toStdString());
        // This rewrites the path left by the last writeWith, so the cut files replace OPTIONS.txt
        // in place.
        TempProgram::writeAll(path, c.bytes);
        QString fault;
        EXPECT_FALSE(OptionsFile::readStartUp(path, nullptr, nullptr, &fault));
        EXPECT_EQ(fault.toStdString(), c.fault.toStdString());
    }

    // A colour the window does not take is named as such.
    resetSettings();
    TempProgram::writeAll(path, joined(optionLines()));
    QString fault;
    EXPECT_FALSE(OptionsFile::readStartUp(path, [](long) { return false; }, nullptr, &fault));
    EXPECT_EQ(fault, "Line 17 holds '2113664', a colour the main window does not take.");
}

// The dialog shows each line as the start-up takes it: a quoted number is a number.
TEST_F(OptionsFileTest, DialogReadsEveryLineAsTheStartUpDoes) {
    QList<QByteArray> lines = optionLines();
    lines[0] = "\"3\"";
    lines[2] = "\"65280\"";
    lines[4] = " \"0\" ";
    lines[11] = "\"8.3145\"";
    lines[16] = "\"9408399\"";
    ASSERT_TRUE(read(joined(lines)));
    EXPECT_EQ(Globals::InvalidColor.toString(), "65280");
    EXPECT_DOUBLE_EQ(Globals::RGasJ, 8.3145);
    EXPECT_EQ(Globals::OpenThermoAtStart, 0);
    const OptionsFile::DialogValues values = OptionsFile::readForDialog(path);
    EXPECT_EQ(values.standardLines, QList<int>());
    EXPECT_EQ(values.line1, 3);
    EXPECT_EQ(values.InvalidColor, 65280);
    EXPECT_EQ(values.OpenThermoAtStart, 0);
    EXPECT_DOUBLE_EQ(values.constants[0], 8.3145);
    EXPECT_EQ(values.MainBackColor, 9408399);

    // What neither can use: the start-up stops there, the dialog shows the standard value.
    lines[2] = "\"pink\"";
    lines[12] = "\"1.98 cal\"";
    TempProgram::writeAll(path, joined(lines));
    const OptionsFile::DialogValues standard = OptionsFile::readForDialog(path);
    EXPECT_EQ(standard.standardLines, QList<int>({3, 13}));
    EXPECT_EQ(standard.InvalidColor, 255);
    EXPECT_DOUBLE_EQ(standard.constants[1], 1.987204);
}

// The note quotes a refused constant as every message quotes a refused text.
TEST_F(OptionsFileTest, RefusedConstantIsQuotedToSixtyCharacters) {
    QList<QByteArray> lines = optionLines();
    // A positive value of 93 characters, far below the band, so it is refused; the note quotes its
    // first 60 characters and then "...".
    const QByteArray tiny = "0." + QByteArray(90, '0') + "1";
    lines[11] = tiny;
    path = dir.path() + "/OPTIONS.txt";
    TempProgram::writeAll(path, joined(lines));
    QString note;
    ASSERT_TRUE(OptionsFile::readStartUp(path, nullptr, &note));
    EXPECT_EQ(note, "Invalid physical constant value in the 'OPTIONS.txt' file. Line 12 holds " +
                        QString::fromLatin1(tiny.left(60)) +
                        "... for the gas constant in J/(K mol); the standard value 8.314462618 is used. Use the "
                        "OPTIONS window to set correct values.");
}

TEST_F(OptionsFileTest, MissingFileChangesNothing) {
    // Without a file the read fails at once, and both markers stay as resetSettings left them.
    EXPECT_FALSE(OptionsFile::readStartUp(dir.path() + "/none.txt", nullptr));
    EXPECT_EQ(Globals::OpenThermoAtStart, -7);
    EXPECT_FALSE(Globals::InvalidColor.isValid());
}

TEST(FieldReader, QuotedTextsAndTokens) {
    // Commas and line ends both separate fields. The comma before "\r\n" leaves the empty field 2,
    // '""' is a quoted empty field 3, the blank line gives the unquoted empty field 4, and
    // "-3.5E-2" is field 5.
    const auto fields = FieldReader::parse("  \"a, b\" , 12 ,\r\n\"\"\n   \r-3.5E-2");
    ASSERT_EQ(fields.size(), 6);
    EXPECT_EQ(fields[0].text, "a, b");
    EXPECT_TRUE(fields[0].quoted);
    EXPECT_EQ(fields[1].text, "12");
    EXPECT_EQ(fields[2].text, "");
    EXPECT_TRUE(fields[3].quoted);
    EXPECT_EQ(fields[3].text, "");
    EXPECT_EQ(fields[4].text, "");
    EXPECT_FALSE(fields[4].quoted);
    EXPECT_DOUBLE_EQ(*FieldReader::decimalNumber(fields[5]), -0.035);
    // 3000000000 exceeds the 32-bit limit 2147483647, and a thousands comma is not part of a whole
    // number.
    EXPECT_FALSE(FieldReader::wholeNumber({"3000000000", false}).has_value());
    EXPECT_FALSE(FieldReader::wholeNumber({"1,000", false}).has_value());
}

TEST(ThermoPathFile, ReadsThePathAndNothingAfterIt) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/THERMOPath.txt";
    const struct {
        const char *name;
        QByteArray bytes;
        QString result; // the path read, or the refusal
    } cases[] = {
        {"as written", "\"/data/my thermo, v2.mdb\"\r\n", "/data/my thermo, v2.mdb"},
        {"a note line after the path", "\"/data/a.mdb\"\r\nmoved from the old PC, 2024\r\n", "/data/a.mdb"},
        {"a second path after it", "\"/data/a.mdb\"\r\n\"/data/b.mdb\"\r\n", "/data/a.mdb"},
        {"a damaged line after it", "\"/data/a.mdb\"\n\"never closed\n", "/data/a.mdb"},
        {"blank lines before the path", "\r\n   \r\n  \"/data/a.mdb\"  \r\n", "/data/a.mdb"},
        {"an empty value after a comma", "\"/data/a.mdb\",\r\n", "/data/a.mdb"},
        {"without quotes", "  /data/a, b.mdb \r\n", "/data/a, b.mdb"},
        // Written as an input field: the comma after the path opens an empty field.
        {"without quotes, an empty field after it", "/data/THERMO lab.mdb,\r\n", "/data/THERMO lab.mdb"},
        {"without quotes, empty fields and blanks after it", "  /data/a, b.mdb , ,\t\r\n", "/data/a, b.mdb"},
        {"a line of commas before the path", " ,\r\n/data/a.mdb,\r\n", "/data/a.mdb"},
        {"not closed, after a blank line", "\r\n\"/data/a.mdb\r\n",
         "The file 'THERMOPath.txt' cannot be read. Line 2: the path '/data/a.mdb' is not closed by a double quote."},
        {"words after the closing quote", "\"/data/6\" samples/a.mdb\r\n",
         "The file 'THERMOPath.txt' cannot be read. Line 1: 'samples/a.mdb' follows the closing double quote of "
         "the path."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempProgram::writeAll(path, c.bytes);
        QString result;
        // A refusal is thrown as QuorvelError; catching it turns its description into the result,
        // so one table checks both paths and refusals.
        try {
            result = ThermoPathFile::read(path);
        } catch (const QuorvelError &e) {
            result = e.description();
        }
        EXPECT_EQ(result, c.result);
    }
    // A missing file is thrown as an error rather than returned as an empty path.
    EXPECT_THROW(ThermoPathFile::read(dir.path() + "/missing.txt"), QuorvelError);
}

// What the connection writes, the next start reads back, whatever the folder is called.
TEST(ThermoPathFile, EveryPathTheWriterWritesReadsBack) {
    QTemporaryDir dir;
    const QString file = dir.path() + "/THERMOPath.txt";
    // Quotes at either end or doubled, commas, a tab, letters beyond ASCII and blanks at either
    // end are all kinds of path the file format must carry unchanged.
    const QString paths[] = {
        "/data/6\" samples/THERMO.mdb",  "/data/a, b/\"quoted\", too.mdb", "/data/Größe ñ/数据 ☃.mdb",
        "/data/ lab folder /THERMO.mdb ", "\"/data/x.mdb",                    "/data/x.mdb\"",
        "/data/\"\"/x.mdb",               "/data/tab\there/x.mdb",
    };
    for (const QString &path : paths) {
        SCOPED_TRACE(path.toStdString());
        // Each write replaces the file, so every read sees only the path just written.
        ThermoPathFile::write(file, path);
        EXPECT_EQ(ThermoPathFile::read(file), path);
        EXPECT_FALSE(ThermoPathFile::fillEmpty(file, "/opt/q/THERMO_h2.mdb")) << "a path is kept";
        EXPECT_EQ(ThermoPathFile::read(file), path);
    }
}

TEST(ThermoPathFile, EmptyValueIsReplacedByTheDefaultInQuotes) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/THERMOPath.txt";
    const QString fallback = "/opt/q/QuickStart/THERMO_h2.mdb";
    // Each content holds no field with text: empty, blanks only, a quoted blank or commas.
    // fillEmpty returns true and rewrites the whole file as the quoted fallback with "\r\n".
    for (const QByteArray &content : {QByteArray(), QByteArray("    "), QByteArray("   \r\n"), QByteArray("\"\"\r\n"),
                                      QByteArray("\"   \"\n"), QByteArray(",\r\n"), QByteArray(" , ,\r\n")}) {
        SCOPED_TRACE(content.toStdString());
        TempProgram::writeAll(path, content);
        EXPECT_TRUE(ThermoPathFile::fillEmpty(path, fallback));
        EXPECT_EQ(TempProgram::readAll(path), "\"/opt/q/QuickStart/THERMO_h2.mdb\"\r\n");
    }
    const QByteArray kept = "\"/elsewhere/THERMO.mdb\"\n";
    TempProgram::writeAll(path, kept);
    // A file that holds a path is left byte for byte, its "\n" line end included, and false is
    // returned.
    EXPECT_FALSE(ThermoPathFile::fillEmpty(path, fallback));
    EXPECT_EQ(TempProgram::readAll(path), kept);
}

} // namespace
