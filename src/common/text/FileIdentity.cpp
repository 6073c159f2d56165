#include "common/text/FileIdentity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

namespace {

std::filesystem::path nativePath(const QString &path) { return QFile::encodeName(path).toStdString(); }

// The path with every symbolic link along it replaced by what it points to, a link whose target is
// missing included: a file made through such a link is made at its target. Empty when the links
// go round in a loop or the file system cannot read one.
std::filesystem::path followLinks(const std::filesystem::path &absolute) {
    namespace fs = std::filesystem;
    fs::path rest = absolute.lexically_normal();
    for (int links = 0; links < 40;) {
        fs::path reached = rest.root_path();
        fs::path remaining;
        bool followed = false;
        const fs::path parts = rest.relative_path();
        for (auto part = parts.begin(); part != parts.end(); ++part) {
            if (followed) {
                remaining /= *part;
                continue;
            }
            const fs::path next = reached / *part;
            std::error_code error;
            if (!fs::is_symlink(fs::symlink_status(next, error))) {
                reached = next;
                continue;
            }
            const fs::path target = fs::read_symlink(next, error);
            if (error)
                return {};
            reached = (target.is_absolute() ? target : reached / target).lexically_normal();
            followed = true;
            ++links;
        }
        if (!followed)
            return rest;
        rest = (reached / remaining).lexically_normal();
    }
    return {};
}

} // namespace

QString FileIdentity::key(const QString &path) {
    if (path.isEmpty())
        return QString();
    // Made absolute first: weakly_canonical leaves a relative path whose first folder is missing
    // relative.
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // weakly_canonical keeps a link whose target is missing as it is written; the file such a path
    // reaches is the one the link would create.
    const std::filesystem::path followed = followLinks(nativePath(absolute));
    std::error_code error;
    const std::filesystem::path resolved =
        std::filesystem::weakly_canonical(followed.empty() ? nativePath(absolute) : followed, error);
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
