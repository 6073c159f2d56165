#pragma once
// The result reader: loads a finished solver file (its header lines, THERMO block and results part)
// into SolverResultData without any window, and chooses the points plots and the text report use.
// The result window turns the outcome into its messages, caption and status text.
//
// The input part is found by its counts and its structure: from line 33 the " THERMO" line, the
// four lines of each of the N species of line 10 and the block's " End"; the " Reactions" line, the
// M reactions of line 11 (equation, code and rate lines, then the Low or Rev, Troe or SRI and three
// collider lines that the code line calls for; blank lines between reactions) and the block's
// " End". A species or collider named END is thus read as one. A count that disagrees with its
// block, either way, is refused at the line where the two part.
//
// The results part as it is read: the solver program's part (resultsPart), the first part after
// the Reactions block's " End" that the program proves its own: a line "!$RESULTS", the header record
// it writes for the file's species (K lines, K = N / 50 rounded up, at least 1, taken by that count
// whatever its labels read: a species may be named ERROR), data records of K lines of its layout,
// then "!$END" or "ERROR" and the solver's message lines up to the ERROR part's closing line (older
// builds wrote none), or the end of the records of a run that was stopped. A record's K lines are
// joined into one text: the first line as read, each further line without its leading blanks after
// two blanks (after one when it begins with "-"; the header's lines always after two), so that
// quantity k (0 time, 1 temperature, j + 1 species j) stands in the 16 columns from column 17k + 8.
// Each header line holds six columns and 17 for each of its quantities; each line of a record is as
// long as the header's line in its place. Every other line is the user's, no part of the run, and not
// read: the note names those before the part (a run moves there the lines that stood after an earlier
// part) and the first of those after it. Blank lines among the records are passed over, and "!$END"
// ends them in any letter case. Where the records of a stopped run's part go on after a line that
// breaks them (a damaged record, a stray line among them), the file is refused at that line, in the
// words of what it fails. Only the end of the records is lenient, for a run that did not
// finish shows its whole records: a part that ends without "!$END" (a stopped run, after a whole
// record, between the lines of a record or inside a line the end of the file cut) and the solver's
// ERROR part load the whole records before that end, with a note that says at which line and why they
// end and the time they reach (the solver's reason after ERROR in its words). A file without a part
// the program proves its own (its marker written in other letters, its header's names changed after
// the run) is read as the format has always been read: from its first line after the mechanism that
// begins "!$RESULTS", its header record whatever its labels read. Lines may end with CR LF, LF or a lone CR; numbers are read in the C form.
//
// Every refusal says in words where the file goes wrong ("The solver file is malformed at line 14:
// ..." and the field, or where the file ends and what it lacks): a field that is no number, a
// count out of its range, a species count larger than the file's lines can hold, a pressure,
// temperature, species temperature or molecular weight that is not positive, an initial mole
// fraction below 0, a line "!$RESULTS" or "ERROR" where the input part needs a line, a record
// whose time runs back or whose species value is not a number, and a record whose fractions give no
// positive, finite density. Mass fractions outside 0 to 1 are shown, with a warning that names the first of them.
// Species are named by their whole names in the THERMO block, by place: the labels of the
// results part are cut to 15 characters.

#include "common/text/LineEnds.h"
#include "solver/SolverResultData.h"

#include <QString>
#include <QStringView>

namespace SolverResults {

enum class Outcome {
    Loaded,      // data holds the run
    Incomplete,  // fewer than three data records
    Failed,      // a run-time error: message holds its description
};

// Loads the finished solver file at path into data (every member replaced). On Incomplete message is
// "In the file '" + path + "', the output information is incomplete." with icon 48 (exclamation); on
// Failed it is the error's description with icon 16 (critical); either way failed is set and data is
// left empty. On Loaded failed is clear; message is empty with icon 0, or with icon 48 (exclamation)
// the note of a run that did not finish (where and why its records end, the time they reach), the
// warning about mass fractions outside 0 to 1 and the note that line 32 holds no positive gas
// constant, whichever apply, a blank line between them. Densities, pressures and concentrations are
// computed with the gas constant of line 32, the one the run used; the settings' one stands in only
// where line 32 is not positive.
Outcome Read(const QString &path, SolverResultData &data, bool &failed, QString &message, int &icon);

// The result window's caption: "Solver Output  " and the file name.
QString Caption(const SolverResultData &data);

// The status text after a load: "The number of output records is " and the number of data records;
// when the output step of line 28 is 2 or more, followed by "; one out of every ", the step and
// " steps was written.". labelWidth: the status label's width in twips, 6000 with the step's
// sentence, else 3000.
QString StatusText(const SolverResultData &data, long &labelWidth);

// Chooses the points: records 1, 1 + n, 1 + 2n ... (n = pointStep) and always the last record, which
// takes the place of the last stepped one when the record count divided by n is rounded down (12
// records with n = 5 give records 1, 6, 12; 13 give 1, 6, 11, 13). When the record count divided
// by n is below 2 only FirstRecord, LastRecord and PointStep change: the previous points stay.
// Returns the number of data records (not of points). Raises QuorvelError when a record's first
// 16 characters are not a number ("Type mismatch") or n is 0 ("Division by zero"); the points are
// then partly chosen.
long UsedData(const SolverResultData &data, long pointStep, SelectedPoints &points);

// The lines of a solver file one at a time (LineEnds::Reader), and take() where one more is needed.
class LineReader : public LineEnds::Reader {
public:
    using LineEnds::Reader::Reader;
    bool next(QStringView &line);
    // The next line; raises QuorvelError "Input past end of file" at the end of the text.
    QStringView take();
    // The number (from 1) of the line last returned.
    long lineNumber() const { return lineNo; }

private:
    long lineNo = 0;
};

// The whole file as text, or as its bytes; raises QuorvelError ("File not found", "Permission denied").
QString readFileText(const QString &path);
QByteArray readFileBytes(const QString &path);

// A number of a solver file: the C form, letter E or D before the exponent, blanks around it
// allowed; raises QuorvelError "Type mismatch" for any other text.
double number(QStringView text);

// Whether the trimmed line begins with word, in any letter case.
bool begins(QStringView line, QLatin1StringView word);
// A line that ends the records of the results part: "ERROR" or "!$END" (blanks before allowed);
// only where a record would begin, never within the header record.
bool endsRecords(QStringView line);

// The initial mole fraction of a species' first line: the text from column 74 to the end of the
// line, trimmed; so a line whose trailing blanks an editor removed reads as written.
QStringView fractionField(QStringView speciesLine);

// The solver program's own part of a solver file (SolverFileParts), the one the program finds: after
// the Reactions block's " End" as its counts find it, the first part the program can prove it wrote
// (a results part: "!$RESULTS", the header it writes for the file's species, records of its layout,
// then "!$END", its ERROR part or nothing; or an ERROR part: "ERROR", its message lines, "!$END ERROR"
// or, as older builds wrote it, no closing line), read as the readers read it: blank lines among
// its records passed over and its "!$END" in any letter case. Every other line is the user's. In a
// file without such a part, the part is found as the format has always been read: from the first line
// after the mechanism that begins "!$RESULTS", or is "ERROR" or "!$END", in any letter case. Lines
// count from 1.
struct ResultsPart {
    long first = 0;   // its first line; 0 when the file holds none
    long mark = 0;    // the solver program's mark line before it, 0 without
    long last = 0;    // its last line
    long error = 0;   // its "ERROR" line, 0 without
    long closing = 0; // the ERROR part's closing line, 0 without
    // A results part without an end (a stopped run): the line after its last whole record where the
    // records' layout broke, 0 where the file ends with the part.
    long stop = 0;
    // The user's notes among its records (their first and last lines), which are not read.
    std::vector<std::pair<long, long>> notes;
    // Where its header is of the program's layout but not its bytes: the header lines the program
    // writes for its labels, which the readers read in its place.
    QStringList header;
    // The solver program's record of runs names no part of this file, which holds more than one: this
    // is the last results part.
    bool unrecorded = false;
};
// path: the file's path, by which the record of runs (in the program folder) knows it.
ResultsPart resultsPart(const QByteArray &file, const QString &path);
// Whether line (from 1) is one of the part's notes among its records.
bool isNote(const ResultsPart &part, long line);

// The value part of a solver-file line " value !comment": the text before its first "!", the
// whole line when it has none.
QStringView beforeComment(QStringView line);

} // namespace SolverResults
