// QUORVEL_SOLVER_5 as the workbench starts it: a process with an argument list and no shell,
// working in the program folder, which takes the solver file named in "SolverFilePath.txt" of the
// folder it lies in, or the one given as its argument, and ends with exit code 0 or 1.

#include "SolverProgramMechanisms.h"
#include "SolverProgramResults.h"
#include "SolverResultFiles.h"
#include "SolverUserLineFiles.h"
#include "solver/SolverOutputCheck.h"
#include "solver/SolverResults.h"
#include "support/TempProgram.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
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
                                        "line 18 that it needs.\r\n!$END ERROR\r\n");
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

// What the workbench's readers make of a solver file: the results check and the result reader.
struct Shown {
    bool checkFailed = true;
    QString checkMessage;
    SolverResults::Outcome outcome = SolverResults::Outcome::Failed;
    long records = 0;
    std::string note;
};

Shown shown(const QString &path) {
    SolverResultFiles::setReaderConstants();
    Shown s;
    SOL_Module::CheckSolverOutput(path, s.checkFailed, s.checkMessage);
    SolverResultData data;
    bool failed = false;
    QString message;
    int icon = 0;
    s.outcome = SolverResults::Read(path, data, failed, message, icon);
    s.records = data.ResultRecordCount - 1;
    s.note = message.toStdString();
    return s;
}

// A user's lines between the Reactions block's " End" and the program's part, and after it: a run
// of the program keeps every one of them byte for byte where it stood, whatever the earlier part
// (finished, stopped, cut by a full disk inside a record, inside "!$RESULTS" or inside its header,
// failed, refused), and puts its own part in place of the earlier one. The workbench's readers then
// show the new results, with a note that names the user's first line after them.
TEST_F(SolverProgramProcess, AUsersLinesAroundTheResultsStayWhereTheyStood) {
    using namespace SolverUserLineFiles;
    const std::string mechanism = aToB(shortRunOf(1));
    const QString path = program.file(QStringLiteral("SOLTMP.txt"));
    SolverProgramResults::writeFile(path.toStdString(), mechanism);
    ASSERT_EQ(start({path}).exitCode, 0);
    const std::string finished = SolverProgramResults::readFile(path.toStdString()).substr(mechanism.size());
    ASSERT_EQ(finished.rfind("!$RESULTS\r\n", 0), 0u);
    const long records = long(SolverProgramResults::splitLines(finished).size()) - 3;
    ASSERT_GE(records, 4);

    for (const Case &c : cases(finished)) {
        SCOPED_TRACE(c.what);
        SolverProgramResults::writeFile(path.toStdString(), mechanism + c.between + c.part + c.after);
        const ProcessRun run = start({path});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(SolverProgramResults::readFile(path.toStdString()), mechanism + c.between + finished + c.after);

        const Shown s = shown(path);
        EXPECT_FALSE(s.checkFailed) << s.checkMessage.toStdString();
        EXPECT_EQ(s.outcome, SolverResults::Outcome::Loaded) << s.note;
        EXPECT_EQ(s.records, records);
        const std::string note =
            c.after.empty() ? std::string()
                            : "The run finished; the text from line " +
                                  std::to_string(lineAfter(mechanism + c.between + finished)) +
                                  " on, after the results part's \"!$END\", is no part of it and was not read: \"" +
                                  FirstAfterLine + "\".";
        EXPECT_EQ(s.note, note);
    }

    // A note without a line end, where no part stands yet: the results follow it on a line of their own.
    SolverProgramResults::writeFile(path.toStdString(), mechanism + "my note");
    EXPECT_EQ(start({path}).exitCode, 0);
    EXPECT_EQ(SolverProgramResults::readFile(path.toStdString()), mechanism + "my note\r\n" + finished);
}

// A full disk that cut the results part inside "!$RESULTS" or inside its header line (here a file-size
// limit; a full disk alike): that cut part is the program's own, and the next run replaces it, the
// user's lines before it kept.
TEST_F(SolverProgramProcess, APartAFullDiskCutInsideItsMarkerOrHeaderIsReplacedByTheNextRun) {
    const std::string mechanism = aToB(shortRunOf(1)) + SolverUserLineFiles::Between;
    const QString path = program.file(QStringLiteral("SOLTMP.txt"));
    SolverProgramResults::writeFile(path.toStdString(), mechanism);
    ASSERT_EQ(start({path}).exitCode, 0);
    const std::string whole = SolverProgramResults::readFile(path.toStdString());
    for (const rlim_t more : {rlim_t(3), rlim_t(14)}) {
        SCOPED_TRACE(more);
        SolverProgramResults::writeFile(path.toStdString(), mechanism);
        EXPECT_EQ(startWithFileSizeLimit(path, rlim_t(mechanism.size()) + more).exitCode, 1);
        ASSERT_EQ(SolverProgramResults::readFile(path.toStdString()), whole.substr(0, mechanism.size() + more));
        const ProcessRun again = start({path});
        EXPECT_EQ(again.exitCode, 0) << again.output;
        EXPECT_EQ(SolverProgramResults::readFile(path.toStdString()), whole);
    }
}

// The workbench stops a run by killing the program. While the records stream into the file, the
// user's lines after the part stand after the records written so far: the killed run leaves the
// mechanism, the lines between, its marker, header and whole records, and the user's lines after
// them, byte for byte. The result reader shows those records and names the user's first line.
TEST_F(SolverProgramProcess, AKilledRunLeavesItsRecordsBeforeTheUsersLines) {
    using namespace SolverProgramFiles;
    using SolverUserLineFiles::After;
    using SolverUserLineFiles::Between;
    // The oscillator with a record at every step: hundreds of kilobytes of records a second.
    Parameters p;
    p.maxRecords = 1000000000;
    const std::string mechanism = SolverProgramMechanisms::oscillator(p);
    const std::string earlier = "!$RESULTS\r\n      Time(s)\r\n!$END\r\n";
    const QString path = program.file(QStringLiteral("SOLTMP.txt"));
    SolverProgramResults::writeFile(path.toStdString(), mechanism + Between + earlier + After);

    QProcess process;
    process.setWorkingDirectory(program.path());
    process.start(solver, {path});
    ASSERT_TRUE(process.waitForStarted(10000));
    // Several writes of records in.
    const qint64 grown = qint64(mechanism.size() + Between.size() + After.size()) + 300000;
    QElapsedTimer waited;
    waited.start();
    while (QFileInfo(path).size() < grown && waited.elapsed() < 60000)
        QThread::msleep(20);
    ASSERT_GE(QFileInfo(path).size(), grown);
    process.kill();
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);

    const std::string file = SolverProgramResults::readFile(path.toStdString());
    const std::string head = mechanism + Between + "!$RESULTS\r\n";
    ASSERT_EQ(file.substr(0, head.size()), head);
    ASSERT_GE(file.size(), head.size() + After.size());
    EXPECT_EQ(file.substr(file.size() - After.size()), After);
    // Between them the header and whole records, each line as long as the header's.
    const std::vector<std::string> part = SolverProgramResults::splitLines(
        file.substr(head.size(), file.size() - head.size() - After.size()));
    ASSERT_GE(part.size(), 1000u);
    EXPECT_EQ(file.substr(file.size() - After.size() - 2, 2), "\r\n");
    for (std::size_t k = 1; k < part.size(); ++k)
        ASSERT_EQ(part[k].size(), part[0].size()) << "record line " << k;

    const Shown s = shown(path);
    EXPECT_FALSE(s.checkFailed) << s.checkMessage.toStdString();
    ASSERT_EQ(s.outcome, SolverResults::Outcome::Loaded) << s.note;
    EXPECT_EQ(s.records, long(part.size()) - 1);
    const long lastRecord = SolverUserLineFiles::lineAfter(file.substr(0, file.size() - After.size())) - 1;
    const std::string where = "The run did not finish: its records end at line " + std::to_string(lastRecord) +
                              " without \"!$END\" (the run was stopped). The text from line " +
                              std::to_string(lastRecord + 1) +
                              " on, after the results part, is no part of the run and was not read: \"" +
                              SolverUserLineFiles::FirstAfterLine + "\".\r\nThe " + std::to_string(s.records) +
                              " whole records are shown, to t = ";
    EXPECT_EQ(s.note.substr(0, where.size()), where);
}

} // namespace
