#pragma once
// How the windows that hold THERMO species of their own (the reaction windows) learn that the
// THERMO database is no longer what they read. Two ways, so that no door is missed:
//  - every door of the THERMO side that changes what the current THERMO database holds, or which
//    database is current (Save, the close's copy-back, Replace with Saved Copy, Connect, New),
//    calls announce() once the change is in the file, and the listeners follow at once;
//  - a holder keeps the stamp() of the database as it read it and compares it with the stamp of
//    now before it uses what it holds, which catches a change made by any other door or program.
// The THERMO window and the reaction windows never include each other: both meet here.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>

namespace ThermoChanges {

// What identifies the content of a THERMO database file as it is now: the file the path reaches,
// its size, modification time and SQLite's change counter, and the number of announcements so
// far. Equal stamps: nothing was written in between. A missing file has a stamp of its own.
QByteArray stamp(const QString &path);

// Tells every listener, in the order they listen, that the THERMO database has changed.
void announce();
// The number of announcements so far.
quint64 count();

// listener is called on each announcement while owner lives.
void listen(QObject *owner, std::function<void()> listener);

} // namespace ThermoChanges
