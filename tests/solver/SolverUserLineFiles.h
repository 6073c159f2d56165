#pragma once
// Solver files with a user's lines around the solver program's own part: between the Reactions
// block's " End" and the part, after it, or both; three lines or two hundred, among them lines that
// only look like the program's ("!$RESULTS of the 2023 run", "ERROR", "Error", "!$END", a record's
// line after a note). The part is an earlier run's: finished, stopped after whole records, cut by the
// end of the file inside a record, inside "!$RESULTS" or inside its header, failed with its ERROR
// part (closed by its own line, or as older builds wrote it, without), the ERROR part of a file the
// program refused, or none. A run takes the part out and appends its own: the user's lines stand
// before it, each once and in their order, those that stood after the part moved to where it began.
// Lines the program cannot tell from its own (a line " End" after the mechanism's, "!$RESULTS" without
// the header it writes) make the file one it refuses, leaving every byte.

#include "SolverProgramResults.h"

#include <algorithm>
#include <string>
#include <vector>

namespace SolverUserLineFiles {

// Notes a user adds between the mechanism and the results: a blank line, a line that begins with
// "Error" and one that begins with "End" among them.
inline const std::string Between = "note: run at 1 atm, 1000 K\r\n\r\nError bars: 5 %\r\n  End of the notes above\r\n";
inline const std::string FirstBetweenLine = "note: run at 1 atm, 1000 K";
// Notes after the results, the last without a line end.
inline const std::string After = "my note after the results\r\nErrors: none seen\r\n\r\nlast line, no line end";
inline const std::string FirstAfterLine = "my note after the results";

// The solver's reason in the ERROR parts below.
inline const std::string Reason = "The temperature left the allowable interval 200 - 6000 K: T = 6000.5 K at "
                                  "t = 1.000000000E-03 s (step 12).";

// A results part cut after its header and n records (K = 1: one line each).
inline std::string recordsOf(const std::string &finished, std::size_t n) {
    // From the marker on: a mark line before it stays with the part.
    std::size_t at = finished.find("!$RESULTS\r\n");
    for (std::size_t line = 0; line < 2 + n; ++line)
        at = finished.find("\r\n", at) + 2;
    return finished.substr(0, at);
}

// The lines of a user's notes: three that only look like the program's marker among others, as a
// user wrote them after a 2023 run; lines that look like each of the program's own; two hundred.
inline std::string issueNotes() {
    return "My notes:\r\n!$RESULTS of the 2023 run: 0.41 ms\r\nMy note between: shock tube 0.42 ms\r\n";
}
inline std::string lookalikeNotes(const std::string &recordLine) {
    return "Note on the run:\r\nERROR\r\nError\r\n!$END\r\nErrors: none seen\r\n" + recordLine + "\r\n!$END ERROR\r\n";
}
inline std::string manyNotes(const std::string &recordLine) {
    std::string notes;
    for (int k = 1; k <= 200; ++k) {
        switch (k % 40) {
        case 2:
            notes += "ERROR";
            break;
        case 3:
            notes += "Error";
            break;
        case 4:
            notes += "!$END";
            break;
        case 5:
            notes += "!$RESULTS of run " + std::to_string(k);
            break;
        case 6:
            notes += recordLine;
            break;
        case 7:
            notes += "";
            break;
        default:
            notes += "note " + std::to_string(k) + " of 200: shock tube at " + std::to_string(900 + k) + " K";
        }
        notes += "\r\n";
    }
    return notes;
}

struct Case {
    std::string what;
    std::string before; // after the Reactions block's " End"
    std::string part;   // the program's part of an earlier run, with the user's note among its records
    std::string after;  // the user's lines after it
    bool refused = false;
    std::string among;  // the user's note among the part's records, which stays where the part stood
    std::string says;   // what the refusal tells the user to do
};

inline Case make(std::string what, std::string before, std::string part, std::string after, bool refused = false,
                 std::string among = {}, std::string says = {}) {
    return {std::move(what), std::move(before), std::move(part), std::move(after), refused, std::move(among), std::move(says)};
}

// The lines of a part, without their line ends.
inline std::vector<std::string> partLines(const std::string &part) { return SolverProgramResults::splitLines(part); }
inline std::string joined(const std::vector<std::string> &lines) {
    std::string text;
    for (const std::string &line : lines)
        text += line + "\r\n";
    return text;
}
// The part with its header line (the line after "!$RESULTS") changed.
template <typename Change> std::string withHeader(const std::string &part, Change change) {
    std::vector<std::string> lines = partLines(part);
    change(lines[std::size_t(std::find(lines.begin(), lines.end(), "!$RESULTS") - lines.begin()) + 1]);
    return joined(lines);
}

// The layouts of the user's lines, each with every earlier part, from the part a finished run of the
// mechanism writes (one record line each). Parts the end of the file cut stand last in the file.
inline std::vector<Case> cases(const std::string &finished) {
    const std::string failed = recordsOf(finished, 4) + "ERROR\r\n" + Reason + "\r\n!$END ERROR\r\n";
    const std::string record4 = recordsOf(finished, 4).substr(recordsOf(finished, 3).size());
    const std::string recordLine = record4.substr(0, record4.size() - 2);
    struct Part {
        const char *what;
        std::string text;
        bool cut; // the end of the file cuts it: nothing can follow it
    };
    const Part parts[] = {
        {"no part yet", "", false},
        {"a finished run", finished, false},
        {"a run stopped after whole records", recordsOf(finished, 3), false},
        {"a failed run", failed, false},
        {"a failed run of an older build, without the closing line",
         recordsOf(finished, 2) + "ERROR\r\n" + Reason + "\r\n", false},
        {"a refused file's ERROR part",
         "ERROR\r\nThe solver file is malformed at line 20: the final time is no number.\r\n!$END ERROR\r\n", false},
        {"a part cut inside a record", recordsOf(finished, 3) + record4.substr(0, 40), true},
        {"a part cut inside \"!$RESULTS\"", "!$R", true},
        {"a part cut inside its header", "!$RESULTS\r\n   ", true},
    };
    const struct {
        const char *what;
        std::string notes, last; // the notes before the part; after it, the last without a line end
    } notes[] = {
        {"three lines, one like the marker", issueNotes(), issueNotes() + "last line, no line end"},
        {"lines like ERROR, Error, !$END and a record", lookalikeNotes(recordLine), lookalikeNotes(recordLine)},
        {"200 lines", manyNotes(recordLine), manyNotes(recordLine) + "the 201st, no line end"},
    };
    std::vector<Case> result;
    for (const Part &part : parts)
        for (const auto &n : notes) {
            const std::string where = std::string(part.what) + ", " + n.what;
            result.push_back(make(where + " before it", n.notes, part.text, ""));
            if (part.cut)
                continue;
            result.push_back(make(where + " after it", "", part.text, n.last));
            result.push_back(make(where + " before and after it", Between + n.notes, part.text, n.last));
        }
    // Text of the program's forms the user keeps: a copy of the part byte for byte, another run's
    // results, a failed run's ERROR part, a console's ERROR text between notes. The part the program
    // wrote last is the one that ends the file (or the only one); a copy byte for byte is no question.
    const std::string kept = "Run 1 (P = 1 atm), kept for comparison:\r\n";
    const std::string otherRun = recordsOf(finished, 4) + "!$END\r\n";
    const std::string errorCopy = "ERROR\r\n" + Reason + "\r\n!$END ERROR\r\n";
    const std::string console = "My note: the run of 12 May stopped with\r\nERROR\r\n" + Reason + "\r\nso I raised Thigh.\r\n";
    result.push_back(make("a copy of the part right after the mechanism", finished, finished, ""));
    result.push_back(make("a copy of the part after a note, before the part", kept + finished, finished, After));
    result.push_back(make("a copy of the part after it", "", finished, kept + finished));
    result.push_back(make("a copy of the part after it, a note after the copy", Between, finished, kept + finished + After));
    // Another run's results in a file no part of which carries the program's mark (an earlier
    // build's): the file cannot tell which results the program wrote.
    result.push_back(make("another run's results before the part", kept + otherRun, finished, "", true, "",
                          "neither carries the mark"));
    result.push_back(make("a failed run's ERROR part before the part", kept + errorCopy, finished, ""));
    result.push_back(make("a console's ERROR text before the part", console, finished, After));
    result.push_back(make("a console's ERROR text before a failed run", console, failed, ""));
    // A note typed among the records: the note is the user's, the records around it the program's.
    const std::string two = recordsOf(finished, 2);
    const std::string note = "! ignition here (my note)\r\n";
    result.push_back(make("a note among the records", Between, two + note + finished.substr(two.size()), "", false, note));
    result.push_back(make("a note among the records, lines after the part", "", two + note + "\r\n" + finished.substr(two.size()),
                      After, false, note + "\r\n"));
    result.push_back(make("a note among the records of a failed run", Between, two + note + failed.substr(two.size()), After,
                      false, note));
    // A header of the program's layout whatever its blanks.
    const auto trim = [](std::string &line) { line.erase(line.find_last_not_of(' ') + 1); };
    const auto tabs = [](std::string &line) {
        std::string tabbed;
        for (char c : line)
            if (c != ' ' || tabbed.empty() || tabbed.back() != '\t')
                tabbed += c == ' ' ? '\t' : c;
        line = tabbed;
    };
    const auto renamed = [](std::string &line) { line[line.find_last_not_of(' ') + 1] = 'x'; };
    result.push_back(make("a header with its trailing blanks trimmed", Between, withHeader(finished, trim), After));
    result.push_back(make("a header with its blanks turned into tabs", Between, withHeader(finished, tabs), After));
    result.push_back(make("a header with a species renamed", "", withHeader(finished, renamed), After));
    // Where the file cannot tell which part the program wrote, or its header is not of its layout.
    const std::string add = "Add a word to the first line of the one you keep as your note";
    result.push_back(make("a console's ERROR text after the part", "", finished, console, true, "", add));
    result.push_back(make("a failed run's ERROR part pasted at the end after the part", Between, finished, kept + errorCopy,
                      true, "", add));
    result.push_back(make("a header with a label fewer (a species added after the run)", Between,
                      withHeader(finished, [](std::string &line) { line.resize(line.size() - 17); }), After, true, "",
                      "remove the earlier results from line "));

    // A line " End" after the mechanism's, and "!$RESULTS" without the header the program writes:
    // the program cannot tell its part from the user's lines, and leaves the file as it is.
    for (const std::string &line : {std::string("End"), std::string(" END  "), std::string("!$RESULTS\r\nmy own text")}) {
        result.push_back(make("\"" + line + "\" before a finished run", "note\r\n" + line + "\r\n", finished, "", true));
        result.push_back(make("\"" + line + "\" after a finished run", "", finished, "note\r\n" + line + "\r\n", true));
        result.push_back(make("\"" + line + "\", no part yet", "note\r\n" + line + "\r\n", "", "", true));
    }
    return result;
}

// The file a case gives the run.
inline std::string original(const std::string &mechanism, const Case &c) {
    return mechanism + c.before + c.part + c.after;
}

// What a run leaves in the file it was given before its new part: the mechanism and the user's lines in
// their order, and a line end where the last of them has none.
inline std::string kept(const std::string &mechanism, const Case &c) {
    std::string text = mechanism + c.before + c.among + c.after;
    if (text.back() != '\n' && text.back() != '\r')
        text += "\r\n";
    return text;
}

// Whether a run that stopped at any moment (a kill, a file-size limit) left the file as it may: as it
// was, or the mechanism and the user's lines, each once and in their order, then the beginning of
// the new part.
inline bool stoppedAsItMay(const std::string &file, const std::string &mechanism, const Case &c,
                           const std::string &newPart) {
    return file == original(mechanism, c) ||
           (file.size() >= (mechanism + c.before + c.among + c.after).size() &&
            (kept(mechanism, c) + newPart).rfind(file, 0) == 0);
}

// The number (from 1) of the first line after text.
inline long lineAfter(const std::string &text) { return long(SolverProgramResults::splitLines(text).size()) + 1; }

// The note of the result window on a finished run whose user's lines stand before its part: the
// first and last of them that are not blank, and the first, quoted.
inline std::string noteBefore(const std::string &mechanism, const std::string &userLines) {
    long first = 0, last = 0, number = lineAfter(mechanism);
    std::string firstText;
    for (const std::string &line : SolverProgramResults::splitLines(userLines)) {
        if (!SolverProgramResults::trimmed(line).empty()) {
            if (first == 0) {
                first = number;
                firstText = SolverProgramResults::trimmed(line);
            }
            last = number;
        }
        ++number;
    }
    if (first == 0)
        return {};
    const std::string where = first == last ? "line " + std::to_string(first)
                                            : "lines " + std::to_string(first) + " to " + std::to_string(last);
    return "The run finished; the text of " + where + ", before the results part, is no part of it and was not read: \"" +
           firstText + "\".";
}

} // namespace SolverUserLineFiles
