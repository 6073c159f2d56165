// The reaction window's menus and pop-up menu, the rules that enable them and the buttons of the
// shared Toolbar4, the views of all, valid and invalid reactions, Save, Save as, Replace with Saved
// Copy, renumbering and the timers' deferred work.

#include "common/storage/Connection.h"
#include "common/storage/DatabaseFiles.h"
#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "common/widgets/GridEX.h"
#include "common/frame/MainWindowServices.h"
#include "common/frame/MenuItems.h"
#include "common/widgets/MousePointer.h"
#include "common/widgets/Prompt.h"
#include "common/state/REP_Module4.h"
#include "common/storage/Recordset.h"
#include "common/widgets/StandardDialogs.h"
#include "reactions/ReactionDatabase.h"
#include "reactions/window/RDB.h"
#include "reactions/window/RDB_Module2.h"

#include <QAction>
#include <QMenu>
#include <QTimer>
#include <QToolBar>

// Looks up this window's button for a key on the main window's shared reaction toolbar. The result
// can be null, and the callers below test for it.
QAction *RDB::button(const QString &key) {
    return MainWindowServices::toolbarButton(MainWindowServices::ReactionBar, key);
}

// A key with no button on the toolbar reads as not pressed.
bool RDB::buttonPressed(const char *key) const {
    const QAction *action = button(QString::fromLatin1(key));
    return action && action->isChecked();
}

// A key with no button is passed over without an error.
void RDB::setButtonPressed(const char *key, bool pressed) {
    if (QAction *action = button(QString::fromLatin1(key)))
        action->setChecked(pressed);
}

// UndoPasteState and the Undo Paste toolbar button are always set together, so the flag and the
// button agree.
void RDB::setUndoPaste(bool enabled) {
    UndoPasteState = enabled;
    setButtonEnabled("RDB_UNDOPSR", enabled);
}

void RDB::buildMenus() {
    // Each handler is connected with this window as the context object, so Qt drops the connection
    // when the window is destroyed.
    auto on = [this](QAction *action, auto handler) { connect(action, &QAction::triggered, this, handler); };

    QMenu *file = addBarMenu("FILE", QStringLiteral("File"));
    QMenu *newMenu = addSubMenu(file, "RDB_NEW", QStringLiteral("New"));
    on(addItem(newMenu, "RDB_TXTDOC", QStringLiteral("Text Document")), [this] { RDB_TXTDOC_Click(); });
    on(addItem(newMenu, "RDB_NEWRDB", QStringLiteral("Reaction Database")), [] {
        // Unlike Open, which runs under the coded ErrorTrap::run, a new reaction database is made
        // under ErrorTrap::skip. With no main window instance, nothing happens.
        ErrorTrap::skip([] {
            if (MainWindowServices *main = MainWindowServices::instance())
                main->newReactionDatabase();
        });
    });
    on(addItem(file, "OPENREACTIONS", QStringLiteral("Open...")), [] {
        ErrorTrap::run("RDB#057. ", [] {
            if (MainWindowServices *main = MainWindowServices::instance())
                main->openDocument(QString());
        });
    });
    on(addItem(file, "CLOSE", QStringLiteral("Close")),
       [this] { ErrorTrap::skip([this] { unloadWindow(); }); });
    file->addSeparator();
    QMenu *thermo = addSubMenu(file, "RDB_OPENTHER", QStringLiteral("THERMO Database"));
    on(addItem(thermo, "RDB_THERMOSHOW", QStringLiteral("Show")), [this] { ShowTHERM(); });
    // Connect and New of the THERMO submenu are added disabled and get no handler, so only Show
    // does anything here.
    for (QAction *action : {addItem(thermo, "RDB_THERMOPEN", QStringLiteral("Connect")),
                            addItem(thermo, "RDB_THERMONEW", QStringLiteral("New"))})
        action->setEnabled(false);
    file->addSeparator();
    on(addItem(file, "SAVE", QStringLiteral("Save"), QKeySequence(Qt::CTRL | Qt::Key_S)),
       [this] { SAVE_Click(); });
    on(addItem(file, "VERSIONS", QStringLiteral("Save as...")), [this] { VERSIONS_Click(); });
    file->addSeparator();
    on(addItem(file, "REPLACECOPY", QStringLiteral("Replace with Saved Copy")),
       [this] { REPLACECOPY_Click(); });
    file->addSeparator();
    on(addItem(file, "RDB_TXTFORM", QStringLiteral("Reaction Mechanism in CHEMKIN Format")),
       [this] { RDB_TXTFORM_Click(); });
    file->addSeparator();
    on(addItem(file, "ExitReac", QStringLiteral("Exit")),
       [] { ErrorTrap::skip([] { REP_Module4::EndProgram(); }); });

    QMenu *edit = addBarMenu("EDIT", QStringLiteral("Edit"));
    on(addItem(edit, "ClipCut", QStringLiteral("Cut"), QKeySequence(Qt::CTRL | Qt::Key_X)),
       [this] { CUTRDB(); });
    // Edit > Copy discards both flags that CopyCL sets, so a failed or empty copy is not acted on
    // here.
    on(addItem(edit, "COPYSPEC", QStringLiteral("Copy"), QKeySequence(Qt::CTRL | Qt::Key_C)), [this] {
        bool nothingCopied = false, largeCopy = false;
        CopyCL(nothingCopied, largeCopy);
    });
    // The clipboard text is pasted without the Paste Special options and without inserting a new
    // row. The pointer is set back to normal even if the paste left it busy.
    on(addItem(edit, "RDB_PASTE", QStringLiteral("Paste"), QKeySequence(Qt::CTRL | Qt::Key_V)), [this] {
        ClipPaste(false, false);
        MousePointer::normal();
    });
    on(addItem(edit, "PASTSSPPecial", QStringLiteral("Paste Special")), [this] { PASTSSPPecial_Click(); });
    edit->addSeparator();
    on(addItem(edit, "SELALL", QStringLiteral("Select All"), QKeySequence(Qt::CTRL | Qt::Key_A)),
       [this] { SelectAllRows(); });
    edit->addSeparator();
    on(addItem(edit, "DELETEROWS", QStringLiteral("Delete"), QKeySequence(Qt::Key_Delete)),
       [this] { DElReac(); });
    edit->addSeparator();
    QMenu *filter = addSubMenu(edit, "RDB_FILT", QStringLiteral("Filter"));
    on(addItem(filter, "RSB_FiltSp", QStringLiteral("By Names")), [this] { FilterRE(); });
    on(addItem(filter, "RDB_FiltElem", QStringLiteral("By Elements")), [this] { RDB_FiltElem_Click(); });
    on(addItem(edit, "FINDR", QStringLiteral("Find"), QKeySequence(Qt::CTRL | Qt::Key_F)),
       [this] { FindRE(); });
    edit->addSeparator();
    on(addItem(edit, "ADDNEWROWMenu", QStringLiteral("Insert New Row")), [this] { AddNewReac(); });
    on(addItem(edit, "RDBRENUMB", QStringLiteral("Renumber")), [this] { RenumberReac(); });

    QMenu *view = addBarMenu("VIEW", QStringLiteral("View"));
    QMenu *reactions = addSubMenu(view, "VALREACT", QStringLiteral("Reactions"));
    on(addItem(reactions, "VALIDRE", QStringLiteral("Valid")), [this] { AllValid(); });
    on(addItem(reactions, "INVALRE", QStringLiteral("Invalid")), [this] { IncoirrectShow(); });
    on(addItem(reactions, "VIEWALL", QStringLiteral("All")), [this] { ShowAll(); });
    on(addItem(view, "SPECIESHOW", QStringLiteral("Species List")), [this] { showspec(); });
    view->addSeparator();
    on(addItem(view, "NumDataLITE", QStringLiteral("Numeric Data of Current Reaction")),
       [this] { NumDataLITE_Click(); });
    view->addSeparator();
    // The Input Window opens only when RDB_RecCount is positive. With no reactions, the item does
    // nothing.
    on(addItem(view, "INPUTFORMREAC", QStringLiteral("Input Window")), [this] {
        if (RDB_RecCount() > 0)
            InputForm();
    });
    on(addItem(view, "PLOTMENUREAC", QStringLiteral("Chart and Numeric Data Dialog")),
       [this] { ErrorTrap::skip([this] { RDB_PLOTSET(); }); });
    view->addSeparator();
    QMenu *size = addSubMenu(view, "RDBFontSize", QStringLiteral("Text Size"));
    // Each text size gives its menu key, caption and size in points. For example, choosing Normal
    // sets TextSize to 10 and calls RDBFontSizeSS(10).
    const struct {
        const char *name;
        const char *caption;
        long points;
    } sizes[] = {
        {"RDBFontLarge", "Large", 12}, {"RDBFontNormal", "Normal", 10}, {"RDBFontSmall", "Small", 8}};
    for (const auto &entry : sizes) {
        QAction *action = addItem(size, entry.name, QString::fromLatin1(entry.caption));
        action->setCheckable(true);
        // The size is copied into a local so each lambda captures its own value by copy, not the
        // loop entry.
        const long points = entry.points;
        on(action, [this, points] {
            TextSize = points;
            RDBFontSizeSS(TextSize);
        });
    }

    QMenu *solver = addBarMenu("RDB_SOLVER", QStringLiteral("Reaction Kinetics"));
    on(addItem(solver, "RDB_RUNWITHDB", QStringLiteral("Run Solver")), [this] { RDB_RUNWITHDB_Click(); });
    // The failure flag and the path that NewSOL fills are discarded; the second argument is always
    // false from this menu.
    on(addItem(solver, "RDB_NEWSOLVERFILE", QStringLiteral("New Solver File (for Quorvel-II)")), [this] {
        bool failed = false;
        QString path;
        NewSOL(failed, false, path);
    });

    // The arrangements ignore errors.
    addWindowMenu("WINDLIST", QStringLiteral("Window"),
                  {{{"HORIZONT", "Tile Horizontally", 1, ""},
                    {"VERTICAL", "Tile Vertically", 2, ""},
                    {"CASCADE", "Cascade", 0, ""},
                    {"ARRANGEICONS", "Arrange Icons", 3, ""}}});

    QMenu *references = addBarMenu("RDB_Reference", QStringLiteral("References"));
    on(addItem(references, "RDB_FndFltr", QStringLiteral("Find/Filter")), [this] { RDB_FndFltr_Click(); });

    QMenu *help = addBarMenu("RDBHELP", QStringLiteral("Help"));
    on(addItem(help, "RDB_USGUID", QStringLiteral("User Guide")), [this] { RDB_USGUID_Click(); });
    help->addSeparator();
    on(addItem(help, "RDB_ABOUT", QStringLiteral("About")), [this] { RDB_ABOUT_Click(); });

    // The pop-up repeats Edit and View actions under keys of its own, so AllMenuEnab can enable
    // its items separately from the bar menus.
    POPRDB = addPopupMenu("POPRDB", QStringLiteral("POP"));
    on(addItem(POPRDB, "POPRDBCut", QStringLiteral("Cut")), [this] { CUTRDB(); });
    on(addItem(POPRDB, "RDBPOPCopy", QStringLiteral("Copy")), [this] {
        bool nothingCopied = false, largeCopy = false;
        // Unlike Edit > Copy, the pop-up's Copy runs CopyCL under ErrorTrap::skip; its flags are
        // discarded too.
        ErrorTrap::skip([&] { CopyCL(nothingCopied, largeCopy); });
    });
    on(addItem(POPRDB, "POPRDBPaste", QStringLiteral("Paste")), [this] {
        ClipPaste(false, false);
        MousePointer::normal();
    });
    POPRDB->addSeparator();
    on(addItem(POPRDB, "RDGVIEWALL", QStringLiteral("Show All Reactions")),
       [this] { ErrorTrap::run("RDB#075. ", [this] { ShowAll(); }); });
    POPRDB->addSeparator();
    on(addItem(POPRDB, "NUMdataPopLite", QStringLiteral("Numeric Data of Current Reaction")),
       [this] { NumDataLITE_Click(); });
    POPRDB->addSeparator();
    on(addItem(POPRDB, "POPADDROW", QStringLiteral("Insert New Row")),
       [this] { ErrorTrap::run("RDB#064. ", [this] { AddNewReac(); }); });
    on(addItem(POPRDB, "RDBPOPRENUMBER", QStringLiteral("Renumber")), [this] { RenumberReac(); });
}

// --- Enabling rules ------------------------------------------------------------------------------

void RDB::MenuTotControl() {
    // The grid stays hidden while its current row is moved and restored, so the moves are not
    // seen.
    ErrorTrap::skip([this] { GridEX1->hide(); });
    // If the grid cannot be read, rows stays 0 and the empty-view branch below is taken.
    int rows = 0;
    ErrorTrap::skip([&] {
        const int row = GridEX1->currentRow();
        rows = GridEX1->rowCount();
        // The current row is settled again without moving: the grid then reports it afresh.
        if (row > 1 && row < rows) {
            GridEX1->setCurrentRow(row + 1);
            GridEX1->setCurrentRow(row);
        } else if (rows > 2 && row == 1) {
            GridEX1->setCurrentRow(2);
            GridEX1->setCurrentRow(1);
        } else if (rows > 2 && row == rows) {
            GridEX1->setCurrentRow(rows - 1);
            GridEX1->setCurrentRow(rows);
        }
    });
    // The rows of a paste are shown once they are selected.
    if (!Pasted)
        ErrorTrap::skip([this] { GridEX1->show(); });
    // An empty view is told apart from an empty database by counting the reactions stored at
    // dbPath.
    if (rows != 0) {
        ErrorTrap::skip([this] { AllMenuEnab(true); });
    } else {
        long count = 0;
        ErrorTrap::skip([&] { RDB_Module2::CountReactions(dbPath, count); });
        // With no reactions at all, the menus and buttons that need rows are disabled.
        if (count < 1) {
            ErrorTrap::skip([this] { AllMenuEnab(false); });
        } else {
            ErrorTrap::skip([this] {
                MousePointer::normal();
                GridEX1->show();
                // Rows exist but the view hides them all: EmptyViewMessage, set by the view that
                // was chosen, is shown, and then every reaction is shown.
                Prompt::msgBox(EmptyViewMessage, Prompt::OKOnly, Prompt::Information);
                ShowAll();
            });
        }
    }
    // PastSelect selects the rows of the paste. Pasted is then cleared, so the next run shows the
    // grid at once.
    if (Pasted) {
        ErrorTrap::skip([this] { PastSelect(); });
        Pasted = false;
        ErrorTrap::skip([this] { GridEX1->show(); });
    }
}

// The toolbar buttons are set first, then each listed menu item, the pop-up's copies included.
void RDB::AllMenuEnab(bool enable) {
    ErrorTrap::run("RDB#123. ", [&] {
        ToolBarMenuEn(enable);
        // Paste, Paste Special and Insert New Row are not listed, so they stay usable on an empty
        // database, where rows can only come from a paste.
        for (const char *name : {"RDB_TXTFORM", "ClipCut",       "POPRDBCut",      "COPYSPEC",
                                 "RDBPOPCopy",  "SELALL",        "DELETEROWS",     "FINDR",
                                 "RDBRENUMB",   "INPUTFORMREAC", "VALREACT",       "SPECIESHOW",
                                 "NumDataLITE", "RDB_FILT",      "RDB_RUNWITHDB",  "RDB_NEWSOLVERFILE",
                                 "RDB_FndFltr", "RDGVIEWALL",    "RDBPOPRENUMBER", "NUMdataPopLite"})
            setItemEnabled(name, enable);
    });
}

void RDB::ToolBarMenuEn(bool enable) {
    ErrorTrap::run("RDB#124. ", [&] {
        for (const char *key : {"CUT_RDB", "COPY_RDB", "PASRE_RDB", "Find", "SELECTREACR", "INCORRECTReac",
                                "DUPLICATE", "SHOWALL", "ELEMENTS", "SHOWRDB_InputForm"})
            setButtonEnabled(key, enable);
        // Paste is in the loop but is enabled again straight after, so the Paste button stays
        // enabled whatever enable is.
        setButtonEnabled("PASRE_RDB", true);
        // The toolbar can be absent; then only the button states change.
        if (QToolBar *bar = toolbar())
            bar->update();
    });
}

// --- Views ---------------------------------------------------------------------------------------

void RDB::ShowAll() {
    // Tmp marks the rows the current view takes. Showing all marks every row, while the Valid and
    // Invalid views mark only their own rows.
    ErrorTrap::run("RDB#005. ", [this] {
        GridEX1->hide();
        SelectStr = ReactionDatabase::DefaultSelectStr;
        OpnRecst(SelectStr, true);
        GridEX1->show();
        execute(QStringLiteral("UPDATE [Reactions] SET Tmp = 1;"));
    });
}

void RDB::AllValid() {
    ErrorTrap::run("RDB#014. ", [this] {
        // The message is kept for MenuTotControl, which shows it if the view comes out empty.
        EmptyViewMessage = "In the reaction database '" + RDB_FileName + "', valid reactions were not found.";
        execute(QStringLiteral("UPDATE [Reactions] SET Tmp = 0;"));
        // Info 0 marks a valid reaction and a negative Info an invalid one, as the paste's check
        // writes them (0 or -1).
        execute(QStringLiteral("UPDATE [Reactions] SET Tmp = 1 WHERE Info = 0;"));
        GridEX1->hide();
        SelectStr = QStringLiteral(" * FROM [Reactions] WHERE Info = 0 ORDER BY Num;");
        OpnRecst(SelectStr, true);
        GridEX1->show();
        // Timer4 defers MenuTotControl until after the grid is shown. timer4Tick stops the timer
        // first, so it runs once for each start.
        Timer4->start();
    });
}

void RDB::IncoirrectShow() {
    ErrorTrap::run("RDB#102. ", [this] {
        EmptyViewMessage =
            "In the reaction database '" + RDB_FileName + "', invalid reactions were not found.";
        execute(QStringLiteral("UPDATE [Reactions] SET Tmp = 0;"));
        execute(QStringLiteral("UPDATE [Reactions] SET Tmp = 1 WHERE Info < 0;"));
        GridEX1->hide();
        SelectStr = QStringLiteral(" * FROM [Reactions] WHERE Info < 0 ORDER BY Num;");
        OpnRecst(SelectStr, true);
        GridEX1->show();
        Timer4->start();
    });
}

// --- Storage -------------------------------------------------------------------------------------

void RDB::SAVERDB() {
    ErrorTrap::run("RDB#083 ", [this] {
        // Only a refreshed saved copy holds the changes: with the flag cleared after a failed
        // refresh, a later close answered No would bring back an older state without a word.
        if (RDB_OpenCopy(true))
            MustSave = false;
    });
}

// Save and Ctrl+S come here. SAVERDB reports its own errors under RDB#083, so the outer skip adds
// nothing visible.
void RDB::SAVE_Click() {
    ErrorTrap::skip([this] { SAVERDB(); });
}

void RDB::VERSIONS_Click() {
    // Save As works on a ReactionDatabase for dbPath through the dialog, and the pointer is reset
    // whether or not that failed.
    ErrorTrap::run("RDB#091. ", [this] { DatabaseFiles::saveAsThroughDialog(ReactionDatabase(dbPath)); });
    MousePointer::normal();
}

void RDB::REPLACECOPY_Click() {
    ErrorTrap::run("RDB#078 ", [this] {
        // Answering No leaves the database and the view as they were. The return leaves only the
        // lambda, so the pointer is still reset below.
        if (Prompt::msgBox(QStringLiteral("Do you want to replace the reaction database with saved copy?"),
                           Prompt::YesNo, Prompt::Question) == Prompt::No)
            return;
        MousePointer::busyArrow();
        // The current row's bookmark is taken before the replacement, which reopens the view.
        const qint64 current = GridEX1->currentBookmark();
        // A failed copy-back leaves the database as it was and the changes unsaved.
        const bool replaced =
            ErrorTrap::run("Mod2#0014R ", [this] { ReactionDatabase(dbPath).replaceWithSavedCopy(); });
        bool cancel = false;
        int second = 0;
        ACTIV(cancel, second);
        ShowAll();
        // The saved copy keeps every row's id: the row current before is current again, if it was saved.
        GridEX1->setCurrentBookmark(current);
        if (replaced)
            MustSave = false;
        // Undo Paste is switched off whether or not the copy-back worked.
        setUndoPaste(false);
        Timer4->start();
    });
    MousePointer::normal();
}

void RDB::RenumberReac() {
    MousePointer::busy();
    ErrorTrap::run("RDB#089-A ", [this] {
        const qint64 current = GridEX1->currentBookmark();
        // When renumber changes nothing (returns 0), the view is left as it is. The pointer is
        // still reset after the lambda.
        if (ReactionDatabase(dbPath).renumber() == 0)
            return;
        GridEX1->hide();
        SelectStr = ReactionDatabase::DefaultSelectStr;
        OpnRecst(SelectStr, true);
        // Reopening can move rows, so the current reaction is found again by its bookmark, not by
        // its row number.
        GridEX1->setCurrentBookmark(current);
        GridEX1->show();
        Timer4->start();
    });
    MousePointer::normal();
}

// --- Timers ----------------------------------------------------------------------------------------

void RDB::timer1Tick() {
    // Each timer handler stops its timer first, so the deferred work runs once for each start.
    Timer1->stop();
    ErrorTrap::skip([this] { showFilterDialog(); });
}

void RDB::timer3Tick() {
    Timer3->stop();
    // With a close pending, THERMO is shown only if unloadWindow succeeds. Without one, it is
    // shown at once.
    if (CloseRequest && !unloadWindow())
        return;
    ShowTHERM();
}

void RDB::timer4Tick() {
    Timer4->stop();
    MenuTotControl();
}

void RDB::timer5Tick() {
    // pasteText starts Timer5 after closing the windows that show the error file, so the file is
    // opened afresh with its new content.
    Timer5->stop();
    ErrorTrap::skip([] {
        if (MainWindowServices *main = MainWindowServices::instance())
            main->openDocument(Globals::AppFolder + QStringLiteral("/ErrorMsg.txt"));
    });
}
