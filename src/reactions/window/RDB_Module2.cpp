#include "reactions/window/RDB_Module2.h"

#include "common/Connection.h"
#include "common/ErrorTrap.h"

namespace {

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

void RDB_Module2::CountSpecies(const QString &path, long &count) {
    countRows("Mod2#0012 ", path, QStringLiteral("SELECT count(*) FROM [Trm];"), count);
}
