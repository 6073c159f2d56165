// File > Open of a text and of a chart whose last save was cut off: the question names the kept
// copy of the earlier content; Yes puts it back and opens it, No opens the file as it is, keeps the
// copy until the next save and does not ask again, and a copy that cannot be put back is named
// with the reason and opens nothing. A file changed after the cut save is named so.

#include "shell/DoorFixture.h"

#include "common/frame/MainWindowServices.h"
#include "common/text/CheckedWrite.h"

#include <QDir>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class KeptCopyOfferTest : public DoorFixture {
protected:
    void SetUp() override {
        DoorFixture::SetUp();
        const QString kept = program->file("kept copies");
        ASSERT_TRUE(QDir().mkpath(kept));
        CheckedWrite::setKeptCopyFolder(kept);
    }
    void TearDown() override {
        CheckedWrite::setFailureHook(nullptr);
        DoorFixture::TearDown();
    }

    // A save of path in place (the file has a second name) that the disk stops once the new bytes
    // went over the start of the old ones, and which cannot put the old ones back: the copy of the
    // old bytes is kept and the file left cut. Returns the bytes it left.
    QByteArray cutOff(const QString &path) {
        const QByteArray old = TempProgram::readAll(path);
        const QByteArray other = QFile::encodeName(path + QStringLiteral(".other"));
        EXPECT_EQ(::link(QFile::encodeName(path).constData(), other.constData()), 0);
        bool failing = false;
        CheckedWrite::setFailureHook([&failing](const char *step) {
            failing = failing || std::strcmp(step, "ftruncate") == 0;
            return failing ? EIO : 0;
        });
        EXPECT_FALSE(CheckedWrite::replace(path, QByteArray(int(old.size() / 2), 'n')).isEmpty());
        CheckedWrite::setFailureHook(nullptr);
        ::unlink(other.constData());
        EXPECT_FALSE(CheckedWrite::keptCopyOf(path).isNull());
        const QByteArray cut = TempProgram::readAll(path);
        EXPECT_EQ(cut, QByteArray(int(old.size() / 2), 'n') + old.mid(old.size() / 2));
        return cut;
    }

    static QString noWords() {
        return "\r\n\r\nNo keeps the file as it is and does not ask again; the copy stays until the file is saved.";
    }

    static QString question(const QString &path, const QString &copy) {
        return "The last save of '" + path + "' was cut off. Its earlier content is kept in '" + copy +
               "'.\r\n\r\nDo you want to put the earlier content back?" + noWords();
    }

    static QString date(const QDateTime &time) { return time.toLocalTime().toString("yyyy-MM-dd HH:mm:ss"); }

    static qsizetype openWindows() {
        return MainWindowServices::documentWindows<RES_ShowFile>().size() +
               MainWindowServices::documentWindows<PLOT>().size();
    }
};

TEST_F(KeptCopyOfferTest, OpenNamesTheKeptCopyAndPutsItBackOnYes) {
    // A chart file as the chart window saves it.
    const QString chartPath = program->file("saved.pg");
    Prompt::Script::file(chartPath);
    bool cancelled = false;
    ASSERT_TRUE(chart()->SaveGraphTT(cancelled));
    const QByteArray chartBytes = TempProgram::readAll(chartPath);

    struct Case {
        const char *label;
        QString path;
        QByteArray old;
        int answer;
        bool readOnly;
    };
    const Case cases[] = {
        {"a text, Yes", program->file("yes.txt"), "the earlier text\r\n", Prompt::Yes, false},
        {"a text, No", program->file("no.txt"), "the earlier text\r\n", Prompt::No, false},
        {"a read-only text, Yes", program->file("locked.txt"), "the earlier text\r\n", Prompt::Yes, true},
        {"a chart, Yes", chartPath, chartBytes, Prompt::Yes, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        if (c.path != chartPath)
            TempProgram::writeAll(c.path, c.old);
        const QByteArray cut = cutOff(c.path);
        if (::testing::Test::HasFatalFailure())
            return;
        const QString copy = CheckedWrite::keptCopyOf(c.path).copyPath;
        if (c.readOnly) {
            ASSERT_EQ(::chmod(QFile::encodeName(c.path).constData(), 0444), 0);
        }
        const qsizetype windows = openWindows();
        Prompt::Script::reset();
        Prompt::Script::answer(c.answer);
        MainWindowServices::instance()->openDocument(c.path);
        QTest::qWait(20);
        const QStringList texts = Prompt::Script::texts();
        ASSERT_FALSE(texts.isEmpty());
        EXPECT_EQ(texts.first(), question(c.path, copy));
        const qsizetype opened = openWindows() - windows;
        if (c.readOnly) {
            EXPECT_TRUE(texts.contains("File '" + c.path +
                                       "' cannot be opened: the earlier content kept in '" + copy +
                                       "' cannot be put back: Permission denied."))
                << texts.join('|').toStdString();
            EXPECT_EQ(opened, 0);
            EXPECT_EQ(TempProgram::readAll(c.path), cut);
            EXPECT_EQ(TempProgram::readAll(copy), c.old);
            continue;
        }
        EXPECT_EQ(opened, c.answer == Prompt::Yes ? 1 : c.path == chartPath ? 0 : 1);
        if (c.answer == Prompt::Yes) {
            EXPECT_EQ(TempProgram::readAll(c.path), c.old);
            EXPECT_FALSE(QFile::exists(copy));
            continue;
        }
        // No: the file as it is, and the copy until a save replaces the file; not asked again.
        EXPECT_EQ(TempProgram::readAll(c.path), cut);
        EXPECT_EQ(TempProgram::readAll(copy), c.old);
        RES_ShowFile *window = MainWindowServices::documentWindows<RES_ShowFile>().last();
        QTest::keyClicks(window->RichTextBox1, "x");
        Prompt::Script::reset();
        window->item("SAVERES")->trigger();
        QTest::qWait(20);
        for (const QString &text : Prompt::Script::texts())
            EXPECT_FALSE(text.startsWith("The last save of")) << text.toStdString();
        EXPECT_TRUE(CheckedWrite::keptCopyOf(c.path).isNull());
        EXPECT_FALSE(QFile::exists(copy));
        window->ResMustSave = false;
    }
}

// A file changed after its last save was cut off (another file renamed over it, moved away and
// made anew, written again later or at once) is named so at File > Open, with both dates, and No is the
// default: the file opens as it is and is not asked about again. Yes puts the earlier content back
// over it.
TEST_F(KeptCopyOfferTest, AFileChangedAfterTheCutSaveIsNamedSoAndNoIsTheDefault) {
    const auto putOver = [](const QString &path, const QByteArray &bytes) {
        const QString made = path + QStringLiteral(".made");
        TempProgram::writeAll(made, bytes);
        ASSERT_EQ(::rename(QFile::encodeName(made).constData(), QFile::encodeName(path).constData()), 0);
    };
    const auto writeLater = [](const QString &path) {
        TempProgram::writeAll(path, "a later text\r\n");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(3600), QFileDevice::FileModificationTime));
    };
    struct Case {
        const char *label;
        std::function<void(const QString &path)> change;
        QString since;
        int answer;
    };
    const QString anotherFile = QStringLiteral("another file has been put at its name since, last changed on %1.");
    const QString writtenAgain = QStringLiteral("the file has been written again since, last on %1.");
    const Case cases[] = {
        {"a new file renamed over it", [&](const QString &path) { putOver(path, "another program's text\r\n"); },
         anotherFile, 0},
        {"moved away and a new file made at its name",
         [](const QString &path) {
             ASSERT_TRUE(QFile::rename(path, path + QStringLiteral(".moved")));
             TempProgram::writeAll(path, "a new text\r\n");
         },
         anotherFile, 0},
        {"written in place an hour later",
         writeLater,
         writtenAgain, 0},
        {"written in place by another program right after the cut",
         [](const QString &path) { TempProgram::writeAll(path, "another program's text\r\n"); }, writtenAgain, 0},
        {"written in place an hour later, Yes",
         writeLater,
         writtenAgain, Prompt::Yes},
    };
    const QByteArray earlier = "the earlier text\r\n";
    int number = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const QString path = program->file(QStringLiteral("changed %1.txt").arg(++number));
        TempProgram::writeAll(path, earlier);
        cutOff(path);
        c.change(path);
        if (::testing::Test::HasFatalFailure())
            return;
        const CheckedWrite::KeptCopy copy = CheckedWrite::keptCopyOf(path);
        ASSERT_FALSE(copy.isNull());
        const QByteArray now = TempProgram::readAll(path);
        const qsizetype windows = openWindows();
        Prompt::Script::reset();
        if (c.answer != 0)
            Prompt::Script::answer(c.answer);
        MainWindowServices::instance()->openDocument(path);
        QTest::qWait(20);
        ASSERT_FALSE(Prompt::Script::shown().isEmpty());
        const Prompt::Shown asked = Prompt::Script::shown().first();
        EXPECT_EQ(asked.text, "The last save of '" + path + "' was cut off on " + date(copy.saveBegan) + ", and " +
                                  c.since.arg(date(copy.modified)) +
                                  " The content it had before that save is kept in '" + copy.copyPath +
                                  "'.\r\n\r\nDo you want to put that earlier content back in place of the file as "
                                  "it is now?" +
                                  noWords());
        EXPECT_EQ(asked.buttons, Prompt::YesNo | Prompt::DefaultButton2);
        EXPECT_EQ(openWindows() - windows, 1);
        if (c.answer == Prompt::Yes) {
            EXPECT_EQ(TempProgram::readAll(path), earlier);
            EXPECT_FALSE(QFile::exists(copy.copyPath));
            continue;
        }
        EXPECT_EQ(Prompt::Script::unanswered(), 1);
        EXPECT_EQ(TempProgram::readAll(path), now);
        EXPECT_EQ(TempProgram::readAll(copy.copyPath), earlier);
        EXPECT_TRUE(CheckedWrite::keptCopyOf(path).left);
    }
}

} // namespace
