// The solver file carries the stored numbers to their last digit: mechanisms typed with 5 to 15
// significant digits, written by the solver tables and read by the solver program's reader, give
// back every stored double; a mechanism with no more digits than the file's columns keep gives the
// bytes of the build before (tests/data/kept/solver-file-old-digits.txt). A collider or species
// the file cannot number stops the write with the reaction and the name.

#include "SolverProgramResults.h"
#include "SolverFixture.h"
#include "SolverOldDigits.h"

#include "common/state/ErrorTrap.h"
#include "functions/SolverFileParts.h"
#include "reactions/MechanismSelection.h"
#include "solver/SolverFile.h"
#include "solverprogram/SolverFailure.h"
#include "solverprogram/SolverInput.h"
#include "solverprogram/SolverRun.h"

#include <QDateTime>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

// value to `digits` significant digits, as a user types it.
double typed(double value, int digits) {
    // The precision is digits - 1 after the point in e-notation, which gives digits significant
    // digits. For example, typed(0.209461234567890, 5) prints 2.0946e-01. strtod then reads that
    // back as the double a user typing 0.20946 would store.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, value);
    return std::strtod(buffer, nullptr);
}

// The members stored, storedSpecies and file keep what the last writeAndRead call stored and
// wrote. The test reads them after that call: field looks values up in stored, and the column
// layout is read from file.
class SolverFileDigitsTest : public SolverFixture {
protected:
    // The mechanism with every number typed to `digits` digits, marked and loaded; the first two
    // species get initial fractions of as many digits.
    SolverInput writeAndRead(int digits) {
        // Every number in the mechanism goes through this rounding. The test then checks that the
        // file returns these exact doubles.
        const auto d = [digits](double value) { return typed(value, digits); };
        QList<TestSpecies> species;
        // Species k takes its number from this order, counting from 1: AR 1, H 2, H2O 3, and so
        // on. The test compares read species s with storedSpecies[s], so the written file is
        // expected to keep this order.
        const char *names[] = {"AR", "H", "H2O", "HO2", "N2", "O", "O2", "OH"};
        int k = 0;
        for (const char *name : names) {
            ++k;
            TestSpecies s{name, name};
            // The weight grows with k, so no two species share a weight. For k = 1 it is about
            // 1.0203 before rounding.
            s.MW = d(1.00794123456789 * k + 0.0123456789012345);
            s.Tbound = 1000;
            // Positions 0 and 7 (c % 7 == 0) take the leading value. The others take
            // 1.2345678901234567e-3 divided by c % 7, negated for odd c. For example, c = 1 and k
            // = 1 give about -1.2557e-3 before rounding. The factor (1 + 0.0171717171717171 * k)
            // keeps each species' coefficients distinct.
            for (int c = 0; c < 14; ++c)
                s.a[std::size_t(c)] = d((c % 7 == 0 ? 3.33727920456789 : 1.2345678901234567e-3 / (c % 7)) *
                                        (1 + 0.0171717171717171 * k) * (c % 2 ? -1 : 1));
            species << s;
        }
        // The species are loaded from this database, and the reactions are selected against it.
        const QString thermo = thermoDatabase(QStringLiteral("THERMO_digits.mdb"), species);
        // There are six reactions. They are a plain one, a third-body one with two efficiencies,
        // Low Troe with four parameters, Low SRI with five, Rev, and a second Low Troe with three
        // parameters and no colliders. The zero fields are written as exact 0.0, not rounded.
        const QList<TestReaction> reactions = {
            {{"H", "O2"},
             {"O", "OH"},
             {{"A", d(3.87123456789012E+04)}, {"n", d(-0.670712345678901)}, {"E", d(17041.123456789)},
              {"Reaction", "H + O2 <=> O + OH"}}},
            {{"H", "O2", "M"},
             {"HO2", "M"},
             {{"A", d(2.8012345678901E+18)}, {"n", d(-0.86123456789012)}, {"E", 0.0},
              {"S1", "H2O"}, {"E1", d(12.3456789012345)}, {"S2", "AR"}, {"E2", d(0.712345678901234)},
              {"Reaction", "H + O2 + M <=> HO2 + M"}}},
            {{"H", "OH", "M$"},
             {"H2O", "M$"},
             {{"A", d(2.0123456789012E13)}, {"n", 0.0}, {"E", 0.0}, {"Type", "Low Troe"},
              {"AL", d(4.0123456789012E22)}, {"nL", d(-2.01234567890123)}, {"EL", d(-1116.12345678901)},
              {"Ta", d(0.734612345678901)}, {"Tb", d(94.0123456789012)}, {"Tc", d(1756.12345678901)},
              {"Td", d(5182.12345678901)}, {"S1", "H2O"}, {"E1", d(6.37123456789012)},
              {"Reaction", "H + OH + M$ <=> H2O + M$"}}},
            {{"H", "O2", "N2$"},
             {"HO2", "N2$"},
             {{"A", d(4.6512345678901E12)}, {"n", d(0.441234567890123)}, {"E", 0.0}, {"Type", "Low SRI"},
              {"AL", d(3.5123456789012E16)}, {"nL", d(-0.411234567890123)}, {"EL", d(-1116.12345678901)},
              {"Ta", d(1.51234567890123)}, {"Tb", d(2.01234567890123)}, {"Tc", d(300.123456789012)},
              {"Td", d(1.01234567890123)}, {"Te", d(0.0123456789012345)},
              {"Reaction", "H + O2 + N2$ <=> HO2 + N2$"}}},
            {{"H2O", "O"},
             {"OH", "OH"},
             {{"A", d(2.9712345678901E6)}, {"n", d(2.02123456789012)}, {"E", d(13400.1234567890)},
              {"Type", "Rev"}, {"AL", d(1.4512345678901E5)}, {"nL", d(2.12351234567890)},
              {"EL", d(-2904.12345678901)}, {"Reaction", "H2O + O <=> OH + OH"}}},
            {{"H", "OH", "M$"},
             {"H2O", "M$"},
             {{"A", d(1.0123456789012E13)}, {"n", 0.0}, {"E", 0.0}, {"Type", "Low Troe"},
              {"AL", d(1.0123456789012E20)}, {"nL", -1.0}, {"EL", 0.0}, {"Ta", d(0.512345678901234)},
              {"Tb", d(100.123456789012)}, {"Tc", d(1000.12345678901)}, {"Reaction", "H + OH + M$ <=> H2O + M$"}}},
        };
        // The mechanism is marked with every reaction, in Num order. The species are loaded before
        // the reactions, because a reaction's third bodies must be found among the loaded species.
        // The tables are cleared first, so the previous digit count's rows do not remain.
        const QString database = reactionDatabase(QStringLiteral("digits.mdb"), reactions);
        MechanismSelection::select(database, QStringLiteral(" * FROM [Reactions] ORDER BY Num;"), thermo);
        SOL_Module::clearSolverTables();
        SOL_Module::loadSolverSpecies(thermo);
        SOL_Module::loadSolverReactions(database);
        // Table entries 1 and 2 come back from the reader as input.species[0] and [1]. Those are
        // the two fractions the test checks.
        SOL_Module::SolverSpeciesTable[1].MoleFraction = d(0.209461234567890);
        SOL_Module::SolverSpeciesTable[2].MoleFraction = d(1.23456789012345e-4);
        // The rounded values are kept so that the test compares what the reader returns with
        // exactly what was stored.
        stored = reactions;
        storedSpecies = species;
        // The fixed time makes the header line the same on every run. The bytes stay in the member
        // file, so the view given to the reader and the later column layout read stay valid.
        file = SOL_Module::solverFileText(thermo, database, QDateTime(QDate(2024, 3, 7), QTime(9, 5, 2))).toUtf8();
        return SolverInputReader::read(std::string_view(file.constData(), std::size_t(file.size())));
    }

    // Looks the field up by name in the stored reaction. It returns 0 when the reaction has no
    // such field. So a reaction without AL, or a Troe reaction without Td or Te, expects 0 from
    // the reader.
    double field(int reaction, const char *name) const {
        for (const auto &[key, value] : stored[reaction].fields)
            if (QLatin1String(key) == QLatin1String(name))
                return value.toDouble();
        return 0;
    }

    QList<TestReaction> stored;
    QList<TestSpecies> storedSpecies;
    QByteArray file;
};

// This covers counts below, at and above the digits the old columns keep, up to 15. That is about
// the most digits a double carries through decimal text.
TEST_F(SolverFileDigitsTest, EveryStoredNumberReadsBackExactlyFrom5To15Digits) {
    for (int digits : {5, 7, 9, 10, 12, 15}) {
        // Every failure inside the loop is labelled with its digit count.
        SCOPED_TRACE("digits " + std::to_string(digits));
        SolverInput input;
        // A read that throws becomes one failure showing the reader's first line. The loop then
        // moves on to the next digit count.
        try {
            input = writeAndRead(digits);
        } catch (const SolverFailure &failure) {
            ADD_FAILURE() << failure.lines()[0];
            continue;
        }
        // An ASSERT here ends the whole test, not just this digit count, because later indexing
        // needs eight species.
        ASSERT_EQ(input.species.size(), 8u);
        // Exact equality is used throughout, so a field that drops even the last digit fails.
        EXPECT_EQ(input.species[0].x0, typed(0.209461234567890, digits));
        EXPECT_EQ(input.species[1].x0, typed(1.23456789012345e-4, digits));
        for (std::size_t s = 0; s < 8; ++s) {
            const TestSpecies &want = storedSpecies[qsizetype(s)];
            EXPECT_EQ(input.species[s].name, want.name.toStdString());
            EXPECT_EQ(input.species[s].W, want.MW) << want.name.toStdString();
            for (std::size_t c = 0; c < 14; ++c)
                EXPECT_EQ(input.species[s].nasa.a[c], want.a[c]) << want.name.toStdString() << " A" << c + 1;
        }
        ASSERT_EQ(input.reactions.size(), 6u);
        for (int r = 0; r < 6; ++r) {
            const ReactionInput &got = input.reactions[std::size_t(r)];
            SCOPED_TRACE(got.equation);
            EXPECT_EQ(got.A, field(r, "A"));
            EXPECT_EQ(got.n, field(r, "n"));
            EXPECT_EQ(got.E, field(r, "E"));
            EXPECT_EQ(got.AL, field(r, "AL"));
            EXPECT_EQ(got.nL, field(r, "nL"));
            EXPECT_EQ(got.EL, field(r, "EL"));
            const char *parameters[] = {"Ta", "Tb", "Tc", "Td", "Te"};
            // Lindemann reactions carry no fall-off parameters. For Troe and SRI reactions, each
            // of the five slots is compared against the stored value or 0.
            if (got.fallOff && got.fallOffForm.form != RateConstants::FallOffForm::Lindemann) {
                for (int p = 0; p < 5; ++p)
                    EXPECT_EQ(got.fallOffForm.p[std::size_t(p)], field(r, parameters[p])) << parameters[p];
            }
        }
        // The efficiencies, in the order of the reaction's third bodies (H2O is species 3, AR 1).
        ASSERT_EQ(input.reactions[1].colliders.size(), 2u);
        // The efficiencies come in the order S1 then S2. The numbers are file species numbers
        // counted from 1: H2O is 3 and AR is 1.
        EXPECT_EQ(input.reactions[1].colliders[0].number, 3);
        EXPECT_EQ(input.reactions[1].colliders[0].efficiency, field(1, "E1"));
        EXPECT_EQ(input.reactions[1].colliders[1].number, 1);
        EXPECT_EQ(input.reactions[1].colliders[1].efficiency, field(1, "E2"));
        // The second Low Troe reaction lists only H2O as a collider.
        ASSERT_EQ(input.reactions[2].colliders.size(), 1u);
        EXPECT_EQ(input.reactions[2].colliders[0].efficiency, field(2, "E1"));

        // The readers by column still find the mechanism's end and its species' names.
        const SolverFileParts::Layout layout =
            SolverFileParts::layout(std::string_view(file.constData(), std::size_t(file.size())));
        // The column readers must still find the mechanism's end line and all eight species names,
        // even when fields have been widened by long numbers.
        EXPECT_GT(layout.mechanism.endLine, 0);
        EXPECT_EQ(layout.mechanism.names.size(), 8u);
    }
}

// The digits the columns keep: A, E, AL and EL to four significant digits, n to three decimals,
// nL to four, Troe and SRI parameters to six digits, efficiencies to three decimals, coefficients
// to nine digits, the weight to five decimals. Such a mechanism gives the bytes of the build before,
// and the solver program's run on it the same results.
TEST_F(SolverFileDigitsTest, OldDigitsGiveTheFileAndResultsOfTheBuildBefore) {
    // These are the file and the run output stored from the build before. The run file is compared
    // only after the inserted mark line is added.
    const QByteArray kept = TempProgram::readAll(QStringLiteral(QUORVEL_TEST_DATA_DIR "/kept/solver-file-old-digits.txt"));
    const QByteArray keptRun =
        TempProgram::readAll(QStringLiteral(QUORVEL_TEST_DATA_DIR "/kept/solver-file-old-digits-run.txt"));
    // An empty kept file stops the test here, rather than in the comparisons below.
    ASSERT_FALSE(kept.isEmpty());
    ASSERT_FALSE(keptRun.isEmpty());
    // SolverOldDigits::write receives the fixture's database builders as callbacks. It writes the
    // mechanism that has only the old column digits.
    const QByteArray written = SolverOldDigits::write(*program, [this](const QString &name, const QList<TestSpecies> &s) {
        return thermoDatabase(name, s);
    }, [this](const QString &name, const QList<TestReaction> &r) { return reactionDatabase(name, r); });
    EXPECT_EQ(written.toStdString(), kept.toStdString());

    // The kept file, with a run part added, is written to a temporary path. The solver run then
    // puts its results into that same file, which is read back below.
    const std::string path = program->file(QStringLiteral("old-digits.txt")).toStdString();
    TempProgram::writeAll(QString::fromStdString(path), SolverOldDigits::withRun(kept));
    std::ostringstream progress;
    const SolverRun::Outcome outcome = SolverRun::run(path, progress);
    EXPECT_EQ(outcome.exitCode, 0);
    // The results of the build before, after the mark line a run now puts before its part.
    std::string expected = keptRun.toStdString();
    // results + 2 is the position just past the CR LF, which is the "!" of the results marker. The
    // mark line is inserted there, before it. For example, a find at offset 100 inserts at 102.
    const std::size_t results = expected.find("\r\n!$RESULTS\r\n");
    ASSERT_NE(results, std::string::npos);
    expected.insert(results + 2, SolverProgramResults::markLine());
    // withoutIds strips the ids from the run's output before the comparison.
    EXPECT_EQ(SolverProgramResults::withoutIds(TempProgram::readAll(QString::fromStdString(path)).toStdString()), expected);
}

// CO is not among these species. Neither is HE, which the cases use as a name with no THERMO row.
TEST_F(SolverFileDigitsTest, AColliderTheFileCannotNumberStopsTheWrite) {
    const QList<TestSpecies> species = {{"AR", "AR"}, {"H", "H"}, {"H2O", "H2O"}, {"HO2", "HO2"},
                                        {"N2", "N2"}, {"O2", "O2"}};
    const QString thermo = thermoDatabase(QStringLiteral("THERMO_colliders.mdb"), species);
    // Each case holds a label for failures, the one reaction it loads, and the full error text
    // expected.
    const struct {
        const char *what;
        TestReaction reaction;
        QString message;
    } cases[] = {
        {"a third body typed with a blank",
         {{"H", "O2", "M"}, {"HO2", "M"}, {{"A", 1e18}, {"S1", "H2O "}, {"E1", 12.0}, {"S2", "AR"}, {"E2", 0.7},
                                           {"Reaction", "H + O2 + M <=> HO2 + M"}}},
         "Reaction 1 (H + O2 + M <=> HO2 + M): the third body with efficiency 12 'H2O ' is no species of the "
         "solver file, so the run cannot place it. Correct the name in the reaction (a valid THERMO species of "
         "exactly that name) or remove it."},
        {"a third body of no THERMO species",
         {{"H", "O2", "M"}, {"HO2", "M"}, {{"A", 1e18}, {"S1", "AR"}, {"E1", 0.7}, {"S2", "HE"}, {"E2", 0.5},
                                           {"Reaction", "H + O2 + M <=> HO2 + M"}}},
         "Reaction 1 (H + O2 + M <=> HO2 + M): the third body with efficiency 0.5 'HE' is no species of the "
         "solver file, so the run cannot place it. Correct the name in the reaction (a valid THERMO species of "
         "exactly that name) or remove it."},
        {"a product typed with a blank",
         {{"H", "O2"}, {"HO2 "}, {{"A", 1e13}, {"Reaction", "H + O2 <=> HO2"}}},
         "Reaction 1 (H + O2 <=> HO2): the product 'HO2 ' is no species of the solver file, so the run cannot "
         "place it. Correct the name in the reaction (a valid THERMO species of exactly that name) or remove it."},
        {"a fall-off collider of no THERMO species",
         {{"H", "O2", "HE$"}, {"HO2", "HE$"}, {{"A", 1e12}, {"Type", "Low"}, {"AL", 1e16},
                                               {"Reaction", "H + O2 (+HE) <=> HO2 (+HE)"}}},
         "Reaction 1 (H + O2 (+HE) <=> HO2 (+HE)): the fall-off collider 'HE' is no species of the solver file, "
         "so the run cannot place it. Correct the name in the reaction (a valid THERMO species of exactly that "
         "name) or remove it."},
    };
    // Each case builds a database with only its own reaction. That is why every message names
    // Reaction 1.
    for (const auto &c : cases) {
        const QString database = reactionDatabase(QStringLiteral("colliders.mdb"), {c.reaction});
        MechanismSelection::select(database, QStringLiteral(" * FROM [Reactions] ORDER BY Num;"), thermo);
        SOL_Module::clearSolverTables();
        SOL_Module::loadSolverSpecies(thermo);
        // The load itself must throw, before any file is written. A trailing blank in a name such
        // as 'H2O ' counts as a different name. The efficiencies print as 12 and 0.5.
        try {
            SOL_Module::loadSolverReactions(database);
            ADD_FAILURE() << c.what << ": written";
        } catch (const QuorvelError &error) {
            EXPECT_EQ(error.description(), c.message) << c.what;
        }
    }
}

// A carriage return left inside line 3 (a stream edit of the CR LF file) reads as a line break:
// the refusal names line 3, the line an editor shows it on, not the line the count then misses.
TEST_F(SolverFileDigitsTest, AStrayCarriageReturnIsNamedOnTheLineAnEditorShows) {
    // The kept file plus a run part makes a file that reads correctly before the carriage return
    // is added.
    QByteArray file = SolverOldDigits::withRun(
        TempProgram::readAll(QStringLiteral(QUORVEL_TEST_DATA_DIR "/kept/solver-file-old-digits.txt")));
    const qsizetype at = file.indexOf("fixed format");
    ASSERT_GT(at, 0);
    file.insert(at, '\r');
    try {
        SolverInputReader::read(std::string_view(file.constData(), std::size_t(file.size())));
        ADD_FAILURE() << "read";
    } catch (const SolverFailure &failure) {
        EXPECT_EQ(failure.lines()[0],
                  "The solver file is malformed at line 3: the line holds a carriage return without a line feed "
                  "after it, which reads as a line break: every later line stands one further down than an editor "
                  "shows it, and the file does not read (The solver file is malformed at line 10: the species "
                  "count, \"\", is not a number). Remove the carriage return from line 3.");
    }
}

} // namespace
