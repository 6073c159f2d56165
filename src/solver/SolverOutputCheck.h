#pragma once
// The check that a finished solver file holds enough results to be shown, before the result window
// reads it: after the Reactions block's " End" (found by the counts) and any blank lines, a
// "!$RESULTS" line, a header record of K lines (K = N / 50 rounded up, at least 1, N the species
// count of line 10) taken by its count, whatever its labels read, and at least four data records
// of K lines, counted as the non-empty lines up to the end of the file, an "ERROR" or an "!$END"
// line, divided by K and rounded to the nearest whole number (halves to even). Shows nothing; the
// result reader names any damaged line.

#include <QString>

namespace SOL_Module {

// failed is cleared and message emptied on entry. When the results cannot be shown failed is set
// and message is "In the file '" + path + "', " followed by "output information not found." (no
// "!$RESULTS" line where the results part begins), "the output information is
// incomplete." (fewer than four data records) or "unexpected error." (the file cannot be read,
// line 10 is no number, the file ends within its first ten lines or the header record).
void CheckSolverOutput(const QString &path, bool &failed, QString &message);

} // namespace SOL_Module
