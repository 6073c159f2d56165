#pragma once
// The settings dialog: the five physical constants and the three display colours, each on a page
// of its own; the opener chooses the page and the tab strip stays hidden. OK checks the constants,
// saves "OPTIONS.txt", sets the program's constants and has the main window read the settings
// again. Cancel saves nothing. Whenever the dialog closes with a constant in effect that is not
// positive, it offers to end the program.
//
// One dialog object for the run: each opening loads it afresh from the file, read as the start-up
// reads it, with the standard value for any line it cannot read, so a damaged file never keeps the
// dialog shut. The colours chosen take effect with OK alone.

#include "shell/OptionsFile.h"

#include <QDialog>
#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

class OptionsPr : public QDialog {
    Q_OBJECT
public:
    // Loads the dialog, shows page (0 constants, otherwise colours) under caption and runs it
    // modally over the main window. A failure goes to the caller's trap. Where the last save of
    // OPTIONS.txt was cut off, its earlier content is offered back before the file is read; one
    // that cannot be put back is named, and the dialog does not open.
    static void open(int page, const QString &caption);
    // The dialog object once it was made, or null.
    static OptionsPr *instance();

    // Reads "OPTIONS.txt" into the boxes and the colour samples; the program's settings stay.
    void load();
    // 0: the constants page; any other value: the colours page.
    void TabSel(int page);
    // failed: a box is not a number or not above 0; the user has been told and the box selected.
    void TestConsT(bool &failed);
    // True when the box holds a number; otherwise the user has been told.
    bool CheckTextbox(QLineEdit *box);

    void Command1_Click(); // OK
    void Command3_Click(); // Cancel
    void Command2_Click(); // the colour of invalid rows
    void Command6_Click(); // the colour of the selected subset
    void Command7_Click(); // the back colour of the main window

    // The closing steps: the boxes back to the stored constants, then the check of them.
    void done(int result) override;

    std::array<double, 5> StoredConst{};
    bool TerminateChosen = false;

    QTabBar *TabStrip1 = nullptr;
    std::array<QFrame *, 2> Frame1{};
    std::array<QLineEdit *, 5> Text3{};
    QLabel *Label17 = nullptr, *Label19 = nullptr, *Label20 = nullptr, *label16 = nullptr, *Label21 = nullptr,
           *Label15 = nullptr, *Label22 = nullptr, *Label14 = nullptr, *Label23 = nullptr;
    QLabel *Label26 = nullptr, *Label25 = nullptr, *Label28 = nullptr, *Label27 = nullptr;
    QLabel *Label2 = nullptr, *Label11 = nullptr, *Label8 = nullptr;
    QLabel *Label9 = nullptr, *Label10 = nullptr, *Label3 = nullptr;
    QPushButton *Command7 = nullptr, *Command2 = nullptr, *Command6 = nullptr;
    QPushButton *Command1 = nullptr, *Command3 = nullptr;

private:
    explicit OptionsPr(QWidget *owner);
    // The constants page shown, box i focused with its text selected.
    void selectBox(int i);
    void paintSamples();
    // Runs the colour dialog on colour with the sample's colour first; true when one was chosen.
    static bool chooseColour(long &colour, long sample);

    // What the file held, with the colours chosen since: lines 1, 2 and 11 for the next save.
    OptionsFile::DialogValues carried;
};
