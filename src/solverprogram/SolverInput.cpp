#include "solverprogram/SolverInput.h"

#include "functions/SolverFileParts.h"
#include "functions/SolverThermoLines.h"
#include "solverprogram/SolverFailure.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <exception>

namespace SolverInputReader {

namespace {

using SolverFileParts::isKeyword;
using SolverFileParts::readNumber;
using SolverFileParts::startsWithKeyword;
using SolverFileParts::trimmed;

// Columns first..last (1-based, inclusive) of a line, counted as the workbench writes them
// (SolverText::columns); the part beyond the line's end is empty.
std::string_view columns(std::string_view line, std::size_t first, std::size_t last) {
    return SolverText::columns(line, first, last - first + 1);
}

using SolverText::quoted;

// CVODE takes the final time as its stop time and refuses it before the first step when the square
// of the span vanishes; choosing the first step itself (h0 0), it refuses a span within twice the
// roundoff of the times as well.
bool integratorStarts(const RunParameters &run) {
    const double span = run.tf - run.t0;
    if (!(span * span > 0))
        return false;
    return run.h0 > 0 || !(span < 2 * (DBL_EPSILON * std::max(std::abs(run.t0), std::abs(run.tf))));
}

// The smallest magnitude a record's field writes as other than 0 (ResultsFormat).
constexpr double SmallestTime = 1e-99;

std::string numberText(double value) { return SolverText::number("%.10g", value); }

// The fewest digits that read back as the value: two times a roundoff apart show apart.
std::string shortestText(double value) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : numberText(value);
}

std::string columnsText(std::size_t first, std::size_t last) {
    return "columns " + std::to_string(first) + "-" + std::to_string(last);
}

// Whitespace-separated words of a text.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> result;
    for (const SolverThermoLines::Word &word : SolverThermoLines::wordsOf(text))
        result.push_back(word.text);
    return result;
}

} // namespace

std::string reactionName(std::string_view equationLine) {
    const std::vector<std::string_view> parts = words(equationLine);
    if (parts.empty())
        return "a reaction without an equation line";
    std::string name = "reaction " + SolverText::clipped(parts[0]);
    if (parts.size() > 1) {
        // The equation with single blanks, gathered no further than the message quotes it.
        std::string rest;
        for (std::size_t k = 1; k < parts.size() && rest.size() <= 4 * SolverText::MaxQuoted; ++k)
            rest += (k > 1 ? " " : "") + std::string(parts[k].substr(0, 4 * SolverText::MaxQuoted + 4));
        name += " (" + SolverText::clipped(rest) + ")";
    }
    return name;
}

namespace {

class Reader {
public:
    explicit Reader(std::string_view file) {
        for (const SolverFileParts::Line &line : SolverFileParts::splitLines(file))
            lines.push_back(line.text);
    }

    SolverInput read() {
        SolverInput input;
        // The structure first: it tells which lines hold names, which may read like anything.
        std::exception_ptr fault;
        try {
            const long N = wholeValue(10, "the species count", 1, 1000000);
            const long M = wholeValue(11, "the reaction count", 0, 10000000);
            readParameters(input.run);
            long at = readThermo(input, N);
            readReactions(input, M, at);
        } catch (const SolverFailure &) {
            fault = std::current_exception();
        }
        refuseMarkerLines();
        if (fault)
            std::rethrow_exception(fault);
        checkComposition(input);
        checkHeatCapacity(input);
        checkData(input);
        return input;
    }

private:
    std::vector<std::string_view> lines;
    // The collider names lines read so far: a collider named ERRORX begins its line with ERROR.
    mutable std::vector<long> nameLines;

    long lineCount() const { return long(lines.size()); }

    // A line that opens a results part ("!$RESULTS") or an error block ("ERROR") stands only after
    // the Reactions block's " End"; inside the input part it is a fault of the file, which is then
    // left as it is: taking the line for the start of the results would cut the mechanism there.
    // A line of collider names is data, whatever its first name. The lines after the last " End"
    // are no part of the mechanism, whatever its counts say.
    void refuseMarkerLines() const {
        long thermo = 0, reactions = 0, end = 0;
        for (long number = 1; number <= lineCount(); ++number) {
            const std::string_view text = lines[std::size_t(number - 1)];
            if (thermo == 0 && number > 32 && startsWithKeyword(text, "THERMO"))
                thermo = number;
            else if (thermo > 0 && reactions == 0 && isKeyword(text, "REACTIONS"))
                reactions = number;
            else if (reactions > 0 && isKeyword(text, "END") &&
                     std::find(nameLines.begin(), nameLines.end(), number) == nameLines.end())
                end = number;
        }
        for (long number = 2; number <= (end > 0 ? end : lineCount()); ++number) {
            const std::string_view text = trimmed(lines[std::size_t(number - 1)]);
            if (!startsWithKeyword(text, "!$RESULTS") && !startsWithKeyword(text, "ERROR"))
                continue;
            if (std::find(nameLines.begin(), nameLines.end(), number) != nameLines.end())
                continue;
            const std::string where = thermo == 0 || number < thermo ? "above the THERMO block"
                                      : reactions == 0 || number < reactions ? "inside the THERMO block"
                                                                             : "inside the Reactions block";
            const std::string before = end > 0 ? "before the Reactions block's \" End\" at line " + std::to_string(end)
                                               : "and the Reactions block has no \" End\"";
            throw SolverFailure(SolverFailure::Kind::Marker,
                                SolverFailure::input(number, "the line " + quoted(text) + " stands " + where + ", " +
                                                                 before +
                                                                 "; a results part begins only after that line. "
                                                                 "The file is left as it was")
                                    .lines());
        }
    }

    std::string_view line(long number) const {
        if (number < 1 || number > lineCount())
            throw SolverFailure::input("the file ends at line " + std::to_string(lineCount()) +
                                       ", before line " + std::to_string(number) + " that it needs");
        return lines[std::size_t(number - 1)];
    }

    // The value of a value line: the text before its first "!", trimmed.
    std::string_view value(long number) const {
        std::string_view text = line(number);
        const std::size_t mark = text.find('!');
        if (mark != std::string_view::npos)
            text = text.substr(0, mark);
        return trimmed(text);
    }

    double numberValue(long number, const std::string &what) const {
        double result = 0;
        if (!readNumber(value(number), result))
            throw SolverFailure::input(number, what + ", " + quoted(value(number)) + ", is not a number");
        return result;
    }

    long wholeValue(long number, const std::string &what, long low, long high) const {
        const double v = numberValue(number, what);
        if (v != std::floor(v) || v < double(low) || v > double(high))
            throw SolverFailure::input(number, what + ", " + quoted(value(number)) +
                                                   ", is not a whole number from " + std::to_string(low) +
                                                   " to " + std::to_string(high));
        return long(v);
    }

    double positiveValue(long number, const std::string &what) const {
        const double v = numberValue(number, what);
        if (!(v > 0))
            throw SolverFailure::input(number, what + ", " + quoted(value(number)) + ", is not above 0");
        return v;
    }

    void readParameters(RunParameters &run) const {
        run.P0 = positiveValue(14, "the pressure");
        run.mode = int(wholeValue(15, "the temperature mode", 0, 3));
        run.T0 = positiveValue(16, "the initial temperature");
        run.Tlow = numberValue(17, "the minimal allowable temperature");
        run.Thigh = numberValue(18, "the maximal allowable temperature");
        if (!(run.Tlow < run.Thigh))
            throw SolverFailure::input(18, "the maximal allowable temperature " + numberText(run.Thigh) +
                                               " K is not above the minimal one, " + numberText(run.Tlow) + " K");
        if (run.T0 < run.Tlow || run.T0 > run.Thigh)
            throw SolverFailure::input(16, "the initial temperature " + numberText(run.T0) +
                                               " K is outside the allowable interval " + numberText(run.Tlow) +
                                               " - " + numberText(run.Thigh) + " K");
        // The run dialog refuses this start too: the first rise of T would end the run at once.
        if (!run.isothermal() && run.T0 == run.Thigh)
            throw SolverFailure::input(16, "the initial temperature " + numberText(run.T0) +
                                               " K equals the maximal allowable temperature; with the temperature "
                                               "equation the run would stop as soon as the temperature rises");
        run.t0 = numberValue(19, "the initial time");
        run.tf = numberValue(20, "the final time");
        if (!(run.tf > run.t0))
            throw SolverFailure::input(20, "the final time " + numberText(run.tf) +
                                               " s is not after the initial time " + numberText(run.t0) + " s");
        run.h0 = numberValue(21, "the initial step size");
        if (run.h0 < 0)
            throw SolverFailure::input(21, "the initial step size " + numberText(run.h0) + " s is negative");
        if (!integratorStarts(run))
            throw SolverFailure::input(20, "the final time " + shortestText(run.tf) +
                                               " s is too close to the initial time " + shortestText(run.t0) +
                                               " s: the integrator cannot start on a span this short");
        // A record writes a time with a two-digit exponent, so a smaller one shows as 0: a run whose
        // times all stay below would show every record at time 0.
        if (std::max(std::abs(run.t0), std::abs(run.tf)) < SmallestTime)
            throw SolverFailure::input(20, "the final time " + shortestText(run.tf) +
                                               " s is below 1E-99 s, the smallest time the results part can "
                                               "write: every record would show the time 0");
        if (run.h0 > 0 && run.h0 < SmallestTime)
            throw SolverFailure::input(21, "the initial step size " + shortestText(run.h0) +
                                               " s is below 1E-99 s, the smallest time the results part can "
                                               "write: the records would not tell the times apart");
        run.maxSteps = wholeValue(22, "the maximum number of steps", 1, 2000000000);
        run.rtol = positiveValue(23, "the relative tolerance");
        run.atol = positiveValue(24, "the absolute tolerance");
        run.maxRecords = wholeValue(27, "the maximum number of output lines", 1, 2000000000);
        run.everySteps = wholeValue(28, "Delta N", 1, 2000000000);
        run.Rc = positiveValue(31, "the universal gas constant");
        run.RPrime = positiveValue(32, "the gas constant");
    }

    double field(long number, std::size_t first, std::size_t last, const std::string &what) const {
        const std::string_view text = trimmed(columns(line(number), first, last));
        double v = 0;
        if (!readNumber(text, v))
            throw SolverFailure::input(number, quoted(text) + " in " + columnsText(first, last) + " (" + what +
                                                   ") is not a number");
        return v;
    }

    double wordNumber(long number, std::string_view word, const std::string &what) const {
        double v = 0;
        if (!readNumber(word, v))
            throw SolverFailure::input(number, quoted(word) + " (" + what + ") is not a number");
        return v;
    }

    // The field from column first to the line's end.
    double fieldFrom(long number, std::size_t first, const std::string &what) const {
        return field(number, first, std::max(first, SolverText::columnCount(line(number))), what);
    }

    long wholeField(long number, std::size_t first, std::size_t last, const std::string &what, long low,
                    long high) const {
        const double v = field(number, first, last, what);
        if (v != std::floor(v) || v < double(low) || v > double(high))
            throw SolverFailure::input(number, quoted(trimmed(columns(line(number), first, last))) + " in " +
                                                   columnsText(first, last) + " (" + what +
                                                   ") is not a whole number from " + std::to_string(low) +
                                                   " to " + std::to_string(high));
        return long(v);
    }

    // The next line that holds more than blanks, from number on.
    long nextFilled(long number, const std::string &expected) const {
        while (number <= lineCount() && trimmed(lines[std::size_t(number - 1)]).empty())
            ++number;
        if (number > lineCount())
            throw SolverFailure::input("the file ends before " + expected);
        return number;
    }

    // Returns the line after the THERMO block's " End".
    long readThermo(SolverInput &input, long N) const {
        long at = nextFilled(33, "the THERMO block");
        if (!startsWithKeyword(line(at), "THERMO"))
            throw SolverFailure::input(at, "\" THERMO\" expected, found " + quoted(trimmed(line(at))));
        ++at;
        for (long i = 1; i <= N; ++i) {
            if (at > lineCount() || isKeyword(line(at), "END"))
                throw SolverFailure::input(std::min(at, lineCount()),
                                           "line 10 gives " + std::to_string(N) +
                                               " species, the THERMO block holds " + std::to_string(i - 1));
            SpeciesInput species;
            species.line = at;
            const std::string which = "species " + std::to_string(i);
            const long written = wholeField(at, 2, 5, "the number of " + which, 0, 1000000000);
            if (written != i)
                throw SolverFailure::input(at, "the species number " + std::to_string(written) + " stands where " +
                                                   which + " belongs");
            species.name = std::string(trimmed(columns(line(at), 7, 22)));
            if (species.name.empty())
                throw SolverFailure::input(at, which + " has no name in columns 7-22");
            const std::string named = which + " " + quoted(species.name);
            field(at, 47, 55, "Tmin of " + named);
            field(at, 56, 64, "Tmax of " + named);
            species.nasa.Tbound = field(at, 65, 73, "Tbound of " + named);
            species.x0 = fieldFrom(at, 74, "the initial mole fraction of " + named);
            if (species.x0 < 0)
                throw SolverFailure::input(at, "the initial mole fraction of " + named + " is negative");
            for (int row = 0; row < 3; ++row) {
                const long number = at + 1 + row;
                if (number > lineCount())
                    throw SolverFailure::input("the file ends inside the THERMO lines of " + named);
                // The exact values after column 75 where the columns are as the workbench wrote
                // them; columns typed over run as typed, and the run says so.
                using Exact = SolverThermoLines::ExactValues::State;
                const SolverThermoLines::ExactValues exact = SolverThermoLines::exactValues(row, line(number));
                if (exact.state == Exact::PassedOver)
                    input.notes.push_back(
                        SolverThermoLines::passedOverNote(number, named, row, line(number), exact));
                for (int f = 0; f < 5; ++f) {
                    const int k = row * 5 + f; // 0..13 the coefficients A1..A14, 14 the weight
                    const std::size_t first = std::size_t(15 * f + 1);
                    const std::string what = SolverThermoLines::fieldName(row, f) + " of " + named;
                    double v = field(number, first, first + 14, what);
                    if (exact.state == Exact::Taken)
                        v = exact.values[std::size_t(f)];
                    if (k < 14)
                        species.nasa.a[std::size_t(k)] = v;
                    else
                        species.W = v;
                }
            }
            if (!(species.W > 0))
                throw SolverFailure::input(at + 3, "the molecular weight of " + named + " is not above 0");
            input.species.push_back(std::move(species));
            at += 4;
        }
        if (at > lineCount())
            throw SolverFailure::input("the file ends before the THERMO block's \" End\"");
        if (!isKeyword(line(at), "END"))
            throw SolverFailure::input(at, "line 10 gives " + std::to_string(N) +
                                               " species, the THERMO block holds more; \" End\" expected, found " +
                                               quoted(trimmed(line(at))));
        return at + 1;
    }

    void readReactions(SolverInput &input, long M, long at) const {
        at = nextFilled(at, "the Reactions block");
        if (!isKeyword(line(at), "REACTIONS"))
            throw SolverFailure::input(at, "\" Reactions\" expected, found " + quoted(trimmed(line(at))));
        ++at;
        const long N = long(input.species.size());
        while (true) {
            while (at <= lineCount() && trimmed(line(at)).empty())
                ++at;
            if (at > lineCount())
                throw SolverFailure::input("the file ends inside the Reactions block, after " +
                                           std::to_string(input.reactions.size()) + " reactions; line 11 gives " +
                                           std::to_string(M));
            if (isKeyword(line(at), "END"))
                break;
            input.reactions.push_back(readReaction(at, N));
        }
        // The block ends where line 11's count ends it: what follows is no part of the mechanism.
        // Where the count goes on past this " End" and another one follows, this one stands inside
        // the block.
        if (long(input.reactions.size()) != M)
            for (long later = at + 1; later <= lineCount(); ++later)
                if (isKeyword(line(later), "END")) {
                    long next = at + 1;
                    while (trimmed(line(next)).empty())
                        ++next;
                    throw SolverFailure::input(
                        at, std::string("an \" End\" ") +
                                (input.reactions.empty() ? std::string("before the first reaction")
                                                         : "after reaction " + std::to_string(input.reactions.size())) +
                                " of the Reactions block, which goes on at line " + std::to_string(next) +
                                "; line 11 gives " + std::to_string(M) + " reactions");
                }
        if (long(input.reactions.size()) != M)
            throw SolverFailure::input(at, "line 11 gives " + std::to_string(M) +
                                               " reactions, the Reactions block holds " +
                                               std::to_string(input.reactions.size()));
    }

    // One reaction from its equation line at; at moves past its last line.
    ReactionInput readReaction(long &at, long N) const {
        ReactionInput r;
        r.line = at;
        r.equation = std::string(trimmed(line(at)));
        const std::string which = reactionName(r.equation);
        const auto need = [&](long number) {
            if (number > lineCount())
                throw SolverFailure::input("the file ends inside the lines of " + which);
            return number;
        };
        const long code = need(at + 1);
        long slots[9];
        for (int s = 0; s < 9; ++s) {
            const std::size_t first = std::size_t(7 + 4 * s);
            slots[s] = wholeField(code, first, first + 3,
                                  std::string(s < 3 ? "a reactant" : "a product") + " species number of " + which,
                                  0, N);
        }
        const long reactantCount = wholeField(code, 43, 46, "the reactant count of " + which, 0, 3);
        const long productCount = wholeField(code, 47, 50, "the product count of " + which, 0, 6);
        r.thirdBodyKind = int(wholeField(code, 51, 54, "the third-body kind of " + which, 0, 2));
        const long colliderCount = wholeField(code, 55, 58, "the collider count of " + which, 0, 10);
        const long extraKind = wholeField(code, 59, 62, "the extra-parameter kind of " + which, 0, 2);
        const long fallOffKind = wholeField(code, 63, 66, "the fall-off form of " + which, 0, 3);
        r.reversible = wholeField(code, 67, 70, "the reversible flag of " + which, 0, 1) == 1;
        const auto side = [&](int firstSlot, int slotCount, long count, std::vector<int> &species,
                              const char *name) {
            for (int s = 0; s < slotCount; ++s) {
                const long number = slots[firstSlot + s];
                if ((s < count) != (number > 0))
                    throw SolverFailure::input(code, std::string("the ") + name + " count " +
                                                         std::to_string(count) +
                                                         " disagrees with the species numbers of " + which);
                if (number > 0)
                    species.push_back(int(number - 1));
            }
        };
        side(0, 3, reactantCount, r.reactants, "reactant");
        side(3, 6, productCount, r.products, "product");
        if (fallOffKind != 0 && extraKind != 1)
            throw SolverFailure::input(code, "the fall-off form of " + which + " has no Low line");

        long next = need(code + 1);
        readNumbers(next, "", 3, which, {&r.A, &r.n, &r.E});
        ++next;
        if (extraKind != 0) {
            const char *keyword = extraKind == 1 ? "LOW" : "REV";
            readNumbers(need(next), keyword, 3, which, {&r.AL, &r.nL, &r.EL});
            r.fallOff = extraKind == 1;
            r.explicitReverse = extraKind == 2 && r.reversible;
            ++next;
        }
        if (fallOffKind != 0) {
            using Form = RateConstants::FallOffForm;
            r.fallOffForm.form = fallOffKind == 1 ? Form::Troe : fallOffKind == 2 ? Form::Sri : Form::TroeThreeTerm;
            const bool sri = fallOffKind == 2;
            const int required = fallOffKind == 1 ? 4 : 3;
            auto &p = r.fallOffForm.p;
            readNumbers(need(next), sri ? "SRI" : "TROE", required, which, {&p[0], &p[1], &p[2], &p[3], &p[4]});
            ++next;
        }
        if (colliderCount != 0) {
            nameLines.push_back(need(next));
            const long numbers = need(next + 1);
            const long efficiencies = need(next + 2);
            // An efficiency with more digits than its 8 columns hold widens its field: a line of
            // ten numbers apart is read by them, one of the older layout, whose fields may touch,
            // by its columns.
            std::vector<std::string_view> efficiencyWords = words(line(efficiencies));
            for (std::string_view word : efficiencyWords) {
                double v = 0;
                if (!readNumber(word, v)) {
                    efficiencyWords.clear();
                    break;
                }
            }
            for (int f = 0; f < 10; ++f) {
                const std::size_t first = std::size_t(7 + 8 * f);
                const std::string_view numberText = trimmed(columns(line(numbers), first, first + 7));
                if (numberText.empty())
                    continue;
                RateConstants::Collider collider;
                collider.number =
                    int(wholeField(numbers, first, first + 7, "a collider species number of " + which, 0, N));
                if (collider.number == 0)
                    continue;
                collider.efficiency =
                    efficiencyWords.size() == 10
                        ? wordNumber(efficiencies, efficiencyWords[std::size_t(f)], "a collider efficiency of " + which)
                        : field(efficiencies, first, first + 7, "a collider efficiency of " + which);
                if (collider.efficiency < 0)
                    throw SolverFailure::input(efficiencies, "a collider efficiency of " + which + " is negative");
                r.colliders.push_back(collider);
            }
            next += 3;
        }
        at = next;
        return r;
    }

    // The numbers of a rate, Low, Rev, Troe or SRI line after its keyword; at least required of
    // them, the rest of the targets 0 when the line has fewer.
    void readNumbers(long number, std::string_view keyword, int required, const std::string &which,
                     std::initializer_list<double *> targets) const {
        std::string_view text = trimmed(line(number));
        const std::string lineName = keyword.empty() ? "rate line" : std::string(keyword) + " line";
        if (!keyword.empty()) {
            if (!startsWithKeyword(text, keyword))
                throw SolverFailure::input(number, "the " + lineName + " of " + which + " expected, found " +
                                                       quoted(text));
            text.remove_prefix(keyword.size());
        }
        const std::vector<std::string_view> found = words(text);
        if (int(found.size()) < required)
            throw SolverFailure::input(number, "the " + lineName + " of " + which + " holds " +
                                                   std::to_string(found.size()) + " numbers, " +
                                                   std::to_string(required) + " are needed");
        std::size_t k = 0;
        for (double *target : targets) {
            *target = 0;
            if (k < found.size() && !readNumber(found[k], *target))
                throw SolverFailure::input(number, quoted(found[k]) + " on the " + lineName + " of " + which +
                                                       " is not a number");
            ++k;
        }
    }

    static void checkComposition(const SolverInput &input) {
        double sum = 0;
        for (const SpeciesInput &s : input.species)
            sum += s.x0;
        if (!(sum > 0))
            throw SolverFailure::input("the initial mole fractions of all species are zero");
    }

    // The temperature equation divides by the heat capacity of the mixture, to which only species
    // with NASA coefficients contribute.
    static void checkHeatCapacity(const SolverInput &input) {
        const RunParameters &run = input.run;
        if (run.isothermal())
            return;
        for (const SpeciesInput &s : input.species)
            if (s.x0 > 0 && s.nasa.hasData())
                return;
        throw SolverFailure(SolverFailure::Kind::Unevaluable,
                            {"The temperature equation (mode " + std::to_string(run.mode) +
                             ") needs the heat capacity of the mixture, and no species of the initial mixture has "
                             "THERMO data (NASA coefficients): give its species their THERMO data, or run at "
                             "constant temperature."});
    }

    // What the right-hand side must not have to test: polynomials present where the temperature
    // can go, reverse rates that need data, fall-off forms that stay positive.
    static void checkData(const SolverInput &input) {
        const RunParameters &run = input.run;
        std::vector<double> temperatures;
        if (run.isothermal()) {
            temperatures.push_back(run.T0);
        } else {
            // Below 1 K nothing is meant to happen; the sample stops there.
            const double low = std::max(run.Tlow, 1.0);
            const int n = 200;
            for (int k = 0; k <= n; ++k)
                temperatures.push_back(low * std::pow(run.Thigh / low, double(k) / n));
            temperatures.back() = run.Thigh;
        }
        for (const SpeciesInput &s : input.species) {
            if (!s.nasa.hasData())
                continue;
            for (double T : temperatures) {
                if (!s.nasa.evaluate(T, 0).ok())
                    throw SolverFailure::input(
                        s.line, "species " + quoted(s.name) + " has no NASA coefficients for " + numberText(T) +
                                    " K, a temperature the run can reach (the other range is empty)");
            }
        }
        for (const ReactionInput &r : input.reactions) {
            const std::string which = reactionName(r.equation);
            if (r.reversible && !r.explicitReverse) {
                for (const std::vector<int> *side : {&r.reactants, &r.products})
                    for (int k : *side)
                        if (!input.species[std::size_t(k)].nasa.hasData())
                            throw SolverFailure::input(r.line, which + " is reversible, and species " +
                                                                   quoted(input.species[std::size_t(k)].name) +
                                                                   " has no NASA coefficients for its reverse rate");
            }
            if (r.fallOff) {
                if (r.A < 0 || r.AL < 0)
                    throw SolverFailure::input(r.line, "the fall-off " + which + " has a negative A");
                for (double T : temperatures)
                    for (double Pr : {1e-12, 1.0, 1e12}) {
                        const double F = RateConstants::fallOffFactor(r.fallOffForm, T, Pr);
                        if (!(std::isfinite(F) && F > 0))
                            throw SolverFailure::input(r.line, "the Troe or SRI parameters of " + which +
                                                                   " give no broadening factor at " +
                                                                   numberText(T) + " K");
                    }
            }
        }
    }
};

} // namespace

namespace {

// A carriage return without a line feed after it in a file whose lines end with both: what a stream
// edit of the file leaves inside a line. The program reads it as a line break, an editor that knows
// the file's line ends does not; 0 without one, else the line an editor shows it on.
long strayReturnLine(std::string_view file) {
    if (file.find("\r\n") == std::string_view::npos)
        return 0;
    for (std::size_t at = file.find('\r'); at != std::string_view::npos; at = file.find('\r', at + 1))
        if (at + 1 < file.size() && file[at + 1] != '\n')
            return long(std::count(file.begin(), file.begin() + std::ptrdiff_t(at), '\n')) + 1;
    return 0;
}

} // namespace

SolverInput read(std::string_view file) {
    try {
        return Reader(file).read();
    } catch (const SolverFailure &failure) {
        // The line numbers of the failure count that carriage return as a line end: the line to
        // correct is the one an editor shows.
        const long stray = strayReturnLine(file);
        if (failure.kind() != SolverFailure::Kind::Input || stray == 0)
            throw;
        std::string cause = failure.lines().empty() ? std::string() : failure.lines()[0];
        while (!cause.empty() && cause.back() == '.')
            cause.pop_back();
        throw SolverFailure::input(stray, "the line holds a carriage return without a line feed after it, which "
                                          "reads as a line break: every later line stands one further down than an "
                                          "editor shows it, and the file does not read (" + cause + "). Remove the carriage return from line " + std::to_string(stray));
    }
}

} // namespace SolverInputReader
