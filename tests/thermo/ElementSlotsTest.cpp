// Element slots from the Elements rows, and the molecular formula and weight built on them.

#include "thermo/ElementSlots.h"
#include "Gri30Thermo.h"
#include "common/state/Globals.h"
#include "common/storage/TrmRecord.h"

#include <gtest/gtest.h>

namespace {

TEST(ElementSlots, SlotRuleOnStoredRows) {
    const QList<QVariantList> rows = {{1, "O", 15.9994, 0}, {2, "H", "1.00794", 0},   {3, "", 12.011, 0},
                                      {4, " ", 14.0, 0},    {5, QVariant(), 4.0, 0},  {6, "C", 0, 0},
                                      {7, "N", "abc", 0},   {8, "AR", QVariant(), 0}, {9, "He", -4.0, 0},
                                      {10, "Ne", 20.18, 0}, {11, "Xe", 131.29, 0}};
    const ElementSlots table = ElementSlots::fromElementsRows(rows);
    // Slot 0 always holds the electron E. ValidElementCount counts only O, H and Ne, so the
    // electron is not included.
    const std::array<QString, 11> symbols = {"E", "O", "H", "", "", "", "", "", "", "", "Ne"};
    const std::array<double, 11> weights = {0.00054858, 15.9994, 1.00794, 0, 0, 0, 0, 0, 0, 0, 20.18};
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(table.ElemSymbols[i], symbols[i]) << i;
        EXPECT_DOUBLE_EQ(table.ElemWeights[i], weights[i]) << i;
    }
    EXPECT_EQ(table.ValidElementCount, 3);
}

// One row fills slot 1 alone, and every later slot keeps an empty symbol and a weight of 0.
TEST(ElementSlots, FewerRowsLeaveTheOtherSlotsEmpty) {
    const ElementSlots table = ElementSlots::fromElementsRows({{1, "O", 15.9994, 0}});
    EXPECT_EQ(table.ElemSymbols[1], "O");
    EXPECT_EQ(table.ElemSymbols[2], "");
    EXPECT_EQ(table.ElemWeights[10], 0.0);
    EXPECT_EQ(table.ValidElementCount, 1);
}

TEST(ElementSlots, ElectronWeightIsTheProgramWideElectronMass) {
    // ElectronMass is program-wide state, so it is restored at the end so that later tests see the
    // old value.
    const double saved = Globals::ElectronMass;
    Globals::ElectronMass = 0;
    // Even with ElectronMass set to 0, slot 0 still weighs 0.00054858.
    EXPECT_DOUBLE_EQ(ElementSlots::fromElementsRows({}).ElemWeights[0], 0.00054858);
    Globals::ElectronMass = 0.00054858;
    EXPECT_DOUBLE_EQ(ElementSlots::fromElementsRows({}).ElemWeights[0], 0.00054858);
    Globals::ElectronMass = saved;
}

struct FormulaCase {
    const char *label;
    TrmRecord record;
    QString formula;
    double weight;
};

TEST(ElementSlots, MolecularFormulaAndWeight) {
    const ElementSlots table = ElementSlots::fromElementsRows(Gri30Thermo::elementsRows());
    TrmRecord ohCation = Gri30Thermo::record("OH");
    // Ch is the electron count. -1 puts E-1 first in the formula and takes one electron mass off
    // the weight: 15.9994 + 1.00794 - 0.00054858.
    ohCation.Ch = -1.0;
    TrmRecord electron;
    electron.Ch = 1.0;
    TrmRecord neutralCharge0 = Gri30Thermo::record("H2O");
    neutralCharge0.Ch = 0.0;
    TrmRecord countInEmptySlot = Gri30Thermo::record("N2");
    // Slot 7 holds no element, so its count of 3 adds nothing to the formula or the weight.
    countInEmptySlot.N7 = 3.0;
    const std::vector<FormulaCase> cases = {
        {"water in slot order O, H", Gri30Thermo::record("H2O"), "O1H2", 15.9994 + 2 * 1.00794},
        {"cation: electron first, weight reduced", ohCation, "E-1O1H1", 15.9994 + 1.00794 - 0.00054858},
        {"electron", electron, "E1", 0.00054858},
        {"charge 0 is left out", neutralCharge0, "O1H2", 15.9994 + 2 * 1.00794},
        {"count of an empty slot is left out", countInEmptySlot, "N2", 2 * 14.00674},
        {"argon", Gri30Thermo::record("AR"), "AR1", 39.948},
        {"nothing", TrmRecord(), "", 0.0},
    };
    for (const FormulaCase &c : cases) {
        EXPECT_EQ(table.molecularFormula(c.record), c.formula) << c.label;
        // A near match is used because each weight is a sum of doubles.
        EXPECT_NEAR(table.molecularWeight(c.record), c.weight, 1e-12) << c.label;
    }
}

} // namespace
