#pragma once
// What document windows and tool dialogs need of the main window: its document area, toolbars,
// status area and a few of its commands. The main window implements it and registers itself, so
// that the windows never include a header of the shell.

#include <QList>
#include <QString>
#include <QWidget>

class QAction;
class QLabel;
class QMdiArea;
class QProgressBar;
class QToolBar;

class MainWindowServices {
public:
    // The toolbar kinds of ShowToolbarSet.
    enum Toolbar { ThermoBar = 1, ChartBar = 2, ReactionBar = 4, TextBar = 5 };
    // File > THERMO Database, in every File menu.
    enum class ThermoCommand { Show, Connect, New };

    virtual ~MainWindowServices();
    // The main window of the run; null before it is made and after it is gone.
    static MainWindowServices *instance();

    // Owner and position of the tool dialogs.
    virtual QWidget *mainWidget() const = 0;
    // The document area.
    virtual QMdiArea *mdiArea() const = 0;
    // The toolbar of a kind (1, 2, 4, 5); null for any other kind.
    virtual QToolBar *toolbar(int kind) const = 0;
    // The button of the main window's toolbar of a kind by its key; null without a main window,
    // toolbar or key.
    static QAction *toolbarButton(int kind, const QString &key);

    // The status area and its parts: the message slots 0..2 (null for any other index), the tag
    // that shows the slot's text, the blank that stands for the empty status, the progress bar.
    virtual QWidget *statusArea() const = 0;
    virtual QLabel *statusSlot(int index) const = 0;
    virtual QLabel *statusTag() const = 0;
    virtual QLabel *statusBlank() const = 0;
    virtual QProgressBar *progressBar() const = 0;

    // The orderly exit runs once the caller has finished.
    virtual void requestExit() = 0;
    // Opens the file at path in the window of its kind; an empty path asks with the Open dialog.
    virtual void openDocument(const QString &path) = 0;
    // File > New > Reaction Database: asks for the file, makes it from the empty template and shows
    // it in a new reaction window.
    virtual void newReactionDatabase() = 0;
    // Raises window (a document window, its frame or a window of its own) a moment later. Windows
    // are told apart by object: two may well share a caption.
    virtual void ZordTimer(QWidget *window) = 0;
    // Arranges the document windows: 0 cascade, 1 tile horizontally, 2 tile vertically, 3 icons.
    virtual void ArrangeChildren(int mode) = 0;
    // File > THERMO Database > Show, Connect, New.
    virtual void runThermoCommand(ThermoCommand command) = 0;
    // Opens the solver run dialog on the solver file at path a moment later.
    virtual void Timer3Run(const QString &path) = 0;
    // The results of the solver file at path in the result window (and the file as a text
    // document when openAsText); the reason in a message when they cannot be shown.
    virtual void showSolverOutput(const QString &path, bool openAsText) = 0;
    // Closes the result window when it is open.
    virtual void unloadResultWindow() = 0;

    // The widget of the active document window, or null.
    QWidget *activeDocumentWidget() const;
    // The widgets of the document windows, in the order their frames were made; none without a
    // main window.
    static QList<QWidget *> documentWidgets();
    // The document windows of a window class, in the order they were made.
    template <class T> static QList<T *> documentWindows() {
        QList<T *> windows;
        for (QWidget *widget : documentWidgets())
            if (auto *window = qobject_cast<T *>(widget))
                windows.append(window);
        return windows;
    }
    // A THERMO window or a reaction window is open in the document area.
    static bool databaseWindowOpen();
    // The active document window as a window class or an interface it declares; null when there
    // is none or it is of another kind.
    template <class T> static T *active() {
        MainWindowServices *main = instance();
        return main ? qobject_cast<T *>(main->activeDocumentWidget()) : nullptr;
    }

protected:
    // The main window registers itself when it is made and unregisters when it goes.
    static void setInstance(MainWindowServices *main);
};
