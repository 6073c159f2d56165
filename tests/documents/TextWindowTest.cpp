// The text window's own behaviour: the changed flag, the enabled state of Cut and Copy,
// paste selecting the pasted text, the shared text size, word wrap, the toolbar commands and the
// Window menu.

#include "TextWindowFixture.h"

#include "documents/TextDocuments.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QTextCursor>
#include <functional>

namespace {

// An empty subclass so these tests run under their own suite name. All setup comes from
// TextWindowFixture, which sets the shared text size to 11 before each test.
class TextWindowTest : public TextWindowFixture {};

// The changed flag follows the text, not a list of keys: a key sets it when it changed the text
// and only then (Backspace at the start and Ctrl+Z with nothing to undo change nothing).
TEST_F(TextWindowTest, KeysThatChangeTheTextSetTheChangedFlag) {
    // One key press per case. The changes field is checked twice, against the changed flag and
    // against the text differing from "some text", so the flag and the text must agree.
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool changes;
    };
    // Delete removes the first letter of the text, while Backspace removes nothing. Ctrl+V and
    // Shift+Insert change the text only because the clipboard holds "clip".
    for (const Case &c :
         {Case{Qt::Key_Left, {}, false}, Case{Qt::Key_PageUp, {}, false}, Case{Qt::Key_F5, {}, false},
          Case{Qt::Key_A, Qt::ControlModifier, false}, Case{Qt::Key_C, Qt::ControlModifier, false},
          Case{Qt::Key_Shift, {}, false}, Case{Qt::Key_F1, {}, false}, Case{Qt::Key_Insert, {}, false},
          Case{Qt::Key_Backspace, {}, false}, Case{Qt::Key_Z, Qt::ControlModifier, false},
          Case{Qt::Key_Q, {}, true}, Case{Qt::Key_Return, {}, true}, Case{Qt::Key_Delete, {}, true},
          Case{Qt::Key_Comma, {}, true}, Case{Qt::Key_V, Qt::ControlModifier, true},
          Case{Qt::Key_Insert, Qt::ShiftModifier, true}}) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " modifiers " << c.modifiers);
        // The file is rewritten and reopened every round, so each case starts from a fresh window
        // showing "some text" with nothing to undo.
        TempProgram::writeAll(file("keys.txt"), "some text");
        RES_ShowFile *window = open(file("keys.txt"));
        // The clipboard is set after opening, so the paste cases insert a known text whatever the
        // earlier cases left there.
        QGuiApplication::clipboard()->setText("clip");
        QTest::keyClick(window->RichTextBox1, c.key, c.modifiers);
        EXPECT_EQ(window->ResMustSave, c.changes);
        EXPECT_EQ(text(window) != "some text", c.changes) << text(window).toStdString();
        // No is queued so that the save question asked by a changed window is answered without
        // writing to the file.
        Prompt::Script::answer(Prompt::No);
        closeWindow(window);
    }
}

// However the text changed, closing asks, and Yes writes the text the user sees; commands that
// change only the look of the text or the selection close without a question.
TEST_F(TextWindowTest, EveryChangeOfTheTextAsksBeforeTheWindowCloses) {
    // The mime data lives on the stack. The fixture's drop delivers its events with sendEvent,
    // which returns only after each event is handled.
    const auto dropText = [](QTextEdit *editor, const QString &dropped) {
        QMimeData data;
        data.setText(dropped);
        drop(editor, &data);
    };
    // The saved field holds the file contents expected after closing with Yes. An empty value
    // means the close must ask nothing and the file must keep "body".
    struct Case {
        const char *name;
        std::function<void(RES_ShowFile *)> act;
        QByteArray saved; // empty: no question
    };
    // The caret starts at 0, so a paste or drop goes before "body". In the undo case, "x" is typed
    // and saved as "xbody", then undo brings back "body". That differs from the file, so the
    // question is asked and Yes writes "body".
    const QList<Case> cases = {
        {"Shift+Insert",
         [](RES_ShowFile *w) { QTest::keyClick(w->RichTextBox1, Qt::Key_Insert, Qt::ShiftModifier); },
         "pastedbody"},
        {"drop", [&dropText](RES_ShowFile *w) { dropText(w->RichTextBox1, "dropped"); }, "droppedbody"},
        {"menu Paste", [](RES_ShowFile *w) { w->item("PASTETX")->trigger(); }, "pastedbody"},
        {"undo after a save",
         [this](RES_ShowFile *w) {
             type(w, "x");
             // SVTXT reports through this reference; it starts false so the result is readable
             // after the call.
             bool cancelled = false;
             w->SVTXT(cancelled);
             // Saving cleared the flag, so the undo that follows is the only thing that can set it
             // again.
             EXPECT_FALSE(w->ResMustSave);
             button("RICH_UNDO")->trigger();
         },
         "body"},
        {"Ctrl+A, Ctrl+C",
         [](RES_ShowFile *w) {
             // Selecting and copying leave the text as it is, so no question is expected.
             QTest::keyClick(w->RichTextBox1, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClick(w->RichTextBox1, Qt::Key_C, Qt::ControlModifier);
         },
         {}},
        {"text size, word wrap, select all",
         [](RES_ShowFile *w) {
             // Size, wrap, select all and copy change the look, the selection or the clipboard,
             // but not the text.
             w->item("FNT_LargeX")->trigger();
             w->item("TXTWORDWRAP")->trigger();
             w->item("SELALL")->trigger();
             w->item("COPYTX")->trigger();
         },
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the prompt texts recorded by the previous case, so texts() holds only this case's
        // questions.
        Prompt::Script::reset();
        const QString path = file("changed.txt");
        TempProgram::writeAll(path, "body");
        RES_ShowFile *window = open(path);
        ASSERT_NE(window, nullptr);
        // Waits up to 5 seconds for the undo timer started by opening to stop, and fails the case
        // if it does not.
        ASSERT_TRUE(settled(window));
        QGuiApplication::clipboard()->setText("pasted");
        c.act(window);
        Prompt::Script::answer(Prompt::Yes);
        // True only when unloadWindow reported closing and the window object was gone after one
        // event-loop pass.
        EXPECT_TRUE(closeWindow(window));
        if (c.saved.isEmpty()) {
            EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
            EXPECT_EQ(TempProgram::readAll(path), "body");
        } else {
            EXPECT_EQ(Prompt::Script::texts(), QStringList{"Do you want to save changes to 'changed.txt'?"});
            EXPECT_EQ(TempProgram::readAll(path), c.saved);
        }
    }
}

// With the caret at 0 and no selection, all six menu items and both toolbar buttons must be
// disabled. After SelectAll they are enabled, and Cut empties the text, fills the clipboard and
// sets the changed flag.
TEST_F(TextWindowTest, CutAndCopyNeedASelection) {
    RES_ShowFile *window = newDocument();
    window->RichTextBox1->setPlainText("select me");
    const QStringList names = {"CUTTX", "COPYTX", "EDIT_DEL", "RICH_CUT", "RICH_COPY", "RICH_DELETE"};
    QTextCursor cursor = window->RichTextBox1->textCursor();
    // A cursor placed with setPosition alone has its anchor at the same point, so nothing is
    // selected.
    cursor.setPosition(0);
    window->RichTextBox1->setTextCursor(cursor);
    for (const QString &name : names)
        EXPECT_FALSE(window->item(name)->isEnabled()) << name.toStdString();
    EXPECT_FALSE(button("TXT_CUT")->isEnabled());
    EXPECT_FALSE(button("TXT_COPY")->isEnabled());

    window->SelectAll();
    for (const QString &name : names)
        EXPECT_TRUE(window->item(name)->isEnabled()) << name.toStdString();
    EXPECT_TRUE(button("TXT_CUT")->isEnabled());

    button("TXT_CUT")->trigger();
    EXPECT_EQ(text(window), "");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "select me");
    EXPECT_TRUE(window->ResMustSave);
}

// The first paste goes between the brackets at position 1: "[pasted]".
TEST_F(TextWindowTest, PastedTextIsSelectedWhicheverWayItCame) {
    RES_ShowFile *window = newDocument();
    window->RichTextBox1->setPlainText("[]");
    QTextCursor cursor = window->RichTextBox1->textCursor();
    cursor.setPosition(1);
    window->RichTextBox1->setTextCursor(cursor);
    QGuiApplication::clipboard()->setText("pasted");
    button("TXT_PASTE")->trigger();
    EXPECT_EQ(text(window), "[pasted]");
    // The pasted text is left selected, not just followed by the caret.
    EXPECT_EQ(window->RichTextBox1->textCursor().selectedText(), "pasted");
    EXPECT_TRUE(window->ResMustSave);

    // The local cursor still holds position 1, so "keys" lands before "pasted", giving
    // "[keyspasted]". The paste by keys replaces the earlier selection's place as the selected
    // text.
    cursor.setPosition(1);
    window->RichTextBox1->setTextCursor(cursor);
    QGuiApplication::clipboard()->setText("keys");
    QTest::keyClick(window->RichTextBox1, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(text(window), "[keyspasted]");
    EXPECT_EQ(window->RichTextBox1->textCursor().selectedText(), "keys");
}

// The new document is empty, so the selection after the insert must be the whole text.
TEST_F(TextWindowTest, DateTimeInsertsTheDateSelectedAndLeavesTheClipboard) {
    RES_ShowFile *window = newDocument();
    QGuiApplication::clipboard()->setText("kept");
    window->item("DATATIME")->trigger();
    const QString inserted = window->RichTextBox1->textCursor().selectedText();
    EXPECT_EQ(inserted, text(window));
    // The pattern is a capitalised three-letter month, a day of one or two digits, a four-digit
    // year, a comma, then anything.
    EXPECT_TRUE(QRegularExpression("^[A-Z][a-z]{2} \\d{1,2} \\d{4}, .+$").match(inserted).hasMatch())
        << inserted.toStdString();
    // The clipboard still holds "kept", so the date is not put in through the clipboard.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
    EXPECT_TRUE(window->ResMustSave);
}

// The font the window shows a character in: its own where it has one, else the document's.
QFont shownFont(RES_ShowFile *window, int position) {
    QTextCursor cursor(window->RichTextBox1->document());
    cursor.setPosition(position);
    // resolve fills every attribute the character's own format leaves unset from the document
    // default, so a character with no size of its own reports the document's size.
    return cursor.charFormat().font().resolve(window->RichTextBox1->document()->defaultFont());
}

// Both windows start at the fixture's size of 11. FNT_LargeX on the second window sets 14 there
// and in Globals::TxtFntSize.
TEST_F(TextWindowTest, TheTextSizeReachesOtherWindowsWhenTheyAreActivated) {
    RES_ShowFile *first = newDocument();
    first->RichTextBox1->setPlainText("first");
    RES_ShowFile *second = newDocument();
    second->RichTextBox1->setPlainText("second");
    second->item("FNT_LargeX")->trigger();
    EXPECT_EQ(shownFont(second, 1).pointSizeF(), 14);
    EXPECT_TRUE(second->item("FNT_LargeX")->isChecked());
    EXPECT_FALSE(second->item("FONT_MediumX")->isChecked());
    EXPECT_EQ(Globals::TxtFntSize, 14);
    // The first window keeps 11 until it is activated, so the new size reaches it on activation,
    // not at the moment of the change.
    EXPECT_EQ(shownFont(first, 1).pointSizeF(), 11);
    first->showAndActivate();
    EXPECT_EQ(shownFont(first, 1).pointSizeF(), 14);
    EXPECT_EQ(shownFont(first, 1).family(), "Courier New");
}

// Text pasted from another program in its own font shows in the window's font and size; Save
// writes it in the font and size it came in.
TEST_F(TextWindowTest, TextInAnotherFontShowsInTheWindowFontAndIsSavedInItsOwn) {
    // \fs counts half-points in RTF, so the opened text is 12-point Times New Roman.
    TempProgram::writeAll(file("notes.rtf"), "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24 opened\\par}");
    RES_ShowFile *window = open(file("notes.rtf"));
    ASSERT_NE(window, nullptr);
    QTextCursor end(window->RichTextBox1->document());
    end.movePosition(QTextCursor::End);
    window->RichTextBox1->setTextCursor(end);
    // setMimeData hands the data to the clipboard, so it is not deleted here.
    auto *data = new QMimeData;
    data->setHtml("<span style=\"font-family:Arial; font-size:20pt\">added</span>");
    QGuiApplication::clipboard()->setMimeData(data);
    // Pastes the clipboard's HTML, 20-point Arial, at the end of the text.
    window->ClipInRich(true);
    // Opening another window and then activating this one again runs the activation path that
    // applies the window font and the shared size.
    newDocument();
    window->showAndActivate();
    EXPECT_EQ(window->RichTextBox1->toPlainText(), QStringLiteral("openedadded"));
    // Position 1 reads the format of "o" in "opened", and position 8 the format of the second "d"
    // in "added".
    for (const int position : {1, 8}) {
        SCOPED_TRACE(position);
        EXPECT_EQ(shownFont(window, position).family(), "Courier New");
        EXPECT_EQ(shownFont(window, position).pointSizeF(), double(Globals::TxtFntSize));
    }
    bool cancelled = true;
    window->SVTXT(cancelled);
    ASSERT_FALSE(cancelled);
    const QByteArray saved = TempProgram::readAll(file("notes.rtf"));
    // In the saved file Arial is the second font, f1, and \fs40 is 20 points, so each part keeps
    // the font and size it came in.
    EXPECT_TRUE(saved.contains("{\\f0\\fnil Times New Roman;}{\\f1\\fnil\\fcharset0 Arial;}")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("\\f0\\fs24 opened{\\plain\\f1\\fs40 added}\\par")) << saved.toStdString();
}

// The test expects a right margin of 0 and widget-width wrapping when word wrap is on. Off, it
// expects 200000 and fixed-pixel-width wrapping.
TEST_F(TextWindowTest, WordWrapTogglesTheRightMargin) {
    RES_ShowFile *window = newDocument();
    EXPECT_EQ(window->rightMargin(), 0);
    EXPECT_TRUE(window->item("TXTWORDWRAP")->isChecked());
    EXPECT_EQ(window->RichTextBox1->lineWrapMode(), QTextEdit::WidgetWidth);
    window->item("TXTWORDWRAP")->trigger();
    EXPECT_EQ(window->rightMargin(), 200000);
    EXPECT_FALSE(window->item("TXTWORDWRAP")->isChecked());
    EXPECT_EQ(window->RichTextBox1->lineWrapMode(), QTextEdit::FixedPixelWidth);
    window->item("TXTWORDWRAP")->trigger();
    EXPECT_EQ(window->rightMargin(), 0);
}

// b is opened last and so is active. Each window gets a key at its caret, which is at the start of
// the text, so a Save of b writes "2b" and leaves a.txt and a's changed flag alone.
TEST_F(TextWindowTest, ToolbarSaveReachesTheActiveWindow) {
    TempProgram::writeAll(file("a.txt"), "a");
    TempProgram::writeAll(file("b.txt"), "b");
    RES_ShowFile *a = open(file("a.txt"));
    RES_ShowFile *b = open(file("b.txt"));
    QTest::keyClicks(a->RichTextBox1, "1");
    QTest::keyClicks(b->RichTextBox1, "2");
    button("SAVE")->trigger();
    EXPECT_EQ(TempProgram::readAll(file("b.txt")), "2b");
    EXPECT_EQ(TempProgram::readAll(file("a.txt")), "a");
    EXPECT_TRUE(a->ResMustSave);
    EXPECT_FALSE(b->ResMustSave);
    EXPECT_TRUE(button("PRINT")->isEnabled());
    // Find shows the find dialog; the fixture's TearDown unloads it.
    button("FIND")->trigger();
    ASSERT_NE(RES_FIND::instance(), nullptr);
    EXPECT_TRUE(RES_FIND::instance()->isVisible());
}

TEST_F(TextWindowTest, WindowMenuListsTheOpenWindowsAndArranges) {
    RES_ShowFile *first = newDocument();
    RES_ShowFile *second = newDocument();
    // Loaded but not shown yet, as a window is while its file is read: not listed.
    ASSERT_NE(TextDocuments::loadWindow(), nullptr);
    ASSERT_EQ(RES_ShowFile::active(), second);

    const auto entries = [](RES_ShowFile *window) {
        QMenu *list = window->windowMenu();
        // Emitting aboutToShow by hand runs whatever is connected to the menu's opening, as a real
        // opening of the menu would.
        emit list->aboutToShow();
        QStringList shown;
        // Each entry is written as objectName|text, with |checked added for the checked one and
        // "-" for a separator.
        for (QAction *action : list->actions()) {
            if (action->isSeparator())
                shown << "-";
            else
                shown << action->objectName() + "|" + action->text() +
                             (action->isChecked() ? "|checked" : "");
        }
        return shown;
    };
    const QStringList arrangements = {"TILYHOR|Tile Horizontally", "TILEVERT|Tile Vertically",
                                      "CASCADE|Cascade", "ARANGEICONS|Arrange Icons", "-"};
    const QStringList secondActive = arrangements + QStringList{"|&1 Text Doc 1", "|&2 Text Doc 2|checked"};
    ASSERT_EQ(second->item("WINDOWLIST")->menu(), second->windowMenu());
    EXPECT_EQ(entries(second), secondActive);
    // Shown again, the list is made anew, not added to.
    EXPECT_EQ(entries(second), secondActive);

    // Four arrangements and a separator fill indices 0 to 4, so index 5 is "&1 Text Doc 1";
    // triggering it activates the first window.
    second->windowMenu()->actions()[5]->trigger();
    EXPECT_EQ(RES_ShowFile::active(), first);
    const QStringList firstActive = arrangements + QStringList{"|&1 Text Doc 1|checked", "|&2 Text Doc 2"};
    EXPECT_EQ(entries(first), firstActive);

    const QRect space = main->mdiArea()->viewport()->rect();
    first->item("TILYHOR")->trigger();
    // Tile horizontally stacks the two windows at full width and half the height each. Tile
    // vertically puts them side by side at full height.
    EXPECT_EQ(first->subWindow()->geometry(), QRect(0, 0, space.width(), space.height() / 2));
    EXPECT_EQ(second->subWindow()->geometry(),
              QRect(0, space.height() / 2, space.width(), space.height() / 2));
    first->item("TILEVERT")->trigger();
    EXPECT_EQ(first->subWindow()->geometry(), QRect(0, 0, space.width() / 2, space.height()));
    EXPECT_EQ(second->subWindow()->geometry(),
              QRect(space.width() / 2, 0, space.width() / 2, space.height()));
}

} // namespace
