#pragma once
// Reading NASA thermo text (four 80-column records per species) into species rows of Trm. Pure
// logic: no database, no windows. The paste (ThermoPaste) asks the user about faulty records and
// stores the good ones.
//
// The text may be a whole mechanism file or its THERMO section: the heading "THERMO" or "THERM",
// alone or followed by "ALL", any letter case, with the temperature line after it; "!" comment
// lines; a line whose first word is END or ENDOFDATA ends the THERMO block. Line ends may be CR LF,
// LF or a lone CR; trailing blanks and tabs are ignored, and so is whatever stands after column 80
// of a record line. When the records carry their numbers 1 to 4 in column 80, a record with a
// missing, extra or misnumbered line is one faulty record and the reading goes on with the next
// line numbered 1; without numbers the lines are taken in groups of four.
//
// Nothing after the end of the block is dropped without a word. An END that records follow is
// passed over and the records are read; another THERMO block is read too, under its own heading
// temperatures; the ELEMENTS, SPECIES, REACTIONS and TRANSPORT blocks of a mechanism are other
// readers' data. A block keyword stands on a line of its own words: a record's line 1 holds its
// temperatures, so a species named like a block keyword (ELEM, REACT, SPECI) is a record with or without its column-80
// numbers. Any other line after an END, and a block keyword where the THERMO block has no END, is
// named with its line number in the notes of the reading. A text that ends inside a number of a
// record's line 4, as a selection that stops short does, gives that record as a fault: the cut
// number is no number of the record. A last line 4 that ends with a shorter value, a comment or
// white space is whole (readRecord says how a cut is told).

#include "common/storage/TrmRecord.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class ElementSlots;

class ThermoTextReader {
public:
    // Messages of the reading, as the user sees them.
    static const QString NotFoundMessage;
    static const QString WrongSizeMessage;
    static const QString TabMessage;
    static const QString ControlCharacterMessage;
    static const QString ElementMessage;
    static const QString CoefficientMessage;
    static const QString EmptyNameMessage;
    static const QString LongNameMessage;
    static const QString TemperatureMessage;
    static const QString RecordNumberMessage;
    static const QString Nasa9Message;
    // The fault of a later record whose name an earlier record of the same text gave.
    static QString repeatedEntryMessage(const QString &name);
    // The fault of a record whose last line the end of the text cuts inside (or before) the number
    // of columns first to last; cut is what the text holds of that number.
    static QString cutNumberMessage(int first, int last, const QString &cut);

    // The data lines of a text, each with the comment lines that follow it joined.
    struct ClipText {
        QStringList ClipLines;    // data lines, line ends removed, trailing blanks and tabs cut
        QStringList ClipComments; // per line: the joined "!" lines that follow it ("" if none)
        // Per line: the exact line (ThermoTextWriter::exactLine) that stands before it ("" if none).
        QStringList ClipExact;
        // The exact lines that stand before no record line (their record was deleted).
        QStringList StrayExact;
        bool NotFound = false;    // the text holds no usable characters
        bool LargeText = false;   // more than 10000 characters (only when not quiet)
        // The common temperature of the heading's temperature line (its middle number), which a
        // record without its own takes; 1000 K when the text gives none.
        double HeadingCommonT = 1000;
        // Per data line: the common temperature of the heading of its block.
        std::vector<double> LineCommonT;
        bool Nasa9 = false; // the text holds NASA-9 records, which are not read
        // The data line (index in ClipLines) at which the text ends without a line end; -1 when
        // the text ends with one or after a line that is no data line. A selection that stops
        // short ends so.
        qsizetype OpenLine = -1;
        // Lines passed over or not read, each named with its line number (the paste's report).
        QStringList Notes;
    };
    // The notes of the reading, as the user sees them; line numbers count from 1.
    static QString strayEndNote(qsizetype line, const QString &text);
    static QString unreadNote(qsizetype first, qsizetype last, const QString &text);
    static QString missingEndNote(qsizetype line, const QString &text);
    static QString beforeHeadingNote(qsizetype line, const QString &name);
    // Shows the bar at stepDone / stepCount (called only when the tenths grow).
    using Progress = std::function<void(long stepDone, long stepCount)>;

    // The reading of the clipboard text: keywords, comments and empty lines sorted out. A large
    // text moves progress with the share of the text read.
    static ClipText readText(const QString &text, bool quiet, const Progress &progress = {});

    struct Record;
    struct Options {
        long LetterCase = 0; // 0 as written, 1 upper case, -1 lower case of record line 1
        // True: the name is the first 16 columns, the reference columns 17-24. False: the name is
        // the first word of columns 1-18 and the rest of them comment, the reference columns 19-24.
        bool PasteNameBy16 = true;
        // A record without a common temperature takes CommonT; otherwise it takes the heading's.
        bool UseCommonT = false;
        QString CommonT;
        // Called on every record read, with its place among the records of the text (from 0),
        // before a name given twice is judged: the paste puts back there what the program's own
        // copy carried beside the text.
        std::function<void(qsizetype index, Record &record)> complete;
        // Asked where the program cannot tell what the user edited: the columns of a record and
        // its exact line both changed and disagree on a field, or an exact line names no record
        // of the text and stands before a record of another name that has none of its own (a
        // rename). True takes the exact line's value; unset, the columns stand as typed.
        std::function<bool(const QString &question)> ask;
    };

    struct Record {
        enum Kind { Stored, Fault, Omitted };
        Kind kind = Fault;
        QStringList lines; // the record's lines as they came
        QString message;   // Fault: the message
        QString name;      // Omitted: the name, for the list of left-out species
        TrmRecord species; // Stored: the fields of the new row (SelT and Num not set)
        // The record's lines for the report: CR LF before each line and after the last. What
        // stands after column 80 of a line is shown as a message quotes a text, cut at about 60
        // characters.
        QString reportText() const;
    };

    enum class Status { Read, NoLines, WrongSize, Nasa9 };
    struct Result {
        Status status = Status::Read;
        std::vector<Record> records;
        // Exact lines passed over, each named (the paste's report).
        QStringList notes;
    };

    // Groups the lines into records and reads each one; a large text starts progress at 0 and
    // moves it with the share of the records read. A later record of a name already stored is a
    // fault: the first one counts.
    static Result parse(const ClipText &clip, const Options &options, const ElementSlots &elementSlots,
                        const Progress &progress = {});

    // Reads one record of four lines; columns after 80 are not read. A blank common temperature
    // takes CommonT when UseCommonT is set, else headingCommonT. endsText: the record's line 4 is
    // where the text ends, without a line end; when that line stops before one of A11 to A14, or
    // inside a number, the number is cut and the record a fault (cutNumberMessage). A number is
    // cut where the record's lines 2 and 3 write theirs to the field's last column (right-aligned,
    // as CHEMKIN writes them) and what line 4 holds in the field begins a number of both, column
    // for column (digits, point, exponent letter and signs where theirs stand). A line that reaches the
    // end of its last number is whole; so is one that ends with white space of any kind, or inside
    // a field with a shorter value or a comment that stands elsewhere ("   -1234.5678",
    // " ! ref. 2005" in columns 61 to 75). Columns 61 to 75 hold no coefficient of the format, and
    // files write short values there that begin like the layout's number (" 1.2"): there a
    // number is cut only where it holds the layout's whole mantissa and stops at or inside its
    // exponent. The white space that ends the text, a no-break space too, is no part of a number.
    static Record readRecord(const QStringList &lines, const QString &comment, const Options &options,
                             const ElementSlots &elementSlots, double headingCommonT = 1000,
                             bool endsText = false);

    // An exact line whose record the text does not hold, or that is not of the program's form.
    static QString orphanExactNote(const QString &name);
    static QString unreadExactNote(const QString &line);
    // The questions of Options::ask.
    static QString renameQuestion(const QString &lineName, const QString &recordName);
    static QString editedBothQuestion(const QString &name, const QString &field, const QString &columns,
                                      const QString &exact);

    // The record made the species its exact line names. A line with its Check: each field the
    // line carries is taken from it unless the user edited that field in the columns (the
    // columns differ from what the writer makes of the line's value and the line's own fields
    // are as written); where both sides were edited and disagree, Options::ask decides. A line
    // without a Check (an earlier form) is taken only when the record's four lines are byte for
    // byte what the writer makes of its values. The letter case of Options applies to the name
    // and the element symbols; the formula and the molecular weight follow from the counts.
    // renamed: the line was bound to a record of another name (the user said so); its name is
    // then a field like the others.
    static void applyExactLine(Record &record, const QString &exactLine, const Options &options,
                               const ElementSlots &elementSlots, bool renamed = false);

    // A number as the records write it: optional sign, digits with an optional point, an optional
    // exponent (E or D); blanks around it allowed. Full double precision, any locale.
    static bool readNumber(QStringView text, double &value);

private:
    // Binds every exact line of the text to the record it names (startLines: each record's first
    // line in ClipLines, -1 for none) and applies it; the lines passed over go to result.notes.
    static void bindExactLines(const ClipText &clip, const std::vector<qsizetype> &startLines,
                               const Options &options, const ElementSlots &elementSlots, Result &result);
};
