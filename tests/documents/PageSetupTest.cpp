// The text page setup: what it refuses and with which message, and what it stores.

#include "PrintTestSupport.h"

namespace {

// Uses the print fixture's pageSetup, PageChoice and preview helpers unchanged.
class PageSetupTest : public PrintFixture {};

// Each case has exactly one bad entry. The margins go in the order left, right, top, bottom, and
// paper 1 is A4 while paper 0 is Letter. The message must name the field at fault.
TEST_F(PageSetupTest, RefusalsNameTheFieldAndStoreNothing) {
    struct Case {
        const char *name;
        QStringList margins;
        int paper;
        bool portrait;
        QString first;
        QString message;
    };
    const QStringList ok{QStringLiteral("0.5"), QStringLiteral("0.5"), QStringLiteral("1"), QStringLiteral("1")};
    const QString reduce = QStringLiteral("Print setup, reduce please the page margins.");
    const QList<Case> cases = {
        {"letters", {QStringLiteral("abc"), "0.5", "1", "1"}, 1, true, "1", QStringLiteral("Left margin, please enter a positive number.")},
        {"empty", {"0.5", "", "1", "1"}, 1, true, "1", QStringLiteral("Right margin, please enter a positive number.")},
        {"zero", {"0.5", "0.5", "0", "1"}, 1, true, "1", QStringLiteral("Top margin, please enter a positive number.")},
        {"negative", {"0.5", "0.5", "1", "-2"}, 1, true, "1", QStringLiteral("Bottom margin, please enter a positive number.")},
        {"first page", ok, 1, true, QStringLiteral("x1"), QStringLiteral("First page number, please enter an integer.")},
        {"A4 7 + 0.5 across", {"7", "0.5", "1", "1"}, 1, true, "1", reduce},
        {"11 lowered to 10", {"0.5", "0.5", "11", "1"}, 1, true, "1", reduce},
        {"Letter 5 + 5 down, landscape too", {"0.5", "0.5", "5", "5"}, 0, false, "1", reduce},
    };
    RES_ShowFile *window = newDocument();
    for (const Case &c : cases) {
        Prompt::Script::reset();
        Prompt::Script::enable();
        // The heading is preset to "kept" and the choice asks for "changed", so an unchanged
        // heading shows that a refused setup stored nothing.
        Globals::PageHeadTxt = QStringLiteral("kept");
        PageChoice choice;
        choice.margins = c.margins;
        choice.paper = c.paper;
        choice.portrait = c.portrait;
        choice.first = c.first;
        choice.heading = QStringLiteral("changed");
        pageSetup(window, choice);
        EXPECT_EQ(Prompt::Script::texts(), QStringList{c.message}) << c.name;
        // A refused setup must not open a print preview.
        EXPECT_TRUE(ReportPreview::openPreviews().isEmpty()) << c.name;
        EXPECT_EQ(Globals::PageHeadTxt, QStringLiteral("kept")) << c.name;
    }
}

// A left margin of 0.1 is raised to 0.25, 0.333 is rounded to 0.33, and a first page of "2.5"
// becomes 2.
TEST_F(PageSetupTest, AcceptedEntriesAreRoundedAndStored) {
    RES_ShowFile *window = newDocument();
    window->RichTextBox1->setPlainText(QStringLiteral("x"));
    PageChoice choice;
    choice.margins = {QStringLiteral("0.1"), QStringLiteral("0.333"), QStringLiteral("5"), QStringLiteral("4.5")};
    choice.paper = 0;
    choice.portrait = false;
    choice.first = QStringLiteral("2.5");
    choice.alignment = 0;
    pageSetup(window, choice);
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join('|').toStdString();
    EXPECT_FLOAT_EQ(Globals::PageSetUp[0], 0.25f);
    EXPECT_FLOAT_EQ(Globals::PageSetUp[1], 0.33f);
    EXPECT_FLOAT_EQ(Globals::PageSetUp[2], 5.0f);
    EXPECT_FLOAT_EQ(Globals::PageSetUp[3], 4.5f);
    EXPECT_EQ(Globals::PageSetUp[4], 1.0f);
    EXPECT_EQ(Globals::PageSetUp[5], 2.0f);
    EXPECT_EQ(Globals::PageNumFirst, 2);
    EXPECT_EQ(Globals::PageNumRight, 0);
    EXPECT_EQ(Globals::PageHeadTxt, QStringLiteral("Quorvel test heading"));
    ASSERT_EQ(ReportPreview::openPreviews().size(), 1);
    // Landscape Letter: 15840 twips across less 3 per cent, less the margins.
    const PrintReports::TextReport &report =
        dynamic_cast<const PrintReports::TextReport &>(ReportPreview::openPreviews().first()->report());
    EXPECT_EQ(report.kind, PrintReports::Kind::LandscapeLetter);
    // The margins are in inches at 1440 twips each. Worked through: 15840 × 0.97 = 15364.8, minus
    // 360 and 475.2, gives 14529.6, which rounds to 14530.
    EXPECT_EQ(report.layout.PW, qRound(15840 * 0.97f - 0.25f * 1440 - 0.33f * 1440));

    // An empty first page number prints from 1.
    choice.margins = {QStringLiteral("0.5"), QStringLiteral("0.5"), QStringLiteral("1"), QStringLiteral("1")};
    choice.first.clear();
    pageSetup(window, choice);
    EXPECT_EQ(Globals::PageNumFirst, 1);
}

} // namespace
