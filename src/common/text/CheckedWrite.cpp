#include "common/text/CheckedWrite.h"

#include "common/text/FileIdentity.h"
#include "common/text/ProgramFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <system_error>
#include <unistd.h>

namespace CheckedWrite {

namespace {

const char newFileSuffix[] = ".quorvel-new";
// The side file of a kept copy: the copy's name followed by this, holding what the copy is of.
const char sideSuffix[] = ".target";
const QByteArray sideHeader = "QUORVEL kept copy 1";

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
int writeAll(int fd, const char *data, qint64 size, qint64 offset, const char *step = nullptr) {
    qint64 done = 0;
    while (done < size) {
        if (const int injected = failAt(step))
            return injected;
        const size_t chunk = size_t(qMin<qint64>(size - done, qint64(1) << 30));
        const ssize_t written = ::pwrite(fd, data + done, chunk, off_t(offset + done));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (written == 0)
            return EIO;
        done += written;
    }
    return 0;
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

// A folder is made to hold what was made or renamed in it across a power cut; a folder that
// cannot be synced (some network file systems) still holds it.
void syncFolder(const QByteArray &folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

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

// A folder in the temporary folder, which anyone may make first, holds copies only when it is the
// user's own folder that no one else may write.
bool trusted(const QString &folder) {
    if (folder != temporaryKeptFolder())
        return true;
    struct stat info {};
    return ::lstat(QFile::encodeName(folder).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & 022) == 0;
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

// What the side file of a kept copy says.
struct Side {
    QByteArray target;
    qint64 size = -1;
    QDateTime made;
    quint64 device = 0;
    quint64 inode = 0;
};

QByteArray sideText(const Target &target, qint64 size) {
    QByteArray text = sideHeader + '\n';
    text += "target " + target.path.toPercentEncoding("/") + '\n';
    text += "size " + QByteArray::number(size) + '\n';
    text += "made " + QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toLatin1() + '\n';
    text += "device " + QByteArray::number(quint64(target.info.st_dev)) + '\n';
    text += "inode " + QByteArray::number(quint64(target.info.st_ino)) + '\n';
    return text;
}

bool readSide(const QByteArray &sidePath, Side &side) {
    int error = 0;
    const QByteArray text = readWhole(sidePath, error);
    if (error != 0)
        return false;
    const QList<QByteArray> lines = text.split('\n');
    if (lines.isEmpty() || lines.first() != sideHeader)
        return false;
    for (const QByteArray &line : lines) {
        const qsizetype space = line.indexOf(' ');
        if (space < 0)
            continue;
        const QByteArray field = line.left(space);
        const QByteArray value = line.mid(space + 1);
        if (field == "target")
            side.target = QByteArray::fromPercentEncoding(value);
        else if (field == "size")
            side.size = value.toLongLong();
        else if (field == "made")
            side.made = QDateTime::fromString(QString::fromLatin1(value), Qt::ISODateWithMs);
        else if (field == "device")
            side.device = value.toULongLong();
        else if (field == "inode")
            side.inode = value.toULongLong();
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

// The kept copy of the file whose identity is key; where the file exists (info), also a copy made
// through another of its names (a hard link), known by the file the side file's target reaches.
Kept findKept(const QByteArray &key, const struct stat *info) {
    const QStringList folders = keptFolders();
    const QByteArray name = keptName(key);
    for (const QString &folder : folders) {
        if (!trusted(folder))
            continue;
        Kept kept;
        kept.copy = QFile::encodeName(folder) + '/' + name;
        kept.side = kept.copy + sideSuffix;
        if (readSide(kept.side, kept.about) && kept.about.target == key && wholeCopy(kept.copy, kept.about))
            return kept;
    }
    if (info == nullptr || info->st_nlink < 2)
        return Kept();
    for (const QString &folder : folders) {
        if (!trusted(folder))
            continue;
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
            if (::stat(kept.about.target.constData(), &now) == 0 && now.st_dev == info->st_dev &&
                now.st_ino == info->st_ino && wholeCopy(kept.copy, kept.about))
                return kept;
        }
    }
    return Kept();
}

// A folder of kept copies the program made goes again when its last copy goes, so that the program
// folder holds it only while it holds a copy (a folder a test named stays).
void tidyKeptFolder(const QByteArray &folder) {
    if (keptFolderOverride.isEmpty())
        ::rmdir(folder.constData());
}

// The side file goes first: a copy without one is no kept copy, and is written over next time.
void removeKept(const Kept &kept) {
    if (kept.isNull())
        return;
    if (failAt("side-unlink") == 0)
        ::unlink(kept.side.constData());
    if (failAt("copy-unlink") == 0)
        ::unlink(kept.copy.constData());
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

// Keeps a whole, synced copy of the old bytes of the target, and its side file, before the target
// is touched: the copy first, then the side file that makes it a kept copy, then the folder. In
// the first folder that takes them; 0 or the error of the first folder.
int keepCopy(const Target &target, const QByteArray &old, Kept &kept) {
    int firstError = 0;
    for (const QString &folder : keptFolders()) {
        int error = makeFolders(QFile::encodeName(folder), 0700);
        if (error == 0 && !trusted(folder))
            error = EACCES;
        Kept made;
        made.copy = QFile::encodeName(folder) + '/' + keptName(target.path);
        made.side = made.copy + sideSuffix;
        if (error == 0) {
            // A side file left with a copy that was not whole would name the copy written now
            // before it is whole.
            ::unlink(made.side.constData());
            error = writeKeptFile(made.copy, old, "copy-open", "copy-write", "copy-fsync");
        }
        if (error == 0)
            error = writeKeptFile(made.side, sideText(target, old.size()), nullptr, "side-write", "side-fsync");
        if (error == 0) {
            syncFolder(QFile::encodeName(folder));
            kept = made;
            return 0;
        }
        ::unlink(made.side.constData());
        ::unlink(made.copy.constData());
        tidyKeptFolder(QFile::encodeName(folder));
        if (firstError == 0)
            firstError = error;
    }
    return firstError != 0 ? firstError : ENOENT;
}

// Removes a kept copy of the target that a whole write has superseded.
void removeKeptOf(const Target &target) {
    struct stat info {};
    const bool exists = ::stat(target.path.constData(), &info) == 0;
    removeKept(findKept(target.path, exists ? &info : nullptr));
}

KeptCopy publicCopy(const Kept &kept) {
    KeptCopy copy;
    if (kept.isNull())
        return copy;
    copy.copyPath = QFile::decodeName(kept.copy);
    copy.targetPath = QFile::decodeName(kept.about.target);
    copy.size = kept.about.size;
    copy.made = kept.about.made;
    return copy;
}

// ---- Writes ------------------------------------------------------------------------------------

bool isNewFileName(const QByteArray &entry, const QByteArray &targetName) {
    const QByteArray head = '.' + targetName + '.';
    const qsizetype suffixSize = qsizetype(sizeof newFileSuffix) - 1;
    if (entry.size() != head.size() + 6 + suffixSize || !entry.startsWith(head) || !entry.endsWith(newFileSuffix))
        return false;
    for (qsizetype i = head.size(); i < head.size() + 6; ++i) {
        const char c = entry.at(i);
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

// A new, empty file beside the target under a name of the program's own, made with mode 0666 so
// that the umask decides what a file made anew allows. Returns the descriptor, or -1 with error set.
int makeNewFile(const Target &target, QByteArray &newPath, int &error) {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray random(6, 'x');
        for (char &c : random)
            c = letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)];
        newPath = target.folder + "/." + target.name + '.' + random + newFileSuffix;
        const int fd = ::open(newPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST && errno != EINTR) {
            error = errno;
            return -1;
        }
    }
    error = EEXIST;
    return -1;
}

// Puts the old bytes back into the target after a failed write in place and syncs them; true
// when they are on the disk. fd is the target's, or closed after a failed close.
bool putBack(const Target &target, Descriptor &fd, const QByteArray &old) {
    if (!fd.isOpen()) {
        fd.reset(::open(target.path.constData(), O_WRONLY | O_CLOEXEC));
        if (!fd.isOpen())
            return false;
    }
    if (writeAll(fd.get(), old.constData(), old.size(), 0, "put-back-pwrite") != 0)
        return false;
    if (failAt("put-back-ftruncate") != 0)
        return false;
    if (::ftruncate(fd.get(), off_t(old.size())) != 0)
        return false;
    return sync(fd.get(), "put-back-fsync") == 0;
}

// Where the new file beside the target cannot carry what the target carries, the folder takes no
// new file, or the target has other names, the target itself is written. Its old bytes are kept
// first, whole and synced, in the kept folder (a copy kept from a write cut off before stays, as
// the bytes before that write); then the space is reserved, so that a full disk fails before the
// old content is touched, the new bytes written and synced, and only then the copy removed. A
// failure puts the old bytes back; where they cannot be, the reason names the copy that holds them.
QString writeInPlace(const Target &target, const QByteArray &bytes) {
    int raw = -1;
    if (const int injected = failAt("open"))
        return systemReason(injected);
    // The old bytes must be read to be kept: a file the user may write but not read is refused.
    raw = ::open(target.path.constData(), O_RDWR | O_CLOEXEC);
    if (raw < 0)
        return systemReason(errno);
    Descriptor fd(raw);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        return systemReason(errno);
    if (!S_ISREG(info.st_mode))
        return notRegularReason();
    const qint64 oldSize = info.st_size;
    QByteArray old;
    if (const int error = readAll(fd.get(), old, oldSize, "read"))
        return systemReason(error);
    if (old.size() != oldSize)
        return systemReason(EIO);
    Kept kept = findKept(target.path, &info);
    const bool keptBefore = !kept.isNull();
    if (!keptBefore) {
        Target current = target;
        current.info = info;
        if (const int error = keepCopy(current, old, kept))
            return systemReason(error);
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

// The names of the extended attributes in a list as listxattr gives it.
QList<QByteArray> attributeNames(const QByteArray &list) {
    QList<QByteArray> names;
    for (const QByteArray &name : list.split('\0'))
        if (!name.isEmpty())
            names.append(name);
    return names;
}

// Every extended attribute of the target (its ACL is one) onto the new file, and none the new
// file took from its folder (a default ACL) that the target has not; 0 or the error.
int carryAttributes(const Target &target, int fd) {
    QByteArray list;
    for (int attempt = 0;; ++attempt) {
        const ssize_t size = ::listxattr(target.path.constData(), nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP ? 0 : errno;
        list.resize(size);
        const ssize_t got = size == 0 ? 0 : ::listxattr(target.path.constData(), list.data(), size_t(size));
        if (got >= 0) {
            list.truncate(got);
            break;
        }
        if (errno != ERANGE || attempt == 5)
            return errno;
    }
    const QList<QByteArray> names = attributeNames(list);
    for (const QByteArray &name : names) {
        QByteArray value;
        ssize_t got = -1;
        for (int attempt = 0; attempt < 5; ++attempt) {
            const ssize_t size = ::getxattr(target.path.constData(), name.constData(), nullptr, 0);
            if (size < 0)
                break;
            value.resize(size);
            got = size == 0 ? 0 : ::getxattr(target.path.constData(), name.constData(), value.data(), size_t(size));
            if (got >= 0 || errno != ERANGE)
                break;
        }
        if (got < 0) {
            if (errno == ENODATA)
                continue;
            return errno;
        }
        value.truncate(got);
        if (const int injected = failAt("setxattr"))
            return injected;
        if (::fsetxattr(fd, name.constData(), value.constData(), size_t(value.size()), 0) != 0)
            return errno;
    }
    const ssize_t size = ::flistxattr(fd, nullptr, 0);
    if (size <= 0)
        return size == 0 || errno == ENOTSUP ? 0 : errno;
    QByteArray own(size, '\0');
    const ssize_t got = ::flistxattr(fd, own.data(), size_t(size));
    if (got < 0)
        return errno;
    own.truncate(got);
    for (const QByteArray &name : attributeNames(own))
        if (!names.contains(name) && ::fremovexattr(fd, name.constData()) != 0 && errno != ENODATA)
            return errno;
    return 0;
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
QString putInPlace(const Target &target, Beside &newFile, const QByteArray &bytes) {
    int error = failAt("rename");
    if (error == 0 && ::rename(newFile.path.constData(), target.path.constData()) != 0)
        error = errno;
    if (error != 0) {
        if (target.exists && (error == EPERM || error == EACCES))
            return writeInPlace(target, bytes);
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

QString replace(const QString &path, const QByteArray &bytes) {
    Target target;
    const QString problem = checkTarget(path, target);
    if (!problem.isEmpty())
        return problem;
    removeLeftovers(path);
    if (hasOtherNames(target))
        return writeInPlace(target, bytes);
    Beside newFile;
    const int raw = prepareNewFile(target, newFile);
    if (raw < 0) {
        if (target.exists && newFile.inPlace)
            return writeInPlace(target, bytes);
        if (!target.exists && newFile.error == ENAMETOOLONG)
            return writeNewTarget(target, bytes);
        return systemReason(newFile.error);
    }
    Descriptor fd(raw);
    if (const int error = writeAll(fd.get(), bytes.constData(), bytes.size(), 0, "pwrite"))
        return systemReason(error);
    if (const int error = syncAndClose(fd, "fsync", "close"))
        return systemReason(error);
    return putInPlace(target, newFile, bytes);
}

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
        raw = makeNewFile(scratch, scratchPath, scratchError);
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
        return target.exists ? writeInPlace(target, written) : writeNewTarget(target, written);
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
    if (path.isEmpty())
        return KeptCopy();
    const QByteArray key = QFile::encodeName(FileIdentity::key(path));
    struct stat info {};
    const bool exists = ::stat(key.constData(), &info) == 0;
    return publicCopy(findKept(key, exists ? &info : nullptr));
}

QString restoreKeptCopy(const QString &path) {
    const KeptCopy kept = keptCopyOf(path);
    if (kept.isNull())
        return QStringLiteral("no kept copy");
    int error = 0;
    const QByteArray old = readWhole(QFile::encodeName(kept.copyPath), error);
    if (error != 0)
        return systemReason(error);
    if (old.size() != kept.size)
        return systemReason(EIO);
    // A whole write removes the copy it supersedes, this one too.
    const QString reason = replace(path, old);
    if (!reason.isEmpty())
        return reason;
    return dropKeptCopy(path);
}

QString dropKeptCopy(const QString &path) {
    const KeptCopy kept = keptCopyOf(path);
    if (kept.isNull())
        return QString();
    const QByteArray copy = QFile::encodeName(kept.copyPath);
    if (::unlink((copy + sideSuffix).constData()) != 0 && errno != ENOENT)
        return systemReason(errno);
    if (::unlink(copy.constData()) != 0 && errno != ENOENT)
        return systemReason(errno);
    tidyKeptFolder(copy.left(copy.lastIndexOf('/')));
    return QString();
}

void setFailureHook(std::function<int(const char *step)> hook) { failureHook = std::move(hook); }

} // namespace CheckedWrite
