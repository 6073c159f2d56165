#include "charts/ChartDataText.h"

#include "charts/ChartModel.h"
#include "common/text/Masks.h"

#include <cmath>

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
    QString titles;
    const QString gap(14, QLatin1Char(' '));
    for (int k = 0; k < chart.Subsets(); ++k)
        titles +=
            gap + QLatin1Char('X') + QString::number(k + 1) + gap + QLatin1Char('Y') + QString::number(k + 1);
    text += titles.mid(5) + CrLf;
    for (int p = 0; p < chart.Points(); ++p) {
        for (int k = 0; k < chart.Subsets(); ++k)
            text += valueField(chart.XDataII(k, p)) + valueField(chart.YDataII(k, p));
        text += CrLf;
    }
    return text;
}
