#pragma once
// Column lists of the program's tables, in stored order: several routines address fields by
// position, so the order is part of the file format.

#include <QStringList>

namespace Tables {

inline const QStringList TrmColumns = {
    "SelT", "Num", "Species", "TDB", "MolFormula",
    "A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9", "A10", "A11", "A12", "A13", "A14", "A15",
    "MW", "St", "Ch",
    "N1", "N2", "N3", "N4", "N5", "N6", "N7", "N8", "N9", "N10",
    "Tmin", "Tmax", "Tbound", "Tmp", "Info", "Pol", "Reference", "Comment", "UPaste"};

inline const QStringList ElementsColumns = {"Num", "Element", "AW", "Info"};

inline const QStringList ReactionsColumns = {
    "Num", "Enabled", "Reaction", "Composition", "R1", "R2", "R3", "P1", "P2", "P3", "P4", "P5", "P6",
    "A", "Accm", "n", "E", "Eccm", "Type", "AL", "ALccm", "nL", "EL", "ELccm",
    "Ta", "Tb", "Tc", "Td", "Te",
    "S1", "E1", "S2", "E2", "S3", "E3", "S4", "E4", "S5", "E5",
    "S6", "E6", "S7", "E7", "S8", "E8", "S9", "E9", "S10", "E10",
    "Tmin", "Tmax", "Tmp", "Info", "SelT", "Dir", "Red", "Reference", "Comment", "UPaste"};

} // namespace Tables
