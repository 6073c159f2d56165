// QUORVEL_SOLVER_5 as the workbench starts it: a process with an argument list and no shell,
// working in the program folder, which takes the solver file named in "SolverFilePath.txt" of the
// folder it lies in, or the one given as its argument, and ends with exit code 0 or 1.

#include "SolverProgramMechanisms.h"
#include "SolverProgramResults.h"
#include "support/TempProgram.h"

#include <QProcess>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace SolverProgramMechanisms;

struct ProcessRun {
    int exitCode = -1;
    std::string output;
};

class SolverProgramProcess : public ::testing::Test {
protected:
    void SetUp() override {
        // The program takes its folder from where it lies: a copy of it in the test's program folder.
        solver = program.copySolverProgram();
        ASSERT_FALSE(solver.isEmpty());
    }

    ProcessRun start(const QStringList &arguments) const {
        QProcess process;
        process.setWorkingDirectory(program.path());
        process.start(solver, arguments);
        EXPECT_TRUE(process.waitForFinished(120000));
        ProcessRun run;
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.output = process.readAllStandardOutput().toStdString();
        return run;
    }

    // The program on the file given, in a child whose files may grow to at most limit bytes; the
    // signal of a larger write is ignored, so that the write fails with its reason instead.
    ProcessRun startWithFileSizeLimit(const QString &file, rlim_t limit) const {
        const std::string program = solver.toStdString(), argument = file.toStdString();
        int out[2];
        EXPECT_EQ(::pipe(out), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit size{limit, limit};
            ::setrlimit(RLIMIT_FSIZE, &size);
            ::execl(program.c_str(), program.c_str(), argument.c_str(), static_cast<char *>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        ProcessRun run;
        char buffer[4096];
        ssize_t got = 0;
        while ((got = ::read(out[0], buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR))
            if (got > 0)
                run.output.append(buffer, std::size_t(got));
        ::close(out[0]);
        int status = 0;
        EXPECT_EQ(::waitpid(child, &status, 0), child);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

    TempProgram program;
    QString solver;
};

// The solver file named in "SolverFilePath.txt", by its full path, by a name in the program folder
// or in double quotes: the results go into that file, progress to the standard output.
TEST_F(SolverProgramProcess, RunsTheFileNamedInSolverFilePath) {
    const std::string text = aToB(shortRunOf(1));
    const QString path = program.file(QStringLiteral("SOLTMP.txt"));
    for (const QString &named : {path, QStringLiteral("SOLTMP.txt"), "\"" + path + "\""}) {
        SCOPED_TRACE(named.toStdString());
        SolverProgramResults::writeFile(path.toStdString(), text);
        TempProgram::writeAll(program.file(QStringLiteral("SolverFilePath.txt")), (named + "\r\n").toUtf8());
        const ProcessRun run = start({});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.output.rfind("QUORVEL_SOLVER_5: " + path.toStdString() + "\n", 0), 0u) << run.output;
        EXPECT_NE(run.output.find("\n Finished at t = 5.000000000E-03 s: T = "), std::string::npos) << run.output;
        const SolverProgramResults::Results results =
            SolverProgramResults::read(SolverProgramResults::readFile(path.toStdString()), 2);
        EXPECT_TRUE(results.finished);
        EXPECT_GE(results.records.size(), 4u);
    }
}

// Without "SolverFilePath.txt" there is no file to run: the reason on the output, exit code 1.
// A malformed file given as the argument gets its ERROR block and exit code 1.
TEST_F(SolverProgramProcess, EndsWithExitCodeOneWhenItCannotRun) {
    const ProcessRun missing = start({});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.output, "\"" + program.path().toStdString() +
                                  "/SolverFilePath.txt\" cannot be read; it names the solver file to run.\n");

    const QString path = program.file(QStringLiteral("broken.txt"));
    std::string text;
    const std::vector<std::string> lines = SolverProgramResults::splitLines(aToB(shortRunOf(1)));
    for (std::size_t k = 0; k < 17; ++k)
        text += lines[k] + "\r\n";
    SolverProgramResults::writeFile(path.toStdString(), text);
    const ProcessRun broken = start({path});
    EXPECT_EQ(broken.exitCode, 1);
    const std::string file = SolverProgramResults::readFile(path.toStdString());
    EXPECT_EQ(file.substr(0, text.size()), text);
    EXPECT_EQ(file.substr(text.size()), "ERROR\r\nThe solver file is malformed: the file ends at line 17, before "
                                        "line 18 that it needs.\r\n");
}

// A results part that cannot all reach the disk (here a file-size limit; a full disk alike): every
// write is checked, and the run ends with exit code 1 and the reason after "ERROR" on the console,
// where the workbench takes it from; it never says "Finished". The mechanism stays whole.
TEST_F(SolverProgramProcess, AWriteThatFailsEndsTheRunWithItsReason) {
    const std::string text = aToB(shortRunOf(1));
    const QString path = program.file(QStringLiteral("SOLTMP.txt"));
    for (const rlim_t more : {rlim_t(0), rlim_t(100), rlim_t(1500)}) {
        SCOPED_TRACE(more);
        SolverProgramResults::writeFile(path.toStdString(), text);
        const ProcessRun run = startWithFileSizeLimit(path, rlim_t(text.size()) + more);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        const std::size_t error = run.output.find("\nERROR\n");
        ASSERT_NE(error, std::string::npos) << run.output;
        EXPECT_EQ(run.output.substr(error + 1), "ERROR\nThe results could not be written into the solver file: " +
                                                    std::string(std::strerror(EFBIG)) + ".\n");
        const std::string file = SolverProgramResults::readFile(path.toStdString());
        EXPECT_EQ(file.substr(0, text.size()), text);
        EXPECT_LE(file.size(), text.size() + more);
        EXPECT_EQ(file.find("!$END"), std::string::npos);
    }
}

} // namespace
