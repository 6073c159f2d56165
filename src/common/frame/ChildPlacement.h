#pragma once
// Where a new document window appears in the main window's document area: sized and placed
// inside the part of the area the user sees, so that no edge of it opens cut off.

#include <QSize>

class QMdiArea;
class QMdiSubWindow;

namespace ChildPlacement {

// Sizes child (already added to area) to preferred, held within the visible document area, and
// moves it to the next cascade step that keeps it wholly inside; back to the top left corner
// when the step would push it out. A child whose smallest size exceeds the area starts at the
// top left corner, the area's scroll bars reaching the rest.
void place(QMdiArea *area, QMdiSubWindow *child, const QSize &preferred);

} // namespace ChildPlacement
