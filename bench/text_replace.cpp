// Times Replace All over a 5 MB plain text with about 76,000 matches in the text document window,
// then Undo and Redo of it, each of which may take no longer than the Replace All itself:
// bench_text_replace [megabytes]
#include "BenchMainWindow.h"
#include "BenchTargets.h"
#include "common/widgets/Prompt.h"
#include "documents/RES_ShowFile.h"
#include "shell/DocumentOpening.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Prompt::Script::enable();
    const double megabytes = argc > 1 ? QByteArray(argv[1]).toDouble() : 5.0;

    QTemporaryDir dir;
    const auto main = BenchMainWindow::show(dir.path());

    // One "OH" in a line of about 69 bytes: 5 MB hold about 76,000 of them.
    QByteArray text;
    const qsizetype bytes = qsizetype(megabytes * 1024 * 1024);
    text.reserve(bytes + 100);
    for (int line = 0; text.size() < bytes; ++line)
        text += "   " + QByteArray::number(line) + "  H + O2 <=> OH + O     3.547E+15  -0.406  1.6599E+04      \r\n";
    const QString path = dir.path() + QStringLiteral("/big.txt");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    file.close();

    Module1::OpenDocument(path);
    RES_ShowFile *window = RES_ShowFile::active();
    if (!window) {
        std::fprintf(stderr, "not opened\n");
        return 1;
    }
    QElapsedTimer timer;
    timer.start();
    window->Replace_ALL(QStringLiteral("OH"), QStringLiteral("HO2"), 0);
    const qint64 ms = timer.elapsed();
    const QStringList said = Prompt::Script::texts();
    std::printf("%.1f MB, Replace All %lld ms: %s\n", double(text.size()) / (1024.0 * 1024.0),
                static_cast<long long>(ms), said.value(0).toUtf8().constData());
    BenchTargets::report("text_replace", double(ms) / 1000);

    // The user turns to Undo once the step has been recorded.
    auto *undoTimer = window->findChild<QTimer *>(QStringLiteral("UndoTimer_RichTextBox1"));
    QElapsedTimer waited;
    waited.start();
    while (undoTimer && undoTimer->isActive() && waited.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const QString replaced = window->RichTextBox1->toPlainText();
    timer.restart();
    window->Rich_Undo();
    const qint64 undoMs = timer.elapsed();
    const bool undone = !window->RichTextBox1->toPlainText().contains(QLatin1String("HO2"));
    timer.restart();
    window->Rich_Redo();
    const qint64 redoMs = timer.elapsed();
    const bool redone = window->RichTextBox1->toPlainText() == replaced;
    std::printf("Undo %lld ms (%s), Redo %lld ms (%s); Replace All %lld ms\n", static_cast<long long>(undoMs),
                undone ? "text back" : "TEXT NOT BACK", static_cast<long long>(redoMs),
                redone ? "replacements back" : "REPLACEMENTS NOT BACK", static_cast<long long>(ms));
    // Each against the fixed limit, and against the Replace All it takes back.
    BenchTargets::report("text_replace.undo", double(undoMs) / 1000);
    BenchTargets::report("text_replace.redo", double(redoMs) / 1000);
    std::printf("Undo %s the Replace All, Redo %s\n", undoMs <= ms ? "no longer than" : "LONGER THAN",
                redoMs <= ms ? "no longer than" : "LONGER THAN");
    window->ResMustSave = false;
    window->unloadWindow();
    return 0;
}
