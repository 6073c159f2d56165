#pragma once
// Program-wide variables of the text documents, in namespace Globals beside the others.

#include "common/Globals.h"

namespace Globals {

// Whether the file now being opened as a text document is a solver file; read by the text
// window while it loads.
inline bool SolFileOpening = false;

} // namespace Globals
