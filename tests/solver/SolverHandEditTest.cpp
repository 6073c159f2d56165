// Hand edits of a THERMO coefficient line of a solver file the workbench wrote, whose lines carry
// the exact values after column 75: the run takes what the user typed (the exact values where the
// columns are still the writer's text of them, else the columns) and says which line's exact values
// it passed over; text after column 75 that is no set of exact values passes as it always did. The
// result window reads every line by the same rule, so it computes with what the run used.

#include "SolverFixture.h"
#include "SolverOldDigits.h"
#include "SolverResultFiles.h"

#include "functions/SolverThermoLines.h"
#include "solver/SolverResults.h"
#include "solverprogram/SolverFailure.h"
#include "solverprogram/SolverInput.h"
#include "solverprogram/SolverRun.h"

#include <functional>
#include <sstream>

namespace {

// H2's A1 and O2's A6 with more digits than the columns keep, OH's weight with the electron's
// sixth decimal: their lines carry the exact values.
constexpr double H2A1 = 3.337279204;
constexpr double O2A6 = -1088.457721;
constexpr double OHWeight = 17.006791421;

class SolverHandEditTest : public SolverFixture {
protected:
    void SetUp() override {
        SolverFixture::SetUp();
        SolverResultFiles::setReaderConstants();
        QList<TestSpecies> species = SolverOldDigits::species();
        for (TestSpecies &s : species) {
            if (s.name == QLatin1String("H2"))
                s.a[0] = H2A1;
            else if (s.name == QLatin1String("O2"))
                s.a[5] = O2A6;
            else if (s.name == QLatin1String("OH"))
                s.MW = OHWeight;
        }
        const QString thermo = thermoDatabase(QStringLiteral("THERMO_edit.mdb"), species);
        const QString database = reactionDatabase(QStringLiteral("edit.mdb"), SolverOldDigits::reactions());
        MechanismSelection::select(database, QStringLiteral(" * FROM [Reactions] ORDER BY Num;"), thermo);
        SOL_Module::clearSolverTables();
        SOL_Module::loadSolverSpecies(thermo);
        SOL_Module::loadSolverReactions(database);
        const QByteArray text = SOL_Module::solverFileText(QStringLiteral("THERMO_edit.mdb"), QStringLiteral("edit.mdb"),
                                                           QDateTime(QDate(2024, 3, 7), QTime(9, 5, 2)))
                                    .toUtf8();
        lines = SolverOldDigits::withRun(text).split('\n');
    }

    // The line number (from 1) of coefficient line row (0..2) of the species.
    long lineOf(const char *name, int row) const {
        for (qsizetype k = 34; k + 3 < lines.size(); k += 4)
            if (lines[k].mid(6, 16).trimmed() == name)
                return long(k + 2 + row);
        ADD_FAILURE() << name << " not found";
        return 1;
    }

    QList<QByteArray> lines; // each with its "\r"
};

// The line without its "\r".
QByteArray bare(const QByteArray &line) { return line.endsWith('\r') ? line.chopped(1) : line; }

// The line with field f (0..4) typed over: text right-aligned in its 15 columns.
std::function<QByteArray(const QByteArray &)> typeField(int f, const char *text) {
    return [f, text](const QByteArray &line) {
        return line.left(15 * f) + QByteArray(text).rightJustified(15, ' ') + line.mid(15 * f + 15);
    };
}

// The line with its exact value k (0..4) after column 75 replaced.
std::function<QByteArray(const QByteArray &)> typeExact(int k, const char *text) {
    return [k, text](const QByteArray &line) {
        QList<QByteArray> exact = line.mid(77).split(' ');
        exact[k] = text;
        return line.left(77) + exact.join(' ');
    };
}

// The line with its text after column 75 replaced.
std::function<QByteArray(const QByteArray &)> after75(const char *text) {
    return [text](const QByteArray &line) { return line.left(75) + text; };
}

// The line with text added at its end.
std::function<QByteArray(const QByteArray &)> appended(const char *text) {
    return [text](const QByteArray &line) { return line + text; };
}

// A species value as the solver program's reader and the result window's reader hold it.
double programValue(const SolverInput &input, int species, int index) {
    const SpeciesInput &s = input.species[std::size_t(species - 1)];
    return index < 14 ? s.nasa.a[std::size_t(index)] : s.W;
}

TEST_F(SolverHandEditTest, AHandEditOfACoefficientLineRunsAsTypedOrIsNamed) {
    const char *const passed = "; the run takes the columns as typed and passes over the exact values after "
                               "column 75.";
    struct Case {
        const char *what;
        const char *species;
        int number; // of the species in the file
        int row;
        std::function<QByteArray(const QByteArray &)> edit;
        int field;       // 0..4 of the row
        double expected; // what the run takes for it
        std::string note; // the note after "Note: line N (species ...)", or empty for none
    };
    const Case cases[] = {
        {"as written", "H2", 3, 0, {}, 0, H2A1, ""},
        {"the column value rounded", "H2", 3, 0, typeField(0, "3.34"), 0, 3.34,
         "its columns hold A1 \"3.34\" (the exact value 3.337279204E+00)"},
        {"the column value shortened", "H2", 3, 0, typeField(0, "3.3372792E+00"), 0, 3.3372792,
         "its columns hold A1 \"3.3372792E+00\" (the exact value 3.337279204E+00)"},
        {"the column value's last digit changed", "H2", 3, 0, typeField(0, "3.33727921E+00"), 0, 3.33727921,
         "its columns hold A1 \"3.33727921E+00\" (the exact value 3.337279204E+00)"},
        {"the column value at the midpoint of its last digit", "H2", 3, 0, typeField(0, "3.337279205E+00"), 0,
         3.337279205, "its columns hold A1 \"3.337279205E+00\" (the exact value 3.337279204E+00)"},
        {"the column value typed as the writer writes another number", "O2", 8, 1, typeField(0, "-1.10000000E+03"),
         0, -1100, "its columns hold A6 \"-1.10000000E+03\" (the exact value -1.088457721E+03)"},
        {"A6 typed short", "O2", 8, 1, typeField(0, "-1.1E+03"), 0, -1100,
         "its columns hold A6 \"-1.1E+03\" (the exact value -1.088457721E+03)"},
        {"the weight typed over", "OH", 9, 2, typeField(4, "17.00734"), 4, 17.00734,
         "its columns hold the molecular weight \"17.00734\" (the exact value 1.7006791421E+01)"},
        {"an exact value changed within its columns' text", "H2", 3, 0, typeExact(0, "3.3372792041E+00"), 0,
         3.3372792041, ""},
        {"an exact value changed beyond its columns' text", "H2", 3, 0, typeExact(0, "3.437279204E+00"), 0,
         3.3372792,
         "its columns hold A1 \"3.33727920E+00\" (the exact value 3.437279204E+00)"},
        {"a NASA line number in column 80 over the exact values", "H2", 3, 0, after75("    2"), 0, 3.3372792, ""},
        {"a tab and a digit over the exact values", "H2", 3, 0, after75("\t2"), 0, 3.3372792, ""},
        {"a note over the exact values", "H2", 3, 0, after75("  ! checked"), 0, 3.3372792, ""},
        {"a note after the exact values", "H2", 3, 0, appended("  ! checked"), 0, H2A1, ""},
        {"a NASA line number after the exact values", "H2", 3, 0, appended("    2"), 0, H2A1, ""},
        {"a tab and a digit on a line without exact values", "H2", 3, 1, appended("\t2"), 2, 2.34433112, ""},
        {"a note on a line without exact values", "H2", 3, 1, appended("  ! checked"), 2, 2.34433112, ""},
    };
    const std::string path = program->file(QStringLiteral("SOLTMP.txt")).toStdString();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const long number = lineOf(c.species, c.row);
        QList<QByteArray> edited = lines;
        if (c.edit)
            edited[number - 1] = c.edit(bare(edited[number - 1])) + "\r";
        const QByteArray file = edited.join('\n');
        const std::string expectedNote =
            c.note.empty() ? std::string()
                           : "Note: line " + std::to_string(number) + " (species " + std::to_string(c.number) + " \"" +
                                 c.species + "\"): " + c.note + passed;
        const int index = c.row * 5 + c.field;

        // The solver program's reader.
        const SolverInput input = SolverInputReader::read(std::string_view(file.constData(), std::size_t(file.size())));
        EXPECT_EQ(programValue(input, c.number, index), c.expected);
        EXPECT_EQ(input.notes, c.note.empty() ? std::vector<std::string>{} : std::vector<std::string>{expectedNote});

        // The run says it on its console, and the result window reads what the run used.
        TempProgram::writeAll(QString::fromStdString(path), file);
        std::ostringstream progress;
        const SolverRun::Outcome outcome = SolverRun::run(path, progress);
        ASSERT_EQ(outcome.exitCode, 0) << progress.str();
        if (c.note.empty())
            EXPECT_EQ(progress.str().find("Note:"), std::string::npos) << progress.str();
        else
            EXPECT_NE(progress.str().find("\n" + expectedNote + "\n"), std::string::npos) << progress.str();
        SolverResultData data;
        bool failed = false;
        QString message;
        int icon = 0;
        ASSERT_EQ(SolverResults::Read(QString::fromStdString(path), data, failed, message, icon),
                  SolverResults::Outcome::Loaded)
            << message.toStdString();
        for (int species = 1; species <= int(input.species.size()); ++species)
            for (int k = 0; k < 15; ++k)
                ASSERT_EQ(data.ResultSpeciesData[std::size_t(species)][std::size_t(k + 1)],
                          programValue(input, species, k))
                    << "species " << species << ", value " << k + 1;
    }
}

// Columns typed over with what is no number are refused naming the line and the field, whatever
// stands after column 75.
TEST_F(SolverHandEditTest, ColumnsThatHoldNoNumberAreRefusedNamingTheLine) {
    const long number = lineOf("H2", 0);
    QList<QByteArray> edited = lines;
    edited[number - 1] = typeField(0, "3.3x")(bare(edited[number - 1])) + "\r";
    const QByteArray file = edited.join('\n');
    try {
        SolverInputReader::read(std::string_view(file.constData(), std::size_t(file.size())));
        ADD_FAILURE() << "read";
    } catch (const SolverFailure &failure) {
        EXPECT_EQ(failure.lines().at(0), "The solver file is malformed at line " + std::to_string(number) +
                                             ": \"3.3x\" in columns 1-15 (A1 of species 3 \"H2\") is not a number.");
    }
}

} // namespace
