#pragma once
// The species list window ("Species in Valid Reactions"): the species the valid reactions of the
// active reaction window's current view use, all of them, the reactants and products, or the third
// bodies, with their count. It reads the view through a connection of its own and writes nothing;
// "Refresh" collects them again from the view shown at that moment.

#include "reactions/ReactionSpeciesList.h"
#include "reactions/window/ReactionToolDialog.h"

class QComboBox;
class QLabel;
class QPushButton;
class SpeciesGrid;

class RDB_Species : public SingleToolDialog<RDB_Species, ReactionToolDialog> {
    Q_OBJECT
public:
    // Collects and shows the lists and places the window.
    void FuncSpec();
    // Heading, collection, the chosen list.
    void DoenSel();
    // The lists from the active reaction window's view.
    void ALLSPECIES();
    // Shows list 0 (all), 1 (reactants and products) or 2 (third bodies).
    void showspec(int index);

    ReactionSpeciesLists lists;

    QComboBox *Combo1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    SpeciesGrid *GridEX1 = nullptr;
    QPushButton *Command1 = nullptr; // "Close"
    QPushButton *Command2 = nullptr; // "Refresh"

private:
    friend SingleToolDialog;
    RDB_Species();
    void Form_Load();
};
