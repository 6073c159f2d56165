// Times the kinetics solver program: bench_solver_gri [runs] [cases] [folder]
//   hydrogen/air cut from GRI-Mech 3.0 (its reactions among H2, H, O, O2, OH, H2O, HO2, H2O2, N2,
//     AR), phi 1, 1400 K, 1 atm, mode 1, to 0.05 s, rtol 1e-9, atol 1e-15
//   GRI-Mech 3.0, CH4/air at phi 1, 1400 K, 1 atm, mode 1, to 0.05 s, rtol 1e-9, atol 1e-15, with the
//     dense and the sparse linear solver, the mechanism written with every digit and with the file's
//     masks; ignition delay (the step of the largest dT/dt) and final T beside the reference library's
//   LLNL n-heptane v3.1, n-C7H16/air at phi 1, 800 K, 20 atm, mode 1, to 5e-3 s (past ignition)
//   a generated mechanism of about 2,000 species and 10,000 reactions: n-heptane's species of up to
//     three carbon atoms once, its heavier species and their reactions four times, as a mechanism of
//     four fuels on one core is built; the n-heptane case's mixture with the fuel shared out among
//     the four copies; run like n-heptane
//   the switch point of the linear solvers: the n-heptane reactions among the species of at most 0,
//     1, 2, 3 carbon atoms (H2, CH4, C2H6, C3H8 in air, 1400 K, 1 atm, mode 1, to 0.05 s), dense
//     and sparse
// cases: a word holding h (hydrogen), g (GRI), n (n-heptane), x (generated), s (switch point); hgn by
// default. folder: where the solver files are written and left (a temporary folder by default).
// Each case is run `runs` times (3 by default) in this process; the best and the spread are
// printed. The hydrogen, GRI and n-heptane cases then run the whole program (QUORVEL_SOLVER_5 from
// the program folder) as its own process with a record at every step, `runs` + 2 times: the best
// of those is the time the targets (BenchTargets.h) hold, printed beside the reference figure of
// tests/data/published/reference.md and its ratio.
//
// The program's writes of its results part are counted, flushed and their close checked, but not
// synced to the disk: a run makes them again. Measured here, whole process, best of 5, on a machine
// loaded by other builds (load 13 on 8 cores): with the sync at the end hydrogen 0.022-0.025 s and
// GRI-Mech 3.0 0.062-0.070 s; without it hydrogen 0.014-0.015 s and GRI-Mech 3.0 0.035-0.037 s.

#include "../tests/solver/SolverProgramFiles.h"
#include "../tests/solver/SolverProgramResults.h"
#include "solverprogram/Reactor.h"
#include "solverprogram/SolverInput.h"
#include "solverprogram/SolverRun.h"
#include "TempProgram.h"

#include "BenchTargets.h"

#include <QCoreApplication>
#include <set>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <ctime>
#include <sys/resource.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using SolverProgramFiles::Mechanism;
using SolverProgramFiles::Parameters;
using SolverProgramResults::writeFile;

const QString DataFolder = QStringLiteral(QUORVEL_PUBLISHED_DATA_DIR);

struct Timing {
    SolverRun::Outcome outcome;
    double best = 1e300, worst = 0;
    double cpu = 1e300; // the least processor time of the runs
};

double processorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + 1e-9 * double(now.tv_nsec);
}

Timing timeRuns(const std::string &path, const std::string &text, SolverRun::LinearSolver solver, int runs) {
    Timing timing;
    for (int r = 0; r < runs; ++r) {
        writeFile(path, text);
        std::ostringstream progress;
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = processorSeconds();
        timing.outcome = SolverRun::run(path, progress, solver);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        timing.cpu = std::min(timing.cpu, processorSeconds() - cpuStart);
        if (timing.outcome.exitCode != 0) {
            std::printf("  run failed:\n%s\n", progress.str().c_str());
            return timing;
        }
        timing.best = std::min(timing.best, seconds);
        timing.worst = std::max(timing.worst, seconds);
    }
    return timing;
}

void report(const char *name, const Timing &t) {
    const SolverRun::Outcome &o = t.outcome;
    std::printf("  %-22s wall %7.4f s (spread %.4f), processor %7.4f s; ignition %.5e s  final T %.3f K  %ld steps, %ld rhs, %ld Jacobians, %ld factorizations\n",
                name, t.best, t.worst - t.best, t.cpu, o.ignitionTime, o.finalTemperature, o.steps, o.rhsEvaluations,
                o.jacobianEvaluations, o.linearSetups);
}

// The ignition run of the air mixtures at 1 atm and 1400 K for 50 ms, a record every everySteps steps.
Parameters ignitionParameters(long everySteps) {
    Parameters p;
    p.P0 = 1;
    p.mode = 1;
    p.T0 = 1400;
    p.tf = 0.05;
    p.h0 = 0;
    p.rtol = 1e-9;
    p.atol = 1e-15;
    p.maxRecords = 100000;
    p.everySteps = everySteps;
    return p;
}

std::string griFile(bool fullDigits) {
    Mechanism m = SolverProgramFiles::gri30(DataFolder, fullDigits);
    SolverProgramFiles::setFuelAir(m, "CH4", 2);
    return SolverProgramFiles::text(ignitionParameters(1), m.species, m.reactionLines, m.reactionCount, fullDigits);
}

Parameters heptaneParameters() {
    Parameters p = ignitionParameters(100);
    p.P0 = 20;
    p.T0 = 800;
    p.tf = 5e-3;
    return p;
}

// A mechanism of several fuels that share one core, as surrogate mechanisms are built: the species
// with at most coreCarbons carbon atoms (and those without carbon) once, every heavier species
// `copies` times (the copies after the first named with a suffix B, C, ...), each reaction that
// names a heavier species once per copy, the others once. The fuel is shared out evenly among the
// copies, so the mixture keeps the n-heptane case's proportions.
Mechanism multiplied(const Mechanism &m, int coreCarbons, int copies, const std::string &fuel) {
    const int N = int(m.species.size());
    std::vector<bool> heavy(static_cast<std::size_t>(N));
    for (int k = 0; k < N; ++k) {
        const auto c = m.species[std::size_t(k)].elements.find("C");
        heavy[std::size_t(k)] = c != m.species[std::size_t(k)].elements.end() && c->second > coreCarbons;
    }
    // New numbers (1-based) of species k in copy c.
    std::vector<std::vector<int>> number(static_cast<std::size_t>(copies), std::vector<int>(std::size_t(N)));
    Mechanism result;
    for (int k = 0; k < N; ++k)
        if (!heavy[std::size_t(k)]) {
            result.species.push_back(m.species[std::size_t(k)]);
            for (int c = 0; c < copies; ++c)
                number[std::size_t(c)][std::size_t(k)] = int(result.species.size());
        }
    for (int c = 0; c < copies; ++c)
        for (int k = 0; k < N; ++k)
            if (heavy[std::size_t(k)]) {
                SolverProgramFiles::Species s = m.species[std::size_t(k)];
                if (c > 0)
                    s.name = (s.name + char('A' + c)).substr(0, 16);
                if (s.name.rfind(fuel, 0) == 0 && s.x0 > 0)
                    s.x0 /= copies;
                result.species.push_back(s);
                number[std::size_t(c)][std::size_t(k)] = int(result.species.size());
            }
    std::size_t i = 0;
    while (i < m.reactionLines.size()) {
        const std::string &code = m.reactionLines[i + 1];
        bool named = false;
        for (int f = 0; f < 9; ++f) {
            const int value = std::stoi(code.substr(std::size_t(6 + 4 * f), 4));
            named = named || (value > 0 && heavy[std::size_t(value - 1)]);
        }
        const int colliders = std::stoi(code.substr(6 + 4 * 12, 4));
        const int extra = std::stoi(code.substr(6 + 4 * 13, 4));
        const int fallOff = std::stoi(code.substr(6 + 4 * 14, 4));
        const std::size_t last = i + 3 + (extra ? 1 : 0) + (fallOff ? 1 : 0) + (colliders ? 3 : 0);
        for (int c = 0; c < (named ? copies : 1); ++c) {
            result.reactionLines.push_back(" " + std::to_string(result.reactionCount + 1) + " " +
                                           m.reactionLines[i].substr(std::min<std::size_t>(6, m.reactionLines[i].size())));
            std::string renumbered = code.substr(0, 6);
            for (int f = 0; f < 16; ++f) {
                const int value = std::stoi(code.substr(std::size_t(6 + 4 * f), 4));
                renumbered += SolverProgramFiles::left(
                    std::to_string(f < 9 && value > 0 ? number[std::size_t(c)][std::size_t(value - 1)] : value), 4);
            }
            result.reactionLines.push_back(renumbered);
            for (std::size_t line = i + 2; line < last; ++line) {
                if (colliders && line == last - 2) { // the collider numbers
                    const std::string &numbers = m.reactionLines[line];
                    std::string text = numbers.substr(0, 6);
                    for (int f = 0; f < 10; ++f) {
                        const int value = std::stoi(numbers.substr(std::size_t(6 + 8 * f), 8));
                        text += SolverProgramFiles::left(
                            std::to_string(value > 0 ? number[std::size_t(c)][std::size_t(value - 1)] : 0), 8);
                    }
                    result.reactionLines.push_back(text);
                } else {
                    result.reactionLines.push_back(m.reactionLines[line]);
                }
            }
            ++result.reactionCount;
        }
        i = last;
    }
    return result;
}

// Microseconds per right-hand side and per Jacobian (dense and sparse) at the initial state, the
// temperature moved a little on every call so that nothing is reused.
void timeCalls(const std::string &text) {
    const SolverInput input = SolverInputReader::read(text);
    Reactor reactor(input);
    const int n = reactor.size();
    std::vector<double> y(static_cast<std::size_t>(n)), ydot(static_cast<std::size_t>(n));
    reactor.initialState(y.data());
    const double T0 = y[0];
    const auto perCall = [&](int calls, auto &&call) {
        double best = 1e300;
        for (int round = 0; round < 5; ++round) {
            const auto start = std::chrono::steady_clock::now();
            for (int c = 0; c < calls; ++c) {
                y[0] = T0 * (1 + 1e-6 * (c % 7));
                call();
            }
            best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        return best / calls * 1e6;
    };
    const double rhs = perCall(2000, [&] { reactor.rhs(y.data(), ydot.data()); });
    std::printf("  right-hand side %.2f us per call\n", rhs);
    for (auto layout : {Reactor::Layout::Dense, Reactor::Layout::Sparse}) {
        reactor.useLayout(layout);
        std::vector<double> values(reactor.valueCount());
        const double jac = perCall(200, [&] {
            reactor.rhs(y.data(), ydot.data());
            reactor.jacobian(y.data(), ydot.data(), values.data());
        });
        std::printf("  Jacobian, %s, %zu values: %.2f us per call (with its right-hand side)\n",
                    layout == Reactor::Layout::Dense ? "dense" : "sparse", values.size(), jac);
    }
}

// The best wall time of the whole program run as its own process on the file at path, standard
// output discarded: the start, the file read, the run and every record written. -1 when a run fails.
// The file is written anew before each run, as the workbench writes it, without earlier results.
double processSeconds(const std::string &path, const std::string &text, int runs) {
    // The solver program runs from a private copy of the program folder, where it keeps its files.
    static const TempProgram folder;
    static const std::string program = folder.copySolverProgram().toStdString();
    double best = 1e300;
    for (int r = 0; r < runs; ++r) {
        writeFile(path, text);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        std::vector<char *> arguments = {const_cast<char *>(program.c_str()), const_cast<char *>(path.c_str()),
                                         nullptr};
        const auto start = std::chrono::steady_clock::now();
        pid_t child = 0;
        const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, arguments.data(), environ);
        int status = 0;
        const bool ok = spawned == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
                        WEXITSTATUS(status) == 0;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        posix_spawn_file_actions_destroy(&actions);
        if (!ok) {
            std::printf("  QUORVEL_SOLVER_5 failed on %s\n", path.c_str());
            return -1;
        }
        best = std::min(best, seconds);
    }
    return best;
}

// The whole program on the case's file, with a record at every step, against the reference figure
// (seconds; 0 when reference.md has none) and the case's target.
void reportProcess(const char *work, const std::string &path, const std::string &text, int runs, double reference) {
    const double seconds = processSeconds(path, text, runs + 2);
    if (seconds < 0)
        return;
    if (reference > 0)
        std::printf("  whole process, a record every step: %.4f s; reference %.3g s; ratio %.3f\n", seconds,
                    reference, seconds / reference);
    else
        std::printf("  whole process, a record every step: %.4f s; no reference figure\n", seconds);
    BenchTargets::report(work, seconds);
}

long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const std::string cases = argc > 2 ? argv[2] : "hgn";
    QTemporaryDir dir;
    const std::string folder = argc > 3 ? argv[3] : dir.path().toStdString();
    try {
        if (cases.find('h') != std::string::npos) {
            Mechanism m = SolverProgramFiles::gri30(DataFolder, false,
                                                    {"H2", "H", "O", "O2", "OH", "H2O", "HO2", "H2O2", "N2", "AR"});
            SolverProgramFiles::setFuelAir(m, "H2", 0.5);
            std::printf("Hydrogen/air from GRI-Mech 3.0 (%zu species, %ld reactions), phi 1, 1400 K, 1 atm, mode 1, "
                        "to 0.05 s, rtol 1e-9, atol 1e-15\n",
                        m.species.size(), m.reactionCount);
            const std::string path = folder + "/hydrogen.txt";
            const std::string text =
                SolverProgramFiles::text(ignitionParameters(1), m.species, m.reactionLines, m.reactionCount);
            report("file masks, dense", timeRuns(path, text, SolverRun::LinearSolver::Dense, runs));
            report("file masks, sparse", timeRuns(path, text, SolverRun::LinearSolver::Sparse, runs));
            reportProcess("solver_gri.hydrogen", path, text, runs, 0);
        }
        if (cases.find('g') != std::string::npos) {
            std::printf("GRI-Mech 3.0, CH4/air phi 1, 1400 K, 1 atm, mode 1, to 0.05 s, rtol 1e-9, atol 1e-15\n");
            std::printf("  reference (Cantera 3.2.0): 0.11 s dense; ignition 3.43753e-3 s (rounded 3.44126e-3), "
                        "final T 2697.883 K\n");
            const std::string path = folder + "/gri.txt";
            const std::string fullText = griFile(true), roundedText = griFile(false);
            timeCalls(roundedText);
            report("every digit, dense", timeRuns(path, fullText, SolverRun::LinearSolver::Dense, runs));
            report("every digit, sparse", timeRuns(path, fullText, SolverRun::LinearSolver::Sparse, runs));
            report("file masks, dense", timeRuns(path, roundedText, SolverRun::LinearSolver::Dense, runs));
            report("file masks, sparse", timeRuns(path, roundedText, SolverRun::LinearSolver::Sparse, runs));
            // reference.md's wall time of the dense direct solver.
            reportProcess("solver_gri.gri", path, roundedText, runs, 0.11);
        }
        if (cases.find('s') != std::string::npos) {
            std::printf("The switch point: n-heptane's reactions among species of at most c carbon atoms\n");
            const QString thermoText = SolverProgramFiles::readText(DataFolder + "/nheptane/n_heptane_v3.1_therm.dat.txt");
            const QString reactionsText = SolverProgramFiles::reactionsSection(
                SolverProgramFiles::readText(DataFolder + "/nheptane/nc7_ver3.1_mech.txt"));
            const QStringList symbols = {"C", "H", "N", "O", "AR", "HE"};
            const QList<double> weights = {12.011, 1.00794, 14.0067, 15.9994, 39.948, 4.002602};
            const auto thermo = SolverProgramFiles::thermoSpecies(thermoText, symbols, weights);
            const char *fuels[] = {"H2", "CH4", "C2H6", "C3H8"};
            const double oxygen[] = {0.5, 2, 3.5, 5};
            for (int carbons = 0; carbons <= 3; ++carbons) {
                std::set<std::string> only;
                for (const auto &[name, species] : thermo) {
                    const auto c = species.elements.find("C");
                    if (c == species.elements.end() || c->second <= carbons)
                        only.insert(name);
                }
                Mechanism m = SolverProgramFiles::fromChemkin(thermoText, reactionsText, symbols, weights, false, only,
                                                              {"N2"});
                SolverProgramFiles::setFuelAir(m, fuels[carbons], oxygen[carbons]);
                const std::string text =
                    SolverProgramFiles::text(ignitionParameters(10), m.species, m.reactionLines, m.reactionCount);
                const std::string path = folder + "/switch.txt";
                std::printf(" %s/air, %zu species, %ld reactions\n", fuels[carbons], m.species.size(), m.reactionCount);
                report("dense", timeRuns(path, text, SolverRun::LinearSolver::Dense, runs));
                report("sparse", timeRuns(path, text, SolverRun::LinearSolver::Sparse, runs));
            }
        }
        Mechanism heptane;
        if (cases.find('n') != std::string::npos || cases.find('x') != std::string::npos) {
            heptane = SolverProgramFiles::nHeptane(DataFolder, false);
            SolverProgramFiles::setFuelAir(heptane, "NC7H16", 11);
        }
        if (cases.find('n') != std::string::npos) {
            std::printf("LLNL n-heptane v3.1 (%zu species, %ld reactions), n-C7H16/air phi 1, 800 K, 20 atm, mode 1, "
                        "to 5e-3 s\n",
                        heptane.species.size(), heptane.reactionCount);
            std::printf("  reference (Cantera 3.2.0): 2.8-3.4 s sparse preconditioned, 131 s dense; ignition "
                        "1.54660e-3 s (rounded), 2631.20 K\n");
            const std::string path = folder + "/heptane.txt";
            const std::string text = SolverProgramFiles::text(heptaneParameters(), heptane.species, heptane.reactionLines,
                                                              heptane.reactionCount);
            timeCalls(text);
            report("file masks, sparse", timeRuns(path, text, SolverRun::LinearSolver::Sparse, runs));
            std::printf("  peak memory of this process so far %.1f MB\n", double(peakKilobytes()) / 1024);
            Parameters everyStep = heptaneParameters();
            everyStep.everySteps = 1;
            // reference.md's wall time of the sparse, preconditioned solver (2.8-3.4 s).
            reportProcess("solver_gri.heptane", path,
                          SolverProgramFiles::text(everyStep, heptane.species, heptane.reactionLines,
                                                   heptane.reactionCount),
                          runs, 2.8);
        }
        if (cases.find('x') != std::string::npos) {
            const Mechanism big = multiplied(heptane, 3, 4, "NC7H16");
            std::printf("Generated: n-heptane's C0-C3 core once, its C4-C7 part four times (%zu species, %ld "
                        "reactions), as n-heptane\n",
                        big.species.size(), big.reactionCount);
            const std::string path = folder + "/generated.txt";
            const std::string text =
                SolverProgramFiles::text(heptaneParameters(), big.species, big.reactionLines, big.reactionCount);
            report("file masks, sparse", timeRuns(path, text, SolverRun::LinearSolver::Sparse, runs));
            std::printf("  peak memory of this process so far %.1f MB\n", double(peakKilobytes()) / 1024);
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "failed: %s\n", e.what());
        return 1;
    }
    return 0;
}
