// A solver file the workbench writes (GRI-Mech 3.0 pasted into its databases, checked, marked and
// written by the solver tables), given the run parameters and initial mole fractions as the run
// dialog writes them, run by the solver program: its ignition is the reference library's for the
// mechanism as published (tests/data/published/reference.md), since the file carries every digit.

#include "GriSolverFile.h"
#include "SolverFixture.h"
#include "SolverProgramResults.h"

#include "common/state/SOL_Module.h"
#include "solver/SolverFile.h"
#include "solverprogram/SolverRun.h"

#include <map>
#include <sstream>

namespace {

class SolverProgramWorkbenchFile : public SolverFixture {};

std::string dialogNumber(double value) {
    return SOL_Module::exactText(value, QStringLiteral("0.00####E+00")).toStdString();
}

TEST_F(SolverProgramWorkbenchFile, GriFileOfTheWorkbenchIgnitesAsThePublishedReference) {
    const std::string path = program->file(QStringLiteral("SOLTMP.txt")).toStdString();
    QString thermo, database;
    ASSERT_NO_FATAL_FAILURE(writeGriSolverFile(*program, QString::fromStdString(path), thermo, database));

    // The run dialog's lines 14 to 28 and the initial mole fractions from column 75.
    std::vector<std::string> lines = SolverProgramResults::splitLines(SolverProgramResults::readFile(path));
    const std::map<int, std::string> parameters = {
        {14, dialogNumber(1) + " !Initial Pressure, atm"},
        {15, "1 !Temperature Equation and Constant Pressure"},
        {16, dialogNumber(1400) + " !Initial Temperature"},
        {17, dialogNumber(200) + " !Minimal Allowable Temperature"},
        {18, dialogNumber(6000) + " !Maximal Allowable Temperature"},
        {19, dialogNumber(0) + " !Initial Time"},
        {20, dialogNumber(0.05) + " !Final Time"},
        {21, dialogNumber(0) + " !Initial Step Size"},
        {22, "100000 !Maximum Number of Steps"},
        {23, dialogNumber(1e-9) + " !Relative Tolerance"},
        {24, dialogNumber(1e-15) + " !Absolute Tolerance"},
        {27, "10000 !Maximum Number of Output Lines"},
        {28, "1 !Output Step"},
    };
    for (const auto &[number, text] : parameters)
        lines[std::size_t(number - 1)] = " " + text;
    const std::map<std::string, double> air = {{"CH4", 1 / 10.52}, {"O2", 2 / 10.52}, {"N2", 7.52 / 10.52}};
    int found = 0;
    for (std::size_t k = 34; k + 3 < lines.size() && SolverProgramResults::trimmed(lines[k]) != "End"; k += 4) {
        const std::string name = SolverProgramResults::trimmed(lines[k].substr(6, 16));
        const auto x = air.find(name);
        lines[k] = lines[k].substr(0, 74) + (x == air.end() ? std::string("0") : SOL_Module::exactText(x->second, QStringLiteral("0.000E+00")).toStdString());
        found += x != air.end();
    }
    ASSERT_EQ(found, 3);
    std::string text;
    for (const std::string &line : lines)
        text += line + "\r\n";
    SolverProgramResults::writeFile(path, text);

    std::ostringstream progress;
    const SolverRun::Outcome outcome = SolverRun::run(path, progress);
    ASSERT_EQ(outcome.exitCode, 0) << progress.str();
    const SolverProgramResults::Results results = SolverProgramResults::read(SolverProgramResults::readFile(path), 53);
    ASSERT_TRUE(results.finished);
    EXPECT_NEAR(outcome.ignitionTime, 3.43753e-3, 1e-3 * 3.43753e-3);
    EXPECT_EQ(results.records.back()[0], 0.05);
    EXPECT_NEAR(results.records.back()[1], 2697.883, 0.5);
}

} // namespace
