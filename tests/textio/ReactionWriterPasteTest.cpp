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
        reactionRow({{"Reaction", "O2 + H <=> OH + O"},
                     {"R1", "O2"},
                     {"R2", "H"},
                     {"P1", "OH"},
                     {"P2", "O"},
                     {"A", 1.9234e14},
                     {"n", 0.0},
                     {"E", 16440.4},
                     {"Reference", "GRI30"},
                     {"Comment", "note"}}),
        reactionRow({{"Reaction", "H + O2 + M <=> HO2 + M"},
                     {"R1", "H"},
                     {"R2", "O2"},
                     {"R3", "M"},
                     {"P1", "HO2"},
                     {"P2", "M"},
                     {"A", 2.8e18},
                     {"n", -0.86},
                     {"E", 0.0},
                     {"S1", "N2"},
                     {"E1", 2.5},
                     {"S2", "H2O"},
                     {"E2", 6.0},
                     {"S3", "CO"},
                     {"E3", 0.125}}),
        reactionRow({{"Reaction", "H + O2 + M <=> HO2 + M"},
                     {"R1", "H"},
                     {"R2", "O2"},
                     {"R3", "M$"},
                     {"P1", "HO2"},
                     {"P2", "M$"},
                     {"Type", "Low Troe"},
                     {"A", 4.65e12},
                     {"n", 0.44},
                     {"E", 0.0},
                     {"AL", 5.75e19},
                     {"nL", -1.4},
                     {"EL", 0.0},
                     {"Ta", 0.5},
                     {"Tb", 1e-30},
                     {"Tc", 1e30},
                     {"S1", "H2O"},
                     {"E1", 10.6},
                     {"S2", "AR"},
                     {"E2", 0.67}}),
        reactionRow({{"Reaction", "H + O2 + N2 <=> HO2 + N2"},
                     {"R1", "H"},
                     {"R2", "O2"},
                     {"R3", "N2$"},
                     {"P1", "HO2"},
                     {"P2", "N2$"},
                     {"Type", "Low"},
                     {"A", 4.65e12},
                     {"n", 0.44},
                     {"E", 0.0},
                     {"AL", 6.37e20},
                     {"nL", -1.72},
                     {"EL", 524.8}}),
        reactionRow({{"Reaction", "CH3 + CH3 + M <=> C2H6 + M"},
                     {"R1", "CH3"},
                     {"R2", "CH3"},
                     {"R3", "M$"},
                     {"P1", "C2H6"},
                     {"P2", "M$"},
                     {"Type", "Low SRI"},
                     {"A", 2.12e16},
                     {"n", -0.97},
                     {"E", 620.0},
                     {"AL", 1.77e50},
                     {"nL", -9.67},
                     {"EL", 6220.0},
                     {"Ta", 0.45},
                     {"Tb", 797.0},
                     {"Tc", 979.0},
                     {"Td", 1.0},
                     {"Te", 1e-4}}),
        reactionRow({{"Reaction", "CH3 + H <=> CH4"},
                     {"R1", "CH3"},
                     {"R2", "H"},
                     {"P1", "CH4"},
                     {"Type", "Rev"},
                     {"A", 1.27e16},
                     {"n", -0.63},
                     {"E", 383.0},
                     {"AL", 2.1e17},
                     {"nL", -0.7},
                     {"EL", 104000.0},
                     {"Reference", "rev"}}),
        // The paste stores a duplicate's comment so; the copy gives it back unchanged.
        reactionRow({{"Reaction", "OH + HO2 <=> H2O + O2"},
                     {"R1", "OH"},
                     {"R2", "HO2"},
                     {"P1", "H2O"},
                     {"P2", "O2"},
                     {"A", 1.45e13},
                     {"n", 0.0},
                     {"E", -500.0},
                     {"Comment", "Duplicate  second channel"}}),
    };
}

// A stored value as the written text gives it back.
QVariant printed(const QVariant &value, const QString &mask) {
    if (value.isNull())
        return value;
    const QString text =
        mask.isEmpty() ? CoefficientFormat::format(value.toDouble()) : Masks::format(value.toDouble(), mask);
    return Masks::toDouble(text);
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
