#pragma once
// Tool-dialog bookkeeping of the chart windows, reachable from every window kind.

namespace Module1 {

// Unloads the chart setup dialog (PLOT_Setup) and the export dialog (PLOT_xportMe) where they are
// open, so that neither stays over a window of another kind and then acts on no chart.
void UnloadChartDialogs();

} // namespace Module1
