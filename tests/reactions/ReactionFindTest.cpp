/*
 * Tests the reaction window's find and filter functions against a small reaction table. The
 * fixture copies the empty reaction template, inserts six fixed rows with every Tmp set to 1, and
 * reads the marks back by Num. Each find works on a FakeGrid, which runs its query once when it is
 * built, so rows must be added before the grid is made. Each find call moves the grid's row and
 * column, and Prompt::Script records every box it shows; expectSteps checks both after each call.
 * The filters rewrite Tmp in the file and report failures through their own boxes.
 */
#include "ReactionsFixture.h"

#include "common/storage/Connection.h"
#include "common/state/Globals.h"
#include "common/widgets/Prompt.h"
#include "common/storage/Recordset.h"
#include "reactions/ReactionFilter.h"
#include "reactions/ReactionFind.h"

#include <QFile>
#include <array>
#include <functional>
#include <ostream>
#include <vector>

namespace {

// The reactions of the small table, in Num order; an invalid QVariant is Null.
struct ReactionRow {
    // Stored in the Reaction column, which the species finds report as column 3.
    const char *reaction;
    // Stored as given; row 5 keeps a Null Composition, which the element filter never marks.
    QVariant composition;
    // Written to R1, R2, … in vector order; the slots past the vector's end are not named in the
    // INSERT and keep the template's value.
    std::vector<QVariant> reactants;                  // R1..
    std::vector<QVariant> products;                   // P1..
    // Each pair names its S column directly, so slots can be skipped: row 5 fills S1 and S10 only.
    // Row 4 holds a Null S1 and an empty S2 so the finds can show that neither matches.
    std::vector<std::pair<int, QVariant>> thirdBodies; // (slot 1..10, name)
    // The blanks are kept on purpose: row 2 is padded, and row 4 holds blanks only. Both finds and
    // filters compare the trimmed text.
    QVariant reference;
};

// A default QVariant, bound as SQL Null.
const QVariant Null;

// Inserted with Num 1 to 6 in this order, and the cases below name rows by that Num. For example,
// AR sits in S2 of row 2, S3 of row 4, S1 of row 5 and S10 of row 6.
const std::vector<ReactionRow> standardRows = {
    {"H+O2=OH+O", "H1 + O2 = O1H1 + O1", {"H", "O2"}, {"OH", "O"}, {{1, "N2"}}, "GRI30"},
    {"H+H+M=H2+M", "H1 + H1 = H2", {"H", "H", "M"}, {"H2", "M"}, {{1, "H2"}, {2, "AR"}, {3, "H2O"}},
     "  Smith 1999  "},
    {"CH4+CL=CH3+HCL", "C1H4 + Cl1 = C1H3 + H1Cl1", {"CH4", "CL"}, {"CH3", "HCL"}, {}, Null},
    {"CL2+H=HCL+CL", "Cl2 + H1 = H1Cl1 + Cl1", {"CL2", "H"}, {"HCL", "CL"}, {{1, Null}, {2, ""}, {3, "AR"}}, "   "},
    {"H+O2(+M$)=HO2(+M$)", Null, {"H", "O2", "M$"}, {"HO2", "M$"}, {{1, "AR"}, {10, "H2"}}, "smith 2001"},
    {"O+O+M=O2+M", "O1 + O1 = O2", {"O", "O", "M"}, {"O2", "M"}, {{1, "N2"}, {10, "AR"}}, "GRI30"},
};

// A copy of the empty reaction template holding standardRows, every row marked Tmp = 1.
class ReactionSearch : public ReactionsFixture {
protected:
    // QFile::copy does not overwrite, so the ASSERT stops the test if Mech.mdb already exists or
    // the template is missing. The owner gets read and write so the copy can be changed.
    void SetUp() override {
        ReactionsFixture::SetUp();
        path = program->file(QStringLiteral("Mech.mdb"));
        ASSERT_TRUE(QFile::copy(program->assist(QStringLiteral("EmptyReac.mdb")), path));
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    // Builds one INSERT per row that names only the columns that row fills. Values are bound by
    // position through "?" marks, so Null QVariants arrive as Null and texts with quotes need no
    // escaping.
    void addStandardRows() {
        Connection db(path);
        int num = 1;
        for (const ReactionRow &r : standardRows) {
            QStringList columns = {"Num", "Reaction", "Composition", "Reference", "Tmp"};
            QVariantList values = {num++, r.reaction, r.composition, r.reference, 1};
            for (size_t i = 0; i < r.reactants.size(); ++i) {
                columns << QStringLiteral("R%1").arg(i + 1);
                values << r.reactants[i];
            }
            for (size_t i = 0; i < r.products.size(); ++i) {
                columns << QStringLiteral("P%1").arg(i + 1);
                values << r.products[i];
            }
            for (const auto &[slot, name] : r.thirdBodies) {
                columns << QStringLiteral("S%1").arg(slot);
                values << name;
            }
            // One "?" per value; row 1 has 5 fixed values, 2 reactants, 2 products and 1 third
            // body, so ten marks.
            const QString marks = QStringList(QList<QString>(values.size(), QStringLiteral("?"))).join(", ");
            db.execute("INSERT INTO [Reactions] (" + columns.join(", ") + ") VALUES (" + marks + ");", values);
        }
    }
    // Num of every row marked Tmp = 1.
    std::vector<int> markedNums() {
        // Opens its own connection on each call, so it reads what a filter wrote through another
        // connection.
        Connection db(path);
        Recordset rows = db.query(QStringLiteral("SELECT Num FROM [Reactions] WHERE Tmp = 1 ORDER BY Num;"));
        std::vector<int> nums;
        // Recordset rows and fields count from 0 here, unlike the grid's rows.
        for (int i = 0; i < rows.recordCount(); ++i)
            nums.push_back(rows.valueAt(i, 0).toInt());
        return nums;
    }
    // Set in SetUp; every helper and grid reopens the file by this path.
    QString path;
};

// The reaction window's grid as the finds see it: the rows of a view in query order.
class FakeGrid : public ReactionGrid {
public:
    // The default tail shows every row ordered by Num; a tail with a WHERE gives a filtered view,
    // whose row numbers no longer equal Num.
    FakeGrid(const QString &path, const QString &tail = QStringLiteral(" * FROM [Reactions] ORDER BY Num;"))
        : connection(path), view(connection.query("SELECT" + tail)) {}
    int rowCount() const override { return view.recordCount(); }
    int currentRow() const override { return row; }
    void setCurrentRow(int r) override { row = r; }
    void setCurrentColumn(int c) override { column = c; }
    // Grid rows count from 1 and the recordset from 0, hence r - 1. field is the column index of
    // SELECT *; the tests see Reaction at 3, S1 at 30 and Reference at 57.
    QVariant value(int r, int field) const override { return view.valueAt(r - 1, field); }

    Connection connection;
    Recordset view;
    // Row 1 is the first row. Column stays at 0 until a find that hits something sets it.
    int row = 1;
    int column = 0;
};

// The grid position expected after one find call, and whether that call showed the end-of-search
// box.
struct Step {
    int row;
    int column;
    bool endOfSearch;
};

// Calls find once per step. The running count of expected end-of-search boxes is compared with the
// boxes shown after each step, so a box that is missing or extra fails at its own step.
void expectSteps(FakeGrid &grid, const std::vector<Step> &steps, const std::function<void()> &find) {
    int messages = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
        find();
        EXPECT_EQ(grid.row, steps[i].row) << "step " << i;
        EXPECT_EQ(grid.column, steps[i].column) << "step " << i;
        if (steps[i].endOfSearch) {
            ++messages;
            // ASSERT here leaves only expectSteps, and it does so before the box is read with
            // last().
            ASSERT_EQ(Prompt::Script::shown().size(), messages) << "step " << i;
            const Prompt::Shown &box = Prompt::Script::shown().last();
            EXPECT_EQ(box.text, "End of search.");
            EXPECT_EQ(box.title, "QUORVEL, Reactions");
            EXPECT_EQ(box.icon, Prompt::Information);
        }
    }
    // The final check lists every text shown, joined by "|", to tell which box was unexpected.
    EXPECT_EQ(Prompt::Script::shown().size(), messages) << Prompt::Script::texts().join("|").toStdString();
}

// --- third bodies --------------------------------------------------------------------------------

struct ThirdBodyCase {
    const char *name;
    const char *pattern;
    // 1 searches down, -1 searches up, 0 searches the whole view and restarts at row 1 after its
    // end.
    long direction;
    int startRow;
    // One per Find Next; S1 is column 30, S2 32, S3 34, S10 48. The end of a search moves the
    // row only, so the column stays where the last hit put it (0 when nothing was found).
    std::vector<Step> steps;
};

// gtest prints a parameter by its case name.
void PrintTo(const ThirdBodyCase &c, std::ostream *os) { *os << c.name; }

// Trace of the first case: from row 1 the hits are row 2 S2 (32), row 4 S3 (34), row 5 S1 (30) and
// row 6 S10 (48). The fifth call finds nothing, shows the box and keeps row 6, column 48. In "all
// starts again", the end sets row 1, and the next call finds row 1 itself.
const ThirdBodyCase thirdBodyCases[] = {
    {"down visits every matching slot", "AR", 1, 1, {{2, 32, false}, {4, 34, false}, {5, 30, false}, {6, 48, false}, {6, 48, true}}},
    {"two slots of one row one by one", "H2*", 1, 1, {{2, 30, false}, {2, 34, false}, {5, 48, false}, {6, 48, true}}},
    {"up starts on the current row", "AR", -1, 6, {{6, 48, false}, {5, 30, false}, {4, 34, false}, {2, 32, false}, {1, 32, true}}},
    {"all starts again with row 1", "N2", 0, 2, {{6, 30, false}, {1, 30, true}, {1, 30, false}, {6, 30, false}}},
    {"Null and empty slots never match", "*", 1, 3, {{4, 34, false}, {5, 30, false}, {5, 48, false}}},
    {"letter case counts", "ar", 1, 1, {{6, 0, true}}},
};

class ThirdBodyFind : public ReactionSearch, public ::testing::WithParamInterface<ThirdBodyCase> {};

// ThirdBodyFindPos is a static that lives across calls and lets the next call go on to a later
// slot of the same row. It is cleared so that one case's position does not leak into the next
// case.
TEST_P(ThirdBodyFind, VisitsTheMatchingSlotsOfTheView) {
    const ThirdBodyCase &c = GetParam();
    addStandardRows();
    FakeGrid grid(path);
    grid.row = c.startRow;
    ReactionFind::ThirdBodyFindPos = 0;
    expectSteps(grid, c.steps, [&] { ReactionFind::FindThirdBody(grid, c.pattern, c.direction); });
}

INSTANTIATE_TEST_SUITE_P(Search, ThirdBodyFind, ::testing::ValuesIn(thirdBodyCases));

// --- reactant and product species ------------------------------------------------------------------

struct SpeciesCase {
    const char *name;
    const char *pattern;
    // reactants and products are 1 or 0 and choose the sides searched; with both 0 nothing can
    // match.
    long direction, reactants, products;
    int startRow;
    std::vector<Step> steps; // the Reaction column is 3
};

void PrintTo(const SpeciesCase &c, std::ostream *os) { *os << c.name; }

// "all then goes on from row 2": after the end sets row 1, the next find starts below row 1. It
// finds row 5 again, although row 1 also holds O2. Up searches skip the current row, unlike
// third-body finds.
const SpeciesCase speciesCases[] = {
    {"reactants down", "H", 1, 1, 0, 1, {{2, 3, false}, {4, 3, false}, {5, 3, false}, {6, 3, true}}},
    {"products: M is not M$", "M", 1, 0, 1, 1, {{2, 3, false}, {6, 3, false}, {6, 3, true}}},
    {"reactants up skips the current row", "M*", -1, 1, 0, 6, {{5, 3, false}, {2, 3, false}, {1, 3, true}}},
    {"all then goes on from row 2", "O2", 0, 1, 0, 2, {{5, 3, false}, {1, 3, true}, {5, 3, false}}},
    {"both sides", "HCL", 1, 1, 1, 1, {{3, 3, false}, {4, 3, false}, {6, 3, true}}},
    {"down from the last row tests no row", "H", 1, 1, 1, 6, {{6, 0, true}}},
    {"letter case counts", "cl*", 1, 1, 1, 1, {{6, 0, true}}},
    {"neither side", "*", 1, 0, 0, 1, {{6, 0, true}}},
    {"sql text", "'; DROP TABLE Reactions; --", 1, 1, 1, 1, {{6, 0, true}}},
};

class SpeciesFind : public ReactionSearch, public ::testing::WithParamInterface<SpeciesCase> {};

// The final mark check shows that finds leave Tmp unchanged, and that the quoted SQL text did not
// alter the table.
TEST_P(SpeciesFind, FindsTheNextRowWithAMatchingSlot) {
    const SpeciesCase &c = GetParam();
    addStandardRows();
    FakeGrid grid(path);
    grid.row = c.startRow;
    expectSteps(grid, c.steps, [&] {
        ReactionFind::FindReacSpecies(grid, c.pattern, c.direction, c.reactants, c.products);
    });
    EXPECT_EQ(markedNums(), std::vector<int>({1, 2, 3, 4, 5, 6}));
}

INSTANTIATE_TEST_SUITE_P(Search, SpeciesFind, ::testing::ValuesIn(speciesCases));

// --- references and numbers --------------------------------------------------------------------------

TEST_F(ReactionSearch, ReferenceFindComparesTrimmedReferencesWithOrWithoutLetterCase) {
    addStandardRows();
    FakeGrid grid(path);
    QString pattern = "smith*";
    expectSteps(grid, {{2, 57, false}, {5, 57, false}, {6, 57, true}},
                [&] { ReactionFind::RDB_FindRefer(grid, pattern, 1, 0); });
    EXPECT_EQ(pattern, "SMITH*");
    // Clears the recorded boxes so that the next expectSteps counts from zero.
    Prompt::Script::reset();

    pattern = "smith*";
    grid.row = 1;
    // The column is reset because the earlier end-of-search left it at 57.
    grid.column = 0;
    expectSteps(grid, {{5, 57, false}}, [&] { ReactionFind::RDB_FindRefer(grid, pattern, 1, 1); });
    EXPECT_EQ(pattern, "smith*");

    // Null and blanks-only references are passed over; "Smith 1999" is found without its blanks.
    pattern = "*";
    grid.row = 2;
    expectSteps(grid, {{5, 57, false}}, [&] { ReactionFind::RDB_FindRefer(grid, pattern, 1, 1); });
    pattern = "Smith 1999";
    grid.row = 6;
    // Searching up from row 6, "smith 2001" fails on letter case, so the hit is the trimmed "Smith
    // 1999" in row 2.
    expectSteps(grid, {{2, 57, false}}, [&] { ReactionFind::RDB_FindRefer(grid, pattern, -1, 1); });
}

// A number that is found moves to that row and column 1; one that is missing goes to row 1. The
// third argument decides whether the end-of-search box is shown. In the filtered view, Num 5 is
// view row 2, so the search goes by the Num value and not by position.
TEST_F(ReactionSearch, NumberFindTakesTheFirstRowWithThatNumberOrRowOne) {
    addStandardRows();
    FakeGrid grid(path);
    grid.row = 6;
    ReactionFind::FindSpeciesNumber(grid, 4, true);
    EXPECT_EQ(grid.row, 4);
    EXPECT_EQ(grid.column, 1);
    grid.row = 5;
    ReactionFind::FindSpeciesNumber(grid, 9, false);
    EXPECT_EQ(grid.row, 1);
    EXPECT_TRUE(Prompt::Script::shown().isEmpty());
    grid.row = 5;
    ReactionFind::FindSpeciesNumber(grid, 0, true);
    EXPECT_EQ(grid.row, 1);
    EXPECT_EQ(Prompt::Script::texts(), QStringList({"End of search."}));

    FakeGrid filtered(path, QStringLiteral(" * FROM [Reactions] WHERE Num IN (2, 5) ORDER BY Num;"));
    ReactionFind::FindSpeciesNumber(filtered, 5, true);
    EXPECT_EQ(filtered.row, 2);
    ReactionFind::FindSpeciesNumber(filtered, 3, true);
    EXPECT_EQ(filtered.row, 1) << "row 3 is not in the view";
    EXPECT_EQ(Prompt::Script::texts().size(), 2);
}

// No rows are added. All four finds return without moving the grid or showing any box, even for
// row 0.
TEST_F(ReactionSearch, AViewWithoutRowsEndsEveryFindAtOnce) {
    FakeGrid grid(path);
    grid.row = 0;
    QString pattern = "*";
    ReactionFind::FindThirdBody(grid, "*", 0);
    ReactionFind::FindReacSpecies(grid, "*", 0, 1, 1);
    ReactionFind::RDB_FindRefer(grid, pattern, 0, 1);
    ReactionFind::FindSpeciesNumber(grid, 1, true);
    EXPECT_EQ(grid.row, 0);
    EXPECT_EQ(grid.column, 0);
    EXPECT_TRUE(Prompt::Script::shown().isEmpty());
}

// Row 40000 is beyond the range of a signed 16-bit number. The find shows one error box instead of
// the end-of-search box and leaves the row unchanged.
TEST_F(ReactionSearch, ACurrentRowBeyond16BitsEndsTheFindInItsTrap) {
    addStandardRows();
    FakeGrid grid(path);
    grid.row = 40000;
    ReactionFind::FindReacSpecies(grid, "*", 1, 1, 1);
    ASSERT_EQ(Prompt::Script::texts().size(), 1);
    EXPECT_TRUE(Prompt::Script::texts()[0].startsWith("RDB#099. ")) << Prompt::Script::texts()[0].toStdString();
    EXPECT_EQ(grid.row, 40000);
}

// --- filters ---------------------------------------------------------------------------------------

struct SpeciesFilterCase {
    const char *name;
    // Four patterns and the combine text. Only the exact text "And" requires both sides to match;
    // any other text combines them with Or.
    const char *reactantA, *reactantB, *productA, *productB, *combine;
    std::vector<int> marked;
};

void PrintTo(const SpeciesFilterCase &c, std::ostream *os) { *os << c.name; }

// "two patterns need two slots": H and H must match two different reactant slots, so only row 2
// (H, H, M) is marked and row 1 with one H is not. An empty pattern acts as "*". "M" does not
// match "M$", so row 5 stays unmarked.
const SpeciesFilterCase speciesFilterCases[] = {
    {"everything with And", "*", "*", "*", "*", "And", {1, 2, 3, 4, 5, 6}},
    {"everything with Or", "*", "*", "*", "*", "Or", {1, 2, 3, 4, 5, 6}},
    {"Or with any reactants", "*", "*", "XYZ", "XYZ", "Or", {1, 2, 3, 4, 5, 6}},
    {"two patterns need two slots", "H", "H", "*", "*", "And", {2}},
    {"two reactants", "H", "O2", "*", "*", "And", {1, 5}},
    {"third-body marker", "M", "*", "*", "*", "And", {2, 6}},
    {"Or by the products", "XYZ", "*", "OH", "O", "Or", {1}},
    {"empty counts as any", "M$", "", "HO2", "", "And", {5}},
    {"letter case counts", "h", "*", "*", "*", "And", {}},
    {"one character", "CL?", "*", "*", "*", "And", {4}},
    {"any other combine text is Or", "H", "XYZ", "H2", "M", "and", {2}},
    {"the same with And", "H", "XYZ", "H2", "M", "And", {}},
    {"sql text", "'; DROP TABLE Reactions; --", "*", "*", "*", "And", {}},
};

class SpeciesFilter : public ReactionSearch, public ::testing::WithParamInterface<SpeciesFilterCase> {};

// failed starts as true, so the test sees the filter clear it. Rows that do not match are
// unmarked.
TEST_P(SpeciesFilter, MarksEveryRowOfTheTable) {
    const SpeciesFilterCase &c = GetParam();
    addStandardRows();
    bool failed = true;
    ReactionFilter::MarkReactionsBySpecies(path, c.reactantA, c.reactantB, c.productA, c.productB, c.combine,
                                           failed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(markedNums(), c.marked);
    EXPECT_TRUE(Prompt::Script::shown().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Filter, SpeciesFilter, ::testing::ValuesIn(speciesFilterCases));

// The returned struct gives the rows marked and the rows examined. Each call recomputes every
// mark, so the quoted pattern leaves none marked, including row 5.
TEST_F(ReactionSearch, ReferenceFilterMarksTrimmedReferences) {
    addStandardRows();
    QString pattern = "*";
    EXPECT_EQ(ReactionFilter::markByReference(path, pattern, 1).marked, 4);
    EXPECT_EQ(markedNums(), std::vector<int>({1, 2, 5, 6})) << "Null and blanks-only references stay unmarked";
    pattern = "smith*";
    EXPECT_EQ(ReactionFilter::markByReference(path, pattern, 1).rowCount, 6);
    EXPECT_EQ(markedNums(), std::vector<int>({5}));
    ReactionFilter::markByReference(path, pattern, 0);
    EXPECT_EQ(pattern, "SMITH*");
    EXPECT_EQ(markedNums(), std::vector<int>({2, 5}));
    pattern = "x' OR 1=1 --";
    ReactionFilter::markByReference(path, pattern, 1);
    EXPECT_EQ(markedNums(), std::vector<int>({}));
}

struct ElementCase {
    const char *name;
    // Eleven checks in the order the filter takes them. Only the reactant side of Composition is
    // tested, and a Composition without "=" is never marked.
    std::array<long, 11> checks; // slots O H C N AR Cl
    std::vector<int> marked;
};

void PrintTo(const ElementCase &c, std::ostream *os) { *os << c.name; }

// "oxygen unchecked" keeps rows 2, 3 and 4, whose reactants hold no O. Row 5 has a Null
// Composition and row 7 has no "=", so neither is marked in any case.
const ElementCase elementCases[] = {
    {"every element checked", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}, {1, 2, 3, 4, 6}},
    {"carbon unchecked keeps chlorine", {1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 0}, {1, 2, 4, 6}},
    {"chlorine unchecked", {1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 0}, {1, 2, 6}},
    {"oxygen unchecked", {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}, {2, 3, 4}},
    {"only the reactant side counts", {1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 0}, {1, 2, 3, 4, 6}},
    {"nothing checked", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {}},
};

class ElementFilter : public ReactionSearch, public ::testing::WithParamInterface<ElementCase> {};

TEST_P(ElementFilter, MarksByTheReactantFormulas) {
    const ElementCase &c = GetParam();
    addStandardRows();
    // The sixth element row is renamed Cl, so the sixth check refers to chlorine. The connections
    // close at the end of this block, before the filter opens the files.
    Globals::ThermoPath = emptyThermo(QStringLiteral("Elements.mdb"));
    {
        Connection thermo(Globals::ThermoPath);
        thermo.execute(QStringLiteral("UPDATE [Elements] SET Element = ? WHERE Num = 6;"), {"Cl"});
        Connection db(path);
        // Row 6 gets nitrogen in its products only; a row without "=" is never marked.
        db.execute(QStringLiteral("UPDATE [Reactions] SET Composition = ? WHERE Num = 6;"), {"O1 + O1 = N2"});
        // Row 7 sets only Num, Composition and Tmp.
        db.execute(QStringLiteral("INSERT INTO [Reactions] (Num, Composition, Tmp) VALUES (7, ?, 1);"), {"O1 + O1"});
    }
    bool failed = true;
    ReactionFilter::MarkReactionsByElements(path, c.checks, failed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(markedNums(), c.marked);
    EXPECT_TRUE(Prompt::Script::shown().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Filter, ElementFilter, ::testing::ValuesIn(elementCases));

// A missing reaction file and a missing thermo file each set their own failed flag and show one
// box. The two boxes have different code prefixes. The table's marks stay as they were.
TEST_F(ReactionSearch, FiltersReportTheirErrorsInABoxOfTheirOwn) {
    addStandardRows();
    bool failed = false;
    ReactionFilter::MarkReactionsBySpecies(program->file("Missing.mdb"), "H", "*", "*", "*", "And", failed);
    EXPECT_TRUE(failed);
    Globals::ThermoPath = program->file("NoThermo.mdb");
    bool elementsFailed = false;
    ReactionFilter::MarkReactionsByElements(path, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}, elementsFailed);
    EXPECT_TRUE(elementsFailed);
    const QList<Prompt::Shown> &shown = Prompt::Script::shown();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].text.startsWith("Mod2#001. ")) << shown[0].text.toStdString();
    EXPECT_TRUE(shown[1].text.startsWith("Mod2#001-1 ")) << shown[1].text.toStdString();
    for (const Prompt::Shown &box : shown) {
        EXPECT_EQ(box.title, "QUORVEL");
        EXPECT_EQ(box.icon, Prompt::Exclamation);
        EXPECT_GT(box.text.size(), 11) << "the error's description follows the code";
    }
    EXPECT_EQ(markedNums(), std::vector<int>({1, 2, 3, 4, 5, 6}));
}

// On an empty table the filter succeeds, examines 0 rows and shows nothing; searchItemText builds
// its message around the given file name.
TEST_F(ReactionSearch, AFilterOnAnEmptyTableChangesNothing) {
    bool failed = true;
    ReactionFilter::MarkReactionsBySpecies(path, "*", "*", "*", "*", "And", failed);
    EXPECT_FALSE(failed);
    QString pattern = "*";
    EXPECT_EQ(ReactionFilter::markByReference(path, pattern, 1).rowCount, 0);
    EXPECT_TRUE(Prompt::Script::shown().isEmpty());
    EXPECT_EQ(ReactionFilter::searchItemText("Mech.mdb"),
              "In the reaction database 'Mech.mdb', the search item was not found.");
}

} // namespace
