#pragma once
// The text document window: one plain or rich text document in the editor RichTextBox1, with its
// own menu bar, snapshot undo and redo, find and replace, and the main window's text toolbar
// Toolbar5. Any number of these windows can be open. In solver-file mode the editor is
// read-only and tinted.
//
// Items whose commands belong to parts of the program not built yet (printing and page setup,
// the reaction window, the solver result window, the help viewer and the about window) stay
// disabled.

#include <QHash>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>
#include <array>

class clsUndo;
class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QMenuBar;
class QTextEdit;

class RES_ShowFile : public QWidget {
    Q_OBJECT
public:
    explicit RES_ShowFile(QWidget *parent = nullptr);
    ~RES_ShowFile() override;

    // The text window of the main window's active child, or null.
    static RES_ShowFile *active();

    // Puts the window into the document area, hidden until shown; activation of its frame runs
    // the window's Activate.
    void placeIn(QMdiArea *area);
    QMdiSubWindow *subWindow() const { return frame.data(); }
    // Shows the window and makes it the active child.
    void showAndActivate();
    // Closes the window through its Unload; false when the close was cancelled.
    bool unloadWindow();

    // --- Window events ---------------------------------------------------------------------
    void Form_Load();
    void Form_Activate();
    void Form_Unload(bool &cancel);
    void ResActiv();

    // --- Members other windows and dialogs call ---------------------------------------------
    void ResBBFalse() { OutputOpen = false; }
    bool GetIsSolFile() const { return IsSolFile; }
    void IsSolferFile(bool flag);
    QString GetPathRE() const { return ResPath; }
    void TEXT_COPY();
    void TEXT_CUT();
    void Rich_Undo();
    void Rich_Redo();
    void FinfTxSol();
    void ClipInRich(bool selectPasted);
    void SAVEAS(bool &cancelled);
    void SVTXT(bool &cancelled);
    void FntSize(long size);
    bool SelZxBB() const;
    void Find_Rich(const QString &findText, int options, bool showEnd);
    void Replace_Rich(const QString &replaceText);
    void Replace_ALL(const QString &findText, const QString &replaceText, int options);
    void SolMenu(bool solver);
    void EnabThermoFunc();
    void TxShowBar();

    // --- Opening and saving -----------------------------------------------------------------
    void OPEN_Rich(const QString &path, bool &failed);
    void NewPath(bool &cancelled, QString &path);

    // --- Menu commands ------------------------------------------------------------------------
    void EditDelete();
    void SelectAll();
    void DateTime();
    void WordWrap();
    void SetTextSize(long size);

    // The editor's right margin in twips: 0 wraps at the window edge.
    void setRightMargin(long twipsValue);
    long rightMargin() const { return ResRightMargin; }

    // A menu item (or submenu) of the window by name, or null.
    QAction *item(const QString &name) const;
    // A button of the main window's Toolbar5 by key, or null.
    static QAction *button(const QString &key);
    // Items whose commands belong to parts of the program not built yet.
    static bool isAvailable(const QString &name);

    // --- Window state -------------------------------------------------------------------------
    bool ResMustSave = false;
    long FindPos = 0;
    bool IsSolTmp = false;
    bool IsSolFile = false;
    QString ResPath;
    QString ResName;
    long ResRightMargin = 0;
    long ResFntSize = 0;
    long LoadErrNum = 0;
    std::array<int, 41> NoEditKeys{};
    long FindStart = 0;
    long ResKind = 1;
    long PasteStart = 0;
    bool CtrlDown = false;
    bool OutputOpen = false;
    clsUndo *Undo = nullptr;

    // --- Controls -------------------------------------------------------------------------------
    QTextEdit *RichTextBox1 = nullptr;
    QTextEdit *RichTextBox2 = nullptr;
    QMenuBar *MenuBar = nullptr;
    QMenu *POP = nullptr;
    QMenu *WINDOWLIST = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void buildMenus();
    QMenu *addMenu(QWidget *owner, const char *name, const QString &caption);
    QAction *addItem(QMenu *menu, const char *name, const QString &caption);
    void setItemEnabled(const char *name, bool enabled);
    static void setButtonEnabled(const char *key, bool enabled);
    void fillWindowList();
    void subWindowActivated(QMdiSubWindow *window);
    void selChange();
    void keyDown(int keyCode, Qt::KeyboardModifiers shift);
    void keyUp(int keyCode);
    void Undo_StateChanged();
    void saveTo(const QString &path, bool richText);
    void setCaption(const QString &caption);

    QHash<QString, QAction *> items;
    QPointer<QMdiSubWindow> frame;
    bool activeNow = false;
};
