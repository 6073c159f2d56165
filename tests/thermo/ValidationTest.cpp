// Validation of single species records: every rule with its code, severity and message, as the
// input window (texts from its boxes) and the grid (stored values) hand the record over.

#include "Gri30Thermo.h"
#include "common/storage/TrmRecord.h"
#include "thermo/SpeciesValidation.h"

#include <QVariantList>
#include <gtest/gtest.h>

namespace {

// A RecordCase is one row of the table: the entries as the input window hands them over, and the
// code, severity and message that ValidateThermoRecord must set.
struct RecordCase {
    const char *label;
    QVariant name;
    // The charge goes through the loose number reader, so Null, 0, "0", "" and "abc" all leave the
    // species neutral, while "1" or -1 make it an ion. A species with no charge and no counted
    // element fails with code 6, but a charge alone, as for the electron, passes.
    QVariant charge;
    // Only entries that read as numbers above zero count as elements: 0, -1, "abc", "" and Null
    // add none, while " 3 " adds one. A neutral species may have 4 counted elements (code 8 above
    // that) and an ion 3 (code 7).
    QVariantList counts; // N1.. in slot order, the rest empty
    // Each temperature must read as a number above zero, checked in the order Tmin, Tmax, Tcom
    // with codes 11, 12 and 13. So "200,5", Null and "" fail like 0 does, while " 300 ", "5000."
    // and "1e3" pass.
    QVariant Tmin, Tmax, Tcom;
    long code;
    // Code 0 with severity 0 is a pass. In these cases name rules fail with severity -1 and
    // composition and temperature rules with -2.
    int severity;
    // The empty-name, placeholder, misplaced-plus and no-composition failures (codes 1, 2, 5 and
    // 6) expect an empty message.
    QString message;
};

// The three arrays ValidateThermoRecord takes. Composition slot 0 is the charge and slots 1 onward
// the element counts. Coefficient slot k holds Ak, and temperature slots 1 to 3 hold Tmin, Tmax
// and Tcom.
struct Input {
    std::array<QVariant, 11> composition;
    std::array<QVariant, 16> coefficients;
    std::array<QVariant, 4> temperatures;
};

// Coefficients stay default QVariants, so all are Null. That is harmless here because the record
// cases call with the coefficient test off.
Input inputOf(const RecordCase &c) {
    Input in;
    in.composition[0] = c.charge;
    for (int k = 0; k < c.counts.size(); ++k)
        in.composition[k + 1] = c.counts[k];
    // Temperature slot 0 stays empty so that slots 1 to 3 line up with Tmin, Tmax and Tcom.
    in.temperatures = {QVariant(), c.Tmin, c.Tmax, c.Tcom};
    return in;
}

// A default QVariant stands for a Null entry from the grid.
const QVariant Null;
const QString noMessage;

// Other keyword spellings get the same text with the name as written after trimming, e.g.
// "\r\nEndOfData\r\n" is quoted as 'EndOfData'.
const QString endMessage = "The species name 'END' cannot be used: CHEMKIN text reads it as the end of a block, "
                          "so no mechanism document or solver file could carry it.";
const QString tminMessage = "The low temperature Tmin, please enter a positive number.";
const QString tmaxMessage = "The high temperature Tmax, please enter a positive number.";
const QString tcomMessage = "The common temperature Tcom, please enter a positive number.";
// Tmin must be strictly below Tmax (code 14). Tcom must then lie within Tmin..Tmax with both ends
// allowed (code 15), so Tcom 300 with Tmin 300 passes while 299.999 fails.
const QString intervalMessage = "Temperature interval, Tmin is equal to or greater than Tmax.";
const QString tcomOutsideMessage =
    "Temperature interval, Tcom is outside of the interval (Tmin, Tmax). Enter a correct value.";

// A placeholder name "NEW<" in any letter case gives code 2, ahead of the forbidden '<'. Forbidden
// symbols are listed in table order, each once, so "X$$!<" lists '<', '!', '$'. White space other
// than a blank is named by code point. A plus is allowed only in a run at the end of the name,
// otherwise code 5. END and ENDOFDATA, trimmed and in any case, give 16, unless inner white space
// makes code 4 apply. The last group shows that only the first failed rule is reported.
const std::vector<RecordCase> recordCases = {
    // name rules
    {"valid neutral", "H2", Null, {0, 2}, 200.0, 3500.0, 1000.0, 0, 0, noMessage},
    {"Null name", Null, Null, {0, 2}, 200.0, 3500.0, 1000.0, 1, -1, noMessage},
    {"empty name", "", Null, {0, 2}, 200.0, 3500.0, 1000.0, 1, -1, noMessage},
    {"placeholder", "NEW<", Null, {}, 200.0, 3000.0, 1000.0, 2, -1, noMessage},
    {"placeholder lower case", "new<", Null, {}, 200.0, 3000.0, 1000.0, 2, -1, noMessage},
    {"placeholder mixed case", "nEw<", Null, {}, 200.0, 3000.0, 1000.0, 2, -1, noMessage},
    {"inner blank",
     "H2 O",
     Null,
     {1, 2},
     200.0,
     3500.0,
     1000.0,
     4,
     -1,
     "The species name contains forbidden symbol(s)  ' ' (blank space); delete the symbol(s)."},
    {"leading blank",
     " H2",
     Null,
     {0, 2},
     200.0,
     3500.0,
     1000.0,
     4,
     -1,
     "The species name contains forbidden symbol(s)  ' ' (blank space); delete the symbol(s)."},
    {"trailing blank",
     "H2 ",
     Null,
     {0, 2},
     200.0,
     3500.0,
     1000.0,
     4,
     -1,
     "The species name contains forbidden symbol(s)  ' ' (blank space); delete the symbol(s)."},
    {"blank and equals",
     "A= B",
     Null,
     {1},
     200.0,
     3500.0,
     1000.0,
     4,
     -1,
     "The species name contains forbidden symbol(s)  ' ' (blank space),   '='; delete the symbol(s)."},
    {"symbols listed in table order, each once",
     "X$$!<",
     Null,
     {1},
     200.0,
     3500.0,
     1000.0,
     4,
     -1,
     "The species name contains forbidden symbol(s)   '<',   '!',   '$'; delete the symbol(s)."},
    {"greater-than",
     "CH3>",
     Null,
     {0, 3, 1},
     200.0,
     3500.0,
     1000.0,
     4,
     -1,
     "The species name contains forbidden symbol(s)   '>'; delete the symbol(s)."},
    {"plus at the end", "O2+", -1, {2}, 200.0, 3500.0, 1000.0, 0, 0, noMessage},
    {"run of plus at the end", "CA++", -2, {1}, 200.0, 3500.0, 1000.0, 0, 0, noMessage},
    {"only a plus", "+", -1, {}, 200.0, 3500.0, 1000.0, 0, 0, noMessage},
    {"leading plus", "+O2", -1, {2}, 200.0, 3500.0, 1000.0, 5, -1, noMessage},
    {"inner plus", "O+2", -1, {2}, 200.0, 3500.0, 1000.0, 5, -1, noMessage},
    {"plus run inside", "A++B", -1, {2}, 200.0, 3500.0, 1000.0, 5, -1, noMessage},
    {"letter case kept", "co", Null, {1, 0, 1}, 200.0, 3500.0, 1000.0, 0, 0, noMessage},
    // CHEMKIN text reads END, in any letter case, as the end of a block.
    {"END",
     "END",
     Null,
     {1},
     200.0,
     3500.0,
     1000.0,
     16,
     -1,
     "The species name 'END' cannot be used: CHEMKIN text reads it as the end of a block, so no mechanism "
     "document or solver file could carry it."},
    {"end in lower case",
     "end",
     Null,
     {1},
     200.0,
     3500.0,
     1000.0,
     16,
     -1,
     "The species name 'end' cannot be used: CHEMKIN text reads it as the end of a block, so no mechanism "
     "document or solver file could carry it."},
    {"End before composition and temperatures", "End", Null, {}, 0.0, 0.0, 0.0, 16, -1,
     Module1::keywordNameMessage("End")},
    {"a name that begins with END", "END2", Null, {1}, 200.0, 3500.0, 1000.0, 0, 0, noMessage},
    // Names as every reader sees them: white space around them trimmed, END and ENDOFDATA ending a
    // block in any letter case, white space inside them splitting the line.
    {"END and a tab", "END\t", Null, {1}, 200.0, 3500.0, 1000.0, 16, -1, endMessage},
    {"END and a no-break space", "END\u00A0", Null, {1}, 200.0, 3500.0, 1000.0, 16, -1, endMessage},
    {"END and an ideographic space", "END\u3000", Null, {1}, 200.0, 3500.0, 1000.0, 16, -1, endMessage},
    {"END and a vertical tab", "END\v", Null, {1}, 200.0, 3500.0, 1000.0, 16, -1, endMessage},
    {"END and a blank", "END ", Null, {1}, 200.0, 3500.0, 1000.0, 16, -1, endMessage},
    {"a tab and END", "\tEND", Null, {1}, 200.0, 3500.0, 1000.0, 16, -1, endMessage},
    {"ENDOFDATA", "ENDOFDATA", Null, {1}, 200.0, 3500.0, 1000.0, 16, -1,
     "The species name 'ENDOFDATA' cannot be used: CHEMKIN text reads it as the end of a block, so no "
     "mechanism document or solver file could carry it."},
    {"endofdata", "endofdata", Null, {1}, 200.0, 3500.0, 1000.0, 16, -1,
     "The species name 'endofdata' cannot be used: CHEMKIN text reads it as the end of a block, so no "
     "mechanism document or solver file could carry it."},
    {"EndOfData between line ends", "\r\nEndOfData\r\n", Null, {1}, 200.0, 3500.0, 1000.0, 16, -1,
     "The species name 'EndOfData' cannot be used: CHEMKIN text reads it as the end of a block, so no "
     "mechanism document or solver file could carry it."},
    {"ENDX is a name", "ENDX", Null, {1}, 200.0, 3500.0, 1000.0, 0, 0, noMessage},
    {"ENDOFDATAX is a name", "ENDOFDATAX", Null, {1}, 200.0, 3500.0, 1000.0, 0, 0, noMessage},
    {"END, a tab and more: the readers split the line at the tab", "END\tX", Null, {1}, 200.0, 3500.0, 1000.0,
     4, -1, "The species name contains forbidden symbol(s)   U+0009 (tab); delete the symbol(s)."},
    {"a trailing tab", "H2\t", Null, {0, 2}, 200.0, 3500.0, 1000.0, 4, -1,
     "The species name contains forbidden symbol(s)   U+0009 (tab); delete the symbol(s)."},
    {"a trailing no-break space", "H2\u00A0", Null, {0, 2}, 200.0, 3500.0, 1000.0, 4, -1,
     "The species name contains forbidden symbol(s)   U+00A0 (no-break space); delete the symbol(s)."},
    {"a leading ideographic space", "\u3000H2", Null, {0, 2}, 200.0, 3500.0, 1000.0, 4, -1,
     "The species name contains forbidden symbol(s)   U+3000 (ideographic space); delete the symbol(s)."},
    {"a thin space inside", "H\u2009O", Null, {0, 2}, 200.0, 3500.0, 1000.0, 4, -1,
     "The species name contains forbidden symbol(s)   U+2009 (white space); delete the symbol(s)."},
    {"only a vertical tab", "\v", Null, {0, 2}, 200.0, 3500.0, 1000.0, 4, -1,
     "The species name contains forbidden symbol(s)   U+000B (vertical tab); delete the symbol(s)."},
    {"blank, tabs and a line feed, each kind once", "H2 \t\tO\n", Null, {0, 2}, 200.0, 3500.0, 1000.0, 4, -1,
     "The species name contains forbidden symbol(s)  ' ' (blank space),   U+0009 (tab),   U+000A (line feed); "
     "delete the symbol(s)."},
    {"a name that ends in END", "C2END", Null, {1}, 200.0, 3500.0, 1000.0, 0, 0, noMessage},
    // composition rules
    {"electron: charge only", "E", 1, {}, 300.0, 5000.0, 1000.0, 0, 0, noMessage},
    {"nothing at all", "X", Null, {}, 300.0, 5000.0, 1000.0, 6, -2, noMessage},
    {"zero, negative and text counts are not counted",
     "X",
     Null,
     {0, -1, "abc", "", Null},
     300.0,
     5000.0,
     1000.0,
     6,
     -2,
     noMessage},
    {"charge 0 is neutral", "X", 0, {}, 300.0, 5000.0, 1000.0, 6, -2, noMessage},
    {"charge text 0 is neutral", "X", "0", {}, 300.0, 5000.0, 1000.0, 6, -2, noMessage},
    {"text charge that is no number", "X", "abc", {}, 300.0, 5000.0, 1000.0, 6, -2, noMessage},
    {"neutral with four elements", "CHNO", Null, {1, 1, 1, 1}, 300.0, 5000.0, 1000.0, 0, 0, noMessage},
    {"charge 0 with four elements", "CHNO", 0, {1, 1, 1, 1}, 300.0, 5000.0, 1000.0, 0, 0, noMessage},
    {"neutral with five elements",
     "X",
     Null,
     {1, 1, 1, 1, 1},
     300.0,
     5000.0,
     1000.0,
     8,
     -2,
     "The NASA format allows a neutral species to be composed of 4 elements. You are attempting to enter 5 "
     "elements."},
    {"neutral with six elements, some as text",
     "X",
     "",
     {"1", "2", 1, 1, " 3 ", 4},
     300.0,
     5000.0,
     1000.0,
     8,
     -2,
     "The NASA format allows a neutral species to be composed of 4 elements. You are attempting to enter 6 "
     "elements."},
    {"ion with three elements", "HCO+", -1, {1, 1, 1}, 300.0, 5000.0, 1000.0, 0, 0, noMessage},
    {"ion with four elements",
     "X+",
     -1,
     {1, 1, 1, 1},
     300.0,
     5000.0,
     1000.0,
     7,
     -2,
     "The NASA format allows an ion to be composed of 3 elements. You are attempting to enter 4 elements."},
    {"ion charge as text",
     "X-",
     "1",
     {1, 1, 1, 1},
     300.0,
     5000.0,
     1000.0,
     7,
     -2,
     "The NASA format allows an ion to be composed of 3 elements. You are attempting to enter 4 elements."},
    // temperatures
    {"Tmin 0", "H2", Null, {0, 2}, 0.0, 3500.0, 1000.0, 11, -2, tminMessage},
    {"Tmin not numeric", "H2", Null, {0, 2}, "abc", 3500.0, 1000.0, 11, -2, tminMessage},
    {"Tmin Null", "H2", Null, {0, 2}, Null, 3500.0, 1000.0, 11, -2, tminMessage},
    {"Tmin empty text", "H2", Null, {0, 2}, "", 3500.0, 1000.0, 11, -2, tminMessage},
    {"Tmin with a comma", "H2", Null, {0, 2}, "200,5", 3500.0, 1000.0, 11, -2, tminMessage},
    {"Tmax negative", "H2", Null, {0, 2}, 200.0, -1.0, 1000.0, 12, -2, tmaxMessage},
    {"Tcom empty", "H2", Null, {0, 2}, 200.0, 3500.0, "", 13, -2, tcomMessage},
    {"Tmin checked before Tmax", "H2", Null, {0, 2}, 0.0, 0.0, 0.0, 11, -2, tminMessage},
    {"Tmin equals Tmax", "H2", Null, {0, 2}, 1000.0, 1000.0, 1000.0, 14, -2, intervalMessage},
    {"Tmin above Tmax", "H2", Null, {0, 2}, 3000.0, 1000.0, 2000.0, 14, -2, intervalMessage},
    {"Tcom above Tmax", "H2", Null, {0, 2}, 300.0, 3000.0, 5000.0, 15, -2, tcomOutsideMessage},
    {"Tcom below Tmin", "H2", Null, {0, 2}, 300.0, 3000.0, 299.999, 15, -2, tcomOutsideMessage},
    {"Tcom on Tmin", "H2", Null, {0, 2}, 300.0, 1000.0, 300.0, 0, 0, noMessage},
    {"Tcom on Tmax", "H2", Null, {0, 2}, 300.0, 1000.0, 1000.0, 0, 0, noMessage},
    {"temperatures typed as texts", "H2", Null, {0, " 2 "}, " 300 ", "5000.", "1e3", 0, 0, noMessage},
    // the first failed rule decides
    {"empty name before everything", "", Null, {}, 0.0, 0.0, 0.0, 1, -1, noMessage},
    {"name before composition",
     "A B",
     Null,
     {},
     0.0,
     0.0,
     0.0,
     4,
     -1,
     "The species name contains forbidden symbol(s)  ' ' (blank space); delete the symbol(s)."},
    {"composition before temperatures", "X", Null, {}, 0.0, 0.0, 0.0, 6, -2, noMessage},
};

// gtest prints a failing case through this, so the report shows the label.
void PrintTo(const RecordCase &c, std::ostream *os) { *os << c.label; }

class RecordRules : public ::testing::TestWithParam<RecordCase> {};

// The outputs start at values no rule produces, so each expected value, even an empty message or
// code 0, shows the call wrote it. Passing false leaves out the coefficient test, so the all-Null
// coefficients here never give code 10.
TEST_P(RecordRules, FirstFailedRuleGivesCodeSeverityAndMessage) {
    const RecordCase &c = GetParam();
    const Input in = inputOf(c);
    QString message = "left over";
    long code = -99;
    int severity = -99;
    Module1::ValidateThermoRecord(c.name, in.composition, in.coefficients, in.temperatures, message, code,
                                  false, severity);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(severity, c.severity);
    EXPECT_EQ(message, c.message);
}

INSTANTIATE_TEST_SUITE_P(Validation, RecordRules, ::testing::ValuesIn(recordCases),
                         [](const ::testing::TestParamInfo<RecordCase> &info) {
                             // Cases are named by index because the labels hold blanks and symbols
                             // that gtest does not accept in test names.
                             return "case" + std::to_string(info.index);
                         });

// The coefficient test: only the grid's row check asks for it, and it runs after every other rule.
struct CoefficientCase {
    const char *label;
    std::vector<QVariant> coefficients; // A1.. in order, the rest empty
    // Tmax also chooses Tcom at the setup: above 1000 it gets Tcom 1000, otherwise Tcom 200 on
    // Tmin. With Tmax 200, Tmin equals Tmax and code 14 comes first.
    QVariant Tmax;
    long code;
    int severity;
};

// Code 10 comes only when A1 to A14 all read as zero or as no number; texts "0" and "0E+00",
// "abc", empty boxes and Nulls all count so. A15 is not among the fourteen. Nonzero values that
// sum to zero still pass.
const std::vector<CoefficientCase> coefficientCases = {
    {"fourteen zeros", std::vector<QVariant>(14, 0.0), 3500.0, 10, 0},
    {"fourteen empty boxes", std::vector<QVariant>(14, QVariant("")), 3500.0, 10, 0},
    {"fourteen Nulls", {}, 3500.0, 10, 0},
    {"zeros as texts and not numeric entries", {"0", "0.0", "abc", "0E+00"}, 3500.0, 10, 0},
    {"only A15 set", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7.5}, 3500.0, 10, 0},
    {"coefficients that sum to zero are data", {2.5, -2.5}, 3500.0, 0, 0},
    {"one coefficient set", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1e-30}, 3500.0, 0, 0},
    {"temperature rule first", std::vector<QVariant>(14, 0.0), 200.0, 14, -2},
};

void PrintTo(const CoefficientCase &c, std::ostream *os) { *os << c.label; }

class CoefficientRule : public ::testing::TestWithParam<CoefficientCase> {};

TEST_P(CoefficientRule, NoPolynomialDataOnlyWhenAllFourteenAreZero) {
    const CoefficientCase &c = GetParam();
    Input in;
    // One counted element with a Null charge lets the composition rule pass, so only the
    // temperatures and coefficients decide.
    in.composition[2] = 2;
    in.temperatures = {QVariant(), 200.0, c.Tmax, c.Tmax.toDouble() > 1000.0 ? 1000.0 : 200.0};
    for (std::size_t k = 0; k < c.coefficients.size(); ++k)
        in.coefficients[k + 1] = c.coefficients[k];
    QString message;
    long code = -99;
    int severity = -99;
    Module1::ValidateThermoRecord("H2", in.composition, in.coefficients, in.temperatures, message, code, true,
                                  severity);
    EXPECT_EQ(code, c.code) << c.label;
    EXPECT_EQ(severity, c.severity) << c.label;

    // Without the test the same record never gets code 10.
    Module1::ValidateThermoRecord("H2", in.composition, in.coefficients, in.temperatures, message, code,
                                  false, severity);
    EXPECT_NE(code, 10) << c.label;
}

INSTANTIATE_TEST_SUITE_P(Validation, CoefficientRule, ::testing::ValuesIn(coefficientCases));

TEST(SpeciesName, ForbiddenListAndPlusFlagAsTheCallersReadThem) {
    // Each output starts opposite to what the first call must leave, so the checks prove the call
    // wrote it.
    bool forbidden = false, plusMisplaced = true;
    QString list = "old";
    // A Null name counts as forbidden, with an empty list and the plus flag cleared.
    Module1::CheckSpeciesName(QVariant(), forbidden, list, plusMisplaced);
    EXPECT_TRUE(forbidden);
    EXPECT_EQ(list, "");
    EXPECT_FALSE(plusMisplaced);

    // Entries in the list are separated by a comma and padding. The message places the list after
    // "symbol(s) " and ends with "; delete the symbol(s).".
    Module1::CheckSpeciesName("O2 =", forbidden, list, plusMisplaced);
    EXPECT_TRUE(forbidden);
    EXPECT_EQ(list, " ' ' (blank space),   '='");

    // The plus rule is not looked at once a forbidden symbol was found.
    Module1::CheckSpeciesName("+O 2", forbidden, list, plusMisplaced);
    EXPECT_FALSE(plusMisplaced);

    // An empty name has no list, so the message check leaves it to the empty-name rule.
    QString message;
    long code = -1;
    Module1::ForbiddenSymbolMessage("", message, code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(message, "");
}

TEST(SpeciesName, InitForbiddenSymbolsRebuildsTheTable) {
    // The table is spoiled first to show that InitForbiddenSymbols overwrites it. Slot 0 stays
    // empty and slots 1 to 6 hold the symbols in the order the lists follow.
    Module1::ForbiddenSymbols[1] = "x";
    Module1::ForbiddenSymbolCount = 1;
    Module1::InitForbiddenSymbols();
    EXPECT_EQ(Module1::ForbiddenSymbolCount, 6);
    const std::array<QString, 7> expected = {"", " ", "=", "<", ">", "!", "$"};
    for (int i = 0; i <= 6; ++i)
        EXPECT_EQ(Module1::ForbiddenSymbols[i], expected[i]) << i;
    // A second call leaves the same six entries, so the count does not grow.
    Module1::InitForbiddenSymbols();
    EXPECT_EQ(Module1::ForbiddenSymbolCount, 6);

    QString message;
    long code = 0;
    // "x" was put in slot 1 before the rebuild and no longer counts after it.
    Module1::ForbiddenSymbolMessage("x1", message, code);
    EXPECT_EQ(code, 0);
    Module1::ForbiddenSymbolMessage("a!b", message, code);
    EXPECT_EQ(code, 4);
    EXPECT_EQ(message, "The species name contains forbidden symbol(s)   '!'; delete the symbol(s).");
}

TEST(TemperatureInterval, SoundIntervalLeavesTheCodeAlone) {
    bool failed = true;
    QString message = "old";
    long code = 6;
    // The arguments run Tmin, Tcom, Tmax. A sound interval clears the flag and the message but
    // leaves the code as it was (6 here), so the caller keeps whatever code it set.
    Module1::CheckTemperatureInterval(failed, message, 300.0, 1000.0, 5000.0, code);
    EXPECT_FALSE(failed);
    EXPECT_EQ(message, "");
    EXPECT_EQ(code, 6);

    // Tcom 5000 lies outside 300..3000, so the flag is raised with code 15.
    Module1::CheckTemperatureInterval(failed, message, 300.0, 5000.0, 3000.0, code);
    EXPECT_TRUE(failed);
    EXPECT_EQ(code, 15);
    EXPECT_EQ(message, tcomOutsideMessage);
}

TEST(StoredRecord, GriMechSpeciesAreValidAndEditsBreakThem) {
    const auto all = Gri30Thermo::species();
    ASSERT_EQ(all.size(), 53);
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        // This overload reads a whole TrmRecord and returns code, severity and message together.
        // Every GRI-Mech species must pass with the coefficient test on.
        const Module1::ThermoValidation v = Module1::ValidateThermoRecord(it.value(), true);
        EXPECT_EQ(v.code, 0) << it.key().toStdString();
        EXPECT_EQ(v.severity, 0) << it.key().toStdString();
    }

    TrmRecord oh = Gri30Thermo::record("OH");
    // A charge makes OH an ion, and N3 and N4 bring its counted elements to four, one over the ion
    // limit.
    oh.Ch = -1.0;
    oh.N3 = 1.0;
    oh.N4 = 1.0;
    Module1::ThermoValidation v = Module1::ValidateThermoRecord(oh, false);
    EXPECT_EQ(v.code, 7);
    EXPECT_EQ(v.message, "The NASA format allows an ion to be composed of 3 elements. You are attempting to "
                         "enter 4 elements.");

    TrmRecord n2 = Gri30Thermo::record("N2");
    n2.Tbound = 6000.0; // N2 runs 300..5000 K
    v = Module1::ValidateThermoRecord(n2, false);
    EXPECT_EQ(v.code, 15);
    EXPECT_EQ(v.severity, -2);

    // Tbound is the Tcom that is checked, so a Null Tbound fails as a non-number with code 13.
    n2.Tbound.reset();
    EXPECT_EQ(Module1::ValidateThermoRecord(n2, false).code, 13);
}

struct LineCase {
    QString text;
    QString expected;
};

// A line break becomes a blank, so the words on either side stay apart.
TEST(RemoveLineBreaks, JoinsLinesWithABlankAndDropsTrailingBlanks) {
    // "\r\n" makes one blank, while each lone \r or \n makes its own, so "a\n\nb" keeps two
    // blanks. Blanks left at the end are dropped, which turns "\r\n" alone into an empty text.
    const std::vector<LineCase> cases = {
        {"", ""},
        {"GRI-Mech 3.0", "GRI-Mech 3.0"},
        {"10 bar\n300 K", "10 bar 300 K"},
        {"first line\r\nsecond line   ", "first line second line"},
        {"a\nb\rc", "a b c"},
        {"a\n\nb", "a  b"},
        {"\r\n", ""},
        {"   ", ""},
        {"inner  blanks stay \r\n", "inner  blanks stay"},
    };
    for (const LineCase &c : cases)
        EXPECT_EQ(Module1::RemoveLineBreaks(c.text), c.expected) << c.text.toStdString();
}

} // namespace
