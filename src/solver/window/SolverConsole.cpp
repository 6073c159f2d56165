/*
 * Runs the solver program with its standard output and error merged and shows what it writes in a
 * read-only black text pane, while the caller waits. run() starts the process, shows the window
 * and blocks in a local event loop; processEnded (on the process's finished signal) and closeEvent
 * (the user's close) are what quit that loop. The flags keepOpen, killed and ended, together with
 * the loop pointer, are the state these three share. activeConsole points at the console only
 * while run() waits.
 */
#include "solver/window/SolverConsole.h"

#include "common/text/LineEnds.h"
#include "common/frame/Twips.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
// Set just before run() enters its loop and cleared after it; the destructor also clears it if
// this console is destroyed first.
SolverConsole *activeConsole = nullptr;
} // namespace

const QString SolverConsole::EndTaskLine =
    QStringLiteral("To end the task, click the button CLOSE (X) in this window.");
const QString SolverConsole::RuleLine = QString(63, QLatin1Char('-'));

SolverConsole::SolverConsole(QWidget *owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("SolverConsole"));
    // Like the wait on the process: the rest of the program takes no input while the solver runs.
    setWindowModality(Qt::ApplicationModal);
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Long runs write many progress lines; the oldest go.
    Text1->setMaximumBlockCount(20000);
    Text1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    QPalette colours = Text1->palette();
    colours.setColor(QPalette::Base, Qt::black);
    colours.setColor(QPalette::Text, QColor(192, 192, 192));
    Text1->setPalette(colours);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Text1);
    resize(twips(9900), twips(5400));
}

SolverConsole::~SolverConsole() {
    if (activeConsole == this)
        activeConsole = nullptr;
    // A process still running when the console goes is killed, and the destructor waits up to five
    // seconds for it to end.
    if (process && process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished(5000);
    }
}

SolverConsole *SolverConsole::current() { return activeConsole; }

long SolverConsole::run(const QString &program, const QString &folder, bool keep, QString &startError) {
    startError.clear();
    // Reset on each call, so a console used for a second run does not keep the last run's end or
    // kill.
    keepOpen = keep;
    killed = false;
    ended = false;
    setWindowTitle(program);
    append(EndTaskLine + QLatin1Char('\n') + RuleLine + QLatin1Char('\n'));

    process = new QProcess(this);
    process->setProgram(program);
    process->setArguments({});
    process->setWorkingDirectory(folder);
    process->setProcessChannelMode(QProcess::MergedChannels);
    connect(process, &QProcess::readyReadStandardOutput, this, &SolverConsole::readOutput);
    connect(process, &QProcess::finished, this, &SolverConsole::processEnded);

    // Opened read-only, so the solver gets no standard input from the console.
    process->start(QIODevice::ReadOnly);
    if (!process->waitForStarted(-1)) {
        // Nothing ran: the caller's scan of the file tells the user, with this as the reason.
        startError =
            QStringLiteral("The solver program '") + program + QStringLiteral("' could not be started.");
        append(startError + QLatin1Char('\n'));
        // After a failed start, no later signal of the process reaches readOutput or processEnded.
        process->disconnect(this);
        hide();
        return -1;
    }

    show();
    raise();
    activateWindow();
    activeConsole = this;
    QEventLoop wait;
    loop = &wait;
    // The loop is skipped when processEnded already ran and would have quit it. For example, ended
    // with keepOpen false skips it, while keepOpen true and not killed waits for the user's close.
    if (!(ended && (!keepOpen || killed)))
        wait.exec();
    loop = nullptr;
    activeConsole = nullptr;
    hide();
    if (killed || process->exitStatus() == QProcess::CrashExit)
        return -1;
    return process->exitCode();
}

QString SolverConsole::text() const { return Text1->toPlainText(); }

bool SolverConsole::running() const { return process && process->state() != QProcess::NotRunning; }

qint64 SolverConsole::processId() const { return running() ? process->processId() : 0; }

void SolverConsole::closeEvent(QCloseEvent *event) {
    event->accept();
    if (running()) {
        // Closing the console ends the solver, as closing its console window would.
        killed = true;
        process->kill();
        process->waitForFinished(-1);
        // waitForFinished has delivered the end already; this covers a signal it did not send.
        if (!ended)
            processEnded();
    }
    // Quitting the loop is what lets run() return; with keepOpen set, this close is the only way
    // out after the end.
    if (loop)
        loop->quit();
}

void SolverConsole::readOutput() {
    if (!process)
        return;
    const QByteArray bytes = process->readAllStandardOutput();
    if (!bytes.isEmpty())
        append(QString::fromLocal8Bit(bytes));
}

void SolverConsole::processEnded() {
    // closeEvent may call this after the finished signal has already done so; ended keeps it to
    // one pass.
    if (ended)
        return;
    ended = true;
    // Takes the output still unread when the process ended.
    readOutput();
    if (!keepOpen || killed) {
        hide();
        if (loop)
            loop->quit();
    }
}

void SolverConsole::append(const QString &text) {
    const QString lf = LineEnds::toLf(text);
    QTextCursor cursor = Text1->textCursor();
    // Text always goes at the end, whatever the user clicked, and the view then scrolls to the
    // newest line.
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(lf);
    Text1->setTextCursor(cursor);
    Text1->verticalScrollBar()->setValue(Text1->verticalScrollBar()->maximum());
}
