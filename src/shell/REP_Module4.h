#pragma once

namespace REP_Module4 {

// Asks for the orderly exit: the main window's Timer2 runs it once the caller has finished.
void EndProgram();

} // namespace REP_Module4
