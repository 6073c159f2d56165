/*
 * Wraps one prepared SQLite statement. The constructor prepares it from UTF-16 text or throws,
 * bind() resets it and fills its parameters, step() advances one row at a time, and value() turns
 * the current row's columns into QVariants; run() binds and steps to the end, for writes. value()
 * has meaning only after step() returned true. Each failure becomes a QuorvelError whose text
 * comes from sqliteFailure.
 */
#include "common/storage/SqliteStatement.h"

#include "common/state/ErrorTrap.h"
#include "common/storage/SqliteFailure.h"

#include <QAnyStringView>
#include <QDateTime>
#include <cerrno>
#include <cstring>
#include <sqlite3.h>

namespace {
QString errorText(sqlite3 *db) { return QString::fromUtf8(sqlite3_errmsg(db)); }
} // namespace

QString sqliteFailure(sqlite3 *db) {
    const int code = sqlite3_extended_errcode(db);
    // The low byte of an extended code is its primary code, so SQLITE_IOERR_WRITE and
    // SQLITE_IOERR_READ both count as SQLITE_IOERR.
    const int primary = code & 0xff;
    if (primary != SQLITE_FULL && primary != SQLITE_IOERR)
        return errorText(db);
    // SQLite reports a full disk (ENOSPC, or a write the system cut short) as SQLITE_FULL and
    // keeps no errno for it; a failed read or write keeps the system's errno ("File too large").
    const int systemError = primary == SQLITE_FULL ? ENOSPC : sqlite3_system_errno(db);
    const QString reason =
        systemError != 0 ? QString::fromLocal8Bit(std::strerror(systemError)) : errorText(db);
    // Only the two read codes say 'read'; every other I/O code, and a full disk, say 'write'.
    const bool reading = code == SQLITE_IOERR_READ || code == SQLITE_IOERR_SHORT_READ;
    return QStringLiteral("Cannot %1 the database '%2': %3")
        .arg(reading ? QStringLiteral("read") : QStringLiteral("write"),
             QString::fromUtf8(sqlite3_db_filename(db, "main")), reason);
}

SqliteStatement::SqliteStatement(sqlite3 *handle, const QString &sql) : db(handle) {
    // The length is given in bytes, two per UTF-16 unit.
    if (sqlite3_prepare16_v2(db, sql.utf16(), int(sql.size() * sizeof(char16_t)), &statement, nullptr) !=
        SQLITE_OK) {
        const QString reason = sqliteFailure(db);
        sqlite3_finalize(statement);
        statement = nullptr;
        throw QuorvelError(reason);
    }
    if (!statement) // only blanks or a comment
        throw QuorvelError(QStringLiteral("The statement is empty."));
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement); }

void SqliteStatement::bind(const QVariantList &params) {
    // Resetting lets a statement that was already stepped be bound again; clearing sets every
    // parameter to Null, so with fewer values than placeholders the rest are Null rather than the
    // last run's values.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (params.size() > sqlite3_bind_parameter_count(statement))
        throw QuorvelError(QStringLiteral("The statement takes %1 values, not %2.")
                               .arg(sqlite3_bind_parameter_count(statement))
                               .arg(params.size()));
    for (int i = 0; i < params.size(); ++i) {
        const QVariant &v = params.at(i);
        const int at = i + 1;
        int rc = SQLITE_OK;
        if (v.isNull()) {
            rc = sqlite3_bind_null(statement, at);
        } else {
            switch (v.typeId()) {
            case QMetaType::Bool:
                rc = sqlite3_bind_int(statement, at, v.toBool() ? -1 : 0);
                break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::Long:
            case QMetaType::ULong:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Char:
            case QMetaType::SChar:
            case QMetaType::UChar:
                rc = sqlite3_bind_int64(statement, at, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(statement, at, v.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray bytes = v.toByteArray();
                // SQLITE_TRANSIENT makes SQLite copy the bytes, since the local array ends with
                // this case.
                rc = sqlite3_bind_blob(statement, at, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                // the files store UTF-8; handing it over as such spares SQLite a conversion
                const QByteArray text = v.toString().toUtf8();
                rc = sqlite3_bind_text(statement, at, text.constData(), int(text.size()), SQLITE_TRANSIENT);
                break;
            }
            }
        }
        if (rc != SQLITE_OK)
            throw QuorvelError(errorText(db));
    }
}

bool SqliteStatement::step() {
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    const QString reason = sqliteFailure(db);
    // The reason is taken first, then the reset lets the statement be bound and run again after
    // the error.
    sqlite3_reset(statement);
    throw QuorvelError(reason);
}

int SqliteStatement::run(const QVariantList &params) {
    bind(params);
    while (step()) {
    }
    // sqlite3_changes counts the rows of the connection's latest completed INSERT, UPDATE or
    // DELETE.
    const int changed = sqlite3_changes(db);
    // Resetting ends the finished run and readies the statement for the next one.
    sqlite3_reset(statement);
    return changed;
}

int SqliteStatement::columnCount() const { return sqlite3_column_count(statement); }

QString SqliteStatement::columnName(int column) const {
    return QString::fromUtf16(static_cast<const char16_t *>(sqlite3_column_name16(statement, column)));
}

QVariant SqliteStatement::value(int column) const {
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_TEXT: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
        // an empty text stays a text, never a Null
        return text ? QVariant(QString::fromUtf8(text, sqlite3_column_bytes(statement, column)))
                    : QVariant(QString(QLatin1String("")));
    }
    case SQLITE_BLOB: {
        // The blob pointer is fetched before its size, in the order SQLite requires; a zero-length
        // blob gives a null pointer and so an empty QByteArray.
        const auto *data = static_cast<const char *>(sqlite3_column_blob(statement, column));
        return QVariant(QByteArray(data, sqlite3_column_bytes(statement, column)));
    }
    default:
        return QVariant();
    }
}

QVariant SqliteStatement::value(int column, const QVariant &same) const {
    // Compares the UTF-8 bytes with the held text without decoding them; on a match, same is
    // returned and its string data is shared, e.g. one buffer for a status text repeated over
    // thousands of rows. A null held string is skipped, so an empty column text comes back as an
    // empty string and not a null one.
    if (same.typeId() == QMetaType::QString && sqlite3_column_type(statement, column) == SQLITE_TEXT) {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
        const qsizetype bytes = sqlite3_column_bytes(statement, column);
        const QString *held = static_cast<const QString *>(same.constData());
        if (text && !held->isNull() &&
            QAnyStringView::equal(QStringView(*held), QUtf8StringView(text, bytes)))
            return same;
    }
    return value(column);
}

qint64 SqliteStatement::lastInsertRowid() const { return sqlite3_last_insert_rowid(db); }
