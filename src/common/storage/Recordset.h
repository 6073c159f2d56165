#pragma once
// A static snapshot of one query: the field names in order and the rows as they were read.
// When the query reads one table, every row carries the table's row id as its bookmark, and the
// snapshot is updatable:
//   - setValue() writes one field of the current row into the file at once (by row id), so a
//     re-sorted or filtered snapshot still writes to the right record;
//   - deleteCurrent() deletes the current record;
//   - addNew() starts a new row that is only held here; updateBatch() stores all held rows
//     together in one transaction (all or none).
// Changes made by other statements or connections show only after requery().
//
// Values written go in as the columns declare: a Yes/No value as -1 / 0; for a number column an
// empty text is Null and a text that is not a number is refused (QuorvelError).

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

class DatabaseSession;

class Recordset {
public:
    Recordset() = default; // closed, no fields, no rows
    Recordset(std::shared_ptr<DatabaseSession> session, const QString &jetSql, const QVariantList &params);
    Recordset(Recordset &&) noexcept;
    Recordset &operator=(Recordset &&) noexcept;
    ~Recordset();

    QString source() const { return jetText; }
    QString tableName() const { return table; } // empty when not updatable
    bool isUpdatable() const { return !table.isEmpty(); }

    // Whether a stored value is a number (of any width) rather than text, Null or other.
    static bool isNumber(const QVariant &v);

    // Fields
    int fieldCount() const { return int(names.size()); }
    QString fieldName(int field) const { return names.value(field); }
    const QStringList &fieldNames() const { return names; }
    int fieldIndex(const QString &name) const; // letter case ignored; -1 when absent

    // Rows and position. Rows count from 0 for the *At functions; absolutePosition() counts
    // from 1 and is 0 when there is no current row (before the first or after the last).
    int recordCount() const { return int(rows.size()); }
    bool bof() const { return position < 0 || rows.empty(); }
    bool eof() const { return position >= int(rows.size()) || rows.empty(); }
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    int absolutePosition() const;
    void setAbsolutePosition(int oneBased);

    // Values of the current row; an invalid QVariant is Null. Raises QuorvelError when there is
    // no current row or no such field.
    QVariant value(int field) const;
    QVariant value(const QString &name) const;
    QVariant valueAt(int row, int field) const;

    // Bookmarks: the row id of the record (0 for a row not yet stored).
    qint64 bookmark() const;
    qint64 bookmarkAt(int row) const;
    int rowOfBookmark(qint64 bookmark) const; // -1 when not in the snapshot
    bool moveToBookmark(qint64 bookmark);     // false (position unchanged) when not found

    // Changes (updatable snapshots only; QuorvelError otherwise)
    void setValue(int field, const QVariant &value);
    void setValue(const QString &name, const QVariant &value);
    void deleteCurrent();                    // the next row becomes current
    // Deletes the snapshot rows given (0-based) in one transaction: all of them or none.
    // The row after the last deleted one becomes current.
    void deleteRows(std::vector<int> rowNumbers);
    void addNew();                           // a new empty row at the end becomes current
    void addNew(const QVariantList &values); // values by field position
    // The same, stored under rowid (a row written back keeps the id its followers know it by);
    // 0 lets the file choose.
    void addNew(const QVariantList &values, qint64 rowid);
    int pendingCount() const;
    void updateBatch();
    void cancelBatch();

    // Re-reads the query (held new rows must be stored or cancelled first); moves to the first row.
    void requery();
    // Orders the snapshot by a field (stable; Null first ascending); the position moves to the first row.
    void sort(const QString &name, Qt::SortOrder order = Qt::AscendingOrder);

private:
    // The values of the rows lie in blocks of cells, a row's fields side by side from its first
    // cell: a snapshot of many rows then costs few allocations, and sorting moves only the rows.
    struct Row {
        qint64 rowid = 0;
        bool pending = false;
        std::size_t first = 0; // cell number of the row's field 0
    };

    void load();
    std::size_t appendCells(); // room for one more row's fields; returns its first cell
    void dropUnusedCells();    // after rows went: the cells no row uses are freed
    QVariant &cell(const Row &row, int field) {
        return blocks[row.first / blockCells][row.first % blockCells + std::size_t(field)];
    }
    const QVariant &cell(const Row &row, int field) const {
        return blocks[row.first / blockCells][row.first % blockCells + std::size_t(field)];
    }
    int checkedField(int field) const;
    const Row &currentRow() const;
    void requireUpdatable() const;
    QVariant storedValue(int field, const QVariant &value) const;

    std::shared_ptr<DatabaseSession> session;
    QString jetText;
    QVariantList parameters;
    QString table;
    QStringList names;
    QHash<QString, int> indexByName; // lower-case name -> field
    std::vector<int> columnOfField;  // the table column a field reads, -1 for none
    std::vector<bool> numericField;
    std::vector<Row> rows;
    // Blocks small enough for the heap to reuse freed ones; a row never spans two.
    std::vector<std::vector<QVariant>> blocks;
    std::size_t blockCells = 2048;
    int position = -1;
};
