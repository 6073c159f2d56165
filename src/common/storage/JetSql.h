#pragma once
// The statements of the program are written in the dialect of the original database engine.
// This turns the few constructs that SQLite reads differently into SQLite text:
//   DELETE * FROM [T]      -> DELETE FROM [T]
//   x LIKE pattern         -> JETLIKE(x, pattern)      (x NOT LIKE p -> NOT JETLIKE(x, p))
//   True / False           -> -1 / 0
// Bracketed names and quoted texts are left as they stand (SQLite reads [name] itself).
// JETLIKE is the pattern matcher of JetLike, registered on every Connection; it compares
// case-sensitively, and JETLIKE(x, p, 1) ignores letter case.

#include <QString>

namespace JetSql {

QString toSqlite(const QString &jetText);

// The table of a plain one-table query ("SELECT * FROM [Trm] WHERE ... ORDER BY ..."), without
// brackets; empty for anything else (joins, groups, sub-queries, aggregates, DISTINCT).
QString singleTable(const QString &sqliteSelect);

// The query with the row id selected in front of its other fields, as the column rowidColumn.
// Only for a query singleTable() accepts.
QString withRowid(const QString &sqliteSelect);

inline const QString rowidColumn = QStringLiteral("qv_bookmark_rowid");

} // namespace JetSql
