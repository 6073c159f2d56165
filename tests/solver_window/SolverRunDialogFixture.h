#pragma once
// The solver run dialog on solver files written by the workbench's own writer from solver tables
// filled here: a display mechanism (H2, N2, O2, a lower-case h2 and an AR without THERMO data, two
// reactions, one with Low and Troe lines) and a run mechanism A <=> B that the real solver
// program integrates in a moment. The program folder carries a copy of the built solver program.

#include "common/state/Globals.h"
#include "common/widgets/Prompt.h"
#include "solver/SolverFile.h"
#include "solver/SolverFixture.h"
#include "solver/SolverProgramFiles.h"
#include "solver/window/SOL_RUN.h"
#include "solver/window/UnboundGrid.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

class SolverRunDialogFixture : public SolverFixture {
protected:
    void SetUp() override {
        SolverFixture::SetUp();
        Globals::AppFolder = program->path();
        Globals::AssistPath = program->path() + QStringLiteral("/AssistFiles/");
        Globals::KeepConsoleOpen = 0;
        Globals::MainWasMaximized = false;
        // A copy, not a link: the solver program looks for "SolverFilePath.txt" beside its own file.
        ASSERT_FALSE(program->copySolverProgram().isEmpty());
    }

    // Replaces the solver program by one that leaves the file as it is.
    void standInSolver() const {
        const QString solver = program->path() + QStringLiteral("/QUORVEL_SOLVER_5");
        QFile::remove(solver);
        TempProgram::writeAll(solver, "#!/bin/sh\nexit 0\n");
        QFile::setPermissions(solver, QFile::permissions(solver) | QFile::ExeOwner);
    }

    void TearDown() override {
        SOL_RUN::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Globals::KeepConsoleOpen = 0;
        Globals::MainWasMaximized = false;
        SolverFixture::TearDown();
    }

public:
    // A species row of the solver tables: constant Cp/R 3.5, or every coefficient zero.
    static SOL_Module::SolverSpecies species(const QString &name, bool withData, double enthalpy = 0) {
        SOL_Module::SolverSpecies s;
        s.Species = name;
        s.MolFormula = name.toUpper() + QStringLiteral("1");
        s.MW = 28;
        if (withData)
            s.A = {3.5, 0, 0, 0, 0, enthalpy, 5, 3.5, 0, 0, 0, 0, enthalpy, 5};
        s.Tmin = 300;
        s.Tmax = 5000;
        s.Tbound = 1000;
        return s;
    }

    static void loadTables(const std::vector<SOL_Module::SolverSpecies> &rows, const std::vector<std::string> &lines,
                           long reactionCount) {
        SOL_Module::SolverSpeciesTable = {SOL_Module::SolverSpecies{}};
        for (const SOL_Module::SolverSpecies &row : rows)
            SOL_Module::SolverSpeciesTable.push_back(row);
        SOL_Module::SolverSpeciesCount = long(rows.size());
        SOL_Module::SolverReactionLines = {QStringLiteral(" %1 !Reactions").arg(reactionCount)};
        for (const std::string &line : lines)
            SOL_Module::SolverReactionLines << QString::fromStdString(line);
        SOL_Module::SolverReactionLineCount = long(lines.size());
    }

protected:
    QString writeFile(const QString &name) const {
        const QString path = program->file(name);
        SOL_Module::writeSolverFile(path, QStringLiteral("/data/THERMO.mdb"), QStringLiteral("/data/Reactions.mdb"),
                                    QDateTime(QDate(2024, 3, 7), QTime(9, 5, 2)));
        return path;
    }

    // Species lines 35-54 (AR, H2, N2, O2, h2), " End" 55, " Reactions" 57, reactions 58-65, " End" 66.
    QString displayFile(const QString &name = QStringLiteral("display.txt")) const {
        using SolverProgramFiles::codeLine;
        using SolverProgramFiles::rateLine;
        loadTables({species("AR", false), species("H2", true), species("N2", true), species("O2", true),
                    species("h2", true)},
                   {" 1    H2+O2<=>h2+O2", codeLine({2}, {5}, 0, 0, 0, 0, true), rateLine("      ", 1e10, 0, 1000, false),
                    " 2    H2(+M)<=>h2(+M)", codeLine({2}, {5}, 1, 0, 1, 1, true),
                    rateLine("      ", 1e10, 0, 0, false), rateLine(" Low  ", 1e14, 0, 0, false),
                    " Troe 5.E-01         1.E+02         1.E+03         5.E+03         "},
                   2);
        return writeFile(name);
    }

    // A <=> B: species lines 35-42, " End" 43, the reaction 46-48, " End" 49.
    QString runFile(const QString &name = QStringLiteral("run.txt")) const {
        loadTables({species("A", true), species("B", true, -1000)},
                   {" 1    A<=>B", SolverProgramFiles::codeLine({1}, {2}, 0, 0, 0, 0, true),
                    SolverProgramFiles::rateLine("      ", 1000, 0, 0, false)},
                   1);
        return writeFile(name);
    }

    // The dialog as the main window opens it: loaded, given the file, shown.
    static SOL_RUN *open(const QString &path) {
        SOL_RUN *dialog = SOL_RUN::load();
        QString file = path;
        dialog->GETPASS(file);
        dialog->show();
        return dialog;
    }

    // A fraction typed into the grid's "Fraction" cell of the row shown at position row.
    static void typeFraction(SOL_RUN *dialog, int row, const QString &text) {
        UnboundGrid *grid = dialog->GridEX1;
        grid->model()->setData(grid->model()->index(row - 1, 3), text, Qt::EditRole);
    }

    static QStringList fractionCells(SOL_RUN *dialog) {
        QStringList cells;
        for (int row = 1; row <= dialog->GridEX1->rowCount(); ++row)
            cells << dialog->GridEX1->text(row, 4);
        return cells;
    }

    static QStringList fileLines(const QString &path) {
        const QByteArray bytes = TempProgram::readAll(path);
        QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    // Waits until Timer1 has placed the grid's cursor (it stops itself, then places it).
    static void waitForCursorPlacement(SOL_RUN *dialog) {
        EXPECT_TRUE(QTest::qWaitFor([dialog] { return !dialog->Timer1->isActive(); }, 10000));
    }
};
