#include "common/widgets/OutputFiles.h"

#include "common/state/ErrorTrap.h"
#include "common/storage/DatabaseFiles.h"
#include "common/text/FileIdentity.h"
#include "common/text/ProgramFolder.h"
#include "common/widgets/Prompt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>
#include <QTemporaryFile>

namespace {

QList<std::function<QStringList()>> &heldFileSources() {
    static QList<std::function<QStringList()>> sources;
    return sources;
}

// The files a run leaves in the program folder, and the solver program itself. The program
// writes and deletes them under these names whatever the letter case the user typed.
const char *const runFileNames[] = {"SOLTMP.txt", "SolverFilePath.txt", "ErrorMsg.txt", "QUORVEL_SOLVER_5"};

bool isProgramFile(const QString &path) {
    const QString folder = ProgramFolder::path();
    // Templates, settings and scratch files: everything in AssistFiles is the program's.
    if (FileIdentity::same(QFileInfo(path).absolutePath(), folder + QStringLiteral("/AssistFiles"),
                           Qt::CaseInsensitive))
        return true;
    for (const char *name : runFileNames)
        if (FileIdentity::same(path, folder + QLatin1Char('/') + QLatin1String(name), Qt::CaseInsensitive))
            return true;
    return false;
}

QString cannotWrite(const QString &path, const QString &reason) {
    return QStringLiteral("The file '%1' cannot be written: %2.").arg(path, reason);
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

bool refused(const QString &path) {
    const QString refusal = ownFileRefusal(path);
    if (refusal.isEmpty())
        return false;
    Prompt::msgBox(refusal, Prompt::OKOnly, Prompt::Exclamation, Prompt::Title);
    return true;
}

bool replaceAgreed(const QString &path) {
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        return true;
    return Prompt::msgBox("The file already exists.\r\n\r\n" + path + "\r\n\r\nDo you want to overwrite it?",
                          Prompt::YesNo, Prompt::Question, Prompt::Title) == Prompt::Yes;
}

QString writeProblem(const QString &path) {
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("'%1' is a folder, not a file.").arg(path);
    const QDir folder = info.absoluteDir();
    if (!folder.exists())
        return QStringLiteral("The folder '%1' does not exist.").arg(QDir::toNativeSeparators(folder.path()));
    if (info.exists()) {
        // Opened for appending and closed unwritten: the file stays as it was.
        QFile file(path);
        if (!file.open(QIODevice::Append | QIODevice::ExistingOnly))
            return cannotWrite(path, file.errorString());
    }
    // The new content is made beside the old file first; the probe goes with the object.
    QTemporaryFile probe(folder.filePath(info.fileName() + QStringLiteral(".XXXXXX")));
    if (!probe.open())
        return cannotWrite(path, probe.errorString());
    return QString();
}

void writeWhole(const QString &path, const QByteArray &bytes) {
    const QString problem = writeProblem(path);
    if (!problem.isEmpty())
        throw QuorvelError(problem);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw QuorvelError(cannotWrite(path, file.errorString()));
}

} // namespace OutputFiles
