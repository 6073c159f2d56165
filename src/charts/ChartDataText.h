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
// "X1 Y1 ... Xn Yn" (words between blanks or tabs), as the data view writes it or as typed by hand.
// Each header line before it gives its curve's label, a reaction label "R12, Kfor" with its note
// (the label's own part taken from the field's last comma, as the program's reaction labels hold
// one). Each line after it is one point of every curve, read by what it holds: a line in the
// view's columns value by value from its own 16 characters (a blank field a missing value), a
// line typed loosely (values between blanks or tabs) word by word, one value for each column.
// What cannot be read is named in pasted.unread with its line: a line before the titles that is no
// header, a header of no curve of the table or one given twice, a curve without a header (pasted
// without a label), a field that is no number (its value missing), a typed line of another count
// of values than the table has columns (its points missing), a value that the end of the text
// cuts (endsOpen: the last line has no line end and stops inside a column; the value missing) and
// text after the last column. False, and pasted untouched, when no line is the column-title line.
bool read(const QStringList &lines, SubsetClipText::Pasted &pasted, bool endsOpen = false);

} // namespace ChartDataText
