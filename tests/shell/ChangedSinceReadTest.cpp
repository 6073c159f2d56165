// A text or chart file that changed after a window read it, because another window saved it or
// another program wrote it: the window's Save asks before it replaces the file. No keeps the other
// writer's bytes and the window unsaved; Yes replaces them, and the next Save asks nothing.

#include "shell/WriteDoors.h"

namespace {

class ChangedSinceReadTest : public WriteDoorsFixture {
protected:
    PLOT *openChart(const QString &path) {
        const QList<PLOT *> before = PLOT::openWindows();
        MainWindowServices::instance()->openDocument(path);
        for (PLOT *window : PLOT::openWindows())
            if (!before.contains(window))
                return window;
        return nullptr;
    }
};

// One kind of window: how it opens its file, how the user changes and saves it, and whether it
// still counts itself unsaved.
struct Kind {
    const char *name;
    std::function<QWidget *(const QString &)> open;
    std::function<void(QWidget *, const QString &)> edit;
    std::function<void(QWidget *)> save;
    std::function<bool(QWidget *)> unsaved;
    std::function<void(QWidget *)> discard; // the window closes without its question
};

TEST_F(ChangedSinceReadTest, ASaveOverAFileChangedSinceItWasReadAsksFirst) {
    const QString textPath = program->file("shared.txt");
    const QString chartPath = program->file("shared.pg");
    TempProgram::writeAll(textPath, "as read\r\n");
    Prompt::Script::file(chartPath);
    bool cancelled = false;
    ASSERT_TRUE(chart()->SaveGraphTT(cancelled));
    const QHash<QString, QByteArray> asFirstWritten = {{textPath, TempProgram::readAll(textPath)},
                                                       {chartPath, TempProgram::readAll(chartPath)}};

    const QList<Kind> kinds = {
        {"text", [this](const QString &path) -> QWidget * { return openText(path); },
         [](QWidget *w, const QString &words) {
             auto *window = static_cast<RES_ShowFile *>(w);
             window->RichTextBox1->setPlainText(words);
             window->ResMustSave = true;
         },
         [](QWidget *w) { static_cast<RES_ShowFile *>(w)->item("SAVERES")->trigger(); },
         [](QWidget *w) { return static_cast<RES_ShowFile *>(w)->ResMustSave; },
         [](QWidget *w) { static_cast<RES_ShowFile *>(w)->ResMustSave = false; }},
        {"chart", [this](const QString &path) -> QWidget * { return openChart(path); },
         [](QWidget *w, const QString &words) {
             auto *window = static_cast<PLOT *>(w);
             window->Pesgoa1->model().MainTitle = words;
             window->MustSaveFlag = true;
         },
         [](QWidget *w) { static_cast<PLOT *>(w)->item("SAVEGRAPH")->trigger(); },
         [](QWidget *w) { return static_cast<PLOT *>(w)->MustSaveFlag; },
         [](QWidget *w) { static_cast<PLOT *>(w)->MustSaveFlag = false; }},
    };
    enum Writer { AnotherWindow, AnotherProgram };
    for (const Kind &kind : kinds)
        for (Writer writer : {AnotherWindow, AnotherProgram})
            for (int answer : {Prompt::No, Prompt::Yes}) {
                const QString path = kind.name == std::string("text") ? textPath : chartPath;
                SCOPED_TRACE(std::string(kind.name) +
                             (writer == AnotherWindow ? ", another window" : ", another program") +
                             (answer == Prompt::Yes ? ", Yes" : ", No"));
                TempProgram::writeAll(path, asFirstWritten[path]);
                QWidget *first = kind.open(path);
                QWidget *second = kind.open(path);
                ASSERT_NE(first, nullptr);
                ASSERT_NE(second, nullptr);
                ASSERT_NE(first, second);

                Prompt::Script::reset();
                if (writer == AnotherWindow) {
                    kind.edit(first, "saved by the first window");
                    kind.save(first);
                    ASSERT_FALSE(kind.unsaved(first));
                    EXPECT_TRUE(Prompt::Script::shown().isEmpty())
                        << "the first window's file is as it read it";
                } else {
                    // Another program writes the file anew, its content as before but one line end more.
                    TempProgram::writeAll(path, TempProgram::readAll(path) + "\r\n");
                }
                const QByteArray other = TempProgram::readAll(path);

                kind.edit(second, "saved by the second window");
                Prompt::Script::reset();
                Prompt::Script::answer(answer);
                kind.save(second);
                ASSERT_EQ(Prompt::Script::shown().size(), 1);
                const Prompt::Shown question = Prompt::Script::shown().first();
                EXPECT_TRUE(question.text.contains(path)) << question.text.toStdString();
                EXPECT_EQ(question.buttons, Prompt::YesNo);
                EXPECT_EQ(question.icon, Prompt::Question);
                if (answer == Prompt::No) {
                    EXPECT_EQ(TempProgram::readAll(path), other);
                    EXPECT_TRUE(kind.unsaved(second));
                } else {
                    EXPECT_NE(TempProgram::readAll(path), other);
                    EXPECT_TRUE(TempProgram::readAll(path).contains("saved by the second window"));
                    EXPECT_FALSE(kind.unsaved(second));
                    // Its own save is what the window read last: the next Save asks nothing.
                    kind.edit(second, "saved again");
                    Prompt::Script::reset();
                    kind.save(second);
                    EXPECT_TRUE(Prompt::Script::shown().isEmpty());
                    EXPECT_TRUE(TempProgram::readAll(path).contains("saved again"));
                }
                kind.discard(first);
                kind.discard(second);
                closeOtherWindows();
                chartWindow = nullptr;
                textWindow = nullptr;
            }
}

} // namespace
