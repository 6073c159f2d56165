#pragma once
// Starts the main window on a private copy of the program folder and waits for the states the
// user sees: the ready window, the end of the program.

#include "common/state/Globals.h"
#include "common/widgets/Prompt.h"
#include "shell/MDIForm1.h"
#include "shell/Title.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <support/TempProgram.h>

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override {
        program = std::make_unique<TempProgram>();
        Globals::ThermoPath.clear();
        Globals::AUnitFactor = {};
        Globals::ElectronMass = 0;
        Globals::RGasJ = Globals::AvogadroNumber = Globals::AtmCgs = 0;
        Globals::OpenThermoAtStart = 0;
        Globals::UnloadCancel = false;
        Globals::TDBElemChecks = {};
        Globals::PageSetUp = {};
    }

    void TearDown() override {
        delete window;
        QTest::qWait(1);
        program.reset();
    }

    MDIForm1 *start() {
        window = new MDIForm1;
        ended = std::make_unique<QSignalSpy>(window, &MDIForm1::programEnded);
        window->load();
        return window;
    }

    QAction *action(const char *name) const {
        return window->findChild<QAction *>(QString::fromLatin1(name));
    }
    bool fileMenuEnabled() const { return window->fileMenu->menuAction()->isEnabled(); }
    bool splashOpen() const { return window->splash() != nullptr; }

    // The splash has closed after its checks and the main start has run.
    bool waitReady() {
        return QTest::qWaitFor([this] { return fileMenuEnabled() && !splashOpen(); }, 10000);
    }
    bool waitEnded() {
        return QTest::qWaitFor([this] { return ended->count() > 0; }, 10000);
    }

    std::unique_ptr<TempProgram> program;
    MDIForm1 *window = nullptr;
    std::unique_ptr<QSignalSpy> ended;
};
