// Runs every benchmark built beside it (build/bench/bench_*) with its default arguments, one after
// the other, and prints one table of the targets they report (BenchTargets.h): work, target,
// measured, met. bench_all [name filter]: only the benchmarks whose name holds the filter.
// A benchmark that reports no target or fails is listed below the table.
#include "BenchTargets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <cstdio>
#include <vector>

namespace {

struct Row {
    QString work;
    double target = 0, measured = 0;
    bool met = false;
};

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QString filter = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const QFileInfo self(QCoreApplication::applicationFilePath());
    const QFileInfoList benches =
        self.dir().entryInfoList({QStringLiteral("bench_*")}, QDir::Files | QDir::Executable, QDir::Name);
    const QRegularExpression line(
        QStringLiteral(R"(^target: (\S+) ([0-9.eE+-]+) s, measured ([0-9.eE+-]+) s, (met|missed)$)"));
    std::vector<Row> rows;
    QStringList notes;
    int failed = 0;
    for (const QFileInfo &bench : benches) {
        if (bench.fileName() == self.fileName() || !bench.fileName().contains(filter))
            continue;
        std::printf("running %s ...\n", qPrintable(bench.fileName()));
        std::fflush(stdout);
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(bench.absoluteFilePath(), {});
        process.waitForFinished(-1);
        const QStringList output = QString::fromLocal8Bit(process.readAllStandardOutput()).split(QLatin1Char('\n'));
        int reported = 0;
        for (const QString &text : output) {
            const QRegularExpressionMatch match = line.match(text.trimmed());
            if (!match.hasMatch())
                continue;
            rows.push_back({match.captured(1), match.captured(2).toDouble(), match.captured(3).toDouble(),
                            match.captured(4) == QLatin1String("met")});
            ++reported;
        }
        // A benchmark may end with exit code 1 for a missed target it reported; without a report it failed.
        if (process.exitStatus() != QProcess::NormalExit || (process.exitCode() != 0 && reported == 0)) {
            notes << QStringLiteral("%1 failed (exit code %2)").arg(bench.fileName()).arg(process.exitCode());
            ++failed;
        } else if (reported == 0)
            notes << QStringLiteral("%1 reports no target").arg(bench.fileName());
    }
    std::printf("\n%-24s %-58s %10s %10s  %s\n", "work", "what", "target s", "measured s", "met");
    int missed = 0;
    for (const Row &row : rows) {
        const char *about = "";
        for (const BenchTargets::Target &t : BenchTargets::Table)
            if (row.work == QLatin1String(t.work))
                about = t.about;
        std::printf("%-24s %-58s %10.4g %10.4g  %s\n", qPrintable(row.work), about, row.target, row.measured,
                    row.met ? "yes" : "NO");
        missed += row.met ? 0 : 1;
    }
    for (const QString &note : notes)
        std::printf("%s\n", qPrintable(note));
    std::printf("%zu targets, %d missed\n", rows.size(), missed);
    return missed == 0 && failed == 0 ? 0 : 1;
}
