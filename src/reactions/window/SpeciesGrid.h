#pragma once
// The two-column grid of the species pick list and of the species list window: a row number or
// species number ("No") and a species name, filled from the window's own lists rather than from a
// recordset. Rows remember the list entry they show, so a sorted grid still names the right entry.
// A header click sorts as the database grids do: the number column ascending with row 1 current,
// another column ascending and descending in turn. Home and End go to the first and the last row.

#include <QStringList>
#include <QTableWidget>

class SpeciesGrid : public QTableWidget {
    Q_OBJECT
public:
    SpeciesGrid(const QString &nameCaption, QWidget *parent);

    // Rows 1..names.size(): numbers[i] and names[i] show list entry i + 1. The sort is dropped.
    void setRows(const QList<qlonglong> &numbers, const QStringList &names);
    int rowCountShown() const { return rowCount(); }
    // Current row, 1-based; 0 when there is none.
    int currentRowNumber() const;
    void setCurrentRowNumber(int row);
    // The list entry (1-based) shown in row (1-based); 0 for none.
    int listIndex(int row) const;
    // The texts of a column (1 or 2) in display order.
    QStringList columnTexts(int column) const;
    // Sorts by column (1 "No", 2 the name).
    void sortByColumn(int column);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    int sortedColumn = 0;
    Qt::SortOrder sortedOrder = Qt::AscendingOrder;
};
