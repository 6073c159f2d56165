#pragma once
// The THERMO window: the one document window that shows and edits the THERMO database it was
// loaded on. Its grid is bound to a recordset over table Trm, so every cell edit, deletion and
// renumbering writes straight into the file; the saved copy "~" + file name protects a series of
// edits until Save, and the close asks whether to keep them.
//
// Its menus (items named as the program names them, found with item() or findChild<QAction *>)
// stand in the main menu bar while it is active, and it drives the main window's Toolbar1.

#include "common/frame/DocumentWindow.h"
#include "search/ThermoWindowProtocol.h"

#include <QPointer>
#include <array>
#include <memory>

class Connection;
class GridEX;
class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;
class RES_ShowFile;
class Recordset;
class TDB_TextImport;
class TrmRecord;

class TDB : public DocumentWindow, public ThermoWindowProtocol {
    Q_OBJECT
    Q_INTERFACES(ThermoWindowProtocol)

public:
    explicit TDB(QWidget *parent = nullptr);
    ~TDB() override;

    // The loaded THERMO window, or null.
    static TDB *instance();

    // --- Window events ---------------------------------------------------------------------
    // Load on the THERMO database at path (ThermoPath when the connection loads it).
    void Form_Load(const QString &path);
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_Unload(bool &cancel) override;
    void T_ACTIV();
    void ShowBar();
    void ShowStatBar();
    void TDB_ERRORTEXTBOX();
    QString TDB_PAGECAP() const { return PageHeadTxt; }
    void SET_T_RepPageHeader(const QString &text) { PageHeadTxt = text; }

    // --- Storage ---------------------------------------------------------------------------
    void OpnRecst(const QString &tail, bool closeFirst);
    void OpnRecstDel(const QString &tail, bool closeFirst);
    void CloseRecst();
    QString TDB_SelectStr() const { return SelectStr; }
    long TDB_RecCount() const;
    // Refreshes the saved copy; false after its warning. saving: the refresh is a Save, whose
    // warning says the changes are not saved.
    bool TDB_OpenCopy(bool saving = false);
    void SAVETRM();
    void SAVETHERMO_Click();
    void SAVEASTHERMO_Click();
    void REPLCOPY_Click();
    void CLOSEFILE_Click();

    // --- Grid and row editing ----------------------------------------------------------------
    void GridSet();
    void Full();
    void Reduced();
    void FullReduced();
    void ShowPhase();
    void ElementHeader();
    void MarkedColor();
    void ChengeRow();
    void SeRows(long lastRow, long step);
    void DeleteGridEX1();
    void DELETEROW_Click();
    void FindNumberDel(long num);

    // --- Thermo text exchange -----------------------------------------------------------------
    // The view a paste leaves: the rows of the view before it, the pasted ones after the row
    // that was current.
    static inline const QString PastedSelectStr =
        QStringLiteral(" * FROM [Trm] WHERE SelT > 0 ORDER BY SelT;");
    // The paste of the clipboard's thermo text after the grid's current row. Where the clipboard
    // holds the program's own copy beside that very text, the species come back whole.
    void PASTETRM(long LetterCase, bool FocusGrid, bool Quiet, bool UseCommonT, const QString &CommonT);
    // The plain paste of the Edit menu, the pop-up menu and the toolbar: the name is the first word
    // of columns 1-18 (PasteNameBy16 False), no conversion, the grid gets the focus.
    void plainPaste();
    void TDB_UNPASTE();
    void TDB_PASTESPEC();
    // Marks the selected rows (Trm.TDB = 1, all others 0); ok is false without a selection.
    void TDB_ToClipDB(bool &ok);
    void COPYTRM();
    void CutTRM(bool moveUp, bool spare);
    void TDB_NewRow();
    // A new text window holding the thermo text of the selected species; the clipboard is not
    // used. Returns the window, or null.
    RES_ShowFile *TDB_TextFormat();
    void THERMOTXT_Click();
    // The species of the current view, in display order, as a THERMO section in the file.
    void ExpotrToFile(const QString &FileName, bool FormulaMode, long WithCoefficients,
                      long WithRecordNumbers, long WithTbound);
    // The text of the record that Insert New Row pastes: four 80-column lines with CR LF.
    static QString newRowText();

    // --- Species input window ---------------------------------------------------------------
    void THERMOINPUTFORM_Click();
    // Opens the input window on the current row, or brings a minimized one back.
    void InputForm();
    // --- Species functions (TDBFunctions.cpp) ---------------------------------------------------
    // H, Cp and S of the current row: NumData True as a numeric table, False as curves on the
    // temporary chart. Failed True when nothing was produced.
    void PlotArray(bool &Failed, bool NumData);
    // The setup dialog of the species functions, modal over the main window.
    void TDB_PlotSETUP();
    // "Numeric Data of Current Species" of the menu and of the pop-up menu.
    void TDBNUMERDATA_Click();
    // The chart of the current row from a double-click on its header, with the chart window
    // arranged beside the THERMO window.
    void PlotFromRowHeader();
    // Fills the open input window from the grid's current row.
    void ToTDB_InputForm();
    // Writes the input window's changed boxes into the current row, all or none; false after
    // its warning when the row could not be written.
    bool FromTDB_InputForm();
    // Info of the first row of the view named name: the record's own validity, now that the
    // name is no longer a duplicate.
    void DUPInfo(const QString &name, bool keepCursorOnHit);

    // --- Menus, toolbar and timers -------------------------------------------------------------
    void TDBTotControlMenu();
    void MenuEnabTot();
    void ToolBarMenuEn(bool enabled);
    void SelMenuEnab(bool enabled);
    void EDITTHERMO();
    void EditThermoMenu();
    void FontSz(long size);
    void Sb_TDB_MustSave() { MustSave = true; }
    // The element editor on this window's database, unless a reaction window is open; after its
    // OK the element columns and all species are shown again and the database counts as changed.
    void SHOWELEMENTS();

    // --- Renumbering, names, selection ---------------------------------------------------------
    void SELALL();
    void RenumbTDB();
    void Renumber();
    void CheckDouplicate(const QString &name, int &count, bool &namesakeValid);

    // --- ThermoWindowProtocol ---------------------------------------------------------------
    QString thermoPath() const override { return dbPath; }
    int gridRowCount() const override;
    int gridCurrentRow() const override;
    void setGridCurrentRow(int row, int column) override;
    QVariant gridValue(int row, int column) const override;
    void focusGrid() override;
    void reopenRecordset(const QString &tail) override;
    void startTimer3() override;
    void setPendingNotice(const QString &text) override { PendingNotice = text; }
    void scanThermoTable() override;

    // A button of the main window's Toolbar1 by key, or null.
    static QAction *button(const QString &key);

    // --- Window state ---------------------------------------------------------------------------
    bool MustSave = false;
    QString SelectStr;
    QString ThermoFileName;
    QString SavedCopyPath;
    std::array<QString, 11> ElemSymbols;
    std::array<double, 11> ElemWeights{};
    long ValidElementCount = 0;
    // The rowid of the row current before the last paste: Undo Paste makes it current again,
    // wherever a sort or a renumbering has put it since.
    qint64 RowBeforePaste = 0;
    QString PendingNotice;
    bool EditAllowed = true;
    std::array<QString, 31> RowMessages;
    bool SkipGridFocus = false;
    bool PlainKey = false;
    QString PageHeadTxt;

    // --- Controls ---------------------------------------------------------------------------
    GridEX *GridEX1 = nullptr;
    QLineEdit *Text1 = nullptr; // note of the current row
    QLineEdit *Text2 = nullptr; // count box
    QLineEdit *Text3 = nullptr; // read-only notice
    QPushButton *Command1 = nullptr;
    QMenu *TDB_POP = nullptr;
    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;
    QTimer *Timer3 = nullptr;
    QTimer *Timer4 = nullptr;
    QTimer *Timer5 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void buildMenus();
    void connectGrid();
    bool buttonPressed(const char *key) const;
    bool reactionWindowOpen() const;
    void openView(const QString &tail, bool closeFirst);
    void writeCount();
    // Widens the columns whose widest value would be cut at the grid's font; each keeps at
    // least its designed width.
    void fitColumnWidths(int coefficientWidth, int temperatureWidth);
    // The size the read-only notice needs to show its whole text beside its close button.
    QSize noticeSize() const;
    // The width in pixels the count box needs for five digits of species.
    int countBoxWidth() const;

    void rowChanged();
    void gridDoubleClicked(int column);
    // The record shown in grid row row (from 1).
    TrmRecord gridRecord(int row) const;
    void gridKeyDown(int keyCode, int shift);
    void gridKeyUp(int keyCode, int shift);
    void gridMouseUp(int button);
    void headerClicked(int column);
    void afterDelete();
    // A charge or count typed into a grid cell, stored with the formula and weight it gives the
    // species, all or none; a refused or failed write is reported and the row shows the file.
    void writeCompositionCell(int column, const QString &text);
    // The view opened again with the same species (by number) current and the same sort.
    void reopenOnCurrentRow();
    void timer2Tick();
    void timer3Tick();
    void timer4Tick();
    void timer5Tick();
    std::array<QTimer *, 5> timers() const { return {Timer1, Timer2, Timer3, Timer4, Timer5}; }
    // The paste of text (the clipboard's, or a record made here) with the options of PASTETRM;
    // carried: the whole species the program's copy put beside the text (empty: read the text).
    void pasteText(const QString &text, long LetterCase, bool FocusGrid, bool Quiet, bool UseCommonT,
                   const QString &CommonT, const QList<QVariantList> &carried = {});
    void showLargeTextStatus(qsizetype size);
    // Copy and Cut: marks the selected rows and puts their thermo text on the clipboard, with the
    // status text of a large copy (largeCopy). False when nothing is selected or the text was not
    // written; the status area is then back.
    bool copySelection(bool &largeCopy, bool &Large, QList<qint64> *refused);
    void closeImportDialog();

    QString dbPath;
    std::unique_ptr<Connection> connection;
    std::shared_ptr<Recordset> recordset;
    QWidget *body = nullptr;
    QPointer<TDB_TextImport> importDialog;
};
