/*
 * Tests Recordset, a snapshot of query rows that keeps a cursor, can be sorted, and writes edits,
 * deletions and batched new rows back to the file it came from. Each test gets its own fixture, so
 * `program` and `thermo` are made anew, and the tests may change the THERMO_h2.mdb copy at will.
 * The helpers `stored` and `speciesInFile` read through a Connection of their own, which lets each
 * test compare the snapshot with what the file really holds. The cases cover cursor movement,
 * typed writes, deletions, batches that fail, a full disk, read-only results and requery.
 */
#include "common/storage/Recordset.h"
#include "common/storage/Connection.h"
#include "common/state/ErrorTrap.h"
#include "common/storage/Tables.h"
#include "common/storage/Transaction.h"
#include "support/FileSizeLimit.h"
#include "support/TempProgram.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

class RecordsetTest : public ::testing::Test {
protected:
    TempProgram program;
    // Members are built in declaration order, so `program` must stay above `thermo`, whose value
    // is taken from it.
    QString thermo = program.file("QuickStart/THERMO_h2.mdb");

    // What the file holds, read through a connection of its own.
    QVariant stored(const QString &species, const QString &field) {
        // A separate Connection shows what the file holds, not what the test's snapshot holds; a
        // missing row gives the "<no row>" marker rather than calling value at eof, which throws.
        Connection db(thermo);
        Recordset rs = db.query("SELECT * FROM [Trm] WHERE Species = ?;", {species});
        return rs.eof() ? QVariant(QStringLiteral("<no row>")) : rs.value(field);
    }
    QStringList speciesInFile(const QString &order = "Num") {
        Connection db(thermo);
        // `order` is pasted into the SQL text, so callers pass a bare column name; the default Num
        // gives the file's numbering order.
        Recordset rs = db.query("SELECT * FROM [Trm] ORDER BY " + order + ";");
        QStringList names;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            names << rs.value("Species").toString();
        return names;
    }
};

TEST_F(RecordsetTest, SnapshotHasTheFieldsInStoredOrderAndMovesLikeACursor) {
    Connection db(thermo);
    Recordset rs = db.query("SELECT * FROM [Trm] ORDER BY Num;");
    // There are 42 columns in Tables::TrmColumns order, and fieldIndex matches names without
    // regard to case ("species" gives 2) and returns -1 for an unknown name.
    EXPECT_EQ(rs.fieldNames(), Tables::TrmColumns);
    EXPECT_EQ(rs.fieldIndex("species"), 2);
    EXPECT_EQ(rs.fieldIndex("NoSuch"), -1);
    ASSERT_EQ(rs.recordCount(), 10);
    EXPECT_FALSE(rs.bof());
    // absolutePosition counts from 1 and reads 0 once the cursor is past the last row.
    EXPECT_EQ(rs.absolutePosition(), 1);
    EXPECT_EQ(rs.value(2).toString(), "H");
    rs.moveLast();
    EXPECT_EQ(rs.value("Species").toString(), "AR");
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(rs.absolutePosition(), 0);
    EXPECT_THROW(rs.value("Species"), QuorvelError);
    // Moving back from eof lands on the last row again, position 10.
    rs.movePrevious();
    EXPECT_EQ(rs.absolutePosition(), 10);
    rs.moveFirst();
    rs.movePrevious();
    EXPECT_TRUE(rs.bof());
    // Row order by Num is H, H2, O, O2, OH, H2O, HO2, H2O2, N2, AR. Position 6, counted from 1, is
    // H2O, while valueAt takes a row index from 0, so valueAt(8, 2) is the ninth row, N2.
    rs.setAbsolutePosition(6);
    EXPECT_EQ(rs.value("Species").toString(), "H2O");
    EXPECT_EQ(rs.valueAt(8, 2).toString(), "N2");
    // An unknown name throws here, although fieldIndex answers -1 for it.
    EXPECT_THROW(rs.value("NoSuch"), QuorvelError);

    // With no rows, bof and eof are both true, and the field list is still all 42 columns.
    Recordset none = db.query("SELECT * FROM [Trm] WHERE Num > 100;");
    EXPECT_EQ(none.recordCount(), 0);
    EXPECT_TRUE(none.bof());
    EXPECT_TRUE(none.eof());
    EXPECT_EQ(none.fieldCount(), 42);
}

TEST_F(RecordsetTest, FieldWritesReachTheirRecordAfterResorting) {
    Connection db(thermo);
    Recordset rs = db.query("SELECT * FROM [Trm] ORDER BY Num;");
    // The sort reorders only the snapshot. The write on OH and the Num write on the fourth row,
    // N2, must still reach those two records in the file.
    rs.sort("Species", Qt::DescendingOrder); // OH, O2, O, N2, HO2, H2O2, H2O, H2, H, AR
    EXPECT_EQ(rs.value("Species").toString(), "OH");
    rs.setValue("Comment", "first after sorting");
    rs.setAbsolutePosition(4);
    EXPECT_EQ(rs.value("Species").toString(), "N2");
    rs.setValue("Num", 99);
    EXPECT_EQ(rs.value("Num").toInt(), 99);

    EXPECT_EQ(stored("OH", "Comment").toString(), "first after sorting");
    // H keeps its stored Comment of one space, so only OH was written.
    EXPECT_EQ(stored("H", "Comment").toString(), " ");
    EXPECT_EQ(stored("N2", "Num").toInt(), 99);
    EXPECT_EQ(stored("AR", "Num").toInt(), 10);
    // N2's new Num of 99 moves it past AR, which is 10, in the file's Num order.
    EXPECT_EQ(speciesInFile().last(), "N2");

    // a bookmark leads back to the same record whatever the order
    const qint64 mark = rs.bookmark();
    rs.sort("Num");
    // After sorting by Num, N2 with 99 is the last of ten rows, index 9 counted from 0.
    EXPECT_EQ(rs.rowOfBookmark(mark), 9);
    ASSERT_TRUE(rs.moveToBookmark(mark));
    EXPECT_EQ(rs.value("Species").toString(), "N2");
    // A bookmark that matches no record returns false and leaves the cursor on N2.
    EXPECT_FALSE(rs.moveToBookmark(123456));
    EXPECT_EQ(rs.value("Species").toString(), "N2");
}

TEST_F(RecordsetTest, WrittenValuesTakeTheKindOfTheirColumn) {
    Connection db(thermo);
    Recordset rs = db.query("SELECT * FROM [Trm] WHERE Species = ?;", {"H2O"});
    // setValue converts the value to the column's kind. Text "1.5E+03" becomes 1500.0, spaces
    // around " -2.25 " are dropped, and an empty string becomes null.
    rs.setValue("A1", "1.5E+03");
    EXPECT_EQ(rs.value("A1").toDouble(), 1500.0);
    rs.setValue("A2", " -2.25 ");
    EXPECT_EQ(stored("H2O", "A2").toDouble(), -2.25);
    rs.setValue("Tmin", "");
    EXPECT_TRUE(rs.value("Tmin").isNull());
    EXPECT_TRUE(stored("H2O", "Tmin").isNull());
    rs.setValue("N3", "2");
    EXPECT_EQ(stored("H2O", "N3").toInt(), 2);
    rs.setValue("Tmp", 1); // a text column keeps numbers as text
    EXPECT_EQ(stored("H2O", "Tmp").toString(), "1");
    EXPECT_EQ(db.query("SELECT * FROM [Trm] WHERE Tmp = '1';").recordCount(), 1);
    // A true value is stored as -1 in Pol.
    rs.setValue("Pol", true);
    EXPECT_EQ(stored("H2O", "Pol").toInt(), -1);
    rs.setValue("Species", "x' OR '1'='1");
    // The value with quotes comes back unchanged as a species name, at index 5 in Num order, where
    // H2O was.
    EXPECT_EQ(speciesInFile().at(5), "x' OR '1'='1");

    // Text that is not a number throws on an integer column and leaves the stored N1 of 2 as it
    // was.
    EXPECT_THROW(rs.setValue("N1", "two"), QuorvelError);
    EXPECT_EQ(stored("x' OR '1'='1", "N1").toInt(), 2);
    EXPECT_THROW(rs.setValue("NoSuch", 1), QuorvelError);
}

TEST_F(RecordsetTest, DeleteRemovesTheCurrentRecordOnly) {
    Connection db(thermo);
    Recordset rs = db.query("SELECT * FROM [Trm] ORDER BY Species;");
    // A bookmark taken from a second recordset finds the same record here, so bookmarks name
    // records, not snapshot rows.
    ASSERT_TRUE(rs.moveToBookmark(db.query("SELECT * FROM [Trm] WHERE Species = 'HO2';").bookmark()));
    // In Species order HO2 is followed by N2, which becomes current after the delete.
    rs.deleteCurrent();
    EXPECT_EQ(rs.recordCount(), 9);
    EXPECT_EQ(rs.value("Species").toString(), "N2"); // the next row becomes current
    rs.moveLast();
    // Deleting the last row leaves the cursor at eof.
    rs.deleteCurrent();
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(speciesInFile(), QStringList({"H", "H2", "O", "O2", "H2O", "H2O2", "N2", "AR"}));
}

TEST_F(RecordsetTest, DeletingSeveralRowsRemovesExactlyThoseRecords) {
    Connection db(thermo);
    Recordset rs = db.query("SELECT * FROM [Trm] ORDER BY Species;");
    // AR, H, H2, H2O, H2O2, HO2, N2, O, O2, OH by name; rows given unsorted and twice.
    rs.deleteRows({5, 0, 7, 5, 42});
    EXPECT_EQ(rs.recordCount(), 7);
    EXPECT_EQ(rs.value("Species").toString(), "O2"); // the row after the last one deleted, O
    EXPECT_EQ(speciesInFile(), QStringList({"H", "H2", "O2", "OH", "H2O", "H2O2", "N2"}));

    // Deleting every remaining index empties the table in the file as well.
    rs.deleteRows({0, 1, 2, 3, 4, 5, 6});
    EXPECT_EQ(rs.recordCount(), 0);
    EXPECT_TRUE(speciesInFile().isEmpty());
}

// Thousands of rows added and most of them deleted again: the rows left keep their own values,
// in the snapshot and in the file, through a sort and further edits.
TEST_F(RecordsetTest, LargeDeletionsKeepTheValuesOfTheRowsLeft) {
    Connection db(thermo);
    // The table is emptied first, so the 3000 added rows are the only ones.
    db.execute("DELETE * FROM [Trm];");
    Recordset rs = db.query("SELECT * FROM [Trm] ORDER BY Num;");
    const int species = Tables::TrmColumns.indexOf("Species");
    const int num = Tables::TrmColumns.indexOf("Num");
    const int a1 = Tables::TrmColumns.indexOf("A1");
    for (int i = 1; i <= 3000; ++i) {
        // Each list has the full column width, and columns not set stay empty.
        QVariantList values(Tables::TrmColumns.size());
        values[num] = i;
        values[species] = QStringLiteral("S%1").arg(i);
        values[a1] = i * 0.5;
        rs.addNew(values);
    }
    // Nothing is in the file until updateBatch stores all 3000 rows.
    rs.updateBatch();
    std::vector<int> doomed;
    // Rows whose index is a multiple of 100 survive: 0, 100, …, 2900, which are Num 1, 101, …,
    // 2901, making 30 rows.
    for (int r = 0; r < 3000; ++r)
        if (r % 100 != 0)
            doomed.push_back(r);
    rs.deleteRows(doomed);
    ASSERT_EQ(rs.recordCount(), 30);
    rs.sort("Num", Qt::DescendingOrder);
    EXPECT_EQ(rs.valueAt(0, species).toString(), "S2901");
    // The first row in descending Num is S2901, whose A1 is 2901 × 0.5 = 1450.5.
    EXPECT_DOUBLE_EQ(rs.valueAt(0, a1).toDouble(), 1450.5);
    rs.moveLast();
    EXPECT_EQ(rs.value("Species").toString(), "S1");
    rs.setValue("A1", 7.25);
    // Requery runs the query again with its own ORDER BY Num, dropping the descending sort. The
    // cursor is back on row 1, S1, with the 7.25 just written, and index 29 is S2901.
    rs.requery();
    EXPECT_EQ(rs.recordCount(), 30);
    EXPECT_DOUBLE_EQ(rs.value("A1").toDouble(), 7.25);
    EXPECT_EQ(rs.valueAt(29, species).toString(), "S2901");
}

TEST_F(RecordsetTest, NewRowsAreStoredTogether) {
    Connection db(thermo);
    Recordset rs = db.query("SELECT * FROM [Trm] ORDER BY Num;");
    // addNew without values starts an empty row, which the following setValue calls fill in.
    rs.addNew();
    rs.setValue("Num", 11);
    rs.setValue("Species", "CH4");
    rs.setValue("A1", "2.5");
    QVariantList row(42);
    row[1] = 12;
    row[2] = "CO";
    rs.addNew(row);
    EXPECT_EQ(rs.pendingCount(), 2);
    // Pending rows count in recordCount (10 + 2) but have no bookmark (0) until they are stored.
    EXPECT_EQ(rs.recordCount(), 12);
    EXPECT_EQ(rs.bookmark(), 0);
    EXPECT_EQ(speciesInFile().size(), 10); // nothing stored before the batch
    // requery is refused while new rows are pending.
    EXPECT_THROW(rs.requery(), QuorvelError);

    rs.updateBatch();
    EXPECT_EQ(rs.pendingCount(), 0);
    EXPECT_NE(rs.bookmark(), 0);
    // After the batch, the cursor stays on the last row added, CO.
    EXPECT_EQ(rs.value("Species").toString(), "CO");
    EXPECT_EQ(speciesInFile().mid(10), QStringList({"CH4", "CO"}));
    EXPECT_EQ(stored("CH4", "A1").toDouble(), 2.5);
    // Columns the new row never set, such as MW, are stored as null.
    EXPECT_TRUE(stored("CO", "MW").isNull());

    // Position 11 is CH4, stored with Num 11.
    rs.setAbsolutePosition(11); // a stored new row writes back like any other
    rs.setValue("Comment", "methane");
    EXPECT_EQ(stored("CH4", "Comment").toString(), "methane");

    rs.addNew();
    rs.setValue("Species", "dropped");
    // cancelBatch drops the unstored row, so the count goes back to 12.
    rs.cancelBatch();
    EXPECT_EQ(rs.recordCount(), 12);
    rs.requery();
    EXPECT_EQ(rs.recordCount(), 12);
    // After requery the cursor is on the first row.
    EXPECT_EQ(rs.absolutePosition(), 1);
}

TEST_F(RecordsetTest, BatchThatFailsStoresNothing) {
    // A table with a unique column makes the third of three new rows fail.
    const QString path = program.file("QuickStart/unique.mdb");
    {
        // The table is made through a named QSqlDatabase of its own. The inner scope ends `raw`
        // before removeDatabase, because Qt warns when a connection that is still in use is
        // removed.
        QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "unique-maker");
        raw.setDatabaseName(path);
        ASSERT_TRUE(raw.open());
        QSqlQuery(raw).exec("CREATE TABLE T (Name TEXT UNIQUE, N INTEGER)");
        QSqlQuery(raw).exec("INSERT INTO T VALUES ('kept', 1)");
        raw.close();
    }
    QSqlDatabase::removeDatabase("unique-maker");

    Connection db(path);
    Recordset rs = db.query("SELECT * FROM [T];");
    rs.addNew({"a", 2});
    rs.addNew({"b", 3});
    rs.addNew({"kept", 4});
    // The third row repeats the unique Name "kept", so the whole batch fails. All three rows stay
    // pending and the file still holds its single row.
    EXPECT_THROW(rs.updateBatch(), QuorvelError);
    EXPECT_EQ(rs.pendingCount(), 3);
    EXPECT_EQ(db.query("SELECT * FROM [T];").recordCount(), 1);

    // The pending rows are in the snapshot, and the last one is the clashing "kept". Renaming it
    // to "c" lets the same batch store all three.
    rs.moveLast();
    rs.setValue("Name", "c");
    rs.updateBatch();
    EXPECT_EQ(db.query("SELECT * FROM [T];").recordCount(), 4);

    // inside an outer transaction the failed batch leaves the outer work in place
    {
        Transaction t(db);
        db.execute("UPDATE [T] SET N = 0;");
        rs.addNew({"a", 9});
        // The failed batch undoes only its own rows. The caller's UPDATE setting N = 0 on all 4
        // rows survives, and the commit keeps it.
        EXPECT_THROW(rs.updateBatch(), QuorvelError);
        EXPECT_EQ(db.query("SELECT * FROM [T] WHERE N = 0;").recordCount(), 4);
        t.commit();
    }
    EXPECT_EQ(db.query("SELECT * FROM [T] WHERE N = 0;").recordCount(), 4);
}

// A full disk stops a change in the middle of its journal, and SQLite then rolls back the whole
// transaction by itself: the change fails with the system's reason, not with the rollback's
// "no such savepoint"; every row is still in the file and in the snapshot, and the next change
// works once there is room. A caller's own transaction around it is rolled back as well, and its
// commit says so.
TEST_F(RecordsetTest, AChangeOnAFullDiskNamesTheDiskAndKeepsEveryRow) {
    struct Case {
        const char *name;
        bool inOuterTransaction;
        std::function<void(Recordset &)> change;
        // Each change is run twice: once while the file size is limited, where it must fail, and
        // once without the limit, where it must work.
        int rowsAfter; // in the snapshot once the change worked
    };
    const std::vector<Case> cases = {
        {"delete", false, [](Recordset &rs) { rs.deleteRows({0, 2, 4, 6, 8}); }, 5},
        {"delete in a transaction", true, [](Recordset &rs) { rs.deleteRows({0, 2, 4, 6, 8}); }, 5},
        {"new rows", false,
         [](Recordset &rs) {
             for (int i = 0; i < 40; ++i) {
                 QVariantList values(Tables::TrmColumns.size());
                 values[Tables::TrmColumns.indexOf("Species")] = QStringLiteral("X%1").arg(i);
                 rs.addNew(values);
             }
             rs.updateBatch();
         },
         50},
        {"field", true, [](Recordset &rs) { rs.setValue("Comment", QString(3000, u'c')); }, 10},
    };
    // The baseline is read before any limit: ten species, H's Comment, and the first Elements
    // row's column 2 (`aw`), which shows whether the outer UPDATE was undone.
    const QStringList all = speciesInFile();
    ASSERT_EQ(all.size(), 10);
    const QVariant comment = stored("H", "Comment");
    QVariant aw;
    {
        Connection db(thermo);
        aw = db.query("SELECT * FROM [Elements] ORDER BY Num;").valueAt(0, 2);
    }
    // The expected reason names the canonical path of the file with the system's "File too large".
    const QString reason =
        "Cannot write the database '" + QFileInfo(thermo).canonicalFilePath() + "': File too large";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Connection db(thermo);
        Recordset rs = db.query("SELECT * FROM [Trm] ORDER BY Num;");
        {
            std::unique_ptr<Transaction> outer;
            if (c.inOuterTransaction) {
                // Only the cases marked for it get a caller's transaction, with an Elements update
                // whose loss the later check can see.
                outer = std::make_unique<Transaction>(db);
                db.execute("UPDATE [Elements] SET AW = AW + 1;");
            }
            // `fullDisk` lives only to the end of this block, so the repeat of the change further
            // down runs without it.
            const FileSizeLimit fullDisk(1024);
            try {
                c.change(rs);
                ADD_FAILURE() << "the change went through";
            } catch (const QuorvelError &e) {
                EXPECT_EQ(e.description(), reason);
            }
            if (outer) {
                try {
                    outer->commit();
                    ADD_FAILURE() << "the caller's transaction was committed";
                } catch (const QuorvelError &e) {
                    // The caller's commit fails because its transaction was already rolled back,
                    // and the message names the file.
                    EXPECT_EQ(e.description(), "The changes to '" + thermo + "' were rolled back.");
                }
            }
        }
        // The failed "new rows" case leaves 40 rows pending in the snapshot. cancelBatch drops
        // them before the count of 10 is checked.
        rs.cancelBatch();
        EXPECT_EQ(rs.recordCount(), 10);
        EXPECT_EQ(speciesInFile(), all);
        EXPECT_EQ(stored("H", "Comment"), comment);
        // The outer update of Elements is gone too.
        EXPECT_EQ(db.query("SELECT * FROM [Elements] ORDER BY Num;").valueAt(0, 2), aw);

        {
            // The change that failed now succeeds inside a transaction of the test's own, leaving
            // `rowsAfter` rows, before and after requery.
            Transaction again(db);
            c.change(rs);
            again.commit();
        }
        EXPECT_EQ(rs.recordCount(), c.rowsAfter);
        rs.requery();
        EXPECT_EQ(rs.recordCount(), c.rowsAfter);
        // The next case starts from the ten species again.
        db.close();
        ASSERT_TRUE(QFile::remove(thermo));
        ASSERT_TRUE(QFile::copy(TempProgram::builtProgramFolder() + "/QuickStart/THERMO_h2.mdb", thermo));
        QFile::setPermissions(thermo, QFile::permissions(thermo) | QFile::WriteOwner);
    }
}

TEST_F(RecordsetTest, ComputedQueriesAreReadOnly) {
    Connection db(thermo);
    Recordset rs = db.query("SELECT count(*) AS Species FROM [Trm];");
    // A count over the table has no record behind it: it can be read, but every write path throws.
    EXPECT_FALSE(rs.isUpdatable());
    EXPECT_EQ(rs.value("Species").toInt(), 10);
    EXPECT_THROW(rs.setValue("Species", 1), QuorvelError);
    EXPECT_THROW(rs.deleteCurrent(), QuorvelError);
    EXPECT_THROW(rs.addNew(), QuorvelError);
}

TEST_F(RecordsetTest, RequerySeesChangesOfOtherConnections) {
    Connection window(thermo);
    // The snapshot keeps rows with Info = 0, which is all ten at first.
    Recordset rs = window.query("SELECT * FROM [Trm] WHERE Info = 0 ORDER BY Num;");
    {
        Connection other(thermo);
        other.execute("UPDATE [Trm] SET Info = -1 WHERE Species = ?;", {"H"});
    }
    // Another connection's change is not seen until requery drops H, which makes H2 the first row.
    EXPECT_EQ(rs.recordCount(), 10);
    rs.requery();
    EXPECT_EQ(rs.recordCount(), 9);
    EXPECT_EQ(rs.value("Species").toString(), "H2");
}

} // namespace
