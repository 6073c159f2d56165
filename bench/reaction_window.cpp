// Times the reaction window on a large mechanism: bench_reaction_window [reactions] [species]
// Builds a THERMO database of 2,000 valid species and a reaction database of 10,000 balanced
// reactions over them (by default), then opens the real reaction window offscreen as File > Open
// does (species cache, check of every row with its texts written, first paint) and filters the
// view by one species.
#include "BenchTargets.h"
#include "BenchReactionData.h"

#include "common/state/GuardedApplication.h"
#include "common/widgets/Prompt.h"
#include "reactions/ReactionFilter.h"
#include "reactions/window/RDB.h"
#include "shell/DocumentOpening.h"
#include "shell/MDIForm1.h"

#include <cstdio>

using BenchThermoData::timed;

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    GuardedApplication app(argc, argv);
    Prompt::Script::enable();
    const BenchReactionData::Files files(argc, argv);
    BenchReactionData::build(files.thermoPath, files.path, files.species, files.reactions);

    MDIForm1 main;
    BenchThermoData::showMainWindow(main, files.thermoPath);

    const double open = timed("open the reaction window (cache, check, texts, paint)", [&] {
        Module1::OpenDocument(files.path);
        if (RDB *window = RDB::findOpen(files.path))
            window->grab();
        app.processEvents();
    });
    RDB *window = BenchReactionData::openedWindow(files.path);
    if (!window)
        return 1;
    ReactionGrid &grid = window->reactionGrid();
    int invalid = 0;
    {
        Connection db(files.path);
        invalid = db.query("SELECT count(*) FROM [Reactions] WHERE Info < 0").valueAt(0, 0).toInt();
    }
    std::printf("%d reactions in the view, %d invalid, first %s\n", grid.rowCount(), invalid,
                qPrintable(grid.value(1, ReactionFields::Reaction).toString()));

    const QString name = BenchReactionData::speciesName(7);
    const double filter = timed("filter by species (reactant S00007)", [&] {
        bool markFailed = false;
        ReactionFilter::MarkReactionsBySpecies(files.path, name, QStringLiteral("*"), QStringLiteral("*"),
                                               QStringLiteral("*"), QStringLiteral("And"), markFailed);
        window->SelSpReac();
        window->grab();
        app.processEvents();
    });
    std::printf("%d reactions in the filtered view\n", grid.rowCount());
    BenchTargets::report("reaction_window.open", open / 1000);
    BenchTargets::report("reaction_window.filter", filter / 1000);
    return 0;
}
