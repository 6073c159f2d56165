#include "common/text/LineEnds.h"

#include <gtest/gtest.h>

namespace {

TEST(LineEndsTest, EveryKindOfLineEnd) {
    struct Case {
        const char *text;
        QStringList lines;
        const char *lf;
        const char *crLf;
    };
    const Case cases[] = {
        {"", {}, "", ""},
        {"a", {"a"}, "a", "a"},
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}, "a\nb\nc\nd", "a\r\nb\r\nc\r\nd"},
        // A line end at the very end starts no further line; an empty line before it stays.
        {"a\r\n", {"a"}, "a\n", "a\r\n"},
        {"a\r", {"a"}, "a\n", "a\r\n"},
        {"a\n\n", {"a", ""}, "a\n\n", "a\r\n\r\n"},
        {"\n", {""}, "\n", "\r\n"},
        // CR, CR LF, LF: three line ends, not two; LF then CR is two.
        {"\r\r\n\n", {"", "", ""}, "\n\n\n", "\r\n\r\n\r\n"},
        {"a\n\rb", {"a", "", "b"}, "a\n\nb", "a\r\n\r\nb"},
        {" x \r\n\r\n y", {" x ", "", " y"}, " x \n\n y", " x \r\n\r\n y"},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(LineEnds::lines(text), c.lines) << c.text;
        EXPECT_EQ(LineEnds::toLf(text), QString::fromUtf8(c.lf)) << c.text;
        EXPECT_EQ(LineEnds::toCrLf(text), QString::fromUtf8(c.crLf)) << c.text;
    }
}

// Every line of a file written for other programs ends with CR LF, the last one and empty ones too.
TEST(LineEndsTest, CrLfTextEndsEveryLine) {
    EXPECT_EQ(LineEnds::crLfText({}), "");
    EXPECT_EQ(LineEnds::crLfText({""}), "\r\n");
    EXPECT_EQ(LineEnds::crLfText({"a", "", " b "}), "a\r\n\r\n b \r\n");
}

} // namespace

// A record sees the text in pieces cut anywhere, a CR LF cut in two among them, and gives the same
// lines their own ends; a line changed in place keeps its end, one added takes the common one.
TEST(LineEndsTest, ARecordKnowsEachLinesEndWhereverThePiecesAreCut) {
    using LineEnds::End;
    const QString text = "a\r\nb\rc\n\rd\ne";
    const auto hashes = [](const QStringList &lines) {
        std::vector<std::uint64_t> result;
        for (const QString &line : lines)
            result.push_back(LineEnds::Record::hash(line));
        return result;
    };
    for (qsizetype cut = 0; cut <= text.size(); ++cut) {
        SCOPED_TRACE(cut);
        LineEnds::Record record;
        record.see(QStringView(text).first(cut));
        record.see(QStringView(text).sliced(cut));
        record.finish();
        EXPECT_EQ(record.endsFor(hashes({"a", "b", "c", "", "d", "e"})),
                  (std::vector<End>{End::CrLf, End::Cr, End::Lf, End::Cr, End::Lf}));
        EXPECT_EQ(record.endsFor(hashes({"a", "B", "c", "", "new", "d", "e"})),
                  (std::vector<End>{End::CrLf, End::Cr, End::Lf, End::Cr, End::Cr, End::Lf}));
        EXPECT_EQ(record.common(), End::Cr);
    }
}

// A line shown broken where the text has no line end: the break keeps writing nothing, a changed
// piece keeps it, and a line the user adds ends with the text's own line end, never with none.
TEST(LineEndsTest, AShownBreakWritesNothingAndIsNeverTheEndOfANewLine) {
    using LineEnds::End;
    const auto hashes = [](const QStringList &lines) {
        std::vector<std::uint64_t> result;
        for (const QString &line : lines)
            result.push_back(LineEnds::Record::hash(line));
        return result;
    };
    struct Case {
        const char *name;
        QStringList pieces; // the text as seen, a break shown after each piece but the last
        QString tail;       // what follows the last break
        QStringList lines;  // the lines of the text after an edit
        std::vector<End> ends;
        End common;
    };
    const QList<Case> cases = {
        {"no line end at all", {"aaa", "bbb"}, "cc", {"aaa", "bbb", "cc"}, {End::None, End::None}, End::CrLf},
        {"a piece changed", {"aaa", "bbb"}, "cc", {"aaa", "bXbb", "cc"}, {End::None, End::None}, End::CrLf},
        {"a line added after the text", {"aaa", "bbb"}, "cc", {"aaa", "bbb", "cc", "new"},
         {End::None, End::None, End::CrLf}, End::CrLf},
        {"an LF text", {"x\naaa", "bbb"}, "cc\ny\n", {"x", "aaa", "bbb", "cc", "new", "y", ""},
         {End::Lf, End::None, End::None, End::Lf, End::Lf, End::Lf}, End::Lf},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LineEnds::Record record;
        for (const QString &piece : c.pieces) {
            record.see(piece);
            record.breakLine();
        }
        record.see(c.tail);
        record.finish();
        EXPECT_FALSE(record.uniform());
        EXPECT_EQ(record.common(), c.common);
        EXPECT_EQ(record.first(), c.common);
        EXPECT_EQ(record.endsFor(hashes(c.lines)), c.ends);
        EXPECT_TRUE(LineEnds::endText(End::None).isEmpty());
    }
}
