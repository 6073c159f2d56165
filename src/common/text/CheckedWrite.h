#pragma once
// The one way the program writes a file, whether the user named it or it is one of the program's
// own (settings, scratch files, reports shown to the user): the whole new content is put in place,
// or the old file stays as it was and the reason is named as the system gives it ("No space left
// on device"). Nothing else in the program opens a file for writing.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <functional>

namespace CheckedWrite {

// Makes bytes the whole content of the file path reaches (a link stays a link and its target is
// replaced). Returns an empty text when every byte is on the disk, else the system's reason; the
// old file is then unchanged.
QString replace(const QString &path, const QByteArray &bytes);

// As replace, for a writer that makes the file itself (a PDF printer): write gets the name of a
// new file and returns an empty text, or its own reason for failing. The new file is put in place
// only when write succeeded.
QString replaceThrough(const QString &path, const std::function<QString(const QString &newFile)> &write);

// What a window knows of a file it read, to tell later whether another writer has changed it.
struct Stamp {
    bool exists = false;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    quint64 device = 0;
    quint64 inode = 0;
    bool operator==(const Stamp &) const = default;
};

// The stamp of the file path reaches now (exists false when there is none).
Stamp stampOf(const QString &path);

} // namespace CheckedWrite
