#include "charts/SubsetClipText.h"

#include "charts/ChartModel.h"
#include "common/text/LineEnds.h"
#include "common/text/Masks.h"

#include <QLocale>
#include <cmath>

namespace {

const QString CrLf = QStringLiteral("\r\n");

QString valueField(double value) {
    if (ChartModel::isMissing(value) || !std::isfinite(value))
        return QStringLiteral(" Empty ");
    return Masks::format(Masks::format(value, QStringLiteral("0.00000000E+00")),
                         QStringLiteral("@@@@@@@@@@@@@@@@@"));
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

// The header's fields by the positions (counted from 1) of its double quotes.
void readHeader(QString line, SubsetClipText::Pasted &pasted) {
    pasted.label.clear();
    pasted.note = {QString(), QString()};
    if (line.startsWith(QLatin1Char('"')))
        line.remove(0, 1);
    line = trimBlanks(line);
    if (line.endsWith(QLatin1Char('"')))
        line.chop(1);
    line = trimBlanks(line);

    qsizetype quote = line.indexOf(QLatin1Char('"'));
    if (quote + 1 < 3) // the X-axis title, read and not used
        return;
    line = line.mid(quote + 1);
    quote = line.indexOf(QLatin1Char('"'));
    if (quote + 1 < 2)
        return;
    line = line.mid(quote + 1);
    quote = line.indexOf(QLatin1Char('"'));
    if (quote + 1 < 3)
        return;
    const QString label = trimBlanks(line.left(quote));
    line = line.mid(quote + 1);
    quote = line.indexOf(QLatin1Char('"'));
    const QString extra = quote + 1 >= 2 ? trimBlanks(line.mid(quote + 1)) : QString();
    pasted.label = label;
    pasted.note = SubsetNote::split(extra);
}

} // namespace

QString SubsetClipText::write(const ChartModel &chart, int k, const QString &caption, const QDateTime &now) {
    const QString notes = chart.subsetNotes(k);

    QString text = QStringLiteral("!QUORVEL  ") +
                   Masks::formatDate(now.date(), QStringLiteral("mmm d yyyy")) + QStringLiteral("  ") +
                   QLocale::system().toString(now.time(), QLocale::LongFormat) + CrLf;
    text += QLatin1Char('!') + caption + CrLf;
    text += QLatin1Char('"') + chart.XAxisLabel + QStringLiteral("\",\"") + chart.SubsetLabels(k) +
            QStringLiteral("\",\"") + notes + QLatin1Char('"') + CrLf;
    for (int p = 0; p < chart.Points(); ++p)
        text += valueField(chart.XDataII(k, p)) + valueField(chart.YDataII(k, p)) + CrLf;
    return text;
}

SubsetClipText::Reading SubsetClipText::read(const QString &text, Pasted &pasted) {
    pasted = Pasted{};
    if (text.trimmed().isEmpty())
        return Reading::NoPlotData;

    QStringList kept;
    for (const QString &line : LineEnds::lines(text)) {
        const QString trimmed = trimBlanks(line);
        if (!trimmed.isEmpty() && !trimmed.startsWith(QLatin1Char('!')))
            kept << trimmed;
    }
    if (kept.isEmpty())
        return Reading::NothingKept;

    readHeader(kept.first(), pasted);
    bool anyValid = false;
    for (qsizetype i = 1; i < kept.size(); ++i) {
        QString line = kept[i];
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.size() >= 3)
            line = words[0] + QLatin1Char(' ') + words[1];
        double x = ChartModel::PlotNullValue, y = ChartModel::PlotNullValue;
        const qsizetype blank = line.indexOf(QLatin1Char(' '));
        if (blank >= 0) {
            bool xOk = false, yOk = false;
            const double xValue = Masks::toDouble(line.left(blank), &xOk);
            const double yValue = Masks::toDouble(line.mid(blank + 1), &yOk);
            if (xOk && yOk) {
                x = xValue;
                y = yValue;
                anyValid = true;
            }
        }
        pasted.xs << x;
        pasted.ys << y;
    }
    if (!anyValid)
        return Reading::NoPlotData;
    return Reading::Read;
}

void SubsetClipText::toHandOff(const Pasted &pasted, ChartHandOff &handOff, SubsetNotes &notes) {
    handOff.AddSubsetN = 1;
    handOff.AddPointN = int(pasted.xs.size());
    handOff.AddXY = {pasted.xs, pasted.ys};
    handOff.AddSubsetLabel = {pasted.label};
    notes = {pasted.note};
}
