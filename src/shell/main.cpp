#include "common/state/GuardedApplication.h"
#include "shell/MDIForm1.h"

int main(int argc, char **argv) {
    GuardedApplication app(argc, argv);
    // Only the orderly exit ends the program, not the closing of its last window.
    GuardedApplication::setQuitOnLastWindowClosed(false);
    auto *mainWindow = new MDIForm1;
    QObject::connect(mainWindow, &MDIForm1::programEnded, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    mainWindow->load();
    const int result = GuardedApplication::exec();
    delete mainWindow;
    return result;
}
