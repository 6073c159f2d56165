/*
 * Builds the dialog that sets how a CHEMKIN reaction mechanism is written: thermo and reaction
 * options, the equation format and where the Arrhenius coefficients go. The constructor sets every
 * widget from Globals and then connects the signals, so the initial state writes nothing back.
 * After that, each box and radio button writes its own global when it changes. Check1 also enables
 * or clears Check2. Create copies one setting into ThermoTextComments, accepts the dialog and
 * calls the writer passed in at construction.
 */
#include "textio/RDB_TextRDB.h"

#include "common/state/Globals.h"
#include "common/frame/MenuItems.h"

#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Turns a box's state into the long 1 or 0 that the Chemkin globals hold, matching the "== 1"
// tests the constructor uses to read them.
long checked(const QCheckBox *box) { return box->isChecked() ? 1 : 0; }
} // namespace

RDB_TextRDB::RDB_TextRDB(CreateCall create, QWidget *parent) : QDialog(parent), CHEMKINDB(std::move(create)) {
    setObjectName(QStringLiteral("RDB_TextRDB"));
    setWindowTitle(QStringLiteral("Reaction Mechanism"));
    Frame1 = named(new QGroupBox(QStringLiteral("THERMO"), this), QStringLiteral("Frame1"));
    Check1 = named(new QCheckBox(QStringLiteral("Create"), Frame1), QStringLiteral("Check1"));
    Check2 = named(new QCheckBox(QStringLiteral("Comments"), Frame1), QStringLiteral("Check2"));
    Frame2 = named(new QGroupBox(QStringLiteral("Reactions"), this), QStringLiteral("Frame2"));
    Check4 = named(new QCheckBox(QStringLiteral("Reference"), Frame2), QStringLiteral("Check4"));
    Check3 = named(new QCheckBox(QStringLiteral("Comments"), Frame2), QStringLiteral("Check3"));
    Frame3 =
        named(new QGroupBox(QStringLiteral("Format of reaction equation"), this), QStringLiteral("Frame3"));
    Label1 = named(new QLabel(QStringLiteral("Full description"), Frame3), QStringLiteral("Label1"));
    // The three sample equations stand beside the three format rows: full description, without
    // angle brackets, and without blanks.
    const char *samples[] = {"O2 + H <=> OH + O", "O2 + H = OH + O", "O2+H<=>OH+O"};
    for (int i = 0; i < 3; ++i)
        Label2[i] =
            named(new QLabel(QString::fromLatin1(samples[i]), Frame3), QStringLiteral("Label2_%1").arg(i));
    Check5 = named(new QCheckBox(QStringLiteral("Without angle brackets"), Frame3), QStringLiteral("Check5"));
    Check6 = named(new QCheckBox(QStringLiteral("Without blank spaces"), Frame3), QStringLiteral("Check6"));
    Frame4 = named(new QGroupBox(QStringLiteral("Position of Arrhenius coefficients"), this),
                   QStringLiteral("Frame4"));
    Option1 = named(new QRadioButton(QStringLiteral("Immediately after reaction formula"), Frame4),
                    QStringLiteral("Option1"));
    Label3 = named(new QLabel(QStringLiteral("O2 + H <=> OH + O    1.92E+14         0     16440"), Frame4),
                   QStringLiteral("Label3"));
    Option2 = named(new QRadioButton(QStringLiteral("Fixed position"), Frame4), QStringLiteral("Option2"));
    Label4 = named(
        new QLabel(QStringLiteral(
                       "<--------------------------------------------------->\n"
                       "O2 + H <=> OH + O                                   1.92E+14         0     16440"),
                   Frame4),
        QStringLiteral("Label4"));
    Label5 = named(new QLabel(QStringLiteral("Distance to Arrhenius coefficients"), Frame4),
                   QStringLiteral("Label5"));
    Text1 = named(new QLineEdit(Frame4), QStringLiteral("Text1"));
    Label6 = named(new QLabel(QStringLiteral("characters"), Frame4), QStringLiteral("Label6"));
    Command1 = named(new QPushButton(QStringLiteral("Create"), this), QStringLiteral("Command1"));
    Command2 = named(new QPushButton(QStringLiteral("Cancel"), this), QStringLiteral("Command2"));

    // A fixed-pitch font keeps the samples' columns aligned, above all in Label4, whose arrow line
    // spans the distance to the coefficients. The TypeWriter hint lets Qt fall back to another
    // monospace font when Courier New is missing.
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::TypeWriter);
    for (QLabel *sample : {Label2[0], Label2[1], Label2[2], Label3, Label4})
        sample->setFont(fixed);

    auto *thermo = new QVBoxLayout(Frame1);
    thermo->addWidget(Check1);
    thermo->addWidget(Check2);
    auto *reactions = new QVBoxLayout(Frame2);
    reactions->addWidget(Check4);
    reactions->addWidget(Check3);
    auto *equation = new QGridLayout(Frame3);
    equation->addWidget(Label1, 0, 0);
    equation->addWidget(Label2[0], 0, 1);
    equation->addWidget(Check5, 1, 0);
    equation->addWidget(Label2[1], 1, 1);
    equation->addWidget(Check6, 2, 0);
    equation->addWidget(Label2[2], 2, 1);
    auto *position = new QGridLayout(Frame4);
    position->addWidget(Option1, 0, 0);
    // Each sample spans columns 1 to 3, so the distance row below it (label, edit, unit) lines up
    // under the sample.
    position->addWidget(Label3, 0, 1, 1, 3);
    position->addWidget(Option2, 1, 0);
    position->addWidget(Label4, 1, 1, 1, 3);
    position->addWidget(Label5, 2, 1);
    position->addWidget(Text1, 2, 2);
    position->addWidget(Label6, 2, 3);
    auto *top = new QHBoxLayout;
    top->addWidget(Frame1);
    top->addWidget(Frame2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Frame3);
    layout->addWidget(Frame4);
    layout->addLayout(buttons);

    // The widgets are set here, before any connect below, so none of these calls triggers a
    // handler that writes to Globals.
    Check1->setChecked(Globals::ChemkinThermoCreate == 1);
    // Thermo comments can be changed only while the thermo part is created.
    Check2->setEnabled(Globals::ChemkinThermoCreate == 1);
    Check2->setChecked(Globals::ChemkinThermoComments == 1);
    Check4->setChecked(Globals::ChemkinReacReference == 1);
    Check3->setChecked(Globals::ChemkinReacComments == 1);
    Check5->setChecked(Globals::ChemkinNoAngleBrackets == 1);
    Check6->setChecked(Globals::ChemkinNoBlanks == 1);
    // Both radio buttons have Frame4 as their parent, so Qt's auto-exclusivity keeps only one of
    // them checked. Both are set from the single flag ChemkinCoefAtColumn.
    Option1->setChecked(!Globals::ChemkinCoefAtColumn);
    Option2->setChecked(Globals::ChemkinCoefAtColumn);
    Text1->setText(QString::number(Globals::ChemkinCoefColumn));

    // Check1 has its own handler because its state also governs Check2.
    connect(Check1, &QCheckBox::clicked, this, &RDB_TextRDB::Check1_Click);
    // Each box stores its setting whenever its state changes, also when code clears it.
    connect(Check2, &QCheckBox::toggled, this, [this] { Globals::ChemkinThermoComments = checked(Check2); });
    connect(Check3, &QCheckBox::toggled, this, [this] { Globals::ChemkinReacComments = checked(Check3); });
    connect(Check4, &QCheckBox::toggled, this, [this] { Globals::ChemkinReacReference = checked(Check4); });
    connect(Check5, &QCheckBox::toggled, this, [this] { Globals::ChemkinNoAngleBrackets = checked(Check5); });
    connect(Check6, &QCheckBox::toggled, this, [this] { Globals::ChemkinNoBlanks = checked(Check6); });
    // The radio buttons store their choice on clicked, so only a user's choice writes the flag.
    connect(Option1, &QRadioButton::clicked, this, [] { Globals::ChemkinCoefAtColumn = false; });
    connect(Option2, &QRadioButton::clicked, this, [] { Globals::ChemkinCoefAtColumn = true; });
    connect(Command1, &QPushButton::clicked, this, &RDB_TextRDB::Command1_Click);
    // Cancel only closes the dialog: settings the boxes have already stored stay in Globals.
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void RDB_TextRDB::Check1_Click() {
    Globals::ChemkinThermoCreate = checked(Check1);
    // Clearing Check2 here fires its toggled handler, which also sets ChemkinThermoComments to 0.
    if (Globals::ChemkinThermoCreate == 0)
        Check2->setChecked(false);
    Check2->setEnabled(Globals::ChemkinThermoCreate == 1);
}

void RDB_TextRDB::Command1_Click() {
    // The stored 1/0 setting becomes the bool ThermoTextComments just before the document is
    // written.
    Globals::ThermoTextComments = Globals::ChemkinThermoComments == 1;
    // accept() is called before CHEMKINDB, so the dialog is already hidden while the writer runs.
    accept();
    if (CHEMKINDB)
        CHEMKINDB();
}
