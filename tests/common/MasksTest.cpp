#include "common/text/Masks.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// One row of NumberMasks: the value, the mask and the exact text expected.
struct FormatCase {
    double value;
    const char *mask;
    const char *expected;
};

TEST(MasksTest, NumberMasks) {
    const FormatCase cases[] = {
        // NASA coefficients: nine significant digits, signed two-digit exponent.
        {1234.5678, "0.00000000E+00", "1.23456780E+03"},
        {-0.000123456789, "0.00000000E+00", "-1.23456789E-04"},
        {0, "0.00000000E+00", "0.00000000E+00"},
        {1.5e-100, "0.00E+00", "1.50E-100"},
        // Rate coefficients: three significant digits; a carry moves the exponent.
        {12345.678, "0.00E+00", "1.23E+04"},
        {99950, "0.00E+00", "1.00E+05"},
        {-6.02214076e23, "0.00E+00", "-6.02E+23"},
        {0.001, "0.0000E+00", "1.0000E-03"},
        {0.5, "0.000E+00#", "5.000E-01"},
        {0.5, "0.#####E+00#", "5.E-01"},
        {0, "0.##E+00", "0.E+00"},
        {1234567, "0.00####E+00", "1.234567E+06"},
        {100, "0.00####E+00", "1.00E+02"},
        // Optional decimals keep the point when none remains.
        {6, "0.##", "6."},
        {6.1, "0.##", "6.1"},
        {300, "0.#", "300."},
        {300.04, "0.#", "300."},
        {1000, "0.", "1000."},
        {1, "0.###", "1."},
        {0, "0.###", "0."},
        {1000.25, "0.###", "1000.25"},
        // Half away from zero on the decimal value as written (12345 / 1000 gives 12.35).
        {12.345, "0.##", "12.35"},
        {2.675, "0.##", "2.68"},
        {6.125, "0.##", "6.13"},
        {0.5, "0", "1"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {1234567.89, "0", "1234568"},
        {-0.001, "0.00", "0.00"},
        {3.14159, "0.00", "3.14"},
        {0.0001234, "0.#####", "0.00012"},
    };
    // On failure the value and the mask are printed, so the failing row can be found in the table.
    for (const FormatCase &c : cases)
        EXPECT_EQ(Masks::format(c.value, c.mask), c.expected) << c.value << " " << c.mask;
}

// A comma-decimal default locale makes any use of the default locale visible, either as a comma in
// the output or as a refused point on reading; the C locale is restored at the end.
TEST(MasksTest, MasksIgnoreTheDefaultLocale) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(Masks::format(1234.5, "0.00E+00"), "1.23E+03");
    EXPECT_EQ(Masks::format(0.25, "0.##"), "0.25");
    EXPECT_EQ(Masks::numberText(-1.5), "-1.5");
    bool ok = false;
    EXPECT_EQ(Masks::toDouble("2.5", &ok), 2.5);
    EXPECT_TRUE(ok);
    EXPECT_FALSE(Masks::isNumeric("2,5"));
    QLocale::setDefault(QLocale::c());
}

TEST(MasksTest, TextMasks) {
    struct Case {
        QString text;
        const char *mask;
        QString expected;
    };
    // Right-aligned masks pad on the left up to their @ count and never cut. Left-aligned masks
    // pad on the right and, when the text is too long, keep its last characters, so 'ABCDEFG' with
    // three columns gives 'EFG'.
    const Case cases[] = {
        {"T(K)", "@@@@@@@@@@", "      T(K)"},
        {"No", "@@@@@@", "    No"},
        {"too long", "@@@", "too long"}, // right-aligned: a longer text stays whole
        {"12", "!@@@@", "12  "},
        {" 1", "!@", "1"}, // left-aligned: keeps its last characters
        {"ABCDEFG", "!@@@", "EFG"},
        {"", "@@@", "   "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Masks::format(c.text, c.mask), c.expected) << c.text.toStdString() << " " << c.mask;
    // A number given to a text mask comes out as 5 and is right-aligned in six columns.
    EXPECT_EQ(Masks::format(5.0, "@@@@@@"), "     5");
    // Masks nest: the exponent text '1.50000000E+00' is 14 characters, so in 17 columns it is led
    // by three spaces.
    EXPECT_EQ(Masks::format(Masks::format(1.5, "0.00000000E+00"), "@@@@@@@@@@@@@@@@@"), "   1.50000000E+00");
}

TEST(MasksTest, DateMask) {
    // Month names must come out in English even though a French default locale is set.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(Masks::formatDate(QDate(2024, 1, 5), "mmm d yyyy"), "Jan 5 2024");
    EXPECT_EQ(Masks::formatDate(QDate(2023, 12, 25), "mmm d yyyy"), "Dec 25 2023");
    QLocale::setDefault(QLocale::c());
}

TEST(MasksTest, NumberText) {
    // At most fifteen significant digits are written, and 1/3 gives fifteen 3s. From 1e15 up and
    // below 0.0001, the text switches to E notation with a signed two-digit exponent. The
    // fifteen-digit limit also hides the binary error of 0.1 + 0.2.
    const std::pair<double, const char *> cases[] = {
        {0, "0"},
        {100, "100"},
        {12.35, "12.35"},
        {-1.5, "-1.5"},
        {1.0 / 3.0, "0.333333333333333"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {1.5e20, "1.5E+20"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {-1.5e-7, "-1.5E-07"},
        {0.1 + 0.2, "0.3"},
    };
    for (const auto &[value, expected] : cases)
        EXPECT_EQ(Masks::numberText(value), expected) << value;
}

TEST(MasksTest, RoundHalfEven) {
    // Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -0.5 gives 0. At 1e15 + 0.5 the
    // double still holds the half exactly, so it is a tie and stays at the even 1e15.
    const std::pair<double, double> cases[] = {
        {0.5, 0},    {1.5, 2},    {2.5, 2}, {3.5, 4},   {-2.5, -2}, {-3.5, -4},        {-0.5, 0},
        {2.4999, 2}, {2.5001, 3}, {7, 7},   {-7.2, -7}, {-7.7, -8}, {1e15 + 0.5, 1e15}};
    for (const auto &[value, expected] : cases)
        EXPECT_EQ(Masks::roundHalfEven(value), expected) << value;
}

// Whole numbers of the 32-bit range only: the limits pass after rounding, one beyond is refused.
TEST(MasksTest, WholeNumber) {
    // Rounding comes first. 2147483647.5 rounds half-even to 2147483648, one past the limit, so it
    // is refused. -2147483648.5 rounds to the even -2147483648, which passes.
    const QList<std::pair<double, std::optional<long>>> cases = {
        {2.5, 2L},
        {-3.5, -4L},
        {2147483647.4, 2147483647L},
        {2147483647.5, std::nullopt},
        {-2147483648.5, -2147483648L},
        {-2147483649.0, std::nullopt},
        {1e300, std::nullopt},
    };
    for (const auto &[value, expected] : cases)
        EXPECT_EQ(Masks::wholeNumber(value), expected) << value;
}

TEST(MasksTest, ToDouble) {
    struct Case {
        const char *text;
        bool ok;
        double value;
    };
    // Spaces and tabs around the text are trimmed, and D counts as an exponent letter like E. A
    // failure gives 0 with ok false, and isNumeric must agree with ok on every row.
    const Case cases[] = {
        {" 12.5 ", true, 12.5}, {"1.5E3", true, 1500}, {"1.5e-3", true, 0.0015}, {"1.5D3", true, 1500},
        {"2d-1", true, 0.2},    {"-.5", true, -0.5},   {"+3", true, 3},          {"5.", true, 5},
        {"\t7\t", true, 7},     {"", false, 0},        {"   ", false, 0},        {"1,5", false, 0},
        {"12abc", false, 0},    {"1E400", false, 0},   {"E5", false, 0},         {".", false, 0},
        {"1.5E", false, 0},     {"1 000", false, 0},   {"nan", false, 0},        {"inf", false, 0},
        {"--1", false, 0},      {"0x10", false, 0},
    };
    for (const Case &c : cases) {
        // ok starts as the opposite of the expected result, so a call that never writes it fails
        // the check.
        bool ok = !c.ok;
        const double value = Masks::toDouble(c.text, &ok);
        EXPECT_EQ(ok, c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(Masks::isNumeric(c.text), c.ok) << c.text;
    }
}

// A cell or entry value: numbers and truth values as they are, texts as toDouble reads them.
TEST(MasksTest, ToNumber) {
    struct Case {
        QVariant value;
        std::optional<double> number;
    };
    const QList<Case> cases = {
        {QVariant(0.25), 0.25},
        {QVariant(qlonglong(7)), 7.0},
        {QVariant(true), 1.0},
        {QVariant(" 1.5E-03 "), 0.0015},
        {QVariant("2D1"), 20.0},
        {QVariant("0.1x"), std::nullopt},
        {QVariant(""), std::nullopt},
        {QVariant(), std::nullopt},
        {QVariant(QDate(2024, 1, 5)), std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Masks::toNumber(c.value), c.number) << c.value.toString().toStdString();
}

} // namespace
