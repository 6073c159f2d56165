#pragma once
// A large THERMO database for the benchmarks: a copy of the built EmptyThermo.mdb holding
// `count` valid species with scattered numbers and no Info yet, a timer that prints wall and
// CPU time (on a busy machine the CPU time is the steadier figure), and the main window the
// window benchmarks open their windows in.

#include "common/storage/Connection.h"
#include "common/state/Globals.h"
#include "common/storage/Transaction.h"
#include "common/storage/TrmRecord.h"
#include "shell/MDIForm1.h"
#include "thermo/SpeciesValidation.h"
#include "thermo/ThermoDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <ctime>
#include <functional>
#include <stdexcept>

namespace BenchThermoData {

inline TrmRecord species(int i, int count) {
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

inline double timed(const char *what, const std::function<void()> &work) {
    QElapsedTimer timer;
    const std::clock_t cpuStart = std::clock();
    timer.start();
    work();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    const double cpuMs = 1000.0 * double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    std::printf("%-52s %9.1f ms wall %9.1f ms CPU\n", what, ms, cpuMs);
    return ms;
}

// Copies the template to path and fills it; elements O, H, C in the first slots.
inline void build(const QString &path, int count) {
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
}

// The main window as the start-up leaves it, shown at 1280 x 900, with the THERMO
// database at thermoPath.
inline void showMainWindow(MDIForm1 &main, const QString &thermoPath) {
    bool failed = false;
    main.OptionOpen(failed);
    Module1::InitForbiddenSymbols();
    main.resize(1280, 900);
    main.show();
    QCoreApplication::processEvents();
    Globals::ThermoPath = thermoPath;
}

} // namespace BenchThermoData
