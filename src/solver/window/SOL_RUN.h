#pragma once
// "Solver Start Window": the modeless dialog in which the user prepares one run of the kinetics
// solver on the solver file the reaction window has just written. It shows the run parameters of
// the file's lines 14 to 28, the species with their initial mole fractions and the console
// option; saves them to and enters them from AssistFiles/SolverData.txt; puts back default values;
// and "Run Solver" checks every value, writes the parameters and fractions back into the solver
// file, names it in "SolverFilePath.txt", closes the dialog and runs the solver. "Add species"
// (SOL_RUNSpecies.cpp) appends a valid THERMO species that no reaction names to the file's species.
//
// There is one dialog at a time, owned by the main window. The solver file stays closed while it
// is open: the dialog keeps every line of the file, as text and as the file's bytes; the
// write-back replaces the lines of the run parameters and the fraction columns and keeps every
// other line byte for byte, with its own line end. A file that another program changed since the
// dialog read it is written only on the user's Yes, and then into its lines as they are now where
// it still holds the dialog's species, so that both that change and the dialog's values stand; on
// No the dialog shows the file as it now is, which the next run then writes without asking.
//
// SolverData.txt, one value per line: n (14 + the number of species lines); the solver file's
// path; pressure; initial temperature; minimum and maximum allowable temperature; the eight boxes
// of Text4; "True"/"False" for "Adiabatic"; "True"/"False" for "Constant Pressure"; then
// "name fraction" for each species whose fraction is a positive number. Species are matched by
// name, letter case counting, so settings saved for one mechanism apply to any other.

#include "common/text/CheckedWrite.h"
#include "solver/window/SOL_RUNFiles.h"

#include <QDialog>
#include <QStringList>
#include <QVariant>
#include <array>
#include <vector>

class QBoxLayout;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;
class UnboundGrid;

class SOL_RUN : public QDialog {
    Q_OBJECT

public:
    // Row i is species i + 1 of the file. The fraction is the typed text, a text read from a file,
    // or a number; an empty cell handed back by the grid is the number 0.
    struct SpeciesFraction {
        QString name;
        QString formula;
        QVariant fraction;
    };

    // The loaded dialog or null.
    static SOL_RUN *loaded();
    // Makes the dialog (its form load) unless one is loaded; returns it, not yet shown.
    static SOL_RUN *load();
    // Closes and ends the loaded dialog; nothing when none is loaded.
    static void unload();

    // Reads the solver file at path into the dialog and captions it with the file's name.
    void GETPASS(QString &path);

    void OpnFile(const QString &path);
    // 1 shows "Starting Values", any other page "Options and Tips".
    void ShowTab(long page);
    // Shows the page, selects the box's whole text and shows the message.
    void ShoeTextMsg(QLineEdit *box, long page, const QString &message);
    void DefoultVaues();
    void EnterSetting();
    void RecOrder_Load();
    // The warning under the grid about species without THERMO data in the "Adiabatic" mode.
    void PolinomCheck();
    // ok is false, after its message, when the box's text does not read as a number.
    void CheckTextbox(QLineEdit *box, long page, const QString &message, bool &ok);
    // name: the species' name when its four lines of the THERMO block hold no coefficient that is
    // not zero, else empty.
    static void TestTERMO(const QStringList &lines, QString &name);

    void Command1_Click(); // Default Settings
    void Command2_Click(); // Cancel
    void Command3_Click(); // Save
    void Command4_Click(); // Clear Fractions
    void Command5_Click(); // Run Solver
    void Command6_Click(); // Enter
    // "Add species": a valid THERMO species that no reaction names (a bath gas such as N2) joins
    // the file's species without reactions, so that it can be given an initial fraction.
    void Command7_Click();
    // The valid species of the window's THERMO cache that the file does not hold, by name.
    QStringList speciesToAdd() const;
    // Appends the species to the file's THERMO block and to the grid; false, after its message,
    // when the THERMO table holds no valid species of that name.
    bool addSpecies(const QString &name);
    void Timer1_Timer();

    // The dialog's state.
    QString SolFilePath;
    QStringList SolFileLines; // index = line number; index 0 unused
    QList<SolverRunFiles::ByteLine> SolFileBytes; // the same lines as the file's bytes
    // The file as the dialog read it: the write-back asks before it replaces a file that another
    // writer has changed since.
    CheckedWrite::Stamp SolFileStamp;
    long SolFileLineCount = 0;
    long FirstSpeciesLine = 0;
    long SpeciesCount = 0;
    std::vector<SpeciesFraction> SpeciesFractions;
    long GridRowToShow = 1;
    long GridColToShow = 1;

    // Controls, named as the dialog names them.
    QTabWidget *TabStrip1 = nullptr;
    std::array<QFrame *, 2> Frame5{};
    UnboundGrid *GridEX1 = nullptr;
    QLabel *Label2 = nullptr; // reactions of the mechanism
    QLabel *Label9 = nullptr; // THERMO-data warning
    QLabel *Label11 = nullptr, *Label6 = nullptr;
    QLineEdit *Text1 = nullptr; // pressure
    QLineEdit *Text3 = nullptr; // initial temperature
    QLineEdit *Text6 = nullptr; // maximum allowable temperature
    QLineEdit *Text7 = nullptr; // minimum allowable temperature
    std::array<QLineEdit *, 8> Text4{};
    QRadioButton *Option1 = nullptr, *Option3 = nullptr; // "Constant", "Adiabatic"
    QRadioButton *Option2 = nullptr, *Option4 = nullptr; // "Constant Pressure", "Constant Volume"
    QCheckBox *Check1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr,
                *Command5 = nullptr, *Command6 = nullptr, *Command7 = nullptr;
    QTimer *Timer1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    explicit SOL_RUN(QWidget *parent);
    void showAllColumns();
    void buildControls();
    // A box no narrower than a number of the solver file's form takes.
    static void holdNumbers(QLineEdit *box);
    // The "Settings" frame and the buttons below the pages, and the rows they stand in.
    QList<QWidget *> footControls;
    QBoxLayout *footRows = nullptr;
    QWidget *buildAddSpecies();
    // The THERMO database and the reaction database the file was written from (its lines 6, 7).
    QString fileDatabase(long line) const;
    // False, after its message, when the solver file was not read whole: a species has no place
    // to go in a file the dialog does not hold.
    bool mechanismRead();
    void Form_Load();
    QString settingsPath() const;
    void readFile(const QString &path);
    // Shows what a reading of the solver file found, as far as it read, and takes its lines as the
    // lines to write back; raises the reading's fault after showing what it read before it.
    void showFile(const SolverRunFiles::SolverFileRead &read);
    void readSettings();
    QVariantList gridRow(int row) const;
    void storeGridRow(int row, const QVariantList &values);
    void gridHeaderClick(int column);
    void gridKeyDown(int keyCode, int shift);
    // Makes the cell GridRowToShow, GridColToShow current, kept within the grid; returns its row.
    int placeCursor();
    // A key, click or sort of the user meets the cursor where Timer1 was still to place it, whatever
    // the user's speed.
    void placePendingCursor();
    bool eventFilter(QObject *watched, QEvent *event) override;
    void clearFractions();
    // The checks and the write-back of Run Solver; true when the solver is to run.
    bool checkAndWrite();
    // The checks of Run Solver with their messages and silent corrections; true when the values
    // pass. Save applies them too, all but the one that needs a fraction above 0 (forRun false).
    bool checkValues(bool forRun);
    bool fractionsAccepted();
    // False, after its message or the user's No, when the solver file is not to be written: it
    // may not be written (read-only), or another program changed it since the dialog read it and
    // the user keeps that file (the dialog then shows it, where it reads as a solver file).
    bool mayWriteBack();
    // Why the dialog's values cannot go into the solver file's lines in place of the file's own:
    // the lines no longer hold the dialog's species in the dialog's order. Empty when they do, and
    // firstSpeciesLine is then the line of their first species.
    QString speciesMismatch(const QList<SolverRunFiles::ByteLine> &file, long &firstSpeciesLine) const;
    void writeSolverFile();
};
