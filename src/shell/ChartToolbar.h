#pragma once
// The chart toolbar Toolbar2 of the main window: each button calls its command on the active
// chart window, whichever of the open chart windows that is; New Annotation opens the main
// window's chart-text editor for a new annotation. The buttons whose commands are not part of
// the program yet stay disabled and send nothing.

class QWidget;

namespace ChartToolbar {

// Connects the buttons of the main window's Toolbar2, found by key; the grid-line, point and
// style buttons become two-state buttons.
void connectToolbar2(QWidget *mainWindow);

} // namespace ChartToolbar
