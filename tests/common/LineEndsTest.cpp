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

// A line moved (cut and pasted, or dragged) to another place keeps the end the text held for it,
// not the end of the line whose place it takes.
TEST(LineEndsTest, AMovedLineKeepsItsOwnEnd) {
    using LineEnds::End;
    const auto hashes = [](const QStringList &lines) {
        std::vector<std::uint64_t> result;
        for (const QString &line : lines)
            result.push_back(LineEnds::Record::hash(line));
        return result;
    };
    struct Case {
        const char *name;
        QString text;      // as read
        QStringList lines; // after the edit
        std::vector<End> ends;
    };
    const QList<Case> cases = {
        {"moved to the top", "one\r\ntwo\nthree\rfour\r\nfive", {"three", "one", "two", "four", "five"},
         {End::Cr, End::CrLf, End::Lf, End::CrLf}},
        {"moved down, over a line changed", "0599\n8,040\rx\r\ny\r\nz", {"x", "0599", "Y", "8,040", "z"},
         {End::CrLf, End::Lf, End::CrLf, End::Cr}},
        {"copied", "a\rb\nc\r\nd\r\n", {"a", "b", "c", "a", "d", ""},
         {End::Cr, End::Lf, End::CrLf, End::Cr, End::CrLf}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LineEnds::Record record;
        record.see(c.text);
        record.finish();
        EXPECT_EQ(record.endsFor(hashes(c.lines)), c.ends);
    }
}
