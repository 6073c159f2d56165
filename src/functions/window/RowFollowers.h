#pragma once
// Charts and numeric tables made from one database row follow that row. Whenever the grid of the
// row's window changes (an edit, a rename, a paste, a delete, a saved copy put back) the row is
// read again from its file by its row id and computed again with the settings it was made with:
// the curves, their labels, the subtitle, the notes and the table take the new numbers. A reaction's
// chart also follows the THERMO window, whose species give its Krev and Kc.
//
// The row is known by its rowid, which every rewrite of its table keeps (a paste, Insert New Row,
// Renumber, Replace with Saved Copy), and a chart knows which of its curves show the row by their
// row keys (ChartModel::subsetRowKey), never by their numbers or labels.
//
// Where the row cannot be followed (deleted, its window closed, the user typed into the table, the
// curves of a chart changed in number) the chart or table keeps its numbers, and its labels,
// subtitle or caption say which row it shows and as it was before what. An edit that gives no
// result is said the same way, and the next edit that gives one is followed again.
// So a row's current name never stands over numbers of an earlier state of it, and two windows
// of one caption never show different numbers: a second Numeric Data of the same caption takes
// the existing window when it holds the program's text alone.

#include "functions/window/FunctionPlots.h"

#include <QString>

class PLOT;
class RES_ShowFile;

namespace RowFollowers {

enum class Side { Species, Reaction };

// Where a chart or table came from and how it was made.
struct Origin {
    Side side = Side::Species;
    FunctionPlots::RowSource source;
    FunctionPlots::SpeciesSettings species;
    FunctionPlots::ReactionSettings reaction;
    bool numeric = false;
    bool rateTable = false;
    // The caption of the row's window, which heads the table's caption.
    QString windowCaption;
    QString reactionDatabase;
};

// The curves of made, handed to chart, follow their row from now on.
void follow(const Origin &origin, const FunctionPlots::Made &made, PLOT *chart);

// The table of made in the text window of its caption ("  Numeric Data" after the row window's
// caption), shown and followed from now on; the window, or null when none opened.
RES_ShowFile *showTable(const Origin &origin, const FunctionPlots::Made &made);

// "as it was before the edit at 07:31:05" and the other marks of a row no longer followed,
// after the row's name: the text that labels, subtitles and captions then carry.
QString asItWas(const QString &name, const QString &mark);

} // namespace RowFollowers
