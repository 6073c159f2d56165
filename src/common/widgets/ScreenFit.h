#pragma once
// The rule that keeps every window of the program within its screen (implemented with the form
// fitting, FormFit.cpp).

class QWidget;

namespace FormFit {

// Keeps a window that is being shown within the part of its screen that windows may take: a
// window larger than that room is made smaller, its scrolling parts (grids, lists, text) giving up
// the room they asked for first, since what they hold stays in reach through their scroll bars; a
// window reaching past an edge of that room is moved back inside. The program's application calls
// it for every top-level window and dialog it shows, after the window has placed itself.
void withinScreen(QWidget *window);

} // namespace FormFit
