// "True Duplicates" of the reaction window: the duplicate groups of its database numbered in
// Reactions.Dir by the windowless search.

#include "common/state/ErrorTrap.h"
#include "common/widgets/MousePointer.h"
#include "common/widgets/Prompt.h"
#include "common/widgets/GridEX.h"
#include "reactions/ReactionDuplicates.h"
#include "reactions/window/RDB.h"

void RDB::DUPLICATES(long &Mode) {
    ErrorTrap::run("RDB#109. ", [&] {
        MousePointer::busy();
        const ReactionDuplicates::Result result = ReactionDuplicates::DUPLICATES(dbPath, Mode);
        DuplicateMode = Mode;
        // Only numbers that now read otherwise are a change a close must offer to save.
        if (result.changed > 0)
            MustSave = true;
        if (result.rows == 0)
            return;
        // The numbers are the outcome: the view is read again with the column in sight. The
        // pasted rows keep their mark, so Undo Paste stays as it was.
        const int row = GridEX1->currentRow();
        reopenRecordset(SelectStr);
        GridEX1->setColumnShown(QStringLiteral("Dir"), true);
        GridEX1->setColumnCaption(QStringLiteral("Dir"), DuplicateCaption);
        if (row > 0 && row <= GridEX1->rowCount())
            GridEX1->setCurrentRow(row);
        if (result.groups == 0) {
            MousePointer::normal();
            Prompt::msgBox(NoDuplicatesMessage, Prompt::OKOnly, Prompt::Information, Prompt::Title);
        }
    });
    MousePointer::normal();
}

void RDB::followDuplicates() {
    // Marks the grid no longer shows are worked out anew by the next search.
    if (DuplicateMode < 0 || !GridEX1->columnShown(QStringLiteral("Dir")))
        return;
    ErrorTrap::run("RDB#109. ", [this] {
        if (ReactionDuplicates::DUPLICATES(dbPath, DuplicateMode).changed == 0)
            return;
        const int row = GridEX1->currentRow();
        const qint64 bookmark = row > 0 ? GridEX1->rowBookmark(row) : 0;
        reopenRecordset(SelectStr);
        GridEX1->setColumnShown(QStringLiteral("Dir"), true);
        GridEX1->setColumnCaption(QStringLiteral("Dir"), DuplicateCaption);
        for (int r = 1; r <= GridEX1->rowCount(); ++r)
            if (GridEX1->rowBookmark(r) == bookmark) {
                GridEX1->setCurrentRow(r);
                break;
            }
    });
}
