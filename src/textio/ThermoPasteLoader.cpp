#include "textio/ThermoPasteLoader.h"

#include "common/storage/Connection.h"
#include "common/state/ErrorTrap.h"
#include "common/storage/Recordset.h"
#include "common/storage/Transaction.h"
#include "thermo/SpeciesScan.h"
#include "thermo/ThermoDatabase.h"

int ThermoPasteLoader::insert(const Target &target, const std::vector<TrmRecord> &species,
                              const PasteFeedback &feedback, bool largeText) {
    const int count = int(species.size());
    if (count == 0)
        return 0;
    // Whatever the text or a copy from another database said, a species takes the formula and
    // weight this database's element table gives it.
    const ElementSlots elementSlots = ThermoDatabase(target.thermoPath).readElements().elementSlots;
    Connection db(target.thermoPath);
    Transaction transaction(db);
    std::vector<QVariantList> newRows;
    newRows.reserve(species.size());
    for (TrmRecord record : species) {
        elementSlots.derive(record);
        newRows.push_back(record.toValues());
    }
    const Recordset out =
        PasteRewrite::rewrite(db, QStringLiteral("Trm"), target, std::move(newRows), 2, feedback, largeText,
                              QStringLiteral("Preparing thermodynamic data..."));

    // The validation of the whole table, written in the same transaction as the rows, from the
    // values as they were stored.
    std::vector<TrmRecord> stored;
    stored.reserve(out.recordCount());
    for (int r = 0; r < out.recordCount(); ++r) {
        QVariantList values;
        values.reserve(out.fieldCount());
        for (int f = 0; f < out.fieldCount(); ++f)
            values.append(out.valueAt(r, f));
        stored.push_back(TrmRecord::fromValues(values));
    }
    const std::vector<SpeciesScan::Row> results = SpeciesScan::scan(stored);
    {
        auto update = db.prepare(QStringLiteral("UPDATE [Trm] SET Info = ?, Pol = ? WHERE rowid = ?"));
        for (int r = 0; r < int(stored.size()); ++r)
            if (stored[r].Info != results[r].Info || stored[r].Pol != results[r].Pol)
                update->run({results[r].Info, results[r].Pol, out.bookmarkAt(r)});
    }
    transaction.commit();
    return count;
}

int ThermoPasteLoader::undoPaste(const QString &thermoPath) {
    Connection db(thermoPath);
    Transaction transaction(db);
    const int deleted = db.execute(QStringLiteral("DELETE FROM [Trm] WHERE UPaste = 1"));
    transaction.commit();
    return deleted;
}
