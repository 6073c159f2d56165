#pragma once
// The notes the THERMO window shows for its current row, by validation code.

#include <QString>
#include <array>

class ThermoRowNotes {
public:
    static constexpr int SlotCount = 31; // slots 1..30 used

    // RowMessages as the window fills them when it loads; slot 4 stays empty until the validator
    // returns code 4, whose note is the validator's own message.
    static std::array<QString, SlotCount> initialRowMessages();
};
