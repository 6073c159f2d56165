#pragma once
// One row of the species table Trm in memory, field by field under the column names. A field
// the table holds as Null is an empty optional: Null is never numeric and counts as absent, and
// it must come back as Null when the row is written again.

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <optional>

class TrmRecord {
public:
    std::optional<int> SelT;
    std::optional<int> Num;
    std::optional<QString> Species;
    std::optional<int> TDB;
    std::optional<QString> MolFormula;
    std::optional<double> A1, A2, A3, A4, A5, A6, A7, A8, A9, A10, A11, A12, A13, A14, A15;
    std::optional<double> MW;
    std::optional<QString> St;
    std::optional<double> Ch;
    std::optional<double> N1, N2, N3, N4, N5, N6, N7, N8, N9, N10;
    std::optional<double> Tmin;
    std::optional<double> Tmax;
    std::optional<double> Tbound;
    std::optional<QString> Tmp;
    std::optional<int> Info;
    std::optional<int> Pol;
    std::optional<QString> Reference;
    std::optional<QString> Comment;
    std::optional<int> UPaste;

    static constexpr int FieldCount = 42;

    // Coefficient A1..A15 by its number k = 1..15.
    std::optional<double> &coefficient(int k);
    const std::optional<double> &coefficient(int k) const;
    // Count of element slot k = 1..10 (N1..N10).
    std::optional<double> &elementCount(int k);
    const std::optional<double> &elementCount(int k) const;

    // values holds the fields in the stored column order (Tables::TrmColumns); missing trailing
    // values are Null. A numeric field holding a text that is not a number reads as Null.
    static TrmRecord fromValues(const QVariantList &values);
    // The 42 fields in stored column order; Null fields are typed null values.
    QVariantList toValues() const;

    // The number a loosely typed value stands for: a number, or a text that converts to a
    // finite number in the C locale (blanks around it allowed). Null, empty and other texts
    // are not numeric.
    static std::optional<double> numeric(const QVariant &value);

    bool operator==(const TrmRecord &other) const = default;
};
