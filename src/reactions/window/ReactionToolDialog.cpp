/*
 * Finds the reaction window that the reaction find and filter dialogs act on by asking
 * MainWindowServices for the active document widget.
 */
#include "reactions/window/ReactionToolDialog.h"

#include "common/state/ErrorTrap.h"
#include "common/frame/MainWindowServices.h"
#include "reactions/window/ReactionWindowProtocol.h"

namespace {

QWidget *activeChild() {
    MainWindowServices *main = MainWindowServices::instance();
    return main ? main->activeDocumentWidget() : nullptr;
}

} // namespace

ReactionWindowProtocol *ReactionToolDialog::activeReactionWindow() {
    return MainWindowServices::active<ReactionWindowProtocol>();
}

bool ReactionToolDialog::activeChildIsRDB() {
    QWidget *child = activeChild();
    // The child counts as RDB only when its object name is exactly "RDB".
    return child && child->objectName() == u"RDB";
}

// A missing child is checked first and raises the "not set" error; a child that is not a reaction
// window raises the "doesn't support" error.
ReactionWindowProtocol &ReactionToolDialog::activeTarget() {
    if (!activeChild())
        throw QuorvelError(QStringLiteral("Object variable or With block variable not set"));
    ReactionWindowProtocol *window = activeReactionWindow();
    if (!window)
        throw QuorvelError(QStringLiteral("Object doesn't support this property or method"));
    return *window;
}
