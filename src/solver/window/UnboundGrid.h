#pragma once
// The grids of the solver windows: a table view that holds no data of its own. The window sets
// the columns and the row count and answers the grid's request for the values of a row (rows
// 1..rowCount, by column position) whenever the grid shows it; a row comes back after one of its
// editable cells was edited or a check box changed. Rows, columns and the current row are
// numbered from 1 as the windows count them; column 0 is the row header. Sorting reorders the
// shown rows only: the row the window is asked about keeps its number whatever the order on
// screen.
//
// Two kinds of grid: an entry grid (the run dialog's species) moves cell by cell, edits a cell on
// a typed key or a double click and leaves Ctrl+Home and Ctrl+End to the window; a list grid (the
// result window's) selects whole rows, and a click or double click on the row header picks the
// row. Numbers in a formatted column are shown through the column's mask, a value equal to 0 as
// an empty cell; a text, a number or not, is shown as it is. An edit is held as the typed text.
// A column is never narrower than its heading needs, nor, in a list grid, than its widest value.
// Sizes come in twips (15 twips = 1 pixel).

#include <QPointer>
#include <QTableView>
#include <QVariant>
#include <functional>

class UnboundGridModel;

class UnboundGrid : public QTableView {
    Q_OBJECT

public:
    enum Kind { EntryGrid, ListGrid };
    enum SortOrder { SortNone = 0, SortAscending = 1, SortDescending = -1 };

    struct Column {
        QString key = QString();
        QString caption = QString();
        int widthTwips = 0;         // 0 keeps the grid's default width
        QString format = QString(); // a number mask of Masks ("0.00E+00"); empty shows the value as it is
        bool editable = false;      // edited as text
        bool checkBox = false;      // a check box in place of a text, editable
    };

    explicit UnboundGrid(Kind kind, QWidget *parent = nullptr);
    ~UnboundGrid() override;

    // The values of row r (1-based) by column position.
    std::function<QVariantList(int row)> readRow;
    // Row r after an edit of one of its cells: its values with the typed text (or the check box's
    // new state) in the edited cell.
    std::function<void(int row, const QVariantList &values)> updateRow;

    void setColumns(const QList<Column> &columns);
    int columnCount() const;
    int columnNumber(const QString &key) const; // 0 when there is no such key
    QString columnKey(int column) const;
    QString columnCaption(int column) const;
    QString columnCaption(const QString &key) const;
    void setColumnCaption(const QString &key, const QString &caption);
    QString columnFormat(const QString &key) const;
    void setColumnFormat(const QString &key, const QString &mask);
    int columnWidthTwips(const QString &key) const;
    void setColumnWidthTwips(const QString &key, int twips);

    // Row count; a new count drops the sort keys and forgets the current row.
    int rowCount() const;
    void setRowCount(int rows);
    // Asks for every shown row's values again.
    void refresh();

    int currentRow() const;    // the position on screen, 0 when there is none
    int currentColumn() const; // 0 when there is none
    // A row that does not exist is ignored.
    void setCurrentRow(int row);
    // A row or column that does not exist raises.
    void setCurrentColumn(int column);
    void setCurrentCell(int row, int column);
    // The row number the window gave the row shown at a position (1-based), 0 when none.
    int unboundRow(int shownRow) const;
    // Cell of the current row as the window supplied it; an invalid QVariant when there is none.
    QVariant value(int column) const;
    // The text a cell shows (the column's format applied): of the current row, or of a shown row.
    QString text(int column) const;
    QString text(int shownRow, int column) const;

    // Sort keys: the shown rows are ordered by the keys at once (blanks first, then numbers by
    // value, then texts without regard to letter case; stable); the current row stays current.
    void clearSortKeys();
    void addSortKey(int column, SortOrder order);
    // The order of the column sorted last, SortNone for any other column.
    SortOrder columnSortOrder(int column) const;
    // A click on the header of a column (SOL_Module::HeaderClickOrder).
    void sortByColumn(int column, int numberColumn);

    // Writes a cell edit in progress to the window (a check box reaches it at once).
    void updatePendingEdit();
    bool isEditing() const;
    // Starts an edit of the current cell (as a key press would).
    void editCurrentCell();

    // The width in pixels at which every shown column is seen whole beside the row header, with
    // room kept for a vertical scroll bar.
    int wholeColumnsWidth() const;

signals:
    // A column grew to show a value or heading whole: the grid may need more room.
    void columnsWidened();
    void headerClicked(int column);
    void doubleClicked(int column); // 0 for the row header
    void keyDown(int keyCode, int shift);
    void keyUp(int keyCode, int shift);
    void lostFocus();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Widens the columns the user fills, and every column of a list grid, to the widest text they
    // show, never narrowing them.
    void fitColumns();

    friend class UnboundGridDelegate;
    friend class UnboundGridModel;
    const Kind kind;
    UnboundGridModel *gridModel = nullptr;
    QPointer<QWidget> openEditor;
    QList<QPair<int, SortOrder>> keys;
};
