/*
 * Keeps a process-wide pointer to the one main window, set through setInstance. The static helpers
 * return null while that pointer is unset.
 */
#include "common/MainWindowServices.h"

#include "common/MenuItems.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace {
MainWindowServices *theMainWindow = nullptr;
} // namespace

MainWindowServices::~MainWindowServices() {
    // The pointer is cleared only if it still refers to this object, so destroying an older
    // instance leaves a newer one registered.
    if (theMainWindow == this)
        theMainWindow = nullptr;
}

MainWindowServices *MainWindowServices::instance() { return theMainWindow; }

void MainWindowServices::setInstance(MainWindowServices *main) { theMainWindow = main; }

QAction *MainWindowServices::toolbarButton(int kind, const QString &key) {
    MainWindowServices *main = instance();
    // Null when no main window is registered.
    return main ? MenuItems::toolbarButton(main->toolbar(kind), key) : nullptr;
}

QWidget *MainWindowServices::activeDocumentWidget() const {
    QMdiArea *area = mdiArea();
    // Null when there is no document area or no current child window.
    QMdiSubWindow *window = area ? area->currentSubWindow() : nullptr;
    return window ? window->widget() : nullptr;
}
