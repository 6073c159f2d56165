#include "reactions/window/RDB_Refer.h"

#include "common/ErrorTrap.h"
#include "common/Globals.h"
#include "common/MenuItems.h"
#include "reactions/window/ReactionWindowProtocol.h"
#include "search/HELP_Like.h"
#include "search/ReactionDialogs.h"
#include "search/ThermoFind.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Every reaction dialog but the input window and this one.
void unloadOtherFinders() {
    for (const char *form : {"RDB_SelSp", "RDB_Species", "RDB_Find", "RDB_ByElements"})
        ReactionDialogs::unloadByFormName(QLatin1String(form));
}

} // namespace

RDB_Refer::RDB_Refer() : SingleToolDialog("RDB_Refer", 4335, 3585) {
    setWindowTitle(QStringLiteral("Reactions References"));
    Option1 = named(new QRadioButton(QStringLiteral("Find"), this), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Filter"), this), "Option2");
    Label1 = named(new QLabel(this), "Label1");
    Text1 = named(new QLineEdit(this), "Text1");
    Label3 = named(new QLabel(QStringLiteral("Search"), this), "Label3");
    Combo1 = named(new QComboBox(this), "Combo1");
    Check1 = named(new QCheckBox(QStringLiteral("Match Case"), this), "Check1");
    Command1 = named(new QPushButton(QStringLiteral("Find Next"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Cancel"), this), "Command2");
    Command3 = named(new QPushButton(QStringLiteral("Help"), this), "Command3");

    Option1->setGeometry(8, 8, 120, 22);
    Option2->setGeometry(140, 8, 120, 22);
    Label1->setGeometry(8, 36, 270, 36);
    Label1->setWordWrap(true);
    Text1->setGeometry(8, 76, 270, 24);
    Check1->setGeometry(8, 106, 150, 22);
    Label3->setGeometry(8, 138, 60, 22);
    Combo1->setGeometry(70, 136, 120, 24);
    Command1->setGeometry(8, 196, 86, 28);
    Command2->setGeometry(100, 196, 86, 28);
    Command3->setGeometry(192, 196, 86, 28);

    connect(Option1, &QRadioButton::toggled, this, [this](bool chosen) {
        if (chosen)
            Option1_Click();
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool chosen) {
        if (chosen)
            Option2_Click();
    });
    connect(Command1, &QPushButton::clicked, this, &RDB_Refer::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    connect(Command3, &QPushButton::clicked, this, [] { HELP_Like::showHelp(); });
    closesPatternHelp = true;
    keepPatternFilled(Text1);

    ErrorTrap::run("102#002. ", [&] {
        unloadOtherFinders();
        Check1->setChecked(false);
        Text1->setText(Globals::RDBRefPattern);
        Option1->setChecked(true);
        Label3->setVisible(true);
        Combo1->setVisible(true);
        addDirections(Combo1);
        Command1->setText(QStringLiteral("Find Next"));
    });
}

void RDB_Refer::Option1_Click() {
    ErrorTrap::skip([&] { Label1->setText(QStringLiteral("Find next row where reference Like")); });
    ErrorTrap::skip([&] { unloadOtherFinders(); });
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

void RDB_Refer::Option2_Click() {
    ErrorTrap::run("102#003. ", [&] {
        Label1->setText(QStringLiteral("From entire database, filter rows where references Like"));
        Module1::UnloadReactionDialogs(QStringLiteral("RDB_Refer"));
        Text1->setFocus();
        Text1->selectAll();
        Combo1->setVisible(false);
        Label3->setVisible(false);
        Command1->setText(QStringLiteral("Filter"));
    });
}

void RDB_Refer::Command1_Click() {
    ErrorTrap::run("102#001. ", [&] {
        const long direction = ThermoFind::directionOf(Combo1->currentText());
        const long matchCase = Check1->isChecked() ? 1 : 0;
        QString pattern = Text1->text();
        if (Option1->isChecked())
            activeTarget().RDB_FindRefer(pattern, direction, matchCase);
        else
            activeTarget().RDB_SelectReferences(pattern, matchCase);
        Globals::RDBRefPattern = Text1->text();
    });
}
