/*
 * Builds one fixed hydrogen-air mechanism for the solver tests and turns it into solver file text.
 * species() and reactions() give the rows. write() hands them to the caller's database builders,
 * selects every reaction together with the THERMO database, then clears and reloads the solver
 * tables, species before reactions. It then asks the tables for the file text under a fixed
 * creation time. withRun() rewrites that text's run parameter lines and the initial fractions of
 * three species, and keeps each line's carriage return so the file keeps its CRLF line ends.
 */
#pragma once
// A hydrogen mechanism whose every number has no more digits than the solver file's columns keep
// (A, E, AL, EL four significant digits, n three decimals, nL four, Troe and SRI parameters six
// digits, efficiencies three decimals, NASA coefficients nine digits, weights five decimals), as
// the solver tables write it, and the run dialog's parameters and fractions for a short run of it.
// tests/data/kept/solver-file-old-digits.txt is this file as the build before wrote it, and
// solver-file-old-digits-run.txt the file after the solver program's run on withRun of it.

#include "SolverFixture.h"

#include "reactions/MechanismSelection.h"
#include "solver/SolverFile.h"

#include <QDateTime>
#include <functional>

namespace SolverOldDigits {

// Nine gas-phase species in alphabetical order. thermoDatabase numbers them 1 to 9 in this order,
// and the hand-edit test expects H2, O2 and OH to be species 3, 8 and 9 of the written file.
inline QList<TestSpecies> species() {
    // Each species uses its name as its formula. The fourteen values fill coefficients 1 to 14 of
    // its THERMO row, and info stays 0.
    const auto s = [](const char *name, double W, std::array<double, 14> a) {
        // The aggregate order is name, formula, phase, Tmin, Tmax, Tbound, MW, a. Every species is
        // phase "G", with Tmin 200, Tmax 3500 and Tbound 1000.
        TestSpecies t{name, name, "G", 200, 3500, 1000, W, a};
        return t;
    };
    return {
        s("AR", 39.948, {2.5, 0, 0, 0, 0, -745.375, 4.366, 2.5, 0, 0, 0, 0, -745.375, 4.366}),
        s("H", 1.00794, {2.50000001, -2.30842973E-11, 1.61561948E-14, -4.73515235E-18, 4.98197357E-22, 25473.6599,
                         -0.446682914, 2.5, 7.05332819E-13, -1.99591964E-15, 2.30081632E-18, -9.27732332E-22,
                         25473.6599, -0.446682853}),
        s("H2", 2.01588, {3.3372792, -4.94024731E-05, 4.99456778E-07, -1.79566394E-10, 2.00255376E-14,
                          -950.158922, -3.20502331, 2.34433112, 7.98052075E-03, -1.9478151E-05, 2.01572094E-08,
                          -7.37611761E-12, -917.935173, 0.683010238}),
        s("H2O", 18.01528, {3.03399249, 2.17691804E-03, -1.64072518E-07, -9.7041987E-11, 1.68200992E-14,
                            -30004.2971, 4.9667701, 4.19864056, -2.0364341E-03, 6.52040211E-06, -5.48797062E-09,
                            1.77197817E-12, -30293.7267, -0.849032208}),
        s("HO2", 33.00674, {4.0172109, 2.23982013E-03, -6.3365815E-07, 1.1424637E-10, -1.07908535E-14, 111.856713,
                            3.78510215, 4.30179801, -4.74912051E-03, 2.11582891E-05, -2.42763894E-08,
                            9.29225124E-12, 294.80804, 3.71666245}),
        s("N2", 28.0134, {2.92664, 1.4879768E-03, -5.68476E-07, 1.0097038E-10, -6.753351E-15, -922.7977, 5.980528,
                          3.298677, 1.4082404E-03, -3.963222E-06, 5.641515E-09, -2.444854E-12, -1020.8999,
                          3.950372}),
        s("O", 15.9994, {2.56942078, -8.59741137E-05, 4.19484589E-08, -1.00177799E-11, 1.22833691E-15, 29217.5791,
                         4.78433864, 3.1682671, -3.27931884E-03, 6.64306396E-06, -6.12806624E-09, 2.11265971E-12,
                         29122.2592, 2.05193346}),
        s("O2", 31.9988, {3.28253784, 1.48308754E-03, -7.57966669E-07, 2.09470555E-10, -2.16717794E-14,
                          -1088.45772, 5.45323129, 3.78245636, -2.99673416E-03, 9.84730201E-06, -9.68129509E-09,
                          3.24372837E-12, -1063.94356, 3.65767573}),
        s("OH", 17.00734, {3.09288767, 5.48429716E-04, 1.26505228E-07, -8.79461556E-11, 1.17412376E-14, 3858.657,
                           4.4766961, 3.99201543, -2.40131752E-03, 4.61793841E-06, -3.88113333E-09,
                           1.3641147E-12, 3615.08056, -0.103925458}),
    };
}

// Fourteen reactions, which reactionDatabase numbers 1 to 14 in this order. Besides plain
// Arrhenius rows, they include third-body rows with efficiencies in S1/E1 and the pairs after it,
// and Low Troe and Low SRI rows with AL, nL, EL and their Ta to Td parameters. There is also a Rev
// row with its own AL, nL and EL, and an Irrev row, so the written file holds each of those line
// forms.
inline QList<TestReaction> reactions() {
    return {
        {{"H", "O2"}, {"O", "OH"}, {{"A", 2.65E16}, {"n", -0.671}, {"E", 1.704E4}, {"Reaction", "H + O2 <=> O + OH"}}},
        {{"O", "H2"}, {"H", "OH"}, {{"A", 3.87E4}, {"n", 2.7}, {"E", 6260.0}, {"Reaction", "O + H2 <=> H + OH"}}},
        {{"OH", "H2"}, {"H", "H2O"}, {{"A", 2.16E8}, {"n", 1.51}, {"E", 3430.0}, {"Reaction", "OH + H2 <=> H + H2O"}}},
        {{"OH", "OH"}, {"O", "H2O"}, {{"A", 3.57E4}, {"n", 2.4}, {"E", -2110.0}, {"Reaction", "2 OH <=> O + H2O"}}},
        {{"H", "O2", "M"},
         {"HO2", "M"},
         {{"A", 2.8E18}, {"n", -0.86}, {"E", 0.0}, {"S1", "O2"}, {"E1", 0.0}, {"S2", "H2O"}, {"E2", 0.0},
          {"S3", "N2"}, {"E3", 0.0}, {"S4", "AR"}, {"E4", 0.0}, {"Reaction", "H + O2 + M <=> HO2 + M"}}},
        {{"H", "O2", "H2O"}, {"HO2", "H2O"}, {{"A", 1.126E19}, {"n", -0.76}, {"E", 0.0},
                                              {"Reaction", "H + O2 + H2O <=> HO2 + H2O"}}},
        {{"H", "O2", "N2"}, {"HO2", "N2"}, {{"A", 2.6E19}, {"n", -1.24}, {"E", 0.0},
                                            {"Reaction", "H + O2 + N2 <=> HO2 + N2"}}},
        {{"H", "OH", "M"},
         {"H2O", "M"},
         {{"A", 2.2E22}, {"n", -2.0}, {"E", 0.0}, {"S1", "H2"}, {"E1", 0.73}, {"S2", "H2O"}, {"E2", 3.65},
          {"S3", "AR"}, {"E3", 0.38}, {"Reaction", "H + OH + M <=> H2O + M"}}},
        {{"H", "H", "M"},
         {"H2", "M"},
         {{"A", 1.0E18}, {"n", -1.0}, {"E", 0.0}, {"S1", "H2"}, {"E1", 0.0}, {"S2", "H2O"}, {"E2", 0.0},
          {"S3", "AR"}, {"E3", 0.63}, {"Reaction", "H + H + M <=> H2 + M"}}},
        {{"OH", "OH", "M$"},
         {"H2O", "O", "M$"},
         {{"A", 7.4E13}, {"n", -0.37}, {"E", 0.0}, {"Type", "Low Troe"}, {"AL", 2.3E18}, {"nL", -0.9}, {"EL", -1700.0},
          {"Ta", 0.7346}, {"Tb", 94.0}, {"Tc", 1756.0}, {"Td", 5182.0}, {"S1", "H2O"}, {"E1", 6.0},
          {"S2", "AR"}, {"E2", 0.7}, {"Reaction", "2 OH (+M) <=> O + H2O (+M)"}}},
        {{"HO2", "H"}, {"O2", "H2"}, {{"A", 4.48E13}, {"n", 0.0}, {"E", 1068.0}, {"Type", "Rev"}, {"AL", 1.2E13},
                                      {"nL", 0.1234}, {"EL", 5.5E4}, {"Reaction", "HO2 + H <=> O2 + H2"}}},
        {{"HO2", "O"}, {"O2", "OH"}, {{"A", 2.0E13}, {"n", 0.0}, {"E", 0.0}, {"Reaction", "HO2 + O <=> O2 + OH"}}},
        {{"HO2", "OH"}, {"H2O", "O2"}, {{"A", 1.45E13}, {"n", 0.0}, {"E", -500.0}, {"Type", "Irrev"},
                                        {"Reaction", "HO2 + OH => H2O + O2"}}},
        {{"H", "O2", "AR$"},
         {"HO2", "AR$"},
         {{"A", 4.651E12}, {"n", 0.44}, {"E", 0.0}, {"Type", "Low SRI"}, {"AL", 3.5E16}, {"nL", -0.41},
          {"EL", -1116.0}, {"Ta", 1.5}, {"Tb", 2.0}, {"Tc", 300.0}, {"Reaction", "H + O2 (+AR) <=> HO2 (+AR)"}}},
    };
}

using Database = std::function<QString(const QString &, const QList<TestSpecies> &)>;
using ReactionDb = std::function<QString(const QString &, const QList<TestReaction> &)>;

// The file the solver tables write for the mechanism, created at a fixed time.
inline QByteArray write(const TempProgram &, const Database &thermoDatabase, const ReactionDb &reactionDatabase) {
    // The same two file names are passed to solverFileText below.
    const QString thermo = thermoDatabase(QStringLiteral("THERMO_old_digits.mdb"), species());
    const QString database = reactionDatabase(QStringLiteral("old_digits.mdb"), reactions());
    // The selection takes every reaction ordered by Num, paired with the THERMO database. It comes
    // before the tables are loaded, in the same order as the hand-edit test's SetUp.
    MechanismSelection::select(database, QStringLiteral(" * FROM [Reactions] ORDER BY Num;"), thermo);
    // Clearing first keeps rows loaded by an earlier call or test out of this file's tables.
    SOL_Module::clearSolverTables();
    SOL_Module::loadSolverSpecies(thermo);
    SOL_Module::loadSolverReactions(database);
    // A fixed creation time makes every call with the same tables give the same text.
    return SOL_Module::solverFileText(QStringLiteral("THERMO_old_digits.mdb"), QStringLiteral("old_digits.mdb"),
                                      QDateTime(QDate(2024, 3, 7), QTime(9, 5, 2)))
        .toUtf8();
}

// The file with the run dialog's lines 14 to 28 and fractions of hydrogen in air from column 75:
// adiabatic at 1 atm from 1100 K for 0.5 ms, one record every 20 steps.
inline QByteArray withRun(const QByteArray &file) {
    // Splitting on '\n' leaves the '\r' of each CRLF line on that line, which is why every
    // replaced line gets "\r" added back.
    QList<QByteArray> lines = file.split('\n');
    const QList<QPair<int, QByteArray>> parameters = {
        {14, " 1.00E+00 !Initial Pressure, atm"},
        {15, " 1 !Temperature Equation and Constant Pressure"},
        {16, " 1.10E+03 !Initial Temperature"},
        {17, " 2.00E+02 !Minimal Allowable Temperature"},
        {18, " 6.00E+03 !Maximal Allowable Temperature"},
        {19, " 0.00E+00 !Initial Time"},
        {20, " 5.00E-04 !Final Time"},
        {21, " 1.00E-10 !Initial Step Size"},
        {22, " 10000 !Maximum Number of Steps"},
        {23, " 1.00E-06 !Relative Tolerance"},
        {24, " 1.00E-15 !Absolute Tolerance"},
        {27, " 1000 !Maximum Number of Output Lines"},
        {28, " 20 !Delta N"},
    };
    // Subtracting 1 turns the line number into a list index, so the file must have at least 28
    // lines.
    for (const auto &[number, text] : parameters)
        lines[number - 1] = text + "\r";
    // Mole fractions of a stoichiometric mix: H2 is exactly twice O2, and the three add up to
    // 1.0000.
    const QList<QPair<QByteArray, QByteArray>> fractions = {{"H2", "2.958E-01"}, {"O2", "1.479E-01"},
                                                           {"N2", "5.563E-01"}};
    // Species blocks start at index 34 and take four lines each, with the name in columns 7 to 22.
    // The walk stops at the End line or when no full block remains, and species not listed keep
    // their line. Each fraction is padded to 10 characters from column 75, for example "2.958E-01"
    // plus one space, and whatever the line held after column 74 is dropped.
    for (qsizetype k = 34; k + 3 < lines.size() && lines[k].trimmed() != "End"; k += 4)
        for (const auto &[name, fraction] : fractions)
            if (lines[k].mid(6, 16).trimmed() == name)
                lines[k] = lines[k].left(74) + fraction.leftJustified(10, ' ') + "\r";
    // Joining with '\n' restores the CRLF ends, since each line still carries its '\r'.
    return lines.join('\n');
}

} // namespace SolverOldDigits
