#pragma once
// The refusal of a bad entry in a text box of the result window.

#include <QString>

class QLineEdit;
class QWidget;

namespace SOL_Module {

// Sets the form back to its width of 7300 twips, shows message in an exclamation box and gives
// textBox the focus with its whole text selected. A failure is reported under "Sol#202.1 ".
void ShowEntryError(QWidget *form, const QString &message, QLineEdit *textBox);

} // namespace SOL_Module
