// What follows the Reactions block's " End" of a solver file: the solver program replaces only its
// own part (an earlier run's results or ERROR part, whole or cut short) and keeps every other line,
// the user's, where it stood: between the " End" and the part, and after it.

#include "SolverProgramMechanisms.h"
#include "SolverProgramResults.h"

#include <gtest/gtest.h>

namespace {

using namespace SolverProgramMechanisms;

TEST(SolverProgramUserLines, OnlyAnEarlierRunsPartIsReplaced) {
    const std::string mechanism = aToB(shortRunOf(1));
    const std::string earlierPart = SolverProgramResults::InProcessRun(mechanism).file.substr(mechanism.size());
    ASSERT_EQ(earlierPart.rfind("!$RESULTS\r\n", 0), 0u);
    // The run gives the same part each time.
    const std::string part = earlierPart;

    struct Case {
        const char *what;
        std::string after;    // the text after the mechanism
        std::string expected; // the same after the run
    };
    const Case cases[] = {
        {"two note lines", "note: run at 1 atm\r\nsecond note\r\n", "note: run at 1 atm\r\nsecond note\r\n" + part},
        {"a note after blank lines, no line end", "\r\n  \r\n  my note", "\r\n  \r\n  my note\r\n" + part},
        {"a note before an earlier run's part", "kept\r\n" + earlierPart, "kept\r\n" + part},
        {"a note after an earlier run's part", earlierPart + "kept\r\n", part + "kept\r\n"},
        {"a results marker and text: the text is its header record", "!$RESULTS\r\nmy own text\r\n", part},
        {"a note that begins with ERROR", "Error bars: 5 %\r\n", "Error bars: 5 %\r\n" + part},
        {"a note that is an End", earlierPart + " End\r\n", part + " End\r\n"},
        {"an earlier run's part", earlierPart, part},
        {"an earlier run's part after blank lines", "\r\n\r\n" + earlierPart, "\r\n\r\n" + part},
        {"the ERROR block of a refused file", "ERROR\r\nThe solver file is malformed at line 20.\r\n", part},
        {"the ERROR block of a refused file, closed, with a note after it",
         "ERROR\r\nThe solver file is malformed at line 20.\r\n!$END ERROR\r\nmy note\r\n", part + "my note\r\n"},
        {"a run stopped right after its marker", "!$RESULTS\r\n", part},
        {"blank lines", "\r\n   \r\n", "\r\n   \r\n" + part},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const SolverProgramResults::InProcessRun run(mechanism + c.after);
        EXPECT_EQ(run.outcome.exitCode, 0) << run.progress;
        EXPECT_EQ(run.file, mechanism + c.expected);
    }
}

} // namespace
