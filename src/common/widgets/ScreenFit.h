#pragma once
// The rule that keeps every window of the program within its screen (implemented with the form
// fitting, FormFit.cpp).

class QSize;
class QWidget;

namespace FormFit {

// Keeps a window that is being shown within the part of its screen that windows may take: a
// window larger than that room is made smaller, its scrolling parts (grids, lists, text) giving up
// the room they asked for first, since what they hold stays in reach through their scroll bars; a
// window reaching past an edge of that room is moved back inside. The program's application calls
// it for every top-level window and dialog it shows, after the window has placed itself.
void withinScreen(QWidget *window);

// The room within the part of its screen that windows may take that the window's content may fill:
// that part less the window system's frame around the window, as far as it is known.
QSize roomInside(const QWidget *window);

} // namespace FormFit
