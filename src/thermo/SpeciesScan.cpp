#include "thermo/SpeciesScan.h"

#include "common/storage/TrmRecord.h"

#include <QHash>

namespace {

bool hasName(const TrmRecord &record) { return record.Species && !record.Species->isEmpty(); }

} // namespace

bool SpeciesScan::hasNoPolynomialData(const TrmRecord &record) {
    for (int k = 1; k <= 14; ++k) {
        const auto &a = record.coefficient(k);
        if (a && *a != 0)
            return false;
    }
    return true;
}

std::vector<SpeciesScan::Row> SpeciesScan::scan(const std::vector<TrmRecord> &records) {
    // Counting names in a hash finds every namesake, also where a letter-case neighbour of a
    // sorted list would stand between two equal names.
    QHash<QString, int> nameCounts;
    nameCounts.reserve(qsizetype(records.size()));
    for (const TrmRecord &record : records) {
        if (hasName(record))
            ++nameCounts[*record.Species];
    }

    std::vector<Row> rows(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const TrmRecord &record = records[i];
        Row &row = rows[i];
        Module1::ThermoValidation validation = Module1::ValidateThermoRecord(record, false);
        row.code = validation.code;
        row.message = std::move(validation.message);
        row.severity = validation.severity;
        row.duplicate = hasName(record) && nameCounts.value(*record.Species) > 1;
        row.Info = (row.duplicate ? -5 : 0) + row.severity;
        row.Pol = row.Info >= 0 && hasNoPolynomialData(record) ? -1 : 0;
    }
    return rows;
}

Module1::ThermoValidation SpeciesScan::checkRow(const TrmRecord &record, int namesakeCount) {
    if (namesakeCount >= 2) {
        Module1::ThermoValidation duplicate;
        duplicate.code = Module1::CodeDuplicate;
        duplicate.severity = Module1::severityOfCode(Module1::CodeDuplicate);
        return duplicate;
    }
    return Module1::ValidateThermoRecord(record, true);
}
