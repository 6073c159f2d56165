#pragma once
// The numbers and texts the result window derives from a finished run, without the window: the
// seven average parameters of the mixture at a selected point, the mole fraction or concentration
// of a species, the points of a curve over time, the curve and axis labels, and the lines of the
// text report (SpeciesDataText).
//
// A record text is a row of 17-character columns: column k is characters 17k + 1 .. 17k + 16,
// trimmed and read as a number (0 time, 1 temperature, 2 density, j + 2 the mass fraction of
// species j). A column that is not a number, a temperature of 0 or a molecular weight of 0 raise
// QuorvelError, which the window's procedures trap.

#include "functions/NasaPolynomial.h"
#include "solver/SolverResultData.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace ResultQuantities {

// The missing point of a curve.
constexpr double NullValue = -99999;

// The settings and constants the quantities depend on.
struct Units {
    long concUnits = 0;      // 0 mol/cm^3, 1 molecules per cm^3
    bool energyJ = true;     // kJ/mol and J/K mol, else kcal/mol and cal/K mol
    double avogadro = 6.02214076E+23;
    double rGasJ = 8.314462618;
    double rGasCal = 1.987204;
    double nasaTmin = 100;   // K, below it a species adds nothing to H and Cp
    double ln10 = 2.302585092994046;
    static Units fromGlobals();
    double concFactor() const { return concUnits == 1 ? avogadro : 1.0; }
    double rGas() const { return energyJ ? rGasJ : rGasCal; }
};

// The value of column k of a record text; QuorvelError "Type mismatch" when it is not a number.
double columnValue(const QString &record, long column);

// The polynomials of species 1..N of the run (index 0 unused).
std::vector<NasaPolynomial> speciesPolynomials(const SolverResultData &data);

// Average parameter row (1 T, 2 Ctot, 3 P, 4 rho, 5 M, 6 H, 7 Cp) at selected point i. Rows 5 to
// 7 have no value (nullopt) when the sum S of mass fraction over molecular weight is exactly 0.
// polynomials as speciesPolynomials gives them (needed for rows 6 and 7).
std::optional<double> averageValue(const SolverResultData &data, const SelectedPoints &points, long i, int row,
                                   const Units &units, const std::vector<NasaPolynomial> &polynomials);

// Kind 0 the mole fraction, kind 2 the concentration (mol/cm^3 or 1/cm^3) of the species in
// record column `column` (species number + 2) at selected point i.
double speciesValue(const SolverResultData &data, const SelectedPoints &points, long i, long kind, long column,
                    const Units &units);
// The value as the curve and the table keep it: "0.00000000E+00".
QString valueText(double value);
// The text-report entry: "0" when the species' mass fraction is below the run's threshold.
QString speciesTableText(const SolverResultData &data, const SelectedPoints &points, long i, long kind, long column,
                         const Units &units);

// --- Curves ---------------------------------------------------------------------------------------

struct Curve {
    QList<double> x, y; // point i at index i - 1
    bool hasPoint() const;
};

struct CurveScales {
    double timeScale = 1;
    double yScale = 1;
    bool timeLog = true;
    bool logY = false;
    double ln10 = 2.302585092994046;
};

// values holds entries 1..P as numeric texts (an empty or missing entry counts as 0). column > 0
// switches the noise filter on: a point is drawn only where that record column is above
// threshold.
Curve curvePoints(const SelectedPoints &points, const QStringList &values, long column, double threshold,
                  const CurveScales &scales);

// --- Labels ---------------------------------------------------------------------------------------

// "CH4, Log10 Mole Fraction x 1.00E+03", "[CH4] (mol/cm^3)".
QString speciesLabel(long kind, const QString &name, double yScale, bool logY, long concUnits);
// "Temperature (K)", "Log10 Temperature x 1.00E-03 (K)".
QString averageLabel(const QString &name, const QString &unit, double yScale, bool logY);
// "Time (sec)", "Time (sec) x 1.0E+03", "Log10 Time x 1.0E+03 (sec)".
QString timeAxisLabel(double timeScale, bool timeLog);
// The refusal of a curve without a drawable point.
QString noPointMessage(const QString &label, bool logY);

// --- Text report ----------------------------------------------------------------------------------

// The column title of average parameter row r in the text report ("T, K", "C, 1/cm^3", ...).
QString averageTitle(int row, const Units &units);

// TextRows 0..P for the ticked rows (ascending): the title line's left part and each point's
// number, time and parameter values; a point whose M, H or Cp has no value stays empty.
QStringList textRows(const SolverResultData &data, const SelectedPoints &points, const QList<int> &rows,
                     const Units &units);

// Line 4 without its two leading blanks: "Average parameters", " and ", "Mole fractions" or
// "Concentrations, " + concUnitText.
QString reportHeading(long paramCount, long speciesCount, bool moleFractions, const QString &concUnitText);

// A species value text of the report right-aligned in width: "0.000e+00", or "0" for zero.
QString reportValue(const QString &valueText, int width);

struct ReportInput {
    QString stampLine;      // line 1
    QString solverPath;
    long paramCount = 0;
    QStringList textRows;   // 0..P
    QStringList speciesNames;              // the printed species, in order
    QList<QStringList> speciesValues;      // per printed species, entries 0..P (0 unused)
    bool moleFractions = true;
    QString concUnitText;
    int width = 12;
};
// "  Quorvel, " + date "mmm d yyyy" + ", " + the time now.
QString reportStampLine();
// Lines 1 .. 5 + P of SpeciesDataText, without line ends.
QStringList reportLines(const ReportInput &input);

} // namespace ResultQuantities
