#pragma once
// The ids new rows are stored under. Charts, tables, marks and Undo steps know a row by its rowid,
// which every rewrite of a table keeps; a new row must therefore never take an id that one of them
// may still hold: not one the table holds, not one its saved copy holds (Replace with Saved Copy
// brings those back), and not one handed out earlier this session (a row since deleted or
// undone, whose follower says it shows the row as it was).

#include <QString>

class Connection;

namespace RowIds {

// The first id free for new rows of table in the database of db: above all three kinds above.
// Raises QuorvelError when db cannot be read.
qint64 firstNew(Connection &db, const QString &table);

// Ids up to last were handed out to rows of table in the database at path.
void handedOut(const QString &path, const QString &table, qint64 last);

} // namespace RowIds
