/*
 * Sets the number locale, checks it, and reads numbers from text without it. UseCNumberLocale
 * makes both Qt's default locale and the C library's LC_NUMERIC the C locale. CheckNumberFormat
 * prints a test number in whatever default QLocale is set when it is called, and returns a
 * complaint, or an empty string when the output is acceptable. decimal and whole parse
 * point-decimal and integer text by hand, and return nothing unless the whole text is one number
 * in range.
 */
#include "common/text/LocaleNumbers.h"

#include "common/widgets/MousePointer.h"

#include <QLocale>
#include <charconv>
#include <clocale>
#include <cmath>
#include <limits>

void Module1::UseCNumberLocale() {
    QLocale::setDefault(QLocale::c());
    // QApplication has set the C library to the user's locale; strtod and printf must not
    // read or write a decimal comma.
    std::setlocale(LC_NUMERIC, "C");
}

QString Module1::CheckNumberFormat() {
    // Written as the program would write a number in its own number locale: its decimal
    // symbol and negative sign, no grouping, 15 significant digits.
    const double x = 1234567890.0 / 7.0 - 1234567890.0;
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    const QString s = locale.toString(x, 'g', 15).trimmed();
    QString complaint;
    if (s.contains(QLatin1Char(',')))
        complaint =
            QStringLiteral("Decimal symbol of the number format isn't recognized; Quorvel requires the "
                           "point as the decimal symbol.");
    else if (!s.startsWith(QLatin1Char('-')))
        complaint =
            QStringLiteral("Negative sign of the number format isn't recognized; set the ' - ' symbol as "
                           "negative sign.");
    else if (s.count(QLatin1Char('.')) >= 2)
        complaint =
            QStringLiteral("In the number format, the digit grouping is used; delete this format feature.");
    if (complaint.isEmpty())
        return complaint;
    // Only the complaint path resets the mouse pointer.
    MousePointer::normal();
    return complaint +
           QStringLiteral(" The next message contains an information about setting the number format.");
}

namespace {

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

} // namespace

std::optional<double> LocaleNumbers::decimal(QStringView text, bool fortranExponent) {
    // No file of the program holds a longer number; the fixed buffer keeps the reading free of
    // allocation, as the clipboard and THERMO files hold tens of thousands of numbers.
    constexpr qsizetype Longest = LongestNumber;
    const qsizetype n = text.size();
    // This bound also keeps every write inside buffer: each character of text adds at most one
    // byte, so used never passes n.
    if (n == 0 || n > Longest)
        return std::nullopt;
    char buffer[Longest];
    int used = 0;
    qsizetype k = 0;
    // A leading '+' is dropped, because std::from_chars does not accept one; '-' is copied.
    if (text[k] == QLatin1Char('+') || text[k] == QLatin1Char('-')) {
        if (text[k] == QLatin1Char('-'))
            buffer[used++] = '-';
        ++k;
    }
    int digits = 0;
    bool point = false;
    for (; k < n; ++k) {
        const QChar c = text[k];
        if (isAsciiDigit(c)) {
            buffer[used++] = char(c.unicode());
            ++digits;
        } else if (c == QLatin1Char('.') && !point) {
            buffer[used++] = '.';
            point = true;
        } else {
            break;
        }
    }
    // This refuses "", "-", "." and ".e5".
    if (digits == 0)
        return std::nullopt;
    if (k < n) {
        const char16_t e = text[k].unicode();
        // With fortranExponent, "1.5D+03" is read as 1.5e+03, giving 1500.
        const bool exponent = e == u'E' || e == u'e' || (fortranExponent && (e == u'D' || e == u'd'));
        if (!exponent)
            return std::nullopt;
        buffer[used++] = 'e';
        ++k;
        if (k < n && (text[k] == QLatin1Char('+') || text[k] == QLatin1Char('-')))
            buffer[used++] = char(text[k++].unicode());
        int exponentDigits = 0;
        for (; k < n && isAsciiDigit(text[k]); ++k, ++exponentDigits)
            buffer[used++] = char(text[k].unicode());
        // The exponent needs at least one digit and must end the text, so "1e", "1e+" and "1e5x"
        // are refused.
        if (exponentDigits == 0 || k < n)
            return std::nullopt;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(buffer, buffer + used, value);
    // An out-of-range value such as "1e400" makes from_chars report an error, and nothing is
    // returned.
    if (error != std::errc() || end != buffer + used || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// An optional sign, then ASCII digits only, with no spaces, within the 32-bit signed range.
std::optional<long> LocaleNumbers::whole(QStringView text) {
    const qsizetype n = text.size();
    qsizetype k = 0;
    bool negative = false;
    if (n > 0 && (text[0] == QLatin1Char('+') || text[0] == QLatin1Char('-'))) {
        negative = text[0] == QLatin1Char('-');
        ++k;
    }
    if (k == n)
        return std::nullopt;
    qint64 value = 0;
    for (; k < n; ++k) {
        if (!isAsciiDigit(text[k]))
            return std::nullopt;
        value = value * 10 + (text[k].unicode() - u'0');
        // Stopping at 2147483648 keeps the accumulator far from qint64 overflow. That one value
        // past the maximum is let through so that "-2147483648" can be read; for "+2147483648" the
        // check below refuses it.
        if (value > qint64(std::numeric_limits<qint32>::max()) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return long(value);
}
