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
        const qint64 current = GridEX1->currentBookmark();
        reopenRecordset(SelectStr);
        GridEX1->setColumnShown(QStringLiteral("Dir"), true);
        GridEX1->setColumnCaption(QStringLiteral("Dir"), DuplicateCaption);
        GridEX1->setCurrentBookmark(current);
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
        const qint64 current = GridEX1->currentBookmark();
        reopenRecordset(SelectStr);
        GridEX1->setColumnShown(QStringLiteral("Dir"), true);
        GridEX1->setColumnCaption(QStringLiteral("Dir"), DuplicateCaption);
        GridEX1->setCurrentBookmark(current);
    });
}
