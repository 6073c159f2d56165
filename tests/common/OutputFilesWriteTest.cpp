// The write of a file the user names, through the rule: what it refuses and what it no longer
// refuses, the whole-file writes over the checked write, and the question before a file another
// writer changed is replaced.

#include "common/state/ErrorTrap.h"
#include "common/text/CheckedWrite.h"
#include "common/widgets/OutputFiles.h"
#include "support/FileSizeLimit.h"
#include "common/widgets/Prompt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <support/TempProgram.h>

#include <csignal>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

QByteArray native(const QString &path) { return QFile::encodeName(path); }

QStringList entries(const QString &folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

class OutputFilesWriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        Prompt::Script::reset();
        folder = QFileInfo(program.file("out")).absoluteFilePath();
        ASSERT_TRUE(QDir().mkpath(folder));
    }
    QString path(const QString &name) const { return folder + QLatin1Char('/') + name; }

    // Runs what as the user nobody in a child; what it returns comes back through a pipe.
    static std::string asNobody(const std::function<QString()> &what) {
        int channel[2];
        if (::pipe(channel) != 0)
            return "<no pipe>";
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(channel[0]);
            if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(2);
            const QByteArray text = what().toUtf8();
            const bool sent = ::write(channel[1], text.constData(), size_t(text.size())) == text.size();
            ::_exit(sent ? 0 : 3);
        }
        ::close(channel[1]);
        std::string text;
        char buffer[256];
        for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
            text.append(buffer, size_t(got));
        ::close(channel[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : "<child failed>";
    }

    TempProgram program;
    QString folder;
};

// A file the user may write is written, whatever its folder allows; only what cannot be written
// at all is refused, with the system's reason.
TEST_F(OutputFilesWriteTest, TheRuleRefusesOnlyWhatCannotBeWrittenAtAll) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "becoming the user nobody needs root";
    ASSERT_EQ(::chmod(native(program.path()).constData(), 0755), 0);
    struct Case {
        const char *label;
        mode_t folderMode;
        bool file;
        uid_t fileUid;
        mode_t fileMode;
        const char *problem; // %1: the path
        bool written;
    };
    const Case cases[] = {
        {"writable file, read-only folder", 0755, true, 0, 0666, "", true},
        {"writable file, sticky folder", 01777, true, 4321, 0666, "", true},
        {"read-only file, read-only folder", 0755, true, 0, 0644, "The file '%1' cannot be written: Permission denied.",
         false},
        {"new file, read-only folder", 0755, false, 0, 0, "The file '%1' cannot be written: Permission denied.", false},
        {"new file, sticky folder", 01777, false, 0, 0, "", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_EQ(::chmod(native(folder).constData(), c.folderMode), 0);
        const QString target = path("report.txt");
        if (c.file) {
            TempProgram::writeAll(target, "old report");
            ASSERT_EQ(::chown(native(target).constData(), c.fileUid, c.fileUid), 0);
            ASSERT_EQ(::chmod(native(target).constData(), c.fileMode), 0);
        }
        const std::string problem = *c.problem ? QString::fromUtf8(c.problem).arg(target).toStdString() : "";
        EXPECT_EQ(asNobody([&] { return OutputFiles::writeProblem(target); }), problem);
        // writeWhole runs the same rule and then writes.
        EXPECT_EQ(asNobody([&] {
                      try {
                          OutputFiles::writeWhole(target, "new report");
                          return QString();
                      } catch (const QuorvelError &e) {
                          return e.description();
                      }
                  }),
                  problem);
        const QByteArray expected = c.written ? QByteArray("new report")
                                    : c.file  ? QByteArray("old report")
                                              : QByteArray();
        EXPECT_EQ(QFileInfo::exists(target) ? TempProgram::readAll(target) : QByteArray(), expected);
        if (c.file) {
            EXPECT_EQ(QFileInfo(target).ownerId(), c.fileUid);
        }
        EXPECT_EQ(entries(folder), c.file || c.written ? QStringList{"report.txt"} : QStringList());
    }
}

TEST_F(OutputFilesWriteTest, AFailedWholeWriteNamesTheSystemsReasonAndKeepsTheOldFile) {
    const QString target = path("report.txt");
    const QString printed = path("chart.pdf");
    TempProgram::writeAll(target, "old report");
    TempProgram::writeAll(printed, "%PDF old");
    QString whole, through;
    {
    FileSizeLimit limit(16384);
    try {
        OutputFiles::writeWhole(target, QByteArray(100000, 'x'));
    } catch (const QuorvelError &e) {
        whole = e.description();
    }
    try {
        OutputFiles::writeThrough(printed, [](const QString &newFile) {
            QFile file(newFile);
            if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(100000, 'p')) != 100000 || !file.flush())
                throw QuorvelError(QStringLiteral("The printer failed."));
        });
    } catch (const QuorvelError &e) {
        through = e.description();
    }
    }
    EXPECT_EQ(whole.toStdString(), ("The file '" + target + "' cannot be written: File too large.").toStdString());
    EXPECT_EQ(through.toStdString(), "The printer failed.");
    EXPECT_EQ(TempProgram::readAll(target), "old report");
    EXPECT_EQ(TempProgram::readAll(printed), "%PDF old");
    EXPECT_EQ(entries(folder), (QStringList{"chart.pdf", "report.txt"}));
}

// A printed file made anew gets what the umask allows, not a mode of the program's choosing; a
// replaced one keeps its own.
TEST_F(OutputFilesWriteTest, APrintedFileFollowsTheUmaskOrKeepsItsMode) {
    const auto print = [](const QString &target) {
        OutputFiles::writeThrough(target, [](const QString &newFile) {
            QFile file(newFile);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("%PDF-1.4\n%%EOF\n");
        });
    };
    const QString fresh = path("fresh.pdf");
    const QString kept = path("kept.pdf");
    TempProgram::writeAll(kept, "%PDF old");
    ASSERT_EQ(::chmod(native(kept).constData(), 0664), 0);
    const mode_t previous = ::umask(077);
    print(fresh);
    print(kept);
    ::umask(previous);
    struct stat info {};
    ASSERT_EQ(::stat(native(fresh).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    ASSERT_EQ(::stat(native(kept).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0664u);
    EXPECT_EQ(TempProgram::readAll(kept), "%PDF-1.4\n%%EOF\n");
}

TEST_F(OutputFilesWriteTest, AFileChangedSinceItWasReadIsReplacedOnlyOnYes) {
    const QString target = path("notes.txt");
    const QString question =
        "The file '" + target + "' has been changed since it was opened.\n\nDo you want to replace it?";
    struct Case {
        const char *label;
        std::function<void()> change;
        int answer; // 0: no question expected
        bool agreed;
    };
    const Case cases[] = {
        {"as it was read", [] {}, 0, true},
        {"gone", [&] { QFile::remove(target); }, 0, true},
        {"longer, answered Yes", [&] { TempProgram::writeAll(target, "read, and more"); }, Prompt::Yes, true},
        {"longer, answered No", [&] { TempProgram::writeAll(target, "read, and more"); }, Prompt::No, false},
        // Same size, written later: told by its time of change.
        {"same size, rewritten",
         [&] {
             std::this_thread::sleep_for(std::chrono::milliseconds(20));
             TempProgram::writeAll(target, "READ");
         },
         Prompt::No, false},
        // Another file renamed into its place: told by its inode.
        {"replaced by another file",
         [&] {
             TempProgram::writeAll(path("other"), "read");
             ::rename(native(path("other")).constData(), native(target).constData());
         },
         Prompt::No, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        TempProgram::writeAll(target, "read");
        const CheckedWrite::Stamp read = CheckedWrite::stampOf(target);
        c.change();
        Prompt::Script::reset();
        if (c.answer)
            Prompt::Script::answer(c.answer);
        EXPECT_EQ(OutputFiles::changedAgreed(target, read), c.agreed);
        const auto &shown = Prompt::Script::shown();
        if (!c.answer) {
            EXPECT_TRUE(shown.isEmpty());
            continue;
        }
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown.first().text.toStdString(), question.toStdString());
        EXPECT_EQ(shown.first().title.toStdString(), "QUORVEL");
        EXPECT_EQ(shown.first().icon, Prompt::Question);
    }
}

// A link whose target is not there yet leads the rule to that file: a new name inside the
// program's folders is refused as the program's own.
TEST_F(OutputFilesWriteTest, ADanglingLinkIsJudgedByTheFileItWouldMake) {
    const QString internal = "The file '%1' is an internal QUORVEL file. Please enter another file path.";
    struct Case {
        const char *link;
        QString target;
        bool refused;
    };
    const Case cases[] = {
        {"help.txt", program.assist("HelpFiles/new-page.html"), true},
        {"assist.txt", program.assist("new.txt"), true},
        {"error.txt", program.file("ErrorMsg.txt"), true},
        {"relative.txt", "../AssistFiles/made-here.txt", true},
        {"plain.txt", path("plain-target.txt"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.link);
        const QString link = path(c.link);
        QFile::remove(c.target);
        ASSERT_EQ(::symlink(native(c.target).constData(), native(link).constData()), 0);
        EXPECT_EQ(OutputFiles::refusal(link).toStdString(), c.refused ? internal.arg(link).toStdString() : "");
    }
}

} // namespace
