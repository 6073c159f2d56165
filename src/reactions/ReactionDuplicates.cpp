#include "reactions/ReactionDuplicates.h"

#include "common/storage/Connection.h"
#include "common/storage/Recordset.h"
#include "common/storage/Transaction.h"

#include <algorithm>
#include <functional>
#include <span>
#include <vector>

namespace {

QString sideKey(std::span<const QString> names) {
    std::vector<QString> sorted(names.begin(), names.end());
    // Descending puts the empty texts last, so the names come first in one fixed order.
    std::sort(sorted.begin(), sorted.end(), std::greater<QString>());
    QStringList joined;
    for (const QString &name : sorted)
        if (!name.isEmpty())
            joined.append(name);
    return joined.join(QLatin1Char('+'));
}

} // namespace

QString ReactionDuplicates::key(const std::array<QString, 9> &speciesSlots, bool directionFree) {
    const std::span<const QString> all(speciesSlots);
    QString first = sideKey(all.subspan(0, 3));
    QString second = sideKey(all.subspan(3, 6));
    if (directionFree && first < second)
        std::swap(first, second);
    return first + QLatin1Char('=') + second;
}

ReactionDuplicates::Result ReactionDuplicates::DUPLICATES(const QString &path, long Mode) {
    Connection db(path);
    const Recordset rs =
        db.query(QStringLiteral("SELECT R1, R2, R3, P1, P2, P3, P4, P5, P6, Dir FROM [Reactions];"));
    const int count = rs.recordCount();
    if (count == 0)
        return {};

    struct Entry {
        QString key;
        qint64 bookmark;
        int index;
        double oldDir; // a Null reads as 0
    };
    std::vector<Entry> entries;
    entries.reserve(std::size_t(count));
    for (int r = 0; r < count; ++r) {
        std::array<QString, 9> speciesSlots;
        for (int f = 0; f < 9; ++f) {
            const QVariant value = rs.valueAt(r, f);
            speciesSlots[std::size_t(f)] = value.isNull() ? QString() : value.toString();
        }
        entries.push_back({key(speciesSlots, Mode == 1), rs.bookmarkAt(r), r, rs.valueAt(r, 9).toDouble()});
    }
    // Equal keys end up side by side; the row index keeps the order of equal keys fixed.
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        if (a.key != b.key)
            return a.key > b.key;
        return a.index < b.index;
    });

    Transaction transaction(db);
    db.execute(QStringLiteral("UPDATE [Reactions] SET Dir = 0;"));
    auto update = db.prepare(QStringLiteral("UPDATE [Reactions] SET Dir = ? WHERE rowid = ?"));
    int group = 0, changed = 0;
    for (std::size_t first = 0; first < entries.size();) {
        std::size_t end = first + 1;
        while (end < entries.size() && entries[end].key == entries[first].key)
            ++end;
        const int number = end - first > 1 ? ++group : 0;
        for (std::size_t k = first; k < end; ++k) {
            if (number != 0)
                update->run({number, entries[k].bookmark});
            changed += entries[k].oldDir != number;
        }
        first = end;
    }
    update.reset();
    transaction.commit();
    return {count, group, changed};
}
