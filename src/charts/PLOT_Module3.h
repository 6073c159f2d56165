#pragma once
// The chart module: the numbers of a chart written as a table for its data view.

#include <QString>

class ChartModel;

namespace PLOT_Module3 {

// Writes chart as ChartDataText (lines ending in CR LF) to path; mode 0 writes to AssistPath +
// "CLIP.TMP" instead (path receives it). A chart of more than 10 subsets is refused with the
// exclamation box "The maximum number of subsets you can view is 10; you are attempting to view "
// + count + "." and failed true; nothing is written then. A file that cannot be written shows
// the warning "Mod3#001. " with the reason, and failed true.
void WriteChartDataText(long mode, QString &path, bool &failed, const ChartModel &chart);

// True when a loaded window is captioned "Temporary Chart " exactly (the result window's chart;
// the function plots' "Temporary Chart" does not count).
bool IsTemporaryChartOpen();

} // namespace PLOT_Module3
