#include "documents/TextDialogs.h"

#include "common/state/ErrorTrap.h"
#include "documents/RES_FIND.h"

void Module1::UnloadTextDialogs(const QString &keep) {
    ErrorTrap::run("Mod1#015-2 ", [&] {
        if (keep != QLatin1String("RES_FIND"))
            RES_FIND::unload();
    });
}
