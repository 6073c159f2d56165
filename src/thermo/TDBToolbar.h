#pragma once
// The THERMO toolbar Toolbar1 of the main window: each button sends its command to the one THERMO
// window, whichever child window is active. The buttons whose commands are not part of the program
// yet stay disabled and send nothing.

#include <QString>

class QWidget;

namespace TDBToolbar {

// Connects the buttons of the main window's Toolbar1 (found by objectName) to ButtonClick; the
// phase and polynomial buttons become two-state buttons.
void connectToolbar1(QWidget *mainWindow);

// The command of the button with that key on the loaded THERMO window; nothing without one.
void ButtonClick(const QString &key);

} // namespace TDBToolbar
