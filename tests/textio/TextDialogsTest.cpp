#include "support/TempProgram.h"

#include "common/state/Globals.h"
#include "common/widgets/Prompt.h"
#include "shell/MDIForm1.h"
#include "textio/RDB_TextInput.h"
#include "textio/RDB_TextRDB.h"
#include "textio/TDB_TextImport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {

struct PasteCall {
    long letterCase = 99;
    bool focusGrid = false, quiet = true, useCommonT = false;
    QString commonT;
    int count = 0;
};

template <class T> T *child(QWidget *w, const char *name) {
    T *c = w->findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

} // namespace

TEST(TextDialogsTest, ThermoPasteSpecialPassesItsChoices) {
    TempProgram program;
    Globals::PasteNameBy16 = true;
    PasteCall call;
    TDB_TextImport dialog([&](long lc, bool fg, bool q, bool uc, const QString &ct) {
        call = {lc, fg, q, uc, ct, call.count + 1};
    });
    EXPECT_EQ(dialog.windowTitle(), "THERMO Paste Special");
    EXPECT_EQ(child<QLabel>(&dialog, "Label1")->text(), "Paste Thermodynamic Data");
    EXPECT_EQ(child<QGroupBox>(&dialog, "Frame2")->title(), "Species name is defined as");
    EXPECT_TRUE(child<QRadioButton>(&dialog, "Option1")->isChecked());
    EXPECT_EQ(child<QRadioButton>(&dialog, "Option2")->text(),
              "Characters from the first position to the first blank space");
    EXPECT_EQ(child<QLabel>(&dialog, "Label2")->text(),
              "Convert names and chemical element symbols to the following letter case");
    EXPECT_EQ(child<QComboBox>(&dialog, "Combo1")->currentText(), "No");
    EXPECT_EQ(child<QGroupBox>(&dialog, "Frame3")->title(), "Common temperature of temperature intervals");
    EXPECT_EQ(child<QCheckBox>(&dialog, "Check1")->text(), "Insert default value");
    EXPECT_EQ(dialog.Text1->text(), "1000.0");
    EXPECT_FALSE(dialog.Text1->isEnabled());
    QTest::mouseClick(dialog.Check1, Qt::LeftButton);
    EXPECT_TRUE(dialog.Text1->isEnabled());
    EXPECT_TRUE(dialog.Label3->isEnabled());

    // Refused temperatures keep the dialog open and paste nothing.
    for (const char *text : {"0.04", "", "abc", "-5"}) {
        Prompt::Script::reset();
        dialog.Text1->setText(text);
        dialog.Command1->click();
        EXPECT_EQ(Prompt::Script::texts(),
                  QStringList({"Common temperature, please enter a positive number."}))
            << text;
        EXPECT_EQ(Prompt::Script::shown().value(0).icon, Prompt::Exclamation);
        EXPECT_EQ(dialog.Text1->selectedText(), dialog.Text1->text());
        EXPECT_EQ(call.count, 0);
        EXPECT_TRUE(dialog.Command1->isEnabled());
    }
    dialog.Text1->setText("0.05");
    dialog.Option2->setChecked(true);
    dialog.Combo1->setCurrentText("Lowercase");
    dialog.Command1->click();
    EXPECT_EQ(call.count, 1);
    EXPECT_EQ(call.letterCase, -1);
    EXPECT_TRUE(call.focusGrid);
    EXPECT_FALSE(call.quiet);
    EXPECT_TRUE(call.useCommonT);
    EXPECT_EQ(call.commonT, "0.1");
    EXPECT_FALSE(Globals::PasteNameBy16);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    // Without the check box the text is not looked at.
    TDB_TextImport second([&](long lc, bool fg, bool q, bool uc, const QString &ct) {
        call = {lc, fg, q, uc, ct, call.count + 1};
    });
    EXPECT_TRUE(second.Option2->isChecked()); // shows the last choice
    second.Text1->setText("abc");
    second.Combo1->setCurrentText("Uppercase");
    second.Command1->click();
    EXPECT_EQ(call.count, 2);
    EXPECT_EQ(call.letterCase, 1);
    EXPECT_FALSE(call.useCommonT);
    EXPECT_EQ(call.commonT, "");
    Globals::PasteNameBy16 = true;
}

TEST(TextDialogsTest, ReactionPasteSpecialStoresItsSettingsAndStartsFromStandardUnits) {
    TempProgram program;
    Globals::TxtStoichCoef = 1;
    int pastes = 0;
    QString letterCaseSeen;
    std::optional<RDB_TextInput> dialog;
    dialog.emplace([&](bool special, bool quiet) {
        EXPECT_TRUE(special);
        EXPECT_FALSE(quiet);
        ++pastes;
        letterCaseSeen = dialog->Combo3->currentText(); // read while the dialog is open
    });
    EXPECT_EQ(dialog->windowTitle(), "Reactions Paste Special");
    EXPECT_EQ(dialog->Label2->text(), "k = A * T^n * exp(-E/RT)");
    EXPECT_EQ(dialog->Label7->text(), "to (mol-cm-sec)");
    EXPECT_EQ(dialog->Label8->text(), "to (cal/mol)");
    EXPECT_EQ(dialog->Combo2->count(), 6);
    EXPECT_EQ(dialog->Combo2->itemText(4), "K");
    EXPECT_EQ(dialog->Combo2->itemText(5), "eV");
    EXPECT_TRUE(dialog->Check1->isChecked());
    dialog->Combo1->setCurrentIndex(1);
    dialog->Combo2->setCurrentIndex(3);
    dialog->Combo3->setCurrentText("Uppercase");
    dialog->Check1->setChecked(false);
    dialog->Command1->click();
    EXPECT_EQ(pastes, 1);
    EXPECT_EQ(letterCaseSeen, "Uppercase");
    EXPECT_EQ(Globals::TxtAUnits, 1);
    EXPECT_EQ(Globals::TxtEUnits, 3);
    EXPECT_EQ(Globals::TxtStoichCoef, 0);
    EXPECT_FALSE(dialog->Command1->isEnabled());

    // The next one shows the standard units again, the stoichiometric choice as it was left.
    dialog.emplace([&](bool, bool) { ++pastes; });
    EXPECT_EQ(dialog->Combo1->currentText(), "mol-cm-sec");
    EXPECT_EQ(dialog->Combo2->currentText(), "cal/mol");
    EXPECT_EQ(Globals::TxtAUnits, 0);
    EXPECT_EQ(Globals::TxtEUnits, 0);
    EXPECT_FALSE(dialog->Check1->isChecked());
    dialog->Command2->click();
    EXPECT_EQ(pastes, 1);
    Globals::TxtStoichCoef = 1;
}

TEST(TextDialogsTest, MechanismLayoutDialogStoresEachBox) {
    TempProgram program;
    {
        // The start values of the run put the coefficients at the fixed column.
        Globals::ChemkinCoefAtColumn = false;
        MDIForm1 main;
        main.MDILoadConstants();
    }
    EXPECT_TRUE(Globals::ChemkinCoefAtColumn);
    EXPECT_EQ(Globals::ChemkinCoefColumn, 50);
    Globals::ChemkinThermoCreate = 1;
    Globals::ChemkinThermoComments = 1;
    Globals::ThermoTextComments = false;
    int creates = 0;
    RDB_TextRDB dialog([&] { ++creates; });
    EXPECT_EQ(dialog.windowTitle(), "Reaction Mechanism");
    EXPECT_TRUE(dialog.Check2->isChecked());
    EXPECT_EQ(dialog.Option2->text(), "Fixed position");
    EXPECT_TRUE(dialog.Option2->isChecked());
    EXPECT_FALSE(dialog.Option1->isChecked());
    EXPECT_EQ(dialog.Text1->text(), "50");
    EXPECT_EQ(dialog.Label2[1]->text(), "O2 + H = OH + O");
    EXPECT_EQ(dialog.findChild<QLabel *>("Label2_2")->text(), "O2+H<=>OH+O");

    QTest::mouseClick(dialog.Check1, Qt::LeftButton); // THERMO "Create" off clears and disables "Comments"
    EXPECT_EQ(Globals::ChemkinThermoCreate, 0);
    EXPECT_FALSE(dialog.Check2->isChecked());
    EXPECT_FALSE(dialog.Check2->isEnabled());
    EXPECT_EQ(Globals::ChemkinThermoComments, 0);
    QTest::mouseClick(dialog.Check1, Qt::LeftButton);
    QTest::mouseClick(dialog.Check2, Qt::LeftButton);
    QTest::mouseClick(dialog.Check5, Qt::LeftButton);
    dialog.Option1->click(); // "Immediately after reaction formula"
    EXPECT_EQ(Globals::ChemkinThermoComments, 1);
    EXPECT_EQ(Globals::ChemkinNoAngleBrackets, 1);
    EXPECT_FALSE(Globals::ChemkinCoefAtColumn);
    dialog.Option2->click();
    EXPECT_TRUE(Globals::ChemkinCoefAtColumn);
    dialog.Option1->click();
    dialog.Command1->click();
    EXPECT_EQ(creates, 1);
    EXPECT_TRUE(Globals::ThermoTextComments);
    Globals::ChemkinNoAngleBrackets = 0;
    Globals::ChemkinCoefAtColumn = true;
    Globals::ThermoTextComments = false;
    Globals::ChemkinThermoComments = 0;
}
