#include "charts/ChartDataText.h"

#include "charts/ChartModel.h"
#include "common/text/Masks.h"
#include "common/text/QuotedText.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

const QString CrLf = QStringLiteral("\r\n");

QString trimTrailingBlanks(QString text) {
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

// A reaction label (R, a number, a comma within the first six characters) shows the reaction's
// own text from the subset's notes in place of its short name.
QString labelField(const ChartModel &chart, int k) {
    const QString label = chart.SubsetLabels(k).trimmed();
    const qsizetype comma = label.indexOf(QLatin1Char(','));
    if (label.startsWith(QLatin1Char('R')) && comma >= 1 && comma <= 5) {
        const QString number = trimTrailingBlanks(label.mid(1, comma - 1));
        if (Masks::isNumeric(number))
            return Masks::format(number, QStringLiteral("@@@@@")) + QStringLiteral("  ") +
                   chart.subsetNotes(k) + label.mid(comma);
    }
    return QString(7, QLatin1Char(' ')) + label;
}

QString valueField(double value) {
    if (ChartModel::isMissing(value) || !std::isfinite(value))
        return QString(16, QLatin1Char(' '));
    return Masks::format(Masks::format(value, QStringLiteral("0.000000E+00")),
                         QStringLiteral("@@@@@@@@@@@@@@@@"));
}

constexpr int FieldWidth = 16;

// The column titles of a table of n curves: "X1", "Y1", ... each after 14 blanks, the first 5
// characters dropped.
QString columnTitles(int curves) {
    QString titles;
    const QString gap(14, QLatin1Char(' '));
    for (int k = 0; k < curves; ++k)
        titles +=
            gap + QLatin1Char('X') + QString::number(k + 1) + gap + QLatin1Char('Y') + QString::number(k + 1);
    return titles.mid(5);
}

// Blanks and tabs part the words of a typed line.
QStringList wordsOf(const QString &line) {
    static const QRegularExpression gap(QStringLiteral("[ \\t]+"));
    return line.split(gap, Qt::SkipEmptyParts);
}

// "X1 Y1 ... Xn Yn" between blanks or tabs: n; 0 when the line is no column-title line.
int titledCurves(const QString &line) {
    const QStringList words = wordsOf(line);
    if (words.isEmpty() || words.size() % 2 != 0)
        return 0;
    for (qsizetype i = 0; i < words.size(); ++i)
        if (words[i] != (i % 2 == 0 ? QLatin1Char('X') : QLatin1Char('Y')) + QString::number(i / 2 + 1))
            return 0;
    return int(words.size() / 2);
}

// Whether a line stands in the table's columns, each value right-aligned in its 16 characters, as
// the data view writes it: most words within the columns end at the end of one, so a character
// damaged in one column still costs that column alone. The last word of a text that ends there
// without a line end may be cut; a line of that word alone stands in the columns when it begins
// with the blanks a right-aligned value has. A line typed loosely (values between single blanks
// or tabs) does not.
bool inColumns(const QString &line, qsizetype width, bool lastCut) {
    static const QRegularExpression word(QStringLiteral("[^ ]+"));
    if (line.contains(QLatin1Char('\t')))
        return false;
    int checked = 0, aligned = 0;
    for (QRegularExpressionMatchIterator it = word.globalMatch(line); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.capturedStart() >= width || (lastCut && !it.hasNext()))
            break;
        ++checked;
        aligned += match.capturedEnd() % FieldWidth == 0 ? 1 : 0;
    }
    return checked > 0 ? 2 * aligned > checked : line.startsWith(QLatin1Char(' '));
}

struct Header {
    int number = 0;
    QString label;
    QString note;
};

// The label and note of a label field; nullopt when the text is neither form the writer gives.
std::optional<Header> labelOfField(const QString &field) {
    static const QRegularExpression reaction(QStringLiteral("^ {1,4}([^ ]{1,4})  (.*)$"));
    if (field.trimmed().isEmpty())
        return Header{};
    if (field.startsWith(QString(7, QLatin1Char(' '))))
        return Header{0, field.trimmed(), QString()};
    const QRegularExpressionMatch match = reaction.match(field);
    if (!match.hasMatch() || match.capturedStart(2) != 7 || !Masks::isNumeric(match.captured(1)))
        return std::nullopt;
    const QString body = match.captured(2);
    const qsizetype comma = body.lastIndexOf(QLatin1Char(','));
    if (comma < 0)
        return std::nullopt;
    return Header{0, QLatin1Char('R') + match.captured(1) + trimTrailingBlanks(body.mid(comma)), body.left(comma)};
}

// "   1 Temperature (K);         H2, Cp": the number, the X-axis title, ";", two blanks and the
// label field. The title may hold a ";" itself: the first one followed by a label field ends it.
std::optional<Header> headerOf(const QString &line) {
    static const QRegularExpression form(QStringLiteral("^ {0,3}(\\d{1,4}) (.*)$"));
    const QRegularExpressionMatch match = form.match(line);
    if (!match.hasMatch())
        return std::nullopt;
    const QString rest = match.captured(2);
    for (qsizetype semicolon = rest.indexOf(QLatin1Char(';')); semicolon >= 0;
         semicolon = rest.indexOf(QLatin1Char(';'), semicolon + 1)) {
        const QString after = rest.mid(semicolon + 1);
        if (!after.trimmed().isEmpty() && !after.startsWith(QStringLiteral("  ")))
            continue;
        std::optional<Header> header = labelOfField(after.mid(2));
        if (!header)
            continue;
        header->number = match.captured(1).toInt();
        return header;
    }
    return std::nullopt;
}

QString lineNote(qsizetype index, const QString &what) {
    return QStringLiteral("Line %1: %2").arg(index + 1).arg(what);
}

} // namespace

QString ChartDataText::refusal(const ChartModel &chart) {
    if (chart.Subsets() <= MostSubsets)
        return QString();
    return QStringLiteral("The maximum number of subsets you can view is 10; you are attempting to view %1.")
        .arg(chart.Subsets());
}

QString ChartDataText::write(const ChartModel &chart) {
    QString text;
    const QString xLabel = chart.XAxisLabel.trimmed();
    for (int k = 0; k < chart.Subsets(); ++k)
        text += Masks::format(QString::number(k + 1), QStringLiteral("@@@@")) + QLatin1Char(' ') + xLabel +
                QStringLiteral(";  ") + labelField(chart, k) + CrLf;
    text += CrLf;
    text += columnTitles(chart.Subsets()) + CrLf;
    for (int p = 0; p < chart.Points(); ++p) {
        for (int k = 0; k < chart.Subsets(); ++k)
            text += valueField(chart.XDataII(k, p)) + valueField(chart.YDataII(k, p));
        text += CrLf;
    }
    return text;
}

bool ChartDataText::read(const QStringList &lines, SubsetClipText::Pasted &pasted, bool endsOpen) {
    qsizetype titleLine = 0;
    int curves = 0;
    for (; titleLine < lines.size() && curves == 0; ++titleLine)
        curves = titledCurves(lines[titleLine]);
    if (curves == 0)
        return false;
    --titleLine;

    pasted.curves = QList<SubsetClipText::Curve>(curves);
    QList<bool> headed(curves, false);
    for (qsizetype i = 0; i < titleLine; ++i) {
        const QString &line = lines[i];
        if (line.trimmed().isEmpty())
            continue;
        const QString shown = QuotedText::clipped(line.trimmed());
        const std::optional<Header> header = headerOf(line);
        if (!header) {
            pasted.unread << lineNote(i, QStringLiteral("'%1' is no header line of the table; it is not read.").arg(shown));
        } else if (header->number < 1 || header->number > curves) {
            pasted.unread << lineNote(i, QStringLiteral("the table has no curve %1; the line is not read.").arg(header->number));
        } else if (headed[header->number - 1]) {
            pasted.unread << lineNote(
                i, QStringLiteral("curve %1 has a header line already; the line is not read.").arg(header->number));
        } else {
            SubsetClipText::Curve &curve = pasted.curves[header->number - 1];
            curve.label = header->label;
            curve.note = SubsetNote::split(header->note);
            headed[header->number - 1] = true;
        }
    }
    // A table typed by hand has no header lines at all; the data view has one for every curve, and
    // a curve without one there lost its line on the way.
    const bool headers = std::any_of(lines.begin(), lines.begin() + titleLine,
                                     [](const QString &line) { return !line.trimmed().isEmpty(); });
    for (int k = 0; k < curves; ++k)
        if (headers && !headed[k])
            pasted.unread << lineNote(
                titleLine, QStringLiteral("curve %1 has no header line; it is pasted without a label.").arg(k + 1));

    // Empty lines at the end hold no point; an empty line between points is one whose values are
    // all missing, its blanks lost on the way.
    qsizetype end = lines.size();
    while (end > titleLine + 1 && lines[end - 1].trimmed().isEmpty())
        --end;
    const qsizetype width = qsizetype(2) * curves * FieldWidth;
    const auto columnName = [](int column) {
        return QString(column % 2 == 0 ? QLatin1Char('X') : QLatin1Char('Y')) + QString::number(column / 2 + 1);
    };
    // Each line is read by what it holds: a line in the view's columns column by column (a blank
    // column is a missing value), a line typed loosely word by word, a value for every column.
    for (qsizetype i = titleLine + 1; i < end; ++i) {
        const QString &line = lines[i];
        const bool lastCut = endsOpen && i == lines.size() - 1;
        QList<double> values(2 * curves, ChartModel::PlotNullValue);
        const auto take = [&](int column, const QString &field) {
            bool ok = false;
            const double number = Masks::toDouble(field, &ok);
            if (ok)
                values[column] = number;
            else
                pasted.unread << lineNote(i, QStringLiteral("'%1' in column %2 is not a number; the value is missing.")
                                                 .arg(QuotedText::clipped(field), columnName(column)));
        };
        if (line.trimmed().isEmpty() || inColumns(line, width, lastCut)) {
            // A value stands right-aligned in its column: one that the end of the text cuts stops
            // short of the column's end.
            const qsizetype cutColumn =
                lastCut && line.size() < width && line.size() % FieldWidth != 0 ? line.size() / FieldWidth : -1;
            for (int column = 0; column < 2 * curves; ++column) {
                const QString field = line.mid(column * FieldWidth, FieldWidth).trimmed();
                if (field.isEmpty())
                    continue;
                if (column == cutColumn)
                    pasted.unread << lineNote(i, QStringLiteral("'%1' in column %2 ends the text and is cut off; "
                                                                "the value is missing.")
                                                     .arg(QuotedText::clipped(field), columnName(column)));
                else
                    take(column, field);
            }
            const QString after = line.mid(width).trimmed();
            if (!after.isEmpty())
                pasted.unread << lineNote(
                    i, QStringLiteral("'%1' after column Y%2 is not read.").arg(QuotedText::clipped(after)).arg(curves));
        } else {
            const QStringList words = wordsOf(line);
            if (words.size() == 2 * curves) {
                for (int column = 0; column < 2 * curves; ++column)
                    take(column, words[column]);
            } else {
                pasted.unread << lineNote(
                    i, QStringLiteral("'%1' holds %2 values where the table has %3 columns; its points are missing.")
                           .arg(QuotedText::clipped(line.trimmed()))
                           .arg(words.size())
                           .arg(2 * curves));
            }
        }
        for (int k = 0; k < curves; ++k) {
            pasted.curves[k].xs << values[2 * k];
            pasted.curves[k].ys << values[2 * k + 1];
        }
    }
    return true;
}
