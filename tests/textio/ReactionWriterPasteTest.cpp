/*
 * Round-trip tests for copying reactions as text. Rows covering each reaction kind are written by
 * ReactionWriter, read back with ReactionTextReader::readText and parse, and compared field by
 * field with the rows they came from. The first test writes the whole list with clipText in four
 * equation layouts: names, types and comments must match exactly, and numbers must match within a
 * relative 5e-7. The second test writes single duplicate rows in document mode and checks that the
 * typed comment comes back beside the DUPLICATE marker or the left-out note.
 */
#include "ReactionWriterFixture.h"

#include "textio/CoefficientFormat.h"
#include "textio/ReactionTextReader.h"

#include <cmath>

namespace {

using Layout = ReactionWriter::Layout;

// Rows of every kind the table holds, with every name carrying an efficiency (a name without one is
// not written, so it cannot come back) and numbers with more digits than the masks show.
QList<QVariantList> rowsOfEveryKind() {
    // A plain reaction with the species O2X, stored with " = " as invalid rows are. It is used
    // twice below, once with Type Irrev and once without, so the written arrow can only come from
    // the type.
    const RowFields invalidPlain = {{"Reaction", "CH2 + O2X = OH + H + CO"},
                                    {"R1", "CH2"},
                                    {"R2", "O2X"},
                                    {"P1", "OH"},
                                    {"P2", "H"},
                                    {"P3", "CO"},
                                    {"A", 5e12},
                                    {"n", 0.0},
                                    {"E", 1500.0}};
    // The test pairs block r with row r, so this order is the order the reader must return blocks
    // in. Values such as n = 2.3151654 or Tb = 94.123456 have more digits than the masks show, so
    // the relative 5e-7 check passes only if those digits survive the text.
    return {
        reactionRow(with(GriRows::plain(), {{"A", 1.9234e14},
                                            {"n", 2.3151654},
                                            {"E", 16440.4},
                                            {"Reference", "GRI30"},
                                            {"Comment", "note"}})),
        // Irreversible, as the input window's Irreversible box stores it.
        reactionRow({{"Reaction", "CH2 + O2 <=> OH + H + CO"},
                     {"R1", "CH2"},
                     {"R2", "O2"},
                     {"P1", "OH"},
                     {"P2", "H"},
                     {"P3", "CO"},
                     {"A", 5e12},
                     {"n", -0.123456789},
                     {"E", 1500.0},
                     {"Type", "Irrev"}}),
        reactionRow(
            with(GriRows::thirdBody(),
                 {{"S1", "N2"}, {"E1", 2.5}, {"S2", "H2O"}, {"E2", 6.0}, {"S3", "CO"}, {"E3", 0.125}})),
        reactionRow(with(GriRows::troe(), {{"Ta", 5.5845E-3}, {"nL", -1.4123456}})),
        // Troe with four parameters, irreversible.
        reactionRow(with(GriRows::troe(), {{"Type", "Irrev Low Troe"},
                                           {"Ta", 0.7346},
                                           {"Tb", 94.123456},
                                           {"Tc", 1756.7891},
                                           {"Td", 5182.345678}})),
        reactionRow(with(GriRows::n2FallOff(), {{"nL", -1.7234567}})),
        // Lindemann: LOW only.
        reactionRow(with(GriRows::troe(),
                         {{"Type", "Low"}, {"Ta", QVariant()}, {"Tb", QVariant()}, {"Tc", QVariant()}})),
        reactionRow(GriRows::sri("Low SRI", 1e-4)),
        reactionRow(with(GriRows::sri("Low SRI", QVariant()), {{"Td", QVariant()}, {"Tb", 797.123456}})),
        reactionRow(with(GriRows::reverse("Rev"), {{"Reference", "rev"}, {"nL", -0.7123456}})),
        // The paste stores a duplicate's comment so; the copy gives it back unchanged.
        reactionRow(GriRows::duplicate("Duplicate  second channel")),
        // Comments come back as they went: the first word stays, blanks are neither added nor lost.
        reactionRow(GriRows::duplicate("DUP")),
        reactionRow(GriRows::duplicate("  duplicate, see R12")),
        reactionRow(with(GriRows::plain(), {{"A", 1e13}, {"n", 0.0}, {"E", 0.0}, {"Comment", "Duplex flow reactor, 1999"}})),
        reactionRow(with(GriRows::plain(), {{"A", 1e13}, {"n", 0.0}, {"E", 0.0}, {"Comment", "duplicated entry from the 1995 review"}})),
        reactionRow(with(GriRows::plain(), {{"A", 1e13}, {"n", 0.0}, {"E", 0.0}, {"Comment", "   blank-led\twith a tab "}})),
        reactionRow(with(GriRows::plain(), {{"A", 1e13}, {"n", 0.0}, {"E", 0.0}, {"Comment", "! a comment of its own !"}})),
        // Invalid rows (a species the THERMO table lacks) hold " = " whatever their direction.
        reactionRow(with(GriRows::troe(), {{"Reaction", "H + O2X + M$ = HO2 + M$"}, {"R2", "O2X"}})),
        reactionRow(with(GriRows::troe(), {{"Reaction", "H + O2X + M$ = HO2 + M$"},
                                           {"R2", "O2X"},
                                           {"Type", "Irrev Low Troe"}})),
        reactionRow(with(invalidPlain, {{"Type", "Irrev"}})),
        reactionRow(invalidPlain),
        reactionRow({{"Reaction", "H2O + HV => H + OH"},
                     {"R1", "H2O"},
                     {"R2", "HV"},
                     {"P1", "H"},
                     {"P2", "OH"},
                     {"A", 1e-5},
                     {"n", 0.0},
                     {"E", 0.0}}),
    };
}

// Looks the column up by name in Tables::ReactionsColumns; an unknown name gives index -1, for
// which QList::value returns a null QVariant. A null becomes an empty QString, so a null cell and
// an empty text compare equal in the checks below.
QString field(const QVariantList &row, const char *name) {
    const QVariant v = row.value(Tables::ReactionsColumns.indexOf(QLatin1String(name)));
    return v.isNull() ? QString() : v.toString();
}

} // namespace

// An empty subclass, so these tests run with ReactionWriterFixture's setup under their own suite
// name.
class ReactionWriterPasteTest : public ReactionWriterFixture {};

// A copy pasted back gives the same reactions, numbers within 5e-7, in every layout of the
// equation and the coefficients: the program's own reader reads what the writer writes.
TEST_F(ReactionWriterPasteTest, CopiedReactionsPasteBackIntoTheSameRows) {
    const QList<QVariantList> rows = rowsOfEveryKind();
    // The four layouts are: the default, "=" in place of "<=>", no blanks inside the equation, and
    // both of these with the coefficients placed right after the formula instead of at a fixed
    // column. Each layout must still read back.
    const std::vector<Layout> layouts = {{},
                                         {.NoAngleBrackets = 1},
                                         {.NoBlanks = 1},
                                         {.NoAngleBrackets = 1, .NoBlanks = 1, .CoefAtColumn = false}};
    // These are the numeric columns compared within tolerance. Including Te and the efficiencies
    // E1 to E3 means a value that is dropped or invented shows up as a null mismatch.
    const QStringList numbers = {"A",  "E",  "AL", "EL", "n",  "nL", "Ta",
                                 "Tb", "Tc", "Td", "Te", "E1", "E2", "E3"};
    // Pins CoefficientFormat::exactText's forms: plain decimals for 2.3151654 and 5.5845E-3, E
    // notation with a bare trailing point for 1e-30, and all eight significant digits for
    // 1.2345678e-30.
    EXPECT_EQ(CoefficientFormat::exactText(2.3151654), "2.3151654");
    EXPECT_EQ(CoefficientFormat::exactText(5.5845E-3), "0.0055845");
    EXPECT_EQ(CoefficientFormat::exactText(1e-30), "1.E-30");
    EXPECT_EQ(CoefficientFormat::exactText(1.2345678e-30), "1.2345678E-30");
    // Text columns, compared exactly through field.
    const QStringList texts = {"R1", "R2", "R3",   "P1", "P2", "P3", "P4",
                               "P5", "P6", "Type", "S1", "S2", "S3", "Reference"};
    for (const Layout &layout : layouts) {
        // The whole list goes into one clip, so the reader must also find where each reaction's
        // block ends.
        const QString clip = ReactionWriter::clipText(rows, layout);
        const ReactionTextReader::ClipText read = ReactionTextReader::readText(clip);
        // Nothing below can be checked without lines, so a failed read ends the test and prints
        // the reader's message.
        ASSERT_EQ(read.status, ReactionTextReader::ClipText::Status::Read) << read.message.toStdString();
        const std::vector<ReactionTextReader::Block> blocks =
            ReactionTextReader::parse(read.lines, ReactionTextReader::Options{});
        // One block per row. A continuation line (LOW, TROE, SRI, REV, DUPLICATE or efficiencies)
        // read as a reaction of its own would change this count.
        ASSERT_EQ(blocks.size(), std::size_t(rows.size())) << clip.toStdString();
        for (qsizetype r = 0; r < rows.size(); ++r) {
            const ReactionTextReader::Block &block = blocks[std::size_t(r)];
            // A parse error in any block ends the test, printing that block's error and the whole
            // clip.
            ASSERT_TRUE(block.error.isEmpty()) << block.error.toStdString() << "\n" << clip.toStdString();
            const QVariantList back = block.reaction.values();
            const QString where = "row " + QString::number(r) + " of\n" + clip;
            for (const QString &name : texts)
                EXPECT_EQ(field(back, name.toLatin1()), field(rows[r], name.toLatin1()))
                    << name.toStdString() << ", " << where.toStdString();
            for (const QString &name : numbers) {
                const QVariant stored = rows[r].value(Tables::ReactionsColumns.indexOf(name));
                const QVariant pasted = back.value(Tables::ReactionsColumns.indexOf(name));
                // A value present on only one side fails here; for example, the SRI row's empty Te
                // must not come back as 0.
                EXPECT_EQ(pasted.isNull(), stored.isNull())
                    << name.toStdString() << ", " << where.toStdString();
                if (!stored.isNull() && !pasted.isNull()) {
                    const double want = stored.toDouble();
                    // The bound is relative: for A = 1.9234e14 the pasted value may differ by at
                    // most 5e-7 × 1.9234e14 = 9.617e7, while a stored 0 must come back exactly 0.
                    EXPECT_LE(std::fabs(pasted.toDouble() - want), 5e-7 * std::fabs(want))
                        << name.toStdString() << " " << pasted.toDouble() << ", " << where.toStdString();
                }
            }
            // Leading blanks, a tab, a leading "!" and a duplicate's word in the comment must all
            // survive unchanged.
            EXPECT_EQ(field(back, "Comment"), field(rows[r], "Comment")) << where.toStdString();
        }
    }
    // Prompt::Script::texts must be empty once every layout has been pasted back; if it is not,
    // its entries are printed joined by "|".
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
}

// The mechanism document with comments, pasted back: every comment comes back as typed, a
// duplicate's word and all; the DUPLICATE line and the note of a duplicate written without its
// partner stand beside the comment, never in its place.
TEST_F(ReactionWriterPasteTest, DocumentCommentsComeBackAsTyped) {
    // Each case pairs a typed comment with whether its duplicate partner is also written. When the
    // partner is not written, the writer emits ReactionWriter::DuplicateLeftOut in place of the "
    // DUPLICATE" line.
    const struct {
        QString comment;
        bool partnerWritten;
    } cases[] = {
        {"Dup1", true},
        {"dup? ask Anna", true},
        {"Dup-check with R12", true},
        {"DUP", true},
        {"Duplicate  second channel", true},
        {"dup, see R12", true},
        {"Dup1", false},
        {"Duplicate of R7, R7 not copied", false},
    };
    for (const auto &c : cases) {
        // Labels every failure in this pass with the comment and, for a lone duplicate, notes that
        // its partner is absent.
        SCOPED_TRACE(c.comment.toStdString() + (c.partnerWritten ? "" : ", partner not written"));
        // Document mode with comments switched on; the fourth argument is the partnerWritten flag
        // that chooses between the two marker lines.
        const QStringList lines = ReactionWriter::reactionLines(reactionRow(GriRows::duplicate(c.comment)),
                                                                Layout{.ReacComments = 1},
                                                                ReactionWriter::Mode::Document, c.partnerWritten);
        // The comment line is "! " followed by the comment with no word dropped or added.
        EXPECT_TRUE(lines.contains("! " + c.comment)) << lines.join("\n").toStdString();
        EXPECT_TRUE(lines.contains(c.partnerWritten ? "    DUPLICATE" : ReactionWriter::DuplicateLeftOut))
            << lines.join("\n").toStdString();
        // Lines are joined with CR LF and end with one, as clipboard text would.
        const ReactionTextReader::ClipText read = ReactionTextReader::readText(lines.join("\r\n") + "\r\n");
        ASSERT_EQ(read.status, ReactionTextReader::ClipText::Status::Read) << read.message.toStdString();
        const std::vector<ReactionTextReader::Block> blocks =
            ReactionTextReader::parse(read.lines, ReactionTextReader::Options{});
        // The marker line, the note and the comment must all belong to the one reaction block and
        // must not open a second.
        ASSERT_EQ(blocks.size(), 1u);
        ASSERT_TRUE(blocks[0].error.isEmpty()) << blocks[0].error.toStdString();
        // The marker must neither be folded into the Comment nor replace it: the value read back
        // equals the case's comment.
        EXPECT_EQ(field(blocks[0].reaction.values(), "Comment"), c.comment);
    }
}
