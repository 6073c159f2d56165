#include "common/text/CheckedWrite.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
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

class CheckedWriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        root = QFileInfo(dir.path()).canonicalFilePath();
    }
    QString path(const QString &name) const { return root + QLatin1Char('/') + name; }

    QTemporaryDir dir;
    QString root;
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
    const Case cases[] = {{4321, 4321, 0640}, {0, 4321, 0660}, {4321, 0, 0444}, {4321, 4321, 02755}, {0, 0, 0600}};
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
    const uid_t nobody = 65534;
    struct Case {
        const char *label;
        mode_t folderMode;
        uid_t fileUid; // (uid_t)-1: no file
        gid_t fileGid;
        mode_t fileMode;
        int size;
        rlim_t limit; // 0: none
        const char *reason;
    };
    const uid_t none = uid_t(-1);
    const Case cases[] = {
        {"read-only folder", 0755, 0, 0, 0666, 100000, 0, ""},
        {"read-only folder, shorter", 0755, 0, 0, 0666, 3, 0, ""},
        {"sticky folder, another's file", 01777, 4321, 4321, 0666, 20000, 0, ""},
        {"open folder, colleague's file", 0777, 4321, 4321, 0646, 20000, 0, ""},
        {"read-only folder, full disk", 0755, 0, 0, 0666, 100000, 1000, "File too large"},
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
            int channel[2];
            ASSERT_EQ(::pipe(channel), 0);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::close(channel[0]);
                if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)
                    ::_exit(2);
                if (c.limit != 0) {
                    std::signal(SIGXFSZ, SIG_IGN);
                    rlimit limit {c.limit, c.limit};
                    ::setrlimit(RLIMIT_FSIZE, &limit);
                }
                const QByteArray reason = write(through, target, bytes).toUtf8();
                if (::write(channel[1], reason.constData(), size_t(reason.size())) != reason.size())
                    ::_exit(3);
                ::_exit(0);
            }
            ::close(channel[1]);
            QByteArray reason;
            char buffer[256];
            for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
                reason.append(buffer, got);
            ::close(channel[0]);
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << row;
            EXPECT_EQ(reason.toStdString(), c.reason) << row;
            if (c.fileUid == none) {
                EXPECT_EQ(entries(folder), QStringList()) << row;
                continue;
            }
            EXPECT_EQ(fileBytes(target), std::string(c.reason).empty() ? bytes : old) << row;
            const struct stat info = statOf(target);
            EXPECT_EQ(info.st_uid, c.fileUid) << row;
            EXPECT_EQ(info.st_gid, c.fileGid) << row;
            EXPECT_EQ(info.st_mode & 07777, c.fileMode) << row;
            EXPECT_EQ(entries(folder), QStringList{"note.txt"}) << row;
        }
}

} // namespace
