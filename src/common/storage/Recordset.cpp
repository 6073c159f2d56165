/*
 * Holds the whole result of one query in memory as a snapshot and, when the query reads a single
 * table, writes changes straight back to that table by rowid. load() converts the text with
 * JetSql, maps each field to a table column, and copies every row's values into fixed-size blocks
 * of cells. A Row keeps only its rowid, a pending flag and the index of its first cell. Edits and
 * deletes of stored rows run UPDATE or DELETE at once. Rows from addNew stay pending until
 * updateBatch inserts them in one transaction or cancelBatch drops them.
 */
#include "common/storage/Recordset.h"

#include "common/storage/DatabaseSession.h"
#include "common/state/ErrorTrap.h"
#include "common/storage/JetSql.h"

#include <algorithm>
#include <cmath>

namespace {

const QString noCurrentRecord =
    QStringLiteral("Either BOF or EOF is True, or the current record has been deleted.");

// Double quotes inside a name are doubled, so My"Field becomes "My""Field" and stays one
// identifier.
QString quoted(const QString &name) { return '"' + QString(name).replace('"', "\"\"") + '"'; }

// SQLite's rules for the kind of a declared column type: only text and untyped columns keep
// texts as they are.
bool numericType(const QString &declared) {
    // INT is tested first, as SQLite does, so "POINT" counts as numeric. Any type without one of
    // the text words, such as REAL or DATE, is numeric too.
    const QString t = declared.toUpper();
    if (t.contains(u"INT"))
        return true;
    if (t.isEmpty() || t.contains(u"CHAR") || t.contains(u"CLOB") || t.contains(u"TEXT") ||
        t.contains(u"BLOB"))
        return false;
    return true;
}

// Null first, then numbers by value, then texts without regard to letter case.
int compareValues(const QVariant &a, const QVariant &b) {
    const bool an = a.isNull(), bn = b.isNull();
    // Null sorts before everything else, and two Nulls are equal.
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    // Bool is not among the isNumber kinds, so two booleans compare as the texts "true" and
    // "false".
    const bool aNum = Recordset::isNumber(a), bNum = Recordset::isNumber(b);
    if (aNum && bNum) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (aNum != bNum)
        return aNum ? -1 : 1;
    return a.toString().compare(b.toString(), Qt::CaseInsensitive);
}

} // namespace

bool Recordset::isNumber(const QVariant &v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::Long:
        return true;
    default:
        return false;
    }
}

Recordset::Recordset(std::shared_ptr<DatabaseSession> s, const QString &jetSql, const QVariantList &params)
    : session(std::move(s)), jetText(jetSql), parameters(params) {
    load();
}

Recordset::Recordset(Recordset &&) noexcept = default;
Recordset &Recordset::operator=(Recordset &&) noexcept = default;
Recordset::~Recordset() = default;

void Recordset::load() {
    const QString sql = JetSql::toSqlite(jetText);
    // singleTable proposes a name, and tableColumns confirms that a table by that name exists.
    // Only then is the rowid column added and the recordset writable.
    table = JetSql::singleTable(sql);
    QStringList columns, types;
    if (!table.isEmpty())
        columns = session->tableColumns(table, &types);
    if (columns.isEmpty())
        table.clear(); // a view or no table: nothing to write back to

    auto query = session->prepare(table.isEmpty() ? sql : JetSql::withRowid(sql));
    query->bind(parameters);
    const int first = table.isEmpty() ? 0 : 1; // field 0 of the statement is the row id
    const int count = query->columnCount() - first;

    names.clear();
    indexByName.clear();
    // A columnOfField of -1 marks a field with no table column of the same name, such as an
    // expression. setValue refuses such a field and updateBatch skips it.
    columnOfField.assign(count, -1);
    numericField.assign(count, false);
    for (int f = 0; f < count; ++f) {
        const QString name = query->columnName(f + first);
        names.append(name);
        // Lookup by name ignores case. Of two fields with the same name, the later one wins the
        // lookup.
        indexByName.insert(name.toLower(), f);
        for (int c = 0; c < columns.size(); ++c) {
            if (columns.at(c).compare(name, Qt::CaseInsensitive) == 0) {
                columnOfField[f] = c;
                numericField[f] = numericType(types.at(c));
                break;
            }
        }
    }

    // The old snapshot's memory goes back before the new one is read.
    rows = std::vector<Row>();
    blocks = std::vector<std::vector<QVariant>>();
    // A block must hold at least one whole row, because appendCells never splits a row across
    // blocks. With 10 fields, a block of 2048 cells takes 204 rows, and the 205th row starts a new
    // block at cell 2048.
    blockCells = std::max<std::size_t>(2048, std::size_t(count));
    while (query->step()) {
        Row row;
        if (first)
            row.rowid = query->value(0).toLongLong();
        row.first = appendCells();
        for (int f = 0; f < count; ++f) {
            // A text equal to the one above it shares its data (phases, references, flags repeat).
            cell(row, f) =
                rows.empty() ? query->value(f + first) : query->value(f + first, cell(rows.back(), f));
        }
        rows.push_back(row);
    }
    position = 0;
}

// Returns a global cell index: block number times blockCells plus the offset inside the block.
// cell() and dropUnusedCells split it back with / and %. The new cells are default-constructed,
// that is Null, QVariants.
std::size_t Recordset::appendCells() {
    const std::size_t count = std::size_t(fieldCount());
    if (blocks.empty() || blocks.back().size() + count > blockCells) {
        blocks.emplace_back();
        // The reserve keeps the block from reallocating as rows are appended to it.
        blocks.back().reserve(blockCells);
    }
    const std::size_t first = (blocks.size() - 1) * blockCells + blocks.back().size();
    blocks.back().resize(blocks.back().size() + count);
    return first;
}

// Cells of removed rows stay in their blocks until the held count exceeds twice the live cells
// plus one block. Example: 3000 rows of 10 fields hold 30000 cells, so compaction starts once
// fewer than 1398 rows remain.
void Recordset::dropUnusedCells() {
    std::size_t held = 0;
    for (const auto &block : blocks)
        held += block.size();
    if (held <= 2 * rows.size() * std::size_t(fieldCount()) + blockCells)
        return;
    // The old blocks are moved aside because appendCells builds the new blocks while values are
    // still being moved out of old, row by row in snapshot order.
    std::vector<std::vector<QVariant>> old = std::move(blocks);
    blocks.clear();
    for (Row &row : rows) {
        const std::size_t from = row.first;
        row.first = appendCells();
        for (int f = 0; f < fieldCount(); ++f)
            cell(row, f) = std::move(old[from / blockCells][from % blockCells + std::size_t(f)]);
    }
}

int Recordset::fieldIndex(const QString &name) const { return indexByName.value(name.toLower(), -1); }

void Recordset::moveFirst() { position = 0; }
void Recordset::moveLast() { position = int(rows.size()) - 1; }
void Recordset::moveNext() {
    // moveNext never goes past rows.size() and movePrevious never below -1, so repeated moves stay
    // at those ends.
    if (position < int(rows.size()))
        ++position;
}
void Recordset::movePrevious() {
    if (position >= 0)
        --position;
}

// The position is 1-based, and 0 means there is no current row.
int Recordset::absolutePosition() const { return bof() || eof() ? 0 : position + 1; }

void Recordset::setAbsolutePosition(int oneBased) {
    if (oneBased < 1 || oneBased > int(rows.size()))
        throw QuorvelError(noCurrentRecord);
    position = oneBased - 1;
}

int Recordset::checkedField(int field) const {
    if (field < 0 || field >= fieldCount())
        throw QuorvelError(QStringLiteral("Item cannot be found in the collection corresponding to the "
                                          "requested name or ordinal."));
    return field;
}

const Recordset::Row &Recordset::currentRow() const {
    if (bof() || eof())
        throw QuorvelError(noCurrentRecord);
    return rows[position];
}

QVariant Recordset::value(int field) const { return cell(currentRow(), checkedField(field)); }

// An unknown name gives -1 from fieldIndex, which checkedField turns into the not-found error.
QVariant Recordset::value(const QString &name) const { return value(checkedField(fieldIndex(name))); }

QVariant Recordset::valueAt(int row, int field) const {
    if (row < 0 || row >= int(rows.size()))
        throw QuorvelError(noCurrentRecord);
    return cell(rows[row], checkedField(field));
}

// A pending row has no rowid in the file yet, so its bookmark is 0, a value rowOfBookmark never
// finds.
qint64 Recordset::bookmark() const { return currentRow().pending ? 0 : currentRow().rowid; }

qint64 Recordset::bookmarkAt(int row) const {
    if (row < 0 || row >= int(rows.size()))
        throw QuorvelError(noCurrentRecord);
    return rows[row].pending ? 0 : rows[row].rowid;
}

int Recordset::rowOfBookmark(qint64 mark) const {
    if (mark == 0)
        return -1;
    // The search is linear over the snapshot. A pending row is skipped even when addNew gave it a
    // rowid, until updateBatch stores it.
    for (int r = 0; r < int(rows.size()); ++r)
        if (rows[r].rowid == mark && !rows[r].pending)
            return r;
    return -1;
}

bool Recordset::moveToBookmark(qint64 mark) {
    const int r = rowOfBookmark(mark);
    if (r < 0)
        return false;
    position = r;
    return true;
}

void Recordset::requireUpdatable() const {
    if (table.isEmpty())
        throw QuorvelError(QStringLiteral("The recordset of '%1' cannot be updated.").arg(jetText));
}

QVariant Recordset::storedValue(int field, const QVariant &value) const {
    if (columnOfField[field] < 0)
        throw QuorvelError(QStringLiteral("Field '%1' cannot be updated.").arg(names.at(field)));
    // A bool becomes -1 or 0, as True and False are written in the statements.
    const QVariant v = value.typeId() == QMetaType::Bool ? QVariant(value.toBool() ? -1 : 0) : value;
    // Only a text bound for a numeric column is converted. Blanks are trimmed, an empty text
    // becomes Null, and " 12.5 " becomes 12.5. "abc", or a text that parses as infinite or NaN,
    // raises the type mismatch.
    if (!numericField[field] || v.typeId() != QMetaType::QString)
        return v;
    const QString text = v.toString().trimmed();
    if (text.isEmpty())
        return QVariant();
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        throw QuorvelError(QStringLiteral("Data type mismatch: '%1' is not a number for field '%2'.")
                               .arg(text, names.at(field)));
    return number;
}

void Recordset::setValue(int field, const QVariant &value) {
    requireUpdatable();
    checkedField(field);
    if (bof() || eof())
        throw QuorvelError(noCurrentRecord);
    Row &row = rows[position];
    const QVariant v = storedValue(field, value);
    // A pending row only changes the snapshot; updateBatch writes it later.
    if (row.pending) {
        cell(row, field) = v;
        return;
    }
    const QString column = quoted(names.at(field));
    const int affected = session->execute(
        "UPDATE " + quoted(table) + " SET " + column + " = ? WHERE rowid = ?", {v, row.rowid});
    // Any count other than 1 means no row in the table has that rowid any more.
    if (affected != 1)
        throw QuorvelError(noCurrentRecord);
    // Keep what the file holds (the column's type may have turned the value into another kind).
    auto back = session->prepare("SELECT " + column + " FROM " + quoted(table) + " WHERE rowid = ?");
    back->bind({row.rowid});
    // If the read-back finds no row, the converted value v is kept in the snapshot instead.
    cell(row, field) = back->step() ? back->value(0) : v;
}

void Recordset::setValue(const QString &name, const QVariant &value) {
    setValue(checkedField(fieldIndex(name)), value);
}

void Recordset::deleteCurrent() {
    requireUpdatable();
    if (bof() || eof())
        throw QuorvelError(noCurrentRecord);
    const Row &row = rows[position];
    if (!row.pending)
        session->execute("DELETE FROM " + quoted(table) + " WHERE rowid = ?", {row.rowid});
    // position is kept, so it now points at the following row, or one past the end when the last
    // row was deleted.
    rows.erase(rows.begin() + position);
    dropUnusedCells();
}

void Recordset::deleteRows(std::vector<int> rowNumbers) {
    requireUpdatable();
    // Row numbers are sorted, made unique and cut to the snapshot's range, so duplicates and
    // out-of-range numbers are ignored. Pending rows are removed from the snapshot only.
    std::sort(rowNumbers.begin(), rowNumbers.end());
    rowNumbers.erase(std::unique(rowNumbers.begin(), rowNumbers.end()), rowNumbers.end());
    std::erase_if(rowNumbers, [this](int r) { return r < 0 || r >= int(rows.size()); });
    if (rowNumbers.empty())
        return;
    std::vector<qint64> stored;
    for (int r : rowNumbers)
        if (!rows[r].pending)
            stored.push_back(rows[r].rowid);
    // Chunks keep each statement under SQLite's limit of bound values.
    constexpr int chunk = 500;
    // All chunks run inside one begin/commit pair, and the snapshot changes only after the commit,
    // so after a throw it still holds every row.
    session->begin();
    try {
        for (size_t first = 0; first < stored.size(); first += chunk) {
            const size_t count = std::min<size_t>(chunk, stored.size() - first);
            QVariantList ids;
            QStringList marks;
            for (size_t k = 0; k < count; ++k) {
                ids.append(stored[first + k]);
                marks.append(QStringLiteral("?"));
            }
            session->execute("DELETE FROM " + quoted(table) + " WHERE rowid IN (" + marks.join(", ") + ")",
                             ids);
        }
        session->commit();
    } catch (...) {
        // The failure the user reads is the delete's own (a full disk), not that of the rollback.
        try {
            session->rollback();
        } catch (...) {
        }
        throw;
    }
    std::vector<Row> kept;
    kept.reserve(rows.size() - rowNumbers.size());
    // Because rowNumbers is sorted, one pass with next drops exactly the listed rows.
    size_t next = 0;
    for (int r = 0; r < int(rows.size()); ++r) {
        if (next < rowNumbers.size() && rowNumbers[next] == r) {
            ++next;
            continue;
        }
        kept.push_back(std::move(rows[r]));
    }
    rows = std::move(kept);
    dropUnusedCells();
    // Position goes to the row that followed the last deleted one. Example: deleting rows 2, 5 and
    // 7 of 10 gives 7 + 1 - 3 = 5, which is old row 8. When the last row is deleted, position ends
    // one past the end.
    position = std::min(rowNumbers.back() + 1 - int(rowNumbers.size()), int(rows.size()));
}

void Recordset::addNew() {
    requireUpdatable();
    Row row;
    row.pending = true;
    row.first = appendCells();
    rows.push_back(row);
    position = int(rows.size()) - 1;
}

void Recordset::addNew(const QVariantList &values) { addNew(values, 0); }

void Recordset::addNew(const QVariantList &values, qint64 rowid) {
    requireUpdatable();
    std::vector<QVariant> stored;
    stored.reserve(fieldCount());
    for (int f = 0; f < fieldCount(); ++f) {
        const QVariant v = values.value(f);
        // All values are converted before the row is added, so a bad value throws with the
        // snapshot unchanged. A field without a column accepts only Null, and values missing at
        // the end of the list count as Null.
        stored.push_back(columnOfField[f] < 0 && v.isNull() ? QVariant() : storedValue(f, v));
    }
    addNew();
    rows.back().rowid = rowid;
    for (int f = 0; f < fieldCount(); ++f)
        cell(rows.back(), f) = std::move(stored[f]);
}

int Recordset::pendingCount() const {
    return int(std::count_if(rows.begin(), rows.end(), [](const Row &r) { return r.pending; }));
}

void Recordset::updateBatch() {
    // With nothing pending, this returns before requireUpdatable, so it does nothing even on a
    // recordset that cannot be updated.
    if (pendingCount() == 0)
        return;
    requireUpdatable();
    QStringList columns, marks;
    std::vector<int> fields;
    // A held row's id, where it was given one, goes in first; Null lets the file choose.
    const QString idColumn = QStringLiteral("rowid, ");
    for (int f = 0; f < fieldCount(); ++f) {
        if (columnOfField[f] < 0)
            continue;
        fields.push_back(f);
        columns.append(quoted(names.at(f)));
        marks.append(QStringLiteral("?"));
    }
    struct Stored {
        int row;
        qint64 rowid;
        QVariantList values; // of fields, as read back
    };
    std::vector<Stored> stored; // applied to the snapshot only after the commit
    session->begin();
    try {
        auto insert = session->prepare("INSERT INTO " + quoted(table) + " (" + idColumn + columns.join(", ") +
                                       ") VALUES (?, " + marks.join(", ") + ")");
        auto back =
            session->prepare("SELECT " + columns.join(", ") + " FROM " + quoted(table) + " WHERE rowid = ?");
        for (int r = 0; r < int(rows.size()); ++r) {
            if (!rows[r].pending)
                continue;
            QVariantList params;
            params.reserve(int(fields.size()) + 1);
            params.append(rows[r].rowid != 0 ? QVariant(rows[r].rowid) : QVariant());
            for (int f : fields)
                params.append(cell(rows[r], f));
            insert->run(params);
            // lastInsertRowid is read right after each insert, before the read-back statement
            // runs.
            Stored done{r, insert->lastInsertRowid(), {}};
            back->bind({done.rowid});
            // The read-back gives each field as the file stored it, after its column type
            // converted it.
            if (back->step())
                for (int k = 0; k < int(fields.size()); ++k)
                    done.values.append(back->value(k));
            stored.push_back(std::move(done));
        }
        // Both statements are released before the commit, so no statement of the transaction is
        // still open when it ends.
        back.reset();
        insert.reset();
        session->commit();
    } catch (...) {
        try {
            session->rollback();
        } catch (...) {
        }
        throw;
    }
    // Rows leave pending only after the commit. After a failure they all stay pending, and
    // updateBatch can be called again.
    for (Stored &done : stored) {
        Row &row = rows[done.row];
        row.pending = false;
        row.rowid = done.rowid;
        for (int k = 0; k < int(done.values.size()); ++k)
            cell(row, fields[k]) = std::move(done.values[k]);
    }
}

void Recordset::cancelBatch() {
    rows.erase(std::remove_if(rows.begin(), rows.end(), [](const Row &r) { return r.pending; }), rows.end());
    dropUnusedCells();
    // The position is clamped to the shrunken row count. It may now point at a different row than
    // before.
    position = std::min(position, int(rows.size()));
}

void Recordset::requery() {
    // Reloading would drop the pending rows, so requery refuses while any are held. After load(),
    // the position is back at 0.
    if (pendingCount() > 0)
        throw QuorvelError(QStringLiteral("The recordset holds new rows that are not stored yet."));
    load();
}

void Recordset::sort(const QString &name, Qt::SortOrder order) {
    const int field = checkedField(fieldIndex(name));
    // stable_sort keeps rows with equal values in their current order, and descending flips the
    // comparison, so Nulls come last. Only the snapshot is reordered, and the position returns to
    // the first row.
    std::stable_sort(rows.begin(), rows.end(), [this, field, order](const Row &a, const Row &b) {
        const int c = compareValues(cell(a, field), cell(b, field));
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    position = 0;
}
