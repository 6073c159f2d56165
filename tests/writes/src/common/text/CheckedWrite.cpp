// The one checked write may open files for writing, in its own spellings.
#include <QSaveFile>
#include <QString>

#include <fcntl.h>
#include <unistd.h>

bool replace(const QString &path, const QByteArray &bytes) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

bool replaceRaw(const char *path, const char *newPath, const char *bytes, size_t size) {
    const int fd = ::open(newPath, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    const bool written = ::pwrite(fd, bytes, size, 0) == ssize_t(size) && ::fsync(fd) == 0;
    return ::close(fd) == 0 && written && ::rename(newPath, path) == 0;
}
