// The reaction window's rows as a whole: Copy and Cut of the selected rows as CHEMKIN reaction
// text, Delete, and Insert New Row, which pastes its placeholder reaction. Writing the text is the
// text layer's work; the window picks the rows and shows the result.

#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "common/widgets/GridEX.h"
#include "common/widgets/MousePointer.h"
#include "common/storage/Recordset.h"
#include "common/frame/ToolbarAndStatus.h"
#include "reactions/window/RDB.h"
#include "textio/ReactionWriter.h"

#include <QTimer>

namespace {

constexpr int LargeCopyRows = 500;

void showStatusText(const QString &text) { Module1::ShowStatusText(text, false, QStringLiteral("Re:")); }

} // namespace

// --- Copy and cut -----------------------------------------------------------------------------------

void RDB::CopyCL(bool &nothingCopied, bool &largeCopy) {
    nothingCopied = false;
    largeCopy = false;
    bool large = false;
    const bool ran = ErrorTrap::run("RDB#016 ", [&] {
        const std::shared_ptr<Recordset> rows = GridEX1->recordset();
        const QList<int> selected =
            rows && GridEX1->rowCount() > 0 ? GridEX1->selectedRowNumbers() : QList<int>();
        if (selected.isEmpty()) {
            nothingCopied = true;
            return;
        }
        MousePointer::busy();
        Globals::ReacOutCount = 0;
        if (selected.size() > LargeCopyRows)
            showStatusText(QStringLiteral("Please wait, copying reactions..."));
        QList<QVariantList> out;
        out.reserve(selected.size());
        for (int row : selected) {
            QVariantList values;
            values.reserve(rows->fieldCount());
            for (int f = 0; f < rows->fieldCount(); ++f)
                values.append(rows->valueAt(row - 1, f));
            out.append(values);
        }
        Globals::ReacOutRows = std::move(out);
        Globals::ReacOutCount = long(selected.size());
        // The writer reports its own failure; the copy then counts as not made.
        if (!ReactionWriter::WriteReactionsSection(QStringLiteral("ClipBoard"), dbPath, large)) {
            nothingCopied = true;
            if (selected.size() > LargeCopyRows)
                Module1::ShowStatusArea(0, false, QStringLiteral("Re:"));
        }
        largeCopy = large;
    });
    if (!ran)
        nothingCopied = true;
    MousePointer::normal();
}

void RDB::CUTRDB() {
    ErrorTrap::run("RDB#013. ", [this] {
        if (GridEX1->rowCount() == 0)
            return;
        bool nothingCopied = false, largeCopy = false;
        CopyCL(nothingCopied, largeCopy);
        // Rows whose text is not on the clipboard would be lost for good.
        if (nothingCopied)
            return;
        if (largeCopy)
            showStatusText(QStringLiteral("Please wait, deleting reactions..."));
        GridEX1->deleteSelectedRows();
        GridEX1->refresh();
        const int current = GridEX1->currentRow();
        if (current >= 2)
            GridEX1->setCurrentRow(current - 1);
        if (largeCopy)
            Module1::ShowStatusArea(0, false, QStringLiteral("Re:"));
        setUndoPaste(false);
    });
    MousePointer::normal();
}

// --- Delete -----------------------------------------------------------------------------------------

void RDB::DElReac() {
    ErrorTrap::run("RDB#017. ", [this] {
        EmptyViewMessage = QStringLiteral("All visible rows are deleted, the hidden rows will be shown.");
        if (GridEX1->rowCount() == 0)
            return;
        GridEX1->deleteSelectedRowsHidden();
        GridEX1->refresh();
        GridEX1->show();
    });
}

// --- Insert New Row ---------------------------------------------------------------------------------

void RDB::AddNewReac() {
    ErrorTrap::run("RDB#009. ", [this] {
        // The placeholder is handed to the paste in memory: the user's clipboard keeps what it holds.
        ClipPaste(false, true);
        // The new row is not taken back by Undo Paste.
        setUndoPaste(false);
        closeTextInput();
    });
}
