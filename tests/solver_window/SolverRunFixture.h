#pragma once
// Solver runs in the main window of a private program folder that holds a copy of the built
// solver program QUORVEL_SOLVER_5 (the program finds "SolverFilePath.txt" beside itself). The
// solver file is the program folder's "SOLTMP.txt", named in "SolverFilePath.txt" as the run
// dialog names it.

#include "common/state/Globals.h"
#include "common/widgets/Prompt.h"
#include "solver/SolverProgramMechanisms.h"
#include "solver/SolverProgramResults.h"
#include "solver/SolverResultFiles.h"
#include "solver/window/MenuForm.h"
#include "solver/window/SOL_RUN.h"
#include "solver/window/SolverConsole.h"
#include "solver/window/SolverRunning.h"
#include "support/MainWindowFixture.h"

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <functional>
#include <signal.h>

// Texts compared as std::string, which the test framework prints readably.
inline std::string str(const QString &text) { return text.toStdString(); }

class SolverRunFixture : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // The program-wide start values the main start sets, the result window's among them.
        main->MDILoadConstants();
        solver = program->copySolverProgram();
        ASSERT_FALSE(solver.isEmpty());
        solverFile = program->file(QStringLiteral("SOLTMP.txt"));
        TempProgram::writeAll(program->file(QStringLiteral("SolverFilePath.txt")),
                              (solverFile + "\r\n").toUtf8());
        Globals::KeepConsoleOpen = 0;
        Globals::MainWasMaximized = false;
        Prompt::Script::reset();
    }

    void TearDown() override {
        delete watch;
        MenuForm::unload();
        SOL_RUN::unload();
        MainWindowFixture::TearDown();
    }

    // Writes the solver file.
    void writeSolverFile(const std::string &text) const {
        TempProgram::writeAll(solverFile, QByteArray::fromStdString(text));
    }
    QByteArray solverFileBytes() const { return TempProgram::readAll(solverFile); }

    // Replaces the solver program by one that leaves the file as it is, so that the scan meets
    // exactly what a test wrote.
    void standInSolver() const {
        QFile::remove(solver);
        TempProgram::writeAll(solver, "#!/bin/sh\nexit 0\n");
        QFile::setPermissions(solver, QFile::permissions(solver) | QFile::ExeOwner);
    }

    struct Run {
        QString path;
        QString message;
        long icon = -1;
        bool failed = false;
    };
    // RunSolver as the run dialog calls it, with whatever the arguments held before.
    static Run runSolver() {
        Run run;
        run.path = QStringLiteral("before");
        run.failed = true;
        SOL_Module::RunSolver(run.path, run.message, run.icon, run.failed);
        return run;
    }

    // Calls handler with the console every 10 ms while one is open, until it returns true.
    void whileConsoleOpen(std::function<bool(SolverConsole *)> handler) {
        delete watch;
        watch = new QTimer;
        watch->setInterval(10);
        QObject::connect(watch, &QTimer::timeout, [this, handler] {
            if (SolverConsole *console = SolverConsole::current(); console && handler(console))
                watch->stop();
        });
        watch->start();
    }

    // The console window, open or hidden, while one exists.
    static QList<SolverConsole *> consoles() {
        QList<SolverConsole *> found;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *console = qobject_cast<SolverConsole *>(widget))
                found << console;
        return found;
    }

    static bool processAlive(qint64 pid) { return pid > 0 && ::kill(pid_t(pid), 0) == 0; }

    // The end of the solver file's mechanism, " End" of the Reactions block, with everything
    // before it: what must survive any run.
    static QByteArray mechanismPart(const QByteArray &bytes) {
        const qsizetype reactions = bytes.indexOf(" Reactions\r\n");
        const qsizetype end = bytes.indexOf(" End\r\n", reactions);
        return reactions < 0 || end < 0 ? QByteArray() : bytes.left(end + 6);
    }

    // A <=> B to 5 ms: a short run that ends with "!$END" and a few dozen records.
    static std::string shortRun(SolverProgramFiles::Parameters p = SolverProgramMechanisms::shortRunOf(1)) {
        return SolverResultFiles::asTheDialogWrites(SolverProgramMechanisms::aToB(p));
    }

    // The oscillator of SolverProgramMechanisms, a record every 100000 steps: a run that must be
    // stopped half-way.
    static std::string longRun() {
        SolverProgramFiles::Parameters p;
        p.everySteps = 100000;
        return SolverProgramMechanisms::oscillator(p);
    }

    QString solver;
    QString solverFile;
    QTimer *watch = nullptr;
};
