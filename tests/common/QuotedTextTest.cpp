#include "common/text/QuotedText.h"

#include <gtest/gtest.h>

namespace {

TEST(QuotedTextTest, LongTextsAreCutWithDotsShortOnesStayWhole) {
    const QString sixty(60, QLatin1Char('x'));
    // An emoji (two UTF-16 units) across the cut: it goes whole or not at all.
    const QString emojiAcross = QString(59, QLatin1Char('y')) + QString::fromUtf8("\xF0\x9F\x98\x80") + "z";
    struct Case {
        QString text;
        QString shown;
    };
    const Case cases[] = {
        {"", ""},
        {"1.0E1x", "1.0E1x"},
        {sixty, sixty},
        {sixty + "y", sixty + "..."},
        {QString(100000, QLatin1Char('7')), QString(60, QLatin1Char('7')) + "..."},
        {emojiAcross, QString(59, QLatin1Char('y')) + "..."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(QuotedText::clipped(c.text), c.shown) << c.text.size();
}

} // namespace
