#include "common/storage/DatabaseSession.h"

#include "common/state/ErrorTrap.h"
#include "common/storage/JetLike.h"
#include "common/storage/SqliteFailure.h"

#include <QAtomicInteger>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <sqlite3.h>

namespace {

QStringView text16(sqlite3_value *v) {
    const auto *data = static_cast<const char16_t *>(sqlite3_value_text16(v));
    const int bytes = sqlite3_value_bytes16(v);
    return QStringView(data, bytes / 2);
}

// JETLIKE(value, pattern [, ignoreCase]): 1 on a match, 0 otherwise; a Null value or pattern
// never matches. The pattern is read once per statement run (SQLite keeps it beside a constant
// argument), not once per row.
void jetLikeFunction(sqlite3_context *context, int argc, sqlite3_value **argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_int(context, 0);
        return;
    }
    auto *pattern = static_cast<JetLike::Pattern *>(sqlite3_get_auxdata(context, 1));
    if (!pattern) {
        pattern = new JetLike::Pattern(text16(argv[1]).toString());
        sqlite3_set_auxdata(context, 1, pattern, [](void *p) { delete static_cast<JetLike::Pattern *>(p); });
        // SQLite may drop it at once (an argument that is not constant): look again
        pattern = static_cast<JetLike::Pattern *>(sqlite3_get_auxdata(context, 1));
    }
    const bool ignoreCase = argc > 2 && sqlite3_value_int(argv[2]) != 0;
    const Qt::CaseSensitivity cs = ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // text16 is read after the pattern: reading the pattern may not disturb the value's text
    const bool match = pattern ? pattern->matches(text16(argv[0]), cs)
                               : JetLike::Pattern(text16(argv[1]).toString()).matches(text16(argv[0]), cs);
    sqlite3_result_int(context, match ? 1 : 0);
}

// Only a file that starts with the SQLite header is opened: SQLite would take an empty or
// foreign file for a new database and write into it.
bool hasSqliteHeader(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    static const QByteArray magic("SQLite format 3\0", 16);
    return file.size() >= 100 && file.read(16) == magic;
}

QString quoted(const QString &name) { return '"' + QString(name).replace('"', "\"\"") + '"'; }

} // namespace

DatabaseSession::DatabaseSession(const QString &path) : filePath(path) {
    static QAtomicInteger<quint64> counter;
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || !info.isFile())
        throw QuorvelError(QStringLiteral("Could not find file '%1'.").arg(path));
    if (!hasSqliteHeader(path))
        throw QuorvelError(QStringLiteral("Unrecognized database format '%1'.").arg(path));

    connectionName = QStringLiteral("quorvel-db-%1").arg(++counter);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(path);
        // One thread only: waiting for a lock held by this same program would only delay the error.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        if (!db.open()) {
            const QString reason = db.lastError().text();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connectionName);
            throw QuorvelError(QStringLiteral("Cannot open the database '%1': %2").arg(path, reason));
        }
        const QVariant driverHandle = db.driver()->handle();
        sqlite3 *raw = nullptr;
        if (driverHandle.isValid() && qstrcmp(driverHandle.typeName(), "sqlite3*") == 0)
            raw = *static_cast<sqlite3 *const *>(driverHandle.constData());
        bool registered = raw != nullptr;
        for (int argc : {2, 3}) {
            registered = registered && sqlite3_create_function_v2(
                                           raw, "JETLIKE", argc, SQLITE_UTF16 | SQLITE_DETERMINISTIC, nullptr,
                                           jetLikeFunction, nullptr, nullptr, nullptr) == SQLITE_OK;
        }
        if (!registered) {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connectionName);
            throw QuorvelError(QStringLiteral("Cannot prepare the database '%1'.").arg(path));
        }
        handle = raw;
    }
    // A file with the right header can still be damaged; read its schema now so the caller
    // hears about it at the open, not at the first statement.
    try {
        execute(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        // A page cache that holds a whole large species table: a pass that rewrites every row
        // then neither reads pages twice nor spills them to the file before the commit.
        execute(QStringLiteral("PRAGMA cache_size = -65536"));
    } catch (...) {
        // A disk that fails to read, or a hot journal that cannot be rolled back for a full
        // disk, is no fault of the file's format: its reason is named.
        const int failed = sqlite3_errcode(handle) & 0xff;
        const QString reason = sqliteFailure(handle);
        close();
        if (failed == SQLITE_FULL || failed == SQLITE_IOERR)
            throw QuorvelError(reason);
        throw QuorvelError(QStringLiteral("Unrecognized database format '%1'.").arg(path));
    }
}

DatabaseSession::~DatabaseSession() { close(); }

void DatabaseSession::close() {
    if (!handle)
        return;
    if (depth > 0)
        sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
    handle = nullptr;
    depth = 0;
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

std::unique_ptr<SqliteStatement> DatabaseSession::prepare(const QString &sql) {
    if (!handle)
        throw QuorvelError(QStringLiteral("The connection to '%1' is closed.").arg(filePath));
    return std::make_unique<SqliteStatement>(handle, sql);
}

int DatabaseSession::execute(const QString &sql, const QVariantList &params) {
    return prepare(sql)->run(params);
}

bool DatabaseSession::rolledBackBySqlite() const {
    // A full disk or a failed write makes SQLite roll back the whole transaction on its own
    // (SQLITE_FULL, SQLITE_IOERR): the file is as it was before the outermost begin(), and no
    // savepoint of ours is left to release or roll back to.
    return depth > 0 && handle && sqlite3_get_autocommit(handle);
}

void DatabaseSession::begin() {
    if (rolledBackBySqlite())
        throw QuorvelError(QStringLiteral("The changes to '%1' were rolled back.").arg(filePath));
    execute(QStringLiteral("SAVEPOINT qv_level_%1").arg(depth + 1));
    ++depth;
}

void DatabaseSession::commit() {
    if (depth == 0)
        throw QuorvelError(QStringLiteral("No transaction is in progress."));
    // The level stays open until its rollback() (the guard's) closes it.
    if (rolledBackBySqlite())
        throw QuorvelError(QStringLiteral("The changes to '%1' were rolled back.").arg(filePath));
    execute(QStringLiteral("RELEASE qv_level_%1").arg(depth));
    --depth;
}

void DatabaseSession::rollback() {
    if (depth == 0)
        throw QuorvelError(QStringLiteral("No transaction is in progress."));
    const bool nothingLeft = rolledBackBySqlite();
    const QString name = QStringLiteral("qv_level_%1").arg(depth);
    --depth;
    if (nothingLeft)
        return;
    execute("ROLLBACK TO " + name);
    execute("RELEASE " + name);
}

QStringList DatabaseSession::tableColumns(const QString &table, QStringList *declaredTypes) {
    QStringList names;
    if (declaredTypes)
        declaredTypes->clear();
    if (!hasTable(table))
        return names;
    auto q = prepare("PRAGMA table_info(" + quoted(table) + ")");
    q->bind({});
    while (q->step()) {
        names.append(q->value(1).toString());
        if (declaredTypes)
            declaredTypes->append(q->value(2).toString());
    }
    return names;
}

bool DatabaseSession::hasTable(const QString &table) {
    auto q = prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type IN ('table', 'view') "
                                    "AND name = ? COLLATE NOCASE"));
    q->bind({table});
    return q->step();
}
