#include "common/widgets/OutputFiles.h"

#include "common/state/ErrorTrap.h"
#include "common/storage/DatabaseFiles.h"
#include "common/text/CheckedWrite.h"
#include "common/text/FileIdentity.h"
#include "common/text/ProgramFolder.h"
#include "common/widgets/Prompt.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <cerrno>
#include <filesystem>

namespace {

QList<std::function<QStringList()>> &heldFileSources() {
    static QList<std::function<QStringList()>> sources;
    return sources;
}

std::filesystem::path nativePath(const QString &path) { return QFile::encodeName(path).toStdString(); }

// The files a run leaves in the program folder, the solver program and the workbench itself. The
// program writes and deletes them under these names whatever the letter case the user typed.
const char *const programFolderNames[] = {"SOLTMP.txt",       "SolverFilePath.txt", "ErrorMsg.txt",
                                          "QUORVEL_SOLVER_5", "SolverRuns.txt",     "quorvel"};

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


// The copies kept of cut-off writes that the user chose to leave (No) where that answer could not
// be recorded beside the copy: not offered again while the program runs.
struct LeftCopy {
    QString copyPath;
    QDateTime made;
    bool operator==(const LeftCopy &) const = default;
};

QList<LeftCopy> &leftCopies() {
    static QList<LeftCopy> copies;
    return copies;
}

LeftCopy leftCopyOf(const CheckedWrite::KeptCopy &copy) { return {copy.copyPath, copy.made}; }

QString dateText(const QDateTime &time) {
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// What became of the file at path after its last save was cut off, with the dates.
QString changeText(const QString &path, const CheckedWrite::KeptCopy &copy) {
    const QDateTime began = copy.saveBegan.isValid() ? copy.saveBegan : copy.made;
    const QString cut = QStringLiteral("The last save of '%1' was cut off on %2").arg(path, dateText(began));
    switch (copy.state) {
    case CheckedWrite::KeptCopy::State::AnotherFile:
        return cut + QStringLiteral(", and another file has been put at its name since, last changed on %1.")
                         .arg(dateText(copy.modified));
    case CheckedWrite::KeptCopy::State::WrittenLater:
        return cut + QStringLiteral(", and the file has been written again since, last on %1.")
                         .arg(dateText(copy.modified));
    default:
        return cut + QStringLiteral(", and the file has been moved away or deleted since.");
    }
}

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

QString offerKeptCopy(const QString &path) {
    if (path.trimmed().isEmpty())
        return QString();
    const CheckedWrite::KeptCopy copy = CheckedWrite::keptCopyOf(path);
    // A save still running (another copy of the program writing the file) was not cut off: its copy
    // is its own until it ends.
    if (copy.isNull() || copy.running)
        return QString();
    // The file holds what the save wrote, or what it had before: nothing was cut off.
    if (copy.state == CheckedWrite::KeptCopy::State::Whole) {
        CheckedWrite::dropKeptCopy(path);
        return QString();
    }
    if (copy.left || leftCopies().contains(leftCopyOf(copy)))
        return QString();
    const QString no = QStringLiteral("\r\n\r\nNo keeps the file as it is and does not ask again; the copy stays "
                                      "until the file is saved.");
    QString question;
    int buttons = Prompt::YesNo;
    if (copy.changed()) {
        // The file is newer than the cut save: putting the copy back would lose what was written
        // since, so No is the button Enter presses.
        question = changeText(path, copy) +
                   QStringLiteral(" The content it had before that save is kept in '%1'.\r\n\r\nDo you want to "
                                  "put that earlier content back in place of the file as it is now?")
                       .arg(copy.copyPath) +
                   no;
        buttons |= Prompt::DefaultButton2;
    } else {
        question = QStringLiteral("The last save of '%1' was cut off. Its earlier content is kept in "
                                  "'%2'.\r\n\r\nDo you want to put the earlier content back?")
                       .arg(path, copy.copyPath) +
                   no;
    }
    if (Prompt::msgBox(question, buttons, Prompt::Question, Prompt::Title) != Prompt::Yes) {
        if (!CheckedWrite::leaveKeptCopy(path).isEmpty())
            leftCopies().append(leftCopyOf(copy));
        return QString();
    }
    const QString reason = CheckedWrite::restoreKeptCopy(path);
    if (reason.isEmpty())
        return QString();
    return QStringLiteral("the earlier content kept in '%1' cannot be put back: %2")
        .arg(copy.copyPath, reason);
}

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
    const QString notRegular = notRegularRefusal(path);
    if (!notRegular.isEmpty())
        return notRegular;
    // The checked write's own refusal (a file without a write bit is read-only even to root; a new
    // file needs a folder that takes one), judged by the file a link reaches, in its own folder.
    if (const QString reason = CheckedWrite::refusal(path); !reason.isEmpty())
        return cannotWrite(path, reason);
    return QString();
}

QString replaceWhole(const QString &path, const QByteArray &bytes) { return CheckedWrite::replace(path, bytes); }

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
    const QString reason = CheckedWrite::replaceThrough(path, [&write](const QString &newFile) {
        write(newFile);
        return QString();
    });
    if (!reason.isEmpty())
        throw QuorvelError(cannotWrite(path, reason));
}

bool changedAgreed(const QString &path, const CheckedWrite::Stamp &read) {
    const CheckedWrite::Stamp now = CheckedWrite::stampOf(path);
    if (!now.exists || now == read)
        return true;
    return Prompt::msgBox("The file '" + path + "' has been changed since it was opened.\n\nDo you want to replace it?",
                          Prompt::YesNo, Prompt::Question, Prompt::Title) == Prompt::Yes;
}

} // namespace OutputFiles
