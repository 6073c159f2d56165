// Times reading and writing a 5 MB rich-text file: bench_rtf_open [megabytes]
#include "documents/RtfReader.h"
#include "documents/RtfWriter.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextDocument>

#include <cstdio>
#include <ctime>

namespace {

QByteArray generate(qsizetype bytes) {
    QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Calibri;}{\\f1\\fswiss Arial;}}\r\n"
        "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
        "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n";
    int line = 0;
    while (rtf.size() < bytes) {
        rtf += "\\pard\\sa200\\sl276\\slmult1";
        rtf += (line % 3 == 0) ? "\\qc" : (line % 3 == 1 ? "\\qr" : "\\ql");
        rtf += "\\f0\\fs22 Reaction " + QByteArray::number(line) + ": H + O2 \\b => \\b0 OH + O, ";
        rtf += "{\\i k = 1.2E+17} \\cf1 caf\\'e9 \\u8364? \\u937?\\cf0\\f1\\fs28\\ul  underlined\\ulnone";
        rtf += "{\\*\\unknown skipped}\\tab{\\field{\\*\\fldinst HYPERLINK}{\\fldrslt link}}\\par\r\n";
        ++line;
    }
    return rtf + "}\r\n";
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const double megabytes = argc > 1 ? QByteArray(argv[1]).toDouble() : 5.0;
    const QByteArray rtf = generate(qsizetype(megabytes * 1024 * 1024));

    QTextDocument doc;
    QElapsedTimer timer;
    const std::clock_t cpuStart = std::clock();
    timer.start();
    if (!RtfReader::read(rtf, &doc)) {
        std::fprintf(stderr, "not read\n");
        return 1;
    }
    const qint64 readMs = timer.elapsed();
    const double readCpuMs = double(std::clock() - cpuStart) * 1000.0 / CLOCKS_PER_SEC;

    timer.restart();
    const QByteArray written = RtfWriter::write(&doc);
    const qint64 writeMs = timer.elapsed();

    QTextDocument again;
    timer.restart();
    RtfReader::read(written, &again);
    const qint64 rereadMs = timer.elapsed();

    std::printf("input %.2f MB, %d paragraphs, %d characters\n", rtf.size() / 1048576.0, doc.blockCount(),
                doc.characterCount());
    std::printf("read   %lld ms (processor %.0f ms)\nwrite  %lld ms (%.2f MB)\nreread %lld ms\n",
                static_cast<long long>(readMs), readCpuMs, static_cast<long long>(writeMs),
                written.size() / 1048576.0, static_cast<long long>(rereadMs));
    return 0;
}
