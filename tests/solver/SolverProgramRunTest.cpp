// The kinetics solver program's runs, in this process: closed-form answers, conservation and
// equilibrium, the GRI-Mech 3.0 ignition against the reference library's figures, and the records
// and ERROR blocks of the results part as the result reader reads them.

#include "SolverProgramMechanisms.h"
#include "SolverProgramResults.h"
#include "solverprogram/Integrator.h"
#include "solverprogram/Kinetics.h"
#include "solverprogram/Reactor.h"
#include "solverprogram/SolverInput.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace {

using namespace SolverProgramMechanisms;
using SolverProgramResults::InProcessRun;
using SolverProgramResults::Results;

Parameters abParameters(int mode) {
    Parameters p;
    p.mode = mode;
    p.T0 = 1000;
    p.tf = 0.05; // some seventy relaxation times
    p.h0 = 0;
    p.rtol = 1e-10;
    p.atol = 1e-15;
    return p;
}

// An isothermal A <=> B follows its closed form at every record and ends at Kc, at constant
// pressure and at constant volume alike.
TEST(SolverProgramRun, IsothermalAToBFollowsTheClosedFormToKc) {
    for (int mode : {0, 2}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        const InProcessRun run(aToB(abParameters(mode)));
        ASSERT_EQ(run.outcome.exitCode, 0) << run.progress;
        const Results results = run.results(2);
        ASSERT_TRUE(results.finished);
        ASSERT_GE(results.records.size(), 20u);
        EXPECT_EQ(results.records.front(), (std::vector<double>{0, 1000, 1, 0}));
        for (const std::vector<double> &r : results.records) {
            EXPECT_NEAR(r[2], abExact(1000, r[0]), 1e-8) << "t = " << r[0];
            EXPECT_NEAR(r[2] + r[3], 1, 1e-9);
            EXPECT_EQ(r[1], 1000);
        }
        const std::vector<double> &last = results.records.back();
        EXPECT_EQ(last[0], 0.05);
        EXPECT_NEAR(last[3] / last[2], abKc(1000), 1e-7 * abKc(1000));
    }
}

// Adiabatic A <=> B keeps the enthalpy (constant pressure) or the internal energy (constant
// volume) at every record and ends at the equilibrium of its final temperature.
TEST(SolverProgramRun, AdiabaticAToBKeepsItsEnergyAndEndsAtEquilibrium) {
    for (int mode : {1, 3}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        const double cp = mode == 1 ? 3.5 : 2.5; // Cp/R or Cv/R
        const InProcessRun run(aToB(abParameters(mode)));
        ASSERT_EQ(run.outcome.exitCode, 0) << run.progress;
        const Results results = run.results(2);
        ASSERT_TRUE(results.finished);
        for (const std::vector<double> &r : results.records)
            EXPECT_NEAR(cp * r[1] - ABEnthalpyGap * r[3], cp * 1000, 1e-5) << "t = " << r[0];
        const std::vector<double> &last = results.records.back();
        EXPECT_GT(last[1], 1100);
        EXPECT_NEAR(last[3] / last[2], abKc(last[1]), 1e-7 * abKc(last[1]));
    }
}

// Moles of each element per gram of mixture, from mass fractions.
std::map<std::string, double> elements(const SolverProgramFiles::Mechanism &m, const std::vector<double> &record) {
    std::map<std::string, double> moles;
    for (std::size_t k = 0; k < m.species.size(); ++k)
        for (const auto &[element, count] : m.species[k].elements)
            moles[element] += record[k + 2] * count / m.species[k].W;
    return moles;
}

// Hydrogen and oxygen in air at constant T and P, constant T and V, and adiabatic at constant V,
// integrated step by step as the program does: every element is kept to 1e-10 after every step, and
// the final state is the equilibrium of the file's thermo data (each reversible reaction runs as
// fast backwards as forwards). The program's records keep the elements to their ten digits.
TEST(SolverProgramRun, HydrogenOxygenKeepsItsElementsAndEndsAtEquilibrium) {
    const SolverProgramFiles::Mechanism m = hydrogenOxygen();
    const int N = int(m.species.size());
    for (int mode : {0, 2, 3}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        Parameters p;
        p.mode = mode;
        p.T0 = mode == 3 ? 1000 : 1500;
        p.tf = 100;
        p.h0 = 0;
        p.rtol = 1e-10;
        p.atol = 1e-20;
        const std::string text = SolverProgramMechanisms::text(m, p);
        const SolverInput input = SolverInputReader::read(text);
        Reactor reactor(input);
        std::vector<double> initial(static_cast<std::size_t>(N + 2));
        reactor.initialState(initial.data() + 1);
        const std::map<std::string, double> start = elements(m, initial);
        const double rho0 = reactor.density(initial.data() + 1);

        Integrator integrator(reactor, Integrator::LinearSolver::Dense);
        std::vector<double> state(initial.size());
        long steps = 0;
        bool finished = false;
        while (!finished && steps < 100000) {
            finished = integrator.step();
            ++steps;
            state[0] = integrator.time();
            std::copy(integrator.state(), integrator.state() + N + 1, state.begin() + 1);
            for (const auto &[element, moles] : elements(m, state))
                ASSERT_NEAR(moles, start.at(element), 1e-10 * start.at(element)) << element << " at step " << steps;
        }
        ASSERT_TRUE(finished);

        const double *y = integrator.state();
        std::vector<double> C(static_cast<std::size_t>(N));
        for (int k = 0; k < N; ++k)
            C[std::size_t(k)] = (mode == 0 ? reactor.density(y) : rho0) * y[k + 1] / m.species[std::size_t(k)].W;
        Kinetics &kinetics = reactor.kinetics();
        kinetics.evaluate(y[0], C.data());
        int checked = 0;
        for (int i = 0; i < kinetics.reactionCount(); ++i) {
            const ReactionInput &r = input.reactions[std::size_t(i)];
            if (!r.reversible)
                continue;
            // Each direction's rate: q is their difference.
            double forwardRate = kinetics.forwardRateConstant(i), reverseRate = kinetics.reverseRateConstant(i);
            for (int k : r.reactants)
                forwardRate *= C[std::size_t(k)];
            for (int k : r.products)
                reverseRate *= C[std::size_t(k)];
            if (r.thirdBodyKind > 0 && !r.fallOff) {
                forwardRate *= kinetics.thirdBodyConcentration(i);
                reverseRate *= kinetics.thirdBodyConcentration(i);
            }
            EXPECT_NEAR(forwardRate, reverseRate, 1e-6 * std::max(forwardRate, reverseRate)) << r.equation;
            ++checked;
        }
        EXPECT_GE(checked, 25);

        const InProcessRun run(text);
        ASSERT_EQ(run.outcome.exitCode, 0) << run.progress;
        const Results results = run.results(N);
        ASSERT_TRUE(results.finished);
        for (const std::vector<double> &r : results.records)
            for (const auto &[element, moles] : elements(m, r))
                EXPECT_NEAR(moles, start.at(element), 1e-9 * start.at(element)) << element << " at t = " << r[0];
    }
}

// The ignition of stoichiometric methane in air, 1400 K, 1 atm, constant pressure, against the
// reference library (tests/data/published/reference.md): the mechanism with every digit, and as the
// workbench's masks write it. The time of the largest dT/dt agrees within 0.1 %, the temperature
// at 0.05 s within 0.5 K, both from the records and from the program's closing lines.
TEST(SolverProgramRun, GriMethaneIgnitionMatchesTheReference) {
    struct Case {
        bool fullDigits;
        double ignition;
    } cases[] = {{true, 3.43753e-3}, {false, 3.44126e-3}};
    const double finalTemperature = 2697.883;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fullDigits ? "every digit" : "masked");
        SolverProgramFiles::Mechanism m = SolverProgramFiles::gri30(TempProgram::publishedData(QString()), c.fullDigits);
        ASSERT_EQ(m.species.size(), 53u);
        ASSERT_EQ(m.reactionCount, 325);
        SolverProgramFiles::setFuelAir(m, "CH4", 2);
        Parameters p;
        p.T0 = 1400;
        p.tf = 0.05;
        p.h0 = 0;
        p.rtol = 1e-9;
        p.atol = 1e-15;
        const InProcessRun run(SolverProgramFiles::text(p, m.species, m.reactionLines, m.reactionCount, c.fullDigits));
        ASSERT_EQ(run.outcome.exitCode, 0) << run.progress;
        const Results results = run.results(53);
        ASSERT_TRUE(results.finished);
        ASSERT_EQ(long(results.records.size()), run.outcome.steps + 1);

        double steepest = 0, at = 0;
        for (std::size_t i = 1; i < results.records.size(); ++i) {
            const auto &a = results.records[i - 1], &b = results.records[i];
            const double slope = (b[1] - a[1]) / (b[0] - a[0]);
            if (slope > steepest) {
                steepest = slope;
                at = 0.5 * (a[0] + b[0]);
            }
        }
        EXPECT_NEAR(at, c.ignition, 1e-3 * c.ignition);
        EXPECT_NEAR(run.outcome.ignitionTime, c.ignition, 1e-3 * c.ignition);
        const std::size_t line = run.progress.find(" The largest dT/dt at t = ");
        ASSERT_NE(line, std::string::npos) << run.progress;
        EXPECT_NEAR(std::stod(run.progress.substr(line + 26)), c.ignition, 1e-3 * c.ignition);
        EXPECT_EQ(results.records.back()[0], 0.05);
        EXPECT_NEAR(results.records.back()[1], finalTemperature, 0.5);
    }
}

// The dense and the sparse linear solvers reach the same states.
TEST(SolverProgramRun, DenseAndSparseLinearSolversAgree) {
    const SolverProgramFiles::Mechanism m = hydrogenOxygen();
    Parameters p;
    p.mode = 1;
    p.T0 = 1100;
    p.tf = 1e-3;
    p.h0 = 0;
    p.rtol = 1e-10;
    const std::string text = SolverProgramMechanisms::text(m, p);
    const InProcessRun dense(text, SolverRun::LinearSolver::Dense);
    const InProcessRun sparse(text, SolverRun::LinearSolver::Sparse);
    ASSERT_EQ(dense.outcome.exitCode, 0) << dense.progress;
    ASSERT_EQ(sparse.outcome.exitCode, 0) << sparse.progress;
    EXPECT_FALSE(dense.outcome.sparse);
    EXPECT_TRUE(sparse.outcome.sparse);
    EXPECT_NE(dense.progress.find("dense linear solver"), std::string::npos);
    EXPECT_NE(sparse.progress.find(
                  "; sparse LU linear solver (KLU with partial pivoting from the first pivot it refuses)\n"),
              std::string::npos)
        << sparse.progress;
    // The steps differ, and with them the step of the largest dT/dt, by a step near ignition.
    EXPECT_NEAR(sparse.outcome.ignitionTime, dense.outcome.ignitionTime, 1e-3 * dense.outcome.ignitionTime);
    const int N = int(m.species.size());
    const auto a = dense.results(N).records.back(), b = sparse.results(N).records.back();
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t q = 0; q < a.size(); ++q)
        EXPECT_NEAR(a[q], b[q], 1e-7 * std::abs(a[q]) + 1e-15) << "quantity " << q;
}

} // namespace
