#pragma once
// Finished solver files for the result reader, the results check and the result window:
//   synthetic   a valid solver file (lines 1 to 33, a THERMO block of N made-up species, an empty
//               Reactions block) followed by a results part of any number of records whose every
//               value is known: the header record and the records as the solver program writes
//               them (ResultsFormat), then "!$END"; or cut short, with an "ERROR" line after some
//               record, with other line ends;
//   GRI run     GRI-Mech 3.0 (53 species), stoichiometric methane in air, run by the solver program
//               in this process.
// The initial mole fractions stand in their ten columns from column 75, as the run dialog writes
// them. No test framework here: faults throw std::runtime_error.

#include "SolverProgramFiles.h"
#include "common/state/Globals.h"
#include "SolverProgramResults.h"
#include "functions/ResultsFormat.h"
#include "solverprogram/SolverRun.h"

#include <QFile>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace SolverResultFiles {

// The physical constants the main start sets, which the result reader's quantities use.
inline void setReaderConstants() {
    Globals::AvogadroNumber = 6.02214076E+23;
    Globals::BoltzmannCgs = 1.380649E-16;
    Globals::AtmCgs = 1013250;
}

// Species j (1-based) of a synthetic file: named "S" and j, formula "C1H" and j, weight 10 + j / 2.
inline SolverProgramFiles::Species syntheticSpecies(int j) {
    SolverProgramFiles::Species s;
    s.name = "S" + std::to_string(j);
    s.formula = "C1H" + std::to_string(j);
    s.W = 10 + 0.5 * j;
    for (int k = 0; k < 14; ++k)
        s.a[std::size_t(k)] = (k + 1) * 0.1 + j;
    s.x0 = j == 1 ? 0.25 : j == 2 ? 0.75 : 0;
    return s;
}

// The values of the records: quantity q of record r (1-based): q 0 the time (s), 1 the temperature
// (K), j + 1 the mass fraction of species j.
inline double defaultValue(long r, int q) {
    if (q == 0)
        return 1e-4 * double(r - 1);
    if (q == 1)
        return 1000 + 10.0 * double(r);
    return 1e-3 * (q - 1) + 1e-6 * double(r);
}

// A value as a record's field holds it: ten significant digits.
inline double written(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9E", value);
    return std::strtod(text, nullptr);
}

struct Synthetic {
    enum class Ending { End, Error, Nothing };
    int speciesCount = 3;
    long records = 5;
    SolverProgramFiles::Parameters parameters; // lines 14 to 32 (mode, P0, T0, atol, everySteps ...)
    std::vector<SolverProgramFiles::Species> species; // empty: syntheticSpecies(1 .. speciesCount)
    std::function<double(long, int)> value = defaultValue;
    Ending ending = Ending::End;
    // After "ERROR", in the form of the solver's own messages.
    std::vector<std::string> errorLines = {
        "More steps are needed than the maximum number of steps, 1000: the run reached t = 4.000000000E-04 s of "
        "1.000000000E+00 s."};
    long errorAfter = -1;         // an "ERROR" line after this record; the later records follow it
    std::string lineEnd = "\r\n"; // of every line
};

using SolverProgramResults::splitLines;

inline std::string joined(const std::vector<std::string> &lines, const std::string &lineEnd = "\r\n") {
    std::string text;
    for (const std::string &line : lines)
        text += line + lineEnd;
    return text;
}

// A solver file as the run dialog leaves it: the species' first lines padded so that the initial
// mole fraction fills its ten columns from column 75, "0" left-aligned among blanks where it is zero.
inline std::string asTheDialogWrites(const std::string &text) {
    std::vector<std::string> all = splitLines(text);
    std::size_t first = 0;
    while (first < all.size() && all[first] != " THERMO")
        ++first;
    for (std::size_t k = first + 1; k < all.size() && all[k] != " End"; k += 4)
        if (all[k].size() < 84)
            all[k].resize(84, ' ');
    return joined(all);
}

// The solver file up to its Reactions block's " End", as the run dialog leaves it.
inline std::string solverFileHead(const SolverProgramFiles::Parameters &p, const std::vector<SolverProgramFiles::Species> &species,
                                  const std::vector<std::string> &reactionLines, long reactionCount) {
    return asTheDialogWrites(SolverProgramFiles::text(p, species, reactionLines, reactionCount));
}

inline std::string text(const Synthetic &s) {
    std::vector<SolverProgramFiles::Species> species = s.species;
    if (species.empty())
        for (int j = 1; j <= s.speciesCount; ++j)
            species.push_back(syntheticSpecies(j));
    const int N = int(species.size());
    std::string text = solverFileHead(s.parameters, species, {}, 0);
    text += "!$RESULTS\r\n";
    std::vector<std::string> names;
    for (const SolverProgramFiles::Species &sp : species)
        names.push_back(sp.name);
    for (const std::string &line : ResultsFormat::headerLines(names))
        text += line + "\r\n";
    std::vector<double> values(std::size_t(N + 2));
    for (long r = 1; r <= s.records; ++r) {
        for (int q = 0; q < N + 2; ++q)
            values[std::size_t(q)] = s.value(r, q);
        ResultsFormat::appendRecord(text, values.data(), N);
        if (r == s.errorAfter)
            text += "ERROR\r\n" + joined(s.errorLines);
    }
    if (s.ending == Synthetic::Ending::End)
        text += "!$END\r\n";
    else if (s.ending == Synthetic::Ending::Error)
        text += "ERROR\r\n" + joined(s.errorLines);
    if (s.lineEnd != "\r\n")
        text = joined(splitLines(text), s.lineEnd);
    return text;
}

inline void writeFile(const QString &path, const std::string &text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(text.data(), qint64(text.size())) != qint64(text.size()))
        throw std::runtime_error("cannot write " + path.toStdString());
}

inline void writeSynthetic(const QString &path, const Synthetic &s) { writeFile(path, text(s)); }

// GRI-Mech 3.0 of dataFolder (tests/data/published, TempProgram::publishedData(QString())), CH4 : O2 : N2 =
// 1 : 2 : 7.52 at 1400 K and 1 atm in the given temperature mode, to finalTime with rtol 1e-6, run
// by the solver program; the file is left at path. Ignition comes near 3.4 ms in mode 1.
inline SolverRun::Outcome writeGriRun(const QString &path, const QString &dataFolder, int mode = 1,
                                      double finalTime = 5e-3) {
    SolverProgramFiles::Mechanism m = SolverProgramFiles::gri30(dataFolder, false);
    SolverProgramFiles::setFuelAir(m, "CH4", 2);
    SolverProgramFiles::Parameters p;
    p.mode = mode;
    p.T0 = 1400;
    p.tf = finalTime;
    p.h0 = 0;
    p.rtol = 1e-6;
    p.atol = 1e-15;
    writeFile(path, solverFileHead(p, m.species, m.reactionLines, m.reactionCount));
    std::ostringstream progress;
    const SolverRun::Outcome outcome = SolverRun::run(path.toStdString(), progress);
    if (outcome.exitCode != 0)
        throw std::runtime_error("the GRI run failed:\n" + progress.str());
    return outcome;
}

} // namespace SolverResultFiles
