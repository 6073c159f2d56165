#pragma once
// The three coefficient lines of a species in the THERMO block of the solver file, as the workbench
// writes them and as every reader takes them (the kinetics solver program, the result window):
// A1..A5, A6..A10, and A11..A14 with the molecular weight, right-aligned in 15 columns each
// ("0.00000000E+00", the weight "0.00000"; a wider text widens its field). Where one of the five
// does not read back from its columns as the stored number, two blanks and all five in the
// shortest text that does follow (after column 75).
//
// The values after the columns are the program's only where the line's columns hold, byte for
// byte, the text this writer makes of them: a reader then takes them. Anywhere else the columns
// were typed over by hand and are what the run takes, and where five numbers stand after column 75
// a reader says it passed them over. Other text after column 75 (a NASA line number in column 80
// from a record pasted over the line, a note, or one after the five numbers) is no data and passes
// without a word, as every older reader passed it. Free of Qt: the kinetics solver program reads by it.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace SolverThermoLines {

// The words of a line, apart at blanks and tabs, each with its first byte.
struct Word {
    std::string_view text;
    std::size_t start = 0;
};
std::vector<Word> wordsOf(std::string_view line);

// The coefficient line row (0, 1 or 2) of the five values of that row.
std::string lineText(int row, const std::array<double, 5> &values);

// The field of value index (0..13 A1..A14, 14 the weight) as the columns carry it: "0.00000000E+00"
// (the weight "0.00000") as Masks::format writes it, right-aligned in 15 columns, a longer text whole.
std::string fieldText(int index, double value);

// Whether the solver program reads text back as value.
bool readsBackAs(std::string_view text, double value);

// The shortest text that reads back as value: with a mantissa and an exponent of at least two
// digits ("3.87123456789012E+04", "1.E+16"), or, where exponent is false, plain while that stays short.
std::string shortestText(double value, bool exponent);

struct ExactValues {
    enum class State {
        None,      // no five numbers begin the words after column 75: the columns hold the values
        Taken,     // the program's exact values: values holds them
        PassedOver // five numbers whose text the columns do not hold: the columns are taken
    };
    State state = State::None;
    std::array<double, 5> values{};
    std::array<std::string, 5> texts; // the five numbers' words after column 75 (Taken, PassedOver)
};

// The numbers after column 75 of coefficient line row (0..2), the line's bytes (UTF-8).
ExactValues exactValues(int row, std::string_view line);

// "A1" .. "A14", or "the molecular weight", of field (0..4) of line row.
std::string fieldName(int row, int field);

// The note of a line whose exact values a reader passed over: which fields were typed over, what
// they hold and what the exact values were, and that the run takes the columns as typed. species
// names the species as the reader names it ("species 3 \"H2\"").
std::string passedOverNote(long lineNumber, const std::string &species, int row, std::string_view line,
                           const ExactValues &exact);

// A line of the solver program's console that begins so is a note the run dialog repeats in the
// message it shows when the run ends.
inline constexpr std::string_view NotePrefix = "Note: ";

} // namespace SolverThermoLines
