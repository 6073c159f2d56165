#include "search/ToolDialog.h"

#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "common/frame/MainWindowServices.h"
#include "common/frame/Twips.h"
#include "search/HELP_Like.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>

namespace {

// The owner and the place of reference of the dialog; none without a main window.
QWidget *mainWindow() {
    MainWindowServices *main = MainWindowServices::instance();
    return main ? main->mainWidget() : nullptr;
}

} // namespace

ToolDialog::ToolDialog(const char *formName, int widthTwips, int heightTwips)
    : QDialog(mainWindow(), Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName(QString::fromLatin1(formName));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setFixedSize(twips(widthTwips), twips(heightTwips));
    place();
}

void ToolDialog::place() {
    QPoint origin;
    if (QWidget *main = mainWindow())
        origin = main->frameGeometry().topLeft();
    move(origin + QPoint(twips(2100), twips(1500)));
}

void ToolDialog::addDirections(QComboBox *search) {
    search->addItems({QStringLiteral("Down"), QStringLiteral("Up"), QStringLiteral("All")});
    search->setCurrentIndex(2);
}

void ToolDialog::keepPatternFilled(QLineEdit *pattern) {
    connect(pattern, &QLineEdit::textChanged, this, [pattern](const QString &text) {
        if (text.isEmpty())
            pattern->setText(QStringLiteral("*"));
    });
}

void ToolDialog::showPatternHelp(const char *code) {
    ErrorTrap::run(code, [] {
        HELP_Like::showHelp();
        if (!Globals::HelpLikeShown)
            HELP_Like::unload();
    });
}

void ToolDialog::acceptClose(QCloseEvent *event) {
    if (closesPatternHelp)
        HELP_Like::unload();
    event->accept();
}
