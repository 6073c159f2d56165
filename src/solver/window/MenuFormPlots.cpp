// The result window's average parameters and curves: a quantity of the run over time on the
// temporary chart "Temporary Chart " (new, or added while Ctrl is held in a grid), and the average
// columns of the text report. The numbers come from ResultQuantities.

#include "solver/window/MenuForm.h"

#include "charts/ChartHandOff.h"
#include "charts/ChartModel.h"
#include "charts/PLOT.h"
#include "charts/PLOT_Module3.h"
#include "charts/Pesgoa.h"
#include "common/widgets/ChartTextEditor.h"
#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "common/frame/MainWindowServices.h"
#include "common/text/Masks.h"
#include "common/widgets/MousePointer.h"
#include "common/widgets/Prompt.h"
#include "functions/NasaPolynomial.h"
#include "solver/ResultQuantities.h"
#include "solver/window/SolverEntryError.h"
#include "solver/window/UnboundGrid.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTextEdit>

namespace {

// The trailing space tells this window apart from the function plots' chart, captioned "Temporary
// Chart" without it; PloConcentration compares the two spellings.
const QString ResultChartCaption = QStringLiteral("Temporary Chart ");

// A trap that puts the mouse pointer back before the warning.
template <class Body> void computing(const char *code, Body &&body) {
    // Only std::exception is caught here. On success the body restores the pointer itself; on
    // failure it is restored before the report so the warning does not come with a busy pointer.
    try {
        body();
    } catch (const std::exception &e) {
        MousePointer::normal();
        ErrorTrap::report(code, e);
    }
}

// The hosted widget's title is used when there is one, otherwise the sub-window's own.
QString captionOf(QMdiSubWindow *frame) {
    return frame->widget() ? frame->widget()->windowTitle() : frame->windowTitle();
}

// Gives an empty list when there is no main window service or no MDI area.
QList<QMdiSubWindow *> documentFrames() {
    MainWindowServices *main = MainWindowServices::instance();
    QMdiArea *area = main ? main->mdiArea() : nullptr;
    return area ? area->subWindowList() : QList<QMdiSubWindow *>();
}

// The chart window the result window draws into: the open temporary chart, or a new one, loaded
// and not shown yet.
PLOT *resultChart() {
    // The first open window whose isTemporaryChart is true is reused, with its caption set back to
    // the result chart's.
    for (PLOT *open : PLOT::openWindows())
        if (open->isTemporaryChart()) {
            open->setCaption(ResultChartCaption);
            return open;
        }
    MainWindowServices *main = MainWindowServices::instance();
    // The new chart is parented to the main widget when there is one. Its caption is set both
    // before and after loadWindow, so it carries the caption through loading and after it.
    auto *window = new PLOT(main ? main->mainWidget() : nullptr);
    window->setCaption(ResultChartCaption);
    window->loadWindow();
    window->setCaption(ResultChartCaption);
    return window;
}

void hideChartTextEditor() {
    // Does nothing when there is no chart text editor.
    if (ChartTextEditor *editor = ChartTextEditor::instance()) {
        editor->HideContr();
        if (editor->RichTextBox6)
            editor->RichTextBox6->setToolTip(QString());
    }
}

} // namespace

// --- Average parameters ---------------------------------------------------------------------------

void MenuForm::MeanFF(long count, const QList<long> &rows, bool toFile) {
    ErrorTrap::run("SOL#404-1. ", [&] {
        // The current grid row is mapped back to its row in gridRow's numbering, which selects the
        // average parameter.
        const long row = GridEX3->unboundRow(GridEX3->currentRow());
        const QString name = GridEX3->text(1).trimmed();
        const QString unit = GridEX3->text(3).trimmed();
        double scale = 1;
        // Only a plot reads the scaling box; a report uses scale 1. A non-number or zero is
        // refused with the focus on Text12, and the return leaves only the lambda, so nothing is
        // computed.
        if (!toFile) {
            bool ok = false;
            scale = Masks::toDouble(Text12->text(), &ok);
            if (!ok || scale == 0) {
                SOL_Module::ShowEntryError(this, QStringLiteral("Scaling, please enter a nonzero number."), Text12);
                return;
            }
        }
        // ToMain_Param receives the Ctrl state and the scale before either computation.
        ToMain_Param(GridCtrlDown, scale);
        if (toFile)
            MEANVALFTAB(Globals::EnergyUnitsJ, count, rows);
        else
            MEANVALF(row, name, unit, Globals::EnergyUnitsJ, Globals::AverAxisLog);
    });
}

void MenuForm::MEANVALF(long row, const QString &name, const QString &unit, bool energyJ, bool logY) {
    computing("Sol#123.1 ", [&] {
        MousePointer::busy();
        const QString label = ResultQuantities::averageLabel(name, unit, YScale, logY);
        ResultQuantities::Units units = ResultQuantities::Units::fromGlobals();
        units.energyJ = energyJ;
        // NASA polynomials are built only for rows 6 and 7, the last two parameters; the other
        // rows get an empty list.
        const std::vector<NasaPolynomial> polynomials =
            row >= 6 ? ResultQuantities::speciesPolynomials(Results) : std::vector<NasaPolynomial>();
        // Points are 1-based, with index 0 unused: UsedLimit 101 gives P = 100 and a list of 101
        // entries, 1 to 100 filled. UsedLimit 1 or less gives a single empty entry and no loop.
        const long P = Points.UsedLimit - 1;
        QStringList values(qMax(0L, P) + 1);
        for (long i = 1; i <= P; ++i) {
            // A point without a value stays empty and is not drawn.
            if (const auto value = ResultQuantities::averageValue(Results, Points, i, int(row), units, polynomials))
                values[i] = QString::number(*value, 'g', 17);
        }
        // Column −1 tells PloConcentration that the curve is an average parameter, not a species
        // column.
        PloConcentration(values, -1, label, logY);
        MousePointer::normal();
    });
}

void MenuForm::MEANVALFTAB(bool energyJ, long count, const QList<long> &rows) {
    computing("Sol#123.1 ", [&] {
        MousePointer::busy();
        ResultQuantities::Units units = ResultQuantities::Units::fromGlobals();
        units.energyJ = energyJ;
        QList<int> ticked;
        // Only the first count entries are taken, and never more than rows holds.
        for (long k = 0; k < count && k < rows.size(); ++k)
            ticked << int(rows[k]);
        // The rows are kept in TextRows for SpeciesData to put into the report.
        TextRows = ResultQuantities::textRows(Results, Points, ticked, units);
        MousePointer::normal();
    });
}

void MenuForm::AverCheck() {
    // Check box k − 1 shows parameter k, since Check2 is 0-based and AverParamText is 1-based; the
    // caption is "symbol, units".
    for (std::size_t k = 1; k <= 7; ++k)
        Check2[k - 1]->setText(AverParamText[2][k] + QStringLiteral(", ") + AverParamText[3][k]);
}

// --- Species ------------------------------------------------------------------------------------------

void MenuForm::MoleFract(long kind, long column, const QString &name, bool logY, bool tableMode) {
    ErrorTrap::run("Sol#123. ", [&] {
        const ResultQuantities::Units units = ResultQuantities::Units::fromGlobals();
        const QString label = ResultQuantities::speciesLabel(kind, name, YScale, logY, Globals::ConcUnits);
        const long P = Points.UsedLimit - 1;
        QStringList values(qMax(0L, P) + 1);
        for (long i = 1; i <= P; ++i)
            values[i] = ResultQuantities::valueText(
                ResultQuantities::speciesValue(Results, Points, i, kind, column, units));
        // In plot mode the values go straight to the chart; table mode stores them for the report
        // instead.
        if (!tableMode) {
            PloConcentration(values, column, label, logY);
            return;
        }
        // The throw is caught by ErrorTrap::run and reported under this call's code.
        if (CurrentSpeciesIndex < 0 || CurrentSpeciesIndex >= SpeciesValueText.size())
            throw QuorvelError(QStringLiteral("Subscript out of range"));
        QStringList &row = SpeciesValueText[CurrentSpeciesIndex];
        // The stored row is grown to P + 1 entries when shorter and never shrunk.
        if (row.size() < P + 1)
            row.resize(P + 1);
        // A point whose raw column value is below the result threshold is written as "0" instead
        // of its computed text.
        for (long i = 1; i <= P; ++i)
            row[i] = ResultQuantities::columnValue(Points.UsedRecords.value(i), column) < Results.ResultValueThreshold
                         ? QStringLiteral("0")
                         : values[i];
    });
}

// --- Curves -------------------------------------------------------------------------------------------

void MenuForm::PloConcentration(const QStringList &values, long column, const QString &label, bool logY) {
    // Both flags live outside the trap so they can be read after it: drawable stays false after an
    // exception or an empty curve, and then nothing is plotted.
    bool existing = false;
    bool drawable = false;
    ErrorTrap::run("Sol#106. ", [&] {
        // The function plots' chart gives way without its question; maximized windows come back to
        // normal size so that the chart can stand beside this window.
        for (QMdiSubWindow *frame : documentFrames()) {
            const QString caption = captionOf(frame);
            // The exact caption without the trailing space is the function plots' chart;
            // TempChartReplace is true only while it is unloaded, and the continue keeps it out of
            // the restoring below.
            if (caption == QLatin1String("Temporary Chart")) {
                Globals::TempChartReplace = true;
                if (auto *chart = qobject_cast<PLOT *>(frame->widget()))
                    chart->unloadWindow();
                else
                    frame->close();
                Globals::TempChartReplace = false;
                continue;
            }
            if (frame->isMaximized())
                frame->showNormal();
            if (caption == ResultChartCaption) {
                existing = true;
                if (frame->isMinimized())
                    frame->showNormal();
            }
        }
        // The result window itself is also brought back from maximized.
        if (isMaximized())
            showNormal();

        const long P = Points.UsedLimit - 1;
        // Set to the point count here; PlotArray sets it again from the buffer size.
        ChartHandOff::program().PlotPointN = int(P);
        ResultQuantities::CurveScales scales;
        scales.timeScale = TimeScale;
        scales.yScale = YScale;
        scales.timeLog = Globals::TimeAxisLog;
        scales.logY = logY;
        scales.ln10 = ResultQuantities::Units::fromGlobals().ln10;
        const ResultQuantities::Curve curve =
            ResultQuantities::curvePoints(Points, values, column, Results.ResultValueThreshold, scales);
        // The curve is kept in PlotBuffer, which PlotArray reads.
        PlotBuffer[0].assign(curve.x.begin(), curve.x.end());
        PlotBuffer[1].assign(curve.y.begin(), curve.y.end());
        // A curve without a drawable point ends with a message and no chart.
        if (!curve.hasPoint()) {
            MousePointer::normal();
            Prompt::msgBox(ResultQuantities::noPointMessage(label, logY), Prompt::OKOnly, Prompt::Exclamation,
                           Prompt::Title);
            return;
        }
        drawable = true;
    });
    if (!drawable)
        return;
    PlotArray(label, PLOT_Module3::IsTemporaryChartOpen());

    // The chart in front, the other document windows behind it (or out of the way when the chart
    // is new).
    for (QMdiSubWindow *frame : documentFrames()) {
        const QString caption = captionOf(frame);
        // Upper-cased with the trailing space, this matches the result chart's caption in any
        // letter case.
        if (caption.toUpper() == QLatin1String("TEMPORARY CHART ")) {
            // A new chart goes to 400/15 = 26 pixels from the corner; a reused one keeps its
            // place.
            if (!existing)
                frame->move(400 / 15, 400 / 15);
            if (auto *chart = qobject_cast<PLOT *>(frame->widget()))
                chart->showAndActivate();
            else
                frame->show();
        } else if (existing) {
            frame->lower();
        } else {
            frame->showMinimized();
        }
    }
}

void MenuForm::PlotArray(const QString &label, bool chartOpen) {
    ErrorTrap::run("Sol#107. ", [&] {
        // The second annotation reads "Empty" only for a label starting with 'R'.
        const SubsetNote note{QString(), label.startsWith(QLatin1Char('R')) ? QStringLiteral("Empty") : QString()};
        hideChartTextEditor();
        ChartHandOff &handOff = ChartHandOff::program();
        // The text slots are cleared before slot 1 gets the blank title.
        handOff.PlotTexts = {};
        handOff.PlotTexts[1] = Globals::BlankTitle;
        PLOT *window = resultChart();
        ChartModel &chart = window->Pesgoa1->model();
        chart.PointSize = 1;
        // The point count is taken from the buffer filled by PloConcentration.
        const int P = int(PlotBuffer[0].size());
        handOff.PlotPointN = P;
        const QList<double> x(PlotBuffer[0].begin(), PlotBuffer[0].end());
        const QList<double> y(PlotBuffer[1].begin(), PlotBuffer[1].end());
        // A curve is added beside the others only when the chart is already open and Ctrl was held
        // in a grid; otherwise the chart is set up again with this single curve and its label as
        // subtitle.
        if (chartOpen && GridCtrlDown) {
            handOff.AddSubsetLabel = QStringList{label};
            handOff.AddXY = {x, y};
            handOff.AddSubsetN = 1;
            handOff.AddPointN = P;
            window->SubSetAdd(SubsetNotes{note});
            chart.SubTitle = Globals::BlankTitle;
        } else {
            handOff.PlotSubsetN = 1;
            handOff.PlotSubsetLabel = QStringList{label};
            handOff.PlotXY = {x, y};
            window->Intit(0, false);
            chart.SubTitle = label;
            chart.GraphAnnotation(101).text = note.first;
            chart.GraphAnnotation(102).text = note.rest;
        }
        window->TxtBoxEn(false);
        hideChartTextEditor();
        chart.YAxisLabel = QStringLiteral("Y-Axis");
        chart.XAxisLabel = ResultQuantities::timeAxisLabel(TimeScale, Globals::TimeAxisLog);
        window->Refr();
        // Cleared at the end so the next curve replaces the chart unless Ctrl is held again.
        GridCtrlDown = false;
    });
}
