// Curves of a finished run on the result window's chart "Temporary Chart ": a double click on a
// row header of the average-parameter or species grid draws the quantity over time, Ctrl held adds
// it to the open chart, a quantity without a drawable point is refused, and the function plots'
// chart gives way without its question.

#include "ResultWindowFixture.h"
#include "charts/ChartModel.h"
#include "charts/PLOT.h"
#include "charts/PLOT_Module3.h"
#include "charts/Pesgoa.h"
#include "common/widgets/ChartTextEditor.h"
#include "common/storage/TrmRecord.h"
#include "support/ChartMouse.h"
#include "common/state/Globals.h"
#include "common/widgets/Prompt.h"
#include "solver/window/MenuForm.h"
#include "solver/window/UnboundGrid.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <cmath>

namespace {

using SolverResultFiles::written;

class ResultPlotsTest : public ResultWindowFixture {
protected:
    static PLOT *resultChart() {
        for (PLOT *window : PLOT::openWindows())
            if (window->windowTitle() == "Temporary Chart ")
                return window;
        return nullptr;
    }

    static void doubleClickRow(MenuForm *form, UnboundGrid *grid, int row, bool ctrl) {
        grid->setCurrentRow(row);
        if (ctrl)
            emit grid->keyDown(Qt::Key_Control, 2);
        emit grid->doubleClicked(0);
        if (ctrl)
            emit grid->keyUp(Qt::Key_Control, 2);
        QTest::qWait(10);
        EXPECT_FALSE(form->GridCtrlDown);
    }

    static QList<double> yValues(const ChartModel &chart, int subset) {
        QList<double> y;
        for (int p = 0; p < chart.Points(); ++p)
            y << chart.YDataII(subset, p);
        return y;
    }
};

TEST_F(ResultPlotsTest, TemperatureRowDrawsTheRecordTemperaturesOverTime) {
    // The function plots' chart is open: it closes without asking to be saved.
    auto *functionChart = new PLOT(main);
    functionChart->setCaption("Temporary Chart");
    functionChart->loadWindow();
    functionChart->showAndActivate();

    MenuForm *form = openRun(SolverResultFiles::Synthetic{});
    form->Option3->setChecked(true); // linear time axis
    EXPECT_FALSE(PLOT_Module3::IsTemporaryChartOpen());
    doubleClickRow(form, form->GridEX3, 1, false);

    EXPECT_EQ(Prompt::Script::texts(), QStringList());
    ASSERT_EQ(PLOT::openWindows().size(), 1);
    PLOT *chart = resultChart();
    ASSERT_TRUE(chart);
    EXPECT_TRUE(PLOT_Module3::IsTemporaryChartOpen());
    const ChartModel &model = chart->Pesgoa1->model();
    ASSERT_EQ(model.Subsets(), 1);
    ASSERT_EQ(model.Points(), 5);
    for (int p = 0; p < 5; ++p) {
        EXPECT_DOUBLE_EQ(model.YDataII(0, p), written(1000 + 10.0 * (p + 1))) << p;
        EXPECT_DOUBLE_EQ(model.XDataII(0, p), written(1e-4 * p)) << p;
    }
    EXPECT_EQ(model.SubsetLabels(0), "Temperature (K)");
    EXPECT_EQ(model.SubTitle, "Temperature (K)");
    EXPECT_EQ(model.XAxisLabel, "Time (sec)");
    EXPECT_EQ(model.YAxisLabel, "Y-Axis");

    // On the logarithmic time axis the point at time 0 is dropped; the time scale joins the label.
    form->Option4->setChecked(true);
    form->Text1->setText("1000");
    doubleClickRow(form, form->GridEX3, 1, false);
    chart = resultChart();
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->Pesgoa1->model().XAxisLabel, "Log10 Time x 1.0E+03 (sec)");
    ASSERT_EQ(form->PlotBuffer[0].size(), 5u);
    EXPECT_TRUE(ChartModel::isMissing(form->PlotBuffer[0][0]));
    EXPECT_TRUE(ChartModel::isMissing(form->PlotBuffer[1][0]));
    // The chart starts at the first drawable point.
    EXPECT_NEAR(chart->Pesgoa1->model().XDataII(0, 0), std::log10(written(1e-4) * 1000), 1e-12);
    EXPECT_DOUBLE_EQ(chart->Pesgoa1->model().YDataII(0, 0), written(1020));
}

// A point of the temperature curve clicked as the user clicks it: its label opens without a
// message, and a double-click selects the curve for Copy and Delete.
TEST_F(ResultPlotsTest, ClickedPointOfAResultCurveOpensItsLabelAndSelectsIt) {
    MenuForm *form = openRun(SolverResultFiles::Synthetic{});
    form->Option3->setChecked(true);
    doubleClickRow(form, form->GridEX3, 1, false);
    PLOT *chart = resultChart();
    ASSERT_TRUE(chart);
    QTest::qWait(20);
    Pesgoa *graph = chart->Pesgoa1;
    ChartModel &model = graph->model();
    const QPoint point = ChartMouse::pixelOf(graph, model.XDataII(0, 2), model.YDataII(0, 2));
    ASSERT_EQ(graph->hotSpotAt(point).kind, Pesgoa::PointHotSpot);
    Prompt::Script::reset();

    ChartMouse::click(graph, point);
    EXPECT_EQ(Prompt::Script::texts(), QStringList());
    EXPECT_EQ(main->chartTextEditor->kind(), "SubSet Label");
    EXPECT_EQ(main->chartTextEditor->text(), "Temperature (K)");
    EXPECT_EQ(chart->Combo2->itemText(1), "10^Y = out of range");

    ChartMouse::doubleClick(graph, point);
    EXPECT_EQ(Prompt::Script::texts(), QStringList());
    ASSERT_TRUE(chart->SubsetSelected);
    EXPECT_EQ(model.SubsetColors(0), TrmRecord::numeric(Globals::SelSubsetColor).value_or(-1));
    EXPECT_TRUE(chart->item("SAVESUBSET")->isEnabled());
    EXPECT_TRUE(chart->item("DELETESUBSET")->isEnabled());
    EXPECT_FALSE(graph->zoomed());
}

TEST_F(ResultPlotsTest, CtrlDoubleClickAddsASubsetAndAPlainOneStartsAgain) {
    MenuForm *form = openRun(SolverResultFiles::Synthetic{});
    form->Option3->setChecked(true);
    doubleClickRow(form, form->GridEX3, 1, false);
    // Mole fraction of S2 from the species page, added with Ctrl held.
    doubleClickRow(form, form->GridEX1, 2, true);
    PLOT *chart = resultChart();
    ASSERT_TRUE(chart);
    const ChartModel &model = chart->Pesgoa1->model();
    ASSERT_EQ(model.Subsets(), 2);
    EXPECT_EQ(FunctionPlotSupport::subsetLabels(model), QStringList({"Temperature (K)", "S2, Mole Fraction"}));
    EXPECT_EQ(model.SubTitle, Globals::BlankTitle);
    // Mole fraction of S2 at record 3 by hand: (Y2 / W2) / sum of Y / W.
    const auto y = [](int j) { return written(1e-3 * j + 1e-6 * 3); };
    const double S = y(1) / 10.5 + y(2) / 11 + y(3) / 11.5;
    EXPECT_NEAR(yValues(model, 1)[2], y(2) / 11 / S, 1e-8 * y(2) / 11 / S);

    // Without Ctrl the chart is built again with the one new curve.
    doubleClickRow(form, form->GridEX3, 3, false);
    ASSERT_EQ(PLOT::openWindows().size(), 1);
    EXPECT_EQ(FunctionPlotSupport::subsetLabels(resultChart()->Pesgoa1->model()),
              QStringList({"Pressure (atm)"}));
    EXPECT_EQ(Prompt::Script::texts(), QStringList());
}

TEST_F(ResultPlotsTest, AllZeroSpeciesIsRefusedAndNoChartIsMade) {
    SolverResultFiles::Synthetic run;
    run.value = [](long r, int q) { return q == 4 ? 0.0 : SolverResultFiles::defaultValue(r, q); };
    MenuForm *form = openRun(run);
    form->Option3->setChecked(true);
    doubleClickRow(form, form->GridEX1, 3, false);
    EXPECT_EQ(Prompt::Script::texts(),
              QStringList({"You are attempting to plot the function 'S3, Mole Fraction' where all values are zero. "
                           "The function cannot be plotted."}));
    EXPECT_EQ(Prompt::Script::shown().value(0).icon, int(Prompt::Exclamation));
    EXPECT_TRUE(PLOT::openWindows().isEmpty());
    EXPECT_FALSE(PLOT_Module3::IsTemporaryChartOpen());
}

TEST_F(ResultPlotsTest, AverageScalingMustBeANonzeroNumber) {
    MenuForm *form = openRun(SolverResultFiles::Synthetic{});
    for (const char *scaling : {"0", "abc", ""}) {
        Prompt::Script::reset();
        form->Text12->setText(scaling);
        doubleClickRow(form, form->GridEX3, 1, false);
        EXPECT_EQ(Prompt::Script::texts(), QStringList({"Scaling, please enter a nonzero number."})) << scaling;
        EXPECT_TRUE(PLOT::openWindows().isEmpty()) << scaling;
    }
    // A valid scale multiplies the values and joins the label.
    form->Text12->setText("0.001");
    doubleClickRow(form, form->GridEX3, 1, false);
    ASSERT_TRUE(resultChart());
    const ChartModel &model = resultChart()->Pesgoa1->model();
    EXPECT_EQ(model.SubsetLabels(0), "Temperature x 1.00E-03 (K)");
    EXPECT_DOUBLE_EQ(model.YDataII(0, 0), written(1020) * 0.001);
}

} // namespace
