#include "GriSpecies.h"

#include "common/state/ErrorTrap.h"
#include "functions/FunctionGrid.h"
#include "functions/SpeciesFunctions.h"

#include <gtest/gtest.h>

namespace {

constexpr double Null = FunctionGrid::PlotNullValue;

// N = (Tmax - Tmin) / step + 1 rounded half to even; fewer than 2 points give 2 and the step
// becomes the range.
TEST(FunctionGrid, PointCountStepAndLastTemperature) {
    struct Case {
        double Tmin, Tmax, step;
        int count;
        double last, stepAfter;
    } cases[] = {
        {300, 4000, 100, 38, 4000, 100}, {300, 4000, 200, 20, 4100, 200}, // 19.5 rounds to 20: beyond Tmax
        {300, 4000, 500, 8, 3800, 500},                                   // 8.4 rounds to 8: short of Tmax
        {300, 4000, 150, 26, 4050, 150}, {300, 400, 40, 4, 420, 40},      // 3.5 rounds to the even 4
        {300, 360, 40, 2, 340, 40},                                       // 2.5 rounds to the even 2
        {300, 300, 100, 2, 300, 0},                                       // one point: two at Tmin, step 0
        {300, 400, 1000, 2, 400, 100},  // step beyond twice the range: the step becomes the range
        {0, 32766, 1, 32767, 32766, 1}, // the largest count
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.Tmin) + " " + std::to_string(c.Tmax) + " " + std::to_string(c.step));
        double step = c.step;
        const std::vector<double> T = FunctionGrid::temperatures(c.Tmin, c.Tmax, step);
        ASSERT_EQ(int(T.size()), c.count);
        EXPECT_EQ(T.front(), c.Tmin);
        EXPECT_EQ(T.back(), c.last);
        EXPECT_EQ(step, c.stepAfter);
    }
}

TEST(FunctionGrid, CountBeyondSixteenBitsAndZeroStepAreRunTimeErrors) {
    auto failure = [](double Tmin, double Tmax, double step) -> std::string {
        try {
            FunctionGrid::temperatures(Tmin, Tmax, step);
        } catch (const QuorvelError &e) {
            return e.what();
        }
        return "no error";
    };
    EXPECT_EQ(failure(0, 32767, 1), "Overflow");
    EXPECT_EQ(failure(300, 4000, 0), "Division by zero");
}

// H2O over a grid in both unit systems, from Cp/R, H/RT, S/R of its coefficients (worked out
// outside the program): H = H/RT * T * R / 1000, Cp = Cp/R * R, S = S/R * R with
// R = 8.314462618 J/(K mol) or 1.987204 cal/(K mol).
TEST(SpeciesFunctions, H2OTableInSIAndCalorieUnits) {
    const FunctionConstants constants;
    struct Case {
        bool SI;
        double H300, Cp300, S300, H2500, Cp2500, S2500;
    } cases[] = {
        {true, -241.762476470669, 33.5964514441168, 189.035831319485, -142.095408791106, 54.8055155996728,
         276.81562544266},
        {false, -57.7826111398146, 8.02974356406623, 45.1806421413398, -33.9616133603166, 13.0988308956917,
         66.1605137235527},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.SI ? "SI" : "cal");
        const SpeciesFunctions::Table t =
            SpeciesFunctions::compute(GriSpecies::polynomial("H2O"), "H2O", {300, 2500}, c.SI, constants);
        EXPECT_EQ(t.T, (std::vector<double>{300, 2500}));
        EXPECT_NEAR(t.H[0], c.H300, 1e-10 * std::abs(c.H300));
        EXPECT_NEAR(t.Cp[0], c.Cp300, 1e-10 * c.Cp300);
        EXPECT_NEAR(t.S[0], c.S300, 1e-10 * c.S300);
        EXPECT_NEAR(t.H[1], c.H2500, 1e-10 * std::abs(c.H2500));
        EXPECT_NEAR(t.Cp[1], c.Cp2500, 1e-10 * c.Cp2500);
        EXPECT_NEAR(t.S[1], c.S2500, 1e-10 * c.S2500);
        EXPECT_TRUE(t.warnings.isEmpty());
    }

    struct Label {
        SpeciesFunctions::Function function;
        const char *SI, *cal;
    } labels[] = {
        {SpeciesFunctions::Function::H, "H (kJ/mol)", "H (kcal/mol)"},
        {SpeciesFunctions::Function::Cp, "Cp (J/K mol)", "Cp (cal/K mol)"},
        {SpeciesFunctions::Function::S, "S (J/K mol)", "S (cal/K mol)"},
    };
    for (const Label &l : labels) {
        EXPECT_EQ(SpeciesFunctions::label(l.function, true), l.SI);
        EXPECT_EQ(SpeciesFunctions::label(l.function, false), l.cal);
    }
}

// Points the polynomials do not reach stay missing in all three rows; each overflowing point adds
// its warning and the table goes on.
TEST(SpeciesFunctions, MissingPointsAndOverflowWarnings) {
    TrmRecord upperOnly = GriSpecies::record("H2O");
    for (int k = 8; k <= 14; ++k)
        upperOnly.coefficient(k) = 0.0;
    const NasaPolynomial p = SpeciesFunctions::polynomial(upperOnly);
    const SpeciesFunctions::Table t =
        SpeciesFunctions::compute(p, "H2O", {50, 900, 1000, 1e80, 1e81}, true, FunctionConstants{});
    for (const std::vector<double> *row : {&t.H, &t.Cp, &t.S}) {
        EXPECT_EQ((*row)[0], Null);
        EXPECT_EQ((*row)[1], Null);
        EXPECT_NE((*row)[2], Null); // the upper range answers at the common temperature
        EXPECT_EQ((*row)[3], Null);
        EXPECT_EQ((*row)[4], Null);
    }
    EXPECT_NEAR(t.Cp[2], 4.9666161242 * 8.314462618, 1e-9);
    const QString warning =
        "Mod1#006. Calculation error for thermodynamic functions of the species  'H2O'. Overflow";
    EXPECT_EQ(t.warnings, QStringList({warning, warning}));

    TrmRecord withNull = upperOnly;
    withNull.A9.reset();
    EXPECT_THROW(SpeciesFunctions::polynomial(withNull), QuorvelError);
}

} // namespace
