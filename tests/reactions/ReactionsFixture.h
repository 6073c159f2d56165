#pragma once
// A program folder whose THERMO database at ThermoPath holds the species of GRI-Mech 3.0 (elements
// O, H, C, N, AR), pasted from thermo30.dat as a user would, plus the cation HCO+ made from the
// HCO record; and the reaction window's species cache over it.

#include "support/TempProgram.h"

#include "reactions/ThermoSpeciesCache.h"

#include <QString>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>

class ReactionsFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A copy of the empty THERMO template named name, with the GRI-Mech elements in slots 1..5.
    QString emptyThermo(const QString &name);
    // The GRI-Mech THERMO database described above, made once per test.
    QString gri30Thermo();
    // One field of the first Trm row named species.
    QVariant trmField(const QString &db, const QString &species, const QString &field);

    std::unique_ptr<TempProgram> program;
};
