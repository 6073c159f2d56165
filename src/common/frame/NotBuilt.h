#pragma once
// Commands of parts of the program that are not built yet: their menu items and toolbar buttons
// are shown disabled. One table for every window and toolbar.

#include <QStringView>

namespace NotBuilt {

// True when the command of item or button `name` of `owner` (a window's objectName "MDIForm1",
// "TDB", "RES_ShowFile", or a toolbar's "Toolbar1", "Toolbar5") belongs to a part of the program
// not built yet. Names are scoped by owner: the same key names different commands elsewhere.
bool isMissing(QStringView owner, QStringView name);

inline bool allows(QStringView owner, QStringView name, bool enabled = true) {
    return enabled && !isMissing(owner, name);
}

} // namespace NotBuilt
