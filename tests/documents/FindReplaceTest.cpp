// Find and replace in the active text window through the dialog: whole word, match case, the
// search continuing after the caret, "End of search.", Replace and Replace All counts.

#include "TextWindowFixture.h"

#include <QCheckBox>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <optional>

namespace {

// Gives each test a fresh text window and a find dialog filled in one call, so every case starts
// from known text and known options.
class FindReplaceTest : public TextWindowFixture {
protected:
    // Clearing ResMustSave after the text is loaded means any later true value comes from what the
    // dialog did, not from setting up the content.
    RES_ShowFile *document(const QString &content) {
        RES_ShowFile *window = newDocument();
        window->RichTextBox1->setPlainText(content);
        window->ResMustSave = false;
        return window;
    }
    // Text1 holds the text to find, Text2 the replacement, Check1 whole word and Check2 match
    // case; an empty replace string leaves Text2 blank.
    RES_FIND *dialog(const QString &find, const QString &replace = QString(), bool wholeWord = false,
                     bool matchCase = false) {
        RES_FIND *d = RES_FIND::showDialog();
        d->Text1->setText(find);
        d->Text2->setText(replace);
        d->Check1->setChecked(wholeWord);
        d->Check2->setChecked(matchCase);
        return d;
    }
};

// In "abc ABC abcd xabc abc" the five hits are 0, 4, 8, 14 and 18. Match case drops 4 ("ABC"),
// whole word drops 8 ("abcd") and 14 ("xabc"), and both together leave 0 and 18.
TEST_F(FindReplaceTest, FindNextWalksTheMatchesThenAnnouncesTheEndOnceAndStartsAgain) {
    struct Case {
        bool wholeWord, matchCase;
        std::vector<int> positions;
    };
    const QString content = "abc ABC abcd xabc abc";
    for (const Case &c : {Case{false, false, {0, 4, 8, 14, 18}}, Case{false, true, {0, 8, 14, 18}},
                          Case{true, false, {0, 4, 18}}, Case{true, true, {0, 18}}}) {
        SCOPED_TRACE(testing::Message() << "whole word " << c.wholeWord << ", match case " << c.matchCase);
        // Each case resets the scripted prompts, so shown() counts only this case's messages.
        Prompt::Script::reset();
        RES_ShowFile *window = document(content);
        RES_FIND *find = dialog("abc", QString(), c.wholeWord, c.matchCase);
        for (int position : c.positions) {
            find->Command1->click();
            EXPECT_EQ(window->FindPos, position);
            EXPECT_EQ(window->RichTextBox1->textCursor().selectionStart(), position);
            EXPECT_EQ(window->RichTextBox1->textCursor().selectedText().toLower(), "abc");
        }
        // No message appears while there are still matches ahead of the search.
        EXPECT_TRUE(Prompt::Script::texts().isEmpty());
        // One click past the last match sets FindPos to -1 and shows "End of search." once,
        // without an icon.
        find->Command1->click();
        EXPECT_EQ(window->FindPos, -1);
        ASSERT_EQ(Prompt::Script::shown().size(), 1);
        EXPECT_EQ(Prompt::Script::shown()[0].text, "End of search.");
        EXPECT_EQ(Prompt::Script::shown()[0].icon, Prompt::NoIcon);
        // The click after the end wraps to the first match, and the prompt count stays at one.
        find->Command1->click();
        EXPECT_EQ(window->FindPos, c.positions.front());
        EXPECT_EQ(Prompt::Script::shown().size(), 1);
        // Searching alone must never mark the document as needing a save.
        EXPECT_FALSE(window->ResMustSave);
        // Scripts a No for any question the close raises, so the loop goes on unattended.
        Prompt::Script::answer(Prompt::No);
        closeWindow(window);
    }
}

// "one" stands at 0, 8 and 16; the search must follow the caret rather than the last FindPos.
TEST_F(FindReplaceTest, TheSearchContinuesFromWhereTheCaretWasMoved) {
    RES_ShowFile *window = document("one two one two one");
    RES_FIND *find = dialog("one");
    find->Command1->click();
    EXPECT_EQ(window->FindPos, 0);
    // The caret moved by a key: the next search starts there.
    QTextCursor cursor = window->RichTextBox1->textCursor();
    cursor.setPosition(9);
    window->RichTextBox1->setTextCursor(cursor);
    // Right moves the caret from 9 to 10, past the "one" at 8, so the next Find Next lands on 16
    // instead of 8.
    QTest::keyClick(window->RichTextBox1, Qt::Key_Right);
    find->Command1->click();
    EXPECT_EQ(window->FindPos, 16);
}

// Worked cases: "aaa" with a→aa gives 3, because inserted text is not searched again. "aaaa aaa"
// with aa→b takes matches left to right without overlap, giving "bb ba" and 3. Whole word treats
// U+00A0 as a separator but not the "CAT" glued to "cat". Case folding also covers accented
// Latin-1 letters.
TEST_F(FindReplaceTest, ReplaceAllCountsAndNeverFindsItsOwnReplacement) {
    struct Case {
        const char *content, *find, *replace;
        bool wholeWord, matchCase;
        const char *result;
        int count;
    };
    for (const Case &c : {Case{"aaa", "a", "aa", false, false, "aaaaaa", 3},
                          Case{"Cat cat CAT concat", "cat", "dog", false, false, "dog dog dog condog", 4},
                          Case{"Cat cat CAT concat", "cat", "dog", true, true, "Cat dog CAT concat", 1},
                          Case{"Cat cat CAT concat", "cat", "", true, false, "   concat", 3},
                          Case{"nothing here", "zzz", "y", false, false, "nothing here", 0},
                          Case{"aaaa aaa", "aa", "b", false, false, "bb ba", 3},
                          Case{"a -b-b", "-b", "-", true, false, "a --", 2},
                          Case{"-a-a", "-a", "", true, false, "", 2},
                          Case{"x -a-a", "-a", "", true, false, "x ", 2},
                          Case{"cat\ncat\xa0" "cat\nCATcat", "cat", "dog", true, false, "dog\ndog\xa0" "dog\nCATcat", 3},
                          Case{"\xe9t\xe9 \xc9T\xc9", "\xe9t\xe9", "summer", false, false, "summer summer", 2}}) {
        SCOPED_TRACE(c.content + std::string(" / ") + c.find);
        Prompt::Script::reset();
        // fromLatin1 turns the \xe9, \xc9 and \xa0 bytes into their Latin-1 characters.
        RES_ShowFile *window = document(QString::fromLatin1(c.content));
        ASSERT_TRUE(settled(window));
        RES_FIND *find = dialog(QString::fromLatin1(c.find), QString::fromLatin1(c.replace), c.wholeWord, c.matchCase);
        find->Command4->click();
        // toRawText keeps paragraph ends as U+2029, so each '\n' of the expected text is mapped to
        // QChar::ParagraphSeparator before comparing.
        EXPECT_EQ(window->RichTextBox1->document()->toRawText(),
                  QString::fromLatin1(c.result).replace('\n', QChar::ParagraphSeparator));
        // Replace All always reports exactly one count message, even when the count is 0.
        EXPECT_EQ(Prompt::Script::texts(),
                  QStringList{QString("In the document, %1 replacement(s) have been made.").arg(c.count)});
        // Only replacements change the document, and one Undo takes them all back.
        EXPECT_EQ(window->ResMustSave, c.count > 0);
        // Undo is tried only when something was replaced; one Rich_Undo must restore the whole
        // original text.
        if (c.count > 0) {
            settled(window);
            window->Rich_Undo();
            EXPECT_EQ(window->RichTextBox1->document()->toRawText(),
                      QString::fromLatin1(c.content).replace('\n', QChar::ParagraphSeparator));
        }
        Prompt::Script::answer(Prompt::No);
        closeWindow(window);
    }
}

// Replace All on a long text takes a while: while it works the pointer is busy and the status area
// says what it does; afterwards both are back as they were.
TEST_F(FindReplaceTest, ReplaceAllShowsThatItIsWorking) {
    QStringList lines;
    for (int i = 0; i < 2000; ++i)
        lines << QStringLiteral("H2 + O2 = 2 OH line %1").arg(i);
    RES_ShowFile *window = document(lines.join('\n'));
    // The status label whose text is watched during and after the replacement.
    QLabel *status = main->statusSlot(2);
    ASSERT_NE(status, nullptr);
    std::optional<Qt::CursorShape> pointer;
    QString said;
    bool shown = false;
    // The handler records the pointer shape, the status text and the status visibility at the
    // first change to the document, while the replacement is still running.
    QObject::connect(window->RichTextBox1->document(), &QTextDocument::contentsChange, window, [&] {
        if (said.isEmpty()) {
            // nullopt stands for having no override cursor at all.
            pointer = QGuiApplication::overrideCursor()
                          ? std::optional(QGuiApplication::overrideCursor()->shape())
                          : std::nullopt;
            said = status->text();
            shown = !status->isHidden();
        }
    });
    RES_FIND *find = dialog("OH", "HO2");
    find->Command4->click();
    EXPECT_EQ(Prompt::Script::texts(), QStringList{"In the document, 2000 replacement(s) have been made."});
    EXPECT_EQ(pointer, std::optional(Qt::WaitCursor));
    EXPECT_EQ(said, "Replacing every 'OH' with 'HO2' in the document...");
    EXPECT_TRUE(shown);
    // Once done, the override cursor is gone and the status shows "Text Document" again.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(status->text(), "Text Document");
    EXPECT_TRUE(text(window).endsWith("H2 + O2 = 2 HO2 line 1999"));
}

// Replacing "x" with "yx" checks that Replace carries on after its own insertion. The x inside
// "yx" is never found again, so three clicks change x1, x2 and x3, and the fourth ends the search.
TEST_F(FindReplaceTest, ReplaceFindsTheNextMatchAndReplacesIt) {
    RES_ShowFile *window = document("x1 x2 x3");
    RES_FIND *find = dialog("x", "yx");
    find->Command3->click();
    EXPECT_EQ(text(window), "yx1 x2 x3");
    // After Replace, the inserted text is left selected.
    EXPECT_EQ(window->RichTextBox1->textCursor().selectedText(), "yx");
    find->Command3->click();
    EXPECT_EQ(text(window), "yx1 yx2 x3");
    find->Command3->click();
    find->Command3->click();
    EXPECT_EQ(text(window), "yx1 yx2 yx3");
    // Only the fourth click produces a message.
    EXPECT_EQ(Prompt::Script::texts(), QStringList{"End of search."});
}

// The first Find Next proves the dialog works. Once Text1 is cleared, Replace (Command3), Replace
// All (Command4) and Find Next (Command1) change nothing and show nothing.
TEST_F(FindReplaceTest, AnEmptyFindBoxChangesNothing) {
    RES_ShowFile *window = document("keep this text");
    RES_FIND *find = dialog("keep", "lose");
    find->Command1->click();
    EXPECT_EQ(window->FindPos, 0);
    find->Text1->clear();
    find->Command3->click();
    find->Command4->click();
    find->Command1->click();
    EXPECT_EQ(text(window), "keep this text");
    EXPECT_FALSE(window->ResMustSave);
    EXPECT_TRUE(Prompt::Script::texts().isEmpty());
}

// Characters 5 to 9 are selected ("this"), so opening the dialog copies them into the find box and
// selects them there.
TEST_F(FindReplaceTest, TheDialogTakesTheSelectionAndFollowsTheActiveWindowsMode) {
    RES_ShowFile *plain = document("pick this word");
    QTextCursor cursor = plain->RichTextBox1->textCursor();
    cursor.setPosition(5);
    cursor.setPosition(9, QTextCursor::KeepAnchor);
    plain->RichTextBox1->setTextCursor(cursor);
    RES_FIND *find = RES_FIND::showDialog();
    EXPECT_EQ(find->windowTitle(), "Find");
    EXPECT_EQ(find->Text1->text(), "this");
    EXPECT_EQ(find->Text1->selectedText(), "this");
    EXPECT_TRUE(find->Command3->isEnabled());

    // A file starting with the "!$QUORVEL SOLVER" line opens as a solver file. While it is active,
    // the replace controls are disabled and only Find Next stays enabled.
    TempProgram::writeAll(file("run.txt"), "!$QUORVEL SOLVER\r\nthis\r\n");
    RES_ShowFile *solver = open(file("run.txt"));
    ASSERT_TRUE(solver->IsSolFile);
    for (QWidget *control : {static_cast<QWidget *>(find->Command3), static_cast<QWidget *>(find->Command4),
                             static_cast<QWidget *>(find->Text2), static_cast<QWidget *>(find->Label2)})
        EXPECT_FALSE(control->isEnabled());
    EXPECT_TRUE(find->Command1->isEnabled());

    // Making the plain window active again re-enables Replace and Replace All.
    plain->showAndActivate();
    EXPECT_TRUE(find->Command3->isEnabled());
    EXPECT_TRUE(find->Command4->isEnabled());
}

// The dialog opened over a selection of several lines takes all of it, and Find Next, Replace and
// Replace All find it where it stands, line ends and all.
TEST_F(FindReplaceTest, ASelectionOverALineEndIsFoundAgain) {
    // Selecting 0 to 10 covers "alpha", the line end and "beta". Ignoring case, the same text also
    // starts at 17 ("Alpha\nBeta"), while "alpha beta" at the end does not match because a blank
    // stands where the line end should be.
    const QString content = "alpha\nbeta gamma\nAlpha\nBeta\nalpha beta";
    struct Case {
        bool matchCase;
        std::vector<int> positions;
    };
    for (const Case &c : {Case{false, {0, 17}}, Case{true, {0}}}) {
        SCOPED_TRACE(testing::Message() << "match case " << c.matchCase);
        Prompt::Script::reset();
        RES_ShowFile *window = document(content);
        QTextCursor cursor = window->RichTextBox1->textCursor();
        cursor.setPosition(0);
        cursor.setPosition(10, QTextCursor::KeepAnchor);
        window->RichTextBox1->setTextCursor(cursor);
        RES_FIND *find = RES_FIND::showDialog();
        // In the find box the line end shows as '\n', while the editor's selection holds U+2029.
        EXPECT_EQ(find->Text1->text(), "alpha\nbeta");
        find->Check2->setChecked(c.matchCase);
        for (const int position : c.positions) {
            find->Command1->click();
            EXPECT_EQ(window->FindPos, position);
            EXPECT_EQ(window->RichTextBox1->textCursor().selectedText().toLower(),
                      QString("alpha") + QChar(QChar::ParagraphSeparator) + "beta");
        }
        EXPECT_TRUE(Prompt::Script::texts().isEmpty());
        find->Command1->click();
        EXPECT_EQ(Prompt::Script::texts(), QStringList{"End of search."});

        // Replace after "End of search." starts again from the top and replaces the match at 0.
        find->Text2->setText("one");
        find->Command3->click();
        EXPECT_EQ(text(window), "one gamma\nAlpha\nBeta\nalpha beta");
        // After that replacement, only "Alpha\nBeta" is left, and it matches only when case is
        // ignored. The count is therefore 1, or 0 with match case.
        find->Command4->click();
        EXPECT_EQ(text(window), c.matchCase ? "one gamma\nAlpha\nBeta\nalpha beta" : "one gamma\none\nalpha beta");
        EXPECT_EQ(Prompt::Script::texts().last(),
                  QString("In the document, %1 replacement(s) have been made.").arg(c.matchCase ? 0 : 1));
        Prompt::Script::answer(Prompt::No);
        closeWindow(window);
    }
}

} // namespace

namespace {

// The find dialog and the text toolbar serve the text windows; closing the last of them, however it
// closes, takes both away, while another text window keeps them.
TEST_F(FindReplaceTest, TheDialogAndTheToolbarGoWithTheLastTextWindow) {
    // Three ways of closing the last text window: unchanged, edited with No to the question, and a
    // solver file.
    struct Case {
        const char *name;
        bool edited;     // answered No to the close question
        bool solverFile; // closes without a question
    };
    for (const Case &c : {Case{"unchanged", false, false}, Case{"edited, not saved", true, false},
                          Case{"solver file", false, true}}) {
        SCOPED_TRACE(c.name);
        Prompt::Script::reset();
        RES_ShowFile *first = document("one two");
        RES_ShowFile *last = nullptr;
        if (c.solverFile) {
            TempProgram::writeAll(file("run.txt"), "!$QUORVEL SOLVER\r\ntwo\r\n");
            last = open(file("run.txt"));
        } else {
            last = document("two three");
        }
        ASSERT_NE(last, nullptr);
        // The typed "x" makes the window changed, so closing it asks a question, which gets the
        // scripted No.
        if (c.edited)
            QTest::keyClicks(last->RichTextBox1, "x");
        dialog("two", "2");
        // Closing the first window leaves one text window, so both the dialog and Toolbar5 must
        // stay.
        ASSERT_TRUE(closeWindow(first));
        EXPECT_NE(RES_FIND::instance(), nullptr);
        EXPECT_FALSE(main->Toolbar5->isHidden());

        Prompt::Script::answer(Prompt::No);
        ASSERT_TRUE(closeWindow(last));
        // After the last text window closes, the dialog instance is null, the toolbar is hidden
        // and no text window remains.
        EXPECT_EQ(RES_FIND::instance(), nullptr);
        EXPECT_TRUE(main->Toolbar5->isHidden());
        EXPECT_TRUE(textWindows().isEmpty());
    }
}

} // namespace
