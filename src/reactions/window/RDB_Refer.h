#pragma once
// The reaction reference dialog ("Reactions References"): finds the next row of the active
// reaction window's view whose reference matches a pattern, or filters the whole table by
// reference. The last pattern is kept for the run (Globals::RDBRefPattern); "Match Case" is not.

#include "reactions/window/ReactionToolDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class RDB_Refer : public SingleToolDialog<RDB_Refer, ReactionToolDialog> {
    Q_OBJECT
public:
    void Option1_Click(); // find mode
    void Option2_Click(); // filter mode
    void Command1_Click();

    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *Text1 = nullptr;
    QLabel *Label3 = nullptr;
    QComboBox *Combo1 = nullptr;
    QCheckBox *Check1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;

private:
    friend SingleToolDialog;
    RDB_Refer();
};
