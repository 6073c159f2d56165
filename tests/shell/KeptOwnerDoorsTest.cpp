// Every door that replaces a file, over a file that belongs to someone else: another owner and
// group, read and write for the owner, read for the group, nothing for others. After the save the
// file holds the new bytes and still belongs to them with the same mode, as an edit in place
// would have left it.

#include "shell/WriteDoors.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

class KeptOwnerDoorsTest : public WriteDoorsFixture {};

struct Owner {
    uid_t user = 0;
    gid_t group = 0;
    mode_t mode = 0;
    bool operator==(const Owner &) const = default;
};

std::ostream &operator<<(std::ostream &out, const Owner &owner) {
    return out << owner.user << ":" << owner.group << " mode " << std::oct << owner.mode << std::dec;
}

Owner ownerOf(const QString &path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {info.st_uid, info.st_gid, mode_t(info.st_mode & 07777)};
}

TEST_F(KeptOwnerDoorsTest, AReplacedFileKeepsItsOwnerGroupAndMode) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can give a file to another owner";
    const Owner someoneElse{4321, 4321, 0640};
    for (const WriteDoor &door : writeDoors()) {
        if (door.scratch)
            continue;
        SCOPED_TRACE(door.name);
        Prompt::Script::reset();
        door.prepare();
        if (::testing::Test::HasFatalFailure())
            return;
        const QByteArray path = QFile::encodeName(door.target);
        ASSERT_EQ(::chown(path.constData(), someoneElse.user, someoneElse.group), 0);
        ASSERT_EQ(::chmod(path.constData(), someoneElse.mode), 0);
        const QByteArray before = TempProgram::readAll(door.target);
        door.write();
        QTest::qWait(20);
        EXPECT_NE(TempProgram::readAll(door.target), before)
            << Prompt::Script::texts().join('|').toStdString();
        EXPECT_EQ(ownerOf(door.target), someoneElse);
    }
}

} // namespace
