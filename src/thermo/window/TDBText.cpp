// The THERMO window's exchange of NASA thermo text: paste from the clipboard and its undo, copy
// and cut of the selected species, Insert New Row, the Paste Special dialog and the thermo text
// documents. Reading, checking, storing and writing the records is the text layer's work; the
// window supplies its view and shows the result.

#include "common/storage/Connection.h"
#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "common/widgets/GridEX.h"
#include "common/text/ClipboardRecords.h"
#include "common/text/LineEnds.h"
#include "common/frame/MainWindowServices.h"
#include "common/text/Masks.h"
#include "common/widgets/MousePointer.h"
#include "common/widgets/Prompt.h"
#include "common/storage/Recordset.h"
#include "common/frame/ToolbarAndStatus.h"
#include "common/storage/Transaction.h"
#include "common/storage/TrmRecord.h"
#include "documents/RES_ShowFile.h"
#include "documents/TextDocuments.h"
#include "textio/TDB_TextImport.h"
#include "textio/ThermoPaste.h"
#include "textio/ThermoPasteLoader.h"
#include "textio/ThermoTextWriter.h"
#include "thermo/window/TDB.h"

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <cmath>

namespace {

// Column index that gridValue reads a row's number from; paste uses it for the current row, and
// undo for the row above the pasted ones.
constexpr int NumColumn = 2;
// Clipboard text longer than this many characters brings up the status bar with a size message,
// unless the paste is quiet.
constexpr qsizetype LargeTextSize = 10000;
// Copying more than this many selected rows shows a wait message.
constexpr int LargeCopyRows = 500;

void showStatusText(const QString &text, bool showBar = false) {
    // Each status message from this window goes out with the Th: prefix.
    Module1::ShowStatusText(text, showBar, QStringLiteral("Th:"));
}

} // namespace

// Builds one blank species in the four-line fixed-column layout with CRLF line ends. The first
// line names NEW< with temperatures 200, 3000 and 1000. Lines two to four each hold five zero
// coefficients of 15 characters, then four spaces and the line digit, which lands in column 80 (5
// × 15 + 4 = 79).
QString TDB::newRowText() {
    const QString zeros =
        QStringLiteral(" 0.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00    ");
    const QString crLf = QStringLiteral("\r\n");
    return QStringLiteral(
               "NEW<                        0    0    0    0G    200.00   3000.00  1000.0      1") +
           crLf + zeros + QStringLiteral("2") + crLf + zeros + QStringLiteral("3") + crLf + zeros +
           QStringLiteral("4") + crLf;
}

// --- Paste and its undo -------------------------------------------------------------------------

void TDB::PASTETRM(long LetterCase, bool FocusGrid, bool Quiet, bool UseCommonT, const QString &CommonT) {
    // take is given the text and the thermo writer's clipboard kind; when it returns no records,
    // the paste works from the text with an empty list.
    const QString text = QGuiApplication::clipboard()->text();
    pasteText(text, LetterCase, FocusGrid, Quiet, UseCommonT, CommonT,
              ClipboardRecords::take(text, ThermoTextWriter::ClipboardKind).value_or(QList<QVariantList>()));
}

void TDB::plainPaste() {
    // The name as CHEMKIN reads it; Paste Special still offers the first 16 characters.
    Globals::PasteNameBy16 = false;
    // Uses letter case 0, focus on the grid, a visible (not quiet) paste and no common
    // temperature.
    PASTETRM(0, true, false, false, QString());
}

void TDB::showLargeTextStatus(qsizetype size) {
    ShowStatBar();
    showStatusText(QStringLiteral("Pasting thermodynamic data (") + pastedKilobytes(size) + QStringLiteral("KB)"),
                   true);
    // Progress starts at zero of one step until the paste reports its own steps.
    Module1::ShowProgressPercent(0, 1, 0);
}

void TDB::closeImportDialog() {
    // Does nothing while importDialog is null. Accepting the dialog ends the modal exec in
    // TDB_PASTESPEC.
    if (importDialog)
        importDialog->accept();
}

void TDB::pasteText(const QString &text, long LetterCase, bool FocusGrid, bool Quiet, bool UseCommonT,
                    const QString &CommonT, const QList<QVariantList> &carried) {
    MousePointer::busy();
    MainWindowServices *main = MainWindowServices::instance();
    QWidget *status = main ? main->statusArea() : nullptr;
    // The status area's visibility is noted here and restored at the end, since a large paste
    // shows it.
    const bool statusVisible = status && status->isVisible();
    ThermoPaste::Result result;
    ErrorTrap::run("TDB#037. ", [&] {
        ThermoPasteLoader::Target target;
        target.thermoPath = dbPath;
        // The bookmark of the current row is taken before the paste and kept for undo only when
        // rows were added.
        const qint64 before = GridEX1->currentBookmark();
        const int rows = GridEX1->rowCount();
        if (rows > 0 && recordset) {
            // The loader is told the current row (at least row 1), that row's number, and the
            // bookmark of each row in view order.
            target.CurrentRow = std::max(GridEX1->currentRow(), 1);
            target.CurrentNum = gridValue(target.CurrentRow, NumColumn).toInt();
            GridEX1->scrollToRow(target.CurrentRow);
            target.viewBookmarks.reserve(rows);
            for (int row = 1; row <= rows; ++row)
                target.viewBookmarks.append(GridEX1->rowBookmark(row));
        }
        if (!Quiet && text.size() > LargeTextSize)
            showLargeTextStatus(text.size());

        ThermoPaste::Options options;
        options.LetterCase = LetterCase;
        options.Quiet = Quiet;
        options.UseCommonT = UseCommonT;
        options.CommonT = CommonT;
        options.carried = carried;
        // The loader reports through these callbacks, so its status and progress appear in this
        // window's bar.
        options.feedback.showStatus = [this](const QString &status) {
            ShowStatBar();
            showStatusText(status, true);
        };
        options.feedback.showProgress = [](long stepDone, long stepCount) {
            Module1::ShowProgressPercent(stepDone, stepCount, 0);
        };
        result = ThermoPaste::paste(text, target, options);

        // The view is reopened with the paste's selection, and the pasted rows are selected just
        // below the old current row. With CurrentRow 5, PastedCount 3 and 20 rows shown, rows 6 to
        // 8 are selected; with only 7 rows shown, rows 6 and 7.
        if (result.PastedCount > 0) {
            GridEX1->hide();
            SelectStr = PastedSelectStr;
            OpnRecst(SelectStr, true);
            const int shown = GridEX1->rowCount();
            if (shown > 0) {
                const int first = std::min(target.CurrentRow + 1, shown);
                const int last = std::min(target.CurrentRow + result.PastedCount, shown);
                GridEX1->setCurrentRow(first);
                for (int row = first + 1; row <= last; ++row)
                    GridEX1->setRowSelected(row, true);
                // The grid scrolls to the last pasted row first and then back to the old current
                // row.
                GridEX1->scrollToRow(last);
                GridEX1->scrollToRow(std::max(target.CurrentRow, 1));
            }
            MustSave = true;
            GridEX1->show();
            closeImportDialog();
            if (FocusGrid)
                GridEX1->setFocus();
            // Undo is offered only after a paste that added rows.
            setButtonEnabled("TDB_UNDOPST", true);
            RowBeforePaste = before;
        } else if (target.CurrentRow > 0 && target.CurrentRow <= GridEX1->rowCount()) {
            GridEX1->setCurrentRow(target.CurrentRow);
        }
    });
    // This runs after the trap as well, so the dialog closes even when the paste failed.
    closeImportDialog();
    ShowBar();
    MousePointer::normal();
    // The error file opens only after the pointer and status bar are restored, and only when the
    // answer was Yes.
    if (result.OpenErrorFile == Prompt::Yes && main)
        main->openDocument(result.ErrorFilePath);
    if (status)
        status->setVisible(statusVisible);
    // Timer3 refreshes the menus and the species count after each paste, whether rows were added
    // or not.
    Timer3->start();
}

void TDB::TDB_UNPASTE() {
    ErrorTrap::run("TDB#063. ", [this] {
        // The paste's undo changes the table, which is read-only while a reaction window is open.
        if (reactionWindowOpen())
            return;
        MousePointer::busy();
        // The row to come back to: the nearest one above the first pasted row shown.
        const int rows = GridEX1->rowCount();
        // columnNumber counts from 1 while valueAt counts fields from 0; the search runs only when
        // the field index is at least 0.
        const int upasteField = GridEX1->columnNumber(QStringLiteral("UPaste")) - 1;
        int above = 0;
        if (rows > 0 && recordset && upasteField >= 0) {
            int first = 0;
            // Rows with UPaste 1 are the pasted ones. The first of them in view order is found and
            // the row above it remembered: a first pasted row 7 gives row 6 and its number, while
            // a first pasted row 1 gives 0.
            for (int row = 1; row <= rows && first == 0; ++row)
                if (recordset->valueAt(row - 1, upasteField).toInt() == 1)
                    first = row;
            above = first > 1 ? first - 1 : 0;
        }
        const long aboveNum = above > 0 ? gridValue(above, NumColumn).toLongLong() : 0;
        // Every pasted row goes, those a filter hides too: the undo leaves no part of the paste.
        const int deleted = ThermoPasteLoader::undoPaste(dbPath);
        // Undo is withdrawn after one use, whether or not any rows were deleted.
        setButtonEnabled("TDB_UNDOPST", false);
        if (deleted > 0) {
            GridEX1->hide();
            OpnRecstDel(SelectStr, true);
            // The row that was current before the paste is tried first; if its bookmark is gone,
            // the row above the pasted block is looked up by its number.
            if (!GridEX1->setCurrentBookmark(RowBeforePaste))
                FindNumberDel(aboveNum);
            GridEX1->show();
            GridEX1->refresh();
            afterDelete();
        }
        MousePointer::normal();
    });
    MousePointer::normal();
}

void TDB::TDB_PASTESPEC() {
    MainWindowServices *main = MainWindowServices::instance();
    // The dialog pastes through this callback with the options chosen in it.
    auto *dialog = new TDB_TextImport(
        [this](long LetterCase, bool FocusGrid, bool Quiet, bool UseCommonT, const QString &CommonT) {
            PASTETRM(LetterCase, FocusGrid, Quiet, UseCommonT, CommonT);
        },
        main ? main->mainWidget() : nullptr);
    // Stored so that a successful paste can close the dialog through closeImportDialog.
    importDialog = dialog;
    Prompt::exec(dialog);
    // The dialog is deleted once exec returns; if the pointer is already null, delete does
    // nothing.
    delete importDialog.data();
}

// --- Copy and cut -------------------------------------------------------------------------------

void TDB::TDB_ToClipDB(bool &ok) {
    // Marks the view's selection in the TDB column of Trm: every row is reset to 0, then the
    // selected rowids are set to 1, all in one transaction. ok becomes true only when the commit
    // is reached with at least one row selected.
    ok = false;
    ErrorTrap::run("TDB#054. ", [&] {
        Connection db(dbPath);
        Transaction transaction(db);
        db.execute(QStringLiteral("UPDATE [Trm] SET TDB = 0;"));
        const QList<qint64> marks = GridEX1->selectedBookmarks();
        for (qint64 mark : marks)
            db.execute(QStringLiteral("UPDATE [Trm] SET TDB = 1 WHERE rowid = ?"), {mark});
        transaction.commit();
        ok = !marks.isEmpty();
    });
}

bool TDB::copySelection(bool &largeCopy, bool &Large, QList<qint64> *refused) {
    largeCopy = false;
    bool ok = false;
    TDB_ToClipDB(ok);
    if (!ok)
        return false;
    // Counted in grid rows, so a selection of 501 or more rows shows the wait message.
    largeCopy = GridEX1->selectedRowNumbers().size() > LargeCopyRows;
    if (largeCopy)
        showStatusText(QStringLiteral("Please wait, copying thermodynamic data..."));
    // The writer sets Large and fills refused with the bookmarks of rows it would not write. On
    // failure, the status bar is restored here for a large copy.
    if (ThermoTextWriter::WriteThermoClipboard(dbPath, Large, refused))
        return true;
    if (largeCopy)
        ShowBar();
    return false;
}

void TDB::COPYTRM() {
    ErrorTrap::run("TDB#007. ", [this] {
        if (!recordset || recordset->recordCount() == 0)
            return;
        MousePointer::busy();
        bool largeCopy = false, Large = false;
        // The bar is restored here only after a large copy succeeds; after a failed one,
        // copySelection has already restored it.
        if (copySelection(largeCopy, Large, nullptr) && largeCopy)
            ShowBar();
        MousePointer::normal();
    });
    MousePointer::normal();
}

void TDB::CutTRM(bool moveUp, bool spare) {
    Q_UNUSED(spare);
    ErrorTrap::run("TDB#008A. ", [&] {
        if (GridEX1->rowCount() == 0)
            return;
        MousePointer::busy();
        bool largeCopy = false, Large = false;
        QList<qint64> refused;
        // Nothing is deleted unless its text is on the clipboard.
        if (copySelection(largeCopy, Large, &refused)) {
            // Refused rows are deselected so that they stay in the table while the rest are
            // deleted.
            if (!refused.isEmpty())
                for (int row : GridEX1->selectedRowNumbers())
                    if (refused.contains(GridEX1->rowBookmark(row)))
                        GridEX1->setRowSelected(row, false);
            if (Large)
                showStatusText(QStringLiteral("Please wait, deleting thermodynamic data..."));
            // When every selected row was refused, nothing is deleted, yet MustSave is still set.
            if (!GridEX1->selectedRowNumbers().isEmpty())
                DeleteGridEX1();
            MustSave = true;
            const int current = GridEX1->currentRow();
            // With moveUp, the current row steps up by one unless it is already row 1.
            if (moveUp && current > 1)
                GridEX1->setCurrentRow(current - 1);
            if (Large || largeCopy)
                ShowBar();
        }
        MousePointer::normal();
    });
    MousePointer::normal();
}

// --- Insert New Row -----------------------------------------------------------------------------

void TDB::TDB_NewRow() {
    ErrorTrap::run("TDB#005. ", [this] {
        // Handed over in memory: the user's clipboard keeps what it holds.
        pasteText(newRowText(), 0, true, true, false, QString());
        closeImportDialog();
    });
}

// --- Thermo text documents ------------------------------------------------------------------------

RES_ShowFile *TDB::TDB_TextFormat() {
    RES_ShowFile *document = nullptr;
    // Marks the selection and writes the marked records in clipboard mode with the current comment
    // setting. With nothing selected, the text is empty but a document still opens.
    ErrorTrap::run("RDB#074-1 ", [&] {
        bool ok = false;
        TDB_ToClipDB(ok);
        ThermoTextWriter::Output out;
        if (ok)
            out = ThermoTextWriter::writeMarked(dbPath, ThermoTextWriter::Mode::Clipboard,
                                                Globals::ThermoTextComments, true);
        // Each refusal is shown as its own message before the document opens.
        for (const QString &message : out.refusals)
            Prompt::msgBox(message, Prompt::OKOnly, Prompt::Exclamation, Prompt::Title);
        QString caption;
        document = Module1::NewTextDocument(caption, true);
        if (!document)
            return;
        QTextEdit *editor = document->RichTextBox1;
        editor->clear();
        // Line ends become LF for the editor, and the document counts as unsaved only when it has
        // text.
        const QString text = LineEnds::toLf(out.text);
        editor->insertPlainText(text);
        editor->moveCursor(QTextCursor::Start);
        document->ResMustSave = !text.isEmpty();
    });
    return document;
}

void TDB::THERMOTXT_Click() {
    // Comments are left out, and the whole view is selected, so the document covers every shown
    // species.
    Globals::ThermoTextComments = false;
    ErrorTrap::skip([this] { SELALL(); });
    RES_ShowFile *document = nullptr;
    ErrorTrap::skip([&] { document = TDB_TextFormat(); });
    ErrorTrap::skip([this] {
        // Stepping down a row and back leaves the current row where it was; the step is skipped on
        // the last row, where row + 1 would be past the end.
        const int row = GridEX1->currentRow();
        if (row > 0 && row < GridEX1->rowCount()) {
            GridEX1->setCurrentRow(row + 1);
            GridEX1->setCurrentRow(row);
        }
    });
    if (!document)
        return;
    ErrorTrap::skip([&] {
        const QDateTime now = QDateTime::currentDateTime();
        // Each header line starts with !, giving the date as mmm d yyyy, the local short time, the
        // database path and the count text from Text2.
        const QString header =
            QStringLiteral("! Quorvel,  ") + Masks::formatDate(now.date(), QStringLiteral("mmm d yyyy")) +
            QStringLiteral(",  ") + QLocale::system().toString(now.time(), QLocale::ShortFormat) +
            QStringLiteral("\n! Thermodynamic Database:\n! ") + dbPath + QStringLiteral("\n! ") +
            Text2->text() + QStringLiteral("\n!\n");
        QTextCursor cursor(document->RichTextBox1->document());
        cursor.movePosition(QTextCursor::Start);
        // The header is inserted at the start with the editor's current format, and the document
        // is then marked unsaved even when its body is empty.
        cursor.insertText(header, document->RichTextBox1->currentCharFormat());
        document->RichTextBox1->moveCursor(QTextCursor::Start);
        document->ResMustSave = true;
        document->RichTextBox1->viewport()->update();
    });
}

void TDB::ExpotrToFile(const QString &FileName, bool FormulaMode, long WithCoefficients,
                       long WithRecordNumbers, long WithTbound) {
    // An empty or missing recordset returns before the writer is called, so no file is written.
    if (!recordset || recordset->recordCount() == 0)
        return;
    std::vector<TrmRecord> species;
    // Every field of every row is read, in view order, into a TrmRecord; the file is written only
    // when that reading finished without error.
    const bool read = ErrorTrap::run("TDB#088. ", [&] {
        const int rows = GridEX1->rowCount();
        species.reserve(rows);
        for (int row = 0; row < rows; ++row) {
            QVariantList values;
            for (int field = 0; field < recordset->fieldCount(); ++field)
                values.append(recordset->valueAt(row, field));
            species.push_back(TrmRecord::fromValues(values));
        }
    });
    if (read)
        ThermoTextWriter::ExpotrToFile(dbPath, species, FileName, FormulaMode, WithCoefficients,
                                       WithRecordNumbers, WithTbound);
}
