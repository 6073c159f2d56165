/*
 * Shows the HTML user guide in a top-level window of its own, made of a text browser with Back and
 * Contents buttons. Each page path is the program folder's AssistFiles/HelpFiles/ plus the topic's
 * file name. open() checks that the file exists before it builds and shows a window. ShowHelpFile
 * first closes every visible viewer that openWindows() finds among the application's top-level
 * widgets, then opens the new one inside an error trap.
 */
#include "common/widgets/HelpViewer.h"

#include "common/state/ErrorTrap.h"
#include "common/text/ProgramFolder.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {
const QString WindowTitle = QStringLiteral("Quorvel Help");
} // namespace

const QList<HelpTopic> &HelpViewer::topics() {
    static const QList<HelpTopic> all = {HelpTopic::Contents, HelpTopic::ThermoWindow,
                                         HelpTopic::ReactionWindow, HelpTopic::TextDocuments,
                                         HelpTopic::Charts};
    return all;
}

QString HelpViewer::pageFile(HelpTopic topic) {
    switch (topic) {
    case HelpTopic::Contents:
        return QStringLiteral("QuorvelHelp.html");
    case HelpTopic::ThermoWindow:
        return QStringLiteral("ThermoWindow.html");
    case HelpTopic::ReactionWindow:
        return QStringLiteral("ReactionWindow.html");
    case HelpTopic::TextDocuments:
        return QStringLiteral("TextDocuments.html");
    case HelpTopic::Charts:
        return QStringLiteral("Charts.html");
    }
    // Reached only for a value outside the enum, which falls back to the contents page.
    return QStringLiteral("QuorvelHelp.html");
}

QString HelpViewer::folder() { return ProgramFolder::path() + QStringLiteral("/AssistFiles/HelpFiles/"); }

// A window of its own, owned by no window of the program, like the help viewer of a desktop.
HelpViewer::HelpViewer() : QWidget(nullptr, Qt::Window) {
    setObjectName(QStringLiteral("HelpViewer"));
    // Closing deletes the window, so each open() builds a new one and no closed viewer is reused.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(WindowTitle);

    BackButton = new QPushButton(QStringLiteral("Back"), this);
    BackButton->setObjectName(QStringLiteral("BackButton"));
    ContentsButton = new QPushButton(QStringLiteral("Contents"), this);
    ContentsButton->setObjectName(QStringLiteral("ContentsButton"));
    TextBrowser1 = new QTextBrowser(this);
    TextBrowser1->setObjectName(QStringLiteral("TextBrowser1"));
    // Links are followed inside the browser itself and are never handed to the desktop.
    TextBrowser1->setOpenExternalLinks(false);
    TextBrowser1->setOpenLinks(true);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BackButton);
    buttons->addWidget(ContentsButton);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(TextBrowser1);

    // Back starts disabled and is enabled only while the browser has history to go back to.
    BackButton->setEnabled(false);
    connect(TextBrowser1, &QTextBrowser::backwardAvailable, BackButton, &QPushButton::setEnabled);
    connect(BackButton, &QPushButton::clicked, TextBrowser1, &QTextBrowser::backward);
    connect(ContentsButton, &QPushButton::clicked, this, [this] {
        TextBrowser1->setSource(QUrl::fromLocalFile(folder() + pageFile(HelpTopic::Contents)));
    });
}

HelpViewer *HelpViewer::open(HelpTopic topic) {
    const QString path = folder() + pageFile(topic);
    // The check comes before any window is made, so a missing page leaves nothing on screen.
    if (!QFileInfo(path).isFile())
        throw QuorvelError(QStringLiteral("The help file '%1' cannot be found.").arg(path));
    auto *window = new HelpViewer;
    // Lets relative links and images in the pages resolve against the help folder.
    window->TextBrowser1->setSearchPaths({folder()});
    window->TextBrowser1->setSource(QUrl::fromLocalFile(path));
    window->showMaximized();
    window->raise();
    window->activateWindow();
    return window;
}

QList<HelpViewer *> HelpViewer::openWindows() {
    QList<HelpViewer *> windows;
    // Only visible viewers count, so a closed one that awaits deletion is skipped.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *viewer = qobject_cast<HelpViewer *>(widget); viewer && viewer->isVisible())
            windows.append(viewer);
    return windows;
}

QString HelpViewer::pageTitle() const { return TextBrowser1->documentTitle(); }

void SOL_Module::ShowHelpFile(HelpTopic topic) {
    ErrorTrap::run("HELP#118 ", [topic] {
        // Closing first keeps at most one guide window open.
        CloseHelpWindow();
        HelpViewer::open(topic);
    });
}

void SOL_Module::CloseHelpWindow() {
    for (HelpViewer *viewer : HelpViewer::openWindows())
        ErrorTrap::skip([viewer] { viewer->close(); });
}
