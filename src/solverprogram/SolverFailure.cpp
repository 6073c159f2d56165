#include "solverprogram/SolverFailure.h"

#include <cstdio>

namespace {

std::string joined(const std::vector<std::string> &lines) {
    std::string all;
    for (const std::string &line : lines) {
        if (!all.empty())
            all += '\n';
        all += line;
    }
    return all;
}

} // namespace

SolverFailure::SolverFailure(Kind kind, std::vector<std::string> lines)
    : std::runtime_error(joined(lines)), failureKind(kind), text(std::move(lines)) {}

SolverFailure SolverFailure::input(long line, const std::string &what) {
    return SolverFailure(Kind::Input,
                         {"The solver file is malformed at line " + std::to_string(line) + ": " + what + "."});
}

SolverFailure SolverFailure::input(const std::string &what) {
    return SolverFailure(Kind::Input, {"The solver file is malformed: " + what + "."});
}

std::string SolverText::number(const char *format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

std::size_t SolverText::characterSize(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return 1;
    // The ranges of well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
    std::size_t size = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        size = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        size = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        size = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 1;
    }
    if (at + size > text.size())
        return 1;
    if (byte(at + 1) < low || byte(at + 1) > high)
        return 1;
    for (std::size_t k = 2; k < size; ++k)
        if (byte(at + k) < 0x80 || byte(at + k) > 0xBF)
            return 1;
    return size;
}

namespace {

// A character beyond U+FFFF (four bytes of UTF-8) is two UTF-16 code units, two columns.
std::size_t columnsOf(std::size_t size) { return size == 4 ? 2 : 1; }

} // namespace

std::size_t SolverText::columnCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t size = characterSize(text, at);
        count += columnsOf(size);
        at += size;
    }
    return count;
}

std::string_view SolverText::columns(std::string_view text, std::size_t first, std::size_t count) {
    std::size_t start = 0, column = 1;
    while (start < text.size() && column < first) {
        const std::size_t size = characterSize(text, start);
        column += columnsOf(size);
        start += size;
    }
    std::size_t end = start;
    const std::size_t last =
        count > std::string_view::npos - first ? std::string_view::npos : first + count - 1;
    while (end < text.size() && column <= last) {
        const std::size_t size = characterSize(text, end);
        column += columnsOf(size);
        end += size;
    }
    return text.substr(start, end - start);
}

std::string_view SolverText::leadingColumns(std::string_view text, std::size_t count) {
    std::size_t end = 0, used = 0;
    while (end < text.size()) {
        const std::size_t size = characterSize(text, end);
        if (used + columnsOf(size) > count)
            break;
        used += columnsOf(size);
        end += size;
    }
    return text.substr(0, end);
}

std::string SolverText::clipped(std::string_view text) {
    std::string result;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size();) {
        if (++characters > MaxQuoted)
            return result + "...";
        const std::size_t size = characterSize(text, at);
        const bool wellFormed = size > 1 || static_cast<unsigned char>(text[at]) < 0x80;
        result += wellFormed ? text.substr(at, size) : std::string_view("\xEF\xBF\xBD");
        at += size;
    }
    return result;
}

std::string SolverText::quoted(std::string_view text) { return "\"" + clipped(text) + "\""; }
