#pragma once
// Reactions rows built by column name, for the tests of the reaction text reader and writer, and
// the GRI-Mech 3.0 reactions that several of them write or read, as field lists that a test
// extends with with().

#include "common/storage/Tables.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

// The fields of a Reactions row by column name.
using RowFields = std::vector<std::pair<const char *, QVariant>>;

// A Reactions row in stored column order holding the fields given; the fields not named are Null.
inline QVariantList reactionRow(const RowFields &fields) {
    QVariantList values(Tables::ReactionsColumns.size());
    for (const auto &[name, value] : fields) {
        const qsizetype at = Tables::ReactionsColumns.indexOf(QString::fromLatin1(name));
        EXPECT_GE(at, 0) << name;
        if (at >= 0)
            values[at] = value;
    }
    return values;
}

// The fields of base followed by those of more.
inline RowFields with(RowFields base, const RowFields &more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

namespace GriRows {

// "O2 + H <=> OH + O": the equation and its species.
inline RowFields plain() {
    return {{"Reaction", "O2 + H <=> OH + O"}, {"R1", "O2"}, {"R2", "H"}, {"P1", "OH"}, {"P2", "O"}};
}

// H + O2 + M <=> HO2 + M, as the reader gives it: its species with the third body M and its
// coefficients, without the equation.
inline RowFields thirdBodySlots() {
    return {{"R1", "H"}, {"R2", "O2"},  {"R3", "M"},  {"P1", "HO2"},
            {"P2", "M"}, {"A", 2.8e18}, {"n", -0.86}, {"E", 0.0}};
}

// The same with its equation, without efficiencies.
inline RowFields thirdBody() { return with({{"Reaction", "H + O2 + M <=> HO2 + M"}}, thirdBodySlots()); }

// The Troe fall-off of H + O2 (+M), with the efficiencies of H2O and AR.
inline RowFields troe() {
    return {{"Reaction", "H + O2 + M <=> HO2 + M"},
            {"R1", "H"},
            {"R2", "O2"},
            {"R3", "M$"},
            {"P1", "HO2"},
            {"P2", "M$"},
            {"Type", "Low Troe"},
            {"A", 4.65e12},
            {"n", 0.44},
            {"E", 0.0},
            {"AL", 5.75e19},
            {"nL", -1.4},
            {"EL", 0.0},
            {"Ta", 0.5},
            {"Tb", 1e-30},
            {"Tc", 1e30},
            {"S1", "H2O"},
            {"E1", 10.6},
            {"S2", "AR"},
            {"E2", 0.67}};
}

// The fall-off of H + O2 with the specific collider N2 (LOW only).
inline RowFields n2FallOff() {
    return {{"Reaction", "H + O2 + N2 <=> HO2 + N2"},
            {"R1", "H"},
            {"R2", "O2"},
            {"R3", "N2$"},
            {"P1", "HO2"},
            {"P2", "N2$"},
            {"Type", "Low"},
            {"A", 4.65e12},
            {"n", 0.44},
            {"E", 0.0},
            {"AL", 6.37e20},
            {"nL", -1.72},
            {"EL", 524.8}};
}

// The SRI fall-off of CH3 + CH3 (+M) with the type and the fifth SRI parameter given.
inline RowFields sri(const QString &type, const QVariant &Te) {
    return {{"Reaction", "CH3 + CH3 + M <=> C2H6 + M"},
            {"R1", "CH3"},
            {"R2", "CH3"},
            {"R3", "M$"},
            {"P1", "C2H6"},
            {"P2", "M$"},
            {"Type", type},
            {"A", 2.12e16},
            {"n", -0.97},
            {"E", 620.0},
            {"AL", 1.77e50},
            {"nL", -9.67},
            {"EL", 6220.0},
            {"Ta", 0.45},
            {"Tb", 797.0},
            {"Tc", 979.0},
            {"Td", 1.0},
            {"Te", Te}};
}

// "CH3 + H <=> CH4" with reverse coefficients, of the type given.
inline RowFields reverse(const QString &type) {
    return {{"Reaction", "CH3 + H <=> CH4"},
            {"R1", "CH3"},
            {"R2", "H"},
            {"P1", "CH4"},
            {"Type", type},
            {"A", 1.27e16},
            {"n", -0.63},
            {"E", 383.0},
            {"AL", 2.1e17},
            {"nL", -0.7},
            {"EL", 104000.0}};
}

// "OH + HO2 <=> H2O + O2" with the comment given.
inline RowFields duplicate(const QString &comment) {
    return {{"Reaction", "OH + HO2 <=> H2O + O2"},
            {"R1", "OH"},
            {"R2", "HO2"},
            {"P1", "H2O"},
            {"P2", "O2"},
            {"A", 1.45e13},
            {"n", 0.0},
            {"E", -500.0},
            {"Comment", comment}};
}

} // namespace GriRows
