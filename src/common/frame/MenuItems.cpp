#include "common/frame/MenuItems.h"

#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

QMenu *MenuItems::addMenu(QWidget *owner, const QString &name, const QString &caption) {
    QMenu *menu = nullptr;
    if (auto *bar = qobject_cast<QMenuBar *>(owner))
        menu = bar->addMenu(caption);
    else if (auto *parentMenu = qobject_cast<QMenu *>(owner))
        menu = parentMenu->addMenu(caption);
    else
        menu = new QMenu(caption, owner);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    return menu;
}

QAction *MenuItems::addItem(QMenu *menu, const QString &name, const QString &caption) {
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

QAction *MenuItems::toolbarButton(const QToolBar *toolbar, const QString &key) {
    if (!toolbar)
        return nullptr;
    for (QAction *action : toolbar->actions())
        if (action->objectName() == key)
            return action;
    return nullptr;
}
