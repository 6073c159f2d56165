// The THERMO database files on disk: the test before connecting, the saved copy and its
// copy-back, the close with its rebuild, Save as and New, what a killed run leaves beside a
// database (saved copy, temporary files), and the table work (validation written back,
// renumbering, name count, element slots, the window's view).

#include "thermo/ThermoDatabase.h"
#include "Gri30Thermo.h"
#include "support/TableRows.h"
#include "common/storage/Connection.h"
#include "common/storage/DatabaseFiles.h"
#include "common/state/ErrorTrap.h"
#include "common/widgets/Prompt.h"
#include "common/storage/Transaction.h"
#include "common/storage/TrmRecord.h"
#include "support/TempProgram.h"
#include "thermo/ThermoFileTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using Step = ThermoDatabase::Step;

// Clears the failure hook whatever a test does.
struct HookGuard {
    // The hook is a static of ThermoDatabase, so a throwing hook left by one test would reach
    // every later test; the destructor also runs when an ASSERT ends a test early.
    ~HookGuard() { ThermoDatabase::setStepHook({}); }
};

// Installs a hook that throws only at the named step and lets every other step pass; it replaces
// any hook set before. The tests compare error texts with the string "injected failure" thrown
// here.
void failAt(Step failing) {
    ThermoDatabase::setStepHook([failing](Step step) {
        if (step == failing)
            throw QuorvelError(QStringLiteral("injected failure"));
    });
}

// Without rowid and in Num order, so two tables compare equal even when their rows sit under other
// rowids.
QList<QVariantList> trmRows(const QString &path) { return rowsOf(path, "SELECT * FROM [Trm] ORDER BY Num;"); }
// Elements rows in Num order, the same comparison for the element slots.
QList<QVariantList> elementRows(const QString &path) {
    return rowsOf(path, "SELECT * FROM [Elements] ORDER BY Num;");
}

// Every row with its rowid, in rowid order: what bookmarks held elsewhere find.
QList<QVariantList> trmRowsByRowid(const QString &path) {
    // The rowid comes first, so every stored column sits one index later than in trmRows.
    return rowsOf(path, "SELECT rowid, * FROM [Trm] ORDER BY rowid;");
}
// The element rows with their rowids, for the tests that require each slot to keep its rowid.
QList<QVariantList> elementRowsByRowid(const QString &path) {
    return rowsOf(path, "SELECT rowid, * FROM [Elements] ORDER BY rowid;");
}

// The bytes of a database file after its 100-byte header, whose change counter a rolled-back
// transaction still advances.
QByteArray pagesOf(const QString &path) { return TempProgram::readAll(path).mid(100); }

// Lists files only, sorted by name, so a directory is not listed; the tests compare this list to
// show that no saved copy, temporary file or journal was left behind.
QStringList folderFiles(const QString &folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }

// Replaces the whole Elements table with the given rows; the delete and the inserts are committed
// together by t.commit().
void writeElements(const QString &path, const QList<QVariantList> &rows) {
    Connection db(path);
    Transaction t(db);
    // Empties the table first, so the given rows replace the template's slots rather than being
    // added after them.
    db.execute("DELETE * FROM [Elements];");
    // The recordset is opened on the now empty table; the rows added through it are written only
    // by updateBatch.
    Recordset rs = db.query("SELECT * FROM [Elements];");
    for (const QVariantList &row : rows)
        rs.addNew(row);
    rs.updateBatch();
    t.commit();
}

// Appends the records in vector order, outside any transaction. Tests that depend on stored order,
// such as the renumbering, rely on this order.
void addRecords(const QString &path, const std::vector<TrmRecord> &records) {
    Connection db(path);
    Recordset rs = db.query("SELECT * FROM [Trm];");
    for (const TrmRecord &record : records)
        rs.addNew(record.toValues());
    rs.updateBatch();
}

// Takes the record by value, so the caller's record is left unchanged; only Species and Num are
// set.
TrmRecord named(TrmRecord record, const QString &name, int num) {
    record.Species = name;
    record.Num = num;
    return record;
}

// The row that Insert New Row pastes.
TrmRecord newRow(int num) {
    // Num 1-based coefficients 1 to 15 are all zeroed below; the temperatures 200, 3000 and 1000
    // are Tmin, Tmax and Tbound.
    TrmRecord r;
    r.Species = "NEW<";
    r.Num = num;
    r.St = "G";
    r.Tmin = 200.0;
    r.Tmax = 3000.0;
    r.Tbound = 1000.0;
    for (int k = 1; k <= 15; ++k)
        r.coefficient(k) = 0.0;
    return r;
}

// A fresh THERMO database in QuickStart with the GRI-Mech element slots O, H, C, N, AR.
QString griDatabase(const TempProgram &program, const QString &name) {
    // The new database sits in QuickStart beside THERMO_h2.mdb, which is why the folder listings
    // in the tests always include that file.
    const QString path = program.file("QuickStart/" + name);
    // EXPECT rather than ASSERT: a failed copy is reported, and the helper still returns the path.
    EXPECT_TRUE(QFile::copy(program.assist("EmptyThermo.mdb"), path));
    // Adds owner write permission so the copy can be written even when the template file is not
    // writable.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
    // Replaces the template's element rows with the GRI-Mech slots.
    writeElements(path, Gri30Thermo::elementsRows());
    return path;
}

// H2; CO twice with "co" between; "H2 O"; OH with Tmin = Tmax; N2 twice, one with Tmin 0; the
// electron; the placeholder row. Expected Info and Pol beside each.
struct FixtureRow {
    // The fixture row as it is stored, with the Num given by its place in the list.
    TrmRecord record;
    // The Info value that scanAndWrite is expected to write for this row; negative values mark the
    // rows the scan finds invalid.
    int info;
    // The expected Pol value; only the electron row expects -1.
    int pol;
};

// The rows carry Num 1 to 10 in list order, so the scan test can match the row at index i of the
// Num-ordered table with fixture[i].
std::vector<FixtureRow> acceptanceFixture() {
    // OH with Tmin equal to Tmax (both 1000) is expected to get Info -2.
    TrmRecord ohFlat = Gri30Thermo::record("OH");
    ohFlat.Tmin = 1000.0;
    ohFlat.Tmax = 1000.0;
    TrmRecord n2Cold = Gri30Thermo::record("N2");
    // An N2 row with Tmin 0, expected to get Info -7, while its twin with the GRI range gets -5 as
    // a duplicate.
    n2Cold.Tmin = 0.0;
    // Built from newRow(9), so it has Num 9 and zero coefficients; with Species E and Ch 1 it is
    // expected to keep Info 0 and get Pol -1.
    TrmRecord electron = newRow(9);
    electron.Species = "E";
    electron.Ch = 1.0;
    electron.Tmin = 300.0;
    electron.Tmax = 5000.0;
    // The two "CO" rows (Num 2 and 4) both expect -5, while "co" at Num 3 expects 0: names are
    // compared case by case. "H2 O" and the "NEW<" placeholder expect -1.
    return {
        {named(Gri30Thermo::record("H2"), "H2", 1), 0, 0},
        {named(Gri30Thermo::record("CO"), "CO", 2), -5, 0},
        {named(Gri30Thermo::record("CO"), "co", 3), 0, 0},
        {named(Gri30Thermo::record("CO"), "CO", 4), -5, 0},
        {named(Gri30Thermo::record("H2O"), "H2 O", 5), -1, 0},
        {named(ohFlat, "OH", 6), -2, 0},
        {named(Gri30Thermo::record("N2"), "N2", 7), -5, 0},
        {named(n2Cold, "N2", 8), -7, 0},
        {electron, 0, -1},
        {newRow(10), -1, 0},
    };
}

// A GRI database holding the ten fixture rows, Num 1 to 10.
QString fixtureDatabase(const TempProgram &program, const QString &name) {
    const QString path = griDatabase(program, name);
    std::vector<TrmRecord> records;
    for (const FixtureRow &row : acceptanceFixture())
        records.push_back(row.record);
    addRecords(path, records);
    return path;
}

// Edits of every kind the window makes through its view: a changed field, a deleted row, an added
// row, a changed element slot.
void editThroughTheWindowsView(const ThermoDatabase &db) {
    // The view holds its own connection and recordset over the Trm table.
    ThermoDatabase::View view = db.openView();
    // At least four rows are needed because position 3 is deleted below. ASSERT in a void helper
    // returns from the helper only, and the test goes on.
    ASSERT_GT(view.recordset.recordCount(), 3);
    view.recordset.setAbsolutePosition(1);
    // Changes two fields of one row, so the comparisons after a restore check fields as well as
    // row counts.
    view.recordset.setValue("Species", "H2X");
    view.recordset.setValue("Tmin", 250.0);
    // Deletes a different row from the one just edited.
    view.recordset.setAbsolutePosition(3);
    view.recordset.deleteCurrent();
    // Adds a new row with Num 99, so a restore must also remove a row.
    view.recordset.addNew(newRow(99).toValues());
    // Writes the change, the deletion and the addition together.
    view.recordset.updateBatch();
    // Changes the element slot of row Num 6 through the view's connection; the replace test then
    // reads "XE" at ElemSymbols[6].
    view.connection->execute("UPDATE [Elements] SET Element = ?, AW = ? WHERE Num = ?", {"XE", 131.29, 6});
}

// A save (the saved copy is made), then editThroughTheWindowsView; the bytes of the saved copy as
// the save wrote them.
QByteArray saveThenEdit(const ThermoDatabase &db) {
    // Makes the saved copy as Save does.
    db.refreshSavedCopy();
    // The bytes are read before the edit, so later checks can show that the saved copy was not
    // touched by the edit or by anything after it.
    const QByteArray savedBytes = TempProgram::readAll(db.savedCopyPath());
    editThroughTheWindowsView(db);
    return savedBytes;
}

// Each case states the expected failed flag, read-only flag, element flag and message; every file
// except the missing one must come out byte for byte as it went in.
TEST(ThermoFileTest, SoundAndUnusableFiles) {
    TempProgram program;
    // THERMO_h2.mdb is a sound database already in QuickStart; the broken files are copies of it
    // with one change each.
    const QString quick = program.file("QuickStart/");
    const QString sound = quick + "THERMO_h2.mdb";

    // The sound database has ten element rows; deleting Num 10 leaves nine, which must be reported
    // as an unusable ELEMENTS table.
    const QString nineRows = quick + "nine.mdb";
    QFile::copy(sound, nineRows);
    {
        Connection db(nineRows);
        db.execute("DELETE * FROM [Elements] WHERE Num = ?", {10});
    }
    // An eleventh, empty slot is also refused, so the check requires exactly ten element rows.
    const QString elevenRows = quick + "eleven.mdb";
    QFile::copy(sound, elevenRows);
    {
        Connection db(elevenRows);
        db.execute("INSERT INTO [Elements] (Num, Element, AW, Info) VALUES (?, ?, ?, ?)", {11, "", 0, 0});
    }
    // A text file with an .mdb name is not a database at all and gets the message for a missing
    // THERMO table.
    const QString textFile = quick + "text.mdb";
    TempProgram::writeAll(textFile, "THERMO\r\nH2   TPIS78H   2\r\n");
    // A reaction database opens as a database but has no Trm table.
    const QString reactionDb = quick + "reactions.mdb";
    QFile::copy(program.assist("EmptyReac.mdb"), reactionDb);
    // The same database without its Trm table.
    const QString noTrm = quick + "notrm.mdb";
    QFile::copy(sound, noTrm);
    {
        Connection db(noTrm);
        db.execute("DROP TABLE [Trm]");
    }
    // Read for every class of user, written by no one; this is the only case expected to set
    // readOnly to 1.
    const QString readOnly = quick + "readonly.mdb";
    QFile::copy(sound, readOnly);
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    // Never created; the test must not create it.
    const QString missing = quick + "missing.mdb";

    const QString elementsMessage = "The ELEMENTS table of THERMO database '%1' cannot be read or processed. "
                                    "We recommend you to connect with another THERMO database.";
    // The two spaces after the quoted path are part of the expected text.
    const QString tableMessage = "'%1'  The program cannot find the THERMO table. Make sure you are opening "
                                 "the thermodynamic database.";
    const QString readOnlyMessage =
        "THERMO database '%1' is read-only. Remove this attribute or connect with another THERMO database.";
    // readOnly is a long because it is compared with the value the file test reports.
    struct Case {
        QString path;
        bool failed;
        long readOnly;
        bool elementsBad;
        QString message;
    };
    const std::vector<Case> cases = {
        {sound, false, 0, false, ""},
        {nineRows, true, 0, true, elementsMessage},
        {elevenRows, true, 0, true, elementsMessage},
        {textFile, true, 0, false, tableMessage},
        {reactionDb, true, 0, false, tableMessage},
        {noTrm, true, 0, false, tableMessage},
        {readOnly, true, 1, false, readOnlyMessage},
        {missing, true, 0, false, tableMessage},
    };
    for (const Case &c : cases) {
        // A missing file has no bytes; an empty array stands in for them and is not used later.
        const QByteArray before = QFileInfo::exists(c.path) ? TempProgram::readAll(c.path) : QByteArray();
        const ThermoFileTest test = ThermoFileTest::run(c.path);
        const std::string name = QFileInfo(c.path).fileName().toStdString();
        EXPECT_EQ(test.failed, c.failed) << name << ": " << test.description.toStdString();
        EXPECT_EQ(test.readOnly, c.readOnly) << name;
        EXPECT_EQ(test.elementsBad, c.elementsBad) << name;
        // The sound database has no failure message; for every other case the expected text is
        // filled in with the path as given.
        EXPECT_EQ(test.failureMessage(c.path), c.message.isEmpty() ? QString() : c.message.arg(c.path))
            << name;
        // Testing a missing file must not leave a file behind.
        if (c.path == missing) {
            EXPECT_FALSE(QFileInfo::exists(missing));
        } else {
            // The file test must only read: each existing file keeps every byte.
            EXPECT_EQ(TempProgram::readAll(c.path), before) << name;
        }
    }
    // No SQLite rollback journal may be left beside the file that is not a database.
    EXPECT_FALSE(QFileInfo::exists(textFile + "-journal"));
}

TEST(ThermoDatabase, SavedCopyNameAndTemplate) {
    // The saved copy keeps the folder and puts a tilde before the file name, and spaces in the
    // folder are kept as they are.
    EXPECT_EQ(ThermoDatabase::savedCopyPathOf("/data/therm.mdb"), "/data/~therm.mdb");
    EXPECT_EQ(ThermoDatabase("/data/sub dir/THERMO_h2.mdb").savedCopyPath(), "/data/sub dir/~THERMO_h2.mdb");
    EXPECT_EQ(ThermoDatabase("/data/sub dir/THERMO_h2.mdb").fileName(), "THERMO_h2.mdb");
    TempProgram program;
    // The template is EmptyThermo.mdb in the program's AssistFiles folder.
    EXPECT_EQ(ThermoDatabase::templatePath(), program.assist("EmptyThermo.mdb"));
}

// Open A, edit, close without saving: A holds the rows it had before the edit, field by field, and
// its saved copy is gone.
TEST(ThermoDatabase, CloseWithoutSavingRestoresTheRowsAndRemovesTheSavedCopy) {
    // The edits are made after the save, and close(true) must put the rows of the save back.
    TempProgram program;
    const QString path = fixtureDatabase(program, "A.mdb");
    const ThermoDatabase db(path);
    // The baseline is taken after scan and renumber, so it already holds the Info, Pol and Num
    // values these methods write.
    db.scanAndWrite();
    db.renumber();
    const auto trmBefore = trmRows(path);
    const auto elementsBefore = elementRows(path);

    db.refreshSavedCopy();
    // The saved copy of A.mdb is ~A.mdb in the same folder.
    ASSERT_TRUE(QFileInfo::exists(program.file("QuickStart/~A.mdb")));
    editThroughTheWindowsView(db);
    // Guards the test itself: if the edit changed nothing, the restore below would prove nothing.
    ASSERT_NE(trmRows(path), trmBefore);

    // With true, close copies the saved rows back and then rebuilds; the two steps report their
    // errors separately.
    const ThermoDatabase::CloseResult result = db.close(true);
    EXPECT_TRUE(result.succeeded()) << result.copyBackError.toStdString()
                                    << result.rebuildError.toStdString();
    EXPECT_TRUE(result.savedCopyDeleted);
    expectSameRows(trmRows(path), trmBefore);
    expectSameRows(elementRows(path), elementsBefore);
    // Only the two databases are left: the saved copy is removed, and neither the copy-back nor
    // the rebuild leaves temporary files or journals.
    EXPECT_EQ(folderFiles(program.file("QuickStart")), QStringList({"A.mdb", "THERMO_h2.mdb"}));
    EXPECT_TRUE(ThermoFileTest::run(path).failed == false);
}

// The rebuild rewrites the tables in place: every row stays, field by field, under its rowid, and
// the pages that deleted rows left free are used again rather than added to.
TEST(ThermoDatabase, CloseAfterSavingKeepsTheEditsUnderTheirRowids) {
    // close(false) keeps the edits; the test checks that the rebuild moves no row to another rowid
    // and does not grow the file.
    TempProgram program;
    const QString path = fixtureDatabase(program, "A.mdb");
    const ThermoDatabase db(path);
    // The saved copy exists before close, and the folder listing below shows that close(false)
    // removes it as well.
    db.refreshSavedCopy();
    {
        // Three thousand rows added and then deleted leave free pages in the file for the rebuild
        // to reuse.
        std::vector<TrmRecord> filler(3000, named(Gri30Thermo::record("CH4"), "FILL", 100));
        addRecords(path, filler);
        Connection c(path);
        c.execute("DELETE * FROM [Trm] WHERE Species = ?", {"FILL"});
    }
    editThroughTheWindowsView(db);
    const auto trmEdited = trmRowsByRowid(path);
    const auto elementsEdited = elementRowsByRowid(path);
    // The size after the edits is the upper bound for the size after the rebuild.
    const qint64 sizeEdited = QFileInfo(path).size();

    const ThermoDatabase::CloseResult result = db.close(false);
    EXPECT_TRUE(result.succeeded()) << result.rebuildError.toStdString();
    // Compared by rowid: the rebuild keeps each row under its rowid.
    expectSameRows(trmRowsByRowid(path), trmEdited);
    expectSameRows(elementRowsByRowid(path), elementsEdited);
    // Not larger: the rebuild writes into the freed pages instead of adding pages.
    EXPECT_LE(QFileInfo(path).size(), sizeEdited);
    EXPECT_EQ(folderFiles(program.file("QuickStart")), QStringList({"A.mdb", "THERMO_h2.mdb"}));
}

// The rebuild writes rows only into tables with the columns of the template; a database whose
// table has others is left as it was.
TEST(ThermoDatabase, RebuildRefusesTablesWithoutTheColumnsOfTheTemplate) {
    // Each case renames one column that the template has, in one of the two tables.
    struct Case {
        const char *table;
        const char *statement;
    };
    const std::vector<Case> cases = {
        {"Trm", "ALTER TABLE [Trm] RENAME COLUMN Tmin TO Tlow"},
        {"Elements", "ALTER TABLE [Elements] RENAME COLUMN AW TO Weight"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        TempProgram program;
        const QString path = fixtureDatabase(program, "A.mdb");
        // The temporary connection is destroyed at the end of the statement, so the file is closed
        // before its bytes are read.
        Connection(path).execute(c.statement);
        const QByteArray bytes = TempProgram::readAll(path);
        try {
            // rebuild must throw before it writes anything.
            ThermoDatabase(path).rebuild();
            ADD_FAILURE() << "rebuilt";
        } catch (const QuorvelError &e) {
            // The message names the table and the database path.
            EXPECT_EQ(e.description(), QStringLiteral("The table '%1' of '%2' does not have the columns of a "
                                                      "THERMO database.")
                                           .arg(c.table, path));
        }
        // Not even the header changes: a refused rebuild writes no byte.
        EXPECT_EQ(TempProgram::readAll(path), bytes);
    }
}

// A failure in the middle of the copy-back or of the rebuild leaves the database and its saved
// copy as they were, every row under its rowid, and a later close completes.
TEST(ThermoDatabase, FailedCloseStepLeavesDatabaseAndSavedCopyIntact) {
    // Two steps of the copy-back and one of the rebuild.
    const std::vector<Step> steps = {Step::CopyBackTrmWritten, Step::CopyBackElementsWritten,
                                     Step::RebuildRowsWritten};
    for (const Step step : steps) {
        SCOPED_TRACE(int(step));
        // The guard clears the hook at the end of each pass, so a failure in one pass cannot reach
        // the next.
        HookGuard guard;
        TempProgram program;
        const QString path = fixtureDatabase(program, "A.mdb");
        const QString saved = program.file("QuickStart/~A.mdb");
        const ThermoDatabase db(path);
        // A gap in the rowids: rows written afresh in Num order would not get those of the save.
        Connection(path).execute("DELETE * FROM [Trm] WHERE Num = ?", {2});
        // The state that the save below records.
        const auto trmBefore = trmRowsByRowid(path);
        const auto elementsBefore = elementRowsByRowid(path);
        // Makes the saved copy, then edits through the view.
        const QByteArray savedBytes = saveThenEdit(db);
        // The state after the edits, which a failed copy-back must leave in place.
        const auto trmEdited = trmRowsByRowid(path);
        const auto elementsEdited = elementRowsByRowid(path);

        failAt(step);
        // Without saving: copy-back, then rebuild.
        const ThermoDatabase::CloseResult failed = db.close(true);
        EXPECT_FALSE(failed.succeeded());
        // The saved copy is kept when either step fails, so a later close can still restore from
        // it.
        EXPECT_FALSE(failed.savedCopyDeleted);
        const bool copyBackStep = step == Step::CopyBackTrmWritten || step == Step::CopyBackElementsWritten;
        // Each error field holds only the error of its own step; the hook throws only at the
        // chosen step, so the other field is empty.
        EXPECT_EQ(failed.copyBackError, copyBackStep ? "injected failure" : "");
        EXPECT_EQ(failed.rebuildError, copyBackStep ? "" : "injected failure");
        // The copy-back failed: the edits are still there; the rebuild failed: the copy-back is.
        expectSameRows(trmRowsByRowid(path), copyBackStep ? trmEdited : trmBefore);
        expectSameRows(elementRowsByRowid(path), copyBackStep ? elementsEdited : elementsBefore);
        // The saved copy keeps every byte it had from the save.
        EXPECT_EQ(TempProgram::readAll(saved), savedBytes);
        // Besides the two databases only the saved copy remains, with no temporary file.
        EXPECT_EQ(folderFiles(program.file("QuickStart")), QStringList({"A.mdb", "THERMO_h2.mdb", "~A.mdb"}));

        // Cleared here because the guard clears the hook only at the end of the pass, and the
        // retry must run without the failure.
        ThermoDatabase::setStepHook({});
        // The retry restores the rows of the save under their rowids and then removes the saved
        // copy.
        const ThermoDatabase::CloseResult retried = db.close(true);
        EXPECT_TRUE(retried.succeeded());
        expectSameRows(trmRowsByRowid(path), trmBefore);
        expectSameRows(elementRowsByRowid(path), elementsBefore);
        EXPECT_FALSE(QFileInfo::exists(saved));
    }
}

// A failure inside the copy-back or the rebuild, after a table is rewritten, rolls it all back:
// every page of the database is as it was, and so is the saved copy.
TEST(ThermoDatabase, AFailureInsideTheCopyBackOrTheRebuildChangesNoPage) {
    struct Case {
        Step step;
        // The call that runs the failing step on the database.
        std::function<void(const ThermoDatabase &)> run;
    };
    // Both copy-back steps are reached through replaceWithSavedCopy.
    const auto copyBack = [](const ThermoDatabase &db) { db.replaceWithSavedCopy(); };
    const std::vector<Case> cases = {
        {Step::CopyBackTrmWritten, copyBack},
        {Step::CopyBackElementsWritten, copyBack},
        {Step::RebuildRowsWritten, [](const ThermoDatabase &db) { db.rebuild(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.step));
        HookGuard guard;
        TempProgram program;
        const QString path = fixtureDatabase(program, "A.mdb");
        const ThermoDatabase db(path);
        // The edits make the database differ from its saved copy, so a partial copy-back would
        // change pages.
        const QByteArray savedBytes = saveThenEdit(db);
        // The pages are taken after the edits, with the header left out, because the header
        // changes even when a transaction rolls back.
        const QByteArray pages = pagesOf(path);
        failAt(c.step);
        try {
            // Must throw the injected failure; if it returns, the step was never reached.
            c.run(db);
            ADD_FAILURE() << "the step did not fail";
        } catch (const QuorvelError &e) {
            EXPECT_EQ(e.description(), "injected failure");
        }
        // Every page past the header is as it was: the rewritten table was rolled back.
        EXPECT_EQ(pagesOf(path), pages);
        // The saved copy is left as the save wrote it.
        EXPECT_EQ(TempProgram::readAll(db.savedCopyPath()), savedBytes);
        // No temporary file of the failed step is left behind.
        EXPECT_EQ(folderFiles(program.file("QuickStart")), QStringList({"A.mdb", "THERMO_h2.mdb", "~A.mdb"}));
    }
}

// No saved copy has been made, so the copy-back fails with a message that names the missing file.
TEST(ThermoDatabase, CloseFailuresAreReportedUnderTheirCodes) {
    HookGuard guard;
    TempProgram program;
    const QString path = fixtureDatabase(program, "A.mdb");
    const ThermoDatabase db(path);
    // No saved copy: the copy-back cannot run, the rebuild still does.
    const ThermoDatabase::CloseResult result = db.close(true);
    EXPECT_EQ(result.copyBackError, "Could not find file '" + db.savedCopyPath() + "'.");
    // The rebuild still runs and succeeds, so its error is empty.
    EXPECT_EQ(result.rebuildError, "");
    // Only the non-empty error is shown, which is why exactly one prompt is expected.
    result.reportFailures();
    const auto shown = Prompt::Script::shown();
    ASSERT_EQ(shown.size(), 1);
    // The prompt text is the copy-back error after the code this test expects for it.
    EXPECT_EQ(shown[0].text, "Mod1#015-2 Could not find file '" + db.savedCopyPath() + "'.");
}

TEST(ThermoDatabase, FailedSavedCopyRefreshKeepsThePreviousCopy) {
    HookGuard guard;
    TempProgram program;
    const QString path = fixtureDatabase(program, "A.mdb");
    const ThermoDatabase db(path);
    // A first saved copy exists before the failing refresh.
    const QByteArray savedBytes = saveThenEdit(db);
    // The whole-file copy fails after it has written the new file, before that file replaces the
    // old copy.
    failAt(Step::FileCopyWritten);
    EXPECT_THROW(db.refreshSavedCopy(), QuorvelError);
    // The previous saved copy keeps every byte.
    EXPECT_EQ(TempProgram::readAll(db.savedCopyPath()), savedBytes);
    // The new, unfinished copy is removed as well.
    EXPECT_EQ(folderFiles(program.file("QuickStart")), QStringList({"A.mdb", "THERMO_h2.mdb", "~A.mdb"}));

    ThermoDatabase::setStepHook({});
    // With the hook cleared, the refresh replaces the copy with the current database.
    db.refreshSavedCopy(); // Save
    // The new copy equals the database byte for byte, edits included.
    EXPECT_EQ(TempProgram::readAll(db.savedCopyPath()), TempProgram::readAll(path));
}

TEST(ThermoDatabase, ReplaceWithSavedCopyRestoresBothTablesAndKeepsTheCopy) {
    TempProgram program;
    const QString path = fixtureDatabase(program, "A.mdb");
    const ThermoDatabase db(path);
    // The baseline holds the values written by the scan, so the comparison checks only what the
    // copy-back restores.
    db.scanAndWrite();
    const auto trmBefore = trmRows(path);
    const auto elementsBefore = elementRows(path);
    db.refreshSavedCopy();
    editThroughTheWindowsView(db);
    // The edit reached the element slots: slot 6 now reads "XE".
    ASSERT_EQ(db.readElements().elementSlots.ElemSymbols[6], "XE");

    // Unlike close(true), it puts both tables back and keeps the saved copy.
    db.replaceWithSavedCopy();
    expectSameRows(trmRows(path), trmBefore);
    expectSameRows(elementRows(path), elementsBefore);
    // Slot 6 is empty again, as it was at the save.
    EXPECT_EQ(db.readElements().elementSlots.ElemSymbols[6], "");
    // The saved copy still exists afterwards.
    EXPECT_TRUE(QFileInfo::exists(db.savedCopyPath()));
}

TEST(ThermoDatabase, SaveAsRefusesTheDatabaseItsSavedCopyAndTheTemplates) {
    TempProgram program;
    const QString path = fixtureDatabase(program, "A.mdb");
    const ThermoDatabase db(path);
    db.refreshSavedCopy();
    // A symbolic link to the database, outside QuickStart, so it does not appear in the folder
    // listing below.
    const QString link = program.file("link.mdb");
    // The link resolves to the database and is refused like the database itself.
    ASSERT_TRUE(QFile::link(path, link));

    struct Case {
        QString target;
        QString refusal;
    };
    // The refusal quotes the target as it was given, not as it resolves.
    const QString itself = "The file '%1' is the THERMO database itself. Choose another file name.";
    const QString savedCopy =
        "The file '%1' is the saved copy of the THERMO database. Choose another file name.";
    // The database is recognised whether reached directly, through a path with "..", or through a
    // link; the templates are named by file name only.
    const std::vector<Case> cases = {
        {path, itself.arg(path)},
        {program.file("QuickStart/../QuickStart/A.mdb"),
         itself.arg(program.file("QuickStart/../QuickStart/A.mdb"))},
        {link, itself.arg(link)},
        {db.savedCopyPath(), savedCopy.arg(db.savedCopyPath())},
        {program.assist("EmptyThermo.mdb"),
         "The auxiliary database 'EmptyThermo.mdb' cannot be overwritten. Choose another file name."},
        {program.assist("EmptyReac.mdb"),
         "The auxiliary database 'EmptyReac.mdb' cannot be overwritten. Choose another file name."},
    };
    // Bytes of every refused target, to show afterwards that neither the check nor saveAs wrote to
    // it.
    QMap<QString, QByteArray> before;
    for (const QString &file :
         {path, db.savedCopyPath(), program.assist("EmptyThermo.mdb"), program.assist("EmptyReac.mdb")})
        before[file] = TempProgram::readAll(file);

    for (const Case &c : cases) {
        // saveAsRefusal gives the text without acting, and saveAs throws the same text.
        EXPECT_EQ(db.saveAsRefusal(c.target), c.refusal);
        try {
            db.saveAs(c.target);
            ADD_FAILURE() << "saved onto " << c.target.toStdString();
        } catch (const QuorvelError &e) {
            EXPECT_EQ(e.description(), c.refusal);
        }
    }
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        EXPECT_EQ(TempProgram::readAll(it.key()), it.value()) << it.key().toStdString();

    // Another file is written whole; the database and its saved copy stay as they were.
    const QString other = program.file("QuickStart/B.mdb");
    // An ordinary file in the database's folder gets an empty refusal.
    EXPECT_EQ(db.saveAsRefusal(other), "");
    // The target becomes a byte-for-byte copy of the database.
    db.saveAs(other);
    EXPECT_EQ(TempProgram::readAll(other), before[path]);
    // Replaces an existing file whole, even one that is not a database.
    TempProgram::writeAll(other, "old contents");
    db.saveAs(other); // replaces an existing file
    EXPECT_EQ(TempProgram::readAll(other), before[path]);
    // Save as leaves the saved copy as it was.
    EXPECT_EQ(TempProgram::readAll(db.savedCopyPath()), before[db.savedCopyPath()]);
    // Only B.mdb is new, and no temporary file of the copy remains.
    EXPECT_EQ(folderFiles(program.file("QuickStart")),
              QStringList({"A.mdb", "B.mdb", "THERMO_h2.mdb", "~A.mdb"}));
}

TEST(ThermoDatabase, SaveAsExtensionMessage) {
    // The message quotes the target path and names mdb as the correct extension.
    EXPECT_EQ(ThermoDatabase::saveAsExtensionMessage("/data/copy.txt"),
              "You are attempting to save the database to the file '/data/copy.txt' with an incorrect file "
              "extension. The correct extension is 'mdb'.");
    // A target without an extension also gets a message; only its presence is checked.
    EXPECT_NE(ThermoDatabase::saveAsExtensionMessage("/data/copy"), "");
    // The extension is compared without regard to case.
    EXPECT_EQ(ThermoDatabase::saveAsExtensionMessage("/data/copy.MDB"), "");
    EXPECT_EQ(ThermoDatabase::saveAsExtensionMessage("/data/copy.mdb"), "");
}

TEST(ThermoDatabase, NewDatabaseFromTheTemplate) {
    TempProgram program;
    const QString target = program.file("QuickStart/new.mdb");
    // An existing file at the target is replaced.
    TempProgram::writeAll(target, "a file that was there");
    ThermoDatabase::createFromTemplate(target);
    // The new database is the template byte for byte.
    EXPECT_EQ(TempProgram::readAll(target), TempProgram::readAll(program.assist("EmptyThermo.mdb")));
    // The new database passes the same test that runs before connecting.
    EXPECT_FALSE(ThermoFileTest::run(target).failed);
    // The template itself cannot be the target.
    EXPECT_THROW(ThermoDatabase::createFromTemplate(program.assist("EmptyThermo.mdb")), QuorvelError);
}

// Only the program's own templates in AssistFiles are refused, however they are reached; a file
// of that name in another folder is an ordinary database.
TEST(ThermoDatabase, OnlyTheProgramsOwnTemplatesAreRefused) {
    TempProgram program;
    const QString path = fixtureDatabase(program, "A.mdb");
    const ThermoDatabase db(path);
    // A link inside QuickStart that resolves to the template is refused like the template.
    const QString link = program.file("QuickStart/linked.mdb");
    ASSERT_TRUE(QFile::link(program.assist("EmptyThermo.mdb"), link));
    struct Case {
        QString target;
        // The expected refusal quotes this name.
        QString templateName; // empty: not a template
    };
    // Files named like the templates in another folder, and a name that differs only in case, are
    // ordinary targets.
    const std::vector<Case> cases = {
        {program.assist("EmptyThermo.mdb"), "EmptyThermo.mdb"},
        {program.assist("EmptyReac.mdb"), "EmptyReac.mdb"},
        {program.file("AssistFiles/../AssistFiles/EmptyThermo.mdb"), "EmptyThermo.mdb"},
        {link, "EmptyThermo.mdb"},
        {program.file("QuickStart/EmptyThermo.mdb"), ""},
        {program.file("QuickStart/EmptyReac.mdb"), ""},
        {program.file("QuickStart/emptythermo.mdb"), ""},
    };
    const QByteArray thermoTemplate = TempProgram::readAll(program.assist("EmptyThermo.mdb"));
    const QByteArray reactionTemplate = TempProgram::readAll(program.assist("EmptyReac.mdb"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        // An empty expected template name means the target is accepted.
        const bool refused = !c.templateName.isEmpty();
        EXPECT_EQ(db.saveAsRefusal(c.target), refused
                                                  ? "The auxiliary database '" + c.templateName +
                                                        "' cannot be overwritten. Choose another file name."
                                                  : QString());
        // For a refused target createFromTemplate throws, so the saveAs below runs only for
        // accepted targets.
        try {
            ThermoDatabase::createFromTemplate(c.target);
            EXPECT_FALSE(refused);
            // The accepted target first receives the template.
            EXPECT_EQ(TempProgram::readAll(c.target), thermoTemplate);
            // Then Save as overwrites it with the database.
            db.saveAs(c.target);
            EXPECT_EQ(TempProgram::readAll(c.target), TempProgram::readAll(path));
        } catch (const QuorvelError &e) {
            EXPECT_TRUE(refused);
            EXPECT_EQ(e.description(), "The auxiliary database '" + c.templateName +
                                           "' cannot be overwritten. Choose another file name.");
        }
    }
    // The templates keep every byte, including when reached through the link.
    EXPECT_EQ(TempProgram::readAll(program.assist("EmptyThermo.mdb")), thermoTemplate);
    EXPECT_EQ(TempProgram::readAll(program.assist("EmptyReac.mdb")), reactionTemplate);
}

// "New" checks its target and writes the template beside it before anything else changes; until
// the commit the target is untouched, and a dropped preparation leaves no file behind.
TEST(ThermoDatabase, NewPreparesTheTemplateCopyBeforeReplacingTheTarget) {
    TempProgram program;
    const QString folder = program.file("QuickStart");
    const QString target = folder + "/old.mdb";
    // The existing file that New is about to replace.
    TempProgram::writeAll(target, "the old file");
    // The listing before any preparation, to show that no prepared file is left behind.
    const QStringList before = folderFiles(folder);
    {
        // The preparation goes out of scope at the end of the block without a commit.
        const auto prepared = ThermoDatabase::prepareFromTemplate(target);
        // Preparing does not touch the target.
        EXPECT_EQ(TempProgram::readAll(target), "the old file");
        // The prepared file already holds the template's bytes.
        EXPECT_EQ(TempProgram::readAll(prepared->path()),
                  TempProgram::readAll(program.assist("EmptyThermo.mdb")));
    }
    // The dropped preparation removed its file.
    EXPECT_EQ(folderFiles(folder), before);
    EXPECT_EQ(TempProgram::readAll(target), "the old file");

    const auto prepared = ThermoDatabase::prepareFromTemplate(target);
    // The commit puts the prepared file in place of the target.
    prepared->commit();
    EXPECT_EQ(TempProgram::readAll(target), TempProgram::readAll(program.assist("EmptyThermo.mdb")));
    // The folder holds the same names as before: the prepared file did not stay beside the target.
    EXPECT_EQ(folderFiles(folder), before);

    // Targets refused before anything is written.
    const QString readOnly = folder + "/locked.mdb";
    TempProgram::writeAll(readOnly, "locked");
    // Read-only for owner and group; the first refused case.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup);
    const QString aFolder = folder + "/folder.mdb";
    // A directory with an .mdb name cannot be replaced as a file.
    ASSERT_TRUE(QDir().mkdir(aFolder));
    // A target whose folder does not exist.
    const QString noFolder = folder + "/missing/new.mdb";
    struct Case {
        QString target;
        // Only the beginning is fixed; for the missing folder the rest of the text follows the
        // colon and is not checked.
        QString description; // its beginning
    };
    const std::vector<Case> cases = {
        {readOnly, "Cannot replace the file '" + readOnly + "': it is read-only."},
        {aFolder, "Cannot replace '" + aFolder + "': it is not a file."},
        {noFolder, "Cannot write in the folder of '" + noFolder + "': "},
    };
    // The baseline after the locked file and the directory were made.
    const QStringList withRefused = folderFiles(folder);
    for (const Case &c : cases) {
        try {
            // Each refused target must throw before anything is written.
            ThermoDatabase::prepareFromTemplate(c.target);
            ADD_FAILURE() << "prepared " << c.target.toStdString();
        } catch (const QuorvelError &e) {
            EXPECT_TRUE(e.description().startsWith(c.description)) << e.description().toStdString();
        }
    }
    // The refused targets are unchanged, no folder was created, and no prepared file is left.
    EXPECT_EQ(TempProgram::readAll(readOnly), "locked");
    EXPECT_FALSE(QFileInfo::exists(noFolder));
    EXPECT_EQ(folderFiles(folder), withRefused);
}

// A killed run leaves the new files of a whole-file copy beside the database or its saved copy;
// the clean-up takes exactly those, the files of the checked write's own naming. The copies of
// earlier builds ("A.mdb.aB3dE9.tmp") are left with their journals: a user's "A.mdb.backup.tmp"
// has that form too. SQLite's journals are never touched.
TEST(DatabaseFiles, StaleTemporaryFilesOfTheDatabaseOnly) {
    TempProgram program;
    const QString folder = program.file("QuickStart");
    const QString path = griDatabase(program, "A.mdb");
    // A leading dot, the database or saved-copy name, a six-character part, and the .quorvel-new
    // suffix.
    const QStringList ours = {".A.mdb.aB3dE9.quorvel-new", ".~A.mdb.q1W2e3.quorvel-new"};
    // Near misses of that form (five characters, a trailing ~, another database, no leading dot, a
    // lower-case name, a double tilde) together with .tmp copies and journals, all of which must
    // stay.
    const QStringList others = {
        "A.mdb.aB3dE9.tmp",         "A.mdb.aB3dE9.tmp-journal",   "A.mdb.Zz0000.tmp-wal",
        "A.mdb.Zz0000.tmp-shm",     "~A.mdb.q1W2e3.tmp",          "~A.mdb.q1W2e3.tmp-journal",
        "A.mdb.backup.tmp",         "A.mdb.200315.tmp",           "A.mdb-journal",
        ".A.mdb.aB3dE.quorvel-new", ".A.mdb.aB3dE9.quorvel-new~", ".B.mdb.aB3dE9.quorvel-new",
        "A.mdb.aB3dE9.quorvel-new", ".a.mdb.aB3dE9.quorvel-new",  ".~~A.mdb.aB3dE9.quorvel-new"};
    // Each file holds its own name, so a surviving file can be told apart by its content.
    for (const QString &name : ours + others)
        TempProgram::writeAll(folder + "/" + name, name.toUtf8());
    // A directory of the removable form stays: only files are taken.
    ASSERT_TRUE(QDir().mkdir(folder + "/.A.mdb.dIr123.quorvel-new"));
    // The database bytes, to show the clean-up did not touch it.
    const QByteArray database = TempProgram::readAll(path);

    // Returns full paths; they are reduced to file names and sorted so the comparison does not
    // depend on the order of removal.
    QStringList removed = DatabaseFiles::removeStaleTemporaryFiles(path);
    for (QString &file : removed)
        file = QFileInfo(file).fileName();
    removed.sort();
    QStringList expected = ours;
    expected.sort();
    EXPECT_EQ(removed, expected);
    for (const QString &name : ours)
        EXPECT_FALSE(QFileInfo::exists(folder + "/" + name)) << name.toStdString();
    for (const QString &name : others)
        EXPECT_EQ(TempProgram::readAll(folder + "/" + name), name.toUtf8()) << name.toStdString();
    EXPECT_TRUE(QFileInfo(folder + "/.A.mdb.dIr123.quorvel-new").isDir());
    EXPECT_EQ(TempProgram::readAll(path), database);
    // A second run finds nothing, so the first one did remove the files.
    EXPECT_TRUE(DatabaseFiles::removeStaleTemporaryFiles(path).isEmpty());
}

// The open of a database with a saved copy beside it asks before anything overwrites that copy:
// Yes puts the saved state back, whole; No keeps the database; both leave the saved copy as it
// was. Without a saved copy nothing is asked.
TEST(DatabaseFiles, LeftSavedCopyIsOfferedBack) {
    struct Case {
        int answer;
        // What prepareOpen reports for this answer.
        DatabaseFiles::SavedCopy result;
        bool restored;
    };
    // Yes restores the database and No keeps it.
    const std::vector<Case> cases = {{Prompt::Yes, DatabaseFiles::SavedCopy::Restored, true},
                                     {Prompt::No, DatabaseFiles::SavedCopy::Kept, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        TempProgram program;
        const QString path = fixtureDatabase(program, "A.mdb");
        const QString saved = program.file("QuickStart/~A.mdb");
        // A short-lived ThermoDatabase makes the saved copy, as a session that was killed before
        // closing would have left it.
        ThermoDatabase(path).refreshSavedCopy();
        const QByteArray savedBytes = TempProgram::readAll(saved);
        // The rows at the save, compared after a restore.
        const auto trmSaved = trmRows(path);
        editThroughTheWindowsView(ThermoDatabase(path));
        const QByteArray editedBytes = TempProgram::readAll(path);
        // A whole-file copy left by the killed run, in the form that the clean-up removes.
        const QString leftover = program.file("QuickStart/.A.mdb.k9J8h7.quorvel-new");
        TempProgram::writeAll(leftover, "left by the killed run");

        // Clears the recorded prompts and queues the answer the question will get.
        Prompt::Script::reset();
        Prompt::Script::answer(c.answer);
        EXPECT_EQ(DatabaseFiles::prepareOpen(path, DatabaseFiles::thermoKind()), c.result);
        // The leftover is removed whichever answer is given.
        EXPECT_FALSE(QFileInfo::exists(leftover));
        // Exactly one question is asked.
        ASSERT_EQ(Prompt::Script::shown().size(), 1);
        const Prompt::Shown &question = Prompt::Script::shown().first();
        EXPECT_EQ(question.title, "QUORVEL");
        EXPECT_EQ(question.icon, Prompt::Question);
        EXPECT_EQ(question.buttons, Prompt::YesNo);
        EXPECT_EQ(question.text,
                  "The last session ended without closing the database '" + path +
                      "'. Its saved copy '~A.mdb' holds the state of the last save.\n\n"
                      "Do you want to restore the database from the saved copy?\n"
                      "Yes: restore the database from the saved copy; the changes made after the last save "
                      "are lost.\nNo: keep the database as it is.");
        // Yes makes the database the saved copy byte for byte; No keeps the edited bytes.
        EXPECT_EQ(TempProgram::readAll(path), c.restored ? savedBytes : editedBytes);
        if (c.restored) {
            expectSameRows(trmRows(path), trmSaved);
        }
        // Either way the saved copy keeps every byte.
        EXPECT_EQ(TempProgram::readAll(saved), savedBytes);
        EXPECT_EQ(folderFiles(program.file("QuickStart")), QStringList({"A.mdb", "THERMO_h2.mdb", "~A.mdb"}));

        // Without a saved copy, opening asks nothing and reports None.
        QFile::remove(saved);
        Prompt::Script::reset();
        EXPECT_EQ(DatabaseFiles::prepareOpen(path, DatabaseFiles::thermoKind()),
                  DatabaseFiles::SavedCopy::None);
        EXPECT_TRUE(Prompt::Script::shown().isEmpty());
    }
}

TEST(ThermoDatabase, RebuildOfAnEmptySpeciesTableKeepsTheElements) {
    TempProgram program;
    const QString path = griDatabase(program, "empty.mdb");
    // Rebuilding with no species rows must not throw.
    ThermoDatabase(path).rebuild();
    EXPECT_TRUE(trmRows(path).isEmpty());
    // The element slots come through unchanged.
    expectSameRows(elementRows(path), Gri30Thermo::elementsRows());
}

TEST(ThermoDatabase, ScanWritesInfoAndPolOfTheAcceptanceFixture) {
    TempProgram program;
    const QString path = fixtureDatabase(program, "A.mdb");
    const ThermoDatabase db(path);
    const auto before = trmRows(path);

    const std::vector<FixtureRow> fixture = acceptanceFixture();
    // On the fresh fixture the count written equals the row count, 10.
    EXPECT_EQ(db.scanAndWrite(), int(fixture.size()));
    const auto after = trmRows(path);
    ASSERT_EQ(after.size(), int(fixture.size()));
    // Column indexes in SELECT * order; Species is at index 2, as the trace uses.
    const int infoField = 37, polField = 38;
    for (int i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(after[i][2].toString().toStdString());
        EXPECT_EQ(after[i][infoField], fixture[i].info);
        EXPECT_EQ(after[i][polField], fixture[i].pol);
        // Nothing else of the row changed.
        QVariantList rest = after[i], restBefore = before[i];
        // Pol is removed before Info because it has the higher index, so Info's index is still
        // valid.
        for (QVariantList *row : {&rest, &restBefore}) {
            row->removeAt(polField);
            row->removeAt(infoField);
        }
        expectSameRows({rest}, {restBefore});
    }
    // Everything is up to date: a second scan writes nothing.
    EXPECT_EQ(db.scanAndWrite(), 0);

    // A deletion makes the twin of a duplicate valid again.
    Connection(path).execute("DELETE * FROM [Trm] WHERE Num = ?", {2});
    EXPECT_EQ(db.scanAndWrite(), 1);
    EXPECT_EQ(rowsOf(path, "SELECT Info FROM [Trm] WHERE Num = 4").value(0).value(0), 0);
}

// With no species rows the scan returns 0 and changes no byte of the file, the header included.
TEST(ThermoDatabase, ScanOfAnEmptyTableWritesNothing) {
    TempProgram program;
    const QString path = griDatabase(program, "empty.mdb");
    const QByteArray before = TempProgram::readAll(path);
    EXPECT_EQ(ThermoDatabase(path).scanAndWrite(), 0);
    EXPECT_EQ(TempProgram::readAll(path), before);
}

TEST(ThermoDatabase, RenumberClosesGapsAndRepeats) {
    TempProgram program;
    const QString path = griDatabase(program, "A.mdb");
    const ThermoDatabase db(path);
    // With no rows, nothing is renumbered.
    EXPECT_EQ(db.renumber(), 0);

    TrmRecord gapless = named(Gri30Thermo::record("O2"), "NONUM", 0);
    // A row without Num; it sorts first and gets 1.
    gapless.Num.reset();
    // Stored in this order; the two rows numbered 5 keep their stored order.
    addRecords(path,
               {named(Gri30Thermo::record("H2"), "H2", 9), named(Gri30Thermo::record("O2"), "first5", 5),
                named(Gri30Thermo::record("OH"), "OH", 1), named(Gri30Thermo::record("O"), "second5", 5),
                named(Gri30Thermo::record("H"), "H", 2), gapless});
    const auto before = rowsOf(path, "SELECT * FROM [Trm] ORDER BY rowid");
    // All six rows get a new Num: 1 to 6 by old Num, with the two rows numbered 5 kept in stored
    // order.
    EXPECT_EQ(db.renumber(), 6);
    const auto after = rowsOf(path, "SELECT Num, Species FROM [Trm] ORDER BY Num");
    QStringList order;
    for (const QVariantList &row : after)
        order << row[0].toString() + " " + row[1].toString();
    EXPECT_EQ(order, QStringList({"1 NONUM", "2 OH", "3 H", "4 first5", "5 second5", "6 H2"}));
    // Only Num changed.
    auto afterById = rowsOf(path, "SELECT * FROM [Trm] ORDER BY rowid");
    auto beforeById = before;
    for (auto *rows : {&afterById, &beforeById})
        for (QVariantList &row : *rows)
            row.removeAt(1);
    expectSameRows(afterById, beforeById);
}

TEST(ThermoDatabase, NamesakeCount) {
    TempProgram program;
    const QString path = griDatabase(program, "A.mdb");
    const ThermoDatabase db(path);
    // Sentinels that the call must overwrite.
    int count = -1;
    bool valid = true;
    db.countNamesakes("CO", count, valid);
    EXPECT_EQ(count, 0);
    // With no rows the count is 0.
    EXPECT_TRUE(valid); // an empty table leaves the flag alone

    // The duplicate CO stored with Info -5, added twice below.
    TrmRecord invalidCo = named(Gri30Thermo::record("CO"), "CO", 1);
    invalidCo.Info = -5;
    TrmRecord validCo = named(Gri30Thermo::record("CO"), "CO", 2);
    validCo.Info = 0;
    // Stored order: invalid CO, co, valid CO, invalid CO, H2.
    addRecords(path, {invalidCo, named(Gri30Thermo::record("CO"), "co", 3), validCo, invalidCo,
                      named(Gri30Thermo::record("H2"), "H2", 5)});

    struct Case {
        QString name;
        int count;
        bool valid;
    };
    // Three rows named CO count 2; the valid one is the second counted.
    const std::vector<Case> cases = {{"CO", 2, true}, {"co", 1, false}, {"Co", 0, false}, {"H2", 1, false}};
    for (const Case &c : cases) {
        count = -1;
        // The flag starts at the opposite of the expected value, so the call must write it; for
        // "Co", a name with no rows in a non-empty table, it goes from true to false.
        valid = !c.valid;
        db.countNamesakes(c.name, count, valid);
        EXPECT_EQ(count, c.count) << c.name.toStdString();
        EXPECT_EQ(valid, c.valid) << c.name.toStdString();
    }
    count = -1;
    valid = true;
    // An empty name gives 0 and, as with the empty table, leaves the flag alone.
    db.countNamesakes("", count, valid);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(valid);
}

TEST(ThermoDatabase, ElementSlotsAndTheWindowsView) {
    TempProgram program;
    const QString path = fixtureDatabase(program, "A.mdb");
    const ThermoDatabase db(path);
    const ThermoDatabase::ElementTable elements = db.readElements();
    // Ten element rows, of which five hold GRI-Mech elements.
    EXPECT_EQ(elements.rows.size(), 10);
    EXPECT_EQ(elements.elementSlots.ValidElementCount, 5);
    // Slot 0 holds E, then O, H, C, N, AR; the other slots are empty.
    const QStringList symbols = {"E", "O", "H", "C", "N", "AR", "", "", "", "", ""};
    for (int slot = 0; slot < ElementSlots::SlotCount; ++slot)
        EXPECT_EQ(elements.elementSlots.ElemSymbols[slot], symbols[slot]) << slot;

    // The scan writes Info, so the view filtered on Info < 0 below finds the invalid rows.
    db.scanAndWrite();
    ThermoDatabase::View all = db.openView();
    EXPECT_EQ(all.recordset.recordCount(), 10);
    // Every column of Trm, 42 in all.
    EXPECT_EQ(all.recordset.fieldCount(), 42);
    EXPECT_EQ(ThermoDatabase::countText(all.recordset.recordCount()), "10 Species");
    ThermoDatabase::View invalid = db.openView(" * FROM [Trm] WHERE Info < 0 ORDER BY Num;");
    QStringList names;
    // Column 2 is Species.
    for (int r = 0; r < invalid.recordset.recordCount(); ++r)
        names << invalid.recordset.valueAt(r, 2).toString();
    // Every row with Info below 0; the electron has Info 0 and Pol -1, so it is not listed.
    EXPECT_EQ(names, QStringList({"CO", "CO", "H2 O", "OH", "N2", "N2", "NEW<"}));
    // The view writes through its own connection.
    invalid.recordset.setValue("Comment", "checked");
    // A separate connection reads the value without any updateBatch call.
    EXPECT_EQ(rowsOf(path, "SELECT Comment FROM [Trm] WHERE Num = 2").value(0).value(0), "checked");
}

} // namespace
