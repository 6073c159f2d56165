/*
 * Picks the rowid for a table's first new row: one above the largest id held by the table, by its
 * saved copy, or handed out earlier in this process. handedOut only ever raises that process-wide
 * record, which is keyed by absolute file path and lower-case table name.
 */
#include "common/storage/RowIds.h"

#include "common/storage/Connection.h"
#include "common/storage/DatabaseFiles.h"
#include "common/state/ErrorTrap.h"

#include <QFileInfo>
#include <QHash>
#include <algorithm>

namespace {

QHash<QString, qint64> &handedOutIds() {
    static QHash<QString, qint64> ids;
    return ids;
}

QString keyOf(const QString &path, const QString &table) {
    return QFileInfo(path).absoluteFilePath() + QLatin1Char('|') + table.toLower();
}

// A missing table counts as 0, and so does an empty one, whose MAX is Null.
qint64 largestIn(Connection &db, const QString &table) {
    if (!db.hasTable(table))
        return 0;
    auto largest = db.prepare(QStringLiteral("SELECT MAX(rowid) FROM [%1];").arg(table));
    return largest->step() ? largest->value(0).toLongLong() : 0;
}

} // namespace

namespace RowIds {

qint64 firstNew(Connection &db, const QString &table) {
    // For example, a table maximum of 40, 55 handed out and 48 in the saved copy give 56.
    qint64 largest = std::max(largestIn(db, table), handedOutIds().value(keyOf(db.path(), table), 0));
    const QString savedCopy = DatabaseFiles::savedCopyPathOf(db.path());
    if (QFileInfo(savedCopy).isFile()) {
        // A saved copy that cannot be read now cannot be put back either: it holds no id to avoid.
        try {
            Connection copy(savedCopy);
            largest = std::max(largest, largestIn(copy, table));
        } catch (const QuorvelError &) {
        }
    }
    return largest + 1;
}

void handedOut(const QString &path, const QString &table, qint64 last) {
    qint64 &held = handedOutIds()[keyOf(path, table)];
    held = std::max(held, last);
}

} // namespace RowIds
