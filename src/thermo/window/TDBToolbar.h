#pragma once
// The THERMO toolbar Toolbar1 of the main window: each button sends its command to the one THERMO
// window, whichever child window is active.

class QWidget;

namespace TDBToolbar {

// Connects the buttons of the main window's Toolbar1 (found by objectName) to the commands of the
// loaded THERMO window; the phase and polynomial buttons become two-state buttons.
void connectToolbar1(QWidget *mainWindow);

} // namespace TDBToolbar
