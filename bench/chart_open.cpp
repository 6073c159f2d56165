// Times a chart of 50 curves of 2,000 points: opening it from its chart file into a chart window
// and drawing it, then zooming into it and undoing the zoom, each drawn on the screen.
//   bench_chart_open [runs]
// Targets: open and draw under 0.5 s, a zoom redrawn under 0.1 s.
#include "BenchTargets.h"
#include "charts/ChartFile.h"
#include "charts/PLOT.h"
#include "charts/Pesgoa.h"
#include "common/state/Globals.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int Subsets = 50;
constexpr int Points = 2000;

// Curves like a solver run's: smooth, with markers, a few missing points in each.
ChartModel bigChart() {
    ChartModel chart;
    chart.setSubsets(Subsets);
    chart.setPoints(Points);
    for (int s = 0; s < Subsets; ++s) {
        for (int p = 0; p < Points; ++p) {
            chart.setXDataII(s, p, 300 + p * 1.85);
            chart.setYDataII(s, p,
                             (p + s) % 397 == 0 ? ChartModel::PlotNullValue
                                                : 20 + s + 5 * std::sin(p * 0.004 + s * 0.3));
        }
        chart.setSubsetLabels(s, QStringLiteral("Species %1, mole fraction").arg(s + 1));
        chart.setSubsetColors(s, 0x000080 + s * 0x0A0300);
        chart.setSubsetPointTypes(s, s % 11);
    }
    chart.MainTitle = QStringLiteral("Solver run");
    chart.XAxisLabel = QStringLiteral("Time (s)");
    chart.YAxisLabel = QStringLiteral("Y-Axis");
    chart.PlottingMethod = 8;
    return chart;
}

struct Spread {
    QList<double> ms;
    void add(double value) { ms << value; }
    // The median against the target of work (BenchTargets.h), when it has one.
    void print(const char *what, const char *work = nullptr) const {
        QList<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        std::printf("%-28s median %7.1f ms   min %7.1f   max %7.1f\n", what, sorted[sorted.size() / 2],
                    sorted.first(), sorted.last());
        if (work)
            BenchTargets::report(work, sorted[sorted.size() / 2] / 1000);
    }
};

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Globals::BlankTitle = QString(10, QLatin1Char(' '));
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 5;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.pg"));
    ChartFile::save(bigChart(), path);
    std::printf("chart file: %d subsets x %d points, %.1f MB\n", Subsets, Points,
                QFileInfo(path).size() / 1048576.0);

    Spread open, zoom, undo;
    for (int run = 0; run < runs; ++run) {
        PLOT window;
        window.resize(1000, 720);
        window.loadWindow();
        window.show();
        QApplication::processEvents();

        QElapsedTimer timer;
        timer.start();
        bool failed = false;
        QString caption;
        window.OPENPLOT(path, failed, caption);
        QImage picture = window.Pesgoa1->grab().toImage();
        open.add(timer.nsecsElapsed() / 1e6);
        if (failed || picture.isNull()) {
            std::fprintf(stderr, "not opened: %s\n", qPrintable(window.LoadFailReason));
            return 1;
        }

        const double from = 300 + (run * 97) % 1500;
        timer.restart();
        window.Pesgoa1->zoomTo(from, from + 600, 22, 40);
        picture = window.Pesgoa1->grab().toImage();
        zoom.add(timer.nsecsElapsed() / 1e6);

        timer.restart();
        window.UndoZM();
        picture = window.Pesgoa1->grab().toImage();
        undo.add(timer.nsecsElapsed() / 1e6);
    }
    open.print("open from file and draw", "chart_open.open");
    zoom.print("zoom and redraw", "chart_open.zoom");
    undo.print("undo zoom and redraw");
    return 0;
}
