/*
 * Switches a chart between colour and monochrome style, sets the setup dialog's colours, finds a
 * free annotation slot, fills blank chart texts, shows or hides a subset's line and points, and
 * builds the curve tooltip, zoom permission and cursor readout. toColour restores only what
 * toMonochrome saved in fields.MonoSavedColors, and ColorStyle keeps each from running twice in a
 * row. Both go through applyColours, which sets the chart colours and the annotation colour of
 * every user slot.
 */
#include "charts/ChartCommands.h"

#include "charts/ChartModel.h"
#include "common/state/ErrorTrap.h"
#include "common/text/Masks.h"

#include <cmath>

void ChartCommands::toMonochrome(ChartModel &chart, ChartWindowFields &fields) {
    if (!fields.ColorStyle)
        return;
    // The order gives entry i at index i - 1: the chart colours fill entries 1 to 5 and slot 0's
    // annotation colour entry 6, so subset s lands at index 6 + s.
    QList<long> kept = {chart.DeskColor,      chart.TextColor,      chart.ShadowColor,
                        chart.GraphBackColor, chart.GraphForeColor, chart.GraphAnnotation(0).color};
    for (int s = 0; s < chart.Subsets(); ++s) {
        kept << chart.SubsetColors(s);
        chart.setSubsetColors(s, Black);
    }
    fields.MonoSavedColors = kept;
    // Every user slot's annotation turns black, but only slot 0's colour was saved, so toColour
    // gives all slots that one colour back.
    applyColours(chart, White, Black, White, White, Black, Black);
    fields.ColorStyle = false;
}

void ChartCommands::toColour(ChartModel &chart, ChartWindowFields &fields) {
    if (fields.ColorStyle)
        return;
    const QList<long> &kept = fields.MonoSavedColors;
    // An entry the list does not hold comes back as Black, so a short or empty list still restores
    // without reading past its end.
    auto slot = [&kept](int index) { return index - 1 < kept.size() ? kept[index - 1] : Black; };
    applyColours(chart, slot(1), slot(2), slot(3), slot(4), slot(5), slot(6));
    // Kept entry j belongs to subset j - 7. With 12 kept entries and 3 subsets, j = 7 to 9 are
    // restored and 10 to 12 are skipped.
    for (int j = 7; j <= fields.MonoSavedColorTop(); ++j)
        if (j - 7 < chart.Subsets())
            chart.setSubsetColors(j - 7, kept[j - 1]);
    fields.ColorStyle = true;
}

void ChartCommands::applyColours(ChartModel &chart, long desk, long text, long shadow, long graphBack,
                                 long graphFore, long annotation) {
    chart.DeskColor = desk;
    chart.TextColor = text;
    chart.ShadowColor = shadow;
    chart.GraphBackColor = graphBack;
    chart.GraphForeColor = graphFore;
    for (int k = 0; k < UserSlots; ++k)
        chart.GraphAnnotation(k).color = annotation;
}

int ChartCommands::firstFreeUserSlot(const ChartModel &chart) {
    for (int slot = 0; slot < UserSlots; ++slot)
        if (chart.GraphAnnotation(slot).isFree())
            return slot;
    return -1;
}

void ChartCommands::showAllTexts(ChartModel &chart) {
    auto fill = [](QString &text, const char *standard) {
        if (text.trimmed().isEmpty())
            text = QString::fromLatin1(standard);
    };
    fill(chart.MainTitle, "Main Title");
    fill(chart.SubTitle, "SubTitle");
    fill(chart.XAxisLabel, "X-Axis");
    fill(chart.YAxisLabel, "Y-Axis");
    for (int k = 1; k <= chart.Subsets(); ++k)
        if (chart.SubsetLabels(k - 1).trimmed().isEmpty())
            chart.setSubsetLabels(k - 1, QStringLiteral("Subset %1").arg(k));
    chart.LegendShown = true;
}

void ChartCommands::subsetLinePoints(ChartModel &chart, int subset, const QString &label, bool showLine,
                                     bool showPoints) {
    chart.setSubsetLabels(subset, label);
    if (!showLine)
        chart.setSubsetLineTypes(subset, ChartModel::NoLineType);
    else if (chart.SubsetLineTypes(subset) == ChartModel::NoLineType)
        chart.setSubsetLineTypes(subset, 0);
    if (!showPoints)
        chart.setSubsetPointTypes(subset, ChartModel::NoPointType);
    else if (chart.SubsetPointTypes(subset) == ChartModel::NoPointType)
        chart.setSubsetPointTypes(subset, 3);
}

QString ChartCommands::curveTooltip(const ChartModel &chart, int k) {
    QString t = chart.SubsetLabels(k).trimmed();
    const qsizetype comma = t.indexOf(QLatin1Char(','));
    // The 1-based position 2 to 6 puts the comma at index 1 to 5. For "R12, Kfor" the comma is at
    // index 3, the number is "12" and the tooltip is the notes followed by ", Kfor".
    const qsizetype position = comma + 1; // counted from 1
    if (!t.startsWith(QLatin1Char('R')) || comma < 0 || position < 2 || position > 6)
        return t;
    QString number = t.mid(1, comma - 1);
    number.remove(QLatin1Char(' '));
    if (!Masks::isNumeric(number))
        return t;
    return chart.subsetNotes(k) + t.mid(comma);
}

int ChartCommands::zoomPermission(double xMin, double xMax, double yMin, double yMax) {
    const bool x = std::fabs(xMax) > 1E-05 || std::fabs(xMin) > 1E-05;
    const bool y = std::fabs(yMax) > 1E-05 || std::fabs(yMin) > 1E-05;
    // Both axes need a bound away from zero. X in [0, 0] gives 0 whatever Y holds.
    return x && y ? 3 : 0;
}

void ChartCommands::readoutLines(double value, bool xAxis, std::array<QString, 2> &lines) {
    const QString name = xAxis ? QStringLiteral("X") : QStringLiteral("Y");
    lines[0] = name + QStringLiteral(" = ") +
               Masks::format(value, xAxis ? QStringLiteral("0.00####E+00") : QStringLiteral("0.000E+00"));
    // Ten to a value above about 308 overflows to infinity, which isfinite catches.
    const double power = std::pow(10.0, value);
    lines[1] = QStringLiteral("10^") + name + QStringLiteral(" = ") +
               (std::isfinite(power)
                    ? Masks::format(power, xAxis ? QStringLiteral("0.000##E+00") : QStringLiteral("0.000E+00"))
                    : OverflowReadout);
}
