#include "charts/SubsetClipText.h"

#include "charts/ChartDataText.h"
#include "charts/ChartModel.h"
#include "common/text/QuotedText.h"
#include "common/text/LineEnds.h"
#include "common/text/Masks.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

const QString CrLf = QStringLiteral("\r\n");

constexpr qsizetype FieldWidth = 17;

// "0.00000000E+00" right-aligned in 17 where that reads back as the value; a value with more
// digits is written with all of them (the shortest text that reads back the same double), with at
// least one blank before it, so that a copy pastes back what the chart holds.
QString valueField(double value) {
    if (ChartModel::isMissing(value) || !std::isfinite(value))
        return QStringLiteral(" Empty ");
    QString shown = Masks::format(value, QStringLiteral("0.00000000E+00"));
    bool ok = false;
    if (Masks::toDouble(shown, &ok) != value || !ok)
        shown = QString::number(value, 'E', QLocale::FloatingPointShortest);
    return shown.size() >= FieldWidth ? QLatin1Char(' ') + shown : shown.rightJustified(FieldWidth, QLatin1Char(' '));
}

// A header field in double quotes, a double quote inside it written twice, as CSV has it.
QString quoted(const QString &field) {
    return QLatin1Char('"') + QString(field).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// Blanks only: a tab stays part of the text, as the paste has always read it.
QString trimBlanks(const QString &text) {
    qsizetype start = 0, end = text.size();
    while (start < end && text[start] == QLatin1Char(' '))
        ++start;
    while (end > start && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.mid(start, end - start);
}

// The header as the copy writes it: fields in double quotes, a quote inside one doubled, separated
// by commas (blanks around them allowed). The fields, or nullopt when the line is not so made.
std::optional<QStringList> csvFields(const QString &line) {
    QStringList fields;
    qsizetype i = 0;
    const qsizetype n = line.size();
    for (;;) {
        while (i < n && line[i] == QLatin1Char(' '))
            ++i;
        if (i >= n || line[i] != QLatin1Char('"'))
            return std::nullopt;
        QString field;
        for (++i;; ++i) {
            if (i >= n)
                return std::nullopt;
            if (line[i] != QLatin1Char('"')) {
                field += line[i];
            } else if (i + 1 < n && line[i + 1] == QLatin1Char('"')) {
                field += QLatin1Char('"');
                ++i;
            } else {
                break;
            }
        }
        fields << field;
        ++i;
        while (i < n && line[i] == QLatin1Char(' '))
            ++i;
        if (i == n)
            return fields;
        if (line[i] != QLatin1Char(','))
            return std::nullopt;
        ++i;
    }
}

// The header's fields: the X-axis title (read and not used), the subset label and the note. The
// copy's own form is read first, any field of any length; a header typed or copied with a double
// quote left single inside a field is read by its "," separators. False when neither gives a
// label, which then stays empty with the note.
bool readHeader(const QString &line, SubsetClipText::Curve &curve) {
    curve.label.clear();
    curve.note = {QString(), QString()};
    if (const std::optional<QStringList> fields = csvFields(line); fields && fields->size() >= 2 &&
                                                                   fields->size() <= 3) {
        curve.label = fields->at(1);
        curve.note = SubsetNote::split(fields->value(2));
        return true;
    }
    QString body = line;
    if (body.startsWith(QLatin1Char('"')))
        body.remove(0, 1);
    body = trimBlanks(body);
    if (body.endsWith(QLatin1Char('"')))
        body.chop(1);
    QStringList parts = body.split(QStringLiteral("\",\""));
    if (parts.size() < 2)
        return false;
    curve.label = trimBlanks(parts[1]);
    curve.note = SubsetNote::split(trimBlanks(parts.mid(2).join(QStringLiteral("\",\""))));
    return true;
}

QString lineNote(qsizetype index, const QString &what) {
    return QStringLiteral("Line %1: %2").arg(index + 1).arg(what);
}

// A whole field as the copy writes it at the start of text: its length, or 0 when there is none.
// " Empty " may have lost its last blank. A value of more digits than the field holds stands after
// one blank and ends at the next blank or the end of the line.
qsizetype layoutField(QStringView text) {
    static const QRegularExpression value(QStringLiteral("^ *-?\\d\\.\\d{8,}E[+-]\\d{2,3}$"));
    static const QRegularExpression wide(QStringLiteral("^ -?\\d\\.\\d{9,}E[+-]\\d{2,3}(?= |$)"));
    if (text.startsWith(QLatin1String(" Empty")))
        return text.size() == 6 ? 6 : (text.at(6) == QLatin1Char(' ') ? 7 : 0);
    if (text.size() >= FieldWidth && value.match(text.left(FieldWidth)).hasMatch())
        return FieldWidth;
    const QRegularExpressionMatch match = wide.match(text);
    return match.hasMatch() && match.capturedLength() > FieldWidth ? match.capturedLength() : 0;
}

// The value ('X' or 'Y') of a point line in the copy's own layout that the end of the text cuts:
// its fields so far are whole and the line stops inside, or right before, the next one. A null
// character when the line is no such line.
QChar cutValue(const QString &line) {
    static const QRegularExpression begun(
        QStringLiteral("^ {1,3}(-|-?\\d(\\.\\d*(E([+-]\\d{0,3})?)?)?)?$|^ (E(m(p(t)?)?)?)?$"));
    qsizetype at = 0;
    int whole = 0;
    while (whole < 2) {
        const qsizetype length = layoutField(QStringView(line).mid(at));
        if (length == 0)
            break;
        at += length;
        ++whole;
    }
    if (whole == 2)
        return {};
    const QString rest = line.mid(at);
    if (rest.isEmpty() ? whole == 0 : !begun.match(rest).hasMatch())
        return {};
    return whole == 0 ? QLatin1Char('X') : QLatin1Char('Y');
}

// One or more copied curves: each a header line and its points. endsOpen: the last line ends the
// text without a line end, as a selection that stops short leaves it.
void readCopiedCurves(const QStringList &lines, bool endsOpen, SubsetClipText::Pasted &pasted) {
    const QString missing = QStringLiteral("Empty");
    qsizetype headerLine = -1;
    int points = 0;
    // A header without points adds no curve; a single one stays for the reading's verdict.
    const auto closeCurve = [&](bool last) {
        if (pasted.curves.isEmpty() || points > 0 || (last && pasted.curves.size() == 1))
            return;
        pasted.unread << lineNote(headerLine, QStringLiteral("the curve '%1' holds no point; it is not pasted.")
                                                  .arg(QuotedText::clipped(pasted.curves.last().label)));
        pasted.curves.removeLast();
    };
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = trimBlanks(lines[i]);
        if (line.isEmpty() || line.startsWith(QLatin1Char('!')))
            continue;
        const QString shown = QuotedText::clipped(line);
        // The first line is the header whatever it holds; a quoted line after points is the next
        // curve's header, as the texts of two copies put one after the other give it.
        if (headerLine < 0 || line.startsWith(QLatin1Char('"'))) {
            closeCurve(false);
            pasted.curves.append(SubsetClipText::Curve{});
            headerLine = i;
            points = 0;
            if (!readHeader(line, pasted.curves.last()))
                pasted.unread << lineNote(i, QStringLiteral("'%1' is not read as the header of a curve; the curve "
                                                            "has no label and no note.")
                                                 .arg(shown));
            continue;
        }
        // A value cut by the end of the text is no value of the curve.
        if (endsOpen && i == lines.size() - 1) {
            const QChar cut = cutValue(lines[i]);
            if (!cut.isNull()) {
                pasted.unread << lineNote(
                    i, QStringLiteral("'%1' ends the text inside its %2 value, which is cut "
                                      "off; the point is not pasted.")
                           .arg(shown)
                           .arg(cut));
                continue;
            }
        }
        SubsetClipText::Curve &curve = pasted.curves.last();
        ++points;
        double x = ChartModel::PlotNullValue, y = ChartModel::PlotNullValue;
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        bool xOk = false, yOk = false;
        double xValue = 0, yValue = 0;
        if (words.size() >= 2) {
            xValue = Masks::toDouble(words[0], &xOk);
            yValue = Masks::toDouble(words[1], &yOk);
        }
        if (words.size() < 2 || !(xOk || words[0] == missing) || !(yOk || words[1] == missing)) {
            pasted.unread << lineNote(i, QStringLiteral("'%1' is not an X and a Y value; the point is missing.")
                                             .arg(shown));
        } else {
            if (xOk && yOk) {
                x = xValue;
                y = yValue;
            }
            if (words.size() > 2)
                pasted.unread << lineNote(
                    i, QStringLiteral("'%1' holds more than an X and a Y value; only the first two are read.")
                           .arg(shown));
        }
        curve.xs << x;
        curve.ys << y;
    }
    closeCurve(true);
}

} // namespace

QString SubsetClipText::write(const ChartModel &chart, int k, const QString &caption, const QDateTime &now) {
    const QString notes = chart.subsetNotes(k);

    QString text = QStringLiteral("!QUORVEL  ") +
                   Masks::formatDate(now.date(), QStringLiteral("mmm d yyyy")) + QStringLiteral("  ") +
                   QLocale::system().toString(now.time(), QLocale::LongFormat) + CrLf;
    text += QLatin1Char('!') + caption + CrLf;
    text += quoted(chart.XAxisLabel) + QLatin1Char(',') + quoted(chart.SubsetLabels(k)) + QLatin1Char(',') +
            quoted(notes) + CrLf;
    for (int p = 0; p < chart.Points(); ++p)
        text += valueField(chart.XDataII(k, p)) + valueField(chart.YDataII(k, p)) + CrLf;
    return text;
}

SubsetClipText::Reading SubsetClipText::read(const QString &text, Pasted &pasted) {
    pasted = Pasted{};
    if (text.trimmed().isEmpty())
        return Reading::NoPlotData;
    const QStringList lines = LineEnds::lines(text);
    const bool endsOpen = !text.endsWith(QLatin1Char('\n')) && !text.endsWith(QLatin1Char('\r'));
    if (!ChartDataText::read(lines, pasted, endsOpen))
        readCopiedCurves(lines, endsOpen, pasted);
    for (const Curve &curve : pasted.curves)
        for (qsizetype p = 0; p < curve.xs.size(); ++p)
            if (!ChartModel::isMissing(curve.xs[p]) && !ChartModel::isMissing(curve.ys[p]))
                return Reading::Read;
    return Reading::NoPlotData;
}

QString SubsetClipText::unreadMessage(const Pasted &pasted) {
    if (pasted.unread.isEmpty())
        return QString();
    constexpr qsizetype Shown = 10;
    QString message = QStringLiteral("Not all of the clipboard text was pasted:");
    for (qsizetype i = 0; i < pasted.unread.size() && i < Shown; ++i)
        message += QStringLiteral("\r\n") + pasted.unread[i];
    if (pasted.unread.size() > Shown)
        message += QStringLiteral("\r\nand %1 more lines.").arg(pasted.unread.size() - Shown);
    return message;
}

void SubsetClipText::toHandOff(const Pasted &pasted, ChartHandOff &handOff, SubsetNotes &notes) {
    qsizetype points = 0;
    for (const Curve &curve : pasted.curves)
        points = std::max(points, curve.xs.size());
    handOff.AddSubsetN = int(pasted.curves.size());
    handOff.AddPointN = int(points);
    handOff.AddXY = ChartHandOff::nullTable(2 * handOff.AddSubsetN, handOff.AddPointN);
    handOff.AddSubsetLabel.clear();
    notes.clear();
    for (qsizetype c = 0; c < pasted.curves.size(); ++c) {
        const Curve &curve = pasted.curves[c];
        for (qsizetype p = 0; p < curve.xs.size(); ++p) {
            handOff.AddXY[2 * c][p] = curve.xs[p];
            handOff.AddXY[2 * c + 1][p] = curve.ys[p];
        }
        handOff.AddSubsetLabel << curve.label;
        notes << curve.note;
    }
}
