#pragma once
// The frame of the reaction find and filter dialogs (ToolDialog). The dialogs hold no window: each
// command acts on the main window's active child, since every open reaction database has a window
// of its own.

#include "search/ToolDialog.h"

class ReactionWindowProtocol;

class ReactionToolDialog : public ToolDialog {
    Q_OBJECT
public:
    // The active child as a reaction window; null when there is none or it is of another kind.
    static ReactionWindowProtocol *activeReactionWindow();
    // True when the active child is a window named "RDB".
    static bool activeChildIsRDB();
    // The active child as a reaction window; QuorvelError when it is missing or of another kind.
    static ReactionWindowProtocol &activeTarget();

protected:
    using ToolDialog::ToolDialog;
};
