// The check whether a finished solver file holds enough results to be shown.

#include "SolverResultFiles.h"

#include "solver/SolverOutputCheck.h"

#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

using SolverResultFiles::Synthetic;

// The lines of a synthetic file and the index of its "!$RESULTS" line.
struct ResultLines {
    // The synthetic file's lines as splitLines gives them. Cases edit this list, and joined writes
    // it back.
    std::vector<std::string> lines;
    // Index of the first line that is exactly "!$RESULTS". Cases reach the header through it:
    // results + 1 is the first header line and results + 2 the second, which holds the species
    // labels.
    std::size_t results = 0;
    // N sets the species count and so the lines per record. The file ends with "!$END" unless
    // another ending is asked for.
    ResultLines(int N, long records, Synthetic::Ending ending = Synthetic::Ending::End) {
        Synthetic s;
        s.speciesCount = N;
        s.records = records;
        s.ending = ending;
        lines = SolverResultFiles::splitLines(SolverResultFiles::text(s));
        // The text must hold the marker line, since this scan has no other stop.
        while (lines[results] != "!$RESULTS")
            ++results;
    }
};

TEST(SolverOutputCheck, CountsRecordsOfKLinesAndNamesWhatIsMissing) {
    // Each outcome maps to one branch of the switch below. Passes clears failed and message; the
    // others set failed and one of three messages.
    enum Expect { Passes, NotFound, Incomplete, Unexpected };
    struct Case {
        const char *what;
        int N;
        long records;
        std::function<void(ResultLines &)> change;
        Expect expect;
    };
    // dropLast(n) takes n lines from just before the last line, "!$END", so the file still looks
    // finished but holds fewer data lines.
    const auto dropLast = [](int n) {
        return [=](ResultLines &r) { r.lines.erase(r.lines.end() - 1 - n, r.lines.end() - 1); }; // before "!$END"
    };
    // A stopped run: the file ends without "!$END", n lines short of its last record.
    const auto stoppedShort = [](int n) { return [=](ResultLines &r) { r.lines.erase(r.lines.end() - 1 - n, r.lines.end()); }; };
    // Leaves the synthetic file as written.
    const auto none = [](ResultLines &) {};
    // Each case builds a fresh file from N and records, applies its change, and states the outcome
    // the check must give.
    const Case cases[] = {
        {"4 records of one line", 3, 4, none, Passes},
        {"3 records of one line", 3, 3, none, Incomplete},
        {"4 records of two lines", 51, 4, none, Passes},
        {"7 data lines of two-line records: 3.5 rounds to 4", 51, 4, stoppedShort(1), Passes},
        {"6 data lines of two-line records", 51, 4, dropLast(2), Incomplete},
        {"9 data lines of two-line records: 4.5 rounds to 4", 51, 5, dropLast(1), Passes},
        {"11 data lines of three-line records: 3.67 rounds to 4", 101, 4, stoppedShort(1), Passes},
        {"10 data lines of three-line records", 101, 4, dropLast(2), Incomplete},
        {"empty lines are not counted", 3, 3,
         [](ResultLines &r) { r.lines.insert(r.lines.end() - 1, {"", "   ", ""}); }, Incomplete},
        {"lines after !$END are not counted", 3, 3,
         [](ResultLines &r) { r.lines.push_back(r.lines[r.results + 2]); }, Incomplete},
        {"lines after ERROR are not counted", 3, 3,
         [](ResultLines &r) {
             // The ending becomes "ERROR" and a copy of the second header line follows it. With
             // three records the case still fails as incomplete, so that copy is not taken as a
             // fourth record.
             r.lines.back() = "ERROR";
             r.lines.push_back(r.lines[r.results + 2]);
         },
         Incomplete},
        {"records before ERROR count", 3, 4, [](ResultLines &r) { r.lines.back() = "  error: step too small"; }, Passes},
        {"a file cut without !$END", 3, 4, [](ResultLines &r) { r.lines.pop_back(); }, Passes},
        {"no !$RESULTS", 3, 4, [](ResultLines &r) { r.lines.resize(r.results); }, NotFound},
        {"results inside the Reactions block, none after its End", 3, 4,
         [](ResultLines &r) {
             // " Reactions", the results part, then the block's " End" last.
             ASSERT_EQ(r.lines[r.results - 1], " End");
             // Moves " End", the line just before "!$RESULTS", to the file's end. The whole
             // results part then sits inside the Reactions block, and no results are found after
             // it.
             std::rotate(r.lines.begin() + long(r.results) - 1, r.lines.begin() + long(r.results), r.lines.end());
         },
         NotFound},
        // The Reactions block's " End" is found by the counts: the label of a species named END is no " End".
        {"a species named END heads the second header line", 51, 4,
         [](ResultLines &r) {
             // Writes END into columns 7 to 22, where the solver file keeps a species name, of the
             // line at index 234 of the 51-species synthetic file.
             r.lines[234].replace(6, 16, "END             ");
             std::string &labels = r.lines[r.results + 2];
             // The label S51 in the second header line becomes END too, so that line reads END
             // alone and must not be taken for the block's End.
             labels.replace(labels.find("S51"), 3, "END");
             ASSERT_EQ(labels, "        END            ");
         },
         Passes},
        {"!$RESULTS in lower case", 3, 4, [](ResultLines &r) { r.lines[r.results] = "  !$results"; }, Passes},
        // The header record is its K lines, whatever they read: the result reader names a damaged one.
        {"!$END in place of the header", 3, 4, [](ResultLines &r) { r.lines[r.results + 1] = "!$END"; }, Passes},
        {"ERROR in the second header line", 51, 4, [](ResultLines &r) { r.lines[r.results + 2] = " ERROR"; }, Passes},
        // The part that ends the file is the program's: an ERROR text before it is the user's copy.
        {"an ERROR part before the results part that ends the file", 3, 4,
         [](ResultLines &r) {
             // Puts an ERROR part carrying the solver's malformed-file message before "!$RESULTS".
             // The check still passes, because the part that ends the file is the results part.
             r.lines.insert(r.lines.begin() + long(r.results),
                            {"ERROR", "The solver file is malformed at line 20: the final time is no number."});
         },
         Passes},
        {"an ERROR part where the results part begins, nothing after it", 3, 4,
         [](ResultLines &r) {
             // Cuts the file just before "!$RESULTS" and ends it with an ERROR part instead. The
             // case expects NotFound here, not Unexpected.
             r.lines.resize(std::size_t(r.results));
             r.lines.insert(r.lines.end(),
                            {"ERROR", "The solver file is malformed at line 20: the final time is no number."});
         },
         NotFound},
        {"a user's ERROR line without the solver's words before the results part", 3, 4,
         [](ResultLines &r) { r.lines.insert(r.lines.begin() + long(r.results), {"ERROR", "the step size"}); }, Passes},
        // The user's lines before the results part and after it are theirs.
        {"a user's lines before the results part", 3, 4,
         [](ResultLines &r) { r.lines.insert(r.lines.begin() + long(r.results), {"  notes", "Error bars: 5 %"}); },
         Passes},
        {"a user's lines after a run stopped after three records", 3, 4,
         [](ResultLines &r) {
             // With one-line records, the two pops remove "!$END" and the fourth record, leaving
             // three. The user's lines appended after them, "1 2 3" among them, do not raise the
             // count.
             r.lines.pop_back();
             r.lines.pop_back();
             r.lines.insert(r.lines.end(), {"my notes", "1 2 3", "Error bars: 5 %", "", "more notes"});
         },
         Incomplete},
        {"a user's lines after a closed ERROR part", 3, 4,
         [](ResultLines &r) {
             // The ending becomes an ERROR part closed by "!$END ERROR". The four records before
             // it pass, and the note and numbers after the close are not read as data.
             r.lines.back() = "ERROR";
             r.lines.insert(r.lines.end(), {"the step size", "!$END ERROR", "note", "1 2 3"});
         },
         Passes},
        {"the file ends within the header", 51, 4, [](ResultLines &r) { r.lines.resize(r.results + 2); }, Unexpected},
        {"line 10 not a number", 3, 4, [](ResultLines &r) { r.lines[9] = " three !Species"; }, Unexpected},
        {"a file of five lines", 3, 4, [](ResultLines &r) { r.lines.resize(5); }, Unexpected},
    };
    // The folder and the file written into it are removed when dir goes out of scope.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Every case rewrites this same file.
    const QString path = dir.filePath(QStringLiteral("SOLTMP.txt"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ResultLines r(c.N, c.records);
        c.change(r);
        SolverResultFiles::writeFile(path, SolverResultFiles::joined(r.lines));
        bool failed = false;
        // message starts non-empty, so a passing case shows that the check clears it rather than
        // leaving it.
        QString message = QStringLiteral("old");
        SOL_Module::CheckSolverOutput(path, failed, message);
        // Every failure message opens with the file's path in quotes, followed by one of three
        // endings.
        const QString start = "In the file '" + path + "', ";
        switch (c.expect) {
        case Passes:
            EXPECT_FALSE(failed);
            EXPECT_EQ(message, QString());
            break;
        case NotFound:
            EXPECT_TRUE(failed);
            EXPECT_EQ(message, start + "output information not found.");
            break;
        case Incomplete:
            EXPECT_TRUE(failed);
            EXPECT_EQ(message, start + "the output information is incomplete.");
            break;
        case Unexpected:
            EXPECT_TRUE(failed);
            EXPECT_EQ(message, start + "unexpected error.");
            break;
        }
    }
    // A file that cannot be read.
    const QString missing = dir.filePath(QStringLiteral("missing.txt"));
    // Nothing is written at this path, so the check cannot open it. The expected message is
    // unexpected error, not output information not found.
    bool failed = false;
    QString message;
    SOL_Module::CheckSolverOutput(missing, failed, message);
    EXPECT_TRUE(failed);
    EXPECT_EQ(message, "In the file '" + missing + "', unexpected error.");
}

// Line ends of any kind.
TEST(SolverOutputCheck, ReadsLfAndLoneCrFiles) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("SOLTMP.txt"));
    // Covers both LF-only and CR-only line ends, each with three and four two-line records (51
    // species).
    for (const char *lineEnd : {"\n", "\r"}) {
        for (long records : {3L, 4L}) {
            Synthetic s;
            s.speciesCount = 51;
            s.records = records;
            s.lineEnd = lineEnd;
            SolverResultFiles::writeSynthetic(path, s);
            // failed starts true, so the four-record files must clear it and the three-record
            // files must leave it set.
            bool failed = true;
            QString message;
            SOL_Module::CheckSolverOutput(path, failed, message);
            EXPECT_EQ(failed, records == 3);
        }
    }
}

} // namespace
