#pragma once
// The commands of the main window's text toolbar Toolbar5: each button calls the member of the
// active text window its key names.

#include <QString>

class MDIForm1;

namespace TextToolbar {

// Connects the buttons of main's Toolbar5, found by key. The print button stays disabled until
// printing is part of the program.
void connectButtons(MDIForm1 *main);

// The command of one key on the active text window (a window of another kind gets nothing).
void ButtonClick(const QString &key);

} // namespace TextToolbar
