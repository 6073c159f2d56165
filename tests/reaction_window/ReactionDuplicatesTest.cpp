// True Duplicates: reactions that are the same apart from the order of their species are found and
// each group gets one number in Dir; the toolbar button numbers them in the open window's database.

#include "ReactionWindowFixture.h"

#include "reactions/ReactionDuplicates.h"
#include "reactions/window/RDB_InputForm.h"
#include "reactions/window/ReactionColumn.h"
#include "support/GriReactions.h"

#include <QClipboard>
#include <QPushButton>
#include <QGuiApplication>
#include <QMap>
#include <QSet>

namespace {

std::array<QString, 9> speciesSlots(const QStringList &reactants, const QStringList &products) {
    std::array<QString, 9> result;
    for (qsizetype i = 0; i < reactants.size(); ++i)
        result[std::size_t(i)] = reactants[i];
    for (qsizetype i = 0; i < products.size(); ++i)
        result[std::size_t(3 + i)] = products[i];
    return result;
}

class ReactionDuplicatesTest : public ReactionWindowFixture {
protected:
    // Dir of every row in Num order.
    static QList<int> dirs(const QString &path) {
        QList<int> values;
        for (const QVariantList &row : rows(path))
            values << row[reactionColumn("Dir")].toInt();
        return values;
    }

    // A pair (rows 1 and 2) and a third reaction, opened with the numbers shown in the grid.
    RDB *openMarkedPair(const QString &name) {
        RDB *window = open(reactionDatabase(name, {{{"O", "H2"}, {"H", "OH"}}, {{"H2", "O"}, {"OH", "H"}},
                                                   {{"H", "O2"}, {"HO2"}}}));
        if (!window)
            return nullptr;
        toolbarButton("DUPLICATE")->trigger();
        settle(window);
        EXPECT_EQ(column(window, "Dir"), QStringList({"1", "1", "0"}));
        return window;
    }
};

// Long equations are not cut: the Reaction column is as wide as the longest one needs, at each text
// size and once True Duplicates has brought its column into view; a short one keeps the column at
// its designed width.
TEST_F(ReactionDuplicatesTest, TheReactionColumnShowsLongEquationsWhole) {
    const QString path = reactionDatabase(
        "long.mdb", {{{"C8H131-5,3-4,TA", "HO2"}, {"C8H131-5,3-4,TAO", "OH"}},
                     {{"HO2", "C8H131-5,3-4,TA"}, {"OH", "C8H131-5,3-4,TAO"}},
                     {{"O", "H2"}, {"H", "OH"}, {{"Type", "Irrev"}}}});
    RDB *window = open(path);
    ASSERT_NE(window, nullptr);
    GridEX *grid = window->GridEX1;
    const int field = reactionColumn("Reaction");
    const auto expectWhole = [&](const char *when) {
        SCOPED_TRACE(when);
        ASSERT_EQ(grid->rowCount(), 3);
        for (int row = 0; row < grid->rowCount(); ++row) {
            const QString shown = ReactionColumn::shownText(grid->model()->index(row, field));
            EXPECT_GE(grid->columnWidth(field) * 15, grid->cellWidthTwips(shown)) << shown.toStdString();
        }
    };
    expectWhole("opened");
    toolbarButton("DUPLICATE")->trigger();
    settle(window);
    ASSERT_TRUE(grid->columnShown("Dir"));
    EXPECT_EQ(column(window, "Dir"), QStringList({"1", "1", "0"}));
    expectWhole("after True Duplicates");
    window->item("RDBFontLarge")->trigger();
    expectWhole("large text");

    // A short equation leaves the designed width.
    window->item("RDBFontNormal")->trigger();
    const int designed = grid->columnWidth(field);
    const QString shortPath = reactionDatabase("short.mdb", {{{"O", "H2"}, {"H", "OH"}}});
    RDB *shortWindow = open(shortPath);
    ASSERT_NE(shortWindow, nullptr);
    EXPECT_LT(shortWindow->GridEX1->columnWidth(field), designed);
}

// True Duplicates shows its numbers in the grid, marks the window changed only when a number
// changed, and leaves Undo Paste as it was; a second reaction window keeps the first one's.
TEST_F(ReactionDuplicatesTest, NumbersShowInTheGridAndUndoPasteStays) {
    const QString path = reactionDatabase("pair.mdb", {{{"O", "H2"}, {"H", "OH"}}, {{"H2", "O"}, {"OH", "H"}},
                                                      {{"H", "O2"}, {"HO2"}}});
    RDB *window = open(path);
    ASSERT_NE(window, nullptr);
    Prompt::Script::reset();
    QAction *duplicates = toolbarButton("DUPLICATE");
    duplicates->trigger();
    settle(window);
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
    EXPECT_TRUE(window->GridEX1->columnShown("Dir"));
    EXPECT_EQ(window->GridEX1->columnCaption("Dir"), "Duplicate");
    EXPECT_EQ(column(window, "Dir"), QStringList({"1", "1", "0"}));
    EXPECT_TRUE(window->RDB_SAVEBL());

    // Saved, then run again: the same numbers are no change.
    toolbarButton("SAVE_RDB")->trigger();
    settle(window);
    ASSERT_FALSE(window->RDB_SAVEBL());
    duplicates->trigger();
    settle(window);
    EXPECT_FALSE(window->RDB_SAVEBL());
    EXPECT_EQ(column(window, "Dir"), QStringList({"1", "1", "0"}));

    // A paste stays undoable after True Duplicates.
    QGuiApplication::clipboard()->setText("O+HO2<=>OH+O2 2.0E13 0 0\n");
    window->item("RDB_PASTE")->trigger();
    settle(window);
    ASSERT_TRUE(toolbarButton("RDB_UNDOPSR")->isEnabled());
    duplicates->trigger();
    settle(window);
    EXPECT_TRUE(toolbarButton("RDB_UNDOPSR")->isEnabled());

    // A second window without duplicates says so; the first one's Undo Paste comes back with it.
    RDB *other = open(reactionDatabase("single.mdb", {{{"O", "H2"}, {"H", "OH"}}}));
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(toolbarButton("RDB_UNDOPSR")->isEnabled());
    Prompt::Script::reset();
    duplicates->trigger();
    settle(other);
    EXPECT_EQ(Prompt::Script::texts(), QStringList({"No duplicate reactions were found."}));
    EXPECT_FALSE(other->RDB_SAVEBL());
    window->showAndActivate();
    settle(window);
    EXPECT_TRUE(toolbarButton("RDB_UNDOPSR")->isEnabled());
    other->showAndActivate();
    settle(other);
    EXPECT_FALSE(toolbarButton("RDB_UNDOPSR")->isEnabled());
}

// One row of a marked pair edited apart in the input window: neither row is marked any more.
TEST_F(ReactionDuplicatesTest, MarksFollowAnEditApart) {
    RDB *window = openMarkedPair("apart.mdb");
    ASSERT_NE(window, nullptr);

    window->GridEX1->setCurrentRow(2);
    window->InputForm();
    RDB_InputForm *form = RDB_InputForm::instance();
    ASSERT_NE(form, nullptr);
    form->Text1[3]->setText("H2O");
    form->Text1[4]->setText("");
    form->Command1->click();
    settle(window);
    EXPECT_EQ(column(window, "Reaction"), QStringList({"O + H2 <=> H + OH", "H2 + O <=> H2O", "H + O2 <=> HO2"}));
    EXPECT_EQ(column(window, "Dir"), QStringList({"0", "0", "0"}));
    EXPECT_TRUE(window->GridEX1->columnShown("Dir"));
    RDB_InputForm::unload();
}

// A species typed into the grid parts a marked pair: neither row is marked any more.
TEST_F(ReactionDuplicatesTest, MarksFollowASpeciesTypedIntoTheGrid) {
    RDB *window = openMarkedPair("typed.mdb");
    ASSERT_NE(window, nullptr);
    window->GridEX1->setCurrentRow(2);
    editCell(window, 2, "R1", "HO2");
    settle(window);
    QTest::qWait(20);
    EXPECT_EQ(column(window, "Dir"), QStringList({"0", "0", "0"}));
    EXPECT_TRUE(window->GridEX1->columnShown("Dir"));
    EXPECT_EQ(window->GridEX1->currentRow(), 2);
}

// The other doors after the numbers are shown: a delete of one row of a pair leaves its partner
// unmarked; after a paste, which shows the grid without the numbers, an edit does not bring them back.
TEST_F(ReactionDuplicatesTest, MarksFollowADeleteAndStayHiddenAfterAPaste) {
    RDB *window = openMarkedPair("delete.mdb");
    ASSERT_NE(window, nullptr);

    window->GridEX1->setCurrentRow(2);
    window->item("DELETEROWS")->trigger();
    settle(window);
    EXPECT_EQ(column(window, "Reaction"), QStringList({"O + H2 <=> H + OH", "H + O2 <=> HO2"}));
    EXPECT_EQ(column(window, "Dir"), QStringList({"0", "0"}));
    EXPECT_TRUE(window->GridEX1->columnShown("Dir"));

    QGuiApplication::clipboard()->setText("H + OH = H2O 1E13 0 0\r\n");
    window->item("RDB_PASTE")->trigger();
    settle(window);
    ASSERT_FALSE(window->GridEX1->columnShown("Dir"));
    window->GridEX1->setCurrentRow(1);
    window->InputForm();
    RDB_InputForm *form = RDB_InputForm::instance();
    ASSERT_NE(form, nullptr);
    form->Text1[3]->setText("OH");
    form->Text1[4]->setText("H");
    form->Command1->click();
    settle(window);
    EXPECT_FALSE(window->GridEX1->columnShown("Dir"));
    RDB_InputForm::unload();
}

} // namespace

TEST(ReactionDuplicateKeys, EachSideSortedDescendingAndJoined) {
    struct Case {
        QStringList reactants, products;
        bool directionFree;
        QString key;
    };
    const QList<Case> cases = {
        {{"H", "O2"}, {"HO2"}, false, "O2+H=HO2"},
        {{"O2", "H"}, {"HO2"}, false, "O2+H=HO2"},
        {{"HO2"}, {"H", "O2"}, false, "HO2=O2+H"},
        {{"HO2"}, {"H", "O2"}, true, "O2+H=HO2"},
        {{"H", "O2"}, {"HO2"}, true, "O2+H=HO2"},
        // Empty slots between names are left out; letter case counts in the order.
        {{"", "OH", "OH"}, {"H2O2"}, false, "OH+OH=H2O2"},
        {{"h", "O2"}, {"HO2"}, false, "h+O2=HO2"},
        {{"CH3", "CH3", "M$"}, {"C2H6", "M$"}, false, "M$+CH3+CH3=M$+C2H6"},
        {{}, {}, false, "="},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReactionDuplicates::key(speciesSlots(c.reactants, c.products), c.directionFree), c.key)
            << c.key.toStdString();
}

// Cases of the search over a table: the groups found and their numbers, per mode. Dir holds 7 on
// every row before the run, so a row left at 0 was reset.
TEST_F(ReactionDuplicatesTest, GroupsAreFoundAndNumberedOncePerRun) {
    struct Case {
        const char *what;
        QList<StoredReaction> reactions;
        long mode;
        QList<int> dirs;
    };
    const StoredReaction hO2 = {{"H", "O2"}, {"HO2"}};
    const StoredReaction o2H = {{"O2", "H"}, {"HO2"}};
    const StoredReaction reverse = {{"HO2"}, {"H", "O2"}};
    const StoredReaction oH2 = {{"O", "H2"}, {"H", "OH"}};
    const StoredReaction h2O = {{"H2", "O"}, {"OH", "H"}};
    const QList<Case> cases = {
        {"species in another order", {hO2, o2H}, 0, {1, 1}},
        {"a reaction and its reverse, reactants before products", {hO2, reverse}, 0, {0, 0}},
        {"a reaction and its reverse, direction free", {hO2, reverse}, 1, {1, 1}},
        {"letter case", {hO2, {{"h", "O2"}, {"HO2"}}}, 0, {0, 0}},
        {"one row", {hO2}, 0, {0}},
        {"three equal reactions share one number", {hO2, oH2, o2H, hO2}, 0, {1, 0, 1, 1}},
        // Keys sorted descending: O2+H=HO2 before O+H2=OH+H.
        {"two groups", {oH2, hO2, h2O, o2H}, 0, {2, 1, 2, 1}},
        {"a third body is not a fall-off collider",
         {{{"H", "O2", "M"}, {"HO2", "M"}},
          {{"M", "H", "O2"}, {"M", "HO2"}},
          {{"H", "O2", "M$"}, {"HO2", "M$"}}},
         0,
         {1, 1, 0}},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = reactionDatabase(QStringLiteral("dup%1.mdb").arg(n++), c.reactions);
        Connection(path).execute(QStringLiteral("UPDATE [Reactions] SET Dir = 7;"));
        const ReactionDuplicates::Result result = ReactionDuplicates::DUPLICATES(path, c.mode);
        EXPECT_EQ(dirs(path), c.dirs);
        EXPECT_EQ(result.rows, c.reactions.size());
        EXPECT_EQ(result.groups, *std::max_element(c.dirs.begin(), c.dirs.end()));
    }
    const QString empty = reactionDatabase(QStringLiteral("empty.mdb"), {});
    const QByteArray bytes = TempProgram::readAll(empty);
    EXPECT_EQ(ReactionDuplicates::DUPLICATES(empty, 0).rows, 0);
    EXPECT_EQ(TempProgram::readAll(empty), bytes);
}

// The toolbar's True Duplicates over GRI-Mech 3.0: the rows numbered are exactly the reactions the
// file marks DUPLICATE, in pairs; the change is offered for saving and Undo Paste is off.
TEST_F(ReactionDuplicatesTest, TrueDuplicatesOfGriMechAreItsDuplicateReactions) {
    const QString path = griReactionsDatabase(*program, QStringLiteral("gri30.mdb"));
    RDB *window = open(path);
    ASSERT_NE(window, nullptr);
    QAction *button = toolbarButton("DUPLICATE");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(window->RDB_SAVEBL());
    button->trigger();
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
    EXPECT_TRUE(window->RDB_SAVEBL());
    EXPECT_FALSE(toolbarButton("RDB_UNDOPSR")->isEnabled());
    EXPECT_TRUE(window->GridEX1->columnShown("Dir"));

    QMap<int, QStringList> groups;
    QSet<QString> marked, numbered;
    for (const QVariantList &row : rows(path)) {
        const QString reaction = row[reactionColumn("Reaction")].toString();
        if (row[reactionColumn("Comment")].toString().startsWith("Duplicate"))
            marked.insert(reaction + " #" + row[reactionColumn("Num")].toString());
        const int dir = row[reactionColumn("Dir")].toInt();
        if (dir != 0) {
            groups[dir] << reaction;
            numbered.insert(reaction + " #" + row[reactionColumn("Num")].toString());
        }
    }
    EXPECT_EQ(numbered, marked);
    EXPECT_EQ(groups.size(), 3);
    EXPECT_EQ(groups.firstKey(), 1);
    EXPECT_EQ(groups.lastKey(), 3);
    for (const QStringList &group : groups) {
        ASSERT_EQ(group.size(), 2);
        EXPECT_EQ(group[0], group[1]);
    }
    // GRI-Mech holds no reaction together with its reverse: the direction-free search agrees.
    const QList<int> byDirection = dirs(path);
    long mode = 1;
    window->DUPLICATES(mode);
    EXPECT_EQ(dirs(path), byDirection);
}
