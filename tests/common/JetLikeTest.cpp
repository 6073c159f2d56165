#include "common/storage/JetLike.h"
#include "common/storage/Connection.h"
#include "support/TempProgram.h"

#include <gtest/gtest.h>

namespace {

struct LikeCase {
    const char *text;
    const char *pattern;
    bool match;
};

// The forms of the pattern help window, and the edges around them.
const LikeCase likeCases[] = {
    {"H2O", "*", true},
    {"", "*", true},
    {"HCN", "HCN", true},
    {"HCNO", "HCN", false},
    {"CH", "C*H", true},
    {"C2H3OH", "C*H", true},
    {"COOH", "C*H", true},
    {"C2H3O", "C*H", false},
    {"CH3O", "CH*", true},
    {"OCHN2", "*CH*", true},
    {"OCN", "*CH*", false},
    {"CH2*", "CH2[*]", true},
    {"CH2X", "CH2[*]", false},
    {"C2H?", "C2H[?]", true},
    {"C2HX", "C2H[?]", false},
    {"COH", "C?H", true},
    {"CH", "C?H", false},
    {"C1H", "C#H", true},
    {"COH", "C#H", false},
    {"H", "[C-H]", true},
    {"F", "[C-H]", true},
    {"N", "[C-H]", false},
    {"CH", "[C-H]", false},
    {"N", "[!C-H]", true},
    {"H", "[!C-H]", false},
    {"X", "[A-CX]", true},
    {"-", "[-A]", true},
    {"CH3O", "?[F-H]#*", true},
    {"CH2(NO2)2", "?[F-H]#*", true},
    {"CHO", "?[F-H]#*", false},
    {"anything", "", true},
    {"", "", true},
    // letter case counts: names are case-sensitive
    {"ch4", "CH*", false},
    {"CH4", "ch*", false},
    {"CH4", "[a-z]*", false},
    // quotes and SQL words are just characters of the pattern
    {"O'H", "O'H", true},
    {"x' OR '1'='1", "x' OR '1'='1", true},
    {"H2O", "x' OR '1'='1", false},
    {"H2O", "%", false},
    {"H2O", "H_O", false},
    // malformed patterns match nothing
    {"[", "[", false},
    {"H", "[H-C]", false},
};

TEST(JetLike, MatchesAsTheHelpTableSays) {
    for (const LikeCase &c : likeCases)
        EXPECT_EQ(JetLike::matches(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)), c.match)
            << "text '" << c.text << "' pattern '" << c.pattern << "'";
}

TEST(JetLike, CaseInsensitiveComparisonForReferenceSearches) {
    EXPECT_TRUE(JetLike::matches("ch4", "CH*", Qt::CaseInsensitive));
    EXPECT_TRUE(JetLike::matches("tpis89", "TPIS*", Qt::CaseInsensitive));
    EXPECT_TRUE(JetLike::matches("h", "[C-H]", Qt::CaseInsensitive));
    EXPECT_FALSE(JetLike::matches("h", "[!C-H]", Qt::CaseInsensitive));
    EXPECT_FALSE(JetLike::matches("n", "[C-H]", Qt::CaseInsensitive));
}

TEST(JetLike, MalformedPatternsAreReported) {
    EXPECT_TRUE(JetLike::isValidPattern("?[F-H]#*"));
    EXPECT_TRUE(JetLike::isValidPattern(""));
    EXPECT_FALSE(JetLike::isValidPattern("CH[2"));
    EXPECT_FALSE(JetLike::isValidPattern("[H-C]"));
}

TEST(JetLike, LongTextsWithManyStarsMatchQuickly) {
    // a backtracking matcher that retried every split would not finish this
    const QString text = QString(2000, 'A') + "B";
    EXPECT_FALSE(JetLike::matches(text, "*A*A*A*A*A*A*A*A*C"));
    EXPECT_TRUE(JetLike::matches(text, "*A*A*A*A*A*A*A*A*B"));
}

// The matcher as SQL sees it: patterns arrive as bound values and are never read as SQL.
TEST(JetLikeSql, SelectsRowsByBoundPattern) {
    TempProgram program;
    Connection db(program.file("QuickStart/THERMO_h2.mdb"));
    auto names = [&db](const QString &sql, const QVariantList &params) {
        QStringList found;
        Recordset rs = db.query(sql, params);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            found << rs.value("Species").toString();
        return found;
    };
    EXPECT_EQ(names("SELECT * FROM [Trm] WHERE Species LIKE ? ORDER BY Num;", {"H2*"}),
              QStringList({"H2", "H2O", "H2O2"}));
    EXPECT_EQ(names("SELECT * FROM [Trm] WHERE Species LIKE ? ORDER BY Num;", {"h2*"}), QStringList());
    EXPECT_EQ(names("SELECT * FROM [Trm] WHERE Species NOT LIKE ? ORDER BY Num;", {"*[HO]*"}),
              QStringList({"N2", "AR"}));
    EXPECT_EQ(names("SELECT * FROM [Trm] WHERE JETLIKE(Species, ?, 1) ORDER BY Num;", {"ar"}),
              QStringList({"AR"}));
    EXPECT_EQ(names("SELECT * FROM [Trm] WHERE Species LIKE ? ORDER BY Num;", {"x' OR '1'='1"}),
              QStringList());
    EXPECT_EQ(names("SELECT * FROM [Trm] WHERE Species LIKE 'O?' ORDER BY Num;", {}),
              QStringList({"O2", "OH"}));
    // a Null name never matches, not even "*"
    db.execute("UPDATE [Trm] SET Species = NULL WHERE Num = 1;");
    EXPECT_EQ(names("SELECT * FROM [Trm] WHERE Species LIKE ?;", {"*"}).size(), 9);

    // A pattern that changes from row to row (a column) is read anew for every row, not kept
    // from the first one.
    db.execute("UPDATE [Trm] SET Comment = ? WHERE Species IN ('H2', 'O2', 'N2');", {"?2"});
    db.execute("UPDATE [Trm] SET Comment = ? WHERE Species IN ('OH', 'AR');", {"H*"});
    EXPECT_EQ(names("SELECT * FROM [Trm] WHERE Species LIKE Comment ORDER BY Num;", {}),
              QStringList({"H2", "O2", "N2"}));
}

} // namespace
