#pragma once
// The THERMO reference dialog: finds the next row of the view whose reference matches a
// pattern, or filters the whole table by reference. The last pattern is kept for the run
// (Globals::TDBRefPattern); "Match case" is not.

#include "search/ThermoToolDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// load(window): the loaded dialog, or a new one acting on window.
class TDB_Refer : public SingleToolDialog<TDB_Refer, ThermoToolDialog> {
    Q_OBJECT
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

private:
    friend SingleToolDialog;
    explicit TDB_Refer(ThermoWindowProtocol *window);
};
