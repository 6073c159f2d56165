/*
 * Keeps a process-wide list of listeners and a count of announcements, both in function-local
 * statics. announce() raises the count, then calls each listener whose owner still lives and drops
 * those whose owner is gone. stamp() writes the file's identity key and the count, and, where the
 * file can be stat'ed, its device, inode, size, modification time and first 28 bytes, into one
 * byte string, so a change in any of them changes the stamp.
 */
#include "common/storage/ThermoChanges.h"

#include "common/text/FileIdentity.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QPointer>
#include <sys/stat.h>
#include <vector>

namespace {

struct Listener {
    // A QPointer turns null when its QObject is destroyed, which is how a listener whose owner is
    // gone is recognised and skipped.
    QPointer<QObject> owner;
    std::function<void()> call;
};

std::vector<Listener> &listeners() {
    static std::vector<Listener> all;
    return all;
}

quint64 &announced() {
    static quint64 n = 0;
    return n;
}

} // namespace

QByteArray ThermoChanges::stamp(const QString &path) {
    QByteArray result;
    QBuffer buffer(&result);
    buffer.open(QBuffer::WriteOnly);
    QDataStream out(&buffer);
    // The count goes in first, so an announcement alone changes the stamp even when the file looks
    // the same to stat.
    out << FileIdentity::key(path) << announced();
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return result;
    out << quint64(info.st_dev) << quint64(info.st_ino) << qint64(info.st_size) << qint64(info.st_mtim.tv_sec)
        << qint64(info.st_mtim.tv_nsec);
    // SQLite counts every committed change in the header (bytes 24 to 27), finer than a clock.
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        out << file.read(28);
    return result;
}

void ThermoChanges::announce() {
    ++announced();
    // A listener may go, or another come, while the announcement runs.
    const std::vector<Listener> now = listeners();
    for (const Listener &listener : now)
        if (listener.owner)
            listener.call();
    // Listeners added during the run were appended to the live list and stay there, since their
    // owners still live.
    std::erase_if(listeners(), [](const Listener &l) { return !l.owner; });
}

quint64 ThermoChanges::count() { return announced(); }

void ThermoChanges::listen(QObject *owner, std::function<void()> listener) {
    listeners().push_back({owner, std::move(listener)});
}
