#include "common/text/FileIdentity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

namespace {

std::filesystem::path nativePath(const QString &path) { return QFile::encodeName(path).toStdString(); }

} // namespace

QString FileIdentity::key(const QString &path) {
    if (path.isEmpty())
        return QString();
    // Made absolute first: weakly_canonical leaves a relative path whose first folder is missing
    // relative.
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(nativePath(absolute), error);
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
