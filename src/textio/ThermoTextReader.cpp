#include "textio/ThermoTextReader.h"

#include "common/text/LineEnds.h"
#include "common/text/LocaleNumbers.h"
#include "common/text/Masks.h"
#include "common/text/QuotedText.h"
#include "textio/ExactLine.h"
#include "textio/PasteProgress.h"
#include "textio/ThermoTextWriter.h"
#include "thermo/ElementSlots.h"

#include <QSet>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

const QString ThermoTextReader::NotFoundMessage =
    QStringLiteral("In the clipboard, thermodynamic data were not found.");
const QString ThermoTextReader::WrongSizeMessage =
    QStringLiteral("In the clipboard, the thermodynamic data have a wrong size or there was an input error. "
                   "The input is terminated. \r\n"
                   "NOTE. The information for each species must be written in 4 records . "
                   "Empty lines and lines with the exclamation mark at the first position are ignored.");
const QString ThermoTextReader::TabMessage =
    QStringLiteral("These lines contain the TABKEY symbols, replace the symbols with blank spaces.");
const QString ThermoTextReader::ControlCharacterMessage =
    QStringLiteral("These lines contain control characters, replace the characters with blank spaces.");
const QString ThermoTextReader::ElementMessage =
    QStringLiteral("Elemental content, positive integers are required.");
const QString ThermoTextReader::CoefficientMessage =
    QStringLiteral("The polynomial coefficients are incomplete or the data have a wrong format.");
const QString ThermoTextReader::EmptyNameMessage =
    QStringLiteral("The species name is empty. Check the data format.");
const QString ThermoTextReader::LongNameMessage =
    QStringLiteral("The species name is longer than 16 characters. Check the data format.");
const QString ThermoTextReader::TemperatureMessage =
    QStringLiteral("Error in temperature interval. The data have a wrong format or are incomplete.");
const QString ThermoTextReader::Nasa9Message =
    QStringLiteral("The text holds NASA-9 thermo records (nine coefficients per temperature interval); "
                   "NASA-9 records are not read. Paste NASA 7-coefficient records, four lines per species.");

QString ThermoTextReader::repeatedEntryMessage(const QString &name) {
    return QStringLiteral("Repeated entry: the species '") + QuotedText::clipped(name) +
           QStringLiteral("' is given earlier in the text; the first record of the name is stored.");
}

QString ThermoTextReader::cutNumberMessage(int first, int last, const QString &cut) {
    if (cut.isEmpty())
        return QStringLiteral(
                   "The text ends before the number in columns %1 to %2 of line 4 of the record: the "
                   "number is missing, so the species is not entered.")
            .arg(first)
            .arg(last);
    return QStringLiteral(
               "The text ends inside the number in columns %1 to %2 of line 4 of the record: '%3' is "
               "cut off, so the species is not entered.")
        .arg(first)
        .arg(last)
        .arg(QuotedText::clipped(cut));
}

QString ThermoTextReader::strayEndNote(qsizetype line, const QString &text) {
    return QStringLiteral("Line %1 '%2' ends the THERMO data, but records follow it: the line was passed over "
                          "and the records after it were read.")
        .arg(line)
        .arg(QuotedText::clipped(text));
}

QString ThermoTextReader::unreadNote(qsizetype first, qsizetype last, const QString &text) {
    if (first == last)
        return QStringLiteral("Line %1 '%2' stands after the end of the THERMO data and was not read.")
            .arg(first)
            .arg(QuotedText::clipped(text));
    return QStringLiteral("Lines %1 to %2 stand after the end of the THERMO data and were not read; line %1 "
                          "reads '%3'.")
        .arg(first)
        .arg(last)
        .arg(QuotedText::clipped(text));
}

QString ThermoTextReader::beforeHeadingNote(qsizetype line, const QString &name) {
    return QStringLiteral("Line %1 holds the record of the species '%2', which stands before the THERMO line; "
                          "it was not read. Move it after the THERMO line to enter it.")
        .arg(line)
        .arg(QuotedText::clipped(name));
}

QString ThermoTextReader::missingEndNote(qsizetype line, const QString &text) {
    return QStringLiteral("Line %1 '%2' opens another block where the THERMO data have no END line; the "
                          "THERMO data end before it.")
        .arg(line)
        .arg(QuotedText::clipped(text));
}

const QString ThermoTextReader::RecordNumberMessage =
    QStringLiteral("The records of the species are incomplete or wrongly numbered; the information for each "
                   "species must be written in 4 records numbered 1, 2, 3, 4 in column 80.");

namespace {

constexpr qsizetype LargeTextSize = 10000;
constexpr qsizetype CommentLimit = 255;
constexpr qsizetype CommentCut = 128;
constexpr qsizetype RecordWidth = 80; // columns of a record line that are read

QStringList words(const QString &trimmed) { return trimmed.split(QLatin1Char(' '), Qt::SkipEmptyParts); }

QString withBlanksForTabs(const QString &t) {
    QString s = t;
    s.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return s.trimmed();
}

// The upper-case words of a keyword line, without the "!" comment that may follow them.
QStringList keywordWords(const QString &trimmed) {
    QString t = withBlanksForTabs(trimmed);
    const qsizetype comment = t.indexOf(QLatin1Char('!'));
    if (comment >= 0)
        t.truncate(comment);
    return words(t.toUpper());
}

bool isNasa9Word(const QString &word) { return word == QLatin1String("NASA9") || word == QLatin1String("NASA-9"); }

// The headings of a thermo section: THERMO or THERM, alone or followed by ALL (or by NASA9, which
// announces records this reader does not read).
bool isThermoKeyword(const QString &trimmed) {
    const QStringList w = keywordWords(trimmed);
    if (w.isEmpty() || (w.first() != QLatin1String("THERMO") && w.first() != QLatin1String("THERM")))
        return false;
    return w.size() == 1 || (w.size() == 2 && (w.at(1) == QLatin1String("ALL") || isNasa9Word(w.at(1))));
}

bool isNasa9Heading(const QString &trimmed) {
    const QStringList w = keywordWords(trimmed);
    return w.size() == 2 && isNasa9Word(w.at(1));
}

// The third line of every temperature interval of a NASA-9 record lists the powers of T of its
// terms: -2 -1 0 1 2 3 4. No line of a NASA 7-coefficient record holds that run of numbers.
bool isNasa9ExponentLine(const QString &line) {
    if (!line.contains(QLatin1String("-2")) || !line.contains(QLatin1String("-1")))
        return false;
    const QStringList w = words(withBlanksForTabs(line));
    static const double powers[] = {-2, -1, 0, 1, 2, 3, 4};
    for (qsizetype start = 0; start + 7 <= w.size(); ++start) {
        int k = 0;
        double value = 0;
        while (k < 7 && ThermoTextReader::readNumber(w.at(start + k), value) && value == powers[k])
            ++k;
        if (k == 7)
            return true;
    }
    return false;
}

// The end of a thermo section: a line whose first word is END or ENDOFDATA.
bool isEndKeyword(const QString &trimmed) {
    const QStringList w = keywordWords(trimmed);
    return !w.isEmpty() && (w.first() == QLatin1String("END") || w.first() == QLatin1String("ENDOFDATA"));
}

// A line that opens a block of a mechanism other than THERMO: its first word is ELEMENTS, SPECIES,
// REACTIONS or TRANSPORT, cut to no fewer than four letters. A reaction's line holds "=" and a
// record's line 1 its temperatures, with or without its number 1 in column 80: neither is a
// keyword, whatever the species is called (ELEM, REACT, SPECI).
bool isOtherBlockKeyword(const QString &line) {
    const QStringList w = keywordWords(line);
    if (w.isEmpty() || w.first().size() < 4 || line.contains(QLatin1Char('=')))
        return false;
    double value = 0;
    for (const QString &word : w)
        if (ThermoTextReader::readNumber(word, value))
            return false;
    const QString &first = w.first();
    return QStringLiteral("ELEMENTS").startsWith(first) || QStringLiteral("SPECIES").startsWith(first) ||
           QStringLiteral("REACTIONS").startsWith(first) || QStringLiteral("TRANSPORT").startsWith(first);
}

// The line of default temperatures that follows THERMO: one to three numbers.
bool isTemperatureLine(const QString &trimmed) {
    const QStringList w = words(withBlanksForTabs(trimmed));
    if (w.isEmpty() || w.size() > 3)
        return false;
    double value = 0;
    for (const QString &word : w)
        if (!ThermoTextReader::readNumber(word, value))
            return false;
    return true;
}

QString cutTrailingBlanks(const QString &line) {
    qsizetype end = line.size();
    while (end > 0 && (line[end - 1] == QLatin1Char(' ') || line[end - 1] == QLatin1Char('\t')))
        --end;
    return line.left(end);
}

// Columns counted from 1; a column beyond the end of the line reads as nothing.
QString columns(const QString &line, int first, int count) { return line.mid(first - 1, count); }

// The record number in column 80, 0 when there is none.
int recordNumber(const QString &line) {
    if (line.size() < 80)
        return 0;
    const QChar c = line.at(79);
    return c >= QLatin1Char('1') && c <= QLatin1Char('4') ? c.digitValue() : (c == QLatin1Char(' ') ? 0 : -1);
}

// A record's line 2, 3 or 4: its first four fifteen-column fields are numbers.
bool isCoefficientLine(const QString &line) {
    QString l = line;
    if (!l.isEmpty() && l.at(0) != QLatin1Char('+') && l.at(0) != QLatin1Char('-') && l.at(0) != QLatin1Char(' '))
        l.prepend(QLatin1Char(' '));
    double value = 0;
    for (int m = 0; m < 4; ++m)
        if (!ThermoTextReader::readNumber(QStringView(l).mid(15 * m, 15), value))
            return false;
    return true;
}

// The next line from index on that is neither blank nor a comment; lines.size() when none is.
qsizetype nextDataLine(const QStringList &lines, qsizetype index) {
    while (index < lines.size()) {
        const QString t = lines.at(index).trimmed();
        if (!t.isEmpty() && !t.startsWith(QLatin1Char('!')))
            break;
        ++index;
    }
    return index;
}

// A thermo record starts at lines[index]: it is numbered 1 in column 80, or the data line after it
// holds coefficients while it does not.
bool recordStartsAt(const QStringList &lines, qsizetype index) {
    const QString line = cutTrailingBlanks(lines.at(index));
    if (recordNumber(line) == 1)
        return true;
    const qsizetype next = nextDataLine(lines, index + 1);
    return next < lines.size() && !isCoefficientLine(line) && isCoefficientLine(cutTrailingBlanks(lines.at(next)));
}

// A coefficient line with its sign column: a line that begins with a digit lost the blank before
// its first number.
QString withSignColumn(QString line) {
    const QChar c = line.isEmpty() ? QChar() : line.at(0);
    if (c != QLatin1Char('+') && c != QLatin1Char('-') && c != QLatin1Char(' '))
        line.prepend(QLatin1Char(' '));
    return line;
}

constexpr int FieldWidth = 15;

// A line without the white space at its end, of any kind: a no-break space ends no number.
QString withoutTrailingSpace(const QString &line) {
    qsizetype end = line.size();
    while (end > 0 && line.at(end - 1).isSpace())
        --end;
    return line.left(end);
}

// A character that can stand where the record's layout writes the character layout of a number:
// a digit for a digit, the point for the point, an exponent letter for one, a sign or a blank for
// a sign or a blank.
bool ofTheLayout(QChar c, QChar layout) {
    const auto digit = [](QChar x) { return x >= QLatin1Char('0') && x <= QLatin1Char('9'); };
    const auto sign = [](QChar x) {
        return x == QLatin1Char(' ') || x == QLatin1Char('+') || x == QLatin1Char('-');
    };
    const auto exponent = [](QChar x) {
        const QChar u = x.toUpper();
        return u == QLatin1Char('E') || u == QLatin1Char('D');
    };
    if (digit(layout))
        return digit(c);
    if (sign(layout))
        return sign(c);
    if (exponent(layout))
        return exponent(c);
    return c == layout;
}

struct CutNumber {
    int field = 0; // 1 to 5; 0 when the end of the text cuts no number
    QString text;  // what the text holds of the number
};

// The number of the record's line 4 that the end of the text cuts. The line ends before a number
// it must hold (A11 to A14), or inside the columns of a number where lines 2 and 3 both write
// theirs to the field's last column and what stands there begins such a number, column for
// column. A line that reaches the end of its last number is whole, and so is one that ends inside
// a field with a shorter value or a comment standing elsewhere than the layout's number, or with
// white space. Columns 61 to 75 hold no coefficient of the format: files put a short value there
// (an uncertainty, "1.2" from column 62) that begins like the layout's number, so there a number
// is cut only where it holds the layout's whole mantissa and stops at or inside its exponent; a
// shorter value is taken as it stands.
CutNumber cutNumber(const QStringList &read) {
    const QString line = withSignColumn(withoutTrailingSpace(read.at(3)));
    const qsizetype length = line.size();
    if (length >= 5 * FieldWidth || length == 4 * FieldWidth)
        return {};
    const int field = int(length / FieldWidth) + 1;
    const qsizetype start = FieldWidth * (field - 1);
    if (length % FieldWidth == 0)
        return {field, QString()};
    const QStringView begun = QStringView(line).mid(start);
    for (int j = 1; j <= 2; ++j) {
        const QString other = withSignColumn(read.at(j));
        if (other.size() < start + FieldWidth || other.at(start + FieldWidth - 1) == QLatin1Char(' ') ||
            !std::equal(begun.begin(), begun.end(), other.constBegin() + start, ofTheLayout))
            return {};
    }
    if (field == 5) {
        // The column of the exponent letter of the layout's number.
        const QString layout = withSignColumn(read.at(1)).mid(start, FieldWidth).toUpper();
        qsizetype exponent = layout.indexOf(QLatin1Char('E'));
        if (exponent < 0)
            exponent = layout.indexOf(QLatin1Char('D'));
        if (exponent < 0 || begun.size() < exponent)
            return {};
    }
    return {field, begun.trimmed().toString()};
}

double roundTo(double value, double scale) { return std::round(value * scale) / scale; }

// A control character in the text of a record (the tab has a message of its own).
bool hasControlCharacter(const QString &line) {
    for (const QChar c : line)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    return false;
}

// A temperature as stored: a number that stays finite when rounded to three decimals.
bool readTemperature(const QString &text, double &value) {
    double read = 0;
    if (!ThermoTextReader::readNumber(text, read))
        return false;
    value = roundTo(read, 1000);
    return std::isfinite(value);
}

// As every CHEMKIN reader does, the first record of a name counts; the later ones are faults of the
// report (letter case counts, as in the table's own duplicate check).
void faultRepeatedEntries(std::vector<ThermoTextReader::Record> &records) {
    QSet<QString> stored;
    for (ThermoTextReader::Record &record : records) {
        if (record.kind != ThermoTextReader::Record::Stored)
            continue;
        const QString name = record.species.Species.value_or(QString());
        if (stored.contains(name)) {
            record.kind = ThermoTextReader::Record::Fault;
            record.message = ThermoTextReader::repeatedEntryMessage(name);
            record.species = TrmRecord();
        } else {
            stored.insert(name);
        }
    }
}

} // namespace

bool ThermoTextReader::readNumber(QStringView text, double &value) {
    qsizetype i = 0, end = text.size();
    while (i < end && text[i] == QLatin1Char(' '))
        ++i;
    while (end > i && text[end - 1] == QLatin1Char(' '))
        --end;
    if (end - i > 60)
        return false;
    const std::optional<double> read = LocaleNumbers::decimal(text.mid(i, end - i), true);
    if (!read)
        return false;
    value = *read;
    return true;
}

ThermoTextReader::ClipText ThermoTextReader::readText(const QString &text, bool quiet,
                                                      const Progress &progress) {
    ClipText clip;
    if (text.trimmed().size() < 2) {
        clip.NotFound = true;
        return clip;
    }
    clip.LargeText = !quiet && text.size() > LargeTextSize;

    // A byte order mark that a pasted file brings along is no character of the text.
    QString normal = LineEnds::toLf(text);
    if (normal.startsWith(QChar(0xFEFF)))
        normal.remove(0, 1);
    const QStringList lines = LineEnds::lines(normal);

    // A THERMO heading starts the data; what stands before it belongs to other sections.
    qsizetype first = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString t = lines.at(i).trimmed();
        if (!t.startsWith(QLatin1Char('!')) && isThermoKeyword(t)) {
            first = i + 1;
            clip.Nasa9 = isNasa9Heading(t);
            break;
        }
    }
    // Records that stand before the heading are other sections' lines to this reader: named, so
    // that none is left out without a word.
    for (qsizetype i = 0; i + 1 < first; ++i) {
        const QString t = lines.at(i).trimmed();
        if (t.isEmpty() || t.startsWith(QLatin1Char('!')) || !recordStartsAt(lines, i))
            continue;
        const QString name = t.left(16).trimmed();
        clip.Notes.append(beforeHeadingNote(i + 1, name.section(QLatin1Char(' '), 0, 0)));
    }
    // Where a line stands: in a THERMO block, between blocks (after an END), or in a block of
    // another section.
    enum class Place { Thermo, Between, OtherBlock };
    Place place = Place::Thermo;
    bool afterHeading = first > 0;
    bool firstHeading = afterHeading;
    double blockCommonT = clip.HeadingCommonT;
    // The lines between blocks that are not read: one note for each run of them.
    qsizetype unreadFirst = -1, unreadLast = -1;
    QString unreadText;
    auto closeUnread = [&] {
        if (unreadFirst >= 0)
            clip.Notes.append(unreadNote(unreadFirst + 1, unreadLast + 1, unreadText));
        unreadFirst = -1;
    };
    auto openThermo = [&](const QString &heading) {
        closeUnread();
        place = Place::Thermo;
        afterHeading = true;
        blockCommonT = 1000;
        clip.Nasa9 = clip.Nasa9 || isNasa9Heading(heading);
    };
    QString pending;
    QString pendingExact;
    qsizetype lastDataLine = -1; // of lines
    TenthsProgress tenths(progress, clip.LargeText);
    long done = 0;
    const long total = long(normal.size());
    for (qsizetype i = 0; i < first; ++i)
        done += long(lines.at(i).size()) + 1;
    for (qsizetype i = first; i < lines.size(); ++i) {
        done += long(lines.at(i).size()) + 1;
        tenths.step(std::min(done, total), total);
        const QString line = cutTrailingBlanks(lines.at(i));
        const QString t = line.trimmed();
        if (t.isEmpty())
            continue;
        if (t.startsWith(QLatin1Char('!'))) {
            // The program's exact line belongs to the record that follows it, not to the comment
            // of the one before.
            if (place == Place::Thermo && ExactLine::begins(t)) {
                // An exact line followed by another one lost its record: it stands before none.
                if (!pendingExact.isEmpty())
                    clip.StrayExact.append(pendingExact);
                pendingExact = t;
                continue;
            }
            if (place == Place::Thermo && ExactLine::continues(t)) {
                if (!pendingExact.isEmpty())
                    pendingExact += ExactLine::continuation(t);
                continue;
            }
            if (place != Place::Thermo || clip.ClipLines.isEmpty())
                continue;
            const QString r = t.mid(1).trimmed();
            const QString upper = r.toUpper();
            if (r.isEmpty() || upper == QLatin1String("END") || upper == QLatin1String("!END"))
                continue;
            pending += QLatin1Char(' ') + r;
            if (pending.size() > CommentLimit)
                pending = pending.left(CommentCut);
            clip.ClipComments.last() = pending;
            continue;
        }
        // An exact line stands directly before its record's first line, comments aside.
        const QString exact = std::exchange(pendingExact, QString());
        if (place == Place::OtherBlock) {
            if (isEndKeyword(t))
                place = Place::Between;
            else if (isThermoKeyword(t))
                openThermo(t);
            continue;
        }
        if (place == Place::Between) {
            if (isThermoKeyword(t))
                openThermo(t);
            else if (isOtherBlockKeyword(t)) {
                closeUnread();
                place = Place::OtherBlock;
            } else if (isEndKeyword(t)) {
                // An END between blocks closes nothing and holds nothing.
                closeUnread();
            } else {
                if (unreadFirst < 0) {
                    unreadFirst = i;
                    unreadText = t;
                }
                unreadLast = i;
            }
            continue;
        }
        if (isEndKeyword(t)) {
            // An END that records follow stands where the user did not mean the data to end.
            const qsizetype next = nextDataLine(lines, i + 1);
            if (next < lines.size() && recordNumber(line) != 1) {
                const QString nextText = lines.at(next).trimmed();
                if (!isEndKeyword(nextText) && !isThermoKeyword(nextText) && !isOtherBlockKeyword(nextText) &&
                    recordStartsAt(lines, next)) {
                    clip.Notes.append(strayEndNote(i + 1, t));
                    continue;
                }
            }
            place = Place::Between;
            continue;
        }
        if (isThermoKeyword(t)) {
            // A second heading inside the block: its temperatures hold for the records after it.
            openThermo(t);
            continue;
        }
        if (recordNumber(line) != 1 && isOtherBlockKeyword(t)) {
            clip.Notes.append(missingEndNote(i + 1, t));
            place = Place::OtherBlock;
            continue;
        }
        if (afterHeading) {
            afterHeading = false;
            if (isTemperatureLine(t)) {
                // Low, common and high temperature: the common one is the middle.
                const QStringList w = words(withBlanksForTabs(t));
                double common = 0;
                if (w.size() == 3 && readNumber(w.at(1), common) && common > 0) {
                    blockCommonT = common;
                    if (firstHeading)
                        clip.HeadingCommonT = common;
                }
                firstHeading = false;
                continue;
            }
            firstHeading = false;
        }
        if (isNasa9ExponentLine(line))
            clip.Nasa9 = true;
        clip.ClipLines.append(line);
        clip.ClipComments.append(QString());
        clip.ClipExact.append(exact);
        clip.LineCommonT.push_back(blockCommonT);
        pending.clear();
        lastDataLine = i;
    }
    closeUnread();
    if (!pendingExact.isEmpty())
        clip.StrayExact.append(pendingExact);
    if (lastDataLine >= 0 && lastDataLine == lines.size() - 1 && !normal.endsWith(QLatin1Char('\n')))
        clip.OpenLine = clip.ClipLines.size() - 1;
    tenths.step(total, total);
    return clip;
}

QString ThermoTextReader::Record::reportText() const {
    QString r = QStringLiteral("\r\n");
    for (const QString &line : lines) {
        qsizetype read = std::min(line.size(), RecordWidth);
        if (read > 0 && line.at(read - 1).isHighSurrogate())
            --read;
        r += line.left(read) + (read < line.size() ? QuotedText::clipped(QStringView(line).mid(read)) : QString()) +
             QStringLiteral("\r\n");
    }
    return r;
}

ThermoTextReader::Result ThermoTextReader::parse(const ClipText &clip, const Options &options,
                                                 const ElementSlots &elementSlots, const Progress &progress) {
    Result result;
    const QStringList &lines = clip.ClipLines;
    // A record takes the heading temperatures of the block its line 1 stands in.
    auto commonTAt = [&clip](qsizetype line) {
        return line < qsizetype(clip.LineCommonT.size()) ? clip.LineCommonT[std::size_t(line)] : clip.HeadingCommonT;
    };
    if (clip.Nasa9) {
        result.status = Status::Nasa9;
        return result;
    }
    if (lines.isEmpty()) {
        result.status = Status::NoLines;
        return result;
    }
    bool numbered = false;
    for (const QString &line : lines)
        if (recordNumber(line) == 1) {
            numbered = true;
            break;
        }
    if (!numbered && lines.size() % 4 != 0) {
        result.status = Status::WrongSize;
        return result;
    }
    TenthsProgress tenths(progress, clip.LargeText);
    tenths.start();
    const long lineCount = long(lines.size());
    result.records.reserve(lines.size() / 4 + 1);
    // The line each record starts at: an exact line is bound to its record once all are read.
    std::vector<qsizetype> startLines;
    auto add = [&](qsizetype firstLine, Record &&record) {
        startLines.push_back(firstLine);
        result.records.push_back(std::move(record));
    };
    auto finish = [&] {
        bindExactLines(clip, startLines, options, elementSlots, result);
        if (options.complete)
            for (qsizetype r = 0; r < qsizetype(result.records.size()); ++r)
                if (startLines[std::size_t(r)] >= 0)
                    options.complete(r, result.records[std::size_t(r)]);
        faultRepeatedEntries(result.records);
    };
    if (!numbered) {
        for (qsizetype i = 0; i < lines.size(); i += 4) {
            tenths.step(long(i) + 4, lineCount);
            add(i, readRecord(lines.mid(i, 4), clip.ClipComments.at(i + 3), options, elementSlots, commonTAt(i),
                           clip.OpenLine == i + 3));
        }
        finish();
        return result;
    }
    // Numbered records: a line numbered 1 always starts a record, so one broken record costs only
    // itself. The lines up to the next line numbered 1 are read four at a time while they are
    // numbered 1 to 4 (or carry no numbers); the rest of them is one faulty record.
    auto sound = [&lines](qsizetype first) {
        for (int k = 0; k < 4; ++k) {
            const int number = recordNumber(lines.at(first + k));
            if (number != 0 && number != k + 1)
                return false;
        }
        return true;
    };
    qsizetype i = 0;
    while (i < lines.size()) {
        qsizetype start = i++;
        while (i < lines.size() && recordNumber(lines.at(i)) != 1)
            ++i;
        for (; i - start >= 4 && sound(start); start += 4) {
            tenths.step(long(start) + 4, lineCount);
            add(start, readRecord(lines.mid(start, 4), clip.ClipComments.at(start + 3), options, elementSlots,
                           commonTAt(start), clip.OpenLine == start + 3));
        }
        if (start < i) {
            tenths.step(long(i), lineCount);
            Record fault;
            fault.lines = lines.mid(start, i - start);
            fault.message = RecordNumberMessage;
            startLines.push_back(-1);
            result.records.push_back(std::move(fault));
        }
    }
    finish();
    return result;
}

ThermoTextReader::Record ThermoTextReader::readRecord(const QStringList &lines, const QString &comment,
                                                      const Options &options,
                                                      const ElementSlots &elementSlots, double headingCommonT,
                                                      bool endsText) {
    Record record;
    record.lines = lines;
    auto fail = [&record](const QString &message) {
        record.kind = Record::Fault;
        record.message = message;
        return record;
    };
    if (lines.size() != 4)
        return fail(RecordNumberMessage);
    // What stands after column 80 is a note of the file's writer, never data.
    QStringList read;
    for (const QString &line : lines)
        read.append(line.left(RecordWidth));
    for (const QString &line : read)
        if (line.contains(QLatin1Char('\t')))
            return fail(TabMessage);
    for (const QString &line : read)
        if (hasControlCharacter(line))
            return fail(ControlCharacterMessage);
    // A selection that stops short: the end of the text is no end of a number.
    if (endsText) {
        const CutNumber cut = cutNumber(read);
        if (cut.field != 0) {
            const int first = FieldWidth * (cut.field - 1) + 1;
            return fail(cutNumberMessage(first, first + FieldWidth - 1, cut.text));
        }
        // White space of any kind ends the text's last line, a no-break space of a web page or a
        // word processor too; it is no part of the number before it.
        read[3] = withoutTrailingSpace(read.at(3));
    }

    QString l1 = read.at(0);
    if (options.LetterCase == 1)
        l1 = l1.toUpper();
    else if (options.LetterCase == -1)
        l1 = l1.toLower();

    // Element fields: two columns of symbol, three of count.
    struct Field {
        QString symbol;
        int count = 0;
    };
    std::array<Field, 4> fields;
    for (int k = 0; k < 4; ++k) {
        const QString field = columns(l1, 25 + 5 * k, 5);
        Field &f = fields[k];
        f.symbol = field.left(2).trimmed();
        const QString countText = field.mid(2, 3).trimmed();
        if (!countText.isEmpty()) {
            double value = 0;
            if (!readNumber(countText, value))
                return fail(ElementMessage);
            const double rounded = Masks::roundHalfEven(value);
            if (std::fabs(rounded) > 32767)
                return fail(ElementMessage);
            // Only the electron counts below zero: a cation lacks electrons.
            if (rounded < 0 && f.symbol.toUpper() != QLatin1String("E"))
                return fail(ElementMessage);
            f.count = int(rounded);
        }
        if (f.count == 0)
            f.symbol.clear();
        if (f.symbol.toUpper() == QLatin1String("E"))
            f.symbol = QStringLiteral("E");
    }
    auto slotOf = [&elementSlots](const QString &symbol) { return elementSlots.slotOf(symbol); };
    bool known = true;
    for (const Field &f : fields)
        if (f.count != 0 && slotOf(f.symbol) < 0)
            known = false;

    // Coefficients: fifteen columns each, after a sign column put in front of a line that lacks it.
    TrmRecord &species = record.species;
    for (int j = 1; j <= 3; ++j) {
        const QString line = withSignColumn(read.at(j));
        // As CHEMKIN readers do, the blanks of a field are ignored: its number may stand anywhere
        // in its fifteen columns, and a line whose trailing blanks were cut may end inside its
        // last field. A field without a number, or with more than one, is refused.
        for (int m = 1; m <= 5; ++m) {
            QString text = columns(line, 15 * (m - 1) + 1, 15).toUpper();
            const qsizetype e = text.indexOf(QLatin1Char('E'));
            if (e >= 0 && e < text.size() - 1 && text.at(e + 1) == QLatin1Char(' '))
                text[e + 1] = QLatin1Char('+');
            double value = 0;
            const bool number = readNumber(text, value);
            if (j == 3 && m == 5) {
                species.A15 = number ? value : 0.0;
                continue;
            }
            if (!number)
                return fail(CoefficientMessage);
            species.coefficient(5 * (j - 1) + m) = value;
        }
    }

    // Name: the first 16 columns, or, as CHEMKIN reads it, the first word of columns 1-18 with the
    // rest of them a comment (dates and notes stand there in many files).
    const QString nameText = l1.left(options.PasteNameBy16 ? 16 : 18).trimmed();
    if (nameText.isEmpty())
        return fail(EmptyNameMessage);
    QString name, reference, extra;
    if (options.PasteNameBy16) {
        name = nameText;
        reference = columns(l1, 17, 8).trimmed();
    } else {
        const qsizetype blank = nameText.indexOf(QLatin1Char(' '));
        name = blank < 0 ? nameText : nameText.left(blank);
        if (name.size() > 16)
            return fail(LongNameMessage);
        extra = blank < 0 ? QString() : nameText.mid(blank + 1).trimmed();
        reference = columns(l1, 19, 6).trimmed();
    }
    if (!known) {
        record.kind = Record::Omitted;
        record.name = name;
        return record;
    }

    QString tminText = columns(l1, 46, 10).trimmed();
    QString tmaxText = columns(l1, 56, 10).trimmed();
    QString tcomText = columns(l1, 66, 8).trimmed();
    if (tcomText.isEmpty())
        tcomText = options.UseCommonT ? options.CommonT : QString::number(headingCommonT, 'g', 17);
    double tmin = 0, tmax = 0, tcom = 0;
    if (!readTemperature(tminText, tmin) || !readTemperature(tmaxText, tmax) ||
        !readTemperature(tcomText, tcom))
        return fail(TemperatureMessage);

    species.Species = name;
    for (const Field &f : fields) {
        if (f.count == 0)
            continue;
        const int s = slotOf(f.symbol);
        if (s == 0)
            species.Ch = double(f.count);
        else
            species.elementCount(s) = double(f.count);
    }
    elementSlots.derive(species);
    const QString phase = columns(l1, 45, 1).toUpper();
    species.St = phase.isEmpty() || phase == QLatin1String(" ") ? QStringLiteral("G") : phase;
    species.Reference = reference + QLatin1Char(' ');
    // The comment as typed: the blanks that joined its lines are none of its characters.
    const QString typed = comment.trimmed();
    species.Comment = extra.isEmpty() ? (typed.isEmpty() ? QStringLiteral(" ") : typed)
                                      : extra + QLatin1Char(' ') + typed;
    species.Tmin = tmin;
    species.Tmax = tmax;
    species.Tbound = tcom;
    species.UPaste = 1;
    record.kind = Record::Stored;
    return record;
}

namespace {

QString inLetterCase(const QString &text, long letterCase) {
    return letterCase == 1 ? text.toUpper() : letterCase == -1 ? text.toLower() : text;
}

// The coefficient number of a key "A1".."A15"; 0 for any other key.
int coefficientKey(const QString &key) {
    if (key.size() < 2 || key.at(0) != QLatin1Char('A'))
        return 0;
    const int k = key.mid(1).toInt();
    return k >= 1 && k <= 15 && QString::number(k) == key.mid(1) ? k : 0;
}

// An exact line as read: its fields, and its Check when it carries one.
struct ExactRead {
    QList<std::pair<QString, QVariant>> fields; // without the Check
    bool checked = false;                       // the line carries its Check (the current form)
    QString columnsHash;                        // of the record's columns as written
    bool fieldsAsWritten = false;               // the line's own fields are as the writer wrote them
    std::optional<QString> name;                // its Species field
    bool named = false;
};

bool readExact(const QString &line, ExactRead &out) {
    if (!ThermoTextWriter::readExactLine(line, out.fields))
        return false;
    if (!out.fields.isEmpty() && out.fields.last().first == QLatin1String("Check")) {
        const QVariant value = out.fields.takeLast().second;
        QString fieldsHash;
        if (value.typeId() != QMetaType::QString || !ExactLine::readCheck(value.toString(), out.columnsHash, fieldsHash))
            return false;
        out.fieldsAsWritten = ExactLine::hashOfText(line.left(line.lastIndexOf(QStringLiteral(" Check=")))) == fieldsHash;
        out.checked = true;
    }
    static const QStringList known = {"Species", "Reference", "Comment", "St", "Elements", "Tmin", "Tmax", "Tbound"};
    for (const auto &[key, value] : out.fields)
        if (!known.contains(key) && !coefficientKey(key))
            return false; // a field the program does not write: the line is not its own
    for (const auto &[key, value] : out.fields)
        if (key == QLatin1String("Species")) {
            out.named = true;
            if (!value.isNull())
                out.name = value.toString();
        }
    return true;
}

std::optional<QString> textOf(const QVariant &value) {
    return value.isNull() ? std::optional<QString>() : std::optional<QString>(value.toString());
}

std::optional<double> numberOf(const QVariant &value) {
    std::optional<double> result;
    if (!value.isNull() && value.typeId() == QMetaType::Double)
        result.emplace(value.toDouble());
    return result;
}

// The columns a field of an exact line is written in: its record line (0 to 3), first column,
// width. Comment has none (it stands on the "!" lines after the record).
struct Columns {
    int line = 0, first = 0, width = 0;
};
Columns columnsOf(const QString &key, bool nameBy16) {
    if (key == QLatin1String("Species"))
        return {0, 1, nameBy16 ? 16 : 18};
    if (key == QLatin1String("Reference"))
        return nameBy16 ? Columns{0, 17, 8} : Columns{0, 19, 6};
    if (key == QLatin1String("Elements"))
        return {0, 25, 20};
    if (key == QLatin1String("St"))
        return {0, 45, 1};
    if (key == QLatin1String("Tmin"))
        return {0, 46, 10};
    if (key == QLatin1String("Tmax"))
        return {0, 56, 10};
    if (key == QLatin1String("Tbound"))
        return {0, 66, 8};
    if (const int k = coefficientKey(key))
        return {1 + (k - 1) / 5, 15 * ((k - 1) % 5) + 1, 15};
    return {};
}

// The name a record's columns give a species name written there.
QString nameRead(const QString &name, const ThermoTextReader::Options &options) {
    QString cut = inLetterCase(name.trimmed().left(16), options.LetterCase).trimmed();
    if (!options.PasteNameBy16)
        cut = cut.section(QLatin1Char(' '), 0, 0);
    return cut;
}

QString recordName(const ThermoTextReader::Record &record) {
    return record.kind == ThermoTextReader::Record::Omitted ? record.name
                                                            : record.species.Species.value_or(QString());
}

// The comment as the writer puts it on its "!" line.
QString commentAsWritten(const std::optional<QString> &comment) {
    QString c = comment.value_or(QString());
    for (QChar &ch : c)
        if (ch == QLatin1Char('\n') || ch == QLatin1Char('\r'))
            ch = QLatin1Char(' ');
    return c.trimmed();
}

} // namespace

QString ThermoTextReader::orphanExactNote(const QString &name) {
    return QStringLiteral("An exact line names the species '%1', whose record the text does not hold; the line "
                          "was passed over.")
        .arg(QuotedText::clipped(name));
}

QString ThermoTextReader::unreadExactNote(const QString &line) {
    return QStringLiteral("An exact line is not of the program's form and was passed over: '%1'.")
        .arg(QuotedText::clipped(line));
}

QString ThermoTextReader::renameQuestion(const QString &lineName, const QString &recordName) {
    return QStringLiteral("An exact line names the species '%1', whose record the text does not hold; it stands "
                          "before the record of '%2', which has no exact line of its own. Was '%1' renamed '%2'?\n"
                          "Yes takes the fields the line carries for '%2'; No reads '%2' as its columns stand and "
                          "passes the line over.")
        .arg(QuotedText::clipped(lineName), QuotedText::clipped(recordName));
}

QString ThermoTextReader::editedBothQuestion(const QString &name, const QString &field, const QString &columns,
                                             const QString &exact) {
    return QStringLiteral("The species '%1': its field %2 reads '%3' in the record's columns and '%4' on its "
                          "exact line, and both were changed after the program wrote them. Take the value of the "
                          "exact line?\nNo takes the value in the columns.")
        .arg(QuotedText::clipped(name), field, QuotedText::clipped(columns), QuotedText::clipped(exact));
}

void ThermoTextReader::applyExactLine(Record &record, const QString &exactLine, const Options &options,
                                      const ElementSlots &elementSlots, bool renamed) {
    if (record.kind != Record::Stored || record.lines.size() != 4)
        return;
    ExactRead exact;
    if (!readExact(exactLine, exact))
        return;
    auto inCase = [&options](const QString &text) { return inLetterCase(text, options.LetterCase); };
    // The species as the writer had it: the record's reading with every carried field in place.
    TrmRecord written = record.species;
    std::optional<QList<std::pair<QString, double>>> elements; // symbol and count, in the text's order
    for (const auto &[key, value] : exact.fields) {
        const bool isText = value.isNull() || value.typeId() == QMetaType::QString;
        const bool isNumber = value.isNull() || value.typeId() == QMetaType::Double;
        if (key == QLatin1String("Species") && isText)
            written.Species = textOf(value);
        else if (key == QLatin1String("Reference") && isText)
            written.Reference = textOf(value);
        else if (key == QLatin1String("Comment") && isText)
            written.Comment = textOf(value);
        else if (key == QLatin1String("St") && isText)
            written.St = textOf(value);
        else if (key == QLatin1String("Tmin") && isNumber)
            written.Tmin = numberOf(value);
        else if (key == QLatin1String("Tmax") && isNumber)
            written.Tmax = numberOf(value);
        else if (key == QLatin1String("Tbound") && isNumber)
            written.Tbound = numberOf(value);
        else if (const int k = coefficientKey(key); k && isNumber)
            written.coefficient(k) = numberOf(value);
        else if (key == QLatin1String("Elements") && !value.isNull() && value.typeId() == QMetaType::QString) {
            const QStringList parts = value.toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (parts.size() % 2 != 0)
                return;
            elements.emplace();
            for (qsizetype k = 0; k < parts.size(); k += 2) {
                double count = 0;
                if (!readNumber(parts.at(k + 1), count))
                    return;
                elements->append({parts.at(k), count});
            }
        } else
            return; // a field the program does not write: the line is not its own
    }

    // The records the writer makes of the line's values, in either mode.
    ElementSlots layout = elementSlots;
    TrmRecord laidOut = written;
    if (elements) {
        // The counts in the order the line gives them, as the writer's slots had them.
        layout = ElementSlots();
        layout.ElemSymbols[0] = QStringLiteral("E");
        laidOut.Ch.reset();
        for (int k = 1; k <= 10; ++k)
            laidOut.elementCount(k).reset();
        int next = 1;
        for (const auto &[symbol, count] : *elements) {
            if (symbol == QLatin1String("E") && !laidOut.Ch) {
                laidOut.Ch = count;
            } else {
                if (next >= ElementSlots::SlotCount)
                    return;
                layout.ElemSymbols[std::size_t(next)] = symbol;
                laidOut.elementCount(next++) = count;
            }
        }
    }
    std::vector<QStringList> made;
    for (const auto mode : {ThermoTextWriter::Mode::Clipboard, ThermoTextWriter::Mode::Document}) {
        QStringList lines = ThermoTextWriter::thermoRecord(laidOut, layout, mode, false);
        if (lines.size() < 4)
            return;
        lines[0] = inCase(lines.at(0));
        made.push_back(lines.mid(0, 4));
    }
    QStringList typed;
    for (int k = 0; k < 4; ++k) {
        const QString line = record.lines.at(k).left(RecordWidth);
        typed << (k == 0 ? inCase(line) : line).leftJustified(int(RecordWidth), QLatin1Char(' '));
    }
    auto typedColumns = [&typed](const Columns &c) { return typed.at(c.line).mid(c.first - 1, c.width); };
    // The field's columns as the writer makes them of the line's value.
    auto asWritten = [&](const Columns &c) {
        for (const QStringList &lines : made)
            if (lines.at(c.line).leftJustified(int(RecordWidth), QLatin1Char(' ')).mid(c.first - 1, c.width) ==
                typedColumns(c))
                return true;
        return false;
    };

    if (!exact.checked) {
        // The earlier form: taken only for a record as the writer made it.
        for (int k = 0; k < 4; ++k) {
            bool same = false;
            for (const QStringList &lines : made) {
                QString mine = cutTrailingBlanks(lines.at(k));
                if (k == 0 && !elements)
                    mine = cutTrailingBlanks(mine.left(24) + typed.at(0).mid(24, 20) + mine.mid(44));
                same = same || mine == cutTrailingBlanks(typed.at(k));
            }
            if (!same)
                return;
        }
    }
    const bool columnsAsWritten = exact.checked && ExactLine::hashOfLines(record.lines) == exact.columnsHash;
    const QString name = exact.name.value_or(record.species.Species.value_or(QString()));

    // Which side each field comes from: the line's value unless the columns hold an edit of it.
    auto takeLine = [&](const QString &key, bool columnsSame, const QString &columnsText, const QVariant &value) {
        if (!exact.checked || columnsSame)
            return true;
        if (exact.fieldsAsWritten)
            return false;
        const QString lineText = value.isNull() ? QStringLiteral("-") : value.toString();
        return options.ask && options.ask(editedBothQuestion(name, key, columnsText.trimmed(), lineText));
    };
    TrmRecord species = record.species;
    for (const auto &[key, value] : exact.fields) {
        if (key == QLatin1String("Comment")) {
            const QString typedComment = record.species.Comment.value_or(QString()).trimmed();
            if (takeLine(key, typedComment.isEmpty() || typedComment == commentAsWritten(written.Comment),
                         typedComment, value))
                species.Comment = written.Comment;
            continue;
        }
        if (key == QLatin1String("Species") && !renamed) {
            // The line names this record: the name whole, beyond the 16 columns too.
            if (written.Species)
                species.Species = inCase(*written.Species);
            continue;
        }
        const Columns c = columnsOf(key, options.PasteNameBy16);
        if (!takeLine(key, columnsAsWritten || asWritten(c), typedColumns(c), value))
            continue;
        if (key == QLatin1String("Species"))
            species.Species = written.Species ? std::optional<QString>(inCase(*written.Species)) : std::nullopt;
        else if (key == QLatin1String("Reference"))
            species.Reference = written.Reference;
        else if (key == QLatin1String("St"))
            species.St = written.St;
        else if (key == QLatin1String("Tmin"))
            species.Tmin = written.Tmin;
        else if (key == QLatin1String("Tmax"))
            species.Tmax = written.Tmax;
        else if (key == QLatin1String("Tbound"))
            species.Tbound = written.Tbound;
        else if (const int k = coefficientKey(key))
            species.coefficient(k) = written.coefficient(k);
        else if (key == QLatin1String("Elements")) {
            QList<std::pair<QString, double>> counts;
            for (const auto &[symbol, count] : *elements)
                counts.append({inCase(symbol), count});
            TrmRecord placed = species;
            if (elementSlots.placeCounts(placed, counts))
                species = placed;
        }
    }
    elementSlots.derive(species);
    record.species = species;
}

void ThermoTextReader::bindExactLines(const ClipText &clip, const std::vector<qsizetype> &startLines,
                                      const Options &options, const ElementSlots &elementSlots, Result &result) {
    struct Line {
        qsizetype at; // the data line it stands before
        QString text;
        ExactRead read;
        bool used = false;
    };
    std::vector<Line> lines;
    for (qsizetype i = 0; i < clip.ClipExact.size(); ++i)
        if (!clip.ClipExact.at(i).isEmpty())
            lines.push_back({i, clip.ClipExact.at(i), {}, false});
    for (const QString &stray : clip.StrayExact)
        lines.push_back({-1, stray, {}, false});
    if (lines.empty())
        return;
    auto &records = result.records;
    auto recordAt = [&](qsizetype line) -> qsizetype {
        if (line < 0)
            return -1;
        for (std::size_t r = 0; r < records.size(); ++r)
            if (startLines[r] == line)
                return qsizetype(r);
        return -1;
    };
    auto names = [&](const Line &line, qsizetype r) {
        const Record &record = records[std::size_t(r)];
        return record.kind != Record::Fault && line.read.name && nameRead(*line.read.name, options) == recordName(record);
    };
    std::vector<qsizetype> bound(records.size(), -1);
    auto bind = [&](std::size_t line, qsizetype r) {
        bound[std::size_t(r)] = qsizetype(line);
        lines[line].used = true;
    };
    // The line before its record; a line of the earlier form (no name) belongs to the record after it.
    for (std::size_t l = 0; l < lines.size(); ++l) {
        Line &line = lines[l];
        const qsizetype r = recordAt(line.at);
        if (!readExact(line.text, line.read)) {
            result.notes.append(unreadExactNote(line.text));
            line.used = true;
        } else if (r >= 0 && bound[std::size_t(r)] < 0 && (names(line, r) || (!line.read.checked && !line.read.named))) {
            bind(l, r);
        } else if (r >= 0 && records[std::size_t(r)].kind == Record::Fault) {
            line.used = true; // the record's fault is reported, its line with it
        }
    }
    // Records moved away from their lines: each line finds the record it names.
    for (std::size_t l = 0; l < lines.size(); ++l) {
        if (lines[l].used || !lines[l].read.checked)
            continue;
        for (std::size_t r = 0; r < records.size(); ++r)
            if (bound[r] < 0 && names(lines[l], qsizetype(r))) {
                bind(l, qsizetype(r));
                break;
            }
    }
    // A line whose record is not there: a rename when the user says so, else passed over.
    for (std::size_t l = 0; l < lines.size(); ++l) {
        Line &line = lines[l];
        if (line.used)
            continue;
        const QString lineName = line.read.name.value_or(QString());
        const qsizetype r = recordAt(line.at);
        if (r >= 0 && bound[std::size_t(r)] < 0 && records[std::size_t(r)].kind == Record::Stored && options.ask &&
            options.ask(renameQuestion(lineName, recordName(records[std::size_t(r)])))) {
            applyExactLine(records[std::size_t(r)], line.text, options, elementSlots, true);
            bound[std::size_t(r)] = -2;
            line.used = true;
            continue;
        }
        result.notes.append(orphanExactNote(lineName));
    }
    for (std::size_t r = 0; r < records.size(); ++r)
        if (bound[r] >= 0)
            applyExactLine(records[r], lines[std::size_t(bound[r])].text, options, elementSlots);
}
