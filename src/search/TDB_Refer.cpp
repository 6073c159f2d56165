#include "search/TDB_Refer.h"

#include "common/ErrorTrap.h"
#include "common/Globals.h"
#include "common/MenuItems.h"
#include "search/HELP_Like.h"
#include "search/TDB_ByElements.h"
#include "search/TDB_FindSelect.h"
#include "search/ThermoDialogs.h"
#include "search/ThermoFind.h"
#include "search/ThermoWindowProtocol.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

TDB_Refer::TDB_Refer(ThermoWindowProtocol *window) : SingleToolDialog(window, "TDB_Refer", 4320, 3630) {
    setWindowTitle(QStringLiteral("THERMO References"));
    Option1 = named(new QRadioButton(QStringLiteral("Find"), this), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Filter"), this), "Option2");
    Label1 = named(new QLabel(this), "Label1");
    Text1 = named(new QLineEdit(this), "Text1");
    Check1 = named(new QCheckBox(QStringLiteral("Match case"), this), "Check1");
    Label3 = named(new QLabel(QStringLiteral("Search"), this), "Label3");
    Combo1 = named(new QComboBox(this), "Combo1");
    Command1 = named(new QPushButton(QStringLiteral("OK"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Cancel"), this), "Command2");
    Command3 = named(new QPushButton(QStringLiteral("Help"), this), "Command3");

    Option1->setGeometry(8, 8, 120, 22);
    Option2->setGeometry(140, 8, 120, 22);
    Label1->setGeometry(8, 38, 272, 36);
    Label1->setWordWrap(true);
    Text1->setGeometry(8, 78, 272, 24);
    Check1->setGeometry(8, 108, 150, 22);
    Label3->setGeometry(8, 140, 60, 22);
    Combo1->setGeometry(70, 138, 120, 24);
    Command1->setGeometry(8, 200, 86, 28);
    Command2->setGeometry(100, 200, 86, 28);
    Command3->setGeometry(192, 200, 86, 28);

    connect(Option1, &QRadioButton::toggled, this, [this](bool chosen) {
        if (chosen)
            Option1_Click();
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool chosen) {
        if (chosen)
            Option2_Click();
    });
    connect(Command1, &QPushButton::clicked, this, &TDB_Refer::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    connect(Command3, &QPushButton::clicked, this, [] { HELP_Like::showHelp(); });
    closesPatternHelp = true;
    keepPatternFilled(Text1);

    TDB_FindSelect::unload();
    TDB_ByElements::unload();
    Check1->setChecked(false);
    Label3->setVisible(true);
    Command1->setText(QStringLiteral("Find Next"));
    Text1->setText(Globals::TDBRefPattern);
    Option1->setChecked(true);
    Combo1->setVisible(true);
    addDirections(Combo1);
}

void TDB_Refer::Option1_Click() {
    ErrorTrap::skip([&] { Label1->setText(QStringLiteral("Find next row where reference Like")); });
    ErrorTrap::skip([&] {
        TDB_FindSelect::unload();
        TDB_ByElements::unload();
    });
    ErrorTrap::skip([&] {
        Text1->setFocus();
        Text1->selectAll();
    });
    ErrorTrap::skip([&] {
        Combo1->setVisible(true);
        Label3->setVisible(true);
        Command1->setText(QStringLiteral("Find Next"));
    });
}

void TDB_Refer::Option2_Click() {
    Label1->setText(QStringLiteral("From entire database, filter rows where references Like"));
    Module1::UnloadThermoDialogs(QStringLiteral("TDB_Refer"));
    Text1->setFocus();
    Text1->selectAll();
    Combo1->setVisible(false);
    Label3->setVisible(false);
    Command1->setText(QStringLiteral("Filter"));
}

void TDB_Refer::Command1_Click() {
    // The window's operations report their own failures; a window that has gone is reported here.
    ErrorTrap::run("TDB#018*R. ", [&] {
        const long direction = ThermoFind::directionOf(Combo1->currentText());
        const long matchCase = Check1->isChecked() ? 1 : 0;
        const QString pattern = Text1->text();
        if (Option1->isChecked())
            target().TDB_FindReferences(pattern, direction, matchCase);
        else
            target().TDB_SelectReferences(pattern, matchCase);
        Globals::TDBRefPattern = Text1->text();
    });
}
