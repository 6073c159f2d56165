/*
 * Binds each button of the main window's Toolbar1 to an action of the THERMO window through a
 * table of command keys. connectToolbar receives that table together with &TDB::instance, so the
 * window that handles a click is looked up through that function rather than fixed here. Before
 * connecting, the phase and polynomial buttons are made two-state.
 */
#include "thermo/window/TDBToolbar.h"

#include "common/frame/MenuItems.h"
#include "common/frame/ToolbarCommands.h"
#include "thermo/window/TDB.h"

#include <QAction>
#include <QToolBar>
#include <QWidget>

namespace {

// Each key names a Toolbar1 button, and its lambda is the action run on the THERMO window when
// that button is clicked.
const ToolbarCommand<TDB> commands[] = {
    {"NOTATION", [](TDB &window) { window.ShowPhase(); }},
    {"POLINOMIALS", [](TDB &window) { window.FullReduced(); }},
    {"SAVE_MENU", [](TDB &window) { window.SAVETRM(); }},
    {"CUT_TDB", [](TDB &window) { window.CutTRM(true, true); }},
    {"COPY_TDB", [](TDB &window) { window.COPYTRM(); }},
    {"PASTE_TDB", [](TDB &window) { window.plainPaste(); }},
    {"TDB_UNDOPST", [](TDB &window) { window.TDB_UNPASTE(); }},
    {"Find", [](TDB &window) { window.FindSp(); }},
    {"SELECT", [](TDB &window) { window.FiltSp(); }},
    {"INCORRECT", [](TDB &window) { window.FiterInvSpec(); }},
    {"SHOWALL", [](TDB &window) { window.ShowAll(); }},
    {"ADDNEW", [](TDB &window) { window.TDB_NewRow(); }},
    {"SHOWTDB_InputForm",
     [](TDB &window) {
         // The input form opens only when the table holds at least one record; on an empty table
         // the button does nothing.
         if (window.TDB_RecCount() != 0)
             window.InputForm();
     }},
    {"ELEMENTS", [](TDB &window) { window.SHOWELEMENTS(); }},
    {"SETUP", [](TDB &window) { window.TDB_PlotSETUP(); }},
};

} // namespace

void TDBToolbar::connectToolbar1(QWidget *mainWindow) {
    // The toolbar is found by objectName. A null main window, or one without a Toolbar1, returns
    // before any button is touched.
    auto *toolbar = mainWindow ? mainWindow->findChild<QToolBar *>(QStringLiteral("Toolbar1")) : nullptr;
    if (!toolbar)
        return;
    // Only these two keys become checkable; every other button stays a plain push button.
    for (const char *key : {"NOTATION", "POLINOMIALS"})
        if (QAction *button = MenuItems::toolbarButton(toolbar, QString::fromLatin1(key)))
            button->setCheckable(true);
    // The one THERMO window, whichever child window is active.
    connectToolbar<TDB>(toolbar, commands, &TDB::instance, "MDI#015. ");
}
