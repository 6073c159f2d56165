#include "thermo/ThermoRowNotes.h"

std::array<QString, ThermoRowNotes::SlotCount> ThermoRowNotes::initialRowMessages() {
    std::array<QString, SlotCount> notes;
    notes[1] = QStringLiteral("The species name is empty.");
    notes[2] = QStringLiteral("A new row.");
    notes[3] = QStringLiteral("The species has a duplicate.");
    notes[5] =
        QStringLiteral("Incorrect use of symbol '+'. This symbol can be placed only at the end of the name.");
    notes[6] = QStringLiteral("Chemical elements aren't specified.");
    notes[7] = QStringLiteral("Error in setting of chemical elements.");
    notes[8] = notes[7];
    notes[10] = QStringLiteral("The polynomial coefficients aren't specified.");
    for (int code = 11; code <= 15; ++code)
        notes[code] = QStringLiteral("Incorrect setting of temperature interval.");
    notes[16] = QStringLiteral("The species name cannot be used: CHEMKIN text reads it as the end of a block.");
    return notes;
}
