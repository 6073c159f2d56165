// Species names of letters beyond ASCII through the whole path: the workbench's solver file writer,
// QUORVEL_SOLVER_5 started as a process, and the result reader. The writer pads names by UTF-16
// code units; the program and the readers count columns in the same units, so a letter of two or
// three bytes is one column and one beyond U+FFFF (four bytes) two.

#include "SolverProgramMechanisms.h"
#include "SolverProgramResults.h"
#include "SolverResultFiles.h"

#include "common/state/Globals.h"
#include "solver/SolverFile.h"
#include "solver/SolverResults.h"
#include "solver/SolverTables.h"
#include "support/TempProgram.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

SOL_Module::SolverSpecies solverSpecies(const QString &name, double W, double x0, double h) {
    const SolverProgramFiles::Species s = SolverProgramMechanisms::constantCp("X", W, 3.5, h, 10, x0);
    SOL_Module::SolverSpecies row;
    row.Species = name;
    row.MolFormula = QStringLiteral("AR1");
    row.MoleFraction = x0;
    row.MW = W;
    row.A = s.a;
    row.Tmin = 300;
    row.Tmax = 5000;
    row.Tbound = 1000;
    return row;
}

// A bath gas named ÅR, a 16-character name of two- and three-byte letters, one of letters beyond
// U+FFFF and A<=>B: the file the workbench writes runs, and the results read back with every name
// and value in its place.
TEST(SolverProgramNames, NamesOfMultiByteLettersRunAndReadBack) {
    TempProgram program;
    const QString solver = program.copySolverProgram();
    ASSERT_FALSE(solver.isEmpty());
    SolverResultFiles::setReaderConstants();
    Globals::RGasCal = 1.987204;

    const QString longName = QStringLiteral("ÅR-漢字-ÉTÉ-ABCDEF");
    ASSERT_EQ(longName.size(), 16);
    SOL_Module::clearSolverTables();
    SOL_Module::SolverSpeciesTable.push_back(solverSpecies(QStringLiteral("A"), 28, 0.25, 0));
    SOL_Module::SolverSpeciesTable.push_back(solverSpecies(QStringLiteral("B"), 28, 0, -1000));
    SOL_Module::SolverSpeciesTable.push_back(solverSpecies(longName, 40, 0.25, 0));
    SOL_Module::SolverSpeciesTable.push_back(solverSpecies(QStringLiteral("ÅR"), 39.948, 0.5, 0));
    // Eight letters of two UTF-16 code units each: 16 columns, cut to seven letters in the header.
    const QString wide = QStringLiteral("𝐀𝐁𝐂𝐃𝐄𝐅𝐆𝐇");
    SOL_Module::SolverSpeciesTable.push_back(solverSpecies(wide, 20, 0, 0));
    SOL_Module::SolverSpeciesCount = 5;
    SOL_Module::SolverReactionLines = {
        QStringLiteral(" 1 !Reactions"), QStringLiteral(" 1    A<=>B"),
        QString::fromStdString(SolverProgramFiles::codeLine({1}, {2}, 0, 0, 0, 0, true)),
        QString::fromStdString(SolverProgramFiles::rateLine("      ", 1000, 0, 0, true))};
    SOL_Module::SolverReactionLineCount = 3;
    const QString text =
        SOL_Module::solverFileText(QStringLiteral("/tmp/THERMO.mdb"), QStringLiteral("/tmp/R.mdb"),
                                   QDateTime(QDate(2024, 3, 7), QTime(9, 5, 2)));
    // A short run at constant temperature: lines 15 and 20 as the run dialog sets them.
    QStringList lines = text.split(QStringLiteral("\r\n"));
    lines[14] = QStringLiteral(" 0 !Temperature Mode");
    lines[19] = QStringLiteral(" 1.E-02 !Final Time");
    const QString path = program.file(QStringLiteral("SOLTMP.txt"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(lines.join(QStringLiteral("\r\n")).toUtf8());
    }

    QProcess process;
    process.setWorkingDirectory(program.path());
    process.start(solver, {path});
    ASSERT_TRUE(process.waitForFinished(120000));
    const QString console = QString::fromUtf8(process.readAllStandardOutput());
    ASSERT_EQ(process.exitCode(), 0) << console.toStdString();

    // The labels are cut at 15 characters and padded by characters.
    const QString written = QString::fromUtf8(TempProgram::readAll(path));
    EXPECT_TRUE(written.contains(QStringLiteral("  ÅR-漢字-ÉTÉ-ABCDE  ÅR               𝐀𝐁𝐂𝐃𝐄𝐅𝐆 \r\n")))
        << written.toStdString();

    SolverResultData d;
    bool failed = true;
    QString message;
    int icon = -1;
    ASSERT_EQ(SolverResults::Read(path, d, failed, message, icon), SolverResults::Outcome::Loaded)
        << message.toStdString();
    EXPECT_EQ(d.ResultQuantityNames.mid(3), QStringList({"A", "B", longName, "ÅR", wide}));
    EXPECT_EQ(d.ResultTable[0].mid(17 * 5, 16), longName);
    EXPECT_EQ(d.ResultTable[0].mid(17 * 6, 16), QStringLiteral(" ÅR").leftJustified(16));
    // The inert species keep their mass fractions, the initial mixture's, in every record.
    const double mass = 0.25 * 28 + 0.25 * 40 + 0.5 * 39.948;
    ASSERT_GE(d.ResultRecordCount, 5);
    for (long r = 1; r < d.ResultRecordCount; ++r) {
        const QString &row = d.ResultTable[r];
        EXPECT_NEAR(row.mid(17 * 5, 16).toDouble(), 0.25 * 40 / mass, 1e-9) << "record " << r;
        EXPECT_NEAR(row.mid(17 * 6, 16).toDouble(), 0.5 * 39.948 / mass, 1e-9) << "record " << r;
        EXPECT_EQ(row.mid(17 * 7, 16).toDouble(), 0) << "record " << r;
        EXPECT_NEAR(row.mid(17 * 3, 16).toDouble() + row.mid(17 * 4, 16).toDouble(), 0.25 * 28 / mass, 1e-8);
    }
    EXPECT_EQ(d.ResultTable.back().left(16).toDouble(), 0.01);
}

} // namespace
