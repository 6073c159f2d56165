// Times the paste of CHEMKIN reaction text into a reaction window: bench_reaction_paste [reactions]
// [species]. Builds a THERMO database of 2,000 valid species and an empty reaction database (by
// default), generates the text of 10,000 balanced reactions over the species, a third of them
// fall-off reactions with LOW, TROE and third-body efficiency lines, puts it on the clipboard and
// pastes it with Edit > Paste in the real reaction window offscreen: reading, checking every
// reaction, storing, and showing the pasted rows selected.
#include "BenchTargets.h"
#include "BenchReactionData.h"

#include "common/widgets/GridEX.h"
#include "common/state/GuardedApplication.h"
#include "common/widgets/Prompt.h"
#include "reactions/window/RDB.h"
#include "shell/DocumentOpening.h"
#include "shell/MDIForm1.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>

#include <cstdio>

using BenchReactionData::speciesName;
using BenchThermoData::timed;

namespace {

// Reaction k: two species and their partners thirty places on, which balance them; every third
// one a fall-off reaction with its low-pressure limit, Troe form and three efficiencies.
QString mechanismText(int reactions, int species) {
    QString text;
    text.reserve(reactions * 110);
    for (int k = 0; k < reactions; ++k) {
        const int a = int((qint64(k) * 7919) % species);
        const int b = int((qint64(k) * 104729 + 13) % species);
        const QString pa = speciesName(BenchReactionData::partner(a, species));
        const QString pb = speciesName(BenchReactionData::partner(b, species));
        const QString rate =
            QStringLiteral("%1 %2 %3").arg(1.0e13 * (1 + 1e-4 * k), 0, 'g', 8).arg(0.5).arg(1000 + k);
        if (k % 3 == 0) {
            text += speciesName(a) + "+" + speciesName(b) + "(+M)<=>" + pa + "+" + pb + "(+M)   " + rate +
                    QStringLiteral("\n   LOW/ 1.0E+16 0.0 500.0/\n   TROE/ 0.5 100.0 1000.0 5000.0/\n") +
                    speciesName((k * 31) % species) + "/2.0/ " + speciesName((k * 37 + 1) % species) +
                    "/1.5/ " + speciesName((k * 41 + 2) % species) + "/0.5/\n";
        } else {
            text += speciesName(a) + "+" + speciesName(b) + "<=>" + pa + "+" + pb + "   " + rate +
                    " ! bench " + QString::number(k % 97) + "\n";
        }
    }
    return text;
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    GuardedApplication app(argc, argv);
    Prompt::Script::enable();
    const BenchReactionData::Files files(argc, argv);
    BenchReactionData::buildEmpty(files.thermoPath, files.path, files.species);

    MDIForm1 main;
    BenchThermoData::showMainWindow(main, files.thermoPath);
    Module1::OpenDocument(files.path);
    RDB *window = BenchReactionData::openedWindow(files.path);
    if (!window)
        return 1;
    app.processEvents();

    QString text;
    timed("generating the text", [&] { text = mechanismText(files.reactions, files.species); });
    std::printf("%d reactions, %lld characters\n", files.reactions, qlonglong(text.size()));
    QGuiApplication::clipboard()->setText(text);

    const double pasted = timed("paste (read, check, store, show selected)", [&] {
        window->item(QStringLiteral("RDB_PASTE"))->trigger();
        // The selection of the pasted rows waits for the menu check's timer; it is run here.
        window->Timer4->stop();
        window->MenuTotControl();
        window->grab();
        app.processEvents();
    });
    int invalid = 0, stored = 0;
    {
        Connection db(files.path);
        stored = db.query("SELECT count(*) FROM [Reactions]").valueAt(0, 0).toInt();
        invalid = db.query("SELECT count(*) FROM [Reactions] WHERE Info < 0").valueAt(0, 0).toInt();
    }
    std::printf("%d rows stored, %d invalid, %d in the view, %lld selected; messages: %s\n", stored, invalid,
                window->GridEX1->rowCount(), qlonglong(window->GridEX1->selectedRowNumbers().size()),
                qPrintable(Prompt::Script::texts().join(" | ")));
    BenchTargets::report("reaction_paste", pasted / 1000);
    return 0;
}
