#pragma once
// GRI-Mech 3.0 as the workbench writes it for the solver: pasted into a THERMO and a reaction
// database, checked, selected whole, loaded into the solver tables and written as a solver file.

#include "solver/SolverTables.h"
#include "reactions/MechanismSelection.h"
#include "reactions/ReactionTableCheck.h"
#include "reactions/ThermoSpeciesCache.h"
#include "solver/SolverFile.h"
#include "support/GriReactions.h"
#include "support/GriThermo.h"
#include "support/TempProgram.h"

#include <QDateTime>
#include <gtest/gtest.h>

// Writes the file to path, giving back the two databases it was written from; call it under
// ASSERT_NO_FATAL_FAILURE, as a failed check stops only this function.
inline void writeGriSolverFile(TempProgram &program, const QString &path, QString &thermo, QString &database) {
    thermo = griThermoWithCation(program, QStringLiteral("GRI30.mdb"));
    database = griReactionsDatabase(program, QStringLiteral("gri30.mdb"));
    {
        ThermoSpeciesCache cache;
        ASSERT_EQ(cache.load(thermo), ThermoSpeciesCache::LoadResult::Loaded);
        bool failed = false;
        ReactionTableCheck::CheckAll(cache, database, failed);
        ASSERT_FALSE(failed);
    }
    MechanismSelection::select(database, QStringLiteral(" * FROM [Reactions] ORDER BY Num;"), thermo);
    SOL_Module::clearSolverTables();
    SOL_Module::loadSolverSpecies(thermo);
    SOL_Module::loadSolverReactions(database);
    SOL_Module::writeSolverFile(path, thermo, database, QDateTime::currentDateTime());
}
