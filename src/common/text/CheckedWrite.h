#pragma once
// The one way the program writes a file, whether the user named it or it is one of the program's
// own (settings, scratch files, reports shown to the user): the whole new content is put in place,
// or the old file stays as it was and the reason is named as the system gives it ("No space left
// on device"). Nothing else in the program opens a file for writing.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <memory>

namespace CheckedWrite {

// Makes bytes the whole content of the file path reaches (a link stays a link and its target is
// replaced). Returns an empty text when every byte is on the disk, else the system's reason ("No
// space left on device", "File too large", "Permission denied"); the old file is then unchanged
// and no new file is left behind.
// The bytes go into a new file beside the target (".<name>.XXXXXX.quorvel-new"), which is synced
// and renamed over the target. A replaced file keeps its owner, group and mode; a file made anew
// gets what the umask allows. Where the new file cannot carry the old one's owner or group, or the
// folder takes no new file, the target itself is written, its space reserved first so that a full
// disk fails before the old content is touched. Leftovers of earlier writes of the same target (a
// kill before the rename) are removed first. Checks nothing else: the rule of the caller does.
QString replace(const QString &path, const QByteArray &bytes);

// As replace, for a writer that makes the file itself (a PDF printer): write gets the name of a
// new file (empty, already carrying the target's owner, group and mode) and returns an empty text,
// or its own reason for failing. The file it leaves is synced, read back whole and must not be
// empty ("the new file is empty"); only then is it put in place as replace puts its file.
QString replaceThrough(const QString &path, const std::function<QString(const QString &newFile)> &write);

// The new file of replaceThrough, for a writer that fills it at its own pace (a copy made before
// a window closes and put in place after): made on construction, removed with the object unless
// commit() put it in place.
class NewFile {
public:
    explicit NewFile(const QString &path);
    ~NewFile();
    NewFile(const NewFile &) = delete;
    NewFile &operator=(const NewFile &) = delete;
    // Why no new file could be made for path (the system's reason), or an empty text.
    const QString &problem() const { return reason; }
    // The new file to write (it exists, empty), or an empty text when problem() is not empty.
    QString path() const;
    // Adds bytes at the end of what append wrote before, every byte counted; an empty text, or
    // the system's reason. For a writer that does not write the file by its name itself.
    QString append(const QByteArray &bytes);
    // Puts what was written in place as replaceThrough does, once; an empty text, or the reason.
    QString commit();

private:
    struct State;
    std::unique_ptr<State> state;
    QString reason;
};

// True when fileName (a name without its folder) is one of the new files a write of the file
// named targetName makes: "." + targetName + "." + six letters or digits + ".quorvel-new".
bool isNewFileOf(const QString &fileName, const QString &targetName);

// Removes the new files that writes of the file path reaches left beside it (a kill before the
// rename): regular files of exactly that naming for that target alone. Returns the paths removed.
QStringList removeLeftovers(const QString &path);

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
