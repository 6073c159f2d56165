/*
 * Validates and rewrites every Reactions row. checkTable rejects a file that
 * ReactionDatabase::fileProblem objects to. It then reads the rows in Num order inside one
 * transaction, runs CheckRow on each, writes the results back by rowid and commits. CheckAll
 * renumbers and turns any exception into a warning and Failed; Recheck keeps Num and rethrows. An
 * optional process-wide hook is called after each row is written.
 */
#include "reactions/ReactionTableCheck.h"

#include "common/storage/Connection.h"
#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "common/widgets/MousePointer.h"
#include "common/storage/Recordset.h"
#include "common/widgets/StandardDialogs.h"
#include "common/storage/Transaction.h"
#include "reactions/ReactionDatabase.h"
#include "reactions/ReactionFind.h"
#include "reactions/ReactionValidation.h"

namespace {

std::function<void(int)> &rowWrittenHook() {
    static std::function<void(int)> hook;
    return hook;
}

// A file that is not a reaction database of ours.
struct NotReactionDatabase {};

void checkTable(const ThermoSpeciesCache &cache, const QString &path, bool renumber) {
    // The rows are read by column position: a table with other columns is not ours, and is not
    // touched.
    if (!ReactionDatabase::fileProblem(path).isEmpty())
        throw NotReactionDatabase();

    Connection db(path);
    Transaction transaction(db);
    // Rowid breaks Num ties, so Nums 5, 5, 2 become 1 for the row with 2, then 2 and 3 in stored
    // order.
    const Recordset rows = db.query(QStringLiteral("SELECT * FROM [Reactions] ORDER BY Num, rowid;"));
    // An empty table returns before the busy pointer is shown, with nothing written.
    if (rows.recordCount() == 0)
        return;
    // When checkTable throws, the pointer stays busy; CheckAll and Recheck set it back.
    MousePointer::busy();
    {
        auto update = db.prepare(QStringLiteral(
            "UPDATE [Reactions] SET Num = ?, Info = ?, Enabled = ?, Reaction = ?, Composition = ? WHERE rowid = ?"));
        QVariantList values;
        for (int r = 0; r < rows.recordCount(); ++r) {
            values.clear();
            for (int f = 0; f < rows.fieldCount(); ++f)
                values.append(rows.valueAt(r, f));
            const ReactionCheck check = ReactionValidation::CheckRow(cache, ReactionRecord::fromValues(values));
            const int num = r + 1;
            const QVariant enabled = ReactionValidation::enabledAfterCheck(check.Valid, values.value(ReactionFields::Info),
                                                                       values.value(ReactionFields::Enabled));
            update->run({renumber ? QVariant(num) : values.value(ReactionFields::Num), check.Valid ? 0 : -1,
                         enabled, check.Reaction, check.Composition, rows.bookmarkAt(r)});
            // The hook runs before the commit, so a hook that throws leaves the commit unreached
            // and its exception reaches the callers' handlers.
            if (rowWrittenHook())
                rowWrittenHook()(num);
        }
    }
    transaction.commit();
    MousePointer::normal();
}

} // namespace

void ReactionTableCheck::CheckAll(const ThermoSpeciesCache &cache, const QString &Path, bool &Failed) {
    Failed = false;
    try {
        checkTable(cache, Path, true);
        return;
    } catch (const NotReactionDatabase &) {
        Globals::ErrMsgText = ReactionDatabase::notReactionDatabaseMessage(Path);
    } catch (const std::exception &e) {
        // A reaction database whose rows could not be written (a full disk) is named as it is,
        // with the system's reason; the transaction left it as it was.
        QString reason = QString::fromStdString(e.what());
        // The reason gets a closing period before the second sentence: "No space left on device"
        // becomes "No space left on device. The database '...' stays as it was."
        if (!reason.endsWith(u'.'))
            reason += u'.';
        Globals::ErrMsgText = reason + QStringLiteral(" The database '%1' stays as it was.").arg(Path);
    } catch (...) {
        // An exception of any unknown type is reported as a foreign file, the same as
        // NotReactionDatabase.
        Globals::ErrMsgText = ReactionDatabase::notReactionDatabaseMessage(Path);
    }
    Module1::ShowWarning(Globals::ErrMsgText);
    MousePointer::normal();
    Failed = true;
}

void ReactionTableCheck::Recheck(const ThermoSpeciesCache &cache, const QString &Path) {
    try {
        checkTable(cache, Path, false);
    } catch (const NotReactionDatabase &) {
        MousePointer::normal();
        // Only the foreign-file case becomes a QuorvelError; any other exception passes on
        // unchanged once the pointer is reset.
        throw QuorvelError(ReactionDatabase::notReactionDatabaseMessage(Path));
    } catch (...) {
        MousePointer::normal();
        throw;
    }
}

void ReactionTableCheck::setRowWrittenHook(std::function<void(int row)> hook) {
    // Setting an empty function removes the hook, because the write loop tests it before calling.
    rowWrittenHook() = std::move(hook);
}
