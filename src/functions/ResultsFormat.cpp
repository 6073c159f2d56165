#include "functions/ResultsFormat.h"

#include "common/text/FileColumns.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace ResultsFormat {

namespace {

const std::string LeadingColumns(6, ' ');

// A label cut to 15 columns and padded to 17 with blanks, in columns as the result reader counts
// them (FileColumns): it compares the header's line lengths with the records'.
void appendLabel(std::string &line, const std::string &label) {
    const std::string_view cut = FileColumns::leadingColumns(label, 15);
    line += "  ";
    line += cut;
    line.append(15 - FileColumns::columnCount(cut), ' ');
}

// The label as the first builds wrote it: cut to 15 bytes and padded to 17 bytes.
void appendLabelInBytes(std::string &line, const std::string &label) {
    std::string field = "  " + label.substr(0, 15);
    field.resize(17, ' ');
    line += field;
}

// The powers of ten 10^p, p = MinPower .. MaxPower, each as the sum of two doubles, hi + lo, good to
// about 2^-105 of its value: worked out once in 113-bit binary floating point, where the products
// of ten are exact up to 10^48 and each further one loses at most 2^-113, under 2^-106 by 10^120.
constexpr int MinPower = -100, MaxPower = 120;
struct PowerOfTen {
    double hi, lo;
};
const PowerOfTen *powersOfTen() {
    static const std::array<PowerOfTen, MaxPower - MinPower + 1> table = [] {
        std::array<PowerOfTen, MaxPower - MinPower + 1> result{};
        __float128 up = 1, down = 1;
        for (int p = 0; p <= std::max(-MinPower, MaxPower); ++p) {
            if (p <= MaxPower) {
                const double hi = double(up);
                result[std::size_t(p - MinPower)] = {hi, double(up - hi)};
            }
            if (p <= -MinPower) {
                const __float128 value = 1 / down;
                const double hi = double(value);
                result[std::size_t(-p - MinPower)] = {hi, double(value - hi)};
            }
            up *= 10;
            down *= 10;
        }
        return result;
    }();
    return table.data();
}

// a b - product exactly, by Dekker's splitting of a and b into halves of 26 bits (the processor's
// fused multiply-add is not in the baseline instruction set); a product of normal numbers.
double productError(double a, double b, double product) {
    constexpr double Split = 134217729; // 2^27 + 1
    const double as = Split * a, bs = Split * b;
    const double aHigh = as - (as - a), aLow = a - aHigh;
    const double bHigh = bs - (bs - b), bLow = b - bHigh;
    return ((aHigh * bHigh - product) + aHigh * bLow + aLow * bHigh) + aLow * bLow;
}

// The ten significant digits of a finite value above 0 correctly rounded, as printf rounds them,
// and its decimal exponent E: value = digits 10^(E - 9). The digits are round(value 10^(9 - E)),
// the product taken in double-double arithmetic to about 2^-104 of it: its distance from the
// rounding boundary is then known to better than 1e-20. false, leaving the value to printf, for a
// product within 1e-12 of a boundary (the exact ties among them) and for exponents beyond the table.
bool roundedDigits(double value, std::uint64_t &digits, int &exponent) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const int binaryExponent = int((bits >> 52) & 0x7ff) - 1023; // value in [2^b, 2^(b+1)), normal
    // floor(b log10 2) within one, in integers (78913 / 2^18 is log10 2 to six digits; the shift
    // floors negative products too); the loop corrects the estimate.
    exponent = (binaryExponent * 78913) >> 18;
    const PowerOfTen *powers = powersOfTen();
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int p = 9 - exponent;
        if (p < MinPower || p > MaxPower)
            return false;
        const PowerOfTen &power = powers[p - MinPower];
        const double high = value * power.hi;
        const double tail = productError(value, power.hi, high) + value * power.lo;
        double whole = double(std::int64_t(high)); // high is above 0
        double fraction = (high - whole) + tail;
        if (fraction < 0) {
            whole -= 1;
            fraction += 1;
        } else if (fraction >= 1) {
            whole += 1;
            fraction -= 1;
        }
        if (whole < 1e9) {
            --exponent;
            continue;
        }
        if (whole >= 1e10) {
            ++exponent;
            continue;
        }
        if (std::abs(fraction - 0.5) < 1e-12)
            return false;
        digits = std::uint64_t(whole) + (fraction > 0.5 ? 1 : 0);
        if (digits == 10000000000u) {
            digits = 1000000000u;
            ++exponent;
        }
        return true;
    }
    return false;
}

// " %16.9E" in the C locale into its 17 characters at out: a blank, then the sign or a blank, one
// digit, the point, nine digits, "E", the exponent's sign and two digits. What roundedDigits
// cannot settle, and a value the caller should have kept out (three exponent digits, not finite),
// goes through printf itself, cut to the field.
void writeValue(char *out, double value) {
    if (std::abs(value) < 1e-99)
        value = 0;
    std::uint64_t digits = 0;
    int exponent = 0;
    if (value == 0 || (std::isfinite(value) && roundedDigits(std::abs(value), digits, exponent) &&
                       exponent > -100 && exponent < 100)) {
        out[0] = ' ';
        out[1] = value < 0 ? '-' : ' ';
        // Two digits at a time, in independent pieces.
        static constexpr char Pairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                        "8081828384858687888990919293949596979899";
        const auto pair = [](char *at, unsigned value) { std::memcpy(at, Pairs + 2 * value, 2); };
        const unsigned high = unsigned(digits / 100000), low = unsigned(digits % 100000);
        const unsigned first = high / 100; // the first three digits
        out[2] = char('0' + first / 100);
        out[3] = '.';
        pair(out + 4, first % 100);
        pair(out + 6, high % 100);
        pair(out + 8, low / 1000);
        pair(out + 10, low % 1000 / 10);
        out[12] = char('0' + low % 10);
        out[13] = 'E';
        out[14] = exponent < 0 ? '-' : '+';
        const int magnitude = std::abs(exponent);
        out[15] = char('0' + magnitude / 10);
        out[16] = char('0' + magnitude % 10);
        return;
    }
    char text[32];
    std::snprintf(text, sizeof text, " %16.9E", value);
    std::memcpy(out, text, 17);
}

void appendValue(std::string &line, double value) {
    char text[17];
    writeValue(text, value);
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

std::vector<std::string> headerLinesInBytes(const std::vector<std::string> &speciesNames) {
    return lines(int(speciesNames.size()), [&](std::string &line, int k) {
        appendLabelInBytes(line, k == 0 ? "Time(s)" : k == 1 ? "T(K)" : speciesNames[std::size_t(k - 2)]);
    });
}

long lineCount(long speciesCount) { return std::max(1L, (speciesCount + SpeciesPerLine - 1) / SpeciesPerLine); }

std::size_t lineLength(long speciesCount, long line) {
    const long quantities = line == 0 ? 2 + std::min<long>(speciesCount, SpeciesPerLine)
                                      : std::min<long>(SpeciesPerLine, speciesCount - SpeciesPerLine * line);
    return LeadingColumns.size() + 17 * std::size_t(quantities);
}

bool isRecordLineStart(std::string_view text, long speciesCount, long line) {
    const std::size_t length = lineLength(speciesCount, line);
    if (text.size() > length)
        return false;
    // A field: a blank, the sign or a blank, a digit, the point, nine digits, "E", the exponent's
    // sign and two digits.
    static constexpr char Field[] = " s0.000000000Ex00";
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (at < LeadingColumns.size()) {
            if (c != ' ')
                return false;
            continue;
        }
        const char expected = Field[(at - LeadingColumns.size()) % 17];
        const bool fits = expected == '0'   ? c >= '0' && c <= '9'
                          : expected == 's' ? c == ' ' || c == '-'
                          : expected == 'x' ? c == '+' || c == '-'
                                            : c == expected;
        if (!fits)
            return false;
    }
    return true;
}

bool isRecordLine(std::string_view text, long speciesCount, long line) {
    return text.size() == lineLength(speciesCount, line) && isRecordLineStart(text, speciesCount, line);
}

std::vector<std::string> recordLines(const double *values, int speciesCount) {
    return lines(speciesCount, [&](std::string &line, int k) { appendValue(line, values[k]); });
}

void appendRecord(std::string &out, const double *values, int speciesCount) {
    // Written in place into room made once: a record of a large mechanism holds thousands of fields.
    const int lineCount = std::max(1, (speciesCount + SpeciesPerLine - 1) / SpeciesPerLine);
    const std::size_t size = std::size_t(lineCount) * (LeadingColumns.size() + 2) + std::size_t(speciesCount + 2) * 17;
    const std::size_t start = out.size();
    out.resize(start + size);
    char *at = out.data() + start;
    const auto lineStart = [&at] {
        std::memcpy(at, LeadingColumns.data(), LeadingColumns.size());
        at += LeadingColumns.size();
    };
    lineStart();
    for (int k = 0; k < speciesCount + 2; ++k) {
        if (k > 2 && (k - 2) % SpeciesPerLine == 0) {
            *at++ = '\r';
            *at++ = '\n';
            lineStart();
        }
        writeValue(at, values[k]);
        at += 17;
    }
    *at++ = '\r';
    *at++ = '\n';
}

} // namespace ResultsFormat
