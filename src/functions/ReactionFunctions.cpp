#include "functions/ReactionFunctions.h"

#include "common/state/ErrorTrap.h"
#include "common/text/Masks.h"
#include "common/storage/Tables.h"
#include "common/storage/TrmRecord.h"
#include "functions/RateConstants.h"
#include "functions/SpeciesFunctions.h"

#include <cmath>

namespace ReactionFunctions {

namespace {

constexpr double Null = FunctionGrid::PlotNullValue;

bool endsInDollar(const QString &slot) { return slot.endsWith(QLatin1Char('$')); }

bool isPhoton(const QString &slot) { return slot.compare(QLatin1String("HV"), Qt::CaseInsensitive) == 0; }

// A slot that names a species of the reaction: neither a collider nor empty.
bool isSpecies(const QString &slot) {
    if (slot.isEmpty() || endsInDollar(slot))
        return false;
    const QString upper = slot.toUpper();
    return upper != QLatin1String("M") && upper != QLatin1String("M$");
}

bool hasExplicitReverse(const QString &type) {
    if (type.isEmpty())
        return false;
    QString rest = (type + QLatin1Char(' ')).toUpper();
    if (rest.contains(QLatin1String("IRREV")))
        rest = rest.mid(5);
    return rest.contains(QLatin1String("REV"));
}

double numberOrZero(const QVariant &value) { return TrmRecord::numeric(value).value_or(0.0); }

} // namespace

ReactionRateRow ReactionRateRow::fromValues(const QVariantList &values) {
    auto at = [&](const char *name) {
        return values.value(Tables::ReactionsColumns.indexOf(QLatin1String(name)));
    };
    ReactionRateRow row;
    static const char *const slotNames[9] = {"R1", "R2", "R3", "P1", "P2", "P3", "P4", "P5", "P6"};
    for (int k = 0; k < 9; ++k) {
        const QVariant value = at(slotNames[k]);
        row.SpeciesSlots[k] = value.isNull() ? QString() : value.toString();
    }
    row.A = numberOrZero(at("A"));
    row.n = numberOrZero(at("n"));
    row.E = numberOrZero(at("E"));
    const QVariant type = at("Type");
    row.Type = type.isNull() ? QString() : type.toString();
    row.AL = numberOrZero(at("AL"));
    row.nL = numberOrZero(at("nL"));
    row.EL = numberOrZero(at("EL"));
    return row;
}

ReactionSides ReactionSides::of(const ReactionRateRow &row) {
    ReactionSides sides;
    for (int k = 0; k < 9; ++k) {
        const QString &slot = row.SpeciesSlots[k];
        if (slot.isEmpty())
            continue;
        const bool reactant = k < 3;
        (reactant ? sides.reactantSlots : sides.productSlots) += 1;
        if (reactant && endsInDollar(slot))
            sides.fallOff = true;
        if (!isPhoton(slot) && !endsInDollar(slot))
            (reactant ? sides.forwardMolecularity : sides.reverseMolecularity) += 1;
        if (isSpecies(slot)) {
            (reactant ? sides.reactants : sides.products) << slot;
            if (isPhoton(slot))
                sides.photon = true;
        }
    }
    sides.dn = int(sides.products.size()) - int(sides.reactants.size());
    sides.explicitReverse = hasExplicitReverse(row.Type);
    return sides;
}

QString rateUnit(int molecularity) {
    static const char *const units[7] = {"",
                                         "(1/sec)",
                                         "(cm^3/mol sec)",
                                         "(cm^6/mol^2 sec)",
                                         "(cm^9/mol^3 sec)",
                                         "(cm^12/mol^4 sec)",
                                         "(cm^15/mol^5 sec)"};
    if (molecularity < 0 || molecularity > 6)
        return {};
    return QString::fromLatin1(units[molecularity]);
}

int molecularity(Function function, const ReactionSides &sides) {
    switch (function) {
    case Function::Kfor:
        return sides.forwardMolecularity;
    case Function::Krev:
        return sides.reverseMolecularity;
    case Function::KforLow:
        return sides.forwardMolecularity + 1;
    case Function::KrevLow:
        return sides.reverseMolecularity + 1;
    default:
        return 0;
    }
}

double perMoleculeFactor(int molecularity, double avogadro) {
    double factor = 1;
    for (int k = 1; k < molecularity; ++k)
        factor *= avogadro;
    return factor;
}

QString equilibriumName(bool Kc, int dn) {
    if (Kc) {
        switch (dn) {
        case 0:
            return QStringLiteral("Log10 Kc");
        case -1:
            return QStringLiteral("Log10 Kc (cm^3/mol)");
        case 1:
            return QStringLiteral("Log10 Kc (mol/cm^3)");
        default:
            return QStringLiteral("Log10 Kc (cm^%1/mol^%2)").arg(-3 * dn).arg(-dn);
        }
    }
    switch (dn) {
    case 0:
        return QStringLiteral("Log10 Kp");
    case -1:
        return QStringLiteral("Log10 Kp (1/atm)");
    case 1:
        return QStringLiteral("Log10 Kp (atm)");
    default:
        return QStringLiteral("Log10 Kp (atm^%1)").arg(dn);
    }
}

QString columnText(Function function, const ReactionSides &sides, bool SI) {
    const QString unit = rateUnit(molecularity(function, sides));
    switch (function) {
    case Function::Kfor:
        return QStringLiteral("Kfor ") + unit;
    case Function::Krev:
        return QStringLiteral("Krev ") + unit;
    case Function::KforLow:
        return QStringLiteral("Kfor,low ") + unit;
    case Function::KrevLow:
        return QStringLiteral("Krev,low ") + unit;
    case Function::Kp:
        return equilibriumName(false, sides.dn).mid(6);
    case Function::Kc:
        return equilibriumName(true, sides.dn).mid(6);
    case Function::DeltaH:
        return SI ? QStringLiteral("Delta H (kJ/mol)") : QStringLiteral("Delta H (kcal/mol)");
    case Function::DeltaS:
        return SI ? QStringLiteral("Delta S (J/K mol)") : QStringLiteral("Delta S (cal/K mol)");
    }
    return {};
}

ThermoLookup lookupIn(const QList<TrmRecord> &rows) {
    return [rows](const QString &species) -> std::optional<NasaPolynomial> {
        for (const TrmRecord &record : rows)
            if (record.Info && *record.Info >= 0 && record.Species && *record.Species == species)
                return SpeciesFunctions::polynomial(record);
        return std::nullopt;
    };
}

QString photonMessage() {
    return QStringLiteral("Reaction with photon 'hv'; the functions Kp, Kc, Krev, Krev,low ") +
           QStringLiteral("cannot be created.");
}

QString undeclaredMessage(bool explicitReverse) {
    return QStringLiteral(
               "In the current reaction, not all species are declared in the THERMO table, the functions ") +
           (explicitReverse ? QStringLiteral("Kp, Kc cannot be created.")
                            : QStringLiteral("Kp, Kc, Krev, Krevlow cannot be created."));
}

QString noPolynomialMessage(const QString &species, bool explicitReverse) {
    return QStringLiteral("In the current reaction, the polynomial coefficients for '") + species +
           QStringLiteral("' aren't specified. ") +
           (explicitReverse ? QStringLiteral("The functions Kp, Kc cannot be created.")
                            : QStringLiteral("The functions Kp, Kc, Krev, Krevlow cannot be created."));
}

Values::Values(const ReactionRateRow &row_, std::vector<double> T_, bool withThermo,
               const ThermoLookup &lookup, const FunctionConstants &constants_)
    : row(row_), reactionSides(ReactionSides::of(row_)), T(std::move(T_)), constants(constants_) {
    const std::size_t n = T.size();
    dHRT.assign(n, Null);
    dSR.assign(n, Null);
    log10Kp.assign(n, Null);
    log10Kc.assign(n, Null);
    if (!withThermo)
        return;
    const ReactionSides &s = reactionSides;
    if (s.photon) {
        message = photonMessage();
        return;
    }

    // Every species of the reaction, reactants first, each as often as it is listed.
    const QStringList names = s.reactants + s.products;
    std::vector<NasaPolynomial> polynomials;
    polynomials.reserve(names.size());
    for (const QString &name : names) {
        std::optional<NasaPolynomial> found = lookup(name);
        if (!found) {
            message = undeclaredMessage(s.explicitReverse);
            return;
        }
        polynomials.push_back(*found);
    }
    for (int k = 0; k < names.size(); ++k)
        if (!polynomials[k].hasData()) {
            message = noPolynomialMessage(names[k], s.explicitReverse);
            return;
        }

    std::vector<const NasaPolynomial *> reactants, products;
    for (int k = 0; k < names.size(); ++k)
        (k < s.reactants.size() ? reactants : products).push_back(&polynomials[k]);
    for (std::size_t i = 0; i < n; ++i) {
        const RateConstants::ReactionChange change =
            RateConstants::reactionChange(reactants, products, T[i], constants.NasaTmin);
        if (change.status == NasaPolynomial::Status::Overflow)
            calculationWarnings << SpeciesFunctions::calculationError(names[change.failed]);
        if (!change.ok)
            continue;
        const RateConstants::Equilibrium e =
            RateConstants::equilibrium(change.dHRT, change.dSR, s.dn, T[i], constants.RPrime);
        dHRT[i] = change.dHRT;
        dSR[i] = change.dSR;
        log10Kp[i] = e.log10Kp;
        log10Kc[i] = e.log10Kc;
        ++pointsWithData;
    }
    if (pointsWithData < 2)
        message = undeclaredMessage(s.explicitReverse);
}

bool Values::available(Function function) const {
    const bool thermo = pointsWithData >= 2;
    switch (function) {
    case Function::Kfor:
        return true;
    case Function::Krev:
        return reactionSides.explicitReverse || thermo;
    case Function::KforLow:
        return reactionSides.fallOff;
    case Function::KrevLow:
        return reactionSides.fallOff && thermo;
    default:
        return thermo;
    }
}

std::vector<double> Values::log10Rate(double A, double n, double E) const {
    if (!(A > 0))
        throw QuorvelError(QStringLiteral("Invalid procedure call or argument"));
    std::vector<double> y(T.size());
    for (std::size_t i = 0; i < T.size(); ++i)
        y[i] = RateConstants::log10Arrhenius(A, n, E, T[i], constants.RGasCal);
    return y;
}

Values::Curve Values::curve(Function function, bool SI) const {
    const double R = SI ? constants.RGasJ : constants.RGasCal;
    std::vector<double> y;
    // Where the thermodynamic part decides which points exist.
    const std::vector<double> *thermo = nullptr;
    switch (function) {
    case Function::Kfor:
        y = log10Rate(row.A, row.n, row.E);
        break;
    case Function::Krev:
        if (reactionSides.explicitReverse) {
            y = log10Rate(row.AL, row.nL, row.EL);
        } else {
            y = log10Rate(row.A, row.n, row.E);
            for (std::size_t i = 0; i < y.size(); ++i)
                y[i] -= log10Kc[i];
            thermo = &log10Kc;
        }
        break;
    case Function::KforLow:
        y = log10Rate(row.AL, row.nL, row.EL);
        break;
    case Function::KrevLow:
        y = log10Rate(row.AL, row.nL, row.EL);
        for (std::size_t i = 0; i < y.size(); ++i)
            y[i] -= log10Kc[i];
        thermo = &log10Kp;
        break;
    case Function::Kp:
        y = log10Kp;
        thermo = &log10Kp;
        break;
    case Function::Kc:
        y = log10Kc;
        thermo = &log10Kp;
        break;
    case Function::DeltaH:
        y.resize(T.size());
        for (std::size_t i = 0; i < y.size(); ++i)
            y[i] = dHRT[i] * T[i] * R / 1000;
        thermo = &dHRT;
        break;
    case Function::DeltaS:
        y.resize(T.size());
        for (std::size_t i = 0; i < y.size(); ++i)
            y[i] = dSR[i] * R;
        thermo = &dSR;
        break;
    }
    Curve curve{T, std::move(y)};
    if (thermo)
        for (std::size_t i = 0; i < T.size(); ++i)
            if ((*thermo)[i] == Null)
                curve.x[i] = curve.y[i] = Null;
    return curve;
}

namespace {

// A cell of the numeric table: 12 characters, blank for a missing value.
QString numberCell(double value, QLatin1String mask) {
    if (value == Null)
        return QString(12, QLatin1Char(' '));
    if (!std::isfinite(value))
        return QStringLiteral("Error").rightJustified(12);
    return Masks::format(value, mask).rightJustified(12);
}

} // namespace

QString PrintNumbPrep(double log10Value) {
    // A power of ten is never the missing value, so the missing value passes through as itself.
    return PrintNumbPrep10(log10Value == Null ? Null : std::pow(10.0, log10Value));
}

QString PrintNumbPrepHS(double value) { return numberCell(value, QLatin1String("0.000")); }

QString PrintNumbPrep10(double value) { return numberCell(value, QLatin1String("0.00E+00")); }

} // namespace ReactionFunctions
