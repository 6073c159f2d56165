#include "ReactionsFixture.h"

#include "common/storage/Connection.h"
#include "common/state/Globals.h"
#include "common/widgets/Prompt.h"
#include "reactions/ReactionValidation.h"
#include "support/TempProgram.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace {

QList<QVariantList> elementRows(const QString &db) {
    Connection connection(db);
    Recordset rows = connection.query(QStringLiteral("SELECT Num, Element, AW FROM [Elements] ORDER BY Num;"));
    QList<QVariantList> result;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        result.append({rows.value(0), rows.value(1), rows.value(2)});
    return result;
}

const QString NoSpeciesText = QStringLiteral(
    "The reaction database cannot be processed because the THERMO table is empty or all species are "
    "invalid.  To continue, enter valid species. \r\n");

} // namespace

using ThermoSpeciesCacheTest = ReactionsFixture;

// The valid species in table order, their flags written back by the all-zero rule, the elements named.
TEST_F(ThermoSpeciesCacheTest, LoadsTheValidSpeciesAndWritesTheirPolynomialFlags) {
    const QString db = gri30Thermo();
    {
        Connection connection(db);
        connection.execute(QStringLiteral("UPDATE [Trm] SET Info = -1 WHERE Species = 'C2H6';"));
        // No polynomial data at all.
        connection.execute(QStringLiteral("UPDATE [Trm] SET A1 = 0, A2 = 0, A3 = 0, A4 = 0, A5 = 0, A6 = 0, "
                                          "A7 = 0, A8 = 0, A9 = 0, A10 = 0, A11 = 0, A12 = 0, A13 = 0, A14 = 0 "
                                          "WHERE Species = 'AR';"));
        // Coefficients that add up to zero are still data.
        connection.execute(QStringLiteral("UPDATE [Trm] SET A1 = 1, A2 = -1, A3 = 0, A4 = 0, A5 = 0, A6 = 0, "
                                          "A7 = 0, A8 = 0, A9 = 0, A10 = 0, A11 = 0, A12 = 0, A13 = 0, A14 = 0 "
                                          "WHERE Species = 'N2';"));
        // A stale flag is rewritten.
        connection.execute(QStringLiteral("UPDATE [Trm] SET Pol = -1 WHERE Species = 'O2';"));
    }

    ThermoSpeciesCache cache;
    bool loadFailed = true, closeAnswer = false, thermoShown = false;
    cache.THERMOOPEN(loadFailed, closeAnswer, false, [&] { thermoShown = true; });
    EXPECT_FALSE(loadFailed);
    EXPECT_FALSE(thermoShown);
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
    ASSERT_TRUE(cache.isLoaded());

    EXPECT_EQ(cache.ThermoSpCount, 53);
    ASSERT_EQ(cache.ThermoSpNames.size(), 53);
    EXPECT_EQ(cache.ThermoSpNames.first(), QStringLiteral("O"));
    EXPECT_EQ(cache.ThermoSpNames.last(), QStringLiteral("HCO+"));
    EXPECT_FALSE(cache.ThermoSpNames.contains(QStringLiteral("C2H6")));
    EXPECT_EQ(cache.indexOf(QStringLiteral("C2H6")), -1);
    EXPECT_EQ(cache.indexOf(QStringLiteral("h2")), -1);
    ASSERT_EQ(cache.ThermoSpBookmarks.size(), 54u);
    EXPECT_EQ(cache.ThermoSpBookmarks.back(), 0);

    const std::array<QString, 11> names = {"", "O", "H", "C", "N", "AR", "", "", "", "", ""};
    EXPECT_EQ(cache.ElementNames, names);

    const ThermoSpeciesCache::Species cation = cache.species(cache.indexOf(QStringLiteral("HCO+")));
    EXPECT_EQ(cation.counts[0].toInt(), -1);
    EXPECT_EQ(cation.counts[2].toInt(), 1);
    EXPECT_EQ(cache.species(cache.indexOf(QStringLiteral("AR"))).Pol.toInt(), -1);
    cache.close();

    EXPECT_EQ(trmField(db, QStringLiteral("AR"), QStringLiteral("Pol")).toInt(), -1);
    EXPECT_EQ(trmField(db, QStringLiteral("N2"), QStringLiteral("Pol")).toInt(), 0);
    EXPECT_EQ(trmField(db, QStringLiteral("O2"), QStringLiteral("Pol")).toInt(), 0);
    EXPECT_EQ(trmField(db, QStringLiteral("CH4"), QStringLiteral("Pol")).toInt(), 0);
}

// A species without a name is kept as a blank that no reaction species can match; of two species
// with one name, the first is the one found.
TEST_F(ThermoSpeciesCacheTest, NamelessAndRepeatedSpecies) {
    const QString db = gri30Thermo();
    {
        Connection connection(db);
        connection.execute(QStringLiteral("UPDATE [Trm] SET Species = NULL WHERE Species = 'CH';"));
        connection.execute(QStringLiteral("UPDATE [Trm] SET Species = 'CH2' WHERE Species = 'CH2(S)';"));
    }
    ThermoSpeciesCache cache;
    ASSERT_EQ(cache.load(db), ThermoSpeciesCache::LoadResult::Loaded);
    EXPECT_EQ(cache.ThermoSpNames.count(QStringLiteral(" ")), 1);
    EXPECT_EQ(cache.indexOf(QStringLiteral("CH")), -1);
    const int first = cache.indexOf(QStringLiteral("CH2"));
    ASSERT_GE(first, 0);
    EXPECT_EQ(cache.ThermoSpNames.indexOf(QStringLiteral("CH2")), first);
    EXPECT_EQ(cache.ThermoSpNames.lastIndexOf(QStringLiteral("CH2")), first + 1);
}

// The first ten element rows by Num are renumbered 1..10, later rows keep their numbers; an empty
// slot stores empty texts.
TEST_F(ThermoSpeciesCacheTest, RenumbersTheFirstTenElementRows) {
    const QString db = gri30Thermo();
    {
        Connection connection(db);
        connection.execute(QStringLiteral("UPDATE [Elements] SET Num = Num * 2;"));
        connection.execute(QStringLiteral("UPDATE [Elements] SET Element = NULL, AW = NULL WHERE Num = 14;"));
        connection.execute(QStringLiteral("INSERT INTO [Elements] (Num, Element, AW, Info) VALUES (22, 'HE', 4.0026, 0);"));
        connection.execute(QStringLiteral("INSERT INTO [Elements] (Num, Element, AW, Info) VALUES (24, 'NE', 20.18, 0);"));
    }
    ThermoSpeciesCache cache;
    ASSERT_EQ(cache.load(db), ThermoSpeciesCache::LoadResult::Loaded);
    cache.close();
    const QList<QVariantList> rows = elementRows(db);
    ASSERT_EQ(rows.size(), 12);
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(rows[k][0].toInt(), k + 1) << k;
    EXPECT_EQ(rows[10], (QVariantList{22, "HE", 4.0026}));
    EXPECT_EQ(rows[11], (QVariantList{24, "NE", 20.18}));
    EXPECT_EQ(rows[6][1].toString(), QString(""));
    EXPECT_FALSE(rows[6][1].isNull());
    EXPECT_TRUE(rows[6][2].isNull());
    EXPECT_EQ(cache.ElementNames[5], QStringLiteral("AR"));
    EXPECT_TRUE(cache.ElementNames[7].isEmpty());
}

// With no valid species the window cannot use its database: the THERMO window is offered and the
// message says why, as a question when the caller asks it.
TEST_F(ThermoSpeciesCacheTest, NoValidSpecies) {
    struct Case {
        const char *what;
        bool emptyTable;
        bool askClose;
        int answer;
        bool closeAnswer;
    };
    const Case cases[] = {
        {"empty table, OK", true, false, Prompt::OK, false},
        {"all invalid, question answered Yes", false, true, Prompt::Yes, true},
        {"all invalid, question answered No", false, true, Prompt::No, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Globals::ThermoPath = c.emptyTable ? emptyThermo(QStringLiteral("Empty.mdb")) : gri30Thermo();
        if (!c.emptyTable)
            Connection(Globals::ThermoPath).execute(QStringLiteral("UPDATE [Trm] SET Info = -2;"));
        Prompt::Script::reset();
        Prompt::Script::answer(c.answer);
        ThermoSpeciesCache cache;
        bool loadFailed = false, closeAnswer = !c.closeAnswer;
        int thermoShown = 0;
        cache.THERMOOPEN(loadFailed, closeAnswer, c.askClose, [&] { ++thermoShown; });
        EXPECT_TRUE(loadFailed);
        EXPECT_EQ(closeAnswer, c.closeAnswer);
        EXPECT_EQ(thermoShown, 1);
        EXPECT_FALSE(cache.isLoaded());
        ASSERT_EQ(Prompt::Script::shown().size(), 1);
        const Prompt::Shown &box = Prompt::Script::shown().first();
        EXPECT_EQ(box.text, c.askClose ? NoSpeciesText + QStringLiteral("\r\nClose the reaction database?")
                                       : NoSpeciesText);
        EXPECT_EQ(box.icon, Prompt::Exclamation);
        EXPECT_EQ(box.buttons, c.askClose ? Prompt::YesNo : Prompt::OKOnly);
        EXPECT_EQ(box.title, QStringLiteral("QUORVEL"));
    }
}

// A THERMO database the cache cannot read fails the load with the cause in a critical box.
TEST_F(ThermoSpeciesCacheTest, UnreadableThermoDatabase) {
    struct Case {
        const char *what;
        const char *statement; // applied to the GRI-Mech database; nullptr: a missing file
        const char *description;
        bool polWritten;
    };
    const Case cases[] = {
        {"missing file", nullptr, nullptr, false},
        {"coefficient without a value", "UPDATE [Trm] SET A3 = NULL WHERE Species = 'H2';",
         "The species 'H2' has no number in its field A3.", false},
        {"nine element rows", "DELETE FROM [Elements] WHERE Num = 10;",
         "The table 'Elements' has 9 rows instead of 10.", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QString db = program->file(QStringLiteral("Missing.mdb"));
        if (c.statement) {
            db = gri30Thermo();
            Connection connection(db);
            connection.execute(QStringLiteral("UPDATE [Trm] SET Pol = 5 WHERE Species = 'CH4';"));
            connection.execute(QString::fromLatin1(c.statement));
        }
        Globals::ThermoPath = db;
        Prompt::Script::reset();
        ThermoSpeciesCache cache;
        bool loadFailed = false, closeAnswer = false, thermoShown = false;
        cache.THERMOOPEN(loadFailed, closeAnswer, true, [&] { thermoShown = true; });
        EXPECT_TRUE(loadFailed);
        EXPECT_FALSE(thermoShown);
        EXPECT_FALSE(cache.isLoaded());
        ASSERT_EQ(Prompt::Script::shown().size(), 1);
        const Prompt::Shown &box = Prompt::Script::shown().first();
        EXPECT_EQ(box.icon, Prompt::Critical);
        EXPECT_TRUE(box.text.startsWith(QStringLiteral("Error in THERMO table. "))) << box.text.toStdString();
        EXPECT_GT(box.text.size(), 23);
        if (c.description) {
            EXPECT_EQ(box.text, QStringLiteral("Error in THERMO table. ") + QString::fromLatin1(c.description));
        }
        if (c.statement) {
            cache.close();
            EXPECT_EQ(trmField(db, QStringLiteral("CH4"), QStringLiteral("Pol")).toInt(), c.polWritten ? 0 : 5);
        }
    }
}

namespace {

// The file as it stands: its bytes and its modification time.
struct FileState {
    QByteArray bytes;
    QDateTime modified;
    bool operator==(const FileState &) const = default;
};

FileState stateOf(const QString &path) {
    return {TempProgram::readAll(path), QFileInfo(path).fileTime(QFileDevice::FileModificationTime)};
}

// Sets the modification time into the past, so that any write shows in it.
void ageFile(const QString &path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)), QFileDevice::FileModificationTime));
}

// AR without polynomial data, and stale flags on AR and O2.
void staleFlags(const QString &db) {
    Connection connection(db);
    connection.execute(QStringLiteral("UPDATE [Trm] SET A1 = 0, A2 = 0, A3 = 0, A4 = 0, A5 = 0, A6 = 0, A7 = 0, "
                                      "A8 = 0, A9 = 0, A10 = 0, A11 = 0, A12 = 0, A13 = 0, A14 = 0 "
                                      "WHERE Species = 'AR';"));
    connection.execute(QStringLiteral("UPDATE [Trm] SET Pol = 0 WHERE Species = 'AR';"));
    connection.execute(QStringLiteral("UPDATE [Trm] SET Pol = -1 WHERE Species = 'O2';"));
}

} // namespace

// The load of a reaction window whose THERMO database already holds what the load would write
// leaves the file untouched: not a byte, not its time.
TEST_F(ThermoSpeciesCacheTest, ALoadThatChangesNothingWritesNothing) {
    const QString db = gri30Thermo();
    {
        Connection connection(db);
        connection.execute(QStringLiteral("UPDATE [Elements] SET Element = NULL, AW = NULL WHERE Num = 8;"));
    }
    staleFlags(db);
    Globals::ThermoPath = db;
    {
        // The first load puts the flags and the element rows right.
        ThermoSpeciesCache cache;
        ASSERT_EQ(cache.load(db), ThermoSpeciesCache::LoadResult::Loaded);
    }
    EXPECT_EQ(trmField(db, QStringLiteral("AR"), QStringLiteral("Pol")).toInt(), -1);
    EXPECT_EQ(trmField(db, QStringLiteral("O2"), QStringLiteral("Pol")).toInt(), 0);
    ageFile(db);
    const FileState before = stateOf(db);
    for (int open = 0; open < 2; ++open) {
        ThermoSpeciesCache cache;
        bool loadFailed = true, closeAnswer = false;
        cache.THERMOOPEN(loadFailed, closeAnswer, false);
        EXPECT_FALSE(loadFailed);
        EXPECT_EQ(cache.species(cache.indexOf(QStringLiteral("AR"))).Pol.toInt(), -1);
        cache.close();
        EXPECT_TRUE(stateOf(db) == before) << "open " << open;
    }
}

// A THERMO database the user may only read opens with a reaction window as it stands: nothing is
// written, not even its stale flags, and its species validate with the flags the load worked out.
TEST_F(ThermoSpeciesCacheTest, ReadOnlyThermoDatabaseOpensAsItStands) {
    const QString db = gri30Thermo();
    staleFlags(db);
    ASSERT_TRUE(QFile::setPermissions(db, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    ageFile(db);
    const FileState before = stateOf(db);
    Globals::ThermoPath = db;
    Prompt::Script::reset();
    ThermoSpeciesCache cache;
    bool loadFailed = true, closeAnswer = false;
    cache.THERMOOPEN(loadFailed, closeAnswer, false);
    EXPECT_FALSE(loadFailed);
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
    ASSERT_TRUE(cache.isLoaded());
    EXPECT_EQ(cache.ThermoSpCount, 54);
    EXPECT_EQ(cache.ElementNames[5], QStringLiteral("AR"));

    ReactionRecord r;
    r.SpeciesSlots = {"H", "O2", "AR", "HO2", "AR"};
    r.A = 1e13;
    const ReactionCheck check = ReactionValidation::CheckRow(cache, r);
    EXPECT_TRUE(check.Valid) << check.Msg.toStdString();
    // Each slot of the species without polynomial data is named.
    EXPECT_EQ(check.Note, QStringLiteral(" AR  AR "));
    cache.close();
    EXPECT_TRUE(stateOf(db) == before);
    QFile::setPermissions(db, QFile::permissions(db) | QFileDevice::WriteOwner);
}
