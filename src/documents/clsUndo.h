#pragma once
// Multi-step undo and redo of one rich-text box. The document records every edit itself (exactly:
// characters and formats); a step is the edits made until the text has rested for one timer
// interval, so a burst of typing is one step. At most 21 states are kept (the newest is the current
// state): up to 20 undo steps. A new step drops everything that could be redone. Undo and redo
// replay the edits of the step, so they cost what the step cost, whatever the size of the text.

#include "documents/clsUndoElement.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QTextDocument;
class QTextEdit;
class QTimer;
class QWidget;

class clsUndo : public QObject {
    Q_OBJECT
public:
    explicit clsUndo(QObject *parent = nullptr);

    bool canUndo() const { return UndoList.size() >= 2; }
    bool canRedo() const { return !RedoList.isEmpty(); }

    // Creates the snapshot timer "UndoTimer_" + the box's name as a control of owner, binds the
    // box and starts recording. False when it could not be done (the reason has been shown).
    bool Create(QWidget *owner, QTextEdit *box, int intervalMs);
    void Reset();
    // An edit still waiting for its timer interval is a step of its own first: Undo takes back that
    // edit, and a Redo after it has nothing left to redo.
    void Undo();
    void Redo();

    // States held, oldest first; the last is the current state.
    const QList<clsUndoElement> &undoList() const { return UndoList; }

signals:
    void StateChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void boxChange();
    void boxSelChange();
    void timerTick();
    // Follows the box to the document it shows now: a document put in whole (a file opened) starts
    // a new record.
    void followDocument();
    // With no state held, the current text becomes the first.
    void startFromHere();
    // The document's record no longer reaches the states held (the whole text was replaced without
    // it): the current text becomes the only state.
    bool recordLost() const;
    bool readyToStep();
    // Replays the document's record until it holds edits; then the selection (none: the caret
    // stays) and the view.
    void moveTo(int edits, const clsUndoElement *selection);

    QPointer<QTextEdit> MyRichTextBox;
    QPointer<QTextDocument> MyDocument;
    QTimer *MyTimer = nullptr;
    bool Tracking = false;
    QList<clsUndoElement> UndoList;
    QList<clsUndoElement> RedoList;
    long PrevSelStart = 0;
    long PrevSelLength = 0;
    long CurSelStart = 0;
    long CurSelLength = 0;
};
