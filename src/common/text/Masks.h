#pragma once
// Number, text and date masks as the program writes them into files, tables and boxes, and
// the reading of numbers. Always the C locale: "." decimal point, "-" sign, no grouping.
//
// Number masks: "0" a required digit, "#" an optional one, "." the decimal point (kept when
// no decimal follows: 6 with "0.##" is "6."), "E+00" / "E-00" an exponent with at least as
// many digits as zeros ("+" writes the sign always, "-" only when negative). Rounding is half
// away from zero on the decimal value.
// Text masks: n "@" right-align in n columns (a longer text stays whole); "!" and n "@"
// left-align (a longer text keeps its last n characters).

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace Masks {

QString format(double value, const QString &mask);
QString format(const QString &text, const QString &mask);
QString formatDate(const QDate &date, const QString &mask); // "mmm d yyyy": "Jan 5 2024"

// The plain text of a number: up to 15 significant digits, no trailing zeros; exponent form
// ("1E+15", "1.5E-05") outside 1E-04 .. below 1E+15.
QString numberText(double value);

// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double roundHalfEven(double value);
// The nearest whole number (halves to even) when it lies in the 32-bit signed range; nothing for
// any other value: a large value is refused, never cut.
std::optional<long> wholeNumber(double value);

// A decimal number with optional sign, point and exponent (letter E or D, either case),
// blanks around it allowed. ok is false for anything else, for an empty text and on overflow.
double toDouble(const QString &text, bool *ok = nullptr);
bool isNumeric(const QString &text);
// The number a value stands for: a number (a truth value as 1 or 0), or a text toDouble reads;
// nothing for an empty value and any other text.
std::optional<double> toNumber(const QVariant &value);

} // namespace Masks
