#include "common/text/FileIdentity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>

namespace {

std::filesystem::path nativePath(const QString &path) { return QFile::encodeName(path).toStdString(); }

} // namespace

namespace {

// The path with the links of its existing part resolved, and then each dangling link in it (a
// link to a file or folder not there yet) followed to where it points, a relative target taken
// against the link's own folder, so that the path names the file a write through it would make.
// A chain is followed as far as the system follows one; a loop ends as the system would refuse it.
std::filesystem::path resolveLinks(std::filesystem::path path, std::error_code &error) {
    for (int hop = 0; hop < 40; ++hop) {
        const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
        if (error)
            return resolved;
        // The first part of the path that does not exist: a dangling link, or simply missing.
        std::filesystem::path existing;
        auto part = resolved.begin();
        struct stat info {};
        for (; part != resolved.end(); ++part) {
            existing /= *part;
            if (::stat(existing.c_str(), &info) != 0)
                break;
        }
        if (part == resolved.end() || ::lstat(existing.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return resolved;
        std::filesystem::path next = std::filesystem::read_symlink(existing, error);
        if (error)
            return resolved;
        if (next.is_relative())
            next = existing.parent_path() / next;
        for (++part; part != resolved.end(); ++part)
            next /= *part;
        path = next;
    }
    return std::filesystem::weakly_canonical(path, error);
}

} // namespace

QString FileIdentity::key(const QString &path) {
    if (path.isEmpty())
        return QString();
    // Made absolute first: weakly_canonical leaves a relative path whose first folder is missing
    // relative.
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    std::error_code error;
    const std::filesystem::path resolved = resolveLinks(nativePath(absolute), error);
    if (error || resolved.empty())
        return absolute;
    return QDir::cleanPath(QFile::decodeName(QByteArray::fromStdString(resolved.native())));
}

bool FileIdentity::same(const QString &a, const QString &b, Qt::CaseSensitivity sensitivity) {
    if (a.isEmpty() || b.isEmpty())
        return false;
    if (key(a).compare(key(b), sensitivity) == 0)
        return true;
    // Hard links, and names a case-blind file system takes for one file.
    std::error_code error;
    return std::filesystem::equivalent(nativePath(a), nativePath(b), error) && !error;
}
