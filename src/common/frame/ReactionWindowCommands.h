#pragma once
// What the main window's reaction toolbar Toolbar4 calls on the active reaction window. Several
// reaction windows share the one toolbar: a button acts on whichever of them is the active child,
// found with MainWindowServices::active<ReactionWindowCommands>(); without one it does nothing.

#include <QtPlugin>

class ReactionWindowCommands {
public:
    virtual ~ReactionWindowCommands() = default;

    // The number of rows of the window's current view.
    virtual long RDB_RecCount() const = 0;
    // The column groups the two-state buttons COLVIS3, COLVIS1 and COLVIS2 show or hide.
    virtual void ColVisble3() = 0;
    virtual void ColVisble1() = 0;
    virtual void ColVisble2() = 0;
    // Refreshes the saved copy: the changes so far are kept.
    virtual void SAVERDB() = 0;
    // The find and filter dialogs on this window.
    virtual void FindRE() = 0;
    virtual void FilterRE() = 0;
    // The views of the invalid reactions and of all reactions.
    virtual void IncoirrectShow() = 0;
    virtual void ShowAll() = 0;
    // The reaction input window on the current row; the species list of the current view.
    virtual void InputForm() = 0;
    virtual void showspec() = 0;
    // Cut and Copy of the selected rows as reaction text; Insert New Row.
    virtual void CUTRDB() = 0;
    virtual void CopyCL(bool &nothingCopied, bool &largeCopy) = 0;
    virtual void AddNewReac() = 0;
    // "True Duplicates": numbers the duplicate groups of the window's database.
    virtual void DUPLICATES(long &Mode) = 0;
    // Paste of reaction text from the clipboard (useTextOptions: the Paste Special dialog's
    // units; insertNewRow: the placeholder row instead of the clipboard), and its undo.
    virtual void ClipPaste(bool useTextOptions, bool insertNewRow) = 0;
    virtual void UndoPsr() = 0;
    // The setup dialog of the reaction functions (toolbar button SETUP).
    virtual void RDB_PLOTSET() = 0;
};

#define ReactionWindowCommands_iid "quorvel.ReactionWindowCommands"
Q_DECLARE_INTERFACE(ReactionWindowCommands, ReactionWindowCommands_iid)
