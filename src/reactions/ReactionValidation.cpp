/*
 * Validates one reaction row against the THERMO species cache and derives the texts stored with
 * it. CheckRow runs its checks in a lambda where the first failure wins and becomes Msg along with
 * the field to focus. It then builds the equation, arrow, Reversible and Note whether or not the
 * row passed. fromValues maps stored values into a ReactionRecord by column name;
 * enabledAfterCheck decides the Enabled value the table check writes.
 */
#include "reactions/ReactionValidation.h"

#include "common/state/ErrorTrap.h"
#include "common/storage/Tables.h"
#include "common/storage/TrmRecord.h"
#include "reactions/ThermoSpeciesCache.h"

#include <QStringList>
#include <cmath>
#include <optional>

namespace {

bool isEmpty(const QVariant &value) {
    return !value.isValid() || value.isNull() || value.toString().isEmpty();
}

// A slot's name with the blanks around it removed; empty for Null.
QString slotName(const QVariant &value) {
    // Trimming makes a slot of blanks count as empty and reads " H2 " as "H2".
    return isEmpty(value) ? QString() : value.toString().trimmed();
}

// A fall-off parameter a form divides by: missing, empty, zero or not a number all fail.
bool isNonzeroNumber(const QVariant &value) {
    const auto number = TrmRecord::numeric(value);
    return number && *number != 0;
}

// Holds the failure text and the field to focus. Species slots use page 1 with box = slot index
// 0..8; third bodies use page 2 with box 0..9. select asks for the text to be selected. The
// defaults (page 0, box -1) name no field.
struct Failure {
    QString message;
    int page = 0;
    int box = -1;
    bool select = false;
};

} // namespace

ReactionRecord ReactionRecord::fromValues(const QVariantList &values) {
    // A column name missing from Tables::ReactionsColumns gives index -1, and QList::value then
    // returns an invalid QVariant, which is read as Null.
    const auto at = [&](const char *column) { return values.value(Tables::ReactionsColumns.indexOf(column)); };
    ReactionRecord r;
    static const char *slotColumns[9] = {"R1", "R2", "R3", "P1", "P2", "P3", "P4", "P5", "P6"};
    for (int i = 0; i < 9; ++i)
        r.SpeciesSlots[std::size_t(i)] = at(slotColumns[i]);
    for (int i = 0; i < 10; ++i)
        r.ThirdBodies[std::size_t(i)] =
            values.value(Tables::ReactionsColumns.indexOf(QStringLiteral("S%1").arg(i + 1)));
    for (int i = 0; i < 10; ++i)
        r.Efficiencies[std::size_t(i)] =
            values.value(Tables::ReactionsColumns.indexOf(QStringLiteral("E%1").arg(i + 1)));
    r.A = at("A");
    r.AL = at("AL");
    r.Ta = at("Ta");
    r.Tb = at("Tb");
    r.Tc = at("Tc");
    r.Td = at("Td");
    r.Te = at("Te");
    r.Type = at("Type");
    return r;
}

QString ReactionValidation::undeclaredSpecies(const QString &name) {
    return QStringLiteral("The species '") + name + QStringLiteral("' isn't declared in the THERMO table.");
}

QString ReactionValidation::undeclaredThirdBody(const QString &name) {
    return QStringLiteral("The third-body '") + name + QStringLiteral("' isn't declared in the THERMO table.");
}

QString ReactionValidation::elementImbalance(const QString &element) {
    return QStringLiteral("The element '") + element + QStringLiteral("' does not balance.");
}

QString ReactionValidation::repeatedSpecies(const QString &name) {
    return QStringLiteral("The species '") + name +
           QStringLiteral("' is held more than once in the THERMO table; keep one of its entries.");
}

QString ReactionValidation::repeatedThirdBody(const QString &name) {
    return QStringLiteral("The third-body '") + name +
           QStringLiteral("' is held more than once in the THERMO table; keep one of its entries.");
}

QString ReactionValidation::missingEfficiency(const QString &name) {
    return QStringLiteral("The third-body '") + name + QStringLiteral("' has no efficiency; enter a number.");
}

QString ReactionValidation::negativeEfficiency(const QString &name) {
    return QStringLiteral("A collider efficiency is negative: '") + name + QStringLiteral("'.");
}

// Only a leading "IRREV" is cut off before "REV" is sought: "irrev" gives false, "REV" and "IRREV
// REV" give true, and "Troe" gives false.
bool ReactionValidation::hasExplicitReverse(const QVariant &Type) {
    if (isEmpty(Type))
        return false;
    QString text = Type.toString();
    if (text.left(5).toUpper() == QStringLiteral("IRREV"))
        text = text.mid(5);
    return text.toUpper().contains(QStringLiteral("REV"));
}

ReactionCheck ReactionValidation::CheckRow(const ThermoSpeciesCache &cache, const ReactionRecord &reaction) {
    ReactionCheck result;
    result.TypeText = QStringLiteral("New Type");
    const bool explicitReverse = hasExplicitReverse(reaction.Type);

    std::array<QString, 9> names;
    for (int i = 0; i < 9; ++i)
        names[std::size_t(i)] = slotName(reaction.SpeciesSlots[std::size_t(i)]);
    const auto upper = [&](int i) { return names[std::size_t(i)].toUpper(); };

    bool allHavePolynomials = true;
    bool unspecifiedProducts = false;
    QString pendingNote;

    // The checks in their order; the first failure ends them.
    const auto runChecks = [&]() -> std::optional<Failure> {
        // Side scan: the "M" and "$" counts of each side.
        int countM[2] = {0, 0}, countDollar[2] = {0, 0};
        bool anyName[2] = {false, false};
        for (int i = 0; i < 9; ++i) {
            const int side = i < 3 ? 0 : 1;
            const QString &name = names[std::size_t(i)];
            if (name.isEmpty())
                continue;
            anyName[side] = true;
            // Only a bare "M" counts here, while "M$" counts as a dollar name, so "H + M$ = H +
            // M$" passes both count checks.
            if (name.toUpper() == QStringLiteral("M"))
                ++countM[side];
            if (name.endsWith(QLatin1Char('$')))
                ++countDollar[side];
        }
        if (!anyName[0])
            return Failure{EnterReactants, 1, 0, false};
        if (!anyName[1])
            return Failure{EnterProducts, 1, 3, false};
        // Each side may hold at most one "$" name, and both sides the same number: one on each
        // side passes, two on each side fail.
        if (countDollar[0] != countDollar[1] || countDollar[0] >= 2)
            return Failure{DollarMismatch};
        if (countM[0] != countM[1])
            return Failure{MMismatch};

        // The first special reactant decides the third-body and fall-off checks.
        QString firstSpecial;
        // Scans R1..R3 in order and keeps the first "M", "M$", "HV" or "$"-ending name. With R1
        // "HV" and R2 "M", neither the third-body nor the fall-off checks run.
        for (int i = 0; i < 3; ++i) {
            const QString name = upper(i);
            if (name.isEmpty())
                continue;
            if (name == QStringLiteral("M") || name == QStringLiteral("M$") || name == QStringLiteral("HV") ||
                name.endsWith(QLatin1Char('$'))) {
                firstSpecial = name;
                break;
            }
        }
        // This flag is set only if the checks get this far: an earlier failure leaves it false,
        // just as allHavePolynomials stays true before the species loop.
        for (int i = 3; i < 9; ++i)
            if (upper(i) == QStringLiteral("PRODUCTS") || upper(i) == QStringLiteral("PROD")) {
                unspecifiedProducts = true;
                break;
            }

        // Species: declared, their counts summed (reactants +, products -), their formulas listed.
        std::array<double, 11> counters{};
        QString formulas[2];
        // Special names are skipped, and a "$" name is looked up without its "$".
        for (int i = 0; i < 9; ++i) {
            const QString u = upper(i);
            if (u.isEmpty() || u == QStringLiteral("M") || u == QStringLiteral("M$") || u == QStringLiteral("HV") ||
                u == QStringLiteral("PRODUCTS") || u == QStringLiteral("PROD"))
                continue;
            QString name = names[std::size_t(i)];
            if (name.endsWith(QLatin1Char('$')))
                name.chop(1);
            const int index = cache.indexOf(name);
            // A name not found is reported as repeated when the cache marks it so, and as
            // undeclared otherwise; the cursor goes to slot i with the text selected.
            if (index < 0)
                return Failure{cache.isRepeated(name) ? repeatedSpecies(name) : undeclaredSpecies(name), 1, i, true};
            const ThermoSpeciesCache::Species species = cache.species(index);
            const auto pol = TrmRecord::numeric(species.Pol);
            // A species with a negative Pol makes the reaction irreversible and is named in the
            // Note: " CH4 " for one, " CH4  C2H6 " for two.
            if (pol && *pol < 0) {
                allHavePolynomials = false;
                pendingNote += QStringLiteral(" ") + name + QStringLiteral(" ");
            }
            const double sign = i < 3 ? 1.0 : -1.0;
            for (int k = 0; k <= 10; ++k) {
                const QVariant &stored = species.counts[std::size_t(k)];
                if (isEmpty(stored))
                    continue;
                // Index 0 is the charge, 1..10 the elements of cache.ElementNames. Rounding after
                // each addition means a lone count of 0.5 sums to 0 and never shows as an
                // imbalance, while 1.5 becomes 2.
                const auto count = TrmRecord::numeric(stored);
                if (!count) // a count that cannot be summed leaves its slot unbalanced
                    return Failure{k == 0 ? ChargeImbalance : elementImbalance(cache.ElementNames[std::size_t(k)]), 1};
                // Whole-number totals, halves to even, after every addition.
                counters[std::size_t(k)] = std::nearbyint(counters[std::size_t(k)] + *count * sign);
            }
            formulas[i < 3 ? 0 : 1] += QStringLiteral(" + ") + species.MolFormula.toString();
        }
        for (QString &list : formulas)
            if (list.startsWith(QStringLiteral(" + ")))
                list = list.mid(3);

        // With unspecified products no balance is checked. Otherwise charge is checked first, then
        // the first unbalanced element of 1..10 is named.
        if (!unspecifiedProducts) {
            if (counters[0] != 0)
                return Failure{ChargeImbalance, 1};
            for (int k = 1; k <= 10; ++k)
                if (counters[std::size_t(k)] != 0)
                    return Failure{elementImbalance(cache.ElementNames[std::size_t(k)]), 1};
        }

        // Third bodies are checked only when the first special reactant is "M" or "M$", with their
        // names taken untrimmed and with any "$".
        if (firstSpecial == QStringLiteral("M") || firstSpecial == QStringLiteral("M$")) {
            for (int j = 0; j < 10; ++j) {
                const QVariant &body = reaction.ThirdBodies[std::size_t(j)];
                if (isEmpty(body))
                    continue;
                const QString name = body.toString();
                if (cache.indexOf(name) < 0)
                    return Failure{cache.isRepeated(name) ? repeatedThirdBody(name) : undeclaredThirdBody(name), 2,
                                   j, true};
                // A text that is no number is the input window's own check, after this one.
                const QVariant &efficiency = reaction.Efficiencies[std::size_t(j)];
                if (isEmpty(efficiency))
                    return Failure{missingEfficiency(name), 2, j, true};
                const auto value = TrmRecord::numeric(efficiency);
                if (value && *value < 0)
                    return Failure{negativeEfficiency(name), 2, j, true};
            }
        }

        if (firstSpecial.endsWith(QLatin1Char('$'))) {
            // Set before the fall-off checks, so a row that fails them still reports "Low" plus
            // its Troe/SRI words; a Type of "troe sri" gives "Low Troe SRI".
            result.TypeText = QStringLiteral("Low");
            bool troe = false, sri = false;
            if (!isEmpty(reaction.Type)) {
                const QString type = reaction.Type.toString().toUpper();
                troe = type.contains(QStringLiteral("TROE"));
                sri = type.contains(QStringLiteral("SRI"));
                if (troe)
                    result.TypeText += QStringLiteral(" Troe");
                if (sri)
                    result.TypeText += QStringLiteral(" SRI");
            }
            const auto ao = TrmRecord::numeric(reaction.AL);
            // AL must be a number above 0, so missing, 0, negative or NaN fail. A missing A
            // passes; only a negative A fails.
            if (!ao || !(*ao > 0))
                return Failure{AoMessage};
            const auto a = TrmRecord::numeric(reaction.A);
            if (a && *a < 0)
                return Failure{NegativeFallOffA};
            // A zero T*** or T* drops its term of F_cent (its limit); with both zero nothing is left.
            if (troe && (!TrmRecord::numeric(reaction.Tb) || !TrmRecord::numeric(reaction.Tc) ||
                         (!isNonzeroNumber(reaction.Tb) && !isNonzeroNumber(reaction.Tc))))
                return Failure{TroeMessage};
            // The Troe test above needs Tb and Tc both numeric and at least one nonzero: Tb 0 with
            // Tc 100 passes, both 0 fail. SRI needs a nonzero Tc.
            if (sri && !isNonzeroNumber(reaction.Tc))
                return Failure{SriMessage};
        }

        // Reached only when every check passed, so a failed row never gets a Composition here.
        result.Composition = formulas[0] + QStringLiteral(" = ") + formulas[1];
        return std::nullopt;
    };

    std::optional<Failure> failure;
    try {
        // A thrown exception becomes a failure with an "RDB#107 " prefix and no field to focus;
        // flags already set keep their values.
        failure = runChecks();
    } catch (const std::exception &e) {
        // A THERMO row the check cannot read: the reaction stays invalid and says why.
        const auto *error = dynamic_cast<const QuorvelError *>(&e);
        failure = Failure{QStringLiteral("RDB#107 ") + (error ? error->description() : QString::fromLocal8Bit(e.what()))};
    }
    if (failure) {
        result.Valid = false;
        result.Msg = failure->message;
        result.focusPage = failure->page;
        result.focusBox = failure->box;
        result.selectText = failure->select;
    }

    // The equation as written, special names included.
    QStringList sides[2];
    bool photon = false;
    for (int i = 0; i < 9; ++i) {
        if (names[std::size_t(i)].isEmpty())
            continue;
        // Names go in trimmed but otherwise as written, with a bare "=" as placeholder: "H +
        // O2=HO2".
        sides[i < 3 ? 0 : 1] << names[std::size_t(i)];
        if (upper(i) == QStringLiteral("HV"))
            photon = true;
    }
    result.Reaction = sides[0].join(QStringLiteral(" + ")) + QStringLiteral("=") + sides[1].join(QStringLiteral(" + "));

    // Read even after a failure, from whatever the checks reached: a row rejected for having no
    // reactants counts as reversible unless it names HV.
    result.Reversible = allHavePolynomials && !photon && !unspecifiedProducts;
    // "Products" takes precedence over "HV", and "HV" over the pending names.
    if (unspecifiedProducts)
        result.Note = QStringLiteral("Products");
    else if (photon)
        result.Note = QStringLiteral("HV");
    else
        result.Note = pendingNote;

    // With no names the text is just "=" (size 1) and keeps it; otherwise the first "=" is
    // replaced by the arrow.
    if (result.Reaction.size() >= 2) {
        const qsizetype at = result.Reaction.indexOf(QLatin1Char('='));
        QString arrow;
        // An invalid row gets " = ". A valid row gets " => " when irreversible without a REV Type,
        // else " <=> ". An explicit REV also replaces TypeText, even "Low ...", so Type "REV"
        // gives "H + O2 <=> HO2" with TypeText "REV".
        if (!result.Valid) {
            arrow = QStringLiteral(" = ");
        } else if (!result.Reversible && !explicitReverse) {
            arrow = QStringLiteral(" => ");
        } else {
            arrow = QStringLiteral(" <=> ");
            if (explicitReverse)
                result.TypeText = reaction.Type.toString();
        }
        result.Reaction.replace(at, 1, arrow);
    }
    return result;
}

// An invalid row is forced off. A valid row whose stored Info is a negative number was invalid
// before and comes back on. Otherwise the stored Enabled, even Null, is kept: Info -1 gives true,
// Info 0 gives the stored value.
QVariant ReactionValidation::enabledAfterCheck(bool valid, const QVariant &storedInfo, const QVariant &storedEnabled) {
    if (!valid)
        return false;
    bool number = false;
    const double info = storedInfo.toDouble(&number);
    if (number && info < 0)
        return true;
    return storedEnabled;
}
