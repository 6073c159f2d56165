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

#include "common/frame/DocumentWindow.h"
#include "common/frame/ReactionWindowCommands.h"
#include "reactions/ReactionFind.h"
#include "reactions/ThermoSpeciesCache.h"
#include "reactions/window/ReactionWindowProtocol.h"
#include "solver/SolverMechanismWindow.h"

#include <array>
#include <memory>

class Connection;
class RDB_TextInput;
class ReactionColumn;
class GridEX;
class QLineEdit;
class QMenu;
class QTimer;
class Recordset;
struct ReactionCheck;
struct ReactionRecord;

class RDB : public DocumentWindow,
            public ReactionWindowProtocol,
            public ReactionWindowCommands,
            public SolverMechanismWindow {
    Q_OBJECT
    Q_INTERFACES(ReactionWindowProtocol ReactionWindowCommands SolverMechanismWindow)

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
    QStringList thermoSpeciesNames() const override;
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
    // Reads the THERMO database at ThermoPath again when it is no longer what the window read, and
    // then, when its species read otherwise, checks every row again (Info, Enabled, Reaction,
    // Composition) and shows the view anew. Every check, paste, document and run calls it first;
    // the THERMO side's announcements call it at once.
    void followThermo();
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

    // --- Solver file (RDBSolver.cpp) ---------------------------------------------------------------
    // Marks the valid reactions of the current view and their species for the solver file;
    // raises QuorvelError.
    void Sol_PrepTHERMO() override;
    // The solver-file command: refuses a view without valid reactions, takes the path from a Save
    // dialog (forRun false) or AppFolder/SOLTMP.txt (forRun true), loads the solver tables and
    // writes the file; failed when nothing was written.
    void NewSOL(bool &failed, bool forRun, QString &path);
    // The rows of the current view that a file of its valid reactions leaves out (invalid rows),
    // each with its number, equation and the check's reason, the first ten named: "<form> leaves
    // out n of the m reactions of the view, which are invalid:..."; empty when it leaves out none.
    QString leftOutRows(const QString &form) const;
    // Where the view shows fewer rows than the database holds: "Only the reactions of the current
    // view went into the solver file: the view shows X of the database's Y reactions, and the file
    // holds Z of them."; empty for a view of the whole database. Call after the solver tables load.
    QString partialViewNote() const;
    // Reaction Kinetics > Run Solver: the old "SOLTMP.txt" and the text window showing it go, the
    // solver file of this view is written there, and the main window opens the run dialog on it.
    void RDB_RUNWITHDB_Click();

    // --- Mechanism document, new text document, help (RDBDocument.cpp) ----------------------------
    // The CHEMKIN mechanism document of the current view's valid reactions and their species,
    // written to "QVRM04.TMP" in AssistFiles, opened as a text document and the file removed.
    void CHEMKINDB();
    // The same document written to path; "The Path/File name is wrong." when path cannot be made.
    void CreateQVDB(const QString &path);
    // File > "Reaction Mechanism in CHEMKIN Format": the layout dialog, modal; its "Create" writes
    // the document of the active reaction window.
    void RDB_TXTFORM_Click();
    // File > New > "Text Document".
    void RDB_TXTDOC_Click();
    // Help > "User Guide" (also F1 in the grid) and Help > "About".
    void RDB_USGUID_Click();
    void RDB_ABOUT_Click();

    // --- Rows and clipboard (RDBRows.cpp) ------------------------------------------------------------
    // What Insert New Row stores: a reaction NEW = NEW with A, n and E all 0.
    static inline const QString NewRowText = QStringLiteral("NEW = NEW 0 0 0");
    // Copies the selected rows, in view order, as CHEMKIN reaction text to the clipboard.
    // nothingCopied: no row was selected or the copy failed; largeCopy: more than 500 rows went.
    void CopyCL(bool &nothingCopied, bool &largeCopy) override;
    // Copy, then the selected rows deleted; nothing is deleted unless its text is on the clipboard.
    void CUTRDB() override;
    // Deletes the selected rows of the view in one transaction.
    void DElReac();
    // Inserts the placeholder row after the current row and shows it in the view.
    void AddNewReac() override;

    // --- Duplicates (RDBDuplicates.cpp) -------------------------------------------------------------
    // Numbers the duplicate groups in Reactions.Dir; Mode 1 counts a reaction and its reverse as
    // duplicates. The view is read again with the numbers shown in the column DuplicateCaption; a
    // table without duplicates gets NoDuplicatesMessage. The window counts as changed only when a
    // number now reads otherwise.
    void DUPLICATES(long &Mode) override;
    // After a row was edited or deleted while the duplicate numbers are shown: the numbers are
    // worked out again with the mode they were asked with, so that a row edited apart from its
    // pair, or left without it, is no longer marked.
    void followDuplicates();
    long DuplicateMode = -1; // the mode of the numbers shown; -1 while none are
    static inline const QString DuplicateCaption = QStringLiteral("Duplicate");
    static inline const QString NoDuplicatesMessage = QStringLiteral("No duplicate reactions were found.");
    // Undo Paste of this window: kept as its own state and shown on the shared toolbar button.
    void setUndoPaste(bool enabled);

    // --- Reaction text paste (RDBPaste.cpp) ---------------------------------------------------------
    // Pastes CHEMKIN reaction text after the current row: the clipboard's text, or NewRowText with
    // insertNewRow. useTextOptions reads the units and letter case from the open Paste Special
    // dialog; otherwise mol-cm-sec, cal/mol and names as written. The pasted rows become the view.
    void ClipPaste(bool useTextOptions, bool insertNewRow) override;
    // Selects the rows of the last paste.
    void PastSelect();
    // Undo Paste: deletes the rows of the view that the last paste inserted.
    void UndoPsr() override;
    // Edit > Paste Special: the dialog "Reactions Paste Special ", modal.
    void PASTSSPPecial_Click();
    // Shows the main window's status area when it is hidden.
    void RDBShowStatBar();

    // --- Input window and species list (RDBInput.cpp) ----------------------------------------------
    // Opens the reaction input window on the current row (a view with rows only), or brings it back.
    void InputForm() override;
    // Fills the open input window from the grid's current row.
    void ToRDB_InputForm();
    // The text of a number in a box of the input window (empty for an empty or non-numeric value).
    static QString VarOut(const QVariant &value);
    // Writes the input window's boxes into the grid's current row, all fields or none, with the
    // reaction and composition texts of the validation; false after the warning when the write
    // failed (the row and the file as they were, the boxes as typed).
    bool FromRDB_InputForm(const QString &reactionText, const QString &compositionText, bool hasMDollar,
                           bool hasM, bool hasDollar, bool reversible);
    // Opens or refreshes the species list of the current view.
    void showspec() override;

    // --- Reaction functions (RDBFunctions.cpp) -----------------------------------------------------
    // The functions of the current row: a chart (NumericData False; AddToChart, Ctrl held, adds the
    // curves to the open temporary chart and is cleared then) or a numeric table (RateTable: rate
    // and equilibrium constants, else Kp, Delta H and Delta S).
    void PlotArrRow(bool &PlotFailed, bool &AddToChart, bool NumericData, bool RateTable);
    // The setup dialog of the reaction functions, modal over the main window.
    void RDB_PLOTSET() override;
    // "Numeric Data of Current Reaction" of the menu and of the pop-up menu.
    void NumDataLITE_Click();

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
    bool LoadError = false;   // the open failed: no rebuild at the close, and only SavedCopyPath goes
    QString RDB_FileName;     // the caption
    QString SavedCopyPath;    // empty until a saved copy was made
    QString EmptyViewMessage; // shown when a view comes out empty
    QString PageHeadTxt;
    long TextSize = 10;
    std::array<QString, 2> UnitTips; // over the A and E headers
    bool KeyHeld = false;
    bool InputOpened = false;
    bool UndoPasteState = false;
    int PastePosition = 0; // the grid's current row when the last paste began; 0 for none
    int PasteCount = 0;    // the rows the last paste inserted
    bool Pasted = false;   // the pasted rows wait to be selected by the next menu check
    bool CloseRequest = false;
    // The THERMO species of this window.
    ThermoSpeciesCache Thermo;

    // --- Controls ---------------------------------------------------------------------------------
    GridEX *GridEX1 = nullptr;
    ReactionColumn *ReactionText = nullptr; // the grid's Reaction column: its arrows and width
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
    int countBoxWidth() const;
    // Opens the view on "SELECT " + tail; raises QuorvelError.
    void openView(const QString &tail, bool closeFirst);
    void pageHeader();
    // Runs a statement on the window's own connection.
    void execute(const QString &jetSql);
    std::array<QTimer *, 5> timers() const { return {Timer1, Timer2, Timer3, Timer4, Timer5}; }

    void rowChanged(int previousRow);
    // The input window opened on the page and box of a double-clicked data column.
    void openInputAt(int column);
    // The fields of the grid's row (1-based) in stored order; empty without one.
    QVariantList rowValues(int row) const;
    void gridDoubleClicked(int column);
    // The chart of the current row from a double-click on its header (RDBFunctions.cpp).
    void PlotFromRowHeader();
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

    // The paste of text as ClipPaste takes it; the Paste Special dialog while it is open.
    void pasteText(const QString &text, bool useTextOptions, bool insertNewRow);
    void closeTextInput();
    QPointer<RDB_TextInput> textInput;
};
