/*
 * Presents a shared Recordset to Qt views as a table whose cell (r, f) reads recordset row r,
 * field f through valueAt, so no values are copied into the model. Settings are kept by lower-case
 * key in captions, masks and conditions, and cacheColumns turns them into per-field caches for the
 * current recordset. The cached rows and fields counts bound every index check, so refresh() or
 * setRecordset() must run after the recordset changes and before views read again.
 */
#include "common/storage/RecordsetModel.h"

#include "common/text/Masks.h"
#include "common/storage/Recordset.h"

#include <algorithm>

namespace {

bool isWhole(const QVariant &v) {
    return Recordset::isNumber(v) && v.typeId() != QMetaType::Double && v.typeId() != QMetaType::Float;
}

} // namespace

RecordsetModel::RecordsetModel(QObject *parent) : QAbstractTableModel(parent) {}

RecordsetModel::~RecordsetModel() = default;

void RecordsetModel::setRecordset(std::shared_ptr<Recordset> recordset) {
    beginResetModel();
    records = std::move(recordset);
    cacheColumns();
    endResetModel();
}

// Rebuilds the counts and the per-field caches from the settings; with no recordset both counts
// are 0 and the loops do nothing.
void RecordsetModel::cacheColumns() {
    rows = records ? records->recordCount() : 0;
    fields = records ? records->fieldCount() : 0;
    maskOfField.assign(fields, QString());
    for (int f = 0; f < fields; ++f)
        maskOfField[f] = masks.value(records->fieldName(f).toLower());
    // Only conditions whose key names a field of this recordset are paired with that field's
    // position; the rest stay in conditions and are matched again when another recordset is set.
    fieldConditions.clear();
    for (const FormatCondition &c : conditions) {
        const int f = fieldOf(c.key);
        if (f >= 0)
            fieldConditions.emplace_back(f, c);
    }
}

// The counts are compared before the caches change, so a view never holds indexes beyond the new
// bounds: a different count needs a full reset, and an equal one only a repaint of every cell and
// header.
void RecordsetModel::refresh() {
    const int newRows = records ? records->recordCount() : 0;
    const int newFields = records ? records->fieldCount() : 0;
    if (newRows != rows || newFields != fields) {
        beginResetModel();
        cacheColumns();
        endResetModel();
        return;
    }
    cacheColumns();
    if (rows > 0 && fields > 0)
        emit dataChanged(index(0, 0), index(rows - 1, fields - 1));
    if (fields > 0)
        emit headerDataChanged(Qt::Horizontal, 0, fields - 1);
}

int RecordsetModel::fieldOf(const QString &key) const { return records ? records->fieldIndex(key) : -1; }

QString RecordsetModel::keyOf(int field) const { return records ? records->fieldName(field) : QString(); }

void RecordsetModel::setCaption(const QString &key, const QString &text) {
    captions.insert(key.toLower(), text);
    const int f = fieldOf(key);
    if (f >= 0)
        emit headerDataChanged(Qt::Horizontal, f, f);
}

// Falls back to the recordset's own spelling of the field name, then to the key as given: key
// 'PRICE' on a field 'Price' with no caption shows 'Price'.
QString RecordsetModel::caption(const QString &key) const {
    const auto it = captions.constFind(key.toLower());
    if (it != captions.constEnd())
        return *it;
    const int f = fieldOf(key);
    return f >= 0 ? records->fieldName(f) : key;
}

void RecordsetModel::setFormat(const QString &key, const QString &mask) {
    masks.insert(key.toLower(), mask);
    const int f = fieldOf(key);
    if (f < 0)
        return;
    maskOfField[f] = mask;
    if (rows > 0)
        emit dataChanged(index(0, f), index(rows - 1, f), {Qt::DisplayRole});
}

QString RecordsetModel::format(const QString &key) const { return masks.value(key.toLower()); }

void RecordsetModel::clearFormatConditions() {
    conditions.clear();
    fieldConditions.clear();
    if (rows > 0 && fields > 0)
        emit dataChanged(index(0, 0), index(rows - 1, fields - 1), {Qt::ForegroundRole});
}

// A condition for an absent field is kept but paints nothing; every cell's ForegroundRole is
// re-read because a condition colours whole rows.
void RecordsetModel::addFormatCondition(const FormatCondition &condition) {
    conditions.append(condition);
    const int f = fieldOf(condition.key);
    if (f >= 0)
        fieldConditions.emplace_back(f, condition);
    if (rows > 0 && fields > 0)
        emit dataChanged(index(0, 0), index(rows - 1, fields - 1), {Qt::ForegroundRole});
}

void RecordsetModel::setEditAllowed(bool allowed) {
    if (editing == allowed)
        return;
    editing = allowed;
    if (rows > 0 && fields > 0)
        emit dataChanged(index(0, 0), index(rows - 1, fields - 1));
}

// Null shows as empty and a non-number as its own text; a number takes the field's mask when one
// is set, or else the same text the editor starts with.
QString RecordsetModel::displayText(const QVariant &value, int field) const {
    if (value.isNull())
        return QString();
    if (!Recordset::isNumber(value))
        return value.toString();
    const QString &mask = maskOfField[field];
    if (!mask.isEmpty())
        return Masks::format(value.toDouble(), mask);
    return editText(value);
}

// The full value as the user types it back: whole numbers as they are, others to 15 digits.
QString RecordsetModel::editText(const QVariant &value) const {
    if (value.isNull())
        return QString();
    if (isWhole(value))
        return QString::number(value.toLongLong());
    if (Recordset::isNumber(value))
        return Masks::numberText(value.toDouble());
    return value.toString();
}

int RecordsetModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : rows; }

int RecordsetModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : fields; }

QVariant RecordsetModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= rows || index.column() >= fields)
        return QVariant();
    const int row = index.row(), field = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return displayText(records->valueAt(row, field), field);
    case Qt::EditRole:
        return editText(records->valueAt(row, field));
    case Qt::ForegroundRole:
        // Each condition tests its own field's value in this row, not the painted cell, so one
        // condition colours the whole row; the first condition in order that holds decides the
        // colour.
        for (const auto &[f, c] : fieldConditions) {
            const QVariant v = records->valueAt(row, f);
            bool numeric = Recordset::isNumber(v);
            // Text that parses as a number counts too: text '7' against a limit of 10 gives x = 7,
            // and the colour applies.
            const double x = numeric ? v.toDouble() : Masks::toDouble(v.toString(), &numeric);
            if (numeric && x < c.below)
                return c.fontColor;
        }
        return QVariant();
    case Qt::TextAlignmentRole:
        if (Recordset::isNumber(records->valueAt(row, field)))
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return QVariant();
    }
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return QString(); // a plain record selector, as the grid shows it
    if (section < 0 || section >= fields)
        return QVariant();
    return caption(records->fieldName(section));
}

Qt::ItemFlags RecordsetModel::flags(const QModelIndex &index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editing && records && records->isUpdatable())
        f |= Qt::ItemIsEditable;
    return f;
}

bool RecordsetModel::setData(const QModelIndex &index, const QVariant &value, int role) {
    if (role != Qt::EditRole || !index.isValid() || !editing || index.row() >= rows ||
        index.column() >= fields)
        return false;
    const int row = index.row(), field = index.column();
    // Only a changed text is written, so a value kept beyond the digits shown stays exact.
    if (value.toString() == editText(records->valueAt(row, field)))
        return false;
    try {
        // absolutePosition counts from 1, so model row 0 is position 1; setValue writes the
        // current row, so the position must move first, and it stays there afterwards.
        records->setAbsolutePosition(row + 1);
        records->setValue(field, value.toString());
    } catch (const std::exception &e) {
        emit writeFailed(QString::fromStdString(e.what()));
        return false;
    }
    // A format condition may read this field: the whole row is repainted.
    emit dataChanged(this->index(row, 0), this->index(row, fields - 1));
    emit valueWritten(row, field);
    return true;
}

void RecordsetModel::deleteRows(QList<int> list) {
    if (!records || list.isEmpty())
        return;
    // The reset starts before the delete so views let go of indexes to rows that may vanish; on
    // failure the counts are re-read from the rows that remain and the reset is closed before
    // rethrowing, since begin and end must pair.
    beginResetModel();
    try {
        records->deleteRows(std::vector<int>(list.begin(), list.end()));
    } catch (...) {
        cacheColumns();
        endResetModel();
        throw;
    }
    cacheColumns();
    endResetModel();
}

void RecordsetModel::sortByField(int field, Qt::SortOrder order) {
    if (!records || field < 0 || field >= fields)
        return;
    // Sorting keeps the row and field counts, so no cacheColumns is needed; the reset still ends
    // before a failure is rethrown.
    beginResetModel();
    try {
        records->sort(records->fieldName(field), order);
    } catch (...) {
        endResetModel();
        throw;
    }
    endResetModel();
}
