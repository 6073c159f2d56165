#pragma once
// The text of a failed SQLite call as the user reads it.

#include <QString>

struct sqlite3;

// Why the last call on db failed: a full disk and a failed read or write name the database and
// the system's reason ("Cannot write the database '/data/A.mdb': No space left on device");
// anything else is SQLite's own text ("no such table: Trm").
QString sqliteFailure(sqlite3 *db);
