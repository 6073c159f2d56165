#pragma once
// The common frame of the reaction find and filter dialogs: modeless, on top of all windows,
// placed 2100 twips right of and 1500 twips below the main window's top-left corner, unloaded
// (deleted) when closed. The dialogs hold no window: each command acts on the main window's
// active child, since every open reaction database has a window of its own.

#include <QDialog>

class ReactionWindowProtocol;

class ReactionToolDialog : public QDialog {
    Q_OBJECT
public:
    // The active child as a reaction window; null when there is none or it is of another kind.
    static ReactionWindowProtocol *activeReactionWindow();
    // True when the active child is a window named "RDB".
    static bool activeChildIsRDB();
    // The active child as a reaction window; QuorvelError when it is missing or of another kind.
    static ReactionWindowProtocol &activeTarget();

protected:
    ReactionToolDialog(const char *formName, int widthTwips, int heightTwips);
    // Left and top edges relative to the main window (or the screen when there is none).
    void place();
};
