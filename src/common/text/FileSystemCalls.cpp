/*
 * POSIX helpers for writing files: a loop that writes every byte, the naming of the new files made
 * beside a target, the exclusive creation of such a file under a random name, the copying of
 * extended attributes onto a descriptor, and a folder sync. replaceWhole chains them: it makes a
 * new file beside the target, writes it, syncs it, closes it, renames it over the target and then
 * syncs the folder. The Before and step callbacks run before each system call, and a non-zero
 * errno they return is used as that call's error.
 */
#include "common/text/FileSystemCalls.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <random>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace FileSystemCalls {

namespace {

// The names in a list as listxattr gives them.
std::vector<std::string> attributeNames(const std::string &list) {
    // The list holds names that each end with NUL. Empty pieces are skipped, and a last name
    // without a NUL is still taken.
    std::vector<std::string> names;
    for (std::size_t at = 0; at < list.size();) {
        const std::size_t end = list.find('\0', at);
        const std::size_t stop = end == std::string::npos ? list.size() : end;
        if (stop > at)
            names.emplace_back(list, at, stop - at);
        at = stop + 1;
    }
    return names;
}

// The names of the extended attributes that list gives (listxattr of a path or flistxattr of a
// descriptor); 0 or the error. A file system without them has none.
template <typename List> int listAttributes(const List &list, std::vector<std::string> &names) {
    names.clear();
    // The first call asks for the size. An attribute added between the two calls makes the second
    // call fail with ERANGE, so the size is asked again, up to six attempts in all. ENOTSUP counts
    // as success with no names.
    for (int attempt = 0;; ++attempt) {
        const ssize_t size = list(nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP ? 0 : errno;
        std::string text(std::size_t(size), '\0');
        // With a size of zero the second call is skipped.
        const ssize_t got = size == 0 ? 0 : list(text.data(), text.size());
        if (got >= 0) {
            text.resize(std::size_t(got));
            names = attributeNames(text);
            return 0;
        }
        if (errno != ERANGE || attempt == 5)
            return errno;
    }
}

} // namespace

// With a negative offset the bytes go at the descriptor's current position through write;
// otherwise each chunk goes at offset + done through pwrite. before runs on every pass, retries
// after EINTR included.
int writeAll(int fd, const char *data, std::size_t size, long long offset, const Before &before) {
    std::size_t done = 0;
    while (done < size) {
        if (before)
            if (const int injected = before())
                return injected;
        // The chunk is at most 1 GiB, so 3 GiB goes in three calls, or more where the system
        // writes less each time.
        const std::size_t chunk = std::min<std::size_t>(size - done, std::size_t(1) << 30);
        const ssize_t written = offset < 0 ? ::write(fd, data + done, chunk)
                                           : ::pwrite(fd, data + done, chunk, off_t(offset + (long long)done));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        // A write that makes no progress counts as EIO rather than looping forever.
        if (written == 0)
            return EIO;
        done += std::size_t(written);
    }
    return 0;
}

std::string newFileStem(std::string_view name) {
    // "." + name + "." + six letters + the suffix.
    const std::size_t room = 255 - 2 - 6 - NewFileSuffix.size();
    if (name.size() <= room)
        return std::string(name);
    std::size_t cut = room;
    // Not inside a character of several bytes.
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
        --cut;
    return std::string(name.substr(0, cut));
}

bool isNewFileName(std::string_view entry, std::string_view targetName) {
    // The target's name is shortened the same way, so the new files of a long name are still
    // recognised.
    const std::string head = "." + newFileStem(targetName) + ".";
    if (entry.size() != head.size() + 6 + NewFileSuffix.size() || !entry.starts_with(head) ||
        !entry.ends_with(NewFileSuffix))
        return false;
    for (std::size_t i = head.size(); i < head.size() + 6; ++i) {
        const char c = entry[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

int makeNewFile(const std::string &folder, const std::string &name, int flags, mode_t mode, std::string &newPath) {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device device;
    // Picks from 0 to 61: sizeof counts the closing NUL, which is never picked.
    std::uniform_int_distribution<int> pick(0, int(sizeof letters) - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string random(6, 'x');
        for (char &c : random)
            c = letters[pick(device)];
        newPath = folder + "/." + newFileStem(name) + "." + random + std::string(NewFileSuffix);
        // O_EXCL means an existing file is never opened. A taken name (EEXIST) or an interruption
        // tries a fresh name. Any other error returns -1 with open's errno, and newPath holds the
        // last name tried.
        const int fd = ::open(newPath.c_str(), flags | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || (errno != EEXIST && errno != EINTR))
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// Copies every attribute of fromPath onto fd and then removes those fd has that fromPath lacks, so
// fd ends with exactly the source's set.
int carryAttributes(const char *fromPath, int fd, const Before &before) {
    std::vector<std::string> names;
    if (const int error = listAttributes(
            [&](char *list, std::size_t size) { return ::listxattr(fromPath, list, size); }, names))
        return error;
    for (const std::string &name : names) {
        std::string value;
        ssize_t got = -1;
        for (int attempt = 0; attempt < 5; ++attempt) {
            const ssize_t size = ::getxattr(fromPath, name.c_str(), nullptr, 0);
            if (size < 0)
                break;
            value.resize(std::size_t(size));
            got = size == 0 ? 0 : ::getxattr(fromPath, name.c_str(), value.data(), value.size());
            if (got >= 0 || errno != ERANGE)
                break;
        }
        if (got < 0) {
            // An attribute removed between listing and reading is skipped.
            if (errno == ENODATA)
                continue;
            return errno;
        }
        value.resize(std::size_t(got));
        if (before)
            if (const int injected = before())
                return injected;
        if (::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) != 0)
            return errno;
    }
    std::vector<std::string> own;
    if (const int error = listAttributes(
            [&](char *list, std::size_t size) { return ::flistxattr(fd, list, size); }, own))
        return error;
    for (const std::string &name : own)
        if (std::find(names.begin(), names.end(), name) == names.end() && ::fremovexattr(fd, name.c_str()) != 0 &&
            errno != ENODATA)
            return errno;
    return 0;
}

// Makes the rename durable; failures are ignored because the data itself is already synced.
void syncFolder(const char *folder) {
    const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

int replaceWhole(const std::string &path, std::string_view bytes, const std::function<int(const char *step)> &step) {
    const auto fails = [&](const char *name) { return step ? step(name) : 0; };
    const std::size_t slash = path.rfind('/');
    // "notes.txt" gives the folder ".", and "/notes.txt" gives "/" with the name "notes.txt".
    const std::string folder = slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (const int error = fails("open"))
        return error;
    std::string newPath;
    // Mode 0644, less the umask. Owner and attributes are not carried here.
    const int fd = makeNewFile(folder, name, O_WRONLY, 0644, newPath);
    if (fd < 0)
        return errno;
    int error = writeAll(fd, bytes.data(), bytes.size(), 0, [&] { return fails("write"); });
    if (error == 0 && (error = fails("fsync")) == 0 && ::fsync(fd) != 0)
        error = errno;
    // close always runs, so the descriptor is never leaked; its error counts only when nothing
    // failed before it.
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && (error = fails("rename")) == 0 && ::rename(newPath.c_str(), path.c_str()) != 0)
        error = errno;
    // The rename comes last, so after any failure the target is as it was, and only the new file
    // is removed.
    if (error != 0) {
        ::unlink(newPath.c_str());
        return error;
    }
    syncFolder(folder.c_str());
    return 0;
}

} // namespace FileSystemCalls
