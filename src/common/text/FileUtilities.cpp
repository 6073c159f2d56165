#include "common/text/FileUtilities.h"

#include "common/state/ErrorTrap.h"

#include <QFile>
#include <QFileInfo>

namespace {

constexpr int True = -1;
constexpr int False = 0;

bool ownerMayWrite(const QFileInfo &info) { return info.permission(QFileDevice::WriteOwner); }

} // namespace

void Module1::SplitFileName(const QString &path, QString &fileName, QString &extension, long &count) {
    ErrorTrap::run("Mod1#003. ", [&] {
        fileName.clear();
        QString trimmed = path;
        while (trimmed.startsWith(QLatin1Char(' ')))
            trimmed.remove(0, 1);
        while (trimmed.endsWith(QLatin1Char(' ')))
            trimmed.chop(1);
        const qsizetype slash = trimmed.lastIndexOf(QLatin1Char('/'));
        fileName = trimmed.mid(slash + 1);
        count = static_cast<long>(fileName.size()) + 1;
        const qsizetype point = fileName.lastIndexOf(QLatin1Char('.'));
        extension = point < 0 ? QString() : fileName.mid(point + 1);
    });
}

// A file without owner write permission is refused even where the file system would let the
// process unlink it (as it does for root): read-only means the same to every user.
void Module1::DeleteFile(const QString &path, int &failed) {
    if (path.isEmpty()) {
        failed = True;
        return;
    }
    failed = False;
    const QFileInfo info(path);
    if (!info.isFile() || !ownerMayWrite(info) || !QFile::remove(path))
        failed = True;
}

void Module1::CheckReadOnly(const QString &path, long &code, QString &message, bool clear) {
    message.clear();
    code = NoPath;
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    if (!info.exists()) {
        code = Writable;
        return;
    }
    code = ownerMayWrite(info) ? Writable : ReadOnly;
    if (code != ReadOnly)
        return;
    const QString complaint =
        QStringLiteral("File '") + path +
        QStringLiteral("' is read-only, remove this attribute. The program is terminated.");
    if (clear) {
        // Only a file that did become writable is reported as cleared.
        if (QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner)) {
            code = Cleared;
            return;
        }
    }
    message = complaint;
}
