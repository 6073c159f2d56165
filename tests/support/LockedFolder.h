#pragma once
// A folder in which nothing new can be made, while its files can still be written: without write
// permission, or for the superuser made immutable.

#include <QFile>
#include <QProcess>
#include <QString>

// Locks (lock true) or unlocks the folder; false when it could not be locked here.
inline bool lockFolder(const QString &folder, bool lock) {
    const auto writable = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    if (!lock) {
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), folder});
        return QFile::setPermissions(folder, writable);
    }
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const auto canMake = [&] {
        QFile probe(folder + QStringLiteral("/probe"));
        const bool made = probe.open(QIODevice::WriteOnly);
        probe.remove();
        return made;
    };
    if (!canMake())
        return true;
    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), folder});
    return !canMake();
}
