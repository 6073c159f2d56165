#include "common/frame/NotBuilt.h"

#include <array>

namespace {

struct Command {
    const char16_t *owner;
    const char16_t *name;
};

// Grouped by the missing part; none is missing now.
constexpr std::array<Command, 0> missing{};

} // namespace

bool NotBuilt::isMissing(QStringView owner, QStringView name) {
    for (const Command &command : missing)
        if (owner == QStringView(command.owner) && name == QStringView(command.name))
            return true;
    return false;
}
