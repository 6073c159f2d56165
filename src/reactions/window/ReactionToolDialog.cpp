#include "reactions/window/ReactionToolDialog.h"

#include "common/ErrorTrap.h"
#include "common/MainWindowServices.h"
#include "common/Twips.h"
#include "reactions/window/ReactionWindowProtocol.h"

namespace {

// The owner and the place of reference of the dialog; none without a main window.
QWidget *mainWindow() {
    MainWindowServices *main = MainWindowServices::instance();
    return main ? main->mainWidget() : nullptr;
}

QWidget *activeChild() {
    MainWindowServices *main = MainWindowServices::instance();
    return main ? main->activeDocumentWidget() : nullptr;
}

} // namespace

ReactionToolDialog::ReactionToolDialog(const char *formName, int widthTwips, int heightTwips)
    : QDialog(mainWindow(), Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName(QString::fromLatin1(formName));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setFixedSize(twips(widthTwips), twips(heightTwips));
    place();
}

void ReactionToolDialog::place() {
    QPoint origin;
    if (QWidget *main = mainWindow())
        origin = main->frameGeometry().topLeft();
    move(origin + QPoint(twips(2100), twips(1500)));
}

ReactionWindowProtocol *ReactionToolDialog::activeReactionWindow() {
    return MainWindowServices::active<ReactionWindowProtocol>();
}

bool ReactionToolDialog::activeChildIsRDB() {
    QWidget *child = activeChild();
    return child && child->objectName() == u"RDB";
}

ReactionWindowProtocol &ReactionToolDialog::activeTarget() {
    if (!activeChild())
        throw QuorvelError(QStringLiteral("Object variable or With block variable not set"));
    ReactionWindowProtocol *window = activeReactionWindow();
    if (!window)
        throw QuorvelError(QStringLiteral("Object doesn't support this property or method"));
    return *window;
}
