// The settings dialog: its two pages as the Settings menu opens them, the round trip of every
// control through "OPTIONS.txt", the refusal of bad constants, Cancel, the closing check, a damaged
// file, and the start that opens the dialog when the file cannot be read.

#include "ShellFixture.h"

#include "common/state/Globals.h"
#include "common/widgets/Prompt.h"
#include "shell/OptionsPr.h"
#include "support/MainWindowFixture.h"

#include <QAction>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

namespace {

// The 17 lines as a fresh program folder ships them.
QList<QByteArray> shippedLines() {
    // Index i holds line i+1 of "OPTIONS.txt". The tests use indexes 2, 3 and 16 for the three
    // colours, 4 for a start switch, and 11 to 15 for the five constants in box order, so box k of
    // the dialog is index 11+k. Each string is stored as written, quotes included, so "\"\"" is an
    // empty quoted text.
    return {"0",      "0",    "255", "33023",       "1",        "\"\"",           "\"\"",         "\"\"",
            "\"\"",   "\"\"", "0",   "8.314462618", "1.987204", "6.02214076E+23", "1.380649E-23", "101.325",
            "9408399"};
}

// Ends every line, the last one included, with CR LF. So 17 lines split on '\n' give 18 pieces:
// the last is empty and each of the others ends in '\r'. An empty list gives an empty array.
QByteArray fileOf(const QList<QByteArray> &lines) {
    QByteArray bytes;
    for (const QByteArray &line : lines)
        bytes += line + "\r\n";
    return bytes;
}

QStringList boxTexts(const OptionsPr *dialog) {
    QStringList texts;
    for (const QLineEdit *box : dialog->Text3)
        texts << box->text();
    return texts;
}

// What the user sees of the dialog while it is open.
struct Seen {
    // The window title, which depends on the menu item or the start that opened the dialog.
    QString caption;
    // Whether Frame1[0], the constants page, is visible.
    bool constantsPage = false;
    // Whether Frame1[1], the colours page, is visible.
    bool coloursPage = false;
    // Whether the tab strip is visible; the colours opening hides it.
    bool tabsShown = true;
    QStringList boxes;
    // The five unit labels beside the constant boxes, Label19 to Label23 in order.
    QStringList units;
};

// Takes the snapshot inside the modal handler, while the dialog is on screen; once it has closed,
// the visibility fields would all read false.
Seen look(const OptionsPr *dialog) {
    return {dialog->windowTitle(), dialog->Frame1[0]->isVisible(), dialog->Frame1[1]->isVisible(),
            dialog->TabStrip1->isVisible(), boxTexts(dialog),
            {dialog->Label19->text(), dialog->Label20->text(), dialog->Label21->text(), dialog->Label22->text(),
             dialog->Label23->text()}};
}

// Unpacks a colour stored as one integer, with red in the low byte, green in the next and blue in
// the third. For example, 200 + (100 << 16) gives QColor(200, 0, 100), and 255 gives pure red.
QColor windowsColour(long value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }

} // namespace

// Each test drives the real main window's Settings menu and checks both the file in the program
// folder and the run's Globals.
class OptionsDialogTest : public MainWindowFixture {
protected:
    // A successful OK sets OptionsReload, so it is cleared before and after each test to keep one
    // test's save from showing in the next.
    void SetUp() override {
        MainWindowFixture::SetUp();
        Prompt::Script::reset();
        Globals::OptionsReload = false;
    }
    void TearDown() override {
        Globals::OptionsReload = false;
        MainWindowFixture::TearDown();
    }

    // Every test reaches the settings file through this path under the program's assist folder.
    QString optionsPath() const { return program->assist("OPTIONS.txt"); }

    // The Settings menu item with handler driving the open dialog.
    void openFromMenu(const char *item, const std::function<void(OptionsPr *)> &handler) {
        // The handler is registered before the action fires, so it is ready when the dialog runs
        // modally. An ASSERT failure inside only returns from the lambda and leaves the dialog to
        // the Cancel below.
        Prompt::Script::modal([handler](QDialog *d) {
            auto *dialog = qobject_cast<OptionsPr *>(d);
            ASSERT_NE(dialog, nullptr);
            handler(dialog);
            // Command3 is Cancel. Clicking it when the handler left the dialog open ends the modal
            // run, so the menu action can return.
            if (dialog->isVisible())
                dialog->Command3->click();
        });
        main->findChild<QAction *>(item)->trigger();
    }
};

TEST_F(OptionsDialogTest, EveryControlGoesToTheFileAndComesBack) {
    // Reserved lines the dialog carries, reserved lines it empties, a start switch it sets.
    QList<QByteArray> lines = shippedLines();
    lines[0] = "7";
    lines[1] = "-3";
    lines[4] = "0";
    lines[6] = "\"old text\"";
    lines[9] = "12";
    lines[10] = "42";
    TempProgram::writeAll(optionsPath(), fileOf(lines));

    // The colours page: each button's colour lands in its setting and its sample at once.
    Seen colours;
    openFromMenu("NDIColours", [&](OptionsPr *dialog) {
        colours = look(dialog);
        EXPECT_EQ(dialog->Label27->text(), "Back color of the Main window");
        EXPECT_EQ(dialog->Label8->text(),
                  "This font color is used to highlight invalid species and reactions.");
        EXPECT_EQ(dialog->Label3->text(), "This color is used to select subsets in charts.");
        // Each colour button takes the next scripted colour instead of opening a picker: Command7
        // sets the main back colour, Command2 the invalid colour and Command6 the subset colour.
        Prompt::Script::colour(QColor(10, 20, 30));
        dialog->Command7->click();
        Prompt::Script::colour(QColor(200, 0, 100));
        dialog->Command2->click();
        Prompt::Script::colour(QColor(0, 128, 255));
        dialog->Command6->click();
        EXPECT_EQ(dialog->Label28->palette().color(QPalette::Window), QColor(10, 20, 30));
        EXPECT_EQ(dialog->Label11->palette().color(QPalette::WindowText), QColor(200, 0, 100));
        // The subset colour is shown in a pixmap sample rather than a palette, so the centre pixel
        // is read.
        const QImage chart = dialog->Label10->pixmap().toImage();
        EXPECT_EQ(chart.pixelColor(chart.width() / 2, chart.height() / 2), QColor(0, 128, 255));
        dialog->Command1->click();
    });
    EXPECT_EQ(colours.caption, "Colors");
    EXPECT_FALSE(colours.constantsPage);
    EXPECT_TRUE(colours.coloursPage);
    EXPECT_FALSE(colours.tabsShown);
    EXPECT_EQ(colours.boxes,
              QStringList({"8.314462618", "1.987204", "6.02214076E+23", "1.380649E-23", "101.325"}));
    // Traced from the clicks: index 2 is 200 + 6553600 = 6553800, index 3 is 32768 + 16711680 =
    // 16744448, and index 16 is 10 + 5120 + 1966080 = 1971210. Indexes 6 and 9 are written back as
    // empty quoted text.
    const QByteArray afterColours = fileOf(
        {"7", "-3", QByteArray::number(200 + (100 << 16)), QByteArray::number((128 << 8) + (255 << 16)), "1",
         "\"\"", "\"\"", "\"\"", "\"\"", "\"\"", "42", "8.314462618", "1.987204", "6.02214076E+23",
         "1.380649E-23", "101.325", QByteArray::number(10 + (20 << 8) + (30 << 16))});
    EXPECT_EQ(TempProgram::readAll(optionsPath()), afterColours);
    // Through windowsColour, the packed back colour decodes to QColor(10, 20, 30), which the main
    // window also takes.
    EXPECT_EQ(Globals::MainBackColor, 10 + (20 << 8) + (30 << 16));
    EXPECT_EQ(Globals::InvalidColor.toLongLong(), 200 + (100 << 16));
    EXPECT_EQ(Globals::SelSubsetColor.toLongLong(), (128 << 8) + (255 << 16));
    EXPECT_EQ(main->backColor(), QColor(10, 20, 30)) << "the settings were read again";
    // A successful OK raises OptionsReload; SetUp and TearDown clear it again.
    EXPECT_TRUE(Globals::OptionsReload);
    EXPECT_EQ(Globals::OpenThermoAtStart, 1);

    // The constants page: the boxes' values go to the file and the program's constants.
    Seen constants;
    openFromMenu("MDI_PhysCon", [&](OptionsPr *dialog) {
        constants = look(dialog);
        // Spaces, a lower-case exponent and a trailing zero are all accepted. The expected file
        // shows them saved trimmed, with an upper-case E and a sign, and without the trailing
        // zero.
        const char *typed[] = {" 8.3145 ", "1.98720425864083", "6.0221e23", "1.38E-23", "101.3250"};
        for (int i = 0; i < 5; ++i)
            dialog->Text3[i]->setText(typed[i]);
        dialog->Command1->click();
    });
    // Titled as the menu item that opens it, each unit written as the others are.
    EXPECT_EQ(constants.caption, "Physical Constants");
    // The caption must match the menu action's own text, not only the literal above.
    EXPECT_EQ(constants.caption, main->findChild<QAction *>("MDI_PhysCon")->text());
    EXPECT_EQ(constants.units, QStringList({"J/K mol", "cal/K mol", "1/mol", "J/K", "kPa/atm"}));
    EXPECT_TRUE(constants.constantsPage);
    EXPECT_FALSE(constants.coloursPage);
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
    // Splitting on '\n' leaves a '\r' on each saved line and one empty piece after the final CR
    // LF, which is why 17 lines make 18 pieces.
    QList<QByteArray> saved = TempProgram::readAll(optionsPath()).split('\n');
    ASSERT_EQ(saved.size(), 18);
    EXPECT_EQ(saved.mid(11, 5), QList<QByteArray>({"8.3145\r", "1.98720425864083\r", "6.0221E+23\r",
                                                   "1.38E-23\r", "101.325\r"}));
    EXPECT_DOUBLE_EQ(Globals::RGasJ, 8.3145);
    EXPECT_DOUBLE_EQ(Globals::RGasCal, 1.98720425864083);
    EXPECT_DOUBLE_EQ(Globals::AvogadroNumber, 6.0221e23);
    // The Boltzmann box is in J/K while the global is CGS: 1.38E-23 times 1E7 gives 1.38E-16. The
    // atmosphere goes from 101.325 to 1.01325E6 by the factor 1E4.
    EXPECT_DOUBLE_EQ(Globals::BoltzmannCgs, 1.38E-23 * 1E7);
    EXPECT_DOUBLE_EQ(Globals::AtmCgs, 101.325 * 1E4);
    // AUnitFactor[2] follows the typed Avogadro number squared, about 3.6266E47.
    EXPECT_DOUBLE_EQ(Globals::AUnitFactor[2], 6.0221e23 * 6.0221e23);

    // And back: the next opening shows what was saved.
    openFromMenu("MDI_PhysCon", [&](OptionsPr *dialog) { constants = look(dialog); });
    // The reopened dialog shows the saved forms, not the typed ones: "6.0221E+23" rather than
    // "6.0221e23".
    EXPECT_EQ(constants.boxes,
              QStringList({"8.3145", "1.98720425864083", "6.0221E+23", "1.38E-23", "101.325"}));
}

// Every case gets the same message, whichever box or fault, and the file, the constants and the
// reload flag stay as they were.
TEST_F(OptionsDialogTest, BadConstantsAreRefusedAndNothingIsSaved) {
    const QByteArray before = TempProgram::readAll(optionsPath());
    // box indexes Text3, so 0 is the gas constant in J and 4 the atmosphere. "DecimalComma" and
    // "TrailingText" show that only a whole plain number is taken.
    const struct {
        const char *name;
        int box;
        const char *text;
    } cases[] = {{"Empty", 0, ""},
                 {"Letters", 1, "abc"},
                 {"Zero", 2, "0"},
                 {"Negative", 3, "-1.5E-23"},
                 {"DecimalComma", 4, "101,325"},
                 {"TrailingText", 0, "8.31 J"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Prompt::Script::reset();
        bool stayedOpen = false, constantsShown = false;
        QString selected;
        // Opened on the colours page: a refused box brings the constants page forward.
        openFromMenu("NDIColours", [&](OptionsPr *dialog) {
            // The dialog was opened on the colours page, so the typed box is hidden when OK is
            // clicked.
            dialog->Text3[c.box]->setText(c.text);
            dialog->Command1->click();
            stayedOpen = dialog->isVisible();
            // True only when the constants page is visible and the colours page hidden, so a
            // refusal that left both pages up fails.
            constantsShown = dialog->Frame1[0]->isVisible() && !dialog->Frame1[1]->isVisible();
            selected = dialog->Text3[c.box]->selectedText();
            EXPECT_EQ(dialog->focusWidget(), dialog->Text3[c.box]);
        });
        EXPECT_EQ(Prompt::Script::texts(), QStringList{"Physical constant, please enter a positive number."});
        // The check uses index 1 because the dialog's own opening is the first record and the
        // message box the second.
        EXPECT_EQ(Prompt::Script::shown()[1].icon, Prompt::Exclamation);
        EXPECT_EQ(Prompt::Script::shown()[1].title, "QUORVEL");
        EXPECT_TRUE(stayedOpen);
        EXPECT_TRUE(constantsShown);
        EXPECT_EQ(selected, QString(c.text));
        EXPECT_EQ(TempProgram::readAll(optionsPath()), before);
        EXPECT_DOUBLE_EQ(Globals::RGasJ, 8.314462618);
        EXPECT_DOUBLE_EQ(Globals::AtmCgs, 101.325 * 1E4);
        EXPECT_FALSE(Globals::OptionsReload);
    }
}

// A positive number far from the constant's standard value is a unit or a line mixed up: the
// start would not take it, so OK does not save it.
TEST_F(OptionsDialogTest, ConstantFarFromItsStandardValueIsRefused) {
    // Each case is a positive number, so it passes the check above and fails only the 2% test.
    // 1.987 is the gas constant in cal, and 1.380649E-16 is 1E7 times the J/K Boltzmann value.
    const QByteArray before = TempProgram::readAll(optionsPath());
    const struct {
        int box;
        const char *text;
        const char *message;
    } cases[] = {
        {0, "1.987", "Physical constant, please enter a number within 2% of 8.314462618, the standard value of the gas "
                     "constant in J/(K mol)."},
        {3, "1.380649E-16", "Physical constant, please enter a number within 2% of 1.380649E-23, the standard value "
                            "of the Boltzmann constant in J/K."},
    };
    // The dialog opens straight on the constants page, so only staying open and selecting the
    // typed text are checked.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        Prompt::Script::reset();
        QString selected;
        openFromMenu("MDI_PhysCon", [&](OptionsPr *dialog) {
            dialog->Text3[c.box]->setText(c.text);
            dialog->Command1->click();
            EXPECT_TRUE(dialog->isVisible());
            selected = dialog->Text3[c.box]->selectedText();
        });
        EXPECT_EQ(Prompt::Script::texts(), QStringList{c.message});
        EXPECT_EQ(selected, QString(c.text));
        EXPECT_EQ(TempProgram::readAll(optionsPath()), before);
        EXPECT_DOUBLE_EQ(Globals::RGasJ, 8.314462618);
        EXPECT_DOUBLE_EQ(Globals::BoltzmannCgs, 1.380649E-23 * 1E7);
    }
}

// Cancel leaves the file and every setting of the run as they were, the colours chosen included.
TEST_F(OptionsDialogTest, CancelChangesNothing) {
    const QByteArray before = TempProgram::readAll(optionsPath());
    // Kept to compare after Cancel. The colour buttons change the samples at once, so Cancel has
    // to undo those as well.
    const QVariant invalid = Globals::InvalidColor, subset = Globals::SelSubsetColor;
    const long back = Globals::MainBackColor;
    const QColor shownBack = main->backColor();
    QStringList shownAfterCancel;
    openFromMenu("NDIColours", [&](OptionsPr *dialog) {
        dialog->Text3[0]->setText("9.5");
        // All three colour buttons get the same scripted colour; the two sample checks below show
        // the choice reached the dialog before Cancel.
        for (QPushButton *button : {dialog->Command2, dialog->Command6, dialog->Command7}) {
            Prompt::Script::colour(QColor(1, 2, 3));
            button->click();
        }
        EXPECT_EQ(dialog->Label11->palette().color(QPalette::WindowText), QColor(1, 2, 3));
        EXPECT_EQ(dialog->Label28->palette().color(QPalette::Window), QColor(1, 2, 3));
        dialog->Command3->click();
        EXPECT_FALSE(dialog->isVisible());
        shownAfterCancel = boxTexts(dialog);
    });
    EXPECT_EQ(TempProgram::readAll(optionsPath()), before);
    EXPECT_DOUBLE_EQ(Globals::RGasJ, 8.314462618);
    // boxTexts is read after the dialog has closed, so the typed 9.5 must already be replaced by
    // the stored constant.
    EXPECT_EQ(shownAfterCancel.first(), "8.314462618") << "the boxes go back to the stored constants";
    EXPECT_EQ(Globals::InvalidColor, invalid);
    EXPECT_EQ(Globals::SelSubsetColor, subset);
    EXPECT_EQ(Globals::MainBackColor, back);
    EXPECT_EQ(main->backColor(), shownBack);
    EXPECT_FALSE(Globals::OptionsReload);

    // The next opening shows the file's colour again; a cancelled colour dialog changes nothing.
    openFromMenu("NDIColours", [&](OptionsPr *dialog) {
        EXPECT_EQ(dialog->Label11->palette().color(QPalette::WindowText), windowsColour(255));
        // std::nullopt scripts a colour dialog closed without a choice, so the sample must stay
        // red.
        Prompt::Script::colour(std::nullopt);
        dialog->Command2->click();
        EXPECT_EQ(dialog->Label11->palette().color(QPalette::WindowText), windowsColour(255));
    });
    EXPECT_EQ(TempProgram::readAll(optionsPath()), before);
    EXPECT_EQ(Globals::InvalidColor, invalid);
}

// The dialog shows what the file holds as the start took it, and OK keeps it: a quoted number is
// a number, and the user's notes after the 17th line do not stop the dialog.
TEST_F(OptionsDialogTest, ShowsAndSavesTheValuesTheStartTook) {
    // A quoted 65280 (255 << 8) is green alone, a quoted constant is taken as its number, and the
    // padded " 101.3 " is trimmed.
    QList<QByteArray> lines = shippedLines();
    lines[2] = "\"65280\"";
    lines[11] = "\"8.3145\"";
    lines[15] = " 101.3 ";
    QByteArray bytes = fileOf(lines) + "edited 2024-03-07 for the lab PC\r\n";
    TempProgram::writeAll(optionsPath(), bytes);
    bool failed = true;
    // OptionOpen reads the file into Globals the way the start does; the test needs failed to come
    // back false.
    main->OptionOpen(failed);
    ASSERT_FALSE(failed);
    Seen seen;
    QColor invalidSample;
    openFromMenu("MDI_PhysCon", [&](OptionsPr *dialog) {
        seen = look(dialog);
        invalidSample = dialog->Label11->palette().color(QPalette::WindowText);
        dialog->Command1->click();
    });
    EXPECT_EQ(seen.boxes, QStringList({"8.3145", "1.987204", "6.02214076E+23", "1.380649E-23", "101.3"}));
    // windowsColour(65280) is QColor(0, 255, 0).
    EXPECT_EQ(invalidSample, QColor(0, 255, 0));
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
    // The saved file drops the quotes and spaces of the values as read.
    QList<QByteArray> saved = shippedLines();
    saved[2] = "65280";
    saved[11] = "8.3145";
    saved[15] = "101.3";
    EXPECT_EQ(TempProgram::readAll(optionsPath()), fileOf(saved));
    EXPECT_DOUBLE_EQ(Globals::RGasJ, 8.3145);
    EXPECT_EQ(Globals::InvalidColor.toLongLong(), 65280);
}

TEST_F(OptionsDialogTest, ClosingWithAConstantThatIsNotPositiveOffersToEndTheProgram) {
    QList<QByteArray> lines = shippedLines();
    // Index 13 is box 2, the Avogadro number.
    lines[13] = "0";
    TempProgram::writeAll(optionsPath(), fileOf(lines));
    const QString question = "Invalid physical constant value. The program is terminated.";

    // Cancel at the question keeps the dialog open on the box; a corrected box saves and closes.
    Prompt::Script::answer(Prompt::Cancel);
    QString selected;
    bool open = false;
    openFromMenu("NDIColours", [&](OptionsPr *dialog) {
        EXPECT_EQ(dialog->Text3[2]->text(), "0");
        // Cancel with a constant that is not positive raises the Critical OK/Cancel question. The
        // scripted Cancel answer keeps the dialog open on the constants page with the bad box
        // selected.
        dialog->Command3->click();
        open = dialog->isVisible();
        selected = dialog->Text3[2]->selectedText();
        EXPECT_TRUE(dialog->Frame1[0]->isVisible());
        // Correcting the box and clicking OK saves, and the expected file is exactly the 17
        // shipped lines.
        dialog->Text3[2]->setText("6.02214076E+23");
        dialog->Command1->click();
    });
    EXPECT_TRUE(open);
    EXPECT_EQ(selected, "0");
    EXPECT_EQ(Prompt::Script::texts(), QStringList{question});
    EXPECT_EQ(Prompt::Script::shown()[1].icon, Prompt::Critical);
    EXPECT_EQ(Prompt::Script::shown()[1].buttons, Prompt::OKCancel);
    EXPECT_EQ(TempProgram::readAll(optionsPath()), fileOf(shippedLines()));
    // Here the exit shows as Timer2 starting, so a dialog that stayed open must leave the timer
    // stopped.
    EXPECT_FALSE(main->Timer2->isActive());

    // OK at the question closes the dialog and starts the exit.
    lines[15] = "-1";
    // Two constants are now bad, indexes 13 and 15, yet the question is expected only once.
    TempProgram::writeAll(optionsPath(), fileOf(lines));
    Prompt::Script::reset();
    // reset clears the earlier scripted answer and records, so the check below counts only this
    // opening.
    Prompt::Script::answer(Prompt::OK);
    openFromMenu("MDI_PhysCon", [&](OptionsPr *dialog) {
        dialog->Command3->click();
        EXPECT_FALSE(dialog->isVisible());
    });
    EXPECT_EQ(Prompt::Script::texts(), QStringList{question});
    EXPECT_TRUE(main->Timer2->isActive()) << "the exit runs once the dialog has closed";
    EXPECT_TRUE(OptionsPr::instance()->TerminateChosen);
    // Stops the timer so the exit does not run while the test goes on or the fixture tears down.
    main->Timer2->stop();
}

// Each unreadable value falls back to its standard or shipped value, and OK writes all 17 lines
// again.
TEST_F(OptionsDialogTest, DamagedFileStillOpensWithStandardValuesAndOkWritesItWhole) {
    QList<QByteArray> lines = shippedLines();
    lines[2] = "\"red\"";    // a colour that is none
    lines[11] = "8,314";     // a constant in the wrong form
    lines[13] = "1E+23 mol"; // a constant with a word after it
    lines.removeLast();      // and line 17 missing
    // 1.987 is within 2% of the shipped 1.987204, so it is kept, unlike the damaged values.
    lines[12] = "1.987";
    TempProgram::writeAll(optionsPath(), fileOf(lines));
    Seen seen;
    QColor invalidColour, backColour;
    openFromMenu("MDI_PhysCon", [&](OptionsPr *dialog) {
        seen = look(dialog);
        invalidColour = dialog->Label11->palette().color(QPalette::WindowText);
        backColour = dialog->Label28->palette().color(QPalette::Window);
        dialog->Command1->click();
    });
    // Boxes 0 and 2 show the standard values in place of "8,314" and "1E+23 mol".
    EXPECT_EQ(seen.boxes, QStringList({"8.314462618", "1.987", "6.02214076E+23", "1.380649E-23", "101.325"}));
    // The colour "red" at index 2 cannot be read, so it falls back to the shipped 255.
    EXPECT_EQ(invalidColour, windowsColour(255));
    EXPECT_EQ(backColour, windowsColour(0x8F8F8F));
    QList<QByteArray> expected = shippedLines();
    expected[12] = "1.987";
    EXPECT_EQ(TempProgram::readAll(optionsPath()), fileOf(expected));

    // A file that cannot be written is reported; the constants stay as they were.
    QFile::remove(optionsPath());
    // A folder under the file's name keeps the file from being written, so OK must report the
    // failure and stay open.
    ASSERT_TRUE(QDir().mkdir(optionsPath()));
    Prompt::Script::reset();
    bool stayedOpen = false;
    openFromMenu("MDI_PhysCon", [&](OptionsPr *dialog) {
        dialog->Text3[0]->setText("8.3");
        dialog->Command1->click();
        stayedOpen = dialog->isVisible();
    });
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(Prompt::Script::texts().size(), 1);
    // Only the start of the message is checked, so the system's reason after it may vary.
    EXPECT_TRUE(Prompt::Script::texts().first().startsWith("Optn#001. The file '" + optionsPath() +
                                                           "' cannot be written"))
        << Prompt::Script::texts().first().toStdString();
    EXPECT_DOUBLE_EQ(Globals::RGasJ, 8.314462618);
}

// The start with a settings file it cannot read: the critical box, then the dialog on the
// constants page under its own caption.
class OptionsDialogStartUp : public ShellFixture {};

// Uses the real start rather than the main window fixture, so the dialog is opened by the start
// itself.
TEST_F(OptionsDialogStartUp, UnreadableSettingsOpenTheDialogAndOkRepairsTheFile) {
    QList<QByteArray> lines = shippedLines();
    lines[14] = "abc";
    TempProgram::writeAll(program->assist("OPTIONS.txt"), fileOf(lines));
    Seen seen;
    Prompt::Script::modal([&](QDialog *d) {
        auto *dialog = qobject_cast<OptionsPr *>(d);
        ASSERT_NE(dialog, nullptr);
        seen = look(dialog);
        dialog->Command1->click();
    });
    start();
    ASSERT_TRUE(waitReady());
    // Exactly two records: the critical box, then the modal dialog, with no refusal after OK.
    ASSERT_EQ(Prompt::Script::shown().size(), 2);
    EXPECT_EQ(Prompt::Script::shown()[0].text,
              "Error in the 'OPTIONS.txt' file. Line 15 holds 'abc', which is not a decimal number. Use the OPTIONS "
              "window to set correct values.");
    EXPECT_EQ(Prompt::Script::shown()[1].kind, "modal");
    EXPECT_EQ(Prompt::Script::shown()[1].text, "OptionsPr");
    EXPECT_EQ(seen.caption, "Settings");
    EXPECT_TRUE(seen.constantsPage);
    EXPECT_FALSE(seen.coloursPage);
    EXPECT_EQ(seen.boxes[3], "1.380649E-23") << "the standard value of the line it could not read";
    // OK puts the standard value in place of "abc", which leaves the shipped file.
    EXPECT_EQ(TempProgram::readAll(program->assist("OPTIONS.txt")), fileOf(shippedLines()));
    EXPECT_DOUBLE_EQ(Globals::BoltzmannCgs, 1.380649E-23 * 1E7);
    EXPECT_TRUE(Globals::OptionsReload);
    EXPECT_FALSE(ended->count());
}
