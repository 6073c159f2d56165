/*
 * Keeps at most one override cursor. busy and busyArrow change the override already in place
 * instead of pushing another, and normal pops every override until none is left.
 */
#include "common/widgets/MousePointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace {
void setShape(Qt::CursorShape shape) {
    if (QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(QCursor(shape));
    else
        QGuiApplication::setOverrideCursor(QCursor(shape));
}
} // namespace

void MousePointer::busy() { setShape(Qt::WaitCursor); }

void MousePointer::busyArrow() { setShape(Qt::BusyCursor); }

void MousePointer::normal() {
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}
