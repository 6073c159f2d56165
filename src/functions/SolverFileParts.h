#pragma once
// The parts of a solver file, as the kinetics solver program and every reader of the workbench find
// them: the mechanism, the solver program's own parts after it, and the user's lines. Free of Qt,
// on the file's bytes; lines may end with CR LF, LF or a lone CR.
//
// The mechanism ends where its counts end it: line 10 gives N species, line 11 M reactions; from
// line 33 the " THERMO" line, four lines for each species and the block's " End"; the " Reactions"
// line, each reaction's equation, code and rate lines with the Low or Rev, Troe or SRI and three
// collider lines its code line calls for (blank lines between reactions), and the block's " End".
//
// After that " End" the program's part is only what it can prove it wrote; every other line is the
// user's, which the program never removes or writes over:
//   - a results part: a line "!$RESULTS"; the K header lines it writes for this file's species (K =
//     N / 50 rounded up, at least 1; ResultsFormat::headerLines, or as the first builds cut the
//     labels); records whose every line has the program's layout (ResultsFormat::isRecordLine); then
//     "!$END", or its ERROR part, or nothing: a stopped run's part ends with its last whole record,
//     or with the lines of a record the end of the file cut (its last line, without a line end, a
//     beginning of a record's line). A file that ends, without a line end, inside the marker or the
//     header (a full disk, a file-size limit; at least "!$R") holds the beginning of a results part.
//   - an ERROR part: "ERROR", one or more lines of the forms of the program's messages (isMessageLine)
//     and "!$END ERROR"; an older build wrote no closing line, and its part is then "ERROR" and the
//     message lines that follow, no more. A last line cut by the end of the file may be a beginning
//     of a message line or of the closing line.
// Every such part after the mechanism is the program's (an older build could leave two). A line
// that only looks like one ("!$RESULTS of the 2023 run", "ERROR" or "Error" without the program's
// message lines, a lone "!$END", a record's line after a user's line) is the user's. A line exactly
// "!$RESULTS" whose header is not the one the program writes for this file's species, and a line
// " End" after the mechanism's own, make the file one that cannot be read soundly (refusal): no
// reader can tell the program's lines from the user's there.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace SolverFileParts {

// The line that closes the program's ERROR part, after its reason: what follows it is the user's.
inline constexpr std::string_view ErrorPartEnd = "!$END ERROR";

struct Line {
    std::string_view text; // without its line end
    std::size_t start = 0; // its first byte
    std::size_t next = 0;  // just past its line end; the file's length for a last line without one
};
std::vector<Line> splitLines(std::string_view file);

// The text without the blanks and tabs at its ends.
std::string_view trimmed(std::string_view text);
// Whether the trimmed line, upper-cased, is keyword ("END").
bool isKeyword(std::string_view line, std::string_view keyword);
// Whether the trimmed line, upper-cased, begins with keyword ("THERMO").
bool startsWithKeyword(std::string_view line, std::string_view keyword);

// A number as the file writes it: optional sign, digits with an optional point, an optional
// exponent (E or D, either case); blanks around it allowed. False for anything else and for a
// number beyond the double range.
bool readNumber(std::string_view text, double &value);

// The name of a species as its first THERMO line holds it: columns 7 to 22, without the blanks
// and tabs around it.
std::string speciesName(std::string_view firstLine);

// Whether a line of an ERROR part is one of the program's messages, this build's or an older
// one's: "The solver file is malformed at line 14: ...", "More steps are needed than ...", the
// integrator's line and, after it, the integrator's own words ("CVode: At t = ..."). previous is
// the line before it in the part.
bool isMessageLine(std::string_view line, std::string_view previous);

// The mechanism, found by its counts. endLine 0: its counts or blocks do not read.
struct Mechanism {
    long endLine = 0;      // the Reactions block's " End", from 1
    std::size_t end = 0;   // just past that line's line end
    std::vector<std::string> names;
};

struct Part {
    enum class Kind { Results, Error };
    Kind kind = Kind::Results;
    long first = 0, last = 0;       // its first and last lines, from 1
    std::size_t begin = 0, end = 0; // its first byte; just past its last line end (the file's length)
    long finish = 0;                // a results part's "!$END" line
    long error = 0;                 // its "ERROR" line
    long closing = 0;               // its ERROR part's "!$END ERROR" line
    // A results part without an end: the line after its last whole record where the records' layout
    // broke (where the user's lines begin, or damage), 0 where the file ends with the part.
    long stop = 0;
};

// A line that makes the file one that cannot be read soundly, and why, in words that follow "The
// solver file is malformed at line <line>: ".
struct Refusal {
    enum class Kind { Marker, End };
    Kind kind = Kind::Marker; // a line "!$RESULTS" that opens no part the program wrote; an " End"
    long line = 0;
    std::string why;
};

struct Layout {
    Mechanism mechanism;
    std::vector<Part> parts;         // in the file's order
    std::vector<Refusal> refusals;   // in the file's order; none in a file that reads soundly
};
// Proof: the parts the program removes, exactly as it writes them. Shown: the parts as the readers
// show them, which also pass over blank lines among the records and take "!$END" in any letter
// case with blanks around it as its end, as the results format has always been read.
enum class Reading { Proof, Shown };
Layout layout(std::string_view file, Reading reading = Reading::Proof);

} // namespace SolverFileParts
