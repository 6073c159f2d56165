/*
 * Builds the THERMO paste options dialog and, on Paste, turns its choices into the arguments of
 * the paste callback given to the constructor. The constructor lays out the widgets, then sets
 * their start state: letter case "No", the name rule from Globals::PasteNameBy16, and the common
 * temperature unticked with its field and unit label disabled. Check1 enables or disables those
 * two. Command1 checks the temperature, writes the name rule back to PasteNameBy16, calls the
 * callback and accepts. Command2 rejects. The callback runs before accept, so the dialog is still
 * open while the paste works.
 */
#include "textio/TDB_TextImport.h"

#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "common/text/Masks.h"
#include "common/frame/MenuItems.h"
#include "common/widgets/Prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TDB_TextImport::TDB_TextImport(PasteCall paste, QWidget *parent)
    : QDialog(parent), PASTETRM(std::move(paste)) {
    setObjectName(QStringLiteral("TDB_TextImport"));
    setWindowTitle(QStringLiteral("THERMO Paste Special"));
    Label1 = named(new QLabel(QStringLiteral("Paste Thermodynamic Data"), this), "Label1");
    Frame2 = named(new QGroupBox(QStringLiteral("Species name is defined as"), this), "Frame2");
    Option1 = named(new QRadioButton(QStringLiteral("The first 16 characters"), Frame2), "Option1");
    Option2 =
        named(new QRadioButton(QStringLiteral("Characters from the first position to the first blank space"),
                               Frame2),
              "Option2");
    Label2 = named(new QLabel(this), "Label2");
    Combo1 = named(new QComboBox(this), "Combo1");
    Frame3 =
        named(new QGroupBox(QStringLiteral("Common temperature of temperature intervals"), this), "Frame3");
    Check1 = named(new QCheckBox(QStringLiteral("Insert default value"), Frame3), "Check1");
    Text1 = named(new QLineEdit(Frame3), "Text1");
    Label3 = named(new QLabel(QStringLiteral("K"), Frame3), "Label3");
    Command1 = named(new QPushButton(QStringLiteral("Paste"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Cancel"), this), "Command2");

    auto *names = new QVBoxLayout(Frame2);
    names->addWidget(Option1);
    names->addWidget(Option2);
    auto *temperature = new QHBoxLayout(Frame3);
    temperature->addWidget(Check1);
    temperature->addWidget(Text1);
    temperature->addWidget(Label3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Frame2);
    layout->addWidget(Label2);
    layout->addWidget(Combo1);
    layout->addWidget(Frame3);
    layout->addLayout(buttons);

    ErrorTrap::run("27#003. ", [&] {
        Label2->setText(
            QStringLiteral("Convert names and chemical element symbols to the following letter case"));
        Combo1->addItems({QStringLiteral("No"), QStringLiteral("Uppercase"), QStringLiteral("Lowercase")});
        Combo1->setCurrentIndex(0);
        // Exactly one option is checked, following the remembered rule; Command1 writes Option1's
        // state back to the same global.
        Option1->setChecked(Globals::PasteNameBy16);
        Option2->setChecked(!Globals::PasteNameBy16);
        Check1->setChecked(false);
        // 1000.0 shows greyed out and is read only once Check1 is ticked.
        Text1->setText(QStringLiteral("1000.0"));
        Text1->setEnabled(false);
        Label3->setEnabled(false);
    });
    connect(Check1, &QCheckBox::clicked, this, &TDB_TextImport::Check1_Click);
    connect(Command1, &QPushButton::clicked, this, &TDB_TextImport::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &TDB_TextImport::Command2_Click);
}

// The field and its K label are usable only while the box is ticked; the constructor disables them
// itself for the unticked start.
void TDB_TextImport::Check1_Click() {
    Text1->setEnabled(Check1->isChecked());
    Label3->setEnabled(Check1->isChecked());
}

void TDB_TextImport::Command1_Click() {
    ErrorTrap::run("27#001. ", [&] {
        QString commonT;
        // With the box unticked commonT stays empty and goes to the callback with UseCommonT
        // false.
        if (Check1->isChecked()) {
            bool ok = false;
            const double value = Masks::toDouble(Text1->text(), &ok);
            // The value is tested as formatted with the "0.0" mask, so an entry the mask shows as
            // 0.0 is refused just like a negative or unreadable one.
            commonT = ok ? Masks::format(value, QStringLiteral("0.0")) : QString();
            if (!ok || Masks::toDouble(commonT) <= 0) {
                // On a refusal the text is selected for retyping, and the dialog stays open with
                // both buttons still enabled.
                Text1->setFocus();
                Text1->selectAll();
                Prompt::msgBox(QStringLiteral("Common temperature, please enter a positive number."),
                               Prompt::OKOnly, Prompt::Exclamation, Prompt::Title);
                return;
            }
        }
        // Both buttons are disabled before the paste, so no second click can start another paste
        // or close the dialog while it runs.
        Command1->setEnabled(false);
        Command2->setEnabled(false);
        Globals::PasteNameBy16 = Option1->isChecked();
        const QString letterCase = Combo1->currentText();
        // Maps the combo text to the callback's letter-case code: "Uppercase" 1, "Lowercase" -1,
        // "No" 0.
        const long code = letterCase == QLatin1String("Uppercase")   ? 1
                          : letterCase == QLatin1String("Lowercase") ? -1
                                                                     : 0;
        // FocusGrid true and Quiet false are fixed here; with no callback set, Paste only stores
        // the name rule and closes.
        if (PASTETRM)
            PASTETRM(code, true, false, Check1->isChecked(), commonT);
        accept();
    });
}

// Cancel closes without storing the name rule.
void TDB_TextImport::Command2_Click() {
    ErrorTrap::run("27#002. ", [&] { reject(); });
}
