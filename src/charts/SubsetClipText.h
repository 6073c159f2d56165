#pragma once
// The plain-text form of one curve for the clipboard, and its reading back for the paste.
//
//   !QUORVEL  Jan 5 2024  10:15:00          date "mmm d yyyy", two blanks, the system's time
//   !Temporary Chart                         "!" and the chart window's caption
//   "Temperature (K)","H2, Cp","note"        X-axis title, subset label, the subset's note
//      3.00000000E+02   2.88000000E+01       X and Y, "0.00000000E+00" right-aligned in 17
//    Empty    2.90000000E+01                 a missing value is " Empty "
//    1.00000000001E-03   2.90000000E+01      a value the mask does not hold: every digit, one blank before
//
// Every line ends with CR LF. A double quote inside a header field is written twice, as CSV has it.

#include "charts/ChartHandOff.h"

#include <QDateTime>
#include <QList>
#include <QString>

class ChartModel;

namespace SubsetClipText {

inline const QString NoPlotDataMessage = QStringLiteral("In the clipboard, plot data were not found.");

// The text of subset k of the chart; caption is the chart window's caption.
QString write(const ChartModel &chart, int k, const QString &caption, const QDateTime &now);

struct Curve {
    QString label;        // the second header field
    SubsetNote note;      // the third, split at 48 characters ("" and "Empty" when empty)
    QList<double> xs, ys; // one point per data line; PlotNullValue where not both numeric
};

struct Pasted {
    QList<Curve> curves;
    // What the text held and the reading did not take, one entry a line: "Line 7: ...".
    QStringList unread;
};

enum class Reading {
    Read,      // at least one curve with a point that has X and Y
    NoPlotData // blank text, only comment lines, no data line or no valid point: NoPlotDataMessage
};

// Reads clipboard text as the paste does. Lines end with CR LF, LF or a lone CR and are counted
// from 1 in the messages.
//
// A table with the column-title line "X1 Y1 ... Xn Yn" (the chart's data view, ChartDataText, or a
// table typed by hand) is read whole: every curve with its label from the header lines before the
// titles (a reaction label and its note from the label field), each later line one point of every
// curve, read column by column where it stands in the view's columns of 16 and word by word where
// it is typed loosely; a value that is not a number, a line of another count of values, a header
// that cannot be read and text after the last column are named in unread.
//
// Otherwise the text is one or more copied curves (SubsetClipText): lines are trimmed of blanks,
// empty lines and lines beginning with "!" are dropped; the first other line is the header and
// each further line one point, X and Y split at the blank; a line beginning with a double quote
// after the points starts the next curve. The header's fields are read as the copy writes them,
// any of them empty or of one character, a doubled quote as one; a header whose quotes are not so
// written (a quote typed single inside a field) is read by its "," separators, and one that has
// neither form gives an empty label and note; the points still count. A data line of
// three or more words gives the point of its first two; one whose words are no X and Y ("Empty"
// stands for a missing value) gives a missing point. Both are named in unread, as are a first
// line that is no header and a curve that brings no point. A last line without its line end that
// stops inside, or right before, a value of the copy's own layout (fields of 17 characters, a
// longer value after one blank, or " Empty ") is cut by the end of the text: its point is not pasted and is named in unread. The
// data view's last line is cut alike when it stops inside a column of 16: that value is missing
// and named.
Reading read(const QString &text, Pasted &pasted);

// The box shown after a paste that left part of the text unread; empty when all was read.
QString unreadMessage(const Pasted &pasted);

// The add members of the hand-off for the pasted curves (AddSubsetN the curves, AddPointN the
// longest of them, the shorter ones filled with missing points), and their notes, ready for
// ChartBuild::SubSetAdd.
void toHandOff(const Pasted &pasted, ChartHandOff &handOff, SubsetNotes &notes);

} // namespace SubsetClipText
