// Times the result window's species plot on a big run: 631 species, 2,000 records. Ten species are
// drawn one after the other on the chart "Temporary Chart " (the first makes the chart, the next
// nine are added as with Ctrl held): mole fractions of every record (MoleFract), the curve points
// (PloConcentration), the hand-off to the chart and the chart drawn after each curve.
//   bench_result_plot [runs]
// Target: the ten curves under 0.5 s.
#include "BenchMainWindow.h"
#include "BenchTargets.h"
#include "charts/PLOT.h"
#include "charts/Pesgoa.h"
#include "common/state/Globals.h"
#include "common/widgets/Prompt.h"
#include "solver/SolverResults.h"
#include "solver/window/MenuForm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr long Species = 631;
constexpr long Records = 2000;

QString field(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%16.9E ", value);
    return QString::fromLatin1(text);
}

// A run at constant pressure: the temperature rising over a logarithmic time grid, every species
// with a mass fraction of its own shape.
void fill(SolverResultData &data) {
    data = SolverResultData();
    data.ResultSpeciesCount = Species;
    data.ResultColumnCount = Species + 3;
    data.ResultGasConstant = Globals::AvogadroNumber * Globals::BoltzmannCgs / Globals::AtmCgs;
    data.ResultAbsTolerance = 1e-15;
    data.ResultValueThreshold = 1e-17;
    data.ResultSpeciesData.resize(Species + 1);
    data.ResultQuantityNames = QStringList{"Time(s)", "T(K)", "Ro"};
    for (long j = 1; j <= Species; ++j) {
        data.ResultSpeciesData[std::size_t(j)].fill(0);
        data.ResultSpeciesData[std::size_t(j)][15] = 10 + 0.25 * double(j);
        data.ResultQuantityNames << QStringLiteral("S%1").arg(j);
    }
    data.ResultRecordCount = Records + 1;
    data.ResultTable = QStringList{QString()};
    data.ResultDensity.assign(Records + 1, 0.0);
    data.ResultPressure.assign(Records + 1, 0.0);
    for (long r = 1; r <= Records; ++r) {
        const double time = r == 1 ? 0 : 1e-8 * std::pow(10.0, 6.0 * double(r) / Records);
        const double T = 1200 + 1400 / (1 + std::exp(-(double(r) - 1000) / 80));
        QString row = field(time) + field(T);
        double S = 0;
        QString species;
        for (long j = 1; j <= Species; ++j) {
            const double y = (1.0 / Species) * (1 + 0.5 * std::sin(0.003 * double(r) * double(j % 17 + 1)));
            S += y / (10 + 0.25 * double(j));
            species += field(y);
        }
        const double rho = 1.0 / (data.ResultGasConstant * T * S);
        data.ResultTable << row + field(rho) + species;
        data.ResultDensity[std::size_t(r)] = rho;
        data.ResultPressure[std::size_t(r)] = 1.0;
    }
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Prompt::Script::enable();
    QTemporaryDir dir;
    const auto main = BenchMainWindow::show(dir.path());
    Globals::BlankTitle = QString(10, QLatin1Char(' '));
    Globals::AvogadroNumber = 6.02214076E+23;
    Globals::BoltzmannCgs = 1.380649E-16;
    Globals::AtmCgs = 1013250;
    Globals::RGasJ = 8.314462618;
    Globals::RGasCal = 1.987204;
    Globals::Ln10 = std::log(10.0);
    Globals::TimeAxisLog = true;
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 5;

    MenuForm *form = MenuForm::load();
    fill(form->Results);
    SolverResults::UsedData(form->Results, 1, form->Points);
    std::printf("run: %ld species x %ld records, %ld points used\n", Species, Records, form->Points.UsedLimit - 1);

    QList<double> totals, firsts;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        double first = 0;
        for (int k = 0; k < 10; ++k) {
            const long j = 1 + 63 * k;
            form->TimeScale = 1;
            form->YScale = 1;
            form->GridCtrlDown = k > 0;
            form->MoleFract(0, j + 2, QStringLiteral("S%1").arg(j), false, false);
            PLOT *chart = nullptr;
            for (PLOT *window : PLOT::openWindows())
                if (window->windowTitle() == QLatin1String("Temporary Chart "))
                    chart = window;
            if (!chart || chart->Pesgoa1->model().Subsets() != k + 1) {
                std::fprintf(stderr, "curve %d not drawn\n", k + 1);
                return 1;
            }
            if (run == 0 && k == 0)
                chart->resize(1000, 720);
            const QImage picture = chart->Pesgoa1->grab().toImage();
            if (picture.isNull())
                return 1;
            if (run == 0 && k == 9)
                std::printf("chart drawn at %d x %d pixels\n", picture.width(), picture.height());
            if (k == 0)
                first = timer.nsecsElapsed() / 1e6;
        }
        totals << timer.nsecsElapsed() / 1e6;
        firsts << first;
    }
    std::sort(totals.begin(), totals.end());
    std::sort(firsts.begin(), firsts.end());
    std::printf("%-34s median %7.1f ms   min %7.1f   max %7.1f\n", "ten species curves, drawn",
                totals[totals.size() / 2], totals.first(), totals.last());
    BenchTargets::report("result_plot", totals[totals.size() / 2] / 1000);
    std::printf("%-34s median %7.1f ms\n", "of which the first (new chart)", firsts[firsts.size() / 2]);
    for (PLOT *window : PLOT::openWindows()) {
        window->LoadFailed = true;
        window->unloadWindow();
    }
    MenuForm::unload();
    return 0;
}
