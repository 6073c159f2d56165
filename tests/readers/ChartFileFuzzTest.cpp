// Damaged chart files: the reader refuses them with a reason, or the chart it makes draws at
// finite positions only, whatever values the file held.

#include "charts/ChartFile.h"
#include "charts/ChartModel.h"
#include "charts/Pesgoa.h"
#include "common/state/ErrorTrap.h"
#include "support/Mutations.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

bool finite(const QPointF &p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

std::vector<QByteArray> seeds() {
    ChartModel chart;
    chart.setSubsets(2);
    chart.setPoints(4);
    const double xs[] = {300, 1000, 2000, 5000};
    const double ys[2][4] = {{4.9E-324, 1e-300, 2.5, 1.7E308}, {1, ChartModel::PlotNullValue, 10, 100}};
    for (int s = 0; s < 2; ++s)
        for (int p = 0; p < 4; ++p) {
            chart.setXDataII(s, p, xs[p]);
            chart.setYDataII(s, p, ys[s][p]);
        }
    chart.MainTitle = QStringLiteral("Kfor");
    chart.YAxisScaleControl = 2;
    chart.ManualScaleControlX = 3;
    chart.ManualMinX = 250;
    chart.ManualMaxX = 6000;
    chart.ManualYAxisTicknLine = true;
    chart.ManualYAxisLine = 10;
    chart.GraphAnnotation(3) = {QStringLiteral("peak"), 2000, 2.5, 0, 255};
    return {ChartFile::write(chart),
            "QUORVEL-CHART 1.0\r\nSubsets 1\r\nPoints 3\r\nYAxisScaleControl 2\r\nXData(0) 1 2 3\r\n"
            "YData(0) 1 4.9E-324 10\r\nEND\r\n"};
}

// Pieces of the format and the numbers at the ends of the doubles.
const std::vector<QByteArray> inserts = {
    " 4.9E-324", " 1.7976931348623157E308", " -1.7E308", " nan", " inf", " -inf", " 0", " -1", "\r\n",
    "\"", "(", ")", "\r\nEND\r\n", "\r\nYAxisScaleControl 2\r\n", "\r\nXAxisScaleControl 2\r\n",
    "\r\nManualScaleControlY 3\r\nManualMinY 1E-320\r\nManualMaxY 1E308\r\n", "\r\nSubsets 10000\r\n",
    "\r\nPoints 2000\r\n", "99999999"};

// One to three numbers of the file replaced by numbers at the ends of the doubles, so that the
// file mostly stays well formed and its chart is drawn.
QByteArray withExtremeNumbers(QByteArray data, std::mt19937 &random) {
    static const QByteArray extremes[] = {"4.9E-324", "1.7976931348623157E308", "-1.7976931348623157E308",
                                          "0",        "-0",                     "nan",
                                          "inf",      "-inf",                   "1E-320",
                                          "-99999",   "2",                      "1E+300"};
    QList<std::pair<qsizetype, qsizetype>> numbers; // start and length, in file order
    for (qsizetype i = 1; i < data.size(); ++i) {
        const char c = data[i];
        if (data[i - 1] != ' ' || !(c == '-' || (c >= '0' && c <= '9')))
            continue;
        qsizetype end = i;
        while (end < data.size() && data[end] != ' ' && data[end] != '\r' && data[end] != '\n')
            ++end;
        numbers.append({i, end - i});
    }
    if (numbers.isEmpty())
        return data;
    QList<qsizetype> chosen;
    const int count = std::uniform_int_distribution<int>(1, 3)(random);
    for (int k = 0; k < count; ++k)
        chosen << std::uniform_int_distribution<qsizetype>(0, numbers.size() - 1)(random);
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    // From the back, so that the earlier positions stay where they are.
    for (auto k = chosen.rbegin(); k != chosen.rend(); ++k) {
        const auto [at, length] = numbers[*k];
        data.replace(at, length, extremes[std::uniform_int_distribution<size_t>(0, std::size(extremes) - 1)(random)]);
    }
    return data;
}

} // namespace

TEST(ChartFileFuzz, DamagedFilesAreRefusedWithAReasonOrDrawAtFinitePositions) {
    const std::vector<QByteArray> bases = seeds();
    std::mt19937 random(27031);
    Pesgoa control;
    control.resize(320, 240);
    control.show();
    QApplication::processEvents();
    int drawn = 0;
    for (int round = 0; round < 400; ++round) {
        const QByteArray &base = bases[size_t(round / 2) % bases.size()];
        const QByteArray input =
            round % 2 == 0 ? Mutations::mutate(base, random, inserts) : withExtremeNumbers(base, random);
        ChartModel chart;
        try {
            chart = ChartFile::read(input);
        } catch (const QuorvelError &error) {
            ASSERT_FALSE(error.description().isEmpty()) << "round " << round;
            continue;
        }
        ++drawn;
        control.model() = chart;
        control.redraw();
        // Painted on the screen, where a position that is no number once brought the program down.
        ASSERT_FALSE(control.grab().isNull()) << "round " << round;
        for (int s = 0; s < chart.Subsets(); ++s)
            for (int p = 0; p < chart.Points(); ++p) {
                const QPointF value(chart.XDataII(s, p), chart.YDataII(s, p));
                if (finite(value)) {
                    ASSERT_TRUE(finite(control.graphToPixel(value))) << "round " << round << ", subset " << s;
                }
            }
        const QRect plot = control.graphRect();
        ASSERT_TRUE(finite(control.pixelToGraph(plot.topLeft())) && finite(control.pixelToGraph(plot.bottomRight())))
            << "round " << round;
        ASSERT_GE(control.tickIntervals(false), 0) << "round " << round;
    }
    // The seeds' own structure survives often enough that the drawing is tried on many charts.
    EXPECT_GT(drawn, 80);
}
