// A reaction's chart and numeric table follow their row: a new A, the row made another reaction,
// and at the row's deletion they keep their numbers and name the row as it was.

#include "ReactionInputFixture.h"

#include "charts/ChartModel.h"
#include "charts/PLOT.h"
#include "charts/Pesgoa.h"
#include "documents/RES_ShowFile.h"
#include "reactions/window/RDB_InputForm.h"
#include "shell/ThermoConnection.h"
#include "thermo/window/TDB.h"
#include "support/FunctionPlotSupport.h"

#include "common/text/Masks.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <array>
#include <cmath>

namespace {

using namespace FunctionPlotSupport;

class ReactionFunctionFollowTest : public ReactionInputFixture {
protected:
    void SetUp() override {
        ReactionInputFixture::SetUp();
        reactionPlotDefaults();
    }
    void TearDown() override {
        reactionPlotTearDown();
        ReactionInputFixture::TearDown();
    }
    RDB *openRates() {
        return open(reactionDatabase(QStringLiteral("rates.mdb"),
                                     {{{"O", "H2"}, {"H", "OH"}}, {{"H", "O2", "M"}, {"HO2", "M"}}}));
    }
    static QString reactionText(RDB *window, int row) {
        return window->reactionGrid().value(row, reactionColumn("Reaction")).toString();
    }
    static RES_ShowFile *onlyText() {
        const QList<RES_ShowFile *> texts = MainWindowServices::documentWindows<RES_ShowFile>();
        return texts.size() == 1 ? texts.first() : nullptr;
    }
    static QStringList lines(RES_ShowFile *text) { return text->RichTextBox1->toPlainText().split('\n'); }
    // The rates database open and row 1's chart (its header double-clicked).
    void openChart() {
        window = openRates();
        ASSERT_NE(window, nullptr);
        doubleClickHeader(window, 1);
        plot = temporaryChart();
        ASSERT_NE(plot, nullptr);
    }
    // Each curve's values at its three points.
    static std::array<QList<double>, 3> curveValues(const ChartModel &model) {
        std::array<QList<double>, 3> values;
        for (int s = 0; s < 3; ++s)
            for (int p = 0; p < 3; ++p)
                values[std::size_t(s)] << model.YDataII(s, p);
        return values;
    }
    // Row 1's chart and then its numeric table, the one text window open.
    void openChartAndTable() {
        ASSERT_NO_FATAL_FAILURE(openChart());
        window->GridEX1->setCurrentRow(1);
        window->item("NumDataLITE")->trigger();
        QTest::qWait(20);
        table = onlyText();
        ASSERT_NE(table, nullptr);
    }
    RDB *window = nullptr;
    PLOT *plot = nullptr;
    RES_ShowFile *table = nullptr;
};

TEST_F(ReactionFunctionFollowTest, ChartAndTableFollowANewAAndAnotherReactionInTheRow) {
    ASSERT_NO_FATAL_FAILURE(openChartAndTable());
    ChartModel &model = plot->Pesgoa1->model();
    const double kfor = model.YDataII(0, 0);
    const QString caption = window->windowTitle() + "  Numeric Data";
    EXPECT_EQ(table->windowTitle(), caption);
    const QString firstLine300 = lines(table)[11];

    // A from 1E13 to 1E15: log10 Kfor two higher at every point, in the chart and the table. The
    // user comes back to the reaction window first: the input window serves the active one.
    window->bringForward();
    RDB_InputForm *form = openForm(window, 1);
    ASSERT_NE(form, nullptr);
    form->Text3->setText("1E15");
    form->Command1->click();
    QTest::qWait(20);
    EXPECT_NEAR(model.YDataII(0, 0), kfor + 2, 1e-9);
    EXPECT_EQ(subsetLabels(model)[0], " R1, Log10 Kfor (cm^3/mol sec)");
    ASSERT_EQ(onlyText(), table);
    EXPECT_EQ(lines(table)[11].left(22), firstLine300.left(10) +
                                              Masks::format(std::pow(10.0, kfor + 2), "0.00E+00").rightJustified(12));

    // Another reaction in the row: the subtitle, the notes and the table's heading follow.
    const QString before = reactionText(window, 1);
    setSlots(form, {"H", "O2", "", "O", "OH"});
    form->Command1->click();
    QTest::qWait(20);
    const QString after = reactionText(window, 1);
    ASSERT_NE(after, before);
    EXPECT_EQ(model.SubTitle, after);
    EXPECT_EQ(model.subsetNotes(0), after);
    EXPECT_EQ(lines(table)[4], "  " + after.trimmed());
    EXPECT_EQ(table->windowTitle(), caption);
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
}

TEST_F(ReactionFunctionFollowTest, AfterTheRowIsDeletedChartAndTableNameItAsItWas) {
    ASSERT_NO_FATAL_FAILURE(openChartAndTable());
    ChartModel &model = plot->Pesgoa1->model();
    const QString reaction = reactionText(window, 1);
    const double kfor = model.YDataII(0, 0);
    const QStringList shown = lines(table);

    window->GridEX1->setCurrentRow(1);
    window->item("DELETEROWS")->trigger();
    settle(window);
    QTest::qWait(20);
    ASSERT_EQ(window->GridEX1->rowCount(), 1);
    EXPECT_EQ(subsetLabels(model), QStringList({" R1 as it was before its deletion, Log10 Kfor (cm^3/mol sec)",
                                                " R1 as it was before its deletion, Log10  Krev (cm^3/mol sec)",
                                                "R1 as it was before its deletion, Log10 Kc"}));
    EXPECT_EQ(model.SubTitle, reaction + "  (R1 as it was before its deletion)");
    EXPECT_EQ(model.YDataII(0, 0), kfor);
    ASSERT_EQ(onlyText(), table);
    EXPECT_EQ(table->windowTitle(), window->windowTitle() + "  Numeric Data  (R1 as it was before its deletion)");
    EXPECT_EQ(lines(table), shown);
}

// Krev and Kc come from the THERMO species. OH edited in the THERMO window and not saved, the chart
// is made; closing the THERMO window with No puts its saved copy back, and the chart follows: Kfor
// as it was, Krev and Kc those of the saved OH.
TEST_F(ReactionFunctionFollowTest, ChartFollowsTheThermoSpeciesOfItsReaction) {
    ASSERT_TRUE(ThermoConnection::OpenThermoWindow(thermo));
    TDB *thermoWindow = TDB::instance();
    ASSERT_NE(thermoWindow, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([thermoWindow] {
        return !thermoWindow->Timer3->isActive() && !thermoWindow->Timer5->isActive();
    }));
    // OH's enthalpy constant of the lower range 1000 K higher: H/RT of OH, and so the reaction's,
    // rises by 1000/T, and log10 Kc falls by 1000/(T ln 10) at 300, 400 and 500 K.
    GridEX *grid = thermoWindow->GridEX1;
    const auto field = [](const char *name) { return int(Tables::TrmColumns.indexOf(name)) + 1; };
    int row = 0;
    for (int r = 1; r <= grid->rowCount() && !row; ++r)
        if (thermoWindow->gridValue(r, field("Species")).toString() == "OH")
            row = r;
    ASSERT_GT(row, 0);
    const double a6 = thermoWindow->gridValue(row, field("A13")).toDouble();
    const int column = grid->columnNumber("A13") - 1;
    ASSERT_TRUE(grid->model()->setData(grid->model()->index(row - 1, column), a6 + 1000, Qt::EditRole));

    ASSERT_NO_FATAL_FAILURE(openChart());
    ChartModel &model = plot->Pesgoa1->model();
    ASSERT_EQ(model.Subsets(), 3);
    ASSERT_EQ(model.Points(), 3);
    const std::array<QList<double>, 3> edited = curveValues(model);

    Prompt::Script::answer(Prompt::No);
    ASSERT_TRUE(thermoWindow->unloadWindow());
    // The window goes, and the chart follows, once the events of the close have run.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.YDataII(2, 0) != edited[2][0]; }, 5000));
    ASSERT_EQ(TDB::instance(), nullptr);
    for (int p = 0; p < 3; ++p) {
        const double shift = 1000 / ((300 + 100 * p) * std::log(10.0));
        SCOPED_TRACE(p);
        EXPECT_EQ(model.YDataII(0, p), edited[0][p]);
        EXPECT_NEAR(model.YDataII(1, p), edited[1][p] - shift, 1e-9);
        EXPECT_NEAR(model.YDataII(2, p), edited[2][p] + shift, 1e-9);
    }
    EXPECT_EQ(subsetLabels(model), QStringList({" R1, Log10 Kfor (cm^3/mol sec)", " R1, Log10  Krev (cm^3/mol sec)",
                                                "R1, Log10 Kc"}));
}

// Connect makes another THERMO database the current one, here with OH's enthalpy constant of the
// lower range 1000 K higher: the reaction's chart is made again on it when its window opens.
TEST_F(ReactionFunctionFollowTest, ChartFollowsAnotherThermoDatabaseConnected) {
    const QString other = program->file("other.mdb");
    ASSERT_TRUE(QFile::copy(thermo, other));
    {
        Connection connection(other);
        ASSERT_EQ(connection.execute("UPDATE [Trm] SET [A13] = [A13] + 1000 WHERE [Species] = 'OH';"), 1);
    }
    ASSERT_NO_FATAL_FAILURE(openChart());
    ChartModel &model = plot->Pesgoa1->model();
    ASSERT_EQ(model.Points(), 3);
    const std::array<QList<double>, 3> first = curveValues(model);

    Prompt::Script::file(other);
    ThermoConnection::THERMOOPEN_Click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.YDataII(2, 0) != first[2][0]; }, 5000));
    ASSERT_EQ(Globals::ThermoPath, other);
    ASSERT_NE(TDB::instance(), nullptr);
    for (int p = 0; p < 3; ++p) {
        const double shift = 1000 / ((300 + 100 * p) * std::log(10.0));
        SCOPED_TRACE(p);
        EXPECT_EQ(model.YDataII(0, p), first[0][p]);
        EXPECT_NEAR(model.YDataII(1, p), first[1][p] + shift, 1e-9);
        EXPECT_NEAR(model.YDataII(2, p), first[2][p] - shift, 1e-9);
    }
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
}

} // namespace

namespace {

// A followed chart on a logarithmic Y-axis says, after each change of its row, which points it
// cannot show: log10 Kc of O + H2 = H + OH lies below 0, and an A of 1E-30 takes log10 Kfor and
// log10 Krev below 0 too.
TEST_F(ReactionFunctionFollowTest, LogAxisSaysWhatAFollowedRowNoLongerLetsItShow) {
    ASSERT_NO_FATAL_FAILURE(openChart());
    ChartModel &model = plot->Pesgoa1->model();
    model.YAxisScaleControl = 2;
    plot->Refr();

    window->bringForward();
    RDB_InputForm *form = openForm(window, 1);
    ASSERT_NE(form, nullptr);
    const QString prefix = "The logarithmic Y-axis cannot show values at or below 0: it leaves out ";
    Prompt::Script::reset();
    form->Text3->setText("1E14");
    form->Command1->click();
    QTest::qWait(20);
    EXPECT_EQ(Prompt::Script::texts(), QStringList{prefix + "all 3 points of 'R1, Log10 Kc'."});

    Prompt::Script::reset();
    form->Text3->setText("1E-30");
    form->Command1->click();
    QTest::qWait(20);
    ASSERT_LT(model.YDataII(0, 0), 0);
    EXPECT_EQ(Prompt::Script::texts(),
              QStringList{prefix + "all 3 points of ' R1, Log10 Kfor (cm^3/mol sec)', all 3 points of ' R1, Log10  "
                                   "Krev (cm^3/mol sec)' and all 3 points of 'R1, Log10 Kc'."});
}

// Every door that moves, adds or rewrites rows, each with row 1 current: the chart and table of
// row 2 go on following its reaction (a new A reaches both, and they go on naming it).
TEST_F(ReactionFunctionFollowTest, ChartAndTableFollowTheirRowThroughEveryDoorThatMovesOrRewritesRows) {
    const auto paste = [](RDB *window, int row) {
        QGuiApplication::clipboard()->setText("H + OH = H2O 1E13 0 0\r\n");
        window->GridEX1->setCurrentRow(row);
        window->item("RDB_PASTE")->trigger();
    };
    struct Case {
        const char *door;
        std::function<void(RDB *)> run;
    } cases[] = {
        {"a reaction pasted with row 1 current", [&](RDB *window) { paste(window, 1); }},
        {"Insert New Row with row 1 current",
         [](RDB *window) {
             window->GridEX1->setCurrentRow(1);
             window->item("ADDNEWROWMenu")->trigger();
         }},
        {"row 1 cut and pasted at the end",
         [&](RDB *window) {
             window->GridEX1->clearSelection();
             window->GridEX1->setCurrentRow(1);
             window->GridEX1->setRowSelected(1, true);
             window->item("ClipCut")->trigger();
             settle(window);
             window->GridEX1->setCurrentRow(window->GridEX1->rowCount());
             window->item("RDB_PASTE")->trigger();
         }},
        {"a paste undone",
         [&](RDB *window) {
             paste(window, 1);
             settle(window);
             toolbarButton("RDB_UNDOPSR")->trigger();
         }},
        {"Renumber", [](RDB *window) { window->item("RDBRENUMB")->trigger(); }},
        // Saved first: the copy the open keeps is taken before the open's check writes the
        // reaction texts, and the replace brings back what the copy holds.
        {"Replace with Saved Copy after a paste",
         [&](RDB *window) {
             window->item("SAVE")->trigger();
             paste(window, 1);
             settle(window);
             Prompt::Script::answer(Prompt::Yes);
             window->item("REPLACECOPY")->trigger();
             Prompt::Script::reset();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.door);
        window = open(reactionDatabase(QStringLiteral("doors.mdb"), {{{"O", "H2"}, {"H", "OH"}},
                                                                     {{"H", "O2", "M"}, {"HO2", "M"}},
                                                                     {{"OH", "H2"}, {"H", "H2O"}}}));
        ASSERT_NE(window, nullptr);
        const QString reaction = reactionText(window, 3);
        doubleClickHeader(window, 3);
        plot = temporaryChart();
        ASSERT_NE(plot, nullptr);
        window->GridEX1->setCurrentRow(3);
        window->item("NumDataLITE")->trigger();
        QTest::qWait(20);
        table = onlyText();
        ASSERT_NE(table, nullptr);
        ChartModel &model = plot->Pesgoa1->model();
        const double kfor = model.YDataII(0, 0);
        const QString caption = window->windowTitle() + "  Numeric Data";
        Prompt::Script::reset();

        window->bringForward();
        c.run(window);
        settle(window);
        QTest::qWait(20);
        int row = 0;
        for (int r = 1; r <= window->GridEX1->rowCount() && row == 0; ++r)
            if (reactionText(window, r) == reaction)
                row = r;
        QStringList shownReactions;
        for (int r = 1; r <= window->GridEX1->rowCount(); ++r)
            shownReactions << reactionText(window, r);
        ASSERT_GT(row, 0) << reaction.toStdString() << " in " << shownReactions.join("|").toStdString();
        RDB_InputForm *form = openForm(window, row);
        ASSERT_NE(form, nullptr);
        form->Text3->setText("1E15");
        form->Command1->click();
        QTest::qWait(20);
        EXPECT_NEAR(model.YDataII(0, 0), kfor + 2, 1e-9);
        EXPECT_EQ(model.SubTitle, reaction);
        ASSERT_EQ(onlyText(), table);
        EXPECT_EQ(table->windowTitle(), caption);
        EXPECT_EQ(lines(table)[4], "  " + reaction.trimmed());
        EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();

        RDB_InputForm::unload();
        closeChartsAndTexts();
        window->MustSave = false;
        window->unloadWindow();
        QTest::qWait(5);
        QFile::remove(program->file("doors.mdb"));
        QFile::remove(program->file("~doors.mdb"));
    }
}

// A reaction stored twice, both rows charted together: a new A of one row reaches its own curves
// alone, though the two rows' curves had the same numbers.
TEST_F(ReactionFunctionFollowTest, TwoRowsOfTheSameNumbersEachKeepTheirOwnCurves) {
    window = open(reactionDatabase(QStringLiteral("twice.mdb"),
                                   {{{"O", "H2"}, {"H", "OH"}}, {{"O", "H2"}, {"H", "OH"}}}));
    ASSERT_NE(window, nullptr);
    doubleClickHeader(window, 1);
    plot = temporaryChart();
    ASSERT_NE(plot, nullptr);
    Globals::RDB_CtrlKeyDown = true;
    doubleClickHeader(window, 2);
    Globals::RDB_CtrlKeyDown = false;
    ChartModel &model = plot->Pesgoa1->model();
    ASSERT_EQ(model.Subsets(), 6);
    const double kfor = model.YDataII(0, 0);
    ASSERT_EQ(model.YDataII(3, 0), kfor);

    window->bringForward();
    RDB_InputForm *form = openForm(window, 2);
    ASSERT_NE(form, nullptr);
    form->Text3->setText("1E15");
    form->Command1->click();
    QTest::qWait(20);
    EXPECT_EQ(model.YDataII(0, 0), kfor);
    EXPECT_NEAR(model.YDataII(3, 0), kfor + 2, 1e-9);
    RDB_InputForm::unload();
}

// Undo Paste in the view of the valid reactions takes the pasted rows the view hides too.
TEST_F(ReactionFunctionFollowTest, UndoPasteInAFilteredViewTakesEveryPastedRow) {
    const QString path = reactionDatabase(QStringLiteral("undo.mdb"), {{{"O", "H2"}, {"H", "OH"}}});
    window = open(path);
    ASSERT_NE(window, nullptr);
    const QList<QVariantList> before = rows(path);
    QGuiApplication::clipboard()->setText("H + OH = H2O 1E13 0 0\r\nXX + YY = ZZ 1E13 0 0\r\n");
    window->GridEX1->setCurrentRow(1);
    window->item("RDB_PASTE")->trigger();
    settle(window);
    Prompt::Script::reset();
    ASSERT_EQ(rows(path).size(), before.size() + 2);
    window->item("VALIDRE")->trigger();
    settle(window);
    ASSERT_TRUE(toolbarButton("RDB_UNDOPSR")->isEnabled());
    toolbarButton("RDB_UNDOPSR")->trigger();
    settle(window);
    EXPECT_EQ(rows(path).size(), before.size());
    QStringList stored;
    for (const QVariantList &row : rows(path))
        stored << row[reactionColumn("Reaction")].toString();
    EXPECT_FALSE(stored.join("|").contains("ZZ")) << stored.join("|").toStdString();
    EXPECT_FALSE(stored.join("|").contains("H2O")) << stored.join("|").toStdString();
}

} // namespace
