#include "common/text/CheckedWrite.h"

#include "common/text/FileIdentity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace CheckedWrite {

namespace {

const char newFileSuffix[] = ".quorvel-new";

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
    // 0, or the error of the close: a network or quota file system may report a failed write only here.
    int close() {
        const int result = ::close(fd);
        fd = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int fd;
};

// Every byte of data at offset, through short writes and interrupted ones; 0 or the error.
int writeAll(int fd, const char *data, qint64 size, qint64 offset) {
    qint64 done = 0;
    while (done < size) {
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
int readAll(int fd, QByteArray &content, qint64 size) {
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

int syncAndClose(Descriptor &fd) {
    while (::fsync(fd.get()) != 0)
        if (errno != EINTR)
            return errno;
    return fd.close();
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

// The folder of the target is made to hold the rename across a power cut; a folder that cannot
// be synced (some network file systems) still holds the renamed file.
void syncFolder(const Target &target) {
    const int fd = ::open(target.folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Where the new file beside the target could not carry the target's owner or the folder takes no
// new file, the target itself is written: the space is reserved first, so that a full disk fails
// before the old content is touched, and a write that fails after all puts the old content back.
QString writeInPlace(const Target &target, const QByteArray &bytes) {
    bool readable = true;
    int raw = ::open(target.path.constData(), O_RDWR | O_CLOEXEC);
    if (raw < 0 && errno == EACCES) {
        readable = false;
        raw = ::open(target.path.constData(), O_WRONLY | O_CLOEXEC);
    }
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
    if (readable) {
        if (const int error = readAll(fd.get(), old, oldSize))
            return systemReason(error);
    }
    const qint64 newSize = bytes.size();
    if (newSize > oldSize) {
        const int error = ::posix_fallocate(fd.get(), off_t(oldSize), off_t(newSize - oldSize));
        if (error != 0) {
            // A reservation cut short may have lengthened the file.
            ::ftruncate(fd.get(), off_t(oldSize));
            return systemReason(error);
        }
    }
    int error = writeAll(fd.get(), bytes.constData(), newSize, 0);
    if (error == 0 && ::ftruncate(fd.get(), off_t(newSize)) != 0)
        error = errno;
    if (error != 0) {
        if (readable && writeAll(fd.get(), old.constData(), old.size(), 0) == 0 &&
            ::ftruncate(fd.get(), off_t(oldSize)) == 0)
            ::fsync(fd.get());
        return systemReason(error);
    }
    if (const int closeError = syncAndClose(fd))
        return systemReason(closeError);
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
    const int raw = ::open(target.path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (raw < 0)
        return systemReason(errno);
    Descriptor fd(raw);
    int error = writeAll(fd.get(), bytes.constData(), bytes.size(), 0);
    if (error == 0)
        error = syncAndClose(fd);
    if (error != 0) {
        ::unlink(target.path.constData());
        return systemReason(error);
    }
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
};

// Makes the new file for target and gives it the target's owner, group and mode; -1 with
// newFile.error set when that failed, with newFile.path empty when it was made nowhere.
int prepareNewFile(const Target &target, Beside &newFile) {
    QByteArray newPath;
    const int raw = makeNewFile(target, newPath, newFile.error);
    if (raw < 0)
        return -1;
    newFile.path = newPath;
    if (target.exists) {
        // The owner before the mode: a change of owner clears the set-id bits.
        if (::fchown(raw, target.info.st_uid, target.info.st_gid) != 0 ||
            ::fchmod(raw, target.info.st_mode & 07777) != 0) {
            newFile.error = errno;
            ::close(raw);
            return -1;
        }
    }
    return raw;
}

// Renames the complete new file over the target; on a folder that refuses the rename over
// another's file (a sticky folder) the bytes are written in place instead.
QString putInPlace(const Target &target, Beside &newFile, const QByteArray &bytes) {
    if (::rename(newFile.path.constData(), target.path.constData()) != 0) {
        const int error = errno;
        if (target.exists && (error == EPERM || error == EACCES))
            return writeInPlace(target, bytes);
        return systemReason(error);
    }
    newFile.path.clear();
    syncFolder(target);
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
    const QString problem = resolve(path, target);
    if (!problem.isEmpty())
        return problem;
    removeLeftovers(path);
    Beside newFile;
    const int raw = prepareNewFile(target, newFile);
    if (raw < 0) {
        if (target.exists && folderTakesNoNewFile(newFile.error))
            return writeInPlace(target, bytes);
        if (!target.exists && newFile.error == ENAMETOOLONG)
            return writeNewTarget(target, bytes);
        return systemReason(newFile.error);
    }
    Descriptor fd(raw);
    if (const int error = writeAll(fd.get(), bytes.constData(), bytes.size(), 0))
        return systemReason(error);
    if (const int error = syncAndClose(fd))
        return systemReason(error);
    return putInPlace(target, newFile, bytes);
}

struct NewFile::State {
    Target target;
    QByteArray path;
    // The folder beside the target takes no new file that carries the target's owner: the writer
    // writes a scratch file whose content then goes into the target itself.
    bool inPlace = false;
    // The new file as append writes it, and the size written so far.
    int fd = -1;
    qint64 appended = 0;
};

NewFile::NewFile(const QString &path) : state(std::make_unique<State>()) {
    Target &target = state->target;
    reason = resolve(path, target);
    if (!reason.isEmpty())
        return;
    removeLeftovers(path);
    Beside beside;
    int raw = prepareNewFile(target, beside);
    if (raw < 0) {
        const int error = beside.error;
        if (!folderTakesNoNewFile(error) || (!target.exists && error != ENAMETOOLONG)) {
            reason = systemReason(error);
            return;
        }
        state->inPlace = true;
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
    if (state->inPlace)
        return target.exists ? writeInPlace(target, written) : writeNewTarget(target, written);
    {
        const int raw = ::open(state->path.constData(), O_RDONLY | O_CLOEXEC);
        if (raw < 0)
            return systemReason(errno);
        Descriptor fd(raw);
        if (const int syncError = syncAndClose(fd))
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

// Not yet written: the kept copies and the refusal of read-only files.
QString refusal(const QString &) { return QString(); }
namespace {
QString keptFolderOverride;
std::function<int(const char *)> failureHook;
} // namespace
void setKeptCopyFolder(const QString &folder) { keptFolderOverride = folder; }
QString keptCopyFolder() { return keptFolderOverride; }
KeptCopy keptCopyOf(const QString &) { return KeptCopy(); }
QString restoreKeptCopy(const QString &) { return QStringLiteral("no kept copy"); }
QString dropKeptCopy(const QString &) { return QString(); }
void setFailureHook(std::function<int(const char *step)> hook) { failureHook = std::move(hook); }

} // namespace CheckedWrite
