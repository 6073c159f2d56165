#include "textio/PasteRewrite.h"

#include "common/storage/Connection.h"
#include "common/state/ErrorTrap.h"
#include "common/storage/Recordset.h"
#include "common/storage/RowIds.h"

#include <QHash>
#include <algorithm>

namespace {

constexpr int LargeTableRows = 502;

} // namespace

Recordset PasteRewrite::rewrite(Connection &db, const QString &table, const PastePlace &place,
                                std::vector<QVariantList> newRows, int gap, const PasteFeedback &feedback,
                                bool largeText, const QString &preparingText) {
    const int count = int(newRows.size());
    // The paste marks of every row are set here, as the rows are written back anyway.
    QHash<qint64, int> viewPlace;
    viewPlace.reserve(place.viewBookmarks.size());
    for (qsizetype i = 0; i < place.viewBookmarks.size(); ++i)
        viewPlace.insert(place.viewBookmarks.at(i), int(i + 1));

    // The table's name is one of the program's own, never text of a file or a user.
    Recordset rs = db.query(QStringLiteral("SELECT * FROM [%1] ORDER BY Num;").arg(table));
    const int numField = rs.fieldIndex(QStringLiteral("Num"));
    const int selTField = rs.fieldIndex(QStringLiteral("SelT"));
    const int upasteField = rs.fieldIndex(QStringLiteral("UPaste"));
    if (numField < 0 || selTField < 0 || upasteField < 0)
        throw QuorvelError(QStringLiteral("The table '%1' has no paste marks.").arg(table));
    const int recordCount = rs.recordCount();
    std::vector<QVariantList> order;
    order.reserve(recordCount + count);
    // Every row goes back under its own rowid, the id charts, marks and Undo know it by; the new
    // rows take ids no row of this file has had.
    std::vector<qint64> ids;
    ids.reserve(recordCount + count);
    const qint64 firstNewId = count > 0 ? RowIds::firstNew(db, table) : 0;
    auto storedRow = [&](int r) {
        QVariantList values;
        values.reserve(rs.fieldCount());
        for (int f = 0; f < rs.fieldCount(); ++f)
            values.append(rs.valueAt(r, f));
        const int at = viewPlace.value(rs.bookmarkAt(r), 0);
        values[selTField] = at > place.CurrentRow ? at + gap + count : at;
        values[upasteField] = 0;
        return values;
    };
    int row = 0;
    // Rows without a number sort first, so they stay before the current row.
    for (; row < recordCount; ++row) {
        const QVariant num = rs.valueAt(row, numField);
        if (!num.isNull() && num.toDouble() > place.CurrentNum)
            break;
        order.push_back(storedRow(row));
        ids.push_back(rs.bookmarkAt(row));
    }
    for (int i = 0; i < count; ++i) {
        QVariantList &values = newRows[std::size_t(i)];
        if (values.size() != rs.fieldCount())
            throw QuorvelError(QStringLiteral("A new row of '%1' has %2 values for %3 columns.")
                                   .arg(table)
                                   .arg(values.size())
                                   .arg(rs.fieldCount()));
        values[selTField] = place.CurrentRow + 1 + i;
        values[upasteField] = 1;
        order.push_back(std::move(values));
        ids.push_back(firstNewId + i);
    }
    for (; row < recordCount; ++row) {
        order.push_back(storedRow(row));
        ids.push_back(rs.bookmarkAt(row));
    }

    if (recordCount > 0)
        db.execute(QStringLiteral("DELETE * FROM [%1];").arg(table));

    const int entries = int(order.size());
    const bool largeTable = entries >= LargeTableRows;
    if (largeTable && !largeText && feedback.showStatus)
        feedback.showStatus(preparingText);
    TenthsProgress tenths(feedback.showProgress, largeText || largeTable);
    tenths.start();
    const long last = std::max(entries - 1, 1);

    Recordset out = db.query(QStringLiteral("SELECT * FROM [%1] WHERE 0 = 1;").arg(table));
    const int outNum = out.fieldIndex(QStringLiteral("Num"));
    long writtenTenths = 0;
    for (int i = 0; i < entries; ++i) {
        order[std::size_t(i)][outNum] = i + 1;
        out.addNew(order[std::size_t(i)], ids[std::size_t(i)]);
        // The rows held so far are written, a tenth at a time, before the bar says so.
        if (long(i) * 10 / last > writtenTenths) {
            writtenTenths = long(i) * 10 / last;
            out.updateBatch();
            tenths.step(i, last);
        }
    }
    out.updateBatch();
    if (count > 0)
        RowIds::handedOut(db.path(), table, firstNewId + count - 1);
    return out;
}
