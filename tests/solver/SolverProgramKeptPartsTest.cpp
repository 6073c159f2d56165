// Results parts the user keeps in the solver file: another run's part before, between or after the
// program's, a copy of the program's part under a note, the layout the build before left after a file
// it could not read. The program replaces only its own last part, known by the mark line it puts
// before it; a part it cannot tell from its own makes it refuse the file, naming both, byte for byte.
// Three runs in a row leave every user line and every kept part once, whole, beside its notes.

#include "SolverProgramFiles.h"
#include "SolverProgramMechanisms.h"
#include "SolverProgramResults.h"
#include "support/TempProgram.h"
#include "solverprogram/SolverRun.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using namespace SolverProgramMechanisms;
using SolverProgramResults::readFile;
using SolverProgramResults::writeFile;

// The number (from 1) of the first line after text.
long lineAfter(const std::string &text) { return long(SolverProgramResults::splitLines(text).size()) + 1; }

// The file's text after runs of the program, one after another on the same file.
struct Runs {
    QTemporaryDir dir;
    std::string path;
    std::vector<std::string> files, progress;
    std::vector<int> codes;
    Runs(const std::string &text, int count) : path(dir.path().toStdString() + "/kept.txt") {
        writeFile(path, text);
        for (int k = 0; k < count; ++k) {
            std::ostringstream out;
            codes.push_back(SolverRun::run(path, out).exitCode);
            progress.push_back(out.str());
            files.push_back(readFile(path));
        }
    }
};

// The part a run writes on a file of this mechanism: its mark line, then "!$RESULTS" to "!$END".
std::string partOf(const std::string &mechanism) {
    return SolverProgramResults::InProcessRun(mechanism).file.substr(mechanism.size());
}
// The part without its mark line: what a user copies from "!$RESULTS" on.
std::string unmarked(const std::string &part) { return part.substr(part.find("!$RESULTS\r\n")); }

TEST(SolverProgramKeptParts, EveryKeptPartStaysWholeBesideItsNotesOverThreeRuns) {
    const std::string mechanism = aToB(shortRunOf(1));
    const std::string marked = partOf(mechanism);
    ASSERT_EQ(marked.rfind("!$RUN 1 ", 0), 0u) << marked.substr(0, 80);
    const std::string part = unmarked(marked);
    ASSERT_EQ(part.rfind("!$RESULTS\r\n", 0), 0u);
    // Another run of the mechanism, at 1250 K, pasted from "!$RESULTS" on.
    Parameters hotter = shortRunOf(1);
    hotter.T0 = 1250;
    const std::string other = unmarked(partOf(aToB(hotter)));
    ASSERT_NE(other, part);
    // The n-th mark of this file.
    const std::string mark2 = "!$RUN 2 " + marked.substr(8, marked.find("\r\n") - 8) + "\r\n";
    const std::string kept = "Run of 3 May, T0 = 1250 K, kept for comparison:\r\n";
    const std::string above = "The run of 2 May, as it was:\r\n", below = "(end of the copy)\r\n";
    const std::string malformed =
        "ERROR\r\nThe solver file is malformed at line 10: its species and reaction counts (lines 10 and 11) do not "
        "match its THERMO and Reactions blocks.\r\n!$END ERROR\r\n";
    const struct {
        const char *what;
        std::string after;    // the text after the mechanism
        std::string expected; // after each run
    } rows[] = {
        {"another run's part pasted at the end", marked + kept + other, kept + other + marked},
        {"another run's part pasted before the program's", kept + other + marked, kept + other + marked},
        {"other runs' parts before and after the program's", kept + other + marked + above + other + below,
         kept + other + above + other + below + marked},
        {"a copy of the program's part, notes above and below", marked + above + part + below,
         above + part + below + marked},
        {"a copy of the program's part before it, notes above and below", above + part + below + marked,
         above + part + below + marked},
        // Copied with its mark, the copy holds the same bytes: one of the two goes, and the next part's
        // mark is a higher one.
        {"a copy of the program's part with its mark", marked + above + marked + below,
         above + marked + below + mark2 + part},
        // As the build before left a file it could not read: its ERROR part right after the results
        // of the run before. The user put line 10 right.
        {"an ERROR part after a results part, as the build before wrote it", part + malformed, marked},
        {"the same after a note", kept + part + malformed, kept + marked},
        // A note whose last line is "ERROR" without a line end is the user's, as with one.
        {"a note ending in ERROR without a line end", marked + "my note, the end of the run:\r\nERROR",
         "my note, the end of the run:\r\nERROR\r\n" + marked},
        {"a note ending in ERROR with a line end", marked + "my note, the end of the run:\r\nERROR\r\n",
         "my note, the end of the run:\r\nERROR\r\n" + marked},
        {"a note ending in ERROR after an earlier build's part", part + "my note\r\nERROR", "my note\r\nERROR\r\n" + marked},
        // Files an earlier build wrote, without marks: the part whose first record is this file's
        // initial state is the program's; another run's part, at 1250 K, the user's.
        {"an earlier build's part, another run's pasted at the end", part + kept + other, kept + other + marked},
        {"another run's part pasted before an earlier build's part", kept + other + part, kept + other + marked},
        {"other runs' parts before and after an earlier build's part", kept + other + part + above + other + below,
         kept + other + above + other + below + marked},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        const Runs runs(mechanism + row.after, 3);
        for (std::size_t k = 0; k < runs.files.size(); ++k) {
            SCOPED_TRACE("run " + std::to_string(k + 1));
            EXPECT_EQ(runs.codes[k], 0) << runs.progress[k];
            EXPECT_EQ(runs.files[k], mechanism + row.expected);
        }
    }
}

// Where the file cannot tell which part the program wrote last (a file an earlier build wrote, which
// marks no part; two parts with the same mark that differ), the run changes no byte and names both.
TEST(SolverProgramKeptParts, AFileThatCannotTellIsRefusedByteForByteNamingBoth) {
    const std::string mechanism = aToB(shortRunOf(1));
    const std::string marked = partOf(mechanism);
    const std::string part = unmarked(marked);
    Parameters hotter = shortRunOf(1);
    hotter.T0 = 1250;
    const std::string otherMarked = partOf(aToB(hotter));
    const std::string other = unmarked(otherMarked);
    Parameters longerRun = shortRunOf(1);
    longerRun.tf *= 2;
    const std::string longer = unmarked(partOf(aToB(longerRun)));
    ASSERT_NE(longer, part);
    const std::string kept = "Run of 3 May, T0 = 1250 K, kept for comparison:\r\n";
    const std::string console = "My note: the run of 12 May stopped with\r\nERROR\r\nThe solver file is malformed at "
                                "line 20: the final time is no number.\r\n";
    const long m = lineAfter(mechanism);
    const long partLines = lineAfter(part) - 1, markedLines = lineAfter(marked) - 1;
    ASSERT_NE(other, part);
    const struct {
        const char *what;
        std::string after;
        std::string says;
    } rows[] = {
        // Another run of the same initial state, longer: both parts begin at it.
        {"an earlier build's part, a longer run's pasted at the end", part + "Run of 4 May, twice as long:\r\n" + longer,
         "\"!$RESULTS\" at line " + std::to_string(m) + " and \"!$RESULTS\" at line " +
             std::to_string(m + partLines + 1) + ", and neither carries the mark"},
        {"a console's ERROR text after an earlier build's part", part + console,
         "(the ERROR part may be the one it wrote for a file it could not read, or a console's text pasted there)"},
        {"another run's part pasted with its mark from a copy of this file", marked + kept + otherMarked,
         "\"!$RESULTS\" at line " + std::to_string(m + 1) + " and \"!$RESULTS\" at line " +
             std::to_string(m + markedLines + 2) + ", that differ and carry the same mark"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        const Runs runs(mechanism + row.after, 1);
        EXPECT_EQ(runs.codes[0], 1);
        EXPECT_EQ(runs.files[0], mechanism + row.after);
        EXPECT_NE(runs.progress[0].find("\nERROR\nThe solver file is left as it was: after its mechanism the file holds "
                                        "two parts of the solver program's forms, "),
                  std::string::npos)
            << runs.progress[0];
        EXPECT_NE(runs.progress[0].find(row.says), std::string::npos) << runs.progress[0];
        EXPECT_NE(runs.progress[0].find("and run again.\n"), std::string::npos) << runs.progress[0];
        EXPECT_EQ(runs.progress[0].find("may as well be a copy"), std::string::npos) << runs.progress[0];
    }
}

// GRI-Mech 3.0 (53 species): a record and the header take two lines each. A note typed after a
// record's first line, or between the header's two lines (a lone "ERROR" among them), stays; the
// records around it and the old "!$END" go, three runs in a row.
TEST(SolverProgramKeptParts, NotesInsideTwoLineRecordsAndHeadersStay) {
    SolverProgramFiles::Mechanism m = SolverProgramFiles::gri30(TempProgram::publishedData(QString()), false);
    SolverProgramFiles::setFuelAir(m, "CH4", 2);
    Parameters p;
    p.T0 = 1400;
    p.tf = 1e-4;
    p.h0 = 0;
    p.everySteps = 20;
    const std::string mechanism = SolverProgramFiles::text(p, m.species, m.reactionLines, m.reactionCount);
    const std::string marked = partOf(mechanism);
    std::vector<std::string> lines = SolverProgramResults::splitLines(marked);
    ASSERT_EQ(lines[1], "!$RESULTS");
    ASSERT_GE(lines.size(), 14u);
    const auto with = [&](std::size_t after, const std::string &note, bool mark) {
        std::string text;
        for (std::size_t k = mark ? 0 : 1; k < lines.size(); ++k) {
            text += lines[k] + "\r\n";
            if (k == after)
                text += note;
        }
        return text;
    };
    const std::string note = "! ignition about here (my note)\r\n";
    const std::string two = "my note, line 1\r\n\r\nmy note, line 3\r\n";
    // Lines (from 0) of the marked part: 0 the mark, 1 "!$RESULTS", 2 and 3 the header, then records
    // of two lines from 4 on.
    const struct {
        const char *what;
        std::size_t after;
        std::string note;
        bool mark;
    } rows[] = {
        {"a note after a record's first line", 4 + 2 * 3, note, true},
        {"three note lines after a record's first line", 4 + 2 * 1, two, true},
        {"a lone ERROR after a record's first line", 4 + 2 * 4, "ERROR\r\n", true},
        {"a note between the header's lines", 2, note, true},
        {"a note after a record's first line, an earlier build's part", 4 + 2 * 2, note, false},
        {"a note between the header's lines, an earlier build's part", 2, note, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_LT(row.after + 2, lines.size());
        const Runs runs(mechanism + with(row.after, row.note, row.mark), 3);
        for (std::size_t k = 0; k < runs.files.size(); ++k) {
            SCOPED_TRACE("run " + std::to_string(k + 1));
            EXPECT_EQ(runs.codes[k], 0) << runs.progress[k];
            EXPECT_EQ(runs.files[k], mechanism + row.note + marked);
        }
    }
}

} // namespace
