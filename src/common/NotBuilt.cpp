#include "common/NotBuilt.h"

#include <iterator>

namespace {

struct Command {
    const char16_t *owner;
    const char16_t *name;
};

// Grouped by the missing part.
constexpr Command missing[] = {
    // solver hand-offs
    {u"RDB", u"RDB_RUNWITHDB"},
    // solver result window
    {u"RES_ShowFile", u"TXT_OUTPUT"},
};

} // namespace

bool NotBuilt::isMissing(QStringView owner, QStringView name) {
    for (const Command &command : missing)
        if (owner == QStringView(command.owner) && name == QStringView(command.name))
            return true;
    return false;
}
