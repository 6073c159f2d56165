#pragma once
// What the main window's text toolbar calls on the active text window. Any number of text windows
// share the one toolbar: a button acts on whichever of them is the active child.

#include <QtPlugin>

class TextWindowCommands {
public:
    virtual ~TextWindowCommands() = default;

    // Saves to the window's file, asking for a path when it has none; cancelled when nothing was
    // kept.
    virtual void SVTXT(bool &cancelled) = 0;
    virtual void TEXT_CUT() = 0;
    virtual void TEXT_COPY() = 0;
    // Pastes the clipboard; selectPasted leaves the pasted text selected.
    virtual void ClipInRich(bool selectPasted) = 0;
    virtual void Rich_Undo() = 0;
    virtual void Rich_Redo() = 0;
    // The page setup and print preview.
    virtual void PrintTxt() = 0;
};

#define TextWindowCommands_iid "quorvel.TextWindowCommands"
Q_DECLARE_INTERFACE(TextWindowCommands, TextWindowCommands_iid)
