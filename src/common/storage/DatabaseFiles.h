#pragma once
// The files that lie beside a database of the program, THERMO and reaction databases alike:
// its saved copy ("~" + file name, same folder), which holds the state of the last save while a
// window edits the database in place, and the temporary files of a whole-file copy
// ("<file name>.XXXXXX.tmp", six letters or digits), which are renamed over their target once
// complete. A run that ends without closing its window (a kill, a power cut) leaves the saved copy
// behind, and possibly a temporary file with its SQLite journal; the open of the database deals
// with both (prepareOpen).

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>
#include <QVariantList>
#include <functional>

class Connection;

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

// Copies source over target through a TemporaryCopy; beforeRename runs once the copy is complete
// in its temporary file (a failure there leaves target untouched). Raises QuorvelError.
void copyWholeFile(const QString &source, const QString &target,
                   const std::function<void()> &beforeRename = {});

// The path of a file in the AssistFiles folder of the program folder.
QString assistFilePath(const QString &name);

// The saved-copy refresh of a database window, with the hourglass: refresh() copies the database
// over its saved copy. A failure is shown in the common warning box under code, with " The
// changes are not saved." added when the refresh belongs to a Save (saving); the previous saved
// copy then stays. Returns whether the copy was refreshed.
bool refreshSavedCopyReported(const char *code, bool saving, const std::function<void()> &refresh);

// The name of the program's template ("EmptyThermo.mdb", "EmptyReac.mdb") that path reaches, or
// an empty text. Only the templates in AssistFiles count: a file of the same name elsewhere is an
// ordinary database.
QString programTemplateNameOf(const QString &path);

// A whole table held in memory: its field names, its rows (values by field position) and the
// rowid of each row, same index.
struct TableRows {
    QStringList fields;
    QList<QVariantList> rows;
    QList<qint64> rowids;
};
// Every row of the query, which reads table alone, with its rowid; raises QuorvelError when the
// database has no such table.
TableRows readTable(Connection &db, const QString &table, const QString &jetSql);
// Empties the table and adds the rows back, each under its own rowid, values by field position; the
// caller holds the transaction. The fields must be those of the target, in its order, so no value
// lands in another column; otherwise QuorvelError says the table "does not have the columns of " +
// kind + ".".
void writeTable(Connection &db, const QString &table, const TableRows &source, const QString &kind);

// One table of rewriteTables, and what runs once its rows are written, before the commit (tests
// make a step fail there).
struct TableRewrite {
    QString table;
    std::function<void()> written = {};
};
// The copy-back and the rebuild of a database: rewrites the tables of the database at path in
// place, all of them in one transaction, from the rows of the database at rowsFrom: its saved
// copy, or path itself (its own rows); every row keeps its rowid. The file is
// never replaced, so a connection held open on it elsewhere goes on writing into it, and its
// bookmarks still find the rows that the source holds under them. When columnsFrom is given (the
// template), the rows must also have the columns of its tables, with the message of writeTable.
// Raises QuorvelError; the database is then as it was, and rowsFrom is only read.
void rewriteTables(const QString &path, const QString &rowsFrom, const QString &columnsFrom,
                   const QList<TableRewrite> &tables, const QString &kind);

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

// What the close of a database window did, after its save question: discardChanges (the answer
// No) copies the saved copy back first; then the rebuild from the template; the saved copy is
// deleted only when every step succeeded. A failure is handed back and the close goes on.
struct CloseResult {
    QString copyBackError; // empty when the copy-back succeeded or was not asked for
    QString rebuildError;
    bool savedCopyDeleted = false;
    bool succeeded() const { return copyBackError.isEmpty() && rebuildError.isEmpty(); }
    // Shows each failure in the common warning box under its code.
    void reportFailures(const char *copyBackCode, const char *rebuildCode) const;
};
// savedCopy empty: the database has none to delete.
CloseResult closeDatabase(bool discardChanges, const std::function<void()> &copyBack,
                          const std::function<void()> &rebuild, const QString &savedCopy);

// "Save as" of a database window: the Save dialog (overwrite question, "DataBases (*.mdb)|*.mdb")
// until the user cancels or a name passes. A name that extensionMessage answers with a text shows
// it with OK and Cancel (OK shows the dialog again); one that refusal answers with a text shows it
// and ends; otherwise saveAs writes the copy under the hourglass. True when the copy was written.
// A failure of saveAs (QuorvelError) is the caller's to report; the pointer is then still busy.
bool saveAsThroughDialog(const std::function<QString(const QString &target)> &extensionMessage,
                         const std::function<QString(const QString &target)> &refusal,
                         const std::function<void(const QString &target)> &saveAs, const QString &ownPath);
// The same for a database kind (ThermoDatabase, ReactionDatabase) through its own messages.
template <class Database> bool saveAsThroughDialog(const Database &db) {
    return saveAsThroughDialog(
        &Database::saveAsExtensionMessage, [&db](const QString &target) { return db.saveAsRefusal(target); },
        [&db](const QString &target) { db.saveAs(target); }, db.path());
}

} // namespace DatabaseFiles
