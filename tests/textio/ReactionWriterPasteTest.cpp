#include "ReactionWriterFixture.h"

#include "common/Masks.h"
#include "textio/CoefficientFormat.h"
#include "textio/ReactionTextReader.h"

namespace {

using Layout = ReactionWriter::Layout;

// Rows of every kind the writer knows, with every name carrying an efficiency (a name without
// one is not written, so it cannot come back).
QList<QVariantList> rowsOfEveryKind() {
    return {
        reactionRow(with(
            GriRows::plain(),
            {{"A", 1.9234e14}, {"n", 0.0}, {"E", 16440.4}, {"Reference", "GRI30"}, {"Comment", "note"}})),
        reactionRow(
            with(GriRows::thirdBody(),
                 {{"S1", "N2"}, {"E1", 2.5}, {"S2", "H2O"}, {"E2", 6.0}, {"S3", "CO"}, {"E3", 0.125}})),
        reactionRow(GriRows::troe()),
        reactionRow(GriRows::n2FallOff()),
        reactionRow(GriRows::sri("Low SRI", 1e-4)),
        reactionRow(with(GriRows::reverse("Rev"), {{"Reference", "rev"}})),
        // The paste stores a duplicate's comment so; the copy gives it back unchanged.
        reactionRow(GriRows::duplicate("Duplicate  second channel")),
    };
}

// A stored value as the written text gives it back: whole where a mask writes it (the mask's form
// or more digits), to the printed digits of the coefficient format otherwise.
QVariant printed(const QVariant &value, const QString &mask) {
    if (value.isNull() || !mask.isEmpty())
        return value;
    return Masks::toDouble(CoefficientFormat::format(value.toDouble()));
}

QString field(const QVariantList &row, const char *name) {
    const QVariant v = row.value(Tables::ReactionsColumns.indexOf(QLatin1String(name)));
    return v.isNull() ? QString() : v.toString();
}

} // namespace

class ReactionWriterPasteTest : public ReactionWriterFixture {};

// A copy pasted back gives the same reactions, in every layout of the equation and the
// coefficients: the program's own reader reads what the writer writes.
TEST_F(ReactionWriterPasteTest, CopiedReactionsPasteBackIntoTheSameRows) {
    const QList<QVariantList> rows = rowsOfEveryKind();
    const std::vector<Layout> layouts = {{},
                                         {.NoAngleBrackets = 1},
                                         {.NoBlanks = 1},
                                         {.NoAngleBrackets = 1, .NoBlanks = 1, .CoefAtColumn = false}};
    const QList<QPair<const char *, QString>> numbers = {
        {"A", "0.00E+00"}, {"E", "0"},     {"AL", "0.00E+00"}, {"EL", "0"},   {"n", ""},
        {"nL", ""},        {"Ta", ""},     {"Tb", ""},         {"Tc", ""},    {"Td", ""},
        {"Te", ""},        {"E1", "0.##"}, {"E2", "0.##"},     {"E3", "0.##"}};
    const QStringList texts = {"R1", "R2", "R3",   "P1", "P2", "P3", "P4",
                               "P5", "P6", "Type", "S1", "S2", "S3", "Reference"};
    for (const Layout &layout : layouts) {
        const QString clip = ReactionWriter::clipText(rows, layout);
        const ReactionTextReader::ClipText read = ReactionTextReader::readText(clip);
        ASSERT_EQ(read.status, ReactionTextReader::ClipText::Status::Read) << read.message.toStdString();
        const std::vector<ReactionTextReader::Block> blocks =
            ReactionTextReader::parse(read.lines, ReactionTextReader::Options{});
        ASSERT_EQ(blocks.size(), std::size_t(rows.size())) << clip.toStdString();
        for (qsizetype r = 0; r < rows.size(); ++r) {
            const ReactionTextReader::Block &block = blocks[std::size_t(r)];
            ASSERT_TRUE(block.error.isEmpty()) << block.error.toStdString() << "\n" << clip.toStdString();
            const QVariantList back = block.reaction.values();
            const QString where = "row " + QString::number(r) + " of\n" + clip;
            for (const QString &name : texts)
                EXPECT_EQ(field(back, name.toLatin1()), field(rows[r], name.toLatin1()))
                    << name.toStdString() << ", " << where.toStdString();
            for (const auto &[name, mask] : numbers) {
                const QVariant stored = rows[r].value(Tables::ReactionsColumns.indexOf(QLatin1String(name)));
                const QVariant pasted = back.value(Tables::ReactionsColumns.indexOf(QLatin1String(name)));
                EXPECT_EQ(pasted.isNull(), stored.isNull()) << name << ", " << where.toStdString();
                if (!stored.isNull() && !pasted.isNull()) {
                    EXPECT_EQ(pasted.toDouble(), printed(stored, mask).toDouble())
                        << name << ", " << where.toStdString();
                }
            }
            EXPECT_EQ(field(back, "Comment").trimmed(), field(rows[r], "Comment")) << where.toStdString();
        }
    }
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
}
