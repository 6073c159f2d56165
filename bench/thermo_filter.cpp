// The name filter of the THERMO window over a generated database of 20,000 species: marking
// every row and reading the filtered view back. The filter must take under 0.2 s.

#include "BenchTargets.h"
#include "common/storage/Connection.h"
#include "common/storage/Transaction.h"
#include "search/ThermoFilter.h"
#include "search/ThermoViews.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath("Bench.mdb");
    if (!QFile::copy(QStringLiteral(QUORVEL_PROGRAM_DIR "/AssistFiles/EmptyThermo.mdb"), path)) {
        std::fprintf(stderr, "EmptyThermo.mdb not found: build the program folder first\n");
        return 2;
    }
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);

    const int speciesCount = 20000;
    {
        Connection connection(path);
        Transaction transaction(connection);
        const char *stems[] = {"CH", "C2H", "HO", "NO", "CO", "H2", "N2H", "OCH"};
        for (int i = 0; i < speciesCount; ++i) {
            const QString name =
                QString::fromLatin1(stems[i % 8]) + QString::number(i % 9) + "X" + QString::number(i);
            connection.execute("INSERT INTO [Trm] (Num, Species, Reference, N1, N3, Tmp, Info) "
                               "VALUES (?, ?, 'GRI30', ?, ?, '0', 0);",
                               {i + 1, name.left(16), 1 + i % 4, i % 3});
        }
        transaction.commit();
    }

    // Each round filters with a pattern other than the last, so that flags change every time; the
    // best of the rounds is the figure (the machine's other work only ever adds to it).
    const QStringList patterns = {QStringLiteral("C?H#*"), QStringLiteral("[!C-H]*"), QStringLiteral("*X1#")};
    double seconds = 1e9, markSeconds = 1e9;
    ThermoFilter::Result result;
    int viewRows = 0;
    for (int round = 0; round < 6; ++round) {
        const QString &pattern = patterns[round % patterns.size()];
        QElapsedTimer timer;
        timer.start();
        result = ThermoFilter::markByName(path, pattern);
        const double marked = timer.nsecsElapsed() / 1e9;
        Connection view(path);
        const Recordset rows = view.query("SELECT " + ThermoViews::FilterTail);
        const double total = timer.nsecsElapsed() / 1e9;
        viewRows = rows.recordCount();
        std::printf("  '%s': kept %d of %d, view %d rows, %.3f s (marking %.3f s)\n", qPrintable(pattern),
                    result.kept, result.rowCount, viewRows, total, marked);
        seconds = qMin(seconds, total);
        markSeconds = qMin(markSeconds, marked);
    }
    std::printf("thermo_filter: name filter over %d species: best %.3f s (marking %.3f s)\n", speciesCount, seconds,
                markSeconds);
    return BenchTargets::report("thermo_filter", seconds) ? 0 : 1;
}
