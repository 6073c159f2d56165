#include "functions/SolverThermoLines.h"

#include "common/text/FileColumns.h"
#include "functions/SolverFileParts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// |value| as 15 significant decimal digits and the power of ten of the first one, as the masks
// of the workbench take it: the exact decimal value rounded half up on its sixteenth digit.
void decimalDigits(double value, std::string &digits, int &power) {
    // Every digit of a double's decimal value: at most 767 significant ones.
    char buffer[1024];
    std::snprintf(buffer, sizeof buffer, "%.800e", std::fabs(value)); // d.ddd...de+XX
    const std::string e = buffer;
    const std::size_t at = e.find('e');
    power = std::atoi(e.c_str() + at + 1);
    const std::string all = e.substr(0, 1) + e.substr(2, at - 2);
    digits = all.substr(0, 15);
    if (all[15] >= '5') {
        long i = 14;
        for (; i >= 0 && digits[std::size_t(i)] == '9'; --i)
            digits[std::size_t(i)] = '0';
        if (i >= 0) {
            ++digits[std::size_t(i)];
        } else {
            digits = "1" + digits.substr(0, 14);
            ++power;
        }
    }
}

// The first keep digits rounded half away from zero on the next digit; one digit longer after a
// carry. keep beyond the digits pads with zeros.
std::string roundDigits(const std::string &digits, long keep) {
    if (keep < 0)
        return std::string();
    std::string kept = digits.substr(0, std::size_t(std::min<long>(keep, long(digits.size()))));
    kept.resize(std::size_t(keep), '0');
    if (keep < long(digits.size()) && digits[std::size_t(keep)] >= '5') {
        long i = long(kept.size()) - 1;
        for (; i >= 0; --i) {
            if (kept[std::size_t(i)] == '9') {
                kept[std::size_t(i)] = '0';
            } else {
                ++kept[std::size_t(i)];
                break;
            }
        }
        if (i < 0)
            kept.insert(kept.begin(), '1');
    }
    return kept;
}

// "0.00000000E+00": nine significant digits.
std::string coefficientText(double value) {
    std::string mantissa(9, '0');
    int power = 0;
    if (value != 0) {
        std::string digits;
        decimalDigits(value, digits, power);
        mantissa = roundDigits(digits, 9);
        if (mantissa.size() > 9) {
            mantissa.pop_back();
            ++power;
        }
    }
    std::string exponent = std::to_string(std::abs(power));
    if (exponent.size() < 2)
        exponent.insert(exponent.begin(), '0');
    return (value < 0 ? "-" : "") + mantissa.substr(0, 1) + "." + mantissa.substr(1) + "E" + (power < 0 ? "-" : "+") +
           exponent;
}

// "0.00000": five decimals.
std::string weightText(double value) {
    std::string scaled;
    if (value != 0) {
        std::string digits;
        int power = 0;
        decimalDigits(value, digits, power);
        scaled = roundDigits(digits, long(power) + 1 + 5);
    }
    if (scaled.size() < 6)
        scaled.insert(scaled.begin(), 6 - scaled.size(), '0');
    std::string whole = scaled.substr(0, scaled.size() - 5);
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    if (whole.empty())
        whole = "0";
    const bool negative = value < 0 && scaled.find_first_not_of('0') != std::string::npos;
    return (negative ? "-" : "") + whole + "." + scaled.substr(scaled.size() - 5);
}

// What the masks write of a number that is none.
std::string notFiniteText(double value) {
    return std::isnan(value) ? "NaN" : value < 0 ? "-Infinity" : "Infinity";
}

std::string quotedText(std::string_view text) { return "\"" + std::string(text) + "\""; }

} // namespace

namespace SolverThermoLines {

std::vector<Word> wordsOf(std::string_view line) {
    std::vector<Word> result;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i > start)
            result.push_back({line.substr(start, i - start), start});
    }
    return result;
}

std::string fieldText(int index, double value) {
    std::string text = !std::isfinite(value) ? notFiniteText(value) : index < 14 ? coefficientText(value) : weightText(value);
    if (text.size() < 15)
        text.insert(text.begin(), 15 - text.size(), ' ');
    return text;
}

bool readsBackAs(std::string_view text, double value) {
    double back = 0;
    return SolverFileParts::readNumber(text, back) && back == value;
}

std::string shortestText(double value, bool exponent) {
    char buffer[400];
    if (!exponent) {
        const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
        if (error == std::errc() && end - buffer <= 24)
            return std::string(buffer, end);
    }
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (error != std::errc() || !std::isfinite(value))
        return notFiniteText(value);
    std::string text(buffer, end); // "3.87123456789012e+04", "1e+16"
    std::transform(text.begin(), text.end(), text.begin(), [](char c) { return c == 'e' ? 'E' : c; });
    const std::size_t e = text.find('E');
    if (text.find('.') == std::string::npos)
        text.insert(e, ".");
    return text;
}

std::string lineText(int row, const std::array<double, 5> &values) {
    std::string text, exact;
    bool rounded = false;
    for (int k = 0; k < 5; ++k) {
        const double value = values[std::size_t(k)];
        const std::string field = fieldText(row * 5 + k, value);
        text += field;
        rounded = rounded || (std::isfinite(value) && !readsBackAs(field, value));
        exact += (k > 0 ? " " : "") + shortestText(value, true);
    }
    // The columns keep the old readers' values; the exact ones follow for the solver.
    return rounded ? text + "  " + exact : text;
}

ExactValues exactValues(int row, std::string_view line) {
    ExactValues result;
    // The words that begin after column 75 (a field the writer widened ends there, no further);
    // the first five of them numbers. What follows them is the user's and passes.
    std::vector<Word> words = wordsOf(line);
    std::erase_if(words, [&](const Word &word) { return FileColumns::columnCount(line.substr(0, word.start)) < 75; });
    if (words.size() < 5)
        return result;
    for (int k = 0; k < 5; ++k) {
        const std::string_view text = words[std::size_t(k)].text;
        if (!SolverFileParts::readNumber(text, result.values[std::size_t(k)]))
            return result;
        result.texts[std::size_t(k)] = std::string(text);
    }
    std::string written;
    for (int k = 0; k < 5; ++k)
        written += fieldText(row * 5 + k, result.values[std::size_t(k)]);
    const std::string_view before = line.substr(0, words.front().start);
    // The columns byte for byte as written, then only blanks up to the exact values.
    const bool asWritten = before.size() > written.size() && before.substr(0, written.size()) == written &&
                           SolverFileParts::trimmed(before.substr(written.size())).empty();
    result.state = asWritten ? ExactValues::State::Taken : ExactValues::State::PassedOver;
    return result;
}

std::string fieldName(int row, int field) {
    const int index = row * 5 + field;
    return index < 14 ? "A" + std::to_string(index + 1) : "the molecular weight";
}

std::string passedOverNote(long lineNumber, const std::string &species, int row, std::string_view line,
                           const ExactValues &exact) {
    // The fields whose columns differ from the text of their exact value, where the columns stand
    // as the writer would have put them.
    std::string fields;
    std::size_t at = 0;
    for (int k = 0; k < 5; ++k) {
        const std::string written = fieldText(row * 5 + k, exact.values[std::size_t(k)]);
        const std::string_view shown = at < line.size() ? line.substr(at, written.size()) : std::string_view();
        if (shown != written)
            fields += (fields.empty() ? "" : ", ") + fieldName(row, k) + " " +
                      quotedText(SolverFileParts::trimmed(shown)) + " (the exact value " +
                      exact.texts[std::size_t(k)] + ")";
        at += written.size();
    }
    if (fields.empty())
        fields = "its columns are not as the exact values after column 75 write them";
    else
        fields = "its columns hold " + fields;
    return std::string(NotePrefix) + "line " + std::to_string(lineNumber) + " (" + species + "): " + fields +
           "; the run takes the columns as typed and passes over the exact values after column 75.";
}

} // namespace SolverThermoLines
