#pragma once
// The reaction find dialog ("Find Dialog"): finds the next row of the active reaction window's
// view by reactant or product name, third-body name or row number. One instance; it stays open
// so that the find can be repeated from the new current row.

#include "reactions/window/ReactionToolDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class RDB_Find : public SingleToolDialog<RDB_Find, ReactionToolDialog> {
    Q_OBJECT
public:
    // Fills the field list and selects its first entry, "Reactant/Product Name".
    void ComboSet();
    void Combo2_Click();
    void Text10_Change();
    void Command1_Click(); // "FindNext"
    void Command3_Click(); // "Help"

    QLabel *Label4 = nullptr;
    QLabel *Label6 = nullptr;
    QComboBox *Combo2 = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *Text10 = nullptr;
    QCheckBox *Check3 = nullptr;
    QCheckBox *Check2 = nullptr;
    QLabel *Label1 = nullptr;
    QComboBox *Combo1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;

private:
    friend SingleToolDialog;
    RDB_Find();
};
