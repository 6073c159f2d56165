// Times the THERMO window on a large database: bench_thermo_window [species]
// Builds a copy of EmptyThermo.mdb holding that many valid species (20,000 by default) with
// scattered numbers, then opens the real THERMO window on it offscreen (load with the validation
// scan, renumbering and the first paint) and runs a name filter over it.
#include "BenchTargets.h"
#include "BenchThermoData.h"
#include "common/storage/Connection.h"
#include "common/state/GuardedApplication.h"
#include "TempProgram.h"
#include "common/widgets/Prompt.h"
#include "common/storage/Transaction.h"
#include "common/storage/TrmRecord.h"
#include "search/ThermoFilter.h"
#include "search/ThermoViews.h"
#include "shell/MDIForm1.h"
#include "shell/ThermoConnection.h"
#include "thermo/window/TDB.h"
#include "thermo/ThermoDatabase.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

using BenchThermoData::timed;

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    GuardedApplication app(argc, argv);
    Prompt::Script::enable();
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 20000;
    QTemporaryDir dir;
    const TempProgram program; // a private copy of the program folder
    const QString path = dir.path() + "/bench.mdb";
    BenchThermoData::build(path, count);

    MDIForm1 main;
    BenchThermoData::showMainWindow(main, path);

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
    BenchTargets::report("thermo_window.open", open / 1000);
    BenchTargets::report("thermo_window.filter", filter / 1000);

    window->MustSave = false;
    window->unloadWindow();
    return 0;
}
