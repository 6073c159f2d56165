// What the result window shows rests on what it computes with: the concentration unit the user
// chose stays through an OK in the Settings dialog, and a run's concentrations use the gas constant
// the run itself used (line 32 of its solver file), whatever the settings say since.

#include "ResultWindowFixture.h"
#include "charts/ChartModel.h"
#include "charts/PLOT.h"
#include "charts/Pesgoa.h"
#include "common/state/Globals.h"
#include "common/widgets/Prompt.h"
#include "shell/OptionsPr.h"
#include "solver/window/MenuForm.h"
#include "solver/window/UnboundGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using SolverResultFiles::written;

class ResultWindowUnitsTest : public ResultWindowFixture {
protected:
    void SetUp() override {
        ResultWindowFixture::SetUp();
        Prompt::Script::reset();
    }

    static PLOT *resultChart() {
        for (PLOT *window : PLOT::openWindows())
            if (window->windowTitle() == "Temporary Chart ")
                return window;
        return nullptr;
    }

    // The chart drawn by a double click on row `row` of grid (GridEX3: 1 T, 2 Ctot ...; GridEX1: the
    // species), over a linear time axis.
    struct Drawn {
        QString label;
        QList<double> y;
    };
    static Drawn chartOf(MenuForm *form, UnboundGrid *grid, int row) {
        form->Option3->setChecked(true);
        grid->setCurrentRow(row);
        emit grid->doubleClicked(0);
        QTest::qWait(10);
        Drawn drawn;
        PLOT *chart = resultChart();
        if (!chart)
            return drawn;
        const ChartModel &model = chart->Pesgoa1->model();
        drawn.label = model.SubsetLabels(0);
        for (int p = 0; p < model.Points(); ++p)
            drawn.y << model.YDataII(0, p);
        return drawn;
    }

    // Print to File of Ctot and the concentration of S1: the lines after the time stamp.
    QStringList printedConcentrations(MenuForm *form) {
        form->Option2->click();
        form->Check2[1]->setChecked(true);
        form->SpeciesChecked[1] = true;
        const QString report = program->file("report.txt");
        form->Text7->setText(report);
        QFile::remove(report);
        form->Command7->click();
        QStringList lines = QString::fromLatin1(TempProgram::readAll(report)).split("\r\n");
        return lines.mid(1);
    }

    // The Settings menu item `item` opened and closed with OK, nothing changed.
    void settingsOk(const char *item) {
        Prompt::Script::modal([](QDialog *d) {
            auto *dialog = qobject_cast<OptionsPr *>(d);
            ASSERT_NE(dialog, nullptr);
            dialog->Command1->click();
            if (dialog->isVisible())
                dialog->Command3->click();
        });
        main->findChild<QAction *>(item)->trigger();
    }
};

// The window set to 1/cm^3 shows, charts and prints the same after an OK on any Settings page.
TEST_F(ResultWindowUnitsTest, SettingsOkKeepsTheConcentrationUnitOfTheResultWindow) {
    for (const char *item : {"NDIColours", "MDI_PhysCon"}) {
        SCOPED_TRACE(item);
        ResultWindowStart::setStartSettings();
        MenuForm *form = openRun(SolverResultFiles::Synthetic{});
        form->Option14->click();
        const Drawn before = chartOf(form, form->GridEX3, 2);
        EXPECT_EQ(before.label, "Concentration (1/cm^3)");
        ASSERT_EQ(before.y.size(), 5);
        // 1 atm over R' T, times Avogadro's number: about 7E+18 per cm^3 near 1000 K.
        EXPECT_NEAR(before.y[0], 6.02214076E+23 / (82.05737 * 1010), 1e-8 * before.y[0]);
        const QStringList printedBefore = printedConcentrations(form);
        ASSERT_GE(printedBefore.size(), 4);
        EXPECT_EQ(printedBefore[2], "  Average parameters and Concentrations, 1/cm^3");

        settingsOk(item);
        EXPECT_EQ(Prompt::Script::texts(), QStringList());
        EXPECT_EQ(Globals::ConcUnits, 1);
        EXPECT_TRUE(form->Option14->isChecked());
        EXPECT_EQ(form->Option8->text(), "Concentration, 1/cm^3");
        EXPECT_EQ(form->Option2->text(), "Concentration, 1/cm^3");
        const Drawn after = chartOf(form, form->GridEX3, 2);
        EXPECT_EQ(after.label, before.label);
        EXPECT_EQ(after.y, before.y);
        EXPECT_EQ(printedConcentrations(form), printedBefore);
        MenuForm::unload();
    }
}

// Ctot and every species' concentration come from the gas constant of line 32, so the settings'
// atmosphere changed after the run changes nothing; a line 32 that is no positive constant gives
// way to the settings' one, and the window says so.
TEST_F(ResultWindowUnitsTest, ARunIsComputedWithTheGasConstantItUsed) {
    // The settings' atmosphere changed to 100 kPa since the run: their R' is 83.14 cm^3 atm/(K mol).
    Globals::AtmCgs = 100 * 1E4;
    const double settingsR = Globals::AvogadroNumber * Globals::BoltzmannCgs / Globals::AtmCgs;
    struct Case {
        double lineValue;
        double used;
        QString message;
    };
    const QString note = "Line 32 of the solver file gives the gas constant as %1, which is not positive; the "
                         "concentrations are computed with the gas constant of the settings, %2 cm^3 atm/(K mol).";
    const Case cases[] = {
        {82.05737, 82.05737, QString()},
        {0, settingsR, note.arg("0", QString::number(settingsR, 'G', 10))},
        {-82.05737, settingsR, note.arg("-82.05737", QString::number(settingsR, 'G', 10))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lineValue);
        Prompt::Script::reset();
        SolverResultFiles::Synthetic run;
        run.parameters.RPrime = c.lineValue;
        MenuForm *form = openRun(run);
        EXPECT_EQ(Prompt::Script::texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_DOUBLE_EQ(form->Results.ResultGasConstant, c.used);

        const Drawn ctot = chartOf(form, form->GridEX3, 2);
        ASSERT_EQ(ctot.y.size(), 5);
        for (int p = 0; p < 5; ++p) {
            const double T = written(1000 + 10.0 * (p + 1));
            EXPECT_NEAR(ctot.y[p], 1 / (c.used * T), 1e-8 / (c.used * T)) << p;
        }
        // [S1] = Y1 rho / W1, the density from the same constant: rho = P / (R' T S).
        form->Option8->click();
        const Drawn s1 = chartOf(form, form->GridEX1, 1);
        EXPECT_EQ(s1.label, "[S1] (mol/cm^3)");
        ASSERT_EQ(s1.y.size(), 5);
        const auto y = [](int j) { return written(1e-3 * j + 1e-6); };
        const double S = y(1) / 10.5 + y(2) / 11 + y(3) / 11.5;
        const double expected = y(1) / (c.used * written(1010) * S) / 10.5;
        EXPECT_NEAR(s1.y[0], expected, 1e-8 * expected);
        MenuForm::unload();
        FunctionPlotSupport::closeChartsAndTexts();
    }
}

} // namespace
