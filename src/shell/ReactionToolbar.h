#pragma once
// The reaction toolbar Toolbar4 of the main window: each button calls its command on the active
// reaction window, whichever of the open reaction windows that is.

class QWidget;

namespace ReactionToolbar {

// Connects the buttons of the main window's Toolbar4, found by key; the three column-group
// buttons become two-state buttons.
void connectToolbar4(QWidget *mainWindow);

} // namespace ReactionToolbar
