// The reaction window's user guide (Help > User Guide and F1 in the grid) and its about window.

#include "ReactionWindowFixture.h"

#include "common/widgets/AboutQUORVEL.h"
#include "common/widgets/HelpViewer.h"

#include <QPushButton>
#include <QTextEdit>

// The help window is closed after each test, so a guide left open is not counted by the next
// test's openWindows().
class HelpWindowsReactionTest : public ReactionWindowFixture {
protected:
    void TearDown() override {
        SOL_Module::CloseHelpWindow();
        ReactionWindowFixture::TearDown();
    }
};

TEST_F(HelpWindowsReactionTest, GuideOpensOnTheReactionPageOnceHoweverOftenItIsAsked) {
    RDB *window = open(mixedDatabase());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->item("RDB_USGUID")->isEnabled());
    window->item("RDB_USGUID")->trigger();
    ASSERT_EQ(HelpViewer::openWindows().size(), 1);
    HelpViewer *first = HelpViewer::openWindows().first();
    EXPECT_EQ(first->windowTitle(), "Quorvel Help");
    EXPECT_EQ(first->pageTitle(), "Reaction Window");

    // F1 in the grid, twice: the guide opened before is closed, one window stays.
    QTest::keyClick(window->GridEX1, Qt::Key_F1);
    // Two presses in a row check that the guide is replaced each time rather than added to.
    QTest::keyClick(window->GridEX1, Qt::Key_F1);
    ASSERT_EQ(HelpViewer::openWindows().size(), 1);
    EXPECT_EQ(HelpViewer::openWindows().first()->pageTitle(), "Reaction Window");
    // The one viewer left is a new one: the guide opened first was closed, not reused.
    EXPECT_NE(HelpViewer::openWindows().first(), first);
    // Opening the guide shows no message box.
    EXPECT_TRUE(Prompt::Script::texts().isEmpty());
}

TEST_F(HelpWindowsReactionTest, AboutShowsTheAboutWindowModallyOverTheMainWindow) {
    RDB *window = open(mixedDatabase());
    ASSERT_NE(window, nullptr);
    Prompt::Script::reset();
    QString shown;
    QWidget *owner = nullptr;
    // The handler runs when the dialog is shown modally. It records the text and the owner, then
    // clicks Command1 so that trigger() returns.
    Prompt::Script::modal([&](QDialog *dialog) {
        shown = qobject_cast<AboutQUORVEL *>(dialog)->RichTextBox1->toPlainText();
        owner = dialog->parentWidget();
        EXPECT_TRUE(dialog->isModal());
        qobject_cast<AboutQUORVEL *>(dialog)->Command1->click();
    });
    window->item("RDB_ABOUT")->trigger();
    ASSERT_EQ(Prompt::Script::shown().size(), 1);
    EXPECT_EQ(Prompt::Script::shown().first().kind, "modal");
    EXPECT_EQ(Prompt::Script::shown().first().title, "About Quorvel");
    // Zero unanswered means the scripted handler took the modal dialog and none was left waiting.
    EXPECT_EQ(Prompt::Script::unanswered(), 0);
    EXPECT_EQ(owner, main);
    EXPECT_TRUE(shown.contains("QUORVEL-I Version 1.0 for Linux"));
}
