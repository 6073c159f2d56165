/*
 * Builds the eleven-slot element table from Elements rows and derives a species' formula and
 * molecular weight from its charge and counts. fromElementsRows puts the electron in slot 0 and
 * the first ten usable rows in slots 1..10. molecularFormula and molecularWeight walk those same
 * slots, so a slot without a symbol counts in neither, and derive stores both results on the
 * record. slotOf and placeCounts go the other way, from element symbols to slots.
 */
#include "thermo/ElementSlots.h"

#include "common/state/Globals.h"
#include "common/storage/TrmRecord.h"

#include <cmath>

namespace {

// Columns of an Elements row in stored order.
constexpr int ElementColumn = 1;
// Row values are indexed by these positions: value 1 is the Element text and value 2 the AW.
constexpr int AWColumn = 2;

// Fifteen significant digits, so a count of 2 is written "2" and 0.5 is written "0.5".
QString numberText(double value) { return QString::number(value, 'g', 15); }

} // namespace

bool ElementSlots::isUsable(const QVariant &element, const QVariant &atomicWeight) {
    if (element.isNull() || element.toString().trimmed().isEmpty())
        return false;
    const auto weight = TrmRecord::numeric(atomicWeight);
    return weight && *weight > 0;
}

double ElementSlots::electronMass() {
    // A setting of 0 or below falls back to the default mass.
    return Globals::ElectronMass > 0 ? Globals::ElectronMass : DefaultElectronMass;
}

ElementSlots ElementSlots::fromElementsRows(const QList<QVariantList> &rows) {
    ElementSlots table;
    table.ElemSymbols[0] = QStringLiteral("E");
    table.ElemWeights[0] = electronMass();
    // Row i-1 fills slot i. With fewer than ten rows, the later slots keep "" and 0.
    for (int i = 1; i < SlotCount && i <= rows.size(); ++i) {
        const QVariantList &row = rows.at(i - 1);
        const QVariant element = row.value(ElementColumn);
        const QVariant weight = row.value(AWColumn);
        // A skipped slot keeps "" and 0 and is not counted in ValidElementCount.
        if (!isUsable(element, weight))
            continue;
        table.ElemSymbols[i] = element.toString();
        table.ElemWeights[i] = *TrmRecord::numeric(weight);
        ++table.ValidElementCount;
    }
    return table;
}

QString ElementSlots::molecularFormula(const TrmRecord &record) const {
    QString formula;
    for (int slot = 0; slot < SlotCount; ++slot) {
        // Slot 0 reads the charge Ch, not an element count.
        const auto &count = slot == 0 ? record.Ch : record.elementCount(slot);
        if (!count || *count == 0 || ElemSymbols[slot].isEmpty())
            continue;
        formula += ElemSymbols[slot] + numberText(*count);
    }
    return formula;
}

double ElementSlots::molecularWeight(const TrmRecord &record) const {
    double weight = 0;
    for (int slot = 0; slot < SlotCount; ++slot) {
        const auto &count = slot == 0 ? record.Ch : record.elementCount(slot);
        if (!count || *count == 0 || ElemSymbols[slot].isEmpty())
            continue;
        // Ch is negative for a cation, so its electrons are subtracted. For OH+ the sum is 15.9994
        // + 1.00794 - 0.00054858 = 17.00679142.
        weight += *count * ElemWeights[slot];
    }
    return weight;
}

double ElementSlots::storedMolecularWeight(const TrmRecord &record) const {
    // For example, 17.00679142 is stored as 17.006791.
    return std::round(molecularWeight(record) * 1e6) / 1e6;
}

bool ElementSlots::derive(TrmRecord &record) const {
    const std::optional<QString> formula = molecularFormula(record);
    const std::optional<double> weight = storedMolecularWeight(record);
    // Both results are always present, so a record whose MolFormula or MW is empty always reports
    // a change.
    const bool changed = record.MolFormula != formula || record.MW != weight;
    record.MolFormula = formula;
    record.MW = weight;
    return changed;
}

bool ElementSlots::isCompositionField(const QString &field) {
    if (field.compare(QLatin1String("Ch"), Qt::CaseInsensitive) == 0)
        return true;
    for (int k = 1; k <= 10; ++k)
        if (field.compare(QStringLiteral("N%1").arg(k), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

int ElementSlots::slotOf(const QString &symbol) const {
    if (symbol.isEmpty())
        return -1;
    // The exact pass runs over every slot first, so an exact match wins over a case-only match in
    // an earlier slot. Slot 0 matches "E" whatever ElemSymbols[0] holds.
    for (const Qt::CaseSensitivity sensitivity : {Qt::CaseSensitive, Qt::CaseInsensitive})
        for (int s = 0; s < SlotCount; ++s)
            if ((s == 0 ? QStringLiteral("E") : ElemSymbols[std::size_t(s)]).compare(symbol, sensitivity) == 0)
                return s;
    return -1;
}

bool ElementSlots::placeCounts(TrmRecord &record, const QList<std::pair<QString, double>> &counts) const {
    // The work is done on a copy, so the caller's record stays as it was on every false return.
    TrmRecord placed = record;
    // Every charge and count is cleared first, so a slot missing from counts ends up empty rather
    // than keeping its old value.
    placed.Ch.reset();
    for (int k = 1; k < SlotCount; ++k)
        placed.elementCount(k).reset();
    for (const auto &[symbol, count] : counts) {
        const int slot = slotOf(symbol);
        if (slot < 0) {
            if (count != 0)
                return false;
            continue;
        }
        std::optional<double> &field = slot == 0 ? placed.Ch : placed.elementCount(slot);
        // A slot that is already set means two symbols landed in it, such as "Ar" and "AR" in a
        // table that has only one of them, or the same symbol given twice.
        if (field)
            return false;
        field = count;
    }
    record = placed;
    return true;
}
