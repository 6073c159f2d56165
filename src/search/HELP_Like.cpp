#include "search/HELP_Like.h"

#include "common/text/LineEnds.h"
#include "common/frame/MainWindowServices.h"
#include "common/widgets/Prompt.h"
#include "common/frame/Twips.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QTextEdit>

namespace {

// The owner and the place of reference of the dialog; none without a main window.
QWidget *mainWindow() {
    MainWindowServices *main = MainWindowServices::instance();
    return main ? main->mainWidget() : nullptr;
}

} // namespace

// The find and filter dialogs that open the window stay on top of the other windows; the help
// stays on top too, so that it can come up above the dialog that asked for it. The main window
// owns it, so it stays above that window and goes with it.
HELP_Like::HELP_Like() : QWidget(mainWindow(), Qt::Window | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("HELP_Like"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Quorvel Help"));
    RichTextBox1 = new QTextEdit(this);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    resize(twips(8900), twips(5600));
}

void HELP_Like::load() {
    try {
        QPoint origin;
        if (QWidget *main = mainWindow())
            origin = main->frameGeometry().topLeft();
        move(origin + QPoint(twips(2100), twips(1500)));
        Globals::HelpLikeShown = true;
        // The table is aligned in columns: a fixed-pitch font and no wrapping.
        QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPointSize(11);
        RichTextBox1->setFont(font);
        RichTextBox1->setLineWrapMode(QTextEdit::NoWrap);
        RichTextBox1->setReadOnly(true);
        RichTextBox1->setPlainText(LineEnds::toLf(helpText()));
    } catch (const std::exception &e) {
        Prompt::msgBox(QString::fromLocal8Bit(e.what()) + ". Check the file.", Prompt::OKOnly,
                       Prompt::Critical, Prompt::Title);
        Globals::HelpLikeShown = false;
    }
}

QString HELP_Like::helpText() {
    const QStringList lines = {
        QStringLiteral("    The following table shows how you can use LIKE"),
        QStringLiteral("      to test expressions for different patterns"),
        QStringLiteral(" ===================================================="),
        QStringLiteral(" Kind of match        Pattern   Match"),
        QStringLiteral(" ===================================================="),
        QStringLiteral(" Any characters       *         H2O, Methane, O2-,C1H3"),
        QStringLiteral(" Simple String        HCN       HCN"),
        QStringLiteral(" Multiple characters  C*H       CH, C2H, C2H3OH, COOH"),
        QStringLiteral("                      CH*       CH3O, CH6N2, CHO+"),
        QStringLiteral("                      *CH*      OCHN2, OCHN, NCH3O"),
        QStringLiteral(" Special character    CH2[*]    CH2*"),
        QStringLiteral(" Single character     C?H       COH, C2H"),
        QStringLiteral(" Single digit         C#H       C1H, C4H"),
        QStringLiteral(" Range of characters  [C-H]     H, C, F"),
        QStringLiteral(" Out of range         [!C-H]    N, O"),
        QString::fromUtf8(" Not a digit          [!0-9]    H, C, \u201C, O, N, $"),
        QStringLiteral(" Combined             ?[F-H]#*  CH3O, CH2(NO2)2 "),
    };
    return lines.join(QStringLiteral("\r\n"));
}

HELP_Like *HELP_Like::showHelp() {
    if (loaded) {
        loaded->show();
        loaded->raise();
        loaded->activateWindow();
        return loaded;
    }
    auto *window = new HELP_Like;
    loaded = window;
    window->load();
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

HELP_Like *HELP_Like::instance() { return loaded; }

void HELP_Like::unload() {
    if (HELP_Like *window = loaded) {
        loaded = nullptr;
        window->close();
    }
}

void HELP_Like::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    RichTextBox1->setGeometry(twips(100), 0, qMax(0, width() - twips(300)), qMax(0, height() - twips(600)));
}

void HELP_Like::closeEvent(QCloseEvent *event) {
    if (loaded == this)
        loaded = nullptr;
    event->accept();
}
