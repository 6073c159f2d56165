#include "documents/clsUndo.h"

#include "common/widgets/Prompt.h"
#include "common/state/Timers.h"
#include "documents/RtfReader.h"
#include "documents/RtfWriter.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <exception>

namespace {

constexpr qsizetype MaxSnapshots = 21;

long selectionStart(const QTextEdit *box) { return box->textCursor().selectionStart(); }
long selectionLength(const QTextEdit *box) {
    const QTextCursor cursor = box->textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

// The number of the first line the box shows, counted in layout lines from the top.
int firstVisibleLine(const QTextEdit *box) {
    const QTextCursor top = box->cursorForPosition(QPoint(0, 0));
    const QTextBlock block = top.block();
    int line = 0;
    for (QTextBlock b = box->document()->begin(); b.isValid() && b != block; b = b.next())
        line += b.layout() ? std::max(1, b.layout()->lineCount()) : 1;
    if (block.layout() && block.layout()->lineCount() > 0)
        line += block.layout()->lineForTextPosition(top.positionInBlock()).lineNumber();
    return line;
}

void scrollToLine(QTextEdit *box, int line) {
    QTextBlock block = box->document()->begin();
    int counted = 0;
    while (block.isValid()) {
        const int lines = block.layout() ? std::max(1, block.layout()->lineCount()) : 1;
        if (counted + lines > line)
            break;
        counted += lines;
        block = block.next();
    }
    if (!block.isValid())
        return;
    const QRectF rect = box->document()->documentLayout()->blockBoundingRect(block);
    double y = rect.top();
    if (block.layout() && block.layout()->lineCount() > line - counted)
        y += block.layout()->lineAt(line - counted).y();
    box->verticalScrollBar()->setValue(static_cast<int>(y));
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
        // The box's own undo would compete with the snapshots.
        box->setUndoRedoEnabled(false);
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
    boxChange();
    emit StateChanged();
}

void clsUndo::boxChange() {
    if (!MyTimer)
        return;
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
    }
    return QObject::eventFilter(watched, event);
}

void clsUndo::timerTick() {
    MyTimer->stop();
    if (!Tracking || !MyRichTextBox)
        return;
    if (!UndoList.isEmpty()) {
        UndoList.last().SelStart = PrevSelStart;
        UndoList.last().SelLength = PrevSelLength;
    }
    clsUndoElement snapshot;
    snapshot.RTFText = RtfWriter::write(MyRichTextBox->document());
    if (UndoList.size() >= MaxSnapshots)
        UndoList.removeFirst();
    UndoList.append(snapshot);
    RedoList.clear();
    emit StateChanged();
    PrevSelStart = CurSelStart = selectionStart(MyRichTextBox);
    PrevSelLength = CurSelLength = selectionLength(MyRichTextBox);
}

void clsUndo::restore(const clsUndoElement &snapshot) {
    RtfReader::read(snapshot.RTFText, MyRichTextBox->document());
    const int length = MyRichTextBox->document()->characterCount() - 1;
    const int start = std::clamp(static_cast<int>(snapshot.SelStart), 0, length);
    const int end = std::clamp(static_cast<int>(snapshot.SelStart + snapshot.SelLength), start, length);
    QTextCursor cursor(MyRichTextBox->document());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    MyRichTextBox->setTextCursor(cursor);
}

void clsUndo::Undo() {
    if (!MyRichTextBox || UndoList.size() < 2)
        return;
    Tracking = false;
    const int line = firstVisibleLine(MyRichTextBox);
    RedoList.append(UndoList.takeLast());
    restore(UndoList.last());
    // The line that was first visible is first visible again.
    scrollToLine(MyRichTextBox, line);
    Tracking = true;
    emit StateChanged();
}

void clsUndo::Redo() {
    if (!MyRichTextBox || RedoList.isEmpty())
        return;
    Tracking = false;
    UndoList.append(RedoList.takeLast());
    restore(UndoList.last());
    MyRichTextBox->ensureCursorVisible();
    Tracking = true;
    emit StateChanged();
}
