// The quantities the result window derives from a finished run: the seven average parameters at a
// point, species mole fractions and concentrations, the curve points with their filter, scales and
// logarithms, the labels, and the lines of the text report.

#include "common/state/ErrorTrap.h"
#include "solver/ResultQuantities.h"

#include <QDate>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace ResultQuantities;

// Rprime is the gas constant used in C = p / (Rprime T); with p in atm it gives the mol/cm^3
// values checked below.
constexpr double Rprime = 82.05736608095968;
constexpr double Avogadro = 6.02214076E+23;
constexpr double RJ = 8.314462618;
constexpr double RCal = 1.987204;

// Each field is right-justified to 16 characters plus one blank, 17 in all; add() takes the first
// 16 characters as the time text.
QString column(const QString &text) { return text.rightJustified(16, QLatin1Char(' ')) + QLatin1Char(' '); }

// A record text: time, temperature, density, then the species' mass fractions.
QString record(const QStringList &values) {
    QString text;
    for (const QString &value : values)
        text += column(value);
    return text;
}

// Two species with one-term polynomials: Cp/R = a1 (a8 below 1000 K), H/RT = a1 + a6/T.
// H2: W 2.016, Cp/R 3.3 above / 3.0 below, a6 -1000 / -900.
// O2: W 31.998, Cp/R 3.7 above / 3.5 below, a6 -1200 / -1100.
struct ResultRun {
    SolverResultData data;
    // Every list in points holds a placeholder at index 0, so points count from 1.
    SelectedPoints points;

    ResultRun() {
        data.ResultSpeciesCount = 2;
        // The five columns are time, T, Ro and the two species, in the order of
        // ResultQuantityNames.
        data.ResultColumnCount = 5;
        data.ResultGasConstant = Rprime;
        data.ResultValueThreshold = 1e-12;
        // Entry 0 stays unused; species are 1 and 2.
        data.ResultSpeciesData.resize(3);
        auto &h2 = data.ResultSpeciesData[1];
        h2.fill(0);
        // Indices 1 and 6 hold the upper-range Cp/R and a6, indices 8 and 13 the lower-range ones,
        // index 15 the molecular weight, and index 18 the 1000 K boundary between the ranges.
        h2[1] = 3.3, h2[6] = -1000, h2[8] = 3.0, h2[13] = -900, h2[15] = 2.016, h2[18] = 1000;
        auto &o2 = data.ResultSpeciesData[2];
        o2.fill(0);
        o2[1] = 3.7, o2[6] = -1200, o2[8] = 3.5, o2[13] = -1100, o2[15] = 31.998, o2[18] = 1000;
        data.ResultQuantityNames = {"Time(s)", "T(K)", "Ro", "H2", "O2"};
        add("0.000000000E+00", "1.500000000E+03", 1.0e-4, 2.0, "1.000000000E-01", "9.000000000E-01");
        add("1.234567891E-03", "8.000000000E+02", 3.0e-4, 1.5, "5.000000000E-13", "9.999999999E-01");
    }

    void add(const QString &time, const QString &T, double rho, double p, const QString &yH2, const QString &yO2) {
        // The first add() also writes the placeholder, so after two adds UsedLimit is 3.
        if (points.UsedRecords.isEmpty()) {
            points.UsedRecords << QString();
            points.UsedTimes << QString();
            points.UsedDensity.push_back(0);
            points.UsedPressure.push_back(0);
        }
        const QString text = record({time, T, QString::number(rho), yH2, yO2});
        points.UsedRecords << text;
        points.UsedTimes << text.left(16);
        points.UsedDensity.push_back(rho);
        points.UsedPressure.push_back(p);
        points.UsedLimit = points.UsedRecords.size();
    }
};

Units jUnits() {
    Units units;
    units.avogadro = Avogadro;
    units.rGasJ = RJ;
    units.rGasCal = RCal;
    return units;
}

TEST(ResultAverages, SevenParametersAgreeWithTheMixtureWorkedOutByHand) {
    ResultRun run;
    // The polynomials come from the species data once, and each averageValue call reuses them.
    const auto polynomials = speciesPolynomials(run.data);
    // Point 1: T 1500 K (upper range), p 2 atm, rho 1e-4 g/cm^3, Y 0.1 H2 and 0.9 O2.
    const double S = 0.1 / 2.016 + 0.9 / 31.998;
    // x_i = (Y_i / W_i) / S: S is about 0.07773, which gives xH2 about 0.638, xO2 about 0.362, and
    // a mean weight 1/S of about 12.87 g/mol.
    const double xH2 = 0.1 / S / 2.016, xO2 = 0.9 / S / 31.998;
    const double T = 1500;
    // H/RT = a1 + a6/T, times R T in J/mol, times 0.001 gives kJ/mol; a6 is negative, hence the
    // minus.
    const double H = xH2 * (3.3 - 1000 / T) * T * RJ * 0.001 + xO2 * (3.7 - 1200 / T) * T * RJ * 0.001;
    const double Cp = xH2 * 3.3 * RJ + xO2 * 3.7 * RJ;
    // The expected values are indexed by row 1-7: T, C = p/(R'T), p, density, M = 1/S, H, Cp;
    // index 0 is unused.
    const double expected[8] = {0, 1500, 2.0 / (Rprime * 1500), 2.0, 1e-4, 1 / S, H, Cp};
    for (int row = 1; row <= 7; ++row) {
        const std::optional<double> value = averageValue(run.data, run.points, 1, row, jUnits(), polynomials);
        ASSERT_TRUE(value) << row;
        EXPECT_NEAR(*value, expected[row], std::fabs(expected[row]) * 1e-12) << "row " << row;
    }
    // Point 2: 800 K takes the lower range, of the point's own pressure and density.
    const double S2 = 5e-13 / 2.016 + 0.9999999999 / 31.998;
    // At 800 K, below the 1000 K boundary, the lower coefficients 3.0/-900 and 3.5/-1100 apply.
    const double H2 = (5e-13 / S2 / 2.016) * (3.0 - 900 / 800.0) * 800 * RJ * 0.001 +
                      (0.9999999999 / S2 / 31.998) * (3.5 - 1100 / 800.0) * 800 * RJ * 0.001;
    EXPECT_NEAR(*averageValue(run.data, run.points, 2, 6, jUnits(), polynomials), H2, std::fabs(H2) * 1e-12);
    // Rows 3 and 4 come from point 2's own UsedPressure and UsedDensity entries, not from point
    // 1's.
    EXPECT_DOUBLE_EQ(*averageValue(run.data, run.points, 2, 3, jUnits(), polynomials), 1.5);
    EXPECT_DOUBLE_EQ(*averageValue(run.data, run.points, 2, 4, jUnits(), polynomials), 3e-4);
}

TEST(ResultAverages, CalUnitsAndMoleculesPerCubicCentimetre) {
    ResultRun run;
    const auto polynomials = speciesPolynomials(run.data);
    Units units = jUnits();
    // energyJ false switches Cp to RCal and H to kcal; concUnits 1 multiplies C by Avogadro's
    // number for molecules per cm^3.
    units.energyJ = false;
    units.concUnits = 1;
    const double S = 0.1 / 2.016 + 0.9 / 31.998;
    const double xH2 = 0.1 / S / 2.016, xO2 = 0.9 / S / 31.998;
    const double Cp = xH2 * 3.3 * RCal + xO2 * 3.7 * RCal;
    EXPECT_NEAR(*averageValue(run.data, run.points, 1, 7, units, polynomials), Cp, Cp * 1e-12);
    const double C = Avogadro * 2.0 / (Rprime * 1500);
    EXPECT_NEAR(*averageValue(run.data, run.points, 1, 2, units, polynomials), C, C * 1e-12);
    EXPECT_EQ(averageTitle(6, units), "H, kcal/mol");
    EXPECT_EQ(averageTitle(7, units), "Cp, cal/K mol");
    EXPECT_EQ(averageTitle(2, units), "C, 1/cm^3");
}

TEST(ResultAverages, AllSpeciesZeroGivesNoMolecularWeightEnthalpyOrHeatCapacity) {
    ResultRun run;
    // All mass fractions are zero, so S is 0 and there is no mean weight to divide by.
    run.add("2.0E-03", "1.2E+03", 1e-4, 1, "0.0", "0.0");
    const auto polynomials = speciesPolynomials(run.data);
    for (int row : {5, 6, 7})
        EXPECT_FALSE(averageValue(run.data, run.points, 3, row, jUnits(), polynomials)) << row;
    // Temperature needs no mass fractions, so it still has a value at the same point.
    EXPECT_DOUBLE_EQ(*averageValue(run.data, run.points, 3, 1, jUnits(), polynomials), 1200);
}

TEST(ResultAverages, ZeroTemperatureAndBadColumnTextAreErrors) {
    ResultRun run;
    run.add("2.0E-03", "0", 1e-4, 1, "0.5", "0.5");
    run.add("3.0E-03", "abc", 1e-4, 1, "0.5", "0.5");
    const auto polynomials = speciesPolynomials(run.data);
    // At T 0, C = p/(R'T) divides by zero and throws; "abc" as a temperature cannot be read and
    // throws even for row 1.
    EXPECT_THROW(averageValue(run.data, run.points, 3, 2, jUnits(), polynomials), QuorvelError);
    EXPECT_THROW(averageValue(run.data, run.points, 4, 1, jUnits(), polynomials), QuorvelError);
    // A mole fraction divides by p/(R'T), so T 0 throws here as well.
    EXPECT_THROW(speciesValue(run.data, run.points, 3, 0, 3, jUnits()), QuorvelError);
}

TEST(ResultSpecies, MoleFractionConcentrationAndTableText) {
    ResultRun run;
    // Point 1: C = Y rho / W; the mole fraction divides by p / (R' T).
    const double C = 0.9 * 1e-4 / 31.998;
    // The arguments are point, mode (2 for concentration, 0 for mole fraction) and record column;
    // column 4 is O2, and C is about 2.81e-6 mol/cm^3.
    EXPECT_NEAR(speciesValue(run.data, run.points, 1, 2, 4, jUnits()), C, C * 1e-12);
    EXPECT_NEAR(speciesValue(run.data, run.points, 1, 0, 4, jUnits()), C / (2.0 / (Rprime * 1500)), 1e-12);
    Units perCm3 = jUnits();
    perCm3.concUnits = 1;
    EXPECT_NEAR(speciesValue(run.data, run.points, 1, 2, 4, perCm3), C * Avogadro, C * Avogadro * 1e-12);
    // Nine significant digits are written with eight decimals and a two-digit exponent.
    EXPECT_EQ(valueText(1.2346e-5), "1.23460000E-05");

    // Below the threshold "0"; equal to it, its value.
    run.data.ResultValueThreshold = 1e-12;
    // H2's mass fraction 5e-13 is below 1e-12, so "0" is shown whatever the mode.
    EXPECT_EQ(speciesTableText(run.data, run.points, 2, 0, 3, jUnits()), "0");
    run.data.ResultValueThreshold = 5e-13;
    // The threshold is compared with the mass fraction: the concentration shown, about 7.4e-17, is
    // itself far below 5e-13.
    EXPECT_EQ(speciesTableText(run.data, run.points, 2, 2, 3, jUnits()),
              valueText(5e-13 * 3e-4 / 2.016));
}

TEST(ResultCurves, FilterNullsScalesAndLogarithms) {
    ResultRun run;
    // A third point gives the curves three entries.
    run.add("1.0E-02", "1.6E+03", 1e-4, 2, "2.0E-01", "8.0E-01");
    run.data.ResultValueThreshold = 1e-12;
    // Entry 0 is the placeholder, and the strings are the plotted values of points 1-3.
    const QStringList values = {"", "1.0E-01", "5.0E-13", "0.25"};
    // NullValue marks a point left off the curve.
    const double n = NullValue;

    struct Case {
        const char *name;
        long column;
        CurveScales scales;
        QList<double> x, y;
    };
    // Column 3 filters on H2's mass fraction, so point 2 (5e-13) drops out in x and y; column -1
    // applies no filter. Scales multiply, so 1e-2 times 1000 gives 10 and 0.25 times 0.001 gives
    // 2.5e-4; log10 is taken after scaling, so 10 gives 1.
    const Case cases[] = {
        // H2 at point 2 (5e-13) is below the noise limit; time 0 stays on a linear axis.
        {"linear, filtered", 3, {1, 1, false, false}, {0, n, 1e-2}, {0.1, n, 0.25}},
        {"no filter", -1, {1, 1, false, false}, {0, 1.234567891e-3, 1e-2}, {0.1, 5e-13, 0.25}},
        {"scaled", -1, {1000, 0.001, false, false}, {0, 1.234567891, 10}, {1e-4, 5e-16, 2.5e-4}},
        // Log time drops time 0; log Y takes the scaled value.
        {"log time and Y", -1, {1000, 1, true, true}, {n, std::log10(1.234567891), 1},
         {n, std::log10(5e-13), std::log10(0.25)}},
    };
    for (const Case &c : cases) {
        const Curve curve = curvePoints(run.points, values, c.column, run.data.ResultValueThreshold, c.scales);
        ASSERT_EQ(curve.x.size(), 3) << c.name;
        for (int k = 0; k < 3; ++k) {
            // The tolerance is relative, so an expected 0 must match exactly.
            EXPECT_NEAR(curve.x[k], c.x[k], std::fabs(c.x[k]) * 1e-12) << c.name << " x" << k;
            EXPECT_NEAR(curve.y[k], c.y[k], std::fabs(c.y[k]) * 1e-12) << c.name << " y" << k;
        }
        EXPECT_TRUE(curve.hasPoint()) << c.name;
    }
}

TEST(ResultCurves, NoDrawablePointWhenAllZeroOrNegativeOnALogAxis) {
    ResultRun run;
    const CurveScales linear{1, 1, false, false};
    // A threshold of 0 with no filter leaves every point; the only value is zero, so nothing is
    // drawn.
    EXPECT_FALSE(curvePoints(run.points, {"", "0.00000000E+00"}, -1, 0, linear).hasPoint());
    // An enthalpy below zero on a logarithmic Y axis.
    const CurveScales logY{1, 1, false, true};
    const Curve negative = curvePoints(run.points, {"", "-3.5", "-2.0"}, -1, 0, logY);
    EXPECT_FALSE(negative.hasPoint());
    // A point dropped for a log of a negative value loses its x as well.
    EXPECT_EQ(negative.x, QList<double>({NullValue, NullValue}));
    EXPECT_TRUE(curvePoints(run.points, {"", "-3.5", "-2.0"}, -1, 0, linear).hasPoint());
    // The second argument adds "or logarithm of negative numbers" to the message.
    EXPECT_EQ(noPointMessage("[H2] (mol/cm^3)", false),
              "You are attempting to plot the function '[H2] (mol/cm^3)' where all values are zero. The function "
              "cannot be plotted.");
    EXPECT_EQ(noPointMessage("H2, Log10 Mole Fraction", true),
              "You are attempting to plot the function 'H2, Log10 Mole Fraction' where all values are zero or "
              "logarithm of negative numbers. The function cannot be plotted.");
}

TEST(ResultLabels, SpeciesAverageAndTimeAxis) {
    // The arguments are mode, name, scale, log and concUnits; a scale of 1 adds no " x" part, and
    // concUnits 1 gives 1/cm^3.
    EXPECT_EQ(speciesLabel(0, "CH4", 1000, true, 0), "CH4, Log10 Mole Fraction x 1.00E+03");
    EXPECT_EQ(speciesLabel(2, "CH4", 1, false, 0), "[CH4] (mol/cm^3)");
    EXPECT_EQ(speciesLabel(0, "CH4", 0.001, false, 0), "CH4, Mole Fraction x 1.00E-03");
    EXPECT_EQ(speciesLabel(2, "CH4", 10, true, 1), "Log10 [CH4] x 1.00E+01 (1/cm^3)");
    EXPECT_EQ(averageLabel("Temperature", "K", 1, false), "Temperature (K)");
    EXPECT_EQ(averageLabel("Temperature", "K", 0.001, false), "Temperature x 1.00E-03 (K)");
    EXPECT_EQ(averageLabel("Temperature", "K", 1, true), "Log10 Temperature (K)");
    EXPECT_EQ(timeAxisLabel(1, false), "Time (sec)");
    EXPECT_EQ(timeAxisLabel(1, true), "Log10 Time (sec)");
    // Time scales print with one decimal, other labels with two; under log the scale moves before
    // the unit.
    EXPECT_EQ(timeAxisLabel(1000, false), "Time (sec) x 1.0E+03");
    EXPECT_EQ(timeAxisLabel(1000, true), "Log10 Time x 1.0E+03 (sec)");
}

TEST(ResultReport, TextRowsOfTickedParameters) {
    ResultRun run;
    // {1, 3} ticks T and P: one title row, then one row per point; T has two decimals and P a
    // two-digit mantissa.
    const QStringList rows = textRows(run.data, run.points, {1, 3}, jUnits());
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], "    No        Time (sec)          T, K        P, atm");
    EXPECT_EQ(rows[1], "     1    0.00000000E+00       1500.00      2.00E+00");
    EXPECT_EQ(rows[2], "     2    1.23456789E-03        800.00      1.50E+00");

    // A point without M gets no row and no number; the next one is numbered on.
    run.add("2.0E-03", "1.2E+03", 1e-4, 1, "0.0", "0.0");
    run.add("3.0E-03", "1.2E+03", 1e-4, 1, "0.0", "1.0");
    const QStringList withM = textRows(run.data, run.points, {5}, jUnits());
    EXPECT_EQ(withM[0], "    No        Time (sec)      M, g/mol");
    EXPECT_EQ(withM[3], "");
    // The fourth point is numbered 3; M = 1 / (1/31.998) prints as 32.00.
    EXPECT_EQ(withM[4], "     3    3.00000000E-03         32.00");
    Units cal = jUnits();
    cal.energyJ = false;
    EXPECT_EQ(textRows(run.data, run.points, {2, 4, 6, 7}, cal)[0],
              "    No        Time (sec)   C, mol/cm^3    Ro, g/cm^3   H, kcal/mol Cp, cal/K mol");
}

TEST(ResultReport, HeadingVariants) {
    EXPECT_EQ(reportHeading(2, 0, true, "mol/cm^3"), "Average parameters");
    EXPECT_EQ(reportHeading(0, 3, true, "mol/cm^3"), "Mole fractions");
    EXPECT_EQ(reportHeading(0, 3, false, "1/cm^3"), "Concentrations, 1/cm^3");
    EXPECT_EQ(reportHeading(1, 1, true, "mol/cm^3"), "Average parameters and Mole fractions");
}

TEST(ResultReport, SpeciesValuesAndWholeLines) {
    // Four significant digits with a lowercase exponent, right-justified to the width; a plain "0"
    // stays "0".
    EXPECT_EQ(reportValue("1.23460000E-05", 12), "   1.235e-05");
    EXPECT_EQ(reportValue("0", 12), "           0");
    // "0.00000000E+00" is shown as a bare "0", the same as a "0" entry.
    EXPECT_EQ(reportValue("0.00000000E+00", 17), QString(16, ' ') + "0");
    EXPECT_EQ(reportValue("-2.5E+03", 12), "  -2.500e+03");

    ReportInput input;
    input.stampLine = "  Quorvel, Jan 5 2024, 10:00:00";
    input.solverPath = "/tmp/run/SOLTMP.txt";
    input.paramCount = 1;
    input.textRows = {"    No        Time (sec)          T, K", "     1    0.00000000E+00       1500.00"};
    // A name longer than the column is written whole, a blank apart from the one before it.
    input.speciesNames = {"H2", "C2H5OCH2CH2OH1"};
    input.speciesValues = {{"", "0"}, {"", "1.23460000E-05"}};
    input.width = 12;
    const QStringList lines = reportLines(input);
    // The lines are stamp, solver path, a one-blank line, heading, the title row with the species
    // names, then the data rows.
    const QStringList expected = {
        "  Quorvel, Jan 5 2024, 10:00:00",
        "  Solver file:  /tmp/run/SOLTMP.txt",
        " ",
        "  Average parameters and Mole fractions",
        "    No        Time (sec)          T, K          H2 C2H5OCH2CH2OH1",
        "     1    0.00000000E+00       1500.00           0   1.235e-05",
    };
    EXPECT_EQ(lines, expected);
    // The date uses the C locale as "MMM d yyyy", so the check does not depend on the system
    // language.
    EXPECT_TRUE(reportStampLine().startsWith(
        "  Quorvel, " + QLocale::c().toString(QDate::currentDate(), "MMM d yyyy") + ", "));
}

// The title line over species columns: names that fit stand right-aligned over their values;
// a name as long as its column or longer moves right just enough to keep a blank before it, and the
// names after it return to their columns when there is room. The data lines do not move.
TEST(ResultReport, SpeciesTitlesStayApartOverUnmovedValues) {
    const QString left = "    No        Time (sec)";
    const QString row = "     1    0.00000000E+00";
    struct Case {
        int width;
        QStringList names;
        QString titles; // after the left part
    };
    // Tracing {"HOOH-ISOMER-LABX", "O2", "H2"} at width 12: the first name takes 17 characters (a
    // blank plus 16), and O2 still ends at column 24, leaving it five blanks.
    const Case cases[] = {
        {12, {"H2", "O2"}, "          H2          O2"},
        {12, {"H2", "CH3CH2CHO-AB"}, "          H2 CH3CH2CHO-AB"},
        {12, {"CH3CH2CHO-AB", "O2"}, " CH3CH2CHO-AB         O2"},
        {12, {"HOOH-ISOMER-LABX", "HOOH-ISOMER-LAB", "H2", "O2"},
         " HOOH-ISOMER-LABX HOOH-ISOMER-LAB H2          O2"},
        {12, {"HOOH-ISOMER-LABX", "O2", "H2"}, " HOOH-ISOMER-LABX     O2          H2"},
        {17, {"HOOH-ISOMER-LABX", "HOOH-ISOMER-LAB"}, " HOOH-ISOMER-LABX  HOOH-ISOMER-LAB"},
    };
    for (const Case &c : cases) {
        ReportInput input;
        input.textRows = {left, row};
        input.speciesNames = c.names;
        QString values;
        for (qsizetype k = 0; k < c.names.size(); ++k) {
            input.speciesValues.append(QStringList{"", "1.23460000E-05"});
            values += QString("1.235e-05").rightJustified(c.width, QLatin1Char(' '));
        }
        input.width = c.width;
        const QStringList lines = reportLines(input);
        ASSERT_EQ(lines.size(), 6) << c.names.join(' ').toStdString();
        EXPECT_EQ(lines[4], left + c.titles) << c.width;
        // The first three words are No, Time and (sec); each name after them stands whole and
        // apart.
        EXPECT_EQ(lines[4].split(' ', Qt::SkipEmptyParts).mid(3), c.names);
        // Long names shift only the titles; the data values stay in their own columns.
        EXPECT_EQ(lines[5], row + values) << c.width;
    }
}

} // namespace
