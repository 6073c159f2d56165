// The results part the solver program appends, as the result reader takes it: the header labels,
// records of the header's line lengths (one line per 50 species), the initial state first, at least
// four records, and the ERROR blocks of runs that stop early, after the records written so far.

#include "SolverProgramMechanisms.h"
#include "SolverProgramResults.h"
#include "solverprogram/Reactor.h"
#include "solverprogram/SolverInput.h"

#include <gtest/gtest.h>

namespace {

using namespace SolverProgramMechanisms;
using SolverProgramResults::InProcessRun;
using SolverProgramResults::Results;
using SolverProgramResults::splitLines;

std::string field(const std::string &label) {
    std::string text = "  " + label;
    text.resize(17, ' ');
    return text;
}

std::string formatted(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, " %16.9E", value);
    return buffer;
}

// GRI-Mech 3.0 (53 species): a header of two lines, labels in their fields; every record of two
// lines as long as the header's; the initial state first, as the program took it from the file;
// "!$END" and CR LF line ends.
TEST(SolverProgramResults, RecordsHaveTheHeadersLayout) {
    SolverProgramFiles::Mechanism m = SolverProgramFiles::gri30(TempProgram::publishedData(QString()), false);
    SolverProgramFiles::setFuelAir(m, "CH4", 2);
    Parameters p;
    p.T0 = 1400;
    p.tf = 1e-3;
    p.h0 = 0;
    p.everySteps = 7;
    const std::string text = SolverProgramFiles::text(p, m.species, m.reactionLines, m.reactionCount);
    const InProcessRun run(text);
    ASSERT_EQ(run.outcome.exitCode, 0) << run.progress;

    std::vector<std::string> lines = splitLines(run.file.substr(text.size()));
    ASSERT_GE(lines.size(), 5u);
    // The mark line before the part.
    EXPECT_EQ(SolverProgramResults::withoutIds(lines[0]) + "\r\n", SolverProgramResults::markLine()) << lines[0];
    lines.erase(lines.begin());
    EXPECT_EQ(lines[0], "!$RESULTS");
    std::string first = std::string(6, ' ') + field("Time(s)") + field("T(K)"), second(6, ' ');
    for (std::size_t k = 0; k < 53; ++k)
        (k < 50 ? first : second) += field(m.species[k].name);
    EXPECT_EQ(lines[1], first);
    EXPECT_EQ(lines[2], second);
    EXPECT_EQ(lines.back(), "!$END");
    EXPECT_EQ(run.file.substr(run.file.size() - 7), "!$END\r\n");
    const std::size_t recordLines = lines.size() - 4;
    ASSERT_EQ(recordLines % 2, 0u);
    for (std::size_t i = 3; i + 1 < lines.size(); ++i)
        EXPECT_EQ(lines[i].size(), (i % 2 == 1 ? first : second).size()) << "line " << i;

    const Results results = run.results(53);
    EXPECT_FALSE(results.lengthMismatch);
    EXPECT_EQ(results.labels[0], "Time(s)");
    EXPECT_EQ(results.labels[1], "T(K)");
    for (std::size_t k = 0; k < 53; ++k)
        EXPECT_EQ(results.labels[k + 2], m.species[k].name);
    EXPECT_EQ(long(results.records.size()), run.outcome.steps / 7 + 1 + (run.outcome.steps % 7 != 0));
    EXPECT_EQ(long(results.records.size()), run.outcome.records);

    const SolverInput input = SolverInputReader::read(text);
    const Reactor reactor(input);
    std::vector<double> y(54);
    reactor.initialState(y.data());
    std::string initial = std::string(6, ' ') + formatted(0) + formatted(1400);
    for (std::size_t k = 1; k <= 53; ++k)
        initial += (k == 51 ? std::string("\n") + std::string(6, ' ') : std::string()) + formatted(y[k]);
    EXPECT_EQ(lines[3] + "\n" + lines[4], initial);
    EXPECT_EQ(results.records.back()[0], 1e-3);
}

// A run of fewer steps than one record every dN gets records at a third and two thirds of the time
// interval, interpolated, between the initial and the last state: four in all, in time order.
TEST(SolverProgramResults, AShortRunStillGivesFourRecords) {
    Parameters p = shortRunOf(0);
    p.everySteps = 100000;
    const InProcessRun run(aToB(p));
    ASSERT_EQ(run.outcome.exitCode, 0) << run.progress;
    const Results results = run.results(2);
    ASSERT_EQ(results.records.size(), 4u);
    const double tf = p.tf;
    const double times[] = {0, tf / 3, 2 * tf / 3, tf};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(results.records[i][0], times[i], 1e-9 * tf);
        EXPECT_NEAR(results.records[i][2], abExact(1000, times[i]), 1e-6);
    }
}

// Runs that stop early: the records so far, then "ERROR" and why; exit code 1, no "!$END".
TEST(SolverProgramResults, RunsThatStopEarlySayWhyAfterTheirRecords) {
    struct Case {
        const char *what;
        Parameters parameters;
        std::string message; // the start of the line after "ERROR"
        std::size_t records; // 0: any number
    };
    Parameters hot = shortRunOf(1);
    hot.Thigh = 1100; // the reaction heats the mixture beyond it
    Parameters steps = shortRunOf(0);
    steps.maxSteps = 5;
    Parameters records = shortRunOf(0);
    records.maxRecords = 3;
    Parameters accuracy = shortRunOf(0);
    accuracy.rtol = 1e-300;
    accuracy.atol = 1e-300;
    const Case cases[] = {
        {"temperature interval", hot, "The temperature left the allowable interval 200 - 1100 K: T = 11", 0},
        {"steps", steps, "More steps are needed than the maximum number of steps, 5: the run reached t = ", 6},
        {"records", records, "More output records are needed than the maximum number of output lines, 3: the run "
                             "reached t = ", 3},
        {"integrator", accuracy, "The integrator failed at t = 0.000000000E+00 s with CV_TOO_MUCH_ACC (-2).", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const InProcessRun run(aToB(c.parameters));
        EXPECT_EQ(run.outcome.exitCode, 1);
        const Results results = run.results(2);
        EXPECT_TRUE(results.found);
        EXPECT_FALSE(results.finished);
        ASSERT_TRUE(results.failed) << run.file;
        ASSERT_FALSE(results.errorLines.empty());
        EXPECT_EQ(results.errorLines[0].substr(0, c.message.size()), c.message);
        EXPECT_FALSE(results.records.empty());
        if (c.records) {
            EXPECT_EQ(results.records.size(), c.records);
        }
        for (const std::vector<double> &r : results.records)
            EXPECT_LE(r[1], c.parameters.Thigh);
        // No "!$END" of a finished run; the ERROR part's own closing line last.
        EXPECT_EQ(run.file.find("!$END\r\n"), std::string::npos);
        EXPECT_EQ(run.file.substr(run.file.size() - 13), "!$END ERROR\r\n");
    }
}

} // namespace
