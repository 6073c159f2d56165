#pragma once
// Solver files with a user's lines around the solver program's own part: between the Reactions
// block's " End" and the part, and after it. The part is an earlier run's: finished, stopped after
// whole records, cut by a full disk inside a record, inside "!$RESULTS" or inside its header, failed
// with its ERROR part (closed by its own line, or as older builds wrote it, to the end of the file),
// or the ERROR part of a file the program refused. A run keeps the user's lines byte for byte where
// they stood and puts its own part in place of the earlier one.

#include "SolverProgramResults.h"

#include <string>
#include <vector>

namespace SolverUserLineFiles {

// Notes a user adds between the mechanism and the results: a blank line, a line that begins with
// "Error" and one that begins with "End" among them.
inline const std::string Between = "note: run at 1 atm, 1000 K\r\n\r\nError bars: 5 %\r\n  End of the notes above\r\n";
// Notes after the results, the last without a line end.
inline const std::string After = "my note after the results\r\nErrors: none seen\r\n\r\nlast line, no line end";
inline const std::string FirstAfterLine = "my note after the results";

// The solver's reason in the ERROR parts below.
inline const std::string Reason = "The temperature left the allowable interval 200 - 6000 K: T = 6000.5 K at "
                                  "t = 1.000000000E-03 s (step 12).";

// A results part cut after its header and n records (K = 1: one line each).
inline std::string recordsOf(const std::string &finished, std::size_t n) {
    std::size_t at = 0;
    for (std::size_t line = 0; line < 2 + n; ++line)
        at = finished.find("\r\n", at) + 2;
    return finished.substr(0, at);
}

struct Case {
    const char *what;
    std::string between; // after the Reactions block's " End"
    std::string part;    // the program's part of an earlier run
    std::string after;   // the user's lines after it
};

// The cases, from the part a finished run of the mechanism writes (one record line each).
inline std::vector<Case> cases(const std::string &finished) {
    const std::string failed = recordsOf(finished, 4) + "ERROR\r\n" + Reason + "\r\n!$END ERROR\r\n";
    const std::string record4 = recordsOf(finished, 4).substr(recordsOf(finished, 3).size());
    return {
        {"no part yet", Between, "", ""},
        {"a finished run", Between, finished, After},
        {"a finished run, no lines between", "", finished, After},
        {"a run stopped after whole records", Between, recordsOf(finished, 3), After},
        {"a part cut inside a record", Between, recordsOf(finished, 3) + record4.substr(0, 40), ""},
        {"a part cut inside \"!$RESULTS\"", Between, "!$R", ""},
        {"a part cut inside its header", Between, "!$RESULTS\r\n   ", ""},
        {"a failed run", Between, failed, After},
        {"a failed run of an older build, without the closing line", Between,
         recordsOf(finished, 2) + "ERROR\r\n" + Reason + "\r\n", ""},
        {"a refused file's ERROR part", Between,
         "ERROR\r\nThe solver file is malformed at line 20: the final time is no number.\r\n!$END ERROR\r\n", After},
    };
}

// The number (from 1) of the first line after text.
inline long lineAfter(const std::string &text) { return long(SolverProgramResults::splitLines(text).size()) + 1; }

} // namespace SolverUserLineFiles
