#pragma once
// The thermochemical functions of one species over a temperature grid, in the units the THERMO
// window shows: H in kJ/mol or kcal/mol, Cp and S in J/(K mol) or cal/(K mol). The values behind
// the species curves and the species numeric table; no window, no message box here.

#include "functions/FunctionGrid.h"
#include "functions/NasaPolynomial.h"

#include <QString>
#include <QStringList>
#include <vector>

class TrmRecord;

namespace SpeciesFunctions {

// The polynomials of a THERMO row: A1..A14 and Tbound. A Null among them raises QuorvelError
// "Invalid use of Null" (a stored valid species has none).
NasaPolynomial polynomial(const TrmRecord &record);

// The workbench's evaluation of one species at T: the polynomials with the floor
// constants.NasaTmin. A point that overflows is not evaluated and sets warning to
// calculationError(SpeciesName), which the caller shows in the common warning box before it goes on
// with its next point; otherwise warning is left as it was.
NasaPolynomial::Values NasaThermoFunctions(const NasaPolynomial &polynomial, double T,
                                           const QString &SpeciesName, const FunctionConstants &constants,
                                           QString &warning);
// "Mod1#006. Calculation error for thermodynamic functions of the species  '<name>'. Overflow"
QString calculationError(const QString &SpeciesName);

enum class Function { H, Cp, S };

// "H (kJ/mol)", "Cp (J/K mol)", "S (J/K mol)" in SI units; "H (kcal/mol)", "Cp (cal/K mol)",
// "S (cal/K mol)" in calorie units.
QString label(Function function, bool SI);

// The three functions over the grid. R is RGasJ in SI units, else RGasCal:
//   H = H/RT * T * R * 0.001 (kJ/mol or kcal/mol), Cp = Cp/R * R, S = S/R * R.
// A point the polynomials do not reach keeps PlotNullValue in all three rows.
struct Table {
    std::vector<double> T, H, Cp, S;
    QStringList warnings; // one calculationError per overflowing point, in grid order
    const std::vector<double> &values(Function function) const;
};
Table compute(const NasaPolynomial &polynomial, const QString &species, const std::vector<double> &T, bool SI,
              const FunctionConstants &constants);

} // namespace SpeciesFunctions
