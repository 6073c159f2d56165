#include "common/storage/DatabaseFiles.h"

#include "common/storage/Connection.h"
#include "common/storage/DatabaseSession.h"
#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "common/text/CheckedWrite.h"
#include "common/text/FileIdentity.h"
#include "common/text/FileUtilities.h"
#include "common/widgets/InputFiles.h"
#include "common/widgets/MousePointer.h"
#include "common/widgets/OutputFiles.h"
#include "common/text/ProgramFolder.h"
#include "common/widgets/Prompt.h"
#include "common/storage/Recordset.h"
#include "common/widgets/StandardDialogs.h"
#include "common/storage/Transaction.h"

#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <memory>
#include <sqlite3.h>
#include <system_error>
#include <unistd.h>

namespace {

QString quotedName(const QString &name) { return '"' + QString(name).replace('"', "\"\"") + '"'; }

// The fields of rows to be written into a table with the columns given: its first columns, in
// their order.
void checkColumns(const QStringList &fields, const QStringList &columns, const QString &table,
                  const QString &path, const QString &kind) {
    bool sameColumns = fields.size() <= columns.size();
    for (int f = 0; sameColumns && f < fields.size(); ++f)
        sameColumns = fields.at(f).compare(columns.at(f), Qt::CaseInsensitive) == 0;
    if (!sameColumns)
        throw QuorvelError(
            QStringLiteral("The table '%1' of '%2' does not have the columns of %3.").arg(table, path, kind));
}

QString fileNameOf(const QString &path) {
    QString name, extension;
    long count = 0;
    Module1::SplitFileName(path, name, extension, count);
    return name;
}

QList<std::function<QList<DatabaseFiles::OpenDatabase>()>> &openDatabaseSources() {
    static QList<std::function<QList<DatabaseFiles::OpenDatabase>()>> sources;
    return sources;
}

// The problem SQLite finds in the file it has open as db, or an empty text.
QString sqliteProblem(sqlite3 *db, const DatabaseFiles::DatabaseKind &kind) {
    sqlite3_stmt *statement = nullptr;
    QString problem;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &statement, nullptr) != SQLITE_OK ||
        sqlite3_step(statement) != SQLITE_ROW ||
        qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)), "ok") != 0)
        problem = QStringLiteral("it is damaged");
    sqlite3_finalize(statement);
    if (!problem.isEmpty())
        return problem;
    statement = nullptr;
    const QByteArray table = kind.table.toUtf8();
    if (sqlite3_prepare_v2(
            db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE", -1,
            &statement, nullptr) != SQLITE_OK ||
        sqlite3_bind_text(statement, 1, table.constData(), int(table.size()), SQLITE_TRANSIENT) !=
            SQLITE_OK ||
        sqlite3_step(statement) != SQLITE_ROW)
        problem = QStringLiteral("it is damaged");
    else if (sqlite3_column_int(statement, 0) == 0)
        problem = QStringLiteral("it has no table '%1'").arg(kind.table);
    sqlite3_finalize(statement);
    return problem;
}

} // namespace

namespace DatabaseFiles {

QString savedCopyPathOf(const QString &path) {
    const QString name = fileNameOf(path);
    const QString trimmed = path.trimmed();
    return trimmed.left(trimmed.size() - name.size()) + "~" + name;
}

const DatabaseKind &thermoKind() {
    static const DatabaseKind kind{QStringLiteral("THERMO"), QStringLiteral("Trm")};
    return kind;
}

const DatabaseKind &reactionKind() {
    static const DatabaseKind kind{QStringLiteral("reaction"), QStringLiteral("Reactions")};
    return kind;
}

QString wholeDatabaseProblem(const QString &path, const DatabaseKind &kind) {
    const QFileInfo info(path);
    if (!info.isFile())
        return QStringLiteral("it cannot be found");
    if (info.size() == 0)
        return QStringLiteral("it is empty");
    {
        QFile file(path);
        static const QByteArray magic("SQLite format 3\0", 16);
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("it cannot be read");
        if (file.size() < 100 || file.read(16) != magic)
            return QStringLiteral("it is not a database");
    }
    // Read only: the check writes nothing, not even a journal, into or beside the file.
    sqlite3 *db = nullptr;
    const int opened =
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const QString problem =
        opened == SQLITE_OK ? sqliteProblem(db, kind) : QStringLiteral("it cannot be read");
    sqlite3_close_v2(db);
    return problem;
}

TemporaryCopy::TemporaryCopy(const QString &source, const QString &target, const DatabaseKind *kind)
    : target(target) {
    QFile in(source);
    if (!QFileInfo(source).isFile())
        throw QuorvelError(QStringLiteral("Could not find file '%1'.").arg(source));
    if (QFileInfo::exists(target) && !QFileInfo(target).isFile())
        throw QuorvelError(QStringLiteral("Cannot replace '%1': it is not a file.").arg(target));
    if (!in.open(QIODevice::ReadOnly))
        throw QuorvelError(QStringLiteral("Cannot read the file '%1': %2").arg(source, in.errorString()));
    // The copy is the checked write's new file: beside the file target reaches (a link stays a
    // link), with that file's owner, group and mode, or what the umask allows a file made anew.
    file = std::make_unique<CheckedWrite::NewFile>(target);
    if (!file->problem().isEmpty())
        throw QuorvelError(
            QStringLiteral("Cannot write in the folder of '%1': %2").arg(target, file->problem()));
    // Every byte counted, with the system's reason for a failed write ("No space left on device").
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            throw QuorvelError(QStringLiteral("Cannot read the file '%1': %2").arg(source, in.errorString()));
        const QString failed = file->append(chunk);
        if (!failed.isEmpty())
            throw QuorvelError(QStringLiteral("Cannot write the file '%1': %2").arg(target, failed));
    }
    // The copy holds what the source held while it was read: a source met empty or in the middle
    // of a write gives no database, and such a copy must not take the place of a good file.
    if (kind) {
        const QString problem = wholeDatabaseProblem(file->path(), *kind);
        if (!problem.isEmpty())
            throw QuorvelError(
                QStringLiteral("The copy of '%1' is not a whole %2 database: %3. The file '%4' "
                               "stays as it was.")
                    .arg(source, kind->name, problem, target));
    }
}

TemporaryCopy::~TemporaryCopy() = default;

QString TemporaryCopy::path() const { return file->path(); }

void TemporaryCopy::commit() {
    // Synced and read back whole before it takes the target's place.
    const QString reason = file->commit();
    if (!reason.isEmpty())
        throw QuorvelError(QStringLiteral("Cannot replace the file '%1': %2").arg(target, reason));
}

void copyWholeFile(const QString &source, const QString &target, const std::function<void()> &beforeRename,
                   const DatabaseKind *kind) {
    TemporaryCopy copy(source, target, kind);
    if (beforeRename)
        beforeRename();
    copy.commit();
}

QString assistFilePath(const QString &name) { return ProgramFolder::path() + "/AssistFiles/" + name; }

QString programTemplateNameOf(const QString &path) {
    for (const QString &name : {QStringLiteral("EmptyThermo.mdb"), QStringLiteral("EmptyReac.mdb")}) {
        if (FileIdentity::same(path, assistFilePath(name)))
            return name;
    }
    return QString();
}

void addOpenDatabases(std::function<QList<OpenDatabase>()> source) {
    openDatabaseSources().append(std::move(source));
}

QList<OpenDatabase> openDatabases() {
    QList<OpenDatabase> open;
    for (const auto &source : openDatabaseSources())
        open.append(source());
    return open;
}

QString inUseRefusal(const QString &target) {
    const QString templateName = programTemplateNameOf(target);
    if (!templateName.isEmpty())
        return "The auxiliary database '" + templateName +
               "' cannot be overwritten. Choose another file name.";
    const QString &thermo = Globals::ThermoPath;
    if (!thermo.isEmpty() && FileIdentity::same(target, thermo))
        return "The file '" + target + "' is the current THERMO database. Choose another file name.";
    if (!thermo.isEmpty() && FileIdentity::same(target, savedCopyPathOf(thermo)))
        return "The file '" + target +
               "' is the saved copy of the THERMO database. Choose another file name.";
    for (const OpenDatabase &open : openDatabases()) {
        if (open.path.isEmpty() || !open.kind)
            continue;
        if (FileIdentity::same(target, open.path))
            return "The file '" + target + "' is a " + open.kind->name +
                   " database that is open in a window. Choose another file name.";
        if (FileIdentity::same(target, savedCopyPathOf(open.path)))
            return "The file '" + target + "' is the saved copy of the " + open.kind->name + " database '" +
                   open.path + "'. Choose another file name.";
    }
    return QString();
}

QString replaceRefusal(const QString &target) {
    const QString inUse = inUseRefusal(target);
    if (!inUse.isEmpty())
        return inUse;
    // A leftover saved copy of a database no window has open: a database written under that name
    // would be offered as the copy to restore when its database next opens, and File > Open
    // never opens it.
    if (QFileInfo(target).fileName().startsWith(QLatin1Char('~')))
        return "The file '" + target +
               "' has the name of a saved copy (\"~\" before the name), which the program never opens as a "
               "database. Choose another file name.";
    // The rule of every file the user names: the program's own files, reached by any name, and
    // what is not a file at all.
    return OutputFiles::fileRefusal(target);
}

TableRows readTable(Connection &db, const QString &table, const QString &jetSql) {
    if (!db.hasTable(table))
        throw QuorvelError(QStringLiteral("The database '%1' has no table '%2'.").arg(db.path(), table));
    const Recordset rs = db.query(jetSql);
    // Only a query of one table reads the rowids the rows must keep.
    if (!rs.isUpdatable())
        throw QuorvelError(
            QStringLiteral("The query '%1' does not read the table '%2' alone.").arg(jetSql, table));
    TableRows result;
    result.fields = rs.fieldNames();
    result.rows.reserve(rs.recordCount());
    result.rowids.reserve(rs.recordCount());
    for (int r = 0; r < rs.recordCount(); ++r) {
        QVariantList values;
        values.reserve(rs.fieldCount());
        for (int f = 0; f < rs.fieldCount(); ++f)
            values.append(rs.valueAt(r, f));
        result.rows.append(values);
        result.rowids.append(rs.bookmarkAt(r));
    }
    return result;
}

void writeTable(Connection &db, const QString &table, const TableRows &source, const QString &kind) {
    const QStringList columns = db.columns(table);
    checkColumns(source.fields, columns, table, db.path(), kind);
    db.execute("DELETE * FROM [" + table + "];");
    // The rowid goes in first, then the values by position into the target's own columns.
    QStringList names = {QStringLiteral("rowid")}, marks = {QStringLiteral("?")};
    for (int f = 0; f < source.fields.size(); ++f) {
        names.append(quotedName(columns.at(f)));
        marks.append(QStringLiteral("?"));
    }
    auto insert = db.prepare("INSERT INTO [" + table + "] (" + names.join(", ") + ") VALUES (" +
                             marks.join(", ") + ")");
    QVariantList params;
    for (int r = 0; r < source.rows.size(); ++r) {
        params.clear();
        params.reserve(source.fields.size() + 1);
        params.append(source.rowids.at(r));
        params.append(source.rows.at(r));
        insert->run(params);
    }
}

void rewriteTables(const QString &path, const QString &rowsFrom, const QString &columnsFrom,
                   const QList<TableRewrite> &tables, const QString &kind) {
    // The source first: a missing saved copy is the failure reported, as the file it names.
    std::unique_ptr<Connection> source;
    if (rowsFrom != path)
        source = std::make_unique<Connection>(rowsFrom);
    std::unique_ptr<Connection> model;
    if (!columnsFrom.isEmpty())
        model = std::make_unique<Connection>(columnsFrom);
    Connection db(path);
    // The rows are read inside the transaction: nothing comes between the read and the rewrite.
    Transaction transaction(db);
    QList<TableRows> rows;
    for (const TableRewrite &t : tables) {
        rows.append(
            readTable(source ? *source : db, t.table, "SELECT * FROM [" + t.table + "] ORDER BY rowid;"));
        if (model)
            checkColumns(rows.last().fields, model->columns(t.table), t.table, path, kind);
    }
    source.reset();
    model.reset();
    for (int i = 0; i < tables.size(); ++i) {
        writeTable(db, tables.at(i).table, rows.at(i), kind);
        if (tables.at(i).written)
            tables.at(i).written();
    }
    transaction.commit();
}

QStringList removeStaleTemporaryFiles(const QString &path) {
    // Only the names the checked write gives its new files are the program's for certain. The
    // "<name>.XXXXXX.tmp" copies of earlier builds are left alone: a user's "A.mdb.backup.tmp" has
    // that form too. SQLite's own journals are never touched: a hot journal is what rolls an
    // interrupted transaction back.
    QStringList removed = CheckedWrite::removeLeftovers(path);
    removed.append(CheckedWrite::removeLeftovers(savedCopyPathOf(path)));
    return removed;
}

QString leftSavedCopyQuestion(const QString &path) {
    return "The last session ended without closing the database '" + path + "'. Its saved copy '" +
           fileNameOf(savedCopyPathOf(path)) +
           "' holds the state of the last save.\n\n"
           "Do you want to restore the database from the saved copy?\n"
           "Yes: restore the database from the saved copy; the changes made after the last save are lost.\n"
           "No: keep the database as it is.";
}

QString savedCopyNotWholeMessage(const QString &path, const DatabaseKind &kind, const QString &problem) {
    return "The saved copy '" + savedCopyPathOf(path) + "' is not a whole " + kind.name +
           " database: " + problem + ". The database '" + path + "' stays as it is.";
}

void requireWholeSavedCopy(const QString &path, const DatabaseKind &kind) {
    const QString savedCopy = savedCopyPathOf(path);
    if (!QFileInfo(savedCopy).isFile())
        throw QuorvelError(QStringLiteral("Could not find file '%1'.").arg(savedCopy));
    const QString problem = wholeDatabaseProblem(savedCopy, kind);
    if (!problem.isEmpty())
        throw QuorvelError(savedCopyNotWholeMessage(path, kind, problem));
}

namespace {

// Puts the saved copy, found whole, in the database's place; the temporary copy is checked again,
// as the file may have changed since.
void putSavedCopyInPlace(const QString &path, const DatabaseKind &kind) {
    // A transaction the ended run left open is rolled back first: its journal belongs to the
    // file being replaced and would otherwise be played into the restored one.
    if (QFileInfo::exists(path + "-journal") || QFileInfo::exists(path + "-wal"))
        DatabaseSession(path).close();
    TemporaryCopy copy(savedCopyPathOf(path), path, &kind);
    copy.commit();
}

} // namespace

void restoreFromSavedCopy(const QString &path, const DatabaseKind &kind) {
    requireWholeSavedCopy(path, kind);
    putSavedCopyInPlace(path, kind);
}

SavedCopy prepareOpen(const QString &path, const DatabaseKind &kind) {
    removeStaleTemporaryFiles(path);
    if (!QFileInfo(savedCopyPathOf(path)).isFile())
        return SavedCopy::None;
    // A refresh of the saved copy that was cut off: its earlier content is offered back before the
    // copy is judged, and before the open's own refresh would write over what it kept.
    if (const QString kept = InputFiles::keptCopyRefusal(savedCopyPathOf(path)); !kept.isEmpty())
        throw QuorvelError(kept + QStringLiteral(" The database '%1' stays as it is.").arg(path));
    // A saved copy that is no whole database would replace the database with nothing: it is not
    // offered, and the database stays.
    const QString problem = wholeDatabaseProblem(savedCopyPathOf(path), kind);
    if (!problem.isEmpty()) {
        Prompt::msgBox(savedCopyNotWholeMessage(path, kind, problem), Prompt::OKOnly, Prompt::Exclamation);
        return SavedCopy::Kept;
    }
    // The open refreshes the saved copy from the database: unasked, that would overwrite the last
    // saved state with whatever the ended run left in the database.
    if (Prompt::msgBox(leftSavedCopyQuestion(path), Prompt::YesNo, Prompt::Question) != Prompt::Yes)
        return SavedCopy::Kept;
    putSavedCopyInPlace(path, kind);
    return SavedCopy::Restored;
}

CloseResult closeDatabase(bool discardChanges, const std::function<void()> &copyBack,
                          const std::function<void()> &rebuild, const QString &savedCopy) {
    CloseResult result;
    if (discardChanges) {
        try {
            copyBack();
        } catch (const std::exception &e) {
            result.copyBackError = QString::fromStdString(e.what());
        }
    }
    try {
        rebuild();
    } catch (const std::exception &e) {
        result.rebuildError = QString::fromStdString(e.what());
    }
    // The saved copy still holds the last saved state; it goes only when nothing failed.
    if (result.succeeded() && !savedCopy.isEmpty()) {
        int failed = 0;
        Module1::DeleteFile(savedCopy, failed);
        result.savedCopyDeleted = failed == 0;
    }
    return result;
}

void CloseResult::reportFailures(const char *copyBackCode, const char *rebuildCode) const {
    if (!copyBackError.isEmpty())
        ErrorTrap::report(copyBackCode, QuorvelError(copyBackError));
    if (!rebuildError.isEmpty())
        ErrorTrap::report(rebuildCode, QuorvelError(rebuildError));
}

bool saveAsThroughDialog(const std::function<QString(const QString &target)> &extensionMessage,
                         const std::function<QString(const QString &target)> &refusal,
                         const std::function<void(const QString &target)> &saveAs, const QString &ownPath) {
    for (;;) {
        QString target;
        int cancelled = 0;
        // The overwrite question is ours, asked after the refusals (mode 0: the dialog asks none).
        Module1::ShowSaveDialog(0, target, 1, cancelled, QStringLiteral("Databases (*.mdb)|*.mdb"),
                                QStringLiteral("Save As"), ownPath);
        if (cancelled != 0 || target.isEmpty())
            return false;
        const QString wrongExtension = extensionMessage(target);
        if (!wrongExtension.isEmpty()) {
            if (Prompt::msgBox(wrongExtension, Prompt::OKCancel, Prompt::Exclamation) == Prompt::OK)
                continue;
            return false;
        }
        // The database itself, its saved copy, the files in use and the templates are never
        // overwritten, nor offered for it; then the rule of every door that writes a file the
        // user names: a read-only file, a pipe, a folder that takes nothing.
        QString refused = refusal(target);
        if (refused.isEmpty())
            refused = OutputFiles::refusal(target);
        if (!refused.isEmpty()) {
            OutputFiles::showRefusal(refused);
            return false;
        }
        if (!OutputFiles::replaceAgreed(target))
            continue;
        MousePointer::busy();
        saveAs(target);
        MousePointer::normal();
        return true;
    }
}

bool refreshSavedCopyReported(const char *code, bool saving, const std::function<void()> &refresh) {
    MousePointer::busy();
    const bool refreshed = ErrorTrap::run(code, [&] {
        try {
            refresh();
        } catch (const QuorvelError &e) {
            if (!saving)
                throw;
            throw QuorvelError(e.description() + QStringLiteral(" The changes are not saved."));
        }
    });
    MousePointer::normal();
    return refreshed;
}

} // namespace DatabaseFiles
