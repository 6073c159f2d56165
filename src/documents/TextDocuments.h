#pragma once
// New text windows: the loaded, not yet shown window every text document starts from, and File >
// New > Text Document.

#include <QString>

class RES_ShowFile;

namespace TextDocuments {

// A loaded text window in the main window's document area, not shown yet; null without a main
// window.
RES_ShowFile *loadWindow();

} // namespace TextDocuments

namespace Module1 {

// A new, empty text window captioned "Text Doc" and the lowest free number from 1 to 100 (0 when
// all are taken), shown when visible and brought to the front. caption receives the caption.
RES_ShowFile *NewTextDocument(QString &caption, bool visible);

} // namespace Module1
