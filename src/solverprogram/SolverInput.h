#pragma once
// The solver file as the kinetics solver program reads it: run parameters, species with their NASA
// data and initial mole fractions, and the encoded reactions. Lines are numbered from 1; a value
// line holds its value before the first "!"; fixed fields are cut by column and read by their text
// between blanks; every number is read in the C locale, and "nan", "inf" or a number beyond the
// double range is not a number here. Line ends may be CR LF, LF or a lone CR.
//
//   10 N species, 11 M reactions; 14 P0 (atm), 15 mode, 16 T0, 17 Tlow, 18 Thigh (K), 19 t0, 20 tf,
//   21 h0 (s), 22 maximum steps, 23 rtol, 24 atol, 27 maximum records, 28 one record every dN
//   steps, 31 Rc (cal/(K mol)), 32 R' (cm^3 atm/(K mol)); from 34 " THERMO", four lines per
//   species (a coefficient line's exact values after column 75 where its columns hold the text the
//   workbench writes of them, else its columns as typed: SolverThermoLines), " End"; " Reactions", per reaction its equation, code, rate line and the optional
//   Low/Rev, Troe/SRI and collider lines; " End", where line 11's count ends the block. What follows
//   that " End" is the user's lines and the program's parts of earlier runs (SolverFileParts); the
//   program reads only up to the " End", and there no line but a line of collider names (data,
//   whatever its first name) may begin "!$RESULTS" or "ERROR".
//   Columns are counted as the workbench counts them: a character up to U+FFFF is one column, one
//   beyond it two (UTF-16 code units).
//
// Anything that does not fit throws SolverFailure::Kind::Input naming the line and the fault.

#include "functions/NasaPolynomial.h"
#include "functions/RateConstants.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct RunParameters {
    double P0 = 1;  // atm
    int mode = 1;   // 0 T and P constant, 1 energy and P, 2 T and V constant, 3 energy and V
    double T0 = 0;  // K
    double Tlow = 0, Thigh = 0;
    double t0 = 0, tf = 0, h0 = 0; // s; h0 0 lets the integrator choose
    long maxSteps = 0;
    double rtol = 0, atol = 0;
    long maxRecords = 0;
    long everySteps = 1;
    double Rc = 0;     // cal/(K mol)
    double RPrime = 0; // cm^3 atm/(K mol)

    bool isothermal() const { return mode == 0 || mode == 2; }
    bool constantVolume() const { return mode == 2 || mode == 3; }
};

struct SpeciesInput {
    std::string name;
    NasaPolynomial nasa;
    double W = 0;  // g/mol
    double x0 = 0; // initial mole fraction as written
    long line = 0; // the species' first line
};

struct ReactionInput {
    std::string equation;            // the equation line, trimmed, for messages
    long line = 0;                   // the equation line
    std::vector<int> reactants;      // species indices 0..N-1, repeated by coefficient
    std::vector<int> products;
    int thirdBodyKind = 0;           // 0 none, 1 "M", 2 "M" with named efficiencies
    std::vector<RateConstants::Collider> colliders; // numbers 1..N; 0 names no species
    bool fallOff = false;            // a Low line: k_inf from the rate line, k_0 from it
    RateConstants::FallOff fallOffForm;
    bool explicitReverse = false;    // a Rev line
    bool reversible = false;
    double A = 0, n = 0, E = 0;      // mol, cm, s, cal/mol
    double AL = 0, nL = 0, EL = 0;   // Low or Rev parameters
};

struct SolverInput {
    RunParameters run;
    std::vector<SpeciesInput> species;
    std::vector<ReactionInput> reactions;
    // What the run says of the file before it starts: the THERMO lines whose exact values after
    // column 75 it passed over (SolverThermoLines::passedOverNote).
    std::vector<std::string> notes;
};

namespace SolverInputReader {

// "reaction 12 (H+O2<=>O+OH)" from the equation line " 12  H+O2<=>O+OH", as the messages name it;
// the number and the equation each cut to 60 characters and "...".
std::string reactionName(std::string_view equationLine);

// Reads the file's mechanism. Throws SolverFailure (Input); Marker for a line "!$RESULTS" or
// "ERROR" (after line 1) up to its last " End" line but on a line of collider names. Given the
// whole file, it reads the mechanism its counts find; an " End" in the Reactions block that the
// count goes past, another following, is refused as one inside the block.
SolverInput read(std::string_view file);

} // namespace SolverInputReader
