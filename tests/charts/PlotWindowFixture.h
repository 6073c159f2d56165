#pragma once
// Chart windows in the main window of a private program folder: temporary charts built from
// curves handed in through ChartHandOff as a producer hands them, chart files opened through
// File > Open as a user opens them, and the mouse and keys of the chart sent as the user's.

#include "ChartFixture.h"
#include "charts/ChartFile.h"
#include "charts/PLOT.h"
#include "charts/Pesgoa.h"
#include "common/widgets/ChartTextEditor.h"
#include "common/state/Globals.h"
#include "common/frame/MenuItems.h"
#include "common/widgets/Prompt.h"
#include "shell/DocumentOpening.h"
#include "support/ChartMouse.h"
#include "support/MainWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QTest>
#include <QToolBar>

class PlotWindowFixture : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        main->resize(1200, 800);
        Globals::BlankTitle = QString(10, QLatin1Char(' '));
        Globals::TempChartOpen = false;
        Globals::TempChartReplace = false;
        Globals::PlotUnloadDlg = true;
        Globals::LastChartCaption.clear();
        ChartHandOff::program() = ChartHandOff{};
        QApplication::clipboard()->clear();
        Prompt::Script::reset();
    }

    void TearDown() override {
        for (PLOT *window : PLOT::openWindows()) {
            window->LoadFailed = true; // closes without its question
            window->unloadWindow();
        }
        QTest::qWait(5);
        MainWindowFixture::TearDown();
    }

    // Curves given as {x..., y...} pairs of rows, as a function producer hands them.
    static void handIn(const QList<QList<double>> &rows, const QStringList &labels,
                       const QString &title = QStringLiteral("Heat capacity"),
                       const QString &xTitle = QStringLiteral("Temperature (K)")) {
        ChartHandOff &handOff = ChartHandOff::program();
        handOff = handOffOf(rows, labels);
        handOff.PlotTexts[0] = title;
        handOff.PlotTexts[2] = xTitle;
    }

    // The temporary chart a producer makes of the handed-in curves, shown and active.
    PLOT *temporaryChart(const QString &caption = QStringLiteral("Temporary Chart")) {
        auto *window = new PLOT(main);
        window->setCaption(caption);
        window->loadWindow();
        window->Intit(0, false);
        window->TxtBoxEn(false);
        window->showAndActivate();
        Globals::TempChartOpen = true;
        settle();
        return window;
    }

    // Three curves of five points over 300..700 K; the second misses its middle point.
    PLOT *threeCurveChart() {
        handIn({{300, 400, 500, 600, 700},
                {29, 30, 31, 33, 34},
                {300, 400, 500, 600, 700},
                {20, 22, Null, 26, 28},
                {300, 400, 500, 600, 700},
                {10, 14, 16, 17, 19}},
               {QStringLiteral("H2, Cp"), QStringLiteral("O2, Cp"), QStringLiteral("OH, Cp")});
        return temporaryChart();
    }

    // Opens path as the user does: File > Open and the file chosen in the dialog.
    PLOT *openChart(const QString &path) {
        Prompt::Script::file(path);
        Module1::OpenDocument(QString());
        settle();
        // The newest window of the file: a chart saved to it keeps its own window.
        const QList<PLOT *> windows = PLOT::openWindows();
        for (auto window = windows.rbegin(); window != windows.rend(); ++window)
            if ((*window)->ChartPath == path)
                return *window;
        return nullptr;
    }

    static void settle() { QTest::qWait(20); }

    QAction *button(const char *key) const {
        return MenuItems::toolbarButton(main->Toolbar2, QString::fromLatin1(key));
    }
    ChartTextEditor *editor() const { return main->chartTextEditor; }

    // The chart's text form: what a chart file would hold, compared whole.
    static QString dump(const ChartModel &chart) { return QString::fromUtf8(ChartFile::write(chart)); }

    // --- The chart's mouse, as the user moves and clicks it -------------------------------------
    static QWidget *surface(Pesgoa *chart) { return ChartMouse::surface(chart); }
    static void mouse(Pesgoa *chart, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        ChartMouse::mouse(chart, type, at, button);
    }
    static void move(Pesgoa *chart, QPoint at) { ChartMouse::move(chart, at); }
    static void drag(Pesgoa *chart, QPoint at) { ChartMouse::drag(chart, at); }
    static void click(Pesgoa *chart, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        ChartMouse::click(chart, at, button);
    }
    static void doubleClick(Pesgoa *chart, QPoint at) { ChartMouse::doubleClick(chart, at); }
    static QPoint pixelOf(Pesgoa *chart, double x, double y) { return ChartMouse::pixelOf(chart, x, y); }
};
