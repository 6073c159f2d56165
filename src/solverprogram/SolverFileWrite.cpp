#include "solverprogram/SolverFileWrite.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/xattr.h>
#include <unistd.h>

namespace SolverFileWrite {

namespace {

std::function<int(const char *)> failureHook;

int failAt(const char *step) { return failureHook ? failureHook(step) : 0; }

// Every byte of bytes at the file's end (or its offset), through short and interrupted writes; 0 or
// the error.
int writeAll(int fd, std::string_view bytes, const char *step) {
    if (const int injected = failAt(step))
        return injected;
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (written == 0)
            return EIO;
        bytes.remove_prefix(std::size_t(written));
    }
    return 0;
}

std::string reason(const std::string &what, int error) { return what + ": " + std::strerror(error); }

// The names in a list as listxattr gives them.
std::vector<std::string> attributeNames(const std::string &list) {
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

// The names of the extended attributes of fd; false with errno.
bool listAttributes(int fd, std::vector<std::string> &names) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP ? (names.clear(), true) : false;
        std::string list(std::size_t(size), '\0');
        const ssize_t got = size == 0 ? 0 : ::flistxattr(fd, list.data(), list.size());
        if (got >= 0) {
            list.resize(std::size_t(got));
            names = attributeNames(list);
            return true;
        }
        if (errno != ERANGE)
            return false;
    }
    return false;
}

// Every extended attribute of from (its ACL is one) onto to, and none that to took from its folder (a
// default ACL) that from has not; an empty text or the reason.
std::string carryAttributes(int from, int to) {
    std::vector<std::string> names;
    if (!listAttributes(from, names))
        return reason("cannot read the file's extended attributes", errno);
    for (const std::string &name : names) {
        std::string value;
        ssize_t got = -1;
        for (int attempt = 0; attempt < 5; ++attempt) {
            const ssize_t size = ::fgetxattr(from, name.c_str(), nullptr, 0);
            if (size < 0)
                break;
            value.resize(std::size_t(size));
            got = size == 0 ? 0 : ::fgetxattr(from, name.c_str(), value.data(), value.size());
            if (got >= 0 || errno != ERANGE)
                break;
        }
        if (got < 0) {
            if (errno == ENODATA)
                continue;
            return reason("cannot read the file's extended attribute \"" + name + "\"", errno);
        }
        value.resize(std::size_t(got));
        int error = failAt("setxattr");
        if (error == 0 && ::fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0)
            error = errno;
        if (error != 0)
            return reason("cannot take the file's extended attribute \"" + name + "\"", error);
    }
    std::vector<std::string> own;
    if (!listAttributes(to, own))
        return reason("cannot read its own extended attributes", errno);
    for (const std::string &name : own)
        if (std::find(names.begin(), names.end(), name) == names.end() && ::fremovexattr(to, name.c_str()) != 0 &&
            errno != ENODATA)
            return reason("cannot give up the extended attribute \"" + name + "\" the file has not", errno);
    return {};
}

// A new, empty file in folder under the checked write's naming for the file name; -1 with errno.
int makeNewFile(const std::string &folder, const std::string &name, std::string &newPath) {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device device;
    std::uniform_int_distribution<int> pick(0, int(sizeof letters) - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string random(6, 'x');
        for (char &c : random)
            c = letters[pick(device)];
        newPath = folder + "/." + name + "." + random + ".quorvel-new";
        const int fd = ::open(newPath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0 || (errno != EEXIST && errno != EINTR))
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// The folder's entries are made to hold the rename across a power cut; a folder that cannot be
// synced (some network file systems) still holds it.
void syncFolder(const std::string &folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

SolverFile::~SolverFile() {
    if (fd >= 0)
        ::close(fd);
}

bool SolverFile::open(const std::string &name, std::string &text, std::string &problem) {
    path = name;
    // Every write appends: the program writes over no byte of the file.
    fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CLOEXEC);
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        problem = std::strerror(errno);
        return false;
    }
    // Read into room of the file's size: a string grown by doubling copies it several times over.
    text.clear();
    if (info.st_size > 0)
        text.reserve(std::size_t(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            problem = std::strerror(errno);
            return false;
        }
        if (got == 0)
            return true;
        text.append(buffer, std::size_t(got));
    }
}

bool SolverFile::remove(const std::string &text, const std::vector<std::pair<std::size_t, std::size_t>> &parts,
                        std::string &problem) {
    if (parts.empty())
        return true;
    std::string kept;
    std::size_t from = 0;
    bool userAfter = false;
    for (const auto &[begin, end] : parts) {
        userAfter = userAfter || (from > parts.front().first && begin > from);
        kept.append(text, from, begin - from);
        from = end;
    }
    userAfter = userAfter || from < text.size();
    if (userAfter) {
        kept.append(text, from, std::string::npos);
        return replace(kept, problem);
    }
    int failure = failAt("ftruncate");
    if (failure == 0 && ::ftruncate(fd, off_t(parts.front().first)) != 0)
        failure = errno;
    if (failure != 0) {
        problem = reason("it cannot be cut where its earlier results begin", failure);
        return false;
    }
    return true;
}

bool SolverFile::replace(const std::string &bytes, std::string &problem) {
    const std::string through = "the user's lines after its earlier results go before the new ones through a "
                                "new file beside it, which ";
    if (info.st_nlink > 1) {
        problem = through + "would part its " + std::to_string(info.st_nlink) + " names (hard links)";
        return false;
    }
    // The file the path reaches through its links, in its own folder.
    char *resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) {
        problem = through + reason("cannot find the file's folder", errno);
        return false;
    }
    const std::string target = resolved;
    std::free(resolved);
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == 0 ? "/" : target.substr(0, slash);
    std::string newPath;
    int failure = failAt("open");
    const int made = failure == 0 ? makeNewFile(folder, target.substr(slash + 1), newPath) : -1;
    if (made < 0) {
        problem = through + reason("cannot be made in its folder", failure != 0 ? failure : errno);
        return false;
    }
    // A step's failure: its injected failure, or the errno of its call.
    const auto fails = [&](const char *step, const auto &call) {
        failure = failAt(step);
        if (failure == 0 && call() != 0)
            failure = errno;
        return failure != 0;
    };
    // The owner before the mode: a change of owner clears the set-id bits. The attributes after
    // the mode: an ACL sets the group bits of the mode to its mask.
    std::string why;
    if (fails("fchown", [&] { return ::fchown(made, info.st_uid, info.st_gid); }))
        why = reason("cannot take the file's owner and group", failure);
    else if (fails("fchmod", [&] { return ::fchmod(made, info.st_mode & 07777); }))
        why = reason("cannot take the file's mode", failure);
    else
        why = carryAttributes(fd, made);
    if (why.empty() && (failure = writeAll(made, bytes, "write")) != 0)
        why = reason("could not be written", failure);
    if (why.empty() && fails("fsync", [&] { return ::fsync(made); }))
        why = reason("could not be synced", failure);
    if (why.empty() && fails("rename", [&] { return ::rename(newPath.c_str(), target.c_str()); }))
        why = reason("could not be renamed over the file", failure);
    if (!why.empty()) {
        ::close(made);
        ::unlink(newPath.c_str());
        problem = through + why;
        return false;
    }
    syncFolder(folder);
    // The new file is the solver file now: the run appends to it.
    ::close(fd);
    fd = made;
    return true;
}

void SolverFile::append(std::string_view bytes) {
    if (error != 0 || bytes.empty())
        return;
    error = writeAll(fd, bytes, "append");
}

int SolverFile::close() {
    if (fd >= 0) {
        const int result = ::close(fd);
        fd = -1;
        if (result != 0 && error == 0)
            error = errno;
    }
    return error;
}

void setFailureHook(std::function<int(const char *step)> hook) { failureHook = std::move(hook); }

} // namespace SolverFileWrite
