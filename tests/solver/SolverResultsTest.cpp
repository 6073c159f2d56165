// The result reader on finished solver files: synthetic results of known values (any species count,
// the records cut short, an ERROR line, other line ends) and a GRI-Mech 3.0 run of the solver program;
// and the choice of the points plots and the text report use.

#include "SolverProgramResults.h"
#include "SolverResultFiles.h"

#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "common/text/Masks.h"
#include "solver/SolverResults.h"
#include "support/Mutations.h"
#include "support/TempProgram.h"
#include "SolverProgramMechanisms.h"

#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <sstream>

namespace {

using SolverResultFiles::Synthetic;
using SolverResultFiles::written;

// Column c (0 time, 1 temperature, 2 mass density, j + 2 species j) of a ResultTable row.
QString cell(const QString &row, long c) { return row.mid(17 * c, 16); }
// Parses the 16-character field of column c; fields start every 17 characters with one blank
// between them, so column 2 (the density) is characters 34 to 49 of a row.
double cellValue(const QString &row, long c) { return Masks::toDouble(cell(row, c)); }

// Each test gets its own temporary directory. Every read writes and reads the same SOLTMP.txt in
// it, so each file replaces the one before, and a test that runs the solver program leaves its
// output there for read(data).
class SolverResults_ : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a usable directory no file can be written, so the test stops here.
        ASSERT_TRUE(dir.isValid());
        // The reader's densities and pressures use these global constants, so they are set before
        // every test, ahead of any read.
        SolverResultFiles::setReaderConstants();
    }

    // The name stays the same on every call. Tests that check ResultFileName and the caption
    // expect "SOLTMP.txt".
    QString path() const { return dir.filePath(QStringLiteral("SOLTMP.txt")); }

    // Writes the text as the file, then reads it back through SolverResults::Read as the window
    // would.
    SolverResults::Outcome read(const std::string &text, SolverResultData &data) {
        SolverResultFiles::writeFile(path(), text);
        return read(data);
    }
    // failed starts true and icon starts at -1, so a test that expects icon 0 or an empty refusal
    // sees what Read itself set. The check below holds for every read: failed is true exactly when
    // the outcome is not Loaded.
    SolverResults::Outcome read(SolverResultData &data) {
        bool failed = true;
        icon = -1;
        const SolverResults::Outcome outcome = SolverResults::Read(path(), data, failed, message, icon);
        EXPECT_EQ(failed, outcome != SolverResults::Outcome::Loaded);
        return outcome;
    }

    // The gas constant of line 32 of the files these tests read (seven digits of N k / atm): the
    // one the run used, which its densities and concentrations are computed with.
    static double gasConstant() { return 82.05737; }

    // Removed with its contents when the fixture is destroyed.
    QTemporaryDir dir;
    // The text and icon of the last Read: empty and 0 on a clean load, 16 on a refusal, 48 on a
    // load with a warning.
    QString message;
    int icon = 0;
};

// Every quantity of every record stands in its table column, as written; labels above them.
void expectTableOf(const SolverResultData &d, const Synthetic &s) {
    // N species give N + 3 columns: time, temperature, the computed density, then one per species.
    // The table's row 0 is the header record, so the row count is records + 1.
    const long N = s.speciesCount;
    ASSERT_EQ(d.ResultSpeciesCount, N);
    ASSERT_EQ(d.ResultColumnCount, N + 3);
    ASSERT_EQ(d.ResultRecordCount, s.records + 1);
    ASSERT_EQ(d.ResultTable.size(), s.records + 1);
    ASSERT_EQ(d.ResultQuantityNames.size(), N + 3);
    EXPECT_EQ(d.ResultQuantityNames[0], "Time(s)");
    EXPECT_EQ(d.ResultQuantityNames[1], "T(K)");
    EXPECT_EQ(d.ResultQuantityNames[2], "Ro");
    ASSERT_EQ(d.ResultColumnStart.size(), std::size_t(N + 3));
    // Column k starts at 17k + 8, e.g. column 1 at 25 and column 3 at 59.
    for (long k = 0; k <= N + 2; ++k)
        EXPECT_EQ(d.ResultColumnStart[std::size_t(k)], 17 * k + 8);

    // Every row is N + 3 fields of 16 with one blank between them and none after. For N = 3 that
    // is 17 × 6 − 1 = 101 characters.
    const QString &header = d.ResultTable[0];
    EXPECT_EQ(header.size(), 17 * (N + 3) - 1);
    EXPECT_EQ(cell(header, 0).trimmed(), "Time(s)");
    EXPECT_EQ(cell(header, 1).trimmed(), "T(K)");
    // The density label takes the 17 characters from 34, its separator included, so the first
    // species label begins one character later.
    EXPECT_EQ(header.mid(34, 17), "Ro mass          ");
    EXPECT_EQ(header.mid(51, 3), " S1") << "species 1 from character 52";
    for (long j = 1; j <= N; ++j) {
        const QString name = QStringLiteral("S%1").arg(j);
        EXPECT_EQ(d.ResultQuantityNames[j + 2], name);
        EXPECT_EQ(cell(header, j + 2).trimmed(), name);
    }
    // The file holds ten significant digits, so each expected value is rounded through written()
    // before the exact comparison.
    for (long r = 1; r <= s.records; ++r) {
        const QString &row = d.ResultTable[r];
        ASSERT_EQ(row.size(), 17 * (N + 3) - 1) << "record " << r;
        EXPECT_EQ(cellValue(row, 0), written(s.value(r, 0))) << "record " << r;
        EXPECT_EQ(cellValue(row, 1), written(s.value(r, 1))) << "record " << r;
        // The density is not in the file. The reader computes it and writes it with eight
        // significant digits, right-aligned so that it ends just before the blank at character 50.
        EXPECT_EQ(row.mid(33, 17), Masks::format(d.ResultDensity[std::size_t(r)], "0.0000000E+00").rightJustified(17))
            << "the density ends at character 50";
        EXPECT_EQ(row[50], QLatin1Char(' '));
        // Species mismatches are reported one by one, with record, species and field text, so that
        // a 631-species case does not stop at the first one.
        for (long j = 1; j <= N; ++j)
            if (cellValue(row, j + 2) != written(s.value(r, int(j + 1))))
                ADD_FAILURE() << "record " << r << ", species " << j << ": " << cell(row, j + 2).toStdString();
    }
}

// K follows from the test data: a results line holds 52 values. N = 50 gives 52 values and one
// line; N = 51 gives 53 values and two lines; N = 631 gives 633 values and 13 lines.
TEST_F(SolverResults_, RecordsOfAnySpeciesCountLineUpInTheirColumns) {
    struct Case {
        int N;
        long K; // lines per record
    } cases[] = {{3, 1}, {50, 1}, {51, 2}, {100, 2}, {631, 13}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.N);
        Synthetic s;
        s.speciesCount = c.N;
        s.records = 4;
        const std::string text = SolverResultFiles::text(s);
        // The results part: "!$RESULTS", K lines for the header and for each record, "!$END".
        const std::vector<std::string> lines = SolverResultFiles::splitLines(text);
        std::size_t at = 0;
        // Finds the marker line. lines.size() − at − 2 then leaves out both the "!$RESULTS" and
        // the "!$END" lines.
        while (lines[at] != "!$RESULTS")
            ++at;
        // The header record plus 4 records make 5 groups of K lines each.
        EXPECT_EQ(lines.size() - at - 2, std::size_t(c.K * (s.records + 1)));

        SolverResultData d;
        ASSERT_EQ(read(text, d), SolverResults::Outcome::Loaded) << message.toStdString();
        EXPECT_EQ(icon, 0);
        EXPECT_TRUE(message.isEmpty());
        expectTableOf(d, s);
        // defaultValue gives record r the time 1e-4 × (r − 1), so records 1 to 4 span 0 to 3e-4.
        EXPECT_EQ(d.ResultFirstTime, 0);
        EXPECT_EQ(d.ResultLastTime, 3e-4);
    }
}

TEST_F(SolverResults_, HeaderAndThermoBlockFillTheRunAndSpeciesData) {
    Synthetic s;
    s.speciesCount = 4;
    s.parameters.P0 = 2.5;
    s.parameters.mode = 3;
    s.parameters.T0 = 1234;
    s.parameters.atol = 1e-12;
    s.parameters.everySteps = 7;
    // The species are given explicitly so that their formulas, temperature bounds and a
    // coefficient can differ from the synthetic ones.
    s.species = {SolverResultFiles::syntheticSpecies(1), SolverResultFiles::syntheticSpecies(2),
                 SolverResultFiles::syntheticSpecies(3), SolverResultFiles::syntheticSpecies(4)};
    s.species[0].formula = "H2O1";
    s.species[1].formula = "C1O2";
    s.species[2].formula = "AR1";
    s.species[3].formula = "C1H4";
    s.species[2].Tmin = 250.5;
    s.species[2].Tbound = 1200;
    s.species[3].a[13] = -1.25e-3;
    SolverResultData d;
    ASSERT_EQ(read(SolverResultFiles::text(s), d), SolverResults::Outcome::Loaded) << message.toStdString();

    EXPECT_EQ(d.ResultFilePath, path());
    EXPECT_EQ(d.ResultFileName, "SOLTMP.txt");
    EXPECT_EQ(SolverResults::Caption(d), "Solver Output SOLTMP.txt");
    EXPECT_EQ(d.ResultReactionCount, 0);
    EXPECT_EQ(d.ResultInitialPressure, 2.5);
    EXPECT_EQ(d.ResultTemperatureMode, 3);
    EXPECT_EQ(d.ResultInitialTemperature, 1234);
    // With atol 1e-12 the reader's value threshold is 1e-14, a hundredth of it.
    EXPECT_EQ(d.ResultAbsTolerance, 1e-12);
    EXPECT_DOUBLE_EQ(d.ResultValueThreshold, 1e-14);
    EXPECT_EQ(d.ResultOutputStep, 7);
    EXPECT_EQ(d.ResultGasConstantCal, 1.987204);
    EXPECT_EQ(d.ResultGasConstantFile, 82.05737);
    EXPECT_DOUBLE_EQ(d.ResultGasConstant, gasConstant());

    // Water with its counts written out: a blank around each of the four pieces.
    const QStringList formulas = {QString(), " H  2  O  1 ", " C  1  O  2 ", " AR  1 ", " C  1  H  4 "};
    // Index 0 is empty because species are 1-based. A two-letter element such as AR keeps both
    // letters, with its count after it.
    EXPECT_EQ(d.ResultFormulas, formulas);
    // The elements are listed in order of first appearance (H and O from water, C from CO2, then
    // AR) after the "e" entry in slot 0, which the count of 4 leaves out. The rest of the 11 slots
    // stay empty.
    EXPECT_EQ(d.ResultElementCount, 4);
    const std::array<QString, 11> elements = {"e", "H", "O", "C", "AR"};
    EXPECT_EQ(d.ResultElements, elements);

    // The rows are 1-based, so 4 species need 5 rows. In each row, 1 to 14 are the coefficients,
    // 15 the weight, 16 Tmin, 17 Tmax and 18 Tbound.
    ASSERT_EQ(d.ResultSpeciesData.size(), 5u);
    for (int k = 1; k <= 4; ++k) {
        const SolverProgramFiles::Species &sp = s.species[std::size_t(k - 1)];
        const auto &row = d.ResultSpeciesData[std::size_t(k)];
        for (int c = 1; c <= 14; ++c)
            EXPECT_DOUBLE_EQ(row[std::size_t(c)], sp.a[std::size_t(c - 1)]) << "species " << k << ", A" << c;
        EXPECT_EQ(row[15], sp.W);
        EXPECT_EQ(row[16], sp.Tmin);
        EXPECT_EQ(row[17], sp.Tmax);
        EXPECT_EQ(row[18], sp.Tbound);
    }
    // Species 3's changed Tmin and Tbound reach row 3, so the bounds are read per species rather
    // than shared.
    EXPECT_EQ(d.ResultSpeciesData[3][16], 250.5);
    EXPECT_EQ(d.ResultSpeciesData[3][18], 1200);
    // Species j's initial mole fraction is at index j + 2: species 1 (0.25) at 3 and species 2
    // (0.75) at 4.
    const std::vector<double> fractions = {0, 0, 0, 0.25, 0.75, 0, 0, 0};
    EXPECT_EQ(d.ResultInitialFractions, fractions);

    // With an output step of 7 the text names the step and the width is 6000; with step 1 the
    // clause and half the width go.
    long width = 0;
    EXPECT_EQ(SolverResults::StatusText(d, width), "The number of output records is 5; one out of every 7 steps was written.");
    EXPECT_EQ(width, 6000);
    d.ResultOutputStep = 1;
    EXPECT_EQ(SolverResults::StatusText(d, width), "The number of output records is 5");
    EXPECT_EQ(width, 3000);
}

// A record's continuation line that begins with a minus sign is joined after one blank, so the
// value keeps its 17-column field.
TEST_F(SolverResults_, ContinuationLineBeginningWithMinusKeepsTheColumns) {
    // With 51 and 100 species a record spans two lines. Quantity 52 (species 51) is the first
    // value of each record's second line.
    for (int N : {51, 100}) {
        SCOPED_TRACE(N);
        Synthetic s;
        s.speciesCount = N;
        s.records = 4;
        // Species 51 becomes negative and scales with the record: record 2 gives −5e-7, which the
        // table shows in column 53 (species j at j + 2).
        s.value = [](long r, int q) { return q == 52 ? -2.5e-7 * double(r) : SolverResultFiles::defaultValue(r, q); };
        const std::string text = SolverResultFiles::text(s);
        // The raw file must really hold a continuation line that starts with blanks and then the
        // minus sign. Otherwise the case would not test that join.
        ASSERT_NE(text.find("\r\n       -2.500000000E-07"), std::string::npos) << "a continuation line begins with -";
        SolverResultData d;
        ASSERT_EQ(read(text, d), SolverResults::Outcome::Loaded) << message.toStdString();
        expectTableOf(d, s);
        // The join must keep the minus sign inside the 16-character field, with no shift of one
        // character.
        EXPECT_EQ(cell(d.ResultTable[2], 53), "-5.000000000E-07");
    }
}

// 51 species make records span two lines, so the continuation join is also exercised under each
// line end.
TEST_F(SolverResults_, CrLfLfAndLoneCrReadAlike) {
    Synthetic s;
    s.speciesCount = 51;
    for (const char *lineEnd : {"\r\n", "\n", "\r"}) {
        s.lineEnd = lineEnd;
        SolverResultData d;
        ASSERT_EQ(read(SolverResultFiles::text(s), d), SolverResults::Outcome::Loaded) << message.toStdString();
        expectTableOf(d, s);
        // Species 1's 0.25 comes from the padded THERMO line, which confirms the mole fraction
        // columns survive every line end.
        EXPECT_EQ(d.ResultInitialFractions[3], 0.25);
    }
}

// Constant pressure (mode 1): the pressure of line 14 throughout and a density that falls as the
// temperature rises; constant volume (mode 3): the density of the first record throughout and a
// pressure that follows the temperature.
TEST_F(SolverResults_, DensityAndPressureFollowTheTemperatureMode) {
    const double R = gasConstant();
    const double P = 2;
    const double W[] = {0, 10.5, 11, 11.5};
    // S(r) is the sum of mass fraction over weight in mol/g. It uses the same rounding as the
    // file, so the expected density matches to 1e-14.
    const auto S = [&](long r) {
        double sum = 0;
        for (int j = 1; j <= 3; ++j)
            sum += written(SolverResultFiles::defaultValue(r, j + 1)) / W[j];
        return sum;
    };
    // Matches defaultValue's temperature: 1010 K at record 1, rising 10 K a record to 1050 K at
    // record 5.
    const auto T = [](long r) { return 1000 + 10.0 * double(r); };
    // Modes 0 and 1 are checked as constant pressure, modes 2 and 3 as constant volume.
    for (int mode : {0, 1, 2, 3}) {
        SCOPED_TRACE(mode);
        Synthetic s;
        s.parameters.P0 = P;
        s.parameters.mode = mode;
        SolverResultData d;
        ASSERT_EQ(read(SolverResultFiles::text(s), d), SolverResults::Outcome::Loaded) << message.toStdString();
        ASSERT_EQ(d.ResultDensity.size(), 6u);
        ASSERT_EQ(d.ResultPressure.size(), 6u);
        const bool volume = mode >= 2;
        EXPECT_EQ(d.PressureModeText, volume ? "Constant Volume" : "Constant Pressure");
        // Ideal-gas density of record 1, P / (R T S). In constant volume it is held for every
        // record.
        const double rho1 = P / (R * T(1)) / S(1);
        for (long r = 1; r <= 5; ++r) {
            const double density = volume ? rho1 : P / (R * T(r)) / S(r);
            const double pressure = volume ? rho1 * R * T(r) * S(r) : P;
            // A relative tolerance of 1e-14 leaves room only for floating-point ordering, not for
            // a different formula.
            EXPECT_NEAR(d.ResultDensity[std::size_t(r)], density, 1e-14 * density) << "record " << r;
            EXPECT_NEAR(d.ResultPressure[std::size_t(r)], pressure, 1e-14 * pressure) << "record " << r;
            EXPECT_EQ(cell(d.ResultTable[r], 2).trimmed(), Masks::format(density, "0.0000000E+00"));
        }
        // The temperature rises from 1010 to 1050 K, so pressure must rise at constant volume and
        // density must fall at constant pressure.
        if (volume) {
            EXPECT_GT(d.ResultPressure[5], d.ResultPressure[1]);
        } else {
            EXPECT_LT(d.ResultDensity[5], d.ResultDensity[1]);
        }
    }
    // Record 1 by hand: S = 0.001001 / 10.5 + 0.002001 / 11 + 0.003001 / 11.5 mol/g at 1010 K.
    Synthetic s;
    s.parameters.P0 = P;
    SolverResultData d;
    ASSERT_EQ(read(SolverResultFiles::text(s), d), SolverResults::Outcome::Loaded);
    // 82.05737 × 1010 = 82877.94, and times 5.3819895e-4 gives 44.6048. Then 2 / 44.6048 =
    // 0.044838, which the table shows to eight digits on the next line.
    EXPECT_NEAR(d.ResultDensity[1], 2 / (82.05737 * 1010) / 5.3819895e-4, 1e-6 * d.ResultDensity[1]);
    EXPECT_EQ(cell(d.ResultTable[1], 2), "   4.4838202E-02");
}

// Values no run can give are refused with the line and the field; nothing stays loaded. The
// synthetic file of 3 species: header lines 1 to 33, THERMO 34, species 1 on lines 35 to 38,
// "!$RESULTS" 51, the header record 52, records 53 to 57.
TEST_F(SolverResults_, ValuesNoRunCanGiveAreRefusedWithTheirLineAndField) {
    using Lines = std::vector<std::string>;
    // The trimmed field of a record line: quantity q of its first line.
    const auto field = [](const std::string &line, int q) {
        // Field q of a file record line is 16 characters from 17q + 7: the time at 7 and the
        // temperature at 24.
        return SolverProgramResults::trimmed(line.substr(std::size_t(17 * q + 7), 16));
    };
    // Each case edits the split lines in place and returns the expected message from the line
    // number on.
    const struct {
        const char *what;
        int speciesCount;
        std::function<std::string(Lines &)> change; // returns the message after "line "
    } cases[] = {
        {"negative pressure", 3, [](Lines &l) {
             l[13] = " -1.000000E+00 !Initial Pressure, atm";
             return std::string("14: the initial pressure, \"-1.000000E+00\", is not a positive number.");
         }},
        {"initial temperature zero", 3, [](Lines &l) {
             l[15] = " 0.000000E+00 !Initial Temperature";
             return std::string("16: the initial temperature, \"0.000000E+00\", is not a positive number.");
         }},
        {"negative molecular weight", 3, [](Lines &l) {
             l[37].replace(60, 15, "      -10.50000");
             return std::string("38: the molecular weight of species 1 \"S1\", \"-10.50000\", is not a positive number.");
         }},
        {"negative Tmax", 3, [](Lines &l) {
             l[38].replace(56, 8, "-6000   ");
             return std::string("39: Tmax of species 2 \"S2\", \"-6000\", is not a positive number.");
         }},
        {"initial mole fraction -0.5", 3, [](Lines &l) {
             // The last ten characters of species 1's first line are its mole fraction field from
             // column 75, since the dialog pads the line to 84.
             l[34].replace(l[34].size() - 10, 10, "-5.000E-01");
             return std::string("35: the initial mole fraction of species 1 \"S1\", \"-5.000E-01\", is below 0.");
         }},
        {"time running back", 3, [&](Lines &l) {
             l[54].replace(7, 16, l[52].substr(7, 16));
             return "55: the time of this record, \"" + field(l[52], 0) + "\", runs back from \"" + field(l[53], 0) +
                    "\" of the record before.";
         }},
        {"negative temperature", 3, [&](Lines &l) {
             l[53].replace(24, 16, "  -3.0000000E+02");
             return std::string("54: the temperature of this record, \"-3.0000000E+02\", is not a positive number.");
         }},
        {"species field no number", 3, [](Lines &l) {
             // Field 3 at 17 × 3 + 7 = 58 is quantity 3, species 2's mass fraction.
             l[52].replace(17 * 3 + 7, 16, "  not a number  ");
             return std::string("53: the mass fraction of species 2 \"S2\", \"not a number\", is not a number.");
         }},
        {"species 51 on a record's second line", 51, [](Lines &l) {
             // With 51 species the header record fills at+1 and at+2 and record 1 fills at+3 and
             // at+4. Species 51 opens at+4, which is 1-based line at+5.
             std::size_t at = 0;
             while (l[at] != "!$RESULTS")
                 ++at;
             // The header record's two lines, then record 1: species 51 opens its second line.
             l[at + 4].replace(7, 16, "     #########  ");
             return std::to_string(at + 5) + ": the mass fraction of species 51 \"S51\", \"#########\", is not a number.";
         }},
        {"a species count the file cannot hold", 3, [](Lines &l) {
             // 200000 species need 4 × 200000 + 10 = 800010 lines. The reader checks this against
             // the file's length before reading species.
             l[9] = " 200000 !Species";
             return "10: the species count, 200000, needs a file of at least 800010 lines (4 for each species "
                    "and 10 more), but the file has " + std::to_string(l.size()) + " lines.";
         }},
    };
    // Each case starts from a fresh synthetic file. A refusal must carry icon 16 and leave no
    // table behind.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Synthetic s;
        s.speciesCount = c.speciesCount;
        Lines lines = SolverResultFiles::splitLines(SolverResultFiles::text(s));
        const std::string expected = "The solver file is malformed at line " + c.change(lines);
        SolverResultData d;
        EXPECT_EQ(read(SolverResultFiles::joined(lines), d), SolverResults::Outcome::Failed);
        EXPECT_EQ(message.toStdString(), expected);
        EXPECT_EQ(icon, 16);
        EXPECT_TRUE(d.ResultTable.isEmpty());
    }
}

// Mass fractions outside 0 to 1 are shown as they stand, with a warning naming the first.
TEST_F(SolverResults_, MassFractionsOutsideZeroToOneLoadWithAWarning) {
    Synthetic s;
    // Species 2 below 0 in record 2 and far above 1 in records 3 to 5; species 1 keeps record 2's
    // density positive.
    s.value = [](long r, int q) {
        // Species 2 (quantity 3) is −0.01 in record 2 and 5e99 / r in records 3 to 5, which gives
        // 4 values outside 0 to 1.
        if (q == 3 && r >= 2)
            return r == 2 ? -0.01 : 5E+99 / double(r);
        // Species 1 at 0.9 in record 2 keeps that record's mass-over-weight sum positive despite
        // the negative species 2.
        if (q == 2 && r == 2)
            return 0.9;
        return SolverResultFiles::defaultValue(r, q);
    };
    const std::vector<std::string> lines = SolverResultFiles::splitLines(SolverResultFiles::text(s));
    const std::string first = SolverProgramResults::trimmed(lines[53].substr(17 * 3 + 7, 16));
    SolverResultData d;
    ASSERT_EQ(read(SolverResultFiles::text(s), d), SolverResults::Outcome::Loaded) << message.toStdString();
    EXPECT_EQ(message.toStdString(), "The solver file holds 4 mass fractions outside 0 to 1; the first, \"" + first +
                                         "\" of species 2 \"S2\" at line 54, is shown as it stands.");
    // Icon 48 marks a warning: the file is still loaded, with all 5 records and the header.
    EXPECT_EQ(icon, 48);
    EXPECT_EQ(d.ResultRecordCount, 6);
    // Table column 4 is species 2 (j + 2), shown as it stands, negative.
    EXPECT_EQ(cellValue(d.ResultTable[2], 4), written(-0.01));

    // A solver's rounding just below 0 is no cause for a warning.
    s.value = [](long r, int q) { return q == 3 ? -1e-9 : SolverResultFiles::defaultValue(r, q); };
    ASSERT_EQ(read(SolverResultFiles::text(s), d), SolverResults::Outcome::Loaded) << message.toStdString();
    EXPECT_TRUE(message.isEmpty());
    EXPECT_EQ(icon, 0);
}

// Every refusal names the line and the field in words: numbers that are no numbers, counts out of
// range, a species count that disagrees with the THERMO block either way, a file that ends where it
// needs a line, a marker line inside the mechanism. Nothing stays loaded.
TEST_F(SolverResults_, RefusalsNameTheLineAndTheFieldInWords) {
    using Lines = std::vector<std::string>;
    // Returns the index of the first line whose trimmed text matches, or lines.size() if there is
    // none.
    const auto index = [](const Lines &lines, const std::string &trimmed) {
        std::size_t at = 0;
        while (at < lines.size() && SolverProgramResults::trimmed(lines[at]) != trimmed)
            ++at;
        return at;
    };
    struct Case {
        const char *what;
        std::function<std::string(Lines &)> change; // returns the message
    };
    const std::string malformed = "The solver file is malformed";
    // S1 + M => S2 + M, the collider named END (of an older database) and given by number 3.
    Lines oneReaction = {" 1    S1+M=>S2+M", SolverProgramFiles::codeLine({1}, {2}, 2, 1, 0, 0, false),
                         SolverProgramFiles::rateLine("      ", 1e10, 0, 0, true)};
    // The collider lines name END and list species 3. The assertion below confirms a line trimmed
    // to "END" lies inside the reaction, so the reader must count lines rather than stop at it.
    for (const std::string &collider : SolverProgramFiles::colliderLines({{"END", 2}}, {{3, 2}}))
        oneReaction.push_back(collider);
    ASSERT_EQ(SolverProgramResults::trimmed(oneReaction[3]), "END");
    // Builds a case that replaces 1-based line `number` and expects the message with that line
    // number.
    const auto line = [&](std::size_t number, const char *text, const std::string &message) {
        return [=](Lines &lines) {
            lines[number - 1] = text;
            return malformed + " at line " + std::to_string(number) + ": " + message;
        };
    };
    const Case cases[] = {
        {"initial temperature no number", line(16, " 1OOO !Initial Temperature",
                                               "the initial temperature, \"1OOO\", is not a number.")},
        {"species count no number", line(10, " three !Species", "the species count, \"three\", is not a number.")},
        {"species count negative", line(10, " -3 !Species",
                                        "the species count, \"-3\", is not a whole number from 1 to 1000000.")},
        {"species count zero", line(10, " 0 !Species",
                                    "the species count, \"0\", is not a whole number from 1 to 1000000.")},
        {"species count beyond a whole number", line(10, " -2147483649 !Species",
                                                     "the species count, \"-2147483649\", is not a whole number from "
                                                     "1 to 1000000.")},
        // The file holds 51 species: the THERMO block's " End" stands at line 239.
        {"fewer species on line 10 than in the THERMO block", [&](Lines &l) {
             l[9] = " 50 !Species";
             return malformed + " at line 235: line 10 gives 50 species, the THERMO block holds more.";
         }},
        {"a single species on line 10", [&](Lines &l) {
             l[9] = " 1 !Species";
             return malformed + " at line 39: line 10 gives 1 species, the THERMO block holds more.";
         }},
        {"more species on line 10 than in the THERMO block", [&](Lines &l) {
             l[9] = " 52 !Species";
             return malformed + " at line 239: line 10 gives 52 species, the THERMO block holds fewer.";
         }},
        {"temperature mode 7", line(15, " 7 !Temperature Mode",
                                    "the temperature mode, \"7\", is not a whole number from 0 to 3.")},
        {"absolute tolerance no number", line(24, " 1.E-15x !Absolute Tolerance",
                                              "the absolute tolerance, \"1.E-15x\", is not a number.")},
        {"Delta N no number", line(28, " one !Delta N", "Delta N, \"one\", is not a number.")},
        {"gas constant no number", line(32, " R !Gas Constant", "the gas constant, \"R\", is not a number.")},
        {"coefficient no number", line(37, " 1.00000000E+00 x",
                                       "A7 of species 1 \"S1\", \"x\", is not a number.")},
        {"initial mole fraction no number", [&](Lines &l) {
             // Everything from column 75 on is replaced, so the field the reader quotes is exactly
             // "one".
             l[34].replace(74, std::string::npos, "one");
             return malformed + " at line 35: the initial mole fraction of species 1 \"S1\", \"one\", is not a number.";
         }},
        // A refused field is quoted to 60 characters and "...".
        {"a long initial mole fraction", [&](Lines &l) {
             l[34].replace(74, std::string::npos, std::string(100000, 'o'));
             return malformed + " at line 35: the initial mole fraction of species 1 \"S1\", \"" + std::string(60, 'o') +
                    "...\", is not a number.";
         }},
        {"a long Delta N", [&](Lines &l) {
             // The quote is cut to 60 characters, so the 61st seven and the x do not appear.
             l[27] = " " + std::string(61, '7') + "x !Delta N";
             return malformed + " at line 28: Delta N, \"" + std::string(60, '7') + "...\", is not a number.";
         }},
        {"a species without a name", [&](Lines &l) {
             // Columns 7 to 22 hold the name, and blanking them leaves species 2 unnamed.
             l[38].replace(6, 16, std::string(16, ' '));
             return malformed + " at line 39: species 2 has no name in columns 7-22.";
         }},
        {"a file that ends in its header lines", [&](Lines &l) {
             l.resize(20);
             return malformed + ": the file ends at line 20, before line 21 that it needs.";
         }},
        {"no THERMO line", [&](Lines &l) {
             l.erase(l.begin() + long(index(l, "THERMO")));
             return malformed + " at line 34: the line \"1    S1               C1H1                  0 300.     "
                                "5000....\" stands where the file needs the \" THERMO\" line.";
         }},
        {"no Reactions line", [&](Lines &l) {
             const std::size_t reactions = index(l, "Reactions");
             l.erase(l.begin() + long(reactions));
             return malformed + " at line " + std::to_string(reactions + 1) +
                    ": the line \"End\" stands where the file needs the \" Reactions\" line.";
         }},
        {"no End of the Reactions block", [&](Lines &l) {
             const std::size_t reactions = index(l, "Reactions");
             // The Reactions block is empty, so the line after " Reactions" is its " End". Erasing
             // it brings "!$RESULTS" to that 1-based line, reactions + 2.
             l.erase(l.begin() + long(reactions) + 1);
             return malformed + " at line " + std::to_string(reactions + 2) +
                    ": the line \"!$RESULTS\" stands where the file needs the Reactions block's \" End\"; a results "
                    "part begins only after the Reactions block.";
         }},
        {"an ERROR line inside the Reactions block", [&](Lines &l) {
             const std::size_t reactions = index(l, "Reactions");
             l.insert(l.begin() + long(reactions) + 1, "ERROR");
             return malformed + " at line " + std::to_string(reactions + 2) +
                    ": the line \"ERROR\" stands where the file needs the Reactions block's \" End\"; a results part "
                    "begins only after the Reactions block.";
         }},
        {"a results line inside the THERMO block", [&](Lines &l) {
             l.insert(l.begin() + 38, "!$RESULTS");
             return malformed + " at line 39: the line \"!$RESULTS\" stands where the file needs the four THERMO lines "
                                "of species 2; a results part begins only after the Reactions block.";
         }},
        {"a long results line inside the THERMO block", [&](Lines &l) {
             // "!$RESULTS" is 9 characters, so the 60-character quote holds 51 of the 100 "=".
             l.insert(l.begin() + 38, "!$RESULTS" + std::string(100, '='));
             return malformed + " at line 39: the line \"!$RESULTS" + std::string(51, '=') +
                    "...\" stands where the file needs the four THERMO lines of species 2; a results part begins only "
                    "after the Reactions block.";
         }},
        // The Reactions block is read by the count of line 11 and the lines each code line calls for:
        // a collider named END stands among them.
        {"fewer reactions on line 11 than in the Reactions block", [&](Lines &l) {
             const std::size_t reactions = index(l, "Reactions");
             l.insert(l.begin() + long(reactions) + 1, oneReaction.begin(), oneReaction.end());
             return malformed + " at line " + std::to_string(reactions + 2) +
                    ": line 11 gives 0 reactions, the Reactions block holds more.";
         }},
        {"a reaction after the last one line 11 gives", [&](Lines &l) {
             const std::size_t reactions = index(l, "Reactions");
             l[10] = " 1 !Reactions";
             l.insert(l.begin() + long(reactions) + 1, oneReaction.begin(), oneReaction.end());
             l.insert(l.begin() + long(reactions) + 1, oneReaction.begin(), oneReaction.end());
             return malformed + " at line " + std::to_string(reactions + 8) +
                    ": line 11 gives 1 reactions, the Reactions block holds more.";
         }},
        {"more reactions on line 11 than in the Reactions block", [&](Lines &l) {
             const std::size_t reactions = index(l, "Reactions");
             l[10] = " 2 !Reactions";
             l.insert(l.begin() + long(reactions) + 1, oneReaction.begin(), oneReaction.end());
             return malformed + " at line " + std::to_string(reactions + 8) +
                    ": line 11 gives 2 reactions, the Reactions block holds fewer.";
         }},
        {"a file that ends among the lines of a reaction", [&](Lines &l) {
             const std::size_t reactions = index(l, "Reactions");
             l[10] = " 1 !Reactions";
             l.insert(l.begin() + long(reactions) + 1, oneReaction.begin(), oneReaction.end());
             // The " Reactions" line and the first four of reaction 1's lines are kept, so the
             // file's last line is reactions + 5.
             l.resize(reactions + 5);
             return malformed + ": the file ends at line " + std::to_string(reactions + 5) +
                    ", before the lines of reaction 1.";
         }},
        {"a collider count beyond 10", [&](Lines &l) {
             const std::size_t reactions = index(l, "Reactions");
             l[10] = " 1 !Reactions";
             l.insert(l.begin() + long(reactions) + 1, oneReaction.begin(), oneReaction.end());
             // Index reactions + 2 is the code line (line reactions + 3); characters 54 to 57 hold
             // its collider count.
             l[reactions + 2].replace(54, 4, "11  ");
             return malformed + " at line " + std::to_string(reactions + 3) +
                    ": the collider count of reaction 1, \"11\", is not a whole number from 0 to 10.";
         }},
        {"no results part", [&](Lines &l) {
             // The file ends on the line before "!$RESULTS", so its size is that last line's
             // number.
             l.resize(index(l, "!$RESULTS"));
             return malformed + ": the file ends at line " + std::to_string(l.size()) +
                    " without a results part (a line \"!$RESULTS\").";
         }},
        {"the file ends within the header record", [&](Lines &l) {
             // The marker and one of the header record's two lines are kept.
             l.resize(index(l, "!$RESULTS") + 2);
             return malformed + ": the file ends at line " + std::to_string(l.size()) +
                    ", before the 2 lines of the results part's header record.";
         }},
        {"a record's time no number", [&](Lines &l) {
             // The header record fills +1 and +2 and record 1 fills +3 and +4, so +5 is record 2's
             // first line.
             const std::size_t at = index(l, "!$RESULTS") + 5; // record 2
             l[at].replace(7, 16, "     never      ");
             return malformed + " at line " + std::to_string(at + 1) +
                    ": the time of this record, \"never\", is not a number.";
         }},
        {"a record's temperature no number", [&](Lines &l) {
             const std::size_t at = index(l, "!$RESULTS") + 3; // record 1
             l[at].replace(24, 16, "       T        ");
             return malformed + " at line " + std::to_string(at + 1) +
                    ": the temperature of this record, \"T\", is not a number.";
         }},
        {"a record whose mass fractions are all zero", [&](Lines &l) {
             // A second file with the same layout and a record 1 whose mass fractions are all 0
             // supplies record 1's two lines.
             const std::size_t at = index(l, "!$RESULTS") + 3;
             Synthetic zero;
             zero.speciesCount = 51;
             zero.value = [](long r, int q) { return q >= 2 && r == 1 ? 0.0 : SolverResultFiles::defaultValue(r, q); };
             const Lines other = SolverResultFiles::splitLines(SolverResultFiles::text(zero));
             l[at] = other[at];
             l[at + 1] = other[at + 1];
             return malformed + " at line " + std::to_string(at + 1) +
                    ": the mass fractions of this record give no positive density and pressure.";
         }},
    };
    // 51 species make every record two lines long, which the line counts in the cases rely on.
    Synthetic s;
    s.speciesCount = 51;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Lines lines = SolverResultFiles::splitLines(SolverResultFiles::text(s));
        const std::string expected = c.change(lines);
        SolverResultData d;
        // Set to 99 so the check below shows a refusal resets it to 0 rather than leaving stale
        // data.
        d.ResultSpeciesCount = 99;
        EXPECT_EQ(read(SolverResultFiles::joined(lines), d), SolverResults::Outcome::Failed);
        EXPECT_EQ(message.toStdString(), expected);
        EXPECT_EQ(icon, 16);
        EXPECT_EQ(d.ResultSpeciesCount, 0);
        EXPECT_TRUE(d.ResultTable.isEmpty());
    }
    // With the file removed the read fails with a plain "File not found" instead of a
    // malformed-file message.
    QFile::remove(path());
    SolverResultData d;
    EXPECT_EQ(read(d), SolverResults::Outcome::Failed);
    EXPECT_EQ(message, "File not found");
}

// Damaged files are refused in words that name a line: never a bare error name.
TEST_F(SolverResults_, DamagedFilesAreRefusedWithTheirLine) {
    // A fixed seed gives the same 600 damaged files on every run.
    std::mt19937 random(3706);
    const std::vector<QByteArray> inserts = {"-", "E+99", "9", "0", " ", "x", "\r\n", "!$END\r\n", "ERROR\r\n",
                                             "!$RESULTS\r\n", "THERMO\r\n", " End\r\n", "nan"};
    std::vector<QByteArray> bases;
    // One base has 3 species and one line a record; the other has 51 species and two lines a
    // record. The rounds alternate between them.
    for (int species : {3, 51}) {
        Synthetic s;
        s.speciesCount = species;
        const std::string text = SolverResultFiles::text(s);
        bases.emplace_back(text.data(), qsizetype(text.size()));
    }
    int refused = 0;
    for (int round = 0; round < 600; ++round) {
        SolverResultFiles::writeFile(path(), Mutations::mutate(bases[std::size_t(round) % 2], random, inserts).toStdString());
        SolverResultData d;
        // A damaged file may still load; only refusals are checked for a message that names a
        // line.
        if (read(d) != SolverResults::Outcome::Failed)
            continue;
        ++refused;
        ASSERT_TRUE(message.startsWith("The solver file is malformed") && message.contains(" line "))
            << "round " << round << ": " << message.toStdString();
    }
    // Requiring more than 100 refusals keeps the check from passing on mutations that all happen
    // to load.
    EXPECT_GT(refused, 100);
}

// The species are named by their place in the THERMO block, whole: the results part cuts its labels
// to 15 characters, and two copies of H2O2 named HOOH-ISOMER-LAB and HOOH-ISOMER-LABX, each formed
// from H2O2 by its own reaction (ten times faster for the first), keep their own names and values.
TEST_F(SolverResults_, SpeciesKeepTheirWholeNamesWhereTheLabelsAreCut) {
    using SolverProgramFiles::codeLine;
    using SolverProgramFiles::rateLine;
    using SolverProgramMechanisms::constantCp;
    // A short run to 1e-3 s is enough for both products to form.
    SolverProgramFiles::Parameters p = SolverProgramMechanisms::shortRunOf(0);
    p.tf = 1e-3;
    const std::vector<SolverProgramFiles::Species> species = {constantCp("H2O2", 34, 3.5, 0, 10, 1),
                                                              constantCp("HOOH-ISOMER-LAB", 34, 3.5, 0, 10, 0),
                                                              constantCp("HOOH-ISOMER-LABX", 34, 3.5, 0, 10, 0)};
    // Both reactions start from H2O2. The rate factors 1000 and 100 make the first ten times
    // faster, and the products never react further.
    const std::vector<std::string> reactions = {" 1    H2O2=>HOOH-ISOMER-LAB",  codeLine({1}, {2}, 0, 0, 0, 0, false),
                                                rateLine("      ", 1000, 0, 0, true),
                                                " 2    H2O2=>HOOH-ISOMER-LABX", codeLine({1}, {3}, 0, 0, 0, 0, false),
                                                rateLine("      ", 100, 0, 0, true)};
    // The head file is written and then run, and the solver program appends the results part.
    SolverResultFiles::writeFile(path(), SolverResultFiles::solverFileHead(p, species, reactions, 2));
    std::ostringstream progress;
    ASSERT_EQ(SolverRun::run(path().toStdString(), progress).exitCode, 0) << progress.str();
    // The labels of the results part: the last name cut to the first one.
    ASSERT_NE(SolverProgramResults::readFile(path().toStdString()).find("  HOOH-ISOMER-LAB  HOOH-ISOMER-LAB\r\n"),
              std::string::npos);

    SolverResultData d;
    ASSERT_EQ(read(d), SolverResults::Outcome::Loaded) << message.toStdString();
    // Names past index 3 come from the THERMO block, whole, not from the cut labels.
    EXPECT_EQ(d.ResultQuantityNames.mid(3), QStringList({"H2O2", "HOOH-ISOMER-LAB", "HOOH-ISOMER-LABX"}));
    const QString &header = d.ResultTable[0];
    // The table's labels fill 16 characters, so the 16-character name fits there whole.
    EXPECT_EQ(header.mid(17 * 3, 16), " H2O2           ");
    EXPECT_EQ(header.mid(17 * 4, 16), " HOOH-ISOMER-LAB");
    EXPECT_EQ(header.mid(17 * 5, 16), "HOOH-ISOMER-LABX");
    // The column a name gives holds that species' values: the faster product has ten times more.
    const QString &last = d.ResultTable.last();
    // Columns are found by name, so a swap of the two isomers' columns would show as a ratio of
    // 0.1.
    const double lab = cellValue(last, d.ResultQuantityNames.indexOf("HOOH-ISOMER-LAB"));
    const double labx = cellValue(last, d.ResultQuantityNames.indexOf("HOOH-ISOMER-LABX"));
    // Both first-order products grow from the same H2O2, so their ratio stays at the rate ratio of
    // 10.
    EXPECT_NEAR(lab / labx, 10, 1e-3);
}

// An older database could hold a species named END. Run by the solver program with 51 species, END
// the last: its collider line of A + M => END + M reads "END", and so does the second line of the
// results part's header record. The file loads whole, every value as the program wrote it.
TEST_F(SolverResults_, ASpeciesNamedEndLoadsWithItsValues) {
    using SolverProgramMechanisms::constantCp;
    SolverProgramFiles::Parameters p = SolverProgramMechanisms::shortRunOf(0);
    p.tf = 1e-2;
    // A is species 1, I2 to I50 are fillers, and END is species 51, the last.
    std::vector<SolverProgramFiles::Species> species = {constantCp("A", 28, 3.5, 0, 10, 1)};
    for (int k = 2; k <= 50; ++k)
        species.push_back(constantCp("I" + std::to_string(k), 28, 3.5, 0, 10, 0));
    species.push_back(constantCp("END", 28, 3.5, 0, 10, 0));
    // A + M => END + M, with collider lines that name END.
    std::vector<std::string> reactions = {" 1    A+M=>END+M", SolverProgramFiles::codeLine({1}, {51}, 2, 1, 0, 0, false),
                                          SolverProgramFiles::rateLine("      ", 1e7, 0, 0, true)};
    for (const std::string &line : SolverProgramFiles::colliderLines({{"END", 2}}, {{51, 2}}))
        reactions.push_back(line);
    SolverResultFiles::writeFile(path(), SolverResultFiles::solverFileHead(p, species, reactions, 1));
    std::ostringstream progress;
    ASSERT_EQ(SolverRun::run(path().toStdString(), progress).exitCode, 0) << progress.str();
    const std::string text = SolverProgramResults::readFile(path().toStdString());
    // An independent reading of the same file gives the values to compare against.
    const SolverProgramResults::Results expected = SolverProgramResults::read(text, 51);
    ASSERT_TRUE(expected.finished);
    // Both a collider line and the header record's second line hold END alone, so the reader must
    // count lines rather than end a block at them.
    ASSERT_NE(text.find("\r\n      END     \r\n"), std::string::npos);
    ASSERT_NE(text.find("\r\n        END            \r\n"), std::string::npos);

    SolverResultData d;
    ASSERT_EQ(read(d), SolverResults::Outcome::Loaded) << message.toStdString();
    ASSERT_EQ(d.ResultSpeciesCount, 51);
    EXPECT_EQ(d.ResultReactionCount, 1);
    EXPECT_EQ(d.ResultQuantityNames[3], "A");
    EXPECT_EQ(d.ResultQuantityNames[53], "END");
    EXPECT_EQ(d.ResultTable[0].mid(17 * 53, 16), " END            ");
    // The table has one row per record, plus the header row.
    ASSERT_EQ(std::size_t(d.ResultRecordCount - 1), expected.records.size());
    for (long r = 1; r < d.ResultRecordCount; ++r)
        for (long q = 0; q <= 52; ++q)
            EXPECT_EQ(cellValue(d.ResultTable[r], q < 2 ? q : q + 1), expected.records[std::size_t(r - 1)][std::size_t(q)])
                << "record " << r << ", quantity " << q;
    // A turns into END as the run goes on.
    const double end = cellValue(d.ResultTable.last(), 53);
    // A (column 3) and END are the only species that change, so their mass fractions sum to 1
    // while END grows past 0.1.
    EXPECT_GT(end, 0.1);
    EXPECT_NEAR(cellValue(d.ResultTable.last(), 3) + end, 1, 1e-6);
}

// A solver file whose lines an editor cut after their last character, run since: the initial mole
// fraction is what stands from column 74 to the end of the species' line, "0" as well.
TEST_F(SolverResults_, SpeciesLinesWithoutTrailingBlanksReadAsWritten) {
    // Synthetic{} has 3 species, species 1 at 0.25 and species 2 at 0.75, with the THERMO lines
    // padded to 84.
    const std::string padded = SolverResultFiles::text(Synthetic{});
    std::vector<std::string> lines = SolverResultFiles::splitLines(padded);
    // Trailing blanks are cut from every line before the results part, the THERMO lines included.
    for (std::size_t k = 0; lines[k] != "!$RESULTS"; ++k)
        lines[k].erase(lines[k].find_last_not_of(' ') + 1);
    // After the cut, species 1's line ends with its fraction right after the temperature field,
    // and species 3's with a bare "0".
    ASSERT_EQ(lines[34].substr(64), " 1000.    2.500E-01");
    ASSERT_EQ(lines[42].substr(64), " 1000.    0");
    SolverResultData expected, d;
    // The padded file serves as the reference for what the cut file must load as.
    ASSERT_EQ(read(padded, expected), SolverResults::Outcome::Loaded) << message.toStdString();
    ASSERT_EQ(read(SolverResultFiles::joined(lines), d), SolverResults::Outcome::Loaded) << message.toStdString();
    EXPECT_EQ(d.ResultInitialFractions, expected.ResultInitialFractions);
    EXPECT_EQ(d.ResultInitialFractions[3], 0.25);
    EXPECT_EQ(d.ResultInitialFractions[4], 0.75);
    EXPECT_EQ(d.ResultInitialFractions[5], 0.0);
    EXPECT_EQ(d.ResultTable, expected.ResultTable);
}

// GRI-Mech 3.0 run by the solver program: 53 species, two lines a record; the table holds what an
// independent reading of the file finds, and the last record is the state the run ended in.
TEST_F(SolverResults_, GriRunOfTheSolverProgramLoads) {
    // Constant pressure and constant volume, each run to 2e-3 s.
    for (int mode : {1, 3}) {
        SCOPED_TRACE(mode);
        const SolverRun::Outcome outcome = SolverResultFiles::writeGriRun(path(), TempProgram::publishedData(QString()), mode, 2e-3);
        const SolverProgramResults::Results expected =
            SolverProgramResults::read(SolverProgramResults::readFile(path().toStdString()), 53);
        ASSERT_TRUE(expected.finished);
        SolverResultData d;
        ASSERT_EQ(read(d), SolverResults::Outcome::Loaded) << message.toStdString();
        ASSERT_EQ(d.ResultSpeciesCount, 53);
        EXPECT_EQ(d.ResultReactionCount, 325);
        EXPECT_EQ(d.ResultTemperatureMode, mode);
        // The table, the run's own record count and the independent reading must agree.
        ASSERT_EQ(d.ResultRecordCount - 1, outcome.records);
        ASSERT_EQ(std::size_t(d.ResultRecordCount - 1), expected.records.size());
        for (long j = 1; j <= 53; ++j)
            EXPECT_EQ(d.ResultQuantityNames[j + 2].toStdString(), expected.labels[std::size_t(j + 1)]);
        EXPECT_EQ(d.ResultElementCount, 5);
        double methane = 0;
        for (long j = 1; j <= 53; ++j)
            if (d.ResultQuantityNames[j + 2] == "CH4")
                methane = d.ResultInitialFractions[std::size_t(j + 2)];
        // The CH4 share of 1 : 2 : 7.52 is 1 / 10.52 = 0.0950570, which the file holds as
        // 9.506E-02.
        EXPECT_EQ(methane, 9.506e-2);
        const double R = gasConstant();
        for (long r = 1; r < d.ResultRecordCount; ++r) {
            const QString &row = d.ResultTable[r];
            const std::vector<double> &values = expected.records[std::size_t(r - 1)];
            // 53 species and three more columns give 56 fields and 17 × 56 − 1 = 951 characters.
            ASSERT_EQ(row.size(), 17 * 56 - 1);
            EXPECT_EQ(cellValue(row, 0), values[0]);
            EXPECT_EQ(cellValue(row, 1), values[1]);
            double S = 0;
            for (long j = 1; j <= 53; ++j) {
                EXPECT_EQ(cellValue(row, j + 2), values[std::size_t(j + 1)]) << "record " << r << ", species " << j;
                // Row 15 of the species data is the molecular weight, so S is the sum of mass
                // fraction over weight.
                S += values[std::size_t(j + 1)] / d.ResultSpeciesData[std::size_t(j)][15];
            }
            if (mode == 1) {
                // Mode 1 keeps the 1 atm pressure, and the density follows the ideal gas at each
                // record's temperature.
                EXPECT_NEAR(d.ResultDensity[std::size_t(r)], 1 / (R * values[1]) / S, 1e-12 * d.ResultDensity[std::size_t(r)]);
                EXPECT_EQ(d.ResultPressure[std::size_t(r)], 1);
            } else {
                // Mode 3 keeps record 1's density, and the pressure follows the temperature.
                EXPECT_EQ(d.ResultDensity[std::size_t(r)], d.ResultDensity[1]);
                EXPECT_NEAR(d.ResultPressure[std::size_t(r)], d.ResultDensity[1] * R * values[1] * S,
                            1e-12 * d.ResultPressure[std::size_t(r)]);
            }
        }
        // The last record is the state the run ended in.
        EXPECT_NEAR(cellValue(d.ResultTable.last(), 1), outcome.finalTemperature, 1e-6 * outcome.finalTemperature);
        // The run reached its final time of 2e-3 s.
        EXPECT_EQ(d.ResultLastTime, 2e-3);
    }
}

// The points: records 1, 1 + n, 1 + 2n ... and always the last one.
TEST_F(SolverResults_, UsedDataChoosesEveryNthRecordAndTheLast) {
    // The table shows where the stepped points stop. With 12 records and n = 5, record 11 is not a
    // point; with 13 records it is, and 13 is added after it.
    struct Case {
        long records, n;
        std::vector<long> chosen;
    } cases[] = {
        {12, 5, {1, 6, 12}},
        {13, 5, {1, 6, 11, 13}},
        {10, 5, {1, 6, 10}},
        {10, 4, {1, 5, 10}},
        {12, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {12, 6, {1, 7, 12}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.records << " records, n = " << c.n);
        Synthetic s;
        s.records = c.records;
        SolverResultData d;
        ASSERT_EQ(read(SolverResultFiles::text(s), d), SolverResults::Outcome::Loaded) << message.toStdString();
        SelectedPoints points;
        // UsedData returns the record count whatever points it chooses.
        EXPECT_EQ(SolverResults::UsedData(d, c.n, points), c.records);
        EXPECT_EQ(points.FirstRecord, 1);
        EXPECT_EQ(points.LastRecord, c.records);
        EXPECT_EQ(points.PointStep, c.n);
        const long P = long(c.chosen.size());
        // The points are 1-based and slot 0 is unused, so P points give a limit and size of P + 1.
        ASSERT_EQ(points.UsedLimit, P + 1);
        ASSERT_EQ(points.UsedRecords.size(), P + 1);
        ASSERT_EQ(points.UsedDensity.size(), std::size_t(P + 1));
        for (long i = 1; i <= P; ++i) {
            const long record = c.chosen[std::size_t(i - 1)];
            EXPECT_EQ(points.UsedRecords[i], d.ResultTable[record]) << "point " << i;
            EXPECT_EQ(points.UsedDensity[std::size_t(i)], d.ResultDensity[std::size_t(record)]);
            EXPECT_EQ(points.UsedPressure[std::size_t(i)], d.ResultPressure[std::size_t(record)]);
        }
        // A stepped point's time is its record's first 16 characters; the added last record's the
        // last time written "0.000000E+00".
        EXPECT_EQ(points.UsedTimes[1], d.ResultTable[1].left(16));
        // The last record is added when records − 1 is no multiple of n. For 13 and n = 5, 12 % 5
        // = 2, so its time is written as 1.200000E-03; for n = 1 it is record 12's own field.
        const bool added = (c.records - 1) % c.n != 0;
        EXPECT_EQ(points.UsedTimes[P], added ? Masks::format(1e-4 * double(c.records - 1), "0.000000E+00")
                                             : d.ResultTable[c.records].left(16));
    }
}

TEST_F(SolverResults_, UsedDataKeepsThePreviousPointsOrStopsAtAnError) {
    Synthetic s;
    s.records = 12;
    SolverResultData d;
    ASSERT_EQ(read(SolverResultFiles::text(s), d), SolverResults::Outcome::Loaded) << message.toStdString();
    SelectedPoints points;
    // n = 5 on 12 records gives the points 1, 6 and 12 plus slot 0.
    SolverResults::UsedData(d, 5, points);
    const QStringList chosen = points.UsedRecords;
    ASSERT_EQ(chosen.size(), 4);
    // 12 / 7 and 12 / 12 are below 2: only the step changes.
    for (long n : {7L, 12L, 100L, -1L}) {
        EXPECT_EQ(SolverResults::UsedData(d, n, points), 12);
        EXPECT_EQ(points.PointStep, n);
        EXPECT_EQ(points.UsedLimit, 4);
        EXPECT_EQ(points.UsedRecords, chosen);
    }
    // 12 / 6 is 2: chosen anew.
    SolverResults::UsedData(d, 6, points);
    EXPECT_EQ(points.UsedRecords[2], d.ResultTable[7]);

    // n = 0 divides the record count by zero, so UsedData throws instead of choosing.
    try {
        SolverResults::UsedData(d, 0, points);
        ADD_FAILURE() << "no error for n = 0";
    } catch (const QuorvelError &e) {
        EXPECT_EQ(e.description(), "Division by zero");
    }
    // The stepped record whose time decides whether the last record is added has no number for a
    // time: the points so far stay, the last record is not added.
    SolverResultData broken = d;
    // Record 6 is point 2 for n = 5, and its time decides whether the last record is added.
    broken.ResultTable[6].replace(0, 16, QStringLiteral("   not a time   "));
    try {
        SolverResults::UsedData(broken, 5, points);
        ADD_FAILURE() << "no error for a time that is no number";
    } catch (const QuorvelError &e) {
        EXPECT_EQ(e.description(), "Type mismatch");
    }
    // The two points chosen before the throw stay, so the limit is 3 and no last record is added.
    EXPECT_EQ(points.UsedLimit, 3);
    EXPECT_EQ(points.UsedRecords[2], broken.ResultTable[6]);
}

} // namespace
