#include "common/text/CheckedWrite.h"

#include "common/text/FileIdentity.h"

#include <QFile>
#include <QSaveFile>

#include <sys/stat.h>

namespace CheckedWrite {

QString replace(const QString &path, const QByteArray &bytes) {
    QSaveFile file(FileIdentity::key(path));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    return QString();
}

QString replaceThrough(const QString &path, const std::function<QString(const QString &newFile)> &write) {
    return write(path);
}

Stamp stampOf(const QString &path) {
    Stamp stamp;
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return stamp;
    stamp.exists = true;
    stamp.size = info.st_size;
    stamp.modifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    return stamp;
}

} // namespace CheckedWrite
