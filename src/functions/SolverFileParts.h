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
// The program takes one such part only: the one its record of runs (SolverRunRecord) names for this
// file. It puts a mark line before each part it writes, "!$RUN <16 hex digits>", a random id that
// every reader passes over (the results format has always allowed lines before "!$RESULTS"), and
// records the id, the hash of the part's bytes as written and the hash of the line before it. A part
// is the program's where its mark line holds the recorded id, its bytes (its notes aside) hash to
// what the record holds, the line before it is the one that stood there, and no part or mark line of
// another id stands after it. Of byte copies of it, the one after that line is the program's. Every
// other part (an earlier build's, one copied in from any file, one the user typed into, one whose mark
// was edited, any part of a file the record does not know) is the user's, and Layout::kept says why.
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
// not of that layout (a part of a run before species were added) is the user's. A line " End" after
// the mechanism's own makes the file one that cannot be read soundly (refusal): it reads as a second
// end of the Reactions block.
//
// The end of the file may cut the program's lines anywhere: three bytes or more of its marker, its
// mark line or "!$END" are a beginning no user writes by chance; one or two ("!", "!$"), and any
// beginning of "ERROR" (a word users write, "ERROR" itself too), are its own where the
// file's size is a whole number of kibibytes, where a kill (at a page), a full disk (at a block) and a
// file-size limit (in blocks of 1024 bytes) cut a file.

#include "functions/SolverRunRecord.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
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
    std::string id;                 // its mark line's id; empty without one, or where the end of the file cut it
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
    enum class Kind { End };
    // an " End" after the mechanism's own
    Kind kind = Kind::End;
    long line = 0;
    std::string why;
};

// A part the program keeps as the user's, and why.
struct Kept {
    enum class Why {
        NoRecord,  // the record names no such part of this file
        Changed,   // its mark is the recorded one but its bytes differ from those written
        Copy,      // a byte copy of the program's part, elsewhere than the program wrote it
        LaterRun,  // a part or a mark line of another run stands after it
        NoteAbove, // its bytes are the recorded ones, but the line above it is not the one that stood there
    };
    long part = 0; // its index in Layout::parts
    Why why = Why::NoRecord;
};

struct Layout {
    Mechanism mechanism;
    std::vector<Part> parts;         // every part of the program's forms, in the file's order
    long taken = -1;                 // the program's part among them; -1: none
    std::vector<Kept> kept;          // every other part, in the file's order
    std::vector<Refusal> refusals;   // in the file's order; none in a file that reads soundly
    // The program's part; null where there is none or the file cannot tell which one it is.
    const Part *part() const { return taken >= 0 ? &parts[std::size_t(taken)] : nullptr; }
    // The byte ranges a run takes out: the program's part, its notes aside.
    std::vector<std::pair<std::size_t, std::size_t>> takenBytes() const;
};
// Proof: the parts the program removes, exactly as it writes them. Shown: the parts as the readers
// show them, which also pass over blank lines among the records and take "!$END" in any letter
// case with blanks around it as its end, as the results format has always been read.
enum class Reading { Proof, Shown };
// record: the record's entry for this file; null where the record knows it not (every part is then
// the user's).
Layout layout(std::string_view file, Reading reading = Reading::Proof, const SolverRunRecord::Entry *record = nullptr);

} // namespace SolverFileParts
