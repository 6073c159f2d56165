#include "solverprogram/SolverFileWrite.h"

#include "functions/SolverRunRecord.h"

#include "common/text/FileSystemCalls.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace SolverFileWrite {

namespace {

std::function<int(const char *)> failureHook;

int failAt(const char *step) { return failureHook ? failureHook(step) : 0; }

// Every byte of bytes at the file's end; 0 or the error.
int writeAll(int fd, std::string_view bytes, const char *step) {
    return FileSystemCalls::writeAll(fd, bytes.data(), bytes.size(), -1, [step] { return failAt(step); });
}

std::string reason(const std::string &what, int error) { return what + ": " + std::strerror(error); }

// Every byte fd holds from where it stands, into room of sizeHint: a string grown by doubling copies
// it several times over. 0 or the error.
int readAll(int fd, std::string &text, std::size_t sizeHint) {
    text.clear();
    text.reserve(sizeHint);
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            return 0;
        text.append(buffer, std::size_t(got));
    }
}

// The text with the parts taken out.
std::string without(const std::string &text, const std::vector<std::pair<std::size_t, std::size_t>> &parts) {
    std::string kept;
    std::size_t from = 0;
    for (const auto &[begin, end] : parts) {
        kept.append(text, from, begin - from);
        from = end;
    }
    kept.append(text, from, std::string::npos);
    return kept;
}

// The folder and the name of the file path reaches through its links; false, errno set, where it
// cannot be found.
bool realPlace(const std::string &path, std::string &folder, std::string &name) {
    char *resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr)
        return false;
    const std::string target = resolved;
    std::free(resolved);
    const std::size_t slash = target.rfind('/');
    folder = slash == 0 ? "/" : target.substr(0, slash);
    name = target.substr(slash + 1);
    return true;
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
    if (const int failure = readAll(fd, text, std::size_t(std::max<off_t>(info.st_size, 0))); failure != 0) {
        problem = std::strerror(failure);
        return false;
    }
    return true;
}

bool SolverFile::remove(const std::string &text, const std::vector<std::pair<std::size_t, std::size_t>> &parts,
                        std::string &problem, const std::string &opening) {
    if (parts.empty())
        return true;
    // A user's line after the first part: between two parts, or after the last.
    bool userAfter = parts.back().second < text.size();
    for (std::size_t k = 1; k < parts.size(); ++k)
        userAfter = userAfter || parts[k].first > parts[k - 1].second;
    if (userAfter || !opening.empty())
        return replace(without(text, parts) + opening, problem);
    int failure = failAt("ftruncate");
    if (failure == 0 && ::ftruncate(fd, off_t(parts.front().first)) != 0)
        failure = errno;
    if (failure != 0) {
        problem = reason("it cannot be cut where its earlier results begin", failure);
        return false;
    }
    return true;
}

void SolverFile::removeLeftovers(const std::string &text,
                                 const std::vector<std::pair<std::size_t, std::size_t>> &parts,
                                 const std::string &opening) {
    std::string folder, name;
    if (!realPlace(path, folder, name))
        return;
    DIR *listing = ::opendir(folder.c_str());
    if (listing == nullptr)
        return;
    std::vector<std::string> found;
    while (const dirent *entry = ::readdir(listing))
        if (FileSystemCalls::isNewFileName(entry->d_name, name))
            found.emplace_back(entry->d_name);
    ::closedir(listing);
    if (found.empty())
        return;
    const std::string written = without(text, parts) + opening;
    for (const std::string &entry : found) {
        const std::string leftover = folder + "/" + entry;
        const int fd = ::open(leftover.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat own {};
        bool ours = ::fstat(fd, &own) == 0 && S_ISREG(own.st_mode) && own.st_uid == ::geteuid() && own.st_nlink == 1 &&
                    std::size_t(own.st_size) <= written.size();
        std::string bytes;
        // What a killed move left holds the beginning of what it was writing, no more.
        ours = ours && readAll(fd, bytes, std::size_t(own.st_size)) == 0 && bytes.size() <= written.size() &&
               written.compare(0, bytes.size(), bytes) == 0;
        ::close(fd);
        if (ours)
            ::unlink(leftover.c_str());
    }
}

bool SolverFile::replace(const std::string &bytes, std::string &problem) {
    const std::string through = "the user's lines after its earlier results go before the new ones through a "
                                "new file beside it, which ";
    if (info.st_nlink > 1) {
        problem = through + "would part its " + std::to_string(info.st_nlink) + " names (hard links)";
        return false;
    }
    // The file the path reaches through its links, in its own folder.
    std::string folder, name;
    if (!realPlace(path, folder, name)) {
        problem = through + reason("cannot find the file's folder", errno);
        return false;
    }
    const std::string target = folder == "/" ? "/" + name : folder + "/" + name;
    std::string newPath;
    int failure = failAt("open");
    const int made =
        failure == 0 ? FileSystemCalls::makeNewFile(folder, name, O_WRONLY | O_APPEND, 0600, newPath) : -1;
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
    else if ((failure = FileSystemCalls::carryAttributes(target.c_str(), made, [] { return failAt("setxattr"); })))
        why = reason("cannot take the file's extended attributes", failure);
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
    FileSystemCalls::syncFolder(folder.c_str());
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

void setFailureHook(std::function<int(const char *step)> hook) {
    SolverRunRecord::setFailureHook(hook);
    failureHook = std::move(hook);
}

} // namespace SolverFileWrite
