// The species list window opened from the reaction window's View menu and the toolbar: the species
// of the valid reactions of the current view, chosen by kind, counted, refreshed from the view
// shown at the moment, sorted by a header click, and closed when the reaction window is left.

#include "ReactionInputFixture.h"

#include "reactions/window/RDB_Species.h"
#include "reactions/window/SpeciesGrid.h"

#include <QHeaderView>
#include <QMdiArea>

namespace {

class SpeciesListWindowTest : public ReactionInputFixture {
protected:
    void TearDown() override {
        RDB_Species::unload();
        ReactionInputFixture::TearDown();
    }

    static void choose(RDB_Species *list, int entry) {
        list->Combo1->setCurrentIndex(entry);
        emit list->Combo1->activated(entry);
    }

    QString speciesDatabase() {
        StoredReaction collider = {
            {"H", "CH3", "N2$"},
            {"CH4", "N2$"},
            {{"Type", "Low"}, {"AL", 2.62e33}, {"nL", -4.76}, {"EL", 2440.0}, {"S1", "CO"}, {"E1", 2.0}}};
        return reactionDatabase(
            "species.mdb",
            {{{"H", "O2", "M"}, {"HO2", "M"}, {{"S1", "N2"}, {"E1", 1.0}, {"S2", "AR"}, {"E2", 0.7}}},
             {{"O", "H2"}, {"OH"}}, // the element H does not balance
             collider});
    }
};

TEST_F(SpeciesListWindowTest, ListsAndCountsTheSpeciesOfTheValidReactionsInView) {
    RDB *window = open(speciesDatabase());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->item("SPECIESHOW")->isEnabled());
    // The view of the first reaction alone.
    window->reopenRecordset(" * FROM [Reactions] WHERE Num = 1 ORDER BY Num;");

    window->item("SPECIESHOW")->trigger();
    RDB_Species *list = RDB_Species::instance();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->windowTitle(), "species.mdb");
    EXPECT_EQ(list->Label1->text(), "\nSpecies in Valid Reactions");
    EXPECT_EQ(list->Combo1->count(), 3);
    EXPECT_EQ(list->Combo1->itemText(1), "Reactants & Products");
    EXPECT_EQ(list->Combo1->currentText(), "All Species");
    EXPECT_EQ(list->GridEX1->columnTexts(2), QStringList({"H", "O2", "HO2", "N2", "AR"}));
    EXPECT_EQ(list->GridEX1->columnTexts(1), QStringList({"1", "2", "3", "4", "5"}));
    EXPECT_EQ(list->Label2->text(), "5 Species in 1 Reactions");
    choose(list, 1);
    EXPECT_EQ(list->GridEX1->columnTexts(2), QStringList({"H", "O2", "HO2"}));
    EXPECT_EQ(list->Label2->text(), "3 Species in 1 Reactions");
    choose(list, 2);
    EXPECT_EQ(list->GridEX1->columnTexts(2), QStringList({"N2", "AR"}));
    EXPECT_EQ(list->Label2->text(), "2 Species in 1 Reactions");

    // "Refresh" reads the view shown now: the invalid reaction adds nothing, the collider N2$
    // lists N2 once, among the reactants, and its row's third body is not listed.
    window->ShowAll();
    choose(list, 0);
    EXPECT_EQ(list->Label2->text(), "5 Species in 1 Reactions");
    list->Command2->click();
    EXPECT_EQ(list->GridEX1->columnTexts(2), QStringList({"H", "O2", "HO2", "CH3", "N2", "CH4", "AR"}));
    EXPECT_EQ(list->Label2->text(), "7 Species in 2 Reactions");
    choose(list, 1);
    EXPECT_EQ(list->GridEX1->columnTexts(2), QStringList({"H", "O2", "HO2", "CH3", "N2", "CH4"}));

    // Sorted by name with a header click, by number with the other.
    QHeaderView *header = list->GridEX1->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    EXPECT_EQ(list->GridEX1->columnTexts(2), QStringList({"CH3", "CH4", "H", "HO2", "N2", "O2"}));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(5, header->height() / 2));
    EXPECT_EQ(list->GridEX1->columnTexts(1), QStringList({"1", "2", "3", "4", "5", "6"}));

    // An empty view gives empty lists.
    window->reopenRecordset(" * FROM [Reactions] WHERE Num = 99 ORDER BY Num;");
    list->Command2->click();
    EXPECT_EQ(list->GridEX1->rowCount(), 0);
    EXPECT_EQ(list->Label2->text(), "0 Species in 0 Reactions");

    list->Command1->click();
    EXPECT_EQ(RDB_Species::instance(), nullptr);
}

// The toolbar's "Species List" opens it too; it and the input window take each other's place, and
// leaving the reaction window closes it.
TEST_F(SpeciesListWindowTest, OpenedFromTheToolbarAndClosedWithItsWindow) {
    const QString path = speciesDatabase();
    RDB *other = open(reactionDatabase("other.mdb", {{{"O", "H2"}, {"H", "OH"}}}));
    RDB *window = open(path);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(other, nullptr);
    RDB_InputForm *form = openForm(window, 1);
    ASSERT_NE(form, nullptr);

    QAction *button = toolbarButton("ELEMENTS");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled());
    button->trigger();
    RDB_Species *list = RDB_Species::instance();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Label2->text(), "7 Species in 2 Reactions");
    EXPECT_EQ(RDB_InputForm::instance(), nullptr);
    EXPECT_FALSE(Globals::RDB_InputOpen);

    window->item("INPUTFORMREAC")->trigger();
    EXPECT_NE(RDB_InputForm::instance(), nullptr);
    EXPECT_EQ(RDB_Species::instance(), nullptr);

    button->trigger();
    ASSERT_NE(RDB_Species::instance(), nullptr);
    main->mdiArea()->setActiveSubWindow(other->subWindow());
    EXPECT_EQ(RDB_Species::instance(), nullptr);
}

} // namespace
