#include "solverprogram/ResultsFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace ResultsFormat {

namespace {

const std::string LeadingColumns(6, ' ');

void appendLabel(std::string &line, const std::string &label) {
    std::string field = "  " + label.substr(0, 15);
    field.resize(17, ' ');
    line += field;
}

// " %16.9E" in the C locale into its 17 characters at out: a blank, then the sign or a blank, one
// digit, the point, nine digits, "E", the exponent's sign and two digits. std::to_chars gives the
// correctly rounded digits, as printf does, at a small part of printf's cost; only its small "e"
// differs. A value the caller should have kept out (three exponent digits, not finite) goes through
// printf itself, cut to the field.
void writeValue(char *out, double value) {
    if (std::abs(value) < 1e-99)
        value = 0;
    char text[32] = {' ', ' '};
    // A negative value's "-" takes the sign column.
    char *const first = value < 0 ? text + 1 : text + 2;
    const std::to_chars_result written =
        std::to_chars(first, text + sizeof text, value, std::chars_format::scientific, 9);
    if (written.ec == std::errc() && written.ptr == text + 17)
        text[13] = 'E';
    else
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
