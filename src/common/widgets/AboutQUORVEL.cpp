/*
 * Builds the about dialog: a read-only box with aboutText, a licence button and a close button,
 * sized and placed in twips. showModal makes the dialog on the stack over the main window and runs
 * it through Prompt::exec, so it is dropped once exec returns.
 */
#include "common/widgets/AboutQUORVEL.h"

#include "common/widgets/LicenseAgre.h"
#include "common/text/LineEnds.h"
#include "common/frame/MainWindowServices.h"
#include "common/widgets/Prompt.h"
#include "common/frame/Twips.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Null without main window services; the dialog then has no owner and is not moved.
QWidget *mainWindow() {
    MainWindowServices *main = MainWindowServices::instance();
    return main ? main->mainWidget() : nullptr;
}

} // namespace

AboutQUORVEL::AboutQUORVEL(QWidget *owner) : QDialog(owner) {
    setObjectName(QStringLiteral("AboutQUORVEL"));
    setWindowTitle(QStringLiteral("About Quorvel"));
    RichTextBox1 = new QTextEdit(this);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    RichTextBox1->setReadOnly(true);
    // The text is joined with CR LF; the box is given it with LF line ends.
    RichTextBox1->setPlainText(LineEnds::toLf(aboutText()));
    Command2 = new QPushButton(QStringLiteral("License Agreement"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command1 = new QPushButton(QStringLiteral("Close"), this);
    Command1->setObjectName(QStringLiteral("Command1"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Command2);
    buttons->addStretch();
    buttons->addWidget(Command1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(RichTextBox1);
    layout->addLayout(buttons);
    resize(twips(6600), twips(3600));
    if (owner)
        move(owner->frameGeometry().topLeft() + QPoint(twips(2000), twips(1500)));

    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    // The licence window is owned by this dialog and lives only while Prompt::exec runs.
    connect(Command2, &QPushButton::clicked, this, [this] {
        LicenseAgre licence(this);
        Prompt::exec(&licence);
    });
}

QString AboutQUORVEL::aboutText() {
    return QStringList{
        QString(),
        QStringLiteral("QUORVEL-I Version 1.0 for Linux"),
        QString(),
        QStringLiteral("Made by the QUORVEL developers: a workbench for the chemical kinetics of "
                       "gas-phase reactions."),
        QString(),
        QStringLiteral("Questions, suggestions and reports of faults are welcome."),
        QStringLiteral("Please send them to the QUORVEL developers through the project's issue "
                       "tracker.")}
        .join(QStringLiteral("\r\n"));
}

void AboutQUORVEL::showModal() {
    AboutQUORVEL window(mainWindow());
    Prompt::exec(&window);
}
