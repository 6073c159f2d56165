/*
 * Checks that LocaleNumbers reads decimal and whole numbers by one fixed grammar, whatever the
 * default locale. The accepted form is a point as the decimal mark, an optional sign, and an
 * exponent letter E, or D only when the Fortran flag is set. Spaces, grouping commas, hexadecimal,
 * inf, nan and non-ASCII digits are refused. Each row pairs an input with the expected optional
 * result, and an empty optional means the text is refused.
 */
#include "common/text/LocaleNumbers.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <optional>

namespace {

TEST(LocaleNumbersTest, DecimalNumbers) {
    // Whatever the user's locale: the comma is never a decimal point.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    struct Case {
        const char *text;
        // When true, D or d is accepted as the exponent letter besides E; the third row shows that
        // the same text is refused when it is false.
        bool fortranExponent;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"1.5D+02", true, 150},
        {"1.5d-2", true, 0.015},
        {"1.5D+02", false, std::nullopt},
        {"1.5E+02", false, 150},
        {"-2.5e3", false, -2500},
        {"1.", false, 1},
        {".5", false, 0.5},
        {"+.5", false, 0.5},
        {"-0", false, 0},
        {"0.1234567890123456789", false, 0.1234567890123456789},
        {"6.02214076E23", true, 6.02214076e23},
        {".", false, std::nullopt},
        {"1E", false, std::nullopt},
        {"1E+", true, std::nullopt},
        {"E5", true, std::nullopt},
        {"1.2.3", false, std::nullopt},
        {"1,5", false, std::nullopt},
        {"--1", false, std::nullopt},
        {"inf", false, std::nullopt},
        {"nan", false, std::nullopt},
        {"0x10", false, std::nullopt},
        {"1e400", false, std::nullopt},  // beyond a double
        {"1e-400", false, std::nullopt}, // below the smallest double
        {" 1", false, std::nullopt},     // callers trim
        {"1 ", false, std::nullopt},
        {"", false, std::nullopt},
        {"\u0661", false, std::nullopt}, // ARABIC-INDIC DIGIT ONE
        {"1\u0661", false, std::nullopt},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(LocaleNumbers::decimal(text, c.fortranExponent), c.value)
            << c.text << " " << c.fortranExponent;
    }
    // Puts the C locale back so that later tests in the same process do not run under the comma
    // locale; EXPECT failures do not return early, so this line always runs.
    QLocale::setDefault(QLocale::c());
}

TEST(LocaleNumbersTest, WholeNumbers) {
    // The accepted range is a 32-bit signed integer: 2147483647 and -2147483648 pass, and one
    // beyond either limit is refused, as is any point, exponent or grouping.
    const std::pair<const char *, std::optional<long>> cases[] = {
        {"0", 0},
        {"+7", 7},
        {"-12", -12},
        {"007", 7},
        {"2147483647", 2147483647L},
        {"-2147483648", -2147483648L},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"1,000", std::nullopt},
        {"1.0", std::nullopt},
        {"1E3", std::nullopt},
        {"-", std::nullopt},
        {"", std::nullopt},
        {" 1", std::nullopt},
        {"\u0663", std::nullopt}, // ARABIC-INDIC DIGIT THREE
    };
    for (const auto &[text, value] : cases)
        EXPECT_EQ(LocaleNumbers::whole(QString::fromUtf8(text)), value) << text;
}

} // namespace
