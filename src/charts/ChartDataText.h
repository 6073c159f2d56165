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

#include "charts/SubsetClipText.h"

#include <QString>
#include <QStringList>

class ChartModel;

namespace ChartDataText {

constexpr int MostSubsets = 10;

// The refusal of a chart of more than 10 subsets, or an empty text.
QString refusal(const ChartModel &chart);

QString write(const ChartModel &chart);

// Reads the lines (without their line ends) as the table when one of them is its column-title line
// "X1 Y1 ... Xn Yn": in the layout the writer gives it (the titles at their columns, trailing
// blanks allowed), or with other blanks (leading ones lost on the way) where the values of every
// line under it stand right-aligned in the columns of 16, as the writer puts them; a table typed
// by hand with such a title line ("X1 Y1", "300 1.5") is no data view, also where one of its lines
// happens to stand in those columns. Each header line gives
// its curve's label, a reaction label "R12, Kfor" with its note (the label's own part taken from
// the field's last comma, as the program's reaction labels hold one); each data line one point of
// every curve, each value from its own 16 characters, a blank field a missing value. What cannot be
// read is named in pasted.unread with its line: a line before the titles that is no header, a
// header of no curve of the table or one given twice, a curve without a header (pasted without a
// label), a field that is no number (its value missing), a value that the end of the text cuts
// (endsOpen: the last line has no line end and stops inside a column; the value missing) and text
// after the last column. False, and pasted untouched, when no line is the column-title line or the
// columns say the table is none of the view's.
bool read(const QStringList &lines, SubsetClipText::Pasted &pasted, bool endsOpen = false);

} // namespace ChartDataText
