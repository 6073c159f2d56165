#pragma once
// The user guide: HTML pages in AssistFiles/HelpFiles, shown in one window titled "Quorvel Help"
// that no window of the program owns. Each window opens it on the page about itself (F1 and
// Help > User Guide); the pages link to each other and to the contents page. Opening the guide
// closes an open guide window first, so there is never more than one. The exit closes it too.

#include <QList>
#include <QString>
#include <QWidget>

class QPushButton;
class QTextBrowser;

// The pages the windows open; every one of them is a file in HelpFiles.
enum class HelpTopic { Contents, ThermoWindow, ReactionWindow, TextDocuments, Charts };

class HelpViewer : public QWidget {
    Q_OBJECT
public:
    // Every topic the windows open, in the order of the contents page.
    static const QList<HelpTopic> &topics();
    // The page file of a topic in HelpFiles ("ReactionWindow.html").
    static QString pageFile(HelpTopic topic);
    // AssistFiles/HelpFiles/ of the program folder, with a trailing slash.
    static QString folder();

    // A new window on the page of topic, shown maximized. Raises QuorvelError naming the file
    // when the page is missing; nothing is shown then.
    static HelpViewer *open(HelpTopic topic);
    // The open guide windows (at most one when every opening goes through ShowHelpFile).
    static QList<HelpViewer *> openWindows();

    // The <title> of the page shown.
    QString pageTitle() const;

    QTextBrowser *TextBrowser1 = nullptr;
    QPushButton *BackButton = nullptr;
    QPushButton *ContentsButton = nullptr;

private:
    HelpViewer();
};

namespace SOL_Module {

// Closes an open guide window, then opens the guide on topic. A missing page is reported in the
// warning box ("HELP#118 ").
void ShowHelpFile(HelpTopic topic = HelpTopic::Contents);

// Closes the open guide windows; nothing happens when there is none. Errors are ignored.
void CloseHelpWindow();

} // namespace SOL_Module
