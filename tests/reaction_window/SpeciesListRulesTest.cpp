// The lists of the species list window from the rows of a view, without the window.

#include "common/storage/Tables.h"
#include "reactions/ReactionSpeciesList.h"

#include <gtest/gtest.h>

namespace {

// Builds one Reactions row: species fill consecutive slots from R1 on, and third bodies go to S1,
// S2 and so on.
QVariantList row(const QVariant &info, const QStringList &speciesSlots, const QStringList &thirdBodies = {}) {
    QVariantList values(Tables::ReactionsColumns.size());
    values[Tables::ReactionsColumns.indexOf("Info")] = info;
    // An empty name leaves its slot a null QVariant.
    for (qsizetype i = 0; i < speciesSlots.size(); ++i)
        if (!speciesSlots[i].isEmpty())
            values[Tables::ReactionsColumns.indexOf("R1") + i] = speciesSlots[i];
    for (qsizetype i = 0; i < thirdBodies.size(); ++i)
        values[Tables::ReactionsColumns.indexOf(QStringLiteral("S%1").arg(i + 1))] = thirdBodies[i];
    return values;
}

TEST(SpeciesListRules, ListsAndCountsOfTheValidRows) {
    ReactionSpeciesLists lists;
    // Slots R1 R2 R3 P1 .. P6.
    lists.addRow(row(0, {"H", "O2", "M", "HO2", "M"}, {"N2", "AR"}));
    lists.addRow(row(-1, {"XX", "", "", "YY"}, {"ZZ"}));             // invalid
    lists.addRow(row(QVariant(), {"UU", "", "", "VV"}));             // without a mark
    lists.addRow(row(0, {"H", "CH3", "N2$", "CH4", "N2$"}, {"CO"})); // a named collider: no M row
    lists.addRow(row(0, {"co", "", "", "CO", "HV"}));
    lists.addRow(row(0, {"CH4", "O2", "", "PRODUCTS"}, {"H2O"}));
    lists.addRow(row(0, {"H", "O", "m$", "OH", "m$"}, {"AR", " N2", "O2"}));
    lists.finish();

    // Rows marked -1 or with no Info mark are not counted, so five of the seven rows count.
    EXPECT_EQ(lists.validReactions, 5);
    EXPECT_EQ(lists.reactantsAndProducts,
              QStringList({"H", "O2", "HO2", "CH3", "N2", "CH4", "co", "CO", "HV", "PRODUCTS", "O", "OH"}));
    // Each name is listed once; " N2" keeps its blank and stays apart from N2, and the collider
    // row's CO is left out.
    EXPECT_EQ(lists.thirdBodies, QStringList({"N2", "AR", " N2", "O2"}));
    // The reactants and products come first, then the third bodies not already listed (AR, " N2").
    EXPECT_EQ(lists.all, QStringList({"H", "O2", "HO2", "CH3", "N2", "CH4", "co", "CO", "HV", "PRODUCTS", "O",
                                      "OH", "AR", " N2"}));
    EXPECT_EQ(*lists.choice(0), lists.all);
    // Choice 3 is past the last kind, so it yields null.
    EXPECT_EQ(lists.choice(3), nullptr);
    EXPECT_EQ(speciesCountLine(lists.all.size(), lists.validReactions), "14 Species in 5 Reactions");
}

} // namespace
