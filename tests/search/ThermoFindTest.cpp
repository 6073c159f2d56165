/*
 * Checks the Find Next commands, which move the grid's current row to the next matching row of the
 * current view without changing the view. Each case sets a start row and calls a find one or more
 * times. It then compares the row and column the window was moved to, while Prompt::Script records
 * the "End of search." boxes. A table of steps drives FindSpecies. Separate tests cover a filtered
 * view, an empty grid, reference search with and without letter case, and FindNumber.
 */
#include "ThermoFixture.h"

#include "common/widgets/Prompt.h"
#include "search/ThermoViews.h"

#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace {

// The standard species in Num order (rows of the all-species view):
//  1 H2  2 O2  3 H2O  4 OH  5 CH4  6 C2H2  7 HCN  8 CH2*  9 N2  10 O'H  11 h2  12 <null>  13 ""  14 H  15 AR

struct FindStep {
    // Row the find must leave current, counted from 1 in the view.
    int expectedRow;
    // Whether this step ends the search and shows one information box.
    bool endOfSearch;
};

struct FindCase {
    const char *name;
    const char *pattern;
    // 1 searches down, -1 searches up, and 0 searches down and starts over from row 1 after the
    // end.
    long direction;
    int startRow;
    std::vector<FindStep> steps; // one per Find Next
};

// A search starts after the current row, which is never tested itself. "down" H* from row 1
// reaches rows 3, 7 and 14; the next find moves to the last row, 15, and shows the box. "up" ends
// on row 1, and so does "all", whose next find starts again and reaches row 3.
const FindCase findCases[] = {
    {"down", "H*", 1, 1, {{3, false}, {7, false}, {14, false}, {15, true}, {15, true}}},
    {"up", "H*", -1, 15, {{14, false}, {7, false}, {3, false}, {1, false}, {1, true}}},
    {"all", "H*", 0, 1, {{3, false}, {7, false}, {14, false}, {1, true}, {3, false}}},
    {"any name skips empty and null names", "*", 1, 11, {{14, false}, {15, false}, {15, true}}},
    {"letter case counts", "h*", 1, 1, {{11, false}, {15, true}}},
    {"digit", "C#H#", 1, 1, {{6, false}, {15, true}}},
    {"range", "[C-H]", 1, 1, {{14, false}}},
    {"out of range", "[!C-H]*", -1, 12, {{11, false}, {10, false}, {9, false}, {4, false}, {2, false}}},
    {"special character", "CH2[*]", 1, 1, {{8, false}}},
    {"quote", "O'H", 0, 1, {{10, false}, {1, true}}},
    {"sql text", "'; DROP TABLE Trm; --", 1, 1, {{15, true}}},
    {"down from the last row tests no row", "*", 1, 15, {{15, true}}},
    {"up from row 1 tests no row", "*", -1, 1, {{1, true}}},
};

void PrintTo(const FindCase &c, std::ostream *os) { *os << c.name; }

class NameFind : public ::testing::TestWithParam<FindCase> {};

TEST_P(NameFind, WalksTheViewFromTheCurrentRow) {
    const FindCase &c = GetParam();
    ThermoFixture db;
    db.addStandardSpecies();
    FakeThermoWindow window(db.path());
    window.current = c.startRow;
    int messages = 0;
    for (size_t i = 0; i < c.steps.size(); ++i) {
        window.FindSpecies(QString::fromUtf8(c.pattern), c.direction);
        EXPECT_EQ(window.current, c.steps[i].expectedRow) << c.name << " step " << i;
        EXPECT_EQ(window.currentColumn, ThermoViews::SpeciesColumn);
        // Each ending step adds exactly one box, so the box count follows the ended steps.
        if (c.steps[i].endOfSearch) {
            ++messages;
            ASSERT_EQ(Prompt::Script::shown().size(), messages) << c.name << " step " << i;
            const Prompt::Shown &box = Prompt::Script::shown().last();
            EXPECT_EQ(box.text, "End of search.");
            EXPECT_EQ(box.title, "QUORVEL, THERMO");
            EXPECT_EQ(box.icon, Prompt::Information);
        }
    }
    EXPECT_EQ(Prompt::Script::shown().size(), messages) << c.name;
    EXPECT_EQ(db.tableRowCount(), 15);
}

INSTANTIATE_TEST_SUITE_P(Search, NameFind, ::testing::ValuesIn(findCases));

TEST(NameFind, FindsOnlyTheRowsOfTheCurrentViewAndNeverChangesIt) {
    ThermoFixture db;
    db.addStandardSpecies();
    FakeThermoWindow window(db.path());
    window.SelectSpecies("H*"); // H2 H2O HCN H
    window.current = 1;
    // In the view H2 H2O HCN H, no name starts with O, so the search ends on row 4, the view's
    // last row.
    window.FindSpecies("O*", 1);
    EXPECT_EQ(window.current, 4);
    EXPECT_EQ(Prompt::Script::texts(), QStringList({"End of search."}));
    window.current = 1;
    window.FindSpecies("HCN", 0);
    EXPECT_EQ(window.current, 3);
    EXPECT_EQ(window.viewNames(), QStringList({"H2", "H2O", "HCN", "H"}));
    // Only the filter requeried; the finds read the grid in place.
    EXPECT_EQ(window.requeries, 1);
}

// With no rows, current stays 0 and none of the three finds shows a box.
TEST(NameFind, EmptyGridDoesNothing) {
    ThermoFixture db;
    FakeThermoWindow window(db.path());
    window.FindSpecies("*", 1);
    window.TDB_FindReferences("*", 1, 0);
    window.FindNumber(1);
    EXPECT_EQ(window.current, 0);
    EXPECT_TRUE(Prompt::Script::shown().isEmpty());
}

TEST(ReferenceFind, ComparesTrimmedReferencesWithOrWithoutLetterCase) {
    ThermoFixture db;
    db.addStandardSpecies();
    FakeThermoWindow window(db.path());
    window.current = 1;
    // The third argument switches letter case, and 0 ignores it; trimming the blank from "gri30 "
    // lets row 2 match.
    window.TDB_FindReferences("gri30", 1, 0);
    EXPECT_EQ(window.current, 2) << "\"gri30 \" without its blank";
    EXPECT_EQ(window.currentColumn, ThermoViews::ReferenceColumn);
    window.current = 1;
    window.TDB_FindReferences("GRI30", 1, 1);
    EXPECT_EQ(window.current, 7);
    window.current = 3;
    // From row 3, row 4 holds only blanks and row 5 holds Null, so row 6 is the first that "*"
    // matches.
    window.TDB_FindReferences("*", 1, 1);
    EXPECT_EQ(window.current, 6) << "blanks only and Null are never found";
    window.current = 1;
    window.TDB_FindReferences("TPIS##", 1, 0);
    EXPECT_EQ(window.current, 3);
    window.TDB_FindReferences("TPIS##", 1, 0);
    EXPECT_EQ(window.current, 9);
    // With letter case, "TPIS##" finds nothing after row 9 because tpis78 is lower case, so it
    // ends on row 15 with the only box.
    window.TDB_FindReferences("TPIS##", 1, 1);
    EXPECT_EQ(window.current, 15);
    EXPECT_EQ(Prompt::Script::texts(), QStringList({"End of search."}));
}

TEST(NumberFind, FindsTheFirstRowWithThatNumberOrEndsOnRowOne) {
    ThermoFixture db;
    db.addStandardSpecies();
    FakeThermoWindow window(db.path());
    window.current = 14;
    // FindNumber matches the Num value, moves to NumColumn and focuses the grid once.
    window.FindNumber(12);
    EXPECT_EQ(window.current, 12);
    EXPECT_EQ(window.currentColumn, ThermoViews::NumColumn);
    EXPECT_EQ(window.focusCount, 1);
    // Numbers no row holds, including 0 and negatives, end the search on row 1 with one box each.
    for (long number : {0L, -3L, 16L}) {
        window.current = 5;
        window.FindNumber(number);
        EXPECT_EQ(window.current, 1) << number;
    }
    EXPECT_EQ(Prompt::Script::texts(), QStringList({"End of search.", "End of search.", "End of search."}));

    // The find reports the view row, so Num 7 lands on grid row 3; Num 5 is filtered out and ends
    // on row 1.
    window.SelectSpecies("H*"); // Num 1, 3, 7, 14
    window.FindNumber(7);
    EXPECT_EQ(window.current, 3);
    window.FindNumber(5);
    EXPECT_EQ(window.current, 1);
    EXPECT_EQ(Prompt::Script::texts().size(), 4);
}

} // namespace
