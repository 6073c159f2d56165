// Times the work the THERMO window does on a large database: bench_thermo_open [species]
// Builds a copy of EmptyThermo.mdb holding that many valid species (20,000 by default) with
// scattered numbers and no Info yet, then times loading the window's recordset, renumbering, the
// validation scan with its write-back, and the saved copy and the close.
#include "BenchThermoData.h"
#include "common/storage/Connection.h"
#include "TempProgram.h"
#include "common/storage/Transaction.h"
#include "common/storage/TrmRecord.h"
#include "thermo/SpeciesScan.h"
#include "thermo/ThermoDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>
#include <exception>
#include <functional>

using BenchThermoData::timed;

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 20000;
    QTemporaryDir dir;
    const TempProgram program; // a private copy of the program folder
    const QString path = dir.path() + "/bench.mdb";
    try {
        BenchThermoData::build(path, count);
        std::printf("%d species, %.1f MB\n", count, double(QFile(path).size()) / 1e6);

        const ThermoDatabase db(path);
        int rows = 0;
        timed("saved copy refreshed", [&] { db.refreshSavedCopy(); });
        timed("window's recordset loaded (ORDER BY Num)",
              [&] { rows = db.openView().recordset.recordCount(); });
        timed("renumbered", [&] { db.renumber(); });
        std::vector<TrmRecord> records;
        timed("all rows loaded as records", [&] {
            for (const ThermoDatabase::StoredRow &row : db.loadRows(QStringLiteral("SELECT * FROM [Trm];")))
                records.push_back(row.record);
        });
        timed("scan in memory", [&] { SpeciesScan::scan(records); });
        int written = 0;
        timed("validation scan, every row written back", [&] { written = db.scanAndWrite(); });
        const int invalid =
            db.openView(QStringLiteral(" * FROM [Trm] WHERE Info < 0;")).recordset.recordCount();
        std::printf("  rows %d, Info/Pol written %d, invalid species %d\n", rows, written, invalid);
        timed("validation scan, nothing to write", [&] { written = db.scanAndWrite(); });
        timed("renumbered again (nothing to change)", [&] { db.renumber(); });
        timed("close without saving (copy-back, rebuild)", [&] {
            const ThermoDatabase::CloseResult result = db.close(true);
            if (!result.succeeded())
                throw std::runtime_error((result.copyBackError + result.rebuildError).toStdString());
        });
    } catch (const std::exception &e) {
        std::fprintf(stderr, "failed: %s\n", e.what());
        return 1;
    }
    return 0;
}
