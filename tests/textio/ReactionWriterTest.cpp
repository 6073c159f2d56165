#include "ReactionWriterFixture.h"

#include "common/text/Masks.h"

#include <cmath>

namespace {

using Layout = ReactionWriter::Layout;
using Mode = ReactionWriter::Mode;

// Pads with blanks to width, 50 by default, which is where the coefficients start. leftJustified
// does not cut a longer equation, so "O2 + H <=> OH + O" padded to 10 stays 17 characters long.
QString pad(const QString &equation, int width = 50) {
    return equation.leftJustified(width, QLatin1Char(' '));
}

// The reference and the comment are stored with blanks around them. Document mode writes both
// trimmed; clipboard mode keeps the comment's blanks and writes "!  note ".
QVariantList plainRow() {
    return reactionRow(
        with(GriRows::plain(),
             {{"A", 1.92e14}, {"n", 0.0}, {"E", 16440.0}, {"Reference", " GRI30 "}, {"Comment", " note "}}));
}

QVariantList reverseRow(const QString &type) { return reactionRow(GriRows::reverse(type)); }

QVariantList duplicateRow(const QString &comment) { return reactionRow(GriRows::duplicate(comment)); }

QVariantList sriRow(const QString &type, const QVariant &Te) { return reactionRow(GriRows::sri(type, Te)); }

// A minimal valid row from A to B with A = 1e13, n = 0 and E = 0, for cases where only the
// equation text matters.
QVariantList simpleRow(const QString &reaction) {
    return reactionRow(
        {{"Reaction", reaction}, {"R1", "A"}, {"P1", "B"}, {"A", 1e13}, {"n", 0.0}, {"E", 0.0}});
}

// One expectation: a label printed on failure, the row, the layout and mode passed to
// reactionLines, and the full list of lines wanted.
struct Case {
    const char *what;
    QVariantList row;
    Layout layout;
    Mode mode;
    QStringList lines;
};

// Calls reactionLines without the partner flag and compares whole lists. On failure both lists are
// printed with "|" at each line end, so trailing blanks can be seen.
void expectLines(const std::vector<Case> &cases) {
    for (const Case &c : cases) {
        const QStringList lines = ReactionWriter::reactionLines(c.row, c.layout, c.mode);
        EXPECT_EQ(lines, c.lines) << c.what << "\n got:\n"
                                  << lines.join("|\n").toStdString() << "|\n want:\n"
                                  << c.lines.join("|\n").toStdString() << "|";
    }
}

} // namespace

class ReactionWriterTest : public ReactionWriterFixture {};

// Fall-off equations are rebuilt from the species slots with "(+M)" or "(+N2)". A type containing
// SRI gives an SRI line even after TROE, and with no Troe or SRI word only LOW is written. A Rev
// word in the type adds a REV line, but IRREV alone does not. Invalid rows store " = ", so their
// arrow comes from the type: "=>" for Irrev and "<=>" otherwise.
TEST_F(ReactionWriterTest, BlockOfEachReactionKind) {
    // Comments on, for the duplicate cases. A "    DUPLICATE" line is written when the comment's
    // first word is DUP or DUPLICATE in any letter case, whether alone or ended by a digit, full
    // stop, comma or hyphen; Duplex and duplicated do not count. The comment line follows with its
    // outer blanks trimmed in document mode. In clipboard mode the comment is written as stored,
    // and a comment of blanks alone gives no line.
    const Layout comments{.ReacComments = 1};
    // Each coefficient field is ten characters wide and right-aligned after the equation padded to
    // 50, so A ends at column 60, n at 70 and E at 80. At least two blanks always follow the
    // equation: a 48-character equation gets them from the padding, while a 49-character one gets
    // two of its own, which moves its fields one column right. An efficiency line is four blanks
    // followed by name/value/ pairs, with valueless names dropped, and an empty Td leaves ten
    // blanks.
    const std::vector<Case> cases = {
        {"plain, coefficients ending in columns 60, 70 and 80",
         plainRow(),
         {},
         Mode::Document,
         {pad("O2 + H <=> OH + O") + "  1.92E+14         0     16440 ! GRI30"}},
        {"third body M: efficiencies by 0.## where that is exact, a name without efficiency left out",
         reactionRow(with(GriRows::thirdBody(), {{"S1", "N2"},
                                                 {"E1", 2.5},
                                                 {"S2", "AR"},
                                                 {"S3", "H2O"},
                                                 {"E3", 6.0},
                                                 {"S4", "CO"},
                                                 {"E4", 0.125}})),
         {},
         Mode::Document,
         {pad("H + O2 + M <=> HO2 + M") + "  2.80E+18     -0.86         0", "    N2/2.5/ H2O/6./ CO/0.125/ "}},
        {"third body M whose names all lack efficiencies",
         reactionRow({{"Reaction", "H + H + M <=> H2 + M"},
                      {"R1", "H"},
                      {"R2", "H"},
                      {"R3", "m"},
                      {"P1", "H2"},
                      {"P2", "m"},
                      {"A", 1e18},
                      {"n", -1.0},
                      {"E", 0.0},
                      {"S1", "AR"}}),
         {},
         Mode::Document,
         {pad("H + H + M <=> H2 + M") + "  1.00E+18        -1         0", "    "}},
        {"third body M without names: no third-body line",
         reactionRow({{"Reaction", "H + OH + M <=> H2O + M"},
                      {"R1", "H"},
                      {"R2", "OH"},
                      {"R3", "M"},
                      {"P1", "H2O"},
                      {"P2", "M"},
                      {"A", 2.2e22},
                      {"n", -2.0},
                      {"E", 0.0}}),
         {},
         Mode::Document,
         {pad("H + OH + M <=> H2O + M") + "  2.20E+22        -2         0"}},
        {"Troe fall-off (+M): equation rebuilt from the slots, Td empty",
         reactionRow(with(GriRows::troe(), {{"Reference", "GRI30"}})),
         {},
         Mode::Document,
         {pad("H + O2 (+M) <=> HO2 (+M)") + "  4.65E+12      0.44         0 ! GRI30",
          "    LOW / 5.75E+19      -1.4         0 /",
          "    TROE / 0.5    1.E-30    1.E+30" + QString(10, ' ') + " /", "    H2O/10.6/ AR/0.67/ "}},
        {"fall-off with the specific collider N2: no third-body line",
         reactionRow(with(GriRows::n2FallOff(), {{"S1", "H2O"}, {"E1", 2.0}})),
         {},
         Mode::Document,
         {pad("H + O2 (+N2) <=> HO2 (+N2)") + "  4.65E+12      0.44         0",
          "    LOW / 6.37E+20     -1.72     524.8 /"}},
        {"SRI with Te: five parameters",
         sriRow("Low SRI", 0.0),
         {},
         Mode::Document,
         {pad("CH3 + CH3 (+M) <=> C2H6 (+M)") + "  2.12E+16     -0.97       620",
          "    LOW / 1.77E+50     -9.67      6220 /",
          "    SRI / 0.45       797       979         1         0 /"}},
        {"SRI after TROE in the type wins; Te empty is left out",
         sriRow("Low Troe SRI", QVariant()),
         {},
         Mode::Document,
         {pad("CH3 + CH3 (+M) <=> C2H6 (+M)") + "  2.12E+16     -0.97       620",
          "    LOW / 1.77E+50     -9.67      6220 /", "    SRI / 0.45       797       979         1 /"}},
        {"fall-off without a type: LOW line only",
         sriRow("", QVariant()),
         {},
         Mode::Document,
         {pad("CH3 + CH3 (+M) <=> C2H6 (+M)") + "  2.12E+16     -0.97       620",
          "    LOW / 1.77E+50     -9.67      6220 /"}},
        {"explicit reverse",
         reverseRow("Rev"),
         {},
         Mode::Document,
         {pad("CH3 + H <=> CH4") + "  1.27E+16     -0.63       383",
          "    REV / 2.10E+17      -0.7    104000 /"}},
        {"irreversible with explicit reverse",
         reverseRow("Irrev Rev"),
         {},
         Mode::Document,
         {pad("CH3 + H => CH4") + "  1.27E+16     -0.63       383",
          "    REV / 2.10E+17      -0.7    104000 /"}},
        {"irreversible: the word Irrev alone is no REV",
         reverseRow("IRREV"),
         {},
         Mode::Document,
         {pad("CH3 + H => CH4") + "  1.27E+16     -0.63       383"}},
        {"duplicate: the comment as typed beside the DUPLICATE line",
         duplicateRow(" Duplicate  second channel "),
         comments,
         Mode::Document,
         {pad("OH + HO2 <=> H2O + O2") + "  1.45E+13         0      -500", "    DUPLICATE",
          "! Duplicate  second channel"}},
        {"duplicate whose comment is only its word",
         duplicateRow("DUP"),
         comments,
         Mode::Document,
         {pad("OH + HO2 <=> H2O + O2") + "  1.45E+13         0      -500", "    DUPLICATE", "! DUP"}},
        {"a comment that is no duplicate",
         duplicateRow(" plain note "),
         comments,
         Mode::Document,
         {pad("OH + HO2 <=> H2O + O2") + "  1.45E+13         0      -500", "! plain note"}},
        // Only DUP or DUPLICATE as the first word marks a duplicate.
        {"a comment whose first word begins with DUP",
         duplicateRow("Duplex flow reactor, 1999"),
         comments,
         Mode::Document,
         {pad("OH + HO2 <=> H2O + O2") + "  1.45E+13         0      -500", "! Duplex flow reactor, 1999"}},
        {"duplicated, in lower case",
         duplicateRow("duplicated entry from the 1995 review"),
         comments,
         Mode::Document,
         {pad("OH + HO2 <=> H2O + O2") + "  1.45E+13         0      -500",
          "! duplicated entry from the 1995 review"}},
        // A digit or a mark after the word still leaves the word DUP or DUPLICATE.
        {"a duplicate word followed by a digit",
         duplicateRow("Dup1"),
         comments,
         Mode::Document,
         {pad("OH + HO2 <=> H2O + O2") + "  1.45E+13         0      -500", "    DUPLICATE", "! Dup1"}},
        {"a lower-case duplicate word with a digit and more words",
         duplicateRow("dup2 pair"),
         comments,
         Mode::Document,
         {pad("OH + HO2 <=> H2O + O2") + "  1.45E+13         0      -500", "    DUPLICATE", "! dup2 pair"}},
        {"a duplicate word ended by a full stop",
         duplicateRow("DUP."),
         comments,
         Mode::Document,
         {pad("OH + HO2 <=> H2O + O2") + "  1.45E+13         0      -500", "    DUPLICATE", "! DUP."}},
        {"clipboard: the long duplicate word ended by a hyphen",
         duplicateRow("Duplicate-"),
         {},
         Mode::Clipboard,
         {pad("OH + HO2 <=> H2O + O2") + "  1.45E+13         0      -500", "    DUPLICATE", "! Duplicate-"}},
        {"a duplicate word ended by a comma",
         duplicateRow("dup, see R12"),
         comments,
         Mode::Document,
         {pad("OH + HO2 <=> H2O + O2") + "  1.45E+13         0      -500", "    DUPLICATE", "! dup, see R12"}},
        // The clipboard carries the comment as stored, the duplicate word and the blanks too.
        {"clipboard: a duplicate's comment whole",
         duplicateRow("DUP"),
         {},
         Mode::Clipboard,
         {pad("OH + HO2 <=> H2O + O2") + "  1.45E+13         0      -500", "    DUPLICATE", "! DUP"}},
        {"clipboard: the comment's blanks kept",
         duplicateRow("  Duplicate of R12 "),
         {},
         Mode::Clipboard,
         {pad("OH + HO2 <=> H2O + O2") + "  1.45E+13         0      -500", "    DUPLICATE",
          "!   Duplicate of R12 "}},
        {"clipboard: a comment whose first word begins with DUP",
         duplicateRow("Duplex flow reactor, 1999"),
         {},
         Mode::Clipboard,
         {pad("OH + HO2 <=> H2O + O2") + "  1.45E+13         0      -500", "! Duplex flow reactor, 1999"}},
        {"clipboard: a comment of blanks alone",
         duplicateRow("   "),
         {},
         Mode::Clipboard,
         {pad("OH + HO2 <=> H2O + O2") + "  1.45E+13         0      -500"}},
        {"equation of 48 characters: the coefficients still at column 51",
         simpleRow("C4H8 + HOCH2CH2O2 <=> C4H7 + HOCH2CH2O2H + CH2CO"),
         {},
         Mode::Document,
         {"C4H8 + HOCH2CH2O2 <=> C4H7 + HOCH2CH2O2H + CH2CO    1.00E+13         0         0"}},
        {"equation of 49 characters: two blanks after it",
         simpleRow("C4H8 + HOCH2CH2O2 <=> C4H7 + HOCH2CH2O2H + CH3CHO"),
         {},
         Mode::Document,
         {"C4H8 + HOCH2CH2O2 <=> C4H7 + HOCH2CH2O2H + CH3CHO    1.00E+13         0         0"}},
        {"numbers held as texts; an empty n leaves its field blank",
         reactionRow({{"Reaction", "A <=> B"}, {"R1", "A"}, {"P1", "B"}, {"A", " 1.5E13"}, {"E", "-500.4"}}),
         {},
         Mode::Document,
         {pad("A <=> B") + "  1.50E+13" + QString(10, ' ') + "    -500.4"}},
        // An invalid row holds " = " whatever its direction: the arrow comes from its type.
        {"invalid reversible fall-off: <=>",
         reactionRow(with(GriRows::troe(), {{"Reaction", "H + O2 + M$ = HO2 + M$"}, {"S1", QVariant()},
                                            {"E1", QVariant()}, {"S2", QVariant()}, {"E2", QVariant()}})),
         {},
         Mode::Document,
         {pad("H + O2 (+M) <=> HO2 (+M)") + "  4.65E+12      0.44         0",
          "    LOW / 5.75E+19      -1.4         0 /", "    TROE / 0.5    1.E-30    1.E+30" + QString(10, ' ') + " /"}},
        {"invalid irreversible: =>",
         reactionRow({{"Reaction", "O + XX = OH + H"},
                      {"R1", "O"},
                      {"R2", "XX"},
                      {"P1", "OH"},
                      {"P2", "H"},
                      {"A", 1e13},
                      {"n", 0.0},
                      {"E", 0.0},
                      {"Type", "Irrev"}}),
         {},
         Mode::Clipboard,
         {pad("O + XX => OH + H") + "  1.00E+13         0         0"}},
        {"invalid irreversible fall-off: =>",
         reactionRow(with(GriRows::n2FallOff(), {{"Reaction", "H + O2 + N2$ = HO2 + N2$"}, {"Type", "Irrev Low"}})),
         {},
         Mode::Clipboard,
         {pad("H + O2 (+N2) => HO2 (+N2)") + "  4.65E+12      0.44         0",
          "    LOW / 6.37E+20     -1.72     524.8 /"}},
        {"invalid reversible: <=>",
         simpleRow("A = B"),
         {},
         Mode::Clipboard,
         {pad("A <=> B") + "  1.00E+13         0         0"}},
        {"valid, one way by itself (a species without THERMO data): => as stored",
         reactionRow(with(GriRows::troe(), {{"Reaction", "H + O2 + M$ => HO2 + M$"}, {"S1", QVariant()},
                                            {"E1", QVariant()}, {"S2", QVariant()}, {"E2", QVariant()}})),
         {},
         Mode::Document,
         {pad("H + O2 (+M) => HO2 (+M)") + "  4.65E+12      0.44         0",
          "    LOW / 5.75E+19      -1.4         0 /", "    TROE / 0.5    1.E-30    1.E+30" + QString(10, ' ') + " /"}},
        {"no stored reaction text: an empty equation",
         reactionRow({{"R1", "A"}, {"P1", "B"}, {"A", 1e13}, {"n", 0.0}, {"E", 0.0}}),
         {},
         Mode::Document,
         {pad("") + "  1.00E+13         0         0"}},
    };
    expectLines(cases);
    // indexOf is zero-based, so 52 means the value starts at column 53: 50 padded characters plus
    // the two leading blanks of its ten-wide field.
    EXPECT_EQ(cases[0].lines[0].indexOf("1.92E+14"), 52);
    // No Prompt::Script text may be left after writing all the cases.
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
}

TEST_F(ReactionWriterTest, LayoutOptions) {
    // The three ten-wide fields A, n and E, as the plain row writes them in every layout below.
    const QString coefficients = "  1.92E+14         0     16440";
    // CoefColumn sets the padding width, and a width shorter than the equation still leaves two
    // blanks; CoefAtColumn false places the fields right after the equation. NoAngleBrackets
    // writes "=" but keeps "=>" for an Irrev type, while a stored "A => B" without that type
    // becomes "A = B". ReacReference and ReacComments act in document mode only; the clipboard
    // always writes both the reference and the comment, keeping the comment's blanks.
    const std::vector<Case> cases = {
        {"fixed position",
         plainRow(),
         {},
         Mode::Document,
         {pad("O2 + H <=> OH + O") + coefficients + " ! GRI30"}},
        {"immediately after the formula",
         plainRow(),
         {.CoefAtColumn = false},
         Mode::Document,
         {"O2 + H <=> OH + O    1.92E+14         0     16440 ! GRI30"}},
        {"without angle brackets",
         plainRow(),
         {.NoAngleBrackets = 1},
         Mode::Document,
         {pad("O2 + H = OH + O") + coefficients + " ! GRI30"}},
        {"without blanks",
         plainRow(),
         {.NoBlanks = 1},
         Mode::Document,
         {pad("O2+H<=>OH+O") + coefficients + " ! GRI30"}},
        {"without both",
         plainRow(),
         {.NoAngleBrackets = 1, .NoBlanks = 1},
         Mode::Document,
         {pad("O2+H=OH+O") + coefficients + " ! GRI30"}},
        {"without both, after the formula",
         plainRow(),
         {.NoAngleBrackets = 1, .NoBlanks = 1, .CoefAtColumn = false},
         Mode::Document,
         {"O2+H=OH+O    1.92E+14         0     16440 ! GRI30"}},
        {"another distance",
         plainRow(),
         {.CoefColumn = 20},
         Mode::Document,
         {pad("O2 + H <=> OH + O", 20) + coefficients + " ! GRI30"}},
        {"a distance shorter than the equation",
         plainRow(),
         {.CoefColumn = 10},
         Mode::Document,
         {"O2 + H <=> OH + O  " + coefficients + " ! GRI30"}},
        // "=" would read back reversible.
        {"irreversible keeps => without angle brackets",
         reverseRow("IRREV"),
         {.NoAngleBrackets = 1, .CoefAtColumn = false},
         Mode::Document,
         {"CH3 + H => CH4    1.27E+16     -0.63       383"}},
        {"an arrow => without angle brackets",
         simpleRow("A => B"),
         {.NoAngleBrackets = 1, .CoefAtColumn = false},
         Mode::Document,
         {"A = B    1.00E+13         0         0"}},
        {"reference off",
         plainRow(),
         {.ReacReference = 0},
         Mode::Document,
         {pad("O2 + H <=> OH + O") + coefficients}},
        {"comments on",
         plainRow(),
         {.ReacComments = 1},
         Mode::Document,
         {pad("O2 + H <=> OH + O") + coefficients + " ! GRI30", "! note"}},
        {"comments on, reference off",
         plainRow(),
         {.ReacReference = 0, .ReacComments = 1},
         Mode::Document,
         {pad("O2 + H <=> OH + O") + coefficients, "! note"}},
        {"clipboard: reference and comment whatever the options say",
         plainRow(),
         {.ReacReference = 0, .ReacComments = 0, .NoBlanks = 1},
         Mode::Clipboard,
         {pad("O2+H<=>OH+O") + coefficients + " ! GRI30", "!  note "}},
    };
    expectLines(cases);

    // The settings of the "Reaction Mechanism" dialog are the layout.
    Globals::ChemkinNoBlanks = 1;
    Globals::ChemkinCoefAtColumn = false;
    Globals::ChemkinReacComments = 1;
    // With these globals set, fromSettings gives a layout that writes the equation without blanks,
    // puts four blanks before A, still writes the reference, and adds the comment line.
    EXPECT_EQ(ReactionWriter::reactionLines(plainRow(), Layout::fromSettings(), Mode::Document),
              QStringList({"O2+H<=>OH+O    1.92E+14         0     16440 ! GRI30", "! note"}));
}

// What a reader takes back from the text is the stored A, E and efficiency exactly (the masks'
// form where it is exact, more digits where it is not), n to the digits its format prints, and
// writing what was read gives the same numbers again, so repeated copy and paste do not drift.
TEST_F(ReactionWriterTest, StoredValuesRoundTripThroughTheText) {
    // A, n, E and the third-body efficiency of one test row.
    struct Values {
        double A, n, E, efficiency;
    };
    // The values span the mask bands: a negative and a tiny A, an n such as 12.3456 or 1234.56
    // with more digits than are shown, an E of 1e6 + 0.49, and efficiencies such as 0.666 and
    // 0.005 that 0.## cannot hold exactly.
    const std::vector<Values> table = {
        {1.92e14, 0, 16440, 2.5},        {2.345e-11, -0.86, -500.4, 0.125},
        {9.996e14, 2.5, 0.5, 0.666},     {6.02214076e23, 12.3456, 104000.3, 6},
        {-3.3e5, 123.456, 3.7e7, 1.004}, {1, 1e-5, 0, 12},
        {4.65e12, 5.999999, -0.5, 0.7},  {1.23456e-3, 1234.56, 1e6 + 0.49, 0.005},
    };
    // Half a unit of the last printed place of each mask.
    auto scientific = [](double v) {
        // Assumes a mantissa with two decimals. For 2.345e-11, floor(log10) is -11, so the bound
        // is 0.005 × 1e-11 = 5e-14. Zero is handled first because log10(0) is not finite.
        return v == 0 ? 0.0 : 0.005 * std::pow(10.0, std::floor(std::log10(std::fabs(v))));
    };
    auto byBand = [&](double v) {
        const double a = std::fabs(v);
        if (a == 0)
            return 0.0;
        // Outside 1e-4 ≤ |v| < 1e8 the scientific bound applies.
        if (a < 1e-4 || a >= 1e8)
            return scientific(v);
        // Inside that range the bound follows the decimals the fixed mask shows: n = 5.999999 gets
        // 5e-6, 12.3456 gets 5e-4, 123.456 gets 5e-3 and 1234.56 gets 0.05.
        return a < 10 ? 5e-6 : a < 100 ? 5e-4 : a < 1000 ? 5e-3 : a < 1e6 ? 0.05 : 0.5;
    };
    auto writeLines = [](const Values &v) {
        // Type Rev asks for a REV line, and AL, nL and EL are set equal to A, n and E, so the REV
        // line's numbers must match the forward ones. S1 with E1 gives a third-body line holding
        // the single efficiency.
        const QVariantList row = reactionRow({{"Reaction", "A + M <=> B + M"},
                                              {"R1", "A"},
                                              {"R2", "M"},
                                              {"P1", "B"},
                                              {"P2", "M"},
                                              {"Type", "Rev"},
                                              {"A", v.A},
                                              {"n", v.n},
                                              {"E", v.E},
                                              {"AL", v.A},
                                              {"nL", v.n},
                                              {"EL", v.E},
                                              {"S1", "N2"},
                                              {"E1", v.efficiency}});
        // Coefficients right after the formula, so no padding enters the lines.
        return ReactionWriter::reactionLines(row, Layout{.CoefAtColumn = false}, Mode::Document);
    };
    // The numbers of a line, as a CHEMKIN reader splits it at blanks and slashes.
    auto numbers = [](QString line) {
        QList<double> values;
        for (const QString &token : line.replace('/', ' ').split(' ', Qt::SkipEmptyParts)) {
            bool ok = false;
            const double value = Masks::toDouble(token, &ok);
            if (ok)
                values.append(value);
        }
        return values;
    };
    for (const Values &v : table) {
        const QStringList lines = writeLines(v);
        // The three lines are the reaction, REV and the efficiencies.
        ASSERT_EQ(lines.size(), 3) << v.A;
        const QList<double> forward = numbers(lines[0]), reverse = numbers(lines[1]),
                            bodies = numbers(lines[2]);
        ASSERT_EQ(forward.size(), 3) << lines[0].toStdString();
        // AL, nL and EL equal the forward values, so the REV numbers must equal the forward
        // numbers.
        ASSERT_EQ(reverse, forward) << lines[1].toStdString();
        ASSERT_EQ(bodies.size(), 1) << lines[2].toStdString();
        // A tiny relative slack, so floating error in the bound itself cannot fail an n that lies
        // exactly on it.
        const double slack = 1e-12;
        // A, E and the efficiency must come back bit-for-bit equal, which needs more digits
        // wherever the mask's form would round them.
        EXPECT_EQ(forward[0], v.A) << lines[0].toStdString();
        // n is checked only to half a unit of its last printed place, as byBand computes it.
        EXPECT_LE(std::fabs(forward[1] - v.n), byBand(v.n) * (1 + slack)) << lines[0].toStdString();
        EXPECT_EQ(forward[2], v.E) << lines[0].toStdString();
        EXPECT_EQ(bodies[0], v.efficiency) << lines[2].toStdString();
        // Writes again from what was read; equal numbers the second time mean that repeated copy
        // and paste do not drift. The REV line is not rechecked.
        const QStringList again = writeLines({forward[0], forward[1], forward[2], bodies[0]});
        EXPECT_EQ(numbers(again[0]), forward) << again[0].toStdString();
        EXPECT_EQ(numbers(again[2]), bodies) << again[2].toStdString();
    }
}
