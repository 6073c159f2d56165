#include "solverprogram/SolverFailure.h"

#include "common/text/FileColumns.h"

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
    return FileColumns::characterSize(text, at);
}

std::size_t SolverText::columnCount(std::string_view text) { return FileColumns::columnCount(text); }

std::string_view SolverText::columns(std::string_view text, std::size_t first, std::size_t count) {
    return FileColumns::columns(text, first, count);
}

std::string_view SolverText::leadingColumns(std::string_view text, std::size_t count) {
    return FileColumns::leadingColumns(text, count);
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
