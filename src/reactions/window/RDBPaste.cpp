// The reaction window's paste of CHEMKIN reaction text: Edit > Paste, the pop-up's Paste and the
// toolbar's Paste take the clipboard's text, Edit > Paste Special first asks for its units, and
// Undo Paste takes the pasted rows back. Reading, checking, reporting and storing the reactions is
// the text layer's work (ReactionPaste); the window supplies its view and its check of a reaction,
// and shows the result.

#include "common/state/ErrorTrap.h"
#include "common/text/FileIdentity.h"
#include "common/state/Globals.h"
#include "common/widgets/GridEX.h"
#include "common/frame/MainWindowServices.h"
#include "common/widgets/MousePointer.h"
#include "common/widgets/Prompt.h"
#include "common/storage/Recordset.h"
#include "common/storage/Tables.h"
#include "common/frame/ToolbarAndStatus.h"
#include "reactions/ReactionValidation.h"
#include "reactions/window/RDB.h"
#include "documents/RES_ShowFile.h"
#include "search/ReactionDialogs.h"
#include "textio/RDB_TextInput.h"
#include "textio/PasteReport.h"
#include "textio/ReactionPaste.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>

namespace {

// A text of more than this many characters is a large paste: status text and progress bar.
constexpr qsizetype LargeTextSize = 10000;

int column(const char *name) { return int(Tables::ReactionsColumns.indexOf(QLatin1String(name))); }

// The letter case of the Paste Special dialog's list: "No" 0, "Uppercase" 1, "Lowercase" -1.
long letterCaseOf(const QString &text) {
    if (text == QLatin1String("Uppercase"))
        return 1;
    if (text == QLatin1String("Lowercase"))
        return -1;
    return 0;
}

void showStatusText(const QString &text) { Module1::ShowStatusText(text, true, QStringLiteral("Re:")); }

// Closes the text windows of the program's error file, so that it opens afresh. A window is found by
// the file it shows: a user's own "ErrorMsg.txt" in another folder is not the paste's to close.
void closeErrorFileWindows() {
    const QString errorFile = PasteReport::errorFilePath();
    QList<QPointer<RES_ShowFile>> windows;
    for (RES_ShowFile *window : MainWindowServices::documentWindows<RES_ShowFile>())
        if (!window->ResPath.isEmpty() && FileIdentity::same(window->ResPath, errorFile))
            windows.append(window);
    for (const QPointer<RES_ShowFile> &window : windows)
        if (window)
            window->unloadWindow();
}

} // namespace

void RDB::ClipPaste(bool useTextOptions, bool insertNewRow) {
    followThermo();
    pasteText(insertNewRow ? NewRowText : QGuiApplication::clipboard()->text(), useTextOptions, insertNewRow);
}

void RDB::RDBShowStatBar() {
    ErrorTrap::skip([] {
        MainWindowServices *main = MainWindowServices::instance();
        QWidget *status = main ? main->statusArea() : nullptr;
        if (status && !status->isVisible()) {
            status->setVisible(true);
            Module1::ShowStatusArea(2, true, QStringLiteral("Re:"));
        }
    });
}

void RDB::closeTextInput() {
    if (textInput)
        textInput->accept();
}

void RDB::pasteText(const QString &clipText, bool useTextOptions, bool insertNewRow) {
    MousePointer::busy();
    MainWindowServices *main = MainWindowServices::instance();
    QWidget *status = main ? main->statusArea() : nullptr;
    const bool statusVisible = status && status->isVisible();
    bool statusShown = false;
    ReactionPaste::Result result;
    ErrorTrap::run("RDB#059 ", [&] {
        // The reader skips blank lines itself; a trim here would take the trailing blanks of a
        // comment on the last line.
        const QString &text = clipText;
        if (text.trimmed().size() < 2) {
            MousePointer::normal();
            Prompt::msgBox(ReactionTextReader::NotFoundMessage, Prompt::OKOnly, Prompt::Exclamation,
                           ReactionPaste::Title);
            return;
        }
        const bool quiet = insertNewRow;
        if (!quiet && text.size() > LargeTextSize) {
            statusShown = true;
            RDBShowStatBar();
            showStatusText(QStringLiteral("Pasting reactions (") + pastedKilobytes(text.size()) +
                           QStringLiteral("KB)"));
            Module1::ShowProgressPercent(0, 1, 0);
        }

        ReactionPaste::Target target;
        target.dbPath = dbPath;
        PastePosition = 0;
        const int rows = GridEX1->rowCount();
        if (rows > 0 && recordset) {
            target.CurrentRow = PastePosition = std::max(GridEX1->currentRow(), 1);
            target.CurrentNum = recordset->valueAt(target.CurrentRow - 1, ReactionFields::Num).toInt();
            target.viewBookmarks.reserve(rows);
            for (int row = 1; row <= rows; ++row)
                target.viewBookmarks.append(GridEX1->rowBookmark(row));
        }
        target.validate = [this](QVariantList &values) {
            const ReactionCheck check = CheckRow(ReactionRecord::fromValues(values));
            values[ReactionFields::Reaction] = check.Reaction;
            values[ReactionFields::Composition] = check.Composition;
            values[column("Enabled")] = check.Valid;
            values[column("Info")] = check.Valid ? 0 : -1;
        };

        ReactionPaste::Options options;
        options.read = ReactionTextReader::Options::fromGlobals();
        // A name of the window's THERMO species is that species, whatever digits begin it.
        options.read.isSpecies = [this](const QString &name) { return Thermo.indexOf(name) >= 0; };
        if (useTextOptions && textInput) {
            options.read.APerMolecule = textInput->Combo1->currentIndex() != 0;
            options.read.EUnits = textInput->Combo2->currentText();
            options.read.LetterCase = letterCaseOf(textInput->Combo3->currentText());
        }
        options.Quiet = quiet;
        options.feedback.showStatus = [this, &statusShown](const QString &text) {
            statusShown = true;
            RDBShowStatBar();
            showStatusText(text);
        };
        options.feedback.showProgress = [](long stepDone, long stepCount) {
            Module1::ShowProgressPercent(stepDone, stepCount, 0);
        };
        result = ReactionPaste::paste(text, target, options);
        PasteCount = result.PastedCount;

        if (result.PastedCount > 0) {
            GridEX1->hide();
            SelectStr = ReactionPaste::PastedSelectStr;
            OpnRecst(SelectStr, true);
            RDBFontSizeSS(TextSize);
            GridSetup();
            closeTextInput();
            if (PastePosition + 1 <= GridEX1->rowCount())
                GridEX1->setCurrentRow(PastePosition + 1);
            Pasted = true;
            setUndoPaste(true);
            MustSave = true;
        }
    });
    // The status area shows the database again once a long paste is done.
    if (statusShown)
        Module1::ShowStatusArea(0, false, QStringLiteral("Re:"));
    MousePointer::normal();
    if (result.OpenErrorFile == Prompt::Yes) {
        ErrorTrap::skip([] { closeErrorFileWindows(); });
        Timer5->start();
    }
    if (status)
        status->setVisible(statusVisible);
    GridEX1->show();
    Timer4->start();
}

void RDB::PastSelect() {
    const int rows = GridEX1->rowCount();
    const int first = PastePosition + 1;
    const int last = std::min(PastePosition + PasteCount, rows);
    if (first <= rows) {
        GridEX1->setCurrentRow(first);
        for (int row = first + 1; row <= last; ++row)
            GridEX1->setRowSelected(row, true);
        // The last pasted row is brought in first, so the first one ends up in view with as many
        // of the others below it as fit.
        GridEX1->scrollToRow(last);
        GridEX1->scrollToRow(std::max(PastePosition, 1));
    }
    GridEX1->show();
    GridEX1->setFocus();
}

void RDB::UndoPsr() {
    MousePointer::busy();
    ErrorTrap::run("RDB#072. ", [this] {
        const std::shared_ptr<Recordset> rows = GridEX1->recordset();
        const int upaste = GridEX1->columnNumber(QStringLiteral("UPaste")) - 1;
        if (!rows || upaste < 0)
            return;
        bool shown = false;
        for (int row = 1; row <= GridEX1->rowCount(); ++row) {
            const bool pasted = rows->valueAt(row - 1, upaste).toInt() == 1;
            GridEX1->setRowSelected(row, pasted);
            shown = shown || pasted;
        }
        if (shown)
            DElReac();
        // Every row of the paste goes, those the view (Valid, Invalid, a search) hides too: the
        // undo leaves no part of the paste behind.
        const int hidden = connection ? connection->execute(QStringLiteral("DELETE FROM [Reactions] WHERE UPaste = 1"))
                                      : 0;
        if (hidden > 0) {
            const qint64 current = GridEX1->currentBookmark();
            reopenRecordset(SelectStr);
            GridEX1->setCurrentBookmark(current);
            if (!shown)
                afterDelete();
        }
    });
    MousePointer::normal();
}

void RDB::PASTSSPPecial_Click() {
    ErrorTrap::skip([this] {
        Module1::UnloadReactionDialogs(QString());
        MainWindowServices *main = MainWindowServices::instance();
        auto *dialog = new RDB_TextInput(
            [this](bool useTextOptions, bool insertNewRow) { ClipPaste(useTextOptions, insertNewRow); },
            main ? main->mainWidget() : nullptr);
        textInput = dialog;
        Prompt::exec(dialog);
        delete textInput.data();
    });
}
