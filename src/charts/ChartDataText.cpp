#include "charts/ChartDataText.h"

#include "charts/ChartModel.h"
#include "common/text/Masks.h"
#include "common/text/QuotedText.h"

#include <QRegularExpression>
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

// "X1 Y1 ... Xn Yn" between blanks: n; 0 when the line is no column-title line.
int titledCurves(const QString &line) {
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty() || words.size() % 2 != 0)
        return 0;
    for (qsizetype i = 0; i < words.size(); ++i)
        if (words[i] != (i % 2 == 0 ? QLatin1Char('X') : QLatin1Char('Y')) + QString::number(i / 2 + 1))
            return 0;
    return int(words.size() / 2);
}

// Whether the values under a title line stand in the table's columns, each right-aligned in its
// 16 characters: every word of every line under the titles that lies within the columns ends at
// the end of one (the last word of a text that ends there without a line end may be cut). A table
// typed by hand ("X1 Y1", "300 1.5") does not, also where one of its lines happens to stand in
// such columns; the data view does, also where its title line lost its leading blanks on the way.
bool valuesInColumns(const QStringList &lines, qsizetype titleLine, int curves, bool endsOpen) {
    static const QRegularExpression word(QStringLiteral("[^ ]+"));
    const qsizetype width = qsizetype(2) * curves * FieldWidth;
    bool ended = false;
    for (qsizetype i = titleLine + 1; i < lines.size(); ++i) {
        for (QRegularExpressionMatchIterator it = word.globalMatch(lines[i]); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            if (match.capturedStart() >= width || (endsOpen && i == lines.size() - 1 && !it.hasNext()))
                break;
            if (match.capturedEnd() % FieldWidth != 0)
                return false;
            ended = true;
        }
    }
    return ended;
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
    if (trimTrailingBlanks(lines[titleLine]) != columnTitles(curves) &&
        !valuesInColumns(lines, titleLine, curves, endsOpen))
        return false;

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
    for (int k = 0; k < curves; ++k)
        if (!headed[k])
            pasted.unread << lineNote(
                titleLine, QStringLiteral("curve %1 has no header line; it is pasted without a label.").arg(k + 1));

    // Empty lines at the end hold no point; an empty line between points is one whose values are
    // all missing, its blanks lost on the way.
    qsizetype end = lines.size();
    while (end > titleLine + 1 && lines[end - 1].trimmed().isEmpty())
        --end;
    const qsizetype width = qsizetype(2) * curves * FieldWidth;
    for (qsizetype i = titleLine + 1; i < end; ++i) {
        const QString &line = lines[i];
        // A value stands right-aligned in its column: one that the end of the text cuts stops
        // short of the column's end.
        const qsizetype cutColumn =
            endsOpen && i == lines.size() - 1 && line.size() < width && line.size() % FieldWidth != 0
                ? line.size() / FieldWidth
                : -1;
        for (int k = 0; k < curves; ++k) {
            SubsetClipText::Curve &curve = pasted.curves[k];
            for (const bool x : {true, false}) {
                const int column = 2 * k + (x ? 0 : 1);
                const QString field = line.mid(column * FieldWidth, FieldWidth).trimmed();
                double value = ChartModel::PlotNullValue;
                if (column == cutColumn && !field.isEmpty()) {
                    pasted.unread << lineNote(
                        i, QStringLiteral("'%1' in column %2%3 ends the text and is cut off; "
                                          "the value is missing.")
                               .arg(QuotedText::clipped(field))
                               .arg(x ? QLatin1Char('X') : QLatin1Char('Y'))
                               .arg(k + 1));
                } else if (!field.isEmpty()) {
                    bool ok = false;
                    const double number = Masks::toDouble(field, &ok);
                    if (ok)
                        value = number;
                    else
                        pasted.unread << lineNote(i, QStringLiteral("'%1' in column %2%3 is not a number; the value "
                                                                    "is missing.")
                                                         .arg(QuotedText::clipped(field))
                                                         .arg(x ? QLatin1Char('X') : QLatin1Char('Y'))
                                                         .arg(k + 1));
                }
                (x ? curve.xs : curve.ys) << value;
            }
        }
        const QString after = line.mid(width).trimmed();
        if (!after.isEmpty())
            pasted.unread << lineNote(
                i, QStringLiteral("'%1' after column Y%2 is not read.").arg(QuotedText::clipped(after)).arg(curves));
    }
    return true;
}
