// Snapshot undo and redo of the text window: a burst of typing is one step, at most 20 steps
// back, a new edit drops the redo steps, Ctrl+Z and Ctrl+Y, and the toolbar buttons.

#include "TextWindowFixture.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// An empty subclass giving the undo tests their own suite name over TextWindowFixture.
class UndoTest : public TextWindowFixture {};

// One step of a sequence: type a burst, or press undo or redo (toolbar), and the text after it.
struct Step {
    // The text field is used only by Type steps; Undo and Redo steps carry "".
    enum Kind { Type, Undo, Redo } kind;
    const char *text;     // typed text (Type)
    const char *expected; // the document afterwards
};

struct Sequence {
    const char *name;
    std::vector<Step> steps;
};

// For example, in "a new edit drops the redo steps", typing "c" after undoing to "a" discards
// "ab". The redo then leaves "ac", and two undos go back through "a" to "".
TEST_F(UndoTest, EditSequencesGiveTheExpectedTextAfterEachUndoAndRedo) {
    const std::vector<Sequence> sequences = {
        {"one burst is one step",
         {{Step::Type, "hello", "hello"},
          {Step::Undo, "", ""},
          {Step::Undo, "", ""},
          {Step::Redo, "", "hello"}}},
        {"steps back and forth",
         {{Step::Type, "one", "one"},
          {Step::Type, " two", "one two"},
          {Step::Type, " three", "one two three"},
          {Step::Undo, "", "one two"},
          {Step::Undo, "", "one"},
          {Step::Redo, "", "one two"},
          {Step::Redo, "", "one two three"},
          {Step::Redo, "", "one two three"}}},
        {"a new edit drops the redo steps",
         {{Step::Type, "a", "a"},
          {Step::Type, "b", "ab"},
          {Step::Undo, "", "a"},
          {Step::Type, "c", "ac"},
          {Step::Redo, "", "ac"},
          {Step::Undo, "", "a"},
          {Step::Undo, "", ""}}},
    };
    for (const Sequence &sequence : sequences) {
        SCOPED_TRACE(sequence.name);
        // Each sequence gets a new document. Waiting for the timer first makes the empty text the
        // starting state, with nothing to undo.
        RES_ShowFile *window = newDocument();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(settled(window));
        EXPECT_FALSE(window->Undo->canUndo());
        int index = 0;
        for (const Step &step : sequence.steps) {
            SCOPED_TRACE(index++);
            if (step.kind == Step::Type) {
                // The caret is moved to the end before typing, so each burst appends even when an
                // undo has restored the caret elsewhere.
                QTextCursor end = window->RichTextBox1->textCursor();
                end.movePosition(QTextCursor::End);
                window->RichTextBox1->setTextCursor(end);
                type(window, QString::fromLatin1(step.text));
            } else {
                button(step.kind == Step::Undo ? "RICH_UNDO" : "RICH_REDO")->trigger();
                // Waits for the undo timer after the button, so the next step starts with no
                // snapshot pending.
                settled(window);
            }
            EXPECT_EQ(text(window), QString::fromLatin1(step.expected));
            // After every step, the two toolbar buttons must mirror what the undo list can do.
            EXPECT_EQ(button("RICH_UNDO")->isEnabled(), window->Undo->canUndo());
            EXPECT_EQ(button("RICH_REDO")->isEnabled(), window->Undo->canRedo());
        }
        Prompt::Script::answer(Prompt::No);
        closeWindow(window);
    }
}

// Keys pressed one after another faster than the snapshot interval: a letter typed just before
// Ctrl+Z or Ctrl+Y is a step of its own, and none is lost.
TEST_F(UndoTest, ALetterTypedJustBeforeCtrlZOrCtrlYIsAStepOfItsOwn) {
    // Each key is clicked with no wait between, faster than the snapshot interval, and the text is
    // checked after every key.
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char *expected;
    };
    struct Case {
        const char *name;
        std::vector<Key> keys; // after "one" and " two" have been typed and settled
    };
    // The flags are wrapped in Qt::KeyboardModifiers so both fields in the brace lists have the
    // same type.
    const auto ctrl = Qt::KeyboardModifiers(Qt::ControlModifier);
    const auto none = Qt::KeyboardModifiers();
    const std::vector<Case> cases = {
        {"a letter undone at once",
         {{Qt::Key_X, none, "one twox"},
          {Qt::Key_Z, ctrl, "one two"},
          {Qt::Key_Y, ctrl, "one twox"},
          {Qt::Key_Z, ctrl, "one two"},
          {Qt::Key_Z, ctrl, "one"},
          {Qt::Key_Y, ctrl, "one two"},
          {Qt::Key_Y, ctrl, "one twox"}}},
        {"a letter typed after an undo is not redone away",
         {{Qt::Key_Z, ctrl, "one"},
          {Qt::Key_C, none, "onec"},
          {Qt::Key_Y, ctrl, "onec"},
          {Qt::Key_Z, ctrl, "one"},
          {Qt::Key_Y, ctrl, "onec"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RES_ShowFile *window = newDocument();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(settled(window));
        // Each call waits for its snapshot, so "one" and " two" are two steps before the cases'
        // keys start.
        type(window, "one");
        type(window, " two");
        int index = 0;
        for (const Key &key : c.keys) {
            SCOPED_TRACE(index++);
            QTest::keyClick(window->RichTextBox1, key.key, key.modifiers);
            EXPECT_EQ(text(window), QString::fromLatin1(key.expected));
        }
        Prompt::Script::answer(Prompt::No);
        closeWindow(window);
    }
}

// Undo and Redo of a Replace All over a long text bring back the caret where it was, and the view
// shows it.
TEST_F(UndoTest, UndoAndRedoOfReplaceAllKeepTheCaretInView) {
    RES_ShowFile *window = newDocument();
    ASSERT_NE(window, nullptr);
    QStringList lines;
    // 3000 lines, each containing "OH" once, so Replace All reports 3000 replacements.
    for (int i = 1; i <= 3000; ++i)
        lines << QStringLiteral("%1  H + O2 <=> OH + O     3.547E+15  -0.406  1.6599E+04").arg(i);
    QTextEdit *box = window->RichTextBox1;
    box->setPlainText(lines.join(QLatin1Char('\n')));
    ASSERT_TRUE(settled(window));
    QTextCursor caret(box->document()->findBlockByNumber(1499));
    caret.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 3);
    box->setTextCursor(caret);
    box->ensureCursorVisible();
    const int position = box->textCursor().position();
    // The caret counts as in view when the centre of its rectangle lies inside the viewport.
    const auto inView = [box] { return box->viewport()->rect().contains(box->cursorRect().center()); };
    ASSERT_TRUE(inView());
    const QString before = box->toPlainText();

    Prompt::Script::reset();
    window->Replace_ALL(QStringLiteral("OH"), QStringLiteral("HO2"), 0);
    // Exactly one message is recorded: the count of replacements.
    ASSERT_EQ(Prompt::Script::texts(), QStringList{"In the document, 3000 replacement(s) have been made."});
    const QString after = box->toPlainText();
    // Waits until the whole replacement has been taken as one snapshot before undoing.
    ASSERT_TRUE(settled(window));

    window->Rich_Undo();
    EXPECT_EQ(box->toPlainText(), before);
    EXPECT_EQ(box->textCursor().position(), position);
    EXPECT_TRUE(inView()) << "first line shown " << box->cursorForPosition(QPoint(0, 0)).blockNumber();

    window->Rich_Redo();
    EXPECT_EQ(box->toPlainText(), after);
    EXPECT_EQ(box->textCursor().position(), position);
    EXPECT_TRUE(inView()) << "first line shown " << box->cursorForPosition(QPoint(0, 0)).blockNumber();

    // The flag is cleared so closing asks no save question.
    window->ResMustSave = false;
    closeWindow(window);
}

TEST_F(UndoTest, TwentyStepsAreKept) {
    RES_ShowFile *window = newDocument();
    settled(window);
    // Each letter is typed and allowed to settle on its own, making 25 separate steps.
    for (int i = 0; i < 25; ++i)
        type(window, QString(QLatin1Char(char('a' + i))));
    EXPECT_EQ(text(window), "abcdefghijklmnopqrstuvwxy");
    // Only 20 steps are kept: after 20 undos, 25 − 20 leaves "abcde", and a further undo changes
    // nothing.
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(button("RICH_UNDO")->isEnabled());
        window->Rich_Undo();
    }
    EXPECT_EQ(text(window), "abcde");
    EXPECT_FALSE(window->Undo->canUndo());
    EXPECT_FALSE(button("RICH_UNDO")->isEnabled());
    window->Rich_Undo();
    EXPECT_EQ(text(window), "abcde");
}

TEST_F(UndoTest, CtrlZAndCtrlYOnlyWithCtrlAlone) {
    RES_ShowFile *window = newDocument();
    settled(window);
    type(window, "first");
    type(window, " second");
    // Neither undoes anything (what they type is up to the editor).
    for (const Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier),
          Qt::KeyboardModifiers(Qt::AltModifier)}) {
        // Ctrl+Shift+Z and Alt+Z must not undo. If either had undone, a redo would now be possible
        // and " second" would be gone.
        QTest::keyClick(window->RichTextBox1, Qt::Key_Z, modifiers);
        settled(window);
        EXPECT_TRUE(text(window).startsWith("first second"));
        EXPECT_FALSE(window->Undo->canRedo());
    }
    const QString before = text(window);
    // With Ctrl alone, Ctrl+Z removes the last burst and Ctrl+Y puts it back.
    type(window, " third");
    QTest::keyClick(window->RichTextBox1, Qt::Key_Z, Qt::ControlModifier);
    settled(window);
    EXPECT_EQ(text(window), before);
    QTest::keyClick(window->RichTextBox1, Qt::Key_Y, Qt::ControlModifier);
    settled(window);
    EXPECT_EQ(text(window), before + " third");
}

TEST_F(UndoTest, UndoBringsBackTheSelectionFromBeforeTheChange) {
    RES_ShowFile *window = newDocument();
    settled(window);
    type(window, "abc");
    QTextCursor select = window->RichTextBox1->textCursor();
    select.setPosition(1);
    select.setPosition(2, QTextCursor::KeepAnchor);
    window->RichTextBox1->setTextCursor(select);
    // "X" replaces the selected "b", giving "aXc". Undo must restore "abc" with "b" selected
    // again.
    type(window, "X");
    EXPECT_EQ(text(window), "aXc");
    window->Rich_Undo();
    EXPECT_EQ(text(window), "abc");
    EXPECT_EQ(window->RichTextBox1->textCursor().selectedText(), "b");

    // A redo that empties the redo list leaves the caret where it was, nothing selected.
    QTextCursor caret = window->RichTextBox1->textCursor();
    // The caret is moved to 0 before the redo, and the redo must leave it there with nothing
    // selected.
    caret.setPosition(0);
    window->RichTextBox1->setTextCursor(caret);
    window->Rich_Redo();
    EXPECT_EQ(text(window), "aXc");
    EXPECT_EQ(window->RichTextBox1->textCursor().position(), 0);
    EXPECT_FALSE(window->RichTextBox1->textCursor().hasSelection());
}

TEST_F(UndoTest, AnOpenedFileHasNothingToUndo) {
    // The file ends in CRLF, but the editor shows a single "\n".
    TempProgram::writeAll(file("loaded.txt"), "loaded text\r\n");
    RES_ShowFile *window = open(file("loaded.txt"));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(settled(window));
    // Only the loaded state is in the undo list, so the Undo button is disabled and Rich_Undo
    // leaves the text as it is.
    EXPECT_EQ(window->Undo->undoList().size(), 1);
    EXPECT_FALSE(button("RICH_UNDO")->isEnabled());
    window->Rich_Undo();
    EXPECT_EQ(text(window), "loaded text\n");
    // Undo and redo change the text: each leaves the window with changes to save.
    type(window, "x");
    // The flag is cleared before each undo and redo to show that the command itself sets it again.
    window->ResMustSave = false;
    window->Rich_Undo();
    EXPECT_EQ(text(window), "loaded text\n");
    EXPECT_TRUE(window->ResMustSave);
    window->ResMustSave = false;
    window->Rich_Redo();
    // The "x" was typed at the caret at the start of the text, so redo brings back "xloaded
    // text\n".
    EXPECT_EQ(text(window), "xloaded text\n");
    EXPECT_TRUE(window->ResMustSave);
}

} // namespace
