// GRI-Mech 3.0 written as a solver file and read back by the file's own layout: every species with
// its NASA coefficients, every reaction with its species numbers, codes and numbers, each equal to
// the stored value, digit for digit (the LOW E 13065 of reaction 312 too, which four digits round).

#include "GriSolverFile.h"
#include "SolverFileReader.h"
#include "SolverFixture.h"

#include "common/text/Masks.h"
#include "solver/SolverFile.h"
#include "support/TableRows.h"

#include <QHash>
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>

namespace {

// A null database value reads as an empty QString, so an empty slot and a null one compare alike
// in the name and slot checks below.
QString text(const QVariant &value) { return value.isNull() ? QString() : value.toString(); }

class GriSolverFileTest : public SolverFixture {};

TEST_F(GriSolverFileTest, EveryReactionSpeciesAndCoefficientReadsBackAsStored) {
    const QString path = program->file(QStringLiteral("gri30.sol"));
    QString thermo, database;
    // writeGriSolverFile stops only itself on a failed check, so ASSERT_NO_FATAL_FAILURE ends the
    // test here rather than reading a file that was never written.
    ASSERT_NO_FATAL_FAILURE(writeGriSolverFile(*program, path, thermo, database));
    const SolverFileContents file = SolverFileReading::read(TempProgram::readAll(path));
    // The header values at indexes 10 and 11 are checked against the 53 species and 325 reactions
    // asserted below.
    EXPECT_EQ(file.values[10], "53");
    EXPECT_EQ(file.values[11], "325");

    // Species: the 53 of GRI-Mech (not the cation, which no reaction names), in name order. The
    // coefficients of thermo30.dat carry nine digits, so they come back exactly as stored.
    ASSERT_EQ(file.species.size(), 53u);
    // Each Trm row is keyed by its column 2, the name the file's species are looked up by.
    QHash<QString, TrmRecord> records;
    for (const QVariantList &values : rowsOf(thermo, "SELECT * FROM [Trm];"))
        records.insert(values[2].toString(), TrmRecord::fromValues(values));
    QHash<QString, int> numbers;
    QStringList names;
    // Species must be numbered 1, 2, 3… in file order (the third one has number 3), so names[n -
    // 1] is species number n when the reaction codes are decoded below.
    for (const FileSpecies &s : file.species) {
        names << s.name;
        numbers.insert(s.name, s.number);
        EXPECT_EQ(s.number, int(names.size()));
        ASSERT_TRUE(records.contains(s.name)) << s.name.toStdString();
        const TrmRecord &r = records[s.name];
        EXPECT_EQ(s.formula, *r.MolFormula);
        EXPECT_EQ(s.phase, 0);
        EXPECT_EQ(s.Tmin, *r.Tmin);
        EXPECT_EQ(s.Tmax, *r.Tmax);
        EXPECT_EQ(s.Tbound, *r.Tbound);
        EXPECT_EQ(s.fraction, 0);
        EXPECT_EQ(s.MW, *r.MW) << s.name.toStdString();
        // Coefficients 1 to 14 sit in a[0] to a[13], compared with exact equality.
        for (int k = 1; k <= 14; ++k)
            EXPECT_EQ(s.a[std::size_t(k - 1)], *r.coefficient(k)) << s.name.toStdString() << " A" << k;
    }
    // Comparing the names with a sorted copy of themselves shows that the file lists them in name
    // order.
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(names, sorted);
    EXPECT_FALSE(names.contains("HCO+"));

    // Reactions in Num order.
    const QList<QVariantList> rows = rowsOf(database, "SELECT * FROM [Reactions] ORDER BY Num;");
    // The file's reactions and the Num-ordered rows are paired by index, so the counts must agree
    // before the loop indexes both.
    ASSERT_EQ(file.reactions.size(), 325u);
    int troeThree = 0, troeFour = 0, lindemann = 0, withEfficiencies = 0, tie = 0, irreversibleCount = 0;
    for (int i = 0; i < 325; ++i) {
        const FileReaction &reaction = file.reactions[std::size_t(i)];
        const QVariantList &row = rows[i];
        // field reads a column by its name; where labels each failure with the 1-based position
        // and the stored equation.
        const auto field = [&](const char *name) { return row.value(reactionField(name)); };
        const std::string where =
            "reaction " + std::to_string(i + 1) + " " + text(field("Reaction")).toStdString();
        EXPECT_EQ(reaction.position, i + 1) << where;
        // The sixteen reactions the file writes "=>" are irreversible: "=>" and the flag 0.
        const bool irreversible = text(field("Type")) == "Irrev";
        irreversibleCount += irreversible ? 1 : 0;
        EXPECT_EQ(reaction.equation,
                  irreversible ? text(field("Reaction")).replace("<=>", "=>") : text(field("Reaction")))
            << where;

        // Species numbers name the slots' species, in slot order; "M" and "(+M)" name none.
        bool hasM = false;
        QStringList reactants, products;
        // The nine slots run from R1 in consecutive columns: k 0 to 2 are reactants, 3 to 8
        // products. "M" or "M$" in a reactant slot marks a third body and is left out of the
        // species lists.
        for (int k = 0; k < 9; ++k) {
            const QString name = text(row.value(reactionField("R1") + k));
            if (name.toUpper() == "M" || name.toUpper() == "M$")
                hasM = hasM || k < 3;
            else if (!name.isEmpty())
                (k < 3 ? reactants : products) << name;
        }
        QStringList fileReactants, fileProducts;
        // A code of 0 is an empty slot; any other code is a species number. code[9] and code[10]
        // must count the named reactants and products.
        for (int k = 0; k < 9; ++k)
            if (const int number = reaction.code[std::size_t(k)])
                (k < 3 ? fileReactants : fileProducts) << names.value(number - 1);
        EXPECT_EQ(fileReactants, reactants) << where;
        EXPECT_EQ(fileProducts, products) << where;
        EXPECT_EQ(reaction.code[9], reactants.size()) << where;
        EXPECT_EQ(reaction.code[10], products.size()) << where;

        QStringList colliders;
        QList<double> efficiencies;
        // The ten collider pairs interleave: name j is at S1 + 2(j - 1), its efficiency at E1 +
        // 2(j - 1). A pair counts only with both values present.
        for (int j = 1; j <= 10; ++j) {
            const QString name = text(row.value(reactionField("S1") + 2 * (j - 1)));
            const QVariant efficiency = row.value(reactionField("E1") + 2 * (j - 1));
            if (!name.isEmpty() && !efficiency.isNull()) {
                colliders << name;
                efficiencies << efficiency.toDouble();
            }
        }
        const QString type = text(field("Type"));
        const bool low = type.startsWith("Low");
        // code[11] is 0 without a third body, 1 with one but no efficiencies, and 2 with them.
        // code[12] counts the colliders, code[13] flags a Low form, and code[15] is 1 for
        // reversible reactions.
        EXPECT_EQ(reaction.code[11], hasM ? (colliders.isEmpty() ? 1 : 2) : 0) << where;
        EXPECT_EQ(reaction.code[12], hasM ? colliders.size() : 0) << where;
        EXPECT_EQ(reaction.code[13], low ? 1 : 0) << where;
        EXPECT_EQ(reaction.code[15], irreversible ? 0 : 1) << where;

        EXPECT_EQ(reaction.A, field("A").toDouble()) << where;
        EXPECT_EQ(reaction.n, field("n").toDouble()) << where;
        EXPECT_EQ(reaction.E, field("E").toDouble()) << where;
        if (low) {
            EXPECT_EQ(reaction.extraTag, "Low") << where;
            EXPECT_EQ(reaction.AL, field("AL").toDouble()) << where;
            EXPECT_EQ(reaction.nL, field("nL").toDouble()) << where;
            EXPECT_EQ(reaction.EL, field("EL").toDouble()) << where;
            // tie counts the reactions whose EL is 13065; the final text search checks how that
            // value is written.
            tie += field("EL").toDouble() == 13065 ? 1 : 0;
        }
        if (type == "Low Troe") {
            // A null Td means a three-parameter Troe form. code[14] must then be 3, and 1 with
            // four parameters, which are read from the consecutive columns starting at Ta.
            const bool four = !field("Td").isNull();
            EXPECT_EQ(reaction.code[14], four ? 1 : 3) << where;
            EXPECT_EQ(reaction.fallOffTag, "Troe") << where;
            ASSERT_EQ(reaction.fallOff.size(), four ? 4u : 3u) << where;
            for (std::size_t k = 0; k < reaction.fallOff.size(); ++k)
                EXPECT_EQ(reaction.fallOff[k], row.value(reactionField("Ta") + int(k)).toDouble())
                    << where << " parameter " << k;
            ++(four ? troeFour : troeThree);
        } else {
            // Every other reaction's type is "Low", "Irrev" or empty, with code[14] 0.
            EXPECT_EQ(type, low ? "Low" : irreversible ? "Irrev" : "") << where;
            EXPECT_EQ(reaction.code[14], 0) << where;
            lindemann += low ? 1 : 0;
        }
        if (hasM && !colliders.isEmpty()) {
            ++withEfficiencies;
            QStringList shown;
            for (const QString &name : colliders)
                shown << (name.size() > 7 ? name.left(6) + ">" : name);
            EXPECT_EQ(reaction.colliderNames.simplified(), shown.join(' ')) << where;
            for (int k = 0; k < 10; ++k) {
                const bool used = k < colliders.size();
                // In an unused slot the number is 0, names.value(-1) gives an empty string, and
                // the efficiency must be 0.
                EXPECT_EQ(names.value(reaction.colliderNumbers[std::size_t(k)] - 1),
                          used ? colliders[k] : QString())
                    << where;
                EXPECT_EQ(reaction.efficiencies[std::size_t(k)],
                          used ? efficiencies[k] : 0.0)
                    << where;
            }
        }
    }
    // The file holds every kind GRI-Mech has (its Troe forms all have four parameters), and the
    // value four digits would round, with all five.
    EXPECT_EQ(troeFour, 26);
    // GRI-Mech's known mix is 26 four-parameter Troe reactions, no three-parameter ones, 3
    // Lindemann and 16 irreversible.
    EXPECT_EQ(troeThree, 0);
    EXPECT_EQ(lindemann, 3);
    EXPECT_GT(withEfficiencies, 0);
    EXPECT_EQ(tie, 1);
    EXPECT_EQ(irreversibleCount, 16);
    // The raw text must hold the Low line with EL written as 1.3065E+04, in its fixed columns and
    // with a CRLF ending.
    EXPECT_TRUE(
        TempProgram::readAll(path).contains(" Low  2.710E+74      -16.820        1.3065E+04     \r\n"));
}

} // namespace
