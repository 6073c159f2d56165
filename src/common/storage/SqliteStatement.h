#pragma once
// One prepared SQLite statement on a connection's handle, finalized with the object. The
// database layer reads and writes through these rather than QSqlQuery: a snapshot of 20,000
// rows is read several times faster this way.

#include <QString>
#include <QVariant>
#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

class SqliteStatement {
public:
    SqliteStatement(sqlite3 *db, const QString &sql); // raises QuorvelError on bad SQL
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    // Resets the statement and binds values by position; a Yes/No value goes in as -1 / 0.
    void bind(const QVariantList &params);
    // Runs to the next row: true when a row is there, false when done; raises QuorvelError.
    bool step();
    // Runs to the end; returns the rows changed.
    int run(const QVariantList &params);

    int columnCount() const;
    QString columnName(int column) const;
    QVariant value(int column) const; // Null is an invalid QVariant
    // As value(); a text equal to the text held by same comes back sharing its data, without a
    // copy of its own (for columns whose texts repeat from row to row).
    QVariant value(int column, const QVariant &same) const;
    qint64 lastInsertRowid() const;

private:
    sqlite3 *db;
    sqlite3_stmt *statement = nullptr;
};
