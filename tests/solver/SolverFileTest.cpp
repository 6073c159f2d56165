// The solver file of a small mechanism written byte for byte, the masks that round its numbers,
// the marks that choose the mechanism, and the first-line test of solver files.

#include "SolverFileReader.h"
#include "SolverFixture.h"

#include "common/state/ErrorTrap.h"
#include "common/text/Masks.h"
#include "common/widgets/Prompt.h"
#include "common/state/SOL_Module.h"
#include "reactions/MechanismSelection.h"
#include "solver/SolverFile.h"

namespace {

// The species of the small mechanism, with a few rows the mechanism does not use.
QList<TestSpecies> smallThermo() {
    // There are twelve THERMO rows. The file keeps ten of them. CO appears only in a specific
    // collider's list, and CO2 is marked with the trailing -1. Coefficient lists shorter than 14
    // are written with zeros filling the rest. The expected file shows the phases: null, G and g
    // as 0, L as 1, an empty phase taking the 1 before it, and " s " as 2. AR's ten-digit first
    // coefficient appears both rounded to nine digits in its column and in full after column 75.
    return {
        {"AR",
         "AR",
         QVariant(),
         300,
         5000,
         1000,
         39.948,
         {2.500000005, 0, 0, 0, 0, -745.375, 4.366, 2.5, 0, 0, 0, 0, -745.375, 4.366}},
        {"H",
         "H",
         "G",
         200,
         3500,
         1000,
         1.00794,
         {2.50000001, -2.30842973E-11, 1.61561948E-14, -4.73515235E-18, 4.98197357E-22, 25473.6599,
          -0.446682914, 2.5, 7.05332819E-13, -1.99591964E-15, 2.30081632E-18, -9.27732332E-22, 25473.6599,
          -0.446682853}},
        {"H2",
         "H2",
         "g",
         200.05,
         3500.04,
         1382.5,
         2.01588,
         {3.3372792, -4.94024731E-05, 0, 0, 0, -950.158922, -3.20502331}},
        {"H2O", "H2O", "L", 300, 600, 500, 18.01528, {}},
        {"HO2",
         "HO2",
         "",
         200,
         3500,
         1000,
         33.00674,
         {4.0172109, 2.23982013E-03, 0, 0, 0, 111.856713, 3.78510215}},
        {"N2", "N2", "G", 300, 5000, 1000, 28.0134, {2.92664, 1.4879768E-03, 0, 0, 0, -922.7977, 5.980528}},
        {"NC3H7O2PEROXYRAD", "C3H7O2", " s ", 300, 5000, 1390, 75.08708, {1.23456789123456E+12}},
        {"O", "O", "G", 200, 3500, 1000, 15.9994, {2.56942078, -8.59741137E-05}},
        {"O2", "O2", "G", 200, 3500, 1000, 31.9988, {3.28253784, 1.48308754E-03}},
        {"OH", "HO", "G", 200, 3500, 1000, 17.00734, {3.09288767, 5.48429716E-04}},
        {"CO", "CO", "G", 200, 3500, 1000, 28.0104, {3.57953347}},
        {"CO2", "CO2", "G", 200, 3500, 1000, 44.0098, {3.85746029}, -1},
    };
}

// Every kind of reaction line, and an invalid reaction that is left out.
QList<TestReaction> smallReactions() {
    // Eleven reactions are listed. The last one, marked Info -1 and producing HCO (which has no
    // THERMO row), is left out. That leaves ten reactions in the file.
    return {
        {{"H", "O2"},
         {"O", "OH"},
         {{"A", 3.547E15}, {"n", -0.406}, {"E", 16599.0}, {"Reaction", "H + O2 <=> O + OH"}}},
        {{"O", "O", "M"},
         {"O2", "M"},
         {{"A", 6.165E15},
          {"n", -0.5},
          {"E", 0.0},
          {"Reaction", "O + O + M <=> O2 + M"},
          {"S1", "H2"},
          {"E1", 2.4},
          {"S2", "H2O"},
          {"E2", 15.4},
          {"S3", "AR"},
          {"E3", 0.83}}},
        {{"H", "O2", "M$"},
         {"HO2", "M$"},
         {{"A", 1.475E12},
          {"n", 0.6},
          {"E", 0.0},
          {"Type", "Low Troe"},
          {"AL", 6.366E20},
          {"nL", -1.72},
          {"EL", 524.8},
          {"Ta", 0.8},
          {"Tb", 1E-30},
          {"Tc", 1E30},
          {"Td", 1E10},
          {"S1", "H2"},
          {"E1", 2.0},
          {"S2", "H2O"},
          {"E2", 11.0},
          {"S3", "O2"},
          {"E3", 0.78},
          {"Reaction", "H + O2 + M$ <=> HO2 + M$"}}},
        {{"H", "OH", "M$"},
         {"H2O", "M$"},
         {{"A", 2.0E13},
          {"n", 0.0},
          {"E", 0.0},
          {"Type", "low troe"},
          {"AL", 4.0E22},
          {"nL", -2.0},
          {"EL", 0.0},
          {"Ta", 0.7346},
          {"Tb", 94.0},
          {"Tc", 1756.0},
          {"Reaction", "H + OH + M$ <=> H2O + M$"}}},
        {{"H", "O2", "N2$"},
         {"HO2", "N2$"},
         {{"A", 4.65E12},
          {"n", 0.44},
          {"E", 0.0},
          {"Type", "Low SRI"},
          {"AL", 3.5E16},
          {"nL", -0.41},
          {"EL", -1116.0},
          {"Ta", 1.5},
          {"Tb", 2.0},
          {"Tc", 300.0},
          {"S1", "CO"},
          {"E1", 0.5},
          {"Reaction", "H + O2 + N2$ <=> HO2 + N2$"}}},
        {{"HO2", "H"},
         {"H2", "O2"},
         {{"A", 1.3065E13},
          {"n", 0.0},
          {"E", 13065.0},
          {"Type", "Irrev Rev"},
          {"AL", 1E12},
          {"nL", 0.0},
          {"EL", 0.0},
          {"Reaction", "HO2 + H <=> H2 + O2"}}},
        {{"H2O", "O"},
         {"OH", "OH"},
         {{"A", 2.97E6},
          {"n", 2.02},
          {"E", 13400.0},
          {"Type", "Rev"},
          {"AL", 1.45E5},
          {"nL", 2.1235},
          {"EL", -2904.0},
          {"Reaction", "H2O + O <=> OH + OH"}}},
        {{"NC3H7O2PEROXYRAD", "M"},
         {"HO2", "M"},
         {{"A", 1E14},
          {"n", 0.0},
          {"E", 30000.0},
          {"S1", "NC3H7O2PEROXYRAD"},
          {"E1", 1.5},
          {"S2", "AR"},
          {"E2", 0.7},
          {"Reaction", "NC3H7O2PEROXYRAD + M <=> HO2 + M"}}},
        {{"H", "OH", "M$"},
         {"H2O", "M$"},
         {{"A", 1.0E13},
          {"n", 0.0},
          {"E", 0.0},
          {"Type", "Irrev Low Troe"},
          {"AL", 1.0E20},
          {"nL", -1.0},
          {"EL", 0.0},
          {"Ta", 0.5},
          {"Tb", 100.0},
          {"Tc", 1000.0},
          {"Td", 5000.0},
          {"Te", 7.0},
          {"S1", "H2O"},
          {"E1", 6.0},
          {"Reaction", "H + OH + M$ <=> H2O + M$"}}},
        {{"H2O", "HV"},
         {"H", "OH"},
         {{"A", 1E-5}, {"n", 0.0}, {"E", 0.0}, {"Reaction", "H2O + HV => H + OH"}}},
        {{"H", "CO"},
         {"HCO"},
         {{"A", 1E13}, {"n", 0.0}, {"E", 0.0}, {"Info", -1}, {"Reaction", "H + CO = HCO"}}},
    };
}

// The thermo and reactions fields hold the database paths. They stay empty until
// loadSmallMechanism runs, which the write-failure test relies on.
class SolverFileTest : public SolverFixture {
protected:
    // Marks the whole small mechanism and loads the solver tables from it.
    void loadSmallMechanism() {
        // The species are loaded before the reactions, because reaction loading looks up species
        // and colliders by name. Clearing the tables first drops rows left by an earlier load.
        thermo = thermoDatabase(QStringLiteral("THERMO_small.mdb"), smallThermo());
        reactions = reactionDatabase(QStringLiteral("small.mdb"), smallReactions());
        MechanismSelection::select(reactions, QStringLiteral(" * FROM [Reactions] ORDER BY Num;"), thermo);
        SOL_Module::clearSolverTables();
        SOL_Module::loadSolverSpecies(thermo);
        SOL_Module::loadSolverReactions(reactions);
    }

    QString thermo, reactions;
};

// Every line as the format fixes it: the header with the default run parameters and the rounded
// gas constants; species in name order with their columns (a 16-character name, a negative
// coefficient filling its field, a ten-digit coefficient kept in its column to nine digits and
// after column 75 to ten, Tmin 200.05, Tmax 3500.04 and Tbound 1382.5 with all their digits, phase
// letters g, L, an empty one taking the code before, " s "); and every kind of reaction: third
// bodies with efficiencies, A and E of five digits kept whole, Troe with four
// and three parameters, SRI with three, a specific collider, "Irrev Rev" written "=>" without its
// reverse line, "Rev", a collider name cut to "NC3H7O>", "Irrev Low Troe" with five parameters, a
// photon. The invalid reaction and the species only it or a specific collider's list name are
// left out; line 11 counts reactions, not lines.
TEST_F(SolverFileTest, SmallMechanismByteForByte) {
    loadSmallMechanism();
    // Each entry is one line without its line end. The joined text, plus a final CR LF, must match
    // the written text exactly. The species count is 10 out of 12 THERMO rows, and the reaction
    // count is 10 even though there are more lines.
    const QStringList expected = {
        " !$Quorvel Solver, Mar 7 2024, 09:05:02",
        "",
        " Don't modify this file, the file has a fixed format and is intended",
        " for use in the solver program QUORVEL_SOLVER_5.",
        "",
        " THERMO Database: " + thermo,
        " Reaction Database: " + reactions,
        " Solver units: Time sec, Temperature K, "
        "Concentration mol/cm^3, Activation Energy cal/mol, Pressure atm.",
        "",
        " 10 !Species",
        " 10 !Reactions",
        "",
        " !Solver Parameters",
        " 1 !Pressure",
        " 1 !Temperature Mode",
        " 1000 !Initial Temperature",
        " 200 !Minimal Allowable Temperature",
        " 6000 !Maximal Allowable Temperature",
        " 0 !Initial Time",
        " 1.E+00 !Final Time",
        " 1.E-10 !Initial Step Size",
        " 1000 !Maximum number of steps",
        " 1.E-06 !Relative Tolerance",
        " 1.E-15 !Absolute Tolerance",
        " ",
        " !Output Parameters",
        " 1000 !Maximum number of output lines",
        " 1 !Delta N",
        " ",
        " !Physical Constants",
        " 1.987204 !Universal Gas Constant (cal/K mol)",
        " 82.05737 !Gas Constant (cm^3 atm/K mol)",
        "",
        " THERMO",
        " 1    AR               AR                    0 300.     5000.    1000.    0        ",
        " 2.50000001E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00  2.500000005E+00 0.E+00 "
        "0.E+00 0.E+00 0.E+00",
        "-7.45375000E+02 4.36600000E+00 2.50000000E+00 0.00000000E+00 0.00000000E+00",
        " 0.00000000E+00 0.00000000E+00-7.45375000E+02 4.36600000E+00       39.94800",
        " 2    H                H                     0 200.     3500.    1000.    0        ",
        " 2.50000001E+00-2.30842973E-11 1.61561948E-14-4.73515235E-18 4.98197357E-22",
        " 2.54736599E+04-4.46682914E-01 2.50000000E+00 7.05332819E-13-1.99591964E-15",
        " 2.30081632E-18-9.27732332E-22 2.54736599E+04-4.46682853E-01        1.00794",
        " 3    H2               H2                    0 200.05   3500.04  1382.5   0        ",
        " 3.33727920E+00-4.94024731E-05 0.00000000E+00 0.00000000E+00 0.00000000E+00",
        "-9.50158922E+02-3.20502331E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00",
        " 0.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00        2.01588",
        " 4    H2O              H2O                   1 300.     600.     500.     0        ",
        " 0.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00",
        " 0.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00",
        " 0.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00       18.01528",
        " 5    HO2              HO2                   1 200.     3500.    1000.    0        ",
        " 4.01721090E+00 2.23982013E-03 0.00000000E+00 0.00000000E+00 0.00000000E+00",
        " 1.11856713E+02 3.78510215E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00",
        " 0.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00       33.00674",
        " 6    N2               N2                    0 300.     5000.    1000.    0        ",
        " 2.92664000E+00 1.48797680E-03 0.00000000E+00 0.00000000E+00 0.00000000E+00",
        "-9.22797700E+02 5.98052800E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00",
        " 0.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00       28.01340",
        " 7    NC3H7O2PEROXYRAD C3H7O2                2 300.     5000.    1390.    0        ",
        " 1.23456789E+12 0.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00  1.23456789123456E+12 0.E+00 "
        "0.E+00 0.E+00 0.E+00",
        " 0.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00",
        " 0.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00       75.08708",
        " 8    O                O                     0 200.     3500.    1000.    0        ",
        " 2.56942078E+00-8.59741137E-05 0.00000000E+00 0.00000000E+00 0.00000000E+00",
        " 0.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00",
        " 0.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00       15.99940",
        " 9    O2               O2                    0 200.     3500.    1000.    0        ",
        " 3.28253784E+00 1.48308754E-03 0.00000000E+00 0.00000000E+00 0.00000000E+00",
        " 0.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00",
        " 0.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00       31.99880",
        " 10   OH               HO                    0 200.     3500.    1000.    0        ",
        " 3.09288767E+00 5.48429716E-04 0.00000000E+00 0.00000000E+00 0.00000000E+00",
        " 0.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00",
        " 0.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00       17.00734",
        " End",
        " ",
        " Reactions",
        " 1    H + O2 <=> O + OH",
        "      2   9   0   8   10  0   0   0   0   2   2   0   0   0   0   1   ",
        "      3.547E+15      -0.406         1.6599E+04     ",
        " 2    O + O + M <=> O2 + M",
        "      8   8   0   9   0   0   0   0   0   2   1   2   3   0   0   1   ",
        "      6.165E+15      -0.500         0.000E+00      ",
        "      H2      H2O     AR      ",
        "      3       4       1       0       0       0       0       0       0       0       ",
        "      2.4     15.4    0.83    0.      0.      0.      0.      0.      0.      0.      ",
        " 3    H + O2 + M$ <=> HO2 + M$",
        "      2   9   0   5   0   0   0   0   0   2   1   2   3   1   1   1   ",
        "      1.475E+12      0.600          0.000E+00      ",
        " Low  6.366E+20      -1.720         5.248E+02      ",
        " Troe 8.E-01         1.E-30         1.E+30         1.E+10         ",
        "      H2      H2O     O2      ",
        "      3       4       9       0       0       0       0       0       0       0       ",
        "      2.      11.     0.78    0.      0.      0.      0.      0.      0.      0.      ",
        " 4    H + OH + M$ <=> H2O + M$",
        "      2   10  0   4   0   0   0   0   0   2   1   1   0   1   3   1   ",
        "      2.000E+13      0.000          0.000E+00      ",
        " Low  4.000E+22      -2.000         0.000E+00      ",
        " Troe 7.346E-01      9.4E+01        1.756E+03      ",
        " 5    H + O2 + N2$ <=> HO2 + N2$",
        "      2   9   0   5   0   0   0   0   0   2   1   0   1   1   2   1   ",
        "      4.650E+12      0.440          0.000E+00      ",
        " Low  3.500E+16      -0.410         -1.116E+03     ",
        " SRI  1.5E+00        2.E+00         3.E+02         0              0              ",
        "      N2",
        "      6       0       0       0       0       0       0       0       0       0       ",
        "      1.      0.      0.      0.      0.      0.      0.      0.      0.      0.      ",
        " 6    HO2 + H => H2 + O2",
        "      5   2   0   3   9   0   0   0   0   2   2   0   0   0   0   0   ",
        "      1.3065E+13     0.000          1.3065E+04     ",
        " 7    H2O + O <=> OH + OH",
        "      4   8   0   10  10  0   0   0   0   2   2   0   0   2   0   1   ",
        "      2.970E+06      2.020          1.340E+04      ",
        " Rev  1.450E+05      2.1235         -2.904E+03     ",
        " 8    NC3H7O2PEROXYRAD + M <=> HO2 + M",
        "      7   0   0   5   0   0   0   0   0   1   1   2   2   0   0   1   ",
        "      1.000E+14      0.000          3.000E+04      ",
        "      NC3H7O> AR      ",
        "      7       1       0       0       0       0       0       0       0       0       ",
        "      1.5     0.7     0.      0.      0.      0.      0.      0.      0.      0.      ",
        " 9    H + OH + M$ => H2O + M$",
        "      2   10  0   4   0   0   0   0   0   2   1   2   1   1   1   0   ",
        "      1.000E+13      0.000          0.000E+00      ",
        " Low  1.000E+20      -1.000         0.000E+00      ",
        " Troe 5.E-01         1.E+02         1.E+03         5.E+03         7.E+00         ",
        "      H2O     ",
        "      4       0       0       0       0       0       0       0       0       0       ",
        "      6.      0.      0.      0.      0.      0.      0.      0.      0.      0.      ",
        " 10   H2O + HV => H + OH",
        "      4   0   0   2   10  0   0   0   0   1   2   0   0   0   0   0   ",
        "      1.000E-05      0.000          0.000E+00      ",
        " End",
    };
    // The fixed time pins the header to "Mar 7 2024, 09:05:02".
    const QString text =
        SOL_Module::solverFileText(thermo, reactions, QDateTime(QDate(2024, 3, 7), QTime(9, 5, 2)));
    EXPECT_EQ(text, expected.join("\r\n") + "\r\n");
    // Line by line, so that a difference names its line.
    const QStringList lines = text.split("\r\n");
    // The split leaves one empty entry after the final CR LF. Only the expected lines are compared
    // here, so that the failure names the first line that differs.
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(lines.value(i), expected[i]) << "line " << i + 1;

    // The file on disk holds the same bytes and reads back with the layout's own columns.
    const QString path = program->file(QStringLiteral("small.sol"));
    // The same time is used, so the bytes on disk must match the text returned above.
    SOL_Module::writeSolverFile(path, thermo, reactions, QDateTime(QDate(2024, 3, 7), QTime(9, 5, 2)));
    EXPECT_EQ(TempProgram::readAll(path), text.toUtf8());
    EXPECT_TRUE(SOL_Module::IsSolverFile(path));
    // The reader in SolverFileReader.h checks every column independently of the writer. Species 7
    // (index 6) has the 16-character name, which must survive the name columns whole. With no
    // fraction set, its fraction reads as 0.
    const SolverFileContents file = SolverFileReading::read(TempProgram::readAll(path));
    ASSERT_EQ(file.species.size(), 10u);
    ASSERT_EQ(file.reactions.size(), 10u);
    EXPECT_EQ(file.species[6].name, "NC3H7O2PEROXYRAD");
    EXPECT_EQ(file.species[6].fraction, 0);
}

// A second write replaces the file whole; a path that cannot be written and tables that were
// never loaded are errors that name the cause.
TEST_F(SolverFileTest, WriteReplacesTheFileAndFailsWithItsCause) {
    const QDateTime when(QDate(2024, 1, 5), QTime(23, 59, 59));
    // The paths are still empty and the tables were never loaded, so producing the text must
    // throw.
    EXPECT_THROW(SOL_Module::solverFileText(thermo, reactions, when), QuorvelError);

    loadSmallMechanism();
    const QString path = program->file(QStringLiteral("run.txt"));
    // The file is first filled with 100000 bytes of x. Equal bytes after the write show that no
    // tail of the old content remains.
    TempProgram::writeAll(path, QByteArray(100000, 'x'));
    SOL_Module::writeSolverFile(path, thermo, reactions, when);
    const QByteArray bytes = TempProgram::readAll(path);
    EXPECT_TRUE(bytes.startsWith(" !$Quorvel Solver, Jan 5 2024, 23:59:59\r\n"));
    EXPECT_EQ(bytes, SOL_Module::solverFileText(thermo, reactions, when).toUtf8());

    try {
        // A missing folder fails with the folder's name in the message, not the file's.
        SOL_Module::writeSolverFile(program->file(QStringLiteral("no/such/folder/run.txt")), thermo,
                                    reactions, when);
        ADD_FAILURE() << "no error";
    } catch (const QuorvelError &error) {
        EXPECT_EQ(error.description(), "The folder '" + program->file("no/such/folder") + "' does not exist.");
    }

    // A third body of a THERMO row the file leaves out (CO2, invalid) stops the load with the
    // reaction and the name, before anything is written.
    QList<TestReaction> outside = smallReactions();
    // This adds a fourth third body, CO2, to reaction 2. CO2's THERMO row is marked -1, so the
    // file has no number for it.
    outside[1].fields << std::pair<const char *, QVariant>{"S4", "CO2"} << std::pair<const char *, QVariant>{"E4", 3.8};
    const QString outsidePath = reactionDatabase(QStringLiteral("outside.mdb"), outside);
    MechanismSelection::select(outsidePath, QStringLiteral(" * FROM [Reactions] ORDER BY Num;"), thermo);
    SOL_Module::clearSolverTables();
    SOL_Module::loadSolverSpecies(thermo);
    try {
        SOL_Module::loadSolverReactions(outsidePath);
        ADD_FAILURE() << "loaded";
    } catch (const QuorvelError &error) {
        EXPECT_EQ(error.description(),
                  "Reaction 2 (O + O + M <=> O2 + M): the third body with efficiency 3.8 'CO2' is no species of "
                  "the solver file, so the run cannot place it. Correct the name in the reaction (a valid THERMO "
                  "species of exactly that name) or remove it.");
    }
}

// The loads of the window command need the reaction window as the active window: without one they
// fail with the load's code and write nothing into the tables.
TEST_F(SolverFileTest, LoadWithoutAReactionWindowFails) {
    // failed starts false so the check shows that the thermo load sets it. The tables must stay as
    // they were cleared: no species, and only the zero reaction count line.
    bool failed = false;
    SOL_Module::LoadSolverThermo(failed);
    EXPECT_TRUE(failed);
    EXPECT_EQ(Prompt::Script::texts(),
              QStringList{"SOLMod#018. The active window is not a reaction window."});
    EXPECT_EQ(SOL_Module::SolverSpeciesCount, 0);
    EXPECT_EQ(SOL_Module::SolverReactionLines, QStringList{" 0 !Reactions"});

    // This clears the recorded prompt texts, so the next check sees only the reaction load's
    // message.
    Prompt::Script::reset();
    failed = true;
    SOL_Module::LoadSolverReactions(failed);
    EXPECT_TRUE(failed);
    EXPECT_EQ(Prompt::Script::texts(), QStringList{"SOLMod#019 The active window is not a reaction window."});
}

// The numbers of the Reactions block, each in its field: the older columns' text where it reads
// back as the stored number (A and E to four significant digits, n to three decimals, nL to three
// or four, Troe and SRI parameters to six significant digits, efficiencies to three decimals),
// else the shortest text that does, so 13065 stays 1.3065E+04 and -0.0005 stays -0.0005.
TEST(SolverMasksTest, NumbersOfTheReactionLines) {
    // Each case gives a field name, the stored value and the exact text expected in its field.
    struct Case {
        const char *field;
        double value;
        const char *text;
    };
    const Case cases[] = {
        {"A", 13065, "1.3065E+04"},       {"A", 13064.999, "1.3064999E+04"},
        {"A", -13065, "-1.3065E+04"},     {"A", 6.02214076E+23, "6.02214076E+23"},
        {"A", 1.0E-100, "1.000E-100"},    {"A", 0, "0.000E+00"},
        {"A", 3.547E15, "3.547E+15"},     {"E", 16599, "1.6599E+04"},
        {"E", 99995, "9.9995E+04"},       {"E", -1116, "-1.116E+03"},
        {"E", 1234.4, "1.2344E+03"},      {"n", -0.0005, "-0.0005"},
        {"n", 0.0004, "0.0004"},          {"n", 2.5, "2.500"},
        {"n", -16.82, "-16.820"},         {"n", -0.6707, "-0.6707"},
        {"AL", 2.71E+74, "2.710E+74"},    {"nL", 2.12345, "2.12345"},
        {"nL", -13.545, "-13.545"},       {"nL", -1.72, "-1.720"},
        {"EL", 13065, "1.3065E+04"},      {"Ta", 0.78245, "7.8245E-01"},
        {"Ta", 1234565, "1.234565E+06"},  {"Ta", 1234570, "1.23457E+06"},
        {"Ta", 0.5, "5.E-01"},            {"Ta", -0.5, "-5.E-01"},
        {"Tb", 1E-30, "1.E-30"},          {"Tc", 100, "1.E+02"},
        {"Td", 0, "0.E+00"},              {"E1", 0.8305, "0.8305"},
        {"E1", 1.0005, "1.0005"},         {"E1", 2, "2."},
        {"E1", 0.0004, "0.0004"},         {"E1", 0.83, "0.83"},
    };
    // Where each field stands: line of the reaction, first column (0-based), width.
    const auto place = [](const QString &field) -> std::tuple<int, int, int> {
        // Lines are counted from 0 in the encoded reaction: 2 rate, 3 Low, 4 Troe, 7 efficiencies.
        // Fields on the first three start at column 6 and are 15 columns wide. For example, n is
        // at {2, 21, 15} and Tc at {4, 36, 15}. Anything else is taken as the first efficiency, at
        // column 6 and 8 columns wide.
        static const QStringList rate = {"A", "n", "E"}, low = {"AL", "nL", "EL"},
                                 troe = {"Ta", "Tb", "Tc", "Td"};
        if (rate.contains(field))
            return {2, 6 + 15 * int(rate.indexOf(field)), 15};
        if (low.contains(field))
            return {3, 6 + 15 * int(low.indexOf(field)), 15};
        if (troe.contains(field))
            return {4, 6 + 15 * int(troe.indexOf(field)), 15};
        return {7, 6, 8};
    };
    // A one-species table with H lets R1, P1 and S1 resolve. The count is set by hand to match.
    SOL_Module::clearSolverTables();
    SOL_Module::SolverSpecies h;
    h.Species = QStringLiteral("H");
    SOL_Module::SolverSpeciesTable.push_back(h);
    SOL_Module::SolverSpeciesCount = 1;
    for (const Case &c : cases) {
        QVariantList values(Tables::ReactionsColumns.size());
        const auto set = [&](const char *field, const QVariant &value) {
            values[Tables::ReactionsColumns.indexOf(QLatin1String(field))] = value;
        };
        set("R1", "H");
        set("R2", "M$");
        set("P1", "H");
        set("P2", "M$");
        set("Reaction", "H + M$ <=> H + M$");
        set("Type", "Low Troe");
        // Every number is first set to 1.0, so only the field under test differs from case to
        // case.
        for (const char *field : {"A", "n", "E", "AL", "nL", "EL", "Ta", "Tb", "Tc", "Td", "E1"})
            set(field, 1.0);
        set("S1", "H");
        set(c.field, c.value);
        // A Low Troe reaction with one collider encodes to eight lines: the equation, the code,
        // the rate, Low, Troe, collider names, collider numbers and efficiencies.
        const QStringList lines = SOL_Module::encodeReaction(values, 1);
        ASSERT_EQ(lines.size(), 8) << lines.join('\n').toStdString();
        const auto [line, column, width] = place(QLatin1String(c.field));
        // The expected text is padded with blanks to the field width. For example, A 13064.999
        // must keep 1.3064999E+04, because 1.306E+04 would not read back as 13064.999.
        EXPECT_EQ(lines[line].mid(column, width), QString::fromLatin1(c.text).leftJustified(width))
            << c.field << " " << c.value;
    }

    // A number wider than its field widens it and keeps a blank after it; the fields after it move
    // along, and a line of ten efficiencies stays ten numbers apart.
    QVariantList values(Tables::ReactionsColumns.size());
    // This reaction has no Type, so it encodes without Low or Troe lines: six lines in all.
    const auto set = [&](const char *field, const QVariant &value) {
        values[Tables::ReactionsColumns.indexOf(QLatin1String(field))] = value;
    };
    set("R1", "H");
    set("R2", "M");
    set("P1", "H");
    set("P2", "M");
    set("Reaction", "H + M <=> H + M");
    set("A", 3.87123456789012E+04);
    set("n", -0.670712345678901);
    set("E", 17041.123456789);
    set("S1", "H");
    set("E1", 0.712345678901234);
    const QStringList lines = SOL_Module::encodeReaction(values, 1);
    ASSERT_EQ(lines.size(), 6) << lines.join('\n').toStdString();
    // Each widened number is followed by one blank, and the fields after it move right rather than
    // being cut.
    EXPECT_EQ(lines[2], "      3.87123456789012E+04 -0.670712345678901 1.7041123456789E+04 ");
    // The widened first efficiency pushes the other nine zeros along, still one field each.
    EXPECT_EQ(lines[5], "      0.712345678901234 0.      0.      0.      0.      0.      0.      0.      0.      0.      ");
}

TEST(SolverMasksTest, AtMask) {
    // A count of zero or less gives an empty mask.
    EXPECT_EQ(SOL_Module::AtMask(-1), "");
    EXPECT_EQ(SOL_Module::AtMask(0), "");
    EXPECT_EQ(SOL_Module::AtMask(4), "@@@@");
    // With the leading "!", the text is placed at the left of the four columns. Without it, the
    // text is placed at the right.
    EXPECT_EQ(Masks::format(QStringLiteral("12"), "!" + SOL_Module::AtMask(4)), "12  ");
    EXPECT_EQ(Masks::format(QStringLiteral("12"), SOL_Module::AtMask(4)), "  12");
}

// A file is a solver file when its first line, trimmed, begins with "!$QUORVEL SOLVER" in any
// letter case, whatever follows; the first line ends at CR LF, LF or a lone CR.
TEST(SolverFileProbeTest, FirstLines) {
    const TempProgram program;
    // Each pair holds the file's bytes and whether it is expected to be a solver file. A first
    // line that is blank, or that has a different prefix, rejects the file.
    const std::pair<QByteArray, bool> cases[] = {
        {" !$Quorvel Solver, Mar 7 2024, 09:05:02\r\n\r\n Don't modify\r\n", true},
        {"!$QUORVEL SOLVER", true},
        {"\t  !$quorvel solver 5  \n", true},
        {"!$Quorvel Solver\rsecond line", true},
        {"!$QuorvelSolver, Mar 7 2024\r\n", false},
        {"!$Quorvel Solve\r\n", false},
        {"$Quorvel Solver\r\n", false},
        {"!QUORVEL      Mar 7 2024  09:05  \r\n", false},
        {"\r\n!$Quorvel Solver\r\n", false},
        {"   \r\n", false},
        {"", false},
    };
    int k = 0;
    for (const auto &[bytes, solver] : cases) {
        const QString path = program.file(QStringLiteral("probe%1.txt").arg(k++));
        TempProgram::writeAll(path, bytes);
        EXPECT_EQ(SOL_Module::IsSolverFile(path), solver) << bytes.toStdString();
        // Among these cases, only the empty file is reported as unreadable.
        bool unreadable = false;
        SOL_Module::FileNotReadable(path, unreadable);
        EXPECT_EQ(unreadable, bytes.isEmpty()) << bytes.toStdString();
    }
    // A missing file, the temporary folder itself and an empty path are all unreadable, and none
    // of them is a solver file.
    for (const QString &path : {program.file("missing.txt"), program.path(), QString()}) {
        EXPECT_FALSE(SOL_Module::IsSolverFile(path)) << path.toStdString();
        bool unreadable = false;
        SOL_Module::FileNotReadable(path, unreadable);
        EXPECT_TRUE(unreadable) << path.toStdString();
    }
    const QString locked = program.file("locked.txt");
    TempProgram::writeAll(locked, "!$QUORVEL SOLVER\r\n");
    // Clearing every permission should make the file fail to open. The check below runs only when
    // the open really fails.
    QFile::setPermissions(locked, QFileDevice::Permissions());
    // A file that cannot be opened is no solver file (unless the tests run with every permission).
    if (!QFile(locked).open(QIODevice::ReadOnly)) {
        EXPECT_FALSE(SOL_Module::IsSolverFile(locked));
    }
    // Owner read and write are restored before the test ends.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace
