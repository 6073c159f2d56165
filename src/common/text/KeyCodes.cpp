/*
 * Turns Qt key events into the platform's virtual-key numbers and shift bits that the key handlers
 * test. virtualKey passes letters and main-row digits through unchanged, shifts keypad digits and
 * keypad operators to numbers of their own, counts function keys from 112, and looks up every
 * other key in a table. shiftState sums 1, 2 and 4 from the modifiers; its event overload also
 * sets or clears the bit of a modifier key that the event itself presses or releases.
 */
#include "common/text/KeyCodes.h"

#include <QKeyEvent>

int KeyCodes::virtualKey(const QKeyEvent *event) {
    const int key = event->key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key; // 65..90
    // Main-row digits keep their character codes 48..57; with KeypadModifier they become 96..105,
    // so keypad 7 gives 96 + 7 = 103.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return (event->modifiers() & Qt::KeypadModifier) ? 96 + (key - Qt::Key_0) : key;
    // F1..F24 count up from 112: F5 gives 112 + 4 = 116 and F24 gives 135.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
        return 18;
    case Qt::Key_Pause:
        return 19;
    case Qt::Key_CapsLock:
        return 20;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_Asterisk:
        return 106;
    case Qt::Key_Plus:
        // Without the keypad, Plus gives 187, the number Equal also gets below; Minus, Period and
        // Slash likewise differ on the keypad.
        return (event->modifiers() & Qt::KeypadModifier) ? 107 : 187;
    case Qt::Key_Minus:
        return (event->modifiers() & Qt::KeypadModifier) ? 109 : 189;
    case Qt::Key_Period:
        return (event->modifiers() & Qt::KeypadModifier) ? 110 : 190;
    case Qt::Key_Slash:
        return (event->modifiers() & Qt::KeypadModifier) ? 111 : 191;
    case Qt::Key_Semicolon:
        return 186;
    case Qt::Key_Equal:
        return 187;
    case Qt::Key_Comma:
        return 188;
    case Qt::Key_QuoteLeft:
        return 192;
    case Qt::Key_BracketLeft:
        return 219;
    case Qt::Key_Backslash:
        return 220;
    case Qt::Key_BracketRight:
        return 221;
    case Qt::Key_Apostrophe:
        return 222;
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
        return 91;
    case Qt::Key_Super_R:
        return 92;
    case Qt::Key_Menu:
        return 93;
    case Qt::Key_NumLock:
        return 144;
    case Qt::Key_ScrollLock:
        return 145;
    case Qt::Key_unknown:
        return 0;
    default:
        // Other character keys: they type text, like the punctuation keys above.
        return 255;
    }
}

int KeyCodes::shiftState(Qt::KeyboardModifiers modifiers) {
    return ((modifiers & Qt::ShiftModifier) ? 1 : 0) | ((modifiers & Qt::ControlModifier) ? 2 : 0) |
           ((modifiers & Qt::AltModifier) ? 4 : 0);
}

// The modifiers in a modifier key's own event may or may not include that key. So a press sets its
// bit and a release clears it: releasing Ctrl while Shift is held turns state 3 into 3 & ~2 = 1.
// Any other key returns the modifier state unchanged.
int KeyCodes::shiftState(const QKeyEvent *event, bool pressed) {
    const int state = shiftState(event->modifiers());
    int own = 0;
    switch (event->key()) {
    case Qt::Key_Shift:
        own = 1;
        break;
    case Qt::Key_Control:
        own = 2;
        break;
    case Qt::Key_Alt:
        own = 4;
        break;
    default:
        return state;
    }
    return pressed ? (state | own) : (state & ~own);
}
