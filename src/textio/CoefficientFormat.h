#pragma once
// Numbers of widely varying size in CHEMKIN text (temperature exponents, fall-off parameters,
// efficiencies, atomic weights): the mask is chosen by the magnitude, so short values stay short
// and very large or small ones go to scientific notation.

#include <QString>
#include <QVariant>

class CoefficientFormat {
public:
    // The text of a number: 0 -> "0"; below 1E-04 and from 1E+08 on "0.##E+00"; then "0.#####",
    // "0.###", "0.##", "0.#", "0" by decade bands; a value from 1 to 1E+06 whose fraction is at most
    // 1E-10 of it is written as a whole number.
    static QString format(double value);

    // The text of format when it reads back as the same number; otherwise the shortest text that
    // does, in the notation of the value's band: what is written for reading back (a copy pasted
    // into the table, the atomic weights of a mechanism) keeps every digit the value has.
    static QString exactText(double value);

    // FormatCoefficient: formats value in place and returns the text. A Null value or an empty
    // text comes back unchanged. A value that is not a number is reported ("Mod4#008. ") and left
    // unchanged; the result is then empty.
    static QString FormatCoefficient(QVariant &value);
};
