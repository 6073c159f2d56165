#include "search/ReactionDialogs.h"

#include "common/state/ErrorTrap.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

void ReactionDialogs::unloadByFormName(const QString &formName) {
    // Closing one window may close others (a dialog closes its pattern help), so the list is
    // guarded rather than trusted.
    QList<QPointer<QWidget>> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == formName)
            windows.append(widget);
    }
    for (const QPointer<QWidget> &widget : windows) {
        if (widget && widget->isVisible())
            widget->close();
    }
}

void Module1::UnloadReactionDialogs(const QString &keep) {
    static const char *const dialogs[] = {"RDB_InputForm", "RDB_Find",  "RDB_SelSp",
                                          "RDB_Species",   "RDB_Refer", "RDB_ByElements"};
    ErrorTrap::run("Mod1#014. ", [&] {
        for (const char *dialog : dialogs) {
            if (keep != QLatin1String(dialog))
                ReactionDialogs::unloadByFormName(QLatin1String(dialog));
        }
    });
}
