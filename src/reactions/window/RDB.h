#pragma once
// The reaction window: one document window per open reaction database, several at once, each on
// another file. Its grid is bound to a recordset over table Reactions, so the rows are edited in
// place; the saved copy "~" + file name beside the database is the way back, and the close asks
// whether to keep the changes. Every reaction is checked against the valid THERMO species the
// window loaded when it opened its database (ThermoSpeciesCache); the grid shows the invalid rows
// in InvalidColor and the status line explains the current row.
//
// Life of a window: the object is made (its members can be called: THERMOOPEN), then loaded
// (loadWindow: placed in the document area and Form_Load), then OpenMain or NEWDB opens its
// database; the close (Form_Unload) asks the save question, copies the saved copy back on No,
// rebuilds the file from the template and removes the saved copy.
//
// Its menus (items named as the program names them, found with item() or findChild<QAction *>)
// stand in the main menu bar while it is active; it sets the states of the main window's Toolbar4,
// whose buttons reach it through ReactionWindowCommands. Commands whose windows are not part of
// the program yet keep their items and buttons disabled.

#include "common/DocumentWindow.h"
#include "common/ReactionWindowCommands.h"
#include "reactions/ReactionFind.h"
#include "reactions/ThermoSpeciesCache.h"
#include "reactions/window/ReactionWindowProtocol.h"

#include <array>
#include <memory>

class Connection;
class GridEX;
class QLineEdit;
class QMenu;
class QTimer;
class Recordset;
struct ReactionCheck;
struct ReactionRecord;

class RDB : public DocumentWindow, public ReactionWindowProtocol, public ReactionWindowCommands {
    Q_OBJECT
    Q_INTERFACES(ReactionWindowProtocol ReactionWindowCommands)

public:
    // A window object that is not loaded yet: its controls and menus exist, nothing of the main
    // window is touched. parent keeps it out of the top-level windows until it is placed.
    explicit RDB(QWidget *parent = nullptr);
    ~RDB() override;

    // The open reaction window showing the file at path (compared as files), or null.
    static RDB *findOpen(const QString &path);
    // Every loaded reaction window of the main window, in the order they were made.
    static QList<RDB *> openWindows();

    // --- Life of the window ------------------------------------------------------------------
    // Places the window in the main window's document area (hidden) and runs its load.
    void loadWindow();
    void Form_Load();
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_Unload(bool &cancel) override;
    // The activation routine: text size tick, other kinds' tool dialogs closed, row count, column
    // buttons and groups, invalid-row colour. cancel comes back False; second is left as it was.
    void ACTIV(bool &cancel, int &second);

    // --- Opening and creating a database -------------------------------------------------------
    // Loads the valid species of the THERMO database at ThermoPath for the checks of this window;
    // with none, the THERMO window comes forward and the message is shown (failed true; with
    // askClose the message asks whether to close the reaction database, closeAnswer true for Yes).
    void THERMOOPEN(bool &failed, bool &closeAnswer, bool askClose);
    // Opens the database at path: stop when a run-time error ended the open, failed when the file
    // is not a reaction database; the caller unloads the window then.
    void OpenMain(const QString &path, bool &stop, bool &failed);
    // Makes path a new, empty reaction database from the template and opens it; failed when the
    // THERMO species could not be loaded (the file is then not touched) or the file not written.
    void NEWDB(const QString &path, bool &failed);
    // Reopens the window's connection and recordset on "SELECT " + tail and binds the grid; reopen
    // closes the old ones first. A failure shows its critical box, unloads the window once the
    // caller has returned, and gives false.
    bool OpnRecst(const QString &tail, bool reopen);
    // Copies the database over its saved copy; false after the warning ("Copy File. ").
    bool RDB_OpenCopy(bool saving = false);
    // Asks for the name of a text file to write (".txt" added to a name without extension).
    void NewPath(bool &cancelled, QString &path);

    // --- Read-only members ------------------------------------------------------------------------
    QString DBstring() const override;
    QString RDB_Selstring() const override;
    long RDB_RecCount() const override;
    bool RDB_SAVEBL() const { return MustSave; }
    QString TDB_PAGECAP() const { return PageHeadTxt; }
    void SET_T_RepPageHeader(const QString &text) { PageHeadTxt = text; }
    bool RDB_ErrLOADBool() const { return false; }

    // --- Validation -------------------------------------------------------------------------------
    // Validates every row of the database at path and stores Info, Enabled, Reaction, Composition
    // and Num; failed after the warning for a file that is not a reaction database.
    void CheckAll(const QString &path, int mode, bool &failed);
    // The check of one reaction against this window's THERMO species.
    ReactionCheck CheckRow(const ReactionRecord &reaction) const;
    // The status text of the grid's current row.
    void ShowErrors(QString &msg);
    void MarkedColor();
    void Sub_RDB_MustSave() { MustSave = true; }
    // Closes the THERMO species and the window's own recordset and connection.
    void ClseRsts();
    void ClseRstsDub();

    // --- Storage ------------------------------------------------------------------------------
    void SAVERDB() override;
    void SAVE_Click();
    void VERSIONS_Click();
    void REPLACECOPY_Click();
    void RenumberReac();
    // Replaces the window's recordset by one on query; the grid is not bound to it.
    void rstRequer(const QString &query);

    // --- Views ------------------------------------------------------------------------------------
    void ShowAll() override;
    void AllValid();
    void IncoirrectShow() override;
    void SelectAllRows();
    void ShowTHERM();

    // --- Grid layout ------------------------------------------------------------------------------
    void GridSetup();
    // Group R (reverse and low-pressure parameters) after button COLVIS1, group T (third bodies)
    // after COLVIS2, the molecular formulas (Composition) after COLVIS3.
    void ColVisble1() override;
    void ColVisble2() override;
    void ColVisble3() override;
    void RDBFontSizeSS(long size);
    void ERRORTEXTBOX();
    void RDB_SeRows(long target, long step);

    // --- Menus and toolbar ------------------------------------------------------------------------
    void MenuTotControl();
    void AllMenuEnab(bool enable);
    void ToolBarMenuEn(bool enable);
    // A button of the main window's Toolbar4 by key, or null.
    static QAction *button(const QString &key);

    // --- ReactionWindowProtocol -------------------------------------------------------------------
    QString databaseCaption() const override { return RDB_FileName; }
    ReactionGrid &reactionGrid() override;
    void reopenRecordset(const QString &tail) override;
    void setEmptyViewMessage(const QString &text) override { EmptyViewMessage = text; }
    void startTimer1() override;
    void startTimer4() override;
    void setGridVisible(bool visible) override;
    void focusGrid() override;
    void FindRE() override { ReactionWindowProtocol::FindRE(); }
    void FilterRE() override { ReactionWindowProtocol::FilterRE(); }

    // --- Window state -----------------------------------------------------------------------------
    bool MustSave = false;    // the changed flag
    bool LoadError = false;   // the open found no reaction database: no rebuild at the close
    QString RDB_FileName;     // the caption
    QString SavedCopyPath;    // empty until a saved copy was made
    QString EmptyViewMessage; // shown when a view comes out empty
    QString PageHeadTxt;
    long TextSize = 10;
    std::array<QString, 2> UnitTips; // over the A and E headers
    bool KeyHeld = false;
    bool InputOpened = false;
    bool UndoPasteState = false;
    bool CloseRequest = false;
    // The THERMO species of this window.
    ThermoSpeciesCache Thermo;

    // --- Controls ---------------------------------------------------------------------------------
    GridEX *GridEX1 = nullptr;
    QLineEdit *Text1 = nullptr; // status line
    QLineEdit *Text2 = nullptr; // row count
    QMenu *POPRDB = nullptr;
    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;
    QTimer *Timer3 = nullptr;
    QTimer *Timer4 = nullptr;
    QTimer *Timer5 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    class Grid;

    void buildControls();
    void buildMenus();
    void connectGrid();
    bool buttonPressed(const char *key) const;
    void setButtonPressed(const char *key, bool pressed);
    // The row count text of the count box.
    static QString countText(long rows);
    void writeCount(long rows);
    // Opens the view on "SELECT " + tail; raises QuorvelError.
    void openView(const QString &tail, bool closeFirst);
    void pageHeader();
    void setUndoPaste(bool enabled);
    // Runs a statement on the window's own connection.
    void execute(const QString &jetSql);
    std::array<QTimer *, 5> timers() const { return {Timer1, Timer2, Timer3, Timer4, Timer5}; }

    void rowChanged(int previousRow);
    void gridDoubleClicked(int column);
    void gridKeyDown(int keyCode, int shift);
    void gridKeyUp(int keyCode, int shift);
    void gridMouseMove(int x, int y);
    void gridMouseUp(int button);
    void headerClicked(int column);
    void cellEdited(int column);
    void afterDelete();
    void timer1Tick();
    void timer2Tick();
    void timer3Tick();
    void timer4Tick();
    void timer5Tick();

    QString dbPath;
    QString SelectStr;
    bool unloaded = false; // the close has run: the window only waits to be deleted
    std::unique_ptr<Connection> connection;
    std::shared_ptr<Recordset> recordset;
    std::unique_ptr<Grid> grid;
    QWidget *body = nullptr;
};
