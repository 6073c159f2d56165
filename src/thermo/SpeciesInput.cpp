/*
 * Carries a Trm row into the texts of the species input window and back. fromRecord formats every
 * number through a mask, check trims and validates the texts when OK is pressed, and calculateMW
 * fills the formula and weight boxes from the charge and counts. rowWrites compares the current
 * texts with the ones fromRecord produced, so a number shown rounded but never touched is not
 * written back. withDerivedFields then applies those writes to the stored row and lets
 * ElementSlots replace MolFormula and MW with derived values. recordOf is the common path from
 * texts to a TrmRecord for both validation and the formula.
 */
#include "thermo/SpeciesInput.h"

#include "common/text/LocaleNumbers.h"
#include "common/text/Masks.h"
#include "common/storage/Tables.h"
#include "common/storage/TrmRecord.h"
#include "thermo/ElementSlots.h"
#include "thermo/SpeciesValidation.h"

#include <QRegularExpression>

namespace {

const QString CoefficientMask = QStringLiteral("0.00000000E+00");
const QString CountMask = QStringLiteral("0");
const QString TemperatureMask = QStringLiteral("0.###");
// Temperatures show three decimals in their boxes but are stored with two, so rowWrites formats
// the leading number of a temperature box through this mask before storing it.
const QString StoredTemperatureMask = QStringLiteral("0.##");
const QString WeightMask = QStringLiteral("0.#####");

const QString ChargeMessage =
    QStringLiteral("Electronic charge, please enter an integer or clear the text box.");
const QString CountMessage =
    QStringLiteral("Elemental content, please enter a positive integer or clear the text box.");
const QString DuplicateMessage = QStringLiteral("The species name has a duplicate, change the name.");
const QString CoefficientMessage = QStringLiteral("Polynomial coefficients, please enter decimal numbers.");

// The 16-bit signed range. integerText refuses a charge outside it, and check uses LargestInteger
// as the upper limit of an element count.
constexpr double SmallestInteger = -32768;
constexpr double LargestInteger = 32767;

// Ordered like Texts::temperatures and the TemperatureBox index: 0 Tmin, 1 Tmax, 2 Tbound.
const std::array<const char *, 3> TemperatureFields = {"Tmin", "Tmax", "Tbound"};

QString textOf(const std::optional<QString> &value) { return value.value_or(QString()); }

// A Null field gives an empty box.
QString maskedOf(const std::optional<double> &value, const QString &mask) {
    return value ? Masks::format(*value, mask) : QString();
}

// A box's number; nothing for an empty box or one that holds no number alone.
std::optional<double> numberOf(const QString &text) {
    bool ok = false;
    const double value = Masks::toDouble(text, &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// An empty or unreadable box stores Null, not 0.
QVariant storedNumber(const QString &text) {
    const std::optional<double> value = numberOf(text);
    return value ? QVariant(*value) : QVariant();
}

QVariant storedText(const QString &text) { return text.isEmpty() ? QVariant() : QVariant(text); }

// Only the space character is removed; a tab or line break at the end stays.
QString withoutTrailingBlanks(const QString &text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.left(end);
}

QString withoutLeadingBlanks(const QString &text) {
    qsizetype start = 0;
    while (start < text.size() && text[start] == QLatin1Char(' '))
        ++start;
    return text.mid(start);
}

// Text that is empty after blank removal stores Null; otherwise line breaks go through
// Module1::RemoveLineBreaks, and a result that is empty still stores Null.
QVariant storedLine(const QString &trimmed) {
    return trimmed.isEmpty() ? QVariant() : storedText(Module1::RemoveLineBreaks(trimmed));
}

// The record the validation and the formula see: the boxes read as numbers, an empty or
// unreadable box as Null.
TrmRecord recordOf(const SpeciesInput::Texts &texts) {
    TrmRecord record;
    // An empty name leaves Species Null, so the validation sees a missing name and not an empty
    // string.
    if (!texts.name.isEmpty())
        record.Species = texts.name;
    record.Ch = numberOf(texts.charge);
    // Box k feeds N(k+1); a box that is not a number gives Null.
    for (int k = 0; k < 10; ++k)
        record.elementCount(k + 1) = numberOf(texts.counts[k]);
    record.Tmin = numberOf(texts.temperatures[0]);
    record.Tmax = numberOf(texts.temperatures[1]);
    record.Tbound = numberOf(texts.temperatures[2]);
    return record;
}

// The message shown for a validation code; the validation composes the others.
QString inputMessage(long code, const QString &validatorMessage) {
    // The codes listed here get fixed texts; for every other code, including the ion and neutral
    // element codes, the validation's own message is shown.
    switch (code) {
    case Module1::CodeNameEmpty:
        return QStringLiteral("The species name is empty, enter a name.");
    case Module1::CodeNewRow:
        return QStringLiteral("New species, enter a name.");
    case Module1::CodePlusMisplaced:
        return QStringLiteral(
            "Incorrect use of symbol '+'. This symbol may be placed only at the end of the name.");
    case Module1::CodeNoElements:
        return QStringLiteral("Chemical elements aren't specified, please enter positive integers.");
    case Module1::CodeTmin:
        return QStringLiteral("The low temperature Tmin, please enter a positive number.");
    case Module1::CodeTmax:
        return QStringLiteral("The high temperature Tmax, please enter a positive number.");
    case Module1::CodeTcom:
        return QStringLiteral("The common temperature Tcom, please enter a positive number.");
    case Module1::CodeTminNotBelowTmax:
        return QStringLiteral(
            "Incorrect setting of temperature interval, Tmin is equal to or greater than Tmax.");
    case Module1::CodeTcomOutside:
        return QStringLiteral(
            "Incorrect setting of temperature intervals, Tcom is outside of the interval (Tmin, Tmax).");
    default:
        return validatorMessage;
    }
}

} // namespace

// --- Row to window ----------------------------------------------------------------------------------

SpeciesInput::Texts SpeciesInput::fromRecord(const TrmRecord &record) {
    Texts texts;
    texts.name = textOf(record.Species);
    texts.formula = textOf(record.MolFormula);
    // Coefficient box k shows A(k+1) in scientific form with eight decimals.
    for (int k = 0; k < 15; ++k)
        texts.coefficients[k] = maskedOf(record.coefficient(k + 1), CoefficientMask);
    // The grid's own mask: the weight the OK computes shows the same way, so an OK that leaves
    // the composition alone leaves the stored weight alone too.
    texts.weight = maskedOf(record.MW, WeightMask);
    texts.phase = textOf(record.St);
    // The charge uses Masks::numberText instead of a mask.
    texts.charge = record.Ch ? Masks::numberText(*record.Ch) : QString();
    for (int k = 0; k < 10; ++k)
        texts.counts[k] = maskedOf(record.elementCount(k + 1), CountMask);
    texts.temperatures = {maskedOf(record.Tmin, TemperatureMask), maskedOf(record.Tmax, TemperatureMask),
                          maskedOf(record.Tbound, TemperatureMask)};
    texts.reference = textOf(record.Reference);
    texts.comment = textOf(record.Comment);
    return texts;
}

QString SpeciesInput::numberCaption(const TrmRecord &record) {
    // A Null Num gives just "No ".
    return QStringLiteral("No ") + (record.Num ? QString::number(*record.Num) : QString());
}

// A Null Info does not count as incomplete; only a stored value below 0 does.
bool SpeciesInput::isIncomplete(const TrmRecord &record) { return record.Info && *record.Info < 0; }

QString SpeciesInput::upperRangeCaption(const std::array<QString, 3> &temperatures) {
    // Each box is read through leadingNumber, so a half-typed "300x" still gives 300 in the
    // caption, and an empty box gives 0.
    return Masks::format(leadingNumber(temperatures[2]), StoredTemperatureMask) + QStringLiteral(" < T < ") +
           Masks::format(leadingNumber(temperatures[1]), StoredTemperatureMask);
}

QString SpeciesInput::lowerRangeCaption(const std::array<QString, 3> &temperatures) {
    return Masks::format(leadingNumber(temperatures[0]), StoredTemperatureMask) + QStringLiteral(" < T < ") +
           Masks::format(leadingNumber(temperatures[2]), StoredTemperatureMask);
}

// --- Typing --------------------------------------------------------------------------------------------

std::optional<QString> SpeciesInput::integerText(const QString &text) {
    const std::optional<double> value = numberOf(text);
    if (!value)
        return std::nullopt;
    // Rounding is half to even, so "2.5" gives 2 and "3.5" gives 4. The range is checked after
    // rounding, so "32767.4" passes but "40000" gives nothing.
    const double whole = Masks::roundHalfEven(*value);
    if (whole < SmallestInteger || whole > LargestInteger)
        return std::nullopt;
    // whole is already integral and in range, so the cast is exact.
    return QString::number(qint64(whole));
}

double SpeciesInput::leadingNumber(const QString &text) {
    // Accepts "2.", ".5" and an optional exponent introduced by E or D in either case. For
    // "1.5D+03abc" the match is "1.5D+03"; a lone sign or a lone dot does not match.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eEdD][+-]?\\d+)?"));
    const QRegularExpressionMatch match = number.match(withoutLeadingBlanks(text));
    if (!match.hasMatch())
        return 0;
    // A matched text that LocaleNumbers::decimal cannot convert also gives 0.
    return LocaleNumbers::decimal(match.captured(0), true).value_or(0);
}

std::optional<SpeciesInput::Location> SpeciesInput::locationOfColumn(int column) {
    // Columns are field positions + 1. For example, 6..20 are A1..A15 and give the coefficient
    // index column - 6, so column 8 is box 2 (A3). Columns not listed, such as 4 or 37..39, have
    // no box.
    if (column >= 6 && column <= 20)
        return Location{PolynomialsPage, CoefficientBox, column - 6};
    if (column >= 24 && column <= 33)
        return Location{ElementsPage, CountBox, column - 24};
    if (column >= 34 && column <= 36)
        return Location{PolynomialsPage, TemperatureBox, column - 34};
    switch (column) {
    case 3:
        return Location{GeneralPage, NameBox, 0};
    case 5:
        return Location{GeneralPage, FormulaBox, 0};
    case 21:
        return Location{GeneralPage, WeightBox, 0};
    case 22:
        return Location{GeneralPage, PhaseBox, 0};
    case 23:
        return Location{GeneralPage, ChargeBox, 0};
    case 40:
        return Location{ReferencePage, ReferenceBox, 0};
    case 41:
        return Location{ReferencePage, CommentBox, 0};
    default:
        return std::nullopt;
    }
}

// --- OK ----------------------------------------------------------------------------------------------

std::optional<SpeciesInput::Fault> SpeciesInput::check(Texts &texts, const QString &inputName,
                                                       const std::function<int(const QString &)> &namesakes) {
    // The name and the phase as every reader reads them: a blank a paste or a double-click
    // brought along around them is no part of them.
    texts.name = texts.name.trimmed();
    texts.phase = texts.phase.trimmed();
    texts.charge = texts.charge.trimmed();
    // An empty charge is allowed and stores Null; a non-empty one must convert through
    // integerText.
    if (!texts.charge.isEmpty() && !integerText(texts.charge))
        return Fault{ChargeMessage, {GeneralPage, ChargeBox, 0}};

    for (int i = 0; i < 10; ++i) {
        QString &count = texts.counts[i];
        count = count.trimmed();
        if (count.isEmpty())
            continue;
        const std::optional<double> value = numberOf(count);
        // The rounded value must fall within 1..32767. "0.4" rounds to 0 and is refused; "0.6"
        // rounds to 1 and passes. The box keeps the typed text, not the rounded number.
        if (!value || Masks::roundHalfEven(*value) <= 0 || Masks::roundHalfEven(*value) > LargestInteger)
            return Fault{CountMessage, {ElementsPage, CountBox, i}};
    }

    const Module1::ThermoValidation result = Module1::ValidateThermoRecord(recordOf(texts), false);
    if (result.code != Module1::CodeValid) {
        // The location starts as the General page without a box. The switch below moves it to the
        // page, and where possible the box, that holds the fault.
        Fault fault{inputMessage(result.code, result.message), {GeneralPage, NoBox, 0}};
        switch (result.code) {
        case Module1::CodeNoElements:
        case Module1::CodeIonElements:
        case Module1::CodeNeutralElements:
            fault.at.page = ElementsPage;
            break;
        case Module1::CodeTmin:
        case Module1::CodeTmax:
        case Module1::CodeTcom:
            fault.at.page = PolynomialsPage;
            fault.at.box = TemperatureBox;
            // The index is the code's offset from CodeTmin, used as the temperature box index: 0
            // Tmin, 1 Tmax, 2 Tbound.
            fault.at.index = int(result.code - Module1::CodeTmin);
            break;
        case Module1::CodeTminNotBelowTmax:
        case Module1::CodeTcomOutside:
            fault.at.page = PolynomialsPage;
            break;
        default:
            // Every other code, including the name and '+' faults, focuses the name box.
            fault.at.box = NameBox;
            break;
        }
        return fault;
    }
    // The name box takes no more; a longer stored name must be shortened before it is saved, as
    // every record the name is written into would cut it.
    if (texts.name.size() > Module1::MaxSpeciesNameLength)
        return Fault{Module1::LongNameMessage, {GeneralPage, NameBox, 0}};

    // When the name is unchanged, the row itself is one namesake and is allowed. A renamed species
    // must match no other row. namesakes stops counting at 2, which is enough for this comparison.
    const int allowance = texts.name == inputName ? 1 : 0;
    if (namesakes(texts.name) > allowance)
        return Fault{DuplicateMessage, {GeneralPage, NameBox, 0}};

    // Coefficients are checked last. Because an empty box becomes "0", it stores 0 rather than
    // Null, and the box stays "0" even when this loop refuses a later coefficient.
    for (int k = 0; k < 15; ++k) {
        QString &coefficient = texts.coefficients[k];
        if (coefficient.isEmpty())
            coefficient = QStringLiteral("0");
        else if (!numberOf(coefficient))
            return Fault{CoefficientMessage, {PolynomialsPage, CoefficientBox, k}};
    }
    return std::nullopt;
}

void SpeciesInput::calculateMW(Texts &texts, const ElementSlots &elementSlots) {
    const TrmRecord record = recordOf(texts);
    texts.formula = elementSlots.molecularFormula(record);
    // The weight uses the same mask as fromRecord. If the composition is unchanged, the text
    // therefore equals the filled one, and rowWrites does not rewrite MW.
    texts.weight = Masks::format(elementSlots.molecularWeight(record), WeightMask);
}

QString SpeciesInput::fieldOfBox(Box box, int index) {
    switch (box) {
    case NameBox:
        return QStringLiteral("Species");
    case FormulaBox:
        return QStringLiteral("MolFormula");
    case WeightBox:
        return QStringLiteral("MW");
    case PhaseBox:
        return QStringLiteral("St");
    case ChargeBox:
        return QStringLiteral("Ch");
    case CountBox:
        return QStringLiteral("N%1").arg(index + 1);
    case CoefficientBox:
        return QStringLiteral("A%1").arg(index + 1);
    case TemperatureBox:
        // at() throws std::out_of_range for an index outside 0..2.
        return QString::fromLatin1(TemperatureFields.at(std::size_t(index)));
    case ReferenceBox:
        return QStringLiteral("Reference");
    case CommentBox:
        return QStringLiteral("Comment");
    case NoBox:
        break;
    }
    return QString();
}

QList<SpeciesInput::FieldWrite> SpeciesInput::rowWrites(const Texts &filled, const Texts &now, const Edited &edited) {
    QList<FieldWrite> writes;
    // A field is written when its text differs from the filled one or when its box was edited,
    // even if the text ended up the same as the filled text.
    auto changed = [&writes, &edited](const QString &before, const QString &after, const QString &field,
                                      const QVariant &value) {
        if (before != after || edited.contains(field))
            writes.append({field, value});
    };
    changed(filled.name, now.name, QStringLiteral("Species"), storedText(now.name));
    changed(filled.formula, now.formula, QStringLiteral("MolFormula"), storedText(now.formula));
    for (int k = 0; k < 15; ++k)
        changed(filled.coefficients[k], now.coefficients[k], QStringLiteral("A%1").arg(k + 1),
                storedNumber(now.coefficients[k]));
    changed(filled.weight, now.weight, QStringLiteral("MW"), storedNumber(now.weight));
    changed(filled.phase, now.phase, QStringLiteral("St"), storedText(now.phase));
    changed(filled.charge, now.charge, QStringLiteral("Ch"), storedNumber(now.charge));
    for (int k = 0; k < 10; ++k)
        changed(filled.counts[k], now.counts[k], QStringLiteral("N%1").arg(k + 1),
                storedNumber(now.counts[k]));
    for (int k = 0; k < 3; ++k) {
        // The stored value is the leading number at two decimals, so a box reading "298.15 K"
        // stores 298.15. The write decision still compares the raw texts.
        const QString stored = Masks::format(leadingNumber(now.temperatures[k]), StoredTemperatureMask);
        changed(filled.temperatures[k], now.temperatures[k], QString::fromLatin1(TemperatureFields[k]),
                storedNumber(stored));
    }
    // The reference loses trailing spaces only; the comment loses both leading and trailing
    // spaces.
    changed(filled.reference, now.reference, QStringLiteral("Reference"),
            storedLine(withoutTrailingBlanks(now.reference)));
    changed(filled.comment, now.comment, QStringLiteral("Comment"),
            storedLine(withoutTrailingBlanks(withoutLeadingBlanks(now.comment))));
    // Added after every other write, so a saved row always has Info set to 0.
    writes.append({QStringLiteral("Info"), 0});
    return writes;
}

QList<SpeciesInput::FieldWrite> SpeciesInput::withDerivedFields(const TrmRecord &stored, QList<FieldWrite> writes,
                                                                const ElementSlots &elementSlots) {
    auto isDerived = [](const FieldWrite &write) {
        // Field names are compared without regard to case, the same way as the column lookup
        // below.
        return write.field.compare(QLatin1String("MolFormula"), Qt::CaseInsensitive) == 0 ||
               write.field.compare(QLatin1String("MW"), Qt::CaseInsensitive) == 0;
    };
    const bool touches = std::any_of(writes.begin(), writes.end(), [&](const FieldWrite &write) {
        return isDerived(write) || ElementSlots::isCompositionField(write.field);
    });
    // If no write names the formula, the weight, the charge or a count, nothing needs deriving and
    // the writes pass through unchanged.
    if (!touches)
        return writes;
    QVariantList values = stored.toValues();
    // Rebuilds the row as it will be after the writes, matching field names to Tables::TrmColumns
    // without regard to case. A write whose name matches no column leaves the values unchanged.
    for (const FieldWrite &write : writes) {
        for (qsizetype field = 0; field < Tables::TrmColumns.size(); ++field)
            if (Tables::TrmColumns.at(field).compare(write.field, Qt::CaseInsensitive) == 0)
                values[field] = write.value;
    }
    TrmRecord written = TrmRecord::fromValues(values);
    elementSlots.derive(written);
    // Any formula or weight that the caller wrote is dropped. Only the derived ones are added
    // back, and only where they differ from stored, so a composition edit that keeps the formula
    // writes no MolFormula.
    writes.removeIf(isDerived);
    if (written.MolFormula != stored.MolFormula)
        writes.append({QStringLiteral("MolFormula"), *written.MolFormula});
    if (written.MW != stored.MW)
        writes.append({QStringLiteral("MW"), *written.MW});
    return writes;
}
