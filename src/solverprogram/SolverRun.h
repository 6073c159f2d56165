#pragma once
// One run of the kinetics solver program on a solver file: read the mechanism and the parameters,
// integrate, and put the program's part at the end of the file in place of its part of the run
// before, where its record of runs (SolverRunRecord, in the program folder) names that part
// (SolverFileParts); every other part stays, named in the run's notes as the user's:
//
//   !$RUN <id>                         the mark line, a new random id
//   !$RESULTS
//   the header record, then the records: the initial state first, one every dN accepted steps, and
//   the last state reached; at least four (a run that gives fewer adds states interpolated at a
//   third and two thirds of the time interval, which do not count against the maximum)
//   !$END                              after a finished run, exit code 0
//   ERROR, the lines that say why      after the records written so far, exit code 1
//   and the closing line "!$END ERROR"
//
// The record names no part of the file while the run writes (a run killed on the way leaves every
// part the user's) and names the new part once it is whole.
// Every other line is the user's and stays in the file, each exactly once whatever moment a kill,
// a full disk or a file-size limit stops the run: the earlier parts are taken out first, the
// user's lines that stood after them moved to where the first began (SolverFileWrite), and then
// the run only appends. A malformed file gets the ERROR part alone. A file whose mechanism holds a
// line "!$RESULTS" or "ERROR", one whose earlier part cannot be taken out, and a file that cannot
// be read, get nothing: the reason goes
// to the progress text ("ERROR" and its lines) and the exit code is 1. Every write of the part is
// counted and its close checked: one that fails (a full disk, "File too large" under a file-size
// limit) ends the run with "ERROR" and its reason on the progress text and exit code 1, never
// "Finished". Lines are ended with CR LF. Progress goes to a text stream (the console of the run).

#include <optional>
#include <ostream>
#include <string>

namespace SolverRun {

enum class LinearSolver { Automatic, Dense, Sparse };

// Mechanisms up to this many species are solved with the dense linear solver, larger ones with
// the sparse one. Measured (bench/solver_gri.cpp, ignition in air at rtol 1e-9): the two take the
// same time at 14 and 15 species (hydrogen), the sparse one is faster by 3 % at 53 (GRI-Mech 3.0),
// 7 % at 36 (n-heptane's C0-C1 reactions), 14 % at 74 (C0-C2), 30 % at 125 (C0-C3), and at 628
// (n-heptane) the dense factorisations take twenty times longer.
inline constexpr int DenseSpeciesLimit = 30;

struct Outcome {
    int exitCode = 1;
    bool finished = false;     // "!$END" was written
    long steps = 0;            // accepted steps
    long records = 0;          // data records written
    double finalTime = 0;      // s, the last state reached
    double finalTemperature = 0;
    double ignitionTime = -1;  // s, the accepted step of the largest dT/dt (modes 1 and 3); -1 without
    bool sparse = false;       // the linear solver was the sparse one
    long rhsEvaluations = 0;
    long jacobianEvaluations = 0;
    long linearSetups = 0;     // factorizations of the Newton matrix
    double seconds = 0;        // wall time of the integration
};

// recordFolder: the folder of the record of runs (SolverRunRecord); empty: the running program's folder.
Outcome run(const std::string &path, std::ostream &progress, LinearSolver solver = LinearSolver::Automatic,
            const std::string &recordFolder = {});

// The solver file named in "SolverFilePath.txt" of the program folder: its first line, trimmed,
// without enclosing double quotes; a relative path is taken from the program folder. Nothing, with
// the reason in problem, when the file is missing, unreadable or empty.
std::optional<std::string> pathFromProgramFolder(const std::string &folder, std::string &problem);

} // namespace SolverRun
