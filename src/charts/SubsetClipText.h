#pragma once
// The plain-text form of one curve for the clipboard, and its reading back for the paste.
//
//   !QUORVEL  Jan 5 2024  10:15:00          date "mmm d yyyy", two blanks, the system's time
//   !Temporary Chart                         "!" and the chart window's caption
//   "Temperature (K)","H2, Cp","note"        X-axis title, subset label, the subset's note
//      3.00000000E+02   2.88000000E+01       X and Y, "0.00000000E+00" right-aligned in 17
//    Empty    2.90000000E+01                 a missing value is " Empty "
//
// Every line ends with CR LF. The three header fields are not escaped: a quote inside a title
// stays as it is.

#include "charts/ChartHandOff.h"

#include <QDateTime>
#include <QList>
#include <QString>

class ChartModel;

namespace SubsetClipText {

inline const QString NoPlotDataMessage = QStringLiteral("In the clipboard, plot data were not found.");

// The text of subset k of the chart; caption is the chart window's caption.
QString write(const ChartModel &chart, int k, const QString &caption, const QDateTime &now);

struct Pasted {
    QString label;        // the second header field
    SubsetNote note;      // the third, split at 48 characters ("" and "Empty" when empty)
    QList<double> xs, ys; // one point per data line; PlotNullValue where not both numeric
};

enum class Reading {
    Read,       // a header and at least one point with X and Y
    NoPlotData, // blank text, no data line or no valid point: NoPlotDataMessage
    NothingKept // only comment lines and empty lines: the paste ends without a message
};

// Reads clipboard text as the paste does: lines end with CR LF, LF or a lone CR; lines are
// trimmed of blanks; empty lines and lines beginning with "!" are dropped; the first other line
// is the header and each further line one point, X and Y split at the first blank (of a line of
// three or more words only the first two count). A header whose X-axis title or subset label is
// shorter than two characters gives an empty label and note; the points still count.
Reading read(const QString &text, Pasted &pasted);

// The add members of the hand-off for the pasted curve (AddSubsetN 1, AddPointN the data lines),
// and its note, ready for ChartBuild::SubSetAdd.
void toHandOff(const Pasted &pasted, ChartHandOff &handOff, SubsetNotes &notes);

} // namespace SubsetClipText
