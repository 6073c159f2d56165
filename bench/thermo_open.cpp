// Times the work the THERMO window does on a large database: bench_thermo_open [species]
// Builds a copy of EmptyThermo.mdb holding that many valid species (20,000 by default) with
// scattered numbers and no Info yet, then times loading the window's recordset, renumbering, the
// validation scan with its write-back, and the saved copy and the close.
#include "common/Connection.h"
#include "common/ProgramFolder.h"
#include "common/Transaction.h"
#include "common/TrmRecord.h"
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

namespace {

TrmRecord species(int i, int count) {
    TrmRecord r;
    r.SelT = 0;
    r.Num = int((qint64(i) * 7919) % count) * 2 + 1; // distinct, scattered, with gaps
    r.Species = QStringLiteral("S%1").arg(i, 5, 10, QLatin1Char('0'));
    r.TDB = 0;
    r.St = QStringLiteral("G");
    r.N1 = double(1 + i % 3);
    r.N2 = double(i % 5);
    r.N3 = double(i % 2);
    const double upper[7] = {3.28, 1.48e-3, -7.58e-7, 2.09e-10, -2.17e-14, -1.09e3, 5.45};
    const double lower[7] = {3.78, -2.99e-3, 9.85e-6, -9.68e-9, 3.24e-12, -1.06e3, 3.66};
    for (int k = 0; k < 7; ++k) {
        r.coefficient(k + 1) = upper[k] * (1 + 1e-6 * i);
        r.coefficient(k + 8) = lower[k];
    }
    r.A15 = 0.0;
    r.Tmin = 300.0;
    r.Tmax = 5000.0;
    r.Tbound = 1000.0;
    r.Tmp = QString();
    r.Reference = QStringLiteral("BENCH");
    r.Comment = QStringLiteral("generated species %1").arg(i);
    r.UPaste = 0;
    return r;
}

// Wall time and the process's CPU time: on a busy machine the CPU time is the steadier figure.
double timed(const char *what, const std::function<void()> &work) {
    QElapsedTimer timer;
    const std::clock_t cpuStart = std::clock();
    timer.start();
    work();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    const double cpuMs = 1000.0 * double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    std::printf("%-46s %9.1f ms wall %9.1f ms CPU\n", what, ms, cpuMs);
    return ms;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 20000;
    QTemporaryDir dir;
    ProgramFolder::setOverride(QStringLiteral(QUORVEL_PROGRAM_DIR));
    const QString path = dir.path() + "/bench.mdb";
    try {
        if (!QFile::copy(ThermoDatabase::templatePath(), path))
            throw std::runtime_error("cannot copy the template");
        QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
        timed("generating the species", [&] {
            Connection db(path);
            Transaction t(db);
            db.execute("UPDATE [Elements] SET Element = ?, AW = ? WHERE Num = ?", {"O", 15.9994, 1});
            db.execute("UPDATE [Elements] SET Element = ?, AW = ? WHERE Num = ?", {"H", 1.00794, 2});
            db.execute("UPDATE [Elements] SET Element = ?, AW = ? WHERE Num = ?", {"C", 12.011, 3});
            Recordset rs = db.query("SELECT * FROM [Trm];");
            for (int i = 0; i < count; ++i)
                rs.addNew(species(i, count).toValues());
            rs.updateBatch();
            t.commit();
        });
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
