#include "reactions/MechanismSelection.h"

#include "common/storage/Connection.h"
#include "common/storage/Recordset.h"
#include "common/storage/Transaction.h"
#include "common/storage/TrmRecord.h"

#include <QSet>

namespace {

// The condition of the view's query (the text between "WHERE" and "ORDER"), empty for a view of
// all rows. The query is the window's own text, never the user's.
QString viewCondition(const QString &viewTail) {
    QString tail = viewTail.toUpper();
    const qsizetype order = tail.indexOf(QLatin1String("ORDER"));
    if (order > 0)
        tail.truncate(order);
    const qsizetype where = tail.indexOf(QLatin1String("WHERE"));
    if (where <= 0)
        return {};
    QString condition = tail.mid(where + 5).trimmed();
    if (condition.endsWith(QLatin1Char(';')))
        condition.chop(1);
    return condition.trimmed();
}

QString text(const QVariant &value) { return value.isNull() ? QString() : value.toString(); }

} // namespace

QStringList MechanismSelection::speciesNames(const Recordset &rows) {
    QStringList names;
    QSet<QString> seen;
    const auto add = [&](QString name) {
        if (name.endsWith(QLatin1Char('$')))
            name.chop(1);
        if (!seen.contains(name)) {
            seen.insert(name);
            names.append(name);
        }
    };
    static const char *const slotNames[] = {"R1", "R2", "R3", "P1", "P2", "P3", "P4", "P5", "P6"};
    int slotFields[9];
    for (int k = 0; k < 9; ++k)
        slotFields[k] = rows.fieldIndex(QLatin1String(slotNames[k]));
    int thirdBodyFields[10];
    for (int k = 0; k < 10; ++k)
        thirdBodyFields[k] = rows.fieldIndex(QStringLiteral("S%1").arg(k + 1));
    for (int r = 0; r < rows.recordCount(); ++r) {
        bool thirdBody = false;
        for (int field : slotFields) {
            const QString name = text(rows.valueAt(r, field));
            if (name.isEmpty())
                continue;
            const QString upper = name.toUpper();
            if (upper == QLatin1String("M") || upper == QLatin1String("M$")) {
                thirdBody = true;
                continue;
            }
            add(name);
        }
        if (!thirdBody)
            continue;
        for (int field : thirdBodyFields) {
            const QString name = text(rows.valueAt(r, field));
            if (!name.isEmpty())
                add(name);
        }
    }
    return names;
}

void MechanismSelection::select(const QString &reactionPath, const QString &viewTail,
                                const QString &thermoPath) {
    QStringList names;
    {
        Connection reactions(reactionPath);
        Transaction transaction(reactions);
        reactions.execute(QStringLiteral("UPDATE [Reactions] SET Red = 0;"));
        const QString condition = viewCondition(viewTail);
        reactions.execute(condition.isEmpty()
                              ? QStringLiteral("UPDATE [Reactions] SET Red = 1 WHERE Info = 0;")
                              : QStringLiteral("UPDATE [Reactions] SET Red = 1 WHERE (") + condition +
                                    QStringLiteral(") AND Info = 0;"));
        transaction.commit();
        names = speciesNames(reactions.query(QStringLiteral("SELECT * FROM [Reactions] WHERE Red = 1;")));
    }

    Connection thermo(thermoPath);
    Transaction transaction(thermo);
    const Recordset species = thermo.query(QStringLiteral("SELECT * FROM [Trm] ORDER BY Species;"));
    thermo.execute(QStringLiteral("UPDATE [Trm] SET TDB = 0;"));
    QSet<QString> wanted(names.cbegin(), names.cend());
    const int nameField = species.fieldIndex(QStringLiteral("Species"));
    const int infoField = species.fieldIndex(QStringLiteral("Info"));
    for (int r = 0; r < species.recordCount() && !wanted.isEmpty(); ++r) {
        const std::optional<double> info = TrmRecord::numeric(species.valueAt(r, infoField));
        if (!info || *info < 0)
            continue;
        if (wanted.remove(text(species.valueAt(r, nameField))))
            thermo.execute(QStringLiteral("UPDATE [Trm] SET TDB = 1 WHERE rowid = ?;"),
                           {species.bookmarkAt(r)});
    }
    transaction.commit();
}
