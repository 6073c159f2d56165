#pragma once
// The storing step of both text pastes: the table is written back whole in its new order, the new
// rows after the grid's current row and every row numbered 1, 2, 3 ... without gaps, with the
// paste marks: SelT orders the view shown after the paste (the rows of the view keep their places,
// those below the current row move down behind the new rows and a gap; rows outside the view get
// 0), and
// UPaste is 1 on the new rows and 0 elsewhere. Every row keeps its rowid; the new rows get ids no
// row of the file had before (RowIds). The marks of an earlier paste are replaced only
// here, so a paste that inserts nothing leaves them as they were.

#include "textio/PasteProgress.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <vector>

class Connection;
class Recordset;

// Where a paste puts its rows: after the current row of the grid's view.
struct PastePlace {
    int CurrentNum = 0;          // Num of the grid's current row; 0 when the grid shows none
    int CurrentRow = 0;          // its 1-based position in the view; 0 when none
    QList<qint64> viewBookmarks; // the rows of the grid's view in display order
};

namespace PasteRewrite {

// Rewrites table (a table of ours with the columns Num, SelT and UPaste) on db, inside the
// caller's transaction, with newRows (values in stored column order; Num, SelT and UPaste are set
// here) placed as described above; the view's rows below the current row move down by the number
// of new rows plus gap. A table of 502 rows or more shows preparingText (unless
// largeText, whose own status stays) and, like a large text, the share of rows written on the
// progress bar. Returns the table as written, in Num order. Raises QuorvelError.
Recordset rewrite(Connection &db, const QString &table, const PastePlace &place,
                  std::vector<QVariantList> newRows, int gap, const PasteFeedback &feedback, bool largeText,
                  const QString &preparingText);

} // namespace PasteRewrite
