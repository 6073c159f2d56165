// The reading of CHEMKIN reaction text: the lines kept from a text, each kind of reaction line and
// detail line into the fields of its Reactions row, the units of A and E, and the message of every
// faulty block.

#include "textio/ReactionTextReader.h"
#include "ReactionRows.h"
#include "common/storage/Tables.h"

#include <QVariantList>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using Reader = ReactionTextReader;
using Status = ReactionTextReader::ClipText::Status;

// Avogadro's number. A pre-exponential given per molecule is multiplied by NA once for each
// reactant molecule beyond the first. A bimolecular 1E-11 is therefore expected as 1E-11 * NA, a
// termolecular 1E-32 as 1E-32 * (NA * NA), and a unimolecular 1E-3 stays 1E-3.
constexpr double NA = 6.02214076E+23;
// Gas constant in cal/(mol K). An E given in K is expected as E * RCal, so 10 K gives 10 * RCal
// cal/mol. Divided by RJ it gives the calories in one joule: 10 J/mol is expected as 10 * (RCal /
// RJ).
constexpr double RCal = 1.987204;
// Gas constant in J/(mol K). expectRow compares doubles exactly, so each expected value below is
// written as one fixed grouping of these constants, such as 10 * (1000 * RCal / RJ). Regrouping
// the same product can change the last bit and fail the comparison.
constexpr double RJ = 8.314462618;

using Fields = RowFields;

// Field by field, by name; a number must match to the last bit.
void expectRow(const QVariantList &actual, const QVariantList &expected, const std::string &what) {
    // ASSERT_EQ in a void helper returns only from expectRow. This stops the loop from indexing
    // past the shorter list; the calling test goes on with its next case.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    // Position f of both lists is taken to be column f of Tables::ReactionsColumns. That column
    // name labels every message, so the expected list must be in the same column order as the row
    // the reader produces.
    for (qsizetype f = 0; f < actual.size(); ++f) {
        const QVariant &a = actual[f], &e = expected[f];
        const std::string field = what + ": " + Tables::ReactionsColumns[f].toStdString();
        // Nullness is checked first. A field the row leaves Null must come out Null, and the
        // message shows what the reader put there instead.
        EXPECT_EQ(a.isNull(), e.isNull()) << field << " is " << a.toString().toStdString();
        // When either side is Null, the type and value checks are skipped, because the mismatch
        // has already been reported by the check above.
        if (a.isNull() || e.isNull())
            continue;
        // The types must match as well as the text. A double 0.0 and a string "0" count as
        // different fields, even though both print alike.
        EXPECT_EQ(a.typeId(), e.typeId()) << field;
        // Doubles are compared with EXPECT_EQ, which is exact equality with no tolerance. Every
        // other type is compared by its string form.
        if (e.typeId() == QMetaType::Double)
            EXPECT_EQ(a.toDouble(), e.toDouble()) << field;
        else
            EXPECT_EQ(a.toString(), e.toString()) << field;
    }
}

// The blocks of a text as the paste reads it.
std::vector<Reader::Block> blocksOf(const QString &text, const Reader::Options &options = {}) {
    // readText is the first stage: it picks the lines out of the text and sets a status. parse is
    // the second: it cuts those lines into blocks. A status other than Read records a failure, but
    // parsing still goes on with whatever lines were kept.
    const Reader::ClipText clip = Reader::readText(text);
    EXPECT_EQ(clip.status, Status::Read) << clip.message.toStdString();
    // The options reach parse only, never readText. Unit, letter-case, coefficient and THERMO
    // choices therefore act on the kept lines, while a REACTIONS heading inside the text is
    // handled during reading.
    return Reader::parse(clip.lines, options);
}

// The row of a text holding one reaction that reads.
QVariantList rowOf(const QString &text, const Reader::Options &options = {}) {
    // Goes through blocksOf, so a text that readText refuses is reported here as well as in the
    // block count below.
    const std::vector<Reader::Block> blocks = blocksOf(text, options);
    // A text must give exactly one block, and that block must read without an error. Otherwise the
    // failure names the text and the block's message, and an empty list is returned. That empty
    // list then fails expectRow's size assertion instead of being indexed.
    if (blocks.size() != 1 || !blocks[0].error.isEmpty()) {
        ADD_FAILURE() << text.toStdString() << ": " << blocks.size() << " blocks, "
                      << (blocks.empty() ? std::string() : blocks[0].error.toStdString());
        return {};
    }
    // values() gives the row in column order, which is the order expectRow relies on.
    return blocks[0].reaction.values();
}

// Sets the letter-case choice. In these tests 1 turns equation species and third bodies to upper
// case, and -1 turns them to lower case. The reference text keeps its case in both.
Reader::Options letterCase(long c) {
    Reader::Options o;
    o.LetterCase = c;
    return o;
}
// With StoichCoef off, leading digits stay part of the name: "2H=H2" reads R1 as "2H" instead of
// two H slots.
Reader::Options noCoefficients() {
    Reader::Options o;
    o.StoichCoef = false;
    return o;
}
// APerMolecule marks A as given per molecule, so it is scaled by NA for each reactant molecule
// beyond the first. EUnits names E's unit by the strings used below, such as "kcal/mol", "J/mol",
// "kJ/mol", "K" and "cal/mol".
Reader::Options units(bool perMolecule, const char *eUnits) {
    Reader::Options o;
    o.APerMolecule = perMolecule;
    o.EUnits = QString::fromLatin1(eUnits);
    return o;
}

// One reaction text, the fields its row must hold, a label for messages, and reader options that
// default to a default-constructed Options.
struct RowCase {
    const char *what;
    QString text;
    Fields fields;
    Reader::Options options = {};
};

// The cases are independent: a failing case is labelled by its what and does not stop the ones
// after it.
void expectRows(const std::vector<RowCase> &cases) {
    for (const RowCase &c : cases)
        expectRow(rowOf(c.text, c.options), reactionRow(c.fields), c.what);
}

// The fields of the reversible "A=B 1E13 0 0". Type is left unset, so "=" and "<=>" must give no
// Type, while the "=>" case adds "Irrev". Many cases build on it with with().
const Fields PlainAB = {{"R1", "A"}, {"P1", "B"}, {"A", 1e13}, {"n", 0.0}, {"E", 0.0}};

} // namespace

// Every kind of reaction and detail line into its fields; what the row leaves Null stays Null.
TEST(ReactionTextReaderTest, ReactionLinesGiveTheirFields) {
    // A (+M) fall-off reaction. Its row marks the collider with "$" and places it behind the
    // species, in R3 and P2.
    const QString fallOff = QStringLiteral("H+O2(+M)=HO2(+M) 1E13 0 0\n");
    // The equation and Arrhenius fields shared by the fall-off cases; each case adds its own Type
    // and detail fields with with().
    const Fields fallOffSlots = {{"R1", "H"},  {"R2", "O2"}, {"R3", "M$"}, {"P1", "HO2"},
                                 {"P2", "M$"}, {"A", 1e13},  {"n", 0.0},   {"E", 0.0}};
    // A plain LOW line: Type "Low" and the low-pressure Arrhenius triple in AL, nL and EL.
    const Fields low = {{"Type", "Low"}, {"AL", 1e16}, {"nL", 0.0}, {"EL", 0.0}};
    // An SRI line with three parameters fills Ta, Tb and Tc and sets Type "Low SRI". The
    // five-parameter case adds Td and Te.
    const Fields sri = {{"Type", "Low SRI"}, {"AL", 1e16},  {"nL", 0.0},   {"EL", 0.0},
                        {"Ta", 1.1},         {"Tb", 700.0}, {"Tc", 1234.0}};
    // Notable expectations here. TROE written before LOW keeps its numbers but leaves Type "Low".
    // "LOW //" reads as three zeros. A coefficient fills as many slots as its number, starting at
    // the next empty one. A DUPLICATE line puts "Duplicate" before the comment unless the comment
    // itself starts with a DUP word. Comment lines are joined with one blank. Reference and
    // comment are cut to 255 characters, while a 16-character name is kept whole.
    expectRows({
        {"arrow => makes the reaction irreversible", "A=>B 1E13 0 0", with(PlainAB, {{"Type", "Irrev"}})},
        {"arrow <=>", "A<=>B 1E13 0 0", PlainAB},
        {"arrow =", "A=B 1E13 0 0", PlainAB},
        {"tabs and blanks between the parts", "\tA = B\t1E13   0\t0 ", PlainAB},
        {"blanks around +",
         "A + B = C + D 1.0E13 0 0",
         {{"R1", "A"}, {"R2", "B"}, {"P1", "C"}, {"P2", "D"}, {"A", 1e13}, {"n", 0.0}, {"E", 0.0}}},
        {"numbers kept as read",
         "A=B 1.23456789E13 -0.123456789 1234.56789 ! Smith 1999",
         {{"R1", "A"},
          {"P1", "B"},
          {"A", 1.23456789E13},
          {"n", -0.123456789},
          {"E", 1234.56789},
          {"Reference", "Smith 1999"}}},
        {"Fortran numbers",
         "A=B .9430D+13 -1. 18170.",
         {{"R1", "A"}, {"P1", "B"}, {"A", 0.943e13}, {"n", -1.0}, {"E", 18170.0}}},
        {"third body M moves behind the species, efficiencies as numbers",
         "M+H+O2<=>HO2+M 2.8E18 -0.86 0\nO2/ .00/ H2O/ .00/ CO/ .75/ ",
         with(GriRows::thirdBodySlots(),
              {{"S1", "O2"}, {"E1", 0.0}, {"S2", "H2O"}, {"E2", 0.0}, {"S3", "CO"}, {"E3", 0.75}})},
        {"ten third bodies on two lines",
         "H+H+M=H2+M 1 0 0\nA1/1/ A2/2/ A3/3/ A4/4/ A5/5/\nA6/6/ A7/7/ A8/8/ A9/9/ A10/10/",
         {{"R1", "H"},  {"R2", "H"}, {"R3", "M"},    {"P1", "H2"}, {"P2", "M"},  {"A", 1.0},
          {"n", 0.0},   {"E", 0.0},  {"S1", "A1"},   {"E1", 1.0},  {"S2", "A2"}, {"E2", 2.0},
          {"S3", "A3"}, {"E3", 3.0}, {"S4", "A4"},   {"E4", 4.0},  {"S5", "A5"}, {"E5", 5.0},
          {"S6", "A6"}, {"E6", 6.0}, {"S7", "A7"},   {"E7", 7.0},  {"S8", "A8"}, {"E8", 8.0},
          {"S9", "A9"}, {"E9", 9.0}, {"S10", "A10"}, {"E10", 10.0}}},
        {"(+M) with blanks inside, LOW",
         "H + O2 ( + M ) <=> HO2 ( + M )   1.0E13 0.0 0.0\nLOW / 1.0E16 0.0 -500 /",
         with(fallOffSlots, {{"Type", "Low"}, {"AL", 1e16}, {"nL", 0.0}, {"EL", -500.0}})},
        {"LOW with an empty number list", fallOff + "LOW //",
         with(fallOffSlots, {{"Type", "Low"}, {"AL", 0.0}, {"nL", 0.0}, {"EL", 0.0}})},
        {"TROE with three parameters", fallOff + "LOW/1E16 0 0/\nTROE / 0.5 1E-30 1E30 /",
         with(fallOffSlots, {{"Type", "Low Troe"},
                             {"AL", 1e16},
                             {"nL", 0.0},
                             {"EL", 0.0},
                             {"Ta", 0.5},
                             {"Tb", 1e-30},
                             {"Tc", 1e30}})},
        {"TROE with four parameters, efficiencies of a fall-off",
         "H+CH2(+M)<=>CH3(+M)      6.000E+14     .000        .00\n"
         "     LOW  /  1.040E+26   -2.760   1600.00/\n"
         "     TROE/   .5620  91.00  5836.00  8552.00/\n"
         "H2/2.00/ H2O/6.00/ AR/ .70/ ",
         {{"R1", "H"},   {"R2", "CH2"}, {"R3", "M$"},         {"P1", "CH3"},   {"P2", "M$"},  {"A", 6e14},
          {"n", 0.0},    {"E", 0.0},    {"Type", "Low Troe"}, {"AL", 1.04e26}, {"nL", -2.76}, {"EL", 1600.0},
          {"Ta", 0.562}, {"Tb", 91.0},  {"Tc", 5836.0},       {"Td", 8552.0},  {"S1", "H2"},  {"E1", 2.0},
          {"S2", "H2O"}, {"E2", 6.0},   {"S3", "AR"},         {"E3", 0.7}}},
        {"TROE before LOW loses its word, keeps its numbers", fallOff + "TROE/0.5 1E-30 1E30/\nLOW/1E16 0 0/",
         with(fallOffSlots, with(low, {{"Ta", 0.5}, {"Tb", 1e-30}, {"Tc", 1e30}}))},
        {"SRI with five parameters", fallOff + "LOW/1E16 0 0/\nSRI/ 1.1 700 1234 1 0.2 /",
         with(fallOffSlots, with(sri, {{"Td", 1.0}, {"Te", 0.2}}))},
        {"SRI with three parameters", fallOff + "LOW/1E16 0 0/\nsri / 1.1 700 1234 /",
         with(fallOffSlots, sri)},
        {"named collider", "H+O2(+AR)=HO2(+AR) 1E13 0 0\nLOW/1E16 0 0/",
         with({{"R1", "H"},
               {"R2", "O2"},
               {"R3", "AR$"},
               {"P1", "HO2"},
               {"P2", "AR$"},
               {"A", 1e13},
               {"n", 0.0},
               {"E", 0.0}},
              low)},
        {"REV",
         "A+B=C+D 1E13 0.5 100\nREV / 2E12 -0.5 300 /",
         {{"R1", "A"},
          {"R2", "B"},
          {"P1", "C"},
          {"P2", "D"},
          {"A", 1e13},
          {"n", 0.5},
          {"E", 100.0},
          {"Type", "Rev"},
          {"AL", 2e12},
          {"nL", -0.5},
          {"EL", 300.0}}},
        // A comment is what follows "!" and one blank; a duplicate's comment begins with its word.
        {"DUPLICATE, then a comment", "A=B 1E13 0 0\nDUPLICATE\n! second channel",
         with(PlainAB, {{"Comment", "Duplicate second channel"}})},
        {"a comment, then DUP", "A=B 1E13 0 0\n! second channel\nDUP",
         with(PlainAB, {{"Comment", "Duplicate second channel"}})},
        {"DUPLICATE and a comment that begins with its word", "A=B 1E13 0 0\nDUPLICATE\n! DUP",
         with(PlainAB, {{"Comment", "DUP"}})},
        {"DUPLICATE and a comment that begins with its word, blanks before it",
         "A=B 1E13 0 0\nDUPLICATE\n!   duplicate of R12  ", with(PlainAB, {{"Comment", "  duplicate of R12  "}})},
        {"DUPLICATE and a comment that begins with another word", "A=B 1E13 0 0\nDUPLICATE\n! Duplex flow reactor",
         with(PlainAB, {{"Comment", "Duplicate Duplex flow reactor"}})},
        {"a comment whose first word begins with DUP, no DUPLICATE line",
         "A=B 1E13 0 0\n! Duplex flow reactor, 1999", with(PlainAB, {{"Comment", "Duplex flow reactor, 1999"}})},
        {"a comment with blanks before it", "A=B 1E13 0 0\n!   blank-led\t note ",
         with(PlainAB, {{"Comment", "  blank-led\t note "}})},
        {"two comment lines", "A=B 1E13 0 0\n!first\n!  second",
         with(PlainAB, {{"Comment", "first second"}})},
        {"coefficient 2 on both sides",
         "2H+M=H2+M 1E13 0 0\nH2O/12/",
         {{"R1", "H"},
          {"R2", "H"},
          {"R3", "M"},
          {"P1", "H2"},
          {"P2", "M"},
          {"A", 1e13},
          {"n", 0.0},
          {"E", 0.0},
          {"S1", "H2O"},
          {"E1", 12.0}}},
        {"coefficient of a later name fills the next empty slot",
         "H+2O2=HO2+O2 1 0 0",
         {{"R1", "H"},
          {"R2", "O2"},
          {"R3", "O2"},
          {"P1", "HO2"},
          {"P2", "O2"},
          {"A", 1.0},
          {"n", 0.0},
          {"E", 0.0}}},
        {"coefficient with (+M)",
         "2CH3(+M)<=>C2H6(+M) 6.77E16 -1.18 654\nLOW/3.4E41 -7.03 2762/",
         {{"R1", "CH3"},
          {"R2", "CH3"},
          {"R3", "M$"},
          {"P1", "C2H6"},
          {"P2", "M$"},
          {"A", 6.77e16},
          {"n", -1.18},
          {"E", 654.0},
          {"Type", "Low"},
          {"AL", 3.4e41},
          {"nL", -7.03},
          {"EL", 2762.0}}},
        {"leading digits are a coefficient, also 1 and more than one digit",
         "1C+2H=C+H+H 1 0 0",
         {{"R1", "C"},
          {"R2", "H"},
          {"R3", "H"},
          {"P1", "C"},
          {"P2", "H"},
          {"P3", "H"},
          {"A", 1.0},
          {"n", 0.0},
          {"E", 0.0}}},
        {"coefficients not read",
         "2H=H2 1 0 0",
         {{"R1", "2H"}, {"P1", "H2"}, {"A", 1.0}, {"n", 0.0}, {"E", 0.0}},
         noCoefficients()},
        {"a cation before +",
         "H3O++E=H2O+H 1E13 0 0",
         {{"R1", "H3O+"}, {"R2", "E"}, {"P1", "H2O"}, {"P2", "H"}, {"A", 1e13}, {"n", 0.0}, {"E", 0.0}}},
        {"species in parentheses",
         "O+CH2(S)<=>H2+CO 1.5E13 0 0",
         {{"R1", "O"}, {"R2", "CH2(S)"}, {"P1", "H2"}, {"P2", "CO"}, {"A", 1.5e13}, {"n", 0.0}, {"E", 0.0}}},
        {"upper case: equation and third bodies, not the reference",
         "h+o2+m=ho2+m 1 0 0 ! ref a\nh2o/12/",
         {{"R1", "H"},
          {"R2", "O2"},
          {"R3", "M"},
          {"P1", "HO2"},
          {"P2", "M"},
          {"A", 1.0},
          {"n", 0.0},
          {"E", 0.0},
          {"S1", "H2O"},
          {"E1", 12.0},
          {"Reference", "ref a"}},
         letterCase(1)},
        {"lower case",
         "H+O2(+M)=HO2(+M) 1 0 0\nLOW/1 0 0/\nH2O/12/",
         {{"R1", "h"},
          {"R2", "o2"},
          {"R3", "m$"},
          {"P1", "ho2"},
          {"P2", "m$"},
          {"A", 1.0},
          {"n", 0.0},
          {"E", 0.0},
          {"Type", "Low"},
          {"AL", 1.0},
          {"nL", 0.0},
          {"EL", 0.0},
          {"S1", "h2o"},
          {"E1", 12.0}},
         letterCase(-1)},
        {"long texts are cut, a name of 16 characters is kept whole",
         "ABCDEFGHIJKLMNOP=B 1 0 0 ! " + QString(300, QLatin1Char('r')) + "\n! " + QString(300, 'c'),
         {{"R1", "ABCDEFGHIJKLMNOP"},
          {"P1", "B"},
          {"A", 1.0},
          {"n", 0.0},
          {"E", 0.0},
          {"Reference", QString(255, QLatin1Char('r'))},
          {"Comment", QString(255, QLatin1Char('c'))}}},
    });
}

// A given per molecule is multiplied by Avogadro's number to the order of its rate constant less
// one; E by the factor of its unit. The LOW and REV lines convert alike.
TEST(ReactionTextReaderTest, UnitsAreConvertedToMolCmSecAndCalories) {
    // A unimolecular A=B row with the given A and E, so only the unit conversion varies between
    // cases.
    const auto ab = [](const QVariant &a, const QVariant &e) {
        return Fields{{"R1", "A"}, {"P1", "B"}, {"A", a}, {"n", 0.0}, {"E", e}};
    };
    // Traced cases. kcal/mol 10 becomes 10000 cal/mol, and K 10 becomes 10 * RCal. Per molecule,
    // A+B counts two molecules, giving one NA. "2A" counts two, and M counts as a molecule. HV
    // adds none, so "O2+HV" stays 1E-5. For (+M), A is scaled without the collider (one NA) and
    // LOW with it (NA squared). REV is scaled by the product count, so "A=B+C" with REV 1E-11
    // gives 1E-11 * NA.
    expectRows({
        {"kcal/mol", "A=B 1E13 0 10", ab(1e13, 10000.0), units(false, "kcal/mol")},
        {"J/mol", "A=B 1E13 0 10", ab(1e13, 10 * (RCal / RJ)), units(false, "J/mol")},
        {"kJ/mol", "A=B 1E13 0 10", ab(1e13, 10 * (1000 * RCal / RJ)), units(false, "kJ/mol")},
        {"K", "A=B 1E13 0 10", ab(1e13, 10 * RCal), units(false, "K")},
        {"cal/mol", "A=B 1E13 0 10", ab(1e13, 10.0), units(true, "cal/mol")},
        {"unimolecular per molecule", "A=B 1E-3 0 0", ab(1e-3, 0.0), units(true, "cal/mol")},
        {"bimolecular per molecule",
         "A+B=C 1E-11 0 0",
         {{"R1", "A"}, {"R2", "B"}, {"P1", "C"}, {"A", 1e-11 * NA}, {"n", 0.0}, {"E", 0.0}},
         units(true, "cal/mol")},
        {"a coefficient counts its molecules",
         "2A=C 1E-11 0 0",
         {{"R1", "A"}, {"R2", "A"}, {"P1", "C"}, {"A", 1e-11 * NA}, {"n", 0.0}, {"E", 0.0}},
         units(true, "cal/mol")},
        {"a third body M is a molecule",
         "A+B+M=C+M 1E-32 0 0",
         {{"R1", "A"},
          {"R2", "B"},
          {"R3", "M"},
          {"P1", "C"},
          {"P2", "M"},
          {"A", 1e-32 * (NA * NA)},
          {"n", 0.0},
          {"E", 0.0}},
         units(true, "cal/mol")},
        {"a photon is no molecule",
         "O2+HV=O+O 1E-5 0 0",
         {{"R1", "O2"}, {"R2", "HV"}, {"P1", "O"}, {"P2", "O"}, {"A", 1e-5}, {"n", 0.0}, {"E", 0.0}},
         units(true, "cal/mol")},
        {"(+M): k-infinity without the collider, k-zero with it, E of LOW converted",
         "A+B(+M)=C(+M) 1E-11 0 1\nLOW/1E-30 0 2/",
         {{"R1", "A"},
          {"R2", "B"},
          {"R3", "M$"},
          {"P1", "C"},
          {"P2", "M$"},
          {"A", 1e-11 * NA},
          {"n", 0.0},
          {"E", 1000.0},
          {"Type", "Low"},
          {"AL", 1e-30 * (NA * NA)},
          {"nL", 0.0},
          {"EL", 2000.0}},
         units(true, "kcal/mol")},
        {"a named collider alike",
         "A+B(+AR)=C(+AR) 1E-11 0 0\nLOW/1E-30 0 0/",
         {{"R1", "A"},
          {"R2", "B"},
          {"R3", "AR$"},
          {"P1", "C"},
          {"P2", "AR$"},
          {"A", 1e-11 * NA},
          {"n", 0.0},
          {"E", 0.0},
          {"Type", "Low"},
          {"AL", 1e-30 * (NA * NA)},
          {"nL", 0.0},
          {"EL", 0.0}},
         units(true, "cal/mol")},
        {"REV by the product molecules",
         "A=B+C 1 0 0\nREV/1E-11 0 0/",
         {{"R1", "A"},
          {"P1", "B"},
          {"P2", "C"},
          {"A", 1.0},
          {"n", 0.0},
          {"E", 0.0},
          {"Type", "Rev"},
          {"AL", 1e-11 * NA},
          {"nL", 0.0},
          {"EL", 0.0}},
         units(true, "cal/mol")},
        {"REV after the coefficients, E converted",
         "A+B=2C 1E-11 0 0\nREV/1E-11 0 4184/",
         {{"R1", "A"},
          {"R2", "B"},
          {"P1", "C"},
          {"P2", "C"},
          {"A", 1e-11 * NA},
          {"n", 0.0},
          {"E", 0.0},
          {"Type", "Rev"},
          {"AL", 1e-11 * NA},
          {"nL", 0.0},
          {"EL", 4184 * (RCal / RJ)}},
         units(true, "J/mol")},
        {"unimolecular REV unchanged",
         "A+B=C 1E-11 0 0\nREV/1E-3 0 0/",
         {{"R1", "A"},
          {"R2", "B"},
          {"P1", "C"},
          {"A", 1e-11 * NA},
          {"n", 0.0},
          {"E", 0.0},
          {"Type", "Rev"},
          {"AL", 1e-3},
          {"nL", 0.0},
          {"EL", 0.0}},
         units(true, "cal/mol")},
    });
}

// A faulty block is refused with the first message that applies, and enters nothing.
TEST(ReactionTextReaderTest, FaultyBlocksGiveTheirMessages) {
    // Fall-off equation without its LOW line, for the cases that test what a fall-off needs.
    const QString fallOff = QStringLiteral("H+O2(+M)=HO2(+M) 1 0 0\n");
    // Fall-off with a valid LOW line, so the cases can reach the checks on TROE and SRI lines.
    const QString fallOffLow = fallOff + "LOW/1 0 0/\n";
    // A faulty text and the exact message its single block must carry.
    struct Case {
        QString text;
        QString message;
        Reader::Options options = {};
    };
    // Keyword-line counts are checked first, for example two LOW lines or TROE together with SRI.
    // Some counts include coefficients: "3H+O" is four reactants and "A=5B+C+D" is seven products,
    // both refused like the written-out lists. "A+M(+M)" mixes a plain M with a fall-off collider.
    // A fall-off collider alone without LOW gives NeedsLowMessage.
    const std::vector<Case> cases = {
        {fallOff + "LOW/1 0 0/\nLOW/1 0 0/", Reader::LowCountMessage},
        {fallOffLow + "TROE/1 2 3/\nSRI/1 2 3/", Reader::TroeCountMessage},
        {"A=B 1 0 0\nREV/1 0 0/\nREV/1 0 0/", Reader::RevCountMessage},
        {"A=B 1 0 0\nDUP\nDUPLICATE", Reader::DupCountMessage},
        {fallOffLow + "REV/1 0 0/", Reader::LowAndRevMessage},
        {"A=B 1E13 0", Reader::IncompleteMessage},
        {"A=B", Reader::IncompleteMessage},
        {"=B 1 0 0", Reader::NoReactantsMessage},
        {"+A=B 1 0 0", Reader::ReactantPlusMessage},
        {"A=+B 1 0 0", Reader::ProductPlusMessage},
        {"A)=B 1 0 0", Reader::ReactantOpenMessage},
        {"A(=B 1 0 0", Reader::ReactantCloseMessage},
        {"A=B) 1 0 0", Reader::ProductOpenMessage},
        {"A=B( 1 0 0", Reader::ProductCloseMessage},
        {"A+B+C+D=E 1 0 0", Reader::ReactantCountMessage},
        {"A+B+C+D+E+F=G 1 0 0", Reader::ReactantCountMessage},
        {"3H+O=OH+H2 1 0 0", Reader::ReactantCountMessage},
        {"A=B+C+D+E+F+G+H 1 0 0", Reader::ProductCountMessage},
        {"A=5B+C+D 1 0 0", Reader::ProductCountMessage},
        {"H+O2(+M)=HO2 1 0 0\nLOW/1 0 0/", Reader::TypeMessage},
        {"A(+M)(+M)=B(+M)(+M) 1 0 0\nLOW/1 0 0/", Reader::TypeMessage},
        {"A+M(+M)=B+M(+M) 1 0 0\nLOW/1 0 0/", Reader::MAndFallOffMessage},
        {fallOff, Reader::NeedsLowMessage},
        {"H+O2(+AR)=HO2(+AR) 1 0 0\nTROE/1 2 3/", Reader::NeedsLowMessage},
        {"A=B X 0 0", Reader::NumbersMessage},
        {"A=B 1 n 0", Reader::NumbersMessage},
        {"A=B 1 0 E", Reader::NumbersMessage},
        {"A=B 1E13 0 0 5", Reader::NumbersMessage},
        {"A=B 1 0 0\nREV/1 0/", Reader::RevIncompleteMessage},
        {"A=B 1 0 0\nREV/1 x 0/", Reader::RevNumbersMessage},
        {"A=B 1 0 0\nREV/1 0 0 0/", Reader::RevNumbersMessage},
        {"H+O2=HO2 1 0 0\nLOW/1 0 0/", Reader::LowNotAllowedMessage},
        {"H+O2+M=HO2+M 1 0 0\nLOW/1 0 0/", Reader::LowNotAllowedMessage},
        {fallOff + "LOW/1.0E16 0.0/", Reader::LowIncompleteMessage},
        {fallOff + "LOW/1.0E16 0.0 x/", Reader::LowNumbersMessage},
        {"A+B=C 1 0 0\nTROE/1 2 3/", Reader::TroeNotAllowedMessage},
        {fallOffLow + "TROE / 0.5 1 2 3 4 5 /", Reader::TroeNumbersMessage},
        {fallOffLow + "TROE / 0.5 x 2 /", Reader::TroeNumbersMessage},
        // A parameter left out is no zero: TROE takes 3 or 4 numbers, SRI 3 or 5.
        {fallOffLow + "TROE / 0.5 91 /", Reader::parameterCountMessage("TROE", 2)},
        {fallOffLow + "TROE / 0.5 91 5836 8552 1 /", Reader::parameterCountMessage("TROE", 5)},
        {fallOffLow + "SRI / 1.1 700 1234 1 /", Reader::parameterCountMessage("SRI", 4)},
        {fallOffLow + "SRI / 1.1 /", Reader::parameterCountMessage("SRI", 1)},
        {"A+B=C+D 1 0 0\nH2/2/", Reader::ThirdBodyNotAllowedMessage},
        // A keyword whose data the row cannot hold is never read as third bodies.
        {"A+B=C+D 1 0 0\nPLOG / 0.1 1E13 0 0 /", Reader::keywordMessage("PLOG")},
        {"A+M=B+M 1 0 0\nPLOG / 0.1 5 /", Reader::keywordMessage("PLOG")},
        {"H+O2(+AR)=HO2(+AR) 1 0 0\nLOW/1 0 0/\nH2/2/", Reader::ThirdBodyNotAllowedMessage},
        {"H+H+M=H2+M 1 0 0\nA1/0.5/ A2/2/ A3/3/ A4/4/ A5/5/ A6/6/ A7/7/ A8/8/ A9/9/ A10/10/ A11/11/",
         Reader::thirdBodyCountMessage(11)},
        {"H+H+M=H2+M 1 0 0\nA1/0.5/ A2/2/ A3/3/ A4/4/ A5/5/ A6/6/\nA7/7/ A8/8/ A9/9/ A10/10/ A11/11/",
         Reader::thirdBodyCountMessage(11)},
        {"H+H+M=H2+M 1 0 0\nH2/two/", Reader::EfficiencyMessage},
    };
    // Each faulty text must give exactly one block, carrying the expected message.
    for (const Case &c : cases) {
        const std::vector<Reader::Block> blocks = blocksOf(c.text, c.options);
        ASSERT_EQ(blocks.size(), 1u) << c.text.toStdString();
        EXPECT_EQ(blocks[0].error, c.message) << c.text.toStdString();
        // "Enters nothing": a refused block's row holds only A, n and E as 0.0, and every other
        // field stays Null.
        expectRow(blocks[0].reaction.values(), reactionRow({{"A", 0.0}, {"n", 0.0}, {"E", 0.0}}),
                  c.text.toStdString());
    }
    // The texts themselves, as the user reads them.
    EXPECT_EQ(
        Reader::IncompleteMessage,
        "The Arrhenius coefficients are incomplete. Make sure that the number of the coefficients is 3.");
    // parameterCountMessage makes the noun agree with the count: "2 numbers" here, "1 number" for
    // SRI below.
    EXPECT_EQ(Reader::parameterCountMessage("TROE", 2),
              "The TROE line holds 2 numbers; it takes 3 or 4: a, T***, T* and optionally T**.");
    EXPECT_EQ(Reader::parameterCountMessage("SRI", 1),
              "The SRI line holds 1 number; it takes 3 or 5: a, b, c and optionally d and e.");
    EXPECT_EQ(Reader::NeedsLowMessage,
              "The pressure dependent reaction must contain a line with the LOW keyword.");
    EXPECT_EQ(Reader::ThirdBodyNotAllowedMessage,
              "Reaction type was not recognized. The line without keywords is interpreted as a list of third "
              "bodies. ");
    EXPECT_EQ(Reader::LowIncompleteMessage,
              "The Arrhenius coefficients for the LOW pressure limit are incomplete. "
              "Make sure that the number of the coefficients is 3.");
    // Pinned exactly as shown to the user, wording included.
    EXPECT_EQ(Reader::DupCountMessage,
              "The number of lines with the keywords DUPLICATE or DUP more than one.");
}

// Each reaction line starts a block; comment and keyword lines belong to the reaction above them.
// A faulty block does not stop the others, and its report shows its lines.
TEST(ReactionTextReaderTest, BlocksAreCutAtReactionLines) {
    // Six lines give three blocks. The comment belongs to A=B. LOW and "! fitted" belong to C=D,
    // whose LOW is refused because C=D is no fall-off. E=F then reads on its own.
    const std::vector<Reader::Block> blocks = blocksOf("A=B 1E13 0 0\n"
                                                       "! k = A T^n exp(-E/RT)\n"
                                                       "C=D     1E13      0 0\n"
                                                       "LOW/1 0 0/\n"
                                                       "! fitted\n"
                                                       "E=F 2E13 0 0\n");
    // Three blocks, because only reaction lines start a block.
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_TRUE(blocks[0].error.isEmpty());
    // The comment field is the text after "! ", with that marker removed.
    expectRow(blocks[0].reaction.values(),
              reactionRow({{"R1", "A"},
                           {"P1", "B"},
                           {"A", 1e13},
                           {"n", 0.0},
                           {"E", 0.0},
                           {"Comment", "k = A T^n exp(-E/RT)"}}),
              "first");
    // The faulty middle block does not stop the third one from reading.
    EXPECT_EQ(blocks[1].error, Reader::LowNotAllowedMessage);
    // The report is not the raw input: each line ends in CR LF, including the last, and the blank
    // runs of the reaction line come out shorter.
    EXPECT_EQ(blocks[1].reportText(), "C=D   1E13  0 0\r\nLOW/1 0 0/\r\n! fitted\r\n");
    EXPECT_TRUE(blocks[2].error.isEmpty());
    expectRow(blocks[2].reaction.values(),
              reactionRow({{"R1", "E"}, {"P1", "F"}, {"A", 2e13}, {"n", 0.0}, {"E", 0.0}}), "third");
}

// The lines a text gives to the reader, whatever its line ends; the refusals of a text without
// reaction data.
TEST(ReactionTextReaderTest, TextLinesAreKeptAndCleaned) {
    // Read cases leave message empty, so they also check that a text which reads gives no message.
    struct Case {
        const char *what;
        QString text;
        Status status;
        QStringList lines;
        QString message = {};
    };
    // 17 characters of LOW line plus 53 x make 70. The refusal quote keeps the first 60 after the
    // leading blanks are dropped, then adds "...".
    const QString line70 = "LOW / 1E16 0 0 / " + QString(53, QLatin1Char('x'));
    // Lines are trimmed and tabs become single blanks. Comment lines before the first reaction,
    // blank lines, "!END" and a closing END are dropped. A trailing "! ..." is kept on a reaction
    // line, where it becomes the reference, but dropped from a detail line. A whole-line comment
    // after a reaction stays as its own line.
    const std::vector<Case> cases = {
        {"comments before the first reaction go, !END lines and the closing END go",
         "! GRI\n\nA=B 1E13 0 0 ! my reference\n  ! a note\n!END\nC+M=D+M 1 0 0\n\tH2/2/ ! fitted\n!END\nend "
         "! x\n",
         Status::Read,
         {"A=B 1E13 0 0 ! my reference", "! a note", "C+M=D+M 1 0 0", "H2/2/"}},
        {"an END with words ends the reactions: what follows it is not read",
         "A=B 1E13 0 0\nEND of the reactions\nC+M=D+M 1 0 0\n",
         Status::Read,
         {"A=B 1E13 0 0"}},
        {"CR LF",
         "A=B 1 0 0\r\nLOW / 1.0E16 0.0 0.0 / ! fitted\r\n",
         Status::Read,
         {"A=B 1 0 0", "LOW / 1.0E16 0.0 0.0 /"}},
        {"lone CR",
         "A=B 1 0 0\rLOW / 1.0E16 0.0 0.0 / ! fitted\r",
         Status::Read,
         {"A=B 1 0 0", "LOW / 1.0E16 0.0 0.0 /"}},
        {"mixed",
         "A=B 1 0 0\rLOW / 1.0E16 0.0 0.0 / ! fitted\r\n\nC=D 1 0 0",
         Status::Read,
         {"A=B 1 0 0", "LOW / 1.0E16 0.0 0.0 /", "C=D 1 0 0"}},
        {"tabs", "\tA=B\t1E13\t0 0\t\n", Status::Read, {"A=B 1E13 0 0"}},
        {"only the word END ends anything: ENDO is a species, !ENDOTHERMIC a comment",
         "ENDO+H=ENDOH 1E13 0 0\n!ENDOTHERMIC\n! END of the list",
         Status::Read,
         {"ENDO+H=ENDOH 1E13 0 0", "!ENDOTHERMIC", "! END of the list"}},
        {"nothing but comments, END and blanks",
         "! GRI\n\n  \t\nEND\n!END\n",
         Status::NotFound,
         {},
         Reader::NotFoundMessage},
        {"a keyword line first",
         "LOW / 1E16 0 0 /\nA=B 1 0 0",
         Status::NoEquals,
         {},
         "In the clipboard, reaction data aren't identified, the symbol '=' not found in the first line. The "
         "input "
         "is terminated.\r\n\r\n'LOW / 1E16 0 0 /'"},
        {"a long first line is cut",
         "  " + line70 + "\nA=B 1 0 0",
         Status::NoEquals,
         {},
         "In the clipboard, reaction data aren't identified, the symbol '=' not found in the first line. The "
         "input "
         "is terminated.\r\n\r\n'" +
             line70.left(60) + "...'"},
    };
    // Status, kept lines and message are each compared for every case, so a refused text must also
    // keep no lines.
    for (const Case &c : cases) {
        const Reader::ClipText clip = Reader::readText(c.text);
        EXPECT_EQ(clip.status, c.status) << c.what;
        EXPECT_EQ(clip.lines, c.lines) << c.what;
        EXPECT_EQ(clip.message, c.message) << c.what;
    }
}

// The rows of a text do not depend on its line ends.
TEST(ReactionTextReaderTest, LineEndsDoNotChangeTheRows) {
    // A fall-off with TROE and efficiencies, followed by a DUPLICATE reaction with a coefficient,
    // so that most detail kinds are crossed by the line ends.
    const QStringList lines = {"H+CH2(+M)<=>CH3(+M) 6.000E+14 .000 .00", "LOW / 1.040E+26 -2.760 1600.00/",
                               "TROE/ .5620 91.00 5836.00 8552.00/",     "H2/2.00/ H2O/6.00/ AR/ .70/",
                               "2O+M<=>O2+M 1.200E+17 -1.000 .00",       "DUPLICATE"};
    // The rows read from the LF-joined text are the reference for the other line ends.
    std::vector<QVariantList> expected;
    for (const Reader::Block &block : blocksOf(lines.join("\n")))
        expected.push_back(block.reaction.values());
    // Two reaction lines must give two blocks, or the comparison below would be meaningless.
    ASSERT_EQ(expected.size(), 2u);
    // The CR LF and lone-CR versions also end with their line end, so a trailing end must not add
    // a block.
    for (const char *end : {"\r\n", "\r"}) {
        const std::vector<Reader::Block> blocks = blocksOf(lines.join(QLatin1String(end)) + end);
        ASSERT_EQ(blocks.size(), 2u) << end;
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            EXPECT_TRUE(blocks[i].error.isEmpty()) << blocks[i].error.toStdString();
            expectRow(blocks[i].reaction.values(), expected[i], end);
        }
    }
}

// The two slot helpers of the grammar.
TEST(ReactionTextReaderTest, SlotHelpers) {
    // mode selects the ordering, first and last bound the slot range, and the nine slots are given
    // before and after. The listed strings fill the front of each array and the remaining slots
    // are empty.
    struct Order {
        int mode, first, last;
        std::array<QString, 9> given, result;
    };
    // As these cases show, mode 0 moves "M" and "m" behind the other names while keeping their
    // order, with HV treated as an ordinary name. Mode 1 moves a "$" collider to the last slot and
    // shifts the rest up, keeping their gaps. Mode 2 closes the gaps inside the range, and a
    // one-slot range is left unchanged.
    const std::vector<Order> orders = {
        {0, 0, 3, {"M", "H2", "m", "O2"}, {"H2", "O2", "M", "m"}},
        {1, 3, 8, {"H", "", "", "M$", "HO2", "", "O"}, {"H", "", "", "HO2", "", "O", "", "", "M$"}},
        {2, 0, 3, {"", "H2", "", "O2"}, {"H2", "O2", "", ""}},
        {2, 1, 1, {"A", "", "B"}, {"A", "", "B"}},
        {0, 0, 2, {"M", "HV", "m"}, {"HV", "M", "m"}},
    };
    for (const Order &o : orders) {
        std::array<QString, 9> ordered = o.given;
        Reader::OrderSpeciesSlots(o.mode, o.first, o.last, ordered);
        EXPECT_EQ(ordered, o.result) << "mode " << o.mode;
    }
    // Each row gives two tokens before and after the call. A collider split as "O2(" and "AR)" is
    // joined as "O2" plus "AR$". A name with its own parentheses, or an opening with no closing
    // ")", is left as it was.
    const std::vector<std::array<QString, 4>> joins = {
        {"O2(", "AR)", "O2", "AR$"},
        {"O", "CH2(S)", "O", "CH2(S)"},
        {"X(", "Y", "X(", "Y"},
    };
    for (const auto &j : joins) {
        QString first = j[0], second = j[1];
        Reader::JoinSpecificThirdBody(first, second);
        EXPECT_EQ(first, j[2]);
        EXPECT_EQ(second, j[3]);
    }
}

namespace {

// The reader's options with the THERMO species given.
Reader::Options withSpecies(const QStringList &names) {
    Reader::Options o;
    // The lambda holds its own copy of names. The match is exact and case-sensitive, as
    // QStringList::contains is by default.
    o.isSpecies = [names](const QString &name) { return names.contains(name); };
    return o;
}

} // namespace

// Published mechanisms are read as CHEMKIN reads them: "=>" is irreversible, numbers carry signs,
// ions keep their charge, a THERMO name beginning with digits is that species, a coefficient may
// stand apart, efficiencies come from every detail line, and a zero Troe temperature is read.
TEST(ReactionTextReaderTest, PublishedSyntaxIsReadAsChemkinReadsIt) {
    // The GRI-style fall-off equation and Arrhenius fields that the fall-off cases here extend.
    const Fields griFallOff = {{"R1", "H"},  {"R2", "O2"}, {"R3", "M$"}, {"P1", "HO2"},
                               {"P2", "M$"}, {"A", 1e13},  {"n", 0.0},   {"E", 0.0}};
    // With a species list given, "2-C2H4" is read whole. "3-C6H12" is also kept whole because a
    // sign follows the digits, even though it is not listed. "2H" still splits, because H is
    // listed. Efficiencies on a DUPLICATE line leave Comment "Duplicate " with a trailing blank.
    // Twelve efficiencies fit ten places only by dropping the two equal to 1, while with room to
    // spare an efficiency of 1 is kept.
    expectRows({
        {"irreversible with three products",
         "CH2+O2=>OH+H+CO 5.0E12 0 1500",
         {{"R1", "CH2"},
          {"R2", "O2"},
          {"P1", "OH"},
          {"P2", "H"},
          {"P3", "CO"},
          {"A", 5e12},
          {"n", 0.0},
          {"E", 1500.0},
          {"Type", "Irrev"}}},
        {"signed numbers, a three-digit exponent",
         "H2+M<=>H+H+M +4.577E+019 -1.4E+000 +1.044E+005",
         {{"R1", "H2"},
          {"R2", "M"},
          {"P1", "H"},
          {"P2", "H"},
          {"P3", "M"},
          {"A", 4.577e19},
          {"n", -1.4},
          {"E", 1.044e5}}},
        {"signed numbers after blanks",
         "A = B   +1.0E13  -0.5  +5000",
         {{"R1", "A"}, {"P1", "B"}, {"A", 1e13}, {"n", -0.5}, {"E", 5000.0}}},
        {"a cation at the end of the products",
         "CH+O=>E+HCO+ 2.51E11 0.0 1700.0",
         {{"R1", "CH"},
          {"R2", "O"},
          {"P1", "E"},
          {"P2", "HCO+"},
          {"A", 2.51e11},
          {"n", 0.0},
          {"E", 1700.0},
          {"Type", "Irrev"}}},
        {"ions with blanks around +",
         "HCO+ + E = CO + H 1E13 0 0",
         {{"R1", "HCO+"}, {"R2", "E"}, {"P1", "CO"}, {"P2", "H"}, {"A", 1e13}, {"n", 0.0}, {"E", 0.0}}},
        {"an anion",
         "O2- + H = O2 + H- 1E13 0 0",
         {{"R1", "O2-"}, {"R2", "H"}, {"P1", "O2"}, {"P2", "H-"}, {"A", 1e13}, {"n", 0.0}, {"E", 0.0}}},
        {"a coefficient apart",
         "2 O + M <=> O2 + M 1.2E17 -1 0",
         {{"R1", "O"},
          {"R2", "O"},
          {"R3", "M"},
          {"P1", "O2"},
          {"P2", "M"},
          {"A", 1.2e17},
          {"n", -1.0},
          {"E", 0.0}}},
        {"a THERMO name beginning with digits",
         "2-C2H4+H<=>C2H5 1E13 0 0",
         {{"R1", "2-C2H4"}, {"R2", "H"}, {"P1", "C2H5"}, {"A", 1e13}, {"n", 0.0}, {"E", 0.0}},
         withSpecies({"2-C2H4", "H", "C2H5"})},
        {"digits before a sign are no coefficient: the name is kept for the check to name",
         "3-C6H12+H=C6H13 1 0 0",
         {{"R1", "3-C6H12"}, {"R2", "H"}, {"P1", "C6H13"}, {"A", 1.0}, {"n", 0.0}, {"E", 0.0}},
         withSpecies({"H", "C6H13"})},
        {"digits before a THERMO name are still a coefficient",
         "2H+M=H2+M 1 0 0",
         {{"R1", "H"},
          {"R2", "H"},
          {"R3", "M"},
          {"P1", "H2"},
          {"P2", "M"},
          {"A", 1.0},
          {"n", 0.0},
          {"E", 0.0}},
         withSpecies({"H", "H2"})},
        {"efficiencies on the DUPLICATE line",
         "H+H+M<=>H2+M 1E18 -1 0\nDUPLICATE H2/2/ AR/0.5/",
         {{"R1", "H"},
          {"R2", "H"},
          {"R3", "M"},
          {"P1", "H2"},
          {"P2", "M"},
          {"A", 1e18},
          {"n", -1.0},
          {"E", 0.0},
          {"S1", "H2"},
          {"E1", 2.0},
          {"S2", "AR"},
          {"E2", 0.5},
          {"Comment", "Duplicate "}}},
        {"LOW and TROE on one line, efficiencies after them",
         "H+O2(+M)=HO2(+M) 1E13 0 0\nLOW/1E16 0 0/ TROE/0.5 100 1000/ H2O/12/",
         with(griFallOff, {{"Type", "Low Troe"},
                           {"AL", 1e16},
                           {"nL", 0.0},
                           {"EL", 0.0},
                           {"Ta", 0.5},
                           {"Tb", 100.0},
                           {"Tc", 1000.0},
                           {"S1", "H2O"},
                           {"E1", 12.0}})},
        {"TROE with zero T* and T***", "H+O2(+M)=HO2(+M) 1E13 0 0\nLOW/1E16 0 0/\nTROE/0.0 570.0 0.0 1.E+30/",
         with(griFallOff, {{"Type", "Low Troe"},
                           {"AL", 1e16},
                           {"nL", 0.0},
                           {"EL", 0.0},
                           {"Ta", 0.0},
                           {"Tb", 570.0},
                           {"Tc", 0.0},
                           {"Td", 1e30}})},
        {"twelve efficiencies, two of them 1: those two need no place",
         "H+O2(+M)=HO2(+M) 1E13 0 0\nLOW/1E16 0 0/\n"
         "A1/2/ A2/1.0/ A3/3/ A4/4/ A5/5/ A6/6/\nA7/7/ A8/1/ A9/9/ A10/10/ A11/11/ A12/12/",
         with(griFallOff,
              {{"Type", "Low"}, {"AL", 1e16}, {"nL", 0.0},   {"EL", 0.0},  {"S1", "A1"},   {"E1", 2.0},
               {"S2", "A3"},    {"E2", 3.0},  {"S3", "A4"},  {"E3", 4.0},  {"S4", "A5"},   {"E4", 5.0},
               {"S5", "A6"},    {"E5", 6.0},  {"S6", "A7"},  {"E6", 7.0},  {"S7", "A9"},   {"E7", 9.0},
               {"S8", "A10"},   {"E8", 10.0}, {"S9", "A11"}, {"E9", 11.0}, {"S10", "A12"}, {"E10", 12.0}})},
        {"an efficiency of 1 keeps its place while there is room",
         "H+H+M=H2+M 1 0 0\nAR/1.0/ H2O/6/",
         {{"R1", "H"},
          {"R2", "H"},
          {"R3", "M"},
          {"P1", "H2"},
          {"P2", "M"},
          {"A", 1.0},
          {"n", 0.0},
          {"E", 0.0},
          {"S1", "AR"},
          {"E1", 1.0},
          {"S2", "H2O"},
          {"E2", 6.0}}},
        {"irreversible fall-off keeps its fall-off words",
         "H+O2(+M)=>HO2(+M) 1E13 0 0\nLOW/1E16 0 0/\nTROE/0.5 100 1000/",
         with(griFallOff, {{"Type", "Irrev Low Troe"},
                           {"AL", 1e16},
                           {"nL", 0.0},
                           {"EL", 0.0},
                           {"Ta", 0.5},
                           {"Tb", 100.0},
                           {"Tc", 1000.0}})},
        {"irreversible with reverse parameters, as the input window stores it",
         "A=>B 1E13 0 0\nREV/1E12 0 0/",
         with(PlainAB, {{"Type", "Irrev Rev"}, {"AL", 1e12}, {"nL", 0.0}, {"EL", 0.0}})},
    });
}

// A REACTIONS heading sets the units of the reactions after it, over the paste's own choice, and
// wherever it stands; the program's own mechanism document begins its section so.
TEST(ReactionTextReaderTest, ReactionsHeadingSetsTheUnits) {
    // One electron-volt per molecule: the elementary charge times NA gives J/mol, and RCal / RJ
    // turns that into cal/mol.
    const double eV = 1.602176634E-19 * NA * RCal / RJ;
    // A bimolecular A+B=C row, so a MOLECULES heading scales A by NA exactly once.
    const auto ab = [](const QVariant &a, const QVariant &e) {
        return Fields{{"R1", "A"}, {"R2", "B"}, {"P1", "C"}, {"A", a}, {"n", 0.0}, {"E", e}};
    };
    // The heading is matched in any letter case and may be shortened to "REAC". Its units win over
    // the options given, while a bare REACTIONS heading leaves the options in force. A comment
    // line may stand between the heading and the first reaction.
    expectRows({
        {"KJOULES/MOLE", "REACTIONS KJOULES/MOLE\nA+B=C 1E13 0 10", ab(1e13, 10 * (1000 * RCal / RJ))},
        {"KELVINS MOLECULES", "REACTIONS  KELVINS  MOLECULES\nA+B=C 1E-11 0 100", ab(1e-11 * NA, 100 * RCal)},
        {"EVOLTS", "reactions evolts\nA+B=C 1E13 0 2", ab(1e13, 2 * eV)},
        {"JOULES/MOLE, abbreviated keyword", "REAC JOULES/MOLE\nA+B=C 1E13 0 4184",
         ab(1e13, 4184 * (RCal / RJ))},
        {"over the paste's choice", "REACTIONS CAL/MOLE MOLES\nA+B=C 1E13 0 10", ab(1e13, 10.0),
         units(true, "kcal/mol")},
        {"a bare heading keeps the paste's choice", "REACTIONS\nA+B=C 1E13 0 10", ab(1e13, 10000.0),
         units(false, "kcal/mol")},
        {"a comment after the heading", "REACTIONS KCAL/MOLE\n! fitted\nA+B=C 1E13 0 0.5", ab(1e13, 500.0)},
        {"the mechanism document's section",
         "! \n!Reactions 1;  A-units (mol-cm-sec)  E-units (cal/mol)\nREACTIONS     MOLES         CAL/MOLE\n"
         "A + B <=> C      1E+13  0  10\nEND\n",
         ab(1e13, 10.0)},
    });

    // A heading between reactions changes the units from there on and belongs to no reaction.
    const std::vector<Reader::Block> blocks =
        blocksOf("REACTIONS KCAL/MOLE\nA+M=B+M 1 0 1\nH2/2/\nREACTIONS KELVINS\nC=D 1 0 1\n");
    // The heading between the reactions must not open a block or join one, so two blocks remain.
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].error, "");
    // The block's lines stop before the second heading: the heading belongs to no reaction.
    EXPECT_EQ(blocks[0].lines, QStringList({"A+M=B+M 1 0 1", "H2/2/"}));
    // E given as 1 under KCAL/MOLE becomes 1000 cal/mol.
    EXPECT_EQ(blocks[0].reaction.E, 1000.0);
    // After the KELVINS heading, E given as 1 becomes RCal. The heading acts on the reactions
    // after it, not on the ones before.
    EXPECT_EQ(blocks[1].reaction.E, RCal);

    // A word that is no unit refuses the text and names the word.
    const Reader::ClipText clip = Reader::readText("REACTIONS KJ/MOL\nA=B 1 0 0");
    // A heading word that names no unit refuses the whole text, not just a block.
    EXPECT_EQ(clip.status, Status::BadHeading);
    // The message lists the accepted words, then quotes the heading line after a blank line.
    // "KJ/MOL" is refused although "kJ/mol" works as a paste option.
    EXPECT_EQ(
        clip.message,
        "The word 'KJ/MOL' of the REACTIONS line is no unit the paste reads (MOLES, MOLECULES, "
        "CAL/MOLE, KCAL/MOLE, JOULES/MOLE, KJOULES/MOLE, KELVINS, EVOLTS). The input is terminated.\r\n\r\n"
        "'REACTIONS KJ/MOL'");
    // A heading with no reaction after it is NotFound, like a text holding no reactions at all.
    EXPECT_EQ(Reader::readText("REACTIONS\nEND\n").status, Status::NotFound);
}

// Each refusal names what it found, and a line that is no reaction of this reader takes no valid
// reaction above it down.
TEST(ReactionTextReaderTest, RefusalsNameWhatTheyFound) {
    struct Case {
        QString text;
        QString message;
        Reader::Options options = {};
    };
    // Fractional coefficients are refused, whether written "0.5O2", "1.5 H2" or ".5 H2", and the
    // message names both the coefficient and the species. Without a species list, "3C6H12" splits
    // into coefficient 3 plus a name, which makes four reactants. The line length 3012 is the 12
    // characters of "A=B 1 0 0 ! " plus 3000. Twelve efficiencies with only one equal to 1 leave
    // eleven, one more than the ten places.
    const std::vector<Case> cases = {
        {"0.5O2+H=HO2 1 0 0", Reader::coefficientMessage("0.5", "O2")},
        {"1.5 H2 + O = H2O 1 0 0", Reader::coefficientMessage("1.5", "H2")},
        // A fraction that begins with its point, as Aramco 3.0 writes it.
        {"C3H5-A+C3H5-A=C3H6+.5C3H4-A+.5C3H4-P 1 0 0", Reader::coefficientMessage(".5", "C3H4-A"),
         withSpecies({"C3H5-A", "C3H6", "C3H4-A", "C3H4-P"})},
        {"C3H5-A+C3H5-A=C3H6+.5C3H4-A+.5C3H4-P 1 0 0", Reader::coefficientMessage(".5", "C3H4-A")},
        {"O2+.5 H2=HO2 1 0 0", Reader::coefficientMessage(".5", "H2")},
        {"H+O2(+AR)=HO2(+M) 1 0 0\nLOW/1 0 0/", Reader::colliderMismatchMessage("AR", "M")},
        {"3C6H12+H=C6H13 1 0 0", Reader::notInThermoMessage("3C6H12"), withSpecies({"H", "C6H13"})},
        {"H+3C6H12=C6H13 1 0 0", Reader::notInThermoMessage("3C6H12"), withSpecies({"H", "C6H13"})},
        {"3C6H12+H=C6H13 1 0 0", Reader::ReactantCountMessage},
        {"A B=C 1 0 0", Reader::nameBlankMessage("A B")},
        {"H+H+M=H2+M 1 0 0\nA1/2/ A2/2/ A3/3/ A4/4/ A5/5/ A6/6/\nA7/7/ A8/8/ A9/9/ A10/10/ A11/11/ A12/1/",
         Reader::thirdBodyCountMessage(11)},
        {"A=B 1 0 0 ! " + QString(3000, QLatin1Char('x')), Reader::lineLengthMessage(3012)},
    };
    // Each text must stay one block whose error is the exact expected message.
    for (const Case &c : cases) {
        const std::vector<Reader::Block> blocks = blocksOf(c.text, c.options);
        ASSERT_EQ(blocks.size(), 1u) << c.text.toStdString();
        EXPECT_EQ(blocks[0].error, c.message) << c.text.toStdString();
    }
    EXPECT_EQ(
        Reader::thirdBodyCountMessage(11),
        "The reaction names 11 third bodies with an efficiency other than 1; the reaction table holds ten.");
    EXPECT_EQ(Reader::notInThermoMessage("X"), "The species 'X' is not in the THERMO table.");

    // "<->" and a line without an arrow are blocks of their own; the reactions around them read.
    const std::vector<Reader::Block> blocks = blocksOf("H+M=H2+M 1 0 0\nH2/2/\n"
                                                       "H2 + O <-> OH + H 1E13 0 0\n"
                                                       "C+D 1E13 0 0\n"
                                                       "E=F 1 0 0\n");
    // Each line that is not a reaction starts a block of its own, so the four reaction-like lines
    // give four blocks, and H2/2/ stays with the first.
    ASSERT_EQ(blocks.size(), 4u);
    EXPECT_EQ(blocks[0].error, "");
    // ThirdBodies holds name and efficiency as consecutive strings, so "H2/2/" becomes "H2", "2".
    EXPECT_EQ(blocks[0].reaction.ThirdBodies, QStringList({"H2", "2"}));
    EXPECT_EQ(blocks[1].error, "The reaction line holds '<->', which is no arrow: the sides are separated by "
                               "'=', '=>' or '<=>'.");
    EXPECT_EQ(blocks[2].error,
              "The line ends in three numbers like a reaction line, but holds no '=' between the sides.");
    EXPECT_EQ(blocks[3].error, "");
    // First in the text, it is a refused block too, not a refused text.
    EXPECT_EQ(Reader::readText("A <-> B 1 0 0\nC=D 1 0 0").status, Status::Read);

    // A line too long to read is reported by its beginning.
    const Reader::Block longBlock = blocksOf("A=B 1 0 0\n! " + QString(5000, QLatin1Char('c')) + "\n" +
                                             QString(3000, QLatin1Char('H')) + "/2/")[0];
    // The error names the length of the 3000-H third-body line plus "/2/", which is 3003.
    EXPECT_EQ(longBlock.error, Reader::lineLengthMessage(3003));
    // 9 characters of "A=B 1 0 0" plus CR LF. Then each of the two long lines is cut to
    // MaxLineLength, followed by "..." and CR LF.
    EXPECT_EQ(longBlock.reportText().size(), 9 + 2 + 2 * (Reader::MaxLineLength + 3 + 2));
}

// A name longer than the table's field refuses its block with the name as written, wherever it
// stands; cut, it would be another species. Names of 16 characters (15 for a collider in
// parentheses, which the table marks with "$") are read whole.
TEST(ReactionTextReaderTest, NamesLongerThanTheirFieldAreRefusedWhole) {
    // Seventeen characters, one more than a name field holds.
    const QString n17 = QStringLiteral("ABCDEFGHIJKLMNOPQ");
    // Exactly the 16 characters a name field holds.
    const QString n16 = n17.left(16);
    // 502 characters, far past the field, to show the message quotes only the beginning.
    const QString huge = QString(500, QLatin1Char('C')) + QStringLiteral("H4");
    struct Case {
        const char *where;
        QString text;
        QString message; // empty: the block reads
    };
    // The long name is refused wherever it appears: as a reactant, a product, after a coefficient,
    // or as an efficiency. A collider in parentheses needs room for its "$", so 16 characters
    // refuse it and 15 read.
    const std::vector<Case> cases = {
        {"first reactant", n17 + " = PROPENE 2E13 0 0", Reader::longNameMessage(n17)},
        {"third reactant", "H+O2+" + n17 + "=HO2+C 1 0 0", Reader::longNameMessage(n17)},
        {"product", "H+O2=HO2+" + n17 + " 1 0 0", Reader::longNameMessage(n17)},
        {"coefficient before a long name", "H+O2=2" + n17 + " 1 0 0", Reader::longNameMessage(n17)},
        {"huge name, clipped in the message", huge + "=CH4 1 0 0", Reader::longNameMessage(huge)},
        {"third-body efficiency", "H+O2+M=HO2+M 1 0 0\nH2O/12/ " + n17 + "/2/", Reader::longNameMessage(n17)},
        {"efficiency on a fall-off reaction", "H+O2(+M)=HO2(+M) 1 0 0\nLOW/1 0 0/\n" + n17 + "/0.5/",
         Reader::longNameMessage(n17)},
        {"named collider", "H+O2(+" + n16 + ")=HO2(+" + n16 + ") 1 0 0\nLOW/1 0 0/",
         Reader::longColliderMessage(n16)},
        {"16 characters", n16 + "=PROPENE 2E13 0 0", {}},
        {"16 characters as a third body", "H+O2+M=HO2+M 1 0 0\n" + n16 + "/2/", {}},
        {"15 characters as a collider", "H+O2(+" + n16.left(15) + ")=HO2(+" + n16.left(15) + ") 1 0 0\nLOW/1 0 0/",
         {}},
    };
    // SCOPED_TRACE labels every failure inside the loop with the case's place.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.where);
        const std::vector<Reader::Block> blocks = blocksOf(c.text);
        ASSERT_EQ(blocks.size(), 1u);
        EXPECT_EQ(blocks[0].error, c.message);
        // Refused cases stop after the message check; only the cases that read go on to look at
        // their names.
        if (!c.message.isEmpty())
            continue;
        // Read whole: every name of the text stands in the row as written.
        const QVariantList row = blocks[0].reaction.values();
        // Gathers every string field of the row, which holds the species and collider names along
        // with any other text fields.
        QStringList names;
        for (const QVariant &v : row)
            if (v.typeId() == QMetaType::QString)
                names.append(v.toString());
        // The 16-character name must appear unchanged, either alone or with the "$" that marks a
        // collider, or as the 15-character collider with its "$".
        EXPECT_TRUE(names.contains(n16) || names.contains(n16 + "$") || names.contains(n16.left(15) + "$"))
            << names.join(' ').toStdString();
    }
    // The message quotes the name as written and states the 16-character limit.
    EXPECT_EQ(Reader::longNameMessage(n17), "The species name 'ABCDEFGHIJKLMNOPQ' is longer than 16 "
                                            "characters. A species name can have at most 16 characters.");
    // The 502-character name is quoted by its first 60 characters followed by "...".
    EXPECT_EQ(Reader::longNameMessage(huge),
              "The species name '" + QString(60, QLatin1Char('C')) +
                  "...' is longer than 16 characters. A species name can have at most 16 characters.");
    // The collider limit is 15 because the "$" mark takes the sixteenth place of the field.
    EXPECT_EQ(Reader::longColliderMessage(n16),
              "The collider name 'ABCDEFGHIJKLMNOP' is longer than 15 characters: the reaction table holds a "
              "collider in parentheses with '$' after it in a field of 16 characters.");
}

// A refusal quotes at most 60 characters of what it found, then "...", however long the field: a
// name, a coefficient or a line of the text up to the paste's line limit, or a word of a heading of
// any length. Characters beyond Latin-1 are cut whole.
TEST(ReactionTextReaderTest, RefusalsQuoteAtMostSixtyCharacters) {
    // A field of n characters of two and three UTF-8 bytes.
    const auto field = [](qsizetype n) { return QString::fromUtf8("é漢").repeated(n / 2); };
    // Each "é漢" pair is two UTF-16 characters, so field(n) has n characters. This tests cutting by
    // characters, not by bytes.
    const QString f900 = field(900), f1900 = field(1900), f100k = field(100000);
    // A coefficient 1902 characters long, which is refused as a fraction.
    const QString digits = "1." + QString(1900, QLatin1Char('5'));
    struct Case {
        const char *what;
        QString text;
        QString quoted; // the field the message quotes
        Reader::Options options = {};
    };
    // A species check that knows only H and C, so a long name after a "3" is reported as not in
    // THERMO.
    Reader::Options thermo;
    thermo.isSpecies = [](const QString &name) { return name == "H" || name == "C"; };
    // Each case must yield exactly one message. The field may come from a block error, from the
    // text's own refusal, or, for text after END, from a remark.
    const std::vector<Case> cases = {
        {"coefficient's species", "1.5" + f1900 + "=B 1 0 0", f1900},
        {"coefficient", digits + "H2=B 1 0 0", digits},
        {"name with a blank", "X " + f1900 + "=B 1 0 0", "X " + f1900},
        {"species not in THERMO", "3" + f1900 + "+H=C 1 0 0", "3" + f1900, thermo},
        {"colliders that differ", "H+O2(+" + f900 + ")=HO2(+M) 1 0 0\nLOW/1 0 0/", f900},
        {"long species name", f1900 + "=B 1 0 0", f1900},
        {"long collider", "H+O2(+" + f900 + ")=HO2(+" + f900 + ") 1 0 0\nLOW/1 0 0/", f900},
        {"third body without efficiency", "H+M=H2+M 1 0 0\nH2/2/ " + f1900, f1900},
        {"word of a heading", "REACTIONS " + f100k + "\nA=B 1 0 0", f100k},
        {"first line", f100k + "\nA=B 1 0 0", f100k},
        {"text after the END", "A=B 1 0 0\nEND\n" + f100k, f100k},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Reader::ClipText clip = Reader::readText(c.text);
        // Gathers the text's message, its remarks and, when the text reads, every block's error,
        // then drops the empty ones.
        QStringList messages = QStringList{clip.message} + clip.remarks;
        if (clip.status == Status::Read)
            for (const Reader::Block &block : Reader::parse(clip.lines, c.options))
                messages.append(block.error);
        messages.removeAll(QString());
        // More or fewer than one message means the wrong check answered, so the quote checks below
        // would test the wrong text.
        if (messages.size() != 1) {
            ADD_FAILURE() << messages.size() << " messages: " << messages.join('|').left(500).toStdString();
            continue;
        }
        const QString &message = messages.first();
        // However long the field, the message stays under 400 characters.
        EXPECT_LT(message.size(), 400);
        // The quote is the field's first 60 characters followed by "...", and the 61st character
        // never appears.
        EXPECT_TRUE(message.contains(c.quoted.left(60) + "...")) << message.toStdString();
        EXPECT_FALSE(message.contains(c.quoted.left(61))) << message.toStdString();
    }
    // A heading's word is quoted, then its line.
    const Reader::ClipText heading = Reader::readText("REACTIONS " + f100k + "\nA=B 1 0 0");
    // The heading's word is quoted first, cut at 60 characters.
    EXPECT_TRUE(heading.message.startsWith("The word '" + f100k.left(60) + "...' of the REACTIONS line"));
    // The quoted line is cut at 60 characters too: "REACTIONS " is 10 of them, leaving 50 of the
    // word.
    EXPECT_TRUE(heading.message.endsWith("\r\n\r\n'REACTIONS " + f100k.left(50) + "...'"));

    // The report names a refused duplicate's partner by the beginning of its line.
    const std::vector<Reader::Block> blocks = blocksOf("H+CH2O<=>HCO+H2 5.74E07 1.9 2742 ! " + f1900 +
                                                       "\nDUPLICATE\nH+CH2O<=>HCO+H2 2.0E07 1.9 2742\n"
                                                       "DUPLICATE\nPLOG / 0.1 1 0 0 /\n");
    // The first DUPLICATE reads, and the second is refused for its PLOG line.
    ASSERT_EQ(blocks.size(), 2u);
    // partner is the index of the read block that the refused duplicate pairs with.
    ASSERT_EQ(blocks[1].partner, 0);
    // The 35 characters up to "! " plus 25 of the field make the 60 quoted before "...".
    EXPECT_EQ(Reader::partnerNote(blocks[0].lines.first()),
              "Its DUPLICATE partner was stored alone: H+CH2O<=>HCO+H2 5.74E07 1.9 2742 ! " + f1900.left(25) +
                  "...");
}

// A whole mechanism file gives the lines of its REACTIONS blocks: the other blocks are found by
// their keyword lines and skipped up to their END, or up to the next keyword line when the END is
// missing; a list may close on its own line; a THERMO record is never taken for a keyword.
TEST(ReactionTextReaderTest, WholeMechanismFileGivesItsReactionsBlock) {
    // The SPECIES keyword as short as a CHEMKIN reader still takes it.
    const QString speciesInFourLetters = QStringLiteral("SPECIES").left(4);
    // A fixed-column THERMO block whose record is named ELEM, a keyword look-alike. Its lines end
    // in the record numbers 1 to 4, and it closes with END.
    const QString thermo = "THERMO ALL\n   300.000  1000.000  5000.000\n"
                           "ELEM              L 1/90O   1    0    0    0G   200.000  3500.000  1000.000    1\n"
                           " 1 2 3 4 5                                                                    2\n"
                           " 1 2 3 4 5                                                                    3\n"
                           " 1 2 3 4                                                                      4\n"
                           "END\n";
    // The lines that must be kept, and the skipped blocks that must be named, for one mechanism
    // text.
    struct Case {
        const char *what;
        QString text;
        QStringList lines;   // the lines kept for the blocks
        QStringList skipped; // the blocks named as skipped
    };
    // The two reaction lines shared by most cases.
    const QStringList ab = {"A+B=C 1 0 0", "D=E 2 0 0"};
    // Heading lines are kept as the first line of each REACTIONS block. Skipped blocks are named
    // by their full keyword, even when written "ELEM" or "spec". A header line holding "=" before
    // ELEMENTS is not read as a reaction. Third bodies named like keywords, with a "/" after them,
    // stay reaction lines. A lone REACTIONS text names no skipped block.
    const Case cases[] = {
        {"blocks with their END",
         "ELEMENTS\nO H\nEND\nSPECIES\nA B C\nEND\nREACTIONS\nA+B=C 1 0 0\nD=E 2 0 0\nEND\n",
         QStringList{"REACTIONS"} + ab,
         {"ELEMENTS", "SPECIES"}},
        {"lists closed on their own line, a heading with units",
         "! comment\nELEM O H END\nspec A B C end\nREAC KCAL/MOLE\nA+B=C 1 0 0\nD=E 2 0 0\nEND",
         QStringList{"REAC KCAL/MOLE"} + ab,
         {"ELEMENTS", "SPECIES"}},
        {"blocks without END",
         "ELEMENTS\nO H\nSPECIES\nA B C\nREACTIONS\nA+B=C 1 0 0\nD=E 2 0 0",
         QStringList{"REACTIONS"} + ab,
         {"ELEMENTS", "SPECIES"}},
        {"a THERMO record named ELEM, comments between blocks",
         "SPECIES A B C ELEM END\n!REACTIONS\n" + thermo + "!END\nREACTIONS\nA+B=C 1 0 0\nD=E 2 0 0\nEND\n",
         QStringList{"REACTIONS"} + ab,
         {"SPECIES", "THERMO"}},
        {"THERMO first, two REACTIONS blocks",
         thermo + "REACTIONS\nA+B=C 1 0 0\nEND\nREACTIONS KELVINS\nD=E 2 0 0\nEND\n",
         {"REACTIONS", "A+B=C 1 0 0", "REACTIONS KELVINS", "D=E 2 0 0"},
         {"THERMO"}},
        {"reaction text alone is no mechanism file",
         "REACTIONS\nA+B=C 1 0 0\nD=E 2 0 0\nEND\n",
         QStringList{"REACTIONS"} + ab,
         {}},
        {"THERMO without END, then SPECIES",
         QString(thermo).replace("END\n", "") + "SPECIES A B C END\nREACTIONS\n" + ab.join('\n'),
         QStringList{"REACTIONS"} + ab,
         {"THERMO", "SPECIES"}},
        {"a THERMO record named REACT without its number in column 80",
         QString(thermo).replace("ELEM      ", "REACT     ").replace("    1\n", "\n") + "REACTIONS\n" +
             ab.join('\n'),
         QStringList{"REACTIONS"} + ab,
         {"THERMO"}},
        {"a header line holding '='",
         "k = A T**n exp(-E/RT)\nELEMENTS\nO H\nEND\nREACTIONS\n" + ab.join('\n'),
         QStringList{"REACTIONS"} + ab,
         {"ELEMENTS"}},
        {"third bodies named like keywords, first on their lines",
         "REACTIONS\nA+M=C+M 1 0 0\n" + speciesInFourLetters + "/0.5/ H2/2/\nTHERMO /2/\nREAC/ .7/\nELEM /1.5/ END /2/\nEND\n",
         {"REACTIONS", "A+M=C+M 1 0 0", speciesInFourLetters + "/0.5/ H2/2/", "THERMO /2/", "REAC/ .7/",
          "ELEM /1.5/ END /2/"},
         {}},
    };
    // Each mechanism text must read, keep exactly the listed lines and name exactly the listed
    // skipped blocks.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Reader::ClipText clip = Reader::readText(c.text);
        EXPECT_EQ(clip.status, Status::Read) << clip.message.toStdString();
        EXPECT_EQ(clip.lines, c.lines);
        EXPECT_EQ(clip.skippedBlocks, c.skipped);
    }
    // One skipped block takes the singular, "block was".
    EXPECT_EQ(Reader::skippedBlocksNote({"THERMO"}),
              "The text is a whole mechanism: its THERMO block was skipped and the reactions of its REACTIONS "
              "block read.");
    // Several are joined with commas and "and", and take "blocks were".
    EXPECT_EQ(Reader::skippedBlocksNote({"ELEMENTS", "SPECIES", "THERMO"}),
              "The text is a whole mechanism: its ELEMENTS, SPECIES and THERMO blocks were skipped and the "
              "reactions of its REACTIONS block read.");
}

// A refused reaction marked DUPLICATE names its partner, which was read.
TEST(ReactionTextReaderTest, RefusedDuplicateKnowsItsPartner) {
    // The second CH2O reaction is written with its species in another order and with blanks, yet
    // is still paired with the first. O+H2 stands between them, and the faulty A=B with DUP has no
    // earlier A=B to pair with.
    const std::vector<Reader::Block> blocks = blocksOf("H+CH2O<=>HCO+H2 5.74E07 1.9 2742\nDUPLICATE\n"
                                                       "O+H2=H+OH 1 0 0\n"
                                                       "CH2O + H <=> H2 + HCO 2.0E07 1.9 2742\nDUPLICATE\n"
                                                       "PLOG / 0.1 1 0 0 /\n"
                                                       "A=B 1 0 0 5\nDUP\n");
    ASSERT_EQ(blocks.size(), 4u);
    // The read duplicate points to no partner (-1); only a refused duplicate records one.
    EXPECT_EQ(blocks[0].partner, -1);
    EXPECT_EQ(blocks[2].error, Reader::keywordMessage("PLOG"));
    // The partner index 0 skips over the O+H2 block between the two duplicates.
    EXPECT_EQ(blocks[2].partner, 0);
    EXPECT_EQ(blocks[3].error, Reader::NumbersMessage);
    // No read reaction matches A=B, so the refused block's partner stays -1.
    EXPECT_EQ(blocks[3].partner, -1);
}
