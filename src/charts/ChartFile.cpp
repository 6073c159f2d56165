/*
 * Converts a ChartModel to and from a line-based UTF-8 text, and moves that text to and from disk.
 * Writing walks the fixed table of named scalar members, then each subset's label, colour, styles
 * and X/Y rows, then the annotation slots that differ from a default one, and closes with END.
 * Reading first cuts the text into Entry records, refusing malformed or unknown names. It then
 * refuses repeats, checks the Subsets and Points counts, assigns and checks the scalars, and
 * checks every indexed entry against the counts; only then does it size the chart and fill it.
 * Every refusal of a line goes through fault, which throws LineError, so read either returns a
 * whole chart or none.
 */
#include "charts/ChartFile.h"

#include "charts/ChartModel.h"
#include "common/state/ErrorTrap.h"
#include "common/text/LineEnds.h"
#include "common/text/LocaleNumbers.h"
#include "common/text/QuotedText.h"
#include "common/widgets/OutputFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <variant>

namespace {

// Large enough for any chart the program makes, small enough that a damaged count cannot ask
// for more memory than the machine has.
constexpr int MostSubsets = 10000;
constexpr int MostPoints = 10000000;
// Bounds subsets times points together, since each limit alone would allow 10000 × 10000000
// values; for example, 10000 subsets of 2001 points make 20,010,000 values and are refused.
constexpr qint64 MostValues = 20000000;

using Member = std::variant<QString ChartModel::*, int ChartModel::*, double ChartModel::*,
                            bool ChartModel::*, long ChartModel::*>;
// One named ChartModel member reached through a member pointer, so writing and reading share one
// table and std::visit picks the conversion by the member's type.
struct Scalar {
    const char *name;
    Member member;
    // A bound or a spacing the axis is drawn with, which only a finite number can be: the axis
    // would take anything else and then draw as if it had not been given.
    bool finite = false;
};

// The order in which a file lists them; Subsets and Points come first, the subsets and the
// annotation slots after these.
const Scalar scalars[] = {
    {"MainTitle", &ChartModel::MainTitle},
    {"SubTitle", &ChartModel::SubTitle},
    {"XAxisLabel", &ChartModel::XAxisLabel},
    {"YAxisLabel", &ChartModel::YAxisLabel},
    {"XAxisScaleControl", &ChartModel::XAxisScaleControl},
    {"YAxisScaleControl", &ChartModel::YAxisScaleControl},
    {"ManualScaleControlX", &ChartModel::ManualScaleControlX},
    {"ManualScaleControlY", &ChartModel::ManualScaleControlY},
    {"ManualMinX", &ChartModel::ManualMinX, true},
    {"ManualMaxX", &ChartModel::ManualMaxX, true},
    {"ManualMinY", &ChartModel::ManualMinY, true},
    {"ManualMaxY", &ChartModel::ManualMaxY, true},
    {"ManualXAxisTicknLine", &ChartModel::ManualXAxisTicknLine},
    {"ManualYAxisTicknLine", &ChartModel::ManualYAxisTicknLine},
    {"ManualXAxisLine", &ChartModel::ManualXAxisLine, true},
    {"ManualXAxisTick", &ChartModel::ManualXAxisTick, true},
    {"ManualYAxisLine", &ChartModel::ManualYAxisLine, true},
    {"ManualYAxisTick", &ChartModel::ManualYAxisTick, true},
    {"ShowXAxis", &ChartModel::ShowXAxis},
    {"ShowYAxis", &ChartModel::ShowYAxis},
    {"GridLineControl", &ChartModel::GridLineControl},
    {"PlottingMethod", &ChartModel::PlottingMethod},
    {"LegendShown", &ChartModel::LegendShown},
    {"FONTSIZE", &ChartModel::FONTSIZE},
    {"PointSize", &ChartModel::PointSize},
    {"MainTitleFont", &ChartModel::MainTitleFont},
    {"MainTitleBold", &ChartModel::MainTitleBold},
    {"MainTitleItalic", &ChartModel::MainTitleItalic},
    {"SubTitleFont", &ChartModel::SubTitleFont},
    {"SubTitleBold", &ChartModel::SubTitleBold},
    {"SubTitleItalic", &ChartModel::SubTitleItalic},
    {"LabelFont", &ChartModel::LabelFont},
    {"LabelBold", &ChartModel::LabelBold},
    {"LabelItalic", &ChartModel::LabelItalic},
    {"DeskColor", &ChartModel::DeskColor},
    {"TextColor", &ChartModel::TextColor},
    {"ShadowColor", &ChartModel::ShadowColor},
    {"GraphBackColor", &ChartModel::GraphBackColor},
    {"GraphForeColor", &ChartModel::GraphForeColor},
    {"XAxisColor", &ChartModel::XAxisColor},
};

// The kinds of entry that carry a number in brackets; each kind except Annotation indexes a
// subset.
enum class Indexed { Label, Color, PointType, LineType, XData, YData, Annotation };
struct IndexedEntry {
    const char *name;
    Indexed kind;
};
// Maps a file name to its kind; a name found neither here nor in scalars, and not Subsets or
// Points, is an unknown entry to the reader.
const IndexedEntry indexedEntries[] = {
    {"SubsetLabels", Indexed::Label},
    {"SubsetColors", Indexed::Color},
    {"SubsetPointTypes", Indexed::PointType},
    {"SubsetLineTypes", Indexed::LineType},
    {"XData", Indexed::XData},
    {"YData", Indexed::YData},
    {"GraphAnnotation", Indexed::Annotation},
};

// --- writing ----------------------------------------------------------------------------------

QString quoted(const QString &text) {
    QString out = QStringLiteral("\"");
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('"')) {
            out += QStringLiteral("\\\"");
        } else if (c == QLatin1Char('\\')) {
            out += QStringLiteral("\\\\");
        } else if (c == QLatin1Char('\n')) {
            out += QStringLiteral("\\n");
        } else if (c == QLatin1Char('\r')) {
            out += QStringLiteral("\\r");
        } else if (c == QLatin1Char('\t')) {
            out += QStringLiteral("\\t");
        } else if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
        } else if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.isSurrogate()) {
            // Control characters and unpaired surrogates, which UTF-8 cannot carry as they are.
            out += QStringLiteral("\\u") +
                   QString::number(c.unicode(), 16).rightJustified(4, QLatin1Char('0')).toUpper();
        } else {
            out += c;
        }
    }
    return out + QLatin1Char('"');
}

// Non-finite values and zero get fixed spellings, keeping the sign of zero as "-0". Any other
// value uses the shortest C-form digits that read back as the same double, so 0.1 is written "0.1"
// and not 0.1000000000000000055.
QString number(double value) {
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    if (value == 0)
        return std::signbit(value) ? QStringLiteral("-0") : QStringLiteral("0");
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// Spelled exactly as Entry::boolean accepts them: capitalised and unquoted.
QString boolean(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

// The branch is chosen by the pointed-to member's type: texts are quoted, doubles go through
// number, Booleans through boolean, and int and long both through QString::number.
QString valueText(const ChartModel &chart, const Member &member) {
    return std::visit(
        [&](auto pointer) -> QString {
            const auto &value = chart.*pointer;
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, QString>)
                return quoted(value);
            else if constexpr (std::is_same_v<T, double>)
                return number(value);
            else if constexpr (std::is_same_v<T, bool>)
                return boolean(value);
            else
                return QString::number(value);
        },
        member);
}

// --- reading ----------------------------------------------------------------------------------

[[noreturn]] void fault(int line, const QString &what) {
    throw ChartFile::LineError(QStringLiteral("Line %1: %2").arg(line).arg(what));
}

// quoted is kept apart from text so that a quoted "True" or "1" is refused where a Boolean or a
// number is expected, and "" is a value rather than nothing.
struct Token {
    QString text;
    bool quoted = false;
};

// The blank-separated values after an entry's name; quoted texts with their escapes resolved.
QList<Token> tokensOf(QStringView rest, int line) {
    // A single pass over rest, in which only space and tab count as blanks. A plain token runs to
    // the next blank, so a double quote inside one, as in ab"c, stays part of its text.
    QList<Token> tokens;
    qsizetype i = 0;
    const qsizetype n = rest.size();
    auto isBlank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (true) {
        while (i < n && isBlank(rest[i]))
            ++i;
        if (i >= n)
            break;
        Token token;
        if (rest[i] == QLatin1Char('"')) {
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < n) {
                const QChar c = rest[i++];
                if (c == QLatin1Char('"')) {
                    closed = true;
                    break;
                }
                if (c != QLatin1Char('\\')) {
                    token.text += c;
                    continue;
                }
                // A backslash at the very end of the line leaves e as a null QChar, which no
                // branch matches, so the line is refused as an unknown escape.
                const QChar e = i < n ? rest[i++] : QChar();
                if (e == QLatin1Char('"') || e == QLatin1Char('\\'))
                    token.text += e;
                else if (e == QLatin1Char('n'))
                    token.text += QLatin1Char('\n');
                else if (e == QLatin1Char('r'))
                    token.text += QLatin1Char('\r');
                else if (e == QLatin1Char('t'))
                    token.text += QLatin1Char('\t');
                else if (e == QLatin1Char('u') && i + 4 <= n) {
                    bool ok = false;
                    const uint code = rest.mid(i, 4).toUInt(&ok, 16);
                    if (!ok)
                        fault(line, QStringLiteral("unknown escape sequence '\\u%1' in a text.")
                                        .arg(rest.mid(i, 4).toString()));
                    token.text += QChar(char16_t(code));
                    i += 4;
                } else {
                    fault(line, QStringLiteral("unknown escape sequence '\\%1' in a text.").arg(e));
                }
            }
            if (!closed)
                fault(line, QStringLiteral("a text is not closed by a double quote."));
            // "a"b is refused instead of being split into a text and a plain token.
            if (i < n && !isBlank(rest[i]))
                fault(line, QStringLiteral("a blank must follow the closing double quote of a text."));
        } else {
            const qsizetype start = i;
            while (i < n && !isBlank(rest[i]))
                ++i;
            token.text = rest.mid(start, i - start).toString();
        }
        tokens.append(token);
    }
    return tokens;
}

// One parsed line whose name has passed the checks. Its values are converted only when they are
// applied, and each converter faults with the entry's label and line.
struct Entry {
    int line = 0;
    QString name;             // without the index
    std::optional<int> index; // the number in brackets
    QList<Token> values;

    // Also the key that read uses to refuse repeats: the index is parsed with toInt, so XData(03)
    // and XData(3) both give XData(3) and collide.
    QString label() const { return index ? QStringLiteral("%1(%2)").arg(name).arg(*index) : name; }
    // The accessors below index values without a bounds check, so every caller checks the count
    // first.
    void expectCount(qsizetype count) const {
        if (values.size() != count)
            fault(line, QStringLiteral("%1 holds %2 values where %3 are expected.")
                            .arg(label())
                            .arg(values.size())
                            .arg(count));
    }
    QString text(qsizetype at) const {
        if (!values[at].quoted)
            fault(line, QStringLiteral("%1 expects a text in double quotes.").arg(label()));
        return values[at].text;
    }
    // The value as a message quotes it.
    QString shown(qsizetype at) const { return QuotedText::clipped(values[at].text); }
    void expectPlain(qsizetype at) const {
        if (values[at].quoted)
            fault(line, QStringLiteral("'%1' is not a number.").arg(shown(at)));
    }
    // Only the exact unquoted spellings nan, inf and -inf give non-finite values. Everything else
    // is left to LocaleNumbers::decimal, and expectPlain refuses a quoted value before either
    // check.
    double real(qsizetype at) const {
        expectPlain(at);
        const QString &t = values[at].text;
        if (t == QLatin1String("nan"))
            return std::numeric_limits<double>::quiet_NaN();
        if (t == QLatin1String("inf"))
            return std::numeric_limits<double>::infinity();
        if (t == QLatin1String("-inf"))
            return -std::numeric_limits<double>::infinity();
        if (const auto value = LocaleNumbers::decimal(t))
            return *value;
        fault(line, QStringLiteral("'%1' is not a number.").arg(shown(at)));
    }
    // Used for the manual axis bounds and spacings and for annotation positions, where a NaN or an
    // infinity is refused.
    double finite(qsizetype at) const {
        const double value = real(at);
        if (!std::isfinite(value))
            fault(line, QStringLiteral("'%1' is not a finite number.").arg(shown(at)));
        return value;
    }
    long whole(qsizetype at) const {
        expectPlain(at);
        if (const auto value = LocaleNumbers::whole(values[at].text))
            return *value;
        fault(line, QStringLiteral("'%1' is not a whole number.").arg(shown(at)));
    }
    // Case-sensitive and unquoted only: true, TRUE and "True" are all refused.
    bool boolean(qsizetype at) const {
        if (!values[at].quoted && values[at].text == QLatin1String("True"))
            return true;
        if (!values[at].quoted && values[at].text == QLatin1String("False"))
            return false;
        fault(line, QStringLiteral("'%1' is neither True nor False.").arg(shown(at)));
    }
};

// A scalar takes exactly one value. For doubles, the Scalar's finite flag chooses between finite
// and real; int and long both read through whole. Subsets and Points are not in scalars and so
// never reach this function.
void assign(ChartModel &chart, const Scalar &scalar, const Entry &entry) {
    entry.expectCount(1);
    std::visit(
        [&](auto pointer) {
            auto &value = chart.*pointer;
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, QString>)
                value = entry.text(0);
            else if constexpr (std::is_same_v<T, double>)
                value = scalar.finite ? entry.finite(0) : entry.real(0);
            else if constexpr (std::is_same_v<T, bool>)
                value = entry.boolean(0);
            else
                value = T(entry.whole(0));
        },
        scalar.member);
}

// Returns the first entry with that name; read refuses repeats before any call, so that entry is
// the only one.
const Entry *entryNamed(const QList<Entry> &entries, const char *name) {
    for (const Entry &entry : entries)
        if (entry.name == QLatin1String(name))
            return &entry;
    return nullptr;
}

// The axis divides the span between its bounds into ticks: two finite bounds whose difference is
// beyond the doubles (-1E308 to 1E308) would draw an axis of one label. Named on the later line.
void checkSpan(const QList<Entry> &entries, const char *minName, const char *maxName, double min, double max) {
    // For example, ManualMinX -1E308 and ManualMaxX 1E308 give a difference of 2E308, which
    // overflows to inf and is refused.
    if (std::isfinite(max - min))
        return;
    // A bound the file does not give has no entry: its value comes from the model and is shown
    // through number, and it adds 0 to the max that picks the line.
    const Entry *low = entryNamed(entries, minName);
    const Entry *high = entryNamed(entries, maxName);
    const int line = std::max(low ? low->line : 0, high ? high->line : 0);
    auto shown = [](const Entry *entry, double value) { return entry ? entry->shown(0) : number(value); };
    fault(line, QStringLiteral("the axis from %1 '%2' to %3 '%4' spans more than a number can hold.")
                    .arg(QLatin1String(minName), shown(low, min), QLatin1String(maxName), shown(high, max)));
}

// A linear, case-sensitive search; Subsets and Points are deliberately absent from the table.
const Scalar *scalarNamed(const QString &name) {
    for (const Scalar &s : scalars)
        if (name == QLatin1String(s.name))
            return &s;
    return nullptr;
}

const IndexedEntry *indexedNamed(const QString &name) {
    for (const IndexedEntry &e : indexedEntries)
        if (name == QLatin1String(e.name))
            return &e;
    return nullptr;
}

// The range is checked on the long before the value is narrowed to int; for example, Subsets -1
// and Points 10000001 are both refused.
int countOf(const Entry &entry, int most) {
    entry.expectCount(1);
    const long count = entry.whole(0);
    if (count < 0 || count > most)
        fault(entry.line,
              QStringLiteral("%1 must be a whole number from 0 to %2.").arg(entry.name).arg(most));
    return int(count);
}

void applyIndexed(ChartModel &chart, const IndexedEntry &kind, const Entry &entry) {
    // The index is always present here, because read refuses an indexed entry without brackets.
    const int index = *entry.index;
    // The indexes and the data counts are checked before the chart is sized.
    if (kind.kind == Indexed::Annotation) {
        // Text, X, Y, type and colour, in the order that write emits them.
        entry.expectCount(5);
        ChartAnnotation slot;
        slot.text = entry.text(0);
        // A free slot carries PlotNullValue, a finite number; a position that is none would
        // never be drawn.
        slot.x = entry.finite(1);
        slot.y = entry.finite(2);
        slot.type = int(entry.whole(3));
        slot.color = entry.whole(4);
        chart.GraphAnnotation(index) = slot;
        return;
    }
    switch (kind.kind) {
    case Indexed::Label:
        entry.expectCount(1);
        chart.setSubsetLabels(index, entry.text(0));
        break;
    case Indexed::Color:
        entry.expectCount(1);
        chart.setSubsetColors(index, entry.whole(0));
        break;
    case Indexed::PointType:
        entry.expectCount(1);
        chart.setSubsetPointTypes(index, int(entry.whole(0)));
        break;
    case Indexed::LineType:
        entry.expectCount(1);
        chart.setSubsetLineTypes(index, int(entry.whole(0)));
        break;
    case Indexed::XData:
    case Indexed::YData:
        // chart.Points() equals the entry's value count here, because read has already run
        // expectCount(points); unlike the axis bounds, these values may be nan or inf.
        for (int p = 0; p < chart.Points(); ++p) {
            if (kind.kind == Indexed::XData)
                chart.setXDataII(index, p, entry.real(p));
            else
                chart.setYDataII(index, p, entry.real(p));
        }
        break;
    case Indexed::Annotation:
        break;
    }
}

// The number of the first line whose bytes are not UTF-8 text; 0 when there is none. CR and LF
// bytes are never part of a longer UTF-8 sequence, so the lines are cut as the text's are.
int firstLineNotUtf8(const QByteArray &bytes) {
    // Each line is decoded with a fresh stateless decoder, so an error belongs to the line it sits
    // in. The loop runs to i == size to decode a last line that has no line end. CR LF counts as
    // one break, and a lone CR or LF as one each; the bytes "A\r\nB" followed by 0xFF give 2.
    int line = 1;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= bytes.size(); ++i) {
        if (i < bytes.size() && bytes[i] != '\n' && bytes[i] != '\r')
            continue;
        QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
        const QString text = decoder(QByteArrayView(bytes).sliced(start, i - start));
        if (decoder.hasError())
            return line;
        if (i + 1 < bytes.size() && bytes[i] == '\r' && bytes[i + 1] == '\n')
            ++i;
        ++line;
        start = i + 1;
    }
    return 0;
}

} // namespace

// The header comes first and the Subsets and Points counts next, although the reader accepts them
// anywhere before END. The lines are joined with CR LF, a final CR LF follows END, and the whole
// text is encoded as UTF-8.
QByteArray ChartFile::write(const ChartModel &chart) {
    QStringList lines;
    lines << QStringLiteral("%1 %2.%3").arg(Magic).arg(MajorVersion).arg(MinorVersion);
    lines << QStringLiteral("Subsets %1").arg(chart.Subsets());
    lines << QStringLiteral("Points %1").arg(chart.Points());
    for (const Scalar &s : scalars)
        lines << QLatin1String(s.name) + QLatin1Char(' ') + valueText(chart, s.member);
    // An XData or YData line holds exactly Points values, which is the count that read demands of
    // it.
    for (int s = 0; s < chart.Subsets(); ++s) {
        lines << QStringLiteral("SubsetLabels(%1) %2").arg(s).arg(quoted(chart.SubsetLabels(s)));
        lines << QStringLiteral("SubsetColors(%1) %2").arg(s).arg(chart.SubsetColors(s));
        lines << QStringLiteral("SubsetPointTypes(%1) %2").arg(s).arg(chart.SubsetPointTypes(s));
        lines << QStringLiteral("SubsetLineTypes(%1) %2").arg(s).arg(chart.SubsetLineTypes(s));
        for (const bool x : {true, false}) {
            QString line =
                QStringLiteral("%1(%2)").arg(x ? QStringLiteral("XData") : QStringLiteral("YData")).arg(s);
            for (int p = 0; p < chart.Points(); ++p)
                line += QLatin1Char(' ') + number(x ? chart.XDataII(s, p) : chart.YDataII(s, p));
            lines << line;
        }
    }
    // A slot equal to a default ChartAnnotation is left out; reading leaves such a slot as the
    // fresh ChartModel has it.
    for (int slot = 0; slot < ChartModel::AnnotationSlotCount; ++slot) {
        const ChartAnnotation &a = chart.GraphAnnotation(slot);
        if (a == ChartAnnotation{})
            continue;
        // The three-argument arg fills %2, %3 and %4 in one call; type and colour then take %5 and
        // %6.
        lines << QStringLiteral("GraphAnnotation(%1) %2 %3 %4 %5 %6")
                     .arg(slot)
                     .arg(quoted(a.text), number(a.x), number(a.y))
                     .arg(a.type)
                     .arg(a.color);
    }
    lines << QStringLiteral("END");
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

ChartModel ChartFile::read(const QByteArray &bytes, QStringList *unread) {
    // Stateless: a sequence cut off at the end of the file is a fault too, not a piece held back.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder(bytes);
    // A leading byte-order mark is dropped so that the header match sees the magic first.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const QStringList lines = LineEnds::lines(text);

    static const QRegularExpression header(QStringLiteral("^QUORVEL-CHART (\\d{1,4})\\.(\\d{1,4})[ \\t]*$"));
    // An empty file has no first line and gets the same "not a chart file" refusal as a wrong
    // header. The header allows trailing blanks but nothing before the magic.
    const QRegularExpressionMatch version = header.match(lines.isEmpty() ? QString() : lines.first());
    if (!version.hasMatch())
        throw QuorvelError(QStringLiteral("The file is not a QUORVEL chart file."));
    const int major = version.captured(1).toInt();
    const int minor = version.captured(2).toInt();
    // Only the major version must match. A newer minor, such as 1.3 read by this 1.0 reader, only
    // makes unknown entries skippable.
    if (major != MajorVersion)
        throw VersionError(
            QStringLiteral("The chart file is of version %1.%2; this program reads chart files of "
                           "version %3.")
                .arg(major)
                .arg(minor)
                .arg(MajorVersion));
    // Bytes that are not UTF-8 damage their line; after the END line they are text the chart does
    // not need.
    const int notUtf8 = decoder.hasError() ? firstLineNotUtf8(bytes) : 0;
    const bool newerMinor = minor > MinorVersion;

    static const QRegularExpression nameForm(
        QStringLiteral("^([A-Za-z][A-Za-z0-9_]*)(?:\\((\\d{1,9})\\))?$"));
    static const QRegularExpression blankChar(QStringLiteral("[ \\t]"));
    QList<Entry> entries;
    int endLine = 0;
    // List index 0 is the header, so the scan starts at index 1, and index i is line i + 1.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const int lineNumber = int(i + 1);
        const QString &line = lines[i];
        if (line.trimmed().isEmpty())
            continue;
        // The chart is whole at its END line: what follows is named, not read.
        if (endLine > 0) {
            if (unread)
                *unread << QStringLiteral("Line %1: text after the END line is not read.").arg(lineNumber);
            break;
        }
        if (lineNumber == notUtf8)
            fault(notUtf8, QStringLiteral("the chart file holds bytes that are not UTF-8 text."));
        const QString trimmed = line.trimmed();
        const qsizetype blank = trimmed.indexOf(blankChar);
        const QString name = blank < 0 ? trimmed : trimmed.left(blank);
        // END must stand alone on its line. "END 1" keeps END as a name with values, and as an
        // unknown entry it is refused, or skipped when the minor version is newer.
        if (name == QLatin1String("END") && blank < 0) {
            endLine = lineNumber;
            continue;
        }
        const QRegularExpressionMatch form = nameForm.match(name);
        Entry entry;
        entry.line = lineNumber;
        // When the form does not match, the whole first word is kept only so that the refusal can
        // quote it.
        entry.name = form.hasMatch() ? form.captured(1) : name;
        if (form.hasMatch() && form.hasCaptured(2))
            entry.index = form.captured(2).toInt();
        const bool knownScalar = scalarNamed(entry.name) || entry.name == QLatin1String("Subsets") ||
                                 entry.name == QLatin1String("Points");
        const bool knownIndexed = indexedNamed(entry.name) != nullptr;
        if (!form.hasMatch() || (!knownScalar && !knownIndexed)) {
            // An entry of a later minor version of the format is passed over; a line that names no
            // entry at all ("XData(0 1 2") is damaged whatever the version.
            if (newerMinor && form.hasMatch()) {
                if (unread)
                    *unread << QStringLiteral("Line %1: '%2' is an entry of chart file version %3.%4; it is not read.")
                                   .arg(lineNumber)
                                   .arg(QuotedText::clipped(name))
                                   .arg(major)
                                   .arg(minor);
                continue;
            }
            fault(lineNumber, QStringLiteral("unknown entry '%1'.").arg(QuotedText::clipped(name)));
        }
        if (knownScalar && entry.index)
            fault(lineNumber, QStringLiteral("%1 takes no number in brackets.").arg(entry.name));
        if (knownIndexed && !entry.index)
            fault(lineNumber, QStringLiteral("%1 needs a number in brackets.").arg(entry.name));
        // The view starts at the blank that follows the name, and tokensOf skips that blank.
        entry.values = tokensOf(blank < 0 ? QStringView() : QStringView(trimmed).mid(blank), lineNumber);
        entries.append(entry);
    }
    // The reported line is the number of lines in the list.
    if (endLine == 0)
        fault(int(lines.size()), QStringLiteral("the chart file ends before its END line."));

    QSet<QString> seen;
    // Repeats are found by label, so a second XData(0) is refused even when it repeats the first
    // exactly.
    for (const Entry &entry : entries) {
        if (seen.contains(entry.label()))
            fault(entry.line, QStringLiteral("%1 is given a second time.").arg(entry.label()));
        seen.insert(entry.label());
    }

    ChartModel chart;
    const Entry *subsetsEntry = nullptr;
    const Entry *pointsEntry = nullptr;
    for (const Entry &entry : entries) {
        if (entry.name == QLatin1String("Subsets"))
            subsetsEntry = &entry;
        else if (entry.name == QLatin1String("Points"))
            pointsEntry = &entry;
    }
    // The counts may stand anywhere before the END line: a file that reaches it without one lacks it.
    if (!subsetsEntry)
        fault(endLine, QStringLiteral("the chart file does not give its number of subsets before its END line."));
    if (!pointsEntry)
        fault(endLine, QStringLiteral("the chart file does not give its number of points before its END line."));
    const int subsets = countOf(*subsetsEntry, MostSubsets);
    const int points = countOf(*pointsEntry, MostPoints);
    // The product is taken in qint64 because 10000 × 10000000 exceeds int.
    if (qint64(subsets) * points > MostValues)
        fault(pointsEntry->line,
              QStringLiteral("a chart of %1 subsets of %2 points is too large.").arg(subsets).arg(points));
    // Scalars are applied in file order; scalarNamed returns null for Subsets, Points and every
    // indexed entry.
    for (const Entry &entry : entries)
        if (const Scalar *scalar = scalarNamed(entry.name))
            assign(chart, *scalar, entry);
    // Runs after every scalar is assigned, so each bound holds its final value, whether from the
    // file or from the model.
    checkSpan(entries, "ManualMinX", "ManualMaxX", chart.ManualMinX, chart.ManualMaxX);
    checkSpan(entries, "ManualMinY", "ManualMaxY", chart.ManualMinY, chart.ManualMaxY);

    // The counts size the chart only once the file bears them out: every subset brings its X and
    // Y values, as many as Points says. A damaged count then costs no more than the file holds.
    for (const Entry &entry : entries) {
        const IndexedEntry *indexed = indexedNamed(entry.name);
        if (!indexed)
            continue;
        if (indexed->kind == Indexed::Annotation) {
            // The regex admits only digits, so an index is never negative and only the upper end
            // needs checking.
            if (*entry.index >= ChartModel::AnnotationSlotCount)
                fault(entry.line, QStringLiteral("there is no annotation slot %1; the slots are 0 to %2.")
                                      .arg(*entry.index)
                                      .arg(ChartModel::AnnotationSlotCount - 1));
            continue;
        }
        // With Subsets 2, SubsetColors(2) is refused; with Subsets 0, every per-subset entry is
        // refused.
        if (*entry.index >= subsets)
            fault(entry.line,
                  QStringLiteral("there is no subset %1; the chart has %2 subsets.").arg(*entry.index).arg(subsets));
        // With Points 0, a data line present in the file must hold no values at all.
        if (indexed->kind == Indexed::XData || indexed->kind == Indexed::YData)
            entry.expectCount(points);
    }
    // With Subsets 2 and Points 3, a file holding XData(0), YData(0) and XData(1) is refused on
    // the Subsets line, naming YData(1); with Points 0, the data lines may be absent.
    if (points > 0)
        for (int s = 0; s < subsets; ++s)
            for (const char *data : {"XData", "YData"})
                if (!seen.contains(QStringLiteral("%1(%2)").arg(QLatin1String(data)).arg(s)))
                    fault(subsetsEntry->line,
                          QStringLiteral("the chart has %1 subsets of %2 points, but the file holds no %3(%4).")
                              .arg(subsets)
                              .arg(points)
                              .arg(QLatin1String(data))
                              .arg(s));

    // The chart is sized only after every check has passed, so applyIndexed can index and read
    // values without checking again.
    chart.setSubsets(subsets);
    chart.setPoints(points);
    for (const Entry &entry : entries)
        if (const IndexedEntry *indexed = indexedNamed(entry.name))
            applyIndexed(chart, *indexed, entry);
    return chart;
}

void ChartFile::save(const ChartModel &chart, const QString &path) {
    // replaceWhole returns an empty text on success and the reason for the failure otherwise.
    const QString reason = OutputFiles::replaceWhole(path, write(chart));
    if (!reason.isEmpty())
        throw QuorvelError(QStringLiteral("The chart file '%1' cannot be written: %2").arg(path, reason));
}

ChartModel ChartFile::open(const QString &path, QStringList *unread) {
    QFile file(path);
    // The whole file is read into memory and handed to read, which receives unread unchanged.
    if (!file.open(QIODevice::ReadOnly))
        throw QuorvelError(
            QStringLiteral("The chart file '%1' cannot be read: %2").arg(path, file.errorString()));
    return read(file.readAll(), unread);
}
