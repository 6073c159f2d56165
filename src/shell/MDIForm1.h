#pragma once
// The multiple-document main window: menus, the toolbar strip, the status area, the start of
// the program and its orderly exit.

#include "common/frame/MainWindowServices.h"

#include <QColor>
#include <QMainWindow>
#include <QPointer>
#include <array>

class ChartTextEditor;
class Help1;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QProgressBar;
class QTimer;
class QToolBar;
class Title;

class MDIForm1 : public QMainWindow, public MainWindowServices {
    Q_OBJECT
public:
    explicit MDIForm1(QWidget *parent = nullptr);
    ~MDIForm1() override;

    // The one main window of the run, or null before it is made and after it is gone.
    static MDIForm1 *instance();
    // The load of the window: frame, timers, settings, number-format check, then the splash.
    void load();

    // The paper number of PageSetUp(4) for a printer's page size: 9 for A4, else 1 (Letter).
    static int paperCode(int pageSizeId);

    // Start values of the program-wide variables.
    void MDILoadConstants();
    // Reads "OPTIONS.txt"; failed is true after a read failure.
    // note: the message about constants of the file that gave way to their standard values.
    void OptionOpen(bool &failed, QString *note = nullptr, QString *fault = nullptr);
    // The main start (reload false, from the splash) or the options dialog's re-apply (true).
    void MDILoad(bool reload);

    // Raises the window captioned caption (any letter case) 300 ms later.
    void ZordTimer(QWidget *window) override;
    // Opens the solver run dialog on path 500 ms later.
    void Timer3Run(const QString &path) override;
    void showSolverOutput(const QString &path, bool openAsText) override;
    void unloadResultWindow() override;
    // Arranges the child windows: 0 cascade, 1 tile horizontally, 2 tile vertically, 3 icons.
    void ArrangeChildren(int mode) override;
    // The start-up opening and closing of a reaction window on a scratch copy of the empty
    // reaction template "TMP_QUORVELRDB.mdb", which is removed again.
    void FirstClose();

    // Enables Timer2: the orderly exit runs once the caller has finished.
    void requestExit() override;
    bool exitRunning() const { return exiting; }

    QMdiArea *mdiArea() const override { return area; }

    // The rest of what the windows need of the main window.
    QWidget *mainWidget() const override { return const_cast<MDIForm1 *>(this); }
    QToolBar *toolbar(int kind) const override;
    QWidget *statusArea() const override { return Picture2; }
    QLabel *statusSlot(int index) const override;
    QLabel *statusTag() const override { return Label3; }
    QLabel *statusBlank() const override { return Label2; }
    QProgressBar *progressBar() const override { return ProgressBar1; }
    void openDocument(const QString &path) override;
    void newReactionDatabase() override;
    void runThermoCommand(ThermoCommand command) override;
    // The splash while it is open, the number-format help window while it is open.
    Title *splash() const;
    Help1 *numberFormatHelp() const;
    // The back colour the window shows (MainBackColor as applied).
    QColor backColor() const;
    // Applies a Windows colour value (red in the lowest byte); false when it is no colour.
    bool applyBackColor(long value);

    // Form-level state
    QString NumFormatMsg;
    bool ExitReady = false;
    QString SolverFilePath;
    QPointer<QWidget> RaiseTarget;

    // Controls other windows and the shared services address
    QMenu *fileMenu = nullptr; // "File" (FILE)
    QWidget *Picture1 = nullptr;
    QToolBar *Toolbar1 = nullptr;
    QToolBar *Toolbar2 = nullptr;
    QToolBar *Toolbar4 = nullptr;
    QToolBar *Toolbar5 = nullptr;
    // Text8, RichTextBox6 and Command3 on the toolbar row.
    ChartTextEditor *chartTextEditor = nullptr;
    QWidget *Picture2 = nullptr;
    std::array<QLabel *, 3> Label1{};
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;
    QTimer *Timer3 = nullptr;
    QTimer *Timer4 = nullptr;

signals:
    // The exit has unloaded every window and deleted the temporary files: the program ends.
    void programEnded();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildMenus();
    void buildToolbars();
    void buildStatusArea();
    void layOutStatusArea();
    void reportNumberFormat(); // Timer1
    void runExit();            // Timer2
    void openSolverDialog();   // Timer3
    void raiseTarget();        // Timer4
    void deleteTemporaryFiles();
    QList<QPointer<QWidget>> loadedWindows() const;
    // The menu bar shows the menus of the current child window, or ours while no child with
    // menus of its own is current.
    void showChildMenus(QMdiSubWindow *activated);
    // A child frame is gone: the bar is checked again once the area has let go of it.
    void childFrameGone();

    QMdiArea *area = nullptr;
    // File, Settings, Help: the bar's menus while no child window brings its own.
    QList<QAction *> ownMenus;
    bool exiting = false;
    // Top-level windows of their own, so that their controls' names do not mix with ours.
    QPointer<Title> splashWindow;
    QPointer<Help1> helpWindow;
};
