#pragma once
// Program-wide variables of the text documents, in namespace Globals beside the others.

#include <QString>

namespace Globals {

// Whether the file now being opened as a text document is a solver file; read by the text
// window while it loads.
inline bool SolFileOpening = false;

// Print header settings of text documents.
inline QString PageHeadTxt;
inline long PageNumShow = 1;
inline long PageNumFirst = 1;

} // namespace Globals
