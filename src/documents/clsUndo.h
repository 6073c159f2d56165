#pragma once
// Multi-step undo and redo of one rich-text box by whole-text snapshots. A snapshot is taken when
// the text has rested for one timer interval, so a burst of typing is one step. At most 21
// snapshots are kept (the newest is the current state): up to 20 undo steps. A new snapshot
// drops everything that could be redone.

#include "documents/clsUndoElement.h"

#include <QList>
#include <QObject>
#include <QPointer>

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
    void Undo();
    void Redo();

    // Snapshots held, oldest first; the last is the current state.
    const QList<clsUndoElement> &undoList() const { return UndoList; }

signals:
    void StateChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void boxChange();
    void boxSelChange();
    void timerTick();
    void restore(const clsUndoElement &snapshot);

    QPointer<QTextEdit> MyRichTextBox;
    QTimer *MyTimer = nullptr;
    bool Tracking = false;
    QList<clsUndoElement> UndoList;
    QList<clsUndoElement> RedoList;
    long PrevSelStart = 0;
    long PrevSelLength = 0;
    long CurSelStart = 0;
    long CurSelLength = 0;
};
