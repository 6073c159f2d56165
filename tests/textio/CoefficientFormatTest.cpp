/*
 * Tests that CoefficientFormat::format picks fixed or exponent notation by the value's size, and
 * that FormatCoefficient writes the formatted text back into its QVariant. Empty and null values
 * give empty text and no prompt; a word gives empty text, stays as it was and raises one prompt.
 */
#include "textio/CoefficientFormat.h"
#include "common/state/Globals.h"
#include "common/widgets/Prompt.h"

#include <gtest/gtest.h>

// Integers of up to eight digits stay fixed, as 2.5e7 gives "25000000", but 123456789 gives
// "1.23E+08". 0.0001 stays fixed while 0.00009 gives "9.E-05". A value that rounds to a whole
// number keeps its point, as 5.999999 gives "6.".
TEST(CoefficientFormatTest, MaskFollowsTheMagnitude) {
    struct Case {
        double value;
        const char *text;
    };
    const Case cases[] = {
        {0, "0"},
        {0.5, "0.5"},
        {3, "3"},
        {-1.5, "-1.5"},
        {12.3456, "12.346"},
        {123.456, "123.46"},
        {16440, "16440"},
        {1000000, "1000000"},
        {123456789, "1.23E+08"},
        {0.0001, "0.0001"},
        {0.00009, "9.E-05"},
        {10, "10"},
        {1000, "1000"},
        {100000000, "1.E+08"},
        {5.999999, "6."},
        {-0.00001, "-1.E-05"},
        {2.5e7, "25000000"},
        {-2.5e7, "-25000000"},
        {0.999999999, "1."},
        {1234.56, "1234.6"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CoefficientFormat::format(c.value), c.text) << c.value;
}

TEST(CoefficientFormatTest, FormatsInPlaceAndLeavesEmptyAndFaultyValues) {
    // The reset clears earlier prompts, so texts() counts only the prompts this test raises.
    Prompt::Script::reset();
    Prompt::Script::enable();
    QVariant number = 12.3456;
    EXPECT_EQ(CoefficientFormat::FormatCoefficient(number), "12.346");
    EXPECT_EQ(number, QVariant("12.346"));
    QVariant text = QStringLiteral(" 1.5E+00 ");
    EXPECT_EQ(CoefficientFormat::FormatCoefficient(text), "1.5");
    QVariant empty = QString("");
    EXPECT_EQ(CoefficientFormat::FormatCoefficient(empty), "");
    QVariant null;
    EXPECT_EQ(CoefficientFormat::FormatCoefficient(null), "");
    EXPECT_TRUE(null.isNull());
    EXPECT_TRUE(Prompt::Script::texts().isEmpty());

    // Only this word raises a prompt, so the single text must carry its code.
    QVariant word = QStringLiteral("abc");
    EXPECT_EQ(CoefficientFormat::FormatCoefficient(word), "");
    EXPECT_EQ(word, QVariant("abc"));
    ASSERT_EQ(Prompt::Script::texts().size(), 1);
    EXPECT_TRUE(Prompt::Script::texts().at(0).startsWith("Mod4#008. "));
}
