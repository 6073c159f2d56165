/*
 * Unloads RES_FIND through ErrorTrap::skip unless keep names it.
 */
#include "documents/Module1.h"

#include "common/ErrorTrap.h"
#include "documents/RES_FIND.h"

void Module1::UnloadTextDialogs(const QString &keep) {
    if (keep != QLatin1String("RES_FIND"))
        ErrorTrap::skip([] { RES_FIND::unload(); });
}
