/*
 * Builds the two setup dialogs for function plots: one for THERMO species (H, Cp, S and units) and
 * one for reactions (rate constants, equilibrium constant, enthalpy and entropy changes). Each
 * dialog fills its widgets from the Globals settings in Form_Load when it is constructed. Each
 * writes the settings back only when OK passes the shared checks, in this order: at least one
 * function, then Min, Max and Step each a positive number, then the range. Cancel rejects and
 * stores nothing. Every handler runs inside ErrorTrap::run with its own code string, and showModal
 * runs a dialog parented to the main window through Prompt::exec.
 */
#include "functions/window/FunctionSetupDialogs.h"

#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "common/frame/MainWindowServices.h"
#include "common/widgets/FormFit.h"
#include "common/widgets/Prompt.h"
#include "common/storage/TrmRecord.h"
#include "common/frame/Twips.h"
#include "search/ReactionDialogs.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Returns the same pointer, so a widget can be created, named and assigned in one expression; the
// object names match the fields the dialogs keep.
template <class T> T *named(T *widget, const char *name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Each warning of both dialogs is an exclamation box with only an OK button.
void warn(const QString &text) { Prompt::msgBox(text, Prompt::OKOnly, Prompt::Exclamation, Prompt::Title); }

// The text a setting shows in its box, or the replacement when the setting is 0.
QString settingText(double value, const char *replacement) {
    // A stored 0 means "not set" and shows the default text instead. Other values use 15
    // significant digits, so 4000 shows as "4000" and 0.25 as "0.25".
    return value == 0 ? QString::fromLatin1(replacement) : QString::number(value, 'g', 15);
}

// Text that TrmRecord::numeric cannot read becomes 0. CheckBX has already refused such text before
// storeGrid calls this.
double number(const QLineEdit *box) { return TrmRecord::numeric(box->text()).value_or(0.0); }

// Null when no MainWindowServices instance exists; the dialogs are then made without a parent.
QWidget *mainWindow() {
    MainWindowServices *main = MainWindowServices::instance();
    return main ? main->mainWidget() : nullptr;
}

QIcon graphIcon() { return QIcon(Globals::AssistPath + QStringLiteral("Graph01.ico")); }

// The Min, Max and Step row of both dialogs.
QGroupBox *gridFrame(QWidget *owner, QLineEdit *&min, QLineEdit *&max, QLineEdit *&step) {
    // The three boxes come back through the reference parameters, so each dialog keeps them as its
    // Text1, Text2 and Text3. Each box follows its caption label in one row.
    auto *frame = new QGroupBox(QStringLiteral("Temperature, K"), owner);
    auto *row = new QHBoxLayout(frame);
    min = named(new QLineEdit(frame), "Text1");
    max = named(new QLineEdit(frame), "Text2");
    step = named(new QLineEdit(frame), "Text3");
    for (auto [caption, box] : {std::pair{"Min", min}, std::pair{"Max", max}, std::pair{"Step", step}}) {
        row->addWidget(new QLabel(QString::fromLatin1(caption), frame));
        row->addWidget(box);
    }
    return frame;
}

// The function boxes, the grid boxes and their order: the common checks of both OKs.
bool checkGridBoxes(int functionSum, QLineEdit *min, QLineEdit *max, QLineEdit *step) {
    // No function box checked: OK is refused before any grid box is looked at.
    if (functionSum == 0) {
        warn(QStringLiteral("Check functions you want to plot."));
        return false;
    }
    bool ok = true;
    // Each box must pass before the next is checked, so only the first bad box warns and takes the
    // focus. The range check runs only once all three are positive numbers.
    TDB_GraphSetup::CheckBX(min, 1, ok);
    if (!ok)
        return false;
    TDB_GraphSetup::CheckBX(max, 2, ok);
    if (!ok)
        return false;
    TDB_GraphSetup::CheckBX(step, 3, ok);
    if (!ok)
        return false;
    return TDB_GraphSetup::CheckRange(min, max, step);
}

// The Min, Max and Step boxes filled from the settings, a 0 setting showing its default.
void loadGrid(QLineEdit *min, QLineEdit *max, QLineEdit *step, double tmin, double tmax, double tstep,
              const char *defaultMin, const char *defaultMax) {
    min->setText(settingText(tmin, defaultMin));
    max->setText(settingText(tmax, defaultMax));
    // The step default is 100 in both dialogs; only the Min and Max defaults differ.
    step->setText(settingText(tstep, "100"));
}

// The settings taken back from Min, Max and Step after the OK checks.
void storeGrid(const QLineEdit *min, const QLineEdit *max, const QLineEdit *step, double &tmin, double &tmax,
               double &tstep) {
    // Called only after checkGridBoxes succeeds, so none of the three values read as 0 here.
    tmin = number(min);
    tmax = number(max);
    tstep = number(step);
}

// The help line under both dialogs; what names the rows, species or reaction.
QString helpText(const char *what) {
    return QStringLiteral("Move the table cursor to a row with ") + QString::fromLatin1(what) +
           QStringLiteral(" for which you want to plot functions, and double click the row header. ") +
           QStringLiteral("To add the functions to an existing chart, hold down the 'Ctrl' key and ") +
           QStringLiteral("double click the row header.");
}

// The picture and help text row, then the OK and Cancel row, at the foot of both dialogs.
template <class Dialog> void addHelpAndButtons(Dialog *dialog, QVBoxLayout *layout, QLabel *&help, const char *helpName) {
    // The template needs Picture1, Command6 and Command1 members and the Command6_Click and
    // Command1_Click slots on Dialog. Both dialog classes supply them, and the help label comes
    // back through help.
    auto *helpRow = new QHBoxLayout;
    dialog->Picture1 = named(new QLabel(dialog), "Picture1");
    help = named(new QLabel(dialog), helpName);
    help->setWordWrap(true);
    helpRow->addWidget(dialog->Picture1);
    helpRow->addWidget(help, 1);
    layout->addLayout(helpRow);

    auto *buttons = new QHBoxLayout;
    dialog->Command6 = named(new QPushButton(QStringLiteral("OK"), dialog), "Command6");
    dialog->Command1 = named(new QPushButton(QStringLiteral("Cancel"), dialog), "Command1");
    // The stretch pushes OK and Cancel to the right edge of the row.
    buttons->addStretch();
    buttons->addWidget(dialog->Command6);
    buttons->addWidget(dialog->Command1);
    layout->addLayout(buttons);

    QObject::connect(dialog->Command6, &QPushButton::clicked, dialog, &Dialog::Command6_Click);
    QObject::connect(dialog->Command1, &QPushButton::clicked, dialog, &Dialog::Command1_Click);
}

} // namespace

// --- TDB_GraphSetup ---------------------------------------------------------------------------------

TDB_GraphSetup::TDB_GraphSetup(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TDB_GraphSetup"));
    setWindowTitle(QStringLiteral("THERMO"));
    auto *layout = new QVBoxLayout(this);
    auto *title = new QGroupBox(QStringLiteral("Chart and Numeric Data"), this);
    auto *inner = new QVBoxLayout(title);

    auto *chart = new QGroupBox(QStringLiteral("Chart"), title);
    auto *checks = new QVBoxLayout(chart);
    Check1 = named(new QCheckBox(QStringLiteral("H/RT, Enthalpy"), chart), "Check1");
    Check2 = named(new QCheckBox(QStringLiteral("Cp/R, Heat Capacity"), chart), "Check2");
    Check3 = named(new QCheckBox(QStringLiteral("S/R,   Entropy"), chart), "Check3");
    for (QCheckBox *box : {Check1, Check2, Check3})
        checks->addWidget(box);
    inner->addWidget(chart);

    auto *units = new QGroupBox(QStringLiteral("Units:"), title);
    auto *unitRow = new QHBoxLayout(units);
    Option4 = named(new QRadioButton(QStringLiteral("J - mol - K"), units), "Option4");
    Option3 = named(new QRadioButton(QStringLiteral("cal - mol - K"), units), "Option3");
    unitRow->addWidget(Option4);
    unitRow->addWidget(Option3);
    inner->addWidget(units);
    inner->addWidget(gridFrame(title, Text1, Text2, Text3));
    layout->addWidget(title);

    addHelpAndButtons(this, layout, Label2, "Label2");
    // Switching units only relabels the three function boxes. The setting itself is stored on OK
    // from Option4.
    connect(Option3, &QRadioButton::clicked, this, [this] { ErrorTrap::run("06#005. ", [this] { OptionCaption(); }); });
    connect(Option4, &QRadioButton::clicked, this, [this] { ErrorTrap::run("06#006. ", [this] { OptionCaption(); }); });
    FormFit::fitOnShow(this);
    // Form_Load runs at construction, so every instance opens showing the stored settings.
    Form_Load();
}

void TDB_GraphSetup::showModal() {
    // The dialog lives on the stack for the single modal run. Without a main window it keeps its
    // default position.
    TDB_GraphSetup dialog(mainWindow());
    if (QWidget *main = mainWindow())
        dialog.move(main->mapToGlobal(QPoint(twips(2000), twips(1500))));
    Prompt::exec(&dialog);
}

void TDB_GraphSetup::Form_Load() {
    ErrorTrap::run("06#003. ", [this] {
        // Unset (0) settings show as Min 300, Max 4000 and Step 100.
        loadGrid(Text1, Text2, Text3, Globals::TDB_PlotTmin, Globals::TDB_PlotTmax, Globals::TDB_PlotTstep, "300",
                 "4000");
        // A box is checked only when its setting is exactly 1.
        Check1->setChecked(Globals::TDB_PlotH == 1);
        Check2->setChecked(Globals::TDB_PlotCp == 1);
        Check3->setChecked(Globals::TDB_PlotS == 1);
        Option3->setChecked(!Globals::TDB_PlotSI);
        Option4->setChecked(Globals::TDB_PlotSI);
        // Runs after the radio buttons are set, so the captions name the units of the stored SI
        // choice.
        OptionCaption();
        Label2->setText(helpText("species"));
        Picture1->setPixmap(graphIcon().pixmap(32, 32));
    });
}

void TDB_GraphSetup::OptionCaption() {
    ErrorTrap::run("06#004. ", [this] {
        Option3->setEnabled(true);
        Option4->setEnabled(true);
        // Option4 is the J - mol - K button: checked gives kJ and J captions, otherwise kcal and
        // cal captions.
        if (Option4->isChecked()) {
            Check1->setText(QStringLiteral("H, Enthalpy (kJ/mol)"));
            Check2->setText(QStringLiteral("Cp, Heat Capacity (J/K mol)"));
            Check3->setText(QStringLiteral("S, Entropy (J/K mol)"));
        } else {
            Check1->setText(QStringLiteral("H, Enthalpy (kcal/mol)"));
            Check2->setText(QStringLiteral("Cp, Heat Capacity (cal/K mol)"));
            Check3->setText(QStringLiteral("S, Entropy (cal/K mol)"));
        }
    });
}

void TDB_GraphSetup::CheckBX(QLineEdit *TextBox, int Which, bool &Ok) {
    // Ok starts true; each refused case sets it false and puts the focus in the box. Empty text
    // and unreadable text get the same message, but only unreadable text is also selected.
    Ok = true;
    ErrorTrap::run("06#001. ", [&] {
        const QString text = TextBox->text();
        if (text.isEmpty()) {
            warn(QStringLiteral("Please enter a positive number."));
            Ok = false;
            TextBox->setFocus();
            return;
        }
        const std::optional<double> value = TrmRecord::numeric(text);
        if (!value) {
            TextBox->setFocus();
            warn(QStringLiteral("Please enter a positive number."));
            Ok = false;
            TextBox->selectAll();
            return;
        }
        if (*value <= 0) {
            // Which picks the name used in the message, clamped to 1..3; for example, Which 2
            // gives "Please enter a positive 'Max' value.".
            static const char *const names[] = {"Min", "Max", "Step"};
            warn(QStringLiteral("Please enter a positive '") + QString::fromLatin1(names[std::clamp(Which, 1, 3) - 1]) +
                 QStringLiteral("' value."));
            TextBox->setFocus();
            TextBox->selectAll();
            Ok = false;
        }
    });
}

bool TDB_GraphSetup::CheckRange(QLineEdit *Min, QLineEdit *Max, QLineEdit *Step) {
    // Compared in single precision, the difference rounded to single precision as well.
    const float min = float(number(Min));
    const float max = float(number(Max));
    const float step = float(number(Step));
    const float range = max - min;
    // The reversed range is tested first, so Min 500, Max 300 gets this message rather than the
    // points message. Both refusals move the focus to Min.
    if (max < min) {
        warn(QStringLiteral("The Min value is greater than the Max value. Enter correct values."));
        Min->setFocus();
        return false;
    }
    if (step > range) {
        warn(QStringLiteral("The number of points is zero. Check the Min, Max and Step values."));
        Min->setFocus();
        return false;
    }
    return true;
}

void TDB_GraphSetup::Command6_Click() {
    ErrorTrap::run("06#002. ", [this] {
        // Only the count matters to the checks; the individual boxes are stored below.
        const int sum = int(Check1->isChecked()) + int(Check2->isChecked()) + int(Check3->isChecked());
        // A failed check leaves the dialog open and every Globals setting unchanged.
        if (!checkGridBoxes(sum, Text1, Text2, Text3))
            return;
        storeGrid(Text1, Text2, Text3, Globals::TDB_PlotTmin, Globals::TDB_PlotTmax, Globals::TDB_PlotTstep);
        Globals::TDB_PlotH = Check1->isChecked() ? 1 : 0;
        Globals::TDB_PlotCp = Check2->isChecked() ? 1 : 0;
        Globals::TDB_PlotS = Check3->isChecked() ? 1 : 0;
        // True means J - mol - K (Option4), false means cal - mol - K.
        Globals::TDB_PlotSI = Option4->isChecked();
        accept();
    });
}

void TDB_GraphSetup::Command1_Click() {
    // Cancel closes the dialog with reject; no Globals setting is touched.
    ErrorTrap::skip([this] { reject(); });
}

// --- RDB_GraphSetup ---------------------------------------------------------------------------------

RDB_GraphSetup::RDB_GraphSetup(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("RDB_GraphSetup"));
    setWindowTitle(QStringLiteral("Reactions Chart and Numeric Data Menu"));
    auto *layout = new QVBoxLayout(this);

    auto *chart = new QGroupBox(QStringLiteral("Chart"), this);
    auto *chartLayout = new QGridLayout(chart);
    auto *forward = new QGroupBox(QStringLiteral("Forward Reaction"), chart);
    auto *forwardLayout = new QVBoxLayout(forward);
    Check1 = named(new QCheckBox(QStringLiteral("Kfor"), forward), "Check1");
    Check3 = named(new QCheckBox(QStringLiteral("Kfor,low   Low-pressure Limit *"), forward), "Check3");
    forwardLayout->addWidget(Check1);
    forwardLayout->addWidget(Check3);
    auto *reverse = new QGroupBox(QStringLiteral("Reverse Reaction"), chart);
    auto *reverseLayout = new QVBoxLayout(reverse);
    Check2 = named(new QCheckBox(QStringLiteral("Krev"), reverse), "Check2");
    Check4 = named(new QCheckBox(QStringLiteral("Krev,low *"), reverse), "Check4");
    reverseLayout->addWidget(Check2);
    reverseLayout->addWidget(Check4);
    auto *equilibrium = new QGroupBox(QStringLiteral("Equilibrium constant"), chart);
    auto *equilibriumLayout = new QHBoxLayout(equilibrium);
    Check5 = named(new QCheckBox(QStringLiteral("Plot"), equilibrium), "Check5");
    Option1 = named(new QRadioButton(QStringLiteral("Kp"), equilibrium), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Kc"), equilibrium), "Option2");
    equilibriumLayout->addWidget(Check5);
    equilibriumLayout->addWidget(Option1);
    equilibriumLayout->addWidget(Option2);
    // Kept as a field so Form_Load can hide the frame after the layout is built.
    EnthalpyFrame = named(new QGroupBox(QStringLiteral("Changes of Enthalpy and Entropy"), chart), "Frame5");
    auto *enthalpyLayout = new QVBoxLayout(EnthalpyFrame);
    Check6 = named(new QCheckBox(EnthalpyFrame), "Check6");
    Check7 = named(new QCheckBox(EnthalpyFrame), "Check7");
    enthalpyLayout->addWidget(Check6);
    enthalpyLayout->addWidget(Check7);
    chartLayout->addWidget(forward, 0, 0);
    chartLayout->addWidget(reverse, 0, 1);
    chartLayout->addWidget(equilibrium, 1, 0, 1, 2);
    chartLayout->addWidget(EnthalpyFrame, 2, 0, 1, 2);
    chartLayout->addWidget(new QLabel(QStringLiteral("* For pressure-dependent reactions (with M$)"), chart), 3, 0, 1, 2);
    layout->addWidget(chart);

    auto *data = new QGroupBox(QStringLiteral("Chart and Numeric Data"), this);
    auto *dataLayout = new QVBoxLayout(data);
    dataLayout->addWidget(gridFrame(data, Text1, Text2, Text3));
    UnitsLabel = named(new QLabel(QStringLiteral("Reaction Thermochemistry Units:"), data), "Label3");
    Option5 = named(new QRadioButton(QStringLiteral("J - mol - K"), data), "Option5");
    Option6 = named(new QRadioButton(QStringLiteral("cal - mol - K"), data), "Option6");
    // Their own group, so that they do not take part in the Kp and Kc choice.
    auto *unitFrame = new QWidget(data);
    auto *unitRow = new QHBoxLayout(unitFrame);
    unitRow->addWidget(UnitsLabel);
    // Reparented from data to unitFrame after creation, so the two unit buttons share a parent
    // apart from Option1 and Option2.
    Option5->setParent(unitFrame);
    Option6->setParent(unitFrame);
    unitRow->addWidget(Option5);
    unitRow->addWidget(Option6);
    dataLayout->addWidget(unitFrame);
    layout->addWidget(data);

    addHelpAndButtons(this, layout, Label6, "Label6");
    // Makes one click handler per error code. Each handler re-reads Check5 and Option1, so any of
    // the three widgets refreshes the Kp/Kc enabling and the Check5 caption.
    auto equilibriumClick = [this](const char *code) {
        return [this, code] {
            ErrorTrap::run(code, [this] { EquilEn(Check5->isChecked() ? 1 : 0, Option1->isChecked()); });
        };
    };
    connect(Check5, &QCheckBox::clicked, this, equilibriumClick("14#001. "));
    connect(Option1, &QRadioButton::clicked, this, equilibriumClick("14#006. "));
    connect(Option2, &QRadioButton::clicked, this, equilibriumClick("14#007. "));
    auto unitClick = [this](const char *code) {
        return [this, code] {
            ErrorTrap::run(code, [this] {
                // A unit click writes RDB_PlotSI at once, before OK, so Cancel does not undo it.
                // The same buttons are hidden in Form_Load.
                Globals::RDB_PlotSI = Option5->isChecked();
                CheckCap(Globals::RDB_PlotSI);
            });
        };
    };
    connect(Option5, &QRadioButton::clicked, this, unitClick("14#009. "));
    connect(Option6, &QRadioButton::clicked, this, unitClick("14#010. "));
    FormFit::fitOnShow(this);
    Form_Load();
}

void RDB_GraphSetup::showModal() {
    // Unlike the THERMO dialog, this one is not moved relative to the main window.
    RDB_GraphSetup dialog(mainWindow());
    Prompt::exec(&dialog);
}

void RDB_GraphSetup::Form_Load() {
    ErrorTrap::run("14#004. ", [this] {
        Module1::UnloadReactionDialogs(QString());
        // The enthalpy and entropy choice is not offered: its settings pass through unchanged.
        EnthalpyFrame->hide();
        UnitsLabel->hide();
        Option5->hide();
        Option6->hide();
        // As in THERMO, a box is checked only for a setting of exactly 1. Check6 and Check7 get
        // their states even though their frame is hidden.
        Check1->setChecked(Globals::RDB_PlotKfor == 1);
        Check2->setChecked(Globals::RDB_PlotKrev == 1);
        Check3->setChecked(Globals::RDB_PlotKforLow == 1);
        Check4->setChecked(Globals::RDB_PlotKrevLow == 1);
        Check5->setChecked(Globals::RDB_PlotKeq == 1);
        Check6->setChecked(Globals::RDB_PlotDH == 1);
        Check7->setChecked(Globals::RDB_PlotDS == 1);
        Option1->setChecked(Globals::RDB_PlotKp);
        Option2->setChecked(!Globals::RDB_PlotKp);
        Option5->setChecked(Globals::RDB_PlotSI);
        Option6->setChecked(!Globals::RDB_PlotSI);
        CheckCap(Globals::RDB_PlotSI);
        // Must be set before EquilEn below, which puts this text into the Check5 caption when Kc
        // is chosen.
        KcUnitText = QStringLiteral("mol/cm^3");
        EquilEn(Globals::RDB_PlotKeq, Globals::RDB_PlotKp);
        // Unset (0) settings show as Min 200, Max 6000 and Step 100.
        loadGrid(Text1, Text2, Text3, Globals::RDB_PlotTmin, Globals::RDB_PlotTmax, Globals::RDB_PlotTstep, "200",
                 "6000");
        Label6->setText(helpText("reaction"));
        Picture1->setPixmap(graphIcon().pixmap(32, 32));
    });
}

void RDB_GraphSetup::EquilEn(int KeqChecked, bool KpChosen) {
    ErrorTrap::run("14#005. ", [&] {
        // With Keq checked, both radio buttons are enabled and set from KpChosen. Kp gives the
        // caption "Plot.        Units: atm."; Kc gives "Plot.        Units: " followed by
        // KcUnitText.
        if (KeqChecked == 1) {
            Option1->setEnabled(true);
            Option1->setChecked(KpChosen);
            Option2->setEnabled(true);
            Option2->setChecked(!KpChosen);
            Check5->setText(KpChosen ? QStringLiteral("Plot.        Units: atm.")
                                     : QStringLiteral("Plot.        Units: ") + KcUnitText);
        } else {
            // With Keq unchecked, the buttons are only disabled and keep their checked states, so
            // OK still stores the Kp choice from Option1.
            Option1->setEnabled(false);
            Option2->setEnabled(false);
            Check5->setText(QStringLiteral("Plot"));
        }
    });
}

void RDB_GraphSetup::CheckCap(bool SIUnits) {
    ErrorTrap::run("14#008. ", [&] {
        // SI true labels Delta H in kJ/mol and Delta S in J/K mol; false labels them in kcal/mol
        // and cal/K mol.
        Check6->setText(SIUnits ? QStringLiteral("Delta H (kJ/mol)") : QStringLiteral("Delta H (kcal/mol)"));
        Check7->setText(SIUnits ? QStringLiteral("Delta S (J/K mol)") : QStringLiteral("Delta S (cal/K mol)"));
    });
}

void RDB_GraphSetup::Command6_Click() {
    ErrorTrap::run("14#003. ", [this] {
        int sum = 0;
        // The hidden Check6 and Check7 count here too, so a stored DH or DS setting of 1 alone
        // lets OK pass the function check.
        for (QCheckBox *box : {Check1, Check2, Check3, Check4, Check5, Check6, Check7})
            sum += box->isChecked() ? 1 : 0;
        if (!checkGridBoxes(sum, Text1, Text2, Text3))
            return;
        storeGrid(Text1, Text2, Text3, Globals::RDB_PlotTmin, Globals::RDB_PlotTmax, Globals::RDB_PlotTstep);
        Globals::RDB_PlotKfor = Check1->isChecked() ? 1 : 0;
        Globals::RDB_PlotKrev = Check2->isChecked() ? 1 : 0;
        Globals::RDB_PlotKforLow = Check3->isChecked() ? 1 : 0;
        Globals::RDB_PlotKrevLow = Check4->isChecked() ? 1 : 0;
        Globals::RDB_PlotKeq = Check5->isChecked() ? 1 : 0;
        Globals::RDB_PlotDH = Check6->isChecked() ? 1 : 0;
        Globals::RDB_PlotDS = Check7->isChecked() ? 1 : 0;
        // Stored whether or not Keq is checked, since disabling the buttons does not clear them.
        Globals::RDB_PlotKp = Option1->isChecked();
        // Read from the hidden Option5, so this keeps the value Form_Load loaded unless a unit
        // click changed it.
        Globals::RDB_PlotSI = Option5->isChecked();
        accept();
    });
}

// Cancel rejects; settings already written by a unit click stay as they are.
void RDB_GraphSetup::Command1_Click() {
    ErrorTrap::skip([this] { reject(); });
}
