#pragma once
// Key codes as the windows test them in their key handlers: the virtual-key numbers of the
// platform the program comes from (F1 112, Ctrl 17, End 35, Home 36, ...).

#include <QtCore/qnamespace.h>

class QKeyEvent;

namespace KeyCodes {
// 0 for a key nobody can name; 255 for a character key without a number of its own.
int virtualKey(const QKeyEvent *event);

// The shift argument of the key and mouse handlers: 1 Shift, 2 Ctrl, 4 Alt, added.
int shiftState(Qt::KeyboardModifiers modifiers);
// The state after a key event, so that the press of Ctrl reports Ctrl held and its release
// reports it free, whatever the platform puts into the event.
int shiftState(const QKeyEvent *event, bool pressed);
} // namespace KeyCodes
