#include "common/state/GuardedApplication.h"

#include "common/widgets/ScreenFit.h"
#include "common/widgets/StandardDialogs.h"

#include <QPointer>
#include <QWidget>

#include <exception>

GuardedApplication::GuardedApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject *receiver, QEvent *event) {
    if (event->type() != QEvent::Show || !receiver->isWidgetType())
        return guarded([&] { return QApplication::notify(receiver, event); });
    const QPointer<QWidget> widget = static_cast<QWidget *>(receiver);
    const bool handled = guarded([&] { return QApplication::notify(receiver, event); });
    // Once a window being shown has sized and placed itself, and before the window system shows
    // it, it is kept within the screen: the one rule for every window of the program.
    if (widget && widget->isWindow())
        guarded([&widget] {
            FormFit::withinScreen(widget);
            return true;
        });
    return handled;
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
