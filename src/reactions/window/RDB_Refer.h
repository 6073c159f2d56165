#pragma once
// The reaction reference dialog ("Reactions References") over the active reaction window's view.
// The last pattern is kept for the run in Globals::RDBRefPattern.

#include "reactions/window/ReactionToolDialog.h"
#include "search/ReferenceDialog.h"

class RDB_Refer : public ReferenceDialog<RDB_Refer, ReactionToolDialog> {
    Q_OBJECT
private:
    friend SingleToolDialog;
    friend ReferenceDialog;
    RDB_Refer();
    // Every reaction dialog but the input window and this one.
    static void unloadOtherFinders();
    static void unloadOtherDialogs();
    void findReferences(QString &pattern, long direction, long matchCase);
    void filterReferences(QString &pattern, long matchCase);
};
