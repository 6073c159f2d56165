/*
 * Test fixture that snapshots the reaction layout settings held in Globals before each test and
 * applies a default Layout in their place. TearDown puts the snapshot back and empties the
 * copied-row globals. Each step runs inside the base fixture's SetUp and TearDown, so the program
 * folder exists throughout.
 */
#pragma once
// A program folder whose reaction text settings are put back after each test, with the Reactions
// rows of ReactionRows.h.

#include "ReactionRows.h"
#include "TextioFixture.h"

#include "common/state/Globals.h"
#include "common/widgets/Prompt.h"
#include "textio/ReactionWriter.h"

class ReactionWriterFixture : public TextioFixture {
protected:
    void SetUp() override {
        TextioFixture::SetUp();
        Prompt::Script::reset();
        saved = ReactionWriter::Layout::fromSettings();
        setLayout(ReactionWriter::Layout{});
    }
    void TearDown() override {
        setLayout(saved);
        // Clipboard tests fill ReacOutRows and ReacOutCount; clearing both keeps one test's rows
        // out of the next.
        Globals::ReacOutRows.clear();
        Globals::ReacOutCount = 0;
        TextioFixture::TearDown();
    }
    static void setLayout(const ReactionWriter::Layout &layout) {
        Globals::ChemkinReacReference = layout.ReacReference;
        Globals::ChemkinReacComments = layout.ReacComments;
        Globals::ChemkinNoAngleBrackets = layout.NoAngleBrackets;
        Globals::ChemkinNoBlanks = layout.NoBlanks;
        Globals::ChemkinCoefAtColumn = layout.CoefAtColumn;
        Globals::ChemkinCoefColumn = layout.CoefColumn;
    }

private:
    ReactionWriter::Layout saved;
};
