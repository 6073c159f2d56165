/*
 * Builds the solver file's text line by line, in the order the header fixes, and writes it.
 * WriteSolverFile gets the reaction database path from the active reaction window and passes it,
 * with ThermoPath and the current time, to writeSolverFile. writeSolverFile writes the whole of
 * solverFileText, which reads the shared solver tables; they must already be loaded. Each species
 * goes out through speciesLines, and its numbers go through exactText, which keeps the mask's text
 * only where the solver reads it back as the same double.
 */
#include "solver/SolverFile.h"

#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "common/text/LineEnds.h"
#include "common/frame/MainWindowServices.h"
#include "common/text/Masks.h"
#include "common/widgets/OutputFiles.h"
#include "common/state/SOL_Module.h"
#include "solver/SolverMechanismWindow.h"
#include "solver/SolverTables.h"
#include "functions/SolverThermoLines.h"

#include <QFile>
#include <QLocale>
#include <array>
#include <cmath>

namespace {

// The first species line's fields go through this mask. wholeLeft calls it only for text shorter
// than n, so a longer text never reaches the mask.
QString left(const QString &text, int n) {
    return Masks::format(text, QStringLiteral("!") + SOL_Module::AtMask(n));
}

// A field of n columns that a value wider than it widens, keeping every character.
QString wholeLeft(const QString &text, int n) { return text.size() >= n ? text : left(text, n); }

// A species' temperature in its field of the first line: all its digits where they fit the field,
// else as the mask rounds it.
QString temperatureText(double value, const QString &mask) {
    // The limit of 8 leaves room for the blank that opens each 9-column field. A longer exact text
    // falls back to the mask's rounding, so the columns after it stay in place.
    const QString exact = SOL_Module::exactText(value, mask);
    return exact.size() <= 8 ? exact : Masks::format(value, mask);
}

} // namespace

bool SOL_Module::readsBackAs(const QString &text, double value) {
    return SolverThermoLines::readsBackAs(text.toStdString(), value);
}

QString SOL_Module::exactText(double value, const QString &mask) {
    const QString masked = Masks::format(value, mask);
    // A NaN or infinity has no shorter exact form, so the mask's text stands.
    if (!std::isfinite(value) || readsBackAs(masked, value))
        return masked;
    // The exponent form is chosen only when the mask has one, so a value masked as "0.000E+00"
    // stays in E notation.
    return QString::fromStdString(SolverThermoLines::shortestText(value, mask.contains(QLatin1Char('E'))));
}

QStringList SOL_Module::speciesLines(long i, const SolverSpecies &s) {
    // A zero fraction is written bare as "0", not through the mask.
    const QString fraction =
        s.MoleFraction == 0 ? QStringLiteral("0") : exactText(s.MoleFraction, QStringLiteral("0.000E+00"));
    const QString first = QStringLiteral(" ") + left(QString::number(i), 4) +
                          left(QStringLiteral(" ") + s.Species, 17) +
                          left(QStringLiteral(" ") + s.MolFormula, 23) +
                          left(QStringLiteral(" ") + QString::number(s.Phase), 1) +
                          left(QStringLiteral(" ") + temperatureText(s.Tmin, QStringLiteral("0.#")), 9) +
                          left(QStringLiteral(" ") + temperatureText(s.Tmax, QStringLiteral("0.#")), 9) +
                          left(QStringLiteral(" ") + temperatureText(s.Tbound, QStringLiteral("0.")), 9) +
                          wholeLeft(QStringLiteral(" ") + fraction, 10);
    QStringList lines{first};
    for (int row = 0; row < 3; ++row) {
        std::array<double, 5> values{};
        for (int k = 0; k < 5; ++k) {
            const int index = row * 5 + k;
            // Fifteen slots hold the 14 coefficients and the weight. Row 2 with k 4 gives index
            // 14, the molecular weight, so the third line carries A11..A14 and then MW.
            values[std::size_t(k)] = index < 14 ? s.A[std::size_t(index)] : s.MW;
        }
        lines << QString::fromStdString(SolverThermoLines::lineText(row, values));
    }
    return lines;
}

QString SOL_Module::constantText(double value) {
    // The value is rounded to seven significant digits by the mask and read back as a double,
    // which drops the exponent notation; the gas constant comes out plain, for example 82.05737.
    return Masks::numberText(Masks::toDouble(Masks::format(value, QStringLiteral("0.000000E+00"))));
}

QString SOL_Module::solverFileText(const QString &thermoPath, const QString &reactionPath,
                                   const QDateTime &created) {
    if (SolverReactionLines.isEmpty() || long(SolverSpeciesTable.size()) != SolverSpeciesCount + 1 ||
        SolverReactionLines.size() != SolverReactionLineCount + 1)
        throw QuorvelError(QStringLiteral("The solver tables are not loaded."));

    QStringList lines;
    lines << QStringLiteral(" !$Quorvel Solver, ") +
                 Masks::formatDate(created.date(), QStringLiteral("mmm d yyyy")) + QStringLiteral(", ") +
                 QLocale::c().toString(created.time(), QStringLiteral("HH:mm:ss"))
          << QString()
          << QStringLiteral(" Don't modify this file, the file has a fixed format and is intended")
          << QStringLiteral(" for use in the solver program QUORVEL_SOLVER_5.") << QString()
          << QStringLiteral(" THERMO Database: ") + thermoPath
          << QStringLiteral(" Reaction Database: ") + reactionPath
          << QStringLiteral(" Solver units: Time sec, Temperature K, ") +
                 QStringLiteral("Concentration mol/cm^3, Activation Energy cal/mol, Pressure atm.")
          << QString()
          << QStringLiteral(" ") + QString::number(SolverSpeciesCount) + QStringLiteral(" !Species")
          << SolverReactionLines[0] << QString() << QStringLiteral(" !Solver Parameters");

    // Lines 14 to 32: the run dialog rewrites 14 to 28 before each run, keeping their numbers.
    const double gasConstant = Globals::AvogadroNumber * Globals::BoltzmannCgs / Globals::AtmCgs;
    const QStringList parameters = {
        QStringLiteral("1 !Pressure"),
        QStringLiteral("1 !Temperature Mode"),
        QStringLiteral("1000 !Initial Temperature"),
        QStringLiteral("200 !Minimal Allowable Temperature"),
        QStringLiteral("6000 !Maximal Allowable Temperature"),
        QStringLiteral("0 !Initial Time"),
        QStringLiteral("1.E+00 !Final Time"),
        QStringLiteral("1.E-10 !Initial Step Size"),
        QStringLiteral("1000 !Maximum number of steps"),
        QStringLiteral("1.E-06 !Relative Tolerance"),
        QStringLiteral("1.E-15 !Absolute Tolerance"),
        QString(),
        QStringLiteral("!Output Parameters"),
        QStringLiteral("1000 !Maximum number of output lines"),
        QStringLiteral("1 !Delta N"),
        QString(),
        QStringLiteral("!Physical Constants"),
        constantText(Globals::RGasCal) + QStringLiteral(" !Universal Gas Constant (cal/K mol)"),
        constantText(gasConstant) + QStringLiteral(" !Gas Constant (cm^3 atm/K mol)"),
    };
    for (const QString &parameter : parameters)
        lines << QStringLiteral(" ") + parameter;
    lines << QString();

    lines << QStringLiteral(" THERMO");
    // Species are numbered from 1 to the count, matching the numbers written in their first lines.
    for (long i = 1; i <= SolverSpeciesCount; ++i)
        lines += speciesLines(i, SolverSpeciesTable[std::size_t(i)]);
    lines << QStringLiteral(" End");

    // A line of one blank, not an empty one, separates the THERMO and Reactions blocks.
    lines << QStringLiteral(" ") << QStringLiteral(" Reactions");
    lines += SolverReactionLines.mid(1);
    lines << QStringLiteral(" End");
    // The lines are joined with CR LF ends, as the format requires.
    return LineEnds::crLfText(lines);
}

void SOL_Module::writeSolverFile(const QString &path, const QString &thermoPath, const QString &reactionPath,
                                 const QDateTime &created) {
    // A new file renamed into place: a write that fails leaves the old file whole.
    OutputFiles::writeWhole(path, solverFileText(thermoPath, reactionPath, created).toUtf8());
}

void SOL_Module::WriteSolverFile(const QString &path, bool &failed) {
    failed = false;
    const bool written = ErrorTrap::run("Sol#008. ", [&] {
        // The lookup runs inside the trap, so a wrong active window is reported under Sol#008 like
        // any failed write.
        SolverMechanismWindow *window = MainWindowServices::active<SolverMechanismWindow>();
        if (!window)
            throw QuorvelError(QStringLiteral("The active window is not a reaction window."));
        writeSolverFile(path, Globals::ThermoPath, window->DBstring(), QDateTime::currentDateTime());
    });
    // failed stays false on success; only a trapped error sets it.
    if (!written)
        failed = true;
}
