/*
 * Binds the main window's reaction toolbar to whichever reaction window is active. The commands
 * table pairs each button key with a call on ReactionWindowCommands. connectToolbar4 finds the bar
 * through MainWindowServices, makes the three column-group buttons checkable, and hands the table,
 * the window lookup and the trap prefix to connectToolbar.
 */
#include "shell/ReactionToolbar.h"

#include "common/frame/MainWindowServices.h"
#include "common/frame/MenuItems.h"
#include "common/widgets/MousePointer.h"
#include "common/frame/ReactionWindowCommands.h"
#include "common/frame/ToolbarCommands.h"

#include <QAction>
#include <QToolBar>
#include <array>

namespace {

// Find works on a view with rows only; "True Duplicates" numbers the duplicates with the
// reactants and products kept apart.
constexpr auto commands = std::to_array<ToolbarCommand<ReactionWindowCommands>>({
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
    {"SHOWRDB_InputForm",
     [](ReactionWindowCommands &window) {
         // The data-entry form is likewise skipped while the view has no rows.
         if (window.RDB_RecCount() > 0)
             window.InputForm();
     }},
    {"ELEMENTS", [](ReactionWindowCommands &window) { window.showspec(); }},
    {"ADDNEW", [](ReactionWindowCommands &window) { window.AddNewReac(); }},
    {"CUT_RDB", [](ReactionWindowCommands &window) { window.CUTRDB(); }},
    {"COPY_RDB",
     [](ReactionWindowCommands &window) {
         // CopyCL reports through the two flags, and the button reads neither of them.
         bool nothingCopied = false, largeCopy = false;
         window.CopyCL(nothingCopied, largeCopy);
     }},
    {"DUPLICATE",
     [](ReactionWindowCommands &window) {
         // The mode goes in as 0 in a local variable, and the button does not read it afterwards.
         long mode = 0;
         window.DUPLICATES(mode);
     }},
    {"PASRE_RDB",
     [](ReactionWindowCommands &window) {
         // After the paste the pointer goes back to normal, whatever pointer the paste left
         // behind.
         window.ClipPaste(false, false);
         MousePointer::normal();
     }},
    {"RDB_UNDOPSR", [](ReactionWindowCommands &window) { window.UndoPsr(); }},
    {"SETUP", [](ReactionWindowCommands &window) { window.RDB_PLOTSET(); }},
});

// Handed over as a function rather than as a window, so the target window is looked up each time
// the function is called, not once at connection.
ReactionWindowCommands *activeReactionWindow() {
    return MainWindowServices::active<ReactionWindowCommands>();
}

} // namespace

void ReactionToolbar::connectToolbar4(QWidget *mainWindow) {
    // A widget that is not a MainWindowServices, or one without a reaction bar, leaves every
    // button unconnected.
    auto *main = dynamic_cast<MainWindowServices *>(mainWindow);
    QToolBar *bar = main ? main->toolbar(MainWindowServices::ReactionBar) : nullptr;
    if (!bar)
        return;
    // A key with no button is skipped; the others become two-state before they are connected.
    for (const char *key : {"COLVIS3", "COLVIS1", "COLVIS2"})
        if (QAction *button = MenuItems::toolbarButton(bar, QString::fromLatin1(key)))
            button->setCheckable(true);
    connectToolbar<ReactionWindowCommands>(bar, commands, &activeReactionWindow, "MDI#009. ");
}
