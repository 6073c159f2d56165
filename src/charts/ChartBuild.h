#pragma once
// Building a chart from handed-in curves, adding curves to it and deleting one: the chart's own
// rules, on the chart model without any window. Every change ends in Intit, so a chart rebuilt
// after an add or a delete obeys the rules of a new one (leading missing points shifted away,
// flat data given a manual axis range).
//
// What belongs to the window stays with it: undoing a zoom before Intit, removing the data
// cursor, cancelling a subset selection, the "Single profile cannot be deleted." message and the
// redraw afterwards.

#include "charts/ChartHandOff.h"

#include <QList>
#include <QString>
#include <functional>

class ChartModel;

// The chart window's fields that adding and deleting curves keep in step.
struct ChartWindowFields {
    bool ColorStyle = true; // False while the chart is monochrome
    // MonoSavedColors(1 .. MonoSavedColorTop), the colours kept while the chart is monochrome:
    // 1 desk, 2 text, 3 shadow, 4 graph background, 5 graph foreground, 6 annotation colour,
    // 7 + s subset s. Element [i - 1] holds entry i.
    QList<long> MonoSavedColors;
    bool MustSaveFlag = false;

    int MonoSavedColorTop() const { return int(MonoSavedColors.size()); }
};

namespace ChartBuild {

// Uniform in [0, 1); the program's draws come from the system generator.
using Random = std::function<double()>;
Random systemRandom();

// Colour index of the 16-colour console palette as a colour value (0 black ... 15 white).
long paletteColor(int index);

// Rebuilds the chart from PlotSubsetN, PlotPointN, PlotXY, PlotSubsetLabel and PlotTexts.
// Axis handling is reset first (automatic scale and range, no manual ticks). With no curve
// (PlotSubsetN < 1) nothing else changes. Otherwise every value is filled, each curve shifted left
// by its leading missing points, the labels set, ShadowColor := DeskColor, and every line made
// thin solid. keepView 0 makes a new chart: the titles from PlotTexts (an empty subtitle becomes
// BlankTitle, also in PlotTexts(1)), the Y-axis title "Y-Axis", every annotation slot free,
// random palette colours (never index 7; no two alike while there are fewer curves than the eight
// choices) and point types 0 to 10, colour style. Any other
// keepView keeps titles, annotations, colours and point types. histogram hides the legend.
// Ends with CheckDiv. A table shorter than its counts raises QuorvelError.
void Intit(ChartModel &chart, ChartHandOff &handOff, int keepView, bool histogram, ChartWindowFields &fields,
           const Random &random = {});

// The flat-data guard: an axis whose values from the fourth point of each curve on (a missing
// value repeating the one before) spread by no more than 0.001 relative to their size gets a
// linear manual range around them, with d = (|max| + |min|) / 1000 as margin and d / 2 as both
// tick spacings. Charts of fewer than 4 points are left alone.
void CheckDiv(ChartModel &chart);

// Appends the AddSubsetN curves of the hand-off with their notes (notes[k] for added curve k; a
// missing entry counts as "Empty" in both pieces). A chart of one subset with at most one point
// counts as empty and is replaced. The point count becomes the larger of the two; shorter curves
// end in missing values. Existing subsets keep their colours and point types; added ones get
// random ones unlike those of the curves before them (as long as choices remain), or black on a
// monochrome chart, which also keeps black for them. Marks the chart
// changed.
void SubSetAdd(ChartModel &chart, ChartHandOff &handOff, const SubsetNotes &notes, ChartWindowFields &fields,
               const Random &random = {});

enum class DeleteResult { Deleted, NoSuchSubset, SingleProfile };
inline const QString SingleProfileMessage = QStringLiteral("Single profile cannot be deleted.");

// Deletes subset k; the others move up with their labels, colours, point and line types, notes and
// kept monochrome colours, and the note slots of the last position become "Empty". An index
// beyond the last subset changes nothing; so does the last remaining subset, which the window
// refuses with SingleProfileMessage. Marks the chart changed when it deletes.
DeleteResult SubsetDel(ChartModel &chart, ChartHandOff &handOff, int k, ChartWindowFields &fields);

} // namespace ChartBuild
