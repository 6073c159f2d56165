// "True Duplicates" of the reaction window: the duplicate groups of its database numbered in
// Reactions.Dir by the windowless search.

#include "common/ErrorTrap.h"
#include "common/MousePointer.h"
#include "reactions/ReactionDuplicates.h"
#include "reactions/window/RDB.h"

void RDB::DUPLICATES(long &Mode) {
    ErrorTrap::run("RDB#109. ", [&] {
        MousePointer::busy();
        // Dir is rewritten on every row: a close without saving must be able to take it back.
        if (ReactionDuplicates::DUPLICATES(dbPath, Mode).rows > 0)
            MustSave = true;
        setUndoPaste(false);
    });
    MousePointer::normal();
}
