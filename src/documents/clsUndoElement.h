#pragma once

// One undo state of a rich-text box: how many edits the document's own record holds at that state,
// and the selection to bring back with it. The selection is written when the next state is taken
// (see clsUndo).
class clsUndoElement {
public:
    int Edits = 0;
    long SelStart = 0;
    long SelLength = 0;
};
