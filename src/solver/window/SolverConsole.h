#pragma once
// The solver's console: a window of ours that shows what the solver program writes to its standard
// output and error while it runs. While it runs nothing else of the program reacts; closing the
// console ends the program. With keepOpen the console stays after the end until the user closes it.

#include <QProcess>
#include <QString>
#include <QWidget>

class QEventLoop;
class QPlainTextEdit;

class SolverConsole : public QWidget {
    Q_OBJECT
public:
    // The first two lines of every console.
    static const QString EndTaskLine;
    static const QString RuleLine;

    explicit SolverConsole(QWidget *owner);
    ~SolverConsole() override;

    // The console of the run in progress, or null.
    static SolverConsole *current();

    // Starts program without arguments in folder and waits until the run is over: the program has
    // ended (and, with keepOpen, the console has been closed) or the console was closed while it
    // ran, which kills it. Returns the exit code; -1 when the program could not be started, was
    // killed or crashed. startError receives why it could not be started.
    long run(const QString &program, const QString &folder, bool keepOpen, QString &startError);

    // The text shown so far.
    QString text() const;
    // The program is running.
    bool running() const;
    // The system's id of the program while it runs, else 0.
    qint64 processId() const;
    // The user closed the console while the program ran, which killed it.
    bool stoppedByUser() const { return killed; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void readOutput();
    void processEnded();
    void append(const QString &text);

    QPlainTextEdit *Text1 = nullptr;
    QProcess *process = nullptr;
    QEventLoop *loop = nullptr;
    bool keepOpen = false;
    bool killed = false;
    bool ended = false;
};
