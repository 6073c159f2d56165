// The run dialog's two readers, the solver file and the settings file SolverData.txt: every count
// and block read whole or refused naming its line, whole-number lines refused when they are not
// whole, and every quote of a refused text cut to 60 characters.

#include "SolverRunDialogFixture.h"

#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

class SolverRunReadersTest : public SolverRunDialogFixture {
protected:
    QString settingsPath() const { return program->assist(QStringLiteral("SolverData.txt")); }

    // The display file with its lines edited (index = line number - 1), CR LF as written.
    QString editedDisplayFile(const std::function<void(QStringList &)> &edit) const {
        const QString path = displayFile();
        QStringList lines = fileLines(path);
        edit(lines);
        TempProgram::writeAll(path, (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
        return path;
    }

    // The settings file with line 1, the lines 15 and 16 and the lines after them given.
    static QByteArray settings(const QString &first, const QString &adiabatic = QStringLiteral("True"),
                               const QString &pressure = QStringLiteral("True"), const QString &more = QString()) {
        return (first + "\r\n/x\r\n1\r\n1000\r\n200\r\n6000\r\n0\r\n1.E+00\r\n1.E-10\r\n1.E-06\r\n1.E-15\r\n1000\r\n1\r\n"
                        "1000\r\n" +
                adiabatic + "\r\n" + pressure + "\r\n" + more)
            .toUtf8();
    }

    // The messages of opening the dialog on the file and, with settings given, of "Enter" on them.
    QStringList messages(const QString &path, const QByteArray &settingsFile = QByteArray()) {
        Prompt::Script::reset();
        SOL_RUN *dialog = open(path);
        if (!settingsFile.isEmpty()) {
            TempProgram::writeAll(settingsPath(), settingsFile);
            dialog->Command6->setEnabled(true);
            dialog->Command6->click();
        }
        return Prompt::Script::texts();
    }

    void closeDialog() {
        SOL_RUN::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// Lines that must hold whole numbers (the counts, the mode, steps, lines and Delta N) name their line
// and setting when they do not; a number with a fraction is refused, never rounded into a count the
// solver program would then refuse.
TEST_F(SolverRunReadersTest, WholeNumberLinesAreRefusedNamingTheLineAndTheSetting) {
    const struct {
        int line;
        const char *text;
        QString message;
    } cases[] = {
        {10, " abc !Species", "Line 10 of the solver file (Number of species): Type mismatch: 'abc' is not a number."},
        {11, " abc !Reactions",
         "Line 11 of the solver file (Number of reactions): Type mismatch: 'abc' is not a number."},
        {15, " abc !Temperature Mode",
         "Line 15 of the solver file (Temperature mode): Type mismatch: 'abc' is not a number."},
        {10, " 5.4 !Species", "Line 10 of the solver file (Number of species): '5.4' is not a whole number."},
        {10, " 4.5 !Species", "Line 10 of the solver file (Number of species): '4.5' is not a whole number."},
        {11, " 2.4 !Reactions", "Line 11 of the solver file (Number of reactions): '2.4' is not a whole number."},
        {15, " 1.5 !Temperature Mode", "Line 15 of the solver file (Temperature mode): '1.5' is not a whole number."},
        {22, " 1000.5 !Maximum number of steps",
         "Line 22 of the solver file (Maximum number of computed steps): '1000.5' is not a whole number."},
        {27, " many !Maximum number of output lines",
         "Line 27 of the solver file (Maximum number of output lines): Type mismatch: 'many' is not a number."},
        {28, " 1.5 !Delta N", "Line 28 of the solver file (Step of point representation): '1.5' is not a whole number."},
        {10, " 3E10 !Species",
         "Line 10 of the solver file (Number of species): Overflow: 30000000000 is too large for a whole number."},
    };
    for (const auto &c : cases) {
        const QString path = editedDisplayFile([&](QStringList &l) { l[c.line - 1] = QString::fromLatin1(c.text); });
        EXPECT_EQ(messages(path).join('|').toStdString(), ("Sol#304. " + c.message).toStdString()) << c.text;
        EXPECT_EQ(SOL_RUN::loaded()->GridEX1->rowCount(), 0) << c.text;
        closeDialog();
    }
    // Whole numbers written with a point or an exponent are whole.
    const QString path = editedDisplayFile([](QStringList &l) {
        l[9] = " 5.0 !Species";
        l[14] = " 2.E+00 !Temperature Mode";
    });
    const QStringList shown = messages(path);
    EXPECT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
    EXPECT_EQ(SOL_RUN::loaded()->GridEX1->rowCount(), 5);
    EXPECT_TRUE(SOL_RUN::loaded()->Option4->isChecked());
}

// Where either reader meets the end of its file, an end marker or a line past its count, it reads the
// part whole or refuses naming the line; it never keeps the part before and drops the rest. (The
// solver file's block counts in either direction are the rows of
// SolverRunDialogTest.CountsThatDisagreeWithTheBlocksAreRefusedNamingTheLine.)
TEST_F(SolverRunReadersTest, EachReaderReadsEveryPartWholeOrNamesTheLine) {
    const QString noFile;
    const struct {
        const char *what;
        std::function<QString()> file;
        QByteArray settingsFile; // empty: the solver file alone
        QString message;         // empty: read without a word
        QStringList fractions;   // the cells after a settings file was read
    } cases[] = {
        // The solver file.
        {"a file that ends among the run parameters",
         [this] { return editedDisplayFile([](QStringList &l) { l = l.mid(0, 20); }); }, {},
         "Sol#304. The solver file ends at line 20, before line 21 that it needs.", {}},
        {"a mode line that names no mode",
         [this] {
             return editedDisplayFile([](QStringList &l) { l[14] = " 7 !Temperature Mode"; });
         },
         {}, "Sol#304. Line 15 of the solver file (Temperature mode): 7 is not 0, 1, 2 or 3.", {}},
        {"an End among the coefficient lines of a species",
         [this] { return editedDisplayFile([](QStringList &l) { l[40] = " End"; }); }, {},
         "Sol#304. Line 41 of the solver file: an \" End\" inside species 2 of the THERMO block, whose four lines "
         "begin at line 39; line 10 gives 5 species.",
         {}},
        {"the THERMO block's End inside the last species",
         [this] { return editedDisplayFile([](QStringList &l) { l.remove(52, 2); }); }, {},
         "Sol#304. Line 53 of the solver file: an \" End\" inside species 5 of the THERMO block, whose four lines "
         "begin at line 51; line 10 gives 5 species.",
         {}},
        // The settings file.
        {"fraction lines past the count of line 1", [this] { return displayFile(); },
         settings("15", "True", "True", "H2 0.5\r\nO2 0.25\r\n"),
         "Sol#304-1. Setting isn't saved or an error occurs: line 1 (Number of entries) gives 15 entries after the "
         "file path, the file holds 16.",
         {}},
        {"fewer fraction lines than the count of line 1", [this] { return displayFile(); },
         settings("17", "True", "True", "H2 0.5\r\n"),
         "Sol#304-1. Setting isn't saved or an error occurs: line 1 (Number of entries) gives 17 entries after the "
         "file path, the file holds 15.",
         {}},
        {"a count with a fraction", [this] { return displayFile(); },
         settings("15.4", "True", "True", "H2 0.5\r\n"),
         "Sol#304-1 Line 1 (Number of entries): '15.4' is not a whole number.", {}},
        {"blank lines after the last entry", [this] { return displayFile(); },
         settings("16", "True", "True", "H2 0.5\r\nO2 0.25\r\n\r\n  \r\n"), QString(),
         {"", "5.E-01", "", "2.5E-01", ""}},
    };
    for (const auto &c : cases) {
        QFile::remove(settingsPath());
        const QStringList shown = messages(c.file(), c.settingsFile);
        if (c.message.isEmpty())
            EXPECT_TRUE(shown.isEmpty()) << c.what << ": " << shown.join('|').toStdString();
        else
            EXPECT_EQ(shown, QStringList{c.message}) << c.what;
        SOL_RUN *dialog = SOL_RUN::loaded();
        if (c.settingsFile.isEmpty()) {
            EXPECT_EQ(dialog->GridEX1->rowCount(), 0) << c.what;
            // No species goes into a file the dialog does not hold.
            Prompt::Script::reset();
            EXPECT_FALSE(dialog->addSpecies(QStringLiteral("N2"))) << c.what;
            EXPECT_EQ(Prompt::Script::texts(),
                      QStringList{"The solver file was not read; no species can be added to it."})
                << c.what;
        } else {
            EXPECT_EQ(dialog->Command6->isEnabled(), c.message.isEmpty()) << c.what;
            // A refused file leaves the fractions as they were: every cell empty.
            EXPECT_EQ(fractionCells(dialog), c.fractions.isEmpty() ? QStringList(5, QString()) : c.fractions)
                << c.what;
        }
        closeDialog();
    }
}

// Every refusal of the two readers and of "Add species" that quotes what it refuses quotes at most 60
// characters of it and then "...", cut between characters, so a field of 100,000 characters gives a
// message of a few lines.
TEST_F(SolverRunReadersTest, EveryQuoteOfARefusedFieldIsCutAtSixtyCharacters) {
    QString field;
    for (int k = 0; k < 50000; ++k)
        field += QStringLiteral("é漢");
    ASSERT_EQ(field.size(), 100000);
    const QString quote = QLatin1Char('\'') + field.left(60) + QStringLiteral("...'");
    const auto line = [&](int number, const QString &text) {
        return [=, this] {
            return editedDisplayFile([&](QStringList &l) { l[number - 1] = text; });
        };
    };
    const auto display = [this] { return displayFile(); };
    const struct {
        const char *what;
        std::function<QString()> file;
        QByteArray settingsFile;
        QString message;
    } cases[] = {
        {"a count of the solver file", line(10, " " + field + " !Species"), {},
         "Sol#304. Line 10 of the solver file (Number of species): Type mismatch: " + quote + " is not a number."},
        {"the steps of the solver file", line(22, " " + field + " !Maximum number of steps"), {},
         "Sol#304. Line 22 of the solver file (Maximum number of computed steps): Type mismatch: " + quote +
             " is not a number."},
        {"a value line without its '!'", line(16, field), {},
         "Sol#304. Line 16 of the solver file holds no '!': " + quote},
        {"the THERMO heading", line(34, field), {},
         "Sol#304. Line 34 of the solver file: \" THERMO\" expected, found " + quote + "."},
        {"the THERMO block's End", line(55, field), {},
         "Sol#304. Line 55 of the solver file: line 10 gives 5 species, the THERMO block holds more; \" End\" "
         "expected, found " +
             quote + "."},
        {"the Reactions heading", line(57, field), {},
         "Sol#304. Line 57 of the solver file: \" Reactions\" expected, found " + quote + "."},
        {"the settings' count", display, settings(field),
         "Sol#304-1 Line 1 (Number of entries): Type mismatch: " + quote + " is not a number."},
        {"the settings' Adiabatic", display, settings("14", field),
         "Sol#304-1 Line 15 (Adiabatic): Type mismatch: " + quote + " is not True or False."},
        {"the settings' Constant Pressure", display, settings("14", "True", field),
         "Sol#304-1 Line 16 (Constant Pressure): Type mismatch: " + quote + " is not True or False."},
    };
    for (const auto &c : cases) {
        QFile::remove(settingsPath());
        const QStringList shown = messages(c.file(), c.settingsFile);
        ASSERT_EQ(shown.size(), 1) << c.what;
        EXPECT_EQ(shown[0], c.message) << c.what;
        EXPECT_LT(shown[0].size(), 200) << c.what;
        closeDialog();
    }

    // "Add species" on a name that no THERMO species has.
    const QString thermo = thermoDatabase(QStringLiteral("thermo.mdb"), {TestSpecies{"N2", "N2"}});
    const QString path = editedDisplayFile([&](QStringList &l) { l[5] = " THERMO Database: " + thermo; });
    Prompt::Script::reset();
    SOL_RUN *dialog = open(path);
    ASSERT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join('|').toStdString();
    EXPECT_FALSE(dialog->addSpecies(field));
    EXPECT_EQ(Prompt::Script::texts(),
              QStringList{"The species " + quote + " is not a valid species of the THERMO table; it cannot be added."});
    EXPECT_EQ(dialog->SpeciesCount, 5);
}

} // namespace
