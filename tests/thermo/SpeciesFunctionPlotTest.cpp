// The species functions of the THERMO window: the H, Cp and S chart of a double-clicked row
// header in either unit system, curves added with Ctrl held, the numeric table, and the refusals
// with their messages.

#include "TDBFixture.h"

#include "charts/ChartModel.h"
#include "charts/PLOT.h"
#include "charts/Pesgoa.h"
#include "common/widgets/ChartTextEditor.h"
#include "common/storage/Connection.h"
#include "support/FunctionPlotSupport.h"
#include "common/text/Masks.h"
#include "documents/RES_ShowFile.h"
#include "search/TDB_FindSelect.h"
#include "thermo/window/TDB_InputForm.h"
#include "functions/GriSpecies.h"
#include "support/ChartMouse.h"
#include "support/GriThermo.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QTextEdit>
#include <QLineEdit>
#include <QMap>
#include <QRegularExpression>
#include <cmath>

namespace {

using namespace FunctionPlotSupport;

using GriSpecies::Nasa;
using GriSpecies::nasa;

class SpeciesFunctionPlotTest : public TDBFixture {
protected:
    void SetUp() override {
        TDBFixture::SetUp();
        defaults();
    }
    static void defaults() {
        Globals::TDB_PlotH = 1, Globals::TDB_PlotCp = 1, Globals::TDB_PlotS = 1;
        Globals::TDB_PlotTmin = 300, Globals::TDB_PlotTmax = 2500, Globals::TDB_PlotTstep = 1100;
        Globals::TDB_PlotSI = true;
        Globals::CtrlKeyDown = false;
        Globals::TempChartOpen = false;
    }
    void TearDown() override {
        closeChartsAndTexts();
        defaults();
        Globals::TDB_PlotTmax = 4000, Globals::TDB_PlotTstep = 100;
        TDBFixture::TearDown();
    }

    TDB *openGri() { return open(griThermoWithCation(*program, QStringLiteral("GRI30.mdb"))); }

    static int rowOf(TDB *window, const QString &species) { return int(names(window).indexOf(species)) + 1; }

    // The three curves of species from subset first on, in units of R.
    static void expectCurves(const ChartModel &model, int first, const QString &species, double R) {
        for (int p = 0; p < 3; ++p) {
            const double T = 300 + 1100 * p;
            const Nasa n = nasa(species, T);
            const double expected[3] = {n.hrt * T * R * 0.001, n.cpr * R, n.sr * R};
            for (int f = 0; f < 3; ++f) {
                SCOPED_TRACE(species.toStdString() + " " + std::to_string(T) + " function " + std::to_string(f));
                EXPECT_EQ(model.XDataII(first + f, p), T);
                EXPECT_NEAR(model.YDataII(first + f, p), expected[f], 1e-9 * std::abs(expected[f]));
            }
        }
    }
};

TEST_F(SpeciesFunctionPlotTest, RowHeaderDoubleClickChartsHCpSAndCtrlAddsCurves) {
    TDB *window = openGri();
    ASSERT_NE(window, nullptr);
    ASSERT_GT(Globals::RGasJ, 0);
    ASSERT_GT(Globals::RGasCal, 0);
    Prompt::Script::reset();
    doubleClickHeader(window, rowOf(window, "H2O"));
    PLOT *plot = temporaryChart();
    ASSERT_NE(plot, nullptr);
    ChartModel &model = plot->Pesgoa1->model();
    EXPECT_EQ(subsetLabels(model), QStringList({"H2O, H (kJ/mol)", "H2O, Cp (J/K mol)", "H2O, S (J/K mol)"}));
    ASSERT_EQ(model.Points(), 3);
    expectCurves(model, 0, "H2O", Globals::RGasJ);
    EXPECT_EQ(model.SubTitle, "H2O");
    EXPECT_EQ(model.XAxisLabel, "Temperature (K)");
    EXPECT_EQ(model.GraphAnnotation(101).text, "Empty");
    EXPECT_TRUE(Globals::TempChartOpen);

    // Ctrl held, calorie units: OH joins the open chart.
    Globals::TDB_PlotSI = false;
    Globals::CtrlKeyDown = true;
    doubleClickHeader(window, rowOf(window, "OH"));
    EXPECT_EQ(temporaryChart(), plot);
    EXPECT_FALSE(Globals::CtrlKeyDown);
    EXPECT_EQ(subsetLabels(model).mid(3), QStringList({"OH, H (kcal/mol)", "OH, Cp (cal/K mol)", "OH, S (cal/K mol)"}));
    expectCurves(model, 3, "OH", Globals::RGasCal);
    EXPECT_EQ(model.SubTitle, Globals::BlankTitle);

    // Only Cp, without Ctrl: a new chart in the same window.
    Globals::TDB_PlotH = 0, Globals::TDB_PlotS = 0;
    doubleClickHeader(window, rowOf(window, "O2"));
    EXPECT_EQ(temporaryChart(), plot);
    EXPECT_EQ(subsetLabels(model), QStringList({"O2, Cp (cal/K mol)"}));
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
}

TEST_F(SpeciesFunctionPlotTest, ClickedCurvePointOpensItsLabelAndADoubleClickSelectsTheCurve) {
    TDB *window = openGri();
    ASSERT_NE(window, nullptr);
    doubleClickHeader(window, rowOf(window, "H2O"));
    PLOT *plot = temporaryChart();
    ASSERT_NE(plot, nullptr);
    QTest::qWait(20);
    Pesgoa *chart = plot->Pesgoa1;
    ChartModel &model = chart->model();
    const QPoint point = ChartMouse::pixelOf(chart, 1400, model.YDataII(1, 1));
    ASSERT_EQ(chart->hotSpotAt(point).kind, Pesgoa::PointHotSpot);
    ASSERT_EQ(chart->hotSpotAt(point).subset, 1);
    Prompt::Script::reset();

    // A click puts the cursor on the point and opens the curve's label, without a message; the
    // ten-to-the-power line of a temperature says it is out of range.
    ChartMouse::click(chart, point);
    EXPECT_EQ(Prompt::Script::texts(), QStringList());
    EXPECT_EQ(main->chartTextEditor->kind(), "SubSet Label");
    EXPECT_EQ(main->chartTextEditor->text(), "H2O, Cp (J/K mol)");
    EXPECT_EQ(plot->Text3->text(), "X = 1.40E+03");
    EXPECT_EQ(plot->Combo1->itemText(1), "10^X = out of range");
    EXPECT_FALSE(chart->zoomed());

    // A press whose release a message box took leaves no drag behind: the next click, on the
    // legend, does not zoom.
    ChartMouse::mouse(chart, QEvent::MouseButtonPress, point);
    const QPoint legend = chart->legendEntryRect(2).center();
    ChartMouse::move(chart, legend);
    ChartMouse::click(chart, legend);
    EXPECT_FALSE(chart->zoomed());
    EXPECT_EQ(main->chartTextEditor->text(), "H2O, S (J/K mol)");

    // A double-click selects the curve: the selection colour, Copy and Delete, and the copy.
    const long colour = model.SubsetColors(1);
    ChartMouse::doubleClick(chart, point);
    EXPECT_EQ(Prompt::Script::texts(), QStringList());
    ASSERT_TRUE(plot->SubsetSelected);
    EXPECT_EQ(model.SubsetColors(1), TrmRecord::numeric(Globals::SelSubsetColor).value_or(-1));
    ASSERT_TRUE(plot->item("SAVESUBSET")->isEnabled());
    EXPECT_TRUE(plot->item("DELETESUBSET")->isEnabled());
    plot->item("SAVESUBSET")->trigger();
    const QStringList copied = QApplication::clipboard()->text().split("\r\n");
    ASSERT_GT(copied.size(), 3);
    EXPECT_EQ(copied[2], "\"Temperature (K)\",\"H2O, Cp (J/K mol)\",\"\"");
    EXPECT_EQ(model.SubsetColors(1), colour);
}

TEST_F(SpeciesFunctionPlotTest, NumericDataWritesAllThreeFunctions) {
    TDB *window = openGri();
    ASSERT_NE(window, nullptr);
    Globals::TDB_PlotH = 0; // the table has all three whatever the chart settings
    Globals::TDB_PlotSI = false;
    Globals::TDB_PlotTmin = 300, Globals::TDB_PlotTmax = 400, Globals::TDB_PlotTstep = 100;
    const int row = rowOf(window, "H2O");
    window->GridEX1->setCurrentRow(row);
    for (const char *name : {"TDBNUMERDATA", "POPNUMDATA"}) {
        SCOPED_TRACE(name);
        QAction *item = window->item(name);
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        QTest::qWait(20);
        QStringList expected = {
            "  Thermodynamic Database:  " + Globals::ThermoPath, "",
            "  Species: H2O,  Molecular Formula: " + window->gridValue(row, 5).toString() +
                ",  Molecular Weight: " + window->gridValue(row, 21).toString(),
            "      T(K)     H (kcal/mol)   Cp (cal/K mol)    S (cal/K mol)"};
        for (double T : {300.0, 400.0}) {
            const Nasa n = nasa("H2O", T);
            const double R = Globals::RGasCal;
            QString line = Masks::format(T, "0.00").rightJustified(10);
            for (double v : {n.hrt * T * R * 0.001, n.cpr * R, n.sr * R})
                line += Masks::format(v, "0.000").rightJustified(17);
            expected << line;
        }
        expectNumericData(window->windowTitle() + "  Numeric Data", expected);
        closeChartsAndTexts();
        QTest::qWait(5);
    }
}

TEST_F(SpeciesFunctionPlotTest, RefusedPlotsShowTheirMessageAndMakeNothing) {
    TDB *window = open(makeDatabase("Z.mdb", {{"H2", {2, 0, 0, 0, 0}},
                                             {"O2", {0, 2, 0, 0, 0}, 0, 300.0, 5000.0, 1000.0, false}}));
    ASSERT_NE(window, nullptr);
    struct Case {
        const char *name;
        int row;
        bool numeric;
        std::function<void()> settings;
        QStringList messages;
    } cases[] = {
        {"no coefficients, chart", 2, false, [] {},
         {"In the current species, all polynomial coefficients are zero. Plot cannot be created."}},
        {"no coefficients, table", 2, true, [] {},
         {"In the current species, all polynomial coefficients are zero. Numeric data cannot be created."}},
        {"grid beyond the point count", 1, false, [] { Globals::TDB_PlotTmax = 1e7, Globals::TDB_PlotTstep = 1; },
         {"The temperature grid from 300 K to 10000000 K in steps of 1 K has too many points. A chart or table "
          "has at most 32767 points: choose a larger step or a narrower range."}},
        {"zero step, table", 1, true, [] { Globals::TDB_PlotTstep = 0; },
         {"The temperature grid from 300 K to 2500 K has a step of 0 K. The step must be a number greater than "
          "0 K."}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        defaults();
        c.settings();
        Prompt::Script::reset();
        window->GridEX1->setCurrentRow(c.row);
        if (c.numeric)
            window->item("TDBNUMERDATA")->trigger();
        else
            doubleClickHeader(window, c.row);
        QTest::qWait(10);
        EXPECT_EQ(Prompt::Script::texts(), c.messages);
        EXPECT_EQ(temporaryChart(), nullptr);
        EXPECT_TRUE(MainWindowServices::documentWindows<RES_ShowFile>().isEmpty());
    }

    // Nothing asked for: the message, then the setup dialog.
    defaults();
    Globals::TDB_PlotH = 0, Globals::TDB_PlotCp = 0, Globals::TDB_PlotS = 0;
    expectRefusalThenSetup([&] { doubleClickHeader(window, 1); }, "The number of subsets is zero. The plot cannot be created.",
                           "TDB_GraphSetup");
}

TEST_F(SpeciesFunctionPlotTest, SetupOpensFromMenuAndToolbar) {
    TDB *window = openGri();
    ASSERT_NE(window, nullptr);
    expectEachOpens({window->item("PLOTMENU"), TDB::button("SETUP")}, "TDB_GraphSetup");
}

// The setup dialog closes the find dialog, which would act on a table the settings do not touch,
// and leaves the species input window open.
TEST_F(SpeciesFunctionPlotTest, SetupClosesTheFindDialogAndKeepsTheInputWindow) {
    TDB *window = openGri();
    ASSERT_NE(window, nullptr);
    window->GridEX1->setCurrentRow(1);
    window->item("THERMOINPUTFORM")->trigger();
    QTest::qWait(5);
    window->FindSp();
    ASSERT_NE(TDB_InputForm::instance(), nullptr);
    ASSERT_NE(TDB_FindSelect::instance(), nullptr);
    expectEachOpens({window->item("PLOTMENU")}, "TDB_GraphSetup");
    EXPECT_EQ(TDB_FindSelect::instance(), nullptr);
    ASSERT_NE(TDB_InputForm::instance(), nullptr);
    EXPECT_TRUE(TDB_InputForm::instance()->isVisible());
    TDB_InputForm::unload();
}

// A species without the upper range: the points above its common temperature have no value, and
// the chart keeps their temperatures.
TEST_F(SpeciesFunctionPlotTest, MissingValuesKeepTheirTemperatures) {
    const QString path = makeDatabase("Lower.mdb", {{"H2", {2, 0, 0, 0, 0}}});
    {
        Connection db(path);
        db.execute("UPDATE [Trm] SET A1 = 0, A2 = 0, A3 = 0, A4 = 0, A5 = 0, A6 = 0, A7 = 0", {});
    }
    TDB *window = open(path);
    ASSERT_NE(window, nullptr);
    Globals::TDB_PlotH = 0, Globals::TDB_PlotS = 0;
    doubleClickHeader(window, 1);
    PLOT *plot = temporaryChart();
    ASSERT_NE(plot, nullptr);
    const ChartModel &model = plot->Pesgoa1->model();
    ASSERT_EQ(model.Points(), 3);
    EXPECT_EQ(model.XDataII(0, 0), 300);
    EXPECT_GT(model.YDataII(0, 0), 0);
    for (int p = 1; p < 3; ++p) {
        EXPECT_EQ(model.XDataII(0, p), 300 + 1100 * p) << p;
        EXPECT_EQ(model.YDataII(0, p), -99999) << p;
    }
}

// The table marks the rows beyond the species' own temperature range and says why under it.
TEST_F(SpeciesFunctionPlotTest, TableMarksRowsOutsideTheSpeciesRange) {
    TDB *window = open(makeDatabase("Range.mdb", {{"H2", {2, 0, 0, 0, 0}, 0, 300.0, 3500.0, 1000.0}}));
    ASSERT_NE(window, nullptr);
    Globals::TDB_PlotTmin = 200, Globals::TDB_PlotTmax = 4000, Globals::TDB_PlotTstep = 1900;
    window->GridEX1->setCurrentRow(1);
    window->item("TDBNUMERDATA")->trigger();
    QTest::qWait(20);
    const QList<RES_ShowFile *> texts = MainWindowServices::documentWindows<RES_ShowFile>();
    ASSERT_EQ(texts.size(), 1);
    QStringList lines = texts[0]->RichTextBox1->toPlainText().split('\n');
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    ASSERT_GE(lines.size(), 10);
    const QStringList rows = lines.mid(5, 3);
    EXPECT_TRUE(rows[0].startsWith("    200.00") && rows[0].endsWith("   *")) << rows[0].toStdString();
    EXPECT_TRUE(rows[1].startsWith("   2100.00") && !rows[1].endsWith("*")) << rows[1].toStdString();
    EXPECT_TRUE(rows[2].startsWith("   4000.00") && rows[2].endsWith("   *")) << rows[2].toStdString();
    EXPECT_EQ(lines.mid(8), QStringList({"", "  *  outside the temperature range of the species, 300 K to 3500 K"}));
}

} // namespace

// The table's window is the one its own open makes: a user's "TmpPlot.txt" in another folder keeps its
// caption and text, and the table of the same caption shown before takes the new table, so that one
// caption never stands over two different tables.
TEST_F(SpeciesFunctionPlotTest, NumericDataCaptionsOnlyTheWindowItOpens) {
    TDB *window = openGri();
    ASSERT_NE(window, nullptr);
    Globals::TDB_PlotTmin = 300, Globals::TDB_PlotTmax = 400, Globals::TDB_PlotTstep = 100;
    const QString userFile = program->file("mine/TmpPlot.txt");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(userFile).path()));
    TempProgram::writeAll(userFile, "my table\r\n");
    main->openDocument(userFile);
    QList<RES_ShowFile *> texts = MainWindowServices::documentWindows<RES_ShowFile>();
    ASSERT_EQ(texts.size(), 1);
    QPointer<RES_ShowFile> users = texts[0];
    ASSERT_EQ(users->windowTitle(), "TmpPlot.txt");

    const QString caption = window->windowTitle() + "  Numeric Data";
    for (const char *species : {"H2O", "O2"}) {
        SCOPED_TRACE(species);
        window->GridEX1->setCurrentRow(rowOf(window, species));
        window->item("TDBNUMERDATA")->trigger();
        QTest::qWait(20);
        ASSERT_FALSE(users.isNull());
        EXPECT_EQ(users->windowTitle(), "TmpPlot.txt");
        EXPECT_EQ(users->RichTextBox1->toPlainText(), "my table\n");
        QStringList shown;
        QStringList speciesLines;
        for (RES_ShowFile *text : MainWindowServices::documentWindows<RES_ShowFile>())
            if (text != users) {
                shown << text->windowTitle();
                speciesLines << text->RichTextBox1->toPlainText().split('\n').value(3).section(',', 0, 0);
            }
        EXPECT_EQ(shown, QStringList{caption});
        EXPECT_EQ(speciesLines, QStringList{QString("  Species: ") + species});
    }
    closeChartsAndTexts();
}

// The chart and the numeric table of a row follow it through an edit of a coefficient and a
// rename, a second Numeric Data takes the one window of that caption, and at the row's end (its
// deletion, its window's close) both keep their numbers and say which row they show as it was.
class SpeciesFunctionFollowTest : public SpeciesFunctionPlotTest {
protected:
    // The text windows open, by caption.
    static QMap<QString, QStringList> texts() {
        QMap<QString, QStringList> all;
        for (RES_ShowFile *text : MainWindowServices::documentWindows<RES_ShowFile>())
            all.insert(text->windowTitle(), text->RichTextBox1->toPlainText().split('\n'));
        return all;
    }
    // The chart of the row (its header double-clicked), and then its numeric table.
    static PLOT *chartAndTable(TDB *window, int row) {
        doubleClickHeader(window, row);
        PLOT *plot = temporaryChart();
        window->GridEX1->setCurrentRow(row);
        window->item("TDBNUMERDATA")->trigger();
        QTest::qWait(20);
        return plot;
    }
    // GRI30.mdb open, and H2O's chart and numeric table.
    struct H2OChart {
        TDB *window = nullptr;
        int row = 0;
        PLOT *plot = nullptr;
    };
    void openH2OChartAndTable(H2OChart &opened) {
        opened.window = openGri();
        ASSERT_NE(opened.window, nullptr);
        opened.row = rowOf(opened.window, "H2O");
        opened.plot = chartAndTable(opened.window, opened.row);
        ASSERT_NE(opened.plot, nullptr);
    }
    // The table line at T for H/RT, Cp/R and S/R shifted by a raised A8 (a1 of the lower range).
    static QString tableLine(const QString &species, double T, double a8Raise) {
        const Nasa n = nasa(species, T);
        const double R = Globals::RGasJ;
        QString line = Masks::format(T, "0.00").rightJustified(10);
        for (double v : {(n.hrt + a8Raise) * T * R * 0.001, (n.cpr + a8Raise) * R, (n.sr + a8Raise * std::log(T)) * R})
            line += Masks::format(v, "0.000").rightJustified(17);
        return line;
    }
};

TEST_F(SpeciesFunctionFollowTest, ChartAndTableFollowAnEditAndARenameOfTheirRow) {
    H2OChart h2o;
    ASSERT_NO_FATAL_FAILURE(openH2OChartAndTable(h2o));
    TDB *window = h2o.window;
    const int row = h2o.row;
    ChartModel &model = h2o.plot->Pesgoa1->model();
    const QString caption = window->windowTitle() + "  Numeric Data";
    ASSERT_EQ(texts().keys(), QStringList{caption});
    EXPECT_EQ(texts()[caption][5], tableLine("H2O", 300, 0));
    Prompt::Script::reset();

    // A8 one higher: Cp/R at 300 K (lower range) grows by 1, at 1400 K (upper range) stays.
    const double a8 = window->gridValue(row, 13).toDouble();
    editCell(window, row, "A8", a8 + 1);
    QTest::qWait(20);
    EXPECT_NEAR(model.YDataII(1, 0), (nasa("H2O", 300).cpr + 1) * Globals::RGasJ, 1e-9);
    EXPECT_NEAR(model.YDataII(1, 1), nasa("H2O", 1400).cpr * Globals::RGasJ, 1e-9);
    EXPECT_EQ(texts()[caption][5], tableLine("H2O", 300, 1));

    // Numeric Data again: the one window of the caption, with the same numbers.
    window->GridEX1->setCurrentRow(row);
    window->item("TDBNUMERDATA")->trigger();
    QTest::qWait(20);
    ASSERT_EQ(texts().keys(), QStringList{caption});
    EXPECT_EQ(texts()[caption][5], tableLine("H2O", 300, 1));

    // Renamed: the labels, the subtitle and the table name the new name.
    editCell(window, row, "Species", "H2OX");
    QTest::qWait(20);
    EXPECT_EQ(subsetLabels(model), QStringList({"H2OX, H (kJ/mol)", "H2OX, Cp (J/K mol)", "H2OX, S (J/K mol)"}));
    EXPECT_EQ(model.SubTitle, "H2OX");
    EXPECT_TRUE(texts()[caption][3].startsWith("  Species: H2OX,  ")) << texts()[caption][3].toStdString();
    EXPECT_EQ(texts()[caption][5], tableLine("H2O", 300, 1));
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
}

TEST_F(SpeciesFunctionFollowTest, AtTheEndOfTheirRowChartAndTableSayWhichRowTheyShowAsItWas) {
    struct Case {
        const char *name;
        std::function<void(TDB *, int)> end;
        QString mark; // a pattern after "H2O as it was "
    } cases[] = {
        {"deleted",
         [](TDB *window, int row) {
             window->GridEX1->setCurrentRow(row);
             window->item("DELETEROW")->trigger();
         },
         "before its deletion"},
        {"an edit with no result",
         [](TDB *window, int row) {
             for (int a = 1; a <= 14; ++a)
                 editCell(window, row, "A" + QString::number(a), 0.0);
         },
         "before the edit at \\d\\d:\\d\\d:\\d\\d"},
        {"window closed",
         [](TDB *window, int) { window->unloadWindow(); },
         "when GRI30.mdb closed"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        H2OChart h2o;
        ASSERT_NO_FATAL_FAILURE(openH2OChartAndTable(h2o));
        TDB *window = h2o.window;
        const int row = h2o.row;
        ChartModel &model = h2o.plot->Pesgoa1->model();
        const double cp = model.YDataII(1, 0);
        const QString caption = window->windowTitle() + "  Numeric Data";
        const QStringList table = texts()[caption];

        c.end(window, row);
        if (TDB::instance())
            settle(window);
        const QString name = "H2O as it was " + c.mark;
        // A closed window is heard of once its deletion has run, which a busy machine delays.
        (void)QTest::qWaitFor([&] { return QRegularExpression("^" + name + "$").match(model.SubTitle).hasMatch(); });
        const QStringList labels = subsetLabels(model);
        ASSERT_EQ(labels.size(), 3);
        EXPECT_TRUE(QRegularExpression("^" + name + ", Cp \\(J/K mol\\)$").match(labels[1]).hasMatch())
            << labels[1].toStdString();
        EXPECT_TRUE(QRegularExpression("^" + name + "$").match(model.SubTitle).hasMatch()) << model.SubTitle.toStdString();
        EXPECT_EQ(model.YDataII(1, 0), cp);
        const QMap<QString, QStringList> now = texts();
        ASSERT_EQ(now.size(), 1);
        EXPECT_TRUE(QRegularExpression("^" + QRegularExpression::escape(caption) + "  \\(" + name + "\\)$")
                        .match(now.firstKey())
                        .hasMatch())
            << now.firstKey().toStdString();
        EXPECT_EQ(now.first(), table);
        closeChartsAndTexts();
        if (TDB *open = TDB::instance()) {
            Prompt::Script::answer(Prompt::No);
            open->unloadWindow();
            Prompt::Script::reset();
        }
        QTest::qWait(5);
    }
}

namespace {

// Curves added with Ctrl on a grid of more temperatures widen the chart, and the shorter curves
// of the first row end in empty points: each row's curves still follow that row alone.
TEST_F(SpeciesFunctionFollowTest, CurvesOfTwoRowsOnAWidenedChartEachFollowTheirOwnRow) {
    TDB *window = openGri();
    ASSERT_NE(window, nullptr);
    doubleClickHeader(window, rowOf(window, "H2O"));
    PLOT *plot = temporaryChart();
    ASSERT_NE(plot, nullptr);
    ChartModel &model = plot->Pesgoa1->model();
    Globals::TDB_PlotTmax = 3600;
    Globals::CtrlKeyDown = true;
    doubleClickHeader(window, rowOf(window, "O2"));
    ASSERT_EQ(temporaryChart(), plot);
    ASSERT_EQ(model.Points(), 4);
    ASSERT_EQ(model.Subsets(), 6);
    const double R = Globals::RGasJ;
    const double o2Cp = model.YDataII(4, 0);
    EXPECT_NEAR(o2Cp, nasa("O2", 300).cpr * R, 1e-9);
    EXPECT_EQ(model.YDataII(1, 3), ChartModel::PlotNullValue);

    struct Case {
        const char *name;
        std::function<void()> edit;
        double h2oCp300;
        double o2Cp300;
        QStringList labels;
    } cases[] = {
        {"H2O's A8 one higher",
         [&] {
             const int row = rowOf(window, "H2O");
             editCell(window, row, "A8", window->gridValue(row, 13).toDouble() + 1);
         },
         (nasa("H2O", 300).cpr + 1) * R, o2Cp,
         {"H2O, H (kJ/mol)", "H2O, Cp (J/K mol)", "H2O, S (J/K mol)", "O2, H (kJ/mol)", "O2, Cp (J/K mol)",
          "O2, S (J/K mol)"}},
        {"O2 renamed O2X",
         [&] { editCell(window, rowOf(window, "O2"), "Species", "O2X"); },
         (nasa("H2O", 300).cpr + 1) * R, o2Cp,
         {"H2O, H (kJ/mol)", "H2O, Cp (J/K mol)", "H2O, S (J/K mol)", "O2X, H (kJ/mol)", "O2X, Cp (J/K mol)",
          "O2X, S (J/K mol)"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.edit();
        QTest::qWait(20);
        EXPECT_NEAR(model.YDataII(1, 0), c.h2oCp300, 1e-9);
        EXPECT_EQ(model.YDataII(1, 3), ChartModel::PlotNullValue);
        EXPECT_EQ(model.XDataII(1, 3), ChartModel::PlotNullValue);
        EXPECT_NEAR(model.YDataII(4, 0), c.o2Cp300, 1e-9);
        EXPECT_EQ(model.XDataII(4, 3), 3600);
        EXPECT_EQ(subsetLabels(model), c.labels);
    }
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
}

} // namespace

namespace {

// Every door that moves, adds or rewrites rows: H2O's chart and numeric table go on following H2O
// (an edit of H2O's A8 reaches both, and they go on naming H2O), and a row current before a door
// that only reorders or rewrites the table is current after it.
TEST_F(SpeciesFunctionFollowTest, ChartAndTableFollowTheirRowThroughEveryDoorThatMovesOrRewritesRows) {
    const QString hx = QStringList{
        "HX                TPIS78H   2               G   200.000  3500.000  1000.000    1",
        " 3.33727920E+00-4.94024731E-05 4.99456778E-07-1.79566394E-10 2.00255376E-14    2",
        "-9.50158922E+02-3.20502331E+00 2.34433112E+00 7.98052075E-03-1.94781510E-05    3",
        " 2.01572094E-08-7.37611761E-12-9.17935173E+02 6.83010238E-01                   4"}.join("\r\n");
    const auto paste = [](TDB *window, int row) {
        window->GridEX1->setCurrentRow(row);
        window->item("TDB_PASTE")->trigger();
    };
    struct Case {
        const char *door;
        std::function<void(TDB *)> run;
        QString currentAfter; // the species current after the door; empty: not asked
        QStringList asked = {}; // the questions the door asks
    } cases[] = {
        {"a record pasted with row 1 current",
         [&](TDB *window) {
             QGuiApplication::clipboard()->setText(hx);
             paste(window, 1);
         },
         "HX"},
        {"Insert New Row with row 1 current",
         [](TDB *window) {
             window->GridEX1->setCurrentRow(1);
             window->item("ADDROW")->trigger();
         },
         "NEW<"},
        {"row 1 cut and pasted at the end",
         [&](TDB *window) {
             window->GridEX1->clearSelection();
             window->GridEX1->setCurrentRow(1);
             window->GridEX1->setRowSelected(1, true);
             TDB::button("CUT_TDB")->trigger();
             settle(window);
             paste(window, window->gridRowCount());
         },
         ""},
        {"a paste undone",
         [&](TDB *window) {
             QGuiApplication::clipboard()->setText(hx);
             paste(window, 1);
             settle(window);
             TDB::button("TDB_UNDOPST")->trigger();
         },
         ""},
        // The undo makes the row current before the paste current again, the grid sorted since.
        {"a paste undone after a sort by name",
         [&](TDB *window) {
             QGuiApplication::clipboard()->setText(hx);
             paste(window, rowOf(window, "H2O"));
             settle(window);
             emit window->GridEX1->headerClicked(3);
             settle(window);
             window->GridEX1->setCurrentRow(1);
             TDB::button("TDB_UNDOPST")->trigger();
         },
         "H2O"},
        {"Renumber after a sort by name",
         [](TDB *window) {
             emit window->GridEX1->headerClicked(3);
             settle(window);
             window->GridEX1->setCurrentRow(rowOf(window, "H2O"));
             window->item("TDBRENUMB")->trigger();
         },
         "H2O"},
        {"Replace with Saved Copy after a paste",
         [&](TDB *window) {
             QGuiApplication::clipboard()->setText(hx);
             paste(window, 1);
             settle(window);
             window->GridEX1->setCurrentRow(rowOf(window, "H2O"));
             Prompt::Script::answer(Prompt::Yes);
             window->item("REPLCOPY")->trigger();
         },
         "H2O",
         {"Do you want to replace the THERMO database with saved copy?"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.door);
        H2OChart h2o;
        ASSERT_NO_FATAL_FAILURE(openH2OChartAndTable(h2o));
        TDB *window = h2o.window;
        ChartModel &model = h2o.plot->Pesgoa1->model();
        const QString caption = window->windowTitle() + "  Numeric Data";
        Prompt::Script::reset();

        c.run(window);
        settle(window);
        QTest::qWait(20);
        EXPECT_EQ(Prompt::Script::texts(), c.asked);
        Prompt::Script::reset();
        if (!c.currentAfter.isEmpty()) {
            ASSERT_GT(window->GridEX1->currentRow(), 0);
            EXPECT_EQ(window->gridValue(window->GridEX1->currentRow(), 3).toString(), c.currentAfter);
        }
        const int row = rowOf(window, "H2O");
        ASSERT_GT(row, 0);
        editCell(window, row, "A8", window->gridValue(row, 13).toDouble() + 1);
        QTest::qWait(20);
        EXPECT_EQ(model.SubTitle, "H2O");
        EXPECT_EQ(subsetLabels(model), QStringList({"H2O, H (kJ/mol)", "H2O, Cp (J/K mol)", "H2O, S (J/K mol)"}));
        EXPECT_NEAR(model.YDataII(1, 0), (nasa("H2O", 300).cpr + 1) * Globals::RGasJ, 1e-9);
        ASSERT_EQ(texts().keys(), QStringList{caption});
        EXPECT_TRUE(texts()[caption][3].startsWith("  Species: H2O,  ")) << texts()[caption][3].toStdString();
        EXPECT_EQ(texts()[caption][5], tableLine("H2O", 300, 1));
        EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();

        closeChartsAndTexts();
        if (TDB *open = TDB::instance()) {
            Prompt::Script::answer(Prompt::No);
            open->unloadWindow();
            Prompt::Script::reset();
        }
        QTest::qWait(5);
    }
}

// Two rows of the same numbers on one chart (H2O copied and pasted, the copy renamed H2OX, its
// curves added by a Ctrl double-click): an edit of one reaches its own curves alone. A curve
// copied inside the chart keeps the numbers it was copied with; a curve cut and pasted back goes
// on following its row.
TEST_F(SpeciesFunctionFollowTest, CurvesAreKnownByTheirRowNotByTheirNumbers) {
    TDB *window = openGri();
    ASSERT_NE(window, nullptr);
    // H2O copied, pasted at the end and the copy renamed H2OX.
    const int h2oRow = rowOf(window, "H2O");
    window->GridEX1->clearSelection();
    window->GridEX1->setCurrentRow(h2oRow);
    window->GridEX1->setRowSelected(h2oRow, true);
    TDB::button("COPY_TDB")->trigger();
    settle(window);
    window->GridEX1->setCurrentRow(window->gridRowCount());
    window->item("TDB_PASTE")->trigger();
    settle(window);
    editCell(window, window->gridRowCount(), "Species", "H2OX");
    settle(window);
    ASSERT_EQ(names(window).count("H2O"), 1);
    ASSERT_GT(rowOf(window, "H2OX"), 0);

    doubleClickHeader(window, rowOf(window, "H2O"));
    PLOT *plot = temporaryChart();
    ASSERT_NE(plot, nullptr);
    Globals::CtrlKeyDown = true;
    doubleClickHeader(window, rowOf(window, "H2OX"));
    Globals::CtrlKeyDown = false;
    ASSERT_EQ(temporaryChart(), plot);
    ChartModel &model = plot->Pesgoa1->model();
    ASSERT_EQ(model.Subsets(), 6);
    const double R = Globals::RGasJ;
    const double cp = nasa("H2O", 300).cpr * R;

    // H2O's Cp curve copied inside the chart and relabelled "before".
    plot->SelectedSubset = 1;
    plot->SubsetSelected = true;
    plot->SAVESS();
    plot->PASTESS();
    ASSERT_EQ(model.Subsets(), 7);
    model.setSubsetLabels(6, "before");
    // H2OX's Cp curve cut and pasted back: it stands last now.
    plot->SelectedSubset = 4;
    plot->SubsetSelected = true;
    plot->CUTSS();
    plot->PASTESS();
    ASSERT_EQ(model.Subsets(), 7);
    ASSERT_EQ(model.SubsetLabels(6), "H2OX, Cp (J/K mol)");

    const int h2ox = rowOf(window, "H2OX");
    editCell(window, h2ox, "A8", window->gridValue(h2ox, 13).toDouble() + 0.5);
    QTest::qWait(20);
    EXPECT_NEAR(model.YDataII(1, 0), cp, 1e-9);
    EXPECT_EQ(model.SubsetLabels(1), "H2O, Cp (J/K mol)");
    EXPECT_NEAR(model.YDataII(5, 0), cp, 1e-9);
    EXPECT_EQ(model.SubsetLabels(5), "before");
    EXPECT_NEAR(model.YDataII(6, 0), cp + 0.5 * R, 1e-9);

    // H2O's own edit reaches its curve, not the copy that was made of it.
    editCell(window, rowOf(window, "H2O"), "A8", window->gridValue(rowOf(window, "H2O"), 13).toDouble() + 1);
    QTest::qWait(20);
    EXPECT_NEAR(model.YDataII(1, 0), cp + R, 1e-9);
    EXPECT_NEAR(model.YDataII(5, 0), cp, 1e-9);
    EXPECT_NEAR(model.YDataII(6, 0), cp + 0.5 * R, 1e-9);
}

// An edit that gives no result is said, and the next edit that gives one is followed again.
TEST_F(SpeciesFunctionFollowTest, AfterAnEditWithNoResultChartAndTableFollowTheNextEdit) {
    H2OChart h2o;
    ASSERT_NO_FATAL_FAILURE(openH2OChartAndTable(h2o));
    TDB *window = h2o.window;
    const int row = h2o.row;
    ChartModel &model = h2o.plot->Pesgoa1->model();
    const QString caption = window->windowTitle() + "  Numeric Data";
    QList<double> coefficients;
    for (int a = 1; a <= 14; ++a)
        coefficients << window->gridValue(row, window->GridEX1->columnNumber("A" + QString::number(a))).toDouble();
    for (int a = 1; a <= 14; ++a)
        editCell(window, row, "A" + QString::number(a), 0.0);
    QTest::qWait(20);
    EXPECT_TRUE(model.SubTitle.startsWith("H2O as it was before the edit at ")) << model.SubTitle.toStdString();
    ASSERT_EQ(texts().size(), 1);
    EXPECT_TRUE(texts().firstKey().startsWith(caption + "  (H2O as it was ")) << texts().firstKey().toStdString();

    for (int a = 1; a <= 14; ++a)
        editCell(window, row, "A" + QString::number(a), coefficients[a - 1] + (a == 8 ? 1 : 0));
    QTest::qWait(20);
    EXPECT_EQ(model.SubTitle, "H2O");
    EXPECT_EQ(subsetLabels(model), QStringList({"H2O, H (kJ/mol)", "H2O, Cp (J/K mol)", "H2O, S (J/K mol)"}));
    EXPECT_NEAR(model.YDataII(1, 0), (nasa("H2O", 300).cpr + 1) * Globals::RGasJ, 1e-9);
    ASSERT_EQ(texts().keys(), QStringList{caption});
    EXPECT_EQ(texts()[caption][5], tableLine("H2O", 300, 1));
}

} // namespace
