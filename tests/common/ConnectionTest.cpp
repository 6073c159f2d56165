/*
 * Checks the storage Connection against database files held in a TempProgram: refusing missing or
 * foreign files without changing them, finding tables by name, running statements written in Jet
 * SQL, and rolling back transactions. JetSql's two helpers are checked directly: toSqlite rewrites
 * Jet syntax, and singleTable tells whether a query reads exactly one table. The tests share no
 * state; each builds its own TempProgram and opens its own connections.
 */
#include "common/storage/Connection.h"
#include "common/state/ErrorTrap.h"
#include "common/storage/JetSql.h"
#include "common/storage/Transaction.h"
#include "support/TempProgram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Counts the rows a query returns by opening a Recordset and reading its recordCount, so a test
// can check the effect of a statement in one line.
int countRows(Connection &db, const QString &sql, const QVariantList &params = {}) {
    return db.query(sql, params).recordCount();
}

TEST(Connection, MissingFileIsReportedAndNotCreated) {
    TempProgram program;
    const QString path = program.file("QuickStart/none.mdb");
    try {
        Connection db(path);
        FAIL() << "a missing file was opened";
    } catch (const QuorvelError &e) {
        EXPECT_TRUE(e.description().contains(path)) << e.what();
    }
    // Failing to open must not leave an empty database behind; the folder listing below also
    // checks that no other file appeared in its place.
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(QDir(program.file("QuickStart")).entryList(QDir::Files), QStringList({"THERMO_h2.mdb"}));
}

TEST(Connection, FileThatIsNotADatabaseIsRefusedUntouched) {
    // Four byte contents that an open must reject: text, nothing at all, and two headers of other
    // formats. Each is checked byte for byte afterwards, with no "-journal" side file left beside
    // it.
    const QByteArray contents[] = {
        QByteArray("THERMO\r\nH2   TPIS78H   2\r\n"), // a text file renamed .mdb
        QByteArray(),                                 // an empty file
        QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(2048, '\x11'), // a Jet file
        QByteArray("SQLite format 3\x00", 16) + QByteArray(20, '\x7f'),                   // a cut-off header
    };
    TempProgram program;
    int n = 0;
    for (const QByteArray &bytes : contents) {
        const QString path = program.file(QString("QuickStart/foreign%1.mdb").arg(++n));
        TempProgram::writeAll(path, bytes);
        EXPECT_THROW({ Connection db(path); }, QuorvelError) << "case " << n;
        EXPECT_EQ(TempProgram::readAll(path), bytes) << "case " << n;
        EXPECT_FALSE(QFileInfo::exists(path + "-journal")) << "case " << n;
    }
}

TEST(Connection, TablesAreFoundByName) {
    TempProgram program;
    Connection thermo(program.assist("EmptyThermo.mdb"));
    EXPECT_TRUE(thermo.hasTable("Trm"));
    EXPECT_TRUE(thermo.hasTable("trm"));
    EXPECT_TRUE(thermo.hasTable("Elements"));
    EXPECT_FALSE(thermo.hasTable("Reactions"));
    // A name carrying a quote and a second statement is only a name that matches no table, and the
    // next line proves Trm still exists afterwards.
    EXPECT_FALSE(thermo.hasTable("Trm'; DROP TABLE Trm; --"));
    EXPECT_TRUE(thermo.hasTable("Trm"));

    Connection reactions(program.assist("EmptyReac.mdb"));
    EXPECT_TRUE(reactions.hasTable("Reactions"));
    EXPECT_FALSE(reactions.hasTable("Trm"));
    // Querying a table the file lacks raises a QuorvelError instead of returning an empty
    // Recordset.
    EXPECT_THROW(reactions.query("SELECT * FROM [Trm] ORDER BY Num;"), QuorvelError);
}

TEST(Connection, StatementsAsTheProgramWritesThem) {
    TempProgram program;
    Connection db(program.file("QuickStart/THERMO_h2.mdb"));
    EXPECT_EQ(db.execute("UPDATE [Trm] SET TDB = 0;"), 10);
    // The Jet wildcard "H*" matches the 5 species that start with H; the count of 5 comes back
    // from execute as the number of rows changed.
    EXPECT_EQ(db.execute("UPDATE [Trm] SET Tmp = 1 WHERE Species LIKE ?;", {"H*"}), 5);
    EXPECT_EQ(countRows(db, "SELECT * FROM [Trm] WHERE Tmp = '1' ORDER BY Num;"), 5);
    // The WHERE clause matches all 10 rows. Because every row then reads 5, each SelT was 0 before
    // the update: 0 + 2 + 3 = 5.
    EXPECT_EQ(db.execute("UPDATE [Trm] SET SelT = SelT + 2 + ? WHERE SelT > ?", {3, -1}), 10);
    EXPECT_EQ(countRows(db, "SELECT * FROM [Trm] WHERE SelT = 5;"), 10);
    EXPECT_EQ(db.execute("UPDATE [Trm] SET Pol = True WHERE Species = ?;", {"AR"}), 1);
    // A Jet True is stored as -1, so the row set to True is found by comparing with -1.
    EXPECT_EQ(db.query("SELECT * FROM [Trm] WHERE Pol = -1;").value("Species").toString(), "AR");
    EXPECT_EQ(db.execute("DELETE * FROM [Trm];"), 10);
    EXPECT_EQ(countRows(db, "SELECT  * FROM [Trm];"), 0);
    EXPECT_EQ(countRows(db, "SELECT * FROM [Elements] Order By Num"), 10);
}

// Each pair is Jet text and the SQLite text expected from it. "DELETE *" loses its star, LIKE
// becomes a JETLIKE call, and True and False become -1 and 0. Text inside quotes (including a
// doubled quote) and inside brackets is left unchanged.
TEST(Connection, TranslationLeavesNamesAndTextsAlone) {
    const std::pair<const char *, const char *> cases[] = {
        {"DELETE * FROM [Trm];", "DELETE FROM [Trm];"},
        {"delete * from Reactions", "delete from Reactions"},
        {"SELECT * FROM [Trm] WHERE Species LIKE ?", "SELECT * FROM [Trm] WHERE JETLIKE(Species, ?)"},
        {"SELECT * FROM [Trm] WHERE [Trm].[Species] Like 'C*H'",
         "SELECT * FROM [Trm] WHERE JETLIKE([Trm].[Species], 'C*H')"},
        {"SELECT * FROM [Trm] WHERE NOT Species LIKE ?", "SELECT * FROM [Trm] WHERE NOT JETLIKE(Species, ?)"},
        {"SELECT * FROM [Trm] WHERE Species NOT LIKE ?", "SELECT * FROM [Trm] WHERE NOT JETLIKE(Species, ?)"},
        {"UPDATE [Reactions] SET Enabled = True WHERE Red = False",
         "UPDATE [Reactions] SET Enabled = -1 WHERE Red = 0"},
        {"SELECT * FROM [Trm] WHERE Comment = 'DELETE * FROM x LIKE True'",
         "SELECT * FROM [Trm] WHERE Comment = 'DELETE * FROM x LIKE True'"},
        {"SELECT * FROM [True LIKE]", "SELECT * FROM [True LIKE]"},
        {"SELECT * FROM [Trm] WHERE Species = 'it''s LIKE x'",
         "SELECT * FROM [Trm] WHERE Species = 'it''s LIKE x'"},
    };
    for (const auto &[jet, sqlite] : cases)
        EXPECT_EQ(JetSql::toSqlite(jet).toStdString(), sqlite);
}

// An empty result means the query cannot be written back: a count, DISTINCT, two tables, or a
// join.
TEST(Connection, QueriesOfOneTableCanWriteBack) {
    const std::pair<const char *, const char *> cases[] = {
        {" * FROM [Trm] ORDER BY Num;", "Trm"},
        {"SELECT  * FROM Trm;", "Trm"},
        {"SELECT * FROM [Trm] WHERE JETLIKE(Species, ?) ORDER BY SelT ASC;", "Trm"},
        {"SELECT Species, Num FROM [Trm]", "Trm"},
        {"SELECT count(*) FROM [Trm]", ""},
        {"SELECT DISTINCT Species FROM [Trm]", ""},
        {"SELECT * FROM [Trm], [Elements]", ""},
        {"SELECT * FROM [Trm] JOIN [Elements] ON 1", ""},
    };
    for (const auto &[sql, table] : cases) {
        // The first case is stored without its keyword; putting "SELECT" in front of its leading
        // space gives "SELECT * FROM [Trm] ORDER BY Num;".
        const QString text = QString(sql).startsWith(' ') ? "SELECT" + QString(sql) : QString(sql);
        EXPECT_EQ(JetSql::singleTable(text).toStdString(), table) << sql;
    }
}

// A Transaction that goes out of scope without commit rolls back.
TEST(Connection, TransactionsRollBackUnlessCommitted) {
    TempProgram program;
    Connection db(program.file("QuickStart/THERMO_h2.mdb"));
    {
        Transaction t(db);
        db.execute("DELETE * FROM [Trm];");
        EXPECT_EQ(countRows(db, "SELECT * FROM [Trm]"), 0);
    }
    EXPECT_EQ(countRows(db, "SELECT * FROM [Trm]"), 10);
    {
        Transaction outer(db);
        db.execute("DELETE * FROM [Trm] WHERE Num = 1;");
        {
            Transaction inner(db);
            db.execute("DELETE * FROM [Trm] WHERE Num = 2;");
            inner.commit();
        }
        {
            Transaction inner(db);
            db.execute("DELETE * FROM [Trm] WHERE Num = 3;");
        }
        // 10 rows minus Num 1 (outer) and Num 2 (committed inner) gives 8; the uncommitted inner
        // delete of Num 3 has been undone.
        EXPECT_EQ(countRows(db, "SELECT * FROM [Trm]"), 8);
    }
    // Rolling back the outer transaction also undoes the inner one that committed, so an inner
    // commit only counts once every enclosing transaction commits.
    EXPECT_EQ(countRows(db, "SELECT * FROM [Trm]"), 10);
    {
        Transaction t(db);
        db.execute("DELETE * FROM [Trm] WHERE Num > 8;");
        t.commit();
    }
    // A second connection to the same file sees the 2 rows deleted by the committed transaction.
    Connection other(program.file("QuickStart/THERMO_h2.mdb"));
    EXPECT_EQ(countRows(other, "SELECT * FROM [Trm]"), 8);
}

TEST(Connection, ClosingMidTransactionKeepsTheFileAsItWas) {
    TempProgram program;
    const QString path = program.file("QuickStart/THERMO_h2.mdb");
    {
        Connection db(path);
        db.beginTransaction();
        db.execute("DELETE * FROM [Trm];");
    }
    Connection db(path);
    EXPECT_EQ(countRows(db, "SELECT * FROM [Trm]"), 10);
}

TEST(Connection, YesNoValuesAreStoredAsMinusOneAndZero) {
    TempProgram program;
    Connection db(program.assist("EmptyReac.mdb"));
    // C++ bool parameters are stored the Jet way: true as -1 and false as 0.
    db.execute("INSERT INTO [Reactions] (Num, Enabled) VALUES (?, ?)", {1, true});
    db.execute("INSERT INTO [Reactions] (Num, Enabled) VALUES (?, ?)", {2, false});
    Recordset rs = db.query("SELECT * FROM [Reactions] ORDER BY Num;");
    EXPECT_EQ(rs.value("Enabled").toInt(), -1);
    rs.moveNext();
    EXPECT_EQ(rs.value("Enabled").toInt(), 0);
}

TEST(Connection, BadStatementsRaiseReadableErrors) {
    TempProgram program;
    Connection db(program.assist("EmptyThermo.mdb"));
    try {
        db.execute("UPDATE [Trm] SET NoSuchColumn = 1;");
        FAIL() << "no error";
    } catch (const QuorvelError &e) {
        // The error text names the column, so a message can point at the statement's mistake.
        EXPECT_TRUE(e.description().contains("NoSuchColumn")) << e.what();
    }
}

TEST(Connection, RecordsetOfAClosedConnectionCannotWrite) {
    TempProgram program;
    const QString path = program.file("QuickStart/THERMO_h2.mdb");
    Recordset rs;
    {
        Connection db(path);
        rs = db.query("SELECT * FROM [Trm] ORDER BY Num;");
    }
    // The Recordset keeps the rows it read after its connection has closed.
    EXPECT_EQ(rs.value("Species").toString(), "H"); // the snapshot stays readable
    EXPECT_THROW(rs.setValue("Comment", "x"), QuorvelError);
    Connection db(path);
    // The failed setValue wrote nothing: the first row's Comment is still a single space.
    EXPECT_EQ(db.query("SELECT * FROM [Trm] WHERE Num = 1;").value("Comment").toString(), " ");
}

} // namespace
