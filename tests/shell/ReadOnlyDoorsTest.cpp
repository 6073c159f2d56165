// Every door that writes a file, over a read-only file (no write bit for anyone): the door refuses
// it with its own message naming the system's reason, the file keeps its bytes and its mode, and
// no window counts itself saved. The superuser, who may write any file, is refused as well.

#include "shell/WriteDoors.h"

#include <sys/stat.h>

namespace {

class ReadOnlyDoorsTest : public WriteDoorsFixture {};

const QString Denied = QString::fromStdString(std::generic_category().message(EACCES));

mode_t modeOf(const QString &path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode & 07777;
}

TEST_F(ReadOnlyDoorsTest, AReadOnlyFileIsRefusedAtEveryDoorWithTheDoorsMessage) {
    for (const WriteDoor &door : writeDoors(Denied)) {
        SCOPED_TRACE(door.name);
        Prompt::Script::reset();
        door.prepare();
        if (::testing::Test::HasFatalFailure())
            return;
        const QByteArray before = TempProgram::readAll(door.target);
        ASSERT_FALSE(before.isEmpty());
        ASSERT_EQ(::chmod(QFile::encodeName(door.target).constData(), 0444), 0);
        door.write();
        QTest::qWait(20);
        const QString message = door.refused.isEmpty() ? door.message : door.refused;
        const QStringList texts = Prompt::Script::texts();
        bool named = false;
        for (const QString &text : texts)
            named = named || text.endsWith(message);
        EXPECT_TRUE(named) << "expected: " << message.toStdString()
                           << "\nshown: " << texts.join('|').toStdString();
        EXPECT_TRUE(TempProgram::readAll(door.target) == before) << "the file was replaced";
        EXPECT_EQ(modeOf(door.target), mode_t(0444));
        EXPECT_TRUE(door.kept());
        // The next door's steps may write its own file in the same folder.
        ::chmod(QFile::encodeName(door.target).constData(), 0644);
    }
}

} // namespace
