#pragma once
// One open SQLite database under a QtSql connection of its own. Shared by a Connection and
// the recordsets it opened, so a recordset never writes through a connection that is gone:
// after close() every call raises QuorvelError.

#include "common/storage/SqliteStatement.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

struct sqlite3;

class DatabaseSession {
public:
    explicit DatabaseSession(const QString &path); // opens; raises QuorvelError
    ~DatabaseSession();
    DatabaseSession(const DatabaseSession &) = delete;
    DatabaseSession &operator=(const DatabaseSession &) = delete;

    QString path() const { return filePath; }
    bool isOpen() const { return handle != nullptr; }
    void close();

    // SQLite text with bound values; returns the rows affected.
    int execute(const QString &sql, const QVariantList &params = {});
    std::unique_ptr<SqliteStatement> prepare(const QString &sql);

    // Nested transactions: the outermost begin() starts one, the matching commit() ends it. After
    // a full disk or a failed write SQLite has rolled the whole transaction back by itself: then
    // rollback() only closes its level, and commit() and begin() at any level still open say that
    // the changes were rolled back.
    void begin();
    void commit();
    void rollback();
    int transactionDepth() const { return depth; }

    // Column names of a table in stored order (and their declared types); empty when there is
    // no such table.
    QStringList tableColumns(const QString &table, QStringList *declaredTypes = nullptr);
    bool hasTable(const QString &table);

private:
    // True when SQLite ended the transaction of the open levels on its own.
    bool rolledBackBySqlite() const;

    QString connectionName;
    QString filePath;
    sqlite3 *handle = nullptr;
    int depth = 0;
};
