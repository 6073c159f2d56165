#pragma once
// The speed targets of the benchmarks, all in this one table, and the line a benchmark prints for
// each work it measures. bench_all runs every benchmark and gathers those lines into one table.
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

namespace BenchTargets {

struct Target {
    const char *work;  // the key a benchmark reports under
    double seconds;    // the most the work may take
    const char *about; // what is timed
};

inline constexpr Target Table[] = {
    {"thermo_window.open", 1.0, "THERMO window opened on 20,000 species"},
    {"thermo_window.filter", 0.2, "THERMO window name filter"},
    {"thermo_filter", 0.2, "THERMO name filter over 20,000 species"},
    {"thermo_paste.paste", 2.0, "THERMO paste: read, check, store"},
    {"thermo_paste.write", 1.0, "THERMO database written back as text"},
    {"reaction_window.open", 1.0, "reaction window opened"},
    {"reaction_window.filter", 0.2, "reaction window filter"},
    {"reaction_copy", 1.0, "reactions copied as text"},
    {"reaction_paste", 2.0, "reactions pasted"},
    {"chart_open.open", 0.5, "chart file opened and drawn"},
    {"chart_open.zoom", 0.1, "chart zoom redrawn"},
    {"result_plot", 0.5, "ten species curves of a result drawn"},
    {"solver_results.read", 1.0, "solver results read with their points"},
    {"solver_results.window", 1.0, "result window opened on the results"},
    {"text_open.plain", 1.5, "20 MB plain text opened in the text window"},
    {"text_open.rich", 1.0, "5 MB rich text opened in the text window"},
    {"text_open.plain_save", 1.0, "that 20 MB plain text saved after one letter typed"},
    {"text_open.rich_save", 1.0, "that 5 MB rich text saved after one letter typed"},
    {"text_open.long_line", 3.0, "plain text of one 1 MB line without a blank opened"},
    {"text_open.long_line_save", 1.0, "that line saved after one letter typed"},
    {"text_replace", 2.0, "Replace All of 76,000 matches in 5 MB of plain text"},
    {"text_replace.undo", 2.0, "Undo of that Replace All, no longer than the Replace All"},
    {"text_replace.redo", 2.0, "Redo of that Replace All, no longer than the Replace All"},
    {"print_preview", 1.0, "first page of a 5 MB document's print preview shown"},
    {"solver_gri.hydrogen", 0.010, "solver program, hydrogen/air, whole process"},
    {"solver_gri.gri", 0.020, "solver program, GRI-Mech 3.0 1400 K 1 atm, whole process"},
    {"solver_gri.heptane", 0.6, "solver program, n-heptane 800 K 20 atm, whole process"},
};

inline const Target &target(const char *work) {
    for (const Target &t : Table)
        if (std::strcmp(t.work, work) == 0)
            return t;
    throw std::logic_error(std::string("no target for ") + work);
}

// Prints "target: <work> <limit> s, measured <seconds> s, met|missed" and answers whether it was met.
// bench_all reads exactly this form.
inline bool report(const char *work, double seconds) {
    const Target &t = target(work);
    const bool met = seconds <= t.seconds;
    std::printf("target: %s %.4g s, measured %.4g s, %s\n", work, t.seconds, seconds, met ? "met" : "missed");
    std::fflush(stdout);
    return met;
}

} // namespace BenchTargets
