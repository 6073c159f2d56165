#include "solver/window/SOL_RUNFiles.h"

#include "common/text/CheckedWrite.h"
#include "common/text/LineEnds.h"
#include "common/text/Masks.h"
#include "common/text/QuotedText.h"
#include "solver/SolverResults.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace SolverRunFiles {

namespace {

// The text goes between single quotes as QuotedText::clipped gives it, so a message can show what
// a line held.
QString quoted(QStringView text) { return QLatin1Char('\'') + QuotedText::clipped(text) + QLatin1Char('\''); }

// Each fault found in the file's structure ends the reading here, naming the 1-based line number.
[[noreturn]] void refuse(long number, const QString &what) {
    throw QuorvelError(QStringLiteral("Line %1 of the solver file: %2.").arg(number).arg(what));
}

// Blanks around the word and letter case are ignored, so " End", "END" and "end" all close a
// block.
bool isEnd(const QString &line) { return line.trimmed().compare(QLatin1String("END"), Qt::CaseInsensitive) == 0; }

// A line that starts, after its blanks, with "!$RESULTS" or "ERROR" begins a part that an earlier
// run appended; the search for a later " End" stops there.
bool opensResults(const QString &line) {
    const QString text = line.trimmed();
    return text.startsWith(QLatin1String("!$RESULTS"), Qt::CaseInsensitive) ||
           text.startsWith(QLatin1String("ERROR"), Qt::CaseInsensitive);
}

// Reads the file's lines by number (from 1) and says where it ends too soon.
class NumberedLines {
public:
    // Holds a reference to the list, which must outlive this object; blocks builds it over the
    // caller's list for one call.
    explicit NumberedLines(const QStringList &lines) : lines(lines) {}
    long last() const { return long(lines.size()); }
    // Number 1 is the list's first entry. Asking past the last line throws instead of reading out
    // of range.
    const QString &at(long number) const {
        if (number > last())
            endsBefore(QStringLiteral("line %1 that it needs").arg(number));
        return lines[number - 1];
    }
    [[noreturn]] void endsBefore(const QString &what) const {
        throw QuorvelError(QStringLiteral("The solver file ends at line %1, before %2.").arg(last()).arg(what));
    }
    // The first line from number on that holds more than blanks.
    long filled(long number, const QString &what) const {
        // Skips lines that are empty after trimming; with number past the end it throws, naming
        // what was being looked for.
        while (number <= last() && lines[number - 1].trimmed().isEmpty())
            ++number;
        if (number > last())
            endsBefore(what);
        return number;
    }

private:
    const QStringList &lines;
};

// A whole number of the code line's fixed fields, columns first to first + 3.
long codeField(const QString &line, long number, qsizetype first, const QString &what, long highest) {
    // Columns are 1-based and four wide: with first 55, mid(54, 4) takes columns 55 to 58,
    // trimmed.
    const QString text = line.mid(first - 1, 4).trimmed();
    bool ok = false;
    const double value = Masks::toDouble(text, &ok);
    // Rejects text that is not a number, a fraction such as 1.5, a negative value and any value
    // above highest.
    if (!ok || value != std::floor(value) || value < 0 || value > double(highest))
        refuse(number, QStringLiteral("%1 in columns %2-%3 (%4) is not a whole number from 0 to %5")
                           .arg(quoted(text), QString::number(first), QString::number(first + 3), what,
                                QString::number(highest)));
    return long(value);
}

// The lines of a reaction: equation, code and rate lines, a Low or Rev line, a Troe or SRI line
// and the three collider lines as its code line gives them.
long reactionLineCount(const QString &codeLine, long number, long reaction) {
    const QString which = QStringLiteral(" of reaction %1").arg(reaction);
    const long colliders = codeField(codeLine, number, 55, QStringLiteral("the collider count") + which, 10);
    const long extra = codeField(codeLine, number, 59, QStringLiteral("the extra-parameter kind") + which, 2);
    const long fallOff = codeField(codeLine, number, 63, QStringLiteral("the fall-off form") + which, 3);
    // For example, colliders 2, extra 0 and fallOff 1 give 3 + 0 + 1 + 3 = 7 lines, counted from
    // the equation line.
    return 3 + (extra != 0 ? 1 : 0) + (fallOff != 0 ? 1 : 0) + (colliders != 0 ? 3 : 0);
}

} // namespace

Blocks blocks(const QStringList &fileLines, long speciesCount, long reactionCount) {
    const NumberedLines lines(fileLines);
    if (speciesCount < 1)
        refuse(10, QStringLiteral("the species count, %1, is below 1").arg(speciesCount));
    if (reactionCount < 0)
        refuse(11, QStringLiteral("the reaction count, %1, is below 0").arg(reactionCount));

    Blocks found;
    const long thermo = lines.filled(33, QStringLiteral("the THERMO block"));
    if (!lines.at(thermo).trimmed().toUpper().startsWith(QLatin1String("THERMO")))
        refuse(thermo, QStringLiteral("\" THERMO\" expected, found %1").arg(quoted(lines.at(thermo).trimmed())));
    // No blank lines are allowed between the header and the species: species i (from 0) starts at
    // firstSpeciesLine + 4 * i.
    found.firstSpeciesLine = thermo + 1;
    long at = found.firstSpeciesLine;
    for (long i = 0; i < speciesCount; ++i, at += 4) {
        // With the file ending early, the message names the last line rather than one beyond it.
        if (at > lines.last() || isEnd(lines.at(at)))
            refuse(std::min(at, lines.last()), QStringLiteral("line 10 gives %1 species, the THERMO block holds %2")
                                                   .arg(speciesCount)
                                                   .arg(i));
        // A species has four lines; an " End" among them closes the block inside it.
        for (long k = 1; k <= 3; ++k)
            if (isEnd(lines.at(at + k)))
                refuse(at + k, QStringLiteral("an \" End\" inside species %1 of the THERMO block, whose four lines "
                                              "begin at line %2; line 10 gives %3 species")
                                   .arg(i + 1)
                                   .arg(at)
                                   .arg(speciesCount));
    }
    if (!isEnd(lines.at(at)))
        refuse(at, QStringLiteral("line 10 gives %1 species, the THERMO block holds more; \" End\" expected, found %2")
                       .arg(speciesCount)
                       .arg(quoted(lines.at(at).trimmed())));

    // Unlike THERMO, the Reactions header must be the word alone.
    at = lines.filled(at + 1, QStringLiteral("the Reactions block"));
    if (lines.at(at).trimmed().compare(QLatin1String("REACTIONS"), Qt::CaseInsensitive) != 0)
        refuse(at, QStringLiteral("\" Reactions\" expected, found %1").arg(quoted(lines.at(at).trimmed())));
    long held = 0;
    // Blank lines between reactions are skipped. Each reaction then starts with its equation line,
    // and its code line is the one right after.
    for (++at;; ) {
        at = lines.filled(at, QStringLiteral("the Reactions block's \" End\", after %1 reactions; line 11 gives %2")
                                  .arg(held)
                                  .arg(reactionCount));
        if (isEnd(lines.at(at)))
            break;
        ++held;
        const long count = reactionLineCount(lines.at(at + 1), at + 1, held);
        // Called only for its check: it throws when the file ends before the reaction's last line.
        lines.at(at + count - 1);
        at += count;
    }
    // Where the reactions fall short of line 11's count, a later " End" shows that this one stands
    // inside the block; an earlier run's results, which begin with "!$RESULTS" or "ERROR", may spell
    // a species named END and are no part of it. Where the count is complete, this " End" closes
    // the block, as the solver program reads it: a line "End" after it is the user's.
    for (long later = at + 1; held != reactionCount && later <= lines.last() && !opensResults(lines.at(later));
         ++later)
        if (isEnd(lines.at(later)))
            refuse(at, QStringLiteral("an \" End\" %1 of the Reactions block, which goes on at line %2; line 11 "
                                      "gives %3 reactions")
                           .arg(held == 0 ? QStringLiteral("before the first reaction")
                                          : QStringLiteral("after reaction %1").arg(held))
                           .arg(lines.filled(at + 1, QString()))
                           .arg(reactionCount));
    // Reached with a short count only when no later " End" was found before the results or the
    // file's end.
    if (held != reactionCount)
        refuse(at, QStringLiteral("line 11 gives %1 reactions, the Reactions block holds %2").arg(reactionCount).arg(held));
    found.endLine = at;
    return found;
}

// Words are separated by spaces only, so a tab stays inside a word. Missing words come back empty.
SpeciesWords speciesWords(const QString &line) {
    QString rest = line;
    const auto nextWord = [&rest]() {
        qsizetype start = 0;
        while (start < rest.size() && rest[start] == QLatin1Char(' '))
            ++start;
        rest = rest.mid(start);
        const qsizetype blank = rest.indexOf(QLatin1Char(' '));
        const QString word = blank < 0 ? rest : rest.left(blank);
        rest = blank < 0 ? QString() : rest.mid(blank);
        return word;
    };
    // The first word is skipped: the name is the second word and the formula the third.
    nextWord(); // the species number
    SpeciesWords words;
    words.name = nextWord();
    words.formula = nextWord();
    return words;
}

namespace {

// A carriage return without a line feed after it inside a file whose lines end with both: what a
// stream edit of the file leaves inside a line. 0 without one, else the line an editor that knows
// the file's line ends shows it on.
long strayReturnLine(const QList<ByteLine> &lines) {
    // Without any CR LF line end, a lone CR is taken as the file's own line end and is not
    // reported.
    const bool crLf = std::any_of(lines.cbegin(), lines.cend(),
                                  [](const ByteLine &line) { return line.end == QByteArrayLiteral("\r\n"); });
    if (!crLf)
        return 0;
    long shown = 1;
    // The last line's end is not examined. The first lone CR found is returned, and since every
    // earlier line ends with a full line end, k + 1 is the line an editor shows.
    for (qsizetype k = 0; k + 1 < lines.size(); ++k) {
        if (lines[k].end == QByteArrayLiteral("\r"))
            return shown;
        ++shown;
    }
    return 0;
}

} // namespace

SolverFileRead readSolverFile(const QString &path) {
    SolverFileRead read;
    // The stamp is taken before the bytes are read, so a change made while reading still counts as
    // a change since the read.
    read.stamp = CheckedWrite::stampOf(path);
    try {
        read.file = readByteLines(path);
        const QList<ByteLine> &bytes = read.file;
        const QStringList all = decodedLines(bytes);
        const auto line = [&](long number) -> QString {
            if (number > all.size())
                throw QuorvelError(QStringLiteral("The solver file ends at line %1, before line %2 that it needs.")
                                       .arg(all.size())
                                       .arg(number));
            // Lines are copied into read in order, so that index k holds file line k and
            // read.bytes stays in step. After a fault, read holds exactly the lines up to the
            // highest one asked for.
            while (read.lines.size() <= number) {
                read.bytes.append(bytes[read.lines.size() - 1]);
                read.lines.append(all[read.lines.size() - 1]);
            }
            return read.lines[number];
        };
        const auto value = [&](long number) { return lineValue(line(number), number); };
        const auto whole = [&](long number, const QString &setting) {
            return wholeSetting(value(number), number, setting);
        };
        const auto setting = [&](long number) { read.settings.insert(number, value(number)); };
        // At least as many steps as the three points a run needs, and one output line per step or more.
        const auto atLeast = [&](long number, const QString &name, long least) {
            const QString text = value(number);
            read.settings.insert(number, whole(number, name) < least ? QString::number(least) : text);
        };

        for (long n = 1; n <= 9; ++n)
            line(n);
        const long species = whole(10, QStringLiteral("Number of species"));
        read.reactions = whole(11, QStringLiteral("Number of reactions"));
        line(12);
        line(13);
        setting(14);
        const long mode = whole(15, QStringLiteral("Temperature mode"));
        // wholeSetting accepts any whole number, so the mode's range is checked here.
        if (mode < 0 || mode > 3)
            throw QuorvelError(
                QStringLiteral("Line 15 of the solver file (Temperature mode): %1 is not 0, 1, 2 or 3.").arg(mode));
        read.mode = mode;
        for (long n = 16; n <= 21; ++n)
            setting(n);
        atLeast(22, QStringLiteral("Maximum number of computed steps"), 3);
        setting(23);
        setting(24);
        line(25);
        line(26);
        atLeast(27, QStringLiteral("Maximum number of output lines"), 3);
        atLeast(28, QStringLiteral("Step of point representation"), 1);

        const Blocks found = blocks(all, species, read.reactions);
        // Every line is written back: an earlier run's part is the solver program's to replace, and
        // it alone can tell that part from the user's lines around it and keep those where they stand.
        line(long(all.size()));
        read.firstSpeciesLine = found.firstSpeciesLine;
        for (long i = 0; i < species; ++i) {
            // The species' first line holds its number, name and formula, and from column 74 its
            // initial fraction.
            const QString &first = read.lines[found.firstSpeciesLine + 4 * i];
            const SpeciesWords words = speciesWords(first);
            // From column 74 to wherever the line ends: an editor may have trimmed its trailing blanks.
            read.species.append({words.name, words.formula, SolverResults::fractionField(first).toString()});
        }
    } catch (const QuorvelError &error) {
        // Species are cleared so that no partial species list is used. The lines read before the
        // fault stay for display.
        read.problem = error.description();
        read.species.clear();
        // The line numbers above count that carriage return as a line end: the line to correct is
        // the one an editor shows.
        if (const long stray = strayReturnLine(read.file)) {
            QString cause = read.problem;
            // The trailing full stops of the inner message are dropped before it goes inside
            // parentheses.
            while (cause.endsWith(QLatin1Char('.')))
                cause.chop(1);
            read.problem = QStringLiteral("Line %1 of the solver file holds a carriage return without a line feed "
                                          "after it, which reads as a line break: every later line stands one "
                                          "further down than an editor shows it, and the file does not read (%2). "
                                          "Remove the carriage return from line %1.")
                               .arg(stray)
                               .arg(cause);
        }
    }
    return read;
}

QStringList readLines(const QString &path) {
    QFile file(path);
    // An empty path or a directory is refused before opening. The message then carries the file
    // object's error string.
    if (path.isEmpty() || QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        throw QuorvelError(QStringLiteral("The file '%1' cannot be opened: %2").arg(path, file.errorString()));
    return LineEnds::lines(QString::fromUtf8(file.readAll()));
}

QList<ByteLine> readByteLines(const QString &path) {
    QFile file(path);
    if (path.isEmpty() || QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        throw QuorvelError(QStringLiteral("The file '%1' cannot be opened: %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    QList<ByteLine> lines;
    qsizetype start = 0;
    for (qsizetype at = 0; at < bytes.size(); ++at) {
        const char c = bytes[at];
        if (c != '\n' && c != '\r')
            continue;
        // A line ends at LF, at CR LF, or at a lone CR. For example, "a\r\nb\rc" gives ("a",
        // "\r\n"), ("b", "\r") and ("c", "").
        const qsizetype endSize = c == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n' ? 2 : 1;
        lines.append({bytes.mid(start, at - start), bytes.mid(at, endSize)});
        at += endSize - 1;
        start = at + 1;
    }
    // A last line without a line end keeps an empty end. A file that ends with a line end adds no
    // empty line, and an empty file gives no lines.
    if (start < bytes.size())
        lines.append({bytes.mid(start), QByteArray()});
    return lines;
}

QString decoded(const ByteLine &line) { return QString::fromUtf8(line.text); }

QStringList decodedLines(const QList<ByteLine> &lines) {
    QStringList texts;
    texts.reserve(lines.size());
    for (const ByteLine &line : lines)
        texts << decoded(line);
    return texts;
}

namespace {

void writeBytes(const QString &path, const QByteArray &bytes) {
    // CheckedWrite::replace returns an empty reason on success. Any other reason becomes the
    // exception's message.
    if (const QString reason = CheckedWrite::replace(path, bytes); !reason.isEmpty())
        throw QuorvelError(QStringLiteral("The file '%1' cannot be written: %2").arg(path, reason));
}

} // namespace

// These lines are joined with CR LF and written as UTF-8, whatever ends the file had before.
void writeLines(const QString &path, const QStringList &lines) { writeBytes(path, LineEnds::crLfText(lines).toUtf8()); }

void writeByteLines(const QString &path, const QList<ByteLine> &lines) {
    QByteArray bytes;
    for (const ByteLine &line : lines)
        bytes += line.text + line.end;
    writeBytes(path, bytes);
}

QString lineValue(const QString &line, long number) {
    // A setting line must carry a '!'. Its value is what stands before the comment, trimmed.
    if (!line.contains(QLatin1Char('!')))
        throw QuorvelError(QStringLiteral("Line %1 of the solver file holds no '!': %2").arg(number).arg(quoted(line)));
    return SolverResults::beforeComment(line).trimmed().toString();
}

long wholeSetting(const QString &text, long number, const QString &setting) {
    try {
        return exactWholeNumber(text);
    } catch (const QuorvelError &error) {
        throw QuorvelError(
            QStringLiteral("Line %1 of the solver file (%2): %3.").arg(number).arg(setting, error.description()));
    }
}

double number(const QString &text) {
    bool ok = false;
    const double value = Masks::toDouble(text, &ok);
    if (!ok)
        throw QuorvelError(QStringLiteral("Type mismatch: %1 is not a number").arg(quoted(text)));
    return value;
}

long wholeNumber(double value) {
    const std::optional<long> whole = Masks::wholeNumber(value);
    if (!whole)
        throw QuorvelError(QStringLiteral("Overflow: %1 is too large for a whole number").arg(Masks::numberText(value)));
    return *whole;
}

long wholeNumber(const QString &text) { return wholeNumber(number(text)); }

long exactWholeNumber(const QString &text) {
    const double value = number(text);
    // "2.5" is refused here, while "2" and "2.0" pass on to the range check of wholeNumber.
    if (value != std::floor(value))
        throw QuorvelError(QStringLiteral("%1 is not a whole number").arg(quoted(text)));
    return wholeNumber(value);
}

bool truthValue(const QString &text) {
    const QString word = text.trimmed();
    if (word.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (word.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    // Apart from the words True and False in any letter case, a number is accepted: "0" reads as
    // false, and "-1" or "2" as true.
    bool ok = false;
    const double value = Masks::toDouble(word, &ok);
    if (!ok)
        throw QuorvelError(QStringLiteral("Type mismatch: %1 is not True or False").arg(quoted(text)));
    return value != 0;
}

QString fractionText(const QVariant &fraction) {
    // A string fraction comes back as its text unchecked. Any other value is written as a number,
    // or as empty when Masks::toNumber gives none.
    if (fraction.typeId() == QMetaType::QString)
        return fraction.toString();
    const std::optional<double> value = Masks::toNumber(fraction);
    return value ? Masks::numberText(*value) : QString();
}

} // namespace SolverRunFiles
