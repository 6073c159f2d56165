#include "shell/DocumentOpening.h"

#include "common/frame/ChartDialogs.h"
#include "common/storage/DatabaseFiles.h"
#include "common/state/ErrorTrap.h"
#include "common/text/FileIdentity.h"
#include "common/text/FileUtilities.h"
#include "common/state/Globals.h"
#include "common/frame/MainWindowServices.h"
#include "common/widgets/InputFiles.h"
#include "common/widgets/MousePointer.h"
#include "common/widgets/OutputFiles.h"
#include "common/widgets/Prompt.h"
#include "common/state/SOL_Module.h"
#include "common/widgets/StandardDialogs.h"
#include "common/frame/ToolbarAndStatus.h"
#include "charts/PLOT.h"
#include "documents/RES_ShowFile.h"
#include "documents/TextDocuments.h"
#include "reactions/window/RDB.h"
#include "search/ReactionDialogs.h"
#include "search/ThermoDialogs.h"
#include "shell/ThermoConnection.h"

#include <QIcon>
#include <QMdiSubWindow>
#include <memory>

namespace {

const QString InvalidPathMessage =
    QStringLiteral("The specified Path/File name cannot be accessed or is invalid.");

void openText(const QString &path) {
    Globals::SolFileOpening = SOL_Module::IsSolverFile(path);
    // A solver file's window is that file: it comes forward, showing the file as it is now.
    if (Globals::SolFileOpening)
        for (RES_ShowFile *open : MainWindowServices::documentWindows<RES_ShowFile>())
            if (open->GetIsSolFile() && !open->GetPathRE().isEmpty() && FileIdentity::same(open->GetPathRE(), path)) {
                open->showSolverFileAsItIs();
                open->bringForward();
                return;
            }
    RES_ShowFile *window = TextDocuments::loadWindow();
    if (!window)
        return;
    window->IsSolferFile(Globals::SolFileOpening);
    bool failed = false;
    window->OPEN_Rich(path, failed);
    if (Globals::SolFileOpening && window->subWindow())
        window->subWindow()->setWindowIcon(QIcon(Globals::AssistPath + QStringLiteral("MISC05.ICO")));
    if (failed) {
        window->unloadWindow();
        return;
    }
    window->showAndActivate();
    if (MainWindowServices *main = MainWindowServices::instance())
        main->ZordTimer(window);
}

// A chart file in a new chart window. A file that is not a chart file of ours, or cannot be read,
// is refused with the reason to try another; one of another version of the format names the
// versions instead, and one refused at a line names the line and what is wrong with it.
void openChart(const QString &path) {
    MainWindowServices *main = MainWindowServices::instance();
    auto *window = new PLOT(main ? main->mainWidget() : nullptr);
    window->loadWindow();
    bool failed = false;
    QString caption;
    window->OPENPLOT(path, failed, caption);
    if (failed) {
        const QString reason = window->ShowLoadFailReason
                                   ? window->LoadFailReason
                                   : QStringLiteral("Make sure you open a chart file and the file name is correct.");
        window->unloadWindow();
        MousePointer::normal();
        Prompt::msgBox(QStringLiteral("File '") + path + QStringLiteral("' cannot be opened. ") + reason,
                       Prompt::OKOnly, Prompt::Exclamation, Prompt::Title);
        return;
    }
    window->setCaption(caption);
    window->showAndActivate();
    if (main)
        main->ZordTimer(window);
    window->SayLogAxisLosses();
}

const QString AlreadyOpenedMessage = QStringLiteral("The reaction database is already opened.");

// The window of the main window that a new reaction window object belongs to until it is placed.
QWidget *reactionWindowOwner() {
    MainWindowServices *main = MainWindowServices::instance();
    return main ? main->mainWidget() : nullptr;
}

// A reaction database: the window object loads the THERMO species first (not for the start-up's
// scratch database), then the file opens in it unless a window shows it already. shown: the
// user chose the file, so the window comes forward; a window opened by path stays hidden for
// its caller.
void openReactions(const QString &path, const QString &name, bool shown) {
    std::unique_ptr<RDB> window(new RDB(reactionWindowOwner()));
    if (name.compare(QLatin1String("TMP_QUORVELRDB.mdb"), Qt::CaseInsensitive) != 0) {
        bool failed = false, closeAnswer = false;
        window->THERMOOPEN(failed, closeAnswer, false);
        if (failed)
            return;
    }
    if (RDB *open = RDB::findOpen(path)) {
        open->bringForward();
        MousePointer::normal();
        Prompt::msgBox(AlreadyOpenedMessage + QStringLiteral("\r\n\r\n") + path, Prompt::OKOnly,
                       Prompt::Information, Prompt::Title);
        Module1::ShowToolbarSet(4);
        return;
    }
    RDB *loaded = window.release();
    loaded->loadWindow();
    if (loaded->RDB_ErrLOADBool())
        return;
    bool stop = false, failed = false;
    loaded->OpenMain(path, stop, failed);
    if (failed || stop) {
        loaded->unloadWindow();
        return;
    }
    loaded->setCaption(name);
    if (shown) {
        loaded->showAndActivate();
        if (MainWindowServices *main = MainWindowServices::instance())
            main->ZordTimer(loaded);
    }
}

} // namespace

void Module1::OpenDocument(const QString &pathIn) {
    ErrorTrap::run("Mod1#011. ", [&pathIn] {
        Module1::UnloadReactionDialogs(QString());
        Module1::UnloadThermoDialogs(QString());
        Module1::UnloadChartDialogs();

        QString path = pathIn;
        if (path.isEmpty()) {
            int cancelled = 0;
            Module1::ShowOpenDialogAllTypes(path, 1, QString(), cancelled);
            if (cancelled != 0 || path.isEmpty())
                return;
        }

        QString name, extension;
        long count = 0;
        Module1::SplitFileName(path, name, extension, count);
        extension = extension.toLower();

        static const QStringList refused = {"exe", "pdb", "dll", "gif", "msi", "bmp", "doc", "pdf", "ldb"};
        if (refused.contains(extension)) {
            MousePointer::normal();
            Prompt::msgBox(InvalidPathMessage, Prompt::OKOnly, Prompt::Exclamation, Prompt::Title);
            return;
        }

        // Judged before anything opens the file: a pipe would hold the program at its first read.
        MousePointer::normal();
        if (InputFiles::refused(path))
            return;
        // A file whose last save was cut off opens as the user chooses: with its earlier content
        // put back, or as it is.
        if (const QString kept = InputFiles::keptCopyRefusal(path); !kept.isEmpty()) {
            Prompt::msgBox(kept, Prompt::OKOnly, Prompt::Exclamation, Prompt::Title);
            return;
        }

        long code = 0;
        QString message;
        Module1::CheckReadOnly(path, code, message, false);
        if (code == Module1::ReadOnly) {
            if (extension == QLatin1String("mdb")) {
                Prompt::msgBox(QStringLiteral("File '") + path +
                                   QStringLiteral("' is read-only, remove this attribute."),
                               Prompt::OKOnly, Prompt::Exclamation, Prompt::Title);
                return;
            }
            // Read-only charts and text documents are opened.
            Prompt::msgBox(QStringLiteral("File '") + path + QStringLiteral("' is read-only."),
                           Prompt::OKOnly, Prompt::Information, Prompt::Title);
        }

        MousePointer::busy();
        // Paths are compared as the files they name: a file reached two ways is one file.
        if (FileIdentity::same(path, Globals::ThermoPath)) {
            if (!ThermoConnection::FindThermoWindow())
                ThermoConnection::OpenThermoWindow(Globals::ThermoPath);
            return;
        }

        if (extension == QLatin1String("mdb")) {
            // Saved copies and the program's templates are never opened as databases.
            if (name.startsWith(QLatin1Char('~')) || name == QLatin1String("EmptyReac.mdb") ||
                !DatabaseFiles::programTemplateNameOf(path).isEmpty()) {
                MousePointer::normal();
                Prompt::msgBox(InvalidPathMessage, Prompt::OKOnly, Prompt::Exclamation, Prompt::Title);
                return;
            }
            openReactions(path, name, pathIn.isEmpty());
            return;
        }
        if (extension == QLatin1String("pg")) {
            openChart(path);
            return;
        }
        openText(path);
    });
    MousePointer::normal();
}

void Module1::NewReactionDatabase() {
    ErrorTrap::run("Mod1#013. ", [] {
        QString path;
        for (;;) {
            int cancelled = 0;
            path.clear();
            // A Save dialog: the name is that of a file to be made. It does not ask about a file
            // of that name itself; the question below does.
            Module1::ShowSaveDialog(0, path, 1, cancelled, QStringLiteral("Databases (*.mdb)|*.mdb"),
                                    QStringLiteral("New Reaction Database"));
            if (cancelled != 0 || path.isEmpty())
                return;
            MousePointer::busy();
            QString name, extension;
            long count = 0;
            Module1::SplitFileName(path, name, extension, count);
            if (extension.toLower() != QLatin1String("mdb")) {
                Prompt::msgBox("The file extension '" + extension + "' is not valid for reaction database. " +
                                   "The correct extension is 'mdb'.",
                               Prompt::OKOnly, Prompt::Exclamation, Prompt::Title);
                MousePointer::normal();
                return;
            }
            if (RDB *open = RDB::findOpen(path)) {
                open->bringForward();
                Prompt::msgBox(AlreadyOpenedMessage + QStringLiteral("\r\n\r\n") + path, Prompt::OKOnly,
                               Prompt::Information, Prompt::Title);
                MousePointer::normal();
                return;
            }
            // A file in use (the THERMO database, a database a window has open, their saved copies)
            // or a template is refused before the overwrite question could offer it.
            const QString refused = DatabaseFiles::replaceRefusal(path);
            if (!refused.isEmpty()) {
                MousePointer::normal();
                OutputFiles::showRefusal(refused);
                return;
            }
            if (!OutputFiles::replaceAgreed(path)) {
                MousePointer::normal();
                continue;
            }
            break;
        }
        auto *window = new RDB(reactionWindowOwner());
        window->loadWindow();
        if (!window->RDB_ErrLOADBool()) {
            bool failed = false;
            window->NEWDB(path, failed);
            if (failed) {
                window->unloadWindow();
            } else {
                QString name, extension;
                long count = 0;
                Module1::SplitFileName(path, name, extension, count);
                window->setCaption(name);
                window->showAndActivate();
            }
        }
        MousePointer::normal();
    });
    MousePointer::normal();
}
