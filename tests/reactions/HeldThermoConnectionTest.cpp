// A reaction window keeps its connection to the THERMO database, with bookmarks into Trm, open for
// its whole life, while the THERMO window closes without saving, replaces the database with its
// saved copy or rebuilds it at close.

#include "ReactionsFixture.h"

#include "common/storage/Connection.h"
#include "support/TableRows.h"
#include "thermo/ThermoDatabase.h"

#include <QFile>
#include <functional>

namespace {

// "rowid Species" of every Trm row, in rowid order.
QStringList rowidsAndNames(const QString &path) {
    QStringList rows;
    for (const QVariantList &row :
         rowsOf(path, QStringLiteral("SELECT rowid, Species FROM [Trm] ORDER BY rowid;")))
        rows.append(row.value(0).toString() + " " + row.value(1).toString());
    return rows;
}

} // namespace

using HeldThermoConnection = ReactionsFixture;

// The species cache still reads its species through its bookmarks afterwards, and a write through
// its connection lands in the database file; every row of the last save keeps its rowid.
TEST_F(HeldThermoConnection, SpeciesCacheKeepsItsRowsAcrossCopyBackAndRebuild) {
    struct Case {
        const char *name;
        std::function<void(const ThermoDatabase &)> run;
        bool savedRowsBack; // the rows of the last save come back
    };
    const std::vector<Case> cases = {
        {"close without saving",
         [](const ThermoDatabase &thermo) {
             const ThermoDatabase::CloseResult closed = thermo.close(true);
             EXPECT_TRUE(closed.succeeded())
                 << closed.copyBackError.toStdString() << closed.rebuildError.toStdString();
         },
         true},
        {"replace with saved copy", [](const ThermoDatabase &thermo) { thermo.replaceWithSavedCopy(); },
         true},
        {"rebuild", [](const ThermoDatabase &thermo) { thermo.rebuild(); }, false},
    };
    const QString gri = gri30Thermo();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = program->file(QString::fromLatin1(c.name).replace(' ', '_') + ".mdb");
        ASSERT_TRUE(QFile::copy(gri, path));
        // Gaps in the rowids before the save: rows written afresh would not get those of the save.
        Connection(path).execute(QStringLiteral("DELETE * FROM [Trm] WHERE Species = ? OR Species = ?"),
                                 {"H", "CH2"});
        const ThermoDatabase thermo(path);
        thermo.refreshSavedCopy(); // the THERMO window opens
        const QStringList atSave = rowidsAndNames(path);

        ThermoSpeciesCache cache; // a reaction window opens
        ASSERT_EQ(cache.load(path), ThermoSpeciesCache::LoadResult::Loaded);
        ASSERT_EQ(cache.ThermoSpCount, 52);
        std::vector<ThermoSpeciesCache::Species> species;
        for (int i = 0; i < cache.ThermoSpCount; ++i)
            species.push_back(cache.species(i));
        // The THERMO window adds a species after the save.
        Connection(path).execute(QStringLiteral("INSERT INTO [Trm] (Num, Species, Info) VALUES (?, ?, ?)"),
                                 {99, "NEW<", -1});
        const QStringList edited = rowidsAndNames(path);
        ASSERT_EQ(edited.size(), atSave.size() + 1);

        c.run(thermo);
        EXPECT_EQ(rowidsAndNames(path), c.savedRowsBack ? atSave : edited);

        cache.ThermoRst.requery();
        const int fieldSpecies = cache.ThermoRst.fieldIndex(QStringLiteral("Species"));
        for (int i = 0; i < cache.ThermoSpCount; ++i) {
            SCOPED_TRACE(cache.ThermoSpNames[i].toStdString());
            const int row = cache.ThermoRst.rowOfBookmark(cache.ThermoSpBookmarks[std::size_t(i)]);
            ASSERT_GE(row, 0);
            EXPECT_EQ(cache.ThermoRst.valueAt(row, fieldSpecies).toString(), cache.ThermoSpNames[i]);
            const ThermoSpeciesCache::Species now = cache.species(i);
            EXPECT_EQ(now.MolFormula, species[std::size_t(i)].MolFormula);
            EXPECT_EQ(now.counts, species[std::size_t(i)].counts);
        }

        const int ch4 = cache.indexOf(QStringLiteral("CH4"));
        ASSERT_GE(ch4, 0);
        ASSERT_EQ(trmField(path, QStringLiteral("CH4"), QStringLiteral("Pol")).toInt(), 0);
        ASSERT_TRUE(cache.ThermoRst.moveToBookmark(cache.ThermoSpBookmarks[std::size_t(ch4)]));
        cache.ThermoRst.setValue(QStringLiteral("Pol"), -1);
        EXPECT_EQ(trmField(path, QStringLiteral("CH4"), QStringLiteral("Pol")).toInt(), -1);
        cache.close();
    }
}
