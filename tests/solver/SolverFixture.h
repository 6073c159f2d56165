#pragma once
// A private program folder with THERMO and reaction databases made row by row, the physical
// constants of a fresh OPTIONS.txt, and the solver tables emptied around every test.

#include "common/storage/Connection.h"
#include "common/state/Globals.h"
#include "common/storage/Recordset.h"
#include "common/storage/Tables.h"
#include "common/storage/TrmRecord.h"
#include "solver/SolverTables.h"
#include "support/StoredReactions.h"
#include "support/TempProgram.h"

#include <QFile>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>

struct TestSpecies {
    QString name;
    QString formula;
    QVariant phase = QVariant(); // St; Null when not given
    double Tmin = 300, Tmax = 5000, Tbound = 1000;
    double MW = 1;
    std::array<double, 14> a{};
    int info = 0;
};

// A reaction row: the species of each side in slot order, the other fields by name.
using TestReaction = StoredReaction;

class SolverFixture : public ::testing::Test {
protected:
    void SetUp() override {
        program = std::make_unique<TempProgram>();
        Globals::RGasCal = 1.987204;
        Globals::AvogadroNumber = 6.02214076E+23;
        Globals::BoltzmannCgs = 1.380649E-16;
        Globals::AtmCgs = 1013250;
        SOL_Module::SolverSpeciesTable.clear();
        SOL_Module::SolverSpeciesCount = 0;
        SOL_Module::SolverReactionLines.clear();
        SOL_Module::SolverReactionLineCount = 0;
    }

    void TearDown() override {
        Globals::ThermoPath.clear();
        SOL_Module::SolverSpeciesTable.clear();
        SOL_Module::SolverReactionLines.clear();
        program.reset();
    }

    static int reactionField(const char *name) { return reactionColumn(name); }

    // A THERMO database holding the species, numbered in order.
    QString thermoDatabase(const QString &name, const QList<TestSpecies> &species) const {
        const QString path = templateCopy(*program, QStringLiteral("EmptyThermo.mdb"), name);
        Connection db(path);
        Recordset rows = db.query(QStringLiteral("SELECT * FROM [Trm];"));
        int num = 1;
        for (const TestSpecies &s : species) {
            TrmRecord record;
            record.Num = num++;
            record.Species = s.name;
            record.TDB = 0;
            record.MolFormula = s.formula;
            for (int k = 1; k <= 14; ++k)
                record.coefficient(k) = s.a[std::size_t(k - 1)];
            record.coefficient(15) = 0.0;
            record.MW = s.MW;
            if (!s.phase.isNull())
                record.St = s.phase.toString();
            record.Tmin = s.Tmin;
            record.Tmax = s.Tmax;
            record.Tbound = s.Tbound;
            record.Info = s.info;
            rows.addNew(record.toValues());
        }
        rows.updateBatch();
        return path;
    }

    // A reaction database holding the reactions, numbered 1, 2, ... in order; valid (Info 0)
    // unless a field says otherwise.
    QString reactionDatabase(const QString &name, const QList<TestReaction> &reactions) const {
        return storedReactionsDatabase(*program, name, reactions, {{"Tmp", 1}});
    }

    std::unique_ptr<TempProgram> program;
};
