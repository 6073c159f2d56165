#include "GriSpecies.h"

#include "functions/NasaPolynomial.h"
#include "functions/SpeciesFunctions.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

using Status = NasaPolynomial::Status;

constexpr double WorkbenchFloor = 100;

void expectRelative(double actual, double expected, double tolerance, const char *what) {
    EXPECT_LE(std::abs(actual - expected), tolerance * std::abs(expected))
        << what << ": " << actual << " against " << expected;
}

// Cp/R, H/RT and S/R from the file's decimal coefficients, worked out with 40-digit arithmetic
// outside the program, term by term as written in NasaPolynomial.h. 1000 K is the common temperature
// of these records, evaluated with the lower range; "1000+" is the next double above it, which takes
// the upper range (its values are those of the upper coefficients at 1000 K to well below 1e-10).
// H2O lower range at 300 K, for example:
//   Cp/R = 4.19864056 - 2.03643410e-3*300 + 6.52040211e-6*300^2 - 5.48797062e-9*300^3
//          + 1.77197817e-12*300^4 = 4.040724336337
TEST(NasaPolynomial, GriSpeciesAgreeWithTheirCoefficientsInBothRanges) {
    const double above1000 = std::nextafter(1000.0, 2000.0);
    struct Case {
        const char *species;
        double T, CpR, HRT, SR;
    } cases[] = {
        {"H2O", 300, 4.040724336337, -96.9244746887496, 22.735784620672948},
        {"H2O", 1000, 4.96661612, -25.957432841, 27.991587242388516},
        {"H2O", above1000, 4.9666161242, -25.957432906243333, 27.991587215989659},
        {"H2O", 2500, 6.591588430625, -6.8360597825520833, 33.293267185227449},
        {"O2", 300, 3.534572525267, 0.021792861068566667, 24.695529263909137},
        {"O2", 2500, 4.6793885478125, 3.7708505288229167, 33.354385395167038},
        {"OH", 1000, 3.69161769, 7.2482896408333333, 26.426909452360646},
        {"OH", above1000, 3.691617696, 7.2482896459533333, 26.426909483941262},
        {"CH4", 1000, 8.85405023, -4.3236041, 29.861079446444932},
        {"CH4", above1000, 8.854050225, -4.3236041501666667, 29.861079440559288},
        {"CH4", 2500, 12.852906354375, 5.0643633438958333, 39.960258268725963},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.species) + " at " + std::to_string(c.T));
        const NasaPolynomial::Values v = GriSpecies::polynomial(c.species).evaluate(c.T, WorkbenchFloor);
        ASSERT_EQ(v.status, Status::Evaluated);
        expectRelative(v.CpR, c.CpR, 1e-10, "Cp/R");
        expectRelative(v.HRT, c.HRT, 1e-10, "H/RT");
        expectRelative(v.SR, c.SR, 1e-10, "S/R");
    }
}

// Standard enthalpies of formation and entropies at 298.15 K of the JANAF and CODATA tables
// (H2O -241.826 kJ/mol, 188.835 J/(K mol), Cp 33.590; O2 0, 205.152, 29.376; H 217.998, 114.717,
// 20.786; O 249.173, 161.059, 21.911) against the fits, in the THERMO window's SI units.
TEST(NasaPolynomial, StandardStateValuesMatchTheTables) {
    struct Case {
        const char *species;
        double H, S, Cp;
    } cases[] = {
        {"H2O", -241.826, 188.835, 33.590},
        {"O2", 0.0, 205.152, 29.376},
        {"H", 217.998, 114.717, 20.786},
        {"O", 249.173, 161.059, 21.911},
    };
    const FunctionConstants constants; // R = 8.314462618 J/(K mol)
    for (const Case &c : cases) {
        SCOPED_TRACE(c.species);
        const SpeciesFunctions::Table table = SpeciesFunctions::compute(GriSpecies::polynomial(c.species),
                                                                        c.species, {298.15}, true, constants);
        EXPECT_NEAR(table.H[0], c.H, 0.01);   // kJ/mol
        EXPECT_NEAR(table.S[0], c.S, 0.01);   // J/(K mol)
        EXPECT_NEAR(table.Cp[0], c.Cp, 0.01); // J/(K mol)
    }
}

// The two fits of each record meet at the common temperature; a switch at the wrong place or with
// the wrong coefficient set shows as a jump far beyond the fits' own mismatch (below 1e-7).
TEST(NasaPolynomial, FunctionsAreContinuousAcrossTheCommonTemperature) {
    for (const char *name : {"H2O", "O2", "H", "O", "OH", "CH4", "CH3"}) {
        SCOPED_TRACE(name);
        const NasaPolynomial p = GriSpecies::polynomial(name);
        const NasaPolynomial::Values below = p.evaluate(std::nextafter(p.Tbound, 0.0), WorkbenchFloor);
        const NasaPolynomial::Values at = p.evaluate(p.Tbound, WorkbenchFloor);
        const NasaPolynomial::Values above = p.evaluate(std::nextafter(p.Tbound, 1e4), WorkbenchFloor);
        for (const NasaPolynomial::Values *v : {&below, &at, &above})
            ASSERT_TRUE(v->ok());
        expectRelative(above.CpR, below.CpR, 1e-7, "Cp/R");
        expectRelative(above.HRT, below.HRT, 1e-7, "H/RT");
        expectRelative(above.SR, below.SR, 1e-7, "S/R");
        // At the common temperature itself the lower fit answers.
        expectRelative(at.CpR, below.CpR, 1e-14, "Cp/R at Tbound");
    }
}

// Which range answers, and when none does: the floor, absent ranges (all seven coefficients zero;
// seven that merely add up to zero are a range), no fallback to the other range, no upper limit.
TEST(NasaPolynomial, RangeRules) {
    NasaPolynomial upperOnly; // a1 = 2.5: Cp/R = H/RT = 2.5, S/R = 2.5 ln T
    upperOnly.a[0] = 2.5;
    upperOnly.Tbound = 1000;
    NasaPolynomial lowerOnly;
    lowerOnly.a[7] = 3.5;
    lowerOnly.Tbound = 1000;
    NasaPolynomial cancelling = lowerOnly; // upper range 1, -1, 0...: Cp/R = 1 - T
    cancelling.a[0] = 1;
    cancelling.a[1] = -1;
    const NasaPolynomial h2o = GriSpecies::polynomial("H2O");
    const double nan = std::numeric_limits<double>::quiet_NaN();

    struct Case {
        const char *what;
        const NasaPolynomial &p;
        double T, floor;
        Status status;
        double CpR, HRT, SR;
    } cases[] = {
        {"below the floor", h2o, 99.99, WorkbenchFloor, Status::NoRange, 0, 0, 0},
        {"not a number", h2o, nan, WorkbenchFloor, Status::NoRange, 0, 0, 0},
        {"at the floor", h2o, 100, WorkbenchFloor, Status::Evaluated, 4.054890398297, -298.8200500243916,
         18.313595697056594},
        {"upper only, at Tbound", upperOnly, 1000, WorkbenchFloor, Status::Evaluated, 2.5, 2.5,
         2.5 * std::log(1000.0)},
        {"upper only, below Tbound", upperOnly, 999, WorkbenchFloor, Status::NoRange, 0, 0, 0},
        {"upper only, far above Tmax", upperOnly, 6000, WorkbenchFloor, Status::Evaluated, 2.5, 2.5,
         2.5 * std::log(6000.0)},
        {"lower only, above Tbound", lowerOnly, 1001, WorkbenchFloor, Status::NoRange, 0, 0, 0},
        {"cancelling range is a range", cancelling, 2000, WorkbenchFloor, Status::Evaluated, -1999, -999,
         std::log(2000.0) - 2000},
        {"solver's floor", h2o, 50, 0, Status::Evaluated, 4.1124449388110625, -601.72153990818416,
         15.482249155154605},
        {"T^4 overflows", h2o, 1e80, WorkbenchFloor, Status::Overflow, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const NasaPolynomial::Values v = c.p.evaluate(c.T, c.floor);
        EXPECT_EQ(v.status, c.status);
        if (c.status == Status::Evaluated) {
            expectRelative(v.CpR, c.CpR, 1e-10, "Cp/R");
            expectRelative(v.HRT, c.HRT, 1e-10, "H/RT");
            expectRelative(v.SR, c.SR, 1e-10, "S/R");
        } else {
            EXPECT_EQ(v.CpR, 0);
            EXPECT_EQ(v.HRT, 0);
            EXPECT_EQ(v.SR, 0);
        }
    }
    EXPECT_FALSE(NasaPolynomial{}.hasData());
    EXPECT_TRUE(cancelling.hasData());
}

// The workbench's evaluation names the species in the warning of a point that overflows, and leaves
// the warning alone at every other point.
TEST(NasaPolynomial, OverflowGivesTheCalculationWarning) {
    const NasaPolynomial h2o = GriSpecies::polynomial("H2O");
    const FunctionConstants constants;
    QString warning;
    EXPECT_TRUE(SpeciesFunctions::NasaThermoFunctions(h2o, 300, "H2O", constants, warning).ok());
    EXPECT_TRUE(SpeciesFunctions::NasaThermoFunctions(h2o, 50, "H2O", constants, warning).status ==
                Status::NoRange);
    EXPECT_EQ(warning, QString());
    EXPECT_FALSE(SpeciesFunctions::NasaThermoFunctions(h2o, 1e80, "H2O", constants, warning).ok());
    EXPECT_EQ(warning,
              "Mod1#006. Calculation error for thermodynamic functions of the species  'H2O'. Overflow");
}

} // namespace
