#include "reactions/window/RDB_Refer.h"

#include "common/state/Globals.h"
#include "reactions/window/ReactionWindowProtocol.h"
#include "search/ReactionDialogs.h"

RDB_Refer::RDB_Refer()
    : ReferenceDialog({"Reactions References", "Match Case", &Globals::RDBRefPattern, true, "102#002. ",
                       "102#003. ", "102#001. "},
                      "RDB_Refer", 4335, 3585) {}

void RDB_Refer::unloadOtherFinders() {
    for (const char *form : {"RDB_SelSp", "RDB_Species", "RDB_Find", "RDB_ByElements"})
        ReactionDialogs::unloadByFormName(QLatin1String(form));
}

void RDB_Refer::unloadOtherDialogs() { Module1::UnloadReactionDialogs(QStringLiteral("RDB_Refer")); }

void RDB_Refer::findReferences(QString &pattern, long direction, long matchCase) {
    activeTarget().RDB_FindRefer(pattern, direction, matchCase);
}

void RDB_Refer::filterReferences(QString &pattern, long matchCase) {
    activeTarget().RDB_SelectReferences(pattern, matchCase);
}
