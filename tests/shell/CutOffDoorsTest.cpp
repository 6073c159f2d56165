// Every door that writes a file, over a file with a second name, which the write keeps by writing
// the file in place: a write cut off at any of its steps (the checked write's failure hook makes
// the n-th step fail, once or, as a disk that went away, with every step after it) leaves the old
// bytes whole, in the file or in the kept copy its message names, and the next save of the file
// asks nothing about the copy: its whole write supersedes it.

#include "shell/WriteDoors.h"

#include <QDir>
#include <QSet>

#include <cerrno>

namespace {

// More steps than any door's write takes; the test checks that none takes more.
constexpr int MaxSteps = 40;

const QString IoError = QString::fromStdString(std::generic_category().message(EIO));

class CutOffDoorsTest : public WriteDoorsFixture,
                        public ::testing::WithParamInterface<std::tuple<int, bool>> {
protected:
    void SetUp() override {
        WriteDoorsFixture::SetUp();
        keptFolder = program->file("kept copies");
        ASSERT_TRUE(QDir().mkpath(keptFolder));
        CheckedWrite::setKeptCopyFolder(keptFolder);
    }
    void TearDown() override {
        CheckedWrite::setFailureHook(nullptr);
        WriteDoorsFixture::TearDown();
    }
    QString keptFolder;
};

// The bytes of path, or nothing when it is gone (a scratch file the program removed once shown).
QByteArray contentOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_P(CutOffDoorsTest, AWriteCutOffAtAnyStepKeepsTheOldBytesAndTheNextSaveSupersedesThem) {
    const auto [failing, lasting] = GetParam();
    QSet<QString> failedSteps;
    for (const WriteDoor &door : writeDoors()) {
        SCOPED_TRACE(door.name);
        Prompt::Script::reset();
        door.prepare();
        if (::testing::Test::HasFatalFailure())
            return;
        const QString other = door.target + QStringLiteral(".other");
        QFile::remove(other);
        ASSERT_EQ(::link(QFile::encodeName(door.target).constData(), QFile::encodeName(other).constData()),
                  0);
        const QByteArray before = contentOf(door.target);
        int steps = 0;
        CheckedWrite::setFailureHook([&steps, &failedSteps, failing, lasting](const char *name) {
            const int step = steps++;
            if (step == failing)
                failedSteps.insert(QString::fromLatin1(name));
            return step == failing || (lasting && step > failing) ? EIO : 0;
        });
        door.write();
        CheckedWrite::setFailureHook(nullptr);
        QTest::qWait(20);
        EXPECT_LE(steps, MaxSteps);
        if (steps <= failing) {
            // The write took fewer steps than the one that fails: it is whole.
            if (!door.scratch) {
                EXPECT_NE(contentOf(door.target), before);
            }
            QFile::remove(other);
            continue;
        }
        const CheckedWrite::KeptCopy copy = CheckedWrite::keptCopyOf(door.target);
        const QByteArray after = contentOf(door.target);
        const QStringList texts = Prompt::Script::texts();
        const auto shown = [&texts](const QString &part) {
            for (const QString &text : texts)
                if (text.contains(part))
                    return true;
            return false;
        };
        // A failure the door saw is named, with the copy that holds the old bytes where it left one;
        // the old bytes are whole in the file or in that copy, and the window is not counted saved.
        // A door that writes its file more than once (the mechanism document: its head, then its
        // reactions; the THERMO path again) may leave it whole with what an earlier write put there. A copy
        // the write could not remove after the new content was in place is left without a failure; the next
        // save offers it all the same. The mechanism document's reactions are written over its head: the old
        // bytes of that write are the head the door wrote first.
        const bool keptOld = !copy.isNull() && (contentOf(copy.copyPath) == before ||
                                                (door.scratch && !contentOf(copy.copyPath).isEmpty()));
        bool wholeNew = false;
        if (shown(IoError)) {
            wholeNew = after != before && copy.isNull();
            EXPECT_TRUE(after == before || wholeNew || keptOld)
                << "step " << failing << ": neither the file nor a kept copy holds the old bytes";
            if (after == before) {
                EXPECT_TRUE(door.kept());
            }
            // A copy an earlier write of the door left whole, where its removal failed, holds
            // nothing the file lacks: the next open removes it without a word.
            if (!copy.isNull() && copy.state != CheckedWrite::KeptCopy::State::Whole) {
                EXPECT_TRUE(shown(copy.copyPath))
                    << "step " << failing << ", shown: " << texts.join('|').toStdString();
            }
        }
        if (!copy.isNull()) {
            EXPECT_TRUE(keptOld) << "the kept copy is not the old bytes";
        }
        // A scratch file the program showed whole is removed; its other name is left.
        if (QFile::exists(door.target)) {
            EXPECT_TRUE(contentOf(other) == after) << "the second name is another file now";
        }

        // The next save does not offer to put back what it writes over anyway (a door whose steps
        // open the file asks there); its whole write removes the copy.
        Prompt::Script::reset();
        door.prepare();
        if (::testing::Test::HasFatalFailure())
            return;
        const qsizetype shownBefore = Prompt::Script::texts().size();
        door.write();
        QTest::qWait(20);
        if (!door.readsFirst) {
            for (const QString &text : Prompt::Script::texts().mid(shownBefore)) {
                EXPECT_FALSE(text.startsWith("The last save of")) << text.toStdString();
            }
        }
        if (!copy.isNull()) {
            EXPECT_FALSE(QFile::exists(copy.copyPath));
        }
        EXPECT_TRUE(CheckedWrite::keptCopyOf(door.target).isNull());
        if (!door.scratch) {
            EXPECT_NE(contentOf(door.target), before) << Prompt::Script::texts().join('|').toStdString();
        }
        // A scratch file's content names the time it was made.
        if (wholeNew && !door.scratch) {
            EXPECT_TRUE(contentOf(door.target) == after) << "step " << failing << ": the file was left cut";
        }
        QFile::remove(other);
    }
    // Nothing is left in the kept copies' folder, but where the system would not remove a file.
    if (!failedSteps.contains(QStringLiteral("copy-unlink")) &&
        !failedSteps.contains(QStringLiteral("side-unlink"))) {
        EXPECT_EQ(QDir(keptFolder).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryStep, CutOffDoorsTest,
                         ::testing::Combine(::testing::Range(0, MaxSteps), ::testing::Bool()));

} // namespace
