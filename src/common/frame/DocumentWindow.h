#pragma once
// The base of the document windows (the THERMO window, the text windows): the frame in the main
// window's document area, the menus the main menu bar shows while the window is active, the
// Window menu with its list of open windows, activation and the unload as the exit runs it.

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>
#include <array>
#include <span>

class QAction;
class QCloseEvent;
class QMdiSubWindow;
class QMenu;
class QTimer;
class QToolBar;

class DocumentWindow : public QWidget {
    Q_OBJECT
public:
    // toolbarKind: MainWindowServices::Toolbar of the window's kind; the frame is sized to the
    // document area within [smallestFrame, largestFrame].
    DocumentWindow(int toolbarKind, QSize largestFrame, QSize smallestFrame = {}, QWidget *parent = nullptr);

    // Frame. Without a main window the window stands alone and deletes itself on close; false
    // then.
    bool placeInDocumentArea(); // frame objectName = objectName() + "Frame"
    QMdiSubWindow *subWindow() const;
    void setCaption(const QString &caption); // window and frame title
    void showAndActivate();
    // Restored, shown, raised, activated and given the focus.
    void bringForward();
    // unload(frame or this window).
    bool unloadWindow();
    // Closes a window as the exit does; false when the window cancelled its close (it refused
    // the close or set UnloadCancel). A run-time error in its close handler counts as closed.
    static bool unload(QWidget *window);

    // Window events; the subclasses override the ones they have.
    virtual void Form_Activate() {}
    virtual void Form_Deactivate() {}
    virtual void Form_Unload(bool &cancel) { cancel = false; }

    // Item or (sub)menu action by name, or null.
    QAction *item(const QString &name) const;
    // The menus the main menu bar shows while this window is active.
    const QList<QAction *> &barMenus() const;
    // The Window menu (WINDOWLIST), or null.
    QMenu *windowMenu() const;
    // The main window's toolbar of this window's kind, or null.
    QToolBar *toolbar() const;

protected:
    // A menu of the bar: a free menu owned by this window.
    QMenu *addBarMenu(const char *name, const QString &caption);
    QMenu *addSubMenu(QMenu *parent, const char *name, const QString &caption);
    // A pop-up menu, never on the bar.
    QMenu *addPopupMenu(const char *name, const QString &caption);
    // A shortcut works only while the focus is in this window: the main window and other
    // children have items with the same keys.
    QAction *addItem(QMenu *menu, const char *name, const QString &caption, const QKeySequence &shortcut = {});
    struct Arrangement {
        const char *name;
        const char *caption;
        int mode;
        const char *errorCode;
    };
    // The Window menu: the four arrangements, then the open windows.
    QMenu *addWindowMenu(const char *name, const QString &caption, const std::array<Arrangement, 4> &arrangements);
    // Enabled when asked and the command is built.
    void setItemEnabled(const char *name, bool enabled);
    // The same for a button of toolbar(); the owner is the toolbar's objectName.
    void setButtonEnabled(const char *key, bool enabled);
    // The save question of a window that closes with unsaved changes: the window is restored,
    // shown and focusWidget given the focus; the running timers of the window stop while the
    // question (Yes, No, Cancel) is open. Cancel starts them again, shows the window's toolbar
    // again and sets UnloadCancel. Returns the answer.
    int askToSaveChanges(const QString &question, QWidget *focusWidget, std::span<QTimer *const> timers);
    void closeEvent(QCloseEvent *event) override;

private:
    // Null is ignored (only the main window lost the focus); this window's frame activates it
    // once; another frame while it is active deactivates it.
    void subWindowActivated(QMdiSubWindow *window);
    // The open windows after the arrangements, before the Window menu shows.
    void fillWindowList();
    QAction *remember(const char *name, QAction *action);

    int kind;
    QSize largest;
    QSize smallest;
    QHash<QString, QAction *> items;
    QList<QAction *> menus;
    QMenu *windowList = nullptr;
    QPointer<QMdiSubWindow> frame;
    bool active = false;
};
