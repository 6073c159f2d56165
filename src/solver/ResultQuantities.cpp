/*
 * Derives the result window's numbers and texts from a finished run's records: columnValue reads
 * one 17-character column, mixture sums mass fraction over molecular weight per species and, with
 * the polynomials from speciesPolynomials, H and Cp, and parameterValue turns a point's T, p and
 * rho into one of seven averages. averageValue, speciesValue and textRows read selected point i
 * through UsedRecords, UsedPressure and UsedDensity, all indexed from 1. curvePoints turns value
 * texts into scaled and optionally logarithmic x/y pairs marked NullValue where missing, and the
 * label and report functions assemble fixed-width text from these values. Every division and index
 * check raises QuorvelError rather than yielding infinity or reading out of range.
 */
#include "solver/ResultQuantities.h"

#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "common/text/Masks.h"
#include "functions/NasaPolynomial.h"
#include "solver/SolverResults.h"

#include <QDate>
#include <QLocale>
#include <QTime>
#include <algorithm>
#include <cmath>

namespace ResultQuantities {

namespace {

// A division as the procedures trap it: by zero is an error, not an infinity.
double divide(double a, double b) {
    // 0/0 is reported as "Overflow" and any other x/0 as "Division by zero", so the caller's trap
    // sees two distinct messages.
    if (b == 0)
        throw QuorvelError(a == 0 ? QStringLiteral("Overflow") : QStringLiteral("Division by zero"));
    return a / b;
}

// Pads on the left to width and never truncates, so a longer text widens its column.
QString right(const QString &text, int width) { return text.rightJustified(width, QLatin1Char(' ')); }

// Species numbers run from 1; row 0 is rejected, and entry 15 of the species row is taken as the
// weight.
double molecularWeight(const SolverResultData &data, long species) {
    if (species < 1 || species >= long(data.ResultSpeciesData.size()))
        throw QuorvelError(QStringLiteral("Subscript out of range"));
    return data.ResultSpeciesData[std::size_t(species)][15];
}

// Index 0 of UsedRecords is rejected, so the selected points are 1..size-1.
const QString &usedRecord(const SelectedPoints &points, long i) {
    if (i < 1 || i >= points.UsedRecords.size())
        throw QuorvelError(QStringLiteral("Subscript out of range"));
    return points.UsedRecords[i];
}

double usedValue(const std::vector<double> &values, long i) {
    if (i < 1 || i >= long(values.size()))
        throw QuorvelError(QStringLiteral("Subscript out of range"));
    return values[std::size_t(i)];
}

// The mixture at one point: S = sum of Y/W, and H and Cp when asked for.
struct Mixture {
    // Stays 0 when every mass fraction is 0, which callers treat as "no value" for M, H and Cp.
    double S = 0;
    double H = 0;
    double Cp = 0;
};

// Record columns 3..n+2 hold the mass fractions Y of species 1..n; they are kept in y so the
// second pass can reuse them without rereading the text.
Mixture mixture(const SolverResultData &data, const QString &record, double T, bool thermo, const Units &units,
                const std::vector<NasaPolynomial> &polynomials) {
    Mixture m;
    const long n = data.ResultSpeciesCount;
    std::vector<double> y(std::size_t(n) + 1, 0.0);
    for (long j = 1; j <= n; ++j) {
        y[std::size_t(j)] = columnValue(record, j + 2);
        m.S += divide(y[std::size_t(j)], molecularWeight(data, j));
    }
    // Returning before the second pass also prevents the Y/S division by a zero S.
    if (!thermo || m.S == 0)
        return m;
    const double R = units.rGas();
    for (long j = 1; j <= n; ++j) {
        // Mole fraction X = (Y/S)/W; for example Y 0.5, W 16 and S 0.05 give X = 0.625.
        const double X = divide(divide(y[std::size_t(j)], m.S), molecularWeight(data, j));
        if (j >= long(polynomials.size()))
            throw QuorvelError(QStringLiteral("Subscript out of range"));
        // A species the polynomials do not reach at T adds nothing.
        const NasaPolynomial::Values v = polynomials[std::size_t(j)].evaluate(T, units.nasaTmin);
        const double HRT = v.ok() ? v.HRT : 0.0;
        const double CpR = v.ok() ? v.CpR : 0.0;
        // HRT is dimensionless, so HRT*T*R is per mole in J or cal depending on rGas, and the
        // factor 0.001 turns it into kJ or kcal, matching the titles averageTitle gives row 6.
        m.H += X * HRT * T * R * 0.001;
        m.Cp += X * CpR * R;
    }
    return m;
}

// The value of parameter row at a point of temperature T, pressure p and density rho; m holds S,
// H and Cp when row is 5 to 7.
double parameterValue(int row, double T, double p, double rho, const Mixture &m, const SolverResultData &data,
                      const Units &units) {
    // Rows 5 to 7 read only m, so callers must fill m for them; rows 1 to 4 ignore it.
    switch (row) {
    case 1:
        return T;
    case 2:
        // Total concentration p/(R T), in molecules when concUnits is 1 because concFactor is then
        // Avogadro's number.
        return units.concFactor() * divide(p, data.ResultGasConstant * T);
    case 3:
        return p;
    case 4:
        return rho;
    case 5:
        // Callers return or skip before this when S is 0, so the mean molar mass 1/S is finite.
        return 1.0 / m.S;
    case 6:
        return m.H;
    case 7:
        return m.Cp;
    }
    throw QuorvelError(QStringLiteral("Subscript out of range"));
}

// A scale of 1 adds nothing; 1000 with mask "0.00E+00" gives " x 1.00E+03".
QString scaleSuffix(double scale, const char *mask) {
    return scale == 1 ? QString() : QStringLiteral(" x ") + Masks::format(scale, QLatin1String(mask));
}

} // namespace

Units Units::fromGlobals() {
    Units units;
    units.concUnits = Globals::ConcUnits;
    units.energyJ = Globals::EnergyUnitsJ;
    units.avogadro = Globals::AvogadroNumber;
    units.rGasJ = Globals::RGasJ;
    units.rGasCal = Globals::RGasCal;
    units.nasaTmin = Globals::NasaTmin;
    // A zero in the globals keeps the default ln 10, so the logarithms below never divide by 0.
    if (Globals::Ln10 != 0)
        units.ln10 = Globals::Ln10;
    return units;
}

// Column k covers characters 17k .. 17k+15 counted from 0; for column 1 that is characters 17 to
// 32.
double columnValue(const QString &record, long column) {
    return SolverResults::number(QStringView(record).mid(17 * column, 16));
}

std::vector<NasaPolynomial> speciesPolynomials(const SolverResultData &data) {
    // Index 0 stays a default polynomial so that species j sits at index j, as mixture expects.
    std::vector<NasaPolynomial> polynomials(data.ResultSpeciesData.size());
    // Entries 1..14 of each species row become coefficients a[0..13], and entry 18 becomes Tbound.
    for (std::size_t k = 1; k < data.ResultSpeciesData.size(); ++k) {
        const auto &row = data.ResultSpeciesData[k];
        for (int c = 0; c < 14; ++c)
            polynomials[k].a[std::size_t(c)] = row[std::size_t(c) + 1];
        polynomials[k].Tbound = row[18];
    }
    return polynomials;
}

std::optional<double> averageValue(const SolverResultData &data, const SelectedPoints &points, long i, int row,
                                   const Units &units, const std::vector<NasaPolynomial> &polynomials) {
    // The index check on UsedRecords happens here, before any column is read.
    const QString &record = usedRecord(points, i);
    const double T = columnValue(record, 1);
    Mixture m;
    // Only rows 5 to 7 pay for the species sums, and only rows 6 and 7 evaluate polynomials.
    if (row >= 5 && row <= 7) {
        m = mixture(data, record, T, row != 5, units, polynomials);
        if (m.S == 0)
            return std::nullopt;
    }
    return parameterValue(row, T, usedValue(points.UsedPressure, i), usedValue(points.UsedDensity, i), m, data, units);
}

double speciesValue(const SolverResultData &data, const SelectedPoints &points, long i, long kind, long column,
                    const Units &units) {
    const QString &record = usedRecord(points, i);
    const double Y = columnValue(record, column);
    // Molar concentration C = Y*rho/W; column minus 2 is the species number, so column 3 is
    // species 1.
    const double C = divide(Y * usedValue(points.UsedDensity, i), molecularWeight(data, column - 2));
    // Kind 2 returns at once, so the total concentration and its zero-temperature check are
    // skipped.
    if (kind == 2)
        return units.concFactor() * C;
    const double T = columnValue(record, 1);
    // The mole fraction is C over the total concentration p/(R T); with the gas constant of the
    // run the two agree only when the record is consistent.
    const double Ctot = divide(usedValue(points.UsedPressure, i), data.ResultGasConstant * T);
    return divide(C, Ctot);
}

QString valueText(double value) { return Masks::format(value, QStringLiteral("0.00000000E+00")); }

QString speciesTableText(const SolverResultData &data, const SelectedPoints &points, long i, long kind, long column,
                         const Units &units) {
    const QString text = valueText(speciesValue(data, points, i, kind, column, units));
    // The value is still computed first, so a bad column raises its error even when the entry
    // would print as "0".
    return columnValue(usedRecord(points, i), column) < data.ResultValueThreshold ? QStringLiteral("0") : text;
}

// --- Curves ---------------------------------------------------------------------------------------

bool Curve::hasPoint() const {
    // True as soon as one index has both coordinates present; an empty curve gives false.
    for (qsizetype k = 0; k < x.size(); ++k)
        if (x[k] != NullValue && y[k] != NullValue)
            return true;
    return false;
}

Curve curvePoints(const SelectedPoints &points, const QStringList &values, long column, double threshold,
                  const CurveScales &scales) {
    // UsedLimit counts index 0 too, so UsedLimit 4 gives points 1..3 at indices 0..2; a limit
    // below 1 gives an empty curve.
    const long P = points.UsedLimit - 1;
    Curve curve;
    curve.x.fill(NullValue, qMax(0L, P));
    curve.y.fill(NullValue, qMax(0L, P));
    for (long i = 1; i <= P; ++i) {
        // With the filter on, a point whose species column is not above threshold loses its x and
        // so is dropped.
        const bool passes = column <= 0 || columnValue(usedRecord(points, i), column) > threshold;
        bool timeOk = false;
        // A missing or non-numeric time also drops the point.
        const double time = i < points.UsedTimes.size() ? Masks::toDouble(points.UsedTimes[i], &timeOk) : 0.0;
        double X = passes && timeOk ? time * scales.timeScale : NullValue;
        bool valueOk = false;
        const double value = Masks::toDouble(values.value(i), &valueOk);
        double Y = NullValue;
        // A zero value is dropped, and dropping either coordinate clears the other so the pair
        // stays matched.
        if (valueOk && value != 0 && X != NullValue)
            Y = value * scales.yScale;
        else
            X = NullValue;
        curve.x[i - 1] = X;
        curve.y[i - 1] = Y;
    }
    // Takes log10 as ln/ln10, so 1000 becomes 3; a value of 0 or below clears both coordinates of
    // that point.
    const auto logOf = [&](QList<double> &row, QList<double> &other) {
        for (qsizetype k = 0; k < row.size(); ++k) {
            if (row[k] > 0 && row[k] != NullValue && other[k] != NullValue) {
                row[k] = std::log(row[k]) / scales.ln10;
            } else {
                row[k] = NullValue;
                other[k] = NullValue;
            }
        }
    };
    // Time is transformed before y, and a point removed by either pass stays removed in both
    // lists.
    if (scales.timeLog)
        logOf(curve.x, curve.y);
    if (scales.logY)
        logOf(curve.y, curve.x);
    return curve;
}

// --- Labels ---------------------------------------------------------------------------------------

QString speciesLabel(long kind, const QString &name, double yScale, bool logY, long concUnits) {
    // Any concUnits other than 1 is labelled in mol/cm^3.
    const QString unit = concUnits == 1 ? QStringLiteral("(1/cm^3)") : QStringLiteral("(mol/cm^3)");
    const QString scale = scaleSuffix(yScale, "0.00E+00");
    const QString log = logY ? QStringLiteral("Log10 ") : QString();
    if (kind == 2)
        return log + QStringLiteral("[") + name + QStringLiteral("]") + scale + QStringLiteral(" ") + unit;
    return name + QStringLiteral(", ") + log + QStringLiteral("Mole Fraction") + scale;
}

QString averageLabel(const QString &name, const QString &unit, double yScale, bool logY) {
    // Unlike scaleSuffix this has no leading blank, because the blank is added below only when a
    // scale is present.
    const QString scale =
        yScale == 1 ? QString() : QStringLiteral("x ") + Masks::format(yScale, QStringLiteral("0.00E+00"));
    // One blank between the words: the scale stands between the name and the unit only when there is one.
    return (logY ? QStringLiteral("Log10 ") : QString()) + name + (scale.isEmpty() ? QString() : QStringLiteral(" ") + scale) +
           QStringLiteral(" (") + unit + QStringLiteral(")");
}

QString timeAxisLabel(double timeScale, bool timeLog) {
    // With a log time axis the scale goes before the unit; otherwise it comes after "(sec)".
    const QString suffix = scaleSuffix(timeScale, "0.0##E+00");
    return timeLog ? QStringLiteral("Log10 Time") + suffix + QStringLiteral(" (sec)")
                   : QStringLiteral("Time (sec)") + suffix;
}

QString noPointMessage(const QString &label, bool logY) {
    // With a log axis, negative values also leave no point, so the message names both causes.
    if (logY)
        return QStringLiteral("You are attempting to plot the function '") + label +
               QStringLiteral("' where all values are zero or logarithm of negative numbers. ") +
               QStringLiteral("The function cannot be plotted.");
    return QStringLiteral("You are attempting to plot the function '") + label +
           QStringLiteral("' where all values are zero. The function cannot be plotted.");
}

// --- Text report ----------------------------------------------------------------------------------

QString averageTitle(int row, const Units &units) {
    switch (row) {
    case 1:
        return QStringLiteral("T, K");
    case 2:
        return units.concUnits == 1 ? QStringLiteral("C, 1/cm^3") : QStringLiteral("C, mol/cm^3");
    case 3:
        return QStringLiteral("P, atm");
    case 4:
        return QStringLiteral("Ro, g/cm^3");
    case 5:
        return QStringLiteral("M, g/mol");
    case 6:
        return units.energyJ ? QStringLiteral("H, kJ/mol") : QStringLiteral("H, kcal/mol");
    case 7:
        return units.energyJ ? QStringLiteral("Cp, J/K mol") : QStringLiteral("Cp, cal/K mol");
    }
    return QString();
}

QStringList textRows(const SolverResultData &data, const SelectedPoints &points, const QList<int> &rows,
                     const Units &units) {
    // Indexed by row number, so entry 0 is unused and row 2 gets "0.00E+00".
    static const char *const masks[8] = {"", "0.00", "0.00E+00", "0.00E+00", "0.00E+00", "0.00", "0.000", "0.000"};
    const long P = points.UsedLimit - 1;
    // Row 0 is the title part and rows 1..P belong to the points; a skipped point leaves its row
    // empty.
    QStringList text(qMax(0L, P) + 1);
    text[0] = right(QStringLiteral("No"), 6) + right(QStringLiteral("Time (sec)"), 18);
    for (int row : rows)
        text[0] += right(averageTitle(row, units), 14);
    // Row 5 needs only S, so the polynomials are built only for rows 6 or 7.
    const bool needS = rows.contains(5) || rows.contains(6) || rows.contains(7);
    const bool needThermo = rows.contains(6) || rows.contains(7);
    const std::vector<NasaPolynomial> polynomials =
        needThermo ? speciesPolynomials(data) : std::vector<NasaPolynomial>();
    // Lines are numbered consecutively over the printed points, so a skipped point does not leave
    // a gap in the numbers.
    long number = 0;
    for (long i = 1; i <= P; ++i) {
        const QString &record = usedRecord(points, i);
        const double T = columnValue(record, 1);
        Mixture m;
        if (needS) {
            m = mixture(data, record, T, needThermo, units, polynomials);
            if (m.S == 0)
                continue;
        }
        // Unlike curvePoints, this indexes UsedTimes directly and does not check its bounds.
        QString line = right(QString::number(++number), 6) +
                       right(Masks::format(points.UsedTimes[i], QStringLiteral("0.00000000E+00")), 18);
        for (int row : rows) {
            const double value = parameterValue(row, T, usedValue(points.UsedPressure, i),
                                                usedValue(points.UsedDensity, i), m, data, units);
            line += right(Masks::format(value, QLatin1String(masks[row])), 14);
        }
        // The line is stored at the point's own index, not at its printed number.
        text[i] = line;
    }
    return text;
}

QString reportHeading(long paramCount, long speciesCount, bool moleFractions, const QString &concUnitText) {
    QString heading;
    // Zero parameters and zero species give an empty heading, and reportLines then leaves that
    // line out.
    if (paramCount > 0)
        heading += QStringLiteral("Average parameters");
    if (paramCount > 0 && speciesCount > 0)
        heading += QStringLiteral(" and ");
    if (speciesCount > 0)
        heading += moleFractions ? QStringLiteral("Mole fractions") : QStringLiteral("Concentrations, ") + concUnitText;
    return heading;
}

QString reportValue(const QString &valueText, int width) {
    // Formats first and tests afterwards, so a value that rounds to zero under the mask, or an
    // empty entry that reads as 0, also prints as "0".
    QString text = Masks::format(valueText, QStringLiteral("0.000e+00"));
    bool ok = false;
    if (Masks::toDouble(text, &ok) == 0 && ok)
        text = QStringLiteral("0");
    return right(text, width);
}

QString reportStampLine() {
    // The date uses a fixed mask, while the time follows the system locale's long format.
    return QStringLiteral("  Quorvel, ") + Masks::formatDate(QDate::currentDate(), QStringLiteral("mmm d yyyy")) +
           QStringLiteral(", ") + QLocale::system().toString(QTime::currentTime(), QLocale::LongFormat);
}

QStringList reportLines(const ReportInput &input) {
    // The species count comes from the names, and a missing value list or entry prints through
    // reportValue as an empty value.
    const long count = input.speciesNames.size();
    QStringList lines;
    lines << input.stampLine << QStringLiteral("  Solver file:  ") + input.solverPath << QStringLiteral(" ");
    if (input.paramCount > 0 || count > 0)
        lines << QStringLiteral("  ") +
                     reportHeading(input.paramCount, count, input.moleFractions, input.concUnitText);
    // Each name stands right-aligned over its values. A name too long for its column moves right
    // just enough to keep a blank after the title before it, so that no two titles run together;
    // the names after it come back to their columns as soon as there is room.
    QString titles = input.textRows.value(0);
    // Each species column ends width characters after the previous one, starting from the end of
    // the parameter titles.
    qsizetype columnEnd = titles.size();
    for (const QString &name : input.speciesNames) {
        columnEnd += input.width;
        // Example: titles of 50 characters, width 12: "CH4" starts at 62-3 = 59, while a
        // 15-character name would start at 51, one blank after the titles.
        const qsizetype start =
            std::max(columnEnd - name.size(), titles.isEmpty() ? qsizetype(0) : titles.size() + 1);
        titles += QString(start - titles.size(), QLatin1Char(' ')) + name;
    }
    lines << titles;
    // Report rows follow textRows from 1 onward, so a skipped point keeps its empty parameter part
    // but still receives its species values.
    for (qsizetype t = 1; t < input.textRows.size(); ++t) {
        QString line = input.textRows[t];
        for (long k = 0; k < count; ++k)
            line += reportValue(input.speciesValues.value(k).value(t), input.width);
        lines << line;
    }
    return lines;
}

} // namespace ResultQuantities
