/*
 * A table view over a RecordsetModel that speaks to its callers in 1-based rows and columns and
 * throws a QuorvelError for a row or column that does not exist. The current row drives the
 * recordset's position, so code reading the recordset sees the row the user is on. Column settings
 * are kept per lowercased key (shown, width, fit to values) and applied again on each model reset
 * and font change. Sort keys become a chain of stable sorts. Keys, mouse events from the cells and
 * both headers, focus loss and edits are passed on as signals, and a delegate lets receivers
 * cancel an edit before it is written.
 */
#include "common/widgets/GridEX.h"

#include "common/state/ErrorTrap.h"
#include "common/widgets/HeaderRoom.h"
#include "common/text/KeyCodes.h"
#include "common/storage/Recordset.h"
#include "common/storage/RecordsetModel.h"
#include "common/widgets/StandardDialogs.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cmath>

namespace {

// Design height of the column header in twips; pixels() turns it into 19 pixels (288 / 15 = 19.2,
// rounded).
const int designHeaderHeightTwips = 288;

// Twips to pixels at 15 twips a pixel, rounded: 20 twips give 1 pixel, 23 give 2 (1.53 rounded).
int pixels(int twips) { return qRound(twips / 15.0); }

using KeyCodes::shiftState;

// Buttons as a bit code: left 1, right 2, middle 4. Left and right held together give 3.
int buttonCode(Qt::MouseButtons buttons) {
    return ((buttons & Qt::LeftButton) ? 1 : 0) | ((buttons & Qt::RightButton) ? 2 : 0) |
           ((buttons & Qt::MiddleButton) ? 4 : 0);
}

// Which signal emitMouse sends; any kind other than Down or Move sends mouseUp.
enum MouseKind { Down, Move, Up };

} // namespace

// Asks the grid's receivers before an edit typed in a cell is written.
class GridEXDelegate : public QStyledItemDelegate {
public:
    // The grid is the delegate's QObject parent, so the grid owns it.
    explicit GridEXDelegate(GridEX *grid) : QStyledItemDelegate(grid), grid(grid) {}

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override {
        // The typed text is read through the editor's user property; an editor without one hands
        // receivers an empty string.
        const QMetaProperty property = editor->metaObject()->userProperty();
        const QString text = property.isValid() ? property.read(editor).toString() : QString();
        bool cancel = false;
        // Receivers get the 1-based column and may set cancel; when they do, the model is not
        // written and keeps its value.
        emit grid->beforeColUpdate(index.column() + 1, text, cancel);
        if (!cancel)
            QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    GridEX *grid;
};

GridEX::GridEX(QWidget *parent) : QTableView(parent), gridModel(new RecordsetModel(this)) {
    setObjectName(QStringLiteral("GridEX1"));
    // The model is a child of the grid; every row and column call below goes through it.
    setModel(gridModel);
    setItemDelegate(new GridEXDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A double-click belongs to the windows (input window, plots), so it never starts an edit.
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    // Clicking a header never sorts: rows are ordered only through addSortKey.
    setSortingEnabled(false);
    setWordWrap(false);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);

    QHeaderView *top = horizontalHeader();
    top->setSectionsMovable(false);
    top->setSectionsClickable(true);
    top->setHighlightSections(false);
    top->setFixedHeight(pixels(designHeaderHeightTwips));
    top->viewport()->setMouseTracking(true);
    // Mouse events on the header viewports go through eventFilter, so mouse signals also come from
    // the headers.
    top->viewport()->installEventFilter(this);

    QHeaderView *side = verticalHeader();
    side->setVisible(true);
    side->setSectionsMovable(false);
    // Fixed row heights keep large tables fast: no row is measured.
    side->setSectionResizeMode(QHeaderView::Fixed);
    side->setMinimumWidth(16);
    side->viewport()->setMouseTracking(true);
    side->viewport()->installEventFilter(this);

    connect(top, &QHeaderView::sectionClicked, this,
            [this](int logical) { emit headerClicked(logical + 1); });
    // A double-click on the row header reports column 0, the same number columnAtPoint gives for
    // that header.
    connect(side, &QHeaderView::sectionDoubleClicked, this, [this](int) { emit cellDoubleClicked(0); });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, &GridEX::onCurrentChanged);
    // After a reset the fields may have changed, so every column's stored settings are applied
    // again.
    connect(gridModel, &QAbstractItemModel::modelReset, this, [this] { applyLayout(); });
    connect(gridModel, &RecordsetModel::valueWritten, this,
            [this](int, int field) { emit cellEdited(field + 1); });
    // A failed write is shown to the user as a warning; it is not thrown to the caller.
    connect(gridModel, &RecordsetModel::writeFailed, this,
            [](const QString &description) { Module1::ShowWarning(description); });
    // lostFocus fires only when focus moves from the grid or one of its children (such as a cell
    // editor) to a widget outside it; moves within the grid emit nothing.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        const bool wasIn = old && (old == this || isAncestorOf(old));
        const bool isIn = now && (now == this || isAncestorOf(now));
        if (wasIn && !isIn)
            emit lostFocus();
    });
}

GridEX::~GridEX() = default;

// --- Binding -------------------------------------------------------------------------------

void GridEX::setRecordset(std::shared_ptr<Recordset> recordset) {
    // A new recordset drops the sort keys and the sort indicator. The first row becomes current
    // when there is one.
    keys.clear();
    sortedColumn = 0;
    sortedOrder = SortNone;
    gridModel->setRecordset(std::move(recordset));
    if (rowCount() > 0)
        setCurrentRow(1);
}

std::shared_ptr<Recordset> GridEX::recordset() const { return gridModel->recordset(); }

void GridEX::refresh() {
    // The current row's bookmark is taken before the refresh. If the refresh loses the current
    // index, the row holding that bookmark becomes current again; otherwise the old number is
    // clamped into the new count (old row 12 of now 10 rows gives row 10).
    const int oldRow = currentRow();
    qint64 mark = 0;
    const auto rs = recordset();
    if (oldRow > 0 && rs && oldRow <= rs->recordCount())
        mark = rs->bookmarkAt(oldRow - 1);
    gridModel->refresh();
    if (!currentIndex().isValid() && rowCount() > 0) {
        const int found = rs ? rs->rowOfBookmark(mark) : -1;
        setCurrentRow(found >= 0 ? found + 1 : std::clamp(oldRow, 1, rowCount()));
    } else if (currentIndex().isValid() && rs) {
        rs->setAbsolutePosition(currentIndex().row() + 1);
    }
    viewport()->update();
}

// --- Rows ----------------------------------------------------------------------------------

int GridEX::rowCount() const { return gridModel->rowCount(); }

int GridEX::currentRow() const {
    const QModelIndex index = currentIndex();
    // 0 stands for no current row.
    return index.isValid() ? index.row() + 1 : 0;
}

// Returns true or throws; callers use it only as a range check.
bool GridEX::checkedRow(int row) const {
    if (row < 1 || row > rowCount())
        throw QuorvelError(QStringLiteral("Row %1 does not exist.").arg(row));
    return true;
}

// The first column that is not hidden, or 0 when all are hidden or there are none.
int GridEX::firstShownColumn() const {
    for (int c = 0; c < gridModel->columnCount(); ++c)
        if (!isColumnHidden(c))
            return c;
    return 0;
}

void GridEX::setCurrentRow(int row) {
    checkedRow(row);
    // The current column is kept, so changing rows does not jump sideways. ClearAndSelect with
    // Rows selects the whole row and drops any other selection.
    const int column = currentIndex().isValid() ? currentIndex().column() : firstShownColumn();
    selectionModel()->setCurrentIndex(gridModel->index(row - 1, column),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Column is 1-based. The value is read from the recordset directly, not from the model's display
// text, and a call with no current row or no recordset throws.
QVariant GridEX::value(int column) const {
    const int row = currentRow();
    const auto rs = recordset();
    if (row == 0 || !rs)
        throw QuorvelError(QStringLiteral("There is no current row."));
    return rs->valueAt(row - 1, column - 1);
}

qint64 GridEX::rowBookmark(int row) const {
    checkedRow(row);
    return recordset()->bookmarkAt(row - 1);
}

qint64 GridEX::currentBookmark() const {
    const int row = currentRow();
    // 0 when there is no current row.
    return row > 0 && row <= rowCount() ? rowBookmark(row) : 0;
}

bool GridEX::setCurrentBookmark(qint64 mark) {
    // A mark of 0 means none and fails at once. Otherwise rows are searched one by one, and a
    // match is made current and scrolled into view.
    if (mark == 0)
        return false;
    for (int row = 1; row <= rowCount(); ++row)
        if (rowBookmark(row) == mark) {
            setCurrentRow(row);
            scrollToRow(row);
            return true;
        }
    return false;
}

void GridEX::scrollToRow(int row) {
    checkedRow(row);
    const int column = currentIndex().isValid() ? currentIndex().column() : firstShownColumn();
    scrollTo(gridModel->index(row - 1, column));
}

void GridEX::onCurrentChanged(const QModelIndex &current, const QModelIndex &previous) {
    // The recordset's position follows the grid, so a window reading the recordset reads the
    // current row.
    if (current.isValid()) {
        const auto rs = recordset();
        // The position is set only for a row within the recordset's record count. The signal
        // carries the previous cell, 1-based, or 0 and 0 when there was none.
        if (rs && current.row() < rs->recordCount())
            rs->setAbsolutePosition(current.row() + 1);
    }
    emit currentCellChanged(previous.isValid() ? previous.row() + 1 : 0,
                            previous.isValid() ? previous.column() + 1 : 0);
}

// --- Selection -----------------------------------------------------------------------------

QList<int> GridEX::selectedRowNumbers() const {
    // Each row is marked once and then collected, so overlapping ranges give no duplicates and
    // rows come out ascending: 0-based ranges 3–5 and 4–7 give rows 4 to 8.
    std::vector<bool> marked(rowCount(), false);
    for (const QItemSelectionRange &range : selectionModel()->selection())
        for (int r = range.top(); r <= range.bottom(); ++r)
            if (r >= 0 && r < int(marked.size()))
                marked[r] = true;
    QList<int> rows;
    for (int r = 0; r < int(marked.size()); ++r)
        if (marked[r])
            rows.append(r + 1);
    return rows;
}

QList<qint64> GridEX::selectedBookmarks() const {
    QList<qint64> marks;
    const auto rs = recordset();
    // Bookmarks come out in the same ascending row order as selectedRowNumbers.
    for (int row : selectedRowNumbers())
        marks.append(rs->bookmarkAt(row - 1));
    return marks;
}

bool GridEX::isRowSelected(int row) const {
    return row >= 1 && row <= rowCount() && selectionModel()->isRowSelected(row - 1, QModelIndex());
}

void GridEX::setRowSelected(int row, bool selected) {
    checkedRow(row);
    const int r = row - 1;
    const QItemSelection current = selectionModel()->selection();
    bool touches = false;
    for (const QItemSelectionRange &range : current) {
        // Selecting a row already inside a range changes nothing.
        if (r >= range.top() && r <= range.bottom() && selected)
            return;
        // A range touches the row when it ends directly above or below it, or already contains it.
        touches = touches || (r >= range.top() - 1 && r <= range.bottom() + 1);
    }
    // A deselection, or a row with no range beside it, is a plain row select or deselect.
    if (!selected || !touches) {
        selectionModel()->select(gridModel->index(r, 0),
                                 (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                                     QItemSelectionModel::Rows);
        return;
    }
    // A row next to selected rows joins their range, so that selecting thousands of rows one
    // by one keeps one range instead of thousands (each of which the view would compare).
    std::vector<std::pair<int, int>> runs;
    for (const QItemSelectionRange &range : current)
        runs.emplace_back(range.top(), range.bottom());
    // Example: ranges 2–4 and 6–9, selecting 5. Sorted runs (2,4), (5,5), (6,9) each start within
    // one of the previous bottom, so they merge into the single range 2–9.
    runs.emplace_back(r, r);
    std::sort(runs.begin(), runs.end());
    QItemSelection joined;
    // The rebuilt ranges span every column, from 0 to the last (0 when there are no columns).
    const int last = std::max(0, gridModel->columnCount() - 1);
    int top = runs.front().first, bottom = runs.front().second;
    for (const auto &[from, to] : runs) {
        if (from <= bottom + 1) {
            bottom = std::max(bottom, to);
            continue;
        }
        joined.append(QItemSelectionRange(gridModel->index(top, 0), gridModel->index(bottom, last)));
        top = from;
        bottom = to;
    }
    joined.append(QItemSelectionRange(gridModel->index(top, 0), gridModel->index(bottom, last)));
    // ClearAndSelect replaces the whole selection with the merged ranges.
    selectionModel()->select(joined, QItemSelectionModel::ClearAndSelect);
}

void GridEX::deleteSelectedRows() {
    const QList<int> rows = selectedRowNumbers();
    if (rows.isEmpty())
        return;
    QList<int> fromZero;
    for (int row : rows)
        fromZero.append(row - 1);
    // Whether the deletion succeeds or throws, the first deleted row's number, clamped to the new
    // count, becomes current: deleting rows 4–6 of 10 leaves 7 rows with row 4 current.
    // rowsDeleted is emitted only on success.
    const int first = rows.first();
    try {
        gridModel->deleteRows(fromZero);
    } catch (...) {
        if (rowCount() > 0)
            setCurrentRow(std::min(first, rowCount()));
        throw;
    }
    if (rowCount() > 0)
        setCurrentRow(std::min(first, rowCount()));
    emit rowsDeleted();
}

void GridEX::deleteSelectedRowsHidden() {
    const QItemSelection chosen = selectionModel()->selection();
    // The selection taken before hiding is set again before deleting. The grid stays hidden after
    // a successful deletion and is shown again only when the deletion throws.
    hide();
    selectionModel()->select(chosen, QItemSelectionModel::ClearAndSelect);
    try {
        deleteSelectedRows();
    } catch (...) {
        show();
        throw;
    }
}

// --- Columns -------------------------------------------------------------------------------

int GridEX::columnCount() const { return gridModel->columnCount(); }

int GridEX::columnNumber(const QString &key) const { return gridModel->fieldOf(key) + 1; }

QString GridEX::columnKey(int column) const { return gridModel->keyOf(column - 1); }

bool GridEX::columnShown(const QString &key) const {
    // Layouts are keyed by lowercased key, so keys match whatever their case; a key with no stored
    // layout counts as shown.
    const auto it = layouts.constFind(key.toLower());
    return it == layouts.constEnd() || it->shown;
}

void GridEX::setColumnShown(const QString &key, bool shown) {
    layouts[key.toLower()].shown = shown;
    applyLayout(key);
}

QString GridEX::columnCaption(const QString &key) const { return gridModel->caption(key); }

void GridEX::setColumnCaption(const QString &key, const QString &caption) {
    gridModel->setCaption(key, caption);
}

int GridEX::columnWidthTwips(const QString &key) const {
    const int field = gridModel->fieldOf(key);
    // A shown column of the model reports its current pixel width times 15 (80 pixels give 1200
    // twips). Otherwise the stored width is used, or the header's default size when none is stored
    // (below 0).
    if (field >= 0 && columnShown(key))
        return columnWidth(field) * 15;
    const int width = layouts.value(key.toLower()).width;
    return (width >= 0 ? width : horizontalHeader()->defaultSectionSize()) * 15;
}

void GridEX::setColumnWidthTwips(const QString &key, int twips) {
    // Stored in pixels; negative twips are clamped to 0.
    layouts[key.toLower()].width = std::max(0, pixels(twips));
    applyLayout(key);
}

QString GridEX::columnFormat(const QString &key) const { return gridModel->format(key); }

void GridEX::setColumnFormat(const QString &key, const QString &mask) { gridModel->setFormat(key, mask); }

int GridEX::columnAtPoint(int x, int y) const {
    Q_UNUSED(y);
    const QWidget *side = verticalHeader();
    if (side->isVisible() && x >= side->x() && x < side->x() + side->width())
        return 0;
    // Only x counts: 0 on the row header, -1 past the last column, otherwise the 1-based column. x
    // is shifted by the viewport's offset because columnAt works in viewport coordinates.
    const int column = columnAt(x - viewport()->x());
    return column < 0 ? -1 : column + 1;
}

int GridEX::headerHeight() const { return horizontalHeader()->height(); }

int GridEX::cellWidthTwips(const QString &text) const {
    // The cell draws its text inside a margin on either side; the grid line takes a pixel of the
    // column, and one more pixel absorbs the rounding of the text's width.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    // With a style margin of 2, a 50-pixel text and the grid shown: 50 + 2 × 3 + 1 + 1 = 58
    // pixels, which is 870 twips.
    const int pixels = fontMetrics().horizontalAdvance(text) + 2 * margin + (showGrid() ? 1 : 0) + 1;
    return pixels * 15;
}

void GridEX::setColumnFitsValues(const QString &key, bool fits) {
    layouts[key.toLower()].fitsValues = fits;
    applyLayout(key);
}

int GridEX::widestValue(int field) const {
    const QFontMetricsF metrics(font());
    qreal widest = 0;
    // Every row's display text is measured, so the cost grows with the row count.
    for (int row = 0; row < gridModel->rowCount(); ++row)
        widest = std::max(widest, metrics.horizontalAdvance(gridModel->index(row, field).data(Qt::DisplayRole).toString()));
    // The cell's margins and grid line, as cellWidthTwips counts them.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    return int(std::ceil(widest)) + 2 * margin + (showGrid() ? 1 : 0) + 1;
}

void GridEX::applyLayout(const QString &key) {
    const int field = gridModel->fieldOf(key);
    // A key the model does not know is ignored; its settings stay stored.
    if (field < 0)
        return;
    const Layout layout = layouts.value(key.toLower());
    // The stored width goes through headerRoom, with the column's caption, before it is set.
    if (layout.width >= 0)
        setColumnWidth(field, headerRoom(horizontalHeader(), gridModel->caption(key), layout.width));
    setColumnHidden(field, !layout.shown);
    // Fitting to values only widens a column, never narrows it, and a hidden column is not
    // measured.
    if (layout.fitsValues && layout.shown) {
        const int widest = widestValue(field);
        if (widest > columnWidth(field))
            setColumnWidth(field, widest);
    }
}

void GridEX::changeEvent(QEvent *event) {
    QTableView::changeEvent(event);
    // Text widths change with the font, so columns that fit their values are measured again.
    if (event->type() == QEvent::FontChange)
        for (auto it = layouts.cbegin(); it != layouts.cend(); ++it)
            if (it->fitsValues)
                applyLayout(it.key());
}

void GridEX::applyLayout() {
    for (int field = 0; field < gridModel->columnCount(); ++field)
        applyLayout(gridModel->keyOf(field));
}

// --- Format conditions ---------------------------------------------------------------------

void GridEX::clearFormatConditions() { gridModel->clearFormatConditions(); }

void GridEX::addFormatCondition(const QString &key, double below, const QColor &fontColor) {
    // Only the rule is handed on; the model decides how it colours cells.
    gridModel->addFormatCondition({key, below, fontColor});
}

QColor GridEX::windowsColor(long value) {
    // The low byte is red, the next green, the next blue: 0x336699 gives red 0x99, green 0x66,
    // blue 0x33.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// --- Sorting -------------------------------------------------------------------------------

void GridEX::clearSortKeys() { keys.clear(); }

void GridEX::addSortKey(int column, SortOrder order) {
    // A column out of range throws before anything changes. Keys accumulate until clearSortKeys,
    // and the indicator shows only the last key added.
    if (column < 1 || column > columnCount())
        throw QuorvelError(QStringLiteral("Column %1 does not exist.").arg(column));
    keys.append({column, order});
    sortedColumn = column;
    sortedOrder = order;

    const auto rs = recordset();
    const int row = currentRow();
    // The current row's bookmark (0 when there is none) is found again after sorting; that row
    // becomes current, or row 1 when it is not found.
    const qint64 mark = row > 0 ? rs->bookmarkAt(row - 1) : 0;
    // Stable sorts from the last key to the first order the rows by all keys.
    for (int k = int(keys.size()) - 1; k >= 0; --k)
        gridModel->sortByField(keys[k].first - 1,
                               keys[k].second == SortDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
    if (rowCount() > 0) {
        const int found = rs->rowOfBookmark(mark);
        setCurrentRow(found >= 0 ? found + 1 : 1);
    }
}

GridEX::SortOrder GridEX::columnSortOrder(int column) const {
    // Only the last key's column reports an order; earlier keys report SortNone.
    return column == sortedColumn ? sortedOrder : SortNone;
}

// --- Editing, tips -------------------------------------------------------------------------

bool GridEX::editAllowed() const { return gridModel->editAllowed(); }

void GridEX::setEditAllowed(bool allowed) { gridModel->setEditAllowed(allowed); }

void GridEX::setTipText(const QString &text) {
    setToolTip(text);
    // The header is a widget of its own, so it needs the same tip set separately.
    horizontalHeader()->setToolTip(text);
}

// --- Events --------------------------------------------------------------------------------

void GridEX::keyPressEvent(QKeyEvent *event) {
    // keyDown fires for every press, auto-repeats included, while keyUp skips repeats.
    emit keyDown(KeyCodes::virtualKey(event), shiftState(event, true));
    // Ctrl+Home and Ctrl+End, with or without Shift, are the windows' row commands (first or last
    // row, selection up to it) on the key's release; the table view would also jump to the first
    // or last column and move the row the selection starts from.
    if ((event->key() == Qt::Key_Home || event->key() == Qt::Key_End) &&
        (event->modifiers() & Qt::ControlModifier)) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void GridEX::keyReleaseEvent(QKeyEvent *event) {
    if (!event->isAutoRepeat())
        emit keyUp(KeyCodes::virtualKey(event), shiftState(event, false));
    QTableView::keyReleaseEvent(event);
}

// Positions are mapped from the viewport or header viewport into the grid's coordinates, so all
// mouse signals share one origin. Down and Up report the button that changed; Move reports the
// buttons held.
void GridEX::emitMouse(int kind, QMouseEvent *event, QWidget *source) {
    const QPoint at = source->mapTo(this, event->position().toPoint());
    const int shift = shiftState(event->modifiers());
    switch (kind) {
    case Down:
        emit mouseDown(buttonCode(event->button()), shift, at.x(), at.y());
        break;
    case Move:
        emit mouseMove(buttonCode(event->buttons()), shift, at.x(), at.y());
        break;
    default:
        emit mouseUp(buttonCode(event->button()), shift, at.x(), at.y());
        break;
    }
}

void GridEX::mousePressEvent(QMouseEvent *event) {
    // The view handles the press first, so selection and current row are already updated when
    // receivers run.
    QTableView::mousePressEvent(event);
    emitMouse(Down, event, viewport());
}

void GridEX::mouseMoveEvent(QMouseEvent *event) {
    QTableView::mouseMoveEvent(event);
    emitMouse(Move, event, viewport());
}

void GridEX::mouseReleaseEvent(QMouseEvent *event) {
    QTableView::mouseReleaseEvent(event);
    emitMouse(Up, event, viewport());
}

void GridEX::mouseDoubleClickEvent(QMouseEvent *event) {
    QTableView::mouseDoubleClickEvent(event);
    // A double-click that lands beside every column emits nothing.
    const int column = columnAt(qRound(event->position().x()));
    if (column >= 0)
        emit cellDoubleClicked(column + 1);
}

bool GridEX::eventFilter(QObject *watched, QEvent *event) {
    if (watched == horizontalHeader()->viewport() || watched == verticalHeader()->viewport()) {
        auto *source = static_cast<QWidget *>(watched);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            emitMouse(Down, static_cast<QMouseEvent *>(event), source);
            break;
        case QEvent::MouseMove:
            emitMouse(Move, static_cast<QMouseEvent *>(event), source);
            break;
        case QEvent::MouseButtonRelease:
            emitMouse(Up, static_cast<QMouseEvent *>(event), source);
            break;
        default:
            break;
        }
    }
    // The base filter still runs and its result is returned, so the headers keep their own
    // handling of these events.
    return QTableView::eventFilter(watched, event);
}
