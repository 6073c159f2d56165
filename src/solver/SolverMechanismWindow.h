#pragma once
// What the solver-file loader calls on the main window's active child, which must be the reaction
// window of the mechanism: the marking of the mechanism in the two databases and the path of the
// reaction database. The reaction window implements it; the loader finds it with
// MainWindowServices::active<SolverMechanismWindow>().

#include <QString>
#include <QStringList>
#include <QtPlugin>

class SolverMechanismWindow {
public:
    virtual ~SolverMechanismWindow() = default;

    // Marks the valid reactions of the window's current view (Reactions.Red = 1) and their
    // species (Trm.TDB = 1); raises QuorvelError.
    virtual void Sol_PrepTHERMO() = 0;
    // Full path of the window's reaction database.
    virtual QString DBstring() const = 0;
    // The valid THERMO species the window checks its reactions against (its THERMO cache).
    virtual QStringList thermoSpeciesNames() const = 0;
};

#define SolverMechanismWindow_iid "quorvel.SolverMechanismWindow"
Q_DECLARE_INTERFACE(SolverMechanismWindow, SolverMechanismWindow_iid)
