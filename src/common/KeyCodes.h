#pragma once
// Key codes as the windows test them in their key handlers: the virtual-key numbers of the
// platform the program comes from (F1 112, Ctrl 17, End 35, Home 36, ...).

class QKeyEvent;

namespace KeyCodes {
// 0 for a key nobody can name; 255 for a character key without a number of its own.
int virtualKey(const QKeyEvent *event);
} // namespace KeyCodes
