#pragma once
// The program-wide mouse pointer: one shape at a time, not a stack of override cursors.

#include <Qt>

class MousePointer {
public:
    static void busy();      // hourglass
    static void busyArrow(); // arrow with hourglass
    static void normal();    // the default pointer
};
