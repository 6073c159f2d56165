#pragma once
// The chart's mouse as the user moves and clicks it: events sent to the drawing surface at pixel
// positions of the chart control, which the tests compute from the chart's own mapping.

#include "charts/Pesgoa.h"

#include <QApplication>
#include <QGraphicsView>
#include <QMouseEvent>

namespace ChartMouse {

inline QWidget *surface(Pesgoa *chart) { return chart->findChild<QGraphicsView *>()->viewport(); }

inline void mouse(Pesgoa *chart, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QWidget *target = surface(chart);
    const QPoint local = target->mapFrom(chart, at);
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease || type == QEvent::MouseMove
                                      ? Qt::MouseButtons()
                                      : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(local), QPointF(target->mapToGlobal(local)),
                      type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}
inline void move(Pesgoa *chart, QPoint at) { mouse(chart, QEvent::MouseMove, at); }
// A move with the left button held.
inline void drag(Pesgoa *chart, QPoint at) {
    QWidget *target = surface(chart);
    const QPoint local = target->mapFrom(chart, at);
    QMouseEvent event(QEvent::MouseMove, QPointF(local), QPointF(target->mapToGlobal(local)), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}
inline void click(Pesgoa *chart, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    move(chart, at);
    mouse(chart, QEvent::MouseButtonPress, at, button);
    mouse(chart, QEvent::MouseButtonRelease, at, button);
}
inline void doubleClick(Pesgoa *chart, QPoint at) {
    click(chart, at);
    mouse(chart, QEvent::MouseButtonDblClick, at);
    mouse(chart, QEvent::MouseButtonRelease, at);
}
inline QPoint pixelOf(Pesgoa *chart, double x, double y) { return chart->graphToPixel({x, y}).toPoint(); }

} // namespace ChartMouse
