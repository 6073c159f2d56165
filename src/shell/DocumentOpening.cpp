#include "shell/DocumentOpening.h"

#include "common/ErrorTrap.h"
#include "common/FileIdentity.h"
#include "common/FileUtilities.h"
#include "common/Globals.h"
#include "common/MainWindowServices.h"
#include "common/MousePointer.h"
#include "common/Prompt.h"
#include "common/StandardDialogs.h"
#include "documents/RES_ShowFile.h"
#include "documents/TextDocuments.h"
#include "search/ThermoDialogs.h"
#include "shell/ThermoConnection.h"

#include <QFile>
#include <QIcon>
#include <QMdiSubWindow>

namespace {

const QString InvalidPathMessage =
    QStringLiteral("The specified Path/File name cannot be accessed or is invalid.");

// A solver file begins with the line "!$QUORVEL SOLVER" (any letter case, blanks around it).
bool isSolverFile(const QString &path) {
    // The open refuses what the probe of unreadable files would (missing, locked, a folder).
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString line = QString::fromUtf8(file.readLine(4096)).trimmed();
    return !line.isEmpty() && line.left(16).toUpper() == QLatin1String("!$QUORVEL SOLVER");
}

void openText(const QString &path) {
    Globals::SolFileOpening = isSolverFile(path);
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
        main->ZordTimer(window->windowTitle());
}

} // namespace

void Module1::OpenDocument(const QString &pathIn) {
    ErrorTrap::run("Mod1#011. ", [&pathIn] {
        // The reaction and chart windows' tool dialogs close here too once those windows exist.
        Module1::UnloadThermoDialogs(QString());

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
            if (name.startsWith(QLatin1Char('~')) || name == QLatin1String("EmptyReac.mdb")) {
                MousePointer::normal();
                Prompt::msgBox(InvalidPathMessage, Prompt::OKOnly, Prompt::Exclamation, Prompt::Title);
                return;
            }
            // Reaction databases open in the reaction window, which is not part of the program yet.
            return;
        }
        if (extension == QLatin1String("pg")) {
            // Chart files open in the chart window, which is not part of the program yet.
            return;
        }
        openText(path);
    });
    MousePointer::normal();
}
