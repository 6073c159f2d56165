#include "solver/window/SolverRunning.h"

#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "common/text/LineEnds.h"
#include "common/text/LocaleNumbers.h"
#include "common/text/Masks.h"
#include "common/frame/MainWindowServices.h"
#include "common/widgets/MousePointer.h"
#include "common/widgets/Prompt.h"
#include "functions/SolverThermoLines.h"
#include "solver/SolverOutputCheck.h"
#include "solver/SolverResults.h"
#include "solver/window/MenuForm.h"
#include "solver/window/SOL_RUNFiles.h"
#include "solver/window/SolverConsole.h"

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <sys/stat.h>

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QString RefusedFile = QStringLiteral("The solver program did not run the solver file and left it as it was:");

QWidget *mainWindow() {
    MainWindowServices *main = MainWindowServices::instance();
    return main ? main->mainWidget() : nullptr;
}

// The run names the file it could not read, without the reason the dialog's reader gives.
QStringList readLines(const QString &path) {
    try {
        return SolverRunFiles::readLines(path);
    } catch (const QuorvelError &) {
        throw QuorvelError(QStringLiteral("The file '") + path + QStringLiteral("' cannot be read."));
    }
}

// The one field of "SolverFilePath.txt": its first line, without the quotes a field may carry.
QString solverFilePath() {
    const QString folderFile = Globals::AppFolder + QStringLiteral("/SolverFilePath.txt");
    const QStringList lines = readLines(folderFile);
    QString field = lines.isEmpty() ? QString() : lines.first().trimmed();
    if (field.size() >= 2 && field.startsWith(QLatin1Char('"')) && field.endsWith(QLatin1Char('"')))
        field = field.mid(1, field.size() - 2);
    if (field.isEmpty())
        throw QuorvelError(QStringLiteral("The file '") + folderFile +
                           QStringLiteral("' names no solver file."));
    return field;
}

// What the solver left in the file: the results part begun, the run finished ("!$END"), or
// failed ("ERROR") with the lines after that line; the whole records of the part.
struct Outcome {
    bool results = false;
    bool finished = false;
    bool failed = false;
    QString errorText;
    long records = 0;
};

// The scan reads the solver program's part of the file alone (SolverResults::resultsPart): a marker
// line the user left inside the mechanism is no outcome of the run, and the user's lines before,
// among the records and after the part are no part of it. The error text is the part's message
// lines, up to its closing line (in a file written before that line was, up to the last of them).
Outcome scan(const QString &path) {
    Outcome outcome;
    QByteArray bytes;
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw QuorvelError(QStringLiteral("The file '") + path + QStringLiteral("' cannot be read."));
        bytes = file.readAll();
    }
    const QStringList lines = LineEnds::lines(QString::fromUtf8(bytes));
    const SolverResults::ResultsPart part = SolverResults::resultsPart(bytes, path);
    if (part.first == 0)
        return outcome;
    // The header record after "!$RESULTS" is its lines, whatever they hold: its labels are species'
    // names, and a name may begin with ERROR.
    const std::optional<double> species =
        lines.size() > 9 ? LocaleNumbers::decimal(SolverResults::beforeComment(lines[9]).trimmed(), true)
                         : std::nullopt;
    const qsizetype headerLines = species && *species > 0 && *species < 1e6
                                      ? std::max(1L, long(std::ceil(Masks::roundHalfEven(*species) / 50.0)))
                                      : 1;
    const qsizetype last = std::min(qsizetype(part.last), lines.size());
    long recordLines = 0;
    for (qsizetype i = part.first - 1; i < last; ++i) {
        if (SolverResults::isNote(part, long(i) + 1))
            continue;
        const QString line = lines[i].trimmed().toUpper();
        if (line == QLatin1String("!$END")) {
            outcome.finished = true;
            break;
        }
        if (line.startsWith(QLatin1String("ERROR"))) {
            outcome.failed = true;
            const qsizetype textEnd = part.closing > 0 ? qsizetype(part.closing) - 1 : last;
            outcome.errorText = LineEnds::crLfText(lines.mid(i + 1, std::max<qsizetype>(0, textEnd - (i + 1))));
            break;
        }
        if (!outcome.results && line.left(9) == QLatin1String("!$RESULTS")) {
            outcome.results = true;
            // The header's lines, the user's notes between them aside.
            for (qsizetype k = 0; k < headerLines && i + 1 < last; ++k) {
                ++i;
                while (i + 1 < last && SolverResults::isNote(part, long(i) + 1))
                    ++i;
            }
        } else if (outcome.results && !line.isEmpty() && (part.stop == 0 || i + 1 < part.stop)) {
            ++recordLines;
        }
    }
    // A record the end of the file cut is no whole record.
    const bool cut = !bytes.isEmpty() && !bytes.endsWith('\n') && !bytes.endsWith('\r') && part.last == lines.size() &&
                     !outcome.finished && !outcome.failed;
    outcome.records = (recordLines - (cut ? 1 : 0)) / long(headerLines);
    return outcome;
}

// What identifies the file's content without reading it: a run that changes the file gives it
// another size, time or (where it moves the user's lines) another file.
struct FileState {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    bool operator==(const FileState &o) const {
        return exists == o.exists && device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
};
FileState fileState(const QString &path) {
    FileState state;
    struct stat info {};
    if (!path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &info) == 0) {
        state.exists = true;
        state.device = info.st_dev;
        state.inode = info.st_ino;
        state.size = info.st_size;
        state.modified = info.st_mtim;
    }
    return state;
}

// The lines the solver program wrote after its last "ERROR" line on the console, each followed by
// CR LF; false when it wrote none. A file the program refuses to touch (a results marker inside its
// mechanism) holds no ERROR block: the console has the reason.
bool consoleError(const QString &output, QString &errorText) {
    const QStringList lines = LineEnds::lines(output);
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (lines[i].trimmed() == QLatin1String("ERROR")) {
            errorText = LineEnds::crLfText(lines.mid(i + 1));
            return true;
        }
    return false;
}

// The notes the solver program wrote on the console (the THERMO lines whose exact values it passed
// over), as the message at the end of the run repeats them.
QStringList consoleNotes(const QString &output) {
    QStringList notes;
    const QLatin1StringView prefix(SolverThermoLines::NotePrefix.data(), qsizetype(SolverThermoLines::NotePrefix.size()));
    for (const QString &line : LineEnds::lines(output))
        if (line.startsWith(prefix))
            notes << line;
    return notes;
}

} // namespace

namespace SOL_Module {

QString SolverProgramPath() { return Globals::AppFolder + QStringLiteral("/QUORVEL_SOLVER_5"); }

void RunSolver(QString &path, QString &message, long &icon, bool &failed) {
    ErrorTrap::run("401#001. ", [&] {
        failed = false;
        // The run is judged by how the solver ended as well as by the file: only a solver that ended
        // by itself with exit code 0 after writing "!$END" solved the problem. The file as it was
        // before tells whether a solver that did not end so changed it at all.
        QString before;
        try {
            before = solverFilePath();
        } catch (const QuorvelError &) {
        }
        const FileState beforeState = fileState(before);
        QString startError, output;
        bool stopped = false;
        const long code = ExecCmd(SolverProgramPath(), startError, &output, &stopped);

        QWidget *main = mainWindow();
        if (Globals::MainWasMaximized && main)
            main->showMaximized();

        path = solverFilePath();
        Outcome outcome = scan(path);
        const bool changed = !(path == before && fileState(path) == beforeState);
        // Ended by itself: not stopped by the user, not killed or crashed, started.
        const bool killed = !stopped && startError.isEmpty() && code < 0;
        // What the program said on this run is the reason, even where the file holds an older one.
        QString said;
        const bool saidError = consoleError(output, said);
        if ((!outcome.finished || code != 0) && saidError) {
            outcome.failed = true;
            outcome.errorText = said;
        }
        // A solver that did not end by itself with code 0 left no reason of this run in an
        // unchanged file, and the file's text is then no reason of it.
        if (code != 0 && !saidError)
            outcome.errorText.clear();
        failed = outcome.failed;

        if (main && main->isMinimized())
            main->showMaximized();

        if (code == 0 && !outcome.failed && outcome.finished) {
            message = QStringLiteral("The chemical kinetics problem has been successfully solved.");
            icon = Prompt::Information;
        } else {
            // A solver that never started left nothing in the file: the reason comes first. A run the
            // user stopped or another program ended has no reason of the solver's: the file may
            // still hold an earlier run's.
            QString why = startError.isEmpty() ? QString() : startError + CrLf;
            if (stopped)
                why = (!changed || (outcome.results && outcome.records == 0 && !outcome.failed && !outcome.finished)
                           ? QStringLiteral("The run was stopped before its first record.")
                           : QStringLiteral("The run was stopped before it finished.")) +
                      CrLf;
            else if (killed)
                why = QStringLiteral("The solver program was ended from outside (by the system or another program) "
                                     "before it finished%1.")
                          .arg(changed ? QString() : QStringLiteral("; the solver file is as it was before the run")) +
                      CrLf;
            else if (code != 0 && !saidError && startError.isEmpty())
                why = QStringLiteral("The solver program ended with exit code %1 and gave no reason.").arg(code) + CrLf;
            // A solver that ended by itself saying why, with the file as it was, refused the file: it
            // was not ended abnormally, and the user is told what to do.
            if (!stopped && !killed && startError.isEmpty() && code != 0 && saidError && !changed) {
                message = RefusedFile + CrLf + outcome.errorText;
                if (!outcome.errorText.contains(QLatin1String("run again")))
                    message += QStringLiteral("Put right what this names, and run again.") + CrLf;
            } else {
                message = QStringLiteral("Solver has been terminated abnormally.") + CrLf + why +
                          (stopped || killed ? QString() : outcome.errorText);
            }
            icon = Prompt::Exclamation;
        }
        if (const QStringList notes = consoleNotes(output); !notes.isEmpty())
            message += CrLf + CrLf + notes.join(CrLf);
        // The output is offered where it is this run's: a solver that did not end by itself with
        // code 0 and left the file as it was wrote none; one stopped, killed or failing wrote what the
        // results check must pass, or Yes would end in a second message.
        bool offer = outcome.results && (code == 0 || changed);
        if (offer && code != 0) {
            bool checkFailed = false;
            QString checkMessage;
            CheckSolverOutput(path, checkFailed, checkMessage);
            offer = !checkFailed;
        }
        int buttons = Prompt::OKOnly;
        if (offer) {
            message += CrLf + CrLf + QStringLiteral("Show output?");
            buttons = Prompt::YesNo;
        }
        const int answer = Prompt::msgBox(message, buttons, static_cast<int>(icon), Prompt::Title);
        if (offer && answer == Prompt::Yes) {
            MenuForm::unload();
            ShowSolverOutput(path, true);
        }
    });
}

long ExecCmd(const QString &program, QString &startError, QString *output, bool *stopped) {
    long code = -1;
    startError.clear();
    if (stopped)
        *stopped = false;
    MousePointer::busy();
    ErrorTrap::run("401#002. ", [&] {
        auto console = std::make_unique<SolverConsole>(mainWindow());
        code = console->run(program, Globals::AppFolder, Globals::KeepConsoleOpen == 1, startError);
        if (output)
            *output = console->text();
        if (stopped)
            *stopped = console->stoppedByUser();
    });
    MousePointer::normal();
    return code;
}

void ShowSolverOutput(const QString &path, bool openAsText) {
    bool failed = false;
    QString message;
    CheckSolverOutput(path, failed, message);
    if (failed) {
        MousePointer::normal();
        Prompt::msgBox(message, Prompt::OKOnly, Prompt::Exclamation, Prompt::Title);
        return;
    }
    if (openAsText)
        if (MainWindowServices *main = MainWindowServices::instance())
            main->openDocument(path);
    MenuForm *form = MenuForm::load();
    bool readFailed = false;
    form->OPEN_Rich(path, readFailed);
    if (readFailed) {
        MenuForm::unload();
    } else {
        form->show();
        form->raise();
        form->activateWindow();
    }
    MousePointer::normal();
}

} // namespace SOL_Module
