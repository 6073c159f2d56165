// The two setup dialogs of the function plots: what they show of the settings, what OK stores,
// and the grid boxes they refuse with their messages.

#include "common/state/Globals.h"
#include "common/widgets/Prompt.h"
#include "functions/window/FunctionSetupDialogs.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

class FunctionSetupDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Prompt::Script::reset();
        Globals::TDB_PlotH = 1, Globals::TDB_PlotCp = 1, Globals::TDB_PlotS = 1;
        Globals::TDB_PlotTmin = 300, Globals::TDB_PlotTmax = 4000, Globals::TDB_PlotTstep = 100;
        Globals::TDB_PlotSI = true;
        Globals::RDB_PlotKfor = 1, Globals::RDB_PlotKrev = 1, Globals::RDB_PlotKforLow = 0;
        Globals::RDB_PlotKrevLow = 0, Globals::RDB_PlotKeq = 0, Globals::RDB_PlotDH = 0, Globals::RDB_PlotDS = 0;
        Globals::RDB_PlotKp = true, Globals::RDB_PlotSI = true;
        Globals::RDB_PlotTmin = 300, Globals::RDB_PlotTmax = 4000, Globals::RDB_PlotTstep = 100;
    }
    void TearDown() override { SetUp(); }
};

TEST_F(FunctionSetupDialogTest, ThermoDialogShowsAndStoresTheSettings) {
    Globals::TDB_PlotCp = 0;
    Globals::TDB_PlotSI = false;
    Globals::TDB_PlotTmin = 0; // shows the replacement text
    TDB_GraphSetup dialog;
    EXPECT_EQ(dialog.windowTitle(), "THERMO");
    EXPECT_EQ(dialog.Text1->text(), "300");
    EXPECT_EQ(dialog.Text2->text(), "4000");
    EXPECT_EQ(dialog.Text3->text(), "100");
    EXPECT_TRUE(dialog.Check1->isChecked());
    EXPECT_FALSE(dialog.Check2->isChecked());
    EXPECT_TRUE(dialog.Option3->isChecked());
    EXPECT_EQ(dialog.Check1->text(), "H, Enthalpy (kcal/mol)");
    EXPECT_EQ(dialog.Check2->text(), "Cp, Heat Capacity (cal/K mol)");
    EXPECT_EQ(dialog.Check3->text(), "S, Entropy (cal/K mol)");

    // The unit choice relabels at once; Cancel stores nothing.
    dialog.Option4->click();
    EXPECT_EQ(dialog.Check1->text(), "H, Enthalpy (kJ/mol)");
    EXPECT_EQ(dialog.Check3->text(), "S, Entropy (J/K mol)");
    dialog.Command1->click();
    EXPECT_FALSE(Globals::TDB_PlotSI);

    TDB_GraphSetup again;
    again.Option4->click();
    again.Check2->setChecked(true);
    again.Check3->setChecked(false);
    again.Text1->setText("250.5");
    again.Text2->setText("1000");
    again.Text3->setText("50");
    again.Command6->click();
    EXPECT_EQ(again.result(), QDialog::Accepted);
    EXPECT_TRUE(Prompt::Script::texts().isEmpty());
    EXPECT_EQ(Globals::TDB_PlotH, 1);
    EXPECT_EQ(Globals::TDB_PlotCp, 1);
    EXPECT_EQ(Globals::TDB_PlotS, 0);
    EXPECT_TRUE(Globals::TDB_PlotSI);
    EXPECT_EQ(Globals::TDB_PlotTmin, 250.5);
    EXPECT_EQ(Globals::TDB_PlotTmax, 1000);
    EXPECT_EQ(Globals::TDB_PlotTstep, 50);

    TDB_GraphSetup reopened; // the stored values come back into the boxes
    EXPECT_EQ(reopened.Text1->text(), "250.5");
    EXPECT_FALSE(reopened.Check3->isChecked());
}

TEST_F(FunctionSetupDialogTest, BadGridBoxesAreRefusedWithTheirMessage) {
    struct Case {
        const char *min, *max, *step;
        const char *message;
        const char *focused; // the box that has the focus afterwards
    } cases[] = {
        {"0", "4000", "100", "Please enter a positive 'Min' value.", "Text1"},
        {"300", "-5", "100", "Please enter a positive 'Max' value.", "Text2"},
        {"300", "4000", "0", "Please enter a positive 'Step' value.", "Text3"},
        {"abc", "4000", "100", "Please enter a positive number.", "Text1"},
        {"300", "4000", "", "Please enter a positive number.", "Text3"},
        {"500", "400", "100", "The Min value is greater than the Max value. Enter correct values.", "Text1"},
        {"300", "300", "100", "The number of points is zero. Check the Min, Max and Step values.", "Text1"},
        {"300", "350", "100", "The number of points is zero. Check the Min, Max and Step values.", "Text1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.min) + " " + c.max + " " + c.step);
        for (bool thermo : {true, false}) {
            Prompt::Script::reset();
            std::unique_ptr<QDialog> dialog;
            QLineEdit *boxes[3];
            QPushButton *ok;
            if (thermo) {
                auto *d = new TDB_GraphSetup;
                boxes[0] = d->Text1, boxes[1] = d->Text2, boxes[2] = d->Text3, ok = d->Command6;
                dialog.reset(d);
            } else {
                auto *d = new RDB_GraphSetup;
                boxes[0] = d->Text1, boxes[1] = d->Text2, boxes[2] = d->Text3, ok = d->Command6;
                dialog.reset(d);
            }
            dialog->show();
            boxes[0]->setText(c.min);
            boxes[1]->setText(c.max);
            boxes[2]->setText(c.step);
            ok->click();
            EXPECT_EQ(Prompt::Script::texts(), QStringList{c.message});
            EXPECT_NE(dialog->result(), QDialog::Accepted);
            ASSERT_NE(dialog->focusWidget(), nullptr);
            EXPECT_EQ(dialog->focusWidget()->objectName(), c.focused);
            EXPECT_EQ(Globals::TDB_PlotTmin, 300);
            EXPECT_EQ(Globals::RDB_PlotTmin, 300);
        }
    }
    // The smallest accepted grid: two points.
    TDB_GraphSetup dialog;
    dialog.Text1->setText("300");
    dialog.Text2->setText("400");
    dialog.Text3->setText("100");
    Prompt::Script::reset();
    dialog.Command6->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Globals::TDB_PlotTmax, 400);
}

TEST_F(FunctionSetupDialogTest, NoFunctionChosenIsRefused) {
    TDB_GraphSetup thermo;
    for (QCheckBox *box : {thermo.Check1, thermo.Check2, thermo.Check3})
        box->setChecked(false);
    thermo.Command6->click();
    RDB_GraphSetup reactions;
    for (QCheckBox *box : {reactions.Check1, reactions.Check2})
        box->setChecked(false);
    reactions.Command6->click();
    EXPECT_EQ(Prompt::Script::texts(),
              QStringList({"Check functions you want to plot.", "Check functions you want to plot."}));
    EXPECT_EQ(Globals::TDB_PlotH, 1);
    EXPECT_EQ(Globals::RDB_PlotKfor, 1);
}

TEST_F(FunctionSetupDialogTest, ReactionDialogShowsAndStoresTheSettings) {
    Globals::RDB_PlotTmin = 0;
    Globals::RDB_PlotTmax = 0;
    Globals::RDB_PlotDH = 1; // hidden: passes through unchanged
    RDB_GraphSetup dialog;
    EXPECT_EQ(dialog.windowTitle(), "Reactions Chart and Numeric Data Menu");
    EXPECT_EQ(dialog.Text1->text(), "200");
    EXPECT_EQ(dialog.Text2->text(), "6000");
    EXPECT_EQ(dialog.Text3->text(), "100");
    EXPECT_TRUE(dialog.EnthalpyFrame->isHidden());
    EXPECT_TRUE(dialog.Option5->isHidden());
    EXPECT_EQ(dialog.Check6->text(), "Delta H (kJ/mol)");
    EXPECT_EQ(dialog.Check7->text(), "Delta S (J/K mol)");
    // The equilibrium constant is off: no Kp/Kc choice.
    EXPECT_EQ(dialog.Check5->text(), "Plot");
    EXPECT_FALSE(dialog.Option1->isEnabled());
    EXPECT_FALSE(dialog.Option2->isEnabled());

    dialog.Check5->click();
    EXPECT_TRUE(dialog.Option1->isEnabled());
    EXPECT_EQ(dialog.Check5->text(), "Plot.        Units: atm.");
    dialog.Option2->click();
    EXPECT_EQ(dialog.Check5->text(), "Plot.        Units: mol/cm^3");

    dialog.Check2->setChecked(false);
    dialog.Check4->setChecked(true);
    dialog.Text1->setText("500");
    dialog.Text2->setText("2500");
    dialog.Text3->setText("250");
    dialog.Command6->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Globals::RDB_PlotKfor, 1);
    EXPECT_EQ(Globals::RDB_PlotKrev, 0);
    EXPECT_EQ(Globals::RDB_PlotKforLow, 0);
    EXPECT_EQ(Globals::RDB_PlotKrevLow, 1);
    EXPECT_EQ(Globals::RDB_PlotKeq, 1);
    EXPECT_FALSE(Globals::RDB_PlotKp);
    EXPECT_EQ(Globals::RDB_PlotDH, 1);
    EXPECT_TRUE(Globals::RDB_PlotSI);
    EXPECT_EQ(Globals::RDB_PlotTmin, 500);
    EXPECT_EQ(Globals::RDB_PlotTmax, 2500);
    EXPECT_EQ(Globals::RDB_PlotTstep, 250);

    RDB_GraphSetup reopened;
    EXPECT_TRUE(reopened.Option2->isChecked());
    EXPECT_EQ(reopened.Check5->text(), "Plot.        Units: mol/cm^3");
}

} // namespace
