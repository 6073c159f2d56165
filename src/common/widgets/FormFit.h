#pragma once
// Forms laid out by fixed positions (the design's twips) widen and heighten where their texts need
// more room than the design gave in the font the user has: a control too small for its text grows,
// and the controls to its right (or below it) move on by as much, so rows and columns stay aligned;
// every holder grows to keep its margins. The design sizes are the least a form takes.

#include <QList>

class QBoxLayout;
class QScrollArea;
class QSize;
class QWidget;

namespace FormFit {

// The room a control needs to show its whole text, and at least its own size; an empty line
// edit still takes a line of its font's height, to be typed into.
QSize textRoom(QWidget *control);

// Fits the form now: its child controls without a layout, and the form itself. A form with a
// layout only takes the height its wrapped texts need at its width.
void fit(QWidget *form);

// Fits the form each time it is shown (its texts may have changed since).
void fitOnShow(QWidget *form);

// The content of a laid-out window (its fields and pages, not its buttons) in an area that scrolls:
// the area asks for the room the whole content needs, so the window shows all of it where the
// screen has that room, and it is the first part to give that room up where the screen has less
// (withinScreen), so that what the window holds beside it, its buttons, stays on the screen.
QScrollArea *scrolling(QWidget *content);

// Puts the controls into rows of the layout (rows top to bottom, each a row of controls left to
// right), in their order, as many to a row as fit in width side by side at their least widths;
// a control wider than width has a row of its own. The layout's rows are made anew each time.
void flowInRows(QBoxLayout *rows, const QList<QWidget *> &controls, int width);

} // namespace FormFit
