#pragma once
// All intervals the program's timers run with pass through one factor so that tests can
// run the timed sequences (splash, deferred work, exit) quickly.

#include <QTimer>

namespace Timers {

double scale();
void setScale(double factor);  // tests only; 1.0 in the program

// Scaled interval in ms, at least 1.
int scaled(int intervalMs);

// A disabled QTimer owned by parent, named as the window names it ("Timer2"), with the
// scaled interval. The caller connects timeout() and starts it when it is enabled.
QTimer *make(QObject *parent, const char *objectName, int intervalMs);

// Sets the interval (scaled), keeping the enabled state.
void setInterval(QTimer *timer, int intervalMs);

} // namespace Timers
