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

// A link whose target does not exist yet names the file a write through it would make: the target,
// relative to the link's own folder, through further links, and a loop of links names nothing new.
TEST_F(FileIdentityTest, ADanglingLinkIsTheFileItWouldMake) {
    ASSERT_TRUE(QFile::link("real/made.txt", root + "/dangling.txt"));
    ASSERT_TRUE(QFile::link(root + "/dangling.txt", root + "/second.txt"));
    ASSERT_TRUE(QFile::link(root + "/missing-folder", root + "/gone"));
    ASSERT_TRUE(QFile::link(root + "/loop-b", root + "/loop-a"));
    ASSERT_TRUE(QFile::link(root + "/loop-a", root + "/loop-b"));
    const std::string real = (root + "/real").toStdString();
    struct Case {
        const char *path;
        std::string key;
    };
    const Case cases[] = {
        {"%1/dangling.txt", real + "/made.txt"},
        {"dangling.txt", real + "/made.txt"},
        {"%1/second.txt", real + "/made.txt"},
        {"%1/linked/../dangling.txt", real + "/made.txt"},
        {"%1/gone/new.txt", (root + "/missing-folder/new.txt").toStdString()},
        {"%1/loop-a", (root + "/loop-a").toStdString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FileIdentity::key(path(c.path)).toStdString(), c.key) << c.path;
    EXPECT_TRUE(FileIdentity::same(path("%1/dangling.txt"), path("%1/linked/made.txt")));
}

} // namespace
