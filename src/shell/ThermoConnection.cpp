#include "shell/ThermoConnection.h"

#include "common/storage/DatabaseFiles.h"
#include "common/storage/ThermoChanges.h"
#include "common/state/ErrorTrap.h"
#include "common/text/FileIdentity.h"
#include "common/text/FileUtilities.h"
#include "common/state/Globals.h"
#include "common/widgets/InputFiles.h"
#include "common/widgets/MousePointer.h"
#include "common/widgets/OutputFiles.h"
#include "common/widgets/Prompt.h"
#include "common/widgets/StandardDialogs.h"
#include "shell/ThermoPathFile.h"
#include "thermo/window/TDB.h"
#include "thermo/ThermoDatabase.h"
#include "thermo/ThermoFileTest.h"

#include <QAction>
#include <QFile>

namespace {

// The earlier content of a database whose last save was cut off is offered back before SQLite
// opens the file; true when it could not be put back, which is shown, and nothing opens.
bool keptCopyRefused(const QString &path) {
    const QString kept = InputFiles::keptCopyRefusal(path);
    if (kept.isEmpty())
        return false;
    MousePointer::normal();
    Prompt::msgBox(kept, Prompt::OKOnly, Prompt::Critical);
    return true;
}

} // namespace

void ThermoConnection::OpenTHERMO(const QString &path, bool &failed, long &readOnly, bool &elementsBad) {
    const ThermoFileTest test = ThermoFileTest::run(path);
    failed = test.failed;
    readOnly = test.readOnly;
    elementsBad = test.elementsBad;
}

bool ThermoConnection::OpenThermoWindow(const QString &path) {
    bool opened = false;
    ErrorTrap::run("Mod1#012. ", [&] {
        if (keptCopyRefused(path))
            return;
        const auto refused = [&path] {
            const ThermoFileTest test = ThermoFileTest::run(path);
            if (!test.failed)
                return false;
            MousePointer::normal();
            Prompt::msgBox(test.failureMessage(path), Prompt::OKOnly, Prompt::Critical);
            return true;
        };
        if (refused())
            return;
        TDB *open = TDB::instance();
        if (open && FileIdentity::same(open->thermoPath(), path)) {
            open->bringForward();
            opened = true;
            return;
        }
        // The target is made ready before the open window closes, so that a refused or failed
        // target leaves that window as it was: a saved copy left beside it by a run that ended
        // without closing it is offered back, and stale temporary files go.
        if (DatabaseFiles::prepareOpen(path, DatabaseFiles::thermoKind()) ==
                DatabaseFiles::SavedCopy::Restored &&
            refused())
            return;
        // Another database is open: its window closes first, with its save question.
        if (open && !open->unloadWindow())
            return;
        Globals::ThermoDbSound = true;
        auto *window = new TDB;
        window->placeInDocumentArea();
        window->Form_Load(path);
        if (Globals::ThermoDbSound) {
            window->bringForward();
            opened = true;
        } else {
            // The window has reported the corrupted database itself.
            window->unloadWindow();
        }
    });
    return opened;
}

bool ThermoConnection::FindThermoWindow() {
    TDB *window = TDB::instance();
    if (!window)
        return false;
    window->bringForward();
    return true;
}

void ThermoConnection::OpenThermoDb(QString &path) {
    ErrorTrap::run("Optn#003. ", [&] {
        QString chosen;
        int cancelled = 0;
        Module1::ShowOpenDialog(chosen, 2, QString(), cancelled,
                                QStringLiteral("All Files (*.*)|*.*|Databases (*.mdb)|*.mdb"));
        if (cancelled != 0) {
            path.clear();
            return;
        }
        QString name, extension;
        long count = 0;
        Module1::SplitFileName(chosen, name, extension, count);
        QString message;
        if (extension.toLower() != QLatin1String("mdb"))
            message = "The file extension &" + extension +
                      "' is not valid for THERMO database. The correct extension is 'mdb'.";
        else if (FileIdentity::same(chosen, ThermoDatabase::templatePath()))
            message = QStringLiteral("The auxiliary database 'EmptyThermo.mdb' cannot be opened.");
        if (!message.isEmpty()) {
            path.clear();
            MousePointer::normal();
            Prompt::msgBox(message, Prompt::OKOnly, Prompt::Critical);
            return;
        }
        path.clear();
        MousePointer::normal();
        if (InputFiles::refused(chosen))
            return;
        path = chosen;
    });
}

void ThermoConnection::OpenTher(const QString &path) {
    MousePointer::busy();
    const QString kept = Globals::ThermoPath;
    Globals::ThermoPath = path;
    if (OpenThermoWindow(path)) {
        try {
            ThermoPathFile::write(Globals::AssistPath + QStringLiteral("THERMOPath.txt"), path);
        } catch (const std::exception &e) {
            Module1::ShowWarning(QString::fromStdString(e.what()));
        }
    } else {
        Globals::ThermoPath = kept;
    }
    // The reaction windows check against the current THERMO database: another one now, or the
    // one the close of the window left.
    ThermoChanges::announce();
    MousePointer::normal();
}

void ThermoConnection::THERMOOPEN_Click() {
    QString path;
    OpenThermoDb(path);
    if (!path.isEmpty())
        OpenTher(path);
}

void ThermoConnection::THERMONEW_Click() {
    QString path;
    std::unique_ptr<DatabaseFiles::TemporaryCopy> prepared;
    for (;;) {
        path.clear();
        int cancelled = 0;
        // A Save dialog names the file to be made. It asks nothing about a file of that name
        // itself: the refusals come first, then the overwrite question below.
        Module1::ShowSaveDialog(0, path, 1, cancelled, QStringLiteral("Databases (*.mdb)|*.mdb"),
                                QStringLiteral("New THERMO Database"));
        if (cancelled != 0 || path.isEmpty())
            return;
        // The target is checked and the template written beside it before the open window closes, so
        // that a refused or failed target leaves that window as it was.
        try {
            prepared = ThermoDatabase::prepareFromTemplate(path);
        } catch (const std::exception &e) {
            MousePointer::normal();
            Prompt::msgBox(QString::fromStdString(e.what()), Prompt::OKOnly, Prompt::Exclamation, Prompt::Title);
            return;
        }
        if (OutputFiles::replaceAgreed(path))
            break;
        // No: nothing is replaced, and the dialog asks for another name.
        prepared.reset();
    }
    // The new database replaces the open one as the current THERMO database: its window closes
    // first, with its save question.
    if (TDB *open = TDB::instance())
        if (!open->unloadWindow())
            return;
    try {
        prepared->commit();
    } catch (const std::exception &e) {
        MousePointer::normal();
        Module1::ShowWarning(QString::fromStdString(e.what()));
        return;
    }
    // A saved copy a killed run left beside the replaced file holds that file's old rows: offered
    // back by the open, it would undo the New.
    QFile::remove(DatabaseFiles::savedCopyPathOf(path));
    OpenTher(path);
}

void ThermoConnection::THERMOSHOW_Click() {
    MousePointer::busy();
    ErrorTrap::skip([] {
        if (!FindThermoWindow())
            OpenThermoWindow(Globals::ThermoPath);
    });
    MousePointer::normal();
}

void ThermoConnection::connectMenuItems(QWidget *window) {
    if (!window)
        return;
    const struct {
        const char *name;
        void (*command)();
    } commands[] = {{"THERMOSHOW", &THERMOSHOW_Click},
                    {"THERMOOPEN", &THERMOOPEN_Click},
                    {"THERMONEW", &THERMONEW_Click}};
    for (const auto &command : commands) {
        auto *action = window->findChild<QAction *>(QString::fromLatin1(command.name));
        if (!action)
            continue;
        action->setEnabled(true);
        QObject::connect(action, &QAction::triggered, window, command.command);
    }
}

bool ThermoConnection::StartUpTest() {
    bool failed = false, elementsBad = false;
    long readOnly = 0;
    const QString &path = Globals::ThermoPath;
    if (keptCopyRefused(path))
        return false;
    OpenTHERMO(path, failed, readOnly, elementsBad);
    if (!failed)
        return true;
    QString message;
    if (readOnly == Module1::ReadOnly)
        message = "THERMO database '" + path + "' is read-only, remove this attribute.";
    else if (elementsBad)
        message = "The ELEMENTS table of the THERMO database '" + path + "' cannot be read or processed. " +
                  "On the 'File' menu, use the 'THERMO Database' item to connect with a correct database.";
    else
        message = "'" + path + "' " +
                  " The program cannot find the THERMO table. Make sure you are opening the thermodynamic "
                  "database.";
    MousePointer::normal();
    Prompt::msgBox(message, Prompt::OKOnly, Prompt::Critical);
    return false;
}

void ThermoConnection::StartUpOpen() {
    if (Globals::OpenThermoAtStart == 1 && !Globals::OptionsReload && !FindThermoWindow())
        OpenThermoWindow(Globals::ThermoPath);
}
