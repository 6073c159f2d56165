/*
 * The Find dialog of text windows: one modeless tool window, held in a guarded pointer, whose
 * buttons hand the find text, the replace text and option bits (2 whole word, 4 match case) to the
 * active RES_ShowFile window. findIn is the search that matches are found with. It uses the
 * document's own find when it can. When the pattern spans lines or a line is shown in pieces, it
 * searches the raw text with the piece breaks taken out and maps each match back to document
 * positions. showDialog builds and loads the dialog once, and unload deletes it.
 */
#include "documents/RES_FIND.h"

#include "common/state/ErrorTrap.h"
#include "common/frame/MainWindowServices.h"
#include "common/frame/MenuItems.h"
#include "common/frame/Twips.h"
#include "documents/LinePieces.h"
#include "documents/RES_ShowFile.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

namespace {

// The QPointer turns null when the dialog is destroyed, so instance() and showDialog never reach a
// deleted dialog.
QPointer<RES_FIND> loadedDialog;

QWidget *mainWidget() {
    MainWindowServices *main = MainWindowServices::instance();
    return main ? main->mainWidget() : nullptr;
}

} // namespace

QTextCursor RES_FIND::findIn(QTextDocument *document, const QString &findText, int from, int options) {
    if (findText.isEmpty())
        return QTextCursor();
    // A line shown in pieces is searched whole: the breaks between its pieces are not in the text.
    const std::vector<int> pieceBreaks = LinePieces::breaks(document, 0, document->characterCount());
    // The document's own find is used only when the pattern holds no line end and no line is in
    // pieces.
    if (!findText.contains(QLatin1Char('\n')) && pieceBreaks.empty()) {
        QTextDocument::FindFlags flags;
        if (options & 2)
            flags |= QTextDocument::FindWholeWords;
        if (options & 4)
            flags |= QTextDocument::FindCaseSensitively;
        return document->find(findText, from, flags);
    }
    // The document's own search stops at the end of each line: the text is searched whole, its
    // line ends as the paragraph separators it holds them as (one character each, as LF is).
    QString text = LinePieces::without(document->toRawText(), 0, pieceBreaks);
    // Non-breaking spaces become plain spaces in both text and pattern, so either kind matches the
    // other.
    text.replace(QChar::Nbsp, QLatin1Char(' '));
    // The document position of a character of the text: after the breaks that stand before it
    // (break k stands before the text's character pieceBreaks[k] - k).
    const auto position = [&pieceBreaks](qsizetype at) {
        qsizetype before = 0, after = qsizetype(pieceBreaks.size());
        while (before < after) {
            const qsizetype middle = (before + after) / 2;
            if (pieceBreaks[size_t(middle)] - middle <= at)
                before = middle + 1;
            else
                after = middle;
        }
        return int(at + before);
    };
    // The document position from is turned into a text index by subtracting the breaks before it.
    // With breaks {5, 9}, from 10 gives 8. A negative from starts at 0.
    const qsizetype start =
        std::max(from, 0) -
        qsizetype(std::count_if(pieceBreaks.begin(), pieceBreaks.end(), [from](int b) { return b < from; }));
    QString pattern = findText;
    pattern.replace(QChar::Nbsp, QLatin1Char(' '));
    pattern.replace(QLatin1Char('\n'), QChar::ParagraphSeparator);
    const Qt::CaseSensitivity sensitivity = options & 4 ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const auto wordCharacter = [&text](qsizetype at) {
        return at >= 0 && at < text.size() && (text[at].isLetterOrNumber() || text[at] == QLatin1Char('_'));
    };
    // After a match is rejected as part of a word, the search resumes one character later, so
    // overlapping matches are still tried.
    for (qsizetype at = start; (at = text.indexOf(pattern, at, sensitivity)) >= 0; ++at) {
        if ((options & 2) && (wordCharacter(at - 1) || wordCharacter(at + pattern.size())))
            continue;
        QTextCursor match(document);
        match.setPosition(position(at));
        // The end is placed just after the last matched character, not at position(at + size), so
        // a break right after the match stays outside the selection.
        match.setPosition(position(at + pattern.size() - 1) + 1, QTextCursor::KeepAnchor);
        return match;
    }
    return QTextCursor();
}

// Null while no dialog is loaded.
RES_FIND *RES_FIND::instance() { return loadedDialog.data(); }

RES_FIND *RES_FIND::showDialog() {
    if (!loadedDialog) {
        loadedDialog = new RES_FIND(mainWidget());
        loadedDialog->Form_Load();
    }
    loadedDialog->show();
    loadedDialog->raise();
    return loadedDialog.data();
}

void RES_FIND::unload() {
    if (RES_FIND *dialog = loadedDialog.data()) {
        // The pointer is cleared before closing, so instance() and showDialog see no dialog while
        // it is being torn down.
        loadedDialog = nullptr;
        dialog->close();
        delete dialog;
    }
}

// A tool window kept above the others and left non-modal, so the text window stays usable while it
// is open.
RES_FIND::RES_FIND(QWidget *parent) : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("RES_FIND"));
    setWindowTitle(QStringLiteral("Find"));
    setModal(false);

    // A grid sized to its content: each caption shows whole and no empty band is left below the
    // last row.
    Label1 = named(new QLabel(QStringLiteral("Find What:"), this), "Label1");
    Text1 = named(new QLineEdit(this), "Text1");
    Label2 = named(new QLabel(QStringLiteral("Replace With:"), this), "Label2");
    Text2 = named(new QLineEdit(this), "Text2");
    Check1 = named(new QCheckBox(QStringLiteral("Find Whole Word Only"), this), "Check1");
    Check2 = named(new QCheckBox(QStringLiteral("Match Case"), this), "Check2");
    Command1 = named(new QPushButton(QStringLiteral("Find Next"), this), "Command1");
    Command3 = named(new QPushButton(QStringLiteral("Replace"), this), "Command3");
    Command4 = named(new QPushButton(QStringLiteral("Replace All"), this), "Command4");
    Command2 = named(new QPushButton(QStringLiteral("Cancel"), this), "Command2");
    Label1->setBuddy(Text1);
    Label2->setBuddy(Text2);
    for (QLineEdit *box : {Text1, Text2})
        box->setMinimumWidth(twips(2500));

    auto *grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Text1, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(Text2, 1, 1);
    grid->addWidget(Check1, 2, 0, 1, 2);
    grid->addWidget(Check2, 3, 0, 1, 2);
    grid->addWidget(Command1, 0, 2);
    grid->addWidget(Command3, 1, 2);
    grid->addWidget(Command4, 2, 2);
    grid->addWidget(Command2, 3, 2);
    grid->setColumnMinimumWidth(2, twips(1300));
    Command1->setDefault(true);

    connect(Command1, &QPushButton::clicked, this, &RES_FIND::MeFind);
    connect(Command3, &QPushButton::clicked, this, &RES_FIND::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &RES_FIND::Command4_Click);
    // Cancel deletes the dialog rather than hiding it. The next showDialog builds a new one and
    // loads the current selection again.
    connect(Command2, &QPushButton::clicked, this, [] { unload(); });
}

void RES_FIND::Form_Load() {
    // The page setup dialog of text documents is modal: while it is open this dialog cannot be
    // opened, so there is none to close here.
    if (QWidget *main = mainWidget())
        move(main->x() + twips(2100), main->y() + twips(1500));
    // The find box starts with the active window's selection. Paragraph separators are turned back
    // into '\n', which findIn maps to line ends again.
    if (RES_ShowFile *window = RES_ShowFile::active()) {
        QString selected = window->RichTextBox1->textCursor().selectedText();
        selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        Text1->setText(selected);
        Text1->selectAll();
        // The replace controls are disabled when the active window's GetIsSolFile() is true.
        EnDisComm(window->GetIsSolFile());
    }
}

void RES_FIND::EnDisComm(bool solver) {
    for (QWidget *control : {static_cast<QWidget *>(Command3), static_cast<QWidget *>(Command4),
                             static_cast<QWidget *>(Text2), static_cast<QWidget *>(Label2)})
        control->setEnabled(!solver);
}

// The same bits findIn reads: both boxes checked give 6.
int RES_FIND::options() const { return (Check1->isChecked() ? 2 : 0) + (Check2->isChecked() ? 4 : 0); }

void RES_FIND::MeFind() {
    const QString findText = Text1->text();
    if (findText.isEmpty())
        return;
    if (RES_ShowFile *window = RES_ShowFile::active())
        window->Find_Rich(findText, options(), true);
}

// Runs Find Next first, then lets the active window replace. Nothing is done when the find box is
// empty.
void RES_FIND::Command3_Click() {
    const QString replaceText = Text2->text();
    if (Text1->text().isEmpty())
        return;
    MeFind();
    if (RES_ShowFile *window = RES_ShowFile::active())
        window->Replace_Rich(replaceText);
}

// Replace All takes the find text, the replacement and the options in one call to the active
// window.
void RES_FIND::Command4_Click() {
    const QString findText = Text1->text();
    if (findText.isEmpty())
        return;
    if (RES_ShowFile *window = RES_ShowFile::active())
        window->Replace_ALL(findText, Text2->text(), options());
}
