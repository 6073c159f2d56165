/*
 * Checks made before a file is opened for reading. notRegularRefusal reads the entry's status
 * without opening it, following links. refused shows that text through OutputFiles::showRefusal.
 * keptCopyRefusal puts OutputFiles::offerKeptCopy's reason into an open-failure sentence, so every
 * caller words it the same way.
 */
#include "common/widgets/InputFiles.h"

#include "common/widgets/OutputFiles.h"

#include <QFile>
#include <filesystem>
#include <system_error>

namespace InputFiles {

QString notRegularRefusal(const QString &path) {
    if (path.trimmed().isEmpty())
        return QString();
    std::error_code error;
    const std::filesystem::file_status status =
        std::filesystem::status(QFile::encodeName(path).toStdString(), error);
    // A status that cannot be read counts as nothing there, so a missing or unreadable path goes
    // back to the caller to report.
    if (!std::filesystem::exists(status) || std::filesystem::is_regular_file(status))
        return QString();
    if (std::filesystem::is_directory(status))
        return QStringLiteral("'%1' is a folder, not a file.").arg(path);
    // Pipes, devices and sockets all end here.
    return QStringLiteral("The file '%1' cannot be opened: it is not a regular file.").arg(path);
}

bool refused(const QString &path) {
    const QString text = notRegularRefusal(path);
    if (text.isEmpty())
        return false;
    OutputFiles::showRefusal(text);
    return true;
}

QString keptCopyRefusal(const QString &path) {
    const QString reason = OutputFiles::offerKeptCopy(path);
    if (reason.isEmpty())
        return QString();
    // For example, the path data.txt with the reason "no room" gives "File 'data.txt' cannot be
    // opened: no room."
    return QStringLiteral("File '%1' cannot be opened: %2.").arg(path, reason);
}

} // namespace InputFiles
