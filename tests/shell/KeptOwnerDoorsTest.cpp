// Every door that replaces a file, over a file that belongs to someone else: another owner and
// group, read and write for the owner, read for the group, nothing for others, an access list that
// lets one more user read it and an attribute of the user's own; and over a file that has a second
// name. After the save the file holds the new bytes and still carries all of it, as an edit in
// place would have left it; its other name shows the new bytes too.

#include "shell/WriteDoors.h"

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <linux/posix_acl_xattr.h>

namespace {

class KeptOwnerDoorsTest : public WriteDoorsFixture {};

const char AclName[] = "system.posix_acl_access";
const char NoteName[] = "user.quorvel.note";

// What a file carries besides its bytes.
struct Carried {
    uid_t user = 0;
    gid_t group = 0;
    mode_t mode = 0;
    nlink_t links = 0;
    QByteArray acl;  // the access list as the system keeps it, empty for none
    QByteArray note; // the user's own attribute
    bool operator==(const Carried &) const = default;
};

std::ostream &operator<<(std::ostream &out, const Carried &carried) {
    return out << carried.user << ":" << carried.group << " mode " << std::oct << carried.mode << std::dec
               << ", " << carried.links << " names, access list " << carried.acl.toHex().toStdString()
               << ", note '" << carried.note.toStdString() << "'";
}

QByteArray attribute(const QByteArray &path, const char *name) {
    char buffer[1024];
    const ssize_t size = ::getxattr(path.constData(), name, buffer, sizeof buffer);
    return size > 0 ? QByteArray(buffer, size) : QByteArray();
}

Carried carriedBy(const QString &path) {
    const QByteArray native = QFile::encodeName(path);
    struct stat info {};
    if (::stat(native.constData(), &info) != 0)
        return {};
    return {info.st_uid,
            info.st_gid,
            mode_t(info.st_mode & 07777),
            info.st_nlink,
            attribute(native, AclName),
            attribute(native, NoteName)};
}

// The access list of mode 0640 with one more user who may read.
QByteArray aclWithReader(uid_t reader) {
    const auto entry = [](quint16 tag, quint16 perm, quint32 id) {
        posix_acl_xattr_entry e{};
        e.e_tag = tag;
        e.e_perm = perm;
        e.e_id = id;
        return QByteArray(reinterpret_cast<const char *>(&e), sizeof e);
    };
    const quint32 none = quint32(ACL_UNDEFINED_ID);
    posix_acl_xattr_header header{};
    header.a_version = POSIX_ACL_XATTR_VERSION;
    return QByteArray(reinterpret_cast<const char *>(&header), sizeof header) + entry(0x01, 6, none) +
           entry(0x02, 4, reader) + entry(0x04, 4, none) + entry(0x10, 4, none) + entry(0x20, 0, none);
}

// Gives each door's file what a case makes it carry, runs the door and compares.
void everyDoorKeeps(const QList<WriteDoor> &doors, bool secondName) {
    for (const WriteDoor &door : doors) {
        if (door.scratch)
            continue;
        SCOPED_TRACE(door.name);
        Prompt::Script::reset();
        door.prepare();
        if (::testing::Test::HasFatalFailure())
            return;
        const QByteArray path = QFile::encodeName(door.target);
        const QString other = door.target + QStringLiteral(".other");
        if (secondName) {
            ASSERT_EQ(::link(path.constData(), QFile::encodeName(other).constData()), 0);
        } else {
            ASSERT_EQ(::chown(path.constData(), 4321, 4321), 0);
            ASSERT_EQ(::chmod(path.constData(), 0640), 0);
            const QByteArray acl = aclWithReader(4322);
            ASSERT_EQ(::setxattr(path.constData(), AclName, acl.constData(), size_t(acl.size()), 0), 0);
            ASSERT_EQ(::setxattr(path.constData(), NoteName, "kept", 4, 0), 0);
        }
        const Carried before = carriedBy(door.target);
        const QByteArray bytes = TempProgram::readAll(door.target);
        door.write();
        QTest::qWait(20);
        const QByteArray written = TempProgram::readAll(door.target);
        EXPECT_NE(written, bytes) << Prompt::Script::texts().join('|').toStdString();
        EXPECT_EQ(carriedBy(door.target), before);
        if (secondName) {
            EXPECT_TRUE(TempProgram::readAll(other) == written) << "the second name shows the old bytes";
            QFile::remove(other);
        }
    }
}

TEST_F(KeptOwnerDoorsTest, AReplacedFileKeepsItsOwnerGroupModeAccessListAndAttributes) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can give a file to another owner";
    everyDoorKeeps(writeDoors(), false);
}

TEST_F(KeptOwnerDoorsTest, AReplacedFileKeepsEveryNameItHas) { everyDoorKeeps(writeDoors(), true); }

} // namespace
