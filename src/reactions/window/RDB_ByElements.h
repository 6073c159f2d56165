#pragma once
// The reaction element filter ("QUORVEL Filter by Elements"): keeps in the active reaction
// window's view the reactions whose reactants hold only the checked elements of the THERMO
// database. The check states of the last filter that ran are kept for the run
// (Globals::RDBElemChecks).

#include "reactions/window/ReactionToolDialog.h"

#include <QPointer>
#include <array>

class QCheckBox;
class QLabel;
class QPushButton;

class RDB_ByElements : public ReactionToolDialog {
    Q_OBJECT
public:
    static RDB_ByElements *instance();
    static RDB_ByElements *load();
    static void unload();

    void Command1_Click(); // "Filter"

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    // Box i stands for element slot i; Label3(i) "--" takes its place when the slot is empty.
    std::array<QCheckBox *, 10> Check1{};
    std::array<QLabel *, 10> Label3{};
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    RDB_ByElements();
    void loadElements();

    static inline QPointer<RDB_ByElements> loaded;
};
