#include "solver/SolverResults.h"

#include "common/state/ErrorTrap.h"
#include "common/text/FileUtilities.h"
#include "common/state/Globals.h"
#include "common/text/LocaleNumbers.h"
#include "common/text/Masks.h"
#include "common/text/QuotedText.h"
#include "functions/ResultsFormat.h"
#include "functions/SolverFileParts.h"
#include "functions/SolverRunRecord.h"
#include "functions/SolverThermoLines.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <optional>
#include <vector>

namespace {

using SolverResults::beforeComment;
using SolverResults::begins;
using SolverResults::endsRecords;
using SolverResults::LineReader;
using SolverResults::number;

const QString TimeMask = QStringLiteral("0.000000E+00");

[[noreturn]] void raise(const char *description) { throw QuorvelError(QString::fromLatin1(description)); }

[[noreturn]] void malformed(long line, const QString &what) {
    throw QuorvelError(QStringLiteral("The solver file is malformed at line %1: %2").arg(line).arg(what));
}

[[noreturn]] void malformed(const QString &what) {
    throw QuorvelError(QStringLiteral("The solver file is malformed: %1").arg(what));
}

QString quotedField(QStringView field) { return QLatin1Char('"') + QuotedText::clipped(field.trimmed()) + QLatin1Char('"'); }

// The number in field, which line holds as what the message calls it.
double numberAt(QStringView field, long line, const QString &what) {
    const std::optional<double> value = LocaleNumbers::decimal(field.trimmed(), true);
    if (!value)
        malformed(line, QStringLiteral("%1, %2, is not a number.").arg(what, quotedField(field)));
    return *value;
}

// A number that no run can give unless it is above 0: a pressure, a temperature, a weight.
double positive(QStringView field, long line, const QString &what) {
    const double value = numberAt(field, line, what);
    if (!(value > 0))
        malformed(line, QStringLiteral("%1, %2, is not a positive number.").arg(what, quotedField(field)));
    return value;
}

// A whole number from low to high.
long wholeAt(QStringView field, long line, const QString &what, long low, long high) {
    const double value = numberAt(field, line, what);
    if (!(value == std::floor(value) && value >= double(low) && value <= double(high)))
        malformed(line, QStringLiteral("%1, %2, is not a whole number from %3 to %4.")
                            .arg(what, quotedField(field))
                            .arg(low)
                            .arg(high));
    return long(value);
}

// The next line, which the file must hold: "what" says what that line would have been.
QStringView takeLine(LineReader &lines, const QString &what) {
    QStringView line;
    if (!lines.next(line))
        malformed(QStringLiteral("the file ends at line %1, before %2.").arg(lines.lineNumber()).arg(what));
    return line;
}

// Mass fractions a little outside 0 to 1 are the solver's rounding within its tolerances.
constexpr double FractionSlack = 1e-6;

// The first mass fraction outside 0 to 1 and how many there are, for the warning after the load.
struct OddFractions {
    long count = 0;
    long line = 0;
    QString species;
    QString text;
};

double divide(double a, double b) {
    if (b == 0)
        raise("Division by zero");
    return a / b;
}

// A time as the window keeps it: rounded to seven significant digits.
double sevenDigits(double value) { return Masks::toDouble(Masks::format(value, TimeMask)); }

// The characters from column start (1-based), at most length of them; empty past the end.
QStringView columns(QStringView text, qsizetype start, qsizetype length) {
    const qsizetype from = start - 1;
    if (from >= text.size())
        return {};
    return text.sliced(from, std::min(length, text.size() - from));
}

QStringView lastColumns(QStringView text, qsizetype n) { return n >= text.size() ? text : text.last(n); }

// The trimmed line up to its first blank.
QStringView firstWord(QStringView line) {
    line = line.trimmed();
    const qsizetype blank = line.indexOf(QLatin1Char(' '));
    return blank < 0 ? line : line.first(blank);
}

QStringView withoutLeadingBlanks(QStringView line) {
    qsizetype k = 0;
    while (k < line.size() && line[k] == QLatin1Char(' '))
        ++k;
    return line.sliced(k);
}

// Appends a further line of a record: after one blank when it begins with "-", else after two.
void appendContinuation(QString &joined, QStringView line, bool header) {
    const QStringView rest = withoutLeadingBlanks(line);
    joined += (!header && rest.startsWith(QLatin1Char('-'))) ? QLatin1StringView(" ") : QLatin1StringView("  ");
    joined += rest;
}

bool isEnd(QStringView line) { return line.trimmed().compare(QLatin1StringView("END"), Qt::CaseInsensitive) == 0; }

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The formula with a blank before and after every symbol and count ("H2O1" gives " H  2  O  1 "):
// the text is cut wherever a digit meets a character that is not one; what follows the last cut
// (the blank appended to the field) is dropped.
QString formulaText(QStringView field) {
    const QString text = field.trimmed().toString() + QLatin1Char(' ');
    QString formula;
    qsizetype start = 0;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (isDigit(text[i]) == isDigit(text[i + 1]))
            continue;
        formula += QLatin1Char(' ');
        formula += QStringView(text).sliced(start, i + 1 - start);
        formula += QLatin1Char(' ');
        start = i + 1;
    }
    return formula;
}

// Adds the element symbols of a formula text not yet held, up to ten.
void addElements(const QString &formula, SolverResultData &d) {
    const QStringList pieces = formula.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &piece : pieces) {
        if (Masks::isNumeric(piece))
            continue;
        bool held = false;
        for (long k = 0; k <= d.ResultElementCount && !held; ++k)
            held = d.ResultElements[std::size_t(k)] == piece;
        if (!held && d.ResultElementCount < 10)
            d.ResultElements[std::size_t(++d.ResultElementCount)] = piece;
    }
}

// The largest counts a solver file can carry: the solver program reads no more.
constexpr long MaxSpecies = 1000000;
constexpr long MaxReactions = 10000000;
constexpr long MaxOutputStep = 2000000000;

void readHeaderLines(LineReader &lines, SolverResultData &d) {
    const auto take = [&lines](int number) {
        return takeLine(lines, QStringLiteral("line %1 that it needs").arg(number));
    };
    for (int n = 1; n <= 9; ++n)
        take(n);
    d.ResultSpeciesCount =
        wholeAt(beforeComment(take(10)), 10, QStringLiteral("the species count"), 1, MaxSpecies);
    d.ResultReactionCount =
        wholeAt(beforeComment(take(11)), 11, QStringLiteral("the reaction count"), 0, MaxReactions);
    take(12);
    take(13);
    d.ResultInitialPressure = positive(beforeComment(take(14)), 14, QStringLiteral("the initial pressure"));
    d.ResultTemperatureMode = wholeAt(beforeComment(take(15)), 15, QStringLiteral("the temperature mode"), 0, 3);
    d.ResultInitialTemperature = positive(beforeComment(take(16)), 16, QStringLiteral("the initial temperature"));
    for (int n = 17; n <= 19; ++n)
        take(n);
    // Only the note of a run that ended early names the final time: a line 20 that is no number
    // leaves it out of the note, as it was never read before.
    const std::optional<double> finalTime = LocaleNumbers::decimal(beforeComment(take(20)).trimmed(), true);
    d.ResultFinalTime = finalTime ? *finalTime : std::numeric_limits<double>::quiet_NaN();
    for (int n = 21; n <= 23; ++n)
        take(n);
    d.ResultAbsTolerance = numberAt(beforeComment(take(24)), 24, QStringLiteral("the absolute tolerance"));
    d.ResultValueThreshold = 0.01 * d.ResultAbsTolerance;
    for (int n = 25; n <= 27; ++n)
        take(n);
    d.ResultOutputStep = wholeAt(firstWord(take(28)), 28, QStringLiteral("Delta N"), 1, MaxOutputStep);
    take(29);
    take(30);
    d.ResultGasConstantCal = numberAt(firstWord(take(31)), 31, QStringLiteral("the universal gas constant"));
    d.ResultGasConstantFile = numberAt(firstWord(take(32)), 32, QStringLiteral("the gas constant"));
}

// Where a count of the header lines and its block disagree.
QString countText(int line, long count, const char *items, const char *block, bool blockHoldsMore) {
    return QStringLiteral("line %1 gives %2 %3, the %4 block holds %5.")
        .arg(line)
        .arg(count)
        .arg(QLatin1StringView(items), QLatin1StringView(block),
             blockHoldsMore ? QStringLiteral("more") : QStringLiteral("fewer"));
}

QString speciesCountText(long count, bool blockHoldsMore) {
    return countText(10, count, "species", "THERMO", blockHoldsMore);
}

QString reactionCountText(long count, bool blockHoldsMore) {
    return countText(11, count, "reactions", "Reactions", blockHoldsMore);
}

// A line that only opens a results part or an error block.
bool isMarker(QStringView line) {
    return begins(line, QLatin1StringView("!$RESULTS")) || begins(line, QLatin1StringView("ERROR"));
}

[[noreturn]] void strayMarker(long line, QStringView text, const QString &what) {
    malformed(line, QStringLiteral("the line %1 stands where the file needs %2; a results part begins only after the "
                                   "Reactions block.")
                        .arg(quotedField(text), what));
}

// The next line of the input part, which the file must hold as what: a line that opens a results
// part cannot stand there.
QStringView takeInputLine(LineReader &lines, const QString &what) {
    const QStringView line = takeLine(lines, what);
    if (isMarker(line))
        strayMarker(lines.lineNumber(), line, what);
    return line;
}

// The next line that is not blank, which the file must hold as what.
QStringView takeFilledLine(LineReader &lines, const QString &what) {
    for (;;) {
        const QStringView line = takeInputLine(lines, what);
        if (!line.trimmed().isEmpty())
            return line;
    }
}

// A line that begins with keyword ("THERMO", "Reactions"), the next that is not blank.
void takeKeywordLine(LineReader &lines, QLatin1StringView keyword) {
    const QString what = QStringLiteral("the \" %1\" line").arg(keyword);
    const QStringView line = takeFilledLine(lines, what);
    if (!begins(line, keyword))
        malformed(lines.lineNumber(), QStringLiteral("the line %1 stands where the file needs %2.")
                                          .arg(quotedField(line), what));
}

// The THERMO block, from the first line after line 32 that is not blank: its line, every species'
// four lines and its " End". names receives the species' names (1..N), the one name a species has
// wherever the results show it.
void readThermoBlock(LineReader &lines, SolverResultData &d, QStringList &names) {
    const long N = d.ResultSpeciesCount;
    takeKeywordLine(lines, QLatin1StringView("THERMO"));
    d.ResultSpeciesData.assign(std::size_t(N + 1), {});
    d.ResultFormulas = QStringList(qsizetype(N + 1));
    names = QStringList(qsizetype(N + 1));
    d.ResultElements = {};
    d.ResultElements[0] = QStringLiteral("e");
    d.ResultElementCount = 0;
    for (long k = 1; k <= N; ++k) {
        const QString lines4 = QStringLiteral("the four THERMO lines of species %1").arg(k);
        const QStringView first = takeInputLine(lines, lines4);
        const long firstLine = lines.lineNumber();
        if (isEnd(first))
            malformed(firstLine, speciesCountText(N, false));
        names[k] = columns(first, 7, 16).trimmed().toString();
        if (names[k].isEmpty())
            malformed(firstLine, QStringLiteral("species %1 has no name in columns 7-22.").arg(k));
        const QString species = QStringLiteral("species %1 \"%2\"").arg(k).arg(names[k]);
        d.ResultFormulas[k] = formulaText(columns(first, 24, 22));
        addElements(d.ResultFormulas[k], d);
        auto &row = d.ResultSpeciesData[std::size_t(k)];
        row[16] = positive(columns(first, 48, 8), firstLine, QStringLiteral("Tmin of ") + species);
        row[17] = positive(columns(first, 57, 8), firstLine, QStringLiteral("Tmax of ") + species);
        row[18] = positive(columns(first, 66, 8), firstLine, QStringLiteral("Tbound of ") + species);
        const QStringView fractionField = SolverResults::fractionField(first);
        const double fraction =
            numberAt(fractionField, firstLine, QStringLiteral("the initial mole fraction of ") + species);
        // The run dialog takes amounts in any proportion (it normalises them), but none below 0.
        if (!(fraction >= 0))
            malformed(firstLine, QStringLiteral("the initial mole fraction of %1, %2, is below 0.")
                                     .arg(species, quotedField(fractionField)));
        d.ResultInitialFractions[std::size_t(k + 2)] = fraction;
        for (int line = 0; line < 3; ++line) {
            const QStringView text = takeInputLine(lines, lines4);
            // The values the run took: the exact ones after column 75 where the columns are as the
            // workbench wrote them, else the columns as typed.
            const QByteArray bytes = text.toUtf8();
            const SolverThermoLines::ExactValues exact = SolverThermoLines::exactValues(
                line, std::string_view(bytes.constData(), std::size_t(bytes.size())));
            for (int f = 0; f < 5; ++f) {
                const std::size_t column = std::size_t(5 * line + f + 1);
                const QStringView field = columns(text, 15 * f + 1, 15);
                row[column] = column == 15
                                  ? positive(field, lines.lineNumber(), QStringLiteral("the molecular weight of ") + species)
                                  : numberAt(field, lines.lineNumber(),
                                             QStringLiteral("A%1 of ").arg(column) + species);
                if (exact.state == SolverThermoLines::ExactValues::State::Taken)
                    row[column] = exact.values[std::size_t(f)];
            }
        }
    }
    // The block's " End" follows its last species at once: anything else there is a further species
    // that the count leaves out, and the density and the averages would come from part of the mixture.
    if (!isEnd(takeInputLine(lines, QStringLiteral("the THERMO block's \" End\""))))
        malformed(lines.lineNumber(), speciesCountText(N, true));
}

// A reaction of the Reactions block, from its equation line on: the code line says which of the
// optional lines follow the rate line. The lines are not read further: the results need none of them.
void skipReaction(LineReader &lines, long number) {
    const QString what = QStringLiteral("the lines of reaction %1").arg(number);
    const QStringView code = takeInputLine(lines, what);
    const long codeLine = lines.lineNumber();
    const QString reaction = QStringLiteral(" of reaction %1").arg(number);
    const long colliders = wholeAt(columns(code, 55, 4), codeLine, QStringLiteral("the collider count") + reaction, 0, 10);
    const long extra = wholeAt(columns(code, 59, 4), codeLine, QStringLiteral("the extra-line kind") + reaction, 0, 2);
    const long fallOff = wholeAt(columns(code, 63, 4), codeLine, QStringLiteral("the fall-off form") + reaction, 0, 3);
    takeInputLine(lines, what); // the rate line
    if (extra != 0)
        takeInputLine(lines, what);
    if (fallOff != 0)
        takeInputLine(lines, what);
    if (colliders != 0) {
        // The collider names are a species' names, which may read like anything, " End" as well.
        takeLine(lines, what);
        takeInputLine(lines, what);
        takeInputLine(lines, what);
    }
}

// The Reactions block after the THERMO block: its line, the reactions of line 11 with blank lines
// between them, and its " End".
void readReactionsBlock(LineReader &lines, long M) {
    takeKeywordLine(lines, QLatin1StringView("Reactions"));
    for (long i = 1; i <= M; ++i) {
        if (isEnd(takeFilledLine(lines, QStringLiteral("the lines of reaction %1").arg(i))))
            malformed(lines.lineNumber(), reactionCountText(M, false));
        skipReaction(lines, i);
    }
    if (!isEnd(takeFilledLine(lines, QStringLiteral("the Reactions block's \" End\""))))
        malformed(lines.lineNumber(), reactionCountText(M, true));
}

// How the records of a results part end: the solver's "!$END", its ERROR part, or the end of the file
// of a run that was stopped, after its last whole record or inside a record whose line is cut short.
struct RecordsEnd {
    enum class Kind { Finished, TextAfterEnd, Error, NoEnd, Cut } kind = Kind::Finished;
    long line = 0;     // the "ERROR" line, the cut line, the last line of the file, or the first after "!$END"
    QString reason;    // the solver's words after "ERROR"; the text after "!$END", quoted
    long after = 0;    // the first line of the user's text after the results part, 0 without
    QString afterText; // that line, quoted
    // The user's text between the Reactions block's " End" and the part: its first and last lines
    // that are not blank (0 without) and the first of them, quoted.
    long beforeFirst = 0, beforeLast = 0;
    QString beforeText;
    // A stopped run's part whose records the file goes on with after a line that breaks them (a
    // damaged record, a stray line among them): that line, which the reader refuses.
    long broken = 0;
    // The user's first note among the records: its first and last lines, its first line quoted.
    long noteFirst = 0, noteLast = 0;
    QString noteText;
};

// The first line that is not blank, which the user wrote after the results part, into end.
void noteTextAfter(LineReader &lines, RecordsEnd &end) {
    QStringView line;
    while (lines.next(line))
        if (!line.trimmed().isEmpty()) {
            end.after = lines.lineNumber();
            end.afterText = quotedField(line);
            return;
        }
}

// The last line from line `from` on that holds more of a results part, a record's line of the program's
// layout or "!$END"; 0 without.
long moreOfThePart(QStringView text, long from, long N) {
    LineReader lines(text);
    QStringView line;
    long found = 0;
    const long K = ResultsFormat::lineCount(N);
    while (lines.next(line)) {
        if (lines.lineNumber() < from)
            continue;
        if (line == QLatin1StringView("!$END")) {
            found = lines.lineNumber();
            continue;
        }
        const QByteArray bytes = line.toUtf8();
        const std::string_view view(bytes.constData(), std::size_t(bytes.size()));
        for (long k = 0; k < K; ++k)
            if (ResultsFormat::isRecordLine(view, N, k)) {
                found = lines.lineNumber();
                break;
            }
    }
    return found;
}

// The header record and the data records, joined, with the line each record begins on; false when
// the solver's ERROR part stands where the results part begins. The header record is its K lines,
// whatever they hold: its labels are species' names, which may read like a marker. After it come
// whole records of K lines, each line as long as the header's line in its place, then the solver's
// "!$END" or ERROR part, or the end of a file whose run was stopped: after a whole record, or inside
// a record whose last line is cut short. The part is the one the solver program proves its own
// (resultsPart); the user's lines before and after it are named in the note. Where the records of a
// stopped run's part go on after a line that breaks them, they are read on as far as they go, so
// that a damaged line is refused in the words of what it fails.
bool readRecords(LineReader &lines, QStringView text, long N, const SolverResults::ResultsPart &part, QString &header,
                 std::vector<QString> &records, std::vector<long> &recordLines, RecordsEnd &end) {
    QStringView line;
    // The user's lines before the results part are theirs: the records begin at its marker.
    const long start = part.first;
    while (lines.lineNumber() + 1 < start && lines.next(line))
        // The program's mark line before its part is no text of the user's.
        if (!line.trimmed().isEmpty() && lines.lineNumber() != part.mark) {
            if (end.beforeFirst == 0) {
                end.beforeFirst = lines.lineNumber();
                end.beforeText = quotedField(line);
            }
            end.beforeLast = lines.lineNumber();
        }
    if (start > 0)
        lines.next(line);
    if (part.first > 0 && part.error == part.first)
        return false;
    if (start == 0 || !begins(line, QLatin1StringView("!$RESULTS"))) {
        while (lines.next(line)) {
        }
        malformed(QStringLiteral("the file ends at line %1 without a results part (a line \"!$RESULTS\").")
                      .arg(lines.lineNumber()));
    }
    const long K = std::max(1L, (N + 49) / 50);
    const QString headerLines = QStringLiteral("the %1 lines of the results part's header record").arg(K);
    // A note of the user's between the lines of the header or of a record: named, not read.
    const auto passNote = [&] {
        if (!SolverResults::isNote(part, lines.lineNumber()))
            return false;
        if (end.noteFirst == 0) {
            end.noteFirst = lines.lineNumber();
            end.noteText = quotedField(line);
            for (const auto &[first, last] : part.notes)
                if (first == end.noteFirst)
                    end.noteLast = last;
        }
        return true;
    };
    std::vector<qsizetype> lengths;
    for (long k = 0; k < K; ++k) {
        line = takeLine(lines, headerLines);
        while (passNote())
            line = takeLine(lines, headerLines);
        // A header of the program's layout whose blanks were changed is read as the program writes it.
        if (k < part.header.size())
            line = part.header[k];
        // Six columns, then a blank and 16 columns for each quantity of the line.
        const long quantities = k == 0 ? 2 + std::min(N, 50L) : std::min(50L, N - 50 * k);
        const qsizetype length = line.size();
        if (length != 6 + 17 * quantities)
            malformed(lines.lineNumber(),
                      QStringLiteral("the header record's line %1 has %2 characters; with its %3 "
                                     "labels it has %4.")
                          .arg(quotedField(line))
                          .arg(length)
                          .arg(quantities)
                          .arg(6 + 17 * quantities));
        lengths.push_back(length);
        if (k == 0)
            header = line.toString();
        else
            appendContinuation(header, line, true);
    }
    // A stopped run's records that go on after the line that breaks them are read on as far as the
    // part would go, so that the line is refused in the words of what it fails.
    long last = part.last;
    if (part.stop > 0)
        if (const long more = moreOfThePart(text, part.stop, N); more > 0) {
            end.broken = part.stop;
            last = more;
        }
    // A line of another length: the end of a stopped run's file when only blank lines follow it,
    // else damage in the middle of the records, refused at its line.
    const auto wrongLength = [&](QStringView text, qsizetype expected) {
        const long at = lines.lineNumber();
        const QString refusal = QStringLiteral("the line %1 has %2 characters where a record's line has %3 (as "
                                               "the header record's line); after the header come whole records, "
                                               "then \"!$END\" or \"ERROR\".")
                                    .arg(quotedField(text))
                                    .arg(text.size())
                                    .arg(expected);
        // Records of the part follow it: damage in their middle.
        if (at < last)
            malformed(at, refusal);
        end.kind = RecordsEnd::Kind::Cut;
        end.line = at;
        noteTextAfter(lines, end);
    };
    long lastLine = lines.lineNumber();
    while (lines.next(line)) {
        if (lines.lineNumber() > last) {
            // The user's lines after the records of a run that was stopped.
            if (!line.trimmed().isEmpty()) {
                end.after = lines.lineNumber();
                end.afterText = quotedField(line);
            } else {
                noteTextAfter(lines, end);
            }
            break;
        }
        if (line.trimmed().isEmpty())
            continue;
        if (passNote())
            continue;
        if (begins(line, QLatin1StringView("ERROR"))) {
            // The reason the run stopped, in the solver's words: the message lines of its ERROR part.
            end.kind = RecordsEnd::Kind::Error;
            end.line = lines.lineNumber();
            const long reasonEnd = part.closing > 0 ? part.closing - 1 : last;
            QStringList reason;
            while (lines.lineNumber() < reasonEnd && lines.next(line))
                if (!line.trimmed().isEmpty())
                    reason << line.trimmed().toString();
            end.reason = reason.join(QLatin1Char(' '));
            if (part.closing > 0)
                lines.next(line); // the closing line
            noteTextAfter(lines, end);
            return true;
        }
        if (begins(line, QLatin1StringView("!$END"))) {
            // The solver writes nothing after it: text there is no part of the run, and the note
            // names where it begins, which is not read.
            end.kind = RecordsEnd::Kind::Finished;
            end.line = lines.lineNumber();
            while (lines.next(line))
                if (!line.trimmed().isEmpty()) {
                    end.kind = RecordsEnd::Kind::TextAfterEnd;
                    end.line = lines.lineNumber();
                    end.reason = quotedField(line);
                    break;
                }
            return true;
        }
        if (line.size() != lengths[0]) {
            wrongLength(line, lengths[0]);
            return true;
        }
        const long recordLine = lines.lineNumber();
        QString record;
        // Room for the row it becomes: the density's 17 columns replace the first seven.
        record.reserve(header.size() + 16);
        record += line;
        for (long k = 1; k < K; ++k) {
            bool more = lines.next(line);
            while (more && passNote())
                more = lines.next(line);
            if (!more) {
                // The file of a stopped run, ending between the lines of its last record.
                end.kind = RecordsEnd::Kind::Cut;
                end.line = lines.lineNumber();
                return true;
            }
            if (lines.lineNumber() > last) {
                // The same, with the user's lines after it.
                end.kind = RecordsEnd::Kind::Cut;
                end.line = lines.lineNumber() - 1;
                if (!line.trimmed().isEmpty()) {
                    end.after = lines.lineNumber();
                    end.afterText = quotedField(line);
                } else {
                    noteTextAfter(lines, end);
                }
                return true;
            }
            if (line.size() != lengths[std::size_t(k)]) {
                wrongLength(line, lengths[std::size_t(k)]);
                return true;
            }
            appendContinuation(record, line, false);
        }
        records.push_back(std::move(record));
        recordLines.push_back(recordLine);
        lastLine = lines.lineNumber();
    }
    end.kind = RecordsEnd::Kind::NoEnd;
    end.line = lastLine;
    return true;
}

// The sum over the species of the mass fraction divided by the molecular weight (mol/g). A record
// holds 50 species a line, after the time and the temperature on its first line.
double molesPerGram(QStringView record, long recordLine, const SolverResultData &d, OddFractions &odd) {
    double sum = 0;
    for (long j = 1; j <= d.ResultSpeciesCount; ++j) {
        const QStringView field = columns(record, 17 * (j + 1) + 8, 16);
        const long line = recordLine + (j - 1) / 50;
        const QString species = QStringLiteral("species %1 \"%2\"").arg(j).arg(d.ResultQuantityNames[j + 2]);
        const std::optional<double> value = LocaleNumbers::decimal(field.trimmed(), true);
        if (!value)
            malformed(line, QStringLiteral("the mass fraction of %1, %2, is not a number.").arg(species, quotedField(field)));
        if ((*value < -FractionSlack || *value > 1 + FractionSlack) && odd.count++ == 0) {
            odd.line = line;
            odd.species = species;
            odd.text = quotedField(field);
        }
        sum += *value / d.ResultSpeciesData[std::size_t(j)][15];
    }
    return sum;
}

// Where and why the records of a run that did not finish end, with the time the run reached; empty
// after "!$END".
QString endNote(const RecordsEnd &end, const SolverResultData &d, long records) {
    // The user's lines before the part: named, not read.
    const QString before =
        end.beforeFirst == 0 ? QString()
        : end.beforeFirst == end.beforeLast
            ? QStringLiteral("the text of line %1, before the results part,").arg(end.beforeFirst)
            : QStringLiteral("the text of lines %1 to %2, before the results part,").arg(end.beforeFirst).arg(end.beforeLast);
    // The user's note among the records: named, not read.
    const QString among =
        end.noteFirst == 0 ? QString()
        : end.noteFirst == end.noteLast
            ? QStringLiteral("the text of line %1, among the records,").arg(end.noteFirst)
            : QStringLiteral("the text of lines %1 to %2, among the records,").arg(end.noteFirst).arg(end.noteLast);
    if (end.kind == RecordsEnd::Kind::Finished || end.kind == RecordsEnd::Kind::TextAfterEnd) {
        QStringList notRead;
        if (!before.isEmpty())
            notRead << before + QStringLiteral(" is no part of it and was not read: ") + end.beforeText;
        if (!among.isEmpty())
            notRead << among + QStringLiteral(" is no part of it and was not read: ") + end.noteText;
        if (end.kind == RecordsEnd::Kind::TextAfterEnd)
            notRead << QStringLiteral("the text from line %1 on, after the results part's \"!$END\", is no part of it "
                                      "and was not read: %2")
                           .arg(end.line)
                           .arg(end.reason);
        return notRead.isEmpty() ? QString()
                                 : QStringLiteral("The run finished; ") + notRead.join(QStringLiteral("; ")) +
                                       QLatin1Char('.');
    }
    QString reached = QStringLiteral("The %1 whole records are shown, to t = %2 s")
                          .arg(records)
                          .arg(Masks::format(d.ResultLastTime, TimeMask));
    if (std::isfinite(d.ResultFinalTime))
        reached += QStringLiteral(" of a run to %1 s").arg(Masks::format(d.ResultFinalTime, TimeMask));
    reached += QLatin1Char('.');
    QString where;
    switch (end.kind) {
    case RecordsEnd::Kind::Cut:
        where = QStringLiteral("The run did not finish: its records end at line %1, inside a record cut short "
                               "(the run was stopped while it wrote that record).")
                    .arg(end.line);
        break;
    case RecordsEnd::Kind::NoEnd:
        where = end.after > 0
                    ? QStringLiteral("The run did not finish: its records end at line %1 without \"!$END\" (the run "
                                     "was stopped).")
                          .arg(end.line)
                    : QStringLiteral("The run did not finish: its records end at line %1, and the file ends there "
                                     "without \"!$END\" (the run was stopped).")
                          .arg(end.line);
        break;
    case RecordsEnd::Kind::Error:
        where = QStringLiteral("The run did not finish: the solver stopped it with the error at line %1: %2")
                    .arg(end.line)
                    .arg(end.reason.isEmpty() ? QStringLiteral("(no reason given).") : end.reason);
        break;
    case RecordsEnd::Kind::Finished:
    case RecordsEnd::Kind::TextAfterEnd:
        break;
    }
    if (!before.isEmpty())
        where += QLatin1Char(' ') + before.left(1).toUpper() + before.mid(1) +
                 QStringLiteral(" is no part of the run and was not read: ") + end.beforeText + QLatin1Char('.');
    if (!among.isEmpty())
        where += QLatin1Char(' ') + among.left(1).toUpper() + among.mid(1) +
                 QStringLiteral(" is no part of the run and was not read: ") + end.noteText + QLatin1Char('.');
    // The user's lines after the part: named, not read.
    if (end.after > 0)
        where += QStringLiteral(" The text from line %1 on, after the results part, is no part of the run and was "
                                "not read: %2.")
                     .arg(end.after)
                     .arg(end.afterText);
    return where + QStringLiteral("\r\n") + reached;
}

long lineCount(QStringView text) {
    LineEnds::Reader reader(text);
    QStringView line;
    long count = 0;
    while (reader.next(line))
        ++count;
    return count;
}

// The lines up to the Reactions block's " End": the header lines, the THERMO block into d (names
// receives the species' names) and the Reactions block.
void readInputPart(LineReader &lines, QStringView text, SolverResultData &d, QStringList &names) {
    readHeaderLines(lines, d);
    const long N = d.ResultSpeciesCount;
    // Nothing is sized from the count before the file is known to hold its species.
    const long fileLines = lineCount(text);
    if (N > (fileLines - 10) / 4)
        malformed(10, QStringLiteral("the species count, %1, needs a file of at least %2 lines (4 for each species "
                                     "and 10 more), but the file has %3 lines.")
                          .arg(N)
                          .arg(4 * qint64(N) + 10)
                          .arg(fileLines));
    d.ResultInitialFractions.assign(std::size_t(N + 4), 0.0);
    readThermoBlock(lines, d, names);
    readReactionsBlock(lines, d.ResultReactionCount);
}

// False when fewer than three data records were read. warning: empty, or what the records hold that
// no run should give but can still be shown.
bool load(const QString &path, SolverResultData &d, QString &warning) {
    d.ResultFilePath = path;
    QString extension;
    long count = 0;
    Module1::SplitFileName(path, d.ResultFileName, extension, count);

    const QByteArray bytes = SolverResults::readFileBytes(path);
    const QString text = QString::fromUtf8(bytes);
    LineReader lines(text);
    QStringList names;
    readInputPart(lines, text, d, names);
    const long N = d.ResultSpeciesCount;
    // The run's concentrations rest on the gas constant it ran with; settings changed since then
    // must not change what the run gave.
    QString gasConstantNote;
    if (d.ResultGasConstantFile > 0) {
        d.ResultGasConstant = d.ResultGasConstantFile;
    } else {
        d.ResultGasConstant = divide(Globals::AvogadroNumber * Globals::BoltzmannCgs, Globals::AtmCgs);
        gasConstantNote = QStringLiteral("Line 32 of the solver file gives the gas constant as %1, which is not "
                                         "positive; the concentrations are computed with the gas constant of the "
                                         "settings, %2 cm^3 atm/(K mol).")
                              .arg(QString::number(d.ResultGasConstantFile, 'G', 10),
                                   QString::number(d.ResultGasConstant, 'G', 10));
    }

    std::vector<QString> records;
    std::vector<long> recordLines;
    RecordsEnd end;
    const SolverResults::ResultsPart part = SolverResults::resultsPart(bytes, path);
    if (!readRecords(lines, text, N, part, d.ResultHeaderText, records, recordLines, end))
        d.ResultHeaderText.clear();
    d.ResultRecordCount = long(records.size()) + 1;
    if (d.ResultRecordCount < 4)
        return false;

    d.ResultColumnCount = N + 3;
    d.ResultColumnStart.resize(std::size_t(N + 3));
    for (long k = 0; k <= N + 2; ++k)
        d.ResultColumnStart[std::size_t(k)] = 17 * k + 8;
    // The species by their place in the THERMO block: the labels of the results part are cut to 15
    // characters, so two names alike in those would read as one.
    d.ResultQuantityNames = {QStringLiteral("Time(s)"), QStringLiteral("T(K)"), QStringLiteral("Ro")};
    for (long k = 1; k <= N; ++k)
        d.ResultQuantityNames << names[k];

    const std::size_t R = records.size();
    std::vector<double> S(R + 1), T(R + 1);
    double previousTime = -std::numeric_limits<double>::infinity();
    QString previousText;
    OddFractions odd;
    for (std::size_t i = 1; i <= R; ++i) {
        const QStringView timeField = columns(records[i - 1], 8, 16);
        const double time = numberAt(timeField, recordLines[i - 1], QStringLiteral("the time of this record"));
        if (time < previousTime)
            malformed(recordLines[i - 1], QStringLiteral("the time of this record, %1, runs back from %2 of the record "
                                                         "before.")
                                              .arg(quotedField(timeField), previousText));
        previousTime = time;
        previousText = quotedField(timeField);
        const QStringView temperatureField = lastColumns(columns(records[i - 1], 8, 33), 16);
        T[i] = positive(temperatureField, recordLines[i - 1], QStringLiteral("the temperature of this record"));
        S[i] = molesPerGram(records[i - 1], recordLines[i - 1], d, odd);
    }
    d.ResultFirstTime = sevenDigits(number(columns(records.front(), 8, 16)));
    d.ResultLastTime = sevenDigits(number(columns(records.back(), 8, 16)));
    warning = endNote(end, d, long(R));
    if (!gasConstantNote.isEmpty())
        warning += (warning.isEmpty() ? QString() : QStringLiteral("\r\n\r\n")) + gasConstantNote;
    if (part.unrecorded)
        warning += (warning.isEmpty() ? QString() : QStringLiteral("\r\n\r\n")) +
                   QStringLiteral("The solver program has no record of the run that wrote the results shown: they are "
                                  "the last results part in the file, from line %1.")
                       .arg(part.first);
    if (odd.count > 0)
        warning += (warning.isEmpty() ? QString() : QStringLiteral("\r\n\r\n")) + QStringLiteral("The solver file holds %1 mass fraction%2 outside 0 to 1; the first, %3 of %4 at line "
                                 "%5, is shown as it stands.")
                      .arg(odd.count)
                      .arg(odd.count == 1 ? QString() : QStringLiteral("s"))
                      .arg(odd.text, odd.species)
                      .arg(odd.line);

    d.ResultTable.clear();
    d.ResultTable.reserve(qsizetype(R + 1));
    // The species' cells hold their names as the labels stand in the results part, a blank and the
    // name, but whole: a name of 16 characters fills its cell.
    QString headerRow = columns(d.ResultHeaderText, 8, 34).toString() + QStringLiteral("Ro mass").leftJustified(17);
    for (long k = 1; k <= N; ++k) {
        const QString &name = names[k];
        headerRow += (name.size() < 16 ? QLatin1Char(' ') + name : name).leftJustified(16);
        if (k < N)
            headerRow += QLatin1Char(' ');
    }
    d.ResultTable << headerRow;

    const double P = d.ResultInitialPressure;
    const double Rg = d.ResultGasConstant;
    d.ResultDensity.assign(R + 1, 0.0);
    d.ResultPressure.assign(R + 1, 0.0);
    if (d.ResultTemperatureMode == 2 || d.ResultTemperatureMode == 3) {
        d.PressureModeText = QStringLiteral("Constant Volume");
        const double rho = P / (Rg * T[1]) / S[1];
        for (std::size_t i = 1; i <= R; ++i) {
            d.ResultDensity[i] = rho;
            d.ResultPressure[i] = rho * Rg * T[i] * S[i];
        }
    } else {
        d.PressureModeText = QStringLiteral("Constant Pressure");
        for (std::size_t i = 1; i <= R; ++i) {
            d.ResultDensity[i] = P / (Rg * T[i]) / S[i];
            d.ResultPressure[i] = P;
        }
    }
    for (std::size_t i = 1; i <= R; ++i)
        if (!(std::isfinite(d.ResultDensity[i]) && d.ResultDensity[i] > 0 && std::isfinite(d.ResultPressure[i]) &&
              d.ResultPressure[i] > 0))
            malformed(recordLines[i - 1],
                      QStringLiteral("the mass fractions of this record give no positive density and pressure."));
    // The records a stopped run's part breaks off and the file goes on with: the line between.
    if (end.broken > 0) {
        LineReader at(text);
        QStringView line;
        while (at.lineNumber() < end.broken && at.next(line)) {
        }
        malformed(end.broken, QStringLiteral("the line %1 stands among the records where the solver writes none; "
                                             "after the header come whole records, then \"!$END\" or \"ERROR\".")
                                  .arg(quotedField(line)));
    }

    // Each row from its joined record in place: the seven leading columns go, the density's 17
    // columns come in after the temperature.
    const QString DensityMask = QStringLiteral("0.0000000E+00");
    for (std::size_t i = 1; i <= R; ++i) {
        QString &row = records[i - 1];
        row.remove(0, 7);
        row.insert(33, Masks::format(d.ResultDensity[i], DensityMask).rightJustified(17));
        d.ResultTable << std::move(row);
    }
    return true;
}

} // namespace

double SolverResults::number(QStringView text) {
    const std::optional<double> value = LocaleNumbers::decimal(text.trimmed(), true);
    if (!value)
        raise("Type mismatch");
    return *value;
}

bool SolverResults::LineReader::next(QStringView &line) {
    if (!LineEnds::Reader::next(line))
        return false;
    ++lineNo;
    return true;
}

QStringView SolverResults::LineReader::take() {
    QStringView line;
    if (!next(line))
        raise("Input past end of file");
    return line;
}

bool SolverResults::begins(QStringView line, QLatin1StringView word) {
    return line.trimmed().startsWith(word, Qt::CaseInsensitive);
}

bool SolverResults::endsRecords(QStringView line) {
    return begins(line, QLatin1StringView("ERROR")) || begins(line, QLatin1StringView("!$END"));
}

QByteArray SolverResults::readFileBytes(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (!QFileInfo::exists(path))
            raise("File not found");
        raise("Permission denied");
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        raise("Permission denied");
    return bytes;
}

QString SolverResults::readFileText(const QString &path) { return QString::fromUtf8(readFileBytes(path)); }

SolverResults::Outcome SolverResults::Read(const QString &path, SolverResultData &data, bool &failed,
                                           QString &message, int &icon) {
    failed = false;
    message.clear();
    icon = 0;
    data = SolverResultData();
    try {
        SolverResultData loaded;
        QString warning;
        if (load(path, loaded, warning)) {
            data = std::move(loaded);
            message = warning;
            icon = warning.isEmpty() ? 0 : 48;
            return Outcome::Loaded;
        }
        failed = true;
        message = QStringLiteral("In the file '") + path + QStringLiteral("', the output information is incomplete.");
        icon = 48;
        return Outcome::Incomplete;
    } catch (const QuorvelError &error) {
        message = error.description();
    } catch (const std::bad_alloc &) {
        message = QStringLiteral("Out of memory");
    } catch (const std::exception &error) {
        message = QString::fromStdString(error.what());
    }
    failed = true;
    icon = 16;
    return Outcome::Failed;
}

QString SolverResults::Caption(const SolverResultData &data) {
    return QStringLiteral("Solver Output ") + data.ResultFileName;
}

QString SolverResults::StatusText(const SolverResultData &data, long &labelWidth) {
    QString text = QStringLiteral("The number of output records is ") + QString::number(data.ResultRecordCount - 1);
    if (data.ResultOutputStep >= 2) {
        text += QStringLiteral("; one out of every ") + QString::number(data.ResultOutputStep) +
                QStringLiteral(" steps was written.");
        labelWidth = 6000;
    } else {
        labelWidth = 3000;
    }
    return text;
}

long SolverResults::UsedData(const SolverResultData &data, long pointStep, SelectedPoints &points) {
    points.FirstRecord = 1;
    points.LastRecord = data.ResultRecordCount - 1;
    const long first = points.FirstRecord, last = points.LastRecord;
    const long count = last - first + 1;
    if (last < first || last >= data.ResultTable.size())
        raise("Subscript out of range");
    const auto timeOf = [](const QString &row) { return sevenDigits(number(QStringView(row).first(std::min<qsizetype>(16, row.size())))); };
    timeOf(data.ResultTable[first]);
    const double lastTime = timeOf(data.ResultTable[last]);
    points.PointStep = pointStep;
    const double quotient = divide(double(count), double(pointStep));
    if (quotient < 2)
        return count;

    long limit = pointStep == 1 ? count : long(Masks::roundHalfEven(quotient));
    ++limit;
    points.UsedLimit = limit;
    const qsizetype size = qsizetype(limit) + 1;
    points.UsedRecords = QStringList(size);
    points.UsedTimes = QStringList(size);
    points.UsedDensity.assign(std::size_t(size), 0.0);
    points.UsedPressure.assign(std::size_t(size), 0.0);
    for (long k = first; k <= last; k += pointStep) {
        const long j = (k - first) / pointStep + 1;
        const QString &row = data.ResultTable[k];
        points.UsedRecords[j] = row;
        points.UsedTimes[j] = row.left(16);
        points.UsedDensity[std::size_t(j)] = data.ResultDensity[std::size_t(k)];
        points.UsedPressure[std::size_t(j)] = data.ResultPressure[std::size_t(k)];
    }
    const double lastStepped = timeOf(points.UsedTimes[points.UsedLimit - 1]);
    if (lastTime > lastStepped) {
        const long j = points.UsedLimit;
        points.UsedRecords[j] = data.ResultTable[last];
        points.UsedTimes[j] = Masks::format(lastTime, TimeMask);
        points.UsedDensity[std::size_t(j)] = data.ResultDensity[std::size_t(last)];
        points.UsedPressure[std::size_t(j)] = data.ResultPressure[std::size_t(last)];
        ++points.UsedLimit;
    }
    // Points 1 .. UsedLimit - 1 and the unused index 0.
    points.UsedRecords.resize(points.UsedLimit);
    points.UsedTimes.resize(points.UsedLimit);
    points.UsedDensity.resize(std::size_t(points.UsedLimit));
    points.UsedPressure.resize(std::size_t(points.UsedLimit));
    return count;
}

QStringView SolverResults::fractionField(QStringView speciesLine) {
    return speciesLine.size() <= 73 ? QStringView() : speciesLine.sliced(73).trimmed();
}

namespace {

bool isNumbersLine(QStringView line) {
    bool digit = false;
    for (QChar c : line) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digit = true;
        else if (!QStringView(u" \t.+-EeDd").contains(c))
            return false;
    }
    return digit;
}

bool isLine(QStringView line, QLatin1StringView word) {
    return line.trimmed().compare(word, Qt::CaseInsensitive) == 0;
}

// The part as the format has always been read, for a file in which the program proves none: from the
// first line after the mechanism's " End" (line endLine) that begins "!$RESULTS", or is "ERROR" or
// "!$END", in any letter case; a results part's header record is its K lines whatever they read, and
// its records run on over blank lines to "!$END", "ERROR" or its last line of numbers.
SolverResults::ResultsPart markedPart(QStringView text, long endLine) {
    using namespace SolverResults;
    ResultsPart part;
    std::vector<QStringView> lines;
    {
        LineEnds::Reader reader(text);
        QStringView line;
        while (reader.next(line))
            lines.push_back(line);
    }
    const long count = long(lines.size());
    const bool lastLineEnded = text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r'));
    const auto at = [&](long number) { return lines[std::size_t(number - 1)]; };
    // The last line of a file that ends without a line end: where a full disk or a stop cut it.
    const auto cutAtEnd = [&](long number) { return number == count && !lastLineEnded; };
    const QLatin1StringView marker("!$RESULTS");

    for (long n = endLine + 1; n <= count && part.first == 0; ++n) {
        const QStringView line = at(n).trimmed();
        if (begins(line, marker) || isLine(line, QLatin1StringView("ERROR")) || isLine(line, QLatin1StringView("!$END")) ||
            (cutAtEnd(n) && !line.isEmpty() && marker.startsWith(line, Qt::CaseInsensitive)))
            part.first = n;
    }
    if (part.first == 0)
        return part;

    // The lengths of a record's lines, from the species count of line 10.
    long N = 0;
    if (count >= 10) {
        const std::optional<double> value = LocaleNumbers::decimal(beforeComment(at(10)).trimmed(), true);
        if (value && *value >= 1 && *value <= double(MaxSpecies) && *value == std::floor(*value))
            N = long(*value);
    }
    const long K = std::max(1L, (N + 49) / 50);
    std::vector<qsizetype> lengths;
    if (N > 0)
        for (long k = 0; k < K; ++k)
            lengths.push_back(6 + 17 * (k == 0 ? 2 + std::min(N, 50L) : std::min(50L, N - 50 * k)));
    const auto isRecordLine = [&](QStringView line) {
        return (lengths.empty() || std::find(lengths.begin(), lengths.end(), line.size()) != lengths.end()) &&
               isNumbersLine(line);
    };
    const auto errorPart = [&](long error) {
        part.error = error;
        part.last = count;
        for (long n = error + 1; n <= count; ++n)
            if (isLine(at(n), QLatin1StringView(SolverFileParts::ErrorPartEnd.data(),
                                                qsizetype(SolverFileParts::ErrorPartEnd.size())))) {
                part.last = part.closing = n;
                break;
            }
    };

    part.last = part.first;
    if (isLine(at(part.first), QLatin1StringView("ERROR"))) {
        errorPart(part.first);
    } else if (begins(at(part.first), marker)) {
        long lastFilled = 0;
        for (long n = count; n > 0 && lastFilled == 0; --n)
            if (!at(n).trimmed().isEmpty())
                lastFilled = n;
        // The header record is its K lines, whatever they read.
        part.last = std::min(count, part.first + K);
        for (long n = part.last + 1; n <= count; ++n) {
            const QStringView line = at(n);
            if (isLine(line, QLatin1StringView("!$END"))) {
                part.last = n;
                break;
            }
            if (isLine(line, QLatin1StringView("ERROR"))) {
                errorPart(n);
                break;
            }
            // A line cut short (a stop, a full disk) is the last but blank lines.
            if (isRecordLine(line) || (n == part.last + 1 && n >= lastFilled && (isNumbersLine(line) || cutAtEnd(n))))
                part.last = n;
        }
    }
    return part;
}

} // namespace

SolverResults::ResultsPart SolverResults::resultsPart(const QByteArray &file, const QString &path) {
    ResultsPart part;
    const std::string_view bytes(file.constData(), std::size_t(file.size()));
    // The part the solver program's record of runs names for this file.
    std::optional<SolverRunRecord::Entry> record;
    if (!path.isEmpty())
        record = SolverRunRecord::find(QFile::encodeName(Globals::AppFolder).toStdString(),
                                       QFile::encodeName(path).toStdString());
    const SolverFileParts::Layout layout =
        SolverFileParts::layout(bytes, SolverFileParts::Reading::Shown, record ? &*record : nullptr);
    if (layout.parts.empty()) {
        // A file in which the program proves no part of its own (a marker written by hand in other
        // letters, a header whose names were changed after the run, a mechanism whose counts do not
        // read) is read as it always was. Where the counts do not read, the mechanism ends at its
        // last " End" after the " Reactions" line.
        const QString text = QString::fromUtf8(file);
        long endLine = layout.mechanism.endLine;
        if (endLine == 0) {
            LineEnds::Reader reader(text);
            QStringView line;
            bool reactions = false;
            for (long number = 1; reader.next(line); ++number) {
                if (!reactions)
                    reactions = number > 32 && begins(line, QLatin1StringView("REACTIONS"));
                else if (isEnd(line))
                    endLine = number;
            }
        }
        part = markedPart(text, endLine);
    } else {
        // The program's part; where the record names none, the last that holds results, else the last,
        // said where the file holds more than one part to choose from.
        const SolverFileParts::Part *taken = layout.part();
        if (taken == nullptr) {
            part.unrecorded = layout.parts.size() > 1;
            taken = &layout.parts.back();
            for (auto p = layout.parts.rbegin(); p != layout.parts.rend(); ++p)
                if (p->kind == SolverFileParts::Part::Kind::Results) {
                    taken = &*p;
                    break;
                }
        }
        part.mark = taken->mark;
        part.first = taken->first;
        part.last = taken->last;
        part.error = taken->error;
        part.closing = taken->closing;
        part.stop = taken->stop;
        for (const SolverFileParts::Part::Note &note : taken->notes)
            part.notes.emplace_back(note.first, note.last);
        if (!taken->labels.empty())
            for (const std::string &line : ResultsFormat::headerLines(taken->labels))
                part.header << QString::fromStdString(line);
    }
    return part;
}

bool SolverResults::isNote(const ResultsPart &part, long line) {
    return std::any_of(part.notes.begin(), part.notes.end(),
                       [&](const std::pair<long, long> &note) { return line >= note.first && line <= note.second; });
}

QStringView SolverResults::beforeComment(QStringView line) {
    const qsizetype bang = line.indexOf(QLatin1Char('!'));
    return bang < 0 ? line : line.first(bang);
}
