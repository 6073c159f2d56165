// The result window on finished solver files: what it shows after OPEN_Rich, and how it refuses
// a file whose results cannot be shown.

#include "common/state/Globals.h"
#include "common/widgets/Prompt.h"
#include "solver/SolverResultFiles.h"
#include "solver/window/MenuForm.h"
#include "solver/window/UnboundGrid.h"
#include "support/MainWindowFixture.h"

#include <QLabel>
#include <QScreen>
#include <QLineEdit>
#include <QTabBar>
#include <gtest/gtest.h>

namespace {

// Each test here opens a synthetic solver file through OPEN_Rich, in a window loaded over the
// fixture's main window, and then reads the pages, the status bar and the prompts that the opening
// leaves behind.
class ResultWindowFileTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // Clears the remembered print selection, so ticks saved by an earlier test cannot tick
        // rows of this run.
        Globals::MenuPrintChecks.fill(QVariant());
        for (int i = 1; i <= 4; ++i) // as the program starts
            Globals::MenuScaleTexts[std::size_t(i)] = QVariant(1);
        // Empties the recorded prompts, so shown() and texts() count only what this test's window
        // brings up.
        Prompt::Script::reset();
    }

    void TearDown() override {
        // Unloading first closes the result window while the main window it was placed against
        // still exists, and leaves no loaded window for the next test's load().
        MenuForm::unload();
        MainWindowFixture::TearDown();
    }

    // A synthetic run of three species with these initial mole fractions.
    QString writeRun(const QList<double> &fractions, long records = 5, int mode = 1) {
        // The file always goes to run.sol in the program folder, so each call overwrites the one
        // before; fractions.value(j - 1) yields 0.0 for a missing entry, so a shorter list leaves
        // the later species at zero.
        SolverResultFiles::Synthetic run;
        run.records = records;
        // mode picks the caption of Label21: 3 shows "Constant Volume" and the default 1 shows
        // "Constant Pressure", as the tests below check.
        run.parameters.mode = mode;
        for (int j = 1; j <= 3; ++j) {
            run.species.push_back(SolverResultFiles::syntheticSpecies(j));
            run.species.back().x0 = fractions.value(j - 1);
        }
        const QString path = program->file("run.sol");
        SolverResultFiles::writeSynthetic(path, run);
        return path;
    }

    MenuForm *open(const QString &path, bool &failed) {
        // OPEN_Rich reports through failed; callers set it to the opposite of what they expect, so
        // a call that never touches the flag still fails the check.
        MenuForm *form = MenuForm::load();
        form->OPEN_Rich(path, failed);
        return form;
    }

    static QStringList column(const UnboundGrid *grid, const QString &key) {
        QStringList out;
        // columnNumber counts from 1 while the model counts from 0; rows are read in their shown
        // order, as display text.
        const int c = grid->columnNumber(key) - 1;
        for (int r = 0; r < grid->rowCount(); ++r)
            out << grid->model()->index(r, c).data().toString();
        return out;
    }
};

TEST_F(ResultWindowFileTest, LoadedRunFillsPagesCaptionAndStatus) {
    // Fractions 2, 1 and 1 sum to 4, so the grids show 0.5, 0.25 and 0.25; mode 3 gives the
    // constant-volume caption.
    const QString path = writeRun({2, 1, 1}, 5, 3);
    bool failed = true;
    MenuForm *form = open(path, failed);
    EXPECT_FALSE(failed);
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
    EXPECT_EQ(form->windowTitle(), "Solver Output run.sol");
    EXPECT_EQ(form->Text10->text(), path);
    EXPECT_EQ(form->Text6->text(), "5");
    // The synthetic records lie 1E-4 s apart from time zero, so five records run from 0 to 4E-4.
    EXPECT_EQ(form->Text2->text(), "0.000000E+00");
    EXPECT_EQ(form->Text3->text(), "4.000000E-04");
    EXPECT_EQ(form->Label21->text(), "Constant Volume");
    EXPECT_EQ(form->TabStrip1->currentIndex(), 0);
    // The window is placed against the main window's frame: to the right by the screen width
    // divided by 2.5, for example 768 pixels on a 1920-pixel screen, and down by 80 pixels.
    const QRect frame = main->frameGeometry();
    EXPECT_EQ(form->pos(), QPoint(frame.left() + int(main->screen()->geometry().width() / 2.5),
                                  frame.top() + 80)); // 1200 twips below the main window's top
    // Both species grids are filled from the same run and show the same rows.
    for (UnboundGrid *grid : {form->GridEX1, form->GridEX2}) {
        EXPECT_EQ(column(grid, "Species"), QStringList({"S1", "S2", "S3"}));
        EXPECT_EQ(column(grid, "MFinit"), QStringList({"5.00E-01", "2.50E-01", "2.50E-01"}));
    }
    EXPECT_EQ(form->points().UsedLimit, 6); // every record with "Use one out of every" 1
    // The status bar's third slot reports the record count and is made visible.
    EXPECT_EQ(main->statusSlot(2)->text(), "The number of output records is 5");
    EXPECT_FALSE(main->statusSlot(2)->isHidden());
}

// A fraction of 0 shows as an empty cell rather than as a number, and a run whose fractions are
// all zero gives both grids no rows at all.
TEST_F(ResultWindowFileTest, ZeroFractionsShowEmptyCells) {
    bool failed = true;
    MenuForm *form = open(writeRun({0.25, 0.75, 0}), failed);
    ASSERT_FALSE(failed);
    // 0.25 and 0.75 already sum to 1, so they show unchanged; the default mode 1 gives the
    // constant-pressure caption.
    EXPECT_EQ(column(form->GridEX1, "MFinit"), QStringList({"2.50E-01", "7.50E-01", ""}));
    EXPECT_EQ(form->Label21->text(), "Constant Pressure");

    // The second run overwrites run.sol, and unloading first lets open() load a new window for it.
    MenuForm::unload();
    form = open(writeRun({0, 0, 0}), failed);
    ASSERT_FALSE(failed);
    EXPECT_EQ(form->GridEX1->rowCount(), 0);
    EXPECT_EQ(form->GridEX2->rowCount(), 0);
}

TEST_F(ResultWindowFileTest, PointStepChoosesThePointsOfPlotsAndReport) {
    bool failed = true;
    // Thirteen records, at 0, 1E-4 and so on up to 1.2E-3 s.
    MenuForm *form = open(writeRun({1, 1, 1}, 13), failed);
    ASSERT_FALSE(failed);
    form->Text5->setText("5");
    // ToMain_Param reads the step from Text5 and keeps the given scale in YScale.
    form->ToMain_Param(false, 2.0);
    EXPECT_EQ(form->points().PointStep, 5);
    EXPECT_EQ(form->YScale, 2.0);
    EXPECT_EQ(form->points().UsedLimit, 5); // records 1, 6, 11, 13
    // UsedTimes counts from 1 and holds the times as padded text, hence the trim before parsing;
    // the last record, 13, is kept although it is not on the step.
    QList<double> times;
    for (int i = 1; i <= 4; ++i)
        times << form->points().UsedTimes.value(i).trimmed().toDouble();
    EXPECT_EQ(times, QList<double>({0, 5e-4, 1e-3, 1.2e-3}));

    // Too few points for the new step: the step is taken, the points stay.
    form->Text5->setText("7");
    // Step 7 would keep only records 1, 8 and 13; PointStep takes 7, while UsedLimit and the
    // record count in Text6 stay as they were.
    form->ToMain_Param(false, 1.0);
    EXPECT_EQ(form->points().PointStep, 7);
    EXPECT_EQ(form->points().UsedLimit, 5);
    EXPECT_EQ(form->Text6->text(), "13");
}

TEST_F(ResultWindowFileTest, MassFractionsOutsideZeroToOneAreShownWithAWarning) {
    SolverResultFiles::Synthetic run;
    // Quantity 4 gets 7.5 from record 3 on, which over this run's five records makes three values;
    // every other value comes from defaultValue.
    run.value = [](long r, int q) { return q == 4 && r >= 3 ? 7.5 : SolverResultFiles::defaultValue(r, q); };
    const QString path = program->file("run.sol");
    SolverResultFiles::writeSynthetic(path, run);
    bool failed = true;
    MenuForm *form = open(path, failed);
    EXPECT_FALSE(failed);
    // The warning is the only prompt and does not refuse the file, so failed stays false.
    ASSERT_EQ(Prompt::Script::shown().size(), 1);
    EXPECT_TRUE(Prompt::Script::shown()[0].text.startsWith(
        "The solver file holds 3 mass fractions outside 0 to 1; the first, \"7.5"))
        << Prompt::Script::shown()[0].text.toStdString();
    EXPECT_TRUE(Prompt::Script::shown()[0].text.endsWith("of species 3 \"S3\" at line 55, is shown as it stands."));
    EXPECT_EQ(Prompt::Script::shown()[0].icon, Prompt::Exclamation);
    EXPECT_EQ(form->Text6->text(), "5") << "every record is shown";
}

TEST_F(ResultWindowFileTest, FileThatCannotBeShownIsRefused) {
    // Two files that OPEN_Rich refuses: a run of two records, met with a fixed warning, and a
    // five-record run whose tenth line no longer holds a number, met with the reader's own error
    // as a critical message.
    struct Case {
        bool garbled; // the species count is not a number; else a run of two records
        int icon;
        QString message; // empty: the error's description, whatever it says
    };
    const QString path = program->file("run.sol");
    const QList<Case> cases = {
        {false, Prompt::Exclamation, "In the file '" + path + "', the output information is incomplete."},
        {true, Prompt::Critical, QString()},
    };
    for (const Case &c : cases) {
        writeRun({1, 1, 1}, c.garbled ? 5 : 2);
        if (c.garbled) {
            QList<QByteArray> lines = TempProgram::readAll(path).split('\n');
            // Splitting at '\n' leaves each line's '\r' in place, so the new tenth line carries
            // one too and the file keeps its line endings.
            lines[9] = "three ! species\r";
            TempProgram::writeAll(path, lines.join('\n'));
        }
        // The prompts are reset after the file is written, so only the opening's prompt is
        // counted.
        Prompt::Script::reset();
        // The flag is preset to false, so only OPEN_Rich can make it true.
        bool failed = false;
        open(path, failed);
        EXPECT_TRUE(failed);
        ASSERT_EQ(Prompt::Script::shown().size(), 1);
        if (c.message.isEmpty())
            EXPECT_FALSE(Prompt::Script::shown()[0].text.isEmpty());
        else
            EXPECT_EQ(Prompt::Script::shown()[0].text, c.message);
        EXPECT_EQ(Prompt::Script::shown()[0].icon, c.icon);
        EXPECT_EQ(Prompt::Script::shown()[0].title, "QUORVEL");
        // Each case unloads its window, so the next open() loads a new one.
        MenuForm::unload();
    }
}

} // namespace
