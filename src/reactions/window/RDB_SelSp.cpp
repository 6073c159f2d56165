#include "reactions/window/RDB_SelSp.h"

#include "common/state/ErrorTrap.h"
#include "common/frame/MenuItems.h"
#include "common/widgets/Prompt.h"
#include "reactions/ReactionFilter.h"
#include "reactions/window/ReactionWindowProtocol.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

RDB_SelSp::RDB_SelSp() : SingleToolDialog("RDB_SelSp", 5370, 3810) {
    setWindowTitle(QStringLiteral("Filter Dialog"));
    Label1 = named(new QLabel(QStringLiteral("From entire database, filter rows where"), this), "Label1");
    Frame1 = named(new QGroupBox(QStringLiteral("Reactants Like"), this), "Frame1");
    Frame2 = named(new QGroupBox(QStringLiteral("Products Like"), this), "Frame2");
    Label2 = named(new QLabel(QStringLiteral("And"), Frame1), "Label2");
    Label3 = named(new QLabel(QStringLiteral("And"), Frame2), "Label3");
    for (int i = 0; i < 4; ++i)
        Text1[i] = named(new QLineEdit(i < 2 ? Frame1 : Frame2), QStringLiteral("Text1(%1)").arg(i));
    Option1 = named(new QRadioButton(QStringLiteral("And"), this), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Or"), this), "Option2");
    Command1 = named(new QPushButton(QStringLiteral("Filter"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Cancel"), this), "Command2");
    Command3 = named(new QPushButton(QStringLiteral("Help"), this), "Command3");

    Label1->setGeometry(8, 6, 340, 20);
    Frame1->setGeometry(8, 28, 340, 54);
    Option1->setGeometry(100, 88, 60, 22);
    Option2->setGeometry(180, 88, 60, 22);
    Frame2->setGeometry(8, 114, 340, 54);
    for (QWidget *frame : {static_cast<QWidget *>(Frame1), static_cast<QWidget *>(Frame2)}) {
        const int first = frame == Frame1 ? 0 : 2;
        Text1[first]->setGeometry(10, 22, 136, 24);
        Text1[first + 1]->setGeometry(192, 22, 136, 24);
    }
    Label2->setGeometry(156, 24, 32, 20);
    Label3->setGeometry(156, 24, 32, 20);
    Command1->setGeometry(30, 196, 90, 28);
    Command2->setGeometry(134, 196, 90, 28);
    Command3->setGeometry(238, 196, 90, 28);

    for (QLineEdit *box : Text1)
        keepPatternFilled(box);
    connect(Command1, &QPushButton::clicked, this, &RDB_SelSp::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, [this] { ErrorTrap::skip([&] { close(); }); });
    connect(Command3, &QPushButton::clicked, this, &RDB_SelSp::Command3_Click);
    closesPatternHelp = true;

    SetBox();
}

void RDB_SelSp::SetBox() {
    for (QLineEdit *box : Text1)
        box->setText(QStringLiteral("*"));
    Option1->setChecked(true);
}

void RDB_SelSp::Command1_Click() {
    ErrorTrap::run("12#002. ", [&] {
        if (!activeChildIsRDB())
            return;
        const QString combine = Option1->isChecked() ? QStringLiteral("And") : QStringLiteral("Or");
        bool failed = false;
        if (ReactionWindowProtocol *window = activeReactionWindow()) {
            ReactionFilter::MarkReactionsBySpecies(window->DBstring(), Text1[0]->text(), Text1[1]->text(),
                                                   Text1[2]->text(), Text1[3]->text(), combine, failed);
        } else {
            // A window named RDB that is no reaction window has no database to filter.
            Prompt::msgBox(QStringLiteral("Mod2#001. Object doesn't support this property or method"),
                           Prompt::OKOnly, Prompt::Exclamation, Prompt::Title);
            failed = true;
        }
        if (!failed)
            activeTarget().SelSpReac();
    });
}

void RDB_SelSp::Command3_Click() { showPatternHelp("12#004. "); }
