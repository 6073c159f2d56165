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
