#include "documents/clsUndo.h"

#include "common/widgets/Prompt.h"
#include "common/state/Timers.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <exception>

namespace {

constexpr qsizetype MaxSnapshots = 21;

long selectionStart(const QTextEdit *box) { return box->textCursor().selectionStart(); }
long selectionLength(const QTextEdit *box) {
    const QTextCursor cursor = box->textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

} // namespace

clsUndo::clsUndo(QObject *parent) : QObject(parent) {}

bool clsUndo::Create(QWidget *owner, QTextEdit *box, int intervalMs) {
    try {
        const QByteArray name = "UndoTimer_" + box->objectName().toLatin1();
        MyTimer = Timers::make(owner, name.constData(), intervalMs);
        MyTimer->stop();
        MyTimer->setSingleShot(false);
        connect(MyTimer, &QTimer::timeout, this, &clsUndo::timerTick);
        MyRichTextBox = box;
        connect(box, &QTextEdit::textChanged, this, &clsUndo::boxChange);
        connect(box, &QTextEdit::selectionChanged, this, &clsUndo::boxSelChange);
        connect(box, &QTextEdit::cursorPositionChanged, this, &clsUndo::boxSelChange);
        box->installEventFilter(this);
        Reset();
        return true;
    } catch (const std::exception &e) {
        Prompt::msgBox(QString::fromUtf8(e.what()), Prompt::OKOnly, Prompt::Exclamation,
                       QStringLiteral("clsUndo - Unexpected Error No.") + QString::number(5));
        return false;
    }
}

void clsUndo::Reset() {
    UndoList.clear();
    RedoList.clear();
    Tracking = true;
    followDocument();
    startFromHere();
    boxChange();
    emit StateChanged();
}

void clsUndo::startFromHere() {
    if (!MyDocument || !UndoList.isEmpty())
        return;
    // The document joins a burst of typing into one edit of its record only while it counts as
    // modified: marking every state unmodified keeps each step's edits apart from the next one's.
    MyDocument->setModified(false);
    clsUndoElement state;
    state.Edits = MyDocument->availableUndoSteps();
    UndoList.append(state);
    if (MyRichTextBox) {
        PrevSelStart = CurSelStart = selectionStart(MyRichTextBox);
        PrevSelLength = CurSelLength = selectionLength(MyRichTextBox);
    }
}

void clsUndo::followDocument() {
    if (!MyRichTextBox || MyRichTextBox->document() == MyDocument)
        return;
    MyDocument = MyRichTextBox->document();
    MyDocument->setUndoRedoEnabled(true);
    MyDocument->clearUndoRedoStacks();
    UndoList.clear();
    RedoList.clear();
    // The text the document holds when it comes is where its undo stops.
    startFromHere();
}

bool clsUndo::recordLost() const {
    return !UndoList.isEmpty() && MyDocument && MyDocument->availableUndoSteps() < UndoList.last().Edits;
}

void clsUndo::boxChange() {
    if (!MyTimer)
        return;
    followDocument();
    MyTimer->stop();
    if (Tracking)
        MyTimer->start();
}

void clsUndo::boxSelChange() {
    if (!MyRichTextBox || !MyTimer || MyTimer->isActive())
        return;
    const long start = selectionStart(MyRichTextBox);
    const long length = selectionLength(MyRichTextBox);
    // Caret and selection signals both arrive for one change; it is recorded once.
    if (start == CurSelStart && length == CurSelLength)
        return;
    PrevSelStart = CurSelStart;
    PrevSelLength = CurSelLength;
    CurSelStart = start;
    CurSelLength = length;
}

bool clsUndo::eventFilter(QObject *watched, QEvent *event) {
    if (watched == MyRichTextBox && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers shift = key->modifiers() & ~Qt::KeypadModifier;
        if (shift == Qt::ControlModifier && (key->key() == Qt::Key_Z || key->key() == Qt::Key_Y)) {
            if (key->key() == Qt::Key_Z)
                Undo();
            else
                Redo();
            return true;
        }
        // The editor's own undo keys would replay the record behind the steps' back.
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

void clsUndo::timerTick() {
    MyTimer->stop();
    if (!Tracking || !MyRichTextBox)
        return;
    followDocument();
    const int edits = MyDocument->availableUndoSteps();
    MyDocument->setModified(false);
    const long start = selectionStart(MyRichTextBox);
    const long length = selectionLength(MyRichTextBox);
    if (!UndoList.isEmpty() && edits == UndoList.last().Edits) {
        // Nothing was edited (a change of look the record keeps no edit for): no step.
        PrevSelStart = CurSelStart = start;
        PrevSelLength = CurSelLength = length;
        return;
    }
    if (recordLost()) {
        UndoList.clear();
        RedoList.clear();
    }
    if (!UndoList.isEmpty()) {
        UndoList.last().SelStart = PrevSelStart;
        UndoList.last().SelLength = PrevSelLength;
    }
    clsUndoElement state;
    state.Edits = edits;
    if (UndoList.size() >= MaxSnapshots)
        UndoList.removeFirst();
    UndoList.append(state);
    RedoList.clear();
    emit StateChanged();
    PrevSelStart = CurSelStart = start;
    PrevSelLength = CurSelLength = length;
}

void clsUndo::moveTo(int edits, const clsUndoElement *selection) {
    QTextDocument *doc = MyDocument;
    QScrollBar *scroll = MyRichTextBox->verticalScrollBar();
    // The view is held by the paragraph at its top: the edits may change the height of what lies
    // above it, and the layout of a long text follows the edits only in pieces.
    QAbstractTextDocumentLayout *layout = doc->documentLayout();
    const QTextBlock topBlock = MyRichTextBox->cursorForPosition(QPoint(0, 0)).block();
    const int topNumber = topBlock.blockNumber();
    const int intoTop = scroll->value() - static_cast<int>(layout->blockBoundingRect(topBlock).top());
    for (int now = doc->availableUndoSteps(); now > edits; now = doc->availableUndoSteps()) {
        doc->undo();
        if (doc->availableUndoSteps() >= now)
            break;
    }
    for (int now = doc->availableUndoSteps(); now < edits && doc->isRedoAvailable();
         now = doc->availableUndoSteps()) {
        doc->redo();
        if (doc->availableUndoSteps() <= now)
            break;
    }
    doc->setModified(false);
    // The view stays where it was, unless the selection brought back lies outside it.
    if (const QTextBlock block = doc->findBlockByNumber(topNumber); block.isValid()) {
        const int top = static_cast<int>(layout->blockBoundingRect(block).top()) + intoTop;
        // The paragraphs down to the bottom of the view are laid out first, or the scroll range
        // would not reach that far yet.
        const int bottom = top + MyRichTextBox->viewport()->height();
        for (QTextBlock below = block; below.isValid() && layout->blockBoundingRect(below).bottom() < bottom;
             below = below.next()) {
        }
        scroll->setValue(top);
    }
    if (selection) {
        const int length = doc->characterCount() - 1;
        const int start = std::clamp(static_cast<int>(selection->SelStart), 0, length);
        const int end = std::clamp(static_cast<int>(selection->SelStart + selection->SelLength), start, length);
        QTextCursor cursor(doc);
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        MyRichTextBox->setTextCursor(cursor);
    }
    MyRichTextBox->ensureCursorVisible();
}

// Before a step back or forth: an edit still waiting for the timer becomes a step of its own, and a
// record the document has lost starts the list again. False when there is nothing to step through.
bool clsUndo::readyToStep() {
    if (!MyRichTextBox || !MyTimer)
        return false;
    if (MyTimer->isActive())
        timerTick();
    followDocument();
    if (recordLost()) {
        Reset();
        return false;
    }
    return true;
}

void clsUndo::Undo() {
    if (!readyToStep())
        return;
    if (UndoList.size() < 2)
        return;
    Tracking = false;
    RedoList.append(UndoList.takeLast());
    moveTo(UndoList.last().Edits, &UndoList.last());
    MyTimer->stop();
    Tracking = true;
    emit StateChanged();
}

void clsUndo::Redo() {
    if (!readyToStep())
        return;
    if (RedoList.isEmpty())
        return;
    Tracking = false;
    UndoList.append(RedoList.takeLast());
    // The newest state has no selection of its own yet: the caret stays where it is.
    moveTo(UndoList.last().Edits, RedoList.isEmpty() ? nullptr : &UndoList.last());
    MyTimer->stop();
    Tracking = true;
    emit StateChanged();
}
