#pragma once
// What the main window's reaction toolbar Toolbar4 calls on the active reaction window. Several
// reaction windows share the one toolbar: a button acts on whichever of them is the active child,
// found with MainWindowServices::active<ReactionWindowCommands>(); without one it does nothing.

#include <QtPlugin>

class ReactionWindowCommands {
public:
    virtual ~ReactionWindowCommands() = default;

    // The number of rows of the window's current view.
    virtual long RDB_RecCount() const = 0;
    // The column groups the two-state buttons COLVIS3, COLVIS1 and COLVIS2 show or hide.
    virtual void ColVisble3() = 0;
    virtual void ColVisble1() = 0;
    virtual void ColVisble2() = 0;
    // Refreshes the saved copy: the changes so far are kept.
    virtual void SAVERDB() = 0;
    // The find and filter dialogs on this window.
    virtual void FindRE() = 0;
    virtual void FilterRE() = 0;
    // The views of the invalid reactions and of all reactions.
    virtual void IncoirrectShow() = 0;
    virtual void ShowAll() = 0;
};

#define ReactionWindowCommands_iid "quorvel.ReactionWindowCommands"
Q_DECLARE_INTERFACE(ReactionWindowCommands, ReactionWindowCommands_iid)
