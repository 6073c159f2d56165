#include "solverprogram/ResultsFormat.h"

#include <array>
#include <cmath>

namespace ResultsFormat {

namespace {

const std::string LeadingColumns(6, ' ');

// 10^k in extended precision for the exponents a field can need.
long double powerOfTen(int k) {
    static const auto table = [] {
        std::array<long double, 240> powers{};
        for (int i = 0; i < 240; ++i)
            powers[std::size_t(i)] = std::pow(10.0L, i - 120);
        return powers;
    }();
    return table[std::size_t(k + 120)];
}

void appendLabel(std::string &line, const std::string &label) {
    std::string field = "  " + label.substr(0, 15);
    field.resize(17, ' ');
    line += field;
}

// " %16.9E" in the C locale: a blank, then the sign or a blank, one digit, the point, nine digits,
// "E", the exponent's sign and two digits (the caller keeps magnitudes below 1E+100). The ten digits
// are the value times a power of ten in extended precision, rounded to the nearest whole number:
// the correctly rounded digits but for values within a few parts in 1E19 of a halfway point.
void appendValue(std::string &line, double value) {
    if (std::abs(value) < 1e-99)
        value = 0;
    char text[17];
    text[0] = ' ';
    text[1] = std::signbit(value) ? '-' : ' ';
    const double magnitude = std::abs(value);
    // The decimal exponent from the binary one, perhaps one too low; the digits put it right.
    int binaryExponent = 0;
    std::frexp(magnitude, &binaryExponent);
    int exponent = magnitude == 0 ? 0 : int(std::floor((binaryExponent - 1) * 0.30102999566398120));
    unsigned long long digits = 0;
    if (magnitude != 0) {
        const auto scaled = [&](int e) { return std::llroundl(static_cast<long double>(magnitude) * powerOfTen(9 - e)); };
        digits = static_cast<unsigned long long>(scaled(exponent));
        if (digits >= 10000000000ULL)
            digits = static_cast<unsigned long long>(scaled(++exponent));
        if (digits >= 10000000000ULL) { // 9.9999999995 and up rounded to 10.000000000
            digits /= 10;
            ++exponent;
        }
    }
    for (int k = 12; k >= 4; --k) {
        text[k] = char('0' + digits % 10);
        digits /= 10;
    }
    text[3] = '.';
    text[2] = char('0' + digits % 10);
    text[13] = 'E';
    text[14] = exponent < 0 ? '-' : '+';
    const int e = std::abs(exponent);
    text[15] = char('0' + e / 10);
    text[16] = char('0' + e % 10);
    line.append(text, sizeof text);
}

// The quantities of line m of a record: 0 and 1 (time, T) then species 1..50 on the first line,
// species 50 m + 1 .. 50 (m + 1) on line m.
template <typename Append> std::vector<std::string> lines(int speciesCount, Append append) {
    std::vector<std::string> result;
    std::string line = LeadingColumns;
    append(line, 0);
    append(line, 1);
    int onLine = 0;
    for (int j = 1; j <= speciesCount; ++j) {
        if (onLine == SpeciesPerLine) {
            result.push_back(line);
            line = LeadingColumns;
            onLine = 0;
        }
        append(line, j + 1);
        ++onLine;
    }
    result.push_back(line);
    return result;
}

} // namespace

std::vector<std::string> headerLines(const std::vector<std::string> &speciesNames) {
    return lines(int(speciesNames.size()), [&](std::string &line, int k) {
        appendLabel(line, k == 0 ? "Time(s)" : k == 1 ? "T(K)" : speciesNames[std::size_t(k - 2)]);
    });
}

std::vector<std::string> recordLines(const double *values, int speciesCount) {
    return lines(speciesCount, [&](std::string &line, int k) { appendValue(line, values[k]); });
}

void appendRecord(std::string &out, const double *values, int speciesCount) {
    out += LeadingColumns;
    appendValue(out, values[0]);
    appendValue(out, values[1]);
    for (int j = 1; j <= speciesCount; ++j) {
        if (j > 1 && (j - 1) % SpeciesPerLine == 0) {
            out += "\r\n";
            out += LeadingColumns;
        }
        appendValue(out, values[j + 1]);
    }
    out += "\r\n";
}

} // namespace ResultsFormat
