#include "common/frame/ChartDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QWidget>

void Module1::UnloadChartDialogs() {
    // The dialogs live in the chart layer; here they are known by their form names.
    QList<QPointer<QWidget>> open;
    for (const char *name : {"PLOT_Setup", "PLOT_xportMe"})
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->objectName() == QLatin1String(name) && window->isVisible())
                open.append(window);
    for (const QPointer<QWidget> &window : open) {
        if (!window)
            continue;
        if (auto *dialog = qobject_cast<QDialog *>(window.data()))
            dialog->reject();
        else
            window->close();
    }
}
