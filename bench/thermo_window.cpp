// Times the THERMO window on a large database: bench_thermo_window [species]
// Builds a copy of EmptyThermo.mdb holding that many valid species (20,000 by default) with
// scattered numbers, then opens the real THERMO window on it offscreen (load with the validation
// scan, renumbering and the first paint) and runs a name filter over it.
#include "common/Connection.h"
#include "common/Globals.h"
#include "common/GuardedApplication.h"
#include "common/ProgramFolder.h"
#include "common/Prompt.h"
#include "common/Transaction.h"
#include "common/TrmRecord.h"
#include "search/ThermoFilter.h"
#include "search/ThermoViews.h"
#include "shell/MDIForm1.h"
#include "shell/ThermoConnection.h"
#include "thermo/Module1.h"
#include "thermo/TDB.h"
#include "thermo/ThermoDatabase.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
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
    r.Reference = QStringLiteral("BENCH");
    r.Comment = QStringLiteral("generated species %1").arg(i);
    r.UPaste = 0;
    return r;
}

double timed(const char *what, const std::function<void()> &work) {
    QElapsedTimer timer;
    timer.start();
    work();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    std::printf("%-52s %9.1f ms\n", what, ms);
    return ms;
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    GuardedApplication app(argc, argv);
    Prompt::Script::enable();
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 20000;
    QTemporaryDir dir;
    ProgramFolder::setOverride(QStringLiteral(QUORVEL_PROGRAM_DIR));
    const QString path = dir.path() + "/bench.mdb";
    if (!QFile::copy(ThermoDatabase::templatePath(), path)) {
        std::fprintf(stderr, "cannot copy the template\n");
        return 1;
    }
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

    MDIForm1 main;
    bool failed = false;
    main.OptionOpen(failed);
    Module1::InitForbiddenSymbols();
    main.resize(1280, 900);
    main.show();
    app.processEvents();
    Globals::ThermoPath = path;

    const double open = timed("open the THERMO window (load, scan, renumber, paint)", [&] {
        ThermoConnection::OpenThermoWindow(path);
        TDB::instance()->grab();
        app.processEvents();
    });
    TDB *window = TDB::instance();
    std::printf("%d species in the view, first %s\n", window ? window->gridRowCount() : 0,
                window ? qPrintable(window->gridValue(1, 3).toString()) : "-");

    const double filter = timed("filter by name S1*", [&] {
        window->SelectSpecies(QStringLiteral("S1*"));
        window->grab();
        app.processEvents();
    });
    std::printf("%d species in the filtered view\n", window->gridRowCount());
    // Its two halves: marking the rows through the filter's own connection, and the window's
    // re-query of its view with the first paint.
    timed("  marking the rows (Tmp) for S1*", [&] { ThermoFilter::markByName(path, QStringLiteral("S1*")); });
    timed("  re-query of the filtered view and paint", [&] {
        window->reopenRecordset(ThermoViews::FilterTail);
        window->grab();
        app.processEvents();
    });
    std::printf("targets: open under 1000 ms (%s), filter under 200 ms (%s)\n",
                open < 1000 ? "met" : "missed", filter < 200 ? "met" : "missed");

    window->MustSave = false;
    window->unloadWindow();
    return 0;
}
