#include "solverprogram/SolverRun.h"

#include "functions/ResultsFormat.h"
#include "functions/SolverFileParts.h"
#include "functions/SolverRunRecord.h"
#include "functions/SolverThermoLines.h"
#include "solverprogram/FailureCause.h"
#include "solverprogram/Integrator.h"
#include "solverprogram/Reactor.h"
#include "solverprogram/SolverFailure.h"
#include "solverprogram/SolverFileWrite.h"
#include "solverprogram/SolverInput.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace SolverRun {

namespace {

using SolverText::number;

// Where the user raises the limit of output records: the field of the run dialog that writes it.
const std::string RecordLimitAdvice = "To write more, raise \"Maximum number of lines in output\" (at most 10000) "
                                      "on the \"Options and Tips\" page of the run dialog, or write one out of "
                                      "every more accepted steps there.";

// A mass fraction below minus this share of the mixture's mass ends the run.
constexpr double LargestNegativeMassFraction = 1e-6;

// A value with as many significant digits as it takes to tell it from limit (6 at least), so a
// temperature just beyond an end of the interval does not read as that end.
std::string distinct(double value, double limit) {
    std::string text;
    for (int digits = 6; digits <= 17; ++digits) {
        const std::string format = "%." + std::to_string(digits) + "g";
        text = number(format.c_str(), value);
        if (text != number(format.c_str(), limit))
            break;
    }
    return text;
}

std::string modeText(int mode) {
    switch (mode) {
    case 0:
        return "constant temperature and pressure";
    case 1:
        return "constant pressure, energy equation";
    case 2:
        return "constant temperature and volume";
    default:
        return "constant volume, energy equation";
    }
}

// The opening of a results part: the marker and the header for these species, with their line ends.
std::string opening(const std::vector<std::string> &names) {
    std::string text = "!$RESULTS\r\n";
    for (const std::string &line : ResultsFormat::headerLines(names))
        text += line + "\r\n";
    return text;
}

// The program's part as it goes into the solver file: appended after the earlier parts are taken
// out (SolverFileWrite), every write counted, the first failure kept with its reason (a full disk is
// "No space left on device"). Where the file's last line has no line end, the first write gives it
// one.
class Output {
public:
    Output(SolverFileWrite::SolverFile &file, bool needsLineEnd) : file(file), lineEnd(needsLineEnd) {}

    void write(std::string_view text) {
        if (text.empty())
            return;
        if (lineEnd) {
            lineEnd = false;
            file.append(std::string("\r\n").append(text));
            return;
        }
        file.append(text);
    }
    int close() { return file.close(); }
    int failure() const { return file.failure(); }
    // The failure is in the run's ERROR lines already.
    bool told = false;

private:
    SolverFileWrite::SolverFile &file;
    bool lineEnd;
};

// The results part as it goes into the file: CR LF line ends, records held back until there are
// four of them, so that a short run can still get its interpolated records in time order.
class Results {
public:
    Results(Output &file, int speciesCount) : file(file), speciesCount(speciesCount) {
        buffer.reserve(2 * WriteSize);
    }

    // A line of the part, written with the records before it at the next writeBuffer.
    void line(const std::string &text) {
        buffer += text;
        buffer += "\r\n";
    }
    // Lines with their line ends.
    void opening(const std::string &text) { buffer += text; }

    void record(std::vector<double> values) {
        pending.push_back(std::move(values));
        if (written + long(pending.size()) >= 4)
            flush();
    }
    long count() const { return written + long(pending.size()); }
    // The held-back records, with the extra ones, in time order.
    void addAndSort(std::vector<std::vector<double>> extra) {
        for (auto &values : extra) {
            const bool present = std::any_of(pending.begin(), pending.end(),
                                             [&](const std::vector<double> &p) { return p[0] == values[0]; });
            if (!present)
                pending.push_back(std::move(values));
        }
        std::stable_sort(pending.begin(), pending.end(),
                         [](const std::vector<double> &a, const std::vector<double> &b) { return a[0] < b[0]; });
    }
    // The records formatted into one text that goes to the file in large pieces: a write larger
    // than the file's own buffer goes straight to the system, without a copy.
    void flush() {
        for (const std::vector<double> &values : pending)
            ResultsFormat::appendRecord(buffer, values.data(), speciesCount);
        written += long(pending.size());
        pending.clear();
        if (buffer.size() >= WriteSize)
            writeBuffer();
    }
    void writeBuffer() {
        if (buffer.empty())
            return;
        file.write(buffer);
        buffer.clear();
        // A run whose records cannot reach the file goes no further.
        if (file.failure() != 0 && !file.told) {
            file.told = true;
            throw SolverFailure(SolverFailure::Kind::File,
                                {"The results could not be written into the solver file: " +
                                 std::string(std::strerror(file.failure())) + "."});
        }
    }

private:
    static constexpr std::size_t WriteSize = 1 << 16;
    Output &file;
    int speciesCount;
    long written = 0;
    std::vector<std::vector<double>> pending;
    std::string buffer;
};

class Run {
public:
    Run(Results &results, std::ostream &progress, Outcome &outcome)
        : results(results), progress(progress), outcome(outcome) {}
    // The marker and the header went into the file (with the removal of the earlier part, or here).
    bool openingWritten = false;
    // The mark line before the part, with its line end; empty where the file's mechanism did not read.
    std::string mark;

    void integrate(const SolverInput &input, LinearSolver choice) {
        const RunParameters &run = input.run;
        const int N = int(input.species.size());
        const bool sparse =
            choice == LinearSolver::Sparse || (choice == LinearSolver::Automatic && N > DenseSpeciesLimit);
        progress << " " << N << " species, " << input.reactions.size() << " reactions; " << modeText(run.mode)
                 << " (mode " << run.mode << "); "
                 << (sparse ? "sparse LU linear solver (KLU with partial pivoting from the first pivot it refuses)"
                            : "dense linear solver")
                 << std::endl;
        for (const std::string &note : input.notes)
            progress << note << std::endl;
        const auto started = std::chrono::steady_clock::now();
        Reactor reactor(input);
        Integrator integrator(reactor, sparse ? Integrator::LinearSolver::Sparse : Integrator::LinearSolver::Dense);
        outcome.sparse = sparse;
        names = &reactor.names();
        parameters = &run;
        maxRecords = run.maxRecords;
        const int n = reactor.size();

        if (!openingWritten) {
            results.opening(mark + opening(reactor.names()));
            // The mark, the marker and the header go into the file together, before the first step.
            results.writeBuffer();
            openingWritten = true;
        }

        std::vector<double> y(static_cast<std::size_t>(n)), derivative(static_cast<std::size_t>(n));
        reactor.initialState(y.data());
        emit(run.t0, y.data(), n);
        std::vector<double> accepted = y;

        const double span = run.tf - run.t0;
        const double thirds[2] = {run.t0 + span / 3, run.t0 + 2 * span / 3};
        std::vector<std::vector<double>> interpolated;
        double previous = run.t0;
        double nextMark = run.t0 + span / 20;
        long lastWritten = 0;
        double largestRate = -HUGE_VAL;
        bool finished = false;
        while (!finished) {
            if (outcome.steps >= run.maxSteps)
                throw SolverFailure(SolverFailure::Kind::Steps,
                                    {"More steps are needed than the maximum number of steps, " +
                                     std::to_string(run.maxSteps) + ": the run reached t = " +
                                     number("%.9E", previous) + " s of " + number("%.9E", run.tf) + " s."});
            try {
                finished = integrator.step();
            } catch (const SolverFailure &failure) {
                // CVODE's words alone do not tell the user what to change.
                if (failure.kind() != SolverFailure::Kind::Integrator)
                    throw;
                // At the last accepted state: the integrator's own vector may hold what its failed
                // steps left there.
                std::vector<std::string> cause =
                    FailureCause::explain(input, reactor, accepted.data(), outcome.steps == 0);
                if (cause.empty())
                    throw;
                cause.insert(cause.end(), failure.lines().begin(), failure.lines().end());
                throw SolverFailure(SolverFailure::Kind::Unevaluable, cause);
            }
            ++outcome.steps;
            const double t = integrator.time();
            const double *state = integrator.state();
            check(t, state, n);
            std::copy(state, state + n, accepted.begin());
            const double T = state[0];
            outcome.finalTime = t;
            outcome.finalTemperature = T;
            if (T < run.Tlow || T > run.Thigh)
                throw SolverFailure(SolverFailure::Kind::Temperature,
                                    {"The temperature left the allowable interval " + number("%.10g", run.Tlow) +
                                     " - " + number("%.10g", run.Thigh) + " K: T = " +
                                     distinct(T, T < run.Tlow ? run.Tlow : run.Thigh) + " K at t = " +
                                     number("%.9E", t) + " s (step " + std::to_string(outcome.steps) + ")."});
            if (!run.isothermal()) {
                integrator.interpolate(t, 1, derivative.data());
                if (derivative[0] > largestRate) {
                    largestRate = derivative[0];
                    outcome.ignitionTime = t;
                }
            }
            for (double third : thirds)
                if (third > previous && third <= t && third < run.tf) {
                    std::vector<double> values(std::size_t(n) + 1);
                    values[0] = third;
                    integrator.interpolate(third, 0, values.data() + 1);
                    interpolated.push_back(std::move(values));
                }
            if (outcome.steps % run.everySteps == 0) {
                emit(t, state, n);
                lastWritten = outcome.steps;
            }
            if (t >= nextMark && !finished) {
                progress << " t = " << number("%.6E", t) << " s   T = " << number("%.3f", T) << " K   steps "
                         << outcome.steps << std::endl;
                while (nextMark <= t)
                    nextMark += span / 20;
            }
            previous = t;
        }
        if (lastWritten != outcome.steps)
            emit(integrator.time(), integrator.state(), n);
        if (results.count() < 4) {
            for (const auto &values : interpolated)
                check(values[0], values.data() + 1, n);
            results.addAndSort(std::move(interpolated));
        }
        outcome.records = results.count();
        results.flush();
        results.line("!$END");
        results.writeBuffer();
        outcome.finished = true;
        outcome.rhsEvaluations = integrator.rhsEvaluations();
        outcome.jacobianEvaluations = integrator.jacobianEvaluations();
        outcome.linearSetups = integrator.linearSetups();
        outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }

private:
    void check(double t, const double *state, int n) const {
        for (int k = 0; k < n; ++k) {
            if (std::isfinite(state[k]) && std::abs(state[k]) <= ResultsFormat::LargestValue)
                continue;
            const std::string where = k == 0 ? std::string("the temperature")
                                             : "species " + SolverText::quoted((*names)[std::size_t(k - 1)]);
            throw SolverFailure(SolverFailure::Kind::NonFinite,
                                {"A value that is not a finite number, or beyond 1E+100, appeared in " + where +
                                 " at t = " + number("%.9E", t) + " s (step " + std::to_string(outcome.steps) +
                                 ")."});
        }
        // Small negative mass fractions are the integrator's rounding within its tolerances; beyond
        // a millionth of the mixture's mass they mean the tolerances are too loose for the run.
        double mass = 0;
        for (int k = 1; k < n; ++k)
            mass += state[k];
        for (int k = 1; k < n; ++k) {
            if (!(state[k] < -LargestNegativeMassFraction * mass))
                continue;
            throw SolverFailure(
                SolverFailure::Kind::Negative,
                {"The mass fraction of species " + SolverText::quoted((*names)[std::size_t(k - 1)]) +
                     " fell to " + number("%.3E", state[k]) + " at t = " + number("%.9E", t) + " s (step " +
                     std::to_string(outcome.steps) + "), below -1E-06 of the mixture's mass.",
                 "The integration is not accurate enough for this run: lower the relative tolerance (" +
                     number("%.2E", parameters->rtol) + ") or the absolute tolerance (" +
                     number("%.2E", parameters->atol) + ")."});
        }
    }

    void emit(double t, const double *state, int n) {
        check(t, state, n);
        if (results.count() >= maxRecords)
            throw SolverFailure(SolverFailure::Kind::Records,
                                {"More output records are needed than the maximum number of output lines, " +
                                 std::to_string(maxRecords) + ": the run reached t = " + number("%.9E", t) +
                                 " s (step " + std::to_string(outcome.steps) + ").",
                                 RecordLimitAdvice});
        std::vector<double> values(std::size_t(n) + 1);
        values[0] = t;
        std::copy(state, state + n, values.begin() + 1);
        results.record(std::move(values));
        outcome.records = results.count();
    }

    Results &results;
    std::ostream &progress;
    Outcome &outcome;
    const std::vector<std::string> *names = nullptr;
    const RunParameters *parameters = nullptr;
    long maxRecords = 0;
};

// What the ERROR block says of an exception that the reading or the run threw.
std::vector<std::string> failureLines(const std::exception_ptr &thrown) {
    try {
        std::rethrow_exception(thrown);
    } catch (const SolverFailure &failure) {
        return failure.lines();
    } catch (const std::bad_alloc &) {
        return {"The solver ran out of memory."};
    } catch (const std::exception &e) {
        return {std::string("The solver stopped: ") + e.what()};
    }
    return {};
}

// The ERROR part: "ERROR", the reason's lines and the closing line.
std::string errorBlock(const std::vector<std::string> &lines) {
    std::string block = "ERROR\r\n";
    for (const std::string &text : lines)
        block += text + "\r\n";
    return block + std::string(SolverFileParts::ErrorPartEnd) + "\r\n";
}

// The folder of the running program, where its record of runs is kept.
std::string programFolder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path().string() : self.parent_path().string();
}

// Lines first to last as a message names them.
std::string linesText(long first, long last) {
    return first == last ? "line " + std::to_string(first)
                         : "lines " + std::to_string(first) + " to " + std::to_string(last);
}

// Why a part stays the user's, in the run's final message.
std::string keptWhy(SolverFileParts::Kept::Why why) {
    switch (why) {
    case SolverFileParts::Kept::Why::Changed:
        return "it was changed after the run";
    case SolverFileParts::Kept::Why::LaterRun:
        return "another run wrote a part after it";
    case SolverFileParts::Kept::Why::NoteAbove:
        return "a note was typed right above it after the run";
    default:
        return "the solver program has no record of writing it";
    }
}

// The notes of the run's final message on the parts it kept, by their lines once the program's part
// of the run before is out (removed: the byte ranges it takes out, whole lines).
std::vector<std::string> keptNotes(const std::string &text, const SolverFileParts::Layout &layout,
                                   const std::vector<std::pair<std::size_t, std::size_t>> &removed) {
    const auto linesOut = [&](std::size_t before) {
        long count = 0;
        for (const auto &[begin, end] : removed)
            for (std::size_t at = begin; at < end && at < before; ++at)
                if (text[at] == '\n' || (text[at] == '\r' && (at + 1 >= text.size() || text[at + 1] != '\n')))
                    ++count;
        return count;
    };
    std::vector<std::string> notes;
    bool copyNamed = false;
    for (const SolverFileParts::Kept &kept : layout.kept) {
        const SolverFileParts::Part &part = layout.parts[std::size_t(kept.part)];
        const long shift = linesOut(part.begin);
        const std::string where = linesText((part.mark > 0 ? part.mark : part.first) - shift, part.last - shift);
        if (kept.why == SolverFileParts::Kept::Why::Copy) {
            if (!copyNamed)
                notes.push_back(std::string(SolverThermoLines::NotePrefix) + "a copy of the part the solver program wrote, at " +
                                where + ", is kept.");
            copyNamed = true;
            continue;
        }
        notes.push_back(std::string(SolverThermoLines::NotePrefix) + "the part at " + where +
                        " is kept as yours: " + keptWhy(kept.why) + ".");
    }
    return notes;
}

// A file the program leaves as it was: the reason on the console after "ERROR", where the workbench
// takes it from, and exit code 1.
void refuse(std::ostream &progress, const std::vector<std::string> &lines) {
    progress << "ERROR" << std::endl;
    for (const std::string &line : lines)
        progress << line << std::endl;
}

} // namespace

Outcome run(const std::string &path, std::ostream &progress, LinearSolver solver, const std::string &recordFolder) {
    Outcome outcome;
    const std::string records = recordFolder.empty() ? programFolder() : recordFolder;
    progress << "QUORVEL_SOLVER_5: " << path << std::endl;
    // The results part goes into the solver file itself, where the file's format has always put it;
    // the mechanism and the user's lines are never written over (SolverFileWrite).
    SolverFileWrite::SolverFile file;
    std::string text, problem;
    if (!file.open(path, text, problem)) {
        refuse(progress, {"The solver file \"" + path + "\" cannot be opened for reading and writing: " + problem + "."});
        return outcome;
    }
    // The mechanism by its counts, the program's part of the last run after it (the one its record
    // of runs names), the user's lines.
    const std::optional<SolverRunRecord::Entry> record = SolverRunRecord::find(records, path);
    const SolverFileParts::Layout layout =
        SolverFileParts::layout(text, SolverFileParts::Reading::Proof, record ? &*record : nullptr);
    const std::size_t mechanismEnd = layout.mechanism.endLine > 0 ? layout.mechanism.end : text.size();

    // Only the mechanism is read; where its counts do not read, the whole file, for the reader's
    // word on it. The file is read before anything in it changes, so that a file refused as it
    // stands keeps every byte.
    std::vector<std::string> errorLines;
    std::optional<SolverInput> input;
    try {
        input = SolverInputReader::read(std::string_view(text).substr(0, mechanismEnd));
    } catch (const SolverFailure &failure) {
        if (failure.kind() == SolverFailure::Kind::Marker) {
            refuse(progress, failure.lines());
            return outcome;
        }
        errorLines = failure.lines();
    } catch (const std::exception &) {
        errorLines = failureLines(std::current_exception());
    }
    // Where the mechanism's counts do not read, the program cannot tell where its part of an earlier
    // run begins: its ERROR part goes after everything, in place of its ERROR part of the run before
    // where that ends the file. Where an earlier run's results stand in the file, an ERROR part after
    // them would be taken for the end of those results by every reader: the file stays as it is and
    // the reason goes to the console.
    std::vector<std::pair<std::size_t, std::size_t>> parts;
    if (layout.mechanism.endLine == 0) {
        const std::vector<SolverFileParts::Line> lines = SolverFileParts::splitLines(text);
        long results = 0;
        for (long n = 32; n < long(lines.size()) && results == 0; ++n)
            if (SolverFileParts::startsWithKeyword(lines[std::size_t(n)].text, "!$RESULTS"))
                results = n + 1;
        if (results > 0) {
            if (errorLines.empty())
                errorLines = {"The solver file is malformed at line 10: its species and reaction counts (lines 10 and "
                              "11) do not match its THERMO and Reactions blocks."};
            errorLines.back() += " The file is left as it was: its earlier results at line " + std::to_string(results) +
                                 " would be read as this run's; correct the file, or remove those results, and run "
                                 "again.";
            refuse(progress, errorLines);
            return outcome;
        }
        // Its own ERROR part of the run before goes where the record names it, right before it its
        // mark line.
        const std::size_t part = SolverFileParts::errorPartAtEnd(lines);
        if (part < text.size() && record && !record->part.empty()) {
            std::size_t line = 0;
            while (line < lines.size() && lines[line].start != part)
                ++line;
            if (line >= 2 && line < lines.size() && SolverRunRecord::markId(lines[line - 1].text) == record->id &&
                SolverRunRecord::linesHash(std::string_view(text).substr(lines[line - 1].start)) == record->part &&
                SolverRunRecord::linesHash(lines[line - 2].text) == record->before)
                parts.emplace_back(lines[line - 1].start, text.size());
        }
    }
    if (!layout.refusals.empty()) {
        const SolverFileParts::Refusal &first = layout.refusals.front();
        refuse(progress, SolverFailure::input(first.line, first.why + ". The file is left as it was").lines());
        return outcome;
    }
    // The program's part of the last run goes (the user's notes among its records stay), and with
    // it the only bytes the run removes.
    if (layout.part())
        parts = layout.takenBytes();
    // The mark of the part this run writes: a new id, which the record names once the part is whole.
    const std::string id = SolverRunRecord::newId();
    const std::string mark = SolverRunRecord::markLine(id) + "\r\n";
    // Until the new part is whole the record names no part of this file: a run killed on the way
    // leaves every part the user's, its own unfinished one too. Where the record cannot be written
    // (a program folder the user may not write), the run removes nothing.
    const std::string recordName = records + "/" + std::string(SolverRunRecord::FileName);
    std::string recordProblem;
    if (const int error = SolverRunRecord::store(records, {id, std::string(), std::string(), path}); error != 0) {
        recordProblem = std::strerror(error);
        parts.clear();
    }
    // The file's last byte once the parts are out: its last line may lack a line end.
    std::size_t kept = text.size();
    for (std::size_t k = parts.size(); k-- > 0 && parts[k].second == kept;)
        kept = parts[k].first;
    const bool needsLineEnd = kept > 0 && text[kept - 1] != '\n' && text[kept - 1] != '\r';
    // What the record will name: the line the new part goes after (the file's last once the parts are
    // out), and where the part's bytes begin.
    std::string left;
    for (std::size_t from = 0, k = 0; k <= parts.size(); ++k) {
        const std::size_t to = k < parts.size() ? parts[k].first : text.size();
        left.append(text, from, to - from);
        if (k < parts.size())
            from = parts[k].second;
    }
    const std::vector<SolverFileParts::Line> leftLines = SolverFileParts::splitLines(left);
    const std::string before = leftLines.empty() ? std::string() : SolverRunRecord::linesHash(leftLines.back().text);
    const std::size_t partStart = left.size() + (needsLineEnd ? 2 : 0);
    std::vector<std::string> notes = keptNotes(text, layout, parts);
    if (!recordProblem.empty())
        notes.push_back(std::string(SolverThermoLines::NotePrefix) + "the record of runs \"" + recordName +
                        "\" cannot be written (" + recordProblem + "): this run removes no part of the file" +
                        (layout.part() ? " (the part it wrote before, at " +
                                             linesText(layout.part()->mark > 0 ? layout.part()->mark : layout.part()->first,
                                                       layout.part()->last) +
                                             ", stays as yours)"
                                       : std::string()) +
                        ", and the next run keeps this run's part as yours.");
    left.clear();
    left.shrink_to_fit();
    const std::string opening;
    // What the file would be without them, by which a new file a killed run left beside it is known.
    file.removeLeftovers(text, parts, opening);
    if (!file.remove(text, parts, problem, opening)) {
        // The file is as it was: so is the record.
        if (record && recordProblem.empty())
            SolverRunRecord::store(records, *record);
        std::string what;
        if (const SolverFileParts::Part *part = layout.part()) {
            // What the user can do: with the lines after the part moved before it, the run only
            // cuts the file and appends.
            const std::vector<SolverFileParts::Line> lines = SolverFileParts::splitLines(text);
            // Before its mark line, where it has one: the mark stays right before the part.
            const long first = part->mark > 0 ? part->mark : part->first;
            const std::string before = " before line " + std::to_string(first) + " (\"" +
                                       std::string(SolverFileParts::trimmed(lines[std::size_t(first - 1)].text)) +
                                       "\"), and run again.";
            if (!part->notes.empty()) {
                const SolverFileParts::Part::Note &note = part->notes.front();
                what = " To run it, move your lines among its records (" +
                       (note.first == note.last ? "line " + std::to_string(note.first)
                                                : "lines " + std::to_string(note.first) + " to " + std::to_string(note.last)) +
                       ")" + (part->last < long(lines.size()) ? " and after it (from line " + std::to_string(part->last + 1) + ")" : "") +
                       before;
            } else if (part->last < long(lines.size())) {
                what = " To run it, move your lines from line " + std::to_string(part->last + 1) + " on" + before;
            }
        }
        refuse(progress, {"The solver file \"" + path + "\" is left as it was: " + problem + "." + what});
        return outcome;
    }
    // The parts kept as the user's, named before the run's own words (after "ERROR" the workbench
    // reads the reason).
    for (const std::string &note : notes)
        progress << note << std::endl;
    Output out(file, needsLineEnd);
    bool openingWritten = false;
    text.clear();
    text.shrink_to_fit();

    if (input) {
        try {
            Results results(out, int(input->species.size()));
            Run run(results, progress, outcome);
            run.mark = mark;
            try {
                run.integrate(*input, solver);
            } catch (...) {
                // The records so far stand before the ERROR block.
                results.flush();
                results.writeBuffer();
                openingWritten = run.openingWritten;
                throw;
            }
        } catch (const std::exception &) {
            errorLines = failureLines(std::current_exception());
        }
    }
    if (!errorLines.empty()) {
        // One write, closed by its own line: the user's lines after it are no part of the reason. An
        // ERROR part alone carries the mark, as a results part does.
        progress << "ERROR" << std::endl;
        for (const std::string &text : errorLines)
            progress << text << std::endl;
        out.write((openingWritten ? std::string() : mark) + errorBlock(errorLines));
    }
    if (const int error = out.close(); error != 0) {
        // The workbench takes the lines after the console's last "ERROR" for the reason.
        if (!out.told) {
            if (errorLines.empty())
                progress << "ERROR" << std::endl;
            progress << "The results could not be written completely into \"" << path
                     << "\": " << std::strerror(error) << "." << std::endl;
        }
        outcome.exitCode = 1;
        outcome.finished = false;
        return outcome;
    }
    // The part is whole: the record names it, by the bytes the file now holds from where it began.
    {
        std::ifstream in(path, std::ios::binary);
        std::string now((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (recordProblem.empty() &&
            (in.bad() || now.size() < partStart ||
             SolverRunRecord::store(records, {id, SolverRunRecord::linesHash(std::string_view(now).substr(partStart)),
                                              before, path}) != 0))
            progress << SolverThermoLines::NotePrefix << "the record of runs \"" << recordName
                     << "\" could not be written: the next run keeps this run's part as yours." << std::endl;
    }
    if (outcome.finished) {
        outcome.exitCode = 0;
        progress << " Finished at t = " << number("%.9E", outcome.finalTime) << " s: T = "
                 << number("%.3f", outcome.finalTemperature) << " K, " << outcome.steps << " steps, "
                 << outcome.records << " records." << std::endl;
        if (outcome.ignitionTime >= 0)
            progress << " The largest dT/dt at t = " << number("%.9E", outcome.ignitionTime) << " s." << std::endl;
        progress << " Wall time " << number("%.3f", outcome.seconds) << " s; " << outcome.rhsEvaluations
                 << " right-hand sides, " << outcome.jacobianEvaluations << " Jacobians." << std::endl;
    }
    return outcome;
}

std::optional<std::string> pathFromProgramFolder(const std::string &folder, std::string &problem) {
    const std::filesystem::path listing = std::filesystem::path(folder) / "SolverFilePath.txt";
    std::ifstream in(listing, std::ios::binary);
    if (!in) {
        problem = "\"" + listing.string() + "\" cannot be read; it names the solver file to run.";
        return std::nullopt;
    }
    std::string first;
    std::getline(in, first);
    // Without the CR of a CR LF line end and the blanks around the name.
    const std::string_view name = std::string_view(first).substr(0, first.find_first_of("\r\n"));
    first = std::string(SolverFileParts::trimmed(name));
    if (first.size() >= 2 && first.front() == '"' && first.back() == '"')
        first = first.substr(1, first.size() - 2);
    if (first.empty()) {
        problem = "\"" + listing.string() + "\" names no solver file.";
        return std::nullopt;
    }
    std::filesystem::path named(first);
    if (named.is_relative())
        named = std::filesystem::path(folder) / named;
    return named.string();
}

} // namespace SolverRun
