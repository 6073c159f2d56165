// The reaction database files on disk: the test that a file is a reaction database, the open with
// its saved copy and what a killed run left beside it, Save and Save as, the copy-back from the
// saved copy, the close with its rebuild from the template, failures at every step, renumbering.

#include "reactions/ReactionDatabase.h"
#include "thermo/ThermoDatabase.h"
#include "common/storage/Connection.h"
#include "common/storage/DatabaseFiles.h"
#include "common/state/ErrorTrap.h"
#include "common/widgets/Prompt.h"
#include "common/storage/Recordset.h"
#include "common/storage/Tables.h"
#include "support/TableRows.h"
#include "support/TempProgram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <gtest/gtest.h>

namespace {

using Step = ReactionDatabase::Step;

// Clears the failure hook whatever a test does.
struct HookGuard {
    ~HookGuard() { ReactionDatabase::setStepHook({}); }
};

void failAt(Step failing) {
    ReactionDatabase::setStepHook([failing](Step step) {
        if (step == failing)
            throw QuorvelError(QStringLiteral("injected failure"));
    });
}

QList<QVariantList> reactionRows(const QString &path) {
    return rowsOf(path, "SELECT * FROM [Reactions] ORDER BY Num;");
}

// The rows as text, field by field, Null apart from "".
QStringList asText(const QList<QVariantList> &rows) {
    QStringList text;
    for (const QVariantList &row : rows) {
        QStringList fields;
        for (const QVariant &value : row)
            fields.append(value.isNull() ? QStringLiteral("<null>") : value.toString());
        text.append(fields.join('|'));
    }
    return text;
}

QStringList folderFiles(const QString &folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }

int column(const char *name) { return int(Tables::ReactionsColumns.indexOf(QString::fromLatin1(name))); }

// One row as the window stores it: every column given, some left Null.
QVariantList reactionRow(int num, const QString &reaction, double a) {
    QVariantList row(Tables::ReactionsColumns.size());
    row[column("Num")] = num;
    row[column("Enabled")] = true;
    row[column("Reaction")] = reaction;
    row[column("Composition")] = "H:2 O:1";
    row[column("R1")] = "H2";
    row[column("R2")] = "O";
    row[column("P1")] = "OH";
    row[column("P2")] = "H";
    row[column("A")] = a;
    row[column("n")] = 2.67;
    row[column("E")] = 6290.0;
    row[column("Type")] = "Rev";
    row[column("Tmp")] = 1;
    row[column("Info")] = 0;
    row[column("Reference")] = "GRI-Mech 3.0";
    row[column("Comment")] = QString::fromUtf8("réf. ü");
    return row;
}

void addRows(const QString &path, const QList<QVariantList> &rows) {
    Connection db(path);
    Recordset rs = db.query("SELECT * FROM [Reactions];");
    for (const QVariantList &row : rows)
        rs.addNew(row);
    rs.updateBatch();
}

// A reaction database copied from the template into QuickStart, with four reactions stored out of
// Num order.
QString mechanism(const TempProgram &program, const QString &name) {
    const QString path = program.file("QuickStart/" + name);
    EXPECT_TRUE(QFile::copy(program.assist("EmptyReac.mdb"), path));
    QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
    addRows(path, {reactionRow(3, "O+H2 <=> H+OH", 3.87e4), reactionRow(1, "O+HO2 <=> OH+O2", 2.0e13),
                   reactionRow(2, "H+O2 <=> O+OH", 2.65e16), reactionRow(7, "2O+M <=> O2+M", 1.2e17)});
    return path;
}

// Edits as the window makes them: a changed field, a deleted row, an added row.
void edit(const QString &path) {
    Connection db(path);
    db.execute("UPDATE [Reactions] SET A = ?, Comment = ? WHERE Num = ?", {9.9e9, "edited", 3});
    db.execute("DELETE * FROM [Reactions] WHERE Num = ?", {1});
    Recordset rs = db.query("SELECT * FROM [Reactions];");
    rs.addNew(reactionRow(8, "H+O2+M <=> HO2+M", 2.8e18));
    rs.updateBatch();
}

const QStringList quickStartWithSavedCopy = {"A.mdb", "THERMO_h2.mdb", "~A.mdb"};
const QStringList quickStartClosed = {"A.mdb", "THERMO_h2.mdb"};

} // namespace

TEST(ReactionDatabase, NamesOfTheSavedCopyAndTheTemplate) {
    EXPECT_EQ(ReactionDatabase("/data/sub dir/mech.mdb").savedCopyPath(), "/data/sub dir/~mech.mdb");
    EXPECT_EQ(ReactionDatabase("/data/sub dir/mech.mdb").fileName(), "mech.mdb");
    EXPECT_FALSE(ReactionDatabase("/data/mech.mdb").isTemplateName());
    EXPECT_TRUE(ReactionDatabase("/data/EMPTYREAC.MDB").isTemplateName());
    EXPECT_EQ(ReactionDatabase("/data/EmptyReac.mdb").savedCopyPath(), "");
    TempProgram program;
    EXPECT_EQ(ReactionDatabase::templatePath(), program.assist("EmptyReac.mdb"));
}

// A file that is not a reaction database of ours gets the warning and is never changed; nothing is
// made beside it and a "~" file lying there is neither asked about nor touched.
TEST(ReactionDatabase, FilesThatAreNotReactionDatabasesAreLeftAlone) {
    TempProgram program;
    const QString folder = program.file("QuickStart");
    const QString thermoCopy = folder + "/thermo.mdb";
    ASSERT_TRUE(QFile::copy(program.assist("EmptyThermo.mdb"), thermoCopy));
    const QString otherColumns = folder + "/columns.mdb";
    ASSERT_TRUE(QFile::copy(program.assist("EmptyReac.mdb"), otherColumns));
    QFile::setPermissions(otherColumns, QFile::permissions(otherColumns) | QFile::WriteOwner);
    {
        Connection db(otherColumns);
        db.execute("ALTER TABLE [Reactions] RENAME COLUMN Comment TO Remark");
    }
    const QString text = folder + "/text.mdb";
    TempProgram::writeAll(text, "Num;Reaction\r\n1;H+O2=OH+O\r\n");
    const QString empty = folder + "/empty.mdb";
    TempProgram::writeAll(empty, "");
    const QString jet = folder + "/jet.mdb";
    TempProgram::writeAll(jet,
                          QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(2000, '\0'));

    struct Case {
        QString path;
        QString problem;
    };
    const std::vector<Case> cases = {
        {thermoCopy, "The database '" + thermoCopy + "' has no table 'Reactions'."},
        {otherColumns,
         "The table 'Reactions' of '" + otherColumns + "' does not have the columns of a reaction database."},
        {text, "Unrecognized database format '" + text + "'."},
        {empty, "Unrecognized database format '" + empty + "'."},
        {jet, "Unrecognized database format '" + jet + "'."},
        {folder + "/missing.mdb", "Could not find file '" + folder + "/missing.mdb'."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const QString left = DatabaseFiles::savedCopyPathOf(c.path);
        if (QFileInfo::exists(c.path))
            TempProgram::writeAll(left, "left here");
        const QStringList filesBefore = folderFiles(folder);
        const QByteArray bytes = QFileInfo::exists(c.path) ? TempProgram::readAll(c.path) : QByteArray();
        Prompt::Script::reset();

        EXPECT_EQ(ReactionDatabase::fileProblem(c.path), c.problem);
        const ReactionDatabase::OpenResult result = ReactionDatabase(c.path).open();
        EXPECT_TRUE(result.failed);
        EXPECT_EQ(result.warning, "'" + c.path +
                                      "' The program cannot find the table 'Reactions'. Make sure you are "
                                      "opening a reaction database.");
        EXPECT_TRUE(Prompt::Script::shown().isEmpty());
        if (QFileInfo::exists(c.path)) {
            EXPECT_EQ(TempProgram::readAll(c.path), bytes);
        }
        EXPECT_EQ(folderFiles(folder), filesBefore);
        if (QFileInfo::exists(c.path)) {
            EXPECT_EQ(TempProgram::readAll(left), "left here");
        }
    }
    EXPECT_EQ(ReactionDatabase::fileProblem(mechanism(program, "A.mdb")), "");
}

// Open A makes ~A holding A; Save refreshes it; close without saving puts the rows of the last
// Save back and removes ~A; close after saving keeps the edits.
TEST(ReactionDatabase, OpenSaveAndClose) {
    for (const bool discard : {true, false}) {
        SCOPED_TRACE(discard);
        TempProgram program;
        const QString path = mechanism(program, "A.mdb");
        const ReactionDatabase db(path);
        Prompt::Script::reset();
        const ReactionDatabase::OpenResult opened = db.open();
        EXPECT_FALSE(opened.failed);
        EXPECT_EQ(opened.savedCopy, DatabaseFiles::SavedCopy::None);
        EXPECT_EQ(opened.savedCopyError, "");
        EXPECT_TRUE(Prompt::Script::shown().isEmpty());
        EXPECT_EQ(TempProgram::readAll(db.savedCopyPath()), TempProgram::readAll(path));
        EXPECT_EQ(folderFiles(program.file("QuickStart")), quickStartWithSavedCopy);

        edit(path);
        db.save();
        EXPECT_EQ(TempProgram::readAll(db.savedCopyPath()), TempProgram::readAll(path));
        const QStringList saved = asText(reactionRows(path));
        {
            Connection c(path);
            c.execute("DELETE * FROM [Reactions];");
        }
        ASSERT_TRUE(reactionRows(path).isEmpty());

        const ReactionDatabase::CloseResult closed = db.close(discard);
        EXPECT_TRUE(closed.succeeded())
            << closed.copyBackError.toStdString() << closed.rebuildError.toStdString();
        EXPECT_TRUE(closed.savedCopyDeleted);
        EXPECT_EQ(asText(reactionRows(path)), discard ? saved : QStringList());
        EXPECT_EQ(folderFiles(program.file("QuickStart")), quickStartClosed);
        EXPECT_EQ(ReactionDatabase::fileProblem(path), "");
    }
}

// The rebuild keeps every row, field by field, under its rowid, rewriting the table in place; the
// pages that deleted rows left free are used again rather than added to.
TEST(ReactionDatabase, RebuildKeepsEveryRowUnderItsRowid) {
    TempProgram program;
    const QString path = mechanism(program, "A.mdb");
    QList<QVariantList> filler;
    for (int i = 0; i < 3000; ++i)
        filler.append(reactionRow(100 + i, "FILL", 1.0));
    addRows(path, filler);
    {
        Connection c(path);
        c.execute("DELETE * FROM [Reactions] WHERE Reaction = ?", {"FILL"});
        c.execute("DELETE * FROM [Reactions] WHERE Num = ?", {2});
    }
    const QStringList rows = asText(reactionRows(path));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows.first().startsWith("1|-1|O+HO2 <=> OH+O2|")) << rows.first().toStdString();
    const QStringList stored = asText(rowsOf(path, "SELECT rowid, * FROM [Reactions] ORDER BY rowid;"));
    ASSERT_TRUE(stored.first().startsWith("1|3|")) << stored.first().toStdString();
    const qint64 size = QFileInfo(path).size();

    ReactionDatabase(path).rebuild();
    EXPECT_EQ(asText(reactionRows(path)), rows);
    EXPECT_EQ(asText(rowsOf(path, "SELECT rowid, * FROM [Reactions] ORDER BY rowid;")), stored);
    EXPECT_LE(QFileInfo(path).size(), size);
    EXPECT_EQ(folderFiles(program.file("QuickStart")), quickStartClosed);

    // Without rows.
    const QString empty = program.file("QuickStart/empty.mdb");
    ASSERT_TRUE(QFile::copy(program.assist("EmptyReac.mdb"), empty));
    QFile::setPermissions(empty, QFile::permissions(empty) | QFile::WriteOwner);
    addRows(empty, {reactionRow(1, "gone", 1.0)});
    {
        Connection c(empty);
        c.execute("DELETE * FROM [Reactions];");
    }
    ReactionDatabase(empty).rebuild();
    EXPECT_TRUE(reactionRows(empty).isEmpty());
}

// A connection held open on the database (the window's grid) across the copy-back or the rebuild
// still finds the rows of the last save under its bookmarks, and what it writes lands in the file.
TEST(ReactionDatabase, AHeldConnectionKeepsItsRowsAcrossCopyBackAndRebuild) {
    struct Case {
        const char *name;
        std::function<void(const ReactionDatabase &)> run;
        bool savedRowsBack; // the rows of the last save come back
    };
    const std::vector<Case> cases = {
        {"close without saving",
         [](const ReactionDatabase &db) {
             const ReactionDatabase::CloseResult closed = db.close(true);
             EXPECT_TRUE(closed.succeeded())
                 << closed.copyBackError.toStdString() << closed.rebuildError.toStdString();
         },
         true},
        {"replace with saved copy", [](const ReactionDatabase &db) { db.replaceWithSavedCopy(); }, true},
        {"rebuild", [](const ReactionDatabase &db) { db.rebuild(); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempProgram program;
        const QString path = mechanism(program, "A.mdb");
        const ReactionDatabase db(path);
        // A gap in the rowids before the save: rows written afresh would not get those of the save.
        Connection(path).execute("DELETE * FROM [Reactions] WHERE Num = ?", {2});
        db.open();
        const QString byRowid = "SELECT rowid, Num, Reaction FROM [Reactions] ORDER BY rowid;";
        const QStringList atSave = asText(rowsOf(path, byRowid));

        Connection held(path);
        Recordset grid = held.query("SELECT * FROM [Reactions] ORDER BY Num;");
        QMap<qint64, QString> reactionOf;
        for (int r = 0; r < grid.recordCount(); ++r) {
            // The edits delete the row numbered 1; only a copy-back brings it back.
            if (c.savedRowsBack || grid.valueAt(r, column("Num")).toInt() != 1)
                reactionOf.insert(grid.bookmarkAt(r), grid.valueAt(r, column("Reaction")).toString());
        }
        ASSERT_EQ(reactionOf.size(), c.savedRowsBack ? 3 : 2);
        edit(path);
        const QStringList edited = asText(rowsOf(path, byRowid));

        c.run(db);
        EXPECT_EQ(asText(rowsOf(path, byRowid)), c.savedRowsBack ? atSave : edited);
        grid.requery();
        for (auto it = reactionOf.cbegin(); it != reactionOf.cend(); ++it) {
            const int row = grid.rowOfBookmark(it.key());
            ASSERT_GE(row, 0) << it.key();
            EXPECT_EQ(grid.valueAt(row, column("Reaction")).toString(), it.value()) << it.key();
        }
        const qint64 written = reactionOf.lastKey();
        ASSERT_TRUE(grid.moveToBookmark(written));
        grid.setValue("Comment", "through the held connection");
        const Recordset fresh =
            Connection(path).query("SELECT Comment FROM [Reactions] WHERE rowid = ?;", {written});
        ASSERT_EQ(fresh.recordCount(), 1);
        EXPECT_EQ(fresh.valueAt(0, 0).toString(), "through the held connection");
    }
}

// A file named like the template, in any letter case and any folder, gets no saved copy, is not
// rebuilt, and its close deletes nothing.
TEST(ReactionDatabase, AFileNamedLikeTheTemplateIsNeverRebuilt) {
    TempProgram program;
    const QString path = mechanism(program, "EMPTYREAC.MDB");
    TempProgram::writeAll(program.file("QuickStart/~EMPTYREAC.MDB"), "not ours");
    const QByteArray bytes = TempProgram::readAll(path);
    const ReactionDatabase db(path);
    Prompt::Script::reset();
    const ReactionDatabase::OpenResult opened = db.open();
    EXPECT_FALSE(opened.failed);
    EXPECT_TRUE(Prompt::Script::shown().isEmpty());
    db.save();
    const ReactionDatabase::CloseResult closed = db.close(false);
    EXPECT_TRUE(closed.succeeded());
    EXPECT_FALSE(closed.savedCopyDeleted);
    EXPECT_EQ(TempProgram::readAll(path), bytes);
    EXPECT_EQ(TempProgram::readAll(program.file("QuickStart/~EMPTYREAC.MDB")), "not ours");
    EXPECT_EQ(folderFiles(program.file("QuickStart")),
              QStringList({"EMPTYREAC.MDB", "THERMO_h2.mdb", "~EMPTYREAC.MDB"}));
}

// A saved copy found at open is the last save of a run that ended without closing: Yes restores
// the database from it, No keeps the database; the stale temporary files go either way, and the
// saved copy is then made afresh from the database.
TEST(ReactionDatabase, OpenOffersBackTheSavedCopyOfAnEndedRun) {
    for (const int answer : {int(Prompt::Yes), int(Prompt::No)}) {
        SCOPED_TRACE(answer);
        TempProgram program;
        const QString path = mechanism(program, "A.mdb");
        const QString saved = program.file("QuickStart/~A.mdb");
        ReactionDatabase(path).refreshSavedCopy();
        const QStringList savedRows = asText(reactionRows(saved));
        edit(path);
        const QStringList editedRows = asText(reactionRows(path));
        const QStringList leftovers = {program.file("QuickStart/.A.mdb.k9J8h7.quorvel-new"),
                                       program.file("QuickStart/.~A.mdb.Ab12Cd.quorvel-new")};
        for (const QString &leftover : leftovers)
            TempProgram::writeAll(leftover, "left by the killed run");

        Prompt::Script::reset();
        Prompt::Script::answer(answer);
        const ReactionDatabase::OpenResult opened = ReactionDatabase(path).open();
        EXPECT_FALSE(opened.failed);
        EXPECT_EQ(opened.savedCopy, answer == Prompt::Yes ? DatabaseFiles::SavedCopy::Restored
                                                          : DatabaseFiles::SavedCopy::Kept);
        ASSERT_EQ(Prompt::Script::shown().size(), 1);
        EXPECT_EQ(Prompt::Script::shown().first().text, DatabaseFiles::leftSavedCopyQuestion(path));
        EXPECT_EQ(Prompt::Script::shown().first().buttons, Prompt::YesNo);
        EXPECT_EQ(asText(reactionRows(path)), answer == Prompt::Yes ? savedRows : editedRows);
        EXPECT_EQ(TempProgram::readAll(saved), TempProgram::readAll(path));
        EXPECT_EQ(folderFiles(program.file("QuickStart")), quickStartWithSavedCopy);
        for (const QString &leftover : leftovers)
            EXPECT_FALSE(QFileInfo::exists(leftover)) << leftover.toStdString();
    }
}

// The open removes beside the database only what the program knows it made: the new files of a
// write killed before its rename, of the database and of its saved copy. Every other file stays as
// it was: a user's file of the form earlier builds gave their copies ("A.mdb.backup.tmp"), those
// copies themselves, and SQLite's journals, which only SQLite may play back or remove.
TEST(ReactionDatabase, TheOpenRemovesOnlyWhatTheProgramMade) {
    struct Case {
        const char *name;
        bool goes;
    };
    const std::vector<Case> cases = {
        {".A.mdb.k9J8h7.quorvel-new", true},  {".~A.mdb.Ab12Cd.quorvel-new", true},
        {"A.mdb.backup.tmp", false},          {"A.mdb.200315.tmp", false},
        {"~A.mdb.q1W2e3.tmp", false},         {"A.mdb.aB3dE9.tmp-journal", false},
        {"A.mdb.Zz0000.tmp-wal", false},      {"A.mdb.Zz0000.tmp-shm", false},
        {"~A.mdb.q1W2e3.tmp-journal", false}, {".A.mdb.k9J8h7.quorvel-new.keep", false},
        {"A.mdb.k9J8h7.quorvel-new", false},  {".B.mdb.k9J8h7.quorvel-new", false},
        {".A.mdb.k9J8h.quorvel-new", false},  {"notes.txt", false},
    };
    TempProgram program;
    const QString folder = program.file("QuickStart");
    const QString path = mechanism(program, "A.mdb");
    const QStringList rows = asText(reactionRows(path));
    for (const Case &c : cases)
        TempProgram::writeAll(folder + "/" + c.name, QByteArray("kept: ") + c.name);

    Prompt::Script::reset();
    const ReactionDatabase::OpenResult opened = ReactionDatabase(path).open();
    EXPECT_FALSE(opened.failed);
    EXPECT_TRUE(Prompt::Script::shown().isEmpty());
    for (const Case &c : cases) {
        const QString file = folder + "/" + c.name;
        if (c.goes)
            EXPECT_FALSE(QFileInfo::exists(file)) << c.name;
        else
            EXPECT_EQ(TempProgram::readAll(file), QByteArray("kept: ") + c.name) << c.name;
    }
    EXPECT_EQ(asText(reactionRows(path)), rows);
    EXPECT_EQ(asText(reactionRows(program.file("QuickStart/~A.mdb"))), rows);
}

// An injected failure at each step leaves the database and its saved copy as they were, and a
// retry completes. A whole-file step leaves the database's bytes; a rolled-back transaction every
// page after the 100-byte file header, in which SQLite still counts the rollback, and so every row
// under its rowid.
TEST(ReactionDatabase, AFailedStepLeavesDatabaseAndSavedCopyIntact) {
    struct Case {
        const char *name;
        Step step;
        std::function<void(const ReactionDatabase &, const QString &target)> run;
        bool transaction = false;
    };
    const std::vector<Case> cases = {
        {"save", Step::FileCopyWritten, [](const ReactionDatabase &db, const QString &) { db.save(); }},
        {"save as", Step::FileCopyWritten,
         [](const ReactionDatabase &db, const QString &target) { db.saveAs(target); }},
        {"replace with saved copy", Step::CopyBackRowsWritten,
         [](const ReactionDatabase &db, const QString &) { db.replaceWithSavedCopy(); }, true},
        {"rebuild", Step::RebuildRowsWritten,
         [](const ReactionDatabase &db, const QString &) { db.rebuild(); }, true},
        {"renumber", Step::RenumberWritten,
         [](const ReactionDatabase &db, const QString &) { db.renumber(); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SCOPED_TRACE(int(c.step));
        HookGuard guard;
        TempProgram program;
        const QString path = mechanism(program, "A.mdb");
        const QString target = program.file("QuickStart/B.mdb");
        TempProgram::writeAll(target, "older file");
        const ReactionDatabase db(path);
        db.refreshSavedCopy();
        edit(path);
        const QByteArray bytes = TempProgram::readAll(path);
        const QStringList rows = asText(reactionRows(path));
        const QByteArray savedBytes = TempProgram::readAll(db.savedCopyPath());
        const QStringList files = folderFiles(program.file("QuickStart"));

        failAt(c.step);
        try {
            c.run(db, target);
            ADD_FAILURE() << "the step did not fail";
        } catch (const QuorvelError &e) {
            EXPECT_EQ(e.description(), "injected failure");
        }
        EXPECT_EQ(asText(reactionRows(path)), rows);
        if (c.transaction) {
            EXPECT_EQ(TempProgram::readAll(path).mid(100), bytes.mid(100));
        } else {
            EXPECT_EQ(TempProgram::readAll(path), bytes);
        }
        EXPECT_EQ(TempProgram::readAll(db.savedCopyPath()), savedBytes);
        EXPECT_EQ(TempProgram::readAll(target), "older file");
        EXPECT_EQ(folderFiles(program.file("QuickStart")), files);

        ReactionDatabase::setStepHook({});
        c.run(db, target);
        EXPECT_EQ(folderFiles(program.file("QuickStart")), files);
    }
}

// The close of a database whose copy-back or rebuild fails keeps the saved copy, reports under the
// step's code, and a later close completes with the rows of the saved copy.
TEST(ReactionDatabase, AFailedCloseKeepsTheSavedCopyAndReportsUnderItsCode) {
    struct Case {
        Step step;
        QString shown;
        bool editsKept; // the failure came before the copy-back was committed
    };
    const std::vector<Case> cases = {
        {Step::CopyBackRowsWritten, "Mod2#0014R injected failure", true},
        {Step::RebuildRowsWritten, "Mod4#009. injected failure", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.step));
        HookGuard guard;
        TempProgram program;
        const QString path = mechanism(program, "A.mdb");
        const ReactionDatabase db(path);
        db.open();
        const QStringList savedRows = asText(reactionRows(path));
        const QByteArray savedBytes = TempProgram::readAll(db.savedCopyPath());
        edit(path);
        const QStringList editedRows = asText(reactionRows(path));

        failAt(c.step);
        const ReactionDatabase::CloseResult failed = db.close(true);
        EXPECT_FALSE(failed.succeeded());
        EXPECT_FALSE(failed.savedCopyDeleted);
        Prompt::Script::reset();
        failed.reportFailures();
        ASSERT_EQ(Prompt::Script::shown().size(), 1);
        EXPECT_EQ(Prompt::Script::shown().first().text, c.shown);
        EXPECT_EQ(asText(reactionRows(path)), c.editsKept ? editedRows : savedRows);
        EXPECT_EQ(TempProgram::readAll(db.savedCopyPath()), savedBytes);
        EXPECT_EQ(folderFiles(program.file("QuickStart")), quickStartWithSavedCopy);

        ReactionDatabase::setStepHook({});
        EXPECT_TRUE(db.close(true).succeeded());
        EXPECT_EQ(asText(reactionRows(path)), savedRows);
        EXPECT_EQ(folderFiles(program.file("QuickStart")), quickStartClosed);
    }

    // Without a saved copy the copy-back cannot run; the rebuild still does.
    TempProgram program;
    const QString path = mechanism(program, "A.mdb");
    const ReactionDatabase db(path);
    const ReactionDatabase::CloseResult result = db.close(true);
    EXPECT_EQ(result.rebuildError, "");
    Prompt::Script::reset();
    result.reportFailures();
    ASSERT_EQ(Prompt::Script::shown().size(), 1);
    EXPECT_EQ(Prompt::Script::shown().first().text,
              "Mod2#0014R Could not find file '" + db.savedCopyPath() + "'.");
}

// Replace with Saved Copy puts back the rows of the saved copy in its Num order, all columns, and
// keeps the copy; an empty saved copy empties the table.
TEST(ReactionDatabase, ReplaceWithSavedCopy) {
    TempProgram program;
    const QString path = mechanism(program, "A.mdb");
    const ReactionDatabase db(path);
    db.open();
    const QStringList savedRows = asText(reactionRows(path));
    edit(path);
    ASSERT_NE(asText(reactionRows(path)), savedRows);
    const QByteArray savedBytes = TempProgram::readAll(db.savedCopyPath());

    db.replaceWithSavedCopy();
    EXPECT_EQ(asText(reactionRows(path)), savedRows);
    EXPECT_EQ(TempProgram::readAll(db.savedCopyPath()), savedBytes);

    {
        Connection c(db.savedCopyPath());
        c.execute("DELETE * FROM [Reactions];");
    }
    db.replaceWithSavedCopy();
    EXPECT_TRUE(reactionRows(path).isEmpty());

    // A source whose table has other columns is refused before anything is written.
    addRows(path, {reactionRow(1, "kept", 1.0)});
    const QString foreign = program.file("QuickStart/foreign.mdb");
    ASSERT_TRUE(QFile::copy(path, foreign));
    QFile::setPermissions(foreign, QFile::permissions(foreign) | QFile::WriteOwner);
    {
        Connection c(foreign);
        c.execute("ALTER TABLE [Reactions] RENAME COLUMN A TO Afactor");
    }
    try {
        db.copyFrom(foreign);
        ADD_FAILURE() << "copied from a foreign table";
    } catch (const QuorvelError &e) {
        EXPECT_EQ(e.description(), "The table 'Reactions' of '" + path +
                                       "' does not have the columns of a reaction database.");
    }
    EXPECT_EQ(reactionRows(path).size(), 1);
}

TEST(ReactionDatabase, SaveAsRefusesTheDatabaseItsSavedCopyAndTheTemplates) {
    TempProgram program;
    const QString path = mechanism(program, "A.mdb");
    const ReactionDatabase db(path);
    db.open();
    const QString link = program.file("link.mdb");
    ASSERT_TRUE(QFile::link(path, link));
    const QString itself = "The file '%1' is the reaction database itself. Choose another file name.";
    const QString savedCopy =
        "The file '%1' is the saved copy of the reaction database. Choose another file name.";
    struct Case {
        QString target;
        QString refusal;
    };
    const QString dotted = program.file("QuickStart/../QuickStart/A.mdb");
    const std::vector<Case> cases = {
        {path, itself.arg(path)},
        {dotted, itself.arg(dotted)},
        {link, itself.arg(link)},
        {db.savedCopyPath(), savedCopy.arg(db.savedCopyPath())},
        {program.assist("EmptyReac.mdb"),
         "The auxiliary database 'EmptyReac.mdb' cannot be overwritten. Choose another file name."},
        {program.assist("EmptyThermo.mdb"),
         "The auxiliary database 'EmptyThermo.mdb' cannot be overwritten. Choose another file name."},
    };
    QMap<QString, QByteArray> before;
    for (const QString &file :
         {path, db.savedCopyPath(), program.assist("EmptyThermo.mdb"), program.assist("EmptyReac.mdb")})
        before[file] = TempProgram::readAll(file);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        EXPECT_EQ(db.saveAsRefusal(c.target), c.refusal);
        try {
            db.saveAs(c.target);
            ADD_FAILURE() << "saved onto the target";
        } catch (const QuorvelError &e) {
            EXPECT_EQ(e.description(), c.refusal);
        }
    }
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        EXPECT_EQ(TempProgram::readAll(it.key()), it.value()) << it.key().toStdString();

    // Another file, even one named like the template outside AssistFiles, is written whole.
    for (const QString &name : {QStringLiteral("B.mdb"), QStringLiteral("EmptyReac.mdb")}) {
        const QString other = program.file("QuickStart/" + name);
        TempProgram::writeAll(other, "old contents");
        EXPECT_EQ(db.saveAsRefusal(other), "");
        db.saveAs(other);
        EXPECT_EQ(TempProgram::readAll(other), before[path]);
    }
    EXPECT_EQ(TempProgram::readAll(db.savedCopyPath()), before[db.savedCopyPath()]);
    EXPECT_EQ(folderFiles(program.file("QuickStart")),
              QStringList({"A.mdb", "B.mdb", "EmptyReac.mdb", "THERMO_h2.mdb", "~A.mdb"}));
}

TEST(ReactionDatabase, SaveAsExtensionMessage) {
    const QString message =
        "You are attempting to save the database to file with an incorrect file extension. "
        "\r\n\r\n%1\r\n\r\nThe correct extension is 'mdb'.";
    for (const QString &target : {QStringLiteral("/data/copy.txt"), QStringLiteral("/data/copy"),
                                  QStringLiteral("/data/copy.mdb.bak")})
        EXPECT_EQ(ReactionDatabase::saveAsExtensionMessage(target), message.arg(target));
    EXPECT_EQ(ReactionDatabase::saveAsExtensionMessage("/data/copy.MDB"), "");
    EXPECT_EQ(ReactionDatabase::saveAsExtensionMessage("/data/copy.mdb"), "");
}

// Num 5, 9, 9, 40 becomes 1, 2, 3, 4 in that order (ties in stored order), over the whole table;
// an empty table stays empty.
TEST(ReactionDatabase, RenumberFollowsTheExistingOrder) {
    TempProgram program;
    const QString path = program.file("QuickStart/R.mdb");
    ASSERT_TRUE(QFile::copy(program.assist("EmptyReac.mdb"), path));
    QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
    const ReactionDatabase db(path);
    EXPECT_EQ(db.renumber(), 0);
    EXPECT_TRUE(reactionRows(path).isEmpty());

    addRows(path, {reactionRow(40, "last", 1.0), reactionRow(9, "first nine", 2.0),
                   reactionRow(5, "five", 3.0), reactionRow(9, "second nine", 4.0)});
    {
        Connection c(path);
        c.execute("UPDATE [Reactions] SET Tmp = ?", {0});
    }
    EXPECT_EQ(db.renumber(), 4);
    const QList<QVariantList> rows =
        rowsOf(path, "SELECT Num, Reaction, A, Tmp FROM [Reactions] ORDER BY Num;");
    EXPECT_EQ(asText(rows),
              QStringList({"1|five|3|0", "2|first nine|2|0", "3|second nine|4|0", "4|last|1|0"}));
}

namespace {

// A THERMO database and a reaction database side by side in QuickStart, each with its saved copy
// path, the kind it is, and what its own window's Replace with Saved Copy and Save run.
struct SavedCopyCase {
    const char *kind;
    QString path;
    const DatabaseFiles::DatabaseKind *databaseKind;
    std::function<void()> replaceWithSavedCopy;
    std::function<void()> refreshSavedCopy;
};

std::vector<SavedCopyCase> bothKinds(const TempProgram &program) {
    const QString thermo = program.file("QuickStart/THERMO_h2.mdb");
    const QString reactions = mechanism(program, "A.mdb");
    return {{"THERMO", thermo, &DatabaseFiles::thermoKind(),
             [thermo] { ThermoDatabase(thermo).replaceWithSavedCopy(); },
             [thermo] { ThermoDatabase(thermo).refreshSavedCopy(); }},
            {"reaction", reactions, &DatabaseFiles::reactionKind(),
             [reactions] { ReactionDatabase(reactions).replaceWithSavedCopy(); },
             [reactions] { ReactionDatabase(reactions).refreshSavedCopy(); }}};
}

QString whatOf(const std::function<void()> &step) {
    try {
        step();
    } catch (const QuorvelError &e) {
        return e.description();
    }
    return QStringLiteral("<no error>");
}

} // namespace

// A saved copy that is not a whole database of its kind (empty, cut short, or a database of the
// other kind) never takes the database's place: the open says so, naming it, instead of offering
// it; the restore and Replace with Saved Copy refuse it with the same words. The database and the
// saved copy keep their bytes, and nothing is left beside them.
TEST(DatabaseFiles, ASavedCopyThatIsNotWholeNeverReplacesTheDatabase) {
    TempProgram program;
    const std::vector<SavedCopyCase> kinds = bothKinds(program);
    for (const SavedCopyCase &k : kinds) {
        const SavedCopyCase &other = &k == &kinds[0] ? kinds[1] : kinds[0];
        const QByteArray whole = TempProgram::readAll(k.path);
        const struct {
            const char *damage;
            QByteArray savedBytes;
            QString problem;
        } damages[] = {
            {"0 bytes", QByteArray(), "it is empty"},
            {"cut short", whole.left(whole.size() / 2), "it is damaged"},
            {"not a database", QByteArray("Standard Jet DB"), "it is not a database"},
            {"the other kind", TempProgram::readAll(other.path),
             "it has no table '" + k.databaseKind->table + "'"},
        };
        for (const auto &d : damages) {
            SCOPED_TRACE(k.kind);
            SCOPED_TRACE(d.damage);
            const QString saved = DatabaseFiles::savedCopyPathOf(k.path);
            TempProgram::writeAll(saved, d.savedBytes);
            const QString message = "The saved copy '" + saved + "' is not a whole " + k.kind +
                                    " database: " + d.problem + ". The database '" + k.path +
                                    "' stays as it is.";

            Prompt::Script::reset();
            EXPECT_EQ(DatabaseFiles::prepareOpen(k.path, *k.databaseKind), DatabaseFiles::SavedCopy::Kept);
            ASSERT_EQ(Prompt::Script::shown().size(), 1);
            EXPECT_EQ(Prompt::Script::shown().first().text, message);
            EXPECT_EQ(Prompt::Script::shown().first().icon, Prompt::Exclamation);
            EXPECT_EQ(Prompt::Script::shown().first().buttons, Prompt::OKOnly);

            EXPECT_EQ(whatOf([&] { DatabaseFiles::restoreFromSavedCopy(k.path, *k.databaseKind); }), message);
            EXPECT_EQ(whatOf(k.replaceWithSavedCopy), message);

            EXPECT_EQ(TempProgram::readAll(k.path), whole);
            EXPECT_EQ(TempProgram::readAll(saved), d.savedBytes);
            EXPECT_TRUE(QDir(program.file("QuickStart")).entryList({"*.tmp*"}, QDir::Files).isEmpty());
        }
        QFile::remove(DatabaseFiles::savedCopyPathOf(k.path));
    }
}

// The saved copy is refreshed only from a whole database: a database met empty or cut short (in
// the middle of a write) leaves the saved copy of the last save as it was, and the failure names
// both files.
TEST(DatabaseFiles, TheSavedCopyIsRefreshedOnlyFromAWholeDatabase) {
    TempProgram program;
    for (const SavedCopyCase &k : bothKinds(program)) {
        const QByteArray whole = TempProgram::readAll(k.path);
        const QString saved = DatabaseFiles::savedCopyPathOf(k.path);
        k.refreshSavedCopy();
        ASSERT_EQ(TempProgram::readAll(saved), whole);
        const struct {
            const char *damage;
            QByteArray bytes;
            QString problem;
        } damages[] = {{"0 bytes", QByteArray(), "it is empty"},
                       {"cut short", whole.left(whole.size() / 2), "it is damaged"}};
        for (const auto &d : damages) {
            SCOPED_TRACE(k.kind);
            SCOPED_TRACE(d.damage);
            TempProgram::writeAll(k.path, d.bytes);
            EXPECT_EQ(whatOf(k.refreshSavedCopy), "The copy of '" + k.path + "' is not a whole " + k.kind +
                                                      " database: " + d.problem + ". The file '" + saved +
                                                      "' stays as it was.");
            EXPECT_EQ(TempProgram::readAll(saved), whole);
            EXPECT_TRUE(QDir(program.file("QuickStart")).entryList({"*.tmp*"}, QDir::Files).isEmpty());
        }
        TempProgram::writeAll(k.path, whole);
    }
}
