#pragma once
// The application object of the workbench. An exception that escapes an event handler is
// shown in the common warning box and the program goes on; nothing but the exit ends it.

#include <QApplication>
#include <functional>

class GuardedApplication : public QApplication {
    Q_OBJECT
public:
    GuardedApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Runs deliver; an escaping exception is reported and counts as an event not handled.
    static bool guarded(const std::function<bool()> &deliver);
};
