#pragma once
// Menus, menu items and controls named as the windows name them, so that commands, tests and
// the enabled-state rules find them by objectName.

#include <QString>

class QAction;
class QMenu;
class QToolBar;
class QWidget;

namespace MenuItems {

// A menu on a menu bar, inside a menu, or a free pop-up menu owned by owner; the menu and its
// menu action both carry the name.
QMenu *addMenu(QWidget *owner, const QString &name, const QString &caption);
QAction *addItem(QMenu *menu, const QString &name, const QString &caption);
// The button of a toolbar by its key; null when the toolbar or the key is missing.
QAction *toolbarButton(const QToolBar *toolbar, const QString &key);

} // namespace MenuItems

// Gives a newly made control its name and hands it back, for one-line control construction.
template <class T> T *named(T *widget, const QString &name) {
    widget->setObjectName(name);
    return widget;
}
template <class T> T *named(T *widget, const char *name) { return named(widget, QString::fromLatin1(name)); }
