#pragma once
// What a long paste shows the user while it works: a status text beside the progress bar, and the
// bar itself in tenths. The window that starts the paste supplies both (the text layer has no
// windows of its own); either may be left empty, and a quiet paste passes neither.

#include <QString>
#include <cmath>
#include <functional>

// The size of a long pasted text in the status text: kilobytes rounded to at most two decimals,
// written in their shortest form (12345 characters "12.35", 20000 "20").
inline QString pastedKilobytes(qsizetype characters) {
    return QString::number(std::round(double(characters) / 10.0) / 100.0, 'g', 12);
}

struct PasteFeedback {
    std::function<void(const QString &text)> showStatus;             // the text, with the bar shown
    std::function<void(long stepDone, long stepCount)> showProgress; // the bar at stepDone / stepCount
};

// Moves the bar only when the whole number of tenths grows, so a long loop costs little.
class TenthsProgress {
public:
    // Shows nothing unless active.
    TenthsProgress(const std::function<void(long, long)> &show, bool active) {
        if (active)
            this->show = show;
    }
    // The bar back at 0.
    void start() {
        last = 0;
        if (show)
            show(0, 1);
    }
    void step(long done, long count) {
        if (!show || count <= 0)
            return;
        const long tenths = done * 10 / count;
        if (tenths > last) {
            last = tenths;
            show(done, count);
        }
    }

private:
    std::function<void(long, long)> show;
    long last = 0;
};
