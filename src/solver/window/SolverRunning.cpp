#include "solver/window/SolverRunning.h"

#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "common/text/LineEnds.h"
#include "common/text/LocaleNumbers.h"
#include "common/text/Masks.h"
#include "common/frame/MainWindowServices.h"
#include "common/widgets/MousePointer.h"
#include "common/widgets/Prompt.h"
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

namespace {

const QString CrLf = QStringLiteral("\r\n");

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
// failed ("ERROR") with the lines after that line.
struct Outcome {
    bool results = false;
    bool finished = false;
    bool failed = false;
    QString errorText;
};

// The scan reads the solver program's part of the file alone (SolverResults::resultsPart): a marker
// line the user left inside the mechanism is no outcome of the run, and the user's lines before
// and after the part are no part of it. The error text is the part's message lines, up to its
// closing line (in a file written before that line was, up to the last of them).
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
    const SolverResults::ResultsPart part = SolverResults::resultsPart(bytes);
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
    for (qsizetype i = part.first - 1; i < last; ++i) {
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
            i += headerLines;
        }
    }
    return outcome;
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

} // namespace

namespace SOL_Module {

QString SolverProgramPath() { return Globals::AppFolder + QStringLiteral("/QUORVEL_SOLVER_5"); }

void RunSolver(QString &path, QString &message, long &icon, bool &failed) {
    ErrorTrap::run("401#001. ", [&] {
        failed = false;
        // The outcome is judged from the file; the exit code only tells a run whose file reads as
        // finished but whose results did not all reach the disk.
        QString startError, output;
        bool stopped = false;
        const long code = ExecCmd(SolverProgramPath(), startError, &output, &stopped);

        QWidget *main = mainWindow();
        if (Globals::MainWasMaximized && main)
            main->showMaximized();

        path = solverFilePath();
        Outcome outcome = scan(path);
        // What the program said on this run is the reason, even where the file holds an older one.
        if ((!outcome.finished || code > 0) && consoleError(output, outcome.errorText))
            outcome.failed = true;
        failed = outcome.failed;

        if (main && main->isMinimized())
            main->showMaximized();

        if (!outcome.failed && outcome.finished) {
            message = QStringLiteral("The chemical kinetics problem has been successfully solved.");
            icon = Prompt::Information;
        } else {
            // A solver that never started left nothing in the file: the reason comes first. A run the
            // user stopped has no reason of the solver's: the file may still hold an earlier run's.
            QString why = startError.isEmpty() ? QString() : startError + CrLf;
            if (stopped)
                why = QStringLiteral("The run was stopped before it finished.") + CrLf;
            message = QStringLiteral("Solver has been terminated abnormally.") + CrLf + why +
                      (stopped ? QString() : outcome.errorText);
            icon = Prompt::Exclamation;
        }
        int buttons = Prompt::OKOnly;
        if (outcome.results) {
            message += CrLf + CrLf + QStringLiteral("Show output?");
            buttons = Prompt::YesNo;
        }
        const int answer = Prompt::msgBox(message, buttons, static_cast<int>(icon), Prompt::Title);
        if (outcome.results && answer == Prompt::Yes) {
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
