#pragma once
// The start-up reader of "OPTIONS.txt": 17 values, one per line, read into the program-wide
// settings in line order.

#include <QString>
#include <functional>

class OptionsFile {
public:
    // Reads the file at path. applyBackColor receives the value of line 17 and returns false
    // when the main window refuses it. Returns false on a read failure (missing or unreadable
    // file, missing line, a field of the wrong kind, an overflow, a refused colour); the
    // variables of the lines read before the failure keep their new values.
    static bool readStartUp(const QString &path, const std::function<bool(long)> &applyBackColor);

    // A Windows colour value (red in the lowest byte) that a window accepts.
    static bool isColour(long value);
};
