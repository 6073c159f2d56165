#pragma once
// The solver file: the fixed-format text through which a mechanism, its species data and the run
// parameters go to the kinetics solver program, which appends its results after the last " End".
// Lines end with CR LF; every line number and column is part of the format, for the run dialog
// and the result reader read the file by them:
//    1  " !$Quorvel Solver, " + date "mmm d yyyy" + ", " + time "hh:mm:ss"
//    3, 4  notice;  6  " THERMO Database: " + ThermoPath;  7  " Reaction Database: " + DBstring
//    8  units;  10  " N !Species";  11  " M !Reactions" (reactions, not lines)
//   13  " !Solver Parameters";  14..28  " value !comment" run parameters (defaults: pressure 1 atm,
//       mode 1, 1000 K, 200..6000 K, 0 to 1 s, step 1E-10, 1000 steps, rtol 1E-06, atol 1E-15,
//       1000 output lines, delta N 1); 25 and 29 one blank;  26 " !Output Parameters"
//   30  " !Physical Constants";  31  " R1 !Universal Gas Constant (cal/K mol)";
//   32  " R2 !Gas Constant (cm^3 atm/K mol)": both rounded to seven significant digits
//   34  " THERMO", then four lines per species i (fields left-aligned unless said):
//         first   " " + i (4 columns) + " " + name (17 with the blank) + " " + formula (23) +
//                 phase digit (column 46) + " " + Tmin "0.#" (9) + " " + Tmax "0.#" (9) +
//                 " " + Tbound "0." (9) + " " + mole fraction, "0" or "0.000E+00" (10): 83 columns
//         2nd-4th A1..A5, A6..A10, A11..A14 and MW: right-aligned in 15 columns each,
//                 "0.00000000E+00" (MW "0.00000"); where one of the line's five does not read
//                 back as the stored number, two blanks and all five in the shortest form that
//                 does follow column 75 (SolverThermoLines: the run and the result window take
//                 them only where the columns still hold the text they are written as)
//       then " End", " ", " Reactions", the reaction lines (SolverTables.h), " End".

#include "solver/SolverTables.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace SOL_Module {

// Clears failed, then writes the whole file at path (an existing file is replaced) from the solver
// tables, ThermoPath, the DBstring of the main window's active reaction window and the physical
// constants. A failure shows "Sol#008. " and the description and sets failed; what was written
// stays in the file.
void WriteSolverFile(const QString &path, bool &failed);

// The file's text from the loaded tables; raises QuorvelError when they are not loaded.
QString solverFileText(const QString &thermoPath, const QString &reactionPath, const QDateTime &created);
// Writes solverFileText to path; raises QuorvelError.
void writeSolverFile(const QString &path, const QString &thermoPath, const QString &reactionPath,
                     const QDateTime &created);

// A number as the file carries it: the mask's text where the solver program reads that back as
// the number itself, else the shortest text it reads back exactly ("3.87123456789012E+04" for an
// exponent mask, "-0.6707" for a plain one). A stored value with no more digits than the mask
// keeps is written as it always was.
QString exactText(double value, const QString &mask);
// Whether the solver program reads text back as value.
bool readsBackAs(const QString &text, double value);

// The four lines of species number i of the THERMO block, its mole fraction as the species holds it.
QStringList speciesLines(long i, const SolverSpecies &species);

// A physical constant as the file writes it: rounded to seven significant digits, in the shortest
// plain form of the rounded number (1.987204, 82.05737).
QString constantText(double value);

} // namespace SOL_Module
