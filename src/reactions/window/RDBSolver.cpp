// The reaction window's solver-file command: the valid reactions of the current view and their
// species written as a solver file.

#include "common/ErrorTrap.h"
#include "common/Globals.h"
#include "common/Prompt.h"
#include "common/Recordset.h"
#include "common/StandardDialogs.h"
#include "common/TrmRecord.h"
#include "reactions/MechanismSelection.h"
#include "reactions/window/RDB.h"
#include "solver/SolverFile.h"
#include "solver/SolverTables.h"

void RDB::Sol_PrepTHERMO() { MechanismSelection::select(dbPath, SelectStr, Globals::ThermoPath); }

void RDB::NewSOL(bool &failed, bool forRun, QString &path) {
    failed = false;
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
                                    QStringLiteral("All Files (*.*)|*.*|Text File (*.txt)|*.txt"));
            if (cancelled != 0) {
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
        if (!forRun && !writeFailed)
            Prompt::msgBox(
                QStringLiteral("Solver file '") + path + QStringLiteral("' has been successively created. ") +
                    QStringLiteral(
                        "The file contains reaction mechanism consisting of valid reactions only."),
                Prompt::OKOnly, Prompt::Information, Prompt::Title);
        failed = writeFailed;
    });
    if (!done)
        failed = true;
}
