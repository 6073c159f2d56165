// Every door that writes a file, driven as the user drives it while writes stop short as on a full
// disk: a file-size limit on the process (SIGXFSZ ignored) makes each write past it fail with the
// system's own reason. The old file stays byte for byte, the message names the reason, and no
// window takes the cut file as its own or counts itself saved.

#include "shell/WriteDoors.h"
#include "support/FileSizeLimit.h"

#include <QDir>

#include <csignal>
#include <sys/resource.h>

namespace {

class FullDiskDoorsTest : public WriteDoorsFixture {};

TEST_F(FullDiskDoorsTest, AWriteThatStopsShortKeepsTheOldFileAndNamesTheReason) {
    for (const WriteDoor &door : writeDoors()) {
        SCOPED_TRACE(door.name);
        Prompt::Script::reset();
        door.prepare();
        if (::testing::Test::HasFatalFailure())
            return;
        const QByteArray before = TempProgram::readAll(door.target);
        ASSERT_FALSE(before.isEmpty());
        {
            FileSizeLimit limit(door.limit);
            door.write();
        }
        QTest::qWait(20);
        const QStringList texts = Prompt::Script::texts();
        bool named = false;
        for (const QString &text : texts)
            named = named || text.endsWith(door.message);
        EXPECT_TRUE(named) << "expected: " << door.message.toStdString()
                           << "\nshown: " << texts.join('|').toStdString();
        EXPECT_EQ(TempProgram::readAll(door.target), before);
        EXPECT_TRUE(door.kept());
        // Nothing of the new file is left beside the old one, under any name that carries its name.
        const QFileInfo target(door.target);
        QStringList left = QDir(target.absolutePath())
                               .entryList({"*" + target.fileName() + "*"}, QDir::Files | QDir::Hidden);
        left.removeAll(target.fileName());
        EXPECT_EQ(left, QStringList());
    }
}

} // namespace
