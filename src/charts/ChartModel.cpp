/*
 * Keeps every chart value in two flat lists, xData and yData, where subset s and point p sit at s
 * * pointCount + p, alongside one style per subset and a fixed array of 301 annotation slots.
 * Every indexed read or write goes through at(), style() or the GraphAnnotation bounds check, and
 * each throws QuorvelError("Subscript out of range") for an index outside the chart. Resizing
 * builds new lists and copies the part that both sizes share. Equality compares doubles exactly
 * but treats two NaN as equal, and logAxisLosses turns the data into a text about points a
 * logarithmic axis cannot show.
 */
#include "charts/ChartModel.h"

#include "common/state/ErrorTrap.h"

#include <QStringList>
#include <cmath>

namespace {

// Every bounds check in this file ends here, so all of them raise the same error text.
[[noreturn]] void outOfRange() { throw QuorvelError(QStringLiteral("Subscript out of range")); }

// NaN never equals itself under ==, so without the isnan test a model holding NaN would not equal
// its own copy; 0.0 and -0.0 still count as equal.
bool sameValue(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// A size mismatch is decided before any element is read, so the loop never indexes past the
// shorter list.
bool sameValues(const QList<double> &a, const QList<double> &b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (!sameValue(a[i], b[i]))
            return false;
    return true;
}

} // namespace

// The text test is exact: "Empty" is free and "  " is free after trimming, but " Empty" is not,
// because only blank text is trimmed.
bool ChartAnnotation::isFree() const {
    return x == ChartModel::PlotNullValue || text.trimmed().isEmpty() || text == ChartModel::EmptyText;
}

// x equal to PlotNullValue already makes the slot free, so only NaN is left to check for x, while
// y is checked for both missing forms.
bool ChartAnnotation::isDrawn() const { return !isFree() && !ChartModel::isMissing(y) && !std::isnan(x); }

bool ChartAnnotation::operator==(const ChartAnnotation &other) const {
    return text == other.text && sameValue(x, other.x) && sameValue(y, other.y) && type == other.type &&
           color == other.color;
}

ChartModel::ChartModel() = default;

void ChartModel::setSubsets(int count) { resizeData(std::max(0, count), pointCount); }

void ChartModel::setPoints(int count) { resizeData(subsetCount, std::max(0, count)); }

// Old values are read through at(), which still checks against the old counts, because subsetCount
// and pointCount change only after the copy. For example, going from 2×3 to 2×2 moves point (1,1)
// from old index 4 to new index 3, and drops point 2 of each subset.
void ChartModel::resizeData(int subsets, int points) {
    QList<double> newX(qsizetype(subsets) * points, PlotNullValue);
    QList<double> newY(qsizetype(subsets) * points, PlotNullValue);
    for (int s = 0; s < std::min(subsets, subsetCount); ++s)
        for (int p = 0; p < std::min(points, pointCount); ++p) {
            newX[qsizetype(s) * points + p] = xData[at(s, p)];
            newY[qsizetype(s) * points + p] = yData[at(s, p)];
        }
    xData = std::move(newX);
    yData = std::move(newY);
    // Growing keeps the existing styles and adds default ones; shrinking drops the styles of the
    // removed subsets.
    styles.resize(subsets);
    subsetCount = subsets;
    pointCount = points;
}

qsizetype ChartModel::at(int subset, int point) const {
    if (subset < 0 || subset >= subsetCount || point < 0 || point >= pointCount)
        outOfRange();
    // The cast widens before the multiply, so the product of two ints cannot overflow int.
    return qsizetype(subset) * pointCount + point;
}

ChartModel::SubsetStyle &ChartModel::style(int subset) {
    if (subset < 0 || subset >= subsetCount)
        outOfRange();
    return styles[subset];
}

const ChartModel::SubsetStyle &ChartModel::style(int subset) const {
    if (subset < 0 || subset >= subsetCount)
        outOfRange();
    return styles[subset];
}

double ChartModel::XDataII(int subset, int point) const { return xData[at(subset, point)]; }
double ChartModel::YDataII(int subset, int point) const { return yData[at(subset, point)]; }
void ChartModel::setXDataII(int subset, int point, double value) { xData[at(subset, point)] = value; }
void ChartModel::setYDataII(int subset, int point, double value) { yData[at(subset, point)] = value; }

bool ChartModel::isMissing(double value) { return value == PlotNullValue || std::isnan(value); }

// Axis controls equal to 2 are the logarithmic ones. For each such axis, every curve counts its
// shown points (both values present) and its lost points (shown, with a value on that axis of 0 or
// below).
QString ChartModel::logAxisLosses() const {
    // Beyond these, the text says only how many more curves lose points.
    constexpr int MostNamed = 10;
    QStringList sentences;
    for (const bool xAxis : {true, false}) {
        if ((xAxis ? XAxisScaleControl : YAxisScaleControl) != 2)
            continue;
        QStringList named;
        int more = 0;
        for (int s = 0; s < subsetCount; ++s) {
            int shown = 0, lost = 0;
            for (int p = 0; p < pointCount; ++p) {
                const double x = XDataII(s, p), y = YDataII(s, p);
                // A point missing on either axis counts as neither shown nor lost.
                if (isMissing(x) || isMissing(y))
                    continue;
                ++shown;
                if ((xAxis ? x : y) <= 0)
                    ++lost;
            }
            if (lost == 0)
                continue;
            // Once ten curves are named, later curves with losses only add to the count. So twelve
            // losing curves give ten names plus "points of 2 more curves".
            if (named.size() == MostNamed) {
                ++more;
                continue;
            }
            const QString label = QStringLiteral("'") + SubsetLabels(s) + QStringLiteral("'");
            // When lost equals shown, the phrase depends on the count: 1 gives "the only point
            // of", more gives "all n points of"; otherwise the phrase is "lost of the shown
            // points".
            named << (lost == shown ? (lost == 1 ? QStringLiteral("the only point of %1").arg(label)
                                                 : QStringLiteral("all %1 points of %2").arg(lost).arg(label))
                                    : QStringLiteral("%1 of the %2 points of %3").arg(lost).arg(shown).arg(label));
        }
        if (named.isEmpty())
            continue;
        if (more > 0)
            named << QStringLiteral("points of %1 more curve%2").arg(more).arg(more == 1 ? QString() : QStringLiteral("s"));
        // Three items give "a, b and c"; a single item stands alone, with no "and".
        const QString last = named.takeLast();
        const QString list = named.isEmpty() ? last : named.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
        sentences << QStringLiteral("The logarithmic %1-axis cannot show values at or below 0: it leaves out %2.")
                         .arg(xAxis ? QStringLiteral("X") : QStringLiteral("Y"), list);
    }
    // When no axis loses points, the text is empty and the caller shows nothing.
    return sentences.join(QLatin1Char(' '));
}

// All subset accessors go through style(), so a bad subset index throws instead of growing the
// list.
QString ChartModel::SubsetLabels(int subset) const { return style(subset).label; }
long ChartModel::SubsetColors(int subset) const { return style(subset).color; }
int ChartModel::SubsetPointTypes(int subset) const { return style(subset).pointType; }
int ChartModel::SubsetLineTypes(int subset) const { return style(subset).lineType; }
void ChartModel::setSubsetLabels(int subset, const QString &label) { style(subset).label = label; }
QString ChartModel::subsetRowKey(int subset) const { return style(subset).rowKey; }
void ChartModel::setSubsetRowKey(int subset, const QString &key) { style(subset).rowKey = key; }
void ChartModel::setSubsetColors(int subset, long color) { style(subset).color = color; }
void ChartModel::setSubsetPointTypes(int subset, int type) { style(subset).pointType = type; }
void ChartModel::setSubsetLineTypes(int subset, int type) { style(subset).lineType = type; }

ChartAnnotation &ChartModel::GraphAnnotation(int slot) {
    if (slot < 0 || slot >= AnnotationSlotCount)
        outOfRange();
    return annotations[size_t(slot)];
}

const ChartAnnotation &ChartModel::GraphAnnotation(int slot) const {
    if (slot < 0 || slot >= AnnotationSlotCount)
        outOfRange();
    return annotations[size_t(slot)];
}

// Subset k reads slots 101 + 2k and 102 + 2k, so k 0 reads 101 and 102. A slot outside 0 to 300 is
// skipped without an error, so k 100 gives an empty text. The two texts are joined with no
// separator.
QString ChartModel::subsetNotes(int k) const {
    QString notes;
    for (const int slot : {101 + 2 * k, 102 + 2 * k})
        if (slot >= 0 && slot < AnnotationSlotCount && annotations[size_t(slot)].text != EmptyText)
            notes += annotations[size_t(slot)].text;
    return notes;
}

// Each slot gets the struct defaults: text "Empty", both positions -99999, type and colour 0.
void ChartModel::clearAnnotations() { annotations.fill(ChartAnnotation{}); }

bool ChartModel::isHistogram() const { return annotations[HistogramSlot].text == HistogramTag; }

// Styles compare without rowKey, so two charts whose curves follow different rows are still equal.
// Every double goes through sameValue, so NaN values match.
bool ChartModel::operator==(const ChartModel &other) const {
    return subsetCount == other.subsetCount && pointCount == other.pointCount &&
           sameValues(xData, other.xData) && sameValues(yData, other.yData) && styles == other.styles &&
           annotations == other.annotations && MainTitle == other.MainTitle && SubTitle == other.SubTitle &&
           XAxisLabel == other.XAxisLabel && YAxisLabel == other.YAxisLabel &&
           XAxisScaleControl == other.XAxisScaleControl && YAxisScaleControl == other.YAxisScaleControl &&
           ManualScaleControlX == other.ManualScaleControlX &&
           ManualScaleControlY == other.ManualScaleControlY && sameValue(ManualMinX, other.ManualMinX) &&
           sameValue(ManualMaxX, other.ManualMaxX) && sameValue(ManualMinY, other.ManualMinY) &&
           sameValue(ManualMaxY, other.ManualMaxY) && ManualXAxisTicknLine == other.ManualXAxisTicknLine &&
           ManualYAxisTicknLine == other.ManualYAxisTicknLine &&
           sameValue(ManualXAxisLine, other.ManualXAxisLine) &&
           sameValue(ManualXAxisTick, other.ManualXAxisTick) &&
           sameValue(ManualYAxisLine, other.ManualYAxisLine) &&
           sameValue(ManualYAxisTick, other.ManualYAxisTick) && ShowXAxis == other.ShowXAxis &&
           ShowYAxis == other.ShowYAxis && GridLineControl == other.GridLineControl &&
           PlottingMethod == other.PlottingMethod && LegendShown == other.LegendShown &&
           FONTSIZE == other.FONTSIZE && PointSize == other.PointSize &&
           MainTitleFont == other.MainTitleFont && MainTitleBold == other.MainTitleBold &&
           MainTitleItalic == other.MainTitleItalic && SubTitleFont == other.SubTitleFont &&
           SubTitleBold == other.SubTitleBold && SubTitleItalic == other.SubTitleItalic &&
           LabelFont == other.LabelFont && LabelBold == other.LabelBold && LabelItalic == other.LabelItalic &&
           DeskColor == other.DeskColor && TextColor == other.TextColor && ShadowColor == other.ShadowColor &&
           GraphBackColor == other.GraphBackColor && GraphForeColor == other.GraphForeColor &&
           XAxisColor == other.XAxisColor;
}
