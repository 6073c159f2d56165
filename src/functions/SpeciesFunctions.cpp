/*
 * Turns a THERMO row into its NASA polynomials and evaluates them over a temperature grid as H, Cp
 * and S in SI or calorie units. polynomial raises on a Null coefficient or Tbound, so compute only
 * ever gets a whole set. compute calls NasaThermoFunctions once per grid point: an overflow adds
 * its warning to the table, and a point that does not evaluate keeps PlotNullValue in all three
 * rows.
 */
#include "functions/SpeciesFunctions.h"

#include "common/state/ErrorTrap.h"
#include "common/storage/TrmRecord.h"

namespace SpeciesFunctions {

NasaPolynomial polynomial(const TrmRecord &record) {
    NasaPolynomial p;
    // Coefficient k goes to a[k - 1], so A1 lands in a[0] and A14 in a[13]; the first Null ends
    // the copy with the error.
    for (int k = 1; k <= 14; ++k) {
        const std::optional<double> &value = record.coefficient(k);
        if (!value)
            throw QuorvelError(QStringLiteral("Invalid use of Null"));
        p.a[k - 1] = *value;
    }
    if (!record.Tbound)
        throw QuorvelError(QStringLiteral("Invalid use of Null"));
    p.Tbound = *record.Tbound;
    return p;
}

QString calculationError(const QString &SpeciesName) {
    return QStringLiteral("Mod1#006. Calculation error for thermodynamic functions of the species  '") +
           SpeciesName + QStringLiteral("'. Overflow");
}

NasaPolynomial::Values NasaThermoFunctions(const NasaPolynomial &polynomial, double T,
                                           const QString &SpeciesName, const FunctionConstants &constants,
                                           QString &warning) {
    // warning is written only on Overflow and left as it was otherwise; compute passes a fresh
    // text for each point, so an empty one there means no overflow.
    const NasaPolynomial::Values v = polynomial.evaluate(T, constants.NasaTmin);
    if (v.status == NasaPolynomial::Status::Overflow)
        warning = calculationError(SpeciesName);
    return v;
}

QString label(Function function, bool SI) {
    switch (function) {
    case Function::H:
        return SI ? QStringLiteral("H (kJ/mol)") : QStringLiteral("H (kcal/mol)");
    case Function::Cp:
        return SI ? QStringLiteral("Cp (J/K mol)") : QStringLiteral("Cp (cal/K mol)");
    case Function::S:
        return SI ? QStringLiteral("S (J/K mol)") : QStringLiteral("S (cal/K mol)");
    }
    return {};
}

const std::vector<double> &Table::values(Function function) const {
    switch (function) {
    case Function::H:
        return H;
    case Function::Cp:
        return Cp;
    case Function::S:
        break;
    }
    return S;
}

Table compute(const NasaPolynomial &polynomial, const QString &species, const std::vector<double> &T, bool SI,
              const FunctionConstants &constants) {
    const double R = SI ? constants.RGasJ : constants.RGasCal;
    Table table;
    table.T = T;
    table.H.assign(T.size(), FunctionGrid::PlotNullValue);
    table.Cp.assign(T.size(), FunctionGrid::PlotNullValue);
    table.S.assign(T.size(), FunctionGrid::PlotNullValue);
    for (std::size_t i = 0; i < T.size(); ++i) {
        QString warning;
        const NasaPolynomial::Values v = NasaThermoFunctions(polynomial, T[i], species, constants, warning);
        if (!warning.isEmpty())
            table.warnings << warning;
        if (!v.ok())
            continue;
        // H/RT times T and R gives J or cal per mol, and 0.001 makes kJ or kcal: HRT 2 at T 1000
        // with R 8.314 gives 2 × 1000 × 8.314 × 0.001 = 16.628 kJ/mol.
        table.H[i] = v.HRT * T[i] * R * 0.001;
        table.Cp[i] = v.CpR * R;
        table.S[i] = v.SR * R;
    }
    return table;
}

} // namespace SpeciesFunctions
