#pragma once
// A table model over a Recordset: one row per record of the snapshot in its current order, one
// column per field. Model row r is always recordset row r, so sorting is done by the recordset
// itself and bookmarks follow the rows.
//
// The recordset is shared: the window that opened it keeps working with it (moving, reading,
// adding rows) and the grid shows it. After a change of the snapshot made outside the model
// (requery, addNew/updateBatch, deleteCurrent, setValue) call refresh().
//
// Column settings are kept by key (the field name, letter case ignored), so they survive a new
// recordset: caption (the field name when none is set) and display format (a mask of Masks).
// Format conditions colour the font of every row whose value in a column is below a limit.
// An edit is a write to the database: it goes through Recordset::setValue at once.

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QList>
#include <memory>
#include <vector>

class Recordset;

class RecordsetModel : public QAbstractTableModel {
    Q_OBJECT

public:
    struct FormatCondition {
        QString key;      // field name
        double below = 0; // the condition holds for values below this
        QColor fontColor;
    };

    explicit RecordsetModel(QObject *parent = nullptr);
    ~RecordsetModel() override;

    void setRecordset(std::shared_ptr<Recordset> recordset);
    std::shared_ptr<Recordset> recordset() const { return records; }

    // Re-reads what the recordset holds; a change of the row or field count resets the model.
    void refresh();

    // Field position of a key, -1 when the recordset has no such field.
    int fieldOf(const QString &key) const;
    QString keyOf(int field) const;

    void setCaption(const QString &key, const QString &caption);
    QString caption(const QString &key) const;
    void setFormat(const QString &key, const QString &mask);
    QString format(const QString &key) const;

    void clearFormatConditions();
    void addFormatCondition(const FormatCondition &condition);
    QList<FormatCondition> formatConditions() const { return conditions; }

    void setEditAllowed(bool allowed);
    bool editAllowed() const { return editing; }

    // The text shown in a cell for a value of a field (the field's format applied to numbers).
    QString displayText(const QVariant &value, int field) const;

    // Deletes the records of the given rows (0-based) from the recordset and so from the table.
    // A failure part-way leaves the rows deleted so far deleted and rethrows.
    void deleteRows(QList<int> rows);

    // Orders the rows by a field; the model is reset.
    void sortByField(int field, Qt::SortOrder order);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    // A cell edit was written to the table (row and field 0-based).
    void valueWritten(int row, int field);
    // A cell edit was refused by the database layer; the cell keeps its value.
    void writeFailed(const QString &description);

private:
    void cacheColumns();
    QString editText(const QVariant &value) const;

    std::shared_ptr<Recordset> records;
    int rows = 0;
    int fields = 0;
    QHash<QString, QString> captions; // lower-case key -> caption
    QHash<QString, QString> masks;    // lower-case key -> mask
    QList<FormatCondition> conditions;
    bool editing = true;

    // Per field of the current recordset, for fast painting.
    std::vector<QString> maskOfField;
    std::vector<std::pair<int, FormatCondition>> fieldConditions;
};
