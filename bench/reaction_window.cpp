// Times the reaction window on a large mechanism: bench_reaction_window [reactions] [species]
// Builds a THERMO database of 2,000 valid species and a reaction database of 10,000 balanced
// reactions over them (by default), then opens the real reaction window offscreen as File > Open
// does (species cache, check of every row with its texts written, first paint) and filters the
// view by one species.
#include "BenchReactionData.h"

#include "common/Globals.h"
#include "common/GuardedApplication.h"
#include "common/ProgramFolder.h"
#include "common/Prompt.h"
#include "reactions/ReactionFilter.h"
#include "reactions/window/RDB.h"
#include "shell/DocumentOpening.h"
#include "shell/MDIForm1.h"
#include "thermo/SpeciesValidation.h"

#include <QTemporaryDir>

#include <cstdio>

using BenchThermoData::timed;

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    GuardedApplication app(argc, argv);
    Prompt::Script::enable();
    const int reactions = argc > 1 ? QByteArray(argv[1]).toInt() : 10000;
    const int species = argc > 2 ? QByteArray(argv[2]).toInt() : 2000;
    QTemporaryDir dir;
    ProgramFolder::setOverride(QStringLiteral(QUORVEL_PROGRAM_DIR));
    const QString thermoPath = dir.path() + "/thermo.mdb";
    const QString path = dir.path() + "/mechanism.mdb";
    BenchReactionData::build(thermoPath, path, species, reactions);

    MDIForm1 main;
    bool failed = false;
    main.OptionOpen(failed);
    Module1::InitForbiddenSymbols();
    main.resize(1280, 900);
    main.show();
    app.processEvents();
    Globals::ThermoPath = thermoPath;

    const double open = timed("open the reaction window (cache, check, texts, paint)", [&] {
        Module1::OpenDocument(path);
        if (RDB *window = RDB::findOpen(path))
            window->grab();
        app.processEvents();
    });
    RDB *window = RDB::findOpen(path);
    if (!window) {
        std::printf("the window did not open: %s\n", qPrintable(Prompt::Script::texts().join(" | ")));
        return 1;
    }
    ReactionGrid &grid = window->reactionGrid();
    int invalid = 0;
    {
        Connection db(path);
        invalid = db.query("SELECT count(*) FROM [Reactions] WHERE Info < 0").valueAt(0, 0).toInt();
    }
    std::printf("%d reactions in the view, %d invalid, first %s\n", grid.rowCount(), invalid,
                qPrintable(grid.value(1, ReactionFields::Reaction).toString()));

    const QString name = BenchReactionData::speciesName(7);
    const double filter = timed("filter by species (reactant S00007)", [&] {
        bool markFailed = false;
        ReactionFilter::MarkReactionsBySpecies(path, name, QStringLiteral("*"), QStringLiteral("*"),
                                               QStringLiteral("*"), QStringLiteral("And"), markFailed);
        window->SelSpReac();
        window->grab();
        app.processEvents();
    });
    std::printf("%d reactions in the filtered view\n", grid.rowCount());
    std::printf("targets: open under 1000 ms (%s), filter under 200 ms (%s)\n", open < 1000 ? "met" : "missed",
                filter < 200 ? "met" : "missed");
    return 0;
}
