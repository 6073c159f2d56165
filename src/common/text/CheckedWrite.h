#pragma once
// The one way the program writes a file, whether the user named it or it is one of the program's
// own (settings, scratch files, reports shown to the user): the whole new content is put in place,
// or the old file stays as it was and the reason is named as the system gives it ("No space left
// on device"). Nothing else in the program opens a file for writing.

#include <QByteArray>
#include <QDateTime>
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
// An existing file without any write bit is refused even to root, and one the user may not write
// is refused with the system's reason, before anything is written (see refusal).
// The bytes go into a new file beside the target (".<name>.XXXXXX.quorvel-new"), which is synced
// and renamed over the target. A replaced file keeps its owner, group, mode and every extended
// attribute (its ACL too); a file made anew gets what the umask allows. Where the new file cannot
// carry the old one's owner, group or attributes, where the folder takes no new file, or where the
// file has more than one name (hard links, which must all see the new content), the target itself
// is written: first a whole copy of its old bytes is written and synced in the kept-copy folder,
// then the target's space is reserved (a full disk fails before the old content is touched), the
// target written and synced, and only then the copy removed. A write cut off there leaves the copy
// (keptCopyOf); a failure the write sees puts the old bytes back and removes the copy, or, where
// they cannot be put back, its reason ends with "; its old content is kept in <copy path>".
// A write that puts the whole new content in place removes any kept copy of the file: the new
// content supersedes it. Leftovers of earlier writes of the same target (a kill before the rename)
// are removed first.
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

// Why a write of the file path reaches is refused before anything is written, as the system says
// it ("Permission denied", "Read-only file system"), or an empty text. An existing file without
// any write bit is read-only even to root; otherwise the user must be allowed to write it
// (access W_OK). Where no file is, its folder must take a new one (access W_OK | X_OK). replace,
// replaceThrough and NewFile apply this rule themselves; a door may ask before it asks anything else.
QString refusal(const QString &path);

// The folder where the old bytes of a file written in place are kept while it is written: the
// folder "KeptCopies" in the program folder; where that takes no file, the one in the user's data
// folder, and last a folder of the user's own in the temporary folder. keptCopyFolder names the
// first. An empty folder restores that default (tests set their own, the one folder used then).
void setKeptCopyFolder(const QString &folder);
QString keptCopyFolder();

// The copy of the old bytes that a cut-off write in place of a file left behind. Its bytes are
// exactly the old content; a side file beside it names the target, the size and when it was made.
struct KeptCopy {
    QString copyPath;
    QString targetPath;
    qint64 size = 0;
    QDateTime made;
    bool isNull() const { return copyPath.isEmpty(); }
};

// The kept copy of the file path reaches (by its identity: a link, or another hard link of the same
// file, finds it too); null when there is none.
KeptCopy keptCopyOf(const QString &path);
// Puts the kept copy's bytes back as the whole content of the file (through replace), then removes
// the copy. An empty text, or the reason (the copy then stays). No copy: "no kept copy".
QString restoreKeptCopy(const QString &path);
// Removes the kept copy of the file: the user keeps the file as it is. An empty text or the reason.
QString dropKeptCopy(const QString &path);

// Failure injection for tests: the hook is called with the name of each step of a write before
// the system call it names, and a non-zero errno it returns makes that call fail with that error
// (a hook may also end the process there, as a kill would). An empty hook removes it. Steps:
//   both ways:        "open" (the file the bytes go into), "pwrite", "fsync", "close"
//   new file beside:  "fchown", "fchmod", "setxattr", "rename"
//   in place:         "read" (the old bytes), "copy-open", "copy-write", "copy-fsync", "side-write",
//                     "side-fsync", "fallocate", "ftruncate", "side-unlink", "copy-unlink",
//                     and when a failure puts the old bytes back: "put-back-pwrite",
//                     "put-back-ftruncate", "put-back-fsync"
void setFailureHook(std::function<int(const char *step)> hook);

} // namespace CheckedWrite
