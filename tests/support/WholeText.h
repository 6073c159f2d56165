#pragma once
// Finds what a window shows cut: a label, button, check box, radio button, tab, group title,
// column header, text box or list box whose text is wider (or taller) than the room its control
// gives it, and any control that lies outside its window or outside the control holding it.
// Each finding names the control and says how much room its text needs and has.

#include <QString>
#include <QStringList>

class QWidget;

namespace WholeText {

// Checks the shown window as it stands and again with each page of its tabs in front. A box of
// free text may scroll its text, unless its name is among wholeBoxes: a text the window proposes
// (a page heading, a file path) is read as it opens. The cells of the grids named in wholeGrids
// are checked too, each shown cell against the room its column gives. A grid named in
// unscrolledGrids shows its columns without scrolling sideways: its headings and cells get only
// the room up to its visible edge.
QStringList cuts(QWidget *window, const QStringList &wholeBoxes = {}, const QStringList &wholeGrids = {},
                 const QStringList &unscrolledGrids = {});

// The text as drawn: "&Open" shows "Open", "&&" one "&".
QString shownText(const QString &text);

// The words the window shows the user: its title and the texts of its shown labels, buttons, group
// titles, tabs and column headers, and the lines of the text boxes named in textBoxes (a text the
// window gives to be read, as the About box does), each led by the control's name.
QStringList shownWords(QWidget *window, const QStringList &textBoxes = {});

// The captions the window shows as one line each: its title, the items and titles of its menus
// (without the shortcut after a tab) and the text of the boxes named in boxes (a page heading it
// proposes), each led by what it is.
QStringList shownCaptions(QWidget *window, const QStringList &boxes = {});

} // namespace WholeText
