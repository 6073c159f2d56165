#include "search/ThermoFilter.h"

#include "common/storage/Connection.h"
#include "common/state/ErrorTrap.h"
#include "common/storage/Transaction.h"

#include <cmath>

namespace {

// Rows of Trm, and those flagged "1".
ThermoFilter::Result countFlags(Connection &connection) {
    Recordset count = connection.query(
        QStringLiteral("SELECT COUNT(*), SUM(CASE WHEN Tmp = '1' THEN 1 ELSE 0 END) FROM [Trm];"));
    ThermoFilter::Result result;
    count.moveFirst();
    if (!count.eof()) {
        result.rowCount = count.value(0).toInt();
        result.kept = count.value(1).toInt();
    }
    return result;
}

// One pass over the table; only rows whose flag changes are written.
ThermoFilter::Result markWhere(const QString &path, const QString &condition, const QVariantList &params) {
    Connection connection(path);
    const QString flag = "CASE WHEN " + condition + " THEN '1' ELSE '0' END";
    connection.execute("UPDATE [Trm] SET Tmp = " + flag + " WHERE Tmp IS NOT " + flag + ";", params + params);
    return countFlags(connection);
}

} // namespace

ThermoFilter::Result ThermoFilter::markByName(const QString &path, const QString &pattern) {
    return markWhere(path, QStringLiteral("Species LIKE ?"), {pattern});
}

ThermoFilter::Result ThermoFilter::markByReference(const QString &path, const QString &pattern,
                                                   long matchCase) {
    // TRIM removes blanks only, as the find's comparison does.
    const QString like = matchCase == 1 ? QStringLiteral("JETLIKE(TRIM(Reference), ?)")
                                        : QStringLiteral("JETLIKE(TRIM(Reference), ?, 1)");
    return markWhere(path, "Reference IS NOT NULL AND TRIM(Reference) <> '' AND " + like, {pattern});
}

bool ThermoFilter::keptByElements(const std::array<QVariant, 10> &counts,
                                  const std::array<long, 11> &checks) {
    long sumChecks = 0;
    for (int i = 0; i < 10; ++i)
        sumChecks += checks[i];
    bool kept = true;
    long long total = 0;
    for (int i = 0; i < 10; ++i) {
        const QVariant &v = counts[i];
        if (v.isNull())
            continue;
        const QString text = v.toString();
        if (text.isEmpty())
            continue;
        bool ok = false;
        const double value = v.toDouble(&ok);
        if (!ok)
            throw QuorvelError(QStringLiteral("Type mismatch"));
        total += std::llround(std::nearbyint(value));
        if (checks[i] == 0)
            kept = false;
    }
    if (total == 0)
        kept = sumChecks == 0;
    return kept;
}

ThermoFilter::Result ThermoFilter::markByElements(const QString &path, const std::array<long, 11> &checks) {
    Connection connection(path);
    Result result;
    Recordset rows = connection.query(QStringLiteral("SELECT * FROM [Trm];"));
    result.rowCount = rows.recordCount();
    if (result.rowCount == 0)
        return result;
    std::array<int, 10> fields{};
    for (int i = 0; i < 10; ++i) {
        fields[i] = rows.fieldIndex(QStringLiteral("N%1").arg(i + 1));
        if (fields[i] < 0)
            throw QuorvelError(QStringLiteral("Item cannot be found in the collection corresponding to the "
                                              "requested name or ordinal."));
    }
    Transaction transaction(connection);
    connection.execute(QStringLiteral("UPDATE [Trm] SET Tmp = '0';"));
    for (int row = 0; row < result.rowCount; ++row) {
        std::array<QVariant, 10> counts;
        for (int i = 0; i < 10; ++i)
            counts[i] = rows.valueAt(row, fields[i]);
        if (!keptByElements(counts, checks))
            continue;
        connection.execute(QStringLiteral("UPDATE [Trm] SET Tmp = '1' WHERE rowid = ?;"),
                           {rows.bookmarkAt(row)});
        ++result.kept;
    }
    transaction.commit();
    return result;
}
