// A THERMO line the user typed over in a solver file the workbench wrote, run from the workbench:
// the final message names the line whose exact values after column 75 the run passed over.

#include "SolverRunFixture.h"

#include "functions/SolverThermoLines.h"

#include <cstdlib>

namespace {

class SolverRunHandEditTest : public SolverRunFixture {};

TEST_F(SolverRunHandEditTest, TheFinalMessageNamesTheLineWhoseExactValuesTheRunPassedOver) {
    SolverResultFiles::setReaderConstants();
    std::vector<std::string> lines = SolverProgramResults::splitLines(shortRun());
    // Line 36, the first coefficient line of species 1 "A", as the workbench writes it with A1 of
    // eleven digits; then A1 typed over as "3.5".
    std::array<double, 5> values{};
    for (int f = 0; f < 5; ++f)
        values[std::size_t(f)] = std::strtod(lines[35].substr(std::size_t(15 * f), 15).c_str(), nullptr);
    values[0] = 3.5000000012;
    const std::string written = SolverThermoLines::lineText(0, values);
    ASSERT_EQ(written.substr(75, 18), "  3.5000000012E+00");
    lines[35] = std::string(12, ' ') + "3.5" + written.substr(15);
    std::string text;
    for (const std::string &line : lines)
        text += line + "\r\n";
    writeSolverFile(text);

    Prompt::Script::answer(Prompt::No);
    const Run run = runSolver();
    EXPECT_EQ(str(run.message),
              "The chemical kinetics problem has been successfully solved.\r\n\r\nNote: line 36 (species 1 \"A\"): its "
              "columns hold A1 \"3.5\" (the exact value 3.5000000012E+00); the run takes the columns as typed and "
              "passes over the exact values after column 75.\r\n\r\nShow output?");
}

} // namespace
