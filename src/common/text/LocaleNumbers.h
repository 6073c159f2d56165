#pragma once
// The program's own number locale: the C form, whatever the user's locale says; and the reading
// of numbers in that form.

#include <QString>
#include <QStringView>
#include <optional>

namespace Module1 {

// Makes the C form the program's own number locale, for Qt (the default QLocale, which every
// window made afterwards takes) and for the C library (LC_NUMERIC), whatever the user's locale
// says: every number the program shows, writes and reads has the point and no grouping.
void UseCNumberLocale();

// Empty when the program's own number locale (the default QLocale) writes "." as decimal
// point, "-" as negative sign and no grouping; else the complaint.
QString CheckNumberFormat();

} // namespace Module1

// Numbers as files and the clipboard write them, read in the C form whatever the user's locale:
// the text must be the number alone, without blanks (callers trim what their format allows
// around it). Both return nothing when the text holds no number of the kind.
namespace LocaleNumbers {

// An optional sign, digits with at most one decimal point and at least one digit ("5.", ".5"),
// and an optional exponent: letter E or e (with fortranExponent also D or d), optional sign, at
// least one digit. ASCII digits only. "inf", "nan", hexadecimal, and values beyond the range of a
// double either way (1E400, 1E-400) are refused. Read to full double precision. A text longer
// than LongestNumber characters holds no number.
constexpr qsizetype LongestNumber = 100;
std::optional<double> decimal(QStringView text, bool fortranExponent = false);

// An optional sign and ASCII digits, within the 32-bit range.
std::optional<long> whole(QStringView text);

} // namespace LocaleNumbers
