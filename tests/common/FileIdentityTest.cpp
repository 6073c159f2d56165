#include "common/text/FileIdentity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// real/data.txt and real/other.txt; linked -> real (a folder link); alias.txt -> real/data.txt;
// hard.txt a second name of real/data.txt. The tests run in the folder, so that relative paths
// can be tried.
class FileIdentityTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        root = QFileInfo(dir.path()).canonicalFilePath();
        ASSERT_TRUE(QDir(root).mkdir("real"));
        for (const char *name : {"real/data.txt", "real/other.txt"}) {
            QFile file(root + "/" + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(name);
        }
        ASSERT_TRUE(QFile::link(root + "/real", root + "/linked"));
        ASSERT_TRUE(QFile::link(root + "/real/data.txt", root + "/alias.txt"));
        ASSERT_EQ(::link(QFile::encodeName(root + "/real/data.txt").constData(),
                         QFile::encodeName(root + "/hard.txt").constData()),
                  0);
        previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(root));
    }
    void TearDown() override { QDir::setCurrent(previous); }

    // "%1" stands for the test folder; a path without it is relative to the test folder.
    QString path(const char *pattern) const {
        const QString text = QString::fromUtf8(pattern);
        return text.contains("%1") ? text.arg(root) : text;
    }

    QTemporaryDir dir;
    QString root;
    QString previous;
};

TEST_F(FileIdentityTest, OneFileUnderManyNames) {
    struct Case {
        const char *a;
        const char *b;
        Qt::CaseSensitivity sensitivity;
        bool same;
    };
    const Case cases[] = {
        {"%1/alias.txt", "%1/real/data.txt", Qt::CaseSensitive, true},       // a link and its target
        {"%1/linked/data.txt", "%1/real/data.txt", Qt::CaseSensitive, true}, // through a linked folder
        // A file not written yet inside a linked folder is the file inside the folder's target.
        {"%1/linked/new.txt", "%1/real/new.txt", Qt::CaseSensitive, true},
        {"%1/linked/new.txt", "%1/real/newer.txt", Qt::CaseSensitive, false},
        {"%1/real/../linked/./data.txt", "%1/real/data.txt", Qt::CaseSensitive, true},
        {"real/data.txt", "%1/alias.txt", Qt::CaseSensitive, true},   // relative to the current folder
        {"%1/hard.txt", "%1/real/data.txt", Qt::CaseSensitive, true}, // a second name on disk
        {"%1/real/other.txt", "%1/real/data.txt", Qt::CaseSensitive, false},
        // Case counts unless the caller says otherwise, for existing and missing files alike.
        {"%1/real/DATA.TXT", "%1/real/data.txt", Qt::CaseSensitive, false},
        {"%1/real/DATA.TXT", "%1/real/data.txt", Qt::CaseInsensitive, true},
        {"%1/linked/SOLTMP.txt", "%1/real/soltmp.TXT", Qt::CaseInsensitive, true},
        {"%1/real/soltmp.TXT", "%1/real/SOLTMP.txt", Qt::CaseSensitive, false},
        // An empty path names no file, not even the current folder.
        {"", "", Qt::CaseSensitive, false},
        {"", "%1", Qt::CaseSensitive, false},
        {".", "%1", Qt::CaseSensitive, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FileIdentity::same(path(c.a), path(c.b), c.sensitivity), c.same) << c.a << " | " << c.b;
}

TEST_F(FileIdentityTest, KeyIsTheResolvedAbsolutePath) {
    const auto key = [this](const char *pattern) { return FileIdentity::key(path(pattern)).toStdString(); };
    const std::string real = (root + "/real").toStdString();
    EXPECT_EQ(key("%1/alias.txt"), real + "/data.txt");
    EXPECT_EQ(key("linked/missing/new.txt"), real + "/missing/new.txt");
    EXPECT_EQ(key("%1/linked/"), real);
    EXPECT_EQ(key(""), "");
}

// A link to a file not there yet stands for the file a write through it would make, wherever the
// chain of links leads, so that a rule judging the file judges that one.
TEST_F(FileIdentityTest, ADanglingLinkIsTheFileItWouldMake) {
    ASSERT_TRUE(QFile::link(root + "/real/new.txt", "absolute.lnk"));
    ASSERT_EQ(::symlink("new.txt", "real/relative.lnk"), 0);      // against the link's folder
    ASSERT_EQ(::symlink("real/relative.lnk", "chain.lnk"), 0);    // a link to a dangling link
    ASSERT_EQ(::symlink("../real/gone/deeper", "real/up.lnk"), 0);
    ASSERT_EQ(::symlink("real/missing-folder", "folder.lnk"), 0); // a folder not made yet
    ASSERT_EQ(::symlink("loop.b", "loop.a"), 0);
    ASSERT_EQ(::symlink("loop.a", "loop.b"), 0);
    const auto key = [this](const char *pattern) { return FileIdentity::key(path(pattern)).toStdString(); };
    const std::string real = (root + "/real").toStdString();
    struct Case {
        const char *path;
        std::string key;
    };
    const Case cases[] = {
        {"%1/absolute.lnk", real + "/new.txt"},
        {"absolute.lnk", real + "/new.txt"},
        {"%1/real/relative.lnk", real + "/new.txt"},
        {"%1/linked/relative.lnk", real + "/new.txt"},
        {"%1/chain.lnk", real + "/new.txt"},
        {"%1/real/up.lnk", real + "/gone/deeper"},
        {"%1/folder.lnk/file.txt", real + "/missing-folder/file.txt"},
        // A loop leads nowhere: the path stays as written.
        {"%1/loop.a", (root + "/loop.a").toStdString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(key(c.path), c.key) << c.path;
    EXPECT_TRUE(FileIdentity::same(path("chain.lnk"), path("real/new.txt")));
    EXPECT_FALSE(FileIdentity::same(path("chain.lnk"), path("chain.txt")));
}

} // namespace
