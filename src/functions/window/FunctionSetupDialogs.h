#pragma once
// The two setup dialogs of the function plots: TDB_GraphSetup (species functions of the THERMO
// window) and RDB_GraphSetup (reaction functions of the reaction window). They edit the plot
// settings of Globals and plot nothing; the next double-click or numeric-data command reads them.
// Both check their temperature grid alike (TDB_GraphSetup::CheckBX and the OK checks), so that a
// grid they accept always gives the producers two points or more.

#include <QDialog>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TDB_GraphSetup : public QDialog {
    Q_OBJECT
public:
    explicit TDB_GraphSetup(QWidget *parent = nullptr);

    // Closes the THERMO find dialog, loads the dialog and runs it modally over the main window.
    static void showModal();

    // One grid box: Which 1 Min, 2 Max, 3 Step. Ok False after its message, with the focus on
    // the box.
    static void CheckBX(QLineEdit *TextBox, int Which, bool &Ok);
    // Max, Min and Step of three boxes that passed CheckBX: False after the message about their
    // order or their point count, with the focus on Min.
    static bool CheckRange(QLineEdit *Min, QLineEdit *Max, QLineEdit *Step);

    void Form_Load();
    void OptionCaption();
    void Command6_Click(); // OK
    void Command1_Click(); // Cancel

    QCheckBox *Check1 = nullptr, *Check2 = nullptr, *Check3 = nullptr;
    QRadioButton *Option3 = nullptr, *Option4 = nullptr; // cal, J
    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Picture1 = nullptr;
    QPushButton *Command6 = nullptr, *Command1 = nullptr;
};

class RDB_GraphSetup : public QDialog {
    Q_OBJECT
public:
    explicit RDB_GraphSetup(QWidget *parent = nullptr);

    // Loads the dialog and runs it modally over the main window.
    static void showModal();

    void Form_Load();
    void EquilEn(int KeqChecked, bool KpChosen);
    void CheckCap(bool SIUnits);
    void Command6_Click(); // OK
    void Command1_Click(); // Cancel

    QString KcUnitText;
    QCheckBox *Check1 = nullptr, *Check2 = nullptr, *Check3 = nullptr, *Check4 = nullptr, *Check5 = nullptr,
              *Check6 = nullptr, *Check7 = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr; // Kp, Kc
    QRadioButton *Option5 = nullptr, *Option6 = nullptr; // J, cal
    QGroupBox *EnthalpyFrame = nullptr;
    QLabel *UnitsLabel = nullptr;
    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Picture1 = nullptr;
    QPushButton *Command6 = nullptr, *Command1 = nullptr;
};
