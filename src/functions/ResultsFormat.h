#pragma once
// The lines of the results part the result reader expects. A record holds quantity 0 the time (s),
// 1 the temperature (K) and j + 1 the mass fraction of species j. Its first line: six free columns,
// then the time, T and up to 50 species, each quantity as a blank and a 16-column field; each
// further line the next 50 species in the same way. Numbers are written " %16.9E" (magnitudes below
// 1e-99 as 0); the header record writes the labels "Time(s)", "T(K)" and the species names, each
// from its field's second column, so the fields of every line of a data record end where the
// header's do. A name longer than the 15 columns left is cut there, between characters. Columns
// are counted as the workbench counts them (FileColumns). Free of Qt: the kinetics solver program
// writes these lines, and the workbench's readers know the program's part of a solver file by them.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ResultsFormat {

inline constexpr int SpeciesPerLine = 50;
// The largest magnitude a field holds with a two-digit exponent.
inline constexpr double LargestValue = 9.9999999994e99;

// The lines of one record (K of them, K = N / 50 rounded up, at least 1).
std::vector<std::string> headerLines(const std::vector<std::string> &speciesNames);
// The header as the first builds wrote it: each label cut to 15 bytes and padded to 17 bytes. The
// same lines as headerLines for names of ASCII letters.
std::vector<std::string> headerLinesInBytes(const std::vector<std::string> &speciesNames);

// K, the lines of a record of speciesCount species.
long lineCount(long speciesCount);
// The length of line `line` (0 to K - 1) of a record: six columns and 17 for each of its quantities.
std::size_t lineLength(long speciesCount, long line);
// Whether text is line `line` of a data record as the program writes it: its length, six blanks,
// then fields of a blank and " %16.9E" of a value below 1E+100 ("  1.234567890E-05",
// " -1.234567890E+02"). isRecordLineStart: the beginning of such a line (a line the end of the file cut).
bool isRecordLine(std::string_view text, long speciesCount, long line);
bool isRecordLineStart(std::string_view text, long speciesCount, long line);
// values: the time, the temperature and the N mass fractions; each finite with a magnitude up to
// LargestValue.
std::vector<std::string> recordLines(const double *values, int speciesCount);
// The same lines appended to out, each ended with CR LF.
void appendRecord(std::string &out, const double *values, int speciesCount);

} // namespace ResultsFormat
