#include "reactions/ReactionFilter.h"

#include "common/storage/Connection.h"
#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "common/storage/JetLike.h"
#include "common/widgets/Prompt.h"
#include "common/storage/Transaction.h"
#include "reactions/ReactionFind.h"

#include <functional>

namespace {

// Marks every row of Reactions by marked(rows, row) in one transaction; nothing is written when
// the table has no row.
ReactionFilter::Result markRows(const QString &reactionPath,
                                const std::function<bool(const Recordset &, int)> &marked) {
    Connection connection(reactionPath);
    Recordset rows = connection.query(QStringLiteral("SELECT * FROM [Reactions];"));
    ReactionFilter::Result result;
    result.rowCount = rows.recordCount();
    if (result.rowCount == 0)
        return result;
    Transaction transaction(connection);
    connection.execute(QStringLiteral("UPDATE [Reactions] SET Tmp = 0;"));
    auto mark = connection.prepare(QStringLiteral("UPDATE [Reactions] SET Tmp = 1 WHERE rowid = ?;"));
    for (int row = 0; row < result.rowCount; ++row) {
        if (!marked(rows, row))
            continue;
        mark->run({rows.bookmarkAt(row)});
        ++result.marked;
    }
    mark.reset();
    transaction.commit();
    return result;
}

// The box of the two module filters: their code and the error's description.
void reportModuleError(const QString &code, const std::exception &error) {
    Prompt::msgBox(code + QString::fromUtf8(error.what()), Prompt::OKOnly, Prompt::Exclamation,
                   QStringLiteral("QUORVEL"));
}

bool isAny(const QString &pattern) { return pattern.isEmpty() || pattern == u"*"; }

} // namespace

ReactionFilter::Result ReactionFilter::markByReference(const QString &reactionPath, QString &pattern,
                                                       long matchCase) {
    if (matchCase != 1)
        pattern = pattern.toUpper();
    const QString like = pattern;
    return markRows(reactionPath, [&](const Recordset &rows, int row) {
        return ReactionFind::referenceMatches(rows.valueAt(row, ReactionFields::Reference), like, matchCase);
    });
}

bool ReactionFilter::speciesMarked(const std::array<QVariant, 9> &speciesSlots, const QString &reactantA,
                                   const QString &reactantB, const QString &productA, const QString &productB,
                                   const QString &combine) {
    std::array<bool, 9> taken{};
    // Slots first..first+count-1 are one side (0..2 reactants, 3..8 products).
    const auto met = [&](const QString &pattern, int first, int count) {
        if (isAny(pattern))
            return true;
        for (int i = first; i < first + count; ++i) {
            if (!speciesSlots[i].isNull() && !taken[i] && JetLike::matches(speciesSlots[i].toString(), pattern)) {
                taken[i] = true;
                return true;
            }
        }
        return false;
    };
    const bool a = met(reactantA, 0, 3);
    const bool b = met(reactantB, 0, 3);
    const bool c = met(productA, 3, 6);
    const bool d = met(productB, 3, 6);
    if (combine == u"And")
        return a && b && c && d;
    return (a && b) || (c && d);
}

void ReactionFilter::MarkReactionsBySpecies(const QString &reactionPath, const QString &reactantA,
                                            const QString &reactantB, const QString &productA,
                                            const QString &productB, const QString &combine, bool &failed) {
    failed = false;
    try {
        markRows(reactionPath, [&](const Recordset &rows, int row) {
            std::array<QVariant, 9> speciesSlots;
            for (int i = 0; i < 3; ++i)
                speciesSlots[i] = rows.valueAt(row, ReactionFields::R1 + i);
            for (int i = 0; i < 6; ++i)
                speciesSlots[3 + i] = rows.valueAt(row, ReactionFields::P1 + i);
            return speciesMarked(speciesSlots, reactantA, reactantB, productA, productB, combine);
        });
    } catch (const std::exception &error) {
        reportModuleError(QStringLiteral("Mod2#001. "), error);
        failed = true;
    }
}

bool ReactionFilter::elementsMarked(const QVariant &composition, const std::array<QString, 10> &symbols,
                                    const std::array<long, 11> &checks) {
    if (composition.isNull())
        return false;
    const QString text = composition.toString();
    const qsizetype equals = text.indexOf(u'=');
    if (equals < 0)
        return false;
    const QString reactants = JetLike::trimBlanks(text.left(equals)) + QStringLiteral(" + ");
    for (int i = 0; i < 10; ++i) {
        // The digit after the symbol keeps C from matching the start of Cl.
        if (!symbols[i].isEmpty() && checks[i] == 0 &&
            JetLike::matches(reactants, "*" + symbols[i] + "#*"))
            return false;
    }
    return true;
}

void ReactionFilter::MarkReactionsByElements(const QString &reactionPath, const std::array<long, 11> &checks,
                                             bool &failed) {
    failed = false;
    try {
        std::array<QString, 10> symbols;
        {
            Connection thermo(Globals::ThermoPath);
            Recordset elements = thermo.query(QStringLiteral("SELECT * FROM [Elements]"));
            const int field = elements.fieldIndex(QStringLiteral("Element"));
            if (field < 0)
                throw QuorvelError(QStringLiteral("Item cannot be found in the collection corresponding to the "
                                                  "requested name or ordinal."));
            for (int i = 0; i < 10 && i < elements.recordCount(); ++i) {
                const QVariant symbol = elements.valueAt(i, field);
                if (!symbol.isNull())
                    symbols[i] = symbol.toString();
            }
        }
        markRows(reactionPath, [&](const Recordset &rows, int row) {
            return elementsMarked(rows.valueAt(row, ReactionFields::Composition), symbols, checks);
        });
    } catch (const std::exception &error) {
        reportModuleError(QStringLiteral("Mod2#001-1 "), error);
        failed = true;
    }
}
