#include "common/state/REP_Module4.h"

#include "common/state/ErrorTrap.h"
#include "common/text/CheckedWrite.h"
#include "common/frame/MainWindowServices.h"

#include <QFile>
#include <QFileInfo>

void REP_Module4::EndProgram() {
    ErrorTrap::skip([] {
        if (MainWindowServices *main = MainWindowServices::instance())
            main->requestExit();
    });
}

void REP_Module4::FileCannotBeOpened(const QString &path, bool &cannotOpen) {
    cannotOpen = false;
    QFile file(path);
    if (path.isEmpty() || QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        cannotOpen = true;
        return;
    }
    file.close();
}

void REP_Module4::CreateEmptyFile(const QString &path, bool &failed) {
    failed =
        path.isEmpty() || QFileInfo(path).isDir() || !CheckedWrite::replace(path, QByteArray()).isEmpty();
}
