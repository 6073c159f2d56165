#pragma once
// One finished solver run as the result window holds it: the run parameters of the solver file's
// header, the species data of its THERMO block, the records of its results part and the density
// and pressure derived for every record; and the points of it that plots and the text report use.
// The reader (SolverResults) fills SolverResultData; SolverResults::UsedData chooses the points.

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

struct SolverResultData {
    QString ResultFilePath;
    QString ResultFileName;
    long ResultSpeciesCount = 0;   // N, line 10
    long ResultColumnCount = 0;    // N + 3: time, temperature, mass density and the N species
    long ResultReactionCount = 0;  // line 11
    double ResultInitialPressure = 0;     // atm, line 14
    long ResultTemperatureMode = 0;       // line 15
    double ResultInitialTemperature = 0;  // K, line 16
    double ResultFinalTime = 0;           // s, line 20; NaN when it holds no number
    double ResultAbsTolerance = 0;        // line 24
    double ResultValueThreshold = 0;      // 0.01 x ResultAbsTolerance
    long ResultOutputStep = 1;            // line 28: one record written for so many accepted steps
    double ResultGasConstantCal = 0;      // line 31
    double ResultGasConstantFile = 0;     // line 32
    double ResultGasConstant = 0;         // cm3 atm/(K mol): line 32, or the settings' when that is not positive

    // Rows 0..N; row k, columns 1..14 A1..A14, 15 molecular weight, 16 Tmin, 17 Tmax, 18 Tbound.
    std::vector<std::array<double, 19>> ResultSpeciesData;
    std::vector<double> ResultInitialFractions;  // 0..N + 3, species k at k + 2
    QStringList ResultFormulas;                  // 0..N
    std::array<QString, 11> ResultElements;      // "e", then the symbols in order of appearance
    long ResultElementCount = 0;                 // without "e"

    QStringList ResultQuantityNames;     // 0..N + 2: "Time(s)", "T(K)", "Ro", species j at j + 2
    std::vector<long> ResultColumnStart; // 0..N + 2: 17k + 8
    QString ResultHeaderText;            // the joined header record
    long ResultRecordCount = 0;          // data records + 1
    // Row 0 the header row, rows 1.. the data rows; column c in characters 17c + 1..17c + 16:
    // 0 time, 1 temperature, 2 mass density, j + 2 species j.
    QStringList ResultTable;
    double ResultFirstTime = 0;
    double ResultLastTime = 0;
    std::vector<double> ResultDensity;   // g/cm3 by record, index 0 unused
    std::vector<double> ResultPressure;  // atm by record, index 0 unused
    QString PressureModeText;            // "Constant Pressure" or "Constant Volume"
};

// The points of a run that plots and the text report use: 1..P, P = UsedLimit - 1 (index 0 unused).
struct SelectedPoints {
    long FirstRecord = 1;
    long LastRecord = 0;
    long PointStep = 1;
    long UsedLimit = 0;
    QStringList UsedRecords;  // the ResultTable row of each point
    QStringList UsedTimes;    // its first 16 characters
    std::vector<double> UsedDensity;
    std::vector<double> UsedPressure;
};
