// Times the reading of reaction text made of very long lines: bench_reaction_long_lines. Lines of
// 100 KB and 250 KB written as published files never are (runs of " + ", "(+M)" and blanks) are
// refused for their length; texts of lines just under the limit are read. The time per character
// should not grow with the length of a line.
#include "BenchThermoData.h"

#include "textio/ReactionTextReader.h"

#include <QCoreApplication>
#include <cstdio>

using BenchThermoData::timed;

namespace {

// A reaction line of about `length` characters: species joined by " + " and "(+M)" pieces, then
// three numbers.
QString longLine(qsizetype length) {
    QString line = QStringLiteral("H2");
    for (int k = 0; line.size() < length; ++k)
        line += k % 3 == 0 ? QStringLiteral(" (+M) ") : QStringLiteral("  +  O2");
    return line + QStringLiteral(" = H2O 1E13 0 0");
}

void readAll(const QString &text, const char *what) {
    std::size_t refused = 0, blocks = 0;
    timed(what, [&] {
        const ReactionTextReader::ClipText clip = ReactionTextReader::readText(text);
        for (const ReactionTextReader::Block &block : ReactionTextReader::parse(clip.lines, {})) {
            ++blocks;
            if (!block.error.isEmpty()) {
                ++refused;
                (void)block.reportText();
            }
        }
    });
    std::printf("  %zu blocks, %zu refused, %lld characters\n", blocks, refused, qlonglong(text.size()));
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    for (qsizetype size : {100000, 250000, 1000000})
        readAll(longLine(size) + QStringLiteral("\n"),
                QStringLiteral("one line of %1 KB").arg(size / 1000).toLatin1().constData());
    const qsizetype underLimit = ReactionTextReader::MaxLineLength - 20;
    for (int lines : {100, 400}) {
        QString text;
        for (int k = 0; k < lines; ++k)
            text += longLine(underLimit) + QStringLiteral("\n");
        readAll(text, QStringLiteral("%1 lines just under the limit").arg(lines).toLatin1().constData());
    }
    return 0;
}
