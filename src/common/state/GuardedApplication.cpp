#include "common/state/GuardedApplication.h"

#include "common/widgets/StandardDialogs.h"

#include <exception>

GuardedApplication::GuardedApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject *receiver, QEvent *event) {
    return guarded([&] { return QApplication::notify(receiver, event); });
}

bool GuardedApplication::guarded(const std::function<bool()> &deliver) {
    try {
        return deliver();
    } catch (const std::exception &e) {
        Module1::ShowWarning(QString::fromStdString(e.what()));
    } catch (...) {
        Module1::ShowWarning(QStringLiteral("Unknown error"));
    }
    return false;
}
