/*
 * Shows the frameless start-up window and runs the start-up checks of the assist files. The
 * constructor sizes and places the window, sets AppFolder and AssistPath, builds the text and
 * progress bar, and starts Timer1, Timer2 and Timer5. Timer2 runs TitleLoad once; its checks go in
 * a fixed order, and the first failure sets FatalStop and asks for the program's end. When every
 * check passes, ChecksDone lets Timer1 close the window, and closeEvent then loads and shows the
 * main window. Timer5 and Timer3 drive the progress bar, sharing ProgressPos.
 */
#include "shell/Title.h"

#include "common/state/ErrorTrap.h"
#include "common/text/FileUtilities.h"
#include "common/widgets/FormFit.h"
#include "common/widgets/InputFiles.h"
#include "common/state/Globals.h"
#include "common/text/LineEnds.h"
#include "common/widgets/MousePointer.h"
#include "common/text/ProgramFolder.h"
#include "common/widgets/Prompt.h"
#include "common/state/REP_Module4.h"
#include "common/state/Timers.h"
#include "common/frame/ToolbarAndStatus.h"
#include "common/frame/Twips.h"
#include "shell/MDIForm1.h"
#include "shell/ThermoPathFile.h"

#include <QCloseEvent>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QProgressBar>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>
#include <cmath>

namespace {

const QString Crlf = QStringLiteral("\r\n");

QString repeat(const QString &text, int times) {
    QString result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

} // namespace

Title::Title(QWidget *mainWindow) : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Title"));
    // The design places its controls; texts wider in the user's font widen them.
    FormFit::fitOnShow(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // The pointer goes back to normal only on closeEvent's path that starts the main window.
    MousePointer::busy();

    // CursorFiles_Check loads each picture into this hidden label; it is never shown.
    Picture2 = new QLabel(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->hide();

    const double heightTwips = 5920;
    // Height 5920 twips, width 5920 / 0.65 ≈ 9107.7 twips.
    const double widthTwips = heightTwips / 0.65;
    resize(twips(widthTwips), twips(heightTwips));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(150, 70, 20));
    setPalette(colours);
    if (mainWindow) {
        const QRect main = mainWindow->frameGeometry();
        // Centred across the main window and a third of the way down it: a main window 1200 wide
        // with this one 600 wide puts the left edge 300 in.
        move(main.left() + (main.width() - width()) / 2, main.top() + (main.height() - height()) / 3);
        // Kept above the main window without being one of its children.
        winId();
        if (windowHandle() && mainWindow->windowHandle())
            windowHandle()->setTransientParent(mainWindow->windowHandle());
    }

    FatalStop = false;
    Globals::AppFolder = ProgramFolder::path();
    // Every check in TitleLoad builds its file paths from AssistPath, so it must be set before
    // Timer2 can fire.
    Globals::AssistPath = Globals::AppFolder + QStringLiteral("/AssistFiles/");
    ProgressPos = 0;

    RichTextBox1 = new QTextEdit(this);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    RichTextBox1->setReadOnly(true);
    RichTextBox1->setFrameShape(QFrame::NoFrame);
    RichTextBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // Labs needs RichTextBox1 already created.
    Labs();

    Timer1 = Timers::make(this, "Timer1", 7500);
    Timer2 = Timers::make(this, "Timer2", 600);
    Timer3 = Timers::make(this, "Timer3", 20);
    Timer5 = Timers::make(this, "Timer5", 2500);
    // Repeats until TitleLoad has set ChecksDone; a failing check stops this timer through
    // TaimerEn(false) instead.
    connect(Timer1, &QTimer::timeout, this, [this] {
        if (ChecksDone) {
            Timer1->stop();
            close();
        }
    });
    connect(Timer2, &QTimer::timeout, this, [this] {
        // Stopped before TitleLoad runs, so a message box that keeps the event loop running cannot
        // start the checks a second time.
        Timer2->stop();
        ErrorTrap::run("28#006. ", [this] { TitleLoad(); });
    });
    // Each Timer5 timeout starts the bar again from 0.
    connect(Timer5, &QTimer::timeout, this, [this] {
        Timer3->start();
        ProgressPos = 0;
    });
    connect(Timer3, &QTimer::timeout, this, [this] {
        // Rises by 3 and holds at 100, which takes 34 ticks from 0; repaint draws each step at
        // once.
        ProgressPos = std::min(ProgressPos + 3, 100);
        ProgressBar1->setValue(ProgressPos);
        ProgressBar1->repaint();
    });
    // Timer3 is left out; the first Timer5 timeout starts it.
    TaimerEn(true);
    raise();

    const int barHeight = twips(130);
    const int barWidth = width() * 8 / 10;
    // The bar is 80% of the window wide, centred, 130 twips high and 90 twips above the bottom
    // edge.
    ProgressBar1->setGeometry((width() - barWidth) / 2, height() - barHeight - twips(90), barWidth,
                              barHeight);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
}

void Title::Labs() {
    // margin = lround(296) = 296 twips and width = lround(9107.7) = 9108 twips. The text box is
    // 8516 × 5328 twips.
    const int margin = static_cast<int>(std::lround(0.05 * 5920));
    const int heightTwips = 5920;
    const int widthTwips = static_cast<int>(std::lround(heightTwips / 0.65));
    RichTextBox1->setGeometry(twips(margin), twips(margin), twips(widthTwips - 2 * margin),
                              twips(heightTwips - 2 * margin));
    QPalette colours = RichTextBox1->palette();
    colours.setColor(QPalette::Base, QColor(220, 220, 220));
    RichTextBox1->setPalette(colours);

    const QString name = QStringLiteral("QUORVEL-I");
    const QString subtitle = QStringLiteral("Program for Chemical Kinetics of Gas Phase Reactions");
    // Blank lines are written as runs of CR LF: 2 before the name, 3 after it, 3 after the
    // subtitle, 5 before the last line.
    const QString text = repeat(Crlf, 2) + name + repeat(Crlf, 3) + subtitle + repeat(Crlf, 3) +
                         QStringLiteral("Version 1.0 for Linux") + repeat(Crlf, 5) +
                         QStringLiteral("The QUORVEL developers");
    // The text box keeps one paragraph break where the text has CR LF.
    RichTextBox1->setPlainText(LineEnds::toLf(text));

    QTextCursor cursor(RichTextBox1->document());
    // The whole text is centred, in 12 point dark red, before the larger sizes are merged over
    // parts of it.
    cursor.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.mergeBlockFormat(centred);
    QTextCharFormat body;
    body.setFontPointSize(12);
    body.setForeground(QColor(90, 5, 5));
    cursor.mergeCharFormat(body);

    // The two empty lines and the name in 24 point bold, the subtitle in 14 point.
    cursor.setPosition(0);
    // After toLf each CR LF is one position. With name.size() = 9, positions 0 to 11 hold the two
    // breaks and the name.
    cursor.setPosition(2 + static_cast<int>(name.size()), QTextCursor::KeepAnchor);
    QTextCharFormat large;
    large.setFontPointSize(24);
    large.setFontWeight(QFont::Bold);
    cursor.mergeCharFormat(large);
    // subtitleStart = 11 + 3 = 14. The selection runs from 12 to 14 + 52 + 1 = 67, covering the
    // two blank lines before the subtitle, the subtitle itself and the break after it.
    const int subtitleStart = 2 + static_cast<int>(name.size()) + 3;
    cursor.setPosition(subtitleStart - 2);
    cursor.setPosition(subtitleStart + static_cast<int>(subtitle.size()) + 1, QTextCursor::KeepAnchor);
    QTextCharFormat medium;
    medium.setFontPointSize(14);
    cursor.mergeCharFormat(medium);

    cursor.movePosition(QTextCursor::End);
    // Collapsing the cursor at the end leaves no selection visible.
    RichTextBox1->setTextCursor(cursor);
}

void Title::TaimerEn(bool enable) {
    for (QTimer *timer : {Timer1, Timer2, Timer5}) {
        if (enable)
            timer->start();
        else
            timer->stop();
    }
}

// Every failure returns at once through stop. ChecksDone stays false, so neither Timer1 nor
// closeEvent starts the main window.
void Title::TitleLoad() {
    const QString assist = Globals::AssistPath;
    ChecksDone = false;
    bool failed = false;
    auto stop = [this] {
        FatalStop = true;
        REP_Module4::EndProgram();
    };

    TotOpnErr(assist + QStringLiteral("OPTIONS.txt"), true, failed);
    if (failed)
        return stop();
    TotOpnErr(assist + QStringLiteral("THERMOPath.txt"), true, failed);
    if (failed)
        return stop();
    CursorFiles_Check(failed);
    if (failed)
        return stop();

    // The result of each template's check is not read, and an error in it is skipped, so neither
    // check can end the start.
    for (const char *name : {"EmptyReac.mdb", "EmptyThermo.mdb"}) {
        ErrorTrap::skip([&] {
            long code = 0;
            QString message;
            Module1::CheckReadOnly(assist + QString::fromLatin1(name), code, message, true);
        });
    }
    Empty_Check(assist + QStringLiteral("EmptyReac.mdb"), failed);
    if (failed)
        return stop();
    Empty_Check(assist + QStringLiteral("EmptyThermo.mdb"), failed);
    if (failed)
        return stop();

    // Runs only after THERMOPath.txt has passed TotOpnErr, kept-copy check included; it writes the
    // QuickStart database path into an empty file.
    ErrorTrap::skip([&] {
        ThermoPathFile::fillEmpty(assist + QStringLiteral("THERMOPath.txt"),
                                  Globals::AppFolder + QStringLiteral("/QuickStart/THERMO_h2.mdb"));
    });
    // Lets Timer1 close the window and closeEvent start the main window.
    ChecksDone = true;
}

void Title::TotOpnErr(const QString &path, bool clearReadOnly, bool &failed) {
    ErrorTrap::run("TITLE#001 ", [&] {
        bool openFailed = false;
        QString openMessage;
        AuxtestOpenFl(path, openFailed, openMessage);
        long code = 0;
        QString message;
        // Runs even when the open failed, before that failure is reported.
        Module1::CheckReadOnly(path, code, message, clearReadOnly);
        if (openFailed) {
            // The timers stop before the modal message, so Timer1 and Timer2 cannot fire while it
            // is open.
            TaimerEn(false);
            FatalStop = true;
            Prompt::msgBox(openMessage, Prompt::OKOnly, Prompt::Critical);
            failed = true;
            return;
        }
        // Before the start reads the file, and before an empty THERMOPath.txt is filled in
        // (OPTIONS.txt, which the main window reads first of all, was offered there).
        const QString kept = InputFiles::keptCopyRefusal(path);
        if (!kept.isEmpty()) {
            TaimerEn(false);
            FatalStop = true;
            Prompt::msgBox(kept + QStringLiteral(" The program is terminated."), Prompt::OKOnly,
                           Prompt::Critical);
            failed = true;
        }
    });
}

// Only tests that the file opens for reading, and shows nothing; the QFile closes when it goes out
// of scope.
void Title::AuxtestOpenFl(const QString &path, bool &failed, QString &message) {
    failed = false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        TaimerEn(false);
        message = QStringLiteral("The auxiliary file '") + path +
                  QStringLiteral("' not found or cannot be processed. ") +
                  QStringLiteral("The program is terminated.");
        failed = true;
    }
}

void Title::CursorFiles_Check(bool &failed) {
    // A picture that QImageReader cannot read gives a null image, whether the file is missing or
    // unreadable; the check stops at the first one.
    for (const char *name : {"Dragcopy.cur", "Graph01.ico", "MISC05.ICO"}) {
        const QString path = Globals::AssistPath + QString::fromLatin1(name);
        const QImage picture = QImageReader(path).read();
        if (picture.isNull()) {
            TaimerEn(false);
            Prompt::msgBox(QStringLiteral("The auxiliary file '") + path + QStringLiteral("' not found. ") +
                               QStringLiteral("The program is terminated."),
                           Prompt::OKOnly, Prompt::Critical);
            failed = true;
            return;
        }
        Picture2->setPixmap(QPixmap::fromImage(picture));
    }
}

// The same open test as AuxtestOpenFl, but this one shows its own message.
void Title::Empty_Check(const QString &path, bool &failed) {
    failed = false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        TaimerEn(false);
        Prompt::msgBox(QStringLiteral("The auxiliary file '") + path +
                           QStringLiteral("' not found or cannot be processed. ") +
                           QStringLiteral("The program is terminated."),
                       Prompt::OKOnly, Prompt::Critical);
        failed = true;
    }
}

void Title::UnloadTitle() {
    // The toolbar setting goes first, then the main window loads and is shown.
    Module1::ShowToolbarSet(0);
    if (MDIForm1 *main = MDIForm1::instance()) {
        main->MDILoad(false);
        main->show();
    }
}

void Title::closeEvent(QCloseEvent *event) {
    // Stopped on every close. Timer1 stops itself before it calls close().
    Timer3->stop();
    Timer5->stop();
    MDIForm1 *main = MDIForm1::instance();
    // The main program starts only after every check passed, and not while the program ends.
    if (!FatalStop && ChecksDone && main && !main->exitRunning()) {
        // Reached only after every check has passed, with no fatal stop and no exit already
        // running.
        UnloadTitle();
        Timer1->stop();
        main->fileMenu->menuAction()->setEnabled(true);
        MousePointer::normal();
    }
    // Always accepted; with WA_DeleteOnClose the window is then deleted.
    event->accept();
}
