// How the kinetics solver program reads a solver file: malformed files end in an ERROR block that
// names the line and the fault, never in a crash, a hang or a NaN; line ends of any kind; the
// results of an earlier run replaced, not appended to.

#include "SolverProgramMechanisms.h"
#include "SolverProgramResults.h"

#include <cctype>
#include <cmath>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sstream>
#include <random>

namespace {

using namespace SolverProgramMechanisms;
using SolverProgramResults::InProcessRun;
using SolverProgramResults::Results;
using SolverProgramResults::splitLines;

std::string joinLines(const std::vector<std::string> &lines) {
    std::string text;
    for (const std::string &line : lines)
        text += line + "\r\n";
    return text;
}

// The file with line `number` (from 1) replaced, or removed when replacement is "<cut>".
std::string withLine(const std::string &text, int number, const std::string &replacement) {
    std::vector<std::string> lines = splitLines(text);
    if (replacement == "<cut>")
        lines.erase(lines.begin() + number - 1);
    else
        lines[std::size_t(number - 1)] = replacement;
    return joinLines(lines);
}

std::string withColumns(const std::string &text, int number, std::size_t firstColumn, const std::string &replacement) {
    std::vector<std::string> lines = splitLines(text);
    lines[std::size_t(number - 1)].replace(firstColumn - 1, replacement.size(), replacement);
    return joinLines(lines);
}

// A malformed file gets one ERROR block naming the line and the fault, no results part and exit
// code 1; the file itself stays as it was before the block.
TEST(SolverProgramInput, MalformedFilesEndInAnErrorBlockThatSaysWhy) {
    const std::string good = threeSpecies(shortRun());
    ASSERT_EQ(splitLines(good)[63], " End");
    std::vector<std::string> lines = splitLines(good);
    std::string noComposition = good;
    {
        std::vector<std::string> edited = lines;
        edited[34].replace(74, std::string::npos, "0");
        noComposition = joinLines(edited);
    }
    std::string noDataForC = good;
    {
        std::vector<std::string> edited = lines;
        const std::string zero = " 0.00000000E+00";
        edited[43] = zero + zero + zero + zero + zero;
        edited[44] = zero + zero + zero + zero + zero;
        edited[45] = zero + zero + zero + zero + "       28.00000";
        noDataForC = joinLines(edited);
    }
    const std::string trimmedC = SolverProgramResults::trimmed(lines[42]);
    // Long fields are quoted by their first 60 characters; a character of two bytes stays whole.
    const auto repeated = [](const std::string &piece, int count) {
        std::string text;
        for (int k = 0; k < count; ++k)
            text += piece;
        return text;
    };
    const std::string longField = repeated("x", 100000), longAccented = "a" + repeated("\xC3\xA9", 99999);
    struct Case {
        const char *what;
        std::string file;
        std::string message;
    } cases[] = {
        {"an empty file", "", "The solver file is malformed: the file ends at line 0, before line 10 that it needs."},
        {"no species count", withLine(good, 10, " hello !Species"),
         "The solver file is malformed at line 10: the species count, \"hello\", is not a number."},
        {"a temperature mode out of range", withLine(good, 15, " 5 !Temperature Mode"),
         "The solver file is malformed at line 15: the temperature mode, \"5\", is not a whole number from 0 to 3."},
        {"an initial temperature outside the interval", withLine(good, 16, " 150 !Initial Temperature"),
         "The solver file is malformed at line 16: the initial temperature 150 K is outside the allowable interval "
         "200 - 6000 K."},
        {"a file cut inside the THERMO block", joinLines({lines.begin(), lines.begin() + 40}),
         "The solver file is malformed: the file ends inside the THERMO lines of species 2 \"B\"."},
        {"more species counted than written", withLine(good, 10, " 4 !Species"),
         "The solver file is malformed at line 47: line 10 gives 4 species, the THERMO block holds 3."},
        {"fewer species counted than written", withLine(good, 10, " 2 !Species"),
         "The solver file is malformed at line 43: line 10 gives 2 species, the THERMO block holds more; \" End\" "
         "expected, found \"" + trimmedC.substr(0, 60) + "...\"."},
        {"more reactions counted than written", withLine(good, 11, " 4 !Reactions"),
         "The solver file is malformed at line 64: line 11 gives 4 reactions, the Reactions block holds 3."},
        {"a non-number in a fixed column", withColumns(good, 35, 66, "1OOO."),
         "The solver file is malformed at line 35: \"1OOO.\" in columns 65-73 (Tbound of species 1 \"A\") is not a "
         "number."},
        {"a non-number among the coefficients", withColumns(good, 36, 1, "     abc       "),
         "The solver file is malformed at line 36: \"abc\" in columns 1-15 (A1 of species 1 \"A\") is not a number."},
        {"a species number out of range", withColumns(good, 51, 7, "7   "),
         "The solver file is malformed at line 51: \"7\" in columns 7-10 (a reactant species number of reaction 1 "
         "(A<=>B)) is not a whole number from 0 to 3."},
        {"a count that disagrees with the species numbers", withColumns(good, 51, 43, "2   "),
         "The solver file is malformed at line 51: the reactant count 2 disagrees with the species numbers of "
         "reaction 1 (A<=>B)."},
        {"\"nan\" on a rate line", withLine(good, 52, "      nan            0              0"),
         "The solver file is malformed at line 52: \"nan\" on the rate line of reaction 1 (A<=>B) is not a number."},
        {"a number beyond the double range", withLine(good, 52, "      1E+999         0              0"),
         "The solver file is malformed at line 52: \"1E+999\" on the rate line of reaction 1 (A<=>B) is not a "
         "number."},
        {"a collider number that is no number", withColumns(good, 57, 7, "x       "),
         "The solver file is malformed at line 57: \"x\" in columns 7-14 (a collider species number of reaction 2 "
         "(A+M<=>C+M)) is not a number."},
        {"a missing Troe line", withLine(good, 63, "<cut>"),
         "The solver file is malformed at line 63: the TROE line of reaction 3 (B(+M)<=>C(+M)) expected, found "
         "\"End\"."},
        {"Troe parameters without a broadening factor",
         withColumns(withLine(good, 63, " Troe 0.5            0              0"), 60, 63, "3   "),
         "The solver file is malformed at line 59: the Troe or SRI parameters of reaction 3 (B(+M)<=>C(+M)) give no "
         "broadening factor at 200 K."},
        {"a start on the upper end of the interval with the temperature equation",
         withLine(good, 18, " 1.000000E+03 !Maximal Allowable Temperature"),
         "The solver file is malformed at line 16: the initial temperature 1000 K equals the maximal allowable "
         "temperature; with the temperature equation the run would stop as soon as the temperature rises."},
        {"a 100,000-character pressure", withLine(good, 14, " " + longField + " !Pressure"),
         "The solver file is malformed at line 14: the pressure, \"" + repeated("x", 60) + "...\", is not a number."},
        {"a 100,000-character pressure of two-byte characters", withLine(good, 14, " " + longAccented + " !Pressure"),
         "The solver file is malformed at line 14: the pressure, \"a" + repeated("\xC3\xA9", 59) +
             "...\", is not a number."},
        {"a pressure of 60 characters", withLine(good, 14, " " + repeated("\xC3\xA9", 60) + " !Pressure"),
         "The solver file is malformed at line 14: the pressure, \"" + repeated("\xC3\xA9", 60) +
             "\", is not a number."},
        {"a final time whose span squared vanishes", withLine(good, 20, " 1.00E-300 !Final Time"),
         "The solver file is malformed at line 20: the final time 1e-300 s is too close to the initial time 0 s: the "
         "integrator cannot start on a span this short."},
        {"a span within the roundoff of the times, the integrator choosing the first step",
         withLine(withLine(withLine(good, 19, " 1 !Initial Time"), 20, " 1.0000000000000004 !Final Time"), 21,
                  " 0 !Initial Step Size"),
         "The solver file is malformed at line 20: the final time 1.0000000000000004 s is too close to the initial "
         "time 1 s: the integrator cannot start on a span this short."},
        {"a final time below the smallest a record can write", withLine(good, 20, " 1.00E-100 !Final Time"),
         "The solver file is malformed at line 20: the final time 1e-100 s is below 1E-99 s, the smallest time the "
         "results part can write: every record would show the time 0."},
        {"an initial step below the smallest time a record can write",
         withLine(good, 21, " 1.00E-120 !Initial Step Size"),
         "The solver file is malformed at line 21: the initial step size 1e-120 s is below 1E-99 s, the smallest time "
         "the results part can write: the records would not tell the times apart."},
        {"all initial mole fractions zero", noComposition,
         "The solver file is malformed: the initial mole fractions of all species are zero."},
        {"a reversible reaction of a species without data", noDataForC,
         "The solver file is malformed at line 53: reaction 2 (A+M<=>C+M) is reversible, and species \"C\" has no "
         "NASA coefficients for its reverse rate."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const InProcessRun run(c.file);
        EXPECT_EQ(run.outcome.exitCode, 1);
        const Results results = run.results(3);
        EXPECT_FALSE(results.found);
        ASSERT_TRUE(results.failed) << run.file;
        ASSERT_EQ(results.errorLines.size(), 1u) << run.file;
        EXPECT_EQ(results.errorLines[0], c.message);
        EXPECT_EQ(run.file.substr(0, c.file.size()), c.file);
        // The mark of the part, then the ERROR part.
        EXPECT_EQ(SolverProgramResults::withoutIds(run.file.substr(c.file.size())),
                  SolverProgramResults::markLine() + "ERROR\r\n" + c.message + "\r\n!$END ERROR\r\n");
        EXPECT_NE(run.progress.find("ERROR\n" + c.message + "\n"), std::string::npos) << run.progress;
    }
}

// The spans next to those refused: the integrator starts on them and the run ends normally.
TEST(SolverProgramInput, SpansJustLongEnoughRunToTheirEnd) {
    const std::string good = threeSpecies(shortRun());
    const struct {
        const char *t0, *tf, *h0;
    } cases[] = {
        {"0", "1.00E-99", "1.00E-10"},                     // the shortest a record can write
        {"1", "1.0000000000000007", "0"},                  // beyond twice the roundoff
        {"1", "1.0000000000000002", "1.00E-10"},           // within it, with a first step given
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.t0) + " to " + c.tf + ", h0 " + c.h0);
        const InProcessRun run(withLine(withLine(withLine(good, 19, std::string(" ") + c.t0 + " !Initial Time"), 20,
                                                 std::string(" ") + c.tf + " !Final Time"),
                                        21, std::string(" ") + c.h0 + " !Initial Step Size"));
        EXPECT_EQ(run.outcome.exitCode, 0) << run.progress;
        const Results results = run.results(3);
        EXPECT_FALSE(results.failed);
        EXPECT_TRUE(results.finished);
        EXPECT_GE(results.records.size(), 2u); // the start and the end at least
    }
}

// A second run on the same file replaces the part of the first, the one its record of runs names; an
// earlier build's part (its marker and header, an ERROR part after them) is the user's and stays once;
// the ERROR part of a malformed run is replaced once the file is mended.
TEST(SolverProgramInput, ResultsOfAnEarlierRunAreReplaced) {
    const std::string good = threeSpecies(shortRun());
    const std::vector<std::string> earlier = splitLines(InProcessRun(good).file.substr(good.size()));
    ASSERT_EQ(SolverProgramResults::withoutIds(earlier[0] + "\r\n"), SolverProgramResults::markLine());
    ASSERT_EQ(earlier[1], "!$RESULTS");
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/SOLTMP.txt";
    const auto runOn = [&](const std::string &text) {
        if (!text.empty())
            SolverProgramResults::writeFile(path, text);
        std::ostringstream out;
        const int code = SolverRun::run(path, out, SolverRun::LinearSolver::Automatic, dir.path().toStdString()).exitCode;
        EXPECT_TRUE(code == 0 || code == 1) << out.str();
        return SolverProgramResults::readFile(path);
    };
    const std::string older = earlier[1] + "\r\n" + earlier[2] + "\r\nERROR\r\nThe solver stopped: something\r\n";
    const std::string first = runOn(good + older);
    EXPECT_EQ(first.substr(0, good.size() + older.size()), good + older);
    EXPECT_EQ(SolverProgramResults::withoutIds(runOn({})), SolverProgramResults::withoutIds(first));

    const std::string broken = withLine(good, 16, " 150 !Initial Temperature");
    const std::string failed = runOn(broken);
    ASSERT_NE(failed.find("ERROR\r\n"), std::string::npos);
    const std::string again = runOn(withLine(failed, 16, splitLines(good)[15]));
    EXPECT_EQ(SolverProgramResults::withoutIds(again), SolverProgramResults::withoutIds(InProcessRun(good).file));
}

// A stray " End" inside the Reactions block, which line 11's count goes past: the file is refused
// with the line of that " End" in its ERROR block, and nothing in it changes before that block: where
// the counts find no end of the mechanism, no earlier run's part can be told from the user's lines,
// and the ERROR block goes after them all. Where line 11 counts only the reactions before that
// " End", the block ends there, and the block's own " End" further down is a line after it that
// reads as a second end: the file is left byte for byte, the reason naming that line.
TEST(SolverProgramInput, AStrayEndInsideTheReactionsLeavesTheFileAsItWas) {
    const std::string good = threeSpecies(shortRun());
    std::vector<std::string> lines = splitLines(good);
    ASSERT_EQ(lines[52], " 2    A+M<=>C+M");
    lines.insert(lines.begin() + 52, " End"); // line 53, after reaction 1
    const std::string stray = joinLines(lines);
    struct Case {
        const char *what;
        std::string mechanism; // the file up to its last " End"
        std::string after;     // what follows it before the run
        std::string message;
        bool refused;          // the file is left byte for byte, the message on the console
    } cases[] = {
        {"line 11 counting all three reactions", stray, "",
         "The solver file is malformed at line 53: an \" End\" after reaction 1 of the Reactions block, which goes "
         "on at line 54; line 11 gives 3 reactions.",
         false},
        {"line 11 counting the reaction before the stray line", withLine(stray, 11, " 1 !Reactions"), "",
         "The solver file is malformed at line 65: the line \"End\" stands after the Reactions block's \" End\" at "
         "line 53, which closes the reactions line 11 counts, and reads as a second end of the block; remove the "
         "line or change its words. The file is left as it was.",
         true},
        // An ERROR part after them would read as the end of those results.
        {"an earlier run's results after the real end", stray,
         "!$RESULTS\r\n      Time(s)          T(K)\r\n 0 1 2\r\n!$END\r\n",
         "The solver file is malformed at line 53: an \" End\" after reaction 1 of the Reactions block, which goes "
         "on at line 54; line 11 gives 3 reactions. The file is left as it was: its earlier results at line 66 would "
         "be read as this run's; correct the file, or remove those results, and run again.",
         true},
        {"the stray line before the first reaction", withLine(good, 50, " End\r\n 1    A<=>B"), "",
         "The solver file is malformed at line 50: an \" End\" before the first reaction of the Reactions block, "
         "which goes on at line 51; line 11 gives 3 reactions.",
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const InProcessRun run(c.mechanism + c.after);
        EXPECT_EQ(run.outcome.exitCode, 1);
        if (c.refused) {
            EXPECT_EQ(run.file, c.mechanism + c.after);
            EXPECT_NE(run.progress.find("\nERROR\n" + c.message + "\n"), std::string::npos) << run.progress;
        } else {
            EXPECT_EQ(SolverProgramResults::withoutIds(run.file), c.mechanism + c.after + SolverProgramResults::markLine() +
                                                                      "ERROR\r\n" + c.message + "\r\n!$END ERROR\r\n");
        }
    }
}

// A line "ERROR" or "!$RESULTS" inside the mechanism (a paste gone wrong) is no start of a results
// part: the file is refused with that line's number and left exactly as it was, the reactions after
// the line, the block's " End" and an earlier run's results included; the reason goes to the console.
TEST(SolverProgramInput, AMarkerLineInsideTheMechanismLeavesEveryByte) {
    const std::string good = threeSpecies(shortRun());
    const InProcessRun finished(good);
    ASSERT_EQ(finished.outcome.exitCode, 0) << finished.progress;
    const std::string earlierResults = finished.file.substr(good.size());
    const auto inserted = [](const std::string &text, int before, const std::string &line) {
        std::vector<std::string> lines = splitLines(text);
        lines.insert(lines.begin() + before - 1, line);
        return joinLines(lines);
    };
    const auto firstLines = [](const std::string &text, std::size_t count) {
        std::vector<std::string> lines = splitLines(text);
        lines.resize(count);
        return joinLines(lines);
    };
    const std::string notice = "; a results part begins only after that line. The file is left as it was.";
    struct Case {
        const char *what;
        std::string file;
        std::string message;
    } cases[] = {
        {"ERROR between reactions 1 and 2", inserted(good, 53, "ERROR"),
         "The solver file is malformed at line 53: the line \"ERROR\" stands inside the Reactions block, before the "
         "Reactions block's \" End\" at line 65" + notice},
        {"!$RESULTS in the THERMO block", inserted(good, 39, "!$RESULTS"),
         "The solver file is malformed at line 39: the line \"!$RESULTS\" stands inside the THERMO block, before the "
         "Reactions block's \" End\" at line 65" + notice},
        {"ERROR before the block's End, an earlier run's results after it",
         inserted(good, 64, "  error in the pasted text") + earlierResults,
         "The solver file is malformed at line 64: the line \"error in the pasted text\" stands inside the Reactions "
         "block, before the Reactions block's \" End\" at line 65" + notice},
        {"ERROR after a stray End", inserted(inserted(good, 53, " End"), 54, "ERROR"),
         "The solver file is malformed at line 54: the line \"ERROR\" stands inside the Reactions block, before the "
         "Reactions block's \" End\" at line 66" + notice},
        {"a long ERROR line, quoted to 60 characters", inserted(good, 53, "ERROR " + std::string(100000, 'x')),
         "The solver file is malformed at line 53: the line \"ERROR " + std::string(54, 'x') +
             "...\" stands inside the Reactions block, before the Reactions block's \" End\" at line 65" + notice},
        {"ERROR in a file cut inside the Reactions block",
         firstLines(inserted(good, 53, "ERROR"), 58),
         "The solver file is malformed at line 53: the line \"ERROR\" stands inside the Reactions block, and the "
         "Reactions block has no \" End\"" + notice},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const InProcessRun run(c.file);
        EXPECT_EQ(run.outcome.exitCode, 1);
        EXPECT_TRUE(run.file == c.file) << "the file was changed:\n" << run.file;
        EXPECT_NE(run.progress.find("\nERROR\n" + c.message + "\n"), std::string::npos) << run.progress;
    }
}

// CR LF, LF alone and CR alone are read alike: the same records, each run writing CR LF.
TEST(SolverProgramInput, AnyLineEndsGiveTheSameRecords) {
    const std::string crlf = threeSpecies(shortRun());
    std::string lf, cr;
    for (const std::string &line : splitLines(crlf)) {
        lf += line + "\n";
        cr += line + "\r";
    }
    const InProcessRun reference(crlf);
    ASSERT_EQ(reference.outcome.exitCode, 0) << reference.progress;
    const std::string results = reference.file.substr(crlf.size());
    ASSERT_NE(results.find("!$RESULTS\r\n"), std::string::npos);
    for (const std::string &text : {lf, cr}) {
        const InProcessRun run(text);
        ASSERT_EQ(run.outcome.exitCode, 0) << run.progress;
        EXPECT_EQ(SolverProgramResults::withoutIds(run.file.substr(text.size())), SolverProgramResults::withoutIds(results));
    }
}

// Random damage to a good file (characters changed in any line, lines dropped or repeated, the
// file cut anywhere) ends either in "!$END" with at least four records, in an ERROR block with its
// reason, or in a refusal that leaves the file as it was; every record value is a finite number, and no "NAN" or "INF" appears in the results.
TEST(SolverProgramInput, DamagedFilesNeverCrashHangOrWriteNaN) {
    const std::string good = threeSpecies(shortRun());
    const std::vector<std::string> lines = splitLines(good);
    std::mt19937 random(20240607);
    const std::string alphabet = "0123456789 .-+Ee!xX\t";
    int finished = 0, failed = 0;
    for (int round = 0; round < 2000; ++round) {
        std::vector<std::string> damaged = lines;
        std::string text;
        const int kind = int(random() % 5);
        const std::size_t at = random() % damaged.size();
        if (kind <= 1) { // one or two characters changed
            for (int k = 0; k <= kind; ++k) {
                std::string &line = damaged[random() % damaged.size()];
                if (!line.empty())
                    line[random() % line.size()] = alphabet[random() % alphabet.size()];
            }
        } else if (kind == 2) {
            damaged.erase(damaged.begin() + long(at));
        } else if (kind == 3) {
            damaged.insert(damaged.begin() + long(at), damaged[at]);
        }
        text = joinLines(damaged);
        if (kind == 4)
            text = text.substr(0, random() % text.size());
        SCOPED_TRACE("round " + std::to_string(round) + ":\n" + text);

        const InProcessRun run(text);
        const Results results = run.results(3);
        const std::string after = run.file.substr(std::min(run.file.size(), text.size()));
        std::string upper = after;
        for (char &c : upper)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(upper.find("NAN"), std::string::npos);
        EXPECT_EQ(upper.find("INF"), std::string::npos);
        for (const std::vector<double> &record : results.records)
            for (double value : record)
                ASSERT_TRUE(std::isfinite(value));
        if (run.outcome.exitCode == 0) {
            ++finished;
            EXPECT_TRUE(results.finished);
            EXPECT_GE(results.records.size(), 4u);
        } else if (run.file == text) {
            // Left as it was (a line " End" repeated after the mechanism's): the reason on the console.
            ++failed;
            ASSERT_EQ(run.outcome.exitCode, 1);
            EXPECT_NE(run.progress.find("\nERROR\nThe solver file is malformed at line "), std::string::npos)
                << run.progress;
        } else {
            ++failed;
            ASSERT_EQ(run.outcome.exitCode, 1);
            ASSERT_TRUE(results.failed);
            ASSERT_FALSE(results.errorLines.empty());
            EXPECT_FALSE(results.errorLines[0].empty());
        }
    }
    // Both ends are reached: some damage is harmless (a comment, a digit of a coefficient), most is not.
    EXPECT_GT(finished, 100) << failed;
    EXPECT_GT(failed, 500) << finished;
}

} // namespace
