#pragma once
// What the input windows of the THERMO and the reaction windows share in their boxes: the usage
// text of their Tips page, boxes filled without a needless change signal, the "Incomplete" caption,
// the focus on a box with its whole text, and the reference and comment boxes held to their limit.

#include <QString>

class QEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace InputBoxes {

// The longest reference or comment a box takes.
inline constexpr int TextLimit = 255;

inline const QString MaximalLength = QStringLiteral("The maximal length is achieved.");

inline const QString UsageText = QStringLiteral(
    "\nValues of current row are displayed in text boxes of this window. "
    "Change the values in the text boxes when needed, and then do one of the following:"
    "\n\n1. Click the OK button; the changes will be saved in the database."
    "\n\n2. Move the table cursor to another row; the changes will not be saved in the database."
    "\n\n3. Click the Cancel button; the changes will not be saved in the database and the "
    "window will be closed.");

// The box gets the text only when it holds another one: an unchanged box sends no change signal.
void setBoxText(QLineEdit *box, const QString &text);
void setBoxText(QPlainTextEdit *box, const QString &text);

// The "Incomplete" caption shown or hidden, in the colour of invalid rows when that colour is a
// number.
void showIncomplete(QLabel *caption, bool incomplete);

// The focus on the box and its whole text selected (the caller activates the window first).
void selectWhole(QWidget *box);

// On every change of a reference or comment box: a change that brings the text beyond TextLimit
// and makes it longer keeps of what was put in only as much as fits, the cursor after it; a paste
// or drop of more than one character is then told how much was taken (cutInsertionMessage). Any
// other change becomes last. While the window fills its boxes every text is taken.
void limitText(QPlainTextEdit *box, QString &last, bool filling);
// The word on a paste the box could not take whole: taken of inserted characters.
QString cutInsertionMessage(qsizetype taken, qsizetype inserted);

// On a key press in a reference or comment box: the message MaximalLength when the box is full,
// the key is no Backspace, point or Delete and the text is not selected whole. Run-time errors are
// ignored.
void warnWhenFull(QPlainTextEdit *box, QEvent *keyPress);

} // namespace InputBoxes
