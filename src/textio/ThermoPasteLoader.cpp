#include "textio/ThermoPasteLoader.h"

#include "common/Connection.h"
#include "common/ErrorTrap.h"
#include "common/Recordset.h"
#include "common/Transaction.h"
#include "thermo/SpeciesScan.h"

#include <QHash>

namespace {

constexpr int LargeTableRows = 502;

} // namespace

int ThermoPasteLoader::insert(const Target &target, const std::vector<TrmRecord> &species,
                              const PasteFeedback &feedback, bool largeText) {
    const int count = int(species.size());
    if (count == 0)
        return 0;
    Connection db(target.thermoPath);
    Transaction transaction(db);

    // The paste marks of every row are set here, as the rows are written back anyway: SelT is the
    // row's place in the view, the rows below the current row moved down to make room for the new
    // ones; rows outside the view get 0.
    QHash<qint64, int> viewPlace;
    viewPlace.reserve(target.viewBookmarks.size());
    for (qsizetype i = 0; i < target.viewBookmarks.size(); ++i)
        viewPlace.insert(target.viewBookmarks.at(i), int(i + 1));

    Recordset rs = db.query(QStringLiteral("SELECT * FROM [Trm] ORDER BY Num;"));
    const int numField = rs.fieldIndex(QStringLiteral("Num"));
    const int selTField = rs.fieldIndex(QStringLiteral("SelT"));
    const int upasteField = rs.fieldIndex(QStringLiteral("UPaste"));
    if (selTField < 0 || upasteField < 0)
        throw QuorvelError(
            QStringLiteral("The table 'Trm' of '%1' has no paste marks.").arg(target.thermoPath));
    const int recordCount = rs.recordCount();
    std::vector<QVariantList> order;
    order.reserve(recordCount + count);
    auto storedRow = [&](int r) {
        QVariantList values;
        values.reserve(rs.fieldCount());
        for (int f = 0; f < rs.fieldCount(); ++f)
            values.append(rs.valueAt(r, f));
        const int place = viewPlace.value(rs.bookmarkAt(r), 0);
        values[selTField] = place > target.CurrentRow ? place + 2 + count : place;
        values[upasteField] = 0;
        return values;
    };
    int row = 0;
    // Rows without a number sort first, so they stay before the current row.
    for (; row < recordCount; ++row) {
        const QVariant num = rs.valueAt(row, numField);
        if (!num.isNull() && num.toDouble() > target.CurrentNum)
            break;
        order.push_back(storedRow(row));
    }
    for (int i = 0; i < count; ++i) {
        TrmRecord record = species[i];
        record.SelT = target.CurrentRow + 1 + i;
        record.UPaste = 1;
        order.push_back(record.toValues());
    }
    for (; row < recordCount; ++row)
        order.push_back(storedRow(row));

    if (recordCount > 0)
        db.execute(QStringLiteral("DELETE * FROM [Trm];"));

    const int entries = int(order.size());
    const bool largeTable = entries >= LargeTableRows;
    if (largeTable && !largeText && feedback.showStatus)
        feedback.showStatus(QStringLiteral("Preparing thermodynamic data..."));
    TenthsProgress tenths(feedback.showProgress, largeText || largeTable);
    tenths.start();
    const long last = std::max(entries - 1, 1);

    Recordset out = db.query(QStringLiteral("SELECT * FROM [Trm] WHERE 0 = 1;"));
    const int outNum = out.fieldIndex(QStringLiteral("Num"));
    long writtenTenths = 0;
    for (int i = 0; i < entries; ++i) {
        order[i][outNum] = i + 1;
        out.addNew(order[i]);
        // The rows held so far are written, a tenth at a time, before the bar says so.
        if (long(i) * 10 / last > writtenTenths) {
            writtenTenths = long(i) * 10 / last;
            out.updateBatch();
            tenths.step(i, last);
        }
    }
    out.updateBatch();

    // The validation of the whole table, written in the same transaction as the rows, from the
    // values as they were stored.
    std::vector<TrmRecord> stored;
    stored.reserve(entries);
    for (int r = 0; r < out.recordCount(); ++r) {
        QVariantList values;
        values.reserve(out.fieldCount());
        for (int f = 0; f < out.fieldCount(); ++f)
            values.append(out.valueAt(r, f));
        stored.push_back(TrmRecord::fromValues(values));
    }
    const std::vector<SpeciesScan::Row> results = SpeciesScan::scan(stored);
    {
        auto update = db.prepare(QStringLiteral("UPDATE [Trm] SET Info = ?, Pol = ? WHERE rowid = ?"));
        for (int r = 0; r < int(stored.size()); ++r)
            if (stored[r].Info != results[r].Info || stored[r].Pol != results[r].Pol)
                update->run({results[r].Info, results[r].Pol, out.bookmarkAt(r)});
    }
    transaction.commit();
    return count;
}

int ThermoPasteLoader::undoPaste(const QString &thermoPath, const QList<qint64> &viewBookmarks) {
    Connection db(thermoPath);
    Transaction transaction(db);
    int deleted = 0;
    for (qint64 bookmark : viewBookmarks)
        deleted += db.execute(QStringLiteral("DELETE FROM [Trm] WHERE rowid = ? AND UPaste = 1"), {bookmark});
    transaction.commit();
    return deleted;
}
