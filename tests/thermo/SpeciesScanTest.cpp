// The scan of a whole species table: Info and Pol of every row and duplicates by exact name. (The
// notes the THERMO window shows for such rows are tested through the window.)

#include "thermo/SpeciesScan.h"
#include "Gri30Thermo.h"
#include "common/storage/TrmRecord.h"
#include "thermo/SpeciesValidation.h"

#include <QHash>
#include <gtest/gtest.h>

namespace {

TrmRecord renamed(TrmRecord record, const QString &name) {
    record.Species = name;
    return record;
}

// The row that Insert New Row pastes: no elements, zero coefficients, 200..3000 K.
TrmRecord newRow() {
    TrmRecord r;
    r.Species = "NEW<";
    r.St = "G";
    r.Tmin = 200.0;
    r.Tmax = 3000.0;
    r.Tbound = 1000.0;
    for (int k = 1; k <= 15; ++k)
        r.coefficient(k) = 0.0;
    return r;
}

// The electron: a charge and nothing else, no polynomial data.
TrmRecord electron() {
    TrmRecord r = newRow();
    r.Species = "E";
    r.Ch = 1.0;
    r.Tmin = 300.0;
    r.Tmax = 5000.0;
    return r;
}

struct FixtureRow {
    TrmRecord record;
    int info;
    int pol;
};

std::vector<FixtureRow> acceptanceFixture() {
    TrmRecord ohFlat = Gri30Thermo::record("OH");
    ohFlat.Tmin = 1000.0;
    ohFlat.Tmax = 1000.0;
    TrmRecord n2Cold = Gri30Thermo::record("N2");
    n2Cold.Tmin = 0.0;
    // "co" stands between the two "CO" rows: a comparison of neighbours in a sort that ignores
    // letter case would miss the pair.
    return {
        {Gri30Thermo::record("H2"), 0, 0},
        {Gri30Thermo::record("CO"), -5, 0},
        {renamed(Gri30Thermo::record("CO"), "co"), 0, 0},
        {Gri30Thermo::record("CO"), -5, 0},
        {renamed(Gri30Thermo::record("H2O"), "H2 O"), -1, 0},
        {ohFlat, -2, 0},
        {Gri30Thermo::record("N2"), -5, 0},
        {n2Cold, -7, 0},
        {electron(), 0, -1},
        {newRow(), -1, 0},
    };
}

TEST(SpeciesScan, AcceptanceFixtureInfoAndPol) {
    const std::vector<FixtureRow> fixture = acceptanceFixture();
    std::vector<TrmRecord> table;
    for (const FixtureRow &row : fixture)
        table.push_back(row.record);

    const std::vector<SpeciesScan::Row> result = SpeciesScan::scan(table);
    ASSERT_EQ(result.size(), fixture.size());
    for (std::size_t i = 0; i < fixture.size(); ++i) {
        const std::string name = fixture[i].record.Species->toStdString();
        EXPECT_EQ(result[i].Info, fixture[i].info) << "row " << i << " " << name;
        EXPECT_EQ(result[i].Pol, fixture[i].pol) << "row " << i << " " << name;
    }
    // The validation code of a duplicate is its own rule's; the duplicate flag carries the -5.
    EXPECT_TRUE(result[7].duplicate);
    EXPECT_EQ(result[7].code, 11);
    EXPECT_EQ(result[5].code, 14);
    EXPECT_EQ(result[5].message, "Temperature interval, Tmin is equal to or greater than Tmax.");
}

TEST(SpeciesScan, OrderOfRowsDoesNotChangeTheResult) {
    std::vector<FixtureRow> fixture = acceptanceFixture();
    std::reverse(fixture.begin(), fixture.end());
    std::vector<TrmRecord> table;
    for (const FixtureRow &row : fixture)
        table.push_back(row.record);
    const auto result = SpeciesScan::scan(table);
    for (std::size_t i = 0; i < fixture.size(); ++i)
        EXPECT_EQ(result[i].Info, fixture[i].info) << fixture[i].record.Species->toStdString();
}

TEST(SpeciesScan, NamelessRowsAreNeverDuplicatesButNameErrorsAdd) {
    TrmRecord nameless = Gri30Thermo::record("H2");
    nameless.Species.reset();
    TrmRecord emptyName = renamed(Gri30Thermo::record("H2"), "");
    TrmRecord blankName = renamed(Gri30Thermo::record("H2O"), "H2 O");
    TrmRecord plusWrong = renamed(Gri30Thermo::record("O2"), "O+2");
    TrmRecord noElements = renamed(newRow(), "X");
    const std::vector<TrmRecord> table = {nameless,  nameless,  emptyName,  emptyName,  blankName, blankName,
                                          plusWrong, plusWrong, noElements, noElements, newRow(),  newRow()};
    const auto result = SpeciesScan::scan(table);
    const std::vector<int> expected = {-1, -1, -1, -1, -6, -6, -6, -6, -7, -7, -6, -6};
    ASSERT_EQ(result.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(result[i].Info, expected[i]) << "row " << i;
}

TEST(SpeciesScan, EmptyTableGivesNoRows) { EXPECT_TRUE(SpeciesScan::scan({}).empty()); }

TEST(SpeciesScan, TableLargerThanSixteenBitCounter) {
    // 40,000 rows: the first and the last carry the same name, everything else is distinct.
    const TrmRecord h2 = Gri30Thermo::record("H2");
    std::vector<TrmRecord> table;
    table.reserve(40000);
    for (int i = 0; i < 39999; ++i)
        table.push_back(renamed(h2, "S" + QString::number(i)));
    table.push_back(renamed(h2, "S0"));
    const auto result = SpeciesScan::scan(table);
    ASSERT_EQ(result.size(), table.size());
    EXPECT_EQ(result.front().Info, -5);
    EXPECT_EQ(result.back().Info, -5);
    int invalid = 0;
    for (const auto &row : result)
        invalid += row.Info < 0 ? 1 : 0;
    EXPECT_EQ(invalid, 2);
    EXPECT_EQ(result[32767].Info, 0);
}

TEST(SpeciesScan, PolOnlyForValidSpeciesWhoseFourteenCoefficientsAreZero) {
    TrmRecord cancelling = Gri30Thermo::record("AR");
    for (int k = 1; k <= 14; ++k)
        cancelling.coefficient(k) = 0.0;
    cancelling.A1 = 2.5;
    cancelling.A8 = -2.5;
    TrmRecord empty = Gri30Thermo::record("AR");
    for (int k = 1; k <= 14; ++k)
        empty.coefficient(k).reset();
    empty.A15 = 4.0;
    TrmRecord invalidEmpty = renamed(empty, "AR X");
    const auto result = SpeciesScan::scan({cancelling, renamed(empty, "AR2"), invalidEmpty});
    EXPECT_EQ(result[0].Pol, 0);
    EXPECT_EQ(result[1].Pol, -1);
    EXPECT_EQ(result[2].Info, -1);
    EXPECT_EQ(result[2].Pol, 0);
    EXPECT_TRUE(SpeciesScan::hasNoPolynomialData(invalidEmpty));
    EXPECT_FALSE(SpeciesScan::hasNoPolynomialData(cancelling));
}

TEST(SpeciesScan, RowCheckReportsDuplicateWithoutValidating) {
    TrmRecord broken = renamed(newRow(), "H2 O");
    Module1::ThermoValidation v = SpeciesScan::checkRow(broken, 2);
    EXPECT_EQ(v.code, 3);
    EXPECT_EQ(v.severity, -5);
    EXPECT_EQ(v.message, "");
    v = SpeciesScan::checkRow(broken, 1);
    EXPECT_EQ(v.code, 4);
}

} // namespace
