// The check of a whole reaction table at open: what every row holds afterwards, the numbering, the
// empty table, files that are not reaction databases, and a failure in the middle of the rewrite.

#include "ReactionsFixture.h"

#include "common/storage/Connection.h"
#include "common/state/ErrorTrap.h"
#include "common/widgets/Prompt.h"
#include "common/storage/Recordset.h"
#include "common/storage/Tables.h"
#include "reactions/ReactionTableCheck.h"
#include "support/TableRows.h"

#include <QFile>

namespace {

int column(const char *name) { return int(Tables::ReactionsColumns.indexOf(QString::fromLatin1(name))); }

// A stored row: Num, Enabled and Info as given, the species of each side in slot order, the stale
// texts of an earlier check, and a few fields the check must leave alone.
QVariantList row(const QVariant &num, const QVariant &enabled, const QVariant &info, const QStringList &reactants,
                 const QStringList &products) {
    QVariantList values(Tables::ReactionsColumns.size());
    values[column("Num")] = num;
    values[column("Enabled")] = enabled;
    values[column("Info")] = info;
    values[column("Reaction")] = "stale reaction";
    values[column("Composition")] = "stale composition";
    for (qsizetype i = 0; i < reactants.size(); ++i)
        values[column("R1") + int(i)] = reactants[i];
    for (qsizetype i = 0; i < products.size(); ++i)
        values[column("P1") + int(i)] = products[i];
    values[column("A")] = 1.5e13;
    values[column("E")] = 6290.0;
    values[column("Tmp")] = 1;
    values[column("Comment")] = QString::fromUtf8("kept ü");
    return values;
}

QString reactionDatabase(const TempProgram &program, const QString &name, const QList<QVariantList> &rows) {
    const QString path = program.file("QuickStart/" + name);
    EXPECT_TRUE(QFile::copy(program.assist("EmptyReac.mdb"), path));
    QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
    Connection db(path);
    Recordset rs = db.query("SELECT * FROM [Reactions];");
    for (const QVariantList &values : rows)
        rs.addNew(values);
    rs.updateBatch();
    return path;
}

QList<QVariantList> storedRows(const QString &path) {
    return rowsOf(path, "SELECT * FROM [Reactions] ORDER BY Num, rowid;");
}

struct HookGuard {
    ~HookGuard() { ReactionTableCheck::setRowWrittenHook({}); }
};

class ReactionTableCheckTest : public ReactionsFixture {
protected:
    void SetUp() override {
        ReactionsFixture::SetUp();
        ASSERT_EQ(cache.load(gri30Thermo()), ThermoSpeciesCache::LoadResult::Loaded);
        Prompt::Script::reset();
    }
    void TearDown() override {
        cache.close();
        ReactionsFixture::TearDown();
    }
    // Runs the check; Failed comes back.
    bool checkAll(const QString &path) {
        bool failed = false;
        ReactionTableCheck::CheckAll(cache, path, failed);
        return failed;
    }
    ThermoSpeciesCache cache;
};

// The GRI-Mech "2O+M<=>O2+M" with its third bodies and their efficiencies.
QVariantList threeBody(const QVariant &num, const QVariant &enabled, const QVariant &info) {
    QVariantList values = row(num, enabled, info, {"O", "O", "M"}, {"O2", "M"});
    const QStringList bodies = {"H2", "H2O", "CH4", "CO", "CO2", "C2H6", "AR"};
    const QList<double> efficiencies = {2.4, 15.4, 2.0, 1.75, 3.6, 3.0, 0.83};
    for (qsizetype i = 0; i < bodies.size(); ++i) {
        values[column("S1") + 2 * int(i)] = bodies[i];
        values[column("E1") + 2 * int(i)] = efficiencies[i];
    }
    return values;
}

// "H+CH2(+M)<=>CH3(+M)" with its LOW and TROE parameters, or without the Troe b.
QVariantList fallOff(const QVariant &num, bool withTb) {
    QVariantList values = row(num, true, 0, {"H", "CH2", "M$"}, {"CH3", "M$"});
    values[column("Type")] = "Low Troe";
    values[column("AL")] = 1.040e26;
    values[column("Ta")] = 0.5620;
    values[column("Tb")] = withTb ? QVariant(91.00) : QVariant();
    values[column("Tc")] = 5836.00;
    values[column("Td")] = 8552.00;
    return values;
}

} // namespace

// Each row gets Info, Enabled, Reaction and Composition from its own check and its place in the Num
// order as its new Num; every other field stays as it was.
TEST_F(ReactionTableCheckTest, EveryRowIsCheckedAndRenumbered) {
    struct Case {
        const char *what;
        QVariantList stored;
        // After the check:
        int Info;
        QVariant Enabled;
        QString Reaction;
        QString Composition;
    };
    // Stored out of Num order, with gaps, a tie (7, kept in stored order) and a Null Num (first).
    const std::vector<Case> cases = {
        {"no Num sorts first; a valid row keeps an empty Enabled", row(QVariant(), QVariant(), 0, {"O", "H2"}, {"H", "OH"}),
         0, QVariant(), "O + H2 <=> H + OH", "O1 + H2 = H1 + O1H1"},
        {"valid, enabled", row(3, true, 0, {"H", "O2"}, {"HO2"}), 0, -1, "H + O2 <=> HO2", "H1 + O2 = O2H1"},
        {"stored invalid and disabled, valid now: enabled again", threeBody(7, false, -1), 0, -1,
         "O + O + M <=> O2 + M", "O1 + O1 = O2"},
        {"undeclared species", row(7, true, 0, {"H", "XY"}, {"HXY"}), -1, 0, "H + XY = HXY", ""},
        {"fall-off Troe", fallOff(10, true), 0, -1, "H + CH2 + M$ <=> CH3 + M$", "H1 + H2C1 = H3C1"},
        {"Troe without b", fallOff(11, false), -1, 0, "H + CH2 + M$ = CH3 + M$", ""},
        {"element does not balance, stale Info", row(12, true, 5, {"O", "H2"}, {"OH"}), -1, 0, "O + H2 = OH", ""},
        {"photon, irreversible", row(40, true, 0, {"O2", "HV"}, {"O", "O"}), 0, -1, "O2 + HV => O + O",
         "O2 = O1 + O1"},
        {"no species at all", row(41, true, 0, {}, {}), -1, 0, "=", ""},
        {"valid and stored valid but disabled: stays disabled", row(42, false, 0, {"H", "O2"}, {"HO2"}), 0, 0,
         "H + O2 <=> HO2", "H1 + O2 = O2H1"},
    };
    // Stored in an order of their own, so that the Num order is not the stored order.
    QList<QVariantList> toStore;
    for (const std::size_t i : {4, 1, 9, 6, 2, 3, 8, 0, 5, 7})
        toStore.append(cases[i].stored);
    const QString path = reactionDatabase(*program, "Mech.mdb", toStore);

    EXPECT_FALSE(checkAll(path));
    EXPECT_TRUE(Prompt::Script::shown().isEmpty());

    QList<QVariantList> expected;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case &c = cases[i];
        QVariantList values = c.stored;
        values[column("Num")] = int(i) + 1;
        values[column("Info")] = c.Info;
        values[column("Enabled")] = c.Enabled;
        values[column("Reaction")] = c.Reaction;
        values[column("Composition")] = c.Composition;
        expected.append(values);
    }
    const QList<QVariantList> got = storedRows(path);
    ASSERT_EQ(got.size(), qsizetype(cases.size()));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        expectSameRows({got[qsizetype(i)]}, {expected[qsizetype(i)]});
    }

    // A second check of the checked table changes nothing.
    EXPECT_FALSE(checkAll(path));
    expectSameRows(storedRows(path), got);
}

// An empty table: nothing is written and nothing is shown.
TEST_F(ReactionTableCheckTest, AnEmptyTableIsLeftAlone) {
    const QString path = reactionDatabase(*program, "Empty.mdb", {});
    const QByteArray before = TempProgram::readAll(path);
    EXPECT_FALSE(checkAll(path));
    EXPECT_TRUE(Prompt::Script::shown().isEmpty());
    EXPECT_EQ(TempProgram::readAll(path), before);
}

// A file that is not a reaction database of ours gets the warning with its quoted path, Failed, and
// is never changed.
TEST_F(ReactionTableCheckTest, FilesThatAreNotReactionDatabases) {
    const QString folder = program->file("QuickStart");
    const QString thermo = folder + "/thermo.mdb";
    ASSERT_TRUE(QFile::copy(program->assist("EmptyThermo.mdb"), thermo));
    // Our table under other column names: its rows cannot be read by position.
    const QString otherColumns = reactionDatabase(*program, "columns.mdb", {row(1, true, 0, {"O", "H2"}, {"H", "OH"})});
    {
        Connection db(otherColumns);
        db.execute("ALTER TABLE [Reactions] RENAME COLUMN Comment TO Remark");
    }
    const QString text = folder + "/text.mdb";
    TempProgram::writeAll(text, "Num;Reaction\r\n1;H+O2=OH+O\r\n");
    const QString jet = folder + "/jet.mdb";
    TempProgram::writeAll(jet, QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(2000, '\0'));

    for (const QString &path : {thermo, otherColumns, text, jet}) {
        SCOPED_TRACE(path.toStdString());
        Prompt::Script::reset();
        const QByteArray before = TempProgram::readAll(path);
        EXPECT_TRUE(checkAll(path));
        ASSERT_EQ(Prompt::Script::shown().size(), 1);
        const Prompt::Shown &box = Prompt::Script::shown().first();
        EXPECT_EQ(box.text, "'" + path +
                                "' The program cannot find the table 'Reactions'. Make sure you are opening a "
                                "reaction database.");
        EXPECT_EQ(box.icon, int(Prompt::Exclamation));
        EXPECT_EQ(TempProgram::readAll(path), before);
    }
}

// A failure after some rows were rewritten leaves every row as it was, and names its own reason: the
// file is a reaction database, so the warning does not say it has no table 'Reactions'.
TEST_F(ReactionTableCheckTest, AFailureInTheMiddleLeavesTheTableUnchanged) {
    HookGuard guard;
    const QString path = reactionDatabase(
        *program, "Mech.mdb",
        {row(5, true, 0, {"O", "H2"}, {"H", "OH"}), row(9, true, 0, {"H", "XY"}, {"HXY"}), threeBody(2, false, -1)});
    const QList<QVariantList> before = storedRows(path);
    int rowsWritten = 0;
    ReactionTableCheck::setRowWrittenHook([&rowsWritten](int row) {
        rowsWritten = row;
        if (row == 2)
            throw QuorvelError(QStringLiteral("injected failure"));
    });

    EXPECT_TRUE(checkAll(path));
    EXPECT_EQ(rowsWritten, 2);
    EXPECT_EQ(Prompt::Script::texts(),
              QStringList{"injected failure. The database '" + path + "' stays as it was."});
    expectSameRows(storedRows(path), before);

    // The same table checks once the fault is gone.
    ReactionTableCheck::setRowWrittenHook({});
    EXPECT_FALSE(checkAll(path));
    const QList<QVariantList> after = storedRows(path);
    ASSERT_EQ(after.size(), 3);
    EXPECT_EQ(after[0][column("Reaction")].toString(), "O + O + M <=> O2 + M");
    EXPECT_EQ(after[1][column("Num")].toInt(), 2);
    EXPECT_EQ(after[2][column("Info")].toInt(), -1);
}
