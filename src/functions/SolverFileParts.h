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
// The program takes one such part only: the one it wrote last. Its place alone cannot tell: a part
// the user pasted at the end of the file looks as the program's there. So the program puts a mark
// line before each part it writes, "!$RUN <n> <16 hex digits>", which every reader passes over (the
// results format has always allowed lines before "!$RESULTS"): the digits are a hash of this file's
// first line and species, so a part pasted from another file carries no mark of this one, and n is
// one more than the mark of any marked part the run keeps as the user's, so a marked copy the user
// keeps (copied with its mark) has a lower n than the program's next part. A user who copies a part
// from "!$RESULTS" on copies no mark. The program's part is the marked part of the highest n; every
// other text of the program's forms (a copy of a results part the user keeps, a console's ERROR text
// pasted as a note) is the user's. Two marked parts of the same n that differ cannot be told apart:
// the file is refused, both named.
// In a file earlier builds wrote (no part marked) the part is the only one; of copies byte for byte,
// either (the same bytes stay); of results parts, the one whose first record is this file's initial
// state (its initial time, temperature and mass fractions, its header this file's species) where no
// other is and no ERROR part follows it; a results part after ERROR texts (a run replaces its own ERROR part,
// so one before the results is the user's); or the layout the build before left after a file it
// could not read: its results part, then directly its ERROR part for that file ("The solver file is
// malformed ..."), which both go. Elsewhere (two results parts; an ERROR part at the end after
// results, with the user's lines between) the file cannot tell, and is refused, both lines named.
//
// A line that only looks like one ("!$RESULTS of the 2023 run", "ERROR" or "Error" without the
// program's message lines, a lone "!$END", a record's line after a user's line) is the user's. A note
// the user typed among the records of a part that then goes on to its "!$END" or ERROR part, the
// records' times going on where they stopped, is the user's and the records around it the program's.
// So is a note typed between the lines of a record or of a header that takes more than one line
// (more than 50 species): the line after it goes on where the record or header stopped.
// A header of the program's layout is its own whatever its blanks: "Time(s)", "T(K)" and one label
// for each species of the file, 50 to a line, with blanks or tabs between and around them (an
// editor's trim or tabs, a species renamed after the run). A line exactly "!$RESULTS" whose header is
// not of that layout, and a line " End" after the mechanism's own, make the file one that cannot be
// read soundly (refusal): no reader can tell the program's lines from the user's there.
//
// The end of the file may cut the program's lines anywhere: three bytes or more of its marker, its
// mark line or "!$END" are a beginning no user writes by chance; one or two ("!", "!$"), and any
// beginning of "ERROR" (a word users write, "ERROR" itself too), are its own where the
// file's size is a whole number of kibibytes, where a kill (at a page), a full disk (at a block) and a
// file-size limit (in blocks of 1024 bytes) cut a file.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace SolverFileParts {

// The line that closes the program's ERROR part, after its reason: what follows it is the user's.
inline constexpr std::string_view ErrorPartEnd = "!$END ERROR";

// The mark line the program puts before the part it writes (see above), without its line end: the
// n-th of this file, whose first line and species names are firstLine and names.
std::string runMark(std::string_view firstLine, const std::vector<std::string> &names, long n);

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

// The first byte of an ERROR part of the program's, closed by its own line, that ends the file (blank
// lines aside): a run on a file whose mechanism's counts do not read left it there. The file's
// length where there is none.
std::size_t errorPartAtEnd(const std::vector<Line> &lines);

// The mechanism, found by its counts. endLine 0: its counts or blocks do not read.
struct Mechanism {
    long endLine = 0;      // the Reactions block's " End", from 1
    std::size_t end = 0;   // just past that line's line end
    std::vector<std::string> names;
    std::vector<long> speciesLines; // each species' first THERMO line, from 1
};

struct Part {
    enum class Kind { Results, Error };
    Kind kind = Kind::Results;
    long first = 0, last = 0;       // its first and last lines, from 1
    std::size_t begin = 0, end = 0; // its first byte (of its mark line where it has one); just past its last line end
    long mark = 0;                  // its mark line, 0 without; the part's first line is the one after it
    long run = 0;                   // its mark's n; 0 without
    long finish = 0;                // a results part's "!$END" line
    long record = 0;                // a results part's first record's first line, 0 without one
    long error = 0;                 // its "ERROR" line
    long closing = 0;               // its ERROR part's "!$END ERROR" line
    // A results part without an end: the line after its last whole record where the records' layout
    // broke (where the user's lines begin, or damage), 0 where the file ends with the part.
    long stop = 0;
    // The user's notes among its records, which stay: their first and last lines, their bytes.
    struct Note {
        long first = 0, last = 0;
        std::size_t begin = 0, end = 0;
    };
    std::vector<Note> notes;
    // Its header's labels where its header is of the program's layout but not its bytes (blanks
    // trimmed or turned into tabs, a species renamed): the readers read the header the program
    // writes for these labels. Empty where the header is as the program writes it.
    std::vector<std::string> labels;
};
// The byte ranges of the file that are the part's own: all of it but the user's notes.
std::vector<std::pair<std::size_t, std::size_t>> ownBytes(const Part &part);

// A line that makes the file one that cannot be read soundly, and why, in words that follow "The
// solver file is malformed at line <line>: ".
struct Refusal {
    enum class Kind { Marker, End, Parts };
    // a line "!$RESULTS" that opens no part the program wrote; an " End"; two parts of the program's
    // form where the file cannot tell which one it wrote (line: the first line of the later one)
    Kind kind = Kind::Marker;
    long line = 0;
    std::string why;
    long other = 0; // Parts: the first line of the earlier one
};

struct Layout {
    Mechanism mechanism;
    std::vector<Part> parts;         // every part of the program's forms, in the file's order
    long taken = -1;                 // the program's part among them; -1: none, or it cannot be told
    // The results part the build before left before its ERROR part for a file it could not read: the
    // program's too, and it goes with the taken one. -1 without.
    long stale = -1;
    std::vector<Refusal> refusals;   // in the file's order; none in a file that reads soundly
    // The program's part; null where there is none or the file cannot tell which one it is.
    const Part *part() const { return taken >= 0 ? &parts[std::size_t(taken)] : nullptr; }
    // The byte ranges a run takes out: the program's part (and the stale part before it), its notes aside.
    std::vector<std::pair<std::size_t, std::size_t>> takenBytes() const;
    // The n of the mark of the part a run writes: one more than that of every marked part it keeps.
    long nextRun() const;
};
// Proof: the parts the program removes, exactly as it writes them. Shown: the parts as the readers
// show them, which also pass over blank lines among the records and take "!$END" in any letter
// case with blanks around it as its end, as the results format has always been read.
enum class Reading { Proof, Shown };
Layout layout(std::string_view file, Reading reading = Reading::Proof);

} // namespace SolverFileParts
