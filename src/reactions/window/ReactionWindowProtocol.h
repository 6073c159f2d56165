#pragma once
// What the reaction find and filter dialogs and the main window's reaction toolbar call on a
// reaction window. There is one reaction window per open reaction database, so the dialogs reach
// the main window's active child with qobject_cast (MainWindowServices::active) instead of
// holding one. The window implements the few primitives below (pure virtual); the finds, filters
// and the opening of the dialogs are built on them here, so the window's own members stay thin.
//
// The window class must name the interface: Q_INTERFACES(ReactionWindowProtocol).
//
// Grid rows count from 1 in display order; grid columns are field ordinals of Reactions + 1
// (ReactionFields).

#include <QString>
#include <QtPlugin>
#include <array>

class ReactionGrid;

class ReactionWindowProtocol {
public:
    virtual ~ReactionWindowProtocol();

    // --- Primitives the reaction window provides ----------------------------------------
    // Full path of the window's reaction database (RDB.DBstring).
    virtual QString DBstring() const = 0;
    // The window's caption: the file name of its database, quoted in the empty-view message.
    virtual QString databaseCaption() const = 0;
    // The window's grid, as the finds walk it.
    virtual ReactionGrid &reactionGrid() = 0;
    // The query tail of the current view, the text after "SELECT ".
    virtual QString RDB_Selstring() const = 0;
    // Sets the query tail to tail, then OpnRecst with close-first: the old recordset and
    // connection closed, the new recordset bound to the grid, the row count in the status.
    virtual void reopenRecordset(const QString &tail) = 0;
    // The number of rows in the current view.
    virtual long RDB_RecCount() const = 0;
    // The text the empty-view check (MenuTotControl) shows when a view comes out empty.
    virtual void setEmptyViewMessage(const QString &text) = 0;
    // Starts Timer1 (100 ms): it brings the filter dialog RDB_SelSp forward and stops.
    virtual void startTimer1() = 0;
    // Starts Timer4 (300 ms): it stops and runs the empty-view check MenuTotControl.
    virtual void startTimer4() = 0;
    // The view of all reactions (also sets Tmp = 1 on every row).
    virtual void ShowAll() = 0;
    // Hides or shows the grid.
    virtual void setGridVisible(bool visible) = 0;
    // Gives the grid the keyboard focus.
    virtual void focusGrid() = 0;
    // Shows the third-body columns S1..S10, E1..E10 when the toolbar's "Show/Hide Third
    // Bodies" button is pressed and hides them otherwise.
    virtual void ColVisble2() = 0;

    // --- Operations built on them ------------------------------------------------------------
    // Finds move the grid cursor within the current view; direction 1 Down, -1 Up, 0 All.
    void FindSpeciesNumber(int number, bool showMessage);
    void FindThirdBody(const QString &pattern, long direction);
    void FindReacSpecies(const QString &pattern, long direction, long reactants, long products);
    // With matchCase other than 1, pattern is left upper-cased.
    void RDB_FindRefer(QString &pattern, long direction, long matchCase);

    // Filters mark every row of Reactions (Tmp) through a connection of their own; SelSpReac
    // then re-queries the view on the marked rows. An empty result is reported 300 ms later by
    // the window's empty-view check, which returns to all reactions.
    void RDB_SelectReferences(QString &pattern, long matchCase);
    void SelSpReac();

    // Opening the dialogs: the toolbar keys "Find" and "SELECTREACR", and the menu items
    // Edit > Find (FINDR), Edit > Filter > By Names (RSB_FiltSp) and By Elements (RDB_FiltElem),
    // References > Find/Filter (RDB_FndFltr).
    void FindRE();
    void FilterRE();
    void RDB_FiltElem_Click();
    void RDB_FndFltr_Click();
    // What Timer1 does when it fires (the window stops the timer itself).
    void showFilterDialog();
};

#define ReactionWindowProtocol_iid "quorvel.ReactionWindowProtocol"
Q_DECLARE_INTERFACE(ReactionWindowProtocol, ReactionWindowProtocol_iid)
