#include "common/frame/MainWindowServices.h"

#include "common/frame/MenuItems.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace {
MainWindowServices *theMainWindow = nullptr;
} // namespace

MainWindowServices::~MainWindowServices() {
    if (theMainWindow == this)
        theMainWindow = nullptr;
}

MainWindowServices *MainWindowServices::instance() { return theMainWindow; }

void MainWindowServices::setInstance(MainWindowServices *main) { theMainWindow = main; }

QAction *MainWindowServices::toolbarButton(int kind, const QString &key) {
    MainWindowServices *main = instance();
    return main ? MenuItems::toolbarButton(main->toolbar(kind), key) : nullptr;
}

QWidget *MainWindowServices::activeDocumentWidget() const {
    QMdiArea *area = mdiArea();
    QMdiSubWindow *window = area ? area->currentSubWindow() : nullptr;
    return window ? window->widget() : nullptr;
}

QList<QWidget *> MainWindowServices::documentWidgets() {
    QList<QWidget *> widgets;
    MainWindowServices *main = instance();
    QMdiArea *area = main ? main->mdiArea() : nullptr;
    if (!area)
        return widgets;
    for (QMdiSubWindow *frame : area->subWindowList(QMdiArea::CreationOrder))
        if (QWidget *widget = frame->widget())
            widgets.append(widget);
    return widgets;
}

bool MainWindowServices::databaseWindowOpen() {
    for (const QWidget *widget : documentWidgets()) {
        const QString name = widget->objectName().trimmed().toUpper();
        if (name == QLatin1String("TDB") || name == QLatin1String("RDB"))
            return true;
    }
    return false;
}
