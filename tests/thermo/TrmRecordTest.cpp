// A Trm row in memory: fields by column, Null kept as Null, and the loose number reading that
// the validation relies on.

#include "common/storage/TrmRecord.h"
#include "common/storage/Tables.h"

#include <QMetaType>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// storedRow builds a full stored row. Each of the FieldCount slots starts as a Null of type
// double. The lambda then writes the chosen columns at their index in Tables::TrmColumns, so the
// row follows the table's column order. Columns never set here, such as A2, N4 and SelT, stay
// Null.
QVariantList storedRow() {
    QVariantList values;
    for (int i = 0; i < TrmRecord::FieldCount; ++i)
        values << QVariant(QMetaType::fromType<double>());
    auto set = [&values](const char *column, const QVariant &value) {
        values[Tables::TrmColumns.indexOf(QLatin1String(column))] = value;
    };
    set("Num", 7);
    set("Species", "HCO+");
    set("MolFormula", "E-1H1C1O1");
    set("A1", 0.3740);
    set("A14", 1.23456789012345e-12);
    set("A15", 0.0);
    set("MW", 29.018);
    set("St", "G");
    set("Ch", -1);
    set("N1", 1);
    set("N2", 1);
    set("N3", 1);
    set("Tmin", 300.0);
    set("Tmax", 5000.0);
    set("Tbound", 1000.0);
    set("Tmp", "1");
    set("Info", -2);
    set("Pol", 0);
    set("Reference", "");
    set("Comment", "from a paste");
    set("UPaste", 1);
    return values;
}

// fromValues fills each field from the slot of the same column name. coefficient(14) must give the
// value stored under A14. Unset columns must come back as empty optionals, not as zero.
TEST(TrmRecord, FieldsByColumnNameAndNullKept) {
    const TrmRecord r = TrmRecord::fromValues(storedRow());
    EXPECT_EQ(r.Num, 7);
    EXPECT_EQ(r.Species, QString("HCO+"));
    EXPECT_EQ(r.A1, 0.3740);
    EXPECT_EQ(r.coefficient(14), 1.23456789012345e-12);
    EXPECT_FALSE(r.A2.has_value());
    EXPECT_EQ(r.Ch, -1.0);
    EXPECT_EQ(r.elementCount(3), 1.0);
    EXPECT_FALSE(r.N4.has_value());
    EXPECT_EQ(r.Tbound, 1000.0);
    EXPECT_EQ(r.Tmp, QString("1"));
    EXPECT_EQ(r.Info, -2);
    EXPECT_FALSE(r.SelT.has_value());
    // An empty text is a value, not Null.
    ASSERT_TRUE(r.Reference.has_value());
    EXPECT_EQ(*r.Reference, "");
    EXPECT_EQ(r.UPaste, 1);
}

// toValues must give one value per column, in TrmColumns order, with Null exactly where the stored
// row had Null. Values are compared by their text, so a number read back as another numeric type
// still matches. Reading the result again must give an equal record.
TEST(TrmRecord, ValuesComeBackInColumnOrderWithNulls) {
    const QVariantList stored = storedRow();
    const QVariantList values = TrmRecord::fromValues(stored).toValues();
    ASSERT_EQ(values.size(), Tables::TrmColumns.size());
    for (int i = 0; i < values.size(); ++i) {
        const std::string column = Tables::TrmColumns[i].toStdString();
        EXPECT_EQ(values[i].isNull(), stored[i].isNull()) << column;
        if (!stored[i].isNull()) {
            EXPECT_EQ(values[i].toString(), stored[i].toString()) << column;
        }
    }
    EXPECT_EQ(TrmRecord::fromValues(values), TrmRecord::fromValues(stored));
}

// A row shorter than the column list fills only its leading fields; here the third slot is
// Species. Every later field reads as Null.
TEST(TrmRecord, ShortRowReadsAsNull) {
    const TrmRecord r = TrmRecord::fromValues({1, 2, "H2"});
    EXPECT_EQ(r.Species, QString("H2"));
    EXPECT_FALSE(r.Tmin.has_value());
    EXPECT_FALSE(r.UPaste.has_value());
}

struct NumericCase {
    QVariant value;
    std::optional<double> expected;
};

// numeric trims white space and reads only a whole plain number with a dot as decimal sign. A
// comma, trailing letters, infinity, NaN or an empty text give no value. A bool reads as -1 for
// true and 0 for false.
TEST(TrmRecord, NumericValues) {
    const std::vector<NumericCase> cases = {
        {QVariant(), std::nullopt},
        {QVariant(QMetaType::fromType<double>()), std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"1,5", std::nullopt},
        {"1,000", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {std::nan(""), std::nullopt},
        {" 12 ", 12.0},
        {"-1", -1.0},
        {"+5", 5.0},
        {"1e3", 1000.0},
        {"2.", 2.0},
        {".5", 0.5},
        {"-1.08845772E+03", -1088.45772},
        {QVariant(3), 3.0},
        {QVariant(qint64(40000)), 40000.0},
        {QVariant(true), -1.0},
        {QVariant(false), 0.0},
    };
    for (const NumericCase &c : cases)
        EXPECT_EQ(TrmRecord::numeric(c.value), c.expected) << c.value.toString().toStdString();
}

} // namespace
