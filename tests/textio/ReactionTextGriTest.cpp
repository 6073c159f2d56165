// GRI-Mech 3.0 through the reaction text reader: all 325 reactions of grimech30.dat read, stored
// and checked over the THERMO database of thermo30.dat are valid, and hold the file's numbers.

#include "TextioFixture.h"

#include "common/storage/Tables.h"
#include "reactions/ReactionTableCheck.h"
#include "reactions/ReactionValidation.h"
#include "reactions/ThermoSpeciesCache.h"
#include "support/GriReactions.h"
#include "support/TableRows.h"

#include <QMap>

namespace {

// Builds a THERMO database from the pasted GRI thermo text, loads it into the species cache, then
// builds the GRI reactions database and runs the table check over it with that cache. Each stored
// row, taken in Num order, is compared with the file reaction at the same index: validity, rate
// numbers, LOW and TROE parameters, type, third-body efficiencies and comment. A map from the
// file's equation text to its row then drives spot checks of species slots and stored equation
// text. The column helper turns a Reactions column name into its index, or -1 when the name is
// absent.
int column(const char *name) { return int(Tables::ReactionsColumns.indexOf(QLatin1String(name))); }

} // namespace

// Each test fills its own cache, and TearDown closes it before the fixture's own teardown runs.
class ReactionTextGriTest : public TextioFixture {
protected:
    void TearDown() override {
        cache.close();
        TextioFixture::TearDown();
    }
    // Loaded from the test's THERMO database; used by CheckAll and, in failure messages, by
    // CheckRow.
    ThermoSpeciesCache cache;
};

TEST_F(ReactionTextGriTest, EveryGriReactionIsStoredWithTheFilesNumbersAndIsValid) {
    const QString thermo = newDatabase(QStringLiteral("GRI30.mdb"));
    ASSERT_EQ(paste(thermo, gri30Text()).PastedCount, 53);
    ASSERT_EQ(cache.load(thermo), ThermoSpeciesCache::LoadResult::Loaded);

    const QString path = griReactionsDatabase(*program, QStringLiteral("GriMech.mdb"));
    // Starts true, so the assertion below passes only if CheckAll clears it.
    bool failed = true;
    ReactionTableCheck::CheckAll(cache, path, failed);
    ASSERT_FALSE(failed);

    // Ordering by Num pairs row i with file reaction i.
    const QList<QVariantList> rows = rowsOf(path, QStringLiteral("SELECT * FROM [Reactions] ORDER BY Num;"));
    const QList<GriFileReaction> file = griFileReactions();
    ASSERT_EQ(rows.size(), GriReactionCount);
    ASSERT_EQ(file.size(), GriReactionCount);

    QMap<QString, QVariantList> byEquation;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QVariantList &r = rows[i];
        const GriFileReaction &f = file[i];
        const std::string what = std::to_string(i + 1) + " " + f.equation.toStdString();
        // Keyed by the file's equation, which differs from the stored Reaction text: "2O+M<=>O2+M"
        // is stored as "O + O + M <=> O2 + M".
        byEquation.insert(f.equation, r);

        // A nonzero Info fails the check, and the message reruns CheckRow on the row to show its
        // reason.
        EXPECT_EQ(r[column("Info")].toInt(), 0)
            << what << ": "
            << ReactionValidation::CheckRow(cache, ReactionRecord::fromValues(r)).Msg.toStdString();
        EXPECT_EQ(r[column("Enabled")].toInt(), -1) << what;
        EXPECT_FALSE(r[column("Composition")].toString().isEmpty()) << what;
        EXPECT_EQ(r[column("A")].toDouble(), f.A) << what;
        EXPECT_EQ(r[column("n")].toDouble(), f.n) << what;
        EXPECT_EQ(r[column("E")].toDouble(), f.E) << what;

        if (f.low.isEmpty()) {
            EXPECT_TRUE(r[column("AL")].isNull()) << what;
        } else {
            ASSERT_EQ(f.low.size(), 3) << what;
            EXPECT_EQ(r[column("AL")].toDouble(), f.low[0]) << what;
            EXPECT_EQ(r[column("nL")].toDouble(), f.low[1]) << what;
            EXPECT_EQ(r[column("EL")].toDouble(), f.low[2]) << what;
        }
        // "=>" without "<=>" marks an irreversible reaction: "CH2+O2=>OH+H+CO" expects "Irrev".
        // Without LOW a reversible reaction expects an empty Type; LOW alone gives "Low"; LOW with
        // TROE gives "Low Troe".
        const bool irreversible = f.equation.contains("=>") && !f.equation.contains("<=>");
        const QString type = f.low.isEmpty()    ? (irreversible ? "Irrev" : QString())
                             : f.troe.isEmpty() ? "Low"
                                                : "Low Troe";
        EXPECT_EQ(r[column("Type")].toString(), type) << what;
        // Ta..Te are five adjacent columns. A slot past the file's Troe values must be Null, so a
        // three-value TROE leaves Td and Te Null.
        for (int k = 0; k < 5; ++k) {
            const QVariant &t = r[column("Ta") + k];
            if (k < f.troe.size()) {
                EXPECT_EQ(t.toDouble(), f.troe[k]) << what << " T" << k;
            } else if (f.troe.isEmpty() || k >= 3) {
                EXPECT_TRUE(t.isNull()) << what << " T" << k;
            }
        }
        // Third bodies fill ten interleaved pairs S1, E1, S2, E2…, so pair k sits at S1 + 2k and
        // E1 + 2k, and every pair past the file's list must be Null.
        for (int k = 0; k < 10; ++k) {
            const QVariant &name = r[column("S1") + 2 * k], &efficiency = r[column("E1") + 2 * k];
            if (k < f.thirdBodies.size()) {
                EXPECT_EQ(name.toString(), f.thirdBodies[k].first) << what;
                EXPECT_EQ(efficiency.toDouble(), f.thirdBodies[k].second) << what;
            } else {
                EXPECT_TRUE(name.isNull() && efficiency.isNull()) << what << " S" << k + 1;
            }
        }
        // A DUPLICATE reaction's comment carries a trailing space.
        EXPECT_EQ(r[column("Comment")].toString(), f.duplicate ? "Duplicate " : "") << what;
        EXPECT_TRUE(r[column("Reference")].isNull()) << what;
    }

    // The slots and texts of a few reactions of each kind.
    struct Spot {
        QString equation;
        QStringList species; // R1..R3, P1..P6
        QString reaction;
    };
    // Nine adjacent slots from R1 (R1..R3, then P1..P6), with "" for an empty slot. (+M) becomes
    // M$, a doubled species fills two slots, and an irreversible equation is still stored with
    // "<=>".
    const std::vector<Spot> spots = {
        {"2O+M<=>O2+M", {"O", "O", "M", "O2", "M", "", "", "", ""}, "O + O + M <=> O2 + M"},
        {"H+CH2(+M)<=>CH3(+M)", {"H", "CH2", "M$", "CH3", "M$", "", "", "", ""}, "H + CH2 + M$ <=> CH3 + M$"},
        {"2CH3(+M)<=>C2H6(+M)",
         {"CH3", "CH3", "M$", "C2H6", "M$", "", "", "", ""},
         "CH3 + CH3 + M$ <=> C2H6 + M$"},
        {"C2H4(+M)<=>H2+C2H2(+M)",
         {"C2H4", "M$", "", "H2", "C2H2", "M$", "", "", ""},
         "C2H4 + M$ <=> H2 + C2H2 + M$"},
        {"CH2(S)+H2O(+M)<=>CH3OH(+M)",
         {"CH2(S)", "H2O", "M$", "CH3OH", "M$", "", "", "", ""},
         "CH2(S) + H2O + M$ <=> CH3OH + M$"},
        {"H+2O2<=>HO2+O2", {"H", "O2", "O2", "HO2", "O2", "", "", "", ""}, "H + O2 + O2 <=> HO2 + O2"},
        {"CH2+O2=>OH+H+CO", {"CH2", "O2", "", "OH", "H", "CO", "", "", ""}, "CH2 + O2 <=> OH + H + CO"},
        {"CH3+C3H7<=>2C2H5",
         {"CH3", "C3H7", "", "C2H5", "C2H5", "", "", "", ""},
         "CH3 + C3H7 <=> C2H5 + C2H5"},
    };
    for (const Spot &s : spots) {
        ASSERT_TRUE(byEquation.contains(s.equation)) << s.equation.toStdString();
        const QVariantList &r = byEquation[s.equation];
        for (int k = 0; k < 9; ++k)
            EXPECT_EQ(r[column("R1") + k].toString(), s.species[k])
                << s.equation.toStdString() << " slot " << k;
        EXPECT_EQ(r[column("Reaction")].toString(), s.reaction);
    }
    // The low-pressure limit and Troe parameters of the first fall-off reaction of the file.
    const QVariantList &ch3 = byEquation[QStringLiteral("H+CH2(+M)<=>CH3(+M)")];
    // The expected AL, nL and Td values of that reaction.
    EXPECT_EQ(ch3[column("AL")].toDouble(), 1.04e26);
    EXPECT_EQ(ch3[column("nL")].toDouble(), -2.76);
    EXPECT_EQ(ch3[column("Td")].toDouble(), 8552.0);
}
