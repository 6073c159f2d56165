#include "charts/ChartBuild.h"

#include "charts/ChartModel.h"
#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "common/text/Masks.h"

#include <QRandomGenerator>
#include <utility>
#include <cmath>

namespace {

constexpr double NullValue = ChartModel::PlotNullValue;

// Rows 2s and 2s + 1 of subsets 0 .. subsets - 1 must hold at least points columns.
void checkTable(const QList<QList<double>> &table, int subsets, int points, const QStringList &labels,
                const char *what) {
    bool fits = table.size() >= qsizetype(2) * subsets && labels.size() >= subsets;
    for (qsizetype row = 0; fits && row < qsizetype(2) * subsets; ++row)
        fits = table[row].size() >= points;
    if (!fits)
        throw QuorvelError(QStringLiteral("The %1 hold fewer curves or points than their counts say.")
                               .arg(QString::fromLatin1(what)));
}

// Index of the first value that is not PlotNullValue, 0 when there is none.
int firstGiven(const QList<double> &row, int points) {
    for (int p = 0; p < points; ++p)
        if (row[p] != NullValue)
            return p;
    return 0;
}

// A palette colour for new curve s: never index 7, the light grey that vanishes on the chart. The
// drawn colour, or while the curves before s do not use up the choices the next one after it that
// none of them has, so that no two curves look alike.
long newCurveColor(const ChartModel &chart, int s, const ChartBuild::Random &random) {
    static constexpr int choices[] = {0, 1, 2, 3, 4, 5, 6, 9};
    constexpr int count = int(std::size(choices));
    const int drawn = std::clamp(int(count * random()), 0, count - 1);
    for (int step = 0; step < count; ++step) {
        const long colour = ChartBuild::paletteColor(choices[(drawn + step) % count]);
        bool taken = false;
        for (int k = 0; k < s && !taken; ++k)
            taken = chart.SubsetColors(k) == colour;
        if (!taken)
            return colour;
    }
    return ChartBuild::paletteColor(choices[drawn]);
}

int newCurvePointType(const ChartBuild::Random &random) {
    return std::clamp(int(Masks::roundHalfEven(10 * random())), 0, 10);
}

bool isNoteSlot(int slot) { return slot <= ChartModel::HistogramSlot; }

void setNoteText(ChartModel &chart, int slot, const QString &text) {
    if (isNoteSlot(slot))
        chart.GraphAnnotation(slot).text = text;
}

QString noteText(const ChartModel &chart, int slot) {
    return isNoteSlot(slot) ? chart.GraphAnnotation(slot).text : ChartModel::EmptyText;
}

// The X (axis 0) or Y (axis 1) pass of CheckDiv; last carries over from one pass to the next.
bool spreadOf(const ChartModel &chart, bool xAxis, double &last, double &min, double &max) {
    min = 9.999999E+300;
    max = -9.999999E+300;
    for (int s = 0; s < chart.Subsets(); ++s) {
        for (int p = 0; p < chart.Points(); ++p) {
            const double value = xAxis ? chart.XDataII(s, p) : chart.YDataII(s, p);
            if (value != NullValue)
                last = value;
            if (p > 2) {
                if (last < min)
                    min = last;
                if (last > max)
                    max = last;
                // While either end is exactly 0 the relative spread cannot be formed.
                if (min != 0 && max != 0 && std::fabs(max - min) / (std::fabs(max) + std::fabs(min)) > 0.001)
                    return true;
            }
        }
    }
    return false;
}

} // namespace

ChartBuild::Random ChartBuild::systemRandom() {
    return [] { return QRandomGenerator::global()->generateDouble(); };
}

long ChartBuild::paletteColor(int index) {
    static constexpr long palette[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                         0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                         0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    return palette[std::clamp(index, 0, 15)];
}

void ChartBuild::Intit(ChartModel &chart, ChartHandOff &handOff, int keepView, bool histogram,
                       ChartWindowFields &fields, const Random &random) {
    const Random draw = random ? random : systemRandom();

    chart.XAxisScaleControl = 0;
    chart.YAxisScaleControl = 0;
    chart.ManualScaleControlX = 0;
    chart.ManualScaleControlY = 0;
    chart.ManualXAxisTicknLine = false;
    chart.ManualYAxisTicknLine = false;

    const QStringList keys = std::exchange(handOff.PlotSubsetKey, {});
    if (handOff.PlotSubsetN < 1)
        return;

    const int subsets = handOff.PlotSubsetN;
    const int points = std::max(0, handOff.PlotPointN);
    checkTable(handOff.PlotXY, subsets, points, handOff.PlotSubsetLabel, "curves handed to the chart");

    chart.setSubsets(subsets);
    chart.setPoints(points);
    for (int s = 0; s < subsets; ++s)
        for (int p = 0; p < points; ++p) {
            chart.setXDataII(s, p, NullValue);
            chart.setYDataII(s, p, NullValue);
        }

    // A curve that begins with missing points is drawn from position 0 on.
    for (int s = 0; s < subsets; ++s) {
        const QList<double> &xs = handOff.PlotXY[2 * s];
        const QList<double> &ys = handOff.PlotXY[2 * s + 1];
        const int offset = std::max(firstGiven(xs, points), firstGiven(ys, points));
        chart.setSubsetLabels(s, handOff.PlotSubsetLabel[s]);
        chart.setSubsetRowKey(s, keys.value(s));
        for (int p = offset; p < points; ++p) {
            chart.setXDataII(s, p - offset, xs[p]);
            chart.setYDataII(s, p - offset, ys[p]);
        }
    }

    chart.ShadowColor = chart.DeskColor;

    if (keepView == 0) {
        if (handOff.PlotTexts[1].isEmpty())
            handOff.PlotTexts[1] = Globals::BlankTitle;
        chart.MainTitle = handOff.PlotTexts[0];
        chart.SubTitle = handOff.PlotTexts[1];
        chart.XAxisLabel = handOff.PlotTexts[2];
        chart.YAxisLabel = QStringLiteral("Y-Axis");
        chart.clearAnnotations();
        for (int s = 0; s < subsets; ++s) {
            chart.setSubsetColors(s, newCurveColor(chart, s, draw));
            chart.setSubsetPointTypes(s, newCurvePointType(draw));
        }
        fields.ColorStyle = true;
    }

    if (histogram)
        chart.LegendShown = false;

    for (int s = 0; s < subsets; ++s)
        chart.setSubsetLineTypes(s, 0);

    CheckDiv(chart);
}

void ChartBuild::CheckDiv(ChartModel &chart) {
    const int points = chart.Points();
    double last = 0;
    double min = 0, max = 0;

    // A flat axis gets a manual linear range a thousandth of its values wide on either side.
    auto widen = [&](bool xAxis) {
        if (spreadOf(chart, xAxis, last, min, max) || points < 4)
            return;
        const double d = (std::fabs(max) + std::fabs(min)) / 1000;
        // Infinite values keep the automatic range: a bound that is no finite number draws no axis,
        // and no chart file takes it.
        if (!std::isfinite(max + d) || !std::isfinite(min - d))
            return;
        (xAxis ? chart.ManualScaleControlX : chart.ManualScaleControlY) = 3;
        (xAxis ? chart.ManualXAxisTicknLine : chart.ManualYAxisTicknLine) = true;
        (xAxis ? chart.XAxisScaleControl : chart.YAxisScaleControl) = 1;
        (xAxis ? chart.ManualMaxX : chart.ManualMaxY) = max + d;
        (xAxis ? chart.ManualMinX : chart.ManualMinY) = min - d;
        (xAxis ? chart.ManualXAxisLine : chart.ManualYAxisLine) = d / 2;
        (xAxis ? chart.ManualXAxisTick : chart.ManualYAxisTick) = d / 2;
    };
    widen(true);
    widen(false);
}

void ChartBuild::SubSetAdd(ChartModel &chart, ChartHandOff &handOff, const SubsetNotes &notes,
                           ChartWindowFields &fields, const Random &random) {
    const Random draw = random ? random : systemRandom();

    handOff.PlotSubsetN = chart.Subsets();
    handOff.PlotPointN = chart.Points();
    if (handOff.PlotSubsetN == 1 && handOff.PlotPointN <= 1) {
        handOff.PlotSubsetN = 0;
        handOff.PlotPointN = 0;
    }

    const int added = std::max(0, handOff.AddSubsetN);
    const int addedPoints = std::max(0, handOff.AddPointN);
    checkTable(handOff.AddXY, added, addedPoints, handOff.AddSubsetLabel, "added curves");

    const int kept = handOff.PlotSubsetN;
    const int points = std::max(addedPoints, handOff.PlotPointN);
    const int total = kept + added;
    handOff.PlotXY = ChartHandOff::nullTable(2 * total, points);
    handOff.PlotSubsetLabel = QStringList(total);
    handOff.PlotSubsetKey = QStringList(total);
    const QStringList addedKeys = std::exchange(handOff.AddSubsetKey, {});

    for (int s = 0; s < kept; ++s) {
        handOff.PlotSubsetLabel[s] = chart.SubsetLabels(s);
        handOff.PlotSubsetKey[s] = chart.subsetRowKey(s);
        for (int p = 0; p < chart.Points(); ++p) {
            handOff.PlotXY[2 * s][p] = chart.XDataII(s, p);
            handOff.PlotXY[2 * s + 1][p] = chart.YDataII(s, p);
        }
    }
    for (int s = kept; s < total; ++s) {
        const int k = s - kept;
        const SubsetNote note = k < notes.size() ? notes[k] : SubsetNote{};
        handOff.PlotSubsetLabel[s] = handOff.AddSubsetLabel[k];
        handOff.PlotSubsetKey[s] = addedKeys.value(k);
        setNoteText(chart, 101 + 2 * s, note.first);
        setNoteText(chart, 102 + 2 * s, note.rest);
        for (int p = 0; p < addedPoints; ++p) {
            handOff.PlotXY[2 * s][p] = handOff.AddXY[2 * k][p];
            handOff.PlotXY[2 * s + 1][p] = handOff.AddXY[2 * k + 1][p];
        }
    }

    handOff.PlotSubsetN = total;
    handOff.PlotPointN = points;
    Intit(chart, handOff, 1, false, fields, draw);

    if (!fields.ColorStyle)
        fields.MonoSavedColors.resize(fields.MonoSavedColors.size() + added, 0);

    for (int s = kept; s < total; ++s) {
        chart.setSubsetPointTypes(s, newCurvePointType(draw));
        if (fields.ColorStyle) {
            chart.setSubsetColors(s, newCurveColor(chart, s, draw));
        } else {
            // Black on a monochrome chart, and black again after a switch to colour style.
            chart.setSubsetColors(s, 0);
            if (6 + s < fields.MonoSavedColors.size())
                fields.MonoSavedColors[6 + s] = 0;
        }
    }
    fields.MustSaveFlag = true;
}

ChartBuild::DeleteResult ChartBuild::SubsetDel(ChartModel &chart, ChartHandOff &handOff, int k,
                                               ChartWindowFields &fields) {
    const int subsets = chart.Subsets();
    handOff.PlotSubsetN = subsets;
    if (k < 0 || k > subsets - 1)
        return DeleteResult::NoSuchSubset;
    if (subsets == 1)
        return DeleteResult::SingleProfile;

    const int points = chart.Points();
    handOff.PlotPointN = points;
    handOff.PlotXY = ChartHandOff::nullTable(2 * (subsets - 1), points);
    handOff.PlotSubsetLabel = QStringList(subsets - 1);
    handOff.PlotSubsetKey = QStringList(subsets - 1);

    int j = 0;
    for (int i = 0; i < subsets; ++i) {
        if (i == k)
            continue;
        handOff.PlotSubsetLabel[j] = chart.SubsetLabels(i);
        handOff.PlotSubsetKey[j] = chart.subsetRowKey(i);
        chart.setSubsetColors(j, chart.SubsetColors(i));
        chart.setSubsetPointTypes(j, chart.SubsetPointTypes(i));
        chart.setSubsetLineTypes(j, chart.SubsetLineTypes(i));
        setNoteText(chart, 101 + 2 * j, noteText(chart, 101 + 2 * i));
        setNoteText(chart, 102 + 2 * j, noteText(chart, 102 + 2 * i));
        if (!fields.ColorStyle && 6 + i < fields.MonoSavedColors.size())
            fields.MonoSavedColors[6 + j] = fields.MonoSavedColors[6 + i];
        for (int p = 0; p < points; ++p) {
            handOff.PlotXY[2 * j][p] = chart.XDataII(i, p);
            handOff.PlotXY[2 * j + 1][p] = chart.YDataII(i, p);
        }
        ++j;
    }
    setNoteText(chart, 101 + 2 * (subsets - 1), ChartModel::EmptyText);
    setNoteText(chart, 102 + 2 * (subsets - 1), ChartModel::EmptyText);

    handOff.PlotSubsetN = subsets - 1;
    if (!fields.ColorStyle && !fields.MonoSavedColors.isEmpty())
        fields.MonoSavedColors.removeLast();
    fields.MustSaveFlag = true;
    Intit(chart, handOff, 1, false, fields);
    return DeleteResult::Deleted;
}
