#pragma once
// Small mechanisms for the solver program's tests, written as solver files:
//   A <=> B   two species of the same weight and constant Cp/R = 3.5 whose enthalpies differ by
//             1000 R (B lower), so that Kc = exp(1000 / T), kf = 1000 1/s, first order both ways:
//             an isothermal run has the closed form X_A = X_eq + (1 - X_eq) exp(-(kf + kr) t), an
//             adiabatic one keeps 3.5 T - 1000 X_B (constant pressure) or 2.5 T - 1000 X_B
//             (constant volume);
//   H2/O2     the reactions of GRI-Mech 3.0 among H2, H, O, O2, OH, H2O, HO2, H2O2, N2 and AR.

#include "SolverProgramFiles.h"
#include "support/TempProgram.h"

#include <cmath>
#include <string>
#include <vector>

namespace SolverProgramMechanisms {

using SolverProgramFiles::Parameters;
using SolverProgramFiles::Species;

inline constexpr double ABRate = 1000;      // 1/s
inline constexpr double ABEnthalpyGap = 1000; // K: (H_A - H_B) / R

// A species whose Cp/R is constant: H/RT = cp + h / T, S/R = cp ln T + s in both ranges.
inline Species constantCp(const std::string &name, double W, double cp, double h, double s, double x0) {
    Species species;
    species.name = name;
    species.formula = name + "1";
    species.W = W;
    species.a = {cp, 0, 0, 0, 0, h, s, cp, 0, 0, 0, 0, h, s};
    species.x0 = x0;
    return species;
}

inline double abKc(double T) { return std::exp(ABEnthalpyGap / T); }

inline std::string aToB(const Parameters &p) {
    const std::vector<Species> species = {constantCp("A", 28, 3.5, 0, 10, 1),
                                          constantCp("B", 28, 3.5, -ABEnthalpyGap, 10, 0)};
    const std::vector<std::string> reactions = {
        " 1    A<=>B", SolverProgramFiles::codeLine({1}, {2}, 0, 0, 0, 0, true),
        SolverProgramFiles::rateLine("      ", ABRate, 0, 0, true)};
    return SolverProgramFiles::text(p, species, reactions, 1);
}

// A <=> B in the given mode from 1000 K to 5 ms.
inline Parameters shortRunOf(int mode) {
    Parameters p;
    p.mode = mode;
    p.T0 = 1000;
    p.tf = 5e-3;
    p.h0 = 0;
    p.rtol = 1e-8;
    return p;
}

// The exact mole fraction of A of the isothermal run at t.
inline double abExact(double T, double t) {
    const double kr = ABRate / abKc(T);
    const double equilibrium = kr / (ABRate + kr);
    return equilibrium + (1 - equilibrium) * std::exp(-(ABRate + kr) * t);
}

// Three species and one reaction of each of three kinds, with these line numbers:
//   35-38 A, 39-42 B, 43-46 C, 47 " End", 48 " ", 49 " Reactions",
//   50-52 "1 A<=>B", 53-58 "2 A+M<=>C+M" with efficiencies of B, C and a collider X that is no
//   species, 59-63 "3 B(+M)<=>C(+M)" with its Low and Troe lines, 64 " End".
inline std::string threeSpecies(const Parameters &p) {
    using SolverProgramFiles::codeLine;
    using SolverProgramFiles::rateLine;
    const std::vector<Species> species = {constantCp("A", 28, 3.5, 0, 10, 1), constantCp("B", 28, 3.5, -1000, 10, 0),
                                          constantCp("C", 28, 3.5, -2000, 10, 0)};
    std::vector<std::string> reactions = {
        " 1    A<=>B",          codeLine({1}, {2}, 0, 0, 0, 0, true), rateLine("      ", 1000, 0, 0, true),
        " 2    A+M<=>C+M",      codeLine({1}, {3}, 2, 3, 0, 0, true), rateLine("      ", 1e12, 0, 0, true)};
    for (const std::string &line : SolverProgramFiles::colliderLines({{"B", 2}, {"C", 0.5}, {"X", 3}}, {{2, 2}, {3, 0.5}}))
        reactions.push_back(line);
    for (const std::string &line :
         {std::string(" 3    B(+M)<=>C(+M)"), codeLine({2}, {3}, 1, 0, 1, 1, true), rateLine("      ", 1e10, 0, 0, true),
          rateLine(" Low  ", 1e16, 0, 0, true), std::string(" Troe 0.5            100            1000           10000")})
        reactions.push_back(line);
    return SolverProgramFiles::text(p, species, reactions, 3);
}

// An isothermal oscillator (A + X => 2 X, X + Y => 2 Y, Y => P, Lotka-Volterra) at 1000 K over
// 10^4 s: hundreds of millions of steps, minutes of work, for a run that must be stopped half-way.
// The caller sets how often a record is written.
inline std::string oscillator(Parameters p) {
    using SolverProgramFiles::codeLine;
    using SolverProgramFiles::rateLine;
    p.mode = 0;
    p.T0 = 1000;
    p.tf = 1e4;
    p.h0 = 0;
    p.maxSteps = 1000000000;
    p.rtol = 1e-8;
    p.atol = 1e-20;
    const double c = 1 / (82.05737 * 1000); // mol/cm^3 at 1 atm, 1000 K
    const double k3 = 1e3, k1 = 1e3 / c, k2 = 1e3 / (1e-9 * c);
    const std::vector<Species> species = {constantCp("A", 28, 3.5, 0, 10, 0.999999996),
                                          constantCp("X", 28, 3.5, 0, 10, 3e-9),
                                          constantCp("Y", 28, 3.5, 0, 10, 1e-9), constantCp("P", 28, 3.5, 0, 10, 0)};
    const std::vector<std::string> reactions = {
        " 1    A+X=>X+X", codeLine({1, 2}, {2, 2}, 0, 0, 0, 0, false), rateLine("      ", k1, 0, 0, true),
        " 2    X+Y=>Y+Y", codeLine({2, 3}, {3, 3}, 0, 0, 0, 0, false), rateLine("      ", k2, 0, 0, true),
        " 3    Y=>P",     codeLine({3}, {4}, 0, 0, 0, 0, false),       rateLine("      ", k3, 0, 0, true)};
    return SolverProgramFiles::text(p, species, reactions, 3, true);
}

inline Parameters shortRun() {
    Parameters p;
    p.mode = 1;
    p.T0 = 1000;
    p.tf = 1e-3;
    p.h0 = 0;
    p.maxSteps = 1000;
    p.rtol = 1e-6;
    return p;
}

inline const std::set<std::string> HydrogenOxygenSpecies = {"H2", "H", "O", "O2", "OH", "H2O", "HO2", "H2O2", "N2", "AR"};

// The H2/O2 reactions of GRI-Mech 3.0; stoichiometric hydrogen in air.
inline SolverProgramFiles::Mechanism hydrogenOxygen() {
    SolverProgramFiles::Mechanism m =
        SolverProgramFiles::gri30(TempProgram::publishedData(QString()), true, HydrogenOxygenSpecies);
    SolverProgramFiles::setFuelAir(m, "H2", 0.5);
    return m;
}

inline std::string text(const SolverProgramFiles::Mechanism &m, const Parameters &p) {
    return SolverProgramFiles::text(p, m.species, m.reactionLines, m.reactionCount);
}

} // namespace SolverProgramMechanisms
