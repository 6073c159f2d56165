/*
 * Builds the Paste Special dialog for reaction text: two unit combos in a rate-constant group, a
 * letter-case combo and a stoichiometric-coefficient box, with Paste and Cancel buttons. The
 * constructor sets the global A and E unit indices to zero and shows the stored coefficient flag.
 * Paste copies the combo indices and the box state into Globals, calls the callback given at
 * construction while the dialog is still open, and only then accepts. Cancel rejects without
 * writing to Globals.
 */
#include "textio/RDB_TextInput.h"

#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "common/frame/MenuItems.h"
#include "common/widgets/MousePointer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// ClipPaste is moved into the member and may be empty; Command1_Click tests it before calling it.
RDB_TextInput::RDB_TextInput(PasteCall paste, QWidget *parent)
    : QDialog(parent), ClipPaste(std::move(paste)) {
    setObjectName(QStringLiteral("RDB_TextInput"));
    setWindowTitle(QStringLiteral("Reactions Paste Special"));
    Label1 = named(new QLabel(QStringLiteral("Paste reactions"), this), "Label1");
    Frame1 = named(new QGroupBox(QStringLiteral("Reaction rate constants"), this), "Frame1");
    Label2 = named(new QLabel(Frame1), "Label2");
    Label3 = named(new QLabel(QStringLiteral("A units"), Frame1), "Label3");
    Combo1 = named(new QComboBox(Frame1), "Combo1");
    Label7 = named(new QLabel(Frame1), "Label7");
    Label5 = named(new QLabel(QStringLiteral("E units"), Frame1), "Label5");
    Combo2 = named(new QComboBox(Frame1), "Combo2");
    Label8 = named(new QLabel(Frame1), "Label8");
    Label6 = named(new QLabel(this), "Label6");
    Combo3 = named(new QComboBox(this), "Combo3");
    Check1 = named(new QCheckBox(this), "Check1");
    Command1 = named(new QPushButton(QStringLiteral("Paste"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Cancel"), this), "Command2");

    // Label2, the rate formula, spans all three grid columns above the two rows of label, unit
    // combo and target-unit label.
    auto *rates = new QGridLayout(Frame1);
    rates->addWidget(Label2, 0, 0, 1, 3);
    rates->addWidget(Label3, 1, 0);
    rates->addWidget(Combo1, 1, 1);
    rates->addWidget(Label7, 1, 2);
    rates->addWidget(Label5, 2, 0);
    rates->addWidget(Combo2, 2, 1);
    rates->addWidget(Label8, 2, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Frame1);
    layout->addWidget(Label6);
    layout->addWidget(Combo3);
    layout->addWidget(Check1);
    layout->addLayout(buttons);

    // Each combo is filled before its index is set, because setCurrentIndex on an empty combo
    // would leave no item selected.
    ErrorTrap::run("RDB#154. ", [&] {
        Combo1->addItems({QStringLiteral("mol-cm-sec"), QStringLiteral("cm-sec")});
        Combo2->addItems({QStringLiteral("cal/mol"), QStringLiteral("kcal/mol"), QStringLiteral("J/mol"),
                          QStringLiteral("kJ/mol"), QStringLiteral("K"), QStringLiteral("eV")});
        Combo3->addItems({QStringLiteral("No"), QStringLiteral("Uppercase"), QStringLiteral("Lowercase")});
        // Every Paste Special starts from the standard units.
        Globals::TxtAUnits = 0;
        Globals::TxtEUnits = 0;
        Combo1->setCurrentIndex(int(Globals::TxtAUnits));
        Combo2->setCurrentIndex(int(Globals::TxtEUnits));
        // Letter case always opens at index 0, "No", whatever was chosen in an earlier paste.
        Combo3->setCurrentIndex(0);
        Check1->setChecked(Globals::TxtStoichCoef == 1);
        Label2->setText(QStringLiteral("k = A * T^n * exp(-E/RT)"));
        Label6->setText(QStringLiteral("Convert species names to the following letter case"));
        Check1->setText(
            QStringLiteral("The number at the first place of species name is stoichiometric coefficient"));
        Label7->setText(QStringLiteral("to (mol-cm-sec)"));
        Label8->setText(QStringLiteral("to (cal/mol)"));
    });
    connect(Command1, &QPushButton::clicked, this, &RDB_TextInput::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &RDB_TextInput::Command2_Click);
}

void RDB_TextInput::Command1_Click() {
    ErrorTrap::run("RDB#155. ", [&] {
        // Both buttons are disabled before the paste runs, so neither can be clicked again while
        // ClipPaste works in the still-open dialog.
        Command1->setEnabled(false);
        Command2->setEnabled(false);
        // The indices are stored as they are, following the order the items were added: 0 is
        // mol-cm-sec for A and cal/mol for E.
        Globals::TxtAUnits = Combo1->currentIndex();
        Globals::TxtEUnits = Combo2->currentIndex();
        Globals::TxtStoichCoef = Check1->isChecked() ? 1 : 0;
        if (ClipPaste)
            ClipPaste(true, false);
        MousePointer::normal();
        // accept() runs only after ClipPaste has returned, so the paste can still read Combo3.
        accept();
    });
}

void RDB_TextInput::Command2_Click() {
    ErrorTrap::run("RDB#154. ", [&] { reject(); });
}
