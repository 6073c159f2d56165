#pragma once
// The THERMO element filter dialog: keeps the species composed of the checked chemical
// elements. The check states of the last filter are kept for the run (Globals::TDBElemChecks).

#include "search/ThermoToolDialog.h"

#include <array>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

// load(window): the loaded dialog, or a new one showing the elements of the window's database.
class TDB_ByElements : public SingleToolDialog<TDB_ByElements, ThermoToolDialog> {
    Q_OBJECT
public:
    void Command1_Click();

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    std::array<QCheckBox *, 10> Check1{};
    std::array<QLabel *, 10> Label3{};
    QFrame *Shape1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;

private:
    friend SingleToolDialog;
    explicit TDB_ByElements(ThermoWindowProtocol *window);
    void loadElements();
    // The element filter is asked of the main window's active child, which must be a THERMO window.
    ThermoWindowProtocol &activeThermoWindow() const;
};
