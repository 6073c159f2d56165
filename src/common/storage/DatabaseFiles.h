#pragma once
// The files that lie beside a database of the program, THERMO and reaction databases alike:
// its saved copy ("~" + file name, same folder), which holds the state of the last save while a
// window edits the database in place, and the new files of a whole-file copy (those of the
// checked write, ".<file name>.XXXXXX.quorvel-new"), which are renamed over their target once
// complete. A run that ends without closing its window (a kill, a power cut) leaves the saved copy
// behind, and possibly a new file; the open of the database deals with both (prepareOpen), and the
// next copy over the same file removes that file's leftovers. The "<file name>.XXXXXX.tmp" copies
// that earlier builds left are not removed: nothing tells them from a user's file of that form.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>

class Connection;

namespace CheckedWrite {
class NewFile;
}

namespace DatabaseFiles {

// "~" + file name in the folder of path.
QString savedCopyPathOf(const QString &path);

// A kind of database of the program, as the check of a whole file knows it: its name in messages
// ("THERMO", "reaction") and the table every database of the kind holds.
struct DatabaseKind {
    QString name;
    QString table;
};
const DatabaseKind &thermoKind();
const DatabaseKind &reactionKind();

// Why the file at path is not a whole database of kind ("it is empty", "it is not a database",
// "it is damaged", "it has no table 'Trm'"), or an empty text: a whole one starts with the SQLite
// header, passes SQLite's integrity check and holds the table of its kind. The file is only read.
QString wholeDatabaseProblem(const QString &path, const DatabaseKind &kind);

// A copy of a whole file made in the checked write's new file for target (CheckedWrite::NewFile);
// commit() puts it in place in one step, synced, with the owner, group and mode of the file target
// reaches (a link stays a link), or the umask's mode for a file made anew. Until then, and when
// anything fails, the target is untouched, and the new file goes with the object. With a kind, the copy must be
// a whole database of that kind before it may replace anything: a source met empty, half written
// or damaged is refused, naming source, target and the fault. Raises QuorvelError.
class TemporaryCopy {
public:
    TemporaryCopy(const QString &source, const QString &target, const DatabaseKind *kind = nullptr);
    ~TemporaryCopy();
    TemporaryCopy(const TemporaryCopy &) = delete;
    TemporaryCopy &operator=(const TemporaryCopy &) = delete;

    QString path() const;
    QString targetPath() const { return target; }
    void commit();

private:
    QString target;
    std::unique_ptr<CheckedWrite::NewFile> file;
};

// Copies source over target through a TemporaryCopy (checked as a whole database of kind when
// one is given); beforeRename runs once the copy is complete in its temporary file (a failure
// there leaves target untouched). Raises QuorvelError.
void copyWholeFile(const QString &source, const QString &target,
                   const std::function<void()> &beforeRename = {}, const DatabaseKind *kind = nullptr);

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

// A database file that a window has open, and its kind.
struct OpenDatabase {
    QString path;
    const DatabaseKind *kind = nullptr;
};
// Each window class that works on database files adds once the list of the files its windows
// have open; openDatabases() gathers them all.
void addOpenDatabases(std::function<QList<OpenDatabase>()> source);
QList<OpenDatabase> openDatabases();

// Why target may not be replaced by any command, or an empty text: it is a template of the
// program, the current THERMO database or its saved copy, or a database that a window has open or
// the saved copy of one. The texts are those of the Save as refusals.
QString inUseRefusal(const QString &target);
// Why a command that creates or replaces a database file (New, Save as) may not write target, or
// an empty text: inUseRefusal, or target has the name of a saved copy ("~" before the name). Every
// such command asks this before it asks anything else.
QString replaceRefusal(const QString &target);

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

// Removes the new files a write killed before its rename left beside path: those of the database
// and those of its saved copy, named as the checked write names them
// (".<file name>.XXXXXX.quorvel-new"). Nothing else is touched: not a file of another name (the
// "<file name>.XXXXXX.tmp" of earlier builds included, which a user's file may resemble), and no
// SQLite journal ("-journal", "-wal", "-shm"), which SQLite itself plays back or removes. Returns
// the paths removed.
QStringList removeStaleTemporaryFiles(const QString &path);

// The question asked when the database at path is opened with a saved copy beside it.
QString leftSavedCopyQuestion(const QString &path);

// The refusal of a saved copy that is not a whole database of kind (problem as
// wholeDatabaseProblem gives it) as the source of the database at path: it names the saved copy
// and says that the database stays as it is.
QString savedCopyNotWholeMessage(const QString &path, const DatabaseKind &kind, const QString &problem);
// Raises QuorvelError with savedCopyNotWholeMessage when the saved copy of the database at path is
// not a whole database of kind ("Could not find file ..." when there is none).
void requireWholeSavedCopy(const QString &path, const DatabaseKind &kind);

// Replaces the database at path by its saved copy, whole, once the saved copy proved a whole
// database of kind; the saved copy stays. Raises QuorvelError; the database is then as it was.
void restoreFromSavedCopy(const QString &path, const DatabaseKind &kind);

enum class SavedCopy { None, Restored, Kept };

// Run by the open of a database before anything reads or copies it: removes the stale temporary
// files, then, when a saved copy lies beside the database, offers back the earlier content of a
// refresh of the saved copy that was cut off (InputFiles::keptCopyRefusal), asks whether to restore
// the database from the saved copy (Yes) or to keep the database as it is (No), and restores on
// Yes. A saved copy that is not a whole database of kind is not offered: the open says so
// (savedCopyNotWholeMessage) and keeps the database (Kept). Raises QuorvelError when the restore
// fails or the earlier content of the saved copy could not be put back; the database and its
// saved copy are then as they were.
SavedCopy prepareOpen(const QString &path, const DatabaseKind &kind);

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

// "Save as" of a database window: the Save dialog ("Databases (*.mdb)|*.mdb") until the user
// cancels or a name passes. A name that extensionMessage answers with a text shows it with OK and
// Cancel (OK shows the dialog again); one that refusal, or else the rule of every named file
// (OutputFiles::refusal), answers with a text shows it and ends; an
// existing file is then overwritten only on Yes to "The file already exists. ... Do you want to
// overwrite it?" (No shows the dialog again), so that no refused file is ever offered for
// overwriting; then saveAs writes the copy under the hourglass. True when the copy was written.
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
