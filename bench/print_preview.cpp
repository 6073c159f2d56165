// Times the print preview of a 5 MB rich-text document: bench_print_preview [megabytes]
// (until its first page is painted), then the layout of the rest and the time to page to the last page.
#include "BenchTargets.h"
#include "common/state/Globals.h"
#include "documents/PrintReports.h"
#include "documents/RtfReader.h"

#include <QApplication>
#include <QAction>
#include <QElapsedTimer>
#include <QTextDocument>

#include <cstdio>

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const double megabytes = argc > 1 ? QByteArray(argv[1]).toDouble() : 5.0;
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Calibri;}}\r\n";
    for (int line = 0; rtf.size() < qsizetype(megabytes * 1024 * 1024); ++line)
        rtf += "\\pard\\f0\\fs22 Reaction " + QByteArray::number(line) + ": H + O2 \\b => \\b0 OH + O, k = 1.2E+17\\par\r\n";
    rtf += "}";
    QTextDocument doc;
    RtfReader::read(rtf, &doc);
    const QString text = doc.toPlainText();

    Globals::PageSetUp = {0.5f, 0.5f, 1.0f, 1.0f, 9.0f, 1.0f};
    Globals::PageHeadTxt = QStringLiteral("Quorvel bench");
    Globals::PageNumShow = 1;
    QElapsedTimer timer;
    timer.start();
    ReportPreview *preview =
        ReportPreview::showReport(std::make_unique<PrintReports::TextReport>(PrintReports::Kind::Portrait, text), false);
    // The shown window paints its first page on the first pass of the event loop.
    if (preview)
        preview->repaint();
    QCoreApplication::processEvents();
    const qint64 ms = timer.elapsed();
    timer.restart();
    QAction *last = preview ? preview->findChild<QAction *>(QStringLiteral("LastPage")) : nullptr;
    if (last)
        last->trigger();
    if (preview)
        preview->repaint();
    const qint64 lastMs = timer.elapsed();
    std::printf("input %.2f MB, %lld characters of text, %d pages\nfirst page shown after %lld ms, "
                "last page after a further %lld ms\n",
                rtf.size() / 1048576.0, static_cast<long long>(text.size()), preview ? preview->pageCount() : 0,
                static_cast<long long>(ms), static_cast<long long>(lastMs));
    BenchTargets::report("print_preview", double(ms) / 1000);
    return 0;
}
