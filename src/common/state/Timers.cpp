#include "common/state/Timers.h"

#include <algorithm>
#include <cmath>

namespace {
double factor = 1.0;
}

double Timers::scale() { return factor; }

void Timers::setScale(double newFactor) { factor = newFactor > 0 ? newFactor : 1.0; }

int Timers::scaled(int intervalMs) { return std::max(1, static_cast<int>(std::lround(intervalMs * factor))); }

QTimer *Timers::make(QObject *parent, const char *objectName, int intervalMs) {
    auto *timer = new QTimer(parent);
    timer->setObjectName(QString::fromLatin1(objectName));
    timer->setInterval(scaled(intervalMs));
    return timer;
}

void Timers::setInterval(QTimer *timer, int intervalMs) {
    // QTimer::setInterval restarts an active timer; that is what an enabled timer does when
    // its interval changes, and an inactive one stays inactive.
    timer->setInterval(scaled(intervalMs));
}
