// Times opening and saving a 20 MB plain-text file and a 5 MB rich-text file in the text document
// window, and opening and saving a plain text whose one line of 1 MB holds no blank:
// bench_text_open [plain megabytes] [rtf megabytes] [long line megabytes]
#include "BenchMainWindow.h"
#include "BenchTargets.h"
#include "common/widgets/Prompt.h"
#include "documents/RES_ShowFile.h"
#include "documents/clsUndo.h"
#include "shell/DocumentOpening.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextCursor>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

void waitUntil(const std::function<bool()> &done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

QByteArray plainText(qsizetype bytes) {
    QByteArray text;
    text.reserve(bytes + 100);
    int line = 0;
    while (text.size() < bytes)
        text +=
            "   " + QByteArray::number(line++) + "  H + O2 <=> OH + O     3.547E+15  -0.406  1.6599E+04\r\n";
    return text;
}

QByteArray richText(qsizetype bytes) {
    QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Calibri;}{\\f1\\fswiss Arial;}}\r\n"
        "{\\colortbl ;\\red255\\green0\\blue0;}\r\n";
    int line = 0;
    while (rtf.size() < bytes) {
        rtf += "\\pard\\f0\\fs22 Reaction " + QByteArray::number(line++) +
               ": H + O2 \\b => \\b0 OH + O, {\\i k = 1.2E+17} \\cf1 caf\\'e9\\cf0\\f1\\fs28\\ul  "
               "note\\ulnone\\par\r\n";
    }
    return rtf + "}\r\n";
}

// One line of digits and letters without a blank, as a data dump or an encoded picture is written.
QByteArray longLine(qsizetype bytes) {
    QByteArray line;
    line.reserve(bytes + 2);
    while (line.size() < bytes)
        line += "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ+/";
    line.truncate(bytes);
    return line + "\r\n";
}

// Opens path in a text window and prints the milliseconds until the window is shown and active,
// and the milliseconds of the first undo snapshot that follows; with saveWork, then times a Save of
// the text after one letter typed at its start.
void timeOpen(const char *label, const char *work, const QString &path, qsizetype size,
              const char *saveWork = nullptr) {
    QElapsedTimer timer;
    timer.start();
    Module1::OpenDocument(path);
    const qint64 openMs = timer.elapsed();
    RES_ShowFile *window = RES_ShowFile::active();
    if (!window) {
        std::fprintf(stderr, "%s: not opened\n", label);
        return;
    }
    auto *undoTimer = window->findChild<QTimer *>(QStringLiteral("UndoTimer_RichTextBox1"));
    timer.restart();
    waitUntil([undoTimer] { return !undoTimer->isActive(); }, 60000);
    const qint64 snapshotMs = timer.elapsed();
    std::printf("%-10s %6.1f MB  open %5lld ms  first undo snapshot %5lld ms  chars %d\n", label,
                double(size) / (1024.0 * 1024.0), static_cast<long long>(openMs), static_cast<long long>(snapshotMs),
                window->RichTextBox1->document()->characterCount());
    BenchTargets::report(work, double(openMs) / 1000);
    if (saveWork) {
        window->RichTextBox1->textCursor().insertText(QStringLiteral("X"));
        timer.restart();
        bool cancelled = true;
        window->SVTXT(cancelled);
        const qint64 saveMs = timer.elapsed();
        std::printf("%-10s %6.1f MB  save %5lld ms%s\n", label, double(QFileInfo(path).size()) / (1024.0 * 1024.0),
                    static_cast<long long>(saveMs), cancelled ? "  (cancelled)" : "");
        BenchTargets::report(saveWork, double(saveMs) / 1000);
    }
    window->ResMustSave = false;
    window->unloadWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Prompt::Script::enable();
    const double plainMb = argc > 1 ? QByteArray(argv[1]).toDouble() : 20.0;
    const double rtfMb = argc > 2 ? QByteArray(argv[2]).toDouble() : 5.0;
    const double lineMb = argc > 3 ? QByteArray(argv[3]).toDouble() : 1.0;

    QTemporaryDir dir;
    const auto main = BenchMainWindow::show(dir.path());

    const QByteArray plain = plainText(qsizetype(plainMb * 1024 * 1024));
    const QByteArray rtf = richText(qsizetype(rtfMb * 1024 * 1024));
    const QString plainPath = dir.path() + QStringLiteral("/big.txt");
    const QString rtfPath = dir.path() + QStringLiteral("/big.rtf");
    const QByteArray line = longLine(qsizetype(lineMb * 1024 * 1024));
    const QString linePath = dir.path() + QStringLiteral("/line.txt");
    for (const auto &[path, bytes] :
         {std::pair{plainPath, plain}, std::pair{rtfPath, rtf}, std::pair{linePath, line}}) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
    timeOpen("plain text", "text_open.plain", plainPath, plain.size(), "text_open.plain_save");
    timeOpen("rich text", "text_open.rich", rtfPath, rtf.size(), "text_open.rich_save");
    timeOpen("long line", "text_open.long_line", linePath, line.size(), "text_open.long_line_save");
    return 0;
}
