/*
 * Builds a reaction window's finds, filters and dialog openers on its virtual primitives, so each
 * call reaches the grid, the recordset or a dialog through them. Finds hand the window's grid to
 * ReactionFind, each inside an error trap with its own code. Filters set the empty-view message,
 * re-query on ReactionFilter::FilterTail and start Timer4, so the empty-view check runs after the
 * command has returned. The openers unload other reaction dialogs before loading one, and FilterRE
 * starts Timer1, whose handler showFilterDialog brings RDB_SelSp forward.
 */
#include "reactions/window/ReactionWindowProtocol.h"

#include "common/state/ErrorTrap.h"
#include "common/widgets/FormFit.h"
#include "reactions/ReactionFilter.h"
#include "reactions/ReactionFind.h"
#include "reactions/window/RDB_ByElements.h"
#include "reactions/window/RDB_Find.h"
#include "reactions/window/RDB_Refer.h"
#include "reactions/window/RDB_SelSp.h"
#include "search/ReactionDialogs.h"

#include <QLineEdit>

ReactionWindowProtocol::~ReactionWindowProtocol() = default;

// --- Finds ----------------------------------------------------------------------------------

void ReactionWindowProtocol::FindSpeciesNumber(int number, bool showMessage) {
    ErrorTrap::skip([&] { ReactionFind::FindSpeciesNumber(reactionGrid(), number, showMessage); });
}

void ReactionWindowProtocol::FindThirdBody(const QString &pattern, long direction) {
    ErrorTrap::run("RDB#098-Third. ",
                   [&] { ReactionFind::FindThirdBody(reactionGrid(), pattern, direction); });
}

void ReactionWindowProtocol::FindReacSpecies(const QString &pattern, long direction, long reactants,
                                             long products) {
    ErrorTrap::run("RDB#099. ", [&] {
        ReactionFind::FindReacSpecies(reactionGrid(), pattern, direction, reactants, products);
    });
}

void ReactionWindowProtocol::RDB_FindRefer(QString &pattern, long direction, long matchCase) {
    ErrorTrap::run("RDB#099*R. ",
                   [&] { ReactionFind::RDB_FindRefer(reactionGrid(), pattern, direction, matchCase); });
}

// --- Filters --------------------------------------------------------------------------------

namespace {

// The re-query on the marked rows; the empty-view check follows once the command has finished.
void showMarkedRows(ReactionWindowProtocol &window, int column) {
    // The grid is hidden across the reopen and shown again only once the new recordset is bound to
    // it.
    window.setGridVisible(false);
    window.reopenRecordset(ReactionFilter::FilterTail);
    window.setGridVisible(true);
    // A column of 0 leaves the current column as it is: SelSpReac passes 0, and the reference
    // filter passes the grid column of Reference.
    if (column > 0)
        window.reactionGrid().setCurrentColumn(column);
    // Timer4 fires 300 ms later, after the command has returned, so the empty-view check sees the
    // re-queried view.
    window.startTimer4();
}

} // namespace

void ReactionWindowProtocol::RDB_SelectReferences(QString &pattern, long matchCase) {
    ErrorTrap::run("RDB#077*R ", [&] {
        // The message is set before marking, so a later empty-view check quotes this database's
        // caption.
        setEmptyViewMessage(ReactionFilter::searchItemText(databaseCaption()));
        // When no row matches, the view stays as it was and Timer4 is not started, so no
        // empty-view check runs.
        if (ReactionFilter::markByReference(DBstring(), pattern, matchCase).rowCount == 0)
            return;
        showMarkedRows(*this, ReactionFields::gridColumn(ReactionFields::Reference));
    });
}

void ReactionWindowProtocol::SelSpReac() {
    ErrorTrap::run("RDB#108. ", [&] {
        setEmptyViewMessage(ReactionFilter::searchItemText(databaseCaption()));
        // Nothing is marked here; the re-query uses the Tmp marks already set on Reactions.
        showMarkedRows(*this, 0);
    });
}

// --- Opening the dialogs ---------------------------------------------------------------------

void ReactionWindowProtocol::FindRE() {
    ErrorTrap::run("RDB#026. ", [&] {
        // An empty view opens no find dialog and unloads no other dialog.
        if (RDB_RecCount() < 1)
            return;
        // The input window may stay open beside the find.
        for (const char *form : {"RDB_SelSp", "RDB_Species", "RDB_Refer", "RDB_ByElements"})
            ReactionDialogs::unloadByFormName(QLatin1String(form));
        RDB_Find *dialog = RDB_Find::load();
        dialog->show();
        dialog->ComboSet();
        FormFit::fit(dialog);
        // What the user types next is the pattern to find (the dialog has put its cursor there).
        dialog->activateWindow();
    });
}

void ReactionWindowProtocol::FilterRE() {
    ErrorTrap::run("RDB#065. ", [&] {
        // The other dialogs are unloaded before the row-count check, so they close even on an
        // empty view; RDB_SelSp itself is kept.
        Module1::UnloadReactionDialogs(QStringLiteral("RDB_SelSp"));
        if (RDB_RecCount() < 1)
            return;
        RDB_SelSp *dialog = RDB_SelSp::load();
        dialog->show();
        dialog->SetBox();
        // Timer1 fires 100 ms later and calls showFilterDialog, which brings this dialog forward.
        startTimer1();
    });
}

void ReactionWindowProtocol::showFilterDialog() {
    // When the filter dialog has been closed before Timer1 fires, nothing is shown.
    if (RDB_SelSp *dialog = RDB_SelSp::instance()) {
        dialog->show();
        dialog->raise();
        dialog->activateWindow();
        dialog->setFocus();
    }
}

void ReactionWindowProtocol::RDB_FiltElem_Click() {
    ErrorTrap::run("RDB#023-1. ", [&] {
        Module1::UnloadReactionDialogs(QStringLiteral("RDB_ByElements"));
        RDB_ByElements::load()->show();
    });
}

void ReactionWindowProtocol::RDB_FndFltr_Click() {
    // No error trap surrounds this opener; after the show, the cursor goes to the pattern box
    // Text1.
    RDB_Refer *dialog = RDB_Refer::load();
    dialog->show();
    dialog->Text1->setFocus();
}
