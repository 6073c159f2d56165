// A solver run as the user makes it: Reaction Kinetics > Run Solver in a reaction window, the run
// dialog on the solver file, fractions typed into its grid, Run Solver, Yes to the output, the
// result window, and a curve of it on the temporary chart. Also what the run command does with
// an old solver file and a view without valid reactions.

#include "charts/ChartModel.h"
#include "charts/PLOT.h"
#include "charts/Pesgoa.h"
#include "common/text/FileUtilities.h"
#include "common/state/SOL_Module.h"
#include "reaction_window/ReactionWindowFixture.h"
#include "solver/SolverProgramResults.h"
#include "solver/window/MenuForm.h"
#include "solver/window/SOL_RUN.h"
#include "solver/window/SolverConsole.h"
#include "solver/window/UnboundGrid.h"
#include "solver_window/FractionTyping.h"
#include "support/GriReactions.h"

#include <QCheckBox>
#include <QPointF>
#include <cmath>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

namespace {

std::string str(const QString &text) { return text.toStdString(); }

class SolverRunEndToEndTest : public ReactionWindowFixture {
protected:
    void SetUp() override {
        ReactionWindowFixture::SetUp();
        // The program-wide start values the main start sets, the result window's among them.
        main->MDILoadConstants();
        Globals::PasteNameBy16 = true;
        Globals::ThermoPath = thermo;
        ASSERT_FALSE(program->copySolverProgram().isEmpty());
        solverFile = program->file(QStringLiteral("SOLTMP.txt"));
        Globals::KeepConsoleOpen = 0;
        Globals::MainWasMaximized = false;
    }

    void TearDown() override {
        MenuForm::unload();
        SOL_RUN::unload();
        for (PLOT *chart : PLOT::openWindows()) {
            chart->LoadFailed = true; // closes without its question
            chart->unloadWindow();
        }
        for (RES_ShowFile *text : textWindows())
            text->unloadWindow();
        ReactionWindowFixture::TearDown();
    }

    // Reaction Kinetics > Run Solver, and the dialog the main window opens a moment later.
    SOL_RUN *runSolverCommand(RDB *window) {
        QAction *item = window->item("RDB_RUNWITHDB");
        EXPECT_NE(item, nullptr);
        if (!item)
            return nullptr;
        EXPECT_TRUE(item->isEnabled());
        item->trigger();
        const bool shown =
            QTest::qWaitFor([] { return SOL_RUN::loaded() && SOL_RUN::loaded()->isVisible(); }, 5000);
        EXPECT_TRUE(shown);
        return SOL_RUN::loaded();
    }

    QString solverFile;
};

// GRI-Mech 3.0, methane in air at 1400 K and 1 atm, adiabatic at constant pressure, to 10 ms.
TEST_F(SolverRunEndToEndTest, GriMethaneIgnitionFromTheReactionWindowToTheChart) {
    RDB *window = open(griReactionsDatabase(*program, QStringLiteral("gri30.mdb")));
    ASSERT_NE(window, nullptr);
    SOL_RUN *dialog = runSolverCommand(window);
    ASSERT_NE(dialog, nullptr);
    // The dialog is on the solver file the command wrote, of every reaction of the view.
    EXPECT_EQ(str(dialog->SolFilePath), str(solverFile));
    EXPECT_EQ(dialog->SpeciesCount, 53);
    EXPECT_EQ(str(dialog->Label2->text()), "Reaction mechanism consists of 325 valid reactions.");

    dialog->Text1->setText("1");
    dialog->Text3->setText("1400");
    dialog->Option3->setChecked(true); // "Adiabatic"
    dialog->Option2->setChecked(true); // "Constant Pressure"
    dialog->Text4[0]->setText("0");
    dialog->Text4[1]->setText("0.01");
    dialog->Text4[5]->setText("100000");
    dialog->Text4[6]->setText("1");
    dialog->Text4[7]->setText("10000");
    EXPECT_FALSE(dialog->Check1->isChecked());
    ASSERT_NO_FATAL_FAILURE(typeFraction(dialog->GridEX1, "CH4", "0.095"));
    ASSERT_NO_FATAL_FAILURE(typeFraction(dialog->GridEX1, "O2", "0.19"));
    ASSERT_NO_FATAL_FAILURE(typeFraction(dialog->GridEX1, "N2", "0.715"));

    Prompt::Script::reset();
    Prompt::Script::answer(Prompt::Yes);
    dialog->Command5->click();

    ASSERT_EQ(str(Prompt::Script::texts().join('|')),
              "The chemical kinetics problem has been successfully solved.\r\n\r\nShow output?");
    EXPECT_EQ(Prompt::Script::shown()[0].icon, Prompt::Information);
    EXPECT_EQ(SOL_RUN::loaded(), nullptr);
    EXPECT_EQ(SolverConsole::current(), nullptr);

    // The file as a text document, and the result window on it.
    const QList<RES_ShowFile *> texts = textWindows();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(str(texts[0]->windowTitle()), "SOLTMP.txt");
    MenuForm *form = MenuForm::loaded();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());

    // Its temperatures are the records of the results part, one for one; the mixture ignited.
    const SolverProgramResults::Results file =
        SolverProgramResults::read(SolverProgramResults::readFile(solverFile.toStdString()), 53);
    ASSERT_TRUE(file.finished);
    ASSERT_GE(file.records.size(), 4u);
    EXPECT_EQ(file.records.front()[1], 1400.0);
    EXPECT_GT(file.records.back()[1], 2500.0);
    const QStringList table = form->results().ResultTable;
    ASSERT_EQ(qsizetype(file.records.size()), table.size() - 1);
    for (std::size_t r = 0; r < file.records.size(); ++r) {
        bool ok = false;
        const double T = table[qsizetype(r) + 1].mid(17, 16).trimmed().toDouble(&ok);
        ASSERT_TRUE(ok) << table[qsizetype(r) + 1].toStdString();
        ASSERT_EQ(T, file.records[r][1]) << "record " << r + 1;
    }

    // A double click on the temperature row of the average parameters draws T over time.
    form->TabStrip1->setCurrentIndex(1);
    QTest::qWait(20);
    UnboundGrid *grid = form->GridEX3;
    int row = 0;
    for (int r = 1; r <= grid->rowCount() && row == 0; ++r) {
        grid->setCurrentRow(r);
        for (int c = 1; c <= grid->columnCount(); ++c)
            if (grid->text(c).trimmed() == QLatin1String("T"))
                row = r;
    }
    ASSERT_GT(row, 0);
    grid->setCurrentRow(row);
    const QModelIndex cell = grid->currentIndex();
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    QTest::qWait(20);

    PLOT *chart = nullptr;
    for (PLOT *open : PLOT::openWindows())
        if (open->isTemporaryChart())
            chart = open;
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(str(chart->windowTitle()), "Temporary Chart ");
    const ChartModel &curve = chart->Pesgoa1->model();
    ASSERT_EQ(curve.Subsets(), 1);
    // The curve: T over the time of each selected point; on the logarithmic time axis (the start
    // setting) the point at t = 0 has no place.
    ASSERT_TRUE(Globals::TimeAxisLog);
    const SelectedPoints &points = form->points();
    QList<QPointF> expected;
    for (int p = 1; p < int(points.UsedLimit); ++p) {
        const double t = points.UsedTimes[p].trimmed().toDouble();
        if (t > 0)
            expected << QPointF(std::log10(t), points.UsedRecords[p].mid(17, 16).trimmed().toDouble());
    }
    QList<QPointF> drawn;
    for (int p = 0; p < curve.Points(); ++p)
        if (!ChartModel::isMissing(curve.XDataII(0, p)) && !ChartModel::isMissing(curve.YDataII(0, p)))
            drawn << QPointF(curve.XDataII(0, p), curve.YDataII(0, p));
    ASSERT_GE(expected.size(), 4);
    ASSERT_EQ(drawn.size(), expected.size());
    for (qsizetype p = 0; p < drawn.size(); ++p) {
        ASSERT_NEAR(drawn[p].x(), expected[p].x(), 1e-9) << "point " << p;
        ASSERT_DOUBLE_EQ(drawn[p].y(), expected[p].y()) << "point " << p;
    }
}

// The run command deletes the old solver file first and closes the text window that shows it; a
// text window that only carries the caption stays. A view without valid reactions is refused with
// the solver-file message and no dialog, after the old file has gone all the same.
TEST_F(SolverRunEndToEndTest, TheRunCommandClearsTheOldSolverFileFirst) {
    RDB *window = open(mixedDatabase());
    ASSERT_NE(window, nullptr);

    // A text window on an old SOLTMP.txt, and one on another file of that name.
    TempProgram::writeAll(solverFile, "old run\r\n");
    QDir().mkpath(program->file(QStringLiteral("elsewhere")));
    const QString namesake = program->file(QStringLiteral("elsewhere/SOLTMP.txt"));
    TempProgram::writeAll(namesake, "not ours\r\n");
    Module1::OpenDocument(solverFile);
    Module1::OpenDocument(namesake);
    ASSERT_EQ(textWindows().size(), 2);
    window->bringForward();
    settle(window);

    Prompt::Script::reset();
    SOL_RUN *dialog = runSolverCommand(window);
    ASSERT_NE(dialog, nullptr) << str(Prompt::Script::texts().join('|'));
    // The one word before the dialog names the view's invalid rows the file leaves out.
    EXPECT_EQ(Prompt::Script::texts(),
              QStringList{"The solver file leaves out 2 of the 5 reactions of the view, which are invalid:\n"
                          "2 (O + H2 = OH): The element 'H' does not balance.\n"
                          "4 (HCO+ = H + CO): The electronic charge does not balance."});
    QList<RES_ShowFile *> left;
    for (RES_ShowFile *text : textWindows())
        if (text->subWindow() && text->subWindow()->isVisible())
            left << text;
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(str(left[0]->GetPathRE()), str(namesake));
    // The new file: the mechanism of the view's three valid reactions.
    EXPECT_TRUE(SOL_Module::IsSolverFile(solverFile));
    EXPECT_EQ(str(dialog->Label2->text()), "Reaction mechanism consists of 3 valid reactions.");
    SOL_RUN::unload();

    window->bringForward();
    window->item("INVALRE")->trigger();
    settle(window);
    Prompt::Script::reset();
    window->item("RDB_RUNWITHDB")->trigger();
    EXPECT_EQ(str(Prompt::Script::texts().join('|')),
              "Solver file must be created from valid reactions, the valid reactions were not found.");
    EXPECT_FALSE(QFile::exists(solverFile));
    // No run dialog is on its way (the main window opens it through Timer3) nor open.
    EXPECT_FALSE(main->Timer3->isActive());
    EXPECT_EQ(SOL_RUN::loaded(), nullptr);
}

} // namespace
