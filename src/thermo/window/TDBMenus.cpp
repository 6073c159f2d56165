// The THERMO window's menus and pop-up menu, the rules that enable its items, Toolbar1's
// buttons and grid editing, the read-only rule while a reaction window is open, the text size,
// the window arrangement, the timers of the menu refresh and the opening of the element editor.

#include "common/widgets/AboutQUORVEL.h"
#include "common/storage/Connection.h"
#include "common/state/ErrorTrap.h"
#include "common/widgets/GridEX.h"
#include "common/widgets/HelpViewer.h"
#include "common/frame/MainWindowServices.h"
#include "common/widgets/MousePointer.h"
#include "common/widgets/Prompt.h"
#include "common/state/REP_Module4.h"
#include "common/storage/Recordset.h"
#include "documents/TextDocuments.h"
#include "search/ThermoDialogs.h"
#include "thermo/window/TDB.h"
#include "thermo/window/TDB_ElemForbid.h"
#include "thermo/ThermoDatabase.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScopedValueRollback>
#include <QTimer>

// Looks the key up among the THERMO toolbar's actions through the main window services;
// buttonPressed treats a null result as a button that does not exist.
QAction *TDB::button(const QString &key) {
    return MainWindowServices::toolbarButton(MainWindowServices::ThermoBar, key);
}

// True only when the toolbar action exists and is checked, so an unknown key reads as not pressed.
bool TDB::buttonPressed(const char *key) const {
    const QAction *action = button(QString::fromLatin1(key));
    return action && action->isChecked();
}

// Builds the menu bar, its submenus and the pop-up menu. The string keys given to addItem are the
// same names the enabling rules below pass to setItemEnabled, so a key renamed here must be
// renamed there as well.
void TDB::buildMenus() {
    // Each handler is connected with the window as context object, so Qt drops the connection when
    // the window is destroyed and no handler runs on a destroyed window.
    auto on = [this](QAction *action, auto handler) { connect(action, &QAction::triggered, this, handler); };

    QMenu *file = addBarMenu("FILE", QStringLiteral("File"));
    QMenu *newMenu = addSubMenu(file, "NEW", QStringLiteral("New"));
    on(addItem(newMenu, "TDB_TEXTDOC", QStringLiteral("Text Document")), [] {
        ErrorTrap::skip([] {
            QString caption;
            Module1::NewTextDocument(caption, true);
        });
    });
    on(addItem(newMenu, "TDB_NEWREAC", QStringLiteral("Reaction Database")), [] {
        ErrorTrap::skip([] {
            if (MainWindowServices *main = MainWindowServices::instance())
                main->newReactionDatabase();
        });
    });
    on(addItem(file, "OPENFILE", QStringLiteral("Open...")), [] {
        ErrorTrap::run("TDB#035. ", [] {
            if (MainWindowServices *main = MainWindowServices::instance())
                main->openDocument(QString());
        });
    });
    on(addItem(file, "CLOSEFILE", QStringLiteral("Close")), [this] { CLOSEFILE_Click(); });
    file->addSeparator();
    QMenu *thermo = addSubMenu(file, "RDB_THER", QStringLiteral("THERMO Database"));
    // The THERMO Database submenu, its three items and the submenu's own action all start
    // disabled, and none of the enabling rules in this file names them.
    for (QAction *action : {addItem(thermo, "TDB_Show", QStringLiteral("Show")),
                            addItem(thermo, "TDB_Open", QStringLiteral("Connect")),
                            addItem(thermo, "TDB_NEW", QStringLiteral("New")), thermo->menuAction()})
        action->setEnabled(false);
    file->addSeparator();
    on(addItem(file, "SAVETHERMO", QStringLiteral("Save"), QKeySequence(Qt::CTRL | Qt::Key_S)),
       [this] { SAVETHERMO_Click(); });
    on(addItem(file, "SAVEASTHERMO", QStringLiteral("Save as...")), [this] { SAVEASTHERMO_Click(); });
    file->addSeparator();
    on(addItem(file, "REPLCOPY", QStringLiteral("Replace with Saved Copy")), [this] { REPLCOPY_Click(); });
    file->addSeparator();
    on(addItem(file, "THERMOTXT", QStringLiteral("Database in CHEMKIN Format")),
       [this] { THERMOTXT_Click(); });
    file->addSeparator();
    on(addItem(file, "EXITTHERMO", QStringLiteral("Exit")),
       [] { ErrorTrap::skip([] { REP_Module4::EndProgram(); }); });

    QMenu *edit = addBarMenu("EDIT", QStringLiteral("Edit"));
    QAction *cut = addItem(edit, "CUTCLIP", QStringLiteral("Cut"), QKeySequence(Qt::CTRL | Qt::Key_X));
    // Cut stays in the menu but hidden; the enabling rules still switch it on and off together
    // with the other edit items.
    cut->setVisible(false);
    on(cut, [this] { ErrorTrap::run("TDB#008. ", [this] { CutTRM(true, true); }); });
    QAction *copy = addItem(edit, "COPYCLIP", QStringLiteral("Copy"), QKeySequence(Qt::CTRL | Qt::Key_C));
    copy->setVisible(false);
    on(copy, [this] { ErrorTrap::run("TDB#006. ", [this] { COPYTRM(); }); });
    // The hidden menu item's shortcut is dead; Ctrl+C in the window copies the selected species as
    // the toolbar's Copy does, not the text of one cell.
    auto *copyKey = new QAction(this);
    // A separate window-level action carries Ctrl+C and runs the same COPYTRM as the menu's Copy,
    // under the same error prefix.
    copyKey->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    // WidgetWithChildrenShortcut makes the key fire only while focus is inside this window or one
    // of its children, so the application's other windows keep their own Ctrl+C.
    copyKey->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(copyKey);
    connect(copyKey, &QAction::triggered, this, [this] { ErrorTrap::run("TDB#006. ", [this] { COPYTRM(); }); });
    on(addItem(edit, "TDB_PASTE", QStringLiteral("Paste"), QKeySequence(Qt::CTRL | Qt::Key_V)),
       [this] { plainPaste(); });
    on(addItem(edit, "TDB_PASTESPEC", QStringLiteral("Paste Special")), [this] { TDB_PASTESPEC(); });
    edit->addSeparator();
    on(addItem(edit, "TDB_SELALL", QStringLiteral("Select All"), QKeySequence(Qt::CTRL | Qt::Key_A)),
       [this] { SELALL(); });
    edit->addSeparator();
    // The Delete key is this item's shortcut, so the key runs DELETEROW_Click only while the item
    // is enabled; EditThermoMenu disables the item while a reaction window is open.
    on(addItem(edit, "DELETEROW", QStringLiteral("Delete"), QKeySequence(Qt::Key_Delete)),
       [this] { DELETEROW_Click(); });
    edit->addSeparator();
    QMenu *filter = addSubMenu(edit, "TDB_FILT", QStringLiteral("Filter"));
    on(addItem(filter, "TDB_FILTNAME", QStringLiteral("By Name")), [this] { FiltSp(); });
    on(addItem(filter, "TDB_FILTELEM", QStringLiteral("By Elements")), [this] { TDB_FILTELEM(); });
    on(addItem(edit, "FINDM", QStringLiteral("Find"), QKeySequence(Qt::CTRL | Qt::Key_F)),
       [this] { FindSp(); });
    edit->addSeparator();
    on(addItem(edit, "CHEMELEMENTS", QStringLiteral("Chemical Elements")),
       [this] { ErrorTrap::run("TDB#086. ", [this] { SHOWELEMENTS(); }); });
    on(addItem(edit, "ADDROW", QStringLiteral("Insert New Row")),
       [this] { ErrorTrap::run("TDB#004. ", [this] { TDB_NewRow(); }); });
    on(addItem(edit, "TDBRENUMB", QStringLiteral("Renumber")), [this] { RenumbTDB(); });

    QMenu *view = addBarMenu("VIEW", QStringLiteral("View"));
    QMenu *species = addSubMenu(view, "VIEWSPEC", QStringLiteral("Species"));
    on(addItem(species, "VIEWVAL", QStringLiteral("Valid")), [this] { ShowValid(); });
    on(addItem(species, "VORWINVAL", QStringLiteral("Invalid")), [this] { FiterInvSpec(); });
    on(addItem(species, "VIEWALL", QStringLiteral("All")), [this] { ShowAll(); });
    view->addSeparator();
    on(addItem(view, "TDBNUMERDATA", QStringLiteral("Numeric Data of Current Species")),
       [this] { TDBNUMERDATA_Click(); });
    view->addSeparator();
    on(addItem(view, "THERMOINPUTFORM", QStringLiteral("Input Window")),
       [this] { THERMOINPUTFORM_Click(); });
    on(addItem(view, "PLOTMENU", QStringLiteral("Chart and Numeric Data Dialog")),
       [this] { ErrorTrap::run("TDB#039 ", [this] { TDB_PlotSETUP(); }); });
    view->addSeparator();
    QMenu *size = addSubMenu(view, "FONTSIZE", QStringLiteral("Text Size"));
    // Each entry pairs an item key with a point size, and the captions follow the same order, so
    // adding a fourth size needs an entry in both arrays and a loop bound of four.
    const std::pair<const char *, long> sizes[] = {{"FONTLarge", 12}, {"FontNormal", 10}, {"FONTSmall", 8}};
    const char *sizeCaptions[] = {"Large", "Normal", "Small"};
    for (int i = 0; i < 3; ++i) {
        QAction *action = addItem(size, sizes[i].first, QString::fromLatin1(sizeCaptions[i]));
        action->setCheckable(true);
        // The point size is copied into the handler, so each item calls FontSz with its own value.
        // Because FontSz unchecks all three items and checks one, they act as a single choice.
        const long points = sizes[i].second;
        connect(action, &QAction::triggered, this, [this, points] { FontSz(points); });
    }

    // Each Window entry carries its own error prefix, so a failure reports which arrangement was
    // asked for.
    addWindowMenu("WINDOWLIST", QStringLiteral("Window"),
                  {{{"HORIZONT", "Tile Horizontally", 1, "TDB#031. "},
                    {"VERTICAL", "Tile Vertically", 2, "TDB#064. "},
                    {"CASCADE", "Cascade", 0, "TDB#065. "},
                    {"ARRANGICONS", "Arrange Icons", 3, "TDB#066. "}}});

    QMenu *references = addBarMenu("TDB_Reference", QStringLiteral("References"));
    on(addItem(references, "TDB_REF_FNDFLTR", QStringLiteral("Find/Filter")), [this] { TDB_REF_FNDFLTR(); });

    QMenu *help = addBarMenu("TDBHELP", QStringLiteral("Help"));
    on(addItem(help, "TDB_USGUID", QStringLiteral("User Guide")),
       [] { SOL_Module::ShowHelpFile(HelpTopic::ThermoWindow); });
    help->addSeparator();
    on(addItem(help, "TDBABOUT", QStringLiteral("About")), [] { ErrorTrap::skip([] { AboutQUORVEL::showModal(); }); });

    // The pop-up menu is kept in TDB_POP. Its items have keys of their own, which the enabling
    // rules switch together with the matching menu-bar items.
    TDB_POP = addPopupMenu("TDB_POP", QString());
    QAction *popCut = addItem(TDB_POP, "POPTDBCUT", QStringLiteral("Cut"));
    popCut->setVisible(false);
    // The -P error prefixes tell a pop-up Cut or Copy apart from the Edit menu's, which use the
    // same codes without it.
    on(popCut, [this] { ErrorTrap::run("TDB#008-P ", [this] { CutTRM(true, true); }); });
    QAction *popCopy = addItem(TDB_POP, "POPTDBCOPY", QStringLiteral("Copy"));
    popCopy->setVisible(false);
    on(popCopy, [this] { ErrorTrap::run("TDB#006-P ", [this] { COPYTRM(); }); });
    on(addItem(TDB_POP, "POPTDBPaste", QStringLiteral("Paste")), [this] { plainPaste(); });
    TDB_POP->addSeparator();
    on(addItem(TDB_POP, "POPALL", QStringLiteral("Show All Species")),
       [this] { ErrorTrap::run("TDB#041. ", [this] { ShowAll(); }); });
    TDB_POP->addSeparator();
    on(addItem(TDB_POP, "POPNUMDATA", QStringLiteral("Numeric Data of Current Species")),
       [this] { TDBNUMERDATA_Click(); });
    TDB_POP->addSeparator();
    // Unlike Edit's Insert New Row, the pop-up's version also sets MustSave itself once TDB_NewRow
    // returns.
    on(addItem(TDB_POP, "POPNEWROW", QStringLiteral("Insert New Row")), [this] {
        ErrorTrap::run("TDB#043. ", [this] {
            TDB_NewRow();
            MustSave = true;
        });
    });
    on(addItem(TDB_POP, "TDBPOPRENUMB", QStringLiteral("Renumber")), [this] { RenumbTDB(); });
}

// --- Enabling rules ------------------------------------------------------------------------------

void TDB::TDBTotControlMenu() {
    // Every item is enabled first and EDITTHERMO takes the editing ones back last, so the
    // read-only rule has the last word. An empty grid is judged by the table's own count: a table
    // of 0 rows disables the items that need a selection, while, for example, 120 stored rows
    // behind an empty view bring a notice and ShowAll.
    ErrorTrap::run("TDB#126. ", [this] {
        MenuEnabTot();
        if (GridEX1->rowCount() == 0) {
            Connection db(dbPath);
            // The count has no WHERE clause, so it covers every row of Trm, whatever filter the
            // view has.
            const long count = db.query(QStringLiteral("SELECT count(*) FROM [Trm];")).valueAt(0, 0).toInt();
            if (count < 1) {
                SelMenuEnab(false);
            } else {
                MousePointer::normal();
                GridEX1->setVisible(true);
                Prompt::msgBox(PendingNotice, Prompt::OKOnly, Prompt::Information);
                ShowAll();
            }
        }
        EDITTHERMO();
    });
}

void TDB::MenuEnabTot() {
    // Turns on every edit and view item, the ELEMENTS and ADDNEW buttons, the nine buttons of
    // ToolBarMenuEn and grid editing. It never disables anything, so a caller that must honour the
    // read-only rule runs EDITTHERMO after it, as TDBTotControlMenu does.
    ErrorTrap::run("TDB#122. ", [this] {
        for (const char *name : {"REPLCOPY", "THERMOTXT", "CUTCLIP", "POPTDBCUT", "COPYCLIP", "POPTDBCOPY",
                                 "TDB_PASTESPEC", "TDB_PASTE", "POPTDBPaste", "DELETEROW", "TDB_SELALL",
                                 "FINDM", "ADDROW", "TDBRENUMB", "CHEMELEMENTS"})
            setItemEnabled(name, true);
        setButtonEnabled("ELEMENTS", true);
        setButtonEnabled("ADDNEW", true);
        for (const char *name : {"THERMOINPUTFORM", "TDBNUMERDATA", "VIEWSPEC", "TDB_FILT", "TDB_Reference",
                                 "POPALL", "POPNEWROW", "TDBPOPRENUMB", "POPNUMDATA"})
            setItemEnabled(name, true);
        ToolBarMenuEn(true);
        GridEX1->setEditAllowed(true);
    });
}

void TDB::ToolBarMenuEn(bool enabled) {
    // Switches the same nine toolbar buttons on or off together; ELEMENTS is not among them.
    ErrorTrap::run("TDB#123. ", [this, enabled] {
        for (const char *key : {"CUT_TDB", "COPY_TDB", "PASTE_TDB", "Find", "SELECT", "INCORRECT", "SHOWALL",
                                "ADDNEW", "SHOWTDB_InputForm"})
            setButtonEnabled(key, enabled);
    });
}

void TDB::SelMenuEnab(bool enabled) {
    // Passing false still leaves an empty table usable: after ToolBarMenuEn switches all nine
    // buttons off, Paste, Add New and the input window's button are switched back on.
    ErrorTrap::run("TDB#124. ", [this, enabled] {
        for (const char *name :
             {"THERMOTXT", "CUTCLIP", "POPTDBCUT", "COPYCLIP", "POPTDBCOPY", "DELETEROW", "TDB_SELALL",
              "FINDM", "TDBRENUMB", "THERMOINPUTFORM", "TDBNUMERDATA", "VIEWSPEC", "TDB_FILT",
              "TDB_Reference", "POPALL", "TDBPOPRENUMB", "POPNUMDATA"})
            setItemEnabled(name, enabled);
        ToolBarMenuEn(enabled);
        for (const char *key : {"PASTE_TDB", "ADDNEW", "SHOWTDB_InputForm"})
            setButtonEnabled(key, true);
    });
}

bool TDB::reactionWindowOpen() const {
    // A window counts as the reaction window when its object name, with spaces removed and
    // upper-cased, equals RDB: "Rdb" and "R DB" match, "RDB2" does not.
    auto isReactionWindow = [](const QWidget *widget) {
        QString name = widget->objectName();
        name.remove(QLatin1Char(' '));
        return name.toUpper() == QLatin1String("RDB");
    };
    MainWindowServices *main = MainWindowServices::instance();
    // Both the MDI subwindows and the top-level widgets are searched, so a reaction window is
    // found inside the main window's area or on its own. With no main window services, only the
    // top-level widgets are checked.
    if (QMdiArea *area = main ? main->mdiArea() : nullptr) {
        for (QMdiSubWindow *window : area->subWindowList())
            if (window->widget() && isReactionWindow(window->widget()))
                return true;
    }
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (isReactionWindow(widget))
            return true;
    return false;
}

void TDB::EDITTHERMO() {
    // When no reaction window is open, this sets EditAllowed and re-enables nothing; within
    // TDBTotControlMenu, MenuEnabTot has already switched the items on.
    ErrorTrap::run("TDB#120. ", [this] {
        EditAllowed = !reactionWindowOpen();
        if (!EditAllowed)
            EditThermoMenu();
    });
}

void TDB::EditThermoMenu() {
    // Disables each item and button that writes the species table, and the input window, then
    // turns grid editing off. Copy, Find, the species views and the filters stay usable for
    // reading.
    ErrorTrap::run("TDB#121. ", [this] {
        for (const char *name :
             {"REPLCOPY", "CUTCLIP", "POPTDBCUT", "TDB_PASTE", "POPTDBPaste", "TDB_PASTESPEC", "DELETEROW",
              "ADDROW", "CHEMELEMENTS", "THERMOINPUTFORM", "POPNEWROW", "TDBRENUMB", "TDBPOPRENUMB"})
            setItemEnabled(name, false);
        for (const char *key : {"CUT_TDB", "PASTE_TDB", "ELEMENTS", "ADDNEW", "SHOWTDB_InputForm"})
            setButtonEnabled(key, false);
        GridEX1->setEditAllowed(false);
    });
}

// --- Text size, timers ---------------------------------------------------------------------------

void TDB::FontSz(long size) {
    // All three size items are unchecked before one is checked, so a single item ends up checked
    // whatever size arrives.
    for (const char *name : {"FONTLarge", "FontNormal", "FONTSmall"})
        item(QString::fromLatin1(name))->setChecked(false);
    // The column widths follow the size: 8 points gives 1600 and 650, 12 gives 2100 and 1000. Any
    // other value, such as 10 or 9, keeps 1800 and 800 with Normal checked, while the font still
    // takes the given size.
    int coefficientWidth = 1800, temperatureWidth = 800;
    const char *checked = "FontNormal";
    if (size == 8) {
        coefficientWidth = 1600;
        temperatureWidth = 650;
        checked = "FONTSmall";
    } else if (size == 12) {
        coefficientWidth = 2100;
        temperatureWidth = 1000;
        checked = "FONTLarge";
    }
    item(QString::fromLatin1(checked))->setChecked(true);
    QFont font = GridEX1->font();
    font.setPointSize(int(size));
    GridEX1->setFont(font);
    fitColumnWidths(coefficientWidth, temperatureWidth);
    GridEX1->refresh();
}

void TDB::timer3Tick() {
    // The timer stops itself first, so each start gives a single tick. After the menus and the
    // species count are refreshed, Timer5 is started to check the element set.
    Timer3->stop();
    TDBTotControlMenu();
    Text2->setText(ThermoDatabase::countText(GridEX1->rowCount()));
    Text2->repaint();
    Timer5->start();
}

void TDB::timer5Tick() {
    Timer5->stop();
    ErrorTrap::run("TDB#086.22 ", [this] {
        // The element editor opens by itself only while ValidElementCount is zero.
        if (ValidElementCount == 0)
            SHOWELEMENTS();
    });
}

void TDB::SHOWELEMENTS() {
    // The editor is modal, but a refresh that runs while it is open must not open another.
    static bool editorOpen = false;
    if (editorOpen)
        return;
    ErrorTrap::run("TDB#087. ", [this] {
        // The editor rewrites the species table, which is read-only while a reaction window is open.
        if (reactionWindowOpen())
            return;
        // The tool dialogs show and filter by element slots that the editor may move.
        Module1::UnloadThermoDialogs(QString());
        MainWindowServices *main = MainWindowServices::instance();
        // The editor is parented to the main window's widget, or to none when the services are
        // absent.
        TDB_ElemForbid editor(dbPath, main ? main->mainWidget() : nullptr);
        {
            // The rollback sets the flag while the dialog runs and clears it on leaving the block,
            // including the early return and any exception, so the guard cannot stay set.
            const QScopedValueRollback<bool> open(editorOpen, true);
            if (Prompt::exec(&editor) != QDialog::Accepted)
                return;
        }
        // Only an accepted edit reaches this point; it refreshes the header, marks the database
        // for saving and restarts Timer3 for the menus and count. A cancelled edit changes nothing
        // here.
        ElementHeader();
        // Moving to row 2 and back to row 1 gives the grid two changes of current row and ends on
        // the first row; with a single row the move is skipped.
        if (GridEX1->rowCount() > 1) {
            GridEX1->setCurrentRow(2);
            GridEX1->setCurrentRow(1);
        }
        Sb_TDB_MustSave();
        Timer3->start();
    });
}
