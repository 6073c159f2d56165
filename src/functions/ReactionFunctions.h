#pragma once
// The functions of one reaction over a temperature grid, as the reaction window charts and tabulates
// them: the forward and reverse rate constants (and their low-pressure limits for fall-off
// reactions), the equilibrium constant Kp or Kc, the reaction enthalpy and entropy. Rate and
// equilibrium constants are decimal logarithms of values in mol, cm, s units; only the table cells
// turn them back into numbers. The numbers come from RateConstants, as the solver program's do.
// No window and no message box here: the messages come back as texts for the window to show.

#include "functions/FunctionGrid.h"
#include "functions/NasaPolynomial.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class TrmRecord;

namespace ReactionFunctions {

// The Reactions fields the functions read. A slot that is Null reads as an empty text; a rate value
// that is not numeric counts as 0.
struct ReactionRateRow {
    std::array<QString, 9> SpeciesSlots; // 0..2 R1..R3, 3..8 P1..P6
    double A = 0, n = 0, E = 0;          // forward Arrhenius parameters, mol-cm-s, E in cal/mol
    QString Type;
    double AL = 0, nL = 0, EL = 0; // low-pressure limit of a fall-off reaction, or the explicit reverse

    // From the values of a Reactions row in stored column order.
    static ReactionRateRow fromValues(const QVariantList &values);
};

// What the functions derive from the slots and the type.
struct ReactionSides {
    int reactantSlots = 0; // non-empty slots R1..R3, colliders and "HV" included
    int productSlots = 0;  // the same over P1..P6
    // Species: the non-empty slots that are neither "M" nor "M$" (any letter case) nor end in "$",
    // in slot order, repeated as listed; "HV" is one of them.
    QStringList reactants, products;
    int dn = 0;                   // products.size() - reactants.size()
    bool fallOff = false;         // a reactant slot ends in "$" ("M$" or a named collider)
    bool explicitReverse = false; // Type, after a leading "Irrev", holds "REV" (any letter case)
    bool photon = false;          // a species is "HV" (any letter case)
    // True molecularities of the high-pressure rate constants: the slots of the side that are
    // neither "HV" nor a fall-off collider (ending in "$"); a plain third body "M" is a molecule.
    // The low-pressure constants of a fall-off reaction have one molecule more, the collider.
    int forwardMolecularity = 0;
    int reverseMolecularity = 0;

    static ReactionSides of(const ReactionRateRow &row);
};

enum class Function { Kfor, Krev, KforLow, KrevLow, Kp, Kc, DeltaH, DeltaS };

// --- unit texts ---------------------------------------------------------------------------------
// The unit of a rate constant of that molecularity in mol-cm-s units: 0 "", 1 "(1/sec)",
// 2 "(cm^3/mol sec)", 3 "(cm^6/mol^2 sec)" ... 6 "(cm^15/mol^5 sec)"; empty beyond.
QString rateUnit(int molecularity);
// The molecularity whose unit a rate constant function carries (Kfor, Krev, KforLow, KrevLow); 0
// for the others.
int molecularity(Function function, const ReactionSides &sides);
// The factor that turns a rate constant of that molecularity from per-molecule units
// (cm^3/molecule)^(m-1)/s into per-mole units (cm^3/mol)^(m-1)/s: Avogadro^(m-1); 1 for m <= 1.
double perMoleculeFactor(int molecularity, double avogadro);
// "Log10 Kc", "Log10 Kc (cm^3/mol)", "Log10 Kc (mol/cm^3)", "Log10 Kc (cm^<-3dn>/mol^<-dn>)";
// "Log10 Kp", "Log10 Kp (1/atm)", "Log10 Kp (atm)", "Log10 Kp (atm^<dn>)".
QString equilibriumName(bool Kc, int dn);
// The column text of a function in the numeric table: "Kfor (cm^3/mol sec)", "Krev,low (1/sec)",
// "Kc (cm^3/mol)", "Delta H (kJ/mol)" or "Delta H (kcal/mol)", "Delta S (J/K mol)" or
// "Delta S (cal/K mol)".
QString columnText(Function function, const ReactionSides &sides, bool SI);

// --- THERMO data --------------------------------------------------------------------------------
// The polynomials of a species by its exact name, or nothing when the species is not declared.
using ThermoLookup = std::function<std::optional<NasaPolynomial>(const QString &species)>;
// The lookup of the reaction check: the first row of that exact name whose Info is 0 or more.
ThermoLookup lookupIn(const QList<TrmRecord> &rows);

// --- the functions ------------------------------------------------------------------------------
// "Reaction with photon 'hv'; the functions Kp, Kc, Krev, Krev,low cannot be created."
QString photonMessage();
// "In the current reaction, not all species are declared in the THERMO table, the functions "
// followed by "Kp, Kc cannot be created." (explicit reverse) or "Kp, Kc, Krev, Krevlow cannot be
// created."
QString undeclaredMessage(bool explicitReverse);
// "In the current reaction, the polynomial coefficients for '<name>' aren't specified. " followed
// by "The functions Kp, Kc cannot be created." or "The functions Kp, Kc, Krev, Krevlow cannot be
// created."
QString noPolynomialMessage(const QString &species, bool explicitReverse);

class Values {
public:
    // Evaluates the thermodynamic part when withThermo is True (the caller asks for it when a
    // function that needs it is requested): a photon gives photonMessage(); a species the lookup
    // does not find undeclaredMessage(); a species whose 14 coefficients are all zero
    // noPolynomialMessage() with its name; in these cases no point has data. Otherwise, at each
    // grid point, the species' H/RT and S/R (reactants first, in slot order; the first species not
    // evaluated leaves the point without data) give dH/RT, dS/R, log10 Kp and log10 Kc; fewer than
    // 2 points with data give undeclaredMessage(). Rate constants are computed by curve().
    Values(const ReactionRateRow &row, std::vector<double> T, bool withThermo, const ThermoLookup &lookup,
           const FunctionConstants &constants);

    const ReactionSides &sides() const { return reactionSides; }
    const std::vector<double> &temperatures() const { return T; }
    int thermoPointCount() const { return pointsWithData; }
    // The message of the thermodynamic part, or an empty text.
    const QString &thermoMessage() const { return message; }
    // One SpeciesFunctions::calculationError per overflowing species evaluation, in order.
    const QStringList &warnings() const { return calculationWarnings; }

    // Per grid point; PlotNullValue at a point without thermodynamic data.
    std::vector<double> dHRT, dSR, log10Kp, log10Kc;

    // Whether the function can be made: Kfor always; Krev with an explicit reverse always, else with
    // 2 or more points of thermodynamic data; Kfor,low for fall-off reactions; Krev,low for
    // fall-off reactions with 2 or more such points; Kp, Kc, Delta H and Delta S with 2 or more.
    bool available(Function function) const;

    struct Curve {
        std::vector<double> x, y; // x = T, y = the value; both PlotNullValue at a missing point
    };
    // The curve of a function, meaningful when available():
    //   Kfor     log10 k(A, n, E)
    //   Krev     log10 k(AL, nL, EL) with an explicit reverse, at every point;
    //            otherwise log10 Kfor - log10 Kc
    //   Kfor,low log10 k(AL, nL, EL);  Krev,low  log10 Kfor,low - log10 Kc
    //   Kp, Kc   log10 Kp, log10 Kc
    //   Delta H  dH/RT * T * R / 1000 in kJ/mol (R = RGasJ, SI) or kcal/mol (R = RGasCal)
    //   Delta S  dS/R * R in J/(K mol) or cal/(K mol)
    // where log10 k(A, n, E) = (ln A + n ln T - E / (RGasCal T)) / ln 10. An A (or AL) that is not
    // positive has no logarithm: QuorvelError "Invalid procedure call or argument".
    Curve curve(Function function, bool SI) const;

private:
    std::vector<double> log10Rate(double A, double n, double E) const;

    ReactionRateRow row;
    ReactionSides reactionSides;
    std::vector<double> T;
    FunctionConstants constants;
    int pointsWithData = 0;
    QString message;
    QStringList calculationWarnings;
};

// --- cells of the numeric table -------------------------------------------------------------------
// Each gives a cell right-aligned in 12 characters (a longer text is not cut); PlotNullValue gives
// 12 blanks, and a value that overflows the double range gives "Error" in its cell.
QString PrintNumbPrep(double log10Value); // 10 to the power of the value, "0.00E+00"
QString PrintNumbPrepHS(double value);    // "0.000"
QString PrintNumbPrep10(double value);    // "0.00E+00"

} // namespace ReactionFunctions
