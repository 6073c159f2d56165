#pragma once
// Program-wide settings of the text exchange that common/Globals.h does not hold yet. They live
// for the run; start values as the main window sets them at start-up.

namespace Globals {

// A-unit choice of the reaction Paste Special: 0 "mol-cm-sec", 1 "cm-sec".
inline long TxtAUnits = 0;
// The thermo writer adds each species' comment line.
inline bool ThermoTextComments = false;
// The remembered "Do not show this window again" answer of the thermo paste's question.
inline bool ThermoPasteNoAsk = false;
// True: Arrhenius coefficients at the fixed column; False: right after the reaction formula.
inline bool ChemkinCoefAtColumn = true;

} // namespace Globals
