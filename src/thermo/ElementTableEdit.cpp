/*
 * Reads, checks and rewrites the element table of a THERMO database, and carries the species along
 * with the change. read turns the stored Elements rows into slots and reports named elements that
 * fill none, and check refuses bad symbols, weights and duplicates. matchSlots decides which
 * stored slot each new slot takes its counts from. removedElements, speciesThatGo and
 * removalQuestion use that match to tell the user what OK removes, and write applies the same
 * match. Inside one transaction, write rewrites the Elements rows, deletes species that count an
 * element that goes, moves the counts of the rest, re-derives formula and weight where an element
 * changed, and refreshes validation. Before the commit it calls the hook set by setStepHook at
 * ElementsWritten and SpeciesWritten.
 */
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

// The hook is a function-local static, so it exists on first use. It starts empty, so reached does
// nothing until setStepHook installs a function.
std::function<void(ElementTableEdit::Step)> &stepHook() {
    static std::function<void(ElementTableEdit::Step)> hook;
    return hook;
}

void reached(ElementTableEdit::Step step) {
    if (stepHook())
        stepHook()(step);
}

// Shows at most five decimals.
const QString WeightMask = QStringLiteral("0.#####");

// The slot a stored Elements row fills.
ElementTableEdit::Slot slotOfRow(const QVariant &element, const QVariant &weight) {
    // An unusable row gives a default Slot.
    if (!ElementSlots::isUsable(element, weight))
        return {};
    // The symbol is trimmed here, unlike ElementSlots::fromElementsRows, which keeps the row's
    // text as stored.
    return {element.toString().trimmed(), *TrmRecord::numeric(weight)};
}

QuorvelError tooFewRows(const QString &path, int rows) {
    return QuorvelError(
        QStringLiteral("The element table of the THERMO database '%1' has %2 rows instead of %3.")
            .arg(path)
            .arg(rows)
            .arg(ElementTableEdit::SlotCount));
}

// Only ASCII letters pass; letters from other alphabets are refused.
bool isAsciiLetter(QChar c) {
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

// The message for a symbol that cannot name an element, or an empty text.
QString symbolFault(const QString &symbol) {
    // The checks run in order: length, a digit at either end, any other non-letter, then the
    // electron. An empty symbol passes every check and returns "".
    if (symbol.size() > 2)
        return "The name '" + symbol + "' is too long. For the element name you can use only 2 characters.";
    // A digit in the middle, as in "A1b", is caught by the letter loop instead, with its message.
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

// Which stored slot's element each slot of a new table is: source[k] is the stored slot whose
// count column becomes new slot k, carried[i] whether stored slot i's element stays. An element
// stays when the new table holds its symbol; a symbol in other letters is the same element
// (CHEMKIN reads symbols without case), matched only after every symbol written alike has
// found its own. The columns of the stored slots that no element carries fill the remaining new
// slots in order, so the counts of a kept species are only ever moved, never made up.
struct SlotMatch {
    std::array<int, ElementTableEdit::SlotCount> source;
    std::array<bool, ElementTableEdit::SlotCount> carried{};
};

// There are two passes: the case-sensitive pass pairs every exact match before any case-only
// match. With stored "AR" in slot 3 and "Ar" in slot 5 and a target "Ar", the target takes slot 5,
// and "AR" goes.
SlotMatch matchSlots(const ElementTableEdit::Table &stored, const ElementTableEdit::Table &target) {
    constexpr int SlotCount = ElementTableEdit::SlotCount;
    SlotMatch match;
    match.source.fill(-1);
    for (const Qt::CaseSensitivity sensitivity : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
        for (int k = 0; k < SlotCount; ++k) {
            // Target slots already matched in the exact pass are not matched again.
            if (!target[k].filled() || match.source[k] >= 0)
                continue;
            for (int i = 0; i < SlotCount; ++i) {
                if (!match.carried[i] && stored[i].filled() &&
                    stored[i].symbol.compare(target[k].symbol, sensitivity) == 0) {
                    match.source[k] = i;
                    match.carried[i] = true;
                    break;
                }
            }
        }
    }
    // Unmatched target slots, whether empty or holding a new element, take the uncarried stored
    // slots in ascending order. With stored H, O, N and target O, H, C, the source is 1, 0, 2: C
    // takes N's column, and species that count N go.
    std::array<bool, SlotCount> used = match.carried;
    for (int k = 0, next = 0; k < SlotCount; ++k) {
        if (match.source[k] >= 0)
            continue;
        // This loop ends because stored and target have the same number of slots, so source
        // becomes a permutation.
        while (used[next])
            ++next;
        match.source[k] = next;
        used[next] = true;
    }
    return match;
}

// A species goes when it counts (a number other than 0) in a slot whose element does not stay,
// also a slot that held no element. counts: N1..N10 as stored.
bool countsAnElementThatGoes(const QVariantList &counts, const SlotMatch &match) {
    // counts[i] is stored slot i. A value beyond the list is a null QVariant and counts as no
    // count.
    for (int i = 0; i < ElementTableEdit::SlotCount; ++i) {
        const auto count = TrmRecord::numeric(counts.value(i));
        if (!match.carried[i] && count && *count != 0)
            return true;
    }
    return false;
}

// The Elements rows in stored order as slots, with the symbols as stored and the rows' ids.
struct StoredElements {
    ElementTableEdit::Table table;
    std::array<QString, ElementTableEdit::SlotCount> symbolText;
    std::vector<qint64> rowids;
};

StoredElements readStoredElements(Connection &db, const QString &thermoPath) {
    StoredElements stored;
    // The rows are read by rowid, and only the first SlotCount are kept. symbolText keeps the raw
    // stored text so that write can see a symbol stored with blanks or in other letters.
    auto rows = db.prepare(QStringLiteral("SELECT rowid, Element, AW FROM [Elements] ORDER BY rowid"));
    rows->bind({});
    while (int(stored.rowids.size()) < ElementTableEdit::SlotCount && rows->step()) {
        const std::size_t i = stored.rowids.size();
        stored.table[i] = slotOfRow(rows->value(1), rows->value(2));
        stored.symbolText[i] = rows->value(1).toString();
        stored.rowids.push_back(rows->value(0).toLongLong());
    }
    if (int(stored.rowids.size()) < ElementTableEdit::SlotCount)
        throw tooFewRows(thermoPath, int(stored.rowids.size()));
    return stored;
}

// Names of species as a message shows them: as many as it can hold, then how many more.
QString namesOf(const QStringList &names) {
    // With 45 names, 40 are shown and then " and 5 more".
    constexpr qsizetype Shown = 40;
    QStringList shown;
    for (qsizetype i = 0; i < std::min(Shown, names.size()); ++i)
        shown << (names.at(i).isEmpty() ? QStringLiteral("(no name)") : QuotedText::clipped(names.at(i)));
    QString text = shown.join(QStringLiteral(", "));
    if (names.size() > Shown)
        text += QStringLiteral(" and %1 more").arg(names.size() - Shown);
    return text;
}

} // namespace

// A constant table of symbols and weights that AtomWeight searches without regard to case.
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

// "al" and "AL" both match. An unknown symbol gives 0.
double ElementTableEdit::AtomWeight(const QString &symbol) {
    for (const Element &element : PeriodTb())
        if (symbol.compare(QLatin1String(element.symbol), Qt::CaseInsensitive) == 0)
            return element.weight;
    return 0;
}

double ElementTableEdit::typedSymbolWeight(const QString &text) {
    if (text.trimmed().isEmpty())
        return 0;
    // The weight goes through weightText and back, so the value equals what the grid shows,
    // rounded to five decimals. A blank text gives 0.
    return Masks::toDouble(weightText(AtomWeight(text)));
}

QString ElementTableEdit::weightText(double weight) {
    // The mask keeps a point that no decimal follows ("98."); the grid shows whole weights without it.
    QString text = Masks::format(weight, WeightMask);
    // For example, 98 is formatted "98." and becomes "98".
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

ElementTableEdit::Slot ElementTableEdit::slotFromCells(const QString &symbolText, const QString &weightText) {
    Slot slot;
    slot.symbol = symbolText.trimmed();
    bool ok = false;
    const double weight = Masks::toDouble(weightText.trimmed(), &ok);
    // An unreadable weight becomes 0, which check refuses for a named element.
    slot.weight = ok ? weight : 0;
    return slot;
}

ElementTableEdit::Table ElementTableEdit::read(const QString &thermoPath, QStringList *unread) {
    Connection db(thermoPath);
    const Recordset rs = db.query(QStringLiteral("SELECT * FROM [Elements]"));
    // A table with fewer rows throws, and rows beyond SlotCount are ignored.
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
        // This note is only written when unread is given. A row with an empty name stays silent
        // whatever its weight.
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
    // The first faulty slot in order is reported, numbered from 1. No fault returns {}, which
    // write reads as a slot not above 0.
    for (int i = 0; i < SlotCount; ++i) {
        const Slot &slot = edited[i];
        QString message = symbolFault(slot.symbol);
        // !(weight > 0) also refuses a NaN weight.
        if (message.isEmpty() && !slot.symbol.isEmpty() && !(slot.weight > 0))
            message = "Enter a positive number for atomic weight of the element '" + slot.symbol + "'.";
        if (!message.isEmpty())
            return {i + 1, message};
    }
    // Duplicates are compared case-sensitively, so "Ar" and "AR" both pass here. The lower slot of
    // the first pair found is reported.
    for (int i = 0; i < SlotCount; ++i)
        for (int j = 0; j < SlotCount; ++j)
            if (j != i && edited[i].filled() && edited[j].filled() && edited[i].symbol == edited[j].symbol)
                return {i + 1,
                        "The element name '" + edited[i].symbol + "' has a duplicate. Change the name."};
    return {};
}

QStringList ElementTableEdit::removedElements(const Table &loaded, const Table &edited) {
    // edited is packed as write packs it, so empty rows between elements do not change what is
    // reported as removed.
    const SlotMatch match = matchSlots(loaded, packed(edited));
    QStringList removed;
    for (int i = 0; i < SlotCount; ++i)
        if (loaded[i].filled() && !match.carried[i])
            removed.append(loaded[i].symbol);
    return removed;
}

QStringList ElementTableEdit::speciesThatGo(const QString &thermoPath, const Table &edited) {
    Connection db(thermoPath);
    // The stored table is read again from the database rather than taken from the table loaded
    // earlier. The species come in Num, rowid order.
    const SlotMatch match = matchSlots(readStoredElements(db, thermoPath).table, packed(edited));
    auto rows = db.prepare(QStringLiteral(
        "SELECT Species, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10 FROM [Trm] ORDER BY Num, rowid"));
    rows->bind({});
    QStringList names;
    while (rows->step()) {
        QVariantList counts;
        for (int i = 0; i < SlotCount; ++i)
            counts.append(rows->value(1 + i));
        if (countsAnElementThatGoes(counts, match))
            names.append(rows->value(0).toString());
    }
    return names;
}

QString ElementTableEdit::removalQuestion(const QStringList &removed, const QStringList &species) {
    const QString list = removed.join(QStringLiteral(", "));
    QString question;
    // When no element goes, species can still be removed: those that count in a stored slot that
    // held no element.
    if (removed.isEmpty())
        question = QStringLiteral("Are you sure you want to remove all species from the THERMO table, containing "
                                  "an element that has no slot in the new table?");
    else if (!list.contains(QLatin1Char(' ')))
        question = "Are you sure you want to remove element '" + list +
                   "' and all species from the THERMO table, containing this element?";
    else
        question = "Are you sure you want to remove elements '" + list +
                   "' and all species from the THERMO table, containing these elements?";
    if (species.size() == 1)
        question += QStringLiteral("\r\n\r\nThe species removed: ") + namesOf(species) + QLatin1Char('.');
    else if (species.size() > 1)
        question += QStringLiteral("\r\n\r\nThe %1 species removed: ").arg(species.size()) + namesOf(species) +
                    QLatin1Char('.');
    return question;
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
    // The refusal is thrown before the database is opened, so a refused table writes nothing.
    if (refusal.slot > 0)
        throw QuorvelError(refusal.message);
    const Table target = packed(edited);

    Connection db(thermoPath);
    Transaction transaction(db);

    // Slots are matched against the table as stored inside this transaction, not the one the user
    // loaded.
    const StoredElements storedElements = readStoredElements(db, thermoPath);
    const Table &stored = storedElements.table;
    const std::array<QString, SlotCount> &storedSymbolText = storedElements.symbolText;
    const std::vector<qint64> &elementRows = storedElements.rowids;
    const SlotMatch match = matchSlots(stored, target);
    const std::array<int, SlotCount> &source = match.source;

    // An element whose weight or slot changes changes what a species that counts it derives from
    // the table: its weight, and the order of its formula. (A symbol stored with blanks around it
    // is written without them, and one in other letters as typed, which the formula shows too.)
    std::array<bool, SlotCount> touched{};
    QList<QVariantList> targetRows;
    for (int k = 0; k < SlotCount; ++k) {
        const int i = source[k];
        // A new slot is touched when its element comes from another slot, has a new weight, or was
        // stored as other text, such as " Ar" or "AR" where "Ar" is typed.
        touched[k] = target[k].filled() && (i != k || stored[i].weight != target[k].weight ||
                                            storedSymbolText[i] != target[k].symbol);
        // Each row is built as Num, Element, AW, Info, so fromElementsRows reads the target
        // exactly as it is about to be stored.
        targetRows.append({k + 1, target[k].symbol, target[k].weight, QVariant()});
    }
    const ElementSlots targetSlots = ElementSlots::fromElementsRows(targetRows);

    for (int i = 0; i < SlotCount; ++i) {
        // The i-th stored row, by rowid, becomes slot i. An empty symbol is written as "" rather
        // than null.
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
    const int numField = int(Tables::TrmColumns.indexOf(QStringLiteral("Num")));
    const int speciesField = int(Tables::TrmColumns.indexOf(QStringLiteral("Species")));
    // The removed species by number, in the order the question named them.
    std::vector<std::pair<QVariant, QString>> removedNames;
    {
        auto rows = db.prepare(QStringLiteral("SELECT rowid, * FROM [Trm] ORDER BY rowid"));
        rows->bind({});
        // field maps each result column after the rowid to its TrmColumns index, ignoring case.
        // Unmatched columns are dropped, and fields with no column stay null.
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
            // The counts are taken as SlotCount consecutive fields starting at N1.
            if (countsAnElementThatGoes(values.mid(firstCount, SlotCount), match)) {
                removed.push_back(rows->value(0).toLongLong());
                // Num is kept so that the removed names can be sorted after the commit.
                removedNames.emplace_back(values[numField], values[speciesField].toString());
            } else {
                kept.push_back({rows->value(0).toLongLong(), values});
            }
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
            // Table slot k is ElementSlots slot k + 1, because slot 0 there is the electron.
            const auto &count = record.elementCount(k + 1);
            if (touched[k] && count && *count != 0)
                countsATouchedElement = true;
        }
        bool changed = false;
        // Only species that count a touched element are re-derived, and only an actual change is
        // counted and written back.
        if (countsATouchedElement && targetSlots.derive(record)) {
            values[formulaField] = *record.MolFormula;
            values[weightField] = *record.MW;
            changed = true;
            ++changedSpecies;
        }
        derivedChanged.push_back(changed);
        records.push_back(std::move(record));
        moved.push_back(std::move(values));
    }
    // scan returns one row per record in the same order, so validation[r] belongs to records[r].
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
            // A species whose counts, derived values and validation are all unchanged is not
            // updated.
            const bool countsMoved =
                values.mid(firstCount, SlotCount) != kept[r].values.mid(firstCount, SlotCount);
            const bool validationChanged =
                record.Info != validation[r].Info || record.Pol != validation[r].Pol;
            if (!countsMoved && !validationChanged && !derivedChanged[r])
                continue;
            // Info and Pol are replaced only when the scan disagrees with the stored values.
            if (validationChanged) {
                values[infoField] = validation[r].Info;
                values[polField] = validation[r].Pol;
            }
            QVariantList params = values.mid(firstCount, SlotCount);
            // The parameter order follows the placeholders: the counts, then MolFormula, MW, Info,
            // Pol and the rowid.
            params << values[formulaField] << values[weightField] << values[infoField] << values[polField]
                   << kept[r].rowid;
            update->run(params);
        }
    }
    reached(Step::SpeciesWritten);
    // The commit comes after both hook points, so a hook sees its step inside the open
    // transaction.
    transaction.commit();
    // A stable sort by Num keeps equal numbers in rowid order, matching speciesThatGo's ORDER BY
    // Num, rowid. A Num that is not a number sorts as 0.
    std::stable_sort(removedNames.begin(), removedNames.end(), [](const auto &a, const auto &b) {
        return TrmRecord::numeric(a.first).value_or(0) < TrmRecord::numeric(b.first).value_or(0);
    });
    Result result{int(kept.size()), int(removed.size()), changedSpecies, {}};
    for (const auto &[num, name] : removedNames)
        result.removedNames.append(name);
    return result;
}

QString ElementTableEdit::resultMessage(const Result &result) {
    QStringList lines;
    // A zero count adds no line, so the result is "" when nothing changed, and one species gets
    // singular wording.
    if (result.changedSpecies == 1)
        lines << QStringLiteral("The molecular weight and formula of 1 species were recomputed from the new "
                                "element table.");
    else if (result.changedSpecies > 1)
        lines << QStringLiteral("The molecular weights and formulas of %1 species were recomputed from the new "
                                "element table.")
                     .arg(result.changedSpecies);
    if (result.removedSpecies == 1)
        lines << QStringLiteral("1 species containing a removed element was removed: ") +
                     namesOf(result.removedNames) + QLatin1Char('.');
    else if (result.removedSpecies > 1)
        lines << QStringLiteral("%1 species containing a removed element were removed: ").arg(result.removedSpecies) +
                     namesOf(result.removedNames) + QLatin1Char('.');
    // The lines are joined with CR LF.
    return lines.join(QStringLiteral("\r\n"));
}

// This replaces any earlier hook, and an empty function turns the hook off.
void ElementTableEdit::setStepHook(std::function<void(Step)> hook) { stepHook() = std::move(hook); }
