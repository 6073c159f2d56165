#pragma once
// A connection to one database file of the program (an SQLite file, named *.mdb like the
// originals). It opens existing files only: a missing file is never created, and a file that is
// not an SQLite database is refused untouched. Every failure raises QuorvelError, whose
// description the caller shows after its own code.
//
// Statements are written as the program writes them ("DELETE * FROM [Trm];", "Species LIKE ?")
// and translated by JetSql; values always come as bound parameters, never inside the text.
// Work that must be stored all or nothing runs under a Transaction guard (Transaction.h).

#include "common/storage/Recordset.h"
#include "common/storage/SqliteStatement.h"

#include <QString>
#include <QVariantList>
#include <memory>

class DatabaseSession;

class Connection {
public:
    explicit Connection(const QString &path);
    ~Connection(); // closes the file; recordsets opened here can no longer write
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    QString path() const;
    bool isOpen() const;
    void close();

    // True when the database holds a table of that name (letter case ignored).
    bool hasTable(const QString &name) const;
    // Column names of a table in stored order; empty when there is no such table.
    QStringList columns(const QString &table) const;

    // Runs a statement that changes data; returns the number of rows affected.
    int execute(const QString &jetSql, const QVariantList &params = {});
    // Opens a static snapshot of a query; see Recordset.
    Recordset query(const QString &jetSql, const QVariantList &params = {});
    // A statement prepared once and run or stepped through many times (bulk reads and writes
    // that need no snapshot); the text is translated as for query(). It must be gone before the
    // connection closes. Raises QuorvelError.
    std::unique_ptr<SqliteStatement> prepare(const QString &jetSql);

    void beginTransaction();
    void commitTransaction();
    void rollbackTransaction();

private:
    std::shared_ptr<DatabaseSession> session;
};
