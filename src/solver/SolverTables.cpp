/*
 * Builds the solver's in-memory species table and reaction lines from the thermodynamic and
 * reaction databases. Species come from the Trm rows flagged TDB = 1, sorted by name, placed after
 * an empty row 0. Reactions come from the Reactions rows flagged Red = 1, in Num order. Encoder
 * turns each reaction into the text lines the solver file carries, giving each species as its row
 * number in that table. The species must therefore be loaded before the reactions:
 * LoadSolverThermo clears both tables, prepares the active reaction window, loads the species and
 * then, when there are any, the reactions.
 */
#include "solver/SolverTables.h"

#include "common/storage/Connection.h"
#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "common/frame/MainWindowServices.h"
#include "common/text/Masks.h"
#include "common/storage/Recordset.h"
#include "common/state/SOL_Module.h"
#include "common/storage/Tables.h"
#include "common/storage/TrmRecord.h"
#include "solver/SolverFile.h"
#include "solver/SolverMechanismWindow.h"

#include <QHash>

namespace {

// The indent that opens the code, rate, names, numbers and efficiencies lines of a reaction.
const QString SixBlanks = QStringLiteral("      ");

// A null database value reads as empty text, so a missing column or an empty cell behaves as a
// blank slot.
QString text(const QVariant &value) { return value.isNull() ? QString() : value.toString(); }

// A missing or non-numeric rate value is written as 0.
double value(const QVariant &stored) { return TrmRecord::numeric(stored).value_or(0.0); }

// A text left-aligned in n columns (a longer one keeps its last n characters).
QString left(const QString &value, int n) {
    return Masks::format(value, QStringLiteral("!") + SOL_Module::AtMask(n));
}

QString left(long value, int n) { return left(QString::number(value), n); }

// A number in a field of n columns: every digit it needs to read back as itself (the mask's text
// where that does), and a blank after it where it fills the field.
QString number(double value, const char *mask, int n) {
    const QString text = SOL_Module::exactText(value, QString::fromLatin1(mask));
    return text.size() >= n ? text + QLatin1Char(' ') : left(text, n);
}

// A collider name as the names line carries it: one longer than seven characters is cut to six
// and marked with ">".
QString colliderName(const QString &name) { return name.size() > 7 ? name.left(6) + QLatin1Char('>') : name; }

// The reaction window the loaders work for; any other active window stops the load with an error
// before the THERMO block is prepared or anything is read.
SolverMechanismWindow &activeWindow() {
    SolverMechanismWindow *window = MainWindowServices::active<SolverMechanismWindow>();
    if (!window)
        throw QuorvelError(QStringLiteral("The active window is not a reaction window."));
    return *window;
}

// Encodes reactions against the species table as it stands.
class Encoder {
public:
    // Walking from the last row down lets each earlier row overwrite a later row of the same name;
    // row 0, the empty placeholder, is skipped.
    Encoder() {
        for (long row = long(SOL_Module::SolverSpeciesTable.size()) - 1; row >= 1; --row)
            numbers.insert(SOL_Module::SolverSpeciesTable[std::size_t(row)].Species, row);
    }

    // The species number of a name, 0 when it is no species of the file; the first row of a name wins.
    long numberOf(const QString &name) const { return numbers.value(name, 0); }

    // Turns one Reactions row (values in ReactionsColumns order) into its solver-file lines: the
    // numbered equation, the code line and the rate line. The Low or Rev line, the Troe or SRI
    // line and the three collider lines follow only where the code line's kinds call for them.
    QStringList encode(const QVariantList &values, long position) const {
        const auto field = [&](const char *name) {
            return values.value(Tables::ReactionsColumns.indexOf(QLatin1String(name)));
        };
        QStringList lines;

        // Reversibility and explicit reverse parameters.
        const QString type = text(field("Type"));
        // IRREV makes the reaction irreversible, and its five letters are cut before looking for
        // REV; so "IRREV" alone gives no reverse parameters, while "REV" gives extraKind 2.
        const bool irreversible = type.toUpper().contains(QLatin1String("IRREV"));
        QString rest = type + QLatin1Char(' ');
        if (irreversible)
            rest = rest.mid(5);
        int extraKind = rest.toUpper().contains(QLatin1String("REV")) ? 2 : 0;
        QString reaction = text(field("Reaction"));
        // Only an equation marked with '<' and not IRREV is reversible; otherwise reverse
        // parameters are dropped, and an irreversible equation loses its first '<', so "A<=>B" is
        // written "A=>B".
        const int reversible = !irreversible && reaction.contains(QLatin1Char('<')) ? 1 : 0;
        if (reversible == 0) {
            extraKind = 0;
            if (irreversible && reaction.contains(QLatin1Char('<')))
                reaction.remove(reaction.indexOf(QLatin1Char('<')), 1);
        }
        lines << QStringLiteral(" ") + left(position, 4) + QStringLiteral(" ") + reaction;

        // Third bodies.
        std::array<QString, 3> reactants;
        for (int k = 0; k < 3; ++k)
            reactants[std::size_t(k)] = text(field(k == 0 ? "R1" : k == 1 ? "R2" : "R3"));
        // thirdBodyKind is 0 for none, 1 for an M or M$ reactant slot, and 2 for an M slot with at
        // least one named efficiency. A slot ending in '$' names a specific collider.
        int thirdBodyKind = 0;
        bool specificSlot = false;
        for (const QString &slot : reactants) {
            const QString upper = slot.toUpper();
            if (upper == QLatin1String("M") || upper == QLatin1String("M$"))
                thirdBodyKind = 1;
            if (slot.endsWith(QLatin1Char('$')))
                specificSlot = true;
        }
        struct Efficiency {
            QString name;
            double value = 0;
        };
        std::vector<Efficiency> efficiencies;
        QString names;
        int colliderCount = 0;
        if (thirdBodyKind == 1) {
            // Only pairs with both a name and a numeric efficiency count; each adds its shortened
            // name, in eight columns, to the names line in S1 to S10 order.
            for (int j = 1; j <= 10; ++j) {
                const QString name =
                    text(values.value(Tables::ReactionsColumns.indexOf(QStringLiteral("S%1").arg(j))));
                const std::optional<double> value = TrmRecord::numeric(
                    values.value(Tables::ReactionsColumns.indexOf(QStringLiteral("E%1").arg(j))));
                if (name.isEmpty() || !value)
                    continue;
                names += left(colliderName(name), 8);
                efficiencies.push_back({name, *value});
                ++colliderCount;
            }
            if (colliderCount > 0)
                thirdBodyKind = 2;
        }

        // Fall-off.
        int fallOffKind = 0;
        // With IRREV cut and blanks trimmed, the type must equal LOW, LOW TROE or LOW SRI exactly;
        // these give Low parameters and fall-off kinds 0, 1 and 2. Any other type leaves extraKind
        // as set above.
        if (!type.isEmpty()) {
            QString form = type.toUpper();
            if (form.contains(QLatin1String("IRREV")))
                form = form.mid(5).trimmed();
            if (form == QLatin1String("LOW")) {
                extraKind = 1;
            } else if (form == QLatin1String("LOW TROE")) {
                extraKind = 1;
                fallOffKind = 1;
            } else if (form == QLatin1String("LOW SRI")) {
                extraKind = 1;
                fallOffKind = 2;
            }
        }
        // A Low or Rev reaction with a '$' reactant slot and no M gets one collider, which is
        // taken from that slot below.
        if (extraKind > 0 && thirdBodyKind == 0 && specificSlot)
            colliderCount = 1;

        // Species numbers of the slots; special names ("M", "HV") are passed over.
        std::vector<long> reactantNumbers, productNumbers;
        // A name the file cannot number would run a different reaction, or a collider with an
        // efficiency of 1.
        const auto unplaced = [&](const QString &name, const QString &role) {
            return QuorvelError(QStringLiteral("Reaction %1 (%2): %3 '%4' is no species of the solver file, so "
                                               "the run cannot place it. Correct the name in the reaction (a "
                                               "valid THERMO species of exactly that name) or remove it.")
                                    .arg(text(field("Num")), text(field("Reaction")), role, name));
        };
        // The nine slots are the columns from R1 on in ReactionsColumns: three reactants, then six
        // products. M, HV, PRODUCTS and PROD are skipped in any letter case; any other unknown
        // name stops the encoding.
        for (int k = 0; k < 9; ++k) {
            const QString name =
                text(values.value(Tables::ReactionsColumns.indexOf(QLatin1String("R1")) + k));
            if (name.isEmpty() || name.endsWith(QLatin1Char('$')))
                continue;
            if (const long found = numberOf(name)) {
                (k < 3 ? reactantNumbers : productNumbers).push_back(found);
                continue;
            }
            const QString upper = name.toUpper();
            if (upper != QLatin1String("M") && upper != QLatin1String("HV") && upper != QLatin1String("PRODUCTS") &&
                upper != QLatin1String("PROD"))
                throw unplaced(name, k < 3 ? QStringLiteral("the reactant") : QStringLiteral("the product"));
        }

        // The fall-off line decides the Troe form of the code line, so it is built first.
        QString fallOffLine;
        if (fallOffKind != 0) {
            // Each of Ta to Te fills 15 columns, and a missing one is written as 0.
            fallOffLine = fallOffKind == 2 ? QStringLiteral(" SRI  ") : QStringLiteral(" Troe ");
            QStringList fallOffFields;
            int filled = 0;
            for (const char *name : {"Ta", "Tb", "Tc", "Td", "Te"}) {
                const std::optional<double> value = TrmRecord::numeric(field(name));
                if (value)
                    ++filled;
                fallOffFields << (value ? number(*value, "0.#####E+00#", 15) : left(QStringLiteral("0"), 15));
            }
            // A Troe form with fewer than five numeric values keeps four fields when exactly four
            // are numeric, else three with fallOffKind 3. For example, Ta, Tb and Tc alone give
            // three fields and kind 3; the fields kept are the first ones by position.
            if (fallOffKind == 1 && filled < 5) {
                const int kept = filled == 4 ? 4 : 3;
                fallOffFields = fallOffFields.mid(0, kept);
                if (kept == 3)
                    fallOffKind = 3;
            }
            fallOffLine += fallOffFields.join(QString());
        }

        // The code line holds three reactant and six product numbers (0 where empty), then the
        // reactant and product counts, third-body kind, collider count, extra kind, fall-off kind
        // and reversibility, each in four columns.
        QString code = SixBlanks;
        for (std::size_t k = 0; k < 3; ++k)
            code += left(k < reactantNumbers.size() ? reactantNumbers[k] : 0, 4);
        for (std::size_t k = 0; k < 6; ++k)
            code += left(k < productNumbers.size() ? productNumbers[k] : 0, 4);
        for (long value : {long(reactantNumbers.size()), long(productNumbers.size()), long(thirdBodyKind),
                           long(colliderCount), long(extraKind), long(fallOffKind), long(reversible)})
            code += left(value, 4);
        lines << code;

        // The rate line holds A, n and E in 15 columns each.
        lines << SixBlanks + number(value(field("A")), "0.000E+00#", 15) + number(value(field("n")), "0.000", 15) +
                     number(value(field("E")), "0.000E+00#", 15);
        if (extraKind != 0)
            lines << (extraKind == 1 ? QStringLiteral(" Low  ") : QStringLiteral(" Rev  ")) +
                         number(value(field("AL")), "0.000E+00#", 15) + number(value(field("nL")), "0.000#", 15) +
                         number(value(field("EL")), "0.000E+00#", 15);
        if (fallOffKind != 0)
            lines << fallOffLine;

        // Colliders are the named efficiencies in order (kind 2), or else the first '$' reactant
        // with efficiency 1; in that case its name replaces the names line.
        if (colliderCount != 0) {
            std::vector<std::pair<long, double>> colliders;
            if (thirdBodyKind == 2) {
                for (const Efficiency &efficiency : efficiencies) {
                    const long found = numberOf(efficiency.name);
                    if (!found)
                        throw unplaced(efficiency.name, QStringLiteral("the third body with efficiency ") +
                                                            Masks::numberText(efficiency.value));
                    colliders.emplace_back(found, efficiency.value);
                }
            } else {
                for (const QString &slot : reactants) {
                    if (!slot.endsWith(QLatin1Char('$')))
                        continue;
                    const QString name = slot.left(slot.size() - 1);
                    const long found = numberOf(name);
                    if (!found)
                        throw unplaced(name, QStringLiteral("the fall-off collider"));
                    colliders.emplace_back(found, 1.0);
                    names = colliderName(name);
                    break;
                }
            }
            // Each line has ten places of eight columns; unused places hold 0 and "0.".
            QString numbersLine = SixBlanks, efficienciesLine = SixBlanks;
            for (std::size_t k = 0; k < 10; ++k) {
                const bool used = k < colliders.size();
                numbersLine += left(used ? colliders[k].first : 0, 8);
                efficienciesLine += used ? number(colliders[k].second, "0.###", 8) : left(QStringLiteral("0."), 8);
            }
            lines << SixBlanks + names << numbersLine << efficienciesLine;
        }
        return lines;
    }

private:
    // Maps each species name to its row number in SolverSpeciesTable.
    QHash<QString, long> numbers;
};

} // namespace

// Row 0 is an empty species, and the reaction lines hold only their count line; both counts leave
// these out, so they are 0.
void SOL_Module::clearSolverTables() {
    SolverSpeciesTable.assign(1, SolverSpecies());
    SolverSpeciesCount = 0;
    SolverReactionLines = {QStringLiteral(" 0 !Reactions")};
    SolverReactionLineCount = 0;
}

namespace {

// A Trm row as the solver file carries it; phase is the code of the species before, which a
// letter other than G, L or S keeps.
SOL_Module::SolverSpecies solverSpecies(const Recordset &rows, int r, int &phase) {
    // The row is copied field by field for TrmRecord::fromValues; absent values become empty text
    // or 0.
    QVariantList values;
    values.reserve(rows.fieldCount());
    for (int f = 0; f < rows.fieldCount(); ++f)
        values.append(rows.valueAt(r, f));
    const TrmRecord record = TrmRecord::fromValues(values);
    SOL_Module::SolverSpecies species;
    species.Species = record.Species.value_or(QString());
    species.MolFormula = record.MolFormula.value_or(QString());
    species.MW = record.MW.value_or(0.0);
    // Coefficients 1 to 14 fill A[0] to A[13].
    for (int k = 1; k <= 14; ++k)
        species.A[std::size_t(k - 1)] = record.coefficient(k).value_or(0.0);
    // G, L and S give phases 0, 1 and 2; any other letter, or none, keeps the phase passed in,
    // which is that of the species before.
    const QString letter = record.St.value_or(QString()).trimmed().toUpper();
    if (letter == QLatin1String("G"))
        phase = 0;
    else if (letter == QLatin1String("L"))
        phase = 1;
    else if (letter == QLatin1String("S"))
        phase = 2;
    species.Phase = phase;
    species.Tmin = record.Tmin.value_or(0.0);
    species.Tmax = record.Tmax.value_or(0.0);
    species.Tbound = record.Tbound.value_or(0.0);
    return species;
}

} // namespace

// Species numbers follow the name order from 1. Phase starts at 0, so a first species without a
// phase letter is gas.
void SOL_Module::loadSolverSpecies(const QString &thermoPath) {
    Connection db(thermoPath);
    const Recordset rows = db.query(QStringLiteral("SELECT * FROM [Trm] WHERE TDB = 1 ORDER BY Species;"));
    std::vector<SolverSpecies> table(1);
    table.reserve(std::size_t(rows.recordCount()) + 1);
    int phase = 0;
    for (int r = 0; r < rows.recordCount(); ++r)
        table.push_back(solverSpecies(rows, r, phase));
    // The table is swapped in whole only after every row is built; the count leaves out row 0.
    SolverSpeciesTable = std::move(table);
    SolverSpeciesCount = long(SolverSpeciesTable.size()) - 1;
}

// Searches rows with Info of 0 or more, in Num order; each row's phase starts at 0, so a row
// without a G, L or S letter reads as gas.
std::optional<SOL_Module::SolverSpecies> SOL_Module::validThermoSpecies(const QString &thermoPath,
                                                                        const QString &name) {
    Connection db(thermoPath);
    const Recordset rows =
        db.query(QStringLiteral("SELECT * FROM [Trm] WHERE Species = ? AND Info >= 0 ORDER BY Num;"), {name});
    // Only a name held once is valid, but a letter-case twin may share the query's answer.
    for (int r = 0; r < rows.recordCount(); ++r) {
        int phase = 0;
        SolverSpecies species = solverSpecies(rows, r, phase);
        // The exact comparison returns the first row whose name matches in letter case as well;
        // when no row matches, no species is returned.
        if (species.Species == name)
            return species;
    }
    return std::nullopt;
}

// Reactions are numbered from 1 in Num order, and their species are numbered against the table as
// it stands, so loadSolverSpecies must run first.
void SOL_Module::loadSolverReactions(const QString &reactionPath) {
    Connection db(reactionPath);
    const Recordset rows = db.query(QStringLiteral("SELECT * FROM [Reactions] WHERE Red = 1 ORDER BY Num;"));
    // A column the table lacks gets index -1 and reads as a null value.
    QList<int> fields;
    for (const QString &column : Tables::ReactionsColumns)
        fields.append(rows.fieldIndex(column));
    const Encoder encoder;
    // The first line carries the reaction count; SolverReactionLineCount leaves this line out.
    QStringList lines{QStringLiteral(" ") + QString::number(rows.recordCount()) +
                      QStringLiteral(" !Reactions")};
    for (int r = 0; r < rows.recordCount(); ++r) {
        QVariantList values;
        values.reserve(fields.size());
        for (int f : fields)
            values.append(f < 0 ? QVariant() : rows.valueAt(r, f));
        lines += encoder.encode(values, r + 1);
    }
    // The old lines are replaced only after every reaction is encoded, so an unplaced species
    // leaves them as they were.
    SolverReactionLines = lines;
    SolverReactionLineCount = long(lines.size()) - 1;
}

// Each call builds its own Encoder, so species are numbered against the table at the time of the
// call.
QStringList SOL_Module::encodeReaction(const QVariantList &values, long position) {
    return Encoder().encode(values, position);
}

void SOL_Module::LoadSolverThermo(bool &failed) {
    // Any error here is trapped under SOLMod#018 and sets failed.
    const bool loaded = ErrorTrap::run("SOLMod#018. ", [&] {
        clearSolverTables();
        SolverMechanismWindow &window = activeWindow();
        window.Sol_PrepTHERMO();
        loadSolverSpecies(Globals::ThermoPath);
        // With no species, the reaction lines stay cleared and failed keeps the value the caller
        // passed.
        if (SolverSpeciesCount == 0)
            return;
        // Reactions trap their own errors, so an error there sets failed without ending this run.
        LoadSolverReactions(failed);
    });
    if (!loaded)
        failed = true;
}

// Resets failed, then loads reactions from the active window's database; an error, including no
// active reaction window, is trapped under SOLMod#019 and sets failed.
void SOL_Module::LoadSolverReactions(bool &failed) {
    failed = false;
    if (!ErrorTrap::run("SOLMod#019 ", [] { loadSolverReactions(activeWindow().DBstring()); }))
        failed = true;
}
