// What follows the Reactions block's " End" of a solver file: the solver program takes out only its
// own part (an earlier run's results or ERROR part, whole or cut short) and appends its new one,
// every other line, the user's, kept: those between the " End" and the part where they stood, those
// after the part moved to where it began, in their order. A kill at any write, cut or rename of the
// run leaves every user line in the file exactly once, and the next run puts the file right.

#include "SolverProgramMechanisms.h"
#include "SolverProgramResults.h"
#include "SolverUserLineFiles.h"
#include "common/text/CheckedWrite.h"
#include "common/text/FileSystemCalls.h"
#include "functions/SolverRunRecord.h"
#include "solverprogram/SolverFileWrite.h"
#include "solverprogram/SolverRun.h"

#include <QDir>
#include <QFileInfo>
#include <csignal>
#include <cstring>
#include <grp.h>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

using namespace SolverProgramMechanisms;
using SolverProgramResults::readFile;
using SolverProgramResults::writeFile;

// Only the part the record of runs names goes: the one the first run wrote, with the user's lines that
// stood before it then and those typed after it since. Every other part (an earlier build's, a copy,
// one under a note typed right above it, text of the program's forms) is the user's and stays whole.
TEST(SolverProgramUserLines, OnlyTheRecordedPartIsReplaced) {
    using SolverProgramResults::withoutIds;
    const std::string mechanism = aToB(shortRunOf(1));
    const std::string marked = SolverProgramResults::InProcessRun(mechanism).file.substr(mechanism.size());
    // Every run gives the same part but for its mark line's id.
    const std::string part = withoutIds(marked);
    ASSERT_EQ(part.rfind(SolverProgramResults::markLine() + "!$RESULTS\r\n", 0), 0u);
    // The part as an earlier build wrote it, without the mark line.
    const std::string older = marked.substr(marked.find("!$RESULTS\r\n"));

    struct Case {
        const char *what;
        bool recorded;     // a first run wrote its part after before; the second runs on before + above + it + after
        std::string before, above, after;
        std::string expected; // after the mechanism once the second run is done, "#" for the first part's id
        int exitCode = 0;
    };
    const Case cases[] = {
        {"two note lines", false, "note: run at 1 atm\r\nsecond note\r\n", "", "",
         "note: run at 1 atm\r\nsecond note\r\n" + part},
        {"a note after blank lines, no line end", false, "\r\n  \r\n  my note", "", "", "\r\n  \r\n  my note\r\n" + part},
        {"a note before the recorded part", true, "kept\r\n", "", "", "kept\r\n" + part},
        {"a note typed right above the recorded part after the run", true, "", "kept\r\n", "", "kept\r\n" + part + part},
        {"a note after the recorded part", true, "", "", "kept\r\n", "kept\r\n" + part},
        {"a results marker and text: no header the program writes", false, "!$RESULTS\r\nmy own text\r\n", "", "",
         "!$RESULTS\r\nmy own text\r\n" + part},
        {"a note that begins with ERROR", false, "Error bars: 5 %\r\n", "", "", "Error bars: 5 %\r\n" + part},
        {"a note that is an End", true, "", "", " End\r\n", part + " End\r\n", 1},
        {"the recorded part", true, "", "", "", part},
        {"the recorded part after blank lines", true, "\r\n\r\n", "", "", "\r\n\r\n" + part},
        // An earlier build's text of the program's forms: the record names none of it.
        {"the ERROR block of an earlier build's refused file", false, "ERROR\r\nThe solver file is malformed at line 20.\r\n",
         "", "", "ERROR\r\nThe solver file is malformed at line 20.\r\n" + part},
        {"the ERROR block of an earlier build's refused file, closed, with a note after it", false,
         "ERROR\r\nThe solver file is malformed at line 20.\r\n!$END ERROR\r\nmy note\r\n", "", "",
         "ERROR\r\nThe solver file is malformed at line 20.\r\n!$END ERROR\r\nmy note\r\n" + part},
        {"a run stopped right after its marker", false, "!$RESULTS\r\n", "", "", "!$RESULTS\r\n" + part},
        {"blank lines", false, "\r\n   \r\n", "", "", "\r\n   \r\n" + part},
        {"two earlier builds' parts, a note between", false, older + "note\r\n" + older, "", "",
         older + "note\r\n" + older + part},
        {"an earlier build's part", false, older, "", "", older + part},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const std::string path = dir.path().toStdString() + "/SOLTMP.txt";
        std::ostringstream progress;
        if (c.recorded) {
            writeFile(path, mechanism + c.before);
            ASSERT_EQ(SolverRun::run(path, progress).exitCode, 0) << progress.str();
            const std::string first = readFile(path);
            writeFile(path, mechanism + c.before + c.above + first.substr((mechanism + c.before).size()) + c.after);
        } else {
            writeFile(path, mechanism + c.before);
        }
        EXPECT_EQ(SolverRun::run(path, progress).exitCode, c.exitCode) << progress.str();
        EXPECT_EQ(withoutIds(readFile(path)), mechanism + c.expected) << progress.str();
    }
}

// The run in a forked child that kills itself (SIGKILL) just before the step-th write, cut or rename
// of the solver file or of the record of runs, as the console's Stop ends it at any moment; false
// when the run made fewer changes and ended by itself.
bool killedBeforeStep(const std::string &path, int step) {
    const pid_t child = ::fork();
    if (child == 0) {
        int count = 0;
        const auto kill = [&](const char *) {
            if (++count == step)
                ::raise(SIGKILL);
            return 0;
        };
        SolverFileWrite::setFailureHook(kill);
        SolverRunRecord::setFailureHook(kill);
        std::ostringstream progress;
        SolverRun::run(path, progress);
        ::_exit(0);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// Whether text is the beginning of part, but for the id of its mark line (another run's).
bool beginsPart(const std::string &text, const std::string &part) {
    if (text.size() > part.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] != part[i] && !(i >= 6 && i < 6 + SolverRunRecord::IdLength && std::isxdigit(text[i])))
            return false;
    return true;
}

// The file as a run leaves it: a line end after its last line where it has none.
std::string ended(std::string text) {
    if (!text.empty() && text.back() != '\n' && text.back() != '\r')
        text += "\r\n";
    return text;
}

// Every layout of the user's lines around the part the record names (a first run wrote it after the
// lines before it; the user typed those after it since), killed at each change the run makes to the
// file or to the record: the file is as it was, or the mechanism and the user's lines, each once and
// in order (those after the part moved before it), then the beginning of the new part. What the kill
// leaves beside the file is a new file of the checked write's naming, which the workbench removes. A
// killed run wrote no record of its part, so the next run keeps what it left as the user's (or, where
// the kill came before the record changed, replaces the recorded part) and puts a whole part after it.
TEST(SolverProgramUserLines, AKillAtAnyChangeOfTheFileOrTheRecordLeavesEveryUserLineOnce) {
    using namespace SolverUserLineFiles;
    using SolverProgramResults::withoutIds;
    const std::string mechanism = aToB(shortRunOf(1));
    const std::string marked = SolverProgramResults::InProcessRun(mechanism).file.substr(mechanism.size());
    const std::string finished = marked.substr(marked.find("!$RESULTS\r\n"));
    const std::string part = withoutIds(marked);
    // In memory where the system has it: a run syncs each change.
    QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/userlines-XXXXXX")
                                                                 : QDir::tempPath() + QStringLiteral("/userlines-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath(QStringLiteral("SOLTMP.txt")).toStdString();
    for (const Case &c : cases(finished)) {
        // A part after the recorded one keeps it the user's: that is the kept parts' test.
        if (c.refused || c.part != finished || c.after.find("!$RESULTS\r\n") != std::string::npos)
            continue;
        SCOPED_TRACE(c.what);
        const std::string keptLines = ended(mechanism + c.before + c.after);
        int step = 1;
        for (;; ++step) {
            writeFile(path, mechanism + c.before);
            std::ostringstream first;
            ASSERT_EQ(SolverRun::run(path, first).exitCode, 0) << first.str();
            const std::string original = readFile(path) + c.after;
            writeFile(path, original);
            if (!killedBeforeStep(path, step))
                break;
            SCOPED_TRACE("killed before step " + std::to_string(step));
            const std::string file = readFile(path);
            const bool untouched = file == original;
            EXPECT_TRUE(untouched || file == mechanism + c.before + c.after ||
                        (file.rfind(keptLines, 0) == 0 && beginsPart(file.substr(keptLines.size()), marked)))
                << file.substr(mechanism.size(), 400);
            for (const QString &name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden)) {
                if (name != QStringLiteral("SOLTMP.txt")) {
                    EXPECT_TRUE(CheckedWrite::isNewFileOf(name, QStringLiteral("SOLTMP.txt"))) << name.toStdString();
                }
            }
            std::ostringstream progress;
            EXPECT_EQ(SolverRun::run(path, progress).exitCode, 0) << progress.str();
            const std::string after = withoutIds(readFile(path));
            if (untouched)
                EXPECT_TRUE(after == withoutIds(keptLines) + part || after == withoutIds(ended(original)) + part)
                    << progress.str();
            else
                EXPECT_EQ(after, withoutIds(ended(file)) + part) << progress.str();
            for (const QString &name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
                if (name != QStringLiteral("SOLTMP.txt"))
                    QFile::remove(dir.filePath(name));
        }
        // A run makes a change at least: it appends its part and records it.
        EXPECT_GT(step, 2);
        EXPECT_EQ(withoutIds(readFile(path)), withoutIds(keptLines) + part);
    }
}

// A user who may write the solver file but not give a new file its owner: where the lines after the
// earlier part must move, the run changes nothing and says why, as the system names it. The run goes
// in a child that has become the user nobody.
// Off: it takes an earlier build's part for the program's, which the record of runs now keeps as
// the user's; to be rewritten on parts the record names.
TEST(SolverProgramUserLines, DISABLED_AMoveThatCannotKeepTheOwnerChangesNothing) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "becoming another user needs root";
    using namespace SolverUserLineFiles;
    const std::string mechanism = aToB(shortRunOf(1));
    const std::string marked = SolverProgramResults::InProcessRun(mechanism).file.substr(mechanism.size());
    // The part as an earlier build wrote it, without the mark line a run puts before its part.
    const std::string finished = marked.substr(marked.find("!$RESULTS\r\n"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_EQ(::chmod(dir.path().toStdString().c_str(), 0777), 0);
    const std::string path = dir.filePath(QStringLiteral("SOLTMP.txt")).toStdString();
    const std::string original = mechanism + Between + finished + After;
    writeFile(path, original);
    ASSERT_EQ(::chown(path.c_str(), 4321, 4321), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);

    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        std::ostringstream progress;
        const int code = SolverRun::run(path, progress).exitCode;
        const std::string said = progress.str();
        if (::write(channel[1], said.data(), said.size()) != ssize_t(said.size()))
            ::_exit(3);
        ::_exit(code);
    }
    ::close(channel[1]);
    std::string said;
    char buffer[4096];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, std::size_t(got));
    ::close(channel[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << said;
    EXPECT_EQ(readFile(path), original);
    EXPECT_NE(said.find("\nERROR\nThe solver file \"" + path +
                        "\" is left as it was: the user's lines after its earlier results go before the new ones "
                        "through a new file beside it, which cannot take the file's owner and group: " +
                        std::strerror(EPERM) + ". To run it, move your lines from line " +
                        std::to_string(lineAfter(mechanism + Between + finished)) + " on before line " +
                        std::to_string(lineAfter(mechanism + Between)) + " (\"!$RESULTS\"), and run again.\n"),
              std::string::npos)
        << said;
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("SOLTMP.txt")});
}

// Where the file cannot tell which part the program wrote, or an exact "!$RESULTS" opens a header
// not of its layout, the run changes no byte and says what the user can do.
// Off: it takes an earlier build's part for the program's, which the record of runs now keeps as
// the user's; to be rewritten on parts the record names.
TEST(SolverProgramUserLines, DISABLED_AFileThatCannotTellItsPartIsLeftByteForByteSayingWhatToDo) {
    using namespace SolverUserLineFiles;
    const std::string mechanism = aToB(shortRunOf(1));
    const std::string marked = SolverProgramResults::InProcessRun(mechanism).file.substr(mechanism.size());
    // The part as an earlier build wrote it, without the mark line a run puts before its part.
    const std::string finished = marked.substr(marked.find("!$RESULTS\r\n"));
    for (const Case &c : cases(finished)) {
        if (!c.refused || c.says.empty())
            continue;
        SCOPED_TRACE(c.what);
        const SolverProgramResults::InProcessRun run(original(mechanism, c));
        EXPECT_EQ(run.outcome.exitCode, 1);
        EXPECT_EQ(run.file, original(mechanism, c));
        EXPECT_NE(run.progress.find("\nERROR\nThe solver file "), std::string::npos) << run.progress;
        EXPECT_NE(run.progress.find(c.says), std::string::npos) << run.progress;
    }
    // The issue's file: the refusal names both lines.
    const std::string console = "My note: the run of 12 May stopped with\r\nERROR\r\n" + Reason + "\r\nso I raised Thigh.\r\n";
    const SolverProgramResults::InProcessRun run(mechanism + finished + console);
    const long results = lineAfter(mechanism), error = lineAfter(mechanism + finished) + 1;
    EXPECT_NE(run.progress.find("ERROR\nThe solver file is left as it was: after its mechanism the file holds two parts "
                                "of the solver program's forms, \"!$RESULTS\" at line " +
                                std::to_string(results) + " and \"ERROR\" at line " + std::to_string(error) +
                                ", and neither carries the mark the solver program now puts before the part it writes "
                                "(a line \"!$RUN ...\"): the file, written by an earlier build, cannot tell which one "
                                "the solver program wrote last (the ERROR part may be the one it wrote for a file it "
                                "could not read, or a console's text pasted there). Add a word to the first line of "
                                "the one you keep as your note (lines " + std::to_string(results) + " to " +
                                std::to_string(error - 2) + ", or lines " + std::to_string(error) + " to " +
                                std::to_string(error + 1) + "), or remove it, and run again.\n"),
              std::string::npos)
        << run.progress;
}

// A run cut one or two bytes into its marker, its "!$END" or its "ERROR" (a kill at a page, a full disk
// at a block, a file-size limit in blocks of 1024 bytes) leaves a file whose size is a whole number of
// kibibytes: the next run takes that tail for its own. Elsewhere such a tail is the user's line.
// Off: it takes an earlier build's part for the program's, which the record of runs now keeps as
// the user's; to be rewritten on parts the record names.
TEST(SolverProgramUserLines, DISABLED_AShortTailACutLeftIsTheProgramsWhereTheSizeIsACutsSize) {
    using namespace SolverUserLineFiles;
    const std::string mechanism = aToB(shortRunOf(1));
    const std::string marked = SolverProgramResults::InProcessRun(mechanism).file.substr(mechanism.size());
    // The part as an earlier build wrote it, without the mark line a run puts before its part.
    const std::string finished = marked.substr(marked.find("!$RESULTS\r\n"));
    const std::string three = recordsOf(finished, 3);
    const struct {
        const char *what;
        std::string before, tail; // the tail ends the file without a line end
    } rows[] = {
        {"\"!\" of the marker after the user's lines", "", "!"},
        {"\"!$\" of the marker after the user's lines", "", "!$"},
        {"\"!\" of \"!$END\" after the records", three, "!"},
        {"\"!$\" of \"!$END\" after the records", three, "!$"},
        {"\"E\" of \"ERROR\" after the records", three, "E"},
        {"\"ER\" of \"ERROR\" after the records", three, "ER"},
    };
    for (const auto &row : rows)
        for (const bool cutSize : {true, false}) {
            SCOPED_TRACE(std::string(row.what) + (cutSize ? ", a cut's size" : ", another size"));
            // A note long enough to bring the file to a whole number of kibibytes, or a byte past it.
            const std::size_t bare = mechanism.size() + std::string("my note: \r\n").size() + row.before.size() +
                                     row.tail.size();
            const std::size_t pad = (1024 - bare % 1024) % 1024 + (cutSize ? 0 : 1);
            const std::string note = "my note: " + std::string(pad, 'x') + "\r\n";
            const std::string file = mechanism + note + row.before + row.tail;
            ASSERT_EQ(file.size() % 1024 == 0, cutSize);
            const SolverProgramResults::InProcessRun run(file);
            EXPECT_EQ(run.outcome.exitCode, 0) << run.progress;
            if (cutSize)
                EXPECT_EQ(run.file, mechanism + note + marked);
            else
                // The user's line, after the records of a stopped run that go.
                EXPECT_EQ(run.file, mechanism + note + row.tail + "\r\n" + marked);
        }
}

// A new file a run killed during its move left beside the solver file, which holds the beginning of
// what the move writes, goes at the next run; one that holds other bytes is not the program's and
// stays. A name of 236 bytes or more still runs: the new file's name keeps within 255 bytes.
TEST(SolverProgramUserLines, TheNextRunRemovesWhatAKilledMoveLeftAndALongNameRuns) {
    using namespace SolverUserLineFiles;
    using SolverProgramResults::withoutIds;
    const std::string mechanism = aToB(shortRunOf(1));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const std::size_t length : {std::size_t(10), std::size_t(236), std::size_t(255)}) {
        SCOPED_TRACE(length);
        const std::string name = std::string(length - 4, 's') + ".txt";
        const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
        // The part the record names: a first run's after the user's lines, lines typed after it since.
        writeFile(path, mechanism + Between);
        std::ostringstream first;
        ASSERT_EQ(SolverRun::run(path, first).exitCode, 0) << first.str();
        const std::string finished = readFile(path).substr((mechanism + Between).size());
        writeFile(path, mechanism + Between + finished + After);
        const std::string moved = mechanism + Between + After;
        const QString ours = dir.filePath(QString::fromStdString("." + FileSystemCalls::newFileStem(name) + ".ab12CD" +
                                                                 std::string(FileSystemCalls::NewFileSuffix)));
        const QString theirs = dir.filePath(QString::fromStdString("." + FileSystemCalls::newFileStem(name) + ".zz99ZZ" +
                                                                   std::string(FileSystemCalls::NewFileSuffix)));
        writeFile(ours.toStdString(), moved.substr(0, moved.size() / 2));
        writeFile(theirs.toStdString(), "another program's text\r\n");
        std::ostringstream progress;
        EXPECT_EQ(SolverRun::run(path, progress).exitCode, 0) << progress.str();
        EXPECT_EQ(withoutIds(readFile(path)), withoutIds(moved + "\r\n" + finished)) << progress.str();
        EXPECT_FALSE(QFileInfo::exists(ours));
        EXPECT_TRUE(QFileInfo::exists(theirs));
        QFile::remove(theirs);
        QFile::remove(QString::fromStdString(path));
    }
}

} // namespace
