#include "common/text/CheckedWrite.h"

#include "common/text/FileIdentity.h"
#include "common/text/FileSystemCalls.h"
#include "common/text/ProgramFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <system_error>
#include <unistd.h>

namespace CheckedWrite {

namespace {

// The side file of a kept copy: the copy's name followed by this, holding what the copy is of.
const char sideSuffix[] = ".target";
const QByteArray sideHeader = "QUORVEL kept copy 2";
// The side file of the build before, which records no write and no answer.
const QByteArray firstSideHeader = "QUORVEL kept copy 1";

QString keptFolderOverride;
std::function<int(const char *)> failureHook;

// The error a test makes the step fail with, or 0.
int failAt(const char *step) { return step != nullptr && failureHook ? failureHook(step) : 0; }

QString systemReason(int code) { return QString::fromStdString(std::generic_category().message(code)); }

QString notRegularReason() { return QStringLiteral("it is not a regular file"); }

// Closes the descriptor when it goes out of scope unless it was closed (and checked) already.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd(fd) {}
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return fd; }
    bool isOpen() const { return fd >= 0; }
    void reset(int other) {
        if (fd >= 0)
            ::close(fd);
        fd = other;
    }
    // 0, or the error of the close: a network or quota file system may report a failed write only here.
    int close(const char *step = nullptr) {
        const int injected = failAt(step);
        const int result = ::close(fd);
        fd = -1;
        if (injected != 0)
            return injected;
        return result == 0 ? 0 : errno;
    }

private:
    int fd;
};

// Every byte of data at offset, through short writes and interrupted ones; 0 or the error.
// beforeWrite, where given, runs before each call that writes.
int writeAll(int fd, const char *data, qint64 size, qint64 offset, const char *step = nullptr,
             const std::function<void()> &beforeWrite = nullptr) {
    return FileSystemCalls::writeAll(fd, data, std::size_t(size), offset, [&] {
        if (const int injected = failAt(step))
            return injected;
        if (beforeWrite)
            beforeWrite();
        return 0;
    });
}

// The whole content of fd from its start, size bytes; 0 or the error.
int readAll(int fd, QByteArray &content, qint64 size, const char *step = nullptr) {
    if (const int injected = failAt(step))
        return injected;
    content.resize(size);
    qint64 done = 0;
    while (done < size) {
        const ssize_t got = ::pread(fd, content.data() + done, size_t(size - done), off_t(done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (got == 0)
            break;
        done += got;
    }
    content.truncate(done);
    return 0;
}

int sync(int fd, const char *step) {
    if (const int injected = failAt(step))
        return injected;
    while (::fsync(fd) != 0)
        if (errno != EINTR)
            return errno;
    return 0;
}

int syncAndClose(Descriptor &fd, const char *syncStep = nullptr, const char *closeStep = nullptr) {
    if (const int error = sync(fd.get(), syncStep)) {
        fd.close();
        return error;
    }
    return fd.close(closeStep);
}

void syncFolder(const QByteArray &folder) { FileSystemCalls::syncFolder(folder.constData()); }

// The file a write of path replaces: the file the path reaches through its links, in its own folder.
struct Target {
    QByteArray path;
    QByteArray folder;
    QByteArray name;
    bool exists = false;
    struct stat info {};
};

QString resolve(const QString &path, Target &target) {
    if (path.isEmpty())
        return systemReason(ENOENT);
    const QString key = FileIdentity::key(path);
    const QFileInfo keyInfo(key);
    target.path = QFile::encodeName(key);
    target.folder = QFile::encodeName(keyInfo.absolutePath());
    target.name = QFile::encodeName(keyInfo.fileName());
    if (::stat(target.path.constData(), &target.info) == 0) {
        target.exists = true;
        if (S_ISDIR(target.info.st_mode))
            return systemReason(EISDIR);
        if (!S_ISREG(target.info.st_mode))
            return notRegularReason();
    } else if (errno != ENOENT) {
        return systemReason(errno);
    }
    return QString();
}

// The refusal of a target before anything is written: an existing file without any write bit is
// read-only even to root, who the system would let write it; otherwise the system decides
// whether the user may write the file, or where there is none, make one in its folder.
int refusalOf(const Target &target) {
    if (target.exists) {
        if ((target.info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            return EACCES;
        return ::access(target.path.constData(), W_OK) == 0 ? 0 : errno;
    }
    return ::access(target.folder.constData(), W_OK | X_OK) == 0 ? 0 : errno;
}

// The problem of resolving the target, or its refusal.
QString checkTarget(const QString &path, Target &target) {
    const QString problem = resolve(path, target);
    if (!problem.isEmpty())
        return problem;
    if (const int error = refusalOf(target))
        return systemReason(error);
    return QString();
}

QByteArray readWhole(const QByteArray &path, int &error) {
    QByteArray content;
    error = 0;
    const int raw = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (raw < 0) {
        error = errno;
        return content;
    }
    Descriptor fd(raw);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        error = errno;
        return content;
    }
    error = readAll(fd.get(), content, info.st_size);
    if (error == 0 && content.size() != info.st_size)
        error = EIO;
    return content;
}

// ---- The save in progress -----------------------------------------------------------------------

// A write in place holds its target under this lock from before it reads and keeps the old bytes
// until the new ones (or the old ones put back) are on the disk. Another process, or another door of
// this one, that finds the kept copy while the lock is held finds the copy of a save still running,
// not of one cut off, and asks nothing about it. The system lets the lock go with the process, so
// the copy of a killed save is offered as before. False where another save holds the file; a file
// system without such locks lets the write go on as before.
bool lockForSave(int fd) { return ::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK; }

QString saveRunningReason() { return QStringLiteral("another save of this file is still running"); }

// Whether a write in place of the file at path is running now (in another process, or through
// another door of this one).
bool saveRunning(const QByteArray &path) {
    const int raw = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (raw < 0)
        return false;
    Descriptor fd(raw);
    struct stat info {};
    if (::fstat(raw, &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    // A shared lock taken here goes with the descriptor.
    return ::flock(raw, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

// ---- Kept copies -------------------------------------------------------------------------------

// The folder of the user's own in the temporary folder, where a copy goes when neither the program
// folder nor the user's data folder takes one (a user whose home is not theirs to write).
QString temporaryKeptFolder() {
    return QDir::cleanPath(QDir::tempPath() + QStringLiteral("/quorvel-kept-copies-") + QString::number(::geteuid()));
}

// The folders a kept copy may go into, the first that takes it; all of them are searched.
QStringList keptFolders() {
    if (!keptFolderOverride.isEmpty())
        return {keptFolderOverride};
    QStringList folders;
    const QString program = ProgramFolder::path();
    if (!program.isEmpty())
        folders.append(program + QStringLiteral("/KeptCopies"));
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (!data.isEmpty())
        folders.append(QDir::cleanPath(data + QStringLiteral("/KeptCopies")));
    folders.append(temporaryKeptFolder());
    folders.removeDuplicates();
    return folders;
}

// Why a folder may not hold kept copies, or an empty text. A copy holds the user's old bytes and
// is offered to be put back over the file, so its folder must be the user's own (not a link to
// one) that nobody else may write: another user could have made it first to read the copies, or
// plant one for the next offer. A folder a test names is taken as it is.
QString keptFolderProblem(const QString &folder) {
    if (!keptFolderOverride.isEmpty())
        return QString();
    struct stat info {};
    if (::lstat(QFile::encodeName(folder).constData(), &info) != 0)
        return systemReason(errno);
    if (S_ISLNK(info.st_mode))
        return QStringLiteral("it is a link");
    if (!S_ISDIR(info.st_mode))
        return systemReason(ENOTDIR);
    if (info.st_uid != ::geteuid())
        return QStringLiteral("it belongs to another user");
    if ((info.st_mode & 022) != 0)
        return QStringLiteral("other users may write it");
    return QString();
}

// The name of the copy of the file whose identity is key: a hash of the whole path, which tells
// apart files of one name in different folders, then the file's own name (shortened), so that a
// user who looks into the folder knows the copy and can open it.
QByteArray keptName(const QByteArray &key) {
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(16);
    QString name = QFileInfo(QFile::decodeName(key)).fileName().left(80);
    if (!name.isEmpty() && name.back().isHighSurrogate())
        name.chop(1);
    return hash + '-' + QFile::encodeName(name);
}

QByteArray timeText(const QDateTime &time) { return time.toUTC().toString(Qt::ISODateWithMs).toLatin1(); }

QDateTime timeOf(const QByteArray &text) { return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODateWithMs); }

QByteArray hashOf(const QByteArray &bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(); }

qint64 modifiedNs(const struct stat &info) { return qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec; }

// What a write in place records beside the copy before it touches the target: when it began, the
// size and hash of the bytes it writes, and the hash of each piece of them. Against it the next
// open tells a file the write left whole from one it cut off, and both from one another writer
// changed after it.
struct SaveRecord {
    QDateTime began;
    // Kept in the record for the build before, which judged a later change by the clock.
    QDateTime until;
    qint64 size = -1;
    QByteArray hash;
    // The size of the file the write began on, the hash of each piece of the new bytes and of each
    // piece of the bytes it found (see pieceEnds); none in a record of the build before
    // (piecesKnown false).
    qint64 before = -1;
    QList<QByteArray> pieces;
    QList<QByteArray> found;
    bool piecesKnown = false;
};

// The unit in which the system writes a file's bytes and gives up a write that is killed: a kill,
// like a power cut, leaves each block of the file wholly as it was or wholly written.
constexpr qint64 blockSize = 4096;
// The build before judged a change after a cut save by the file's modification time: later than
// this past the moment the save began, it was another writer's.
constexpr qint64 reachMs = 2000;

// Where the pieces of a write of size bytes over a file of before bytes end: at every block and at
// the end of the old bytes (pieceEnds(before, size) splits the old bytes the same way). A write in
// place, and the old bytes put back after a failure, change the file only there, so each piece of
// a file such a write cut off holds one content whole.
QList<qint64> pieceEnds(qint64 size, qint64 before) {
    QList<qint64> ends;
    for (qint64 end = blockSize; end < size; end += blockSize) {
        if (before > end - blockSize && before < end)
            ends.append(before);
        ends.append(end);
    }
    const qint64 last = ends.isEmpty() ? 0 : ends.last();
    if (before > last && before < size)
        ends.append(before);
    if (size > 0)
        ends.append(size);
    return ends;
}

QByteArray pieceHashOf(QByteArrayView bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(32);
}

// The hash of each piece of content, the pieces ending at ends.
QList<QByteArray> piecesOf(const QByteArray &content, const QList<qint64> &ends) {
    QList<QByteArray> hashes;
    qint64 start = 0;
    for (const qint64 end : ends) {
        hashes.append(pieceHashOf(QByteArrayView(content).sliced(start, end - start)));
        start = end;
    }
    return hashes;
}

SaveRecord recordOf(const QByteArray &bytes, const QByteArray &found) {
    SaveRecord record;
    record.began = QDateTime::currentDateTimeUtc();
    record.until = record.began.addMSecs(reachMs);
    record.size = bytes.size();
    record.hash = hashOf(bytes);
    record.before = found.size();
    record.piecesKnown = true;
    record.pieces = piecesOf(bytes, pieceEnds(record.size, record.before));
    record.found = piecesOf(found, pieceEnds(record.before, record.size));
    return record;
}

QByteArray saveLine(const SaveRecord &record) {
    QByteArray line = "save " + timeText(record.began) + ' ' + timeText(record.until) + ' ' +
                      QByteArray::number(record.size) + ' ' + record.hash + '\n' + "pieces " +
                      QByteArray::number(record.before);
    for (const QByteArray &piece : record.pieces + record.found)
        line += ' ' + piece;
    return line + '\n';
}

// What the side file of a kept copy says. Each line is a field and its value; a later line of a
// field counts over an earlier one, and only whole lines (ended by a line feed) count, so that a
// line added to the file and cut off leaves what the file said before.
struct Side {
    QByteArray target;
    qint64 size = -1;
    QDateTime made;
    quint64 device = 0;
    quint64 inode = 0;
    // The last write the copy stands for (a copy nobody was asked about is kept through later
    // writes). A side file of the first build has none: its copy is judged by its old bytes alone.
    bool saved = false;
    SaveRecord save;
    // Asked after that write, the user chose to keep the file as it was.
    bool left = false;
};

QByteArray sideText(const Target &target, qint64 size, const SaveRecord &record) {
    QByteArray text = sideHeader + '\n';
    text += "target " + target.path.toPercentEncoding("/") + '\n';
    text += "size " + QByteArray::number(size) + '\n';
    text += "made " + timeText(QDateTime::currentDateTimeUtc()) + '\n';
    text += "device " + QByteArray::number(quint64(target.info.st_dev)) + '\n';
    text += "inode " + QByteArray::number(quint64(target.info.st_ino)) + '\n';
    text += saveLine(record);
    return text;
}

bool readSide(const QByteArray &sidePath, Side &side) {
    int error = 0;
    QByteArray text = readWhole(sidePath, error);
    if (error != 0)
        return false;
    text.truncate(text.lastIndexOf('\n') + 1);
    const QList<QByteArray> lines = text.split('\n');
    if (lines.first() != sideHeader && lines.first() != firstSideHeader)
        return false;
    for (const QByteArray &line : lines) {
        const qsizetype space = line.indexOf(' ');
        if (space < 0)
            continue;
        const QByteArray field = line.left(space);
        const QByteArray value = line.mid(space + 1);
        if (field == "target") {
            side.target = QByteArray::fromPercentEncoding(value);
        } else if (field == "size") {
            side.size = value.toLongLong();
        } else if (field == "made") {
            side.made = timeOf(value);
        } else if (field == "device") {
            side.device = value.toULongLong();
        } else if (field == "inode") {
            side.inode = value.toULongLong();
        } else if (field == "save") {
            const QList<QByteArray> parts = value.split(' ');
            if (parts.size() != 4)
                continue;
            SaveRecord record;
            bool sized = false;
            record.began = timeOf(parts[0]);
            record.until = timeOf(parts[1]);
            record.size = parts[2].toLongLong(&sized);
            record.hash = parts[3];
            if (!record.began.isValid() || !record.until.isValid() || !sized || record.size < 0 ||
                record.hash.size() != 64)
                continue;
            // A later write that the copy stands for; an answer was about the write before it.
            side.saved = true;
            side.save = record;
            side.left = false;
        } else if (field == "pieces") {
            // The pieces of the write recorded on the line before.
            QList<QByteArray> pieces = value.split(' ');
            bool sized = false;
            const qint64 before = pieces.takeFirst().toLongLong(&sized);
            const qsizetype newPieces = pieceEnds(side.save.size, before).size();
            if (side.saved && !side.save.piecesKnown && sized && before >= 0 &&
                pieces.size() == newPieces + pieceEnds(before, side.save.size).size() &&
                std::all_of(pieces.begin(), pieces.end(), [](const QByteArray &hash) { return hash.size() == 32; })) {
                side.save.before = before;
                side.save.pieces = pieces.mid(0, newPieces);
                side.save.found = pieces.mid(newPieces);
                side.save.piecesKnown = true;
            }
        } else if (field == "until") {
            if (const QDateTime until = timeOf(value); side.saved && until.isValid())
                side.save.until = until;
        } else if (field == "left") {
            side.left = true;
        }
    }
    return !side.target.isEmpty() && side.size >= 0;
}

// A kept copy as found on the disk.
struct Kept {
    QByteArray copy;
    QByteArray side;
    Side about;
    bool isNull() const { return copy.isEmpty(); }
};

// The copy named by the side file is whole: a regular file of the size the side file gives.
bool wholeCopy(const QByteArray &copy, const Side &side) {
    struct stat info {};
    return ::lstat(copy.constData(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size == side.size;
}

// A folder of kept copies the program made goes again when its last copy goes, so that the program
// folder holds it only while it holds a copy (a folder a test named stays).
void tidyKeptFolder(const QByteArray &folder) {
    if (keptFolderOverride.isEmpty())
        ::rmdir(folder.constData());
}

// A side file of a later build, which this one leaves as it is.
bool laterSide(const QByteArray &sidePath) {
    QFile file(QFile::decodeName(sidePath));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray first = file.readLine(64).trimmed();
    const QByteArray head = "QUORVEL kept copy ";
    return first.startsWith(head) && first.mid(head.size()).toInt() > 2;
}

// Removes what a write in place killed while it kept the old bytes, or while it removed them,
// left of a copy at its name: a copy without a side file, a side file that never got whole, or a
// side file of this file whose copy is not whole. The file was not touched yet (it is touched
// only once copy and side file are whole and synced), or its new bytes were all on the disk: such
// a copy holds nothing the file needs, and nobody would be offered it.
void removeUnfinished(const QByteArray &copy, const QByteArray &side, const QByteArray &key) {
    Side about;
    struct stat info {};
    const bool sideThere = ::lstat(side.constData(), &info) == 0;
    if (sideThere) {
        if (readSide(side, about) ? about.target != key : laterSide(side))
            return;
    } else if (::lstat(copy.constData(), &info) != 0) {
        return;
    }
    ::unlink(copy.constData());
    ::unlink(side.constData());
    tidyKeptFolder(copy.left(copy.lastIndexOf('/')));
}

// The kept copy of the file whose identity is key: where the file exists (info), also a copy made
// through another of its names (a hard link), known by the file the side file's target reaches.
// Only folders that may hold copies are searched; what a killed write left unfinished of a copy
// of this file there goes, unless cleanUp is false (a save of the file is running, whose copy may
// not be whole yet).
Kept findKept(const QByteArray &key, const struct stat *info, bool cleanUp = true) {
    QStringList folders = keptFolders();
    folders.removeIf([](const QString &folder) { return !keptFolderProblem(folder).isEmpty(); });
    const QByteArray name = keptName(key);
    for (const QString &folder : folders) {
        Kept kept;
        kept.copy = QFile::encodeName(folder) + '/' + name;
        kept.side = kept.copy + sideSuffix;
        if (readSide(kept.side, kept.about) && kept.about.target == key && wholeCopy(kept.copy, kept.about))
            return kept;
        if (cleanUp)
            removeUnfinished(kept.copy, kept.side, key);
    }
    if (info == nullptr || info->st_nlink < 2)
        return Kept();
    for (const QString &folder : folders) {
        const QStringList sides = QDir(folder).entryList({QStringLiteral("*") + QLatin1String(sideSuffix)},
                                                         QDir::Files | QDir::Hidden | QDir::System);
        for (const QString &entry : sides) {
            Kept kept;
            kept.side = QFile::encodeName(folder + QLatin1Char('/') + entry);
            kept.copy = kept.side.chopped(qsizetype(sizeof sideSuffix) - 1);
            if (!readSide(kept.side, kept.about) || kept.about.device != quint64(info->st_dev) ||
                kept.about.inode != quint64(info->st_ino))
                continue;
            struct stat now {};
            if (::stat(kept.about.target.constData(), &now) != 0 || now.st_dev != info->st_dev ||
                now.st_ino != info->st_ino)
                continue;
            if (wholeCopy(kept.copy, kept.about))
                return kept;
            if (cleanUp)
                removeUnfinished(kept.copy, kept.side, kept.about.target);
        }
    }
    return Kept();
}

// The file holds what the write in place the record stands for leaves where it is cut off, or
// where the old bytes it found are put back after a failure and that is cut off: no longer than
// the longer of the two contents, and each piece of it (see pieceEnds) the piece of the new bytes
// or of the bytes it found, or the zeros that reserving the space of a longer file adds. A file
// that ends inside a piece cannot be told from another writer's and is no such file, unless the
// bytes the write found are at hand (found: the copy, where it holds them), to be compared.
bool leftByCut(const QByteArray &bytes, const SaveRecord &save, const QByteArray *found) {
    const qint64 size = bytes.size();
    if (size > qMax(save.size, save.before))
        return false;
    const QList<qint64> newEnds = pieceEnds(save.size, save.before);
    const QList<qint64> foundEnds = pieceEnds(save.before, save.size);
    QList<qint64> ends = newEnds + foundEnds;
    ends.append(size);
    std::sort(ends.begin(), ends.end());
    ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
    const QByteArrayView view(bytes);
    // The piece of a content that begins or goes on at start is in the file whole.
    const auto holds = [&](const QList<qint64> &pieceEnd, const QList<QByteArray> &hashes, qint64 start) {
        qint64 pieceStart = 0;
        for (qsizetype i = 0; i < pieceEnd.size(); pieceStart = pieceEnd[i++])
            if (start < pieceEnd[i])
                return pieceEnd[i] <= size &&
                       pieceHashOf(view.sliced(pieceStart, pieceEnd[i] - pieceStart)) == hashes.value(i);
        return false;
    };
    qint64 start = 0;
    for (const qint64 end : ends) {
        if (end <= start || end > size)
            continue;
        const QByteArrayView part = view.sliced(start, end - start);
        const bool reserved = start >= save.before && std::all_of(part.begin(), part.end(), [](char c) { return c == 0; });
        // The found bytes end at a piece's end: a part lies within them or past them.
        const bool foundHere = found != nullptr
                                   ? end <= found->size() && part == QByteArrayView(*found).sliced(start, end - start)
                                   : holds(foundEnds, save.found, start);
        if (!reserved && !foundHere && !holds(newEnds, save.pieces, start))
            return false;
        start = end;
    }
    return true;
}

// What the file a copy is of holds now, against the last write the side file records: info is the
// file at its name (null where none is), content its bytes where they are read already. That
// write's own bytes, or the copy's, make the copy needless; a file that write leaves when it is
// cut off was cut; anything else, another file at the name or none, was changed after it.
// Records of the build before, without the pieces, are judged by the clock as that build did.
KeptCopy::State judge(const Kept &kept, const QByteArray &path, const struct stat *info, const QByteArray *content) {
    const Side &side = kept.about;
    QByteArray bytes;
    QByteArray old;
    bool read = false;
    if (info != nullptr && S_ISREG(info->st_mode)) {
        int error = 0;
        bytes = content != nullptr ? *content : readWhole(path, error);
        int copyError = 0;
        old = readWhole(kept.copy, copyError);
        read = error == 0 && copyError == 0 && bytes.size() == info->st_size && old.size() == side.size;
        if (read) {
            if (side.saved && bytes.size() == side.save.size && hashOf(bytes) == side.save.hash)
                return KeptCopy::State::Whole;
            if (old == bytes)
                return KeptCopy::State::Whole;
        }
    }
    if (!side.saved)
        return KeptCopy::State::Cut;
    if (info == nullptr)
        return KeptCopy::State::Gone;
    if (quint64(info->st_dev) != side.device || quint64(info->st_ino) != side.inode)
        return KeptCopy::State::AnotherFile;
    if (!side.save.piecesKnown)
        return modifiedNs(*info) > side.save.until.toMSecsSinceEpoch() * 1000000 ? KeptCopy::State::WrittenLater
                                                                                   : KeptCopy::State::Cut;
    if (!read)
        return KeptCopy::State::WrittenLater;
    // A copy made for this write holds the bytes it found; one kept from an earlier cut write, the
    // bytes before that one.
    const bool copyFound = side.save.before == old.size() &&
                           piecesOf(old, pieceEnds(side.save.before, side.save.size)) == side.save.found;
    return leftByCut(bytes, side.save, copyFound ? &old : nullptr) ? KeptCopy::State::Cut
                                                                    : KeptCopy::State::WrittenLater;
}

// The copy goes first, then the side file: where a kill or a failure stops this, the side file
// still names the file, and the next open or save of it finds the pair (the file being whole, it
// removes the copy) or the side file whose copy is gone (which it removes). The steps are named to
// the failure hook where a write removes the copy it made (counted).
void removeKept(const Kept &kept, bool counted = true) {
    if (kept.isNull())
        return;
    const int copyError = counted ? failAt("copy-unlink") : 0;
    if (copyError != 0 || (::unlink(kept.copy.constData()) != 0 && errno != ENOENT))
        return;
    if (!counted || failAt("side-unlink") == 0)
        ::unlink(kept.side.constData());
    tidyKeptFolder(kept.copy.left(kept.copy.lastIndexOf('/')));
}

// Writes bytes whole into a new file of the kept folder and syncs it; 0 or the error.
int writeKeptFile(const QByteArray &path, const QByteArray &bytes, const char *openStep, const char *writeStep,
                  const char *syncStep) {
    int raw = -1;
    if (const int injected = failAt(openStep))
        return injected;
    raw = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (raw < 0)
        return errno;
    Descriptor fd(raw);
    if (const int error = writeAll(fd.get(), bytes.constData(), bytes.size(), 0, writeStep))
        return error;
    return syncAndClose(fd, syncStep);
}

// Writes the side file of a copy so that it appears whole or not at all: into a file of the
// folder without a name, synced, then given its name. A kill before that leaves nothing; only
// where the system makes no such file is the side file written under its name. 0 or the error.
int writeSideFile(const QByteArray &side, const QByteArray &text) {
    const QByteArray folder = side.left(side.lastIndexOf('/'));
    const int raw = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (raw < 0) {
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)
            return writeKeptFile(side, text, nullptr, "side-write", "side-fsync");
        return errno;
    }
    Descriptor fd(raw);
    if (const int error = writeAll(fd.get(), text.constData(), text.size(), 0, "side-write"))
        return error;
    if (const int error = sync(fd.get(), "side-fsync"))
        return error;
    if (::unlink(side.constData()) != 0 && errno != ENOENT)
        return errno;
    const QByteArray unnamed = "/proc/self/fd/" + QByteArray::number(fd.get());
    if (::linkat(AT_FDCWD, unnamed.constData(), AT_FDCWD, side.constData(), AT_SYMLINK_FOLLOW) != 0) {
        if (errno != ENOENT)
            return errno;
        fd.close();
        return writeKeptFile(side, text, nullptr, "side-write", "side-fsync");
    }
    return fd.close();
}

// Adds a whole line at the end of a side file and syncs it (a line an earlier addition left cut is
// ended first); 0 or the error.
int addToSide(const QByteArray &side, const QByteArray &line, const char *writeStep, const char *syncStep) {
    const int raw = ::open(side.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (raw < 0)
        return errno;
    Descriptor fd(raw);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        return errno;
    QByteArray text = line;
    char last = '\n';
    if (info.st_size > 0 && ::pread(fd.get(), &last, 1, off_t(info.st_size - 1)) != 1)
        return errno != 0 ? errno : EIO;
    if (last != '\n')
        text.prepend('\n');
    if (const int error = writeAll(fd.get(), text.constData(), text.size(), info.st_size, writeStep))
        return error;
    return syncAndClose(fd, syncStep);
}

// Makes the folder and the folders it lies in where they are not yet, the folder itself only for
// the user (the kept copies hold the user's bytes); 0 or the error.
int makeFolders(const QByteArray &folder, mode_t mode) {
    struct stat info {};
    if (::stat(folder.constData(), &info) == 0)
        return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
    if (errno != ENOENT)
        return errno;
    const qsizetype slash = folder.lastIndexOf('/');
    if (slash > 0)
        if (const int error = makeFolders(folder.left(slash), 0777))
            return error;
    if (::mkdir(folder.constData(), mode) != 0 && errno != EEXIST)
        return errno;
    syncFolder(slash > 0 ? folder.left(slash) : QByteArray("/"));
    return 0;
}

// Keeps a whole, synced copy of the old bytes of the target, and its side file with the record of
// the write, before the target is touched: the side file first, so that a copy never stands
// without the record that names its file (a write killed before the copy is whole leaves a side
// file whose copy is not whole, which the next open or save of the file removes), then the copy,
// then the folder. In the first folder that may hold copies and takes them; an empty text, or why
// none took them, folder by folder. Nothing is written in a folder passed over.
QString keepCopy(const Target &target, const QByteArray &old, const SaveRecord &record, Kept &kept) {
    QStringList tried;
    for (const QString &folder : keptFolders()) {
        const QByteArray native = QFile::encodeName(folder);
        QString problem;
        if (const int error = makeFolders(native, 0700))
            problem = systemReason(error);
        else
            problem = keptFolderProblem(folder);
        if (problem.isEmpty()) {
            Kept made;
            made.copy = native + '/' + keptName(target.path);
            made.side = made.copy + sideSuffix;
            // A copy of an earlier write at this name must not pass for the one the new side file
            // names.
            ::unlink(made.copy.constData());
            int error = writeSideFile(made.side, sideText(target, old.size(), record));
            if (error == 0)
                error = writeKeptFile(made.copy, old, "copy-open", "copy-write", "copy-fsync");
            if (error == 0) {
                syncFolder(native);
                kept = made;
                return QString();
            }
            ::unlink(made.copy.constData());
            ::unlink(made.side.constData());
            tidyKeptFolder(native);
            problem = systemReason(error);
        }
        tried.append(QStringLiteral("'%1': %2").arg(folder, problem));
    }
    return QStringLiteral("no copy of its old content could be made (%1)").arg(tried.join(QStringLiteral("; ")));
}

// Removes a kept copy of the target that a whole write has superseded.
void removeKeptOf(const Target &target) {
    struct stat info {};
    const bool exists = ::stat(target.path.constData(), &info) == 0;
    removeKept(findKept(target.path, exists ? &info : nullptr));
}

// The kept copy of the file path reaches, where info is the file there when exists; running tells
// whether a save of the file is running now: its copy is its own and stays as it is.
Kept keptOf(const QString &path, struct stat &info, bool &exists, bool &running) {
    exists = false;
    running = false;
    if (path.isEmpty())
        return Kept();
    const QByteArray key = QFile::encodeName(FileIdentity::key(path));
    exists = ::stat(key.constData(), &info) == 0;
    running = exists && saveRunning(key);
    return findKept(key, exists ? &info : nullptr, !running);
}

Kept keptOf(const QString &path, bool &running) {
    struct stat info {};
    bool exists = false;
    return keptOf(path, info, exists, running);
}

KeptCopy publicCopy(const Kept &kept) {
    KeptCopy copy;
    if (kept.isNull())
        return copy;
    copy.copyPath = QFile::decodeName(kept.copy);
    copy.targetPath = QFile::decodeName(kept.about.target);
    copy.size = kept.about.size;
    copy.made = kept.about.made;
    if (kept.about.saved)
        copy.saveBegan = kept.about.save.began;
    copy.left = kept.about.left;
    return copy;
}

// ---- Writes ------------------------------------------------------------------------------------

bool isNewFileName(const QByteArray &entry, const QByteArray &targetName) {
    return FileSystemCalls::isNewFileName(std::string_view(entry.constData(), std::size_t(entry.size())),
                                          std::string_view(targetName.constData(), std::size_t(targetName.size())));
}

// A new, empty file beside the target under a name of the program's own, made with mode 0666 so
// that the umask decides what a file made anew allows (or with the mode given). Returns the
// descriptor, or -1 with error set.
int makeNewFile(const Target &target, QByteArray &newPath, int &error, mode_t mode = 0666) {
    std::string made;
    const int fd = FileSystemCalls::makeNewFile(target.folder.toStdString(), target.name.toStdString(), O_WRONLY, mode,
                                                made);
    if (fd < 0)
        error = errno;
    newPath = QByteArray::fromStdString(made);
    return fd;
}

// Puts the old bytes back into the target after a failed write in place and syncs them; true
// when they are on the disk. fd is the target's, or closed after a failed close.
bool putBack(const Target &target, Descriptor &fd, const QByteArray &old) {
    if (!fd.isOpen()) {
        fd.reset(::open(target.path.constData(), O_WRONLY | O_CLOEXEC));
        if (!fd.isOpen())
            return false;
        lockForSave(fd.get());
    }
    if (writeAll(fd.get(), old.constData(), old.size(), 0, "put-back-pwrite") != 0)
        return false;
    if (failAt("put-back-ftruncate") != 0)
        return false;
    if (::ftruncate(fd.get(), off_t(old.size())) != 0)
        return false;
    return sync(fd.get(), "put-back-fsync") == 0;
}

// Which copy a write in place keeps: as the file is judged, or (putting a kept copy back) the one
// kept already.
enum class Keep { AsJudged, Existing };

// Where the new file beside the target cannot carry what the target carries, the folder takes no
// new file, or the target has other names, the target itself is written. Its old bytes are kept
// first, whole and synced, in the kept folder, with the record of this write; then the space is
// reserved, so that a full disk fails before the old content is touched, the new bytes written and
// synced, and only then the copy removed. A failure puts the old bytes back; where they cannot be,
// the reason names the copy that holds them.
// A copy kept of a write cut off before, that nobody was asked about, holds the last whole content:
// it stays, and records this write instead. Otherwise the file as it is now is what this write
// replaces, and what its copy keeps: a file an earlier write left whole, one the user chose to keep
// when asked, one written after that write, another file at the name.
QString writeInPlace(const Target &target, const QByteArray &bytes, Keep keep) {
    int raw = -1;
    if (const int injected = failAt("open"))
        return systemReason(injected);
    // The old bytes must be read to be kept: a file the user may write but not read is refused,
    // saying so.
    raw = ::open(target.path.constData(), O_RDWR | O_CLOEXEC);
    if (raw < 0) {
        const int error = errno;
        if (error == EACCES && ::access(target.path.constData(), W_OK) == 0)
            return QStringLiteral("no copy of its old content could be made (it cannot be read: %1)")
                .arg(systemReason(error));
        return systemReason(error);
    }
    Descriptor fd(raw);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        return systemReason(errno);
    if (!S_ISREG(info.st_mode))
        return notRegularReason();
    // Held until the descriptor closes: while it is, the copy below is this save's, not one cut off.
    if (!lockForSave(fd.get()))
        return saveRunningReason();
    const qint64 oldSize = info.st_size;
    QByteArray old;
    if (const int error = readAll(fd.get(), old, oldSize, "read"))
        return systemReason(error);
    if (old.size() != oldSize)
        return systemReason(EIO);
    const SaveRecord record = recordOf(bytes, old);
    Kept kept = findKept(target.path, &info);
    const bool keptBefore =
        !kept.isNull() && (keep == Keep::Existing || (!kept.about.left && judge(kept, target.path, &info, &old) ==
                                                                               KeptCopy::State::Cut));
    if (keptBefore) {
        if (const int error = addToSide(kept.side, saveLine(record), "side-write", "side-fsync"))
            return QStringLiteral("this write cannot be recorded beside the copy of the old content ('%1': %2)")
                .arg(QFile::decodeName(kept.side), systemReason(error));
    } else {
        const Kept superseded = kept;
        Target current = target;
        current.info = info;
        if (const QString reason = keepCopy(current, old, record, kept); !reason.isEmpty())
            return reason;
        if (!superseded.isNull() && superseded.copy != kept.copy)
            removeKept(superseded, false);
    }
    // From here the target may be touched: a failure puts the old bytes back.
    const auto failed = [&](int error) {
        if (putBack(target, fd, old)) {
            if (!keptBefore)
                removeKept(kept);
            return systemReason(error);
        }
        return systemReason(error) + QStringLiteral("; its old content is kept in ") + QFile::decodeName(kept.copy);
    };
    const qint64 newSize = bytes.size();
    if (newSize > oldSize) {
        int error = failAt("fallocate");
        if (error == 0)
            error = ::posix_fallocate(fd.get(), off_t(oldSize), off_t(newSize - oldSize));
        if (error != 0)
            return failed(error);
    }
    if (const int error = writeAll(fd.get(), bytes.constData(), newSize, 0, "pwrite"))
        return failed(error);
    int error = failAt("ftruncate");
    if (error == 0 && ::ftruncate(fd.get(), off_t(newSize)) != 0)
        error = errno;
    if (error != 0)
        return failed(error);
    if (const int syncError = sync(fd.get(), "fsync"))
        return failed(syncError);
    if (const int closeError = fd.close("close"))
        return failed(closeError);
    removeKept(kept);
    return QString();
}

// The errors of making a file beside the target that carries its owner, group and mode, which send
// the write into the target itself: the folder takes no new file (a read-only folder, a name with
// no room for the suffix), or the new file cannot be given the target's owner or group (a
// colleague's file, a group the user is not in).
bool folderTakesNoNewFile(int error) { return error == EACCES || error == EPERM || error == ENAMETOOLONG; }

// A new file under the target's own name where no file was and none can be made beside it (a
// name too long to carry the suffix); it is removed again when its write fails.
QString writeNewTarget(const Target &target, const QByteArray &bytes) {
    if (const int injected = failAt("open"))
        return systemReason(injected);
    const int raw = ::open(target.path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (raw < 0)
        return systemReason(errno);
    Descriptor fd(raw);
    int error = writeAll(fd.get(), bytes.constData(), bytes.size(), 0, "pwrite");
    if (error == 0)
        error = syncAndClose(fd, "fsync", "close");
    if (error != 0) {
        ::unlink(target.path.constData());
        return systemReason(error);
    }
    removeKeptOf(target);
    return QString();
}

// A new file beside the target, removed when it goes out of scope unless it was put in place.
class Beside {
public:
    ~Beside() {
        if (!path.isEmpty())
            ::unlink(path.constData());
    }
    QByteArray path;
    int error = 0;
    // The new file cannot stand for the target: the target itself is to be written.
    bool inPlace = false;
};

// Every extended attribute of the target (its ACL is one) onto the new file, and none the new
// file took from its folder (a default ACL) that the target has not; 0 or the error.
int carryAttributes(const Target &target, int fd) {
    return FileSystemCalls::carryAttributes(target.path.constData(), fd, [] { return failAt("setxattr"); });
}

// Makes the new file for target and gives it the target's owner, group, mode and extended
// attributes; -1 with newFile.error set when that failed (newFile.inPlace when the target itself
// is to be written instead), with newFile.path empty when it was made nowhere.
int prepareNewFile(const Target &target, Beside &newFile) {
    QByteArray newPath;
    int raw = -1;
    if (const int injected = failAt("open"))
        newFile.error = injected;
    else
        raw = makeNewFile(target, newPath, newFile.error);
    if (raw < 0) {
        newFile.inPlace = folderTakesNoNewFile(newFile.error);
        return -1;
    }
    newFile.path = newPath;
    if (target.exists) {
        // The owner before the mode: a change of owner clears the set-id bits. The attributes
        // after the mode: an ACL sets the group bits of the mode to its mask.
        int error = failAt("fchown");
        if (error == 0 && ::fchown(raw, target.info.st_uid, target.info.st_gid) != 0)
            error = errno;
        if (error == 0)
            error = failAt("fchmod");
        if (error == 0 && ::fchmod(raw, target.info.st_mode & 07777) != 0)
            error = errno;
        newFile.inPlace = folderTakesNoNewFile(error);
        if (error == 0) {
            // An attribute the new file cannot carry (a trusted or security one, a file system
            // without them) is kept by writing the target itself.
            error = carryAttributes(target, raw);
            newFile.inPlace = error != 0;
        }
        if (error != 0) {
            newFile.error = error;
            ::close(raw);
            return -1;
        }
    }
    return raw;
}

// Renames the complete new file over the target; on a folder that refuses the rename over
// another's file (a sticky folder) the bytes are written in place instead.
QString putInPlace(const Target &target, Beside &newFile, const QByteArray &bytes, Keep keep = Keep::AsJudged) {
    int error = failAt("rename");
    if (error == 0 && ::rename(newFile.path.constData(), target.path.constData()) != 0)
        error = errno;
    if (error != 0) {
        if (target.exists && (error == EPERM || error == EACCES))
            return writeInPlace(target, bytes, keep);
        return systemReason(error);
    }
    newFile.path.clear();
    syncFolder(target.folder);
    removeKeptOf(target);
    return QString();
}

// A file with more than one name is written in place, so that every name sees the new content.
bool hasOtherNames(const Target &target) { return target.exists && target.info.st_nlink > 1; }

} // namespace

bool isNewFileOf(const QString &fileName, const QString &targetName) {
    return isNewFileName(QFile::encodeName(fileName), QFile::encodeName(targetName));
}

QStringList removeLeftovers(const QString &path) {
    QStringList removed;
    if (path.isEmpty())
        return removed;
    const QString key = FileIdentity::key(path);
    const QFileInfo keyInfo(key);
    const QDir folder = keyInfo.absoluteDir();
    const QByteArray name = QFile::encodeName(keyInfo.fileName());
    const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        const QByteArray encoded = QFile::encodeName(entry);
        if (!isNewFileName(encoded, name))
            continue;
        const QByteArray full = QFile::encodeName(folder.filePath(entry));
        struct stat info {};
        // Only a regular file of the program's naming goes; a link of that name is left alone.
        if (::lstat(full.constData(), &info) == 0 && S_ISREG(info.st_mode) && ::unlink(full.constData()) == 0)
            removed.append(folder.filePath(entry));
    }
    return removed;
}

namespace {

QString replaceKeeping(const QString &path, const QByteArray &bytes, Keep keep) {
    Target target;
    const QString problem = checkTarget(path, target);
    if (!problem.isEmpty())
        return problem;
    removeLeftovers(path);
    if (hasOtherNames(target))
        return writeInPlace(target, bytes, keep);
    Beside newFile;
    const int raw = prepareNewFile(target, newFile);
    if (raw < 0) {
        if (target.exists && newFile.inPlace)
            return writeInPlace(target, bytes, keep);
        if (!target.exists && newFile.error == ENAMETOOLONG)
            return writeNewTarget(target, bytes);
        return systemReason(newFile.error);
    }
    Descriptor fd(raw);
    if (const int error = writeAll(fd.get(), bytes.constData(), bytes.size(), 0, "pwrite"))
        return systemReason(error);
    if (const int error = syncAndClose(fd, "fsync", "close"))
        return systemReason(error);
    return putInPlace(target, newFile, bytes, keep);
}

} // namespace

QString replace(const QString &path, const QByteArray &bytes) { return replaceKeeping(path, bytes, Keep::AsJudged); }

struct NewFile::State {
    Target target;
    QByteArray path;
    // No new file beside the target can stand for it (its folder takes none, it cannot carry what
    // the target carries, the target has other names): the writer writes a scratch file in the
    // temporary folder whose content then goes into the target itself.
    bool inPlace = false;
    // The new file as append writes it, and the size written so far.
    int fd = -1;
    qint64 appended = 0;
};

NewFile::NewFile(const QString &path) : state(std::make_unique<State>()) {
    Target &target = state->target;
    reason = checkTarget(path, target);
    if (!reason.isEmpty())
        return;
    removeLeftovers(path);
    int raw = -1;
    Beside beside;
    if (hasOtherNames(target)) {
        state->inPlace = true;
    } else {
        raw = prepareNewFile(target, beside);
        if (raw < 0) {
            const int error = beside.error;
            if (target.exists ? !beside.inPlace : error != ENAMETOOLONG) {
                reason = systemReason(error);
                return;
            }
            state->inPlace = true;
        }
    }
    if (state->inPlace) {
        Target scratch;
        scratch.folder = QFile::encodeName(QDir::tempPath());
        scratch.name = target.name.left(100);
        int scratchError = 0;
        QByteArray scratchPath;
        // The scratch file lies in a folder every user may look into: only the user may read it.
        raw = makeNewFile(scratch, scratchPath, scratchError, 0600);
        if (raw < 0) {
            reason = systemReason(scratchError);
            return;
        }
        state->path = scratchPath;
    } else {
        state->path = beside.path;
        beside.path.clear();
    }
    Descriptor made(raw);
    if (const int error = made.close())
        reason = systemReason(error);
}

NewFile::~NewFile() {
    if (state->fd >= 0)
        ::close(state->fd);
    if (!state->path.isEmpty())
        ::unlink(state->path.constData());
}

QString NewFile::path() const { return reason.isEmpty() ? QFile::decodeName(state->path) : QString(); }

QString NewFile::append(const QByteArray &bytes) {
    if (!reason.isEmpty())
        return reason;
    if (state->path.isEmpty())
        return systemReason(ENOENT);
    if (state->fd < 0) {
        state->fd = ::open(state->path.constData(), O_WRONLY | O_CLOEXEC);
        if (state->fd < 0)
            return systemReason(errno);
    }
    if (const int error = writeAll(state->fd, bytes.constData(), bytes.size(), state->appended))
        return systemReason(error);
    state->appended += bytes.size();
    return QString();
}

QString NewFile::commit() {
    if (!reason.isEmpty())
        return reason;
    if (state->path.isEmpty())
        return systemReason(ENOENT);
    if (state->fd >= 0) {
        Descriptor appended(state->fd);
        state->fd = -1;
        if (const int error = syncAndClose(appended))
            return systemReason(error);
    }
    const Target &target = state->target;
    // What the writer left must be on the disk, whole: read back as long as it says it is.
    int error = 0;
    const QByteArray written = readWhole(state->path, error);
    if (error != 0)
        return systemReason(error);
    if (written.isEmpty())
        return QStringLiteral("the new file is empty");
    if (state->appended != 0 && written.size() != state->appended)
        return systemReason(EIO);
    if (state->inPlace) {
        // The scratch file goes before the target is touched: what a write cut off leaves is the
        // kept copy of the old bytes, not a whole new file stranded in the temporary folder.
        ::unlink(state->path.constData());
        state->path.clear();
        return target.exists ? writeInPlace(target, written, Keep::AsJudged) : writeNewTarget(target, written);
    }
    {
        const int raw = ::open(state->path.constData(), O_RDONLY | O_CLOEXEC);
        if (raw < 0)
            return systemReason(errno);
        Descriptor fd(raw);
        if (const int syncError = syncAndClose(fd, "fsync", "close"))
            return systemReason(syncError);
    }
    // From here the new file is put in place, or removed when that fails.
    Beside made;
    made.path = state->path;
    state->path.clear();
    return putInPlace(target, made, written);
}

QString replaceThrough(const QString &path, const std::function<QString(const QString &newFile)> &write) {
    NewFile newFile(path);
    if (!newFile.problem().isEmpty())
        return newFile.problem();
    const QString reason = write(newFile.path());
    if (!reason.isEmpty())
        return reason;
    return newFile.commit();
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

QString refusal(const QString &path) {
    Target target;
    return checkTarget(path, target);
}

void setKeptCopyFolder(const QString &folder) {
    keptFolderOverride = folder.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

QString keptCopyFolder() { return keptFolders().value(0); }

KeptCopy keptCopyOf(const QString &path) {
    struct stat info {};
    bool exists = false;
    bool running = false;
    const Kept kept = keptOf(path, info, exists, running);
    KeptCopy copy = publicCopy(kept);
    if (copy.isNull())
        return copy;
    copy.running = running;
    copy.state = judge(kept, QFile::encodeName(FileIdentity::key(path)), exists ? &info : nullptr, nullptr);
    if (exists)
        copy.modified = QDateTime::fromMSecsSinceEpoch(modifiedNs(info) / 1000000, Qt::UTC);
    return copy;
}

QString restoreKeptCopy(const QString &path) {
    bool running = false;
    const Kept kept = keptOf(path, running);
    if (running)
        return saveRunningReason();
    if (kept.isNull())
        return QStringLiteral("no kept copy");
    int error = 0;
    const QByteArray old = readWhole(kept.copy, error);
    if (error != 0)
        return systemReason(error);
    if (old.size() != kept.about.size)
        return systemReason(EIO);
    // The copy stays through a write in place: the user chose its content over the file as it is.
    // A whole write removes the copy it supersedes, this one too.
    const QString reason = replaceKeeping(path, old, Keep::Existing);
    if (!reason.isEmpty())
        return reason;
    return dropKeptCopy(path);
}

QString leaveKeptCopy(const QString &path) {
    bool running = false;
    const Kept kept = keptOf(path, running);
    if (running)
        return saveRunningReason();
    if (kept.isNull())
        return QString();
    if (const int error = addToSide(kept.side, "left " + timeText(QDateTime::currentDateTimeUtc()) + '\n', nullptr,
                                    nullptr))
        return systemReason(error);
    return QString();
}

QString dropKeptCopy(const QString &path) {
    bool running = false;
    const Kept kept = keptOf(path, running);
    if (running)
        return saveRunningReason();
    if (kept.isNull())
        return QString();
    if (::unlink(kept.copy.constData()) != 0 && errno != ENOENT)
        return systemReason(errno);
    if (::unlink(kept.side.constData()) != 0 && errno != ENOENT)
        return systemReason(errno);
    tidyKeptFolder(kept.copy.left(kept.copy.lastIndexOf('/')));
    return QString();
}

void setFailureHook(std::function<int(const char *step)> hook) { failureHook = std::move(hook); }

} // namespace CheckedWrite
