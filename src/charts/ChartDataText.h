#pragma once
// The numbers of a whole chart as a readable table, for the chart's data view. Lines end with
// CR LF:
//   one header line per subset: its number right-aligned in 4, a blank, the X-axis title, ";",
//     two blanks and the label field (a reaction label "R12, Kfor" as "   12  " followed by the
//     subset's notes and ", Kfor"; any other label after seven blanks);
//   an empty line;
//   the column titles "X1", "Y1", ... each after 14 blanks, the first 5 characters dropped;
//   one line per point: X and Y of every subset, "0.000000E+00" right-aligned in 16, a missing
//     value 16 blanks.

#include <QString>

class ChartModel;

namespace ChartDataText {

constexpr int MostSubsets = 10;

// The refusal of a chart of more than 10 subsets, or an empty text.
QString refusal(const ChartModel &chart);

QString write(const ChartModel &chart);

} // namespace ChartDataText
