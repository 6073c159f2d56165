// What follows the Reactions block's " End" of a solver file: the solver program replaces it only
// where it is an earlier run's part by its own structure (the results marker and the header
// record, or the ERROR block of a refused file). A user's lines there are never deleted: the run
// is refused, the file left byte for byte, and the console names the line.

#include "SolverProgramMechanisms.h"
#include "SolverProgramResults.h"

#include <gtest/gtest.h>

namespace {

using namespace SolverProgramMechanisms;

TEST(SolverProgramUserLines, OnlyAnEarlierRunsPartIsReplaced) {
    const std::string mechanism = aToB(shortRunOf(1));
    const long endLine = long(SolverProgramResults::splitLines(mechanism).size());
    // An earlier run's whole file: its results part follows the mechanism.
    const std::string earlier = SolverProgramResults::InProcessRun(mechanism).file;
    const std::string earlierPart = earlier.substr(mechanism.size());
    ASSERT_EQ(earlierPart.rfind("!$RESULTS\r\n", 0), 0u);

    const std::string refusal = "ERROR\nThe solver file is malformed at line ";
    const std::string where = " follows the Reactions block's \" End\", where only the results of a run stand. "
                              "The file is left as it was; remove or move the line to run it.\n";
    struct Case {
        const char *what;
        std::string after; // the text after the mechanism
        std::string said;  // the console's reason; empty: the run goes on
    };
    const Case cases[] = {
        {"two note lines", "note: run at 1 atm\r\nsecond note\r\n",
         refusal + std::to_string(endLine + 1) + ": the line \"note: run at 1 atm\"" + where},
        {"a note after blank lines, no line end", "\r\n  \r\n  my note",
         refusal + std::to_string(endLine + 3) + ": the line \"my note\"" + where},
        {"a note before an earlier run's part", "kept\r\n" + earlierPart,
         refusal + std::to_string(endLine + 1) + ": the line \"kept\"" + where},
        {"a results marker without the header record", "!$RESULTS\r\nmy own text\r\n",
         refusal + std::to_string(endLine + 1) + ": the line \"!$RESULTS\"" + where},
        {"a note that begins with ERROR", "Error bars: 5 %\r\n",
         refusal + std::to_string(endLine + 1) + ": the line \"Error bars: 5 %\"" + where},
        {"an earlier run's part", earlierPart, ""},
        {"an earlier run's part after blank lines", "\r\n\r\n" + earlierPart, ""},
        {"the ERROR block of a refused file", "ERROR\r\nThe solver file is malformed at line 20.\r\n", ""},
        {"a run stopped right after its marker", "!$RESULTS\r\n", ""},
        {"blank lines", "\r\n   \r\n", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = mechanism + c.after;
        const SolverProgramResults::InProcessRun run(text);
        if (c.said.empty()) {
            EXPECT_EQ(run.outcome.exitCode, 0) << run.progress;
            EXPECT_EQ(run.file.substr(0, mechanism.size()), mechanism);
            // The new results stand right after the mechanism, as one run's part.
            EXPECT_EQ(run.file.substr(mechanism.size(), 11), "!$RESULTS\r\n");
            EXPECT_EQ(run.file.find("!$RESULTS", mechanism.size() + 1), std::string::npos);
        } else {
            EXPECT_EQ(run.outcome.exitCode, 1);
            EXPECT_EQ(run.file, text);
            const std::size_t at = run.progress.find("ERROR\n");
            ASSERT_NE(at, std::string::npos) << run.progress;
            EXPECT_EQ(run.progress.substr(at), c.said);
        }
    }
}

} // namespace
