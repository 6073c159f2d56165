// The find and filter dialogs through the reaction window itself: opened from its menus, acting on
// its grid and its view of a database opened as the user opens one.

#include "ReactionDialogsFixture.h"

#include "common/storage/Connection.h"
#include "common/state/Globals.h"
#include "common/widgets/Prompt.h"
#include "reactions/ReactionFind.h"
#include "reactions/window/RDB.h"
#include "reactions/window/RDB_Find.h"
#include "reactions/window/RDB_Refer.h"
#include "reactions/window/RDB_SelSp.h"
#include "search/HELP_Like.h"
#include "search/ReactionDialogs.h"
#include "shell/DocumentOpening.h"
#include "shell/MDIForm1.h"
#include "support/TempProgram.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Builds a three-row reaction database from the empty template and opens it as a document, so each
// test drives the real RDB window through its own menus.
class RDB_DialogsRealWindow : public ReactionDialogsFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ReactionDialogsFixture::SetUp());
        // The globals are set before the document opens; RDBRefPattern goes back to "*" because
        // the reference dialog stores the last typed pattern there, as the test checks at its end.
        Globals::ThermoPath = program->file(QStringLiteral("QuickStart/THERMO_h2.mdb"));
        Globals::RDBRefPattern = QStringLiteral("*");
        path = program->file(QStringLiteral("H2O2.mdb"));
        // ASSERT ends SetUp if the copy fails, for instance when the destination already exists,
        // since QFile::copy does not overwrite.
        ASSERT_TRUE(QFile::copy(program->assist(QStringLiteral("EmptyReac.mdb")), path));
        // QFile::copy carries the template's permissions over, so the copy is made writable for
        // the inserts below.
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        {
            // Scoped so this connection closes before the window opens the same file.
            Connection db(path);
            // Values bind in order to Num, Reaction, R1, R2, P1, P2 and Reference; Tmp, A, n and E
            // are the same literals for every row.
            const QVariantList rows[] = {
                {1, "H+O2=OH+O", "H", "O2", "OH", "O", "Baulch [2005]"},
                {2, "H2+O=OH+H", "H2", "O", "OH", "H", "Sutherland"},
                {3, "OH+H2=H2O+H", "OH", "H2", "H2O", "H", "Baulch 1992"},
            };
            for (const QVariantList &row : rows)
                db.execute(
                    QStringLiteral("INSERT INTO [Reactions] (Num, Reaction, R1, R2, P1, P2, Reference, "
                                   "Tmp, A, n, E) VALUES (?, ?, ?, ?, ?, ?, ?, 1, 1E13, 0, 0);"),
                    row);
        }
        // The failure message joins the prompts the opening showed, which tell why no window was
        // found for the path.
        Module1::OpenDocument(path);
        window = RDB::findOpen(path);
        ASSERT_NE(window, nullptr) << Prompt::Script::texts().join(" | ").toStdString();
        // The dialogs act on the active MDI child, so the new window must be that child.
        ASSERT_EQ(main->mdiArea()->currentSubWindow()->widget(), window);
        ASSERT_TRUE(settle()) << "the window enables its menus once its view is checked";
        // Cleared so each test sees only the prompts it causes itself.
        Prompt::Script::reset();
    }

    // Triggers a menu action found by object name, as a menu click does; an ASSERT failure here
    // ends only this helper, not the calling test.
    void menu(const char *item) {
        QAction *action = window->findChild<QAction *>(item);
        ASSERT_NE(action, nullptr) << item;
        ASSERT_TRUE(action->isEnabled()) << item;
        action->trigger();
    }
    // The re-query and the empty-view check of a filter have run.
    bool settle() {
        // qWaitFor keeps processing events so the timers can fire; it returns false after 2000 ms
        // if either is still running.
        return QTest::qWaitFor([this] { return !window->Timer4->isActive() && !window->Timer1->isActive(); },
                               2000);
    }
    // Grid rows count from 1, so rows 1 through rowCount give the Num of every shown row in order.
    QList<int> viewNums() {
        QList<int> nums;
        ReactionGrid &grid = window->reactionGrid();
        for (int row = 1; row <= grid.rowCount(); ++row)
            nums << grid.value(row, ReactionFields::Num).toInt();
        return nums;
    }

    QString path;
    RDB *window = nullptr;
};

TEST_F(RDB_DialogsRealWindow, MenusOpenTheDialogsThatFindAndFilterTheWindowsRows) {
    menu("FINDR");
    RDB_Find *find = RDB_Find::instance();
    ASSERT_NE(find, nullptr);
    // With Reactants unchecked only products are matched, searching down from row 1.
    find->Text10->setText("OH");
    find->Check3->setChecked(false);
    find->Combo1->setCurrentText("Down");
    window->reactionGrid().setCurrentRow(1);
    QTest::mouseClick(find->Command1, Qt::LeftButton);
    // Row 1 also has the product OH, but the search begins below the current row, so row 2
    // (H2+O=OH+H) is the first hit.
    EXPECT_EQ(window->reactionGrid().currentRow(), 2);
    QTest::mouseClick(find->Command1, Qt::LeftButton);
    EXPECT_EQ(window->reactionGrid().currentRow(), 3) << "row 3 holds no product OH: the end of the view";
    EXPECT_EQ(Prompt::Script::texts(), QStringList({"End of search."}));

    Prompt::Script::reset();
    // Opening the filter closes the find dialog; settle waits for the timers that the filter's
    // opening starts.
    menu("RSB_FiltSp");
    ASSERT_TRUE(settle());
    EXPECT_EQ(RDB_Find::instance(), nullptr);
    RDB_SelSp *filter = RDB_SelSp::instance();
    ASSERT_NE(filter, nullptr);
    // The first reactant box: only rows 2 and 3 have H2 among their reactants.
    filter->Text1[0]->setText("H2");
    QTest::mouseClick(filter->Command1, Qt::LeftButton);
    ASSERT_TRUE(settle());
    EXPECT_EQ(viewNums(), QList<int>({2, 3}));
    EXPECT_EQ(window->RDB_RecCount(), 2);

    // The quotes are pattern text, so this matches no reactant: the empty-view check reports it
    // and shows all rows again.
    filter->Text1[0]->setText("H2' OR ''='");
    QTest::mouseClick(filter->Command1, Qt::LeftButton);
    ASSERT_TRUE(settle());
    EXPECT_EQ(Prompt::Script::texts(),
              QStringList({"In the reaction database 'H2O2.mdb', the search item was not found."}));
    EXPECT_EQ(viewNums(), QList<int>({1, 2, 3}));

    Prompt::Script::reset();
    menu("RDB_FndFltr");
    RDB_Refer *refer = RDB_Refer::instance();
    ASSERT_NE(refer, nullptr);
    refer->Option2->setChecked(true);
    // "[[]" is a bracket holding "[", so it matches a literal bracket; without Match Case "baulch"
    // also matches "Baulch", so only row 1 passes.
    refer->Text1->setText("baulch [[]2005]");
    QTest::mouseClick(refer->Command1, Qt::LeftButton);
    ASSERT_TRUE(settle());
    EXPECT_EQ(viewNums(), QList<int>({1}));
    // The filter stores the pattern exactly as typed.
    EXPECT_EQ(Globals::RDBRefPattern, "baulch [[]2005]");
    EXPECT_TRUE(Prompt::Script::texts().isEmpty());
}

} // namespace
