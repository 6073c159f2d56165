#pragma once
// The data grid of the database windows: a table view bound to a shared Recordset through a
// RecordsetModel. Rows and columns are numbered from 1 as the windows count them (column
// numbers are field positions + 1, in the table's field order); row 0 means "no row" and column
// 0 is the row header. Columns are addressed by key, the field name; their layout (shown state,
// width, caption, display format) is kept by key, so it survives the binding of a new recordset.
//
// Sizes come in twips (15 twips = 1 pixel); points given with the mouse signals and
// columnAtPoint() are pixels in the grid's own coordinates.
//
// Keys are reported with keyDown and keyUp; Ctrl+Home and Ctrl+End (also with Shift) leave the
// current cell where it is: the windows act on them.
//
// The recordset's current position follows the grid's current row. When a window changes the
// recordset's rows itself, it calls refresh() so that the grid shows them.

#include <QColor>
#include <QHash>
#include <QTableView>
#include <memory>

class Recordset;
class RecordsetModel;

class GridEX : public QTableView {
    Q_OBJECT

public:
    enum SortOrder { SortNone = 0, SortAscending = 1, SortDescending = -1 };

    explicit GridEX(QWidget *parent = nullptr);
    ~GridEX() override;

    // Binding. The designed columns are kept, the sort keys cleared (the rows come in the
    // query's order); row 1 becomes current when there are rows.
    void setRecordset(std::shared_ptr<Recordset> recordset);
    std::shared_ptr<Recordset> recordset() const;
    RecordsetModel *recordsetModel() const { return gridModel; }

    // Re-reads the recordset (rows added, removed or changed by the window) and repaints.
    void refresh();

    // Rows
    int rowCount() const;
    int currentRow() const;           // 0 when there is none
    void setCurrentRow(int row);      // selects that row alone, like a click on it
    QVariant value(int column) const; // cell of the current row; QuorvelError when there is none
    qint64 rowBookmark(int row) const;
    void scrollToRow(int row);
    // The rowid of the current row, 0 without one; and the row of that id made current (and
    // scrolled to) where the view shows it, false where it does not. A row is known by its id
    // through renumbering, sorting, filters and every rewrite of its table.
    qint64 currentBookmark() const;
    bool setCurrentBookmark(qint64 mark);

    // Selection
    QList<int> selectedRowNumbers() const; // ascending
    QList<qint64> selectedBookmarks() const;
    bool isRowSelected(int row) const;
    void setRowSelected(int row, bool selected); // adds to or takes from the selection
    // Deletes the selected rows' records from the table, then emits rowsDeleted().
    void deleteSelectedRows();
    // deleteSelectedRows with the grid hidden. Hiding a grid that has the focus hands the focus on,
    // which can shrink the selection to the current row: the rows chosen before are the ones
    // deleted. The grid stays hidden for the caller to refresh and show; a failure shows it again
    // before it passes on.
    void deleteSelectedRowsHidden();

    // Columns by key
    int columnCount() const;
    int columnNumber(const QString &key) const; // 0 when the recordset has no such field
    QString columnKey(int column) const;
    bool columnShown(const QString &key) const;
    void setColumnShown(const QString &key, bool shown);
    QString columnCaption(const QString &key) const;
    void setColumnCaption(const QString &key, const QString &caption);
    int columnWidthTwips(const QString &key) const;
    void setColumnWidthTwips(const QString &key, int twips);
    QString columnFormat(const QString &key) const;
    void setColumnFormat(const QString &key, const QString &mask);
    int columnAtPoint(int x, int y) const; // 0 over the row header, -1 outside the columns
    int headerHeight() const;              // pixels
    // The column width a cell needs to show text whole in the grid's present font.
    int cellWidthTwips(const QString &text) const;
    // A column that grows (never narrows) to show its widest value whole, whenever the grid is
    // bound, refreshed, laid out or given another font: for values no designed width can know,
    // such as names of up to 16 characters of any letters.
    void setColumnFitsValues(const QString &key, bool fits);

    // Format conditions: rows whose value in the key's column is below a limit get a font colour.
    void clearFormatConditions();
    void addFormatCondition(const QString &key, double below, const QColor &fontColor);
    static QColor windowsColor(long value); // a Windows colour value 0x00BBGGRR

    // Sort keys. Adding a key orders the rows at once; the current record stays current.
    void clearSortKeys();
    void addSortKey(int column, SortOrder order);
    QList<QPair<int, SortOrder>> sortKeys() const { return keys; }
    // The order a column was last sorted in, until another column gets a sort key.
    SortOrder columnSortOrder(int column) const;

    // Cell-editing permission (off in read-only mode).
    bool editAllowed() const;
    void setEditAllowed(bool allowed);

    void setTipText(const QString &text);

signals:
    void currentCellChanged(int previousRow, int previousColumn);
    void headerClicked(int column);
    void cellDoubleClicked(int column); // 0 for the row header
    void keyDown(int keyCode, int shift);
    void keyUp(int keyCode, int shift);
    void mouseDown(int button, int shift, int x, int y);
    void mouseMove(int button, int shift, int x, int y);
    void mouseUp(int button, int shift, int x, int y);
    void lostFocus();
    void cellEdited(int column);
    // A cell edit typed in the grid is about to be written; a receiver that sets cancel keeps the
    // stored value (the cell shows it again). Connect directly.
    void beforeColUpdate(int column, const QString &text, bool &cancel);
    void rowsDeleted();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Layout {
        bool shown = true;
        int width = -1; // pixels; -1 keeps the default
        bool fitsValues = false;
    };

    void applyLayout();
    void applyLayout(const QString &key);
    int widestValue(int field) const; // pixels
    int firstShownColumn() const;
    bool checkedRow(int row) const;
    void onCurrentChanged(const QModelIndex &current, const QModelIndex &previous);
    void emitMouse(int kind, QMouseEvent *event, QWidget *source);

    RecordsetModel *gridModel = nullptr;
    QHash<QString, Layout> layouts; // lower-case key
    QList<QPair<int, SortOrder>> keys;
    int sortedColumn = 0;
    SortOrder sortedOrder = SortNone;
};
