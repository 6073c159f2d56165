/*
 * Fills and navigates a two-column QTableWidget from parallel number and name lists, using 1-based
 * row numbers at its interface and 0-based Qt rows inside. Each number item keeps its list entry
 * in Qt::UserRole, which moves with the row when sorted, so listIndex maps a displayed row back to
 * the list. sortedColumn and sortedOrder record the last header sort, so sortByColumn can
 * alternate the order of a column.
 */
#include "reactions/window/SpeciesGrid.h"

#include <QHeaderView>
#include <QKeyEvent>

SpeciesGrid::SpeciesGrid(const QString &nameCaption, QWidget *parent) : QTableWidget(0, 2, parent) {
    setObjectName(QStringLiteral("GridEX1"));
    setHorizontalHeaderLabels({QStringLiteral("No"), nameCaption});
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSortIndicatorShown(false);
}

void SpeciesGrid::setRows(const QList<qlonglong> &numbers, const QStringList &names) {
    // Sorting is turned off first, so rows are not reordered while their items are being set.
    setSortingEnabled(false);
    clearContents();
    setRowCount(int(names.size()));
    for (int r = 0; r < names.size(); ++r) {
        auto *number = new QTableWidgetItem;
        // numbers.value(r) gives 0 when numbers is shorter than names.
        number->setData(Qt::DisplayRole, numbers.value(r));
        number->setData(Qt::UserRole, r + 1);
        setItem(r, 0, number);
        setItem(r, 1, new QTableWidgetItem(names[r]));
    }
    sortedColumn = 0;
    sortedOrder = Qt::AscendingOrder;
}

int SpeciesGrid::currentRowNumber() const { return rowCount() > 0 ? currentRow() + 1 : 0; }

void SpeciesGrid::setCurrentRowNumber(int row) {
    if (row < 1 || row > rowCount())
        return;
    // The current column is kept, or column 0 is used when none is current.
    setCurrentCell(row - 1, currentColumn() < 0 ? 0 : currentColumn());
    scrollToItem(item(row - 1, 0));
}

int SpeciesGrid::listIndex(int row) const {
    const QTableWidgetItem *number = item(row - 1, 0);
    return number ? number->data(Qt::UserRole).toInt() : 0;
}

QStringList SpeciesGrid::columnTexts(int column) const {
    QStringList texts;
    for (int r = 0; r < rowCount(); ++r)
        texts << (item(r, column - 1) ? item(r, column - 1)->text() : QString());
    return texts;
}

void SpeciesGrid::sortByColumn(int column) {
    if (column == 1) {
        sortItems(0, Qt::AscendingOrder);
        sortedColumn = 1;
        sortedOrder = Qt::AscendingOrder;
        setCurrentRowNumber(1);
        return;
    }
    // Example: two clicks on column 2 sort ascending, then descending; a click on column 1 in
    // between sets sortedColumn to 1, so the next column-2 click is ascending again.
    const Qt::SortOrder order = sortedColumn == column && sortedOrder == Qt::AscendingOrder
                                    ? Qt::DescendingOrder
                                    : Qt::AscendingOrder;
    sortItems(column - 1, order);
    sortedColumn = column;
    sortedOrder = order;
}

void SpeciesGrid::keyPressEvent(QKeyEvent *event) {
    if (event->modifiers() == Qt::NoModifier &&
        (event->key() == Qt::Key_Home || event->key() == Qt::Key_End)) {
        // On an empty grid, End passes 0, which setCurrentRowNumber ignores.
        setCurrentRowNumber(event->key() == Qt::Key_Home ? 1 : rowCount());
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}
