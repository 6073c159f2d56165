// The rules of the reaction input window that need no window: the A units by reaction order and
// the order the OK puts the species names and third-body pairs in.

#include "reactions/window/RDB_Module2.h"
#include "reactions/window/ReactionInput.h"

#include <gtest/gtest.h>

namespace {

using namespace ReactionInput;

// Orders 1 to 6 get units: order 1 is "1/s", and each further order adds cm^3 on top and one mol
// below. For example, order 3 gives cm^6/mol^2 s. Orders outside that range give an empty string,
// as the checked cases -1, 0 and 7 show.
TEST(ReactionInputRules, AUnitsByOrder) {
    const std::pair<long, const char *> cases[] = {
        {-1, ""},
        {0, ""},
        {1, "1/s"},
        {2, "cm^3/mol s"},
        {3, "cm^6/mol^2 s"},
        {4, "cm^9/mol^3 s"},
        {5, "cm^12/mol^4 s"},
        {6, "cm^15/mol^5 s"},
        {7, ""},
    };
    for (const auto &[order, units] : cases)
        EXPECT_EQ(RDB_Module2::AUnitsByOrder(order).toStdString(), units) << order;
}

TEST(ReactionInputRules, OkPutsTheSlotsInOrder) {
    struct Case {
        const char *what;
        std::array<QString, 9> typed;
        std::array<QString, 9> arranged;
    };
    // Slots 0 to 2 are reactants and slots 3 to 8 are products. arrangeSlots trims blanks, closes
    // gaps within each group and moves a "$" collider behind the other names of its group. For
    // example, {"H", "CH3", "M$", "M$", "CH4"} keeps its reactants, and its products become "CH4"
    // then "M$".
    const Case cases[] = {
        {"gap before the reactants", {"", "H", "O2", "HO2"}, {"H", "O2", "", "HO2"}},
        {"collider first", {"M$", "H", "", "HO2", "M$"}, {"H", "M$", "", "HO2", "M$"}},
        {"collider in the middle", {"H", "N2$", "O2", "HO2", "N2$"}, {"H", "O2", "N2$", "HO2", "N2$"}},
        {"blanks around names", {"  H ", " ", "O2 ", "HO2"}, {"H", "O2", "", "HO2"}},
        {"gap in P2", {"CH4", "", "", "CH3", "", "H", "", "", "X"}, {"CH4", "", "", "CH3", "H", "X"}},
        {"collider among the products",
         {"H", "CH3", "M$", "M$", "CH4"},
         {"H", "CH3", "M$", "CH4", "M$"}},
    };
    for (const Case &c : cases) {
        std::array<QString, 9> names = c.typed;
        arrangeSlots(names);
        EXPECT_EQ(names, c.arranged) << c.what;
    }
}

// A name or an efficiency is cleared when its partner at the same index is empty. So index 1 loses
// "2" and index 2 loses "AR", while the empty pair at index 4 stays empty.
TEST(ReactionInputRules, OnlyCompleteThirdBodyPairsRemain) {
    std::array<QString, 10> names = {"N2", "", "AR", "H2O", "", "CO"};
    std::array<QString, 10> efficiencies = {"0.4", "2", "", "6.5", "", "1.75"};
    keepCompletePairs(names, efficiencies);
    EXPECT_EQ(names, (std::array<QString, 10>{"N2", "", "", "H2O", "", "CO"}));
    EXPECT_EQ(efficiencies, (std::array<QString, 10>{"0.4", "", "", "6.5", "", "1.75"}));
}

} // namespace
