// The reaction functions of the reaction window: the chart of a double-clicked row header, curves
// added with Ctrl held, the numeric table, and the refusals with their messages.

#include "ReactionWindowFixture.h"

#include "charts/ChartModel.h"
#include "charts/PLOT.h"
#include "charts/Pesgoa.h"
#include "support/FunctionPlotSupport.h"
#include "documents/RES_ShowFile.h"
#include "functions/GriSpecies.h"

#include "common/text/Masks.h"

#include <QDialog>
#include <cmath>
#include <numbers>

namespace {

using namespace FunctionPlotSupport;

// log10 Kc of O + H2 = H + OH (no change in moles: Kc = Kp).
double log10KcOH2(double T) {
    // Sums, over products (+1) and reactants (−1), each species' hrt and sr from the GriSpecies
    // NASA fit at T. ln Kc is the sum of sr minus the sum of hrt, and dividing by ln 10 turns it
    // into log10 Kc.
    double dH = 0, dS = 0;
    for (auto [name, sign] : {std::pair{"H", 1}, {"OH", 1}, {"O", -1}, {"H2", -1}}) {
        const GriSpecies::Nasa n = GriSpecies::nasa(name, T);
        dH += sign * n.hrt;
        dS += sign * n.sr;
    }
    return (dS - dH) / std::numbers::ln10;
}

// The reaction window fixture, with the chart settings put back to their defaults around each
// test.
class ReactionFunctionPlotTest : public ReactionWindowFixture {
protected:
    void SetUp() override {
        ReactionWindowFixture::SetUp();
        defaults();
    }
    // Static so that the refusal loop can reset the settings that each case's lambda changes.
    static void defaults() { reactionPlotDefaults(); }
    // The plot state is torn down before the base fixture closes the windows.
    void TearDown() override {
        reactionPlotTearDown();
        ReactionWindowFixture::TearDown();
    }

    // Row 1 uses the database's default rate numbers. Row 2 is three-body with E 0. Row 3 has A 0.
    // Row 4, O + H2 = OH, is the invalid row in the refusal cases.
    RDB *openRates() {
        return open(reactionDatabase(QStringLiteral("rates.mdb"),
                                     {{{"O", "H2"}, {"H", "OH"}},
                                      {{"H", "O2", "M"}, {"HO2", "M"}, {{"A", 2.8e18}, {"n", -0.86}, {"E", 0.0}}},
                                      {{"O", "H2"}, {"H", "OH"}, {{"A", 0.0}}},
                                      {{"O", "H2"}, {"OH"}}}));
    }

    static QString reactionText(RDB *window, int row) {
        return window->reactionGrid().value(row, reactionColumn("Reaction")).toString();
    }

};

TEST_F(ReactionFunctionPlotTest, RowHeaderDoubleClickChartsTheLogarithmsAndCtrlAddsCurves) {
    RDB *window = openRates();
    ASSERT_NE(window, nullptr);
    ASSERT_GT(Globals::RGasCal, 0);
    doubleClickHeader(window, 1);
    PLOT *plot = temporaryChart();
    ASSERT_NE(plot, nullptr);
    ChartModel &model = plot->Pesgoa1->model();
    EXPECT_EQ(subsetLabels(model), QStringList({" R1, Log10 Kfor (cm^3/mol sec)", " R1, Log10  Krev (cm^3/mol sec)",
                                          "R1, Log10 Kc"}));
    ASSERT_EQ(model.Points(), 3);
    // Points run from 300 K in steps of 100 K, so p = 0, 1, 2 stand for 300, 400 and 500 K.
    for (int p = 0; p < 3; ++p) {
        const double T = 300 + 100 * p;
        // Kfor = 1E13·exp(−1000/(RGasCal·T)), so log10 Kfor = 13 − 1000/(RGasCal·T·ln 10). The
        // test relies on the default row having A 1E13, no temperature exponent and E 1000.
        const double kfor = std::log10(1e13 * std::exp(-1000 / (Globals::RGasCal * T)));
        const double kc = log10KcOH2(T);
        EXPECT_EQ(model.XDataII(0, p), T);
        EXPECT_NEAR(model.YDataII(0, p), kfor, 1e-9 * std::abs(kfor));
        // Krev = Kfor / Kc, so in logarithms the second curve is log10 Kfor − log10 Kc. Tolerances
        // are relative to the value.
        EXPECT_NEAR(model.YDataII(1, p), kfor - kc, 1e-9 * std::abs(kfor - kc));
        EXPECT_NEAR(model.YDataII(2, p), kc, 1e-9 * std::abs(kc));
    }
    const QString first = reactionText(window, 1);
    EXPECT_EQ(model.SubTitle, first);
    EXPECT_EQ(model.XAxisLabel, "Temperature (K)");
    EXPECT_EQ(model.GraphAnnotation(101).text, first);
    EXPECT_EQ(model.GraphAnnotation(102).text, "Empty");
    EXPECT_TRUE(Globals::TempChartOpen);

    // Ctrl held: the three-molecule reaction's curves join the open chart.
    Globals::RDB_CtrlKeyDown = true;
    doubleClickHeader(window, 2);
    EXPECT_EQ(temporaryChart(), plot);
    EXPECT_FALSE(Globals::RDB_CtrlKeyDown);
    // With three reactant molecules, Kfor's unit becomes cm^6/mol^2 sec. Kc keeps a cm^3/mol unit
    // because the moles change from 3 to 2.
    EXPECT_EQ(subsetLabels(model).mid(3), QStringList({" R2, Log10 Kfor (cm^6/mol^2 sec)",
                                                 " R2, Log10  Krev (cm^3/mol sec)", "R2, Log10 Kc (cm^3/mol)"}));
    // Once two reactions share the chart, the subtitle is blank and each reaction's text moves to
    // its subset notes.
    EXPECT_EQ(model.SubTitle, Globals::BlankTitle);
    EXPECT_EQ(model.subsetNotes(3), reactionText(window, 2));
    // Index 1 is 400 K. With E 0 the exponential is 1, so Kfor = 2.8E18·400^−0.86.
    const double kfor2 = std::log10(2.8e18 * std::pow(400.0, -0.86));
    EXPECT_NEAR(model.YDataII(3, 1), kfor2, 1e-9 * std::abs(kfor2));

    // Without Ctrl the next plot replaces the chart in the same window.
    doubleClickHeader(window, 2);
    EXPECT_EQ(temporaryChart(), plot);
    EXPECT_EQ(model.Subsets(), 3);
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
}

TEST_F(ReactionFunctionPlotTest, RefusedPlotsShowTheirMessageAndMakeNoChart) {
    RDB *window = openRates();
    ASSERT_NE(window, nullptr);
    struct Case {
        const char *name;
        int row;
        std::function<void()> settings;
        QStringList messages;
    } cases[] = {
        {"invalid row", 4, [] {}, {"The reaction is invalid, plot and numeric data cannot be created."}},
        {"zero A", 3, [] {},
         {"The pre-exponential factor A of the reaction is 0. Rate constants are shown as logarithms, so A must "
          "be greater than 0."}},
        {"grid beyond the point count", 1, [] { Globals::RDB_PlotTmax = 1e7, Globals::RDB_PlotTstep = 1; },
         {"The temperature grid from 300 K to 10000000 K in steps of 1 K has too many points. A chart or table "
          "has at most 32767 points: choose a larger step or a narrower range."}},
        {"low-pressure limit of a reaction without fall-off", 1,
         [] { Globals::RDB_PlotKfor = 0, Globals::RDB_PlotKrev = 0, Globals::RDB_PlotKeq = 0, Globals::RDB_PlotKforLow = 1; },
         {"The number of subsets is zero, plot cannot be created. Use the 'Plot and Numeric Data' menu to specify "
          "the functions."}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The defaults are restored before each case, so one case's settings cannot leak into the
        // next.
        defaults();
        c.settings();
        Prompt::Script::reset();
        doubleClickHeader(window, c.row);
        EXPECT_EQ(Prompt::Script::texts(), c.messages);
        EXPECT_EQ(temporaryChart(), nullptr);
        EXPECT_FALSE(Globals::TempChartOpen);
    }

    // Nothing asked for: the message, then the setup dialog.
    defaults();
    // With all three functions off the plot is refused, and the helper then expects the setup
    // dialog to follow.
    Globals::RDB_PlotKfor = 0, Globals::RDB_PlotKrev = 0, Globals::RDB_PlotKeq = 0;
    expectRefusalThenSetup([&] { doubleClickHeader(window, 1); }, "The number of subsets is zero, plot cannot be created.",
                           "RDB_GraphSetup");
}

TEST_F(ReactionFunctionPlotTest, NumericDataIsATextTableOfTheRateConstants) {
    RDB *window = openRates();
    ASSERT_NE(window, nullptr);
    // 300 to 400 K in steps of 100 gives exactly two table rows, at 300 and 400 K.
    Globals::RDB_PlotTmin = 300, Globals::RDB_PlotTmax = 400, Globals::RDB_PlotTstep = 100;
    window->GridEX1->setCurrentRow(1);
    QAction *item = window->item("NumDataLITE");
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    QTest::qWait(20);
    // Converts a logarithm back to the value, in the 0.00E+00 mask, right-justified to 12 columns.
    auto cell = [](double log10Value) {
        return Masks::format(std::pow(10.0, log10Value), "0.00E+00").rightJustified(12);
    };
    QStringList expected = {"  Thermodynamic Database:  " + Globals::ThermoPath,
                            "  Reaction Database:  " + window->DBstring(),
                            "",
                            "  " + reactionText(window, 1).trimmed(),
                            "      Temperature (K)",
                            "  1   Kfor (cm^3/mol sec)",
                            "  2   Krev (cm^3/mol sec)",
                            "  3   Kc",
                            " ",
                            "      T          Y1          Y2          Y3"};
    for (double T : {300.0, 400.0}) {
        const double kfor = std::log10(1e13 * std::exp(-1000 / (Globals::RGasCal * T)));
        // Each line is T in 10 columns, followed by the Kfor, Krev and Kc cells, in the order of
        // Y1 to Y3 in the heading.
        expected << Masks::format(T, "0.00").rightJustified(10) + cell(kfor) + cell(kfor - log10KcOH2(T)) +
                        cell(log10KcOH2(T));
    }
    expectNumericData(window->windowTitle() + "  Numeric Data", expected);
}

TEST_F(ReactionFunctionPlotTest, SetupOpensFromMenuAndToolbar) {
    RDB *window = openRates();
    ASSERT_NE(window, nullptr);
    // Both the menu item and the toolbar button must open the same setup dialog.
    expectEachOpens({window->item("PLOTMENUREAC"), toolbarButton("SETUP")}, "RDB_GraphSetup");
}

} // namespace
