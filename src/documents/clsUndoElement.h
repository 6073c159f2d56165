#pragma once

#include <QByteArray>

// One snapshot of a rich-text box: its whole text as rich text and the selection to bring back
// with it. The selection is written when the next snapshot is taken (see clsUndo).
class clsUndoElement {
public:
    QByteArray RTFText;
    long SelStart = 0;
    long SelLength = 0;
};
