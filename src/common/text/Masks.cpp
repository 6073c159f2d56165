#include "common/text/Masks.h"

#include "common/text/LocaleNumbers.h"

#include <QLocale>
#include <cmath>

namespace {

struct NumberMask {
    int intZeros = 0;  // required integer digits
    int intPlaces = 0; // all integer placeholders
    bool point = false;
    int decRequired = 0; // decimals always written
    int decimals = 0;    // all decimal placeholders
    bool exponent = false;
    QChar expLetter = QLatin1Char('E');
    bool expAlwaysSign = false;
    int expDigits = 0;
};

// Reads integer placeholders, then an optional point with decimal placeholders, then an exponent
// only where E or e is followed by + or -. Any other character ends the mask without complaint,
// and in the exponent only '0's count. "0.#0" gives decRequired 2, so the '#' before the last '0'
// is written too.
NumberMask parse(const QString &mask) {
    NumberMask m;
    qsizetype i = 0;
    const qsizetype n = mask.size();
    for (; i < n && (mask[i] == QLatin1Char('0') || mask[i] == QLatin1Char('#')); ++i) {
        ++m.intPlaces;
        if (mask[i] == QLatin1Char('0'))
            ++m.intZeros;
    }
    if (i < n && mask[i] == QLatin1Char('.')) {
        m.point = true;
        for (++i; i < n && (mask[i] == QLatin1Char('0') || mask[i] == QLatin1Char('#')); ++i) {
            ++m.decimals;
            if (mask[i] == QLatin1Char('0'))
                m.decRequired = m.decimals;
        }
    }
    if (i + 1 < n && (mask[i] == QLatin1Char('E') || mask[i] == QLatin1Char('e')) &&
        (mask[i + 1] == QLatin1Char('+') || mask[i + 1] == QLatin1Char('-'))) {
        m.exponent = true;
        m.expLetter = mask[i];
        m.expAlwaysSign = mask[i + 1] == QLatin1Char('+');
        for (i += 2; i < n; ++i)
            if (mask[i] == QLatin1Char('0'))
                ++m.expDigits;
    }
    return m;
}

// |value| as 15 significant decimal digits and the power of ten of the first one.
void decimalDigits(double value, QString &digits, int &power) {
    // With 14 digits after the point the 'e' form holds exactly 15 significant digits: 1234.5
    // gives "1.23450000000000e+03", so digits "123450000000000" and power 3.
    const QString e = QString::number(std::fabs(value), 'e', 14); // d.dddddddddddddde+XX
    const qsizetype at = e.indexOf(QLatin1Char('e'));
    digits = e.left(1) + e.mid(2, at - 2);
    power = e.mid(at + 1).toInt();
}

// The first keep digits rounded half away from zero on the next digit; the result may be one
// digit longer after a carry. keep beyond the digits pads with zeros.
QString roundDigits(const QString &digits, qsizetype keep) {
    // A negative keep, for a value far below the last place, gives no digits.
    if (keep < 0)
        return QString();
    QString kept = digits.left(keep);
    while (kept.size() < keep)
        kept += QLatin1Char('0');
    // Example: "1995" with keep 3 keeps "199", the next '5' carries and the 9s turn to 0, giving
    // "200". With keep 0 and a first digit of 5 or more the loop does not run and the carry alone
    // gives "1".
    if (keep < digits.size() && digits[keep] >= QLatin1Char('5')) {
        qsizetype i = kept.size() - 1;
        for (; i >= 0; --i) {
            if (kept[i] == QLatin1Char('9')) {
                kept[i] = QLatin1Char('0');
            } else {
                kept[i] = QChar(kept[i].unicode() + 1);
                break;
            }
        }
        if (i < 0)
            kept.prepend(QLatin1Char('1'));
    }
    return kept;
}

// Trailing zeros go, but never below required characters, so places the mask writes with '0' stay.
QString trimDecimals(QString frac, int required) {
    while (frac.size() > required && frac.endsWith(QLatin1Char('0')))
        frac.chop(1);
    return frac;
}

bool allZero(const QString &digits) {
    for (QChar c : digits)
        if (c != QLatin1Char('0'))
            return false;
    return true;
}

// Example: 6 with "0.##" has power 0, so keep 3 gives "600", the integer part "6" and the fraction
// "00" trimmed to nothing, giving "6.". 0.005 with "0.00" has keep 0, rounds to "1", is padded to
// "001" and gives "0.01".
QString formatFixed(double value, const NumberMask &m) {
    QString digits;
    int power = 0;
    decimalDigits(value, digits, power);
    // The whole number round(|value| * 10^decimals) as digits.
    QString scaled;
    if (value != 0) {
        const qsizetype keep = power + 1 + m.decimals;
        scaled = keep < 0 ? QString() : roundDigits(digits, keep);
    }
    while (scaled.size() < m.decimals + 1)
        scaled.prepend(QLatin1Char('0'));
    QString intPart = scaled.left(scaled.size() - m.decimals);
    const QString frac = trimDecimals(scaled.right(m.decimals), m.decRequired);
    // Leading zeros go and come back only up to intZeros: "#.##" writes 0.5 as ".5", "00.0" as
    // "00.5".
    while (intPart.startsWith(QLatin1Char('0')))
        intPart.remove(0, 1);
    while (intPart.size() < m.intZeros)
        intPart.prepend(QLatin1Char('0'));
    // The sign follows the rounded digits, so -0.001 with "0.00" gives "0.00", not "-0.00".
    const bool negative = value < 0 && !allZero(scaled);
    return (negative ? QStringLiteral("-") : QString()) + intPart +
           (m.point ? QStringLiteral(".") : QString()) + frac;
}

// Example: 12345 with "0.00E+00" has lead 1 and three significant digits, giving "123" and power
// 4, so "1.23E+04". With "00.0E+00" lead 2 lowers the power to 3, giving "12.3E+03".
QString formatExponent(double value, const NumberMask &m) {
    const int lead = std::max(1, m.intPlaces);
    const int significant = lead + m.decimals;
    QString mantissa;
    int power = 0;
    if (value == 0) {
        mantissa = QString(significant, QLatin1Char('0'));
    } else {
        QString digits;
        decimalDigits(value, digits, power);
        mantissa = roundDigits(digits, significant);
        // A carry adds a digit: 9.996 to three digits rounds to "1000", which is cut to "100" with
        // the power raised to give "1.00E+01".
        if (mantissa.size() > significant) {
            mantissa.chop(1);
            ++power;
        }
        power -= lead - 1;
    }
    const QString intPart = mantissa.left(lead);
    const QString frac = trimDecimals(mantissa.mid(lead), m.decRequired);
    QString exp = QString::number(std::abs(power));
    while (exp.size() < m.expDigits)
        exp.prepend(QLatin1Char('0'));
    const QString expSign =
        power < 0 ? QStringLiteral("-") : (m.expAlwaysSign ? QStringLiteral("+") : QString());
    return (value < 0 ? QStringLiteral("-") : QString()) + intPart +
           (m.point ? QStringLiteral(".") : QString()) + frac + m.expLetter + expSign + exp;
}

bool isTextMask(const QString &mask) {
    return mask.startsWith(QLatin1Char('@')) || mask.startsWith(QLatin1Char('!'));
}

} // namespace

QString Masks::format(double value, const QString &mask) {
    if (!std::isfinite(value))
        return numberText(value);
    if (mask.isEmpty())
        return numberText(value);
    if (isTextMask(mask))
        return format(numberText(value), mask);
    const NumberMask m = parse(mask);
    return m.exponent ? formatExponent(value, m) : formatFixed(value, m);
}

// A number mask on a text that does not read as a number returns the text unchanged. The width
// counts every '@' in the mask. Example: "!@@@" on "abcde" gives "cde", "@@@" keeps "abcde", and
// "@@@@" on "ab" gives "  ab".
QString Masks::format(const QString &text, const QString &mask) {
    if (!isTextMask(mask)) {
        bool ok = false;
        const double value = toDouble(text, &ok);
        return ok ? format(value, mask) : text;
    }
    const bool left = mask.startsWith(QLatin1Char('!'));
    const qsizetype width = mask.count(QLatin1Char('@'));
    if (text.size() >= width)
        return left ? text.right(width) : text;
    return left ? text.leftJustified(width, QLatin1Char(' ')) : text.rightJustified(width, QLatin1Char(' '));
}

// Walks the mask in runs of one letter, case ignored. For d and m, one letter is the bare number,
// two are zero-padded, three the short name and more the long name, with names from the C locale.
// One or two y give the last two digits of the year, more the whole year. Any other character is
// copied.
QString Masks::formatDate(const QDate &date, const QString &mask) {
    const QLocale c = QLocale::c();
    QString out;
    for (qsizetype i = 0; i < mask.size();) {
        const QChar ch = mask[i].toLower();
        qsizetype run = 1;
        while (i + run < mask.size() && mask[i + run].toLower() == ch)
            ++run;
        if (ch == QLatin1Char('d')) {
            out += run == 1   ? QString::number(date.day())
                   : run == 2 ? QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0'))
                   : run == 3 ? c.dayName(date.dayOfWeek(), QLocale::ShortFormat)
                              : c.dayName(date.dayOfWeek(), QLocale::LongFormat);
        } else if (ch == QLatin1Char('m')) {
            out += run == 1   ? QString::number(date.month())
                   : run == 2 ? QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0'))
                   : run == 3 ? c.monthName(date.month(), QLocale::ShortFormat)
                              : c.monthName(date.month(), QLocale::LongFormat);
        } else if (ch == QLatin1Char('y')) {
            out += run <= 2 ? QStringLiteral("%1").arg(date.year() % 100, 2, 10, QLatin1Char('0'))
                            : QString::number(date.year());
        } else {
            out += mask.mid(i, run);
        }
        i += run;
    }
    return out;
}

// Examples: 1200 has digits "12" and power 3, so zeros fill it out to "1200". 0.00012 (power -4)
// gives "0.00012", and 1.5e-5 (power -5) gives "1.5E-05". The exponent always has a sign and at
// least two digits.
QString Masks::numberText(double value) {
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    if (value == 0)
        return QStringLiteral("0");
    QString digits;
    int power = 0;
    decimalDigits(value, digits, power);
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    if (power >= 15 || power < -4) {
        QString exp = QString::number(std::abs(power)).rightJustified(2, QLatin1Char('0'));
        return sign + digits.left(1) + (digits.size() > 1 ? QStringLiteral(".") + digits.mid(1) : QString()) +
               QStringLiteral("E") + (power < 0 ? QStringLiteral("-") : QStringLiteral("+")) + exp;
    }
    if (power < 0)
        return sign + QStringLiteral("0.") + QString(-power - 1, QLatin1Char('0')) + digits;
    if (digits.size() <= power + 1)
        return sign + digits + QString(power + 1 - digits.size(), QLatin1Char('0'));
    return sign + digits.left(power + 1) + QStringLiteral(".") + digits.mid(power + 1);
}

// Works from the floor, so negatives come out right: -2.5 has floor -3 and difference 0.5, and
// fmod(-3, 2) is -1, so the result is -2.
double Masks::roundHalfEven(double value) {
    const double down = std::floor(value);
    const double diff = value - down;
    if (diff < 0.5)
        return down;
    if (diff > 0.5)
        return down + 1;
    return std::fmod(down, 2.0) == 0 ? down : down + 1;
}

double Masks::toDouble(const QString &text, bool *ok) {
    const std::optional<double> value = LocaleNumbers::decimal(text.trimmed(), true);
    if (ok)
        *ok = value.has_value();
    return value.value_or(0.0);
}

bool Masks::isNumeric(const QString &text) {
    bool ok = false;
    toDouble(text, &ok);
    return ok;
}

std::optional<double> Masks::toNumber(const QVariant &value) {
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const double number =
        value.typeId() == QMetaType::QString ? toDouble(value.toString(), &ok) : value.toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

std::optional<long> Masks::wholeNumber(double value) {
    const double whole = roundHalfEven(value);
    // The test is written negated so that NaN, which fails every comparison, is refused as well.
    if (!(whole >= -2147483648.0 && whole <= 2147483647.0))
        return std::nullopt;
    return long(whole);
}
