#pragma once
// The reference dialog of both database windows: "Find" finds the next row of the window's view
// whose reference matches the pattern, in the direction of the Search box; "Filter" keeps the rows
// of the whole table whose reference matches. The last pattern is kept for the run; "Match Case"
// is cleared on every load. The pattern box never stays empty.
//
// Dialog (the dialog class itself) supplies what differs between the windows:
//   static void unloadOtherFinders();  the dialogs that "Find" closes
//   static void unloadOtherDialogs();  the dialogs that "Filter" closes
//   void findReferences(QString &pattern, long direction, long matchCase);
//   void filterReferences(QString &pattern, long matchCase);

#include "common/state/ErrorTrap.h"
#include "common/frame/MenuItems.h"
#include "common/widgets/FormFit.h"
#include "search/HELP_Like.h"
#include "search/ThermoFind.h"
#include "search/ToolDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

template <class Dialog, class Frame> class ReferenceDialog : public SingleToolDialog<Dialog, Frame> {
public:
    void Option1_Click(); // find mode
    void Option2_Click(); // filter mode
    void Command1_Click();

    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *Text1 = nullptr;
    QCheckBox *Check1 = nullptr;
    QLabel *Label3 = nullptr;
    QComboBox *Combo1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;

protected:
    struct Kind {
        const char *caption;
        const char *matchCaseCaption;
        // The pattern of the last command, shown at load.
        QString *rememberedPattern;
        // The keyboard goes from the pattern to the Search box before "Match Case".
        bool searchBeforeMatchCase;
        // Error-trap codes of the load, of the "Filter" choice and of the button; null for none.
        const char *loadCode;
        const char *filterCode;
        const char *commandCode;
    };

    template <class... FrameArguments>
    explicit ReferenceDialog(const Kind &dialogKind, FrameArguments &&...frame)
        : SingleToolDialog<Dialog, Frame>(std::forward<FrameArguments>(frame)...), kind(dialogKind) {
        this->setWindowTitle(QString::fromLatin1(kind.caption));
        Option1 = named(new QRadioButton(QStringLiteral("Find"), this), "Option1");
        Option2 = named(new QRadioButton(QStringLiteral("Filter"), this), "Option2");
        Label1 = named(new QLabel(this), "Label1");
        Text1 = named(new QLineEdit(this), "Text1");
        Check1 = named(new QCheckBox(QString::fromLatin1(kind.matchCaseCaption), this), "Check1");
        Label3 = named(new QLabel(QStringLiteral("Search"), this), "Label3");
        Combo1 = named(new QComboBox(this), "Combo1");
        Command1 = named(new QPushButton(QStringLiteral("Find Next"), this), "Command1");
        Command2 = named(new QPushButton(QStringLiteral("Cancel"), this), "Command2");
        Command3 = named(new QPushButton(QStringLiteral("Help"), this), "Command3");
        if (kind.searchBeforeMatchCase)
            QWidget::setTabOrder(Text1, Combo1);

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
        FormFit::fitOnShow(this);

        QObject::connect(Option1, &QRadioButton::toggled, this, [this](bool chosen) {
            if (chosen)
                Option1_Click();
        });
        QObject::connect(Option2, &QRadioButton::toggled, this, [this](bool chosen) {
            if (chosen)
                Option2_Click();
        });
        QObject::connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
        QObject::connect(Command2, &QPushButton::clicked, this, &QWidget::close);
        QObject::connect(Command3, &QPushButton::clicked, this, [] { HELP_Like::showHelp(); });
        this->closesPatternHelp = true;
        this->keepPatternFilled(Text1);

        // Choosing "Find" sets the heading, shows the Search box and names the button.
        trapped(kind.loadCode, [&] {
            Dialog::unloadOtherFinders();
            Check1->setChecked(false);
            Text1->setText(*kind.rememberedPattern);
            Option1->setChecked(true);
            this->addDirections(Combo1);
        });
    }

private:
    template <class Work> static void trapped(const char *code, Work &&work) {
        if (code)
            ErrorTrap::run(code, work);
        else
            work();
    }

    Kind kind;
};

template <class Dialog, class Frame> void ReferenceDialog<Dialog, Frame>::Option1_Click() {
    ErrorTrap::skip([&] { Label1->setText(QStringLiteral("Find next row where reference Like")); });
    ErrorTrap::skip([&] { Dialog::unloadOtherFinders(); });
    ErrorTrap::skip([&] {
        Text1->setFocus();
        Text1->selectAll();
    });
    ErrorTrap::skip([&] {
        Combo1->setVisible(true);
        Label3->setVisible(true);
        Command1->setText(QStringLiteral("Find Next"));
        FormFit::fit(this);
    });
}

template <class Dialog, class Frame> void ReferenceDialog<Dialog, Frame>::Option2_Click() {
    trapped(kind.filterCode, [&] {
        Label1->setText(QStringLiteral("From entire database, filter rows where references Like"));
        Dialog::unloadOtherDialogs();
        Text1->setFocus();
        Text1->selectAll();
        Combo1->setVisible(false);
        Label3->setVisible(false);
        Command1->setText(QStringLiteral("Filter"));
        FormFit::fit(this);
    });
}

template <class Dialog, class Frame> void ReferenceDialog<Dialog, Frame>::Command1_Click() {
    trapped(kind.commandCode, [&] {
        const long direction = ThermoFind::directionOf(Combo1->currentText());
        const long matchCase = Check1->isChecked() ? 1 : 0;
        QString pattern = Text1->text();
        Dialog &dialog = static_cast<Dialog &>(*this);
        if (Option1->isChecked())
            dialog.findReferences(pattern, direction, matchCase);
        else
            dialog.filterReferences(pattern, matchCase);
        *kind.rememberedPattern = Text1->text();
    });
}
