/*
 * Counts the rows of the Reactions and Trm tables in a database file, and gives the unit of a rate
 * constant's factor A for a given reaction order. Both counts share one helper that runs its query
 * inside ErrorTrap::run.
 */
#include "reactions/window/RDB_Module2.h"

#include "common/storage/Connection.h"
#include "common/state/ErrorTrap.h"

namespace {

// The assignment to count is the last step inside the trapped lambda, so count is written only
// after the query has returned; valueAt(0, 0) is the single cell that count(*) yields.
void countRows(const char *code, const QString &path, const QString &query, long &count) {
    ErrorTrap::run(code, [&] {
        Connection db(path);
        count = db.query(query).valueAt(0, 0).toLongLong();
    });
}

} // namespace

void RDB_Module2::CountReactions(const QString &path, long &count) {
    countRows("Mod2#0011 ", path, QStringLiteral("SELECT count(*) FROM [Reactions];"), count);
}

// Order 3 gives "cm^6/mol^2 s"; 0, negative orders and orders above 6 fall to the empty text.
QString RDB_Module2::AUnitsByOrder(long order) {
    switch (order) {
    case 1:
        return QStringLiteral("1/s");
    case 2:
        return QStringLiteral("cm^3/mol s");
    case 3:
        return QStringLiteral("cm^6/mol^2 s");
    case 4:
        return QStringLiteral("cm^9/mol^3 s");
    case 5:
        return QStringLiteral("cm^12/mol^4 s");
    case 6:
        return QStringLiteral("cm^15/mol^5 s");
    default:
        return {};
    }
}

void RDB_Module2::CountSpecies(const QString &path, long &count) {
    countRows("Mod2#0012 ", path, QStringLiteral("SELECT count(*) FROM [Trm];"), count);
}
