#pragma once
// Reads the results part of a solver file back the way the workbench's result reader does: the
// first "!$RESULTS" line, a header record of K lines (K = N / 50 rounded up), then records of K
// lines joined into one text (each further line without its leading blanks, after two blanks, or
// after one when it begins with "-"; the header's always after two), quantity k in the 16 columns
// from column 17k + 8; the reading stops at "ERROR", "!$END" or a line whose length differs from the
// header's line in the same position. Also: one run of the solver program in this process on a
// file of a temporary folder.

#include "functions/SolverFileParts.h"
#include "solverprogram/SolverRun.h"

#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace SolverProgramResults {

struct Results {
    bool found = false;                      // a "!$RESULTS" line
    std::vector<std::string> labels;         // "Time(s)", "T(K)", the species
    std::vector<std::vector<double>> records; // time, T, mass fractions
    bool finished = false;                   // ended by "!$END"
    bool failed = false;                     // ended by "ERROR"
    std::vector<std::string> errorLines;     // the lines after "ERROR"
    bool lengthMismatch = false;             // a record line of another length than the header's
    std::string head;                        // the file up to the results part
};

inline std::vector<std::string> splitLines(const std::string &text) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

inline std::string trimmed(const std::string &text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

inline std::string upper(std::string text) {
    for (char &c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

inline bool startsWith(const std::string &line, const char *word) {
    return upper(trimmed(line)).rfind(word, 0) == 0;
}

inline Results read(const std::string &text, int speciesCount) {
    Results r;
    const std::vector<std::string> lines = splitLines(text);
    const std::size_t K = std::size_t(std::max(1, (speciesCount + 49) / 50));
    std::size_t at = 0;
    while (at < lines.size() && !startsWith(lines[at], "ERROR") && !startsWith(lines[at], "!$RESULTS")) {
        r.head += lines[at] + "\n";
        ++at;
    }
    if (at < lines.size() && startsWith(lines[at], "!$RESULTS")) {
        r.found = true;
        ++at;
        std::vector<std::size_t> lengths;
        std::string header;
        for (std::size_t k = 0; k < K && at < lines.size(); ++k, ++at) {
            lengths.push_back(lines[at].size());
            header += k == 0 ? lines[at] : "  " + trimmed(lines[at]);
        }
        for (int q = 0; q < speciesCount + 2; ++q)
            r.labels.push_back(trimmed(header.substr(std::min(header.size(), std::size_t(17 * q + 7)), 16)));
        while (at < lines.size()) {
            if (trimmed(lines[at]).empty()) {
                ++at;
                continue;
            }
            if (startsWith(lines[at], "ERROR") || startsWith(lines[at], "!$END"))
                break;
            std::string joined;
            bool complete = true;
            for (std::size_t k = 0; k < K; ++k) {
                if (at + k >= lines.size() || lines[at + k].size() != lengths[k] || startsWith(lines[at + k], "ERROR") ||
                    startsWith(lines[at + k], "!$END")) {
                    complete = false;
                    break;
                }
                const std::string stripped = trimmed(lines[at + k]);
                joined += k == 0 ? lines[at] : (stripped.rfind('-', 0) == 0 ? " " : "  ") + stripped;
            }
            if (!complete) {
                r.lengthMismatch = !(startsWith(lines[at], "ERROR") || startsWith(lines[at], "!$END"));
                break;
            }
            std::vector<double> values;
            for (int q = 0; q < speciesCount + 2; ++q)
                values.push_back(std::strtod(joined.substr(std::size_t(17 * q + 7), 16).c_str(), nullptr));
            r.records.push_back(values);
            at += K;
        }
    }
    if (at < lines.size() && startsWith(lines[at], "!$END"))
        r.finished = true;
    if (at < lines.size() && startsWith(lines[at], "ERROR")) {
        r.failed = true;
        // Up to the ERROR part's closing line, where the user's lines may follow.
        for (std::size_t k = at + 1; k < lines.size() && upper(trimmed(lines[k])) != "!$END ERROR"; ++k)
            r.errorLines.push_back(lines[k]);
    }
    return r;
}

// The text with the id of every mark line the program writes ("!$RUN" and 16 hex digits) as "#":
// the ids are random.
inline std::string withoutIds(const std::string &text) {
    static const std::regex mark("!\\$RUN [0-9A-F]{16}");
    return std::regex_replace(text, mark, "!$RUN #");
}

// The mark line, with its line end, that a run of the program puts before the part it writes, its id
// as withoutIds gives it.
inline std::string markLine() { return "!$RUN #\r\n"; }

inline std::string readFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeFile(const std::string &path, const std::string &text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// A solver file in a temporary folder, run in this process.
struct InProcessRun {
    QTemporaryDir dir;
    std::string path;
    std::string progress;
    SolverRun::Outcome outcome;
    std::string file; // the whole file after the run

    InProcessRun(const std::string &text, SolverRun::LinearSolver solver = SolverRun::LinearSolver::Automatic)
        : path(dir.path().toStdString() + "/SOLTMP.txt") {
        writeFile(path, text);
        std::ostringstream out;
        outcome = SolverRun::run(path, out, solver);
        progress = out.str();
        file = readFile(path);
    }
    Results results(int speciesCount) const { return read(file, speciesCount); }
};

} // namespace SolverProgramResults
