#include "thermo/ElementTableEdit.h"

#include "common/storage/Connection.h"
#include "common/state/ErrorTrap.h"
#include "common/text/Masks.h"
#include "common/text/QuotedText.h"
#include "common/storage/Tables.h"
#include "common/storage/Transaction.h"
#include "common/storage/TrmRecord.h"
#include "thermo/ElementSlots.h"
#include "thermo/SpeciesScan.h"

#include <vector>

namespace {

std::function<void(ElementTableEdit::Step)> &stepHook() {
    static std::function<void(ElementTableEdit::Step)> hook;
    return hook;
}

void reached(ElementTableEdit::Step step) {
    if (stepHook())
        stepHook()(step);
}

const QString WeightMask = QStringLiteral("0.#####");

// The slot a stored Elements row fills.
ElementTableEdit::Slot slotOfRow(const QVariant &element, const QVariant &weight) {
    if (!ElementSlots::isUsable(element, weight))
        return {};
    return {element.toString().trimmed(), *TrmRecord::numeric(weight)};
}

QuorvelError tooFewRows(const QString &path, int rows) {
    return QuorvelError(
        QStringLiteral("The element table of the THERMO database '%1' has %2 rows instead of %3.")
            .arg(path)
            .arg(rows)
            .arg(ElementTableEdit::SlotCount));
}

bool isAsciiLetter(QChar c) {
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

// The message for a symbol that cannot name an element, or an empty text.
QString symbolFault(const QString &symbol) {
    if (symbol.size() > 2)
        return "The name '" + symbol + "' is too long. For the element name you can use only 2 characters.";
    if (!symbol.isEmpty() && (symbol.front().isDigit() || symbol.back().isDigit()))
        return "The name '" + symbol +
               "' contains a number. For the element name you can use only characters.";
    for (QChar c : symbol)
        if (!isAsciiLetter(c))
            return "The name '" + symbol +
                   "' contains a character that is not a letter. For the element name you can use only "
                   "letters.";
    // The thermo text reader takes E and e for the electron, so such an element would never be counted.
    if (symbol.compare(QLatin1String("E"), Qt::CaseInsensitive) == 0)
        return "The name '" + symbol +
               "' stands for the electron, whose count is the charge of a species. Choose another name.";
    return QString();
}

} // namespace

const std::array<ElementTableEdit::Element, 109> &ElementTableEdit::PeriodTb() {
    static constexpr std::array<Element, 109> table = {{
        {"H", 1.00794},    {"He", 4.0026},    {"Li", 6.941},     {"Be", 9.012},     {"B", 10.811},
        {"C", 12.0107},    {"N", 14.00674},   {"O", 15.9994},    {"F", 18.998},     {"Ne", 20.1797},
        {"Na", 22.98977},  {"Mg", 24.305},    {"AL", 26.9815},   {"Si", 28.0855},   {"P", 30.974},
        {"S", 32.066},     {"Cl", 35.4527},   {"Ar", 39.948},    {"K", 39.0983},    {"Ca", 40.078},
        {"Sc", 44.95591},  {"Ti", 47.8672},   {"V", 50.94152},   {"Cr", 51.99612},  {"Mn", 54.93805},
        {"Fe", 55.84572},  {"Co", 58.9332},   {"Ni", 58.69342},  {"Cu", 63.5462},   {"Zn", 65.392},
        {"Ga", 69.7232},   {"Ge", 72.612},    {"As", 74.9216},   {"Se", 78.962},    {"Br", 79.9042},
        {"Kr", 83.802},    {"Rb", 85.46782},  {"Sr", 87.622},    {"Y", 88.90585},   {"Zr", 91.2242},
        {"Nb", 92.90638},  {"Mo", 95.942},    {"Tc", 98},        {"Ru", 101.072},   {"Rh", 102.9055},
        {"Pd", 106.422},   {"Ag", 107.86822}, {"Cd", 112.4112},  {"In", 114.8182},  {"Sn", 118.7102},
        {"Sb", 121.7602},  {"Te", 127.602},   {"I", 126.90447},  {"Xe", 131.292},   {"Cs", 132.90546},
        {"Ba", 137.3272},  {"La", 138.90552}, {"Ce", 140.1162},  {"Pr", 140.90765}, {"Nd", 144.242},
        {"Pm", 145},       {"Sm", 150.362},   {"Eu", 151.9642},  {"Gd", 157.252},   {"Tb", 158.92534},
        {"Dy", 162.502},   {"Ho", 164.93033}, {"Er", 167.262},   {"Tm", 168.93422}, {"Yb", 173.042},
        {"Lu", 174.9672},  {"Hf", 178.492},   {"Ta", 180.94792}, {"W", 183.842},    {"Re", 186.2072},
        {"Os", 190.232},   {"Ir", 192.2172},  {"Pt", 195.0782},  {"Au", 196.96655}, {"Hg", 200.592},
        {"Tl", 204.38332}, {"Pb", 207.22},    {"Bi", 208.98038}, {"Po", 209},       {"At", 210},
        {"Rn", 222},       {"Fr", 223},       {"Ra", 226},       {"Ac", 227},       {"Th", 232.03812},
        {"Pa", 231.03589}, {"U", 238.02892},  {"Np", 237},       {"Pu", 244},       {"Am", 243},
        {"Cm", 247},       {"Bk", 247},       {"Cf", 251},       {"Es", 252},       {"Fm", 257},
        {"Md", 258},       {"No", 259},       {"Lr", 262},       {"Rf", 261},       {"Db", 262},
        {"Sg", 263},       {"Bh", 262},       {"Hs", 265},       {"Mt", 266},
    }};
    return table;
}

double ElementTableEdit::AtomWeight(const QString &symbol) {
    for (const Element &element : PeriodTb())
        if (symbol.compare(QLatin1String(element.symbol), Qt::CaseInsensitive) == 0)
            return element.weight;
    return 0;
}

double ElementTableEdit::typedSymbolWeight(const QString &text) {
    if (text.trimmed().isEmpty())
        return 0;
    return Masks::toDouble(weightText(AtomWeight(text)));
}

QString ElementTableEdit::weightText(double weight) {
    // The mask keeps a point that no decimal follows ("98."); the grid shows whole weights without it.
    QString text = Masks::format(weight, WeightMask);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

ElementTableEdit::Slot ElementTableEdit::slotFromCells(const QString &symbolText, const QString &weightText) {
    Slot slot;
    slot.symbol = symbolText.trimmed();
    bool ok = false;
    const double weight = Masks::toDouble(weightText.trimmed(), &ok);
    slot.weight = ok ? weight : 0;
    return slot;
}

ElementTableEdit::Table ElementTableEdit::read(const QString &thermoPath, QStringList *unread) {
    Connection db(thermoPath);
    const Recordset rs = db.query(QStringLiteral("SELECT * FROM [Elements]"));
    if (rs.recordCount() < SlotCount)
        throw tooFewRows(thermoPath, rs.recordCount());
    const int element = rs.fieldIndex(QStringLiteral("Element"));
    const int weight = rs.fieldIndex(QStringLiteral("AW"));
    Table table;
    for (int i = 0; i < SlotCount; ++i) {
        const QVariant symbol = rs.valueAt(i, element);
        const QVariant stored = rs.valueAt(i, weight);
        table[i] = slotOfRow(symbol, stored);
        // A named element whose weight is missing or not above 0 fills no slot: the user is told,
        // as OK would otherwise remove it, and the species that contain it, without a word.
        const QString name = symbol.isNull() ? QString() : symbol.toString().trimmed();
        if (unread && !table[i].filled() && !name.isEmpty()) {
            const QString weightText = stored.isNull() ? QString() : stored.toString().trimmed();
            const QString given = weightText.isEmpty()
                                      ? QStringLiteral("with no weight")
                                      : QStringLiteral("with the weight '%1', not above 0")
                                            .arg(QuotedText::clipped(weightText));
            *unread << QStringLiteral("Row %1 of the element table names the element '%2' %3: the slot shows "
                                      "empty, and OK removes the element and the species that contain it.")
                           .arg(i + 1)
                           .arg(QuotedText::clipped(name), given);
        }
    }
    return table;
}

ElementTableEdit::Refusal ElementTableEdit::check(const Table &edited) {
    for (int i = 0; i < SlotCount; ++i) {
        const Slot &slot = edited[i];
        QString message = symbolFault(slot.symbol);
        if (message.isEmpty() && !slot.symbol.isEmpty() && !(slot.weight > 0))
            message = "Enter a positive number for atomic weight of the element '" + slot.symbol + "'.";
        if (!message.isEmpty())
            return {i + 1, message};
    }
    for (int i = 0; i < SlotCount; ++i)
        for (int j = 0; j < SlotCount; ++j)
            if (j != i && edited[i].filled() && edited[j].filled() && edited[i].symbol == edited[j].symbol)
                return {i + 1,
                        "The element name '" + edited[i].symbol + "' has a duplicate. Change the name."};
    return {};
}

QStringList ElementTableEdit::removedElements(const Table &loaded, const Table &edited) {
    QStringList removed;
    for (const Slot &old : loaded) {
        if (!old.filled())
            continue;
        const bool kept = std::any_of(edited.begin(), edited.end(), [&old](const Slot &slot) {
            return slot.filled() && slot.symbol == old.symbol;
        });
        if (!kept)
            removed.append(old.symbol);
    }
    return removed;
}

QString ElementTableEdit::removalQuestion(const QStringList &removed) {
    const QString list = removed.join(QStringLiteral(", "));
    if (!list.contains(QLatin1Char(' ')))
        return "Are you sure you want to remove element '" + list +
               "' and all species from the THERMO table, containing this element?";
    return "Are you sure you want to remove elements '" + list +
           "' and all species from the THERMO table, containing these elements?";
}

ElementTableEdit::Table ElementTableEdit::packed(const Table &edited) {
    Table table;
    int next = 0;
    for (const Slot &slot : edited)
        if (slot.filled())
            table[next++] = slot;
    return table;
}

ElementTableEdit::Result ElementTableEdit::write(const QString &thermoPath, const Table &edited) {
    const Refusal refusal = check(edited);
    if (refusal.slot > 0)
        throw QuorvelError(refusal.message);
    const Table target = packed(edited);

    Connection db(thermoPath);
    Transaction transaction(db);

    Table stored;
    std::array<QString, SlotCount> storedSymbolText;
    std::vector<qint64> elementRows;
    {
        auto rows = db.prepare(QStringLiteral("SELECT rowid, Element, AW FROM [Elements] ORDER BY rowid"));
        rows->bind({});
        while (int(elementRows.size()) < SlotCount && rows->step()) {
            stored[elementRows.size()] = slotOfRow(rows->value(1), rows->value(2));
            storedSymbolText[elementRows.size()] = rows->value(1).toString();
            elementRows.push_back(rows->value(0).toLongLong());
        }
    }
    if (int(elementRows.size()) < SlotCount)
        throw tooFewRows(thermoPath, int(elementRows.size()));

    // source[k]: the stored slot whose count column becomes new slot k. An element that stays
    // takes its column along; the columns of the other stored slots fill the remaining new slots
    // in order, so the counts of a kept species are only ever moved, never made up.
    std::array<int, SlotCount> source;
    source.fill(-1);
    std::array<bool, SlotCount> carried{};
    for (int k = 0; k < SlotCount; ++k) {
        if (!target[k].filled())
            continue;
        for (int i = 0; i < SlotCount; ++i) {
            if (!carried[i] && stored[i].filled() && stored[i].symbol == target[k].symbol) {
                source[k] = i;
                carried[i] = true;
                break;
            }
        }
    }
    std::array<bool, SlotCount> used = carried;
    for (int k = 0, next = 0; k < SlotCount; ++k) {
        if (source[k] >= 0)
            continue;
        while (used[next])
            ++next;
        source[k] = next;
        used[next] = true;
    }

    // An element whose weight or slot changes changes what a species that counts it derives from
    // the table: its weight, and the order of its formula. (A symbol stored with blanks around it
    // is written without them, which the formula shows too.)
    std::array<bool, SlotCount> touched{};
    QList<QVariantList> targetRows;
    for (int k = 0; k < SlotCount; ++k) {
        const int i = source[k];
        touched[k] = target[k].filled() && (i != k || stored[i].weight != target[k].weight ||
                                            storedSymbolText[i] != target[k].symbol);
        targetRows.append({k + 1, target[k].symbol, target[k].weight, QVariant()});
    }
    const ElementSlots targetSlots = ElementSlots::fromElementsRows(targetRows);

    for (int i = 0; i < SlotCount; ++i) {
        db.execute(QStringLiteral("UPDATE [Elements] SET Num = ?, Element = ?, AW = ? WHERE rowid = ?"),
                   {i + 1, target[i].symbol.isEmpty() ? QStringLiteral("") : target[i].symbol,
                    target[i].weight, elementRows[i]});
    }
    reached(Step::ElementsWritten);

    // Every species as stored, in the table's column order.
    const int firstCount = int(Tables::TrmColumns.indexOf(QStringLiteral("N1")));
    const int infoField = int(Tables::TrmColumns.indexOf(QStringLiteral("Info")));
    const int formulaField = int(Tables::TrmColumns.indexOf(QStringLiteral("MolFormula")));
    const int weightField = int(Tables::TrmColumns.indexOf(QStringLiteral("MW")));
    const int polField = int(Tables::TrmColumns.indexOf(QStringLiteral("Pol")));
    struct Stored {
        qint64 rowid;
        QVariantList values;
    };
    std::vector<Stored> kept;
    std::vector<qint64> removed;
    {
        auto rows = db.prepare(QStringLiteral("SELECT rowid, * FROM [Trm] ORDER BY rowid"));
        rows->bind({});
        std::vector<int> field(rows->columnCount(), -1);
        for (int c = 1; c < rows->columnCount(); ++c)
            for (int f = 0; f < Tables::TrmColumns.size(); ++f)
                if (Tables::TrmColumns.at(f).compare(rows->columnName(c), Qt::CaseInsensitive) == 0)
                    field[c] = f;
        while (rows->step()) {
            QVariantList values(TrmRecord::FieldCount);
            for (int c = 1; c < rows->columnCount(); ++c)
                if (field[c] >= 0)
                    values[field[c]] = rows->value(c);
            bool countsAnElementThatGoes = false;
            for (int i = 0; i < SlotCount; ++i) {
                const auto count = TrmRecord::numeric(values[firstCount + i]);
                if (!carried[i] && count && *count != 0)
                    countsAnElementThatGoes = true;
            }
            if (countsAnElementThatGoes)
                removed.push_back(rows->value(0).toLongLong());
            else
                kept.push_back({rows->value(0).toLongLong(), values});
        }
    }

    // The counts in their new slots, the formula and weight of the species that count an element
    // whose weight or slot changed, and the validation of the species that remain.
    std::vector<QVariantList> moved;
    std::vector<TrmRecord> records;
    std::vector<bool> derivedChanged;
    moved.reserve(kept.size());
    records.reserve(kept.size());
    int changedSpecies = 0;
    for (const Stored &row : kept) {
        QVariantList values = row.values;
        for (int k = 0; k < SlotCount; ++k)
            values[firstCount + k] = row.values[firstCount + source[k]];
        TrmRecord record = TrmRecord::fromValues(values);
        bool countsATouchedElement = false;
        for (int k = 0; k < SlotCount; ++k) {
            const auto &count = record.elementCount(k + 1);
            if (touched[k] && count && *count != 0)
                countsATouchedElement = true;
        }
        bool changed = false;
        if (countsATouchedElement) {
            const QString formula = targetSlots.molecularFormula(record);
            const double weight = targetSlots.storedMolecularWeight(record);
            if (record.MolFormula != std::optional<QString>(formula) ||
                record.MW != std::optional<double>(weight)) {
                record.MolFormula = formula;
                record.MW = weight;
                values[formulaField] = formula;
                values[weightField] = weight;
                changed = true;
                ++changedSpecies;
            }
        }
        derivedChanged.push_back(changed);
        records.push_back(std::move(record));
        moved.push_back(std::move(values));
    }
    const std::vector<SpeciesScan::Row> validation = SpeciesScan::scan(records);

    {
        auto remove = db.prepare(QStringLiteral("DELETE FROM [Trm] WHERE rowid = ?"));
        for (qint64 rowid : removed)
            remove->run({rowid});
        auto update = db.prepare(
            QStringLiteral("UPDATE [Trm] SET N1 = ?, N2 = ?, N3 = ?, N4 = ?, N5 = ?, N6 = ?, N7 = ?, N8 = ?, "
                           "N9 = ?, N10 = ?, MolFormula = ?, MW = ?, Info = ?, Pol = ? WHERE rowid = ?"));
        for (std::size_t r = 0; r < kept.size(); ++r) {
            QVariantList &values = moved[r];
            const TrmRecord &record = records[r];
            const bool countsMoved =
                values.mid(firstCount, SlotCount) != kept[r].values.mid(firstCount, SlotCount);
            const bool validationChanged =
                record.Info != validation[r].Info || record.Pol != validation[r].Pol;
            if (!countsMoved && !validationChanged && !derivedChanged[r])
                continue;
            if (validationChanged) {
                values[infoField] = validation[r].Info;
                values[polField] = validation[r].Pol;
            }
            QVariantList params = values.mid(firstCount, SlotCount);
            params << values[formulaField] << values[weightField] << values[infoField] << values[polField]
                   << kept[r].rowid;
            update->run(params);
        }
    }
    reached(Step::SpeciesWritten);
    transaction.commit();
    return {int(kept.size()), int(removed.size()), changedSpecies};
}

QString ElementTableEdit::resultMessage(const Result &result) {
    QStringList lines;
    if (result.changedSpecies == 1)
        lines << QStringLiteral("The molecular weight and formula of 1 species were recomputed from the new "
                                "element table.");
    else if (result.changedSpecies > 1)
        lines << QStringLiteral("The molecular weights and formulas of %1 species were recomputed from the new "
                                "element table.")
                     .arg(result.changedSpecies);
    if (result.removedSpecies == 1)
        lines << QStringLiteral("1 species containing a removed element was removed.");
    else if (result.removedSpecies > 1)
        lines << QStringLiteral("%1 species containing a removed element were removed.").arg(result.removedSpecies);
    return lines.join(QStringLiteral("\r\n"));
}

void ElementTableEdit::setStepHook(std::function<void(Step)> hook) { stepHook() = std::move(hook); }
