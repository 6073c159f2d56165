/*
 * Backs a QTableView with a model that stores no cell values: every paint, edit or sort asks the
 * grid's readRow callback for a row by the window's 1-based number, and an edit or a check sends
 * the whole row back through updateRow. The model keeps the column list and an order vector that
 * maps each shown position to a window row, so sorting permutes only that vector. The delegate
 * records the editor it creates so that updatePendingEdit can commit it. Model resets and data
 * changes drive fitColumns, which only ever widens columns.
 */
#include "solver/window/UnboundGrid.h"

#include "common/state/ErrorTrap.h"
#include "common/widgets/HeaderRoom.h"
#include "common/text/KeyCodes.h"
#include "common/text/Masks.h"
#include "common/state/SOL_Module.h"
#include "common/frame/Twips.h"

#include <QAbstractTableModel>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>
#include <numeric>
#include <optional>
#include <vector>

namespace {

// Only values held in a numeric type count; a string of digits does not, so a list grid does not
// right-align numbers the window keeps as text.
bool isNumber(const QVariant &value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// An invalid or null value, or a string of nothing but spaces, counts as blank; a 0 is not blank
// here.
bool isBlank(const QVariant &value) {
    return !value.isValid() || value.isNull() ||
           (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty());
}

// Blanks first, then numbers by value, then texts without regard to letter case.
int compareValues(const QVariant &a, const QVariant &b) {
    // Two blanks compare equal, and a blank sorts before anything else: a blank against 5 gives
    // -1.
    const bool blankA = isBlank(a), blankB = isBlank(b);
    if (blankA || blankB)
        return blankA == blankB ? 0 : blankA ? -1 : 1;
    // Two numbers compare by value, so 2 comes before 10 although the text "10" would come first;
    // a number comes before any value Masks::toNumber cannot read as one.
    const std::optional<double> x = Masks::toNumber(a), y = Masks::toNumber(b);
    if (x && y)
        return *x < *y ? -1 : *x > *y ? 1 : 0;
    if (x)
        return -1;
    if (y)
        return 1;
    return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
}

} // namespace

// Shown row s is the window's row order[s] + 1.
class UnboundGridModel : public QAbstractTableModel {
public:
    explicit UnboundGridModel(UnboundGrid *grid) : QAbstractTableModel(grid), grid(grid) {}

    // The grid's column definitions, indexed from 0; the grid reads and changes them directly as a
    // friend.
    QList<UnboundGrid::Column> columns;
    // A permutation of 0..rowCount-1: entry s is the 0-based window row shown at position s.
    // setRows resets it to the identity and sortRows reorders it.
    std::vector<int> order;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : int(order.size());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : int(columns.size());
    }

    // Nothing is cached: each call asks the window again. A position outside the order, or no
    // readRow set, yields an empty list, whose value() calls then give invalid QVariants.
    QVariantList rowValues(int shownRow) const {
        if (shownRow < 0 || shownRow >= int(order.size()) || !grid->readRow)
            return {};
        return grid->readRow(order[std::size_t(shownRow)] + 1);
    }

    // With a mask, blank and zero show empty, a non-number shows its text, a number held as text
    // shows as typed, and only a numeric value goes through Masks::format. Without a mask a double
    // goes through Masks::numberText and anything else through toString.
    QString displayText(const QVariant &value, int column) const {
        const QString mask = columns.value(column).format;
        if (!mask.isEmpty()) {
            if (isBlank(value))
                return QString();
            const std::optional<double> number = Masks::toNumber(value);
            if (!number)
                return value.toString();
            if (*number == 0)
                return QString();
            // A number held as text shows the digits it was typed or read with; the mask
            // would round 0.000123456 to 1.23E-04.
            return value.typeId() == QMetaType::QString ? value.toString() : Masks::format(*number, mask);
        }
        if (!value.isValid() || value.isNull())
            return QString();
        if (value.typeId() == QMetaType::Double)
            return Masks::numberText(value.toDouble());
        return value.toString();
    }

    // Each role calls rowValues again, so one painted cell may ask the window for its row several
    // times. Check-box columns answer only the check-state role, so they show no text.
    QVariant data(const QModelIndex &index, int role) const override {
        if (!index.isValid() || index.column() >= columns.size())
            return {};
        const UnboundGrid::Column &column = columns[index.column()];
        if (column.checkBox) {
            if (role != Qt::CheckStateRole)
                return {};
            return rowValues(index.row()).value(index.column()).toBool() ? Qt::Checked : Qt::Unchecked;
        }
        if (role == Qt::DisplayRole)
            return displayText(rowValues(index.row()).value(index.column()), index.column());
        // The editor starts from the stored text when the window keeps a string; otherwise a
        // nonzero number is shown through Masks::numberText, and a zero or a non-number value
        // opens an empty editor.
        if (role == Qt::EditRole) {
            const QVariant value = rowValues(index.row()).value(index.column());
            if (value.typeId() == QMetaType::QString)
                return value.toString();
            const std::optional<double> number = Masks::toNumber(value);
            return !number || *number == 0 ? QString() : Masks::numberText(*number);
        }
        // A list grid aligns its numbers to the right.
        if (role == Qt::TextAlignmentRole && grid->kind == UnboundGrid::ListGrid &&
            isNumber(rowValues(index.row()).value(index.column())))
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole)
            return {};
        if (orientation == Qt::Horizontal)
            return columns.value(section).caption;
        return QString(); // the row header shows the current-row mark only
    }

    // Every cell is selectable; editable and check-box columns add the flags that let the view
    // start an editor or toggle the box.
    Qt::ItemFlags flags(const QModelIndex &index) const override {
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (!index.isValid() || index.column() >= columns.size())
            return flags;
        if (columns[index.column()].editable)
            flags |= Qt::ItemIsEditable;
        if (columns[index.column()].checkBox)
            flags |= Qt::ItemIsUserCheckable;
        return flags;
    }

    // Only a text edit on an editable column or a check-state change on a check-box column is
    // accepted; anything else returns false and nothing reaches the window. An edit is always
    // stored as the editor's text, and a check state becomes true only for Qt::Checked.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override {
        if (!index.isValid() || index.row() >= int(order.size()) || index.column() >= columns.size())
            return false;
        const UnboundGrid::Column &column = columns[index.column()];
        QVariant stored;
        if (role == Qt::EditRole && column.editable)
            stored = value.toString();
        else if (role == Qt::CheckStateRole && column.checkBox)
            stored = value.toInt() == Qt::Checked;
        else
            return false;
        // The row is read fresh and padded with invalid values up to the column count, so
        // updateRow always receives one entry per column even when readRow returned fewer.
        QVariantList values = rowValues(index.row());
        while (values.size() < columns.size())
            values.append(QVariant());
        values[index.column()] = stored;
        // updateRow gets the window's row number, not the shown position: with order {2,0,1}, an
        // edit at shown index 0 updates window row 3.
        if (grid->updateRow)
            grid->updateRow(order[std::size_t(index.row())] + 1, values);
        // The window may have stored the row differently (an empty cell as 0): show what it holds.
        emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
        return true;
    }

    void setColumns(const QList<UnboundGrid::Column> &list) {
        beginResetModel();
        columns = list;
        endResetModel();
    }

    // A negative count gives no rows. The identity order drops any earlier sort, and the reset
    // makes the view drop its current index.
    void setRows(int rows) {
        beginResetModel();
        order.resize(std::size_t(std::max(rows, 0)));
        std::iota(order.begin(), order.end(), 0);
        endResetModel();
    }

    // Tells the view that every cell and the row header may have changed, so it asks readRow
    // again; with no rows or no columns only the header signal is sent, for the range 0..0.
    void refresh() {
        if (!order.empty() && !columns.isEmpty())
            emit dataChanged(index(0, 0), index(int(order.size()) - 1, int(columns.size()) - 1));
        emit headerDataChanged(Qt::Vertical, 0, std::max(int(order.size()) - 1, 0));
    }

    // Stable sorts of the shown rows from the last key to the first order them by all keys.
    void sortRows(const QList<QPair<int, UnboundGrid::SortOrder>> &keys) {
        emit layoutAboutToBeChanged();
        // Each row is read once up front, indexed by window row, so the comparisons, which look
        // rows up through order's entries, call readRow no further.
        std::vector<QVariantList> rows(order.size());
        for (std::size_t r = 0; r < rows.size(); ++r)
            rows[r] = grid->readRow ? grid->readRow(int(r) + 1) : QVariantList();
        // Example: keys (2, ascending) then (1, descending) sort first by column 1 descending,
        // then stably by column 2, so column 2 leads and its ties keep column 1's descending
        // order. Key columns are 1-based, hence the -1.
        for (qsizetype k = keys.size() - 1; k >= 0; --k) {
            const int column = keys[k].first - 1;
            const bool descending = keys[k].second == UnboundGrid::SortDescending;
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
                const int c =
                    compareValues(rows[std::size_t(a)].value(column), rows[std::size_t(b)].value(column));
                // A strict comparison in both directions leaves equal values in their prior order,
                // which the chained stable sorts rely on; descending also puts blanks last.
                return descending ? c > 0 : c < 0;
            });
        }
        emit layoutChanged();
    }

private:
    UnboundGrid *grid;
};

// Keeps the grid informed of the editor it opened, so that an edit in progress can be written.
class UnboundGridDelegate : public QStyledItemDelegate {
public:
    explicit UnboundGridDelegate(UnboundGrid *grid) : QStyledItemDelegate(grid), grid(grid) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        // Every editor the view opens passes through here. openEditor is a QPointer, so it turns
        // null once the view destroys the editor.
        grid->openEditor = editor;
        return editor;
    }

private:
    UnboundGrid *grid;
};

UnboundGrid::UnboundGrid(Kind kind, QWidget *parent)
    : QTableView(parent), kind(kind), gridModel(new UnboundGridModel(this)) {
    setModel(gridModel);
    setItemDelegate(new UnboundGridDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    // Header sections are 0-based; the signal carries the 1-based column.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { emit headerClicked(section + 1); });
    if (kind == EntryGrid) {
        setSelectionBehavior(QAbstractItemView::SelectItems);
        setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                        QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
        setWordWrap(false);
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        // Rows keep a fixed height of the font's line height plus 6 pixels, so no row grows with
        // its contents.
        verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
        verticalHeader()->setMinimumWidth(16);
    } else {
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        verticalHeader()->setVisible(true);
        verticalHeader()->setDefaultSectionSize(20);
        verticalHeader()->setFixedWidth(twips(250));
        // A single click on the row header moves the current row; double clicks on the header are
        // caught by eventFilter on its viewport.
        connect(verticalHeader(), &QHeaderView::sectionClicked, this,
                [this](int section) { setCurrentRow(section + 1); });
        verticalHeader()->viewport()->installEventFilter(this);
    }
    // A typed fraction shows all its digits, a listed value all of its own: a column grows to the
    // widest one.
    connect(gridModel, &QAbstractItemModel::dataChanged, this, [this] { fitColumns(); });
    connect(gridModel, &QAbstractItemModel::modelReset, this, [this] { fitColumns(); });
}

UnboundGrid::~UnboundGrid() = default;

// An entry grid checks only its editable columns, a list grid every column; hidden columns are
// skipped. A width only grows, and columnsWidened is emitted once however many columns grew.
void UnboundGrid::fitColumns() {
    bool widened = false;
    for (int c = 0; c < int(gridModel->columns.size()); ++c)
        if ((kind == ListGrid || gridModel->columns[c].editable) && !isColumnHidden(c)) {
            // Every row, not only those a grid not yet shown would lay out.
            int widest = sizeHintForColumn(c);
            for (int row = 0; row < gridModel->rowCount(); ++row)
                widest = std::max(widest, sizeHintForIndex(gridModel->index(row, c)).width() + (showGrid() ? 1 : 0));
            const int need = headerRoom(horizontalHeader(), gridModel->columns[c].caption, widest);
            if (need > columnWidth(c)) {
                setColumnWidth(c, need);
                widened = true;
            }
        }
    if (widened)
        emit columnsWidened();
}

int UnboundGrid::wholeColumnsWidth() const {
    // Two pixels beyond the frame, the header and the scroll bar, which the style may draw
    // between them.
    int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width() + 2;
    // Hidden by the grid, not merely not shown yet: a grid on a page behind others counts it too.
    if (!verticalHeader()->isHidden())
        width += verticalHeader()->width();
    // Hidden columns add nothing.
    for (int c = 0; c < int(gridModel->columns.size()); ++c)
        if (!isColumnHidden(c))
            width += columnWidth(c);
    return width;
}

// --- Columns ---------------------------------------------------------------------------------

void UnboundGrid::setColumns(const QList<Column> &columns) {
    // The model reset already runs fitColumns before these widths are set. The widths given in
    // twips are then applied through headerRoom with the caption, and the final fitColumns widens
    // any column whose contents still do not fit.
    gridModel->setColumns(columns);
    for (int c = 0; c < int(columns.size()); ++c)
        if (columns[c].widthTwips > 0)
            setColumnWidth(c, headerRoom(horizontalHeader(), columns[c].caption, twips(columns[c].widthTwips)));
    fitColumns();
}

int UnboundGrid::columnCount() const { return int(gridModel->columns.size()); }

// Keys compare without regard to letter case and the first match wins. The result is 1-based, so 0
// means no such key, which callers test as false.
int UnboundGrid::columnNumber(const QString &key) const {
    for (int c = 0; c < int(gridModel->columns.size()); ++c)
        if (gridModel->columns[c].key.compare(key, Qt::CaseInsensitive) == 0)
            return c + 1;
    return 0;
}

// A column out of range gives an empty key, because QList::value returns a default Column.
QString UnboundGrid::columnKey(int column) const { return gridModel->columns.value(column - 1).key; }

QString UnboundGrid::columnCaption(int column) const { return gridModel->columns.value(column - 1).caption; }

QString UnboundGrid::columnCaption(const QString &key) const { return columnCaption(columnNumber(key)); }

// The width becomes what headerRoom gives for the new caption and the present width;
// columnsWidened is emitted only when that is wider than before.
void UnboundGrid::setColumnCaption(const QString &key, const QString &caption) {
    if (const int c = columnNumber(key)) {
        gridModel->columns[c - 1].caption = caption;
        emit gridModel->headerDataChanged(Qt::Horizontal, c - 1, c - 1);
        const int before = columnWidth(c - 1);
        setColumnWidth(c - 1, headerRoom(horizontalHeader(), caption, before));
        if (columnWidth(c - 1) > before)
            emit columnsWidened();
    }
}

QString UnboundGrid::columnFormat(const QString &key) const {
    return gridModel->columns.value(columnNumber(key) - 1).format;
}

// A new mask changes every text the column shows, so all rows are asked for again; refresh's
// dataChanged also refits the columns.
void UnboundGrid::setColumnFormat(const QString &key, const QString &mask) {
    if (const int c = columnNumber(key)) {
        gridModel->columns[c - 1].format = mask;
        gridModel->refresh();
    }
}

// Pixels times 15: 100 pixels give 1500 twips. An unknown key gives 0.
int UnboundGrid::columnWidthTwips(const QString &key) const {
    const int c = columnNumber(key);
    return c ? columnWidth(c - 1) * 15 : 0;
}

// fitColumns runs afterwards, so a list-grid or editable column set narrower than its widest value
// is widened again.
void UnboundGrid::setColumnWidthTwips(const QString &key, int width) {
    if (const int c = columnNumber(key)) {
        setColumnWidth(c - 1, headerRoom(horizontalHeader(), columnCaption(c), twips(width)));
        fitColumns();
    }
}

// --- Rows ------------------------------------------------------------------------------------

int UnboundGrid::rowCount() const { return gridModel->rowCount(); }

// An open editor is closed without committing, since the row it edits may not exist under the new
// count. The sort keys are dropped too, because setRows restores the unsorted order.
void UnboundGrid::setRowCount(int rows) {
    if (openEditor)
        closeEditor(openEditor, QAbstractItemDelegate::RevertModelCache);
    keys.clear();
    gridModel->setRows(rows);
}

void UnboundGrid::refresh() {
    gridModel->refresh();
    viewport()->update();
}

int UnboundGrid::currentRow() const {
    const QModelIndex index = currentIndex();
    return index.isValid() ? index.row() + 1 : 0;
}

int UnboundGrid::currentColumn() const {
    const QModelIndex index = currentIndex();
    return index.isValid() ? index.column() + 1 : 0;
}

// Row and column are a 1-based shown position; out-of-range values raise QuorvelError rather than
// being clamped. In a list grid the Rows flag selects the whole row.
void UnboundGrid::setCurrentCell(int row, int column) {
    if (row < 1 || row > rowCount())
        throw QuorvelError(QStringLiteral("Row %1 does not exist.").arg(row));
    if (column < 1 || column > columnCount())
        throw QuorvelError(QStringLiteral("Column %1 does not exist.").arg(column));
    const QModelIndex index = gridModel->index(row - 1, column - 1);
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
    if (selectionBehavior() == QAbstractItemView::SelectRows)
        flags |= QItemSelectionModel::Rows;
    selectionModel()->setCurrentIndex(index, flags);
    scrollTo(index);
}

// Unlike setCurrentCell, it returns quietly on a bad row or when there are no columns. It keeps
// the current column, or uses column 1 when none is current.
void UnboundGrid::setCurrentRow(int row) {
    if (row < 1 || row > rowCount() || columnCount() == 0)
        return;
    setCurrentCell(row, std::max(currentColumn(), 1));
}

// With no current row it uses row 1, so on an empty grid setCurrentCell raises.
void UnboundGrid::setCurrentColumn(int column) { setCurrentCell(std::max(currentRow(), 1), column); }

// Example: after a sort left order {2,0,1}, shown row 1 is window row 3.
int UnboundGrid::unboundRow(int shownRow) const {
    if (shownRow < 1 || shownRow > rowCount())
        return 0;
    return gridModel->order[std::size_t(shownRow - 1)] + 1;
}

// The current row is a shown position, so rowValues maps it through order; a column out of range
// gives an invalid QVariant.
QVariant UnboundGrid::value(int column) const {
    const int row = currentRow();
    if (row == 0)
        return {};
    return gridModel->rowValues(row - 1).value(column - 1);
}

QString UnboundGrid::text(int column) const { return text(currentRow(), column); }

// A shown row past the end reaches rowValues, which returns an empty list, so the text is empty.
QString UnboundGrid::text(int shownRow, int column) const {
    if (shownRow < 1 || column < 1 || column > columnCount())
        return QString();
    return gridModel->displayText(gridModel->rowValues(shownRow - 1).value(column - 1), column - 1);
}

// --- Sorting ---------------------------------------------------------------------------------

void UnboundGrid::clearSortKeys() { keys.clear(); }

// Keys accumulate until clearSortKeys or a new row count, and each call sorts again by all of
// them. The current row is remembered by its window number before the sort and looked up in the
// new order; order holds every row, so the search always finds it.
void UnboundGrid::addSortKey(int column, SortOrder order) {
    if (column < 1 || column > columnCount())
        throw QuorvelError(QStringLiteral("Column %1 does not exist.").arg(column));
    keys.append({column, order});
    const int record = unboundRow(currentRow());
    const int column0 = currentColumn();
    gridModel->sortRows(keys);
    if (record > 0) {
        const auto found = std::find(gridModel->order.begin(), gridModel->order.end(), record - 1);
        setCurrentCell(int(found - gridModel->order.begin()) + 1, std::max(column0, 1));
    }
}

// Only the most recently added key counts, even when the same column appears earlier in the list.
UnboundGrid::SortOrder UnboundGrid::columnSortOrder(int column) const {
    return !keys.isEmpty() && keys.last().first == column ? keys.last().second : SortNone;
}

void UnboundGrid::sortByColumn(int column, int numberColumn) {
    // The new order comes from SOL_Module::HeaderClickOrder given the column's present order; the
    // keys are then cleared so the clicked column alone orders the rows.
    const auto order = SortOrder(SOL_Module::HeaderClickOrder(column, numberColumn, columnSortOrder(column)));
    clearSortKeys();
    addSortKey(column, order);
    if (column == numberColumn)
        setCurrentRow(1);
}

// --- Editing ---------------------------------------------------------------------------------

void UnboundGrid::updatePendingEdit() {
    // The editor is copied first so that the same widget is committed and then closed. commitData
    // goes through the model's setData, which hands the row to updateRow.
    if (isEditing()) {
        QWidget *editor = openEditor;
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

// openEditor may still point to an editor the view has closed but not yet destroyed, so the view's
// state is checked too.
bool UnboundGrid::isEditing() const { return openEditor && state() == QAbstractItemView::EditingState; }

void UnboundGrid::editCurrentCell() { edit(currentIndex()); }

// --- Events ----------------------------------------------------------------------------------

void UnboundGrid::keyPressEvent(QKeyEvent *event) {
    // keyDown is emitted for every key before the view handles it, including the Ctrl+Home and
    // Ctrl+End that an entry grid then swallows.
    emit keyDown(KeyCodes::virtualKey(event), KeyCodes::shiftState(event, true));
    // In an entry grid Ctrl+Home and Ctrl+End belong to the window (first and last row).
    if (kind == EntryGrid && (event->key() == Qt::Key_Home || event->key() == Qt::Key_End) &&
        (event->modifiers() & Qt::ControlModifier)) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void UnboundGrid::keyReleaseEvent(QKeyEvent *event) {
    // Auto-repeated releases are skipped, so a held key gives one keyUp, when it is finally let
    // go.
    if (!event->isAutoRepeat())
        emit keyUp(KeyCodes::virtualKey(event), KeyCodes::shiftState(event, false));
    QTableView::keyReleaseEvent(event);
}

void UnboundGrid::focusOutEvent(QFocusEvent *event) {
    emit lostFocus();
    QTableView::focusOutEvent(event);
}

void UnboundGrid::mouseDoubleClickEvent(QMouseEvent *event) {
    // The base handler runs first, so the view can start its edit before the checks below.
    QTableView::mouseDoubleClickEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid()) {
        // A double click on a check box only ticks it, on an editable cell only edits it.
        const Column &column = gridModel->columns[index.column()];
        if (column.checkBox || column.editable)
            return;
        // On any other cell the row becomes current and the 1-based column is reported.
        setCurrentRow(index.row() + 1);
        emit doubleClicked(index.column() + 1);
    }
}

bool UnboundGrid::eventFilter(QObject *watched, QEvent *event) {
    // Double clicks on the row header are consumed whether or not they land on a row;
    // logicalIndexAt gives -1 below the last row, and then nothing happens.
    if (watched == verticalHeader()->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const int row = verticalHeader()->logicalIndexAt(mouse->position().toPoint());
        if (row >= 0) {
            setCurrentRow(row + 1);
            emit doubleClicked(0);
        }
        return true;
    }
    return QTableView::eventFilter(watched, event);
}
