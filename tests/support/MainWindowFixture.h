#pragma once
// The main window on a private copy of the program folder: its options read and the window shown,
// without the start-up sequence, so that child windows can be opened in it directly.

#include "common/state/Globals.h"
#include "documents/RES_ShowFile.h"
#include "shell/MDIForm1.h"
#include "support/TempProgram.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        program = std::make_unique<TempProgram>();
        Globals::ThermoPath.clear();
        Globals::UnloadCancel = false;
        Globals::SolFileOpening = false;
        main = new MDIForm1;
        bool failed = false;
        main->OptionOpen(failed);
        ASSERT_FALSE(failed);
        main->show();
    }

    void TearDown() override {
        delete main;
        QTest::qWait(1);
        program.reset();
    }

    // The text windows open in the main window, in its order.
    QList<RES_ShowFile *> textWindows() const {
        QList<RES_ShowFile *> windows;
        for (QMdiSubWindow *frame : main->mdiArea()->subWindowList())
            if (auto *text = qobject_cast<RES_ShowFile *>(frame->widget()))
                windows << text;
        return windows;
    }

    std::unique_ptr<TempProgram> program;
    MDIForm1 *main = nullptr;
};
