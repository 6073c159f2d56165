#include "shell/ReactionToolbar.h"

#include "common/MainWindowServices.h"
#include "common/MenuItems.h"
#include "common/ReactionWindowCommands.h"
#include "common/ToolbarCommands.h"

#include <QAction>
#include <QToolBar>
#include <array>

namespace {

// Find works on a view with rows only; "True Duplicates" has no command.
constexpr std::array<ToolbarCommand<ReactionWindowCommands>, 8> commands{{
    {"COLVIS3", [](ReactionWindowCommands &window) { window.ColVisble3(); }},
    {"COLVIS1", [](ReactionWindowCommands &window) { window.ColVisble1(); }},
    {"COLVIS2", [](ReactionWindowCommands &window) { window.ColVisble2(); }},
    {"Find",
     [](ReactionWindowCommands &window) {
         if (window.RDB_RecCount() > 0)
             window.FindRE();
     }},
    {"SAVE_RDB", [](ReactionWindowCommands &window) { window.SAVERDB(); }},
    {"SELECTREACR", [](ReactionWindowCommands &window) { window.FilterRE(); }},
    {"INCORRECTReac", [](ReactionWindowCommands &window) { window.IncoirrectShow(); }},
    {"SHOWALL", [](ReactionWindowCommands &window) { window.ShowAll(); }},
}};

ReactionWindowCommands *activeReactionWindow() {
    return MainWindowServices::active<ReactionWindowCommands>();
}

} // namespace

void ReactionToolbar::connectToolbar4(QWidget *mainWindow) {
    auto *main = dynamic_cast<MainWindowServices *>(mainWindow);
    QToolBar *bar = main ? main->toolbar(MainWindowServices::ReactionBar) : nullptr;
    if (!bar)
        return;
    for (const char *key : {"COLVIS3", "COLVIS1", "COLVIS2"})
        if (QAction *button = MenuItems::toolbarButton(bar, QString::fromLatin1(key)))
            button->setCheckable(true);
    connectToolbar<ReactionWindowCommands>(bar, commands, &activeReactionWindow, "MDI#009. ");
}
