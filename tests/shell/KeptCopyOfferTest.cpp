// File > Open of a text and of a chart whose last save was cut off: the question names the kept
// copy of the earlier content; Yes puts it back and opens it, No opens the file as it is, keeps the
// copy and does not ask again before the next save, and a copy that cannot be put back is named
// with the reason and opens nothing.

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

    // A save of path in place (the file has a second name) that the disk stops once the copy of
    // the old bytes is made, and which leaves cut bytes behind: the copy of the old bytes is kept.
    void cutOff(const QString &path, const QByteArray &cut) {
        const QByteArray other = QFile::encodeName(path + QStringLiteral(".other"));
        ASSERT_EQ(::link(QFile::encodeName(path).constData(), other.constData()), 0);
        bool failing = false;
        CheckedWrite::setFailureHook([&failing](const char *step) {
            failing = failing || std::strcmp(step, "fallocate") == 0;
            return failing ? EIO : 0;
        });
        EXPECT_FALSE(CheckedWrite::replace(path, QByteArray(4096, 'n')).isEmpty());
        CheckedWrite::setFailureHook(nullptr);
        ::unlink(other.constData());
        ASSERT_FALSE(CheckedWrite::keptCopyOf(path).isNull());
        TempProgram::writeAll(path, cut);
    }

    static QString question(const QString &path, const QString &copy) {
        return "The last save of '" + path + "' was cut off. Its earlier content is kept in '" + copy +
               "'.\r\n\r\nDo you want to put the earlier content back?";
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
    const QByteArray cut = "cut sh";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        if (c.path != chartPath)
            TempProgram::writeAll(c.path, c.old);
        cutOff(c.path, cut);
        if (::testing::Test::HasFatalFailure())
            return;
        const QString copy = CheckedWrite::keptCopyOf(c.path).copyPath;
        if (c.readOnly) {
            ASSERT_EQ(::chmod(QFile::encodeName(c.path).constData(), 0444), 0);
        }
        const qsizetype windows = MainWindowServices::documentWindows<RES_ShowFile>().size() +
                                  MainWindowServices::documentWindows<PLOT>().size();
        Prompt::Script::reset();
        Prompt::Script::answer(c.answer);
        MainWindowServices::instance()->openDocument(c.path);
        QTest::qWait(20);
        const QStringList texts = Prompt::Script::texts();
        ASSERT_FALSE(texts.isEmpty());
        EXPECT_EQ(texts.first(), question(c.path, copy));
        const qsizetype opened = MainWindowServices::documentWindows<RES_ShowFile>().size() +
                                 MainWindowServices::documentWindows<PLOT>().size() - windows;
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

} // namespace
