#include "common/frame/ChildPlacement.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <algorithm>

void ChildPlacement::place(QMdiArea *area, QMdiSubWindow *child, const QSize &preferred) {
    if (!area || !child)
        return;
    // An area not shown yet has no size of its own: the window keeps the size it asks for.
    const QSize space = area->isVisible() ? area->viewport()->size() : preferred;
    const QSize size = preferred.boundedTo(space).expandedTo(child->minimumSizeHint());
    child->resize(size);

    // One title bar further down and right for every other window open in the area.
    QStyleOptionTitleBar option;
    option.initFrom(child);
    const int step = std::max(child->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, child), 1);
    int others = 0;
    for (QMdiSubWindow *window : area->subWindowList())
        if (window != child && window->isVisible() && !window->isMinimized())
            ++others;
    const int room = std::min(space.width() - size.width(), space.height() - size.height());
    const int offset = others * step <= room ? others * step : 0;
    child->move(offset, offset);
}
