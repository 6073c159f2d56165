// The marks that choose a solver file's mechanism: the valid reactions of the window's view and
// the valid species they name, in both databases.

#include "SolverFixture.h"

#include "common/storage/Recordset.h"
#include "reactions/MechanismSelection.h"
#include "support/TableRows.h"

#include <QRegularExpression>

namespace {

class MechanismSelectionTest : public SolverFixture {
protected:
    void SetUp() override {
        SolverFixture::SetUp();
        thermo = thermoDatabase(QStringLiteral("THERMO.mdb"), {{"H", "H"},
                                                               {"H2", "H2"},
                                                               {"O", "O"},
                                                               {"O2", "O2", "G", 300, 5000, 1000, 31.9988},
                                                               {"O2", "O2", "G", 300, 5000, 1000, 32.5},
                                                               {"OH", "HO", "G", 300, 5000, 1000, 17, {}, -1},
                                                               {"OH", "HO"},
                                                               {"AR", "AR"},
                                                               {"N2", "N2"},
                                                               {"CO", "CO"},
                                                               {"CO2", "CO2"}});
        reactions = reactionDatabase(
            QStringLiteral("view.mdb"),
            {{{"H", "O2"}, {"O", "OH"}},
             {{"O", "O", "M"}, {"O2", "M"}, {{"S1", "AR"}, {"E1", 0.7}, {"S2", "CO"}, {"E2", 1.9}}},
             {{"H", "O2", "N2$"}, {"HO2", "N2$"}, {{"Type", "Low"}, {"S1", "CO2"}, {"E1", 2.0}}},
             {{"H2", "M"}, {"H", "H", "M"}, {{"Info", -1}}},
             {{"H2", "O"}, {"H", "OH"}, {{"Tmp", 0}}}});
    }

    QString marks(const QString &path, const QString &sql) const {
        QStringList values;
        for (const QVariantList &row : rowsOf(path, sql))
            values << row.value(0).toString() + "=" + row.value(1).toString();
        return values.join(' ');
    }
    QString reactionMarks() const {
        return marks(reactions, QStringLiteral("SELECT Num, Red FROM [Reactions] ORDER BY Num;"));
    }
    // The marks by species name in Num order; the two valid O2 rows, of which either may come first
    // in name order, as one entry holding the number of their marks.
    QString speciesMarks() const {
        QString all = marks(thermo, QStringLiteral("SELECT Species, TDB FROM [Trm] ORDER BY Num;"));
        const QString o2 =
            QString::number(Connection(thermo)
                                .query("SELECT * FROM [Trm] WHERE Species = ? AND TDB = 1;", {"O2"})
                                .recordCount());
        return all.replace(QRegularExpression("O2=\\d O2=\\d"), "O2=" + o2);
    }

    QString thermo, reactions;
};

// A filtered view marks its valid rows only; the species are those its reactions name, third
// bodies only of reactions with "M" (a specific collider's list is not read), each name once:
// of two valid O2 rows one is marked, of the invalid and the valid OH the valid one.
TEST_F(MechanismSelectionTest, FilteredViewMarksItsValidReactionsAndTheirSpecies) {
    MechanismSelection::select(reactions, QStringLiteral(" * FROM [Reactions] WHERE Tmp = 1 ORDER BY Num;"),
                               thermo);
    EXPECT_EQ(reactionMarks(), "1=1 2=1 3=1 4=0 5=0");
    EXPECT_EQ(speciesMarks(), "H=1 H2=0 O=1 O2=1 OH=0 OH=1 AR=1 N2=1 CO=1 CO2=0");

    Connection db(reactions);
    EXPECT_EQ(MechanismSelection::speciesNames(
                  db.query(QStringLiteral("SELECT * FROM [Reactions] WHERE Red = 1;"))),
              QStringList({"H", "O2", "O", "OH", "AR", "CO", "N2", "HO2"}));
}

// The view of all reactions adds the valid row outside the filter; a view without valid rows
// clears every mark, so no earlier mechanism lingers in either database.
TEST_F(MechanismSelectionTest, EveryViewReplacesTheEarlierMarks) {
    MechanismSelection::select(reactions, QStringLiteral(" * FROM [Reactions] ORDER BY Num;"), thermo);
    EXPECT_EQ(reactionMarks(), "1=1 2=1 3=1 4=0 5=1");
    EXPECT_EQ(speciesMarks(), "H=1 H2=1 O=1 O2=1 OH=0 OH=1 AR=1 N2=1 CO=1 CO2=0");

    MechanismSelection::select(reactions, QStringLiteral(" * FROM [Reactions] WHERE Info < 0 ORDER BY Num;"),
                               thermo);
    EXPECT_EQ(reactionMarks(), "1=0 2=0 3=0 4=0 5=0");
    EXPECT_EQ(speciesMarks(), "H=0 H2=0 O=0 O2=0 OH=0 OH=0 AR=0 N2=0 CO=0 CO2=0");
}

} // namespace
