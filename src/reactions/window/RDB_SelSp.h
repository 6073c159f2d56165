#pragma once
// The reaction filter dialog ("Filter Dialog"): keeps in the active reaction window's view the
// reactions of the whole table whose reactants and products match up to two patterns each. One
// instance; it starts from "*" patterns and "And" each time it is opened.

#include "reactions/window/ReactionToolDialog.h"

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class RDB_SelSp : public SingleToolDialog<RDB_SelSp, ReactionToolDialog> {
    Q_OBJECT
public:
    // All four pattern boxes "*", combination "And".
    void SetBox();
    void Command1_Click(); // "Filter"
    void Command3_Click(); // "Help"

    QLabel *Label1 = nullptr;
    QGroupBox *Frame1 = nullptr;
    QGroupBox *Frame2 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    // Reactant A, reactant B (in Frame1), product A, product B (in Frame2).
    std::array<QLineEdit *, 4> Text1{};
    QRadioButton *Option1 = nullptr; // "And"
    QRadioButton *Option2 = nullptr; // "Or"
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;

private:
    friend SingleToolDialog;
    RDB_SelSp();
};
