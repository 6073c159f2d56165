#pragma once
// The files that lie beside a database of the program, THERMO and reaction databases alike:
// its saved copy ("~" + file name, same folder), which holds the state of the last save while a
// window edits the database in place, and the temporary files of a whole-file copy
// ("<file name>.XXXXXX.tmp", six letters or digits), which are renamed over their target once
// complete. A run that ends without closing its window (a kill, a power cut) leaves the saved copy
// behind, and possibly a temporary file with its SQLite journal; the open of the database deals
// with both (prepareOpen).

#include <QString>
#include <QStringList>
#include <QTemporaryFile>

namespace DatabaseFiles {

// "~" + file name in the folder of path.
QString savedCopyPathOf(const QString &path);

// A copy of a whole file made in a temporary file beside its target; commit() renames it over
// the target in one step, with the target's permissions. Until then, and when anything fails, the
// target is untouched, and the temporary file goes with the object. Raises QuorvelError.
class TemporaryCopy {
public:
    TemporaryCopy(const QString &source, const QString &target);
    TemporaryCopy(const TemporaryCopy &) = delete;
    TemporaryCopy &operator=(const TemporaryCopy &) = delete;

    QString path() const { return file.fileName(); }
    QString targetPath() const { return target; }
    void commit();

private:
    QString target;
    QTemporaryFile file;
    QFileDevice::Permissions permissions;
};

// Removes the temporary files a killed run left beside path: those of the database and those of
// its saved copy, with their SQLite journals ("-journal", "-wal", "-shm"). Nothing else is
// touched, not even the database's own journal. Returns the paths removed.
QStringList removeStaleTemporaryFiles(const QString &path);

// The question asked when the database at path is opened with a saved copy beside it.
QString leftSavedCopyQuestion(const QString &path);

// Replaces the database at path by its saved copy, whole; the saved copy stays. Raises
// QuorvelError; the database is then as it was.
void restoreFromSavedCopy(const QString &path);

enum class SavedCopy { None, Restored, Kept };

// Run by the open of a database before anything reads or copies it: removes the stale temporary
// files, then, when a saved copy lies beside the database, asks whether to restore the database
// from it (Yes) or to keep the database as it is (No), and restores on Yes. Raises QuorvelError
// when the restore fails.
SavedCopy prepareOpen(const QString &path);

} // namespace DatabaseFiles
