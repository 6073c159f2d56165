#include "common/state/ErrorTrap.h"
#include "common/text/CheckedWrite.h"
#include "common/text/ProgramFolder.h"
#include "common/widgets/OutputFiles.h"
#include "common/widgets/Prompt.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

QByteArray native(const QString &path) { return QFile::encodeName(path); }

void putFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray fileBytes(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Every name in the folder, hidden ones included, sorted.
QStringList entries(const QString &folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

struct stat statOf(const QString &path) {
    struct stat info {};
    ::lstat(native(path).constData(), &info);
    return info;
}

// A content of size bytes in which every position differs from its neighbours, so that a
// shifted or cut copy cannot pass for it.
QByteArray content(int size) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char('a' + (i * 7 + i / 26) % 26);
    return bytes;
}

// The writer of replaceThrough that writes bytes into the file it is given, as a printer does,
// and names its own failure as the system gives it.
std::function<QString(const QString &)> writerOf(const QByteArray &bytes) {
    return [bytes](const QString &newFile) {
        const int fd = ::open(native(newFile).constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd < 0)
            return QString::fromLocal8Bit(std::strerror(errno));
        for (qsizetype done = 0; done < bytes.size();) {
            const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
            if (written <= 0) {
                const int error = errno;
                ::close(fd);
                return QString::fromLocal8Bit(std::strerror(error));
            }
            done += written;
        }
        ::close(fd);
        return QString();
    };
}

enum class Through { Replace, Writer, Append };

// The three ways into the checked write: the bytes at once, a writer that writes the new file by
// its name, and a copy appended piece by piece.
QString write(Through through, const QString &path, const QByteArray &bytes) {
    switch (through) {
    case Through::Replace:
        return CheckedWrite::replace(path, bytes);
    case Through::Writer:
        return CheckedWrite::replaceThrough(path, writerOf(bytes));
    case Through::Append:
        break;
    }
    CheckedWrite::NewFile newFile(path);
    if (!newFile.problem().isEmpty())
        return newFile.problem();
    for (qsizetype done = 0; done < bytes.size(); done += 4096) {
        const QString reason = newFile.append(bytes.mid(done, 4096));
        if (!reason.isEmpty())
            return reason;
    }
    return newFile.commit();
}

const char *nameOf(Through through) {
    return through == Through::Replace ? "replace" : through == Through::Writer ? "replaceThrough" : "append";
}

const Through allWays[] = {Through::Replace, Through::Writer, Through::Append};

// The user an ordinary user's writes are tried as.
constexpr uid_t nobody = 65534;

// Runs work in a child process as the user nobody (under a file-size limit when limit is not 0, its
// signal ignored so that the write fails with its reason) and takes what it answered; false when
// the child could not become nobody or did not end normally.
bool answerAsNobody(QByteArray &answer, const std::function<QByteArray()> &work, rlim_t limit = 0) {
    int channel[2];
    if (::pipe(channel) != 0)
        return false;
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        ::close(channel[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)
            ::_exit(2);
        if (limit != 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit fileLimit {limit, limit};
            ::setrlimit(RLIMIT_FSIZE, &fileLimit);
        }
        const QByteArray reason = work();
        if (::write(channel[1], reason.constData(), size_t(reason.size())) != reason.size())
            ::_exit(3);
        ::_exit(0);
    }
    ::close(channel[1]);
    answer.clear();
    char buffer[256];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, got);
    ::close(channel[0]);
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class CheckedWriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(keptDir.isValid());
        root = QFileInfo(dir.path()).canonicalFilePath();
        // The kept copies go where any user of the tests may write them, outside the folder
        // whose names the tests compare.
        kept = QFileInfo(keptDir.path()).canonicalFilePath();
        ASSERT_EQ(::chmod(native(kept).constData(), 01777), 0);
        CheckedWrite::setKeptCopyFolder(kept);
    }
    void TearDown() override {
        CheckedWrite::setFailureHook({});
        CheckedWrite::setKeptCopyFolder(QString());
    }
    QString path(const QString &name) const { return root + QLatin1Char('/') + name; }

    QTemporaryDir dir;
    QTemporaryDir keptDir;
    QString root;
    QString kept;
};

TEST_F(CheckedWriteTest, AFailedWriteKeepsTheOldFileAndNamesTheReason) {
    // A write past the size limit fails as on a full disk, whether it is cut within the first
    // block, at exactly the 16 kB a buffered writer holds back, or far beyond.
    struct Case {
        int size;
        rlim_t limit;
        bool exists;
    };
    const Case cases[] = {
        {1000, 500, true}, {16384, 16383, true}, {16384, 8192, true}, {100000, 16384, true},
        {100000, 99999, true}, {1000, 500, false}, {100000, 16384, false},
    };
    const QByteArray old = "old content\n";
    for (Through through : allWays)
        for (const Case &c : cases) {
            const std::string row = std::string(nameOf(through)) + " " + std::to_string(c.size) + " bytes, limit " +
                                    std::to_string(c.limit) + (c.exists ? "" : ", new file");
            const QString target = path(QStringLiteral("report.txt"));
            QFile::remove(target);
            if (c.exists)
                putFile(target, old);
            QString reason;
            {
                FileSizeLimit limit(c.limit);
                reason = write(through, target, content(c.size));
            }
            EXPECT_EQ(reason.toStdString(), "File too large") << row;
            if (c.exists) {
                EXPECT_EQ(fileBytes(target), old) << row;
                EXPECT_EQ(entries(root), QStringList{"report.txt"}) << row;
            } else {
                EXPECT_EQ(entries(root), QStringList()) << row;
            }
        }
}

TEST_F(CheckedWriteTest, WritesEveryByteAndKeepsALinkALink) {
    ASSERT_TRUE(QDir(root).mkdir("real"));
    const QString real = path("real/data.txt");
    putFile(real, "old");
    ASSERT_TRUE(QFile::link(real, path("alias.txt")));
    for (Through through : allWays)
        for (int size : {1, 16384, 100000, 3000000}) {
            const QByteArray bytes = content(size);
            ASSERT_EQ(write(through, path("alias.txt"), bytes).toStdString(), "") << nameOf(through) << " " << size;
            EXPECT_EQ(fileBytes(real), bytes) << nameOf(through) << " " << size;
            EXPECT_TRUE(S_ISLNK(statOf(path("alias.txt")).st_mode)) << nameOf(through);
            EXPECT_EQ(entries(root), (QStringList{"alias.txt", "real"}));
            EXPECT_EQ(entries(path("real")), QStringList{"data.txt"});
        }
    // A write of nothing makes an empty file; a writer that leaves nothing has failed.
    EXPECT_EQ(CheckedWrite::replace(real, QByteArray()).toStdString(), "");
    EXPECT_EQ(statOf(real).st_size, 0);
    putFile(real, "kept");
    EXPECT_EQ(CheckedWrite::replaceThrough(real, writerOf(QByteArray())).toStdString(), "the new file is empty");
    EXPECT_EQ(fileBytes(real), "kept");
    EXPECT_EQ(entries(path("real")), QStringList{"data.txt"});
}

TEST_F(CheckedWriteTest, TheWritersOwnFailureKeepsTheOldFile) {
    const QString target = path("chart.pdf");
    putFile(target, "old pdf");
    QString given;
    const QString reason = CheckedWrite::replaceThrough(target, [&](const QString &newFile) {
        given = newFile;
        writerOf("half a pdf")(newFile);
        return QStringLiteral("The printer stopped.");
    });
    EXPECT_EQ(reason.toStdString(), "The printer stopped.");
    EXPECT_EQ(fileBytes(target), "old pdf");
    EXPECT_EQ(QFileInfo(given).absolutePath(), root);
    EXPECT_EQ(entries(root), QStringList{"chart.pdf"});
}

TEST_F(CheckedWriteTest, RefusesWhatIsNoFileToReplace) {
    ASSERT_TRUE(QDir(root).mkdir("folder"));
    ASSERT_EQ(::mkfifo(native(path("pipe")).constData(), 0644), 0);
    struct Case {
        const char *name;
        const char *reason;
    };
    const Case cases[] = {
        {"folder", "Is a directory"},
        {"pipe", "it is not a regular file"},
        {"missing/new.txt", "No such file or directory"},
    };
    for (Through through : allWays)
        for (const Case &c : cases) {
            EXPECT_EQ(write(through, path(c.name), "text").toStdString(), c.reason) << nameOf(through) << " " << c.name;
            EXPECT_EQ(entries(root), (QStringList{"folder", "pipe"})) << c.name;
        }
}

// The umask decides the mode of a file made anew, whoever writes it.
TEST_F(CheckedWriteTest, ANewFileFollowsTheUmask) {
    struct Case {
        mode_t umask;
        mode_t mode;
    };
    const Case cases[] = {{077, 0600}, {022, 0644}, {002, 0664}, {027, 0640}};
    for (Through through : allWays)
        for (const Case &c : cases) {
            const QString target = path("new.pdf");
            QFile::remove(target);
            const mode_t previous = ::umask(c.umask);
            const QString reason = write(through, target, "%PDF-1.4\n%%EOF\n");
            ::umask(previous);
            ASSERT_EQ(reason.toStdString(), "") << nameOf(through);
            EXPECT_EQ(statOf(target).st_mode & 07777, c.mode) << nameOf(through) << " umask " << c.umask;
        }
}

TEST_F(CheckedWriteTest, AReplacedFileKeepsItsOwnerGroupAndMode) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another owner needs root";
    struct Case {
        uid_t uid;
        gid_t gid;
        mode_t mode;
    };
    const Case cases[] = {{4321, 4321, 0640}, {0, 4321, 0660}, {4321, 0, 0464}, {4321, 4321, 02755}, {0, 0, 0600}};
    for (Through through : allWays)
        for (const Case &c : cases) {
            const QString target = path("note.txt");
            putFile(target, "old");
            ASSERT_EQ(::chown(native(target).constData(), c.uid, c.gid), 0);
            ASSERT_EQ(::chmod(native(target).constData(), c.mode), 0);
            const mode_t previous = ::umask(077);
            const QString reason = write(through, target, "new");
            ::umask(previous);
            const std::string row = std::string(nameOf(through)) + " mode " + std::to_string(c.mode);
            ASSERT_EQ(reason.toStdString(), "") << row;
            const struct stat info = statOf(target);
            EXPECT_EQ(fileBytes(target), "new") << row;
            EXPECT_EQ(info.st_uid, c.uid) << row;
            EXPECT_EQ(info.st_gid, c.gid) << row;
            EXPECT_EQ(info.st_mode & 07777, c.mode) << row;
            EXPECT_EQ(entries(root), QStringList{"note.txt"}) << row;
        }
}

TEST_F(CheckedWriteTest, TheNextWriteRemovesItsOwnLeftoversAlone) {
    // What a kill before the rename leaves, and names that only look alike.
    const QStringList leftovers = {".report.txt.Ab12Cd.quorvel-new", ".report.txt.000000.quorvel-new"};
    const QStringList others = {".report.txt.Ab12C.quorvel-new",   ".report.txt.Ab12Cde.quorvel-new",
                                ".report.txt.Ab-2Cd.quorvel-new",  ".other.txt.Ab12Cd.quorvel-new",
                                "report.txt.Ab12Cd",               ".report.txt.Ab12Cd.quorvel-new.bak",
                                "x.report.txt.Ab12Cd.quorvel-new", ".Report.txt.Ab12Cd.quorvel-new"};
    for (const QString &name : leftovers + others)
        putFile(path(name), "leftover");
    // A link of the program's naming is not its leftover, and its target stays.
    putFile(path("precious"), "precious");
    ASSERT_TRUE(QFile::link(path("precious"), path(".report.txt.LinkMe.quorvel-new")));
    ASSERT_TRUE(QDir(root).mkdir(".report.txt.Folder.quorvel-new"));
    putFile(path("report.txt"), "old");

    ASSERT_EQ(CheckedWrite::replace(path("report.txt"), "new").toStdString(), "");
    EXPECT_EQ(fileBytes(path("report.txt")), "new");
    QStringList expected = others + QStringList{"precious", ".report.txt.LinkMe.quorvel-new",
                                                ".report.txt.Folder.quorvel-new", "report.txt"};
    expected.sort();
    EXPECT_EQ(entries(root), expected);
    EXPECT_EQ(fileBytes(path("precious")), "precious");

    // Through a link, the leftovers beside the target go, not those beside the link.
    ASSERT_TRUE(QDir(root).mkdir("sub"));
    putFile(path("sub/.data.txt.Qq11Zz.quorvel-new"), "leftover");
    putFile(path(".data.txt.Qq11Zz.quorvel-new"), "user's");
    ASSERT_TRUE(QFile::link(path("sub/data.txt"), path("data.txt")));
    ASSERT_EQ(CheckedWrite::replaceThrough(path("data.txt"), writerOf("through")).toStdString(), "");
    EXPECT_EQ(fileBytes(path("sub/data.txt")), "through");
    EXPECT_EQ(entries(path("sub")), QStringList{"data.txt"});
    EXPECT_TRUE(QFileInfo::exists(path(".data.txt.Qq11Zz.quorvel-new")));
}

TEST(CheckedWriteNames, NewFilesAreKnownByTheirTargetsName) {
    struct Case {
        const char *file;
        const char *target;
        bool isNew;
    };
    const Case cases[] = {
        {".a.pdf.Xy12zW.quorvel-new", "a.pdf", true},  {".a.pdf.Xy12zW.quorvel-new", "b.pdf", false},
        {".a.pdf.Xy12z.quorvel-new", "a.pdf", false},  {"a.pdf.Xy12zW", "a.pdf", false},
        {".a.pdf.Xy12zW.quorvel-new", "A.PDF", false}, {"..a.pdf.Xy12zW.quorvel-new", ".a.pdf", true},
        {".a.pdf.Xy 2zW.quorvel-new", "a.pdf", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CheckedWrite::isNewFileOf(c.file, c.target), c.isNew) << c.file << " of " << c.target;
}

// A user who may write a file but not give a new file its owner, or whose folder takes no new
// file, still saves it: the file itself is written and keeps owner, group and mode. The write
// runs in a child that has become the user nobody; it reports its reason through a pipe.
TEST_F(CheckedWriteTest, AnOrdinaryUserWritesInPlaceWhereNoNewFileCanReplaceTheOld) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "becoming another user needs root";
    struct Case {
        const char *label;
        mode_t folderMode;
        uid_t fileUid; // (uid_t)-1: no file
        gid_t fileGid;
        mode_t fileMode;
        int size;
        rlim_t limit; // 0: none
        std::string reason;
        std::string byReplace = {}; // where replace, which has the new bytes at hand, says otherwise
    };
    const uid_t none = uid_t(-1);
    const Case cases[] = {
        {"read-only folder", 0755, 0, 0, 0666, 100000, 0, ""},
        {"read-only folder, shorter", 0755, 0, 0, 0666, 3, 0, ""},
        {"sticky folder, another's file", 01777, 4321, 4321, 0666, 20000, 0, ""},
        {"open folder, colleague's file", 0777, 4321, 4321, 0646, 20000, 0, ""},
        // The writer's new file stops short first; replace's copy of the old bytes stops short
        // before the file is touched.
        {"read-only folder, full disk", 0755, 0, 0, 0666, 100000, 1000, "File too large",
         "no copy of its old content could be made ('" + kept.toStdString() + "': File too large)"},
        {"sticky folder, full disk", 01777, 4321, 4321, 0666, 16384, 8000, "File too large"},
        {"read-only folder, read-only file", 0755, 0, 0, 0644, 100, 0, "Permission denied"},
        {"read-only folder, no file", 0755, none, 0, 0, 100, 0, "Permission denied"},
    };
    ASSERT_EQ(::chmod(native(root).constData(), 0755), 0);
    const QByteArray old = content(5000).toUpper();
    for (Through through : allWays)
        for (const Case &c : cases) {
            const std::string row = std::string(nameOf(through)) + ": " + c.label;
            const QString folder = path("shared");
            QDir(folder).removeRecursively();
            ASSERT_TRUE(QDir(root).mkdir("shared"));
            ASSERT_EQ(::chmod(native(folder).constData(), c.folderMode), 0);
            const QString target = folder + "/note.txt";
            if (c.fileUid != none) {
                putFile(target, old);
                ASSERT_EQ(::chown(native(target).constData(), c.fileUid, c.fileGid), 0);
                ASSERT_EQ(::chmod(native(target).constData(), c.fileMode), 0);
            }
            const QByteArray bytes = content(c.size);
            QByteArray reason;
            ASSERT_TRUE(answerAsNobody(reason, [&] { return write(through, target, bytes).toUtf8(); }, c.limit))
                << row;
            EXPECT_EQ(reason.toStdString(), through == Through::Replace && !c.byReplace.empty() ? c.byReplace : c.reason)
                << row;
            if (c.fileUid == none) {
                EXPECT_EQ(entries(folder), QStringList()) << row;
                continue;
            }
            EXPECT_EQ(fileBytes(target), c.reason.empty() ? bytes : old) << row;
            const struct stat info = statOf(target);
            EXPECT_EQ(info.st_uid, c.fileUid) << row;
            EXPECT_EQ(info.st_gid, c.fileGid) << row;
            EXPECT_EQ(info.st_mode & 07777, c.fileMode) << row;
            EXPECT_EQ(entries(folder), QStringList{"note.txt"}) << row;
        }
}

// ---- Writes in place keep a whole copy of the old bytes until the new ones are on the disk ----

// A second name of the file sends every write into the file itself, also for root.
const char secondName[] = "second name.txt";

struct Sizes {
    int old;
    int now;
};
const Sizes sizePairs[] = {{100, 16384}, {16384, 100}, {1048576, 16384}, {16384, 1048576}};

std::string rowOf(Through through, const char *step, const Sizes &sizes) {
    return std::string(nameOf(through)) + " at " + step + ", " + std::to_string(sizes.old) + " -> " +
           std::to_string(sizes.now) + " bytes";
}

// The steps of a write in place, in their order; fallocate only where the file grows.
const char *const inPlaceSteps[] = {"open",       "read",      "side-write", "side-fsync", "copy-open",
                                    "copy-write", "copy-fsync", "fallocate", "pwrite",     "ftruncate",
                                    "fsync",      "close",     "copy-unlink", "side-unlink"};

// Before this step the copy is written, after it the target is touched: a step's index against
// these tells what a kill there leaves.
int indexOf(const char *step) {
    for (int i = 0; i < int(std::size(inPlaceSteps)); ++i)
        if (std::strcmp(inPlaceSteps[i], step) == 0)
            return i;
    return -1;
}
bool copyIsWhole(const char *step) { return indexOf(step) >= indexOf("copy-fsync"); }
bool targetIsTouched(const char *step) { return indexOf(step) >= indexOf("fallocate"); }
bool writeIsWhole(const char *step) { return indexOf(step) >= indexOf("copy-unlink"); }

// The hook that fails the named step once with error, or every time.
std::function<int(const char *)> failOnce(const char *wanted, int error) {
    auto done = std::make_shared<bool>(false);
    return [wanted, error, done](const char *step) {
        if (*done || std::strcmp(step, wanted) != 0)
            return 0;
        *done = true;
        return error;
    };
}

// The hook of a write in place cut off once its new bytes went over the start of the old ones,
// with no way to put the old ones back.
std::function<int(const char *)> cutAfterWriting() {
    return [](const char *step) {
        return std::strcmp(step, "ftruncate") == 0 || std::strcmp(step, "put-back-pwrite") == 0 ? EIO : 0;
    };
}

class CheckedWriteInPlaceTest : public CheckedWriteTest {
protected:
    // The target with old bytes and a second name of it.
    QString prepare(const QByteArray &old) {
        const QString target = path("mechanism.txt");
        QFile::remove(target);
        QFile::remove(path(secondName));
        putFile(target, old);
        EXPECT_EQ(::link(native(target).constData(), native(path(secondName)).constData()), 0);
        return target;
    }
    QStringList keptFiles() const { return entries(kept); }
    // Runs work in a child process that is killed at the named step of the checked write (each step
    // is first shown to atEachStep, where given).
    static void killAt(const char *step, const std::function<void()> &work,
                       const std::function<void(const char *)> &atEachStep = {}) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            CheckedWrite::setFailureHook([step, atEachStep](const char *at) {
                if (atEachStep)
                    atEachStep(at);
                if (std::strcmp(at, step) == 0)
                    ::raise(SIGKILL);
                return 0;
            });
            work();
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << step << ": the step was not reached";
    }
};

// Every message shown since the script was reset, one after the other.
std::string shownTexts() { return Prompt::Script::texts().join(" | ").toStdString(); }

// The question the next open asks about a file whose last save was cut off.
QString cutQuestion(const QString &path, const QString &copy) {
    return "The last save of '" + path + "' was cut off. Its earlier content is kept in '" + copy +
           "'.\r\n\r\nDo you want to put the earlier content back?\r\n\r\nNo keeps the file as it is and does "
           "not ask again; the copy stays until the file is saved.";
}

// A failure at any step, after the target's last write too: the write names the reason and
// leaves the old bytes, or the new ones where every byte was on the disk before the copy could not
// be removed; the next open asks nothing and no kept copy is left.
TEST_F(CheckedWriteInPlaceTest, AFailureAtAnyStepKeepsTheOldBytesAndNamesTheReason) {
    for (Through through : allWays)
        for (const Sizes &sizes : sizePairs)
            for (const char *step : inPlaceSteps) {
                const std::string row = rowOf(through, step, sizes);
                const QByteArray old = content(sizes.old).toUpper();
                const QByteArray bytes = content(sizes.now);
                const QString target = prepare(old);
                for (const QString &file : keptFiles())
                    QFile::remove(kept + '/' + file);
                const ino_t inode = statOf(target).st_ino;
                CheckedWrite::setFailureHook(failOnce(step, ENOSPC));
                const QString reason = write(through, target, bytes);
                CheckedWrite::setFailureHook({});
                if (writeIsWhole(step) || (std::strcmp(step, "fallocate") == 0 && sizes.now <= sizes.old)) {
                    EXPECT_EQ(reason.toStdString(), "") << row;
                    EXPECT_EQ(fileBytes(target), bytes) << row;
                } else if (indexOf(step) >= indexOf("side-write") && indexOf(step) <= indexOf("copy-fsync")) {
                    EXPECT_EQ(reason.toStdString(),
                              "no copy of its old content could be made ('" + kept.toStdString() +
                                  "': No space left on device)")
                        << row;
                    EXPECT_EQ(fileBytes(target), old) << row;
                } else {
                    EXPECT_EQ(reason.toStdString(), "No space left on device") << row;
                    EXPECT_EQ(fileBytes(target), old) << row;
                }
                EXPECT_EQ(fileBytes(path(secondName)), fileBytes(target)) << row;
                EXPECT_EQ(statOf(target).st_ino, inode) << row;
                const QByteArray after = fileBytes(target);
                Prompt::Script::reset();
                EXPECT_EQ(OutputFiles::offerKeptCopy(target).toStdString(), "") << row;
                EXPECT_EQ(shownTexts(), "") << row;
                EXPECT_EQ(fileBytes(target), after) << row;
                EXPECT_TRUE(CheckedWrite::keptCopyOf(target).isNull()) << row;
                // A copy whose removal failed stayed with its side file, a side file whose removal
                // failed lost its copy: the next open removed what was left.
                EXPECT_EQ(keptFiles(), QStringList()) << row;
                EXPECT_EQ(entries(root), (QStringList{"mechanism.txt", secondName})) << row;
            }
}

// Where the old bytes cannot be put back either, the reason names the copy that holds them, and
// the copy puts them back later.
TEST_F(CheckedWriteInPlaceTest, WhereTheOldBytesCannotBePutBackTheReasonNamesTheirCopy) {
    const char *const touching[] = {"fallocate", "pwrite", "ftruncate", "fsync", "close"};
    const char *const puttingBack[] = {"put-back-pwrite", "put-back-ftruncate", "put-back-fsync"};
    for (Through through : allWays)
        for (const char *step : touching)
            for (const char *putBack : puttingBack) {
                const Sizes sizes {16384, 1048576};
                const std::string row = rowOf(through, step, sizes) + ", then " + putBack;
                const QByteArray old = content(sizes.old).toUpper();
                const QString target = prepare(old);
                const auto first = failOnce(step, EIO);
                const auto second = failOnce(putBack, EIO);
                CheckedWrite::setFailureHook([&](const char *at) { return first(at) ? EIO : second(at); });
                const QString reason = write(through, target, content(sizes.now));
                CheckedWrite::setFailureHook({});
                const CheckedWrite::KeptCopy copy = CheckedWrite::keptCopyOf(target);
                ASSERT_FALSE(copy.isNull()) << row;
                EXPECT_EQ(reason.toStdString(),
                          "Input/output error; its old content is kept in " + copy.copyPath.toStdString())
                    << row;
                EXPECT_EQ(QFileInfo(copy.copyPath).absolutePath(), kept) << row;
                EXPECT_EQ(fileBytes(copy.copyPath), old) << row;
                EXPECT_EQ(copy.targetPath, target) << row;
                EXPECT_EQ(copy.size, old.size()) << row;
                EXPECT_EQ(CheckedWrite::restoreKeptCopy(target).toStdString(), "") << row;
                EXPECT_EQ(fileBytes(target), old) << row;
                EXPECT_EQ(fileBytes(path(secondName)), old) << row;
                EXPECT_TRUE(CheckedWrite::keptCopyOf(target).isNull()) << row;
                EXPECT_EQ(keptFiles(), QStringList()) << row;
            }
}

// A kill at any step of a write in place (by the replace and by the copy a window fills before it
// is put in place) leaves the old bytes whole in the file, or the new ones, or the old ones in the
// kept copy; no scratch file stays in the temporary folder. The next open asks only where the file
// holds neither: a write killed once every byte was in place, or before it touched the file, was
// not cut off, and its copy goes without a question. Yes puts the old bytes back.
TEST_F(CheckedWriteInPlaceTest, AKillAtAnyStepLeavesTheOldBytesWholeAndTheNextOpenAsksOnlyWhereTheFileIsCut) {
    QTemporaryDir scratchDir;
    ASSERT_TRUE(scratchDir.isValid());
    bool sawCut = false;
    for (Through through : {Through::Replace, Through::Append})
        for (const Sizes &sizes : sizePairs)
            for (const char *step : inPlaceSteps) {
                if (std::strcmp(step, "fallocate") == 0 && sizes.now <= sizes.old)
                    continue;
                const std::string row = rowOf(through, step, sizes);
                const QByteArray old = content(sizes.old).toUpper();
                const QByteArray bytes = content(sizes.now);
                const QString target = prepare(old);
                for (const QString &file : keptFiles())
                    QFile::remove(kept + '/' + file);
                killAt(step, [&] {
                    ::setenv("TMPDIR", native(scratchDir.path()).constData(), 1);
                    write(through, target, bytes);
                });
                if (::testing::Test::HasFatalFailure())
                    return;
                EXPECT_EQ(entries(scratchDir.path()), QStringList()) << row;
                EXPECT_EQ(entries(root), (QStringList{"mechanism.txt", secondName})) << row;
                EXPECT_EQ(fileBytes(path(secondName)), fileBytes(target)) << row;
                if (writeIsWhole(step)) {
                    EXPECT_EQ(fileBytes(target), bytes) << row;
                } else if (!targetIsTouched(step)) {
                    EXPECT_EQ(fileBytes(target), old) << row;
                }
                const QByteArray after = fileBytes(target);
                const bool whole = after == old || after == bytes;
                // Looked for through the file's other name first.
                const CheckedWrite::KeptCopy copy = CheckedWrite::keptCopyOf(path(secondName));
                const bool copyKept = copyIsWhole(step) && std::strcmp(step, "side-unlink") != 0;
                EXPECT_EQ(copy.isNull(), !copyKept) << row;
                if (copyKept) {
                    EXPECT_EQ(fileBytes(copy.copyPath), old) << row;
                    EXPECT_EQ(copy.targetPath, target) << row;
                    EXPECT_EQ(CheckedWrite::keptCopyOf(target).copyPath, copy.copyPath) << row;
                    EXPECT_EQ(copy.state, whole ? CheckedWrite::KeptCopy::State::Whole : CheckedWrite::KeptCopy::State::Cut)
                        << row;
                }
                // The next open, through the file's other name.
                Prompt::Script::reset();
                Prompt::Script::answer(Prompt::Yes);
                EXPECT_EQ(OutputFiles::offerKeptCopy(path(secondName)).toStdString(), "") << row;
                if (copyKept && !whole) {
                    sawCut = true;
                    EXPECT_EQ(shownTexts(), cutQuestion(path(secondName), copy.copyPath).toStdString()) << row;
                    EXPECT_EQ(fileBytes(target), old) << row;
                } else {
                    EXPECT_EQ(shownTexts(), "") << row;
                    EXPECT_EQ(fileBytes(target), after) << row;
                }
                EXPECT_EQ(fileBytes(path(secondName)), fileBytes(target)) << row;
                EXPECT_TRUE(CheckedWrite::keptCopyOf(target).isNull()) << row;
                // Nothing the killed write made stays: a copy it did not finish, or finish
                // removing, goes with the next open, though it came through another name.
                EXPECT_EQ(keptFiles(), QStringList()) << row;
            }
    EXPECT_TRUE(sawCut) << "no step left the file cut";
}

// The question after a cut-off write: the copy is found through every name of the file, kept
// through a second failed write as the bytes before the first, dropped when the user keeps the
// file as it is, and superseded by a whole write.
TEST_F(CheckedWriteInPlaceTest, AKeptCopyStaysUntilTheUserAnswersOrAWholeWriteSupersedesIt) {
    const QByteArray old = content(5000).toUpper();
    const QString target = prepare(old);
    ASSERT_TRUE(QFile::link(target, path("alias.txt")));
    // Cut off after the target was touched (the new bytes over the start of the old ones), with no
    // way to put the old bytes back.
    const auto cutOff = [&](const QByteArray &bytes) {
        CheckedWrite::setFailureHook(cutAfterWriting());
        const QString reason = CheckedWrite::replace(target, bytes);
        CheckedWrite::setFailureHook({});
        return reason;
    };
    EXPECT_NE(cutOff("first try").toStdString(), "");
    const CheckedWrite::KeptCopy copy = CheckedWrite::keptCopyOf(target);
    ASSERT_FALSE(copy.isNull());
    EXPECT_EQ(fileBytes(target), "first try" + old.mid(9));
    for (const QString &name : {path(secondName), path("alias.txt")})
        EXPECT_EQ(CheckedWrite::keptCopyOf(name).copyPath, copy.copyPath) << name.toStdString();
    EXPECT_EQ(copy.size, 5000);
    EXPECT_LE(qAbs(copy.made.secsTo(QDateTime::currentDateTimeUtc())), 60);
    // A second cut-off write keeps the bytes before the first one.
    EXPECT_EQ(cutOff("second try").toStdString(),
              "Input/output error; its old content is kept in " + copy.copyPath.toStdString());
    EXPECT_EQ(fileBytes(CheckedWrite::keptCopyOf(target).copyPath), old);

    // The user keeps the file as it is.
    EXPECT_EQ(CheckedWrite::dropKeptCopy(path("alias.txt")).toStdString(), "");
    EXPECT_TRUE(CheckedWrite::keptCopyOf(target).isNull());
    EXPECT_EQ(keptFiles(), QStringList());
    EXPECT_EQ(fileBytes(target), "second try" + old.mid(10));
    EXPECT_EQ(CheckedWrite::restoreKeptCopy(target).toStdString(), "no kept copy");

    // A whole write, in place or by a new file, supersedes the copy.
    EXPECT_NE(cutOff("third try").toStdString(), "");
    ASSERT_FALSE(CheckedWrite::keptCopyOf(target).isNull());
    ASSERT_EQ(CheckedWrite::replace(target, "saved").toStdString(), "");
    EXPECT_TRUE(CheckedWrite::keptCopyOf(target).isNull());
    EXPECT_EQ(keptFiles(), QStringList());
    EXPECT_NE(cutOff("fourth try").toStdString(), "");
    ASSERT_FALSE(CheckedWrite::keptCopyOf(target).isNull());
    ASSERT_TRUE(QFile::remove(path(secondName)));
    ASSERT_EQ(CheckedWrite::replace(path("alias.txt"), "saved again").toStdString(), "");
    EXPECT_EQ(fileBytes(target), "saved again");
    EXPECT_TRUE(CheckedWrite::keptCopyOf(target).isNull());
    EXPECT_EQ(keptFiles(), QStringList());
}

// Where no copy of the old bytes can be kept, the file is not touched, and the reason says why.
TEST_F(CheckedWriteInPlaceTest, WhereNoCopyCanBeKeptTheFileIsNotTouched) {
    const QByteArray old = content(100000).toUpper();
    const QString target = prepare(old);
    CheckedWrite::setKeptCopyFolder(path(secondName) + "/KeptCopies");
    for (Through through : allWays) {
        EXPECT_EQ(write(through, target, content(200000)).toStdString(),
                  "no copy of its old content could be made ('" + path(secondName).toStdString() +
                      "/KeptCopies': Not a directory)")
            << nameOf(through);
        EXPECT_EQ(fileBytes(target), old) << nameOf(through);
    }
}

// Without a folder of its own set, the copies go to the program folder, only the user may read
// them there, and the folder goes with the last copy.
TEST_F(CheckedWriteInPlaceTest, TheCopiesLieInTheProgramFolderWhileThereAreAny) {
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    const QString programFolder = QFileInfo(program.path()).canonicalFilePath();
    ProgramFolder::setOverride(programFolder);
    CheckedWrite::setKeptCopyFolder(QString());
    const QString folder = programFolder + "/KeptCopies";
    EXPECT_EQ(CheckedWrite::keptCopyFolder(), folder);
    const QByteArray old = content(16384).toUpper();
    const QString target = prepare(old);
    CheckedWrite::setFailureHook([](const char *step) {
        return std::strcmp(step, "pwrite") == 0 || std::strcmp(step, "put-back-pwrite") == 0 ? ENOSPC : 0;
    });
    const QString reason = CheckedWrite::replace(target, content(100));
    CheckedWrite::setFailureHook({});
    const CheckedWrite::KeptCopy copy = CheckedWrite::keptCopyOf(target);
    ASSERT_FALSE(copy.isNull());
    EXPECT_EQ(reason.toStdString(), "No space left on device; its old content is kept in " + copy.copyPath.toStdString());
    EXPECT_EQ(QFileInfo(copy.copyPath).absolutePath(), folder);
    EXPECT_EQ(QFileInfo(copy.copyPath).fileName().section('-', 1), "mechanism.txt");
    EXPECT_EQ(entries(folder), (QStringList{QFileInfo(copy.copyPath).fileName(),
                                            QFileInfo(copy.copyPath).fileName() + ".target"}));
    EXPECT_EQ(statOf(folder).st_mode & 07777, 0700u);
    EXPECT_EQ(statOf(copy.copyPath).st_mode & 07777, 0600u);
    EXPECT_EQ(fileBytes(copy.copyPath), old);
    EXPECT_EQ(CheckedWrite::restoreKeptCopy(target).toStdString(), "");
    EXPECT_EQ(fileBytes(target), old);
    EXPECT_EQ(entries(programFolder), QStringList());
    ProgramFolder::setOverride(QString());
}

// After No, the file as it is then is what the next write in place keeps: the user's mended text,
// or the file as the cut left it, is whole in the file or in the copy when that write is killed.
// The answer is kept beside the copy, so a later session does not ask again. Where nobody was
// asked, the next write keeps the content from before the first cut.
TEST_F(CheckedWriteInPlaceTest, AfterNoTheFileAsItIsIsWhatTheNextWriteKeeps) {
    enum class Answer { None, NoHere, NoInAnEarlierSession };
    struct Case {
        const char *label;
        Answer answer;
        bool mend;
    };
    const Case cases[] = {
        {"nobody asked", Answer::None, false},
        {"No, the file as the cut left it", Answer::NoHere, false},
        {"No, then the user mends the file", Answer::NoHere, true},
        {"No in an earlier session, then the user mends the file", Answer::NoInAnEarlierSession, true},
    };
    const QByteArray old = content(20000).toUpper();
    const QByteArray mended = QByteArray("the user's mended line\n").repeated(700);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const QString target = prepare(old);
        killAt("ftruncate", [&] { CheckedWrite::replace(target, content(5000)); });
        if (HasFatalFailure())
            return;
        const QByteArray cut = fileBytes(target);
        ASSERT_EQ(cut, content(5000) + old.mid(5000));
        const QString question = cutQuestion(target, CheckedWrite::keptCopyOf(target).copyPath);
        if (c.answer == Answer::NoInAnEarlierSession) {
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                Prompt::Script::reset();
                Prompt::Script::answer(Prompt::No);
                const bool asked = OutputFiles::offerKeptCopy(target).isEmpty() &&
                                   Prompt::Script::texts() == QStringList{question};
                ::_exit(asked ? 0 : 1);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the earlier session was not asked";
        } else if (c.answer == Answer::NoHere) {
            Prompt::Script::reset();
            Prompt::Script::answer(Prompt::No);
            EXPECT_EQ(OutputFiles::offerKeptCopy(target).toStdString(), "");
            EXPECT_EQ(shownTexts(), question.toStdString());
        }
        if (c.answer != Answer::None) {
            Prompt::Script::reset();
            EXPECT_EQ(OutputFiles::offerKeptCopy(target).toStdString(), "");
            EXPECT_EQ(shownTexts(), "");
            EXPECT_EQ(fileBytes(target), cut);
        }
        if (c.mend)
            putFile(target, mended);
        const QByteArray before = fileBytes(target);
        const QByteArray second(3000, '#');
        killAt("ftruncate", [&] { CheckedWrite::replace(target, second); });
        if (HasFatalFailure())
            return;
        EXPECT_EQ(fileBytes(target), second + before.mid(3000));
        const QByteArray keptBytes = c.answer == Answer::None ? old : before;
        const CheckedWrite::KeptCopy copy = CheckedWrite::keptCopyOf(target);
        ASSERT_FALSE(copy.isNull());
        EXPECT_EQ(fileBytes(copy.copyPath), keptBytes);
        // The second cut is asked about; Yes puts back what that write kept.
        Prompt::Script::reset();
        Prompt::Script::answer(Prompt::Yes);
        EXPECT_EQ(OutputFiles::offerKeptCopy(target).toStdString(), "");
        EXPECT_EQ(shownTexts(), cutQuestion(target, copy.copyPath).toStdString());
        EXPECT_EQ(fileBytes(target), keptBytes);
        EXPECT_EQ(fileBytes(path(secondName)), keptBytes);
        EXPECT_EQ(keptFiles(), QStringList());
    }
}

// Changes the byte at offset of the file in place.
void changeByte(const QString &path, qint64 offset) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(offset));
    char byte = 0;
    ASSERT_TRUE(file.getChar(&byte));
    ASSERT_TRUE(file.seek(offset));
    ASSERT_TRUE(file.putChar(char(byte ^ 0x20)));
}

// Sets the modification time of the file path reaches.
void setModified(const QString &path, const QDateTime &time) {
    const qint64 ms = time.toMSecsSinceEpoch();
    const struct timespec times[2] = {{0, UTIME_OMIT}, {time_t(ms / 1000), long(ms % 1000) * 1000000}};
    ASSERT_EQ(::utimensat(AT_FDCWD, native(path).constData(), times, 0), 0);
}

// A kept copy is judged against the file as it is now and the write it stands for, by its bytes:
// the bytes that write wrote or the old ones make it needless; piece by piece the new bytes or the
// old ones (or fewer) is a cut, however soon after it the file was last modified; any other bytes,
// another file at the name or no file is a change after the cut. A side file of the build before records no
// write: its copy is judged by its old bytes alone.
TEST_F(CheckedWriteInPlaceTest, AKeptCopyIsJudgedAgainstTheFileAsItIsNow) {
    using State = CheckedWrite::KeptCopy::State;
    struct Case {
        const char *label;
        bool earlierBuild;
        std::function<void(const QString &target, const QByteArray &old)> after;
        State state;
    };
    const QByteArray written = content(5000);
    const auto renameOver = [this](const QString &target, const QByteArray &) {
        putFile(path("new.txt"), "another program's file\n");
        ASSERT_EQ(::rename(native(path("new.txt")).constData(), native(target).constData()), 0);
    };
    const auto nothing = [](const QString &, const QByteArray &) {};
    const auto writtenWhole = [&](const QString &target, const QByteArray &) { putFile(target, written); };
    const auto oldBack = [](const QString &target, const QByteArray &old) { putFile(target, old); };
    const Case cases[] = {
        {"as the cut left it", false, nothing, State::Cut},
        {"the bytes the write wrote", false, writtenWhole, State::Whole},
        {"the old bytes", false, oldBack, State::Whole},
        {"a new file renamed over it", false, renameOver, State::AnotherFile},
        {"moved away and a new file made at its name", false,
         [this](const QString &target, const QByteArray &) {
             ASSERT_EQ(::rename(native(target).constData(), native(path("moved.txt")).constData()), 0);
             putFile(target, "a new file\n");
         },
         State::AnotherFile},
        {"written in place an hour later", false,
         [](const QString &target, const QByteArray &) {
             putFile(target, "another program's text\n");
             setModified(target, QDateTime::currentDateTimeUtc().addSecs(3600));
         },
         State::WrittenLater},
        {"removed", false, [](const QString &target, const QByteArray &) { QFile::remove(target); }, State::Gone},
        {"written in place by another program right after the cut", false,
         [this](const QString &target, const QByteArray &) { putFile(target, "another program's 27 bytes\n"); },
         State::WrittenLater},
        {"a line added at its end right after the cut", false,
         [](const QString &target, const QByteArray &) {
             QFile file(target);
             ASSERT_TRUE(file.open(QIODevice::Append));
             file.write("a line of another program\n");
         },
         State::WrittenLater},
        {"a byte of the new part changed right after the cut", false,
         [](const QString &target, const QByteArray &) { changeByte(target, 100); }, State::WrittenLater},
        {"a byte of the old part changed right after the cut", false,
         [](const QString &target, const QByteArray &) { changeByte(target, 12000); }, State::WrittenLater},
        {"the cut file shorter, within the old part", false,
         [](const QString &target, const QByteArray &) { ASSERT_TRUE(QFile::resize(target, 6000)); }, State::Cut},
        {"the cut file shorter, at the end of a block of the new part", false,
         [](const QString &target, const QByteArray &) { ASSERT_TRUE(QFile::resize(target, 4096)); }, State::Cut},
        {"earlier build: as the cut left it", true, nothing, State::Cut},
        {"earlier build: the old bytes", true, oldBack, State::Whole},
        {"earlier build: the bytes the write wrote", true, writtenWhole, State::Cut},
        {"earlier build: a new file renamed over it", true, renameOver, State::Cut},
    };
    const QByteArray old = content(20000).toUpper();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        QFile::remove(path("moved.txt"));
        const QString target = prepare(old);
        killAt("ftruncate", [&] { CheckedWrite::replace(target, written); });
        if (HasFatalFailure())
            return;
        const CheckedWrite::KeptCopy cut = CheckedWrite::keptCopyOf(target);
        ASSERT_FALSE(cut.isNull());
        EXPECT_EQ(cut.state, State::Cut);
        if (c.earlierBuild) {
            // The side file as the build before wrote it: no record of the write.
            const QString side = cut.copyPath + ".target";
            QList<QByteArray> lines = fileBytes(side).split('\n');
            lines.removeIf([](const QByteArray &line) { return line.startsWith("save "); });
            lines.first() = "QUORVEL kept copy 1";
            putFile(side, lines.join('\n'));
        }
        c.after(target, old);
        if (HasFatalFailure())
            return;
        const CheckedWrite::KeptCopy copy = CheckedWrite::keptCopyOf(target);
        ASSERT_FALSE(copy.isNull());
        EXPECT_EQ(copy.state, c.state);
        EXPECT_EQ(copy.copyPath, cut.copyPath);
        EXPECT_EQ(copy.saveBegan.isValid(), !c.earlierBuild);
        EXPECT_EQ(fileBytes(copy.copyPath), old);
        ASSERT_EQ(CheckedWrite::dropKeptCopy(target).toStdString(), "");
    }
}

// A write that runs long renews its record, so that a file it leaves cut is known as cut, not as
// changed after it.
TEST_F(CheckedWriteInPlaceTest, AFileCutByAWriteThatRanLongIsStillCut) {
    const QByteArray old = content(20000).toUpper();
    const QString target = prepare(old);
    killAt("ftruncate", [&] { CheckedWrite::replace(target, content(5000)); },
           [](const char *step) {
               if (std::strcmp(step, "pwrite") == 0)
                   ::usleep(2500000);
           });
    if (HasFatalFailure())
        return;
    const CheckedWrite::KeptCopy copy = CheckedWrite::keptCopyOf(target);
    ASSERT_FALSE(copy.isNull());
    EXPECT_GT(copy.saveBegan.msecsTo(copy.modified), 2400);
    EXPECT_EQ(copy.state, CheckedWrite::KeptCopy::State::Cut);
}

// A write killed while it put the old bytes back after a failure leaves the old bytes, the new
// ones, or the old ones followed by the rest of the longer new ones: the next open judges that by
// its bytes as cut.
TEST_F(CheckedWriteInPlaceTest, AFileLeftWhileTheOldBytesWentBackIsJudgedByItsBytes) {
    using State = CheckedWrite::KeptCopy::State;
    struct Case {
        Sizes sizes;
        const char *step;
        State state;
    };
    const Case cases[] = {
        {{100, 16384}, "put-back-pwrite", State::Whole},     {{100, 16384}, "put-back-ftruncate", State::Cut},
        {{5000, 1048576}, "put-back-ftruncate", State::Cut}, {{100, 16384}, "put-back-fsync", State::Whole},
        {{16384, 100}, "put-back-ftruncate", State::Whole},
    };
    for (const Case &c : cases) {
        const std::string row = rowOf(Through::Replace, c.step, c.sizes);
        const QByteArray old = content(c.sizes.old).toUpper();
        const QByteArray bytes = content(c.sizes.now);
        const QString target = prepare(old);
        killAt(c.step, [&] {
            const auto failSync = failOnce("fsync", EIO);
            CheckedWrite::setFailureHook([&](const char *at) {
                if (std::strcmp(at, c.step) == 0)
                    ::raise(SIGKILL);
                return failSync(at);
            });
            CheckedWrite::replace(target, bytes);
        });
        if (HasFatalFailure())
            return;
        if (c.state == State::Cut) {
            EXPECT_EQ(fileBytes(target), old + bytes.mid(old.size())) << row;
        }
        const CheckedWrite::KeptCopy copy = CheckedWrite::keptCopyOf(target);
        ASSERT_FALSE(copy.isNull()) << row;
        EXPECT_EQ(copy.state, c.state) << row;
        ASSERT_EQ(CheckedWrite::dropKeptCopy(target).toStdString(), "") << row;
    }
}

// A copy that a killed write did not finish, or did not finish removing, goes with the next save
// of the file too, whether that save writes a new file beside it or writes it in place.
TEST_F(CheckedWriteInPlaceTest, WhatAKilledWriteLeftOfItsCopyGoesWithTheNextSave) {
    const char *const steps[] = {"side-write", "copy-open", "copy-write", "copy-fsync", "side-unlink"};
    for (const bool inPlace : {false, true})
        for (const char *step : steps) {
            const std::string row = std::string(step) + (inPlace ? ", saved in place" : ", saved by a new file");
            const QByteArray old = content(16384).toUpper();
            const QString target = prepare(old);
            for (const QString &file : keptFiles())
                QFile::remove(kept + '/' + file);
            killAt(step, [&] { CheckedWrite::replace(target, content(100)); });
            if (HasFatalFailure())
                return;
            if (!inPlace) {
                ASSERT_TRUE(QFile::remove(path(secondName)));
            }
            const QByteArray saved = content(3000);
            EXPECT_EQ(CheckedWrite::replace(target, saved).toStdString(), "") << row;
            EXPECT_EQ(fileBytes(target), saved) << row;
            EXPECT_EQ(keptFiles(), QStringList()) << row;
        }
}

// The folders of the user nobody for the copies: the program folder, the data folder
// (XDG_DATA_HOME), the temporary folder, and the folder of the file written.
struct NobodysFolders {
    QString program, data, temporary, files;
    QString programKept() const { return program + "/KeptCopies"; }
    QString temporaryKept() const { return temporary + "/quorvel-kept-copies-65534"; }
    // The copies' folder in the data folder, as the user's data folder lies there.
    QString dataKept() const {
        const QByteArray was = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", native(data));
        const QString folder = QDir::cleanPath(
            QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + "/KeptCopies");
        qputenv("XDG_DATA_HOME", was);
        return folder;
    }
    // Takes the folders as the user's own in a child that has become nobody.
    void use() const {
        ProgramFolder::setOverride(program);
        ::setenv("XDG_DATA_HOME", native(data).constData(), 1);
        ::setenv("TMPDIR", native(temporary).constData(), 1);
    }
};

class KeptFoldersTest : public CheckedWriteInPlaceTest {
protected:
    void SetUp() override {
        CheckedWriteInPlaceTest::SetUp();
        if (::geteuid() != 0)
            GTEST_SKIP() << "becoming another user needs root";
        CheckedWrite::setKeptCopyFolder(QString());
        ASSERT_EQ(::chmod(native(root).constData(), 0755), 0);
    }
    void TearDown() override {
        ProgramFolder::setOverride(QString());
        CheckedWriteInPlaceTest::TearDown();
    }
    // Makes folder (and those it lies in under root) for the user nobody.
    void makeNobodys(const QString &folder, mode_t mode = 0755) {
        ASSERT_TRUE(QDir().mkpath(folder));
        for (QString at = folder; at.startsWith(root + '/'); at = QFileInfo(at).absolutePath()) {
            ASSERT_EQ(::chown(native(at).constData(), nobody, nobody), 0);
            ASSERT_EQ(::chmod(native(at).constData(), at == folder ? mode : 0755), 0);
        }
    }
    // Fresh folders for nobody, and the file nobody writes in place (it has a second name).
    NobodysFolders fresh(const QByteArray &old) {
        const QString base = path("nobody");
        QDir(base).removeRecursively();
        NobodysFolders folders {base + "/program", base + "/data", base + "/tmp", base + "/files"};
        for (const QString &folder : {folders.program, folders.data, folders.temporary, folders.files})
            makeNobodys(folder);
        target = folders.files + "/mechanism.txt";
        putFile(target, old);
        EXPECT_EQ(::link(native(target).constData(), native(folders.files + "/" + secondName).constData()), 0);
        EXPECT_EQ(::chown(native(target).constData(), nobody, nobody), 0);
        return folders;
    }
    // A kept copy of the target's old bytes in folder, as a write cut off there leaves it; the
    // target keeps its bytes.
    void plantCopy(const QString &folder) {
        const QByteArray old = fileBytes(target);
        CheckedWrite::setKeptCopyFolder(folder);
        CheckedWrite::setFailureHook(cutAfterWriting());
        EXPECT_NE(CheckedWrite::replace(target, "planted"), "");
        CheckedWrite::setFailureHook({});
        CheckedWrite::setKeptCopyFolder(QString());
        putFile(target, old);
        EXPECT_EQ(entries(folder).size(), 2) << folder.toStdString();
    }
    QString target;
};

// The copies' folders are used, to keep copies and to find them, only where the user owns them and
// nobody else may write them: a folder others may write, another user's folder and a link are
// passed over; nothing is written there, no copy planted there is found, and the copy goes to the
// next folder.
TEST_F(KeptFoldersTest, OnlyTheUsersOwnFoldersHoldCopies) {
    enum class Folder { Own, OthersMayWrite, AnotherUsers, Link };
    struct Case {
        const char *label;
        Folder programKept;
        bool found;
    };
    const Case cases[] = {
        {"the user's own folder", Folder::Own, true},
        {"a folder others may write", Folder::OthersMayWrite, false},
        {"another user's folder", Folder::AnotherUsers, false},
        {"a link to a folder of the user's", Folder::Link, false},
    };
    const QByteArray old = content(20000).toUpper();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const NobodysFolders folders = fresh(old);
        if (HasFatalFailure())
            return;
        // The folder the planted copy lies in (a link's target).
        QString planted = folders.programKept();
        switch (c.programKept) {
        case Folder::Own:
            makeNobodys(planted, 0700);
            break;
        case Folder::OthersMayWrite:
            makeNobodys(planted, 0777);
            break;
        case Folder::AnotherUsers:
            ASSERT_TRUE(QDir().mkpath(planted));
            break;
        case Folder::Link:
            planted = path("nobody/elsewhere");
            makeNobodys(planted, 0700);
            ASSERT_TRUE(QFile::link(planted, folders.programKept()));
            break;
        }
        plantCopy(planted);
        for (const QString &file : entries(planted)) {
            const QByteArray name = native(planted + "/" + file);
            // Readable by nobody: only the folder's rule keeps the copy from being found.
            ASSERT_EQ(c.programKept == Folder::AnotherUsers ? ::chmod(name.constData(), 0644)
                                                             : ::chown(name.constData(), nobody, nobody),
                      0);
        }
        if (HasFatalFailure())
            return;
        const QStringList plantedFiles = entries(planted);
        QByteArray answer;
        ASSERT_TRUE(answerAsNobody(answer, [&] {
            folders.use();
            const QString found = CheckedWrite::keptCopyOf(target).copyPath;
            CheckedWrite::setFailureHook(cutAfterWriting());
            CheckedWrite::replace(target, content(5000));
            return (found + "|" + QFileInfo(CheckedWrite::keptCopyOf(target).copyPath).absolutePath()).toUtf8();
        }));
        const QStringList parts = QString::fromUtf8(answer).split('|');
        ASSERT_EQ(parts.size(), 2) << answer.toStdString();
        if (c.found) {
            EXPECT_EQ(QFileInfo(parts[0]).absolutePath().toStdString(), folders.programKept().toStdString());
            EXPECT_EQ(parts[1].toStdString(), folders.programKept().toStdString());
            continue;
        }
        EXPECT_EQ(parts[0].toStdString(), "");
        EXPECT_EQ(parts[1].toStdString(), folders.dataKept().toStdString());
        EXPECT_EQ(entries(planted), plantedFiles);
        for (const QString &file : plantedFiles)
            EXPECT_NE(fileBytes(planted + "/" + file), "<missing>");
    }
}

// Where no folder takes the copy, the file is not touched, and the message says that no copy of
// its old content could be made, where that was tried and why.
TEST_F(KeptFoldersTest, WhereNoFolderTakesTheCopyTheMessageSaysWhereAndWhy) {
    struct Case {
        const char *label;
        bool folders;   // the user's own folders: the program folder, a home, the temporary one
        bool fullDisk;  // every copy written stops short
        const char *programReason, *dataReason, *temporaryReason;
    };
    const Case cases[] = {
        {"the program folder not the user's, no home, another user's folder in the temporary folder", false, false,
         "Permission denied", "Permission denied", "it belongs to another user"},
        {"every folder on a full disk", true, true, "No space left on device", "No space left on device",
         "No space left on device"},
    };
    const QByteArray old = content(20000).toUpper();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const NobodysFolders folders = fresh(old);
        if (HasFatalFailure())
            return;
        QString data = folders.dataKept();
        if (!c.folders) {
            ASSERT_EQ(::chown(native(folders.program).constData(), 0, 0), 0);
            ASSERT_TRUE(QDir().mkpath(folders.temporaryKept()));
            ASSERT_EQ(::chmod(native(folders.temporaryKept()).constData(), 0700), 0);
        }
        QByteArray answer;
        ASSERT_TRUE(answerAsNobody(answer, [&] {
            folders.use();
            if (!c.folders) {
                ::unsetenv("XDG_DATA_HOME");
                ::unsetenv("HOME");
                data = QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
                                       "/KeptCopies");
            }
            if (c.fullDisk)
                CheckedWrite::setFailureHook(
                    [](const char *step) { return std::strcmp(step, "copy-write") == 0 ? ENOSPC : 0; });
            try {
                OutputFiles::writeWhole(target, content(5000));
            } catch (const QuorvelError &error) {
                return (error.description() + "|" + data).toUtf8();
            }
            return QByteArray("written");
        }));
        const QStringList parts = QString::fromUtf8(answer).split('|');
        ASSERT_EQ(parts.size(), 2) << answer.toStdString();
        EXPECT_EQ(parts[0].toStdString(),
                  ("The file '" + target + "' cannot be written: no copy of its old content could be made ('" +
                   folders.programKept() + "': " + c.programReason + "; '" + parts[1] + "': " + c.dataReason + "; '" +
                   folders.temporaryKept() + "': " + c.temporaryReason + ").")
                      .toStdString());
        EXPECT_EQ(fileBytes(target), old);
        EXPECT_EQ(entries(folders.files), (QStringList{"mechanism.txt", secondName}));
    }
}

// A file the user may write but not read cannot be written in place: its old content cannot be
// kept, and the reason says so.
TEST_F(KeptFoldersTest, AFileTheUserMayWriteButNotReadIsRefusedSayingWhy) {
    const QByteArray old = content(3000).toUpper();
    const NobodysFolders folders = fresh(old);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(::chmod(native(target).constData(), 0200), 0);
    for (Through through : allWays) {
        QByteArray answer;
        ASSERT_TRUE(answerAsNobody(answer, [&] {
            folders.use();
            return write(through, target, "new").toUtf8();
        }));
        EXPECT_EQ(answer.toStdString(), "no copy of its old content could be made (it cannot be read: Permission denied)")
            << nameOf(through);
        EXPECT_EQ(fileBytes(target), old) << nameOf(through);
    }
}

// The scratch file a write in place is filled through lies in the temporary folder: only the user
// may read it, whatever the umask lets a file made anew.
TEST_F(CheckedWriteInPlaceTest, TheScratchFileOfAWriteInPlaceIsTheUsersAlone) {
    const QString target = prepare(content(3000).toUpper());
    ASSERT_EQ(::chmod(native(target).constData(), 0600), 0);
    const mode_t previous = ::umask(022);
    CheckedWrite::NewFile newFile(target);
    ::umask(previous);
    ASSERT_EQ(newFile.problem().toStdString(), "");
    EXPECT_EQ(QFileInfo(newFile.path()).absolutePath().toStdString(), QDir::cleanPath(QDir::tempPath()).toStdString());
    EXPECT_EQ(statOf(newFile.path()).st_mode & 07777, 0600u);
}

// The steps of a write by a new file beside the target: the old file stays whole, nothing stays beside it.
TEST_F(CheckedWriteTest, AFailureAtAnyStepOfTheNewFileKeepsTheOldFile) {
    const char *const steps[] = {"open", "fchown", "fchmod", "pwrite", "fsync", "close", "rename"};
    const QByteArray old = content(20000).toUpper();
    const QString target = path("chart.txt");
    for (const char *step : steps) {
        putFile(target, old);
        const ino_t inode = statOf(target).st_ino;
        CheckedWrite::setFailureHook(failOnce(step, EIO));
        EXPECT_EQ(CheckedWrite::replace(target, content(30000)).toStdString(), "Input/output error") << step;
        CheckedWrite::setFailureHook({});
        EXPECT_EQ(fileBytes(target), old) << step;
        EXPECT_EQ(statOf(target).st_ino, inode) << step;
        EXPECT_EQ(entries(root), QStringList{"chart.txt"}) << step;
        EXPECT_EQ(entries(kept), QStringList()) << step;
    }
}

// ---- Every name of a file sees the save ----

TEST_F(CheckedWriteTest, EveryNameOfAFileSeesTheSave) {
    for (Through through : allWays)
        for (int size : {3, 100000}) {
            const std::string row = std::string(nameOf(through)) + " " + std::to_string(size);
            const QString first = path("first.txt");
            const QString second = path("second.txt");
            QFile::remove(first);
            QFile::remove(second);
            putFile(first, content(5000).toUpper());
            ASSERT_EQ(::chmod(native(first).constData(), 0640), 0);
            ASSERT_EQ(::link(native(first).constData(), native(second).constData()), 0);
            const ino_t inode = statOf(first).st_ino;
            const QByteArray bytes = content(size);
            ASSERT_EQ(write(through, second, bytes).toStdString(), "") << row;
            EXPECT_EQ(fileBytes(first), bytes) << row;
            EXPECT_EQ(fileBytes(second), bytes) << row;
            EXPECT_EQ(statOf(first).st_ino, inode) << row;
            EXPECT_EQ(statOf(second).st_nlink, nlink_t(2)) << row;
            EXPECT_EQ(statOf(first).st_mode & 07777, 0640u) << row;
            EXPECT_EQ(entries(root), (QStringList{"first.txt", "second.txt"})) << row;
            EXPECT_EQ(entries(kept), QStringList()) << row;
        }
}

// ---- A read-only file is refused by the write itself ----

TEST_F(CheckedWriteTest, AFileWithoutAWriteBitIsRefusedEvenToRoot) {
    const QByteArray old = "a colleague's mechanism\n";
    for (mode_t mode : {0444, 0400, 0555, 0}) {
        for (Through through : allWays)
            for (const char *name : {"locked.txt", "link to locked.txt"}) {
                const std::string row = std::string(nameOf(through)) + " " + name + " mode " + std::to_string(mode);
                QDir(root).removeRecursively();
                ASSERT_TRUE(QDir().mkpath(root));
                const QString target = path("locked.txt");
                putFile(target, old);
                ASSERT_TRUE(QFile::link(target, path("link to locked.txt")));
                ASSERT_EQ(::chmod(native(target).constData(), mode), 0);
                EXPECT_EQ(CheckedWrite::refusal(path(name)).toStdString(), "Permission denied") << row;
                EXPECT_EQ(write(through, path(name), "overwritten").toStdString(), "Permission denied") << row;
                EXPECT_EQ(fileBytes(target), old) << row;
                EXPECT_EQ(statOf(target).st_mode & 07777, mode) << row;
                EXPECT_EQ(entries(root), (QStringList{"link to locked.txt", "locked.txt"})) << row;
            }
    }
    EXPECT_EQ(CheckedWrite::refusal(path("new.txt")).toStdString(), "");
    ASSERT_EQ(::chmod(native(path("locked.txt")).constData(), 0200), 0);
    EXPECT_EQ(CheckedWrite::refusal(path("locked.txt")).toStdString(), "");
}

// An ordinary user may not write a read-only file of their own, even where the folder would take
// a new file to replace it, nor another's file without a write bit for them.
TEST_F(CheckedWriteTest, AnOrdinaryUserCannotReplaceAReadOnlyFile) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "becoming another user needs root";
    struct Case {
        const char *label;
        uid_t owner;
        mode_t mode;
        mode_t folderMode;
    };
    const Case cases[] = {
        {"own read-only file, open folder", nobody, 0444, 0777},
        {"own read-only file, read-only folder", nobody, 0444, 0755},
        {"another's file writable by its owner only, open folder", 0, 0644, 0777},
    };
    ASSERT_EQ(::chmod(native(root).constData(), 0755), 0);
    const QByteArray old = content(3000).toUpper();
    for (Through through : allWays)
        for (const Case &c : cases) {
            const std::string row = std::string(nameOf(through)) + ": " + c.label;
            const QString folder = path("shared");
            QDir(folder).removeRecursively();
            ASSERT_TRUE(QDir(root).mkdir("shared"));
            ASSERT_EQ(::chmod(native(folder).constData(), c.folderMode), 0);
            const QString target = folder + "/note.txt";
            putFile(target, old);
            ASSERT_EQ(::chown(native(target).constData(), c.owner, c.owner), 0);
            ASSERT_EQ(::chmod(native(target).constData(), c.mode), 0);
            QByteArray reason;
            ASSERT_TRUE(answerAsNobody(reason, [&] {
                return (CheckedWrite::refusal(target) + "|" + write(through, target, "overwritten")).toUtf8();
            })) << row;
            EXPECT_EQ(reason.toStdString(), "Permission denied|Permission denied") << row;
            EXPECT_EQ(fileBytes(target), old) << row;
            EXPECT_EQ(statOf(target).st_mode & 07777, c.mode) << row;
            EXPECT_EQ(entries(folder), QStringList{"note.txt"}) << row;
        }
}

// ---- A replaced file keeps its ACL and extended attributes ----

// An access ACL as the system stores it: a version 2 header, then tag, permissions and id.
QByteArray aclOf(std::initializer_list<std::array<quint32, 3>> entries) {
    QByteArray blob(4, '\0');
    qToLittleEndian<quint32>(2, blob.data());
    for (const auto &entry : entries) {
        char bytes[8];
        qToLittleEndian<quint16>(quint16(entry[0]), bytes);
        qToLittleEndian<quint16>(quint16(entry[1]), bytes + 2);
        qToLittleEndian<quint32>(entry[2], bytes + 4);
        blob.append(bytes, 8);
    }
    return blob;
}
const quint32 userObj = 0x01, namedUser = 0x02, groupObj = 0x04, mask = 0x10, other = 0x20, noId = 0xffffffffu;

QByteArray attribute(const QString &path, const char *name) {
    char value[4096];
    const ssize_t size = ::getxattr(native(path).constData(), name, value, sizeof value);
    return size < 0 ? QByteArray("<none>") : QByteArray(value, size);
}

QStringList attributeNames(const QString &path) {
    char list[4096];
    const ssize_t size = ::listxattr(native(path).constData(), list, sizeof list);
    QStringList names;
    for (const QByteArray &name : QByteArray(list, qMax<ssize_t>(size, 0)).split('\0'))
        if (!name.isEmpty())
            names.append(QString::fromLatin1(name));
    names.sort();
    return names;
}

TEST_F(CheckedWriteTest, AReplacedFileKeepsItsAclAndExtendedAttributes) {
    // The ACL lets a colleague read the file; its mask lets the group write it, its own group
    // entry only read it.
    const QByteArray acl = aclOf({{userObj, 6, noId}, {namedUser, 4, 4321}, {groupObj, 4, noId}, {mask, 6, noId},
                                  {other, 0, noId}});
    const QString probe = path("probe");
    putFile(probe, "");
    if (::setxattr(native(probe).constData(), "user.quorvel", "x", 1, 0) != 0 ||
        ::setxattr(native(probe).constData(), "system.posix_acl_access", acl.constData(), size_t(acl.size()), 0) != 0)
        GTEST_SKIP() << "the file system takes no user attributes or ACLs: " << std::strerror(errno);
    QFile::remove(probe);
    struct Case {
        const char *label;
        bool canCarry;
    };
    for (const Case &c : {Case {"carried to the new file", true}, Case {"an attribute the new file cannot carry", false}})
        for (Through through : allWays) {
            const std::string row = std::string(nameOf(through)) + ": " + c.label;
            const QString target = path("annotated.txt");
            putFile(target, "old");
            ASSERT_EQ(::chmod(native(target).constData(), 0640), 0);
            ASSERT_EQ(::setxattr(native(target).constData(), "user.checked-by", "a colleague", 11, 0), 0);
            ASSERT_EQ(::setxattr(native(target).constData(), "system.posix_acl_access", acl.constData(),
                                 size_t(acl.size()), 0),
                      0);
            const QStringList names = attributeNames(target);
            const QByteArray storedAcl = attribute(target, "system.posix_acl_access");
            const mode_t mode = statOf(target).st_mode & 07777;
            ASSERT_EQ(mode, 0660u);
            const ino_t inode = statOf(target).st_ino;
            if (!c.canCarry)
                CheckedWrite::setFailureHook(failOnce("setxattr", EPERM));
            EXPECT_EQ(write(through, target, "new").toStdString(), "") << row;
            CheckedWrite::setFailureHook({});
            EXPECT_EQ(fileBytes(target), "new") << row;
            EXPECT_EQ(attributeNames(target), names) << row;
            EXPECT_EQ(attribute(target, "user.checked-by"), "a colleague") << row;
            EXPECT_EQ(attribute(target, "system.posix_acl_access"), storedAcl) << row;
            EXPECT_EQ(statOf(target).st_mode & 07777, mode) << row;
            if (!c.canCarry) {
                EXPECT_EQ(statOf(target).st_ino, inode) << row;
            }
            EXPECT_EQ(entries(root), QStringList{"annotated.txt"}) << row;
            EXPECT_EQ(entries(kept), QStringList()) << row;
            QFile::remove(target);
        }
    // A file without an ACL takes none from its folder's default ACL when it is replaced.
    const QString folder = path("shared");
    ASSERT_TRUE(QDir(root).mkdir("shared"));
    const QString target = folder + "/plain.txt";
    putFile(target, "old");
    ASSERT_EQ(::chmod(native(target).constData(), 0644), 0);
    ASSERT_EQ(::setxattr(native(folder).constData(), "system.posix_acl_default", acl.constData(), size_t(acl.size()), 0),
              0);
    for (Through through : allWays) {
        EXPECT_EQ(write(through, target, "new").toStdString(), "") << nameOf(through);
        EXPECT_EQ(attributeNames(target), QStringList()) << nameOf(through);
        EXPECT_EQ(statOf(target).st_mode & 07777, 0644u) << nameOf(through);
    }
}


// Two copies of the program: while one writes a 100 kB report in place (its copy made, its first
// bytes written over the old ones, the rest not yet cut), the other opens the file. The save still
// running is no save cut off: the other copy asks nothing and changes nothing, a Yes it might have
// given cannot put the old bytes back, its own write of the file waits its turn by a refusal, and
// the save then ends whole. A save killed at the same step is offered as before.
TEST_F(CheckedWriteInPlaceTest, ASaveStillRunningInAnotherProcessIsNeverOfferedAsCutOff) {
    const QByteArray old = content(100000).toUpper();
    const QByteArray report = content(360);
    const QString target = prepare(old);
    int toParent[2], toChild[2];
    ASSERT_EQ(::pipe(toParent), 0);
    ASSERT_EQ(::pipe(toChild), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The save stops before it cuts the file, until the other copy is done.
        CheckedWrite::setFailureHook([&](const char *step) {
            if (std::strcmp(step, "ftruncate") == 0) {
                char byte = 'w';
                if (::write(toParent[1], &byte, 1) != 1 || ::read(toChild[0], &byte, 1) != 1)
                    ::_exit(3);
            }
            return 0;
        });
        ::_exit(CheckedWrite::replace(target, report).isEmpty() ? 0 : 2);
    }
    char byte = 0;
    ASSERT_EQ(::read(toParent[0], &byte, 1), 1) << "the save did not reach its cut";
    const QByteArray midway = report + old.mid(report.size());
    EXPECT_EQ(fileBytes(target), midway);
    const CheckedWrite::KeptCopy copy = CheckedWrite::keptCopyOf(target);
    ASSERT_FALSE(copy.isNull());
    EXPECT_TRUE(copy.running);
    EXPECT_EQ(fileBytes(copy.copyPath), old);

    Prompt::Script::reset();
    Prompt::Script::answer(Prompt::Yes);
    EXPECT_EQ(OutputFiles::offerKeptCopy(target).toStdString(), "");
    EXPECT_EQ(shownTexts(), "");
    const std::string running = "another save of this file is still running";
    EXPECT_EQ(CheckedWrite::restoreKeptCopy(target).toStdString(), running);
    EXPECT_EQ(CheckedWrite::dropKeptCopy(target).toStdString(), running);
    EXPECT_EQ(CheckedWrite::leaveKeptCopy(target).toStdString(), running);
    EXPECT_EQ(CheckedWrite::replace(target, "the other copy's save").toStdString(), running);
    EXPECT_EQ(fileBytes(target), midway);
    EXPECT_EQ(fileBytes(copy.copyPath), old);

    byte = 'g';
    ASSERT_EQ(::write(toChild[1], &byte, 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]})
        ::close(fd);
    ASSERT_TRUE(WIFEXITED(status)) << "the save did not end";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(fileBytes(target), report);
    EXPECT_TRUE(CheckedWrite::keptCopyOf(target).isNull());
    EXPECT_EQ(keptFiles(), QStringList());

    // Killed at the same step, the save is cut off and offered; Yes puts the old bytes back.
    putFile(target, old);
    killAt("ftruncate", [&] { CheckedWrite::replace(target, report); });
    if (HasFatalFailure())
        return;
    EXPECT_EQ(fileBytes(target), midway);
    const CheckedWrite::KeptCopy cut = CheckedWrite::keptCopyOf(target);
    ASSERT_FALSE(cut.isNull());
    EXPECT_FALSE(cut.running);
    EXPECT_EQ(cut.state, CheckedWrite::KeptCopy::State::Cut);
    Prompt::Script::reset();
    Prompt::Script::answer(Prompt::Yes);
    EXPECT_EQ(OutputFiles::offerKeptCopy(target).toStdString(), "");
    EXPECT_EQ(shownTexts(), cutQuestion(target, cut.copyPath).toStdString());
    EXPECT_EQ(fileBytes(target), old);
    EXPECT_EQ(keptFiles(), QStringList());
}

} // namespace
