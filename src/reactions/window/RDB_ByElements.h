#pragma once
// The reaction element filter ("QUORVEL Filter by Elements"): keeps in the active reaction
// window's view the reactions whose reactants hold only the checked elements of the THERMO
// database. The check states of the last filter that ran are kept for the run
// (Globals::RDBElemChecks).

#include "reactions/window/ReactionToolDialog.h"

#include <array>

class QCheckBox;
class QLabel;
class QPushButton;

class RDB_ByElements : public SingleToolDialog<RDB_ByElements, ReactionToolDialog> {
    Q_OBJECT
public:
    void Command1_Click(); // "Filter"

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    // Box i stands for element slot i; Label3(i) "--" takes its place when the slot is empty.
    std::array<QCheckBox *, 10> Check1{};
    std::array<QLabel *, 10> Label3{};
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;

private:
    friend SingleToolDialog;
    RDB_ByElements();
    void loadElements();
};
