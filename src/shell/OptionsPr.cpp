/*
 * Builds and runs the settings dialog: its Constants page edits the five physical constants and
 * its Colors page picks three colours. open keeps one dialog per run in theDialog and calls load
 * each time, which re-reads OPTIONS.txt into carried and copies its constants to StoredConst and
 * to the boxes. The colour buttons change carried and repaint the samples. OK checks the boxes
 * with TestConsT, writes the file through OptionsFile, copies the values into Globals and asks the
 * main window to reload. done, reached on OK and Cancel alike, puts StoredConst back into the
 * boxes and ends the program if a stored constant is not positive.
 */
#include "shell/OptionsPr.h"

#include "common/state/ErrorTrap.h"
#include "common/widgets/FormFit.h"
#include "common/widgets/InputFiles.h"
#include "common/state/Globals.h"
#include "common/text/LocaleNumbers.h"
#include "common/widgets/MousePointer.h"
#include "common/widgets/Prompt.h"
#include "common/state/REP_Module4.h"
#include "common/widgets/StandardDialogs.h"
#include "common/frame/Twips.h"
#include "shell/MDIForm1.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <algorithm>

namespace {

// The dialog that open sets up; the QPointer turns null if the dialog is deleted, and open then
// builds a new one.
QPointer<OptionsPr> theDialog;

const QString PositiveMessage = QStringLiteral("Physical constant, please enter a positive number.");

// Windows colour values hold red in the lowest byte.
QColor colourOf(long value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }
// The inverse of colourOf: 0x8F8F8F becomes QColor(143, 143, 143) and back again.
long valueOf(const QColor &colour) {
    return long(colour.red()) | (long(colour.green()) << 8) | (long(colour.blue()) << 16);
}

QString optionsPath() { return Globals::AssistPath + QStringLiteral("OPTIONS.txt"); }

// Without autoFillBackground a label does not paint its Window colour at all.
void setBackground(QWidget *widget, const QColor &colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// Geometry is given in twips through twips(), as for all the design's controls; the height
// defaults to 255.
QLabel *label(QWidget *parent, const char *name, const QString &text, int left, int top, int width,
              int height = 255) {
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(twips(left), twips(top), twips(width), twips(height));
    return l;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text, int left, int top, int width,
                    int height) {
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(twips(left), twips(top), twips(width), twips(height));
    return b;
}

} // namespace

OptionsPr::OptionsPr(QWidget *owner) : QDialog(owner) {
    setObjectName(QStringLiteral("OptionsPr"));
    // The design places its controls; texts wider in the user's font widen them.
    FormFit::fitOnShow(this);
    setWindowTitle(QStringLiteral("Settings"));

    // The tab bar's geometry serves as the client area that load gives both pages, while the tab
    // bar itself is hidden there.
    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->addTab(QStringLiteral("Constants"));
    TabStrip1->addTab(QStringLiteral("Colors"));
    TabStrip1->setGeometry(twips(120), twips(60), twips(5000), twips(3300));
    for (int i = 0; i < 2; ++i) {
        Frame1[i] = new QFrame(this);
        Frame1[i]->setObjectName(QStringLiteral("Frame1_%1").arg(i));
        Frame1[i]->setFrameShape(QFrame::NoFrame);
    }

    // Constants: name at the left, box in the middle, unit at the right.
    QFrame *constants = Frame1[0];
    // These are the tops of the five constant rows, and each label sits 30 twips lower to line up
    // with its box; Label17 sits at 500, between the two gas-constant rows it names.
    const int rowTop[5] = {300, 700, 1200, 1700, 2200};
    for (int i = 0; i < 5; ++i) {
        Text3[i] = new QLineEdit(constants);
        Text3[i]->setObjectName(QStringLiteral("Text3_%1").arg(i));
        Text3[i]->setGeometry(twips(1500), twips(rowTop[i]), twips(2000), twips(315));
    }
    Label17 = label(constants, "Label17", QStringLiteral("Gas constant"), 120, 500, 1300);
    label16 = label(constants, "label16", QStringLiteral("Avogadro"), 120, rowTop[2] + 30, 1300);
    Label15 = label(constants, "Label15", QStringLiteral("Boltzmann"), 120, rowTop[3] + 30, 1300);
    Label14 = label(constants, "Label14", QStringLiteral("Pressure"), 120, rowTop[4] + 30, 1300);
    Label19 = label(constants, "Label19", QStringLiteral("J/K mol"), 3600, rowTop[0] + 30, 1300);
    Label20 = label(constants, "Label20", QStringLiteral("cal/K mol"), 3600, rowTop[1] + 30, 1300);
    Label21 = label(constants, "Label21", QStringLiteral("1/mol"), 3600, rowTop[2] + 30, 1300);
    Label22 = label(constants, "Label22", QStringLiteral("J/K"), 3600, rowTop[3] + 30, 1300);
    Label23 = label(constants, "Label23", QStringLiteral("kPa/atm"), 3600, rowTop[4] + 30, 1300);

    // Colours: name, a blank button that opens the colour dialog, a sample, and a line below.
    QFrame *colours = Frame1[1];
    Label26 = label(colours, "Label26", QStringLiteral("Back color"), 240, 200, 1200);
    Command7 = button(colours, "Command7", QString(), 1500, 200, 375, 255);
    // Label25 is the frame behind the back-colour sample Label28, which is 25 twips smaller on
    // each side and is raised over it in load.
    Label25 = label(colours, "Label25", QString(), 2100, 170, 1500, 315);
    Label28 = label(colours, "Label28", QString(), 2125, 195, 1450, 265);
    Label27 = label(colours, "Label27", QString(), 240, 550, 4600);
    Label2 = label(colours, "Label2", QStringLiteral("Data tables"), 240, 1000, 1200);
    Command2 = button(colours, "Command2", QString(), 1500, 1000, 375, 255);
    Label11 = label(colours, "Label11", QStringLiteral("AaBbCcDd"), 2100, 970, 1500, 315);
    Label8 = label(colours, "Label8", QString(), 240, 1350, 4600, 450);
    Label9 = label(colours, "Label9", QStringLiteral("Chart"), 240, 2000, 1200);
    Command6 = button(colours, "Command6", QString(), 1500, 2000, 375, 255);
    Label10 = label(colours, "Label10", QString(), 2100, 1970, 1500, 315);
    Label3 = label(colours, "Label3", QString(), 240, 2350, 4600, 450);
    Label8->setWordWrap(true);
    Label3->setWordWrap(true);

    Command1 = button(this, "Command1", QStringLiteral("OK"), 1500, 3500, 1095, 375);
    Command3 = button(this, "Command3", QStringLiteral("Cancel"), 2800, 3500, 1095, 375);
    Command1->setDefault(true);

    connect(Command1, &QPushButton::clicked, this, &OptionsPr::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &OptionsPr::Command3_Click);
    connect(Command2, &QPushButton::clicked, this, &OptionsPr::Command2_Click);
    connect(Command6, &QPushButton::clicked, this, &OptionsPr::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &OptionsPr::Command7_Click);
    // tabBarClicked passes -1 for a click on no tab, and the clamp turns that into the first page.
    connect(TabStrip1, &QTabBar::tabBarClicked, this, [this](int index) {
        ErrorTrap::run("Optn#009. ", [this, index] {
            for (QFrame *frame : Frame1)
                frame->hide();
            Frame1[std::clamp(index, 0, 1)]->show();
        });
    });
}

OptionsPr *OptionsPr::instance() { return theDialog.data(); }

void OptionsPr::open(int page, const QString &caption) {
    // A refusal from InputFiles stops the dialog before it is made or loaded, with the mouse
    // pointer set back to normal before the message.
    if (const QString kept = InputFiles::keptCopyRefusal(optionsPath()); !kept.isEmpty()) {
        MousePointer::normal();
        Prompt::msgBox(kept, Prompt::OKOnly, Prompt::Exclamation, Prompt::Title);
        return;
    }
    // Created once and owned by the main window when there is one; later opens reuse it.
    if (!theDialog) {
        MDIForm1 *main = MDIForm1::instance();
        theDialog = new OptionsPr(main);
    }
    OptionsPr *dialog = theDialog.data();
    // load comes before TabSel because load shows the Constants page and TabSel then switches to
    // the page that was asked for.
    dialog->load();
    dialog->TabSel(page);
    dialog->setWindowTitle(caption);
    Prompt::exec(dialog);
}

void OptionsPr::load() {
    // The tabs stay hidden, so the page is switched only through TabSel, and the caller's page and
    // caption decide what is shown.
    TabStrip1->hide();
    setCursor(Qt::ArrowCursor);
    resize(twips(5330), twips(4500));
    if (QWidget *owner = parentWidget())
        move(owner->frameGeometry().topLeft() + QPoint(twips(1500), twips(1500)));
    const QRect client = TabStrip1->geometry();
    for (QFrame *frame : Frame1) {
        frame->setGeometry(client);
        frame->hide();
    }
    Frame1[0]->show();

    // carried holds every value the dialog writes back, the reserved lines and the colours
    // included; StoredConst holds the constants as last saved, which done restores.
    carried = OptionsFile::readForDialog(optionsPath());
    for (int i = 0; i < 5; ++i) {
        StoredConst[i] = carried.constants[i];
        Text3[i]->setText(OptionsFile::numberText(StoredConst[i]));
    }
    paintSamples();

    Label27->setText(QStringLiteral("Back color of the Main window"));
    Label8->setText(QStringLiteral("This font color is used to highlight invalid species and reactions."));
    Label3->setText(QStringLiteral("This color is used to select subsets in charts."));
    // Each description is placed 350 twips below the button of its row, so it follows that
    // button's position.
    for (QLabel *description : {Label27, Label8, Label3}) {
        const QPushButton *rowButton = description == Label27  ? Command7
                                       : description == Label8 ? Command2
                                                               : Command6;
        description->move(twips(240), rowButton->y() + twips(350));
    }
    Label28->raise();
    const QColor paper(250, 250, 250);
    for (QLabel *box : {Label25, Label11, Label10})
        setBackground(box, paper);
    // Cancel takes OK's top and height, so the two buttons line up.
    Command3->setGeometry(Command3->x(), Command1->y(), Command3->width(), Command1->height());
}

void OptionsPr::paintSamples() {
    QPalette text = Label11->palette();
    // The data-tables sample shows its text in the invalid colour, and the back-colour sample
    // fills with the main back colour.
    text.setColor(QPalette::WindowText, colourOf(carried.InvalidColor));
    Label11->setPalette(text);
    setBackground(Label28, colourOf(carried.MainBackColor));

    // A subset of a chart: a short line 2 pixels wide with a filled circle at its middle.
    const QSize size = Label10->size();
    QPixmap picture(size);
    picture.fill(QColor(250, 250, 250));
    QPainter painter(&picture);
    const QColor colour = colourOf(carried.SelSubsetColor);
    painter.setPen(QPen(colour, 2));
    // Example: a 100×21 label gets a line from x 25 to 75 at y 10 and a circle of radius 4 centred
    // at x 50.
    const int middle = size.height() / 2;
    painter.drawLine(size.width() / 4, middle, 3 * size.width() / 4, middle);
    painter.setBrush(colour);
    painter.drawEllipse(QPoint(size.width() / 2, middle), 4, 4);
    painter.end();
    Label10->setPixmap(picture);
}

void OptionsPr::TabSel(int page) {
    // Page 0 is Constants; any other page number shows Colors.
    Frame1[page == 0 ? 1 : 0]->hide();
    Frame1[page == 0 ? 0 : 1]->show();
    TabStrip1->setCurrentIndex(page == 0 ? 0 : 1);
}

void OptionsPr::selectBox(int i) {
    // The boxes live on the Constants page, which is shown first so that a box can take focus.
    TabSel(0);
    Text3[i]->setFocus();
    Text3[i]->selectAll();
}

bool OptionsPr::CheckTextbox(QLineEdit *box) {
    bool holdsNumber = true;
    ErrorTrap::skip([&] {
        // Only whether the text reads as a decimal number is checked here; the range check belongs
        // to TestConsT.
        if (LocaleNumbers::decimal(box->text().trimmed()))
            return;
        holdsNumber = false;
        // A box that is not one of Text3 gets the message without being selected.
        const auto at = std::find(Text3.begin(), Text3.end(), box);
        if (at != Text3.end())
            selectBox(int(at - Text3.begin()));
        Prompt::msgBox(PositiveMessage, Prompt::OKOnly, Prompt::Exclamation, Prompt::Title);
    });
    return holdsNumber;
}

void OptionsPr::TestConsT(bool &failed) {
    failed = false;
    // Two passes: every box must parse before any is range-checked, so the second pass can
    // dereference the parsed value; each pass stops at the first bad box, which gets focus and a
    // message.
    for (QLineEdit *box : Text3)
        if (!CheckTextbox(box)) {
            failed = true;
            return;
        }
    for (int i = 0; i < 5; ++i) {
        const double value = *LocaleNumbers::decimal(Text3[i]->text().trimmed());
        if (OptionsFile::usableConstant(i, value))
            continue;
        selectBox(i);
        // The start refuses what lies far from the standard value, so it is not saved either.
        const QString message =
            value > 0 ? QStringLiteral("Physical constant, please enter a number within %1% of %2, the standard "
                                       "value of %3.")
                            .arg(OptionsFile::UsableBand * 100)
                            .arg(OptionsFile::numberText(OptionsFile::DialogValues{}.constants.at(std::size_t(i))),
                                 OptionsFile::constantName(i))
                      : PositiveMessage;
        // Example: 8.0 for index 0 asks for a number within 2% of 8.314462618, the standard value
        // of the gas constant in J/(K mol); zero or a negative number gets the plain
        // positive-number message.
        Prompt::msgBox(message, Prompt::OKOnly, Prompt::Exclamation, Prompt::Title);
        failed = true;
        return;
    }
}

void OptionsPr::Command1_Click() {
    bool failed = false;
    TestConsT(failed);
    if (failed)
        return;
    setCursor(Qt::WaitCursor);
    const bool saved = ErrorTrap::run("Optn#001. ", [this] {
        // Starting from carried keeps the reserved lines and the colours chosen on the Colors
        // page.
        OptionsFile::DialogValues values = carried;
        for (int i = 0; i < 5; ++i)
            values.constants[i] = *LocaleNumbers::decimal(Text3[i]->text().trimmed());
        // The file is written first, so if writeForDialog throws, no global has been changed yet.
        OptionsFile::writeForDialog(optionsPath(), values);

        // The settings change once the file holds them, as the constants do.
        Globals::OpenThermoAtStart = 1;
        Globals::InvalidColor = QVariant::fromValue<qlonglong>(values.InvalidColor);
        Globals::SelSubsetColor = QVariant::fromValue<qlonglong>(values.SelSubsetColor);
        Globals::MainBackColor = values.MainBackColor;

        Globals::RGasJ = values.constants[0];
        Globals::RGasCal = values.constants[1];
        Globals::AvogadroNumber = values.constants[2];
        // The same scaling as at the start: J to erg by 1E7 and kPa to dyn/cm² by 1E4.
        Globals::BoltzmannCgs = values.constants[3] * 1E7;
        Globals::AtmCgs = values.constants[4] * 1E4;
        // StoredConst now holds the saved values, so done, called through accept, shows them in
        // the boxes.
        StoredConst = values.constants;
        // MDILoad(true) is the main window's re-apply path for the options dialog.
        Globals::OptionsReload = true;
        if (MDIForm1 *main = MDIForm1::instance())
            main->MDILoad(true);
    });
    setCursor(Qt::ArrowCursor);
    MousePointer::normal();
    if (saved)
        accept();
}

void OptionsPr::Command3_Click() {
    ErrorTrap::skip([this] { reject(); });
}

// A zero cancelled flag counts as a choice; the red, green and blue outputs are not used here.
bool OptionsPr::chooseColour(long &colour, long sample) {
    double red = 0, green = 0, blue = 0;
    int cancelled = 0;
    Module1::ShowColorDialog(colour, red, green, blue, cancelled, QVariant::fromValue<qlonglong>(sample));
    return cancelled == 0;
}

void OptionsPr::Command2_Click() {
    ErrorTrap::run("Optn#002 ", [this] {
        long colour = carried.InvalidColor;
        // The sample passed is the colour Label11 actually shows, read back through valueOf.
        if (!chooseColour(colour, valueOf(Label11->palette().color(QPalette::WindowText))))
            return;
        carried.InvalidColor = colour;
        paintSamples();
    });
}

void OptionsPr::Command6_Click() {
    ErrorTrap::run("Optn#006 ", [this] {
        long colour = carried.SelSubsetColor;
        if (!chooseColour(colour, carried.SelSubsetColor))
            return;
        carried.SelSubsetColor = colour;
        paintSamples();
    });
}

void OptionsPr::Command7_Click() {
    ErrorTrap::run("Optn#002-1 ", [this] {
        long colour = carried.MainBackColor;
        // Here the sample is read back from the Window colour of the back-colour swatch.
        if (!chooseColour(colour, valueOf(Label28->palette().color(QPalette::Window))))
            return;
        carried.MainBackColor = colour;
        paintSamples();
    });
}

// QDialog's accept and reject both end here, so the boxes are reset after OK and after Cancel
// alike.
void OptionsPr::done(int result) {
    // Once the user has chosen to end the program, closing goes straight through without checking
    // again.
    if (TerminateChosen) {
        QDialog::done(result);
        return;
    }
    int invalid = -1;
    ErrorTrap::skip([&] {
        for (int i = 0; i < 5; ++i)
            Text3[i]->setText(OptionsFile::numberText(StoredConst[i]));
        // !(x > 0) also catches NaN; a stored constant that is not positive can come from a file
        // line that readForDialog took as read.
        for (int i = 0; i < 5 && invalid < 0; ++i)
            if (!(StoredConst[i] > 0))
                invalid = i;
    });
    if (invalid < 0) {
        QDialog::done(result);
        return;
    }
    const int answer =
        Prompt::msgBox(QStringLiteral("Invalid physical constant value. The program is terminated."),
                       Prompt::OKCancel, Prompt::Critical, Prompt::Title);
    // Cancel returns without closing, which leaves the dialog open on the bad constant's box; OK
    // ends the program.
    if (answer == Prompt::Cancel) {
        ErrorTrap::skip([&] { selectBox(invalid); });
        return;
    }
    ErrorTrap::skip([] { REP_Module4::EndProgram(); });
    // Set before closing, so that any later call to done closes without asking again.
    TerminateChosen = true;
    QDialog::done(result);
}
