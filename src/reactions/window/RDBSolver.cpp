// The reaction window's solver-file commands: the valid reactions of the current view and their
// species written as a solver file, kept, or run.

#include "common/storage/Connection.h"
#include "common/state/ErrorTrap.h"
#include "common/text/FileUtilities.h"
#include "common/state/Globals.h"
#include "common/frame/MainWindowServices.h"
#include "common/widgets/OutputFiles.h"
#include "common/widgets/Prompt.h"
#include "common/storage/Recordset.h"
#include "common/state/SOL_Module.h"
#include "common/widgets/StandardDialogs.h"
#include "common/storage/TrmRecord.h"
#include "documents/RES_ShowFile.h"
#include "documents/TextFile.h"
#include "reactions/MechanismSelection.h"
#include "reactions/ReactionValidation.h"
#include "reactions/window/RDB.h"
#include "solver/SolverFile.h"
#include "solver/SolverTables.h"

#include <QMdiSubWindow>

namespace {

// The text window showing the solver file of the program folder, as its caption and path say;
// a window already closed, waiting to go, is no longer one.
RES_ShowFile *solverTmpWindow() {
    for (RES_ShowFile *window : MainWindowServices::documentWindows<RES_ShowFile>()) {
        const QMdiSubWindow *frame = window->subWindow();
        if (frame && !frame->isVisible())
            continue;
        if (window->windowTitle().toUpper() == QLatin1String("SOLTMP.TXT") &&
            TextFile::isSolverTmp(window->GetPathRE()))
            return window;
    }
    return nullptr;
}

} // namespace

QStringList RDB::thermoSpeciesNames() const {
    QStringList names;
    if (Thermo.isLoaded())
        for (const QString &name : Thermo.ThermoSpNames)
            if (!name.trimmed().isEmpty())
                names << name;
    return names;
}

void RDB::Sol_PrepTHERMO() { MechanismSelection::select(dbPath, SelectStr, Globals::ThermoPath); }

// An invalid row may have become so since it was typed (a THERMO edit): the check's reason is
// the one the window's error display gives.
QString RDB::leftOutRows(const QString &form) const {
    const Recordset *rows = recordset.get();
    if (!rows)
        return QString();
    const int info = rows->fieldIndex(QStringLiteral("Info"));
    const int num = rows->fieldIndex(QStringLiteral("Num"));
    const int reaction = rows->fieldIndex(QStringLiteral("Reaction"));
    QStringList named;
    long count = 0;
    for (int row = 0; row < rows->recordCount(); ++row) {
        const std::optional<double> value = TrmRecord::numeric(rows->valueAt(row, info));
        if (value && *value == 0)
            continue;
        if (++count > 10)
            continue;
        QVariantList values;
        for (int field = 0; field < rows->fieldCount(); ++field)
            values.append(rows->valueAt(row, field));
        const QString reason = CheckRow(ReactionRecord::fromValues(values)).Msg.trimmed();
        named << QStringLiteral("%1 (%2)%3").arg(rows->valueAt(row, num).toString(),
                                                 rows->valueAt(row, reaction).toString(),
                                                 reason.isEmpty() ? QString() : QStringLiteral(": ") + reason);
    }
    if (count == 0)
        return QString();
    return QStringLiteral("%1 leaves out %2 of the %3 reactions of the view, which are invalid:\n%4%5")
        .arg(form)
        .arg(count)
        .arg(rows->recordCount())
        .arg(named.join(QLatin1Char('\n')),
             count > 10 ? QStringLiteral("\nand %1 more (select a row to see why).").arg(count - 10) : QString());
}

QString RDB::partialViewNote() const {
    if (!recordset || !connection)
        return QString();
    Recordset count = connection->query(QStringLiteral("SELECT COUNT(*) FROM [Reactions];"));
    count.moveFirst();
    const long inDatabase = count.eof() ? 0 : count.value(0).toLongLong();
    const long inView = recordset->recordCount();
    if (inView >= inDatabase)
        return QString();
    // The count line of the Reactions block: " N !Reactions".
    const long inFile = SOL_Module::SolverReactionLines.value(0).trimmed().section(QLatin1Char(' '), 0, 0).toLong();
    return QStringLiteral("Only the reactions of the current view went into the solver file: the view shows %1 of "
                          "the database's %2 reactions, and the file holds %3 of them.")
        .arg(inView)
        .arg(inDatabase)
        .arg(inFile);
}

void RDB::NewSOL(bool &failed, bool forRun, QString &path) {
    failed = false;
    followThermo();
    // A failure here leaves nothing written, so the caller must not go on with the path.
    const bool done = ErrorTrap::run("Sol#003 ", [&] {
        long valid = 0;
        if (recordset) {
            const int info = recordset->fieldIndex(QStringLiteral("Info"));
            for (int row = 0; row < recordset->recordCount(); ++row) {
                const std::optional<double> value = TrmRecord::numeric(recordset->valueAt(row, info));
                if (value && *value >= 0)
                    ++valid;
            }
        }
        const QString leftOut = leftOutRows(QStringLiteral("The solver file"));
        if (valid == 0) {
            Prompt::msgBox(
                QStringLiteral("Solver file must be created from valid reactions, the valid reactions "
                               "were not found."),
                Prompt::OKOnly, Prompt::Exclamation, Prompt::Title);
            failed = true;
            return;
        }
        if (forRun) {
            path = Globals::AppFolder + QStringLiteral("/SOLTMP.txt");
        } else {
            int cancelled = 0;
            Module1::ShowSaveDialog(1, path, 2, cancelled,
                                    QStringLiteral("All Files (*.*)|*.*|Text files (*.txt)|*.txt"),
                                    QStringLiteral("New Solver File"));
            if (cancelled != 0) {
                failed = true;
                return;
            }
            // The dialog's overwrite question is no consent to write over a file the program holds:
            // the reaction database of this window, the current THERMO database, its own files.
            if (OutputFiles::refused(path)) {
                failed = true;
                return;
            }
        }
        bool loadFailed = false;
        SOL_Module::LoadSolverThermo(loadFailed);
        if (loadFailed) {
            failed = true;
            return;
        }
        bool writeFailed = false;
        SOL_Module::WriteSolverFile(path, writeFailed);
        // A filtered view gives a mechanism of its own rows only, which the user must not take for the
        // database's.
        const QString partial = partialViewNote();
        QString notes = partial;
        if (!leftOut.isEmpty())
            notes += (notes.isEmpty() ? QString() : QStringLiteral("\n\n")) + leftOut;
        if (!forRun && !writeFailed)
            Prompt::msgBox(
                QStringLiteral("Solver file '") + path + QStringLiteral("' has been successfully created. ") +
                    QStringLiteral(
                        "The file contains reaction mechanism consisting of valid reactions only.") +
                    (notes.isEmpty() ? QString() : QStringLiteral("\n\n") + notes),
                Prompt::OKOnly, Prompt::Information, Prompt::Title);
        // Before the run: the run dialog counts only the reactions the file holds.
        if (forRun && !writeFailed && !notes.isEmpty())
            Prompt::msgBox(notes, Prompt::OKOnly, Prompt::Information, Prompt::Title);
        failed = writeFailed;
    });
    if (!done)
        failed = true;
}

void RDB::RDB_RUNWITHDB_Click() {
    int deleteFailed = 0;
    Module1::DeleteFile(Globals::AppFolder + QStringLiteral("/SOLTMP.txt"), deleteFailed);
    // The solver must never work on a file that a text window holds.
    if (RES_ShowFile *old = solverTmpWindow()) {
        if (QMdiSubWindow *frame = old->subWindow(); frame && (frame->isMinimized() || frame->isMaximized()))
            frame->showNormal();
        old->showAndActivate();
        old->unloadWindow();
        // The solver file is written from the active reaction window: this one again.
        showAndActivate();
    }
    // Its close was refused: no run.
    if (solverTmpWindow())
        return;
    bool failed = false;
    QString path;
    NewSOL(failed, true, path);
    if (failed)
        return;
    SOL_Module::PrepareMainWindowForSolver();
    if (MainWindowServices *main = MainWindowServices::instance())
        main->Timer3Run(path);
}
