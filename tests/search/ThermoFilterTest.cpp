/*
 * Checks the commands that narrow the THERMO grid to a subset of species: name patterns, reference
 * patterns, element checks and the fixed view commands. Each test builds a new fixture database,
 * opens a FakeThermoWindow on it and calls one command. It then reads the grid through
 * viewNames(), along with the view tail, the startTimer3 count and the prompts recorded by
 * Prompt::Script. Parameterized suites pair a pattern with the names expected in Num order.
 * Separate tests cover an empty table, a missing file, a count that is no number and patterns that
 * match nothing.
 */
#include "ThermoFixture.h"

#include "common/widgets/Prompt.h"
#include "search/ThermoFilter.h"
#include "search/ThermoViews.h"

#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace {

struct NameCase {
    const char *pattern;
    // "*" and the empty pattern both keep 14 of the 15 rows and drop only the Null name, which no
    // case here keeps. "[!C-H]*" keeps "h2" because letter case counts and 'h' lies outside C-H.
    QStringList kept; // in Num order
};

// The standard species in Num order: H2 O2 H2O OH CH4 C2H2 HCN CH2* N2 O'H h2 <null> "" H AR
const NameCase nameCases[] = {
    {"*", {"H2", "O2", "H2O", "OH", "CH4", "C2H2", "HCN", "CH2*", "N2", "O'H", "h2", "", "H", "AR"}},
    {"", {"H2", "O2", "H2O", "OH", "CH4", "C2H2", "HCN", "CH2*", "N2", "O'H", "h2", "", "H", "AR"}},
    {"?", {"H"}},
    {"*#", {"H2", "O2", "CH4", "C2H2", "N2", "h2"}},
    {"[C-H]", {"H"}},
    {"[!C-H]*", {"O2", "OH", "N2", "O'H", "h2", "AR"}},
    {"CH2[*]", {"CH2*"}},
    {"C?H*", {"C2H2"}},
    {"H*", {"H2", "H2O", "HCN", "H"}},
    {"h*", {"h2"}},
    {"O'H", {"O'H"}},
    {"*'*", {"O'H"}},
};

// Lets gtest name each instance by its quoted pattern instead of printing the struct's bytes.
void PrintTo(const NameCase &c, std::ostream *os) { *os << "'" << c.pattern << "'"; }

class NameFilter : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameFilter, KeepsTheMatchingSpeciesOfTheWholeTableInNumOrder) {
    ThermoFixture db;
    db.addStandardSpecies();
    FakeThermoWindow window(db.path());
    window.SelectSpecies(QString::fromUtf8(GetParam().pattern));
    EXPECT_EQ(window.viewNames(), GetParam().kept);
    // Besides the names, a successful filter must leave the window on FilterTail, with one
    // startTimer3 call and no prompt.
    EXPECT_EQ(window.tail, ThermoViews::FilterTail);
    EXPECT_EQ(window.timer3Starts, 1);
    EXPECT_TRUE(Prompt::Script::texts().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Search, NameFilter, ::testing::ValuesIn(nameCases));

TEST(NameFilter, PatternsWithoutMatchLeaveAnEmptyViewAndTheSearchItemNotice) {
    // "#" needs a one-digit name and "[*]" a name of just '*', and neither exists. The quoted
    // patterns must be matched as plain text, so they keep no row and the table still holds 15
    // rows.
    for (const char *pattern : {"#", "[*]", "'", "'; DROP TABLE Trm; --", "%", "x' OR '1'='1"}) {
        ThermoFixture db;
        db.addStandardSpecies();
        FakeThermoWindow window(db.path());
        window.SelectSpecies(QString::fromUtf8(pattern));
        EXPECT_EQ(window.viewNames(), QStringList()) << pattern;
        EXPECT_EQ(window.pendingNotice,
                  "In the thermodynamic database 'Fixture.mdb', the search item was not found.")
            << pattern;
        EXPECT_EQ(window.timer3Starts, 1) << pattern;
        EXPECT_EQ(db.tableRowCount(), 15) << pattern;
    }
}

// The second filter runs over the whole table, not over the rows the first one kept. "O*" brings
// back O2, OH and O'H, which "H*" hid, and drops every row "H*" kept.
TEST(NameFilter, ConsidersRowsTheViewDoesNotShowAndRewritesOldFlags) {
    ThermoFixture db;
    db.addStandardSpecies();
    FakeThermoWindow window(db.path());
    window.SelectSpecies("H*");
    ASSERT_EQ(window.viewNames(), QStringList({"H2", "H2O", "HCN", "H"}));
    window.SelectSpecies("O*");
    EXPECT_EQ(window.viewNames(), QStringList({"O2", "OH", "O'H"}));
}

// With no species rows nothing is requeried or started; requeries starts from zero because the
// window's constructor resets it.
TEST(NameFilter, EmptyTableChangesNothingAndShowsNothing) {
    ThermoFixture db;
    FakeThermoWindow window(db.path());
    window.SelectSpecies("*");
    EXPECT_EQ(window.requeries, 0);
    EXPECT_EQ(window.timer3Starts, 0);
    EXPECT_TRUE(Prompt::Script::texts().isEmpty());
}

TEST(NameFilter, MissingDatabaseIsReportedUnderTheFilterCode) {
    ThermoFixture db;
    db.addStandardSpecies();
    FakeThermoWindow window(db.path());
    // Pointing the window at a file that does not exist makes the filter fail. The single prompt
    // carries the TDB#077 prefix and the view stays on AllTail.
    window.dbPath = db.path() + ".gone";
    window.SelectSpecies("*");
    ASSERT_EQ(Prompt::Script::texts().size(), 1);
    EXPECT_TRUE(Prompt::Script::texts().first().startsWith("TDB#077. "));
    EXPECT_EQ(window.tail, ThermoViews::AllTail);
}

struct ReferenceCase {
    const char *pattern;
    long matchCase;
    // With letter case, "*" keeps 13 rows: all but OH, whose reference is only blanks, and CH4,
    // whose reference is Null. "*0 " keeps none because no trimmed reference ends in a blank.
    QStringList kept;
};

// References: H2 GRI30, O2 "gri30 ", H2O TPIS89, OH blanks, CH4 Null, C2H2 "L 1/91", HCN GRI30,
// CH2* GRI30, N2 tpis78, O'H X, h2 GRI30, <null> GRI30, "" GRI30, H GRI30, AR GRI30
const ReferenceCase referenceCases[] = {
    {"gri30", 0, {"H2", "O2", "HCN", "CH2*", "h2", "<null>", "", "H", "AR"}},
    {"gri30", 1, {"O2"}},
    {"GRI30", 1, {"H2", "HCN", "CH2*", "h2", "<null>", "", "H", "AR"}},
    {"tpis##", 0, {"H2O", "N2"}},
    {"[s-u]*", 0, {"H2O", "N2"}},
    {"*", 1, {"H2", "O2", "H2O", "C2H2", "HCN", "CH2*", "N2", "O'H", "h2", "<null>", "", "H", "AR"}},
    {"L 1/91", 1, {"C2H2"}},
    {"*0 ", 1, {}},
};

void PrintTo(const ReferenceCase &c, std::ostream *os) {
    *os << "'" << c.pattern << "' matchCase " << c.matchCase;
}

class ReferenceFilter : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(ReferenceFilter, KeepsTrimmedReferencesThatMatch) {
    ThermoFixture db;
    db.addStandardSpecies();
    FakeThermoWindow window(db.path());
    // Seeding another notice shows that the not-found notice is set even when rows match.
    window.setPendingNotice("other");
    window.TDB_SelectReferences(QString::fromUtf8(GetParam().pattern), GetParam().matchCase);
    EXPECT_EQ(window.viewNames(), GetParam().kept);
    EXPECT_EQ(window.pendingNotice,
              "In the thermodynamic database 'Fixture.mdb', the search item was not found.");
}

INSTANTIATE_TEST_SUITE_P(Search, ReferenceFilter, ::testing::ValuesIn(referenceCases));

TEST(ElementFilter, KeepsSpeciesMadeOnlyOfTheCheckedElements) {
    ThermoFixture db;
    db.addStandardSpecies();
    // A stored 0 counts as the element being present.
    db.add({{"H2C0", "X", 2, QVariant(), 0, QVariant(), QVariant()}});
    FakeThermoWindow window(db.path());
    // Starts true so the test sees the command clear it.
    bool failed = true;
    // A species stays when every slot it fills is checked. With H and O checked, H2C0 drops
    // because its stored 0 still marks carbon. Checking C as well adds CH4, C2H2, CH2* and H2C0,
    // but not HCN, which holds nitrogen.
    window.TDB_BYELEM({1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, failed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(window.viewNames(), QStringList({"H2", "O2", "H2O", "OH", "O'H", "h2", "<null>", "", "H"}));
    EXPECT_EQ(window.tail, ThermoViews::FilterTail);
    EXPECT_EQ(window.timer3Starts, 1);

    window.TDB_BYELEM({1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}, failed);
    EXPECT_EQ(window.viewNames(), QStringList({"H2", "O2", "H2O", "OH", "CH4", "C2H2", "CH2*", "O'H", "h2",
                                               "<null>", "", "H", "H2C0"}));
}

TEST(ElementFilter, WithNoElementCheckedOnlySpeciesWhoseCountsAddUpToZeroStay) {
    ThermoFixture db;
    db.addStandardSpecies();
    const QVariant null;
    db.add({
        {"E", null, null, null, null, null, null},
        {"Z0", null, 0, 0, null, null, null},
        // its first filled slot holds 0, but it counts a carbon atom: it is not made of nothing
        {"X0", null, 0, null, 1, null, null},
    });
    FakeThermoWindow window(db.path());
    bool failed = true;
    // An empty check keeps only E and Z0, whose slots are Null or zero; X0 holds a carbon count of
    // 1.
    window.TDB_BYELEM({}, failed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(window.viewNames(), QStringList({"E", "Z0"}));

    // With all five checked, only E and Z0 of the 18 rows drop out, so rows without elements stay
    // only under an empty check.
    window.TDB_BYELEM({1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0}, failed);
    EXPECT_EQ(window.viewNames().size(), 16) << "every species but E and Z0";
    EXPECT_FALSE(window.viewNames().contains("E"));
}

TEST(ElementFilter, NoCheckWithoutElementlessSpeciesGivesAnEmptyViewForTheCheck) {
    ThermoFixture db;
    db.addStandardSpecies();
    FakeThermoWindow window(db.path());
    bool failed = true;
    window.TDB_BYELEM({}, failed);
    EXPECT_FALSE(failed);
    EXPECT_TRUE(window.viewNames().isEmpty());
    EXPECT_EQ(window.timer3Starts, 1);
}

TEST(ElementFilter, CountThatIsNoNumberFailsTheFilter) {
    ThermoFixture db;
    db.addStandardSpecies();
    // Slot N1 holds the text "x", which the element filter cannot read as a count.
    db.add({{"Bad", QVariant(), QStringLiteral("x"), QVariant(), QVariant(), QVariant(), QVariant()}});
    FakeThermoWindow window(db.path());
    bool failed = false;
    window.TDB_BYELEM({1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0}, failed);
    EXPECT_TRUE(failed);
    ASSERT_EQ(Prompt::Script::texts().size(), 1);
    EXPECT_EQ(Prompt::Script::texts().first(), "TDB#020-ByElem. Type mismatch");
    EXPECT_EQ(window.tail, ThermoViews::AllTail);
}

TEST(Views, ViewCommandsSetTheirTailsAndNotices) {
    ThermoFixture db;
    db.addStandardSpecies();
    FakeThermoWindow window(db.path());
    // FiterInvSpec also scans the table once. The fixture has no invalid species, so its view is
    // empty and the notice says so.
    window.FiterInvSpec();
    EXPECT_EQ(window.tail, ThermoViews::InvalidTail);
    EXPECT_EQ(window.pendingNotice,
              "In the thermodynamic database 'Fixture.mdb', invalid species were not found.");
    EXPECT_EQ(window.scans, 1);
    EXPECT_EQ(window.timer3Starts, 1);
    EXPECT_TRUE(window.viewNames().isEmpty());

    window.ShowValid();
    EXPECT_EQ(window.tail, ThermoViews::ValidTail);
    EXPECT_EQ(window.pendingNotice,
              "In the thermodynamic database 'Fixture.mdb', valid species were not found.");
    EXPECT_EQ(window.viewNames().size(), 15);

    window.SelectSpecies("H*");
    window.ShowAll();
    EXPECT_EQ(window.tail, ThermoViews::AllTail);
    EXPECT_EQ(window.viewNames().size(), 15);
    // Across these four commands the window expects three startTimer3 calls in all.
    EXPECT_EQ(window.timer3Starts, 3);
}

} // namespace
