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
// with a record of the write (the size and SHA-256 hash of the new bytes and of each of their
// pieces, and when it began), then the target's space is reserved (a full disk fails before the
// old content is touched), the target written and synced, and only then the copy removed. A write cut off there leaves the copy
// (keptCopyOf); a failure the write sees puts the old bytes back and removes the copy, or, where
// they cannot be put back, its reason ends with "; its old content is kept in <copy path>". Where
// no folder takes the copy, the file is not touched and the reason says so, folder by folder: "no
// copy of its old content could be made ('<folder>': Permission denied; '<folder>': No space left
// on device)".
// A write in place holds the file under a lock (flock) until its bytes are on the disk: where
// another write in place of the file holds it, the write is refused ("another save of this file is
// still running") and nothing is touched. The system lets the lock go with a killed process.
// A copy kept of a write cut off before, which nobody was asked about (keptCopyOf says Cut), stays
// as the last whole content through the next write in place; otherwise that write keeps the file
// as it is then.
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
// folder, and last a folder of the user's own in the temporary folder. A folder is used, to keep
// copies and to find them, only where it is the user's own (not a link) and nobody else may write
// it; another is passed over and nothing is written in it. keptCopyFolder names the first. An
// empty folder restores that default (tests set their own, the one folder used then, as it is).
void setKeptCopyFolder(const QString &folder);
QString keptCopyFolder();

// The copy of the old bytes that a cut-off write in place of a file left behind. Its bytes are
// exactly the old content; a side file beside it names the target, the size, when it was made and
// what the write was writing.
struct KeptCopy {
    // The file at its name now, against the write that left the copy.
    enum class State {
        Whole,        // exactly the bytes that write wrote, or exactly the old ones: the copy is needless
        Cut,          // block by block the new bytes or the old ones: the write was cut off
        AnotherFile,  // another file stands at the name since (renamed over it, or made anew)
        WrittenLater, // other bytes: the file was written again after that write
        Gone          // no file stands at the name
    };
    QString copyPath;
    QString targetPath;
    qint64 size = 0;
    QDateTime made;
    // When the write the copy stands for began; null for a copy of an earlier build, which is
    // judged by its old bytes alone (Whole or Cut).
    QDateTime saveBegan;
    // When the file at the name was last modified; null where there is none.
    QDateTime modified;
    State state = State::Cut;
    // Asked after that write, the user chose to keep the file as it was (leaveKeptCopy).
    bool left = false;
    // A write in place of the file is running now (in another process too): the copy is that
    // save's, made before it touched the file, and is no cut save to ask about; restoreKeptCopy,
    // leaveKeptCopy and dropKeptCopy leave it as it is.
    bool running = false;
    bool isNull() const { return copyPath.isEmpty(); }
    bool changed() const {
        return state == State::AnotherFile || state == State::WrittenLater || state == State::Gone;
    }
};

// The kept copy of the file path reaches (by its identity: a link, or another hard link of the same
// file, finds it too), judged against the file as it is; null when there is none.
KeptCopy keptCopyOf(const QString &path);
// Puts the kept copy's bytes back as the whole content of the file (through replace; where that
// writes in place, the copy is what it keeps), then removes the copy. An empty text, or the reason
// (the copy then stays). No copy: "no kept copy"; a save of the file still running: "another save
// of this file is still running" (as leaveKeptCopy and dropKeptCopy say then).
QString restoreKeptCopy(const QString &path);
// Records beside the kept copy that the user keeps the file as it is: the copy is not to be
// offered again, and the next write in place keeps the file as it is then. An empty text or the
// reason.
QString leaveKeptCopy(const QString &path);
// Removes the kept copy of the file. An empty text or the reason.
QString dropKeptCopy(const QString &path);

// Failure injection for tests: the hook is called with the name of each step of a write before
// the system call it names, and a non-zero errno it returns makes that call fail with that error
// (a hook may also end the process there, as a kill would). An empty hook removes it. Steps:
//   both ways:        "open" (the file the bytes go into), "pwrite", "fsync", "close"
//   new file beside:  "fchown", "fchmod", "setxattr", "rename"
//   in place:         "read" (the old bytes), "copy-open", "copy-write", "copy-fsync", "side-write",
//                     "side-fsync" (where a copy is kept from before, the record of the write added
//                     to its side file), "fallocate", "ftruncate", "side-unlink", "copy-unlink",
//                     and when a failure puts the old bytes back: "put-back-pwrite",
//                     "put-back-ftruncate", "put-back-fsync"
void setFailureHook(std::function<int(const char *step)> hook);

} // namespace CheckedWrite
