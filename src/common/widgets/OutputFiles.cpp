#include "common/widgets/OutputFiles.h"

#include "common/state/ErrorTrap.h"
#include "common/storage/DatabaseFiles.h"
#include "common/text/FileIdentity.h"
#include "common/text/ProgramFolder.h"
#include "common/widgets/Prompt.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace {

QList<std::function<QStringList()>> &heldFileSources() {
    static QList<std::function<QStringList()>> sources;
    return sources;
}

std::filesystem::path nativePath(const QString &path) { return QFile::encodeName(path).toStdString(); }

// The files a run leaves in the program folder, the solver program and the workbench itself. The
// program writes and deletes them under these names whatever the letter case the user typed.
const char *const programFolderNames[] = {"SOLTMP.txt", "SolverFilePath.txt", "ErrorMsg.txt", "QUORVEL_SOLVER_5",
                                          "quorvel"};

bool isUnder(const QString &key, const QString &folderKey) {
    return key.compare(folderKey, Qt::CaseInsensitive) == 0 ||
           key.startsWith(folderKey + QLatin1Char('/'), Qt::CaseInsensitive);
}

// A file with more than one name may be one of the program's files under a name of its own
// anywhere: it is looked for among them by its identity on disk.
bool hardLinkUnder(const QString &path, const QString &folder) {
    std::error_code error;
    const std::filesystem::path file = nativePath(path);
    if (!std::filesystem::is_regular_file(file, error) || std::filesystem::hard_link_count(file, error) < 2 || error)
        return false;
    QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (files.hasNext())
        if (std::filesystem::equivalent(file, nativePath(files.next()), error) && !error)
            return true;
    return false;
}

bool isProgramFile(const QString &path) {
    const QString folder = ProgramFolder::path();
    const QString assist = folder + QStringLiteral("/AssistFiles");
    // Templates, settings, help pages, icons and scratch files: everything under AssistFiles is
    // the program's.
    if (isUnder(FileIdentity::key(path), FileIdentity::key(assist)) || hardLinkUnder(path, assist))
        return true;
    for (const char *name : programFolderNames)
        if (FileIdentity::same(path, folder + QLatin1Char('/') + QLatin1String(name), Qt::CaseInsensitive))
            return true;
    return QCoreApplication::instance() && FileIdentity::same(path, QCoreApplication::applicationFilePath());
}

QString cannotWrite(const QString &path, const QString &reason) {
    return QStringLiteral("The file '%1' cannot be written: %2.").arg(path, reason);
}

QString systemReason(int code) { return QString::fromStdString(std::generic_category().message(code)); }

} // namespace

namespace OutputFiles {

void addFilesInUse(std::function<QStringList()> source) { heldFileSources().append(std::move(source)); }

QString ownFileRefusal(const QString &path) {
    const QString inUse = DatabaseFiles::inUseRefusal(path);
    if (!inUse.isEmpty())
        return inUse;
    for (const auto &source : heldFileSources())
        for (const QString &held : source())
            if (!held.isEmpty() && FileIdentity::same(path, held))
                return "The file '" + path + "' is open in a QUORVEL window. Please enter another file path.";
    if (isProgramFile(path))
        return "The file '" + path + "' is an internal QUORVEL file. Please enter another file path.";
    return QString();
}

QString fileRefusal(const QString &path) {
    // No name at all is the callers' to say.
    if (path.trimmed().isEmpty())
        return QString();
    const QString own = ownFileRefusal(path);
    return own.isEmpty() ? notRegularRefusal(path) : own;
}

QString refusal(const QString &path) {
    const QString file = fileRefusal(path);
    return file.isEmpty() && !path.trimmed().isEmpty() ? writeProblem(path) : file;
}

void showRefusal(const QString &text) { Prompt::msgBox(text, Prompt::OKOnly, Prompt::Exclamation, Prompt::Title); }

// Shows a refusal when there is one; true when it did.
static bool shownRefusal(const QString &text) {
    if (text.isEmpty())
        return false;
    showRefusal(text);
    return true;
}

bool refused(const QString &path) { return shownRefusal(refusal(path)); }

bool refusedFile(const QString &path) { return shownRefusal(fileRefusal(path)); }

bool replaceAgreed(const QString &path) {
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        return true;
    return Prompt::msgBox("The file already exists.\r\n\r\n" + path + "\r\n\r\nDo you want to overwrite it?",
                          Prompt::YesNo, Prompt::Question, Prompt::Title) == Prompt::Yes;
}

QString notRegularRefusal(const QString &path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(nativePath(path), error);
    // A pipe would hold the program at its first open; a device or a socket takes no file.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
        !std::filesystem::is_directory(status))
        return cannotWrite(path, QStringLiteral("it is not a regular file"));
    return QString();
}

bool mayWrite(const QString &path) { return !refused(path) && replaceAgreed(path); }

QString writeProblem(const QString &path) {
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("'%1' is a folder, not a file.").arg(path);
    if (!info.absoluteDir().exists())
        return QStringLiteral("The folder '%1' does not exist.")
            .arg(QDir::toNativeSeparators(info.absoluteDir().path()));
    // The file a link reaches is the one replaced, in its own folder.
    const QFileInfo target(FileIdentity::key(path));
    const QDir folder = target.absoluteDir();
    const QString notRegular = notRegularRefusal(path);
    if (!notRegular.isEmpty())
        return notRegular;
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(nativePath(path), error);
    if (std::filesystem::exists(status)) {
        using std::filesystem::perms;
        const bool writeBit =
            (status.permissions() & (perms::owner_write | perms::group_write | perms::others_write)) != perms::none;
        if (!writeBit || !target.isWritable())
            return cannotWrite(path, systemReason(EACCES));
    }
    // The new content is made beside the old file first; the probe goes with the object.
    QTemporaryFile probe(folder.filePath(target.fileName() + QStringLiteral(".XXXXXX")));
    if (!probe.open())
        return cannotWrite(path, probe.errorString());
    return QString();
}

QString replaceWhole(const QString &path, const QByteArray &bytes) {
    QSaveFile file(FileIdentity::key(path));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    return QString();
}

void writeWhole(const QString &path, const QByteArray &bytes) {
    const QString problem = writeProblem(path);
    if (!problem.isEmpty())
        throw QuorvelError(problem);
    const QString reason = replaceWhole(path, bytes);
    if (!reason.isEmpty())
        throw QuorvelError(cannotWrite(path, reason));
}

void writeThrough(const QString &path, const std::function<void(const QString &newFile)> &write) {
    const QString problem = writeProblem(path);
    if (!problem.isEmpty())
        throw QuorvelError(problem);
    const QString target = FileIdentity::key(path);
    const QFileInfo targetInfo(target);
    QTemporaryFile file(targetInfo.absoluteDir().filePath(targetInfo.fileName() + QStringLiteral(".XXXXXX")));
    if (!file.open())
        throw QuorvelError(cannotWrite(path, file.errorString()));
    file.close();
    write(file.fileName());
    // The new file takes the old one's permissions, or those of a file made anew.
    file.setPermissions(targetInfo.exists() ? targetInfo.permissions()
                                            : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                  QFile::ReadOther);
    std::error_code error;
    std::filesystem::rename(nativePath(file.fileName()), nativePath(target), error);
    if (error)
        throw QuorvelError(cannotWrite(path, QString::fromStdString(error.message())));
    file.setAutoRemove(false);
}

} // namespace OutputFiles
