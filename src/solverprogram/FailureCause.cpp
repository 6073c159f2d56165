#include "solverprogram/FailureCause.h"

#include "solverprogram/SolverFailure.h"

#include <algorithm>
#include <cmath>

namespace FailureCause {

namespace {

using SolverText::number;

// Per second: no gas-phase chemistry changes a mass fraction, or T relative to itself, this fast.
constexpr double FastestChemistry = 1e20;
// A first step that would change the state by this many times itself cannot be taken.
constexpr double LargestFirstChange = 1e6;

std::string arrhenius(double A, double n, double E) {
    return "A = " + number("%.4E", A) + ", n = " + number("%.6g", n) + ", E = " + number("%.6g", E) + " cal/mol";
}

} // namespace

std::vector<std::string> explain(const SolverInput &input, Reactor &reactor, const double *y, bool firstStep) {
    const RunParameters &run = reactor.run();
    const std::vector<std::string> &names = reactor.names();
    const int N = reactor.size() - 1;
    const double T = y[0];
    if (!(T > 0) || !std::isfinite(T))
        return {};
    const std::string at = " at T = " + number("%.6g", T) + " K";
    const std::string pressure = "the pressure " + number("%.4E", run.P0) + " atm";
    const double rho = reactor.density(y);
    if (!(rho > 0) || !std::isfinite(rho))
        return {"The density of the mixture is not a finite number above 0" + at + " and " + pressure + "."};

    std::vector<double> C(static_cast<std::size_t>(N));
    std::size_t densest = 0;
    for (int k = 0; k < N; ++k) {
        const std::size_t s = std::size_t(k);
        C[s] = rho * y[k + 1] / reactor.weights()[s];
        if (std::abs(C[s]) > std::abs(C[densest]))
            densest = s;
    }
    const std::string concentrations = "the concentrations, the largest " + number("%.4E", C[densest]) +
                                       " mol/cm^3 (species " + SolverText::quoted(names[densest]) + "), at " +
                                       pressure;
    Kinetics &kinetics = reactor.kinetics();
    kinetics.evaluate(T, C.data());
    for (int i = 0; i < kinetics.reactionCount(); ++i) {
        const ReactionInput &r = input.reactions[std::size_t(i)];
        const std::string name = SolverInputReader::reactionName(r.equation);
        const double kf = kinetics.forwardRateConstant(i);
        if (!std::isfinite(kf))
            return {"The rate constant of " + name + " overflows" + at + ": " +
                    (r.fallOff ? "its high-pressure limit has " + arrhenius(r.A, r.n, r.E) +
                                     ", its low-pressure limit " + arrhenius(r.AL, r.nL, r.EL)
                               : "it has " + arrhenius(r.A, r.n, r.E)) +
                    "."};
        if (!std::isfinite(kinetics.reverseRateConstant(i)))
            return {"The reverse rate constant of " + name + " overflows" + at + ": " +
                    (r.explicitReverse ? "its Rev line has " + arrhenius(r.AL, r.nL, r.EL)
                                       : "the equilibrium constant from the THERMO data of its species is too small, "
                                         "log10 Kc = " +
                                             number("%.6g", kinetics.log10Kc(i))) +
                    "."};
        if (!std::isfinite(kinetics.q()[std::size_t(i)]))
            return {"The rate of " + name + " overflows" + at + ": its rate constant " + number("%.4E", kf) +
                    " times " + concentrations + "."};
    }

    std::vector<double> ydot(static_cast<std::size_t>(N) + 1);
    if (reactor.rhs(y, ydot.data()) != 0) {
        if (!run.isothermal()) {
            double heatCapacity = 0;
            for (int k = 0; k < N; ++k)
                if (kinetics.hasData(k))
                    heatCapacity += C[std::size_t(k)] *
                                    (kinetics.CpR()[std::size_t(k)] - (run.constantVolume() ? 1.0 : 0.0));
            if (!(heatCapacity > 0))
                return {"The temperature equation (mode " + std::to_string(run.mode) +
                        ") needs the heat capacity of the mixture, and" + at +
                        " none of its species with THERMO data (NASA coefficients) is present."};
        }
        return {"The production rates of the species overflow" + at + ": they follow from " + concentrations +
                "."};
    }

    // The fastest change per second: of a mass fraction, or of T relative to itself.
    double fastest = std::abs(ydot[0]) / T;
    std::string changing = "the temperature";
    for (int k = 0; k < N; ++k)
        if (std::abs(ydot[std::size_t(k) + 1]) > fastest) {
            fastest = std::abs(ydot[std::size_t(k) + 1]);
            changing = "the mass fraction of species " + SolverText::quoted(names[std::size_t(k)]);
        }
    if (fastest > FastestChemistry) {
        int top = 0;
        for (int i = 1; i < kinetics.reactionCount(); ++i)
            if (std::abs(kinetics.q()[std::size_t(i)]) > std::abs(kinetics.q()[std::size_t(top)]))
                top = i;
        const ReactionInput &r = input.reactions[std::size_t(top)];
        return {"The chemistry is too fast to integrate" + at + ": " + changing + " changes by " +
                number("%.4E", fastest) + " per second, driven by " + SolverInputReader::reactionName(r.equation) +
                " at " + number("%.4E", kinetics.q()[std::size_t(top)]) + " mol/(cm^3 s) with the rate constant " +
                number("%.4E", kinetics.forwardRateConstant(top)) + " (" + arrhenius(r.A, r.n, r.E) + ") and " +
                concentrations + "."};
    }
    if (firstStep) {
        const double span = run.tf - run.t0;
        const double step = run.h0 > 0 ? std::min(run.h0, span) : span;
        if (step * fastest > LargestFirstChange) {
            const std::string rate = "at the start " + changing + " changes by " + number("%.4E", fastest) +
                                     " per second";
            if (run.h0 > 0)
                return {"The initial step size, " + number("%.4E", run.h0) + " s, is far too long for the chemistry: " +
                        rate + ", so the first step would change it " + number("%.1E", step * fastest) +
                        " times over. Give a smaller initial step size, or 0 to let the solver choose it."};
            return {"The time span from " + number("%.4E", run.t0) + " s to " + number("%.4E", run.tf) +
                    " s is far too long for the chemistry: " + rate +
                    ", and the first steps the integrator chooses for such a span overflow the state. Give a "
                    "final time the chemistry needs, or a small initial step size."};
        }
    }
    return {};
}

} // namespace FailureCause
