#pragma once
// The THERMO find and filter dialog: finds a species by name pattern or a row by number in the
// THERMO window's view (find mode), or filters the whole table by name pattern (filter mode).
// It stays open after each command, so that Find Next can be pressed repeatedly.

#include "search/ThermoToolDialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// load(window): the loaded dialog, or a new one acting on window.
class TDB_FindSelect : public SingleToolDialog<TDB_FindSelect, ThermoToolDialog> {
    Q_OBJECT
public:
    void Fnd();   // find mode
    void Selct(); // filter mode

    void Command1_Click();
    void Command3_Click();

    bool FindMode = false;

    QLabel *Label1 = nullptr;
    QLabel *Label6 = nullptr;
    QComboBox *Combo2 = nullptr;
    QLineEdit *Text2 = nullptr;
    QLabel *Label4 = nullptr;
    QLineEdit *Text1 = nullptr;
    QLabel *Label3 = nullptr;
    QComboBox *Combo1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;

private:
    friend SingleToolDialog;
    explicit TDB_FindSelect(ThermoWindowProtocol *window);
    void Combo2_Click();
    void Text1_Change();
};
