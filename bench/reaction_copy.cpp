// Times Copy in the reaction window: bench_reaction_copy [reactions] [species]
// Builds a THERMO database of 2,000 valid species and a reaction database of 10,000 balanced
// reactions over them (by default), a third of them Troe fall-off reactions with a LOW line and
// third-body efficiencies, opens the real reaction window offscreen, selects every row and copies
// them to the clipboard as CHEMKIN text (rows read from the view, text written, QVRM01.TMP and the
// clipboard filled), three times.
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

#include <algorithm>
#include <cstdio>

using BenchThermoData::timed;

namespace {

// Every third reaction becomes A + B (+M) <=> A' + B' (+M) with Troe parameters and two
// efficiencies.
void addFallOff(const QString &path, int speciesCount) {
    Connection db(path);
    Transaction t(db);
    const Recordset all = db.query("SELECT Num FROM [Reactions] ORDER BY Num;");
    auto update =
        db.prepare("UPDATE [Reactions] SET R3 = 'M$', P3 = 'M$', Type = 'Low Troe', AL = ?, nL = ?, EL = ?, "
                   "Ta = ?, Tb = ?, Tc = ?, Td = ?, S1 = ?, E1 = ?, S2 = ?, E2 = ? WHERE rowid = ?");
    for (int r = 0; r < all.recordCount(); r += 3)
        update->run({1.2e19 * (1 + 1e-3 * r), -0.97, 620.0 + r, 0.7346, 94.0, 1756.0, 5182.0,
                     BenchReactionData::speciesName(r % speciesCount), 2.0,
                     BenchReactionData::speciesName((r + 7) % speciesCount), 0.7, all.bookmarkAt(r)});
    t.commit();
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    GuardedApplication app(argc, argv);
    Prompt::Script::enable();
    const BenchReactionData::Files files(argc, argv);
    BenchReactionData::build(files.thermoPath, files.path, files.species, files.reactions);
    addFallOff(files.path, files.species);

    MDIForm1 main;
    BenchThermoData::showMainWindow(main, files.thermoPath);

    timed("open the reaction window", [&] {
        Module1::OpenDocument(files.path);
        app.processEvents();
    });
    RDB *window = BenchReactionData::openedWindow(files.path);
    if (!window)
        return 1;
    window->SelectAllRows();
    std::printf("%d rows selected\n", int(window->GridEX1->selectedRowNumbers().size()));

    double best = 1e30;
    for (int run = 1; run <= 3; ++run) {
        QGuiApplication::clipboard()->clear();
        bool nothingCopied = false, largeCopy = false;
        const double ms = timed("copy every row to the clipboard (Edit > Copy)",
                                [&] { window->CopyCL(nothingCopied, largeCopy); });
        best = std::min(best, ms);
        if (nothingCopied) {
            std::printf("nothing was copied: %s\n", qPrintable(Prompt::Script::texts().join(" | ")));
            return 1;
        }
    }
    const QString text = QGuiApplication::clipboard()->text();
    std::printf("%lld characters, %lld lines on the clipboard\n", static_cast<long long>(text.size()),
                static_cast<long long>(text.count(QLatin1Char('\n'))));
    BenchTargets::report("reaction_copy", best / 1000);
    window->MustSave = false;
    return 0;
}
