#pragma once
// The ways a run of the kinetics solver program ends without "!$END". A failure is thrown where it
// is found, deep in the reading or the integration, and caught once by the run, which writes its
// lines after the "ERROR" line of the solver file and ends with exit code 1. The text names what
// the user can act on: the line and columns of a malformed file, the time and state of a failed
// integration.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class SolverFailure : public std::runtime_error {
public:
    enum class Kind {
        Input,       // the solver file is malformed: which line and what
        Marker,      // a line of the results part stands inside the mechanism: the file is not touched
        Temperature, // the temperature left Tlow..Thigh
        Steps,       // more than the maximum number of steps
        Records,     // more than the maximum number of output records
        Integrator,  // CVODE gave up: its flag and message
        NonFinite,   // a value that is not a finite number
        Negative,    // a mass fraction below -1E-06 of the mixture's mass: tolerances too loose
        Unevaluable, // the equations cannot be evaluated: a rate or the time span overflows, no heat capacity
        File,        // the solver file cannot be read or written
    };

    SolverFailure(Kind kind, std::vector<std::string> lines);

    Kind kind() const { return failureKind; }
    // The lines that follow "ERROR" in the solver file, without line ends.
    const std::vector<std::string> &lines() const { return text; }

    // "The solver file is malformed at line <line>: <what>."
    static SolverFailure input(long line, const std::string &what);
    // A malformed file whose fault is not on one line.
    static SolverFailure input(const std::string &what);

private:
    Kind failureKind;
    std::vector<std::string> text;
};

namespace SolverText {
// A number in a printf format ("%.9E", "%g"), as the failure texts and the progress lines show it.
std::string number(const char *format, double value);

// Texts of the solver file are UTF-8, and their columns are counted as the workbench that writes and
// reads the file counts them, in UTF-16 code units: one column for every character up to U+FFFF,
// two for a character beyond it. A name of two-byte letters thus fills as many columns as one of
// ASCII letters. A byte that begins no well-formed sequence counts as one character of its own.

// The length in bytes of the character that begins at text[at] (at < text.size()); 1 for a byte
// that begins no well-formed sequence.
std::size_t characterSize(std::string_view text, std::size_t at);
// The number of columns of text.
std::size_t columnCount(std::string_view text);
// The characters whose first column lies in columns first .. first + count - 1 (1-based); empty
// past the text's end.
std::string_view columns(std::string_view text, std::size_t first, std::size_t count);
// The characters of text that fit in its first count columns, no character cut.
std::string_view leadingColumns(std::string_view text, std::size_t count);

// The longest piece of a refused text a message quotes: a field may run to megabytes.
inline constexpr std::size_t MaxQuoted = 60;
// The text as a message shows it: whole up to MaxQuoted characters, else its first MaxQuoted and
// "...". A character is never cut, and a byte that begins no well-formed sequence becomes U+FFFD,
// so the console and the ERROR part always hold valid UTF-8.
std::string clipped(std::string_view text);
// The same in double quotes.
std::string quoted(std::string_view text);
} // namespace SolverText
