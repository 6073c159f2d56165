/*
 * Gathers species names from the rows of a reaction view. collect resets the struct, runs the
 * query and hands each row to addRow, which counts rows whose Info is numerically 0 and appends
 * names not yet listed. finish then builds the combined list, so all stays empty until it runs;
 * choice gives the window a pointer to one list.
 */
#include "reactions/ReactionSpeciesList.h"

#include "common/storage/Connection.h"
#include "common/storage/Recordset.h"
#include "common/storage/TrmRecord.h"

namespace {

// addRow reads values by these positions, so each row must carry Reactions' fields in their stored
// order.
constexpr int SlotField = 4;   // R1..R3, P1..P6: 4..12
constexpr int ThirdField = 29; // S1 .. S10: 29, 31, .., 47
constexpr int InfoField = 52;

bool isEmpty(const QVariant &value) {
    return !value.isValid() || value.isNull() || value.toString().isEmpty();
}

void appendNew(QStringList &list, const QString &name) {
    if (!list.contains(name, Qt::CaseSensitive))
        list.append(name);
}

} // namespace

void ReactionSpeciesLists::addRow(const QVariantList &values) {
    // A missing or non-numeric Info counts as not 0, so an invalid row (Info -1) is neither
    // counted nor listed.
    const std::optional<double> info = TrmRecord::numeric(values.value(InfoField));
    if (!info || *info != 0)
        return;
    ++validReactions;
    bool thirdBodyRow = false;
    for (int i = 0; i < 9; ++i) {
        const QVariant slot = values.value(SlotField + i);
        if (isEmpty(slot))
            continue;
        QString name = slot.toString();
        const QString upper = name.toUpper();
        // The test is case-insensitive, so "m" also marks the row; these names go into no list.
        if (upper == QLatin1String("M") || upper == QLatin1String("M$")) {
            thirdBodyRow = true;
            continue;
        }
        // A collider "AR$" is listed as "AR", so "AR$" and "AR" share one entry.
        if (name.endsWith(QLatin1Char('$')))
            name.chop(1);
        appendNew(reactantsAndProducts, name);
    }
    if (!thirdBodyRow)
        return;
    // Reads fields 29, 31, .., 47; third-body names keep any "$".
    for (int i = 0; i < 10; ++i) {
        const QVariant body = values.value(ThirdField + 2 * i);
        if (!isEmpty(body))
            appendNew(thirdBodies, body.toString());
    }
}

void ReactionSpeciesLists::finish() {
    all = reactantsAndProducts;
    for (const QString &name : std::as_const(thirdBodies))
        appendNew(all, name);
}

const QStringList *ReactionSpeciesLists::choice(int index) const {
    switch (index) {
    case 0:
        return &all;
    case 1:
        return &reactantsAndProducts;
    case 2:
        return &thirdBodies;
    default:
        return nullptr;
    }
}

void ReactionSpeciesLists::collect(const QString &path, const QString &viewTail) {
    *this = ReactionSpeciesLists();
    Connection db(path);
    const Recordset rows = db.query(QStringLiteral("SELECT ") + viewTail);
    for (int r = 0; r < rows.recordCount(); ++r) {
        QVariantList values;
        for (int f = 0; f < rows.fieldCount(); ++f)
            values.append(rows.valueAt(r, f));
        addRow(values);
    }
    finish();
}

QString speciesCountLine(qsizetype count, long validReactions) {
    return QString::number(count) + QStringLiteral(" Species in ") + QString::number(validReactions) +
           QStringLiteral(" Reactions");
}
