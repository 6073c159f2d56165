#pragma once
// The tests of the reaction find and filter dialogs: the main window of MainWindowFixture, with
// every reaction dialog and the pattern help unloaded before it goes and the THERMO path cleared
// after it.

#include "common/state/Globals.h"
#include "search/HELP_Like.h"
#include "search/ReactionDialogs.h"
#include "support/MainWindowFixture.h"

class ReactionDialogsFixture : public MainWindowFixture {
protected:
    void TearDown() override {
        Module1::UnloadReactionDialogs(QString());
        HELP_Like::unload();
        MainWindowFixture::TearDown();
        Globals::ThermoPath.clear();
    }
};
