/*
 * Converts a row of the Trm table between a positional list of QVariants and the record's typed
 * optional fields. Two arrays of member pointers let the fifteen coefficients and ten element
 * counts be walked by index, and the Ordinal enum gives the position of every other field.
 * fromValues and toValues must follow the same order as Tables::TrmColumns, 42 positions in all,
 * or fields land in the wrong columns.
 */
#include "common/storage/TrmRecord.h"

#include <QMetaType>
#include <array>
#include <cmath>

namespace {

using Number = std::optional<double> TrmRecord::*;

// Entry k-1 is the member Ak, read from ordinal FirstCoefficient + k - 1, so A1 is at 5 and A15 at
// 19.
constexpr std::array<Number, 15> coefficientFields = {
    &TrmRecord::A1,  &TrmRecord::A2,  &TrmRecord::A3,  &TrmRecord::A4,  &TrmRecord::A5,
    &TrmRecord::A6,  &TrmRecord::A7,  &TrmRecord::A8,  &TrmRecord::A9,  &TrmRecord::A10,
    &TrmRecord::A11, &TrmRecord::A12, &TrmRecord::A13, &TrmRecord::A14, &TrmRecord::A15};

// Entry k-1 is Nk; N1..N10 occupy ordinals 23..32.
constexpr std::array<Number, 10> countFields = {
    &TrmRecord::N1, &TrmRecord::N2, &TrmRecord::N3, &TrmRecord::N4, &TrmRecord::N5,
    &TrmRecord::N6, &TrmRecord::N7, &TrmRecord::N8, &TrmRecord::N9, &TrmRecord::N10};

// Field ordinals of the stored column order that are not in the two runs above.
enum Ordinal {
    SelTField = 0,
    NumField = 1,
    SpeciesField = 2,
    TDBField = 3,
    MolFormulaField = 4,
    FirstCoefficient = 5,
    // MW follows the coefficient run: FirstCoefficient 5 plus 15 coefficients gives 20.
    MWField = 20,
    StField = 21,
    ChField = 22,
    FirstCount = 23,
    // FirstCount 23 plus 10 counts gives 33.
    TminField = 33,
    TmaxField = 34,
    TboundField = 35,
    TmpField = 36,
    InfoField = 37,
    PolField = 38,
    ReferenceField = 39,
    CommentField = 40,
    UPasteField = 41
};

// Only Null becomes absent; any other value, a number included, becomes its text, and an empty
// text stays an empty string.
std::optional<QString> textOf(const QVariant &value) {
    if (value.isNull())
        return std::nullopt;
    return value.toString();
}

// Rounds to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5 gives -3. A
// magnitude above 2147483647 reads as absent, and a Yes/No True reads as -1 through numeric.
std::optional<int> wholeOf(const QVariant &value) {
    const auto number = TrmRecord::numeric(value);
    if (!number || std::fabs(*number) > 2147483647.0)
        return std::nullopt;
    return static_cast<int>(std::lround(*number));
}

// An empty optional becomes a null QVariant of the field's own type, which isNull reports, so
// textOf, wholeOf and numeric read it back as absent.
QVariant variantOf(const std::optional<double> &value) {
    return value ? QVariant(*value) : QVariant(QMetaType::fromType<double>());
}

QVariant variantOf(const std::optional<int> &value) {
    return value ? QVariant(*value) : QVariant(QMetaType::fromType<int>());
}

QVariant variantOf(const std::optional<QString> &value) {
    return value ? QVariant(*value) : QVariant(QMetaType::fromType<QString>());
}

} // namespace

// at() throws std::out_of_range for k outside 1..15, e.g. k = 0 or 16.
std::optional<double> &TrmRecord::coefficient(int k) { return this->*coefficientFields.at(k - 1); }

const std::optional<double> &TrmRecord::coefficient(int k) const {
    return this->*coefficientFields.at(k - 1);
}

// k outside 1..10 throws std::out_of_range through at().
std::optional<double> &TrmRecord::elementCount(int k) { return this->*countFields.at(k - 1); }

const std::optional<double> &TrmRecord::elementCount(int k) const { return this->*countFields.at(k - 1); }

std::optional<double> TrmRecord::numeric(const QVariant &value) {
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    double number = 0;
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QChar: {
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return std::nullopt;
        number = text.toDouble(&ok);
        break;
    }
    case QMetaType::Bool:
        // A Yes/No value is the Integer Boolean the tables store: True is -1.
        number = value.toBool() ? -1.0 : 0.0;
        ok = true;
        break;
    // Numbers convert directly; a type with no conversion to double leaves ok false and reads as
    // absent.
    default:
        number = value.toDouble(&ok);
        break;
    }
    // A text such as "inf" parses to an infinite value, which is refused here like a failed
    // conversion.
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

TrmRecord TrmRecord::fromValues(const QVariantList &values) {
    // A position past the list's end gives an invalid QVariant, which every reader below treats as
    // Null.
    auto at = [&values](int ordinal) { return ordinal < values.size() ? values.at(ordinal) : QVariant(); };
    TrmRecord record;
    record.SelT = wholeOf(at(SelTField));
    record.Num = wholeOf(at(NumField));
    record.Species = textOf(at(SpeciesField));
    record.TDB = wholeOf(at(TDBField));
    record.MolFormula = textOf(at(MolFormulaField));
    // k = 0 reads ordinal 5 into A1; k = 14 reads ordinal 19 into A15.
    for (int k = 0; k < 15; ++k)
        record.*coefficientFields[k] = numeric(at(FirstCoefficient + k));
    record.MW = numeric(at(MWField));
    record.St = textOf(at(StField));
    record.Ch = numeric(at(ChField));
    for (int k = 0; k < 10; ++k)
        record.*countFields[k] = numeric(at(FirstCount + k));
    record.Tmin = numeric(at(TminField));
    record.Tmax = numeric(at(TmaxField));
    record.Tbound = numeric(at(TboundField));
    record.Tmp = textOf(at(TmpField));
    record.Info = wholeOf(at(InfoField));
    record.Pol = wholeOf(at(PolField));
    record.Reference = textOf(at(ReferenceField));
    record.Comment = textOf(at(CommentField));
    record.UPaste = wholeOf(at(UPasteField));
    return record;
}

QVariantList TrmRecord::toValues() const {
    QVariantList values;
    values.reserve(FieldCount);
    values << variantOf(SelT) << variantOf(Num) << variantOf(Species) << variantOf(TDB)
           << variantOf(MolFormula);
    for (const Number field : coefficientFields)
        values << variantOf(this->*field);
    values << variantOf(MW) << variantOf(St) << variantOf(Ch);
    for (const Number field : countFields)
        values << variantOf(this->*field);
    // The order mirrors fromValues, so each field is written at the ordinal fromValues reads it
    // from.
    values << variantOf(Tmin) << variantOf(Tmax) << variantOf(Tbound) << variantOf(Tmp) << variantOf(Info)
           << variantOf(Pol) << variantOf(Reference) << variantOf(Comment) << variantOf(UPaste);
    return values;
}
