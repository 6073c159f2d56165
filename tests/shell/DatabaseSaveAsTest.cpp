// Save as of the THERMO and the reaction database, driven as the user drives them: the copy goes
// through the one checked write and the rule of every other door. A read-only file is refused, a
// link stays a link and its target gets the copy, a replaced file keeps its owner, group and mode,
// a new file gets what the umask allows, and the leftovers of a killed copy go.

#include "common/storage/DatabaseFiles.h"
#include "reaction_window/ReactionWindowFixture.h"
#include "shell/ThermoConnection.h"
#include "support/FileSizeLimit.h"

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class DatabaseSaveAsTest : public ReactionWindowFixture {
protected:
    void SetUp() override {
        ReactionWindowFixture::SetUp();
        ASSERT_TRUE(ThermoConnection::OpenThermoWindow(Globals::ThermoPath));
        thermoWindow = TDB::instance();
        ASSERT_NE(thermoWindow, nullptr);
        reactions = mixedDatabase("source.mdb");
        reactionWindow = open(reactions);
        ASSERT_NE(reactionWindow, nullptr);
        QDir().mkpath(program->file("saved"));
    }
    void TearDown() override {
        closeOtherWindows();
        ReactionWindowFixture::TearDown();
    }

    struct Door {
        const char *name;
        std::function<void()> trigger;
        QString source;
        const DatabaseFiles::DatabaseKind *kind;
    };
    QList<Door> doors() {
        return {
            {"THERMO Save as", [this] { thermoWindow->item("SAVEASTHERMO")->trigger(); }, Globals::ThermoPath,
             &DatabaseFiles::thermoKind()},
            {"reaction Save as", [this] { reactionWindow->item("VERSIONS")->trigger(); }, reactions,
             &DatabaseFiles::reactionKind()},
        };
    }

    // Save as through the door onto target; the overwrite question is answered Yes.
    void saveAs(const Door &door, const QString &target) {
        Prompt::Script::reset();
        Prompt::Script::file(target);
        door.trigger();
        QTest::qWait(5);
    }

    // The message boxes shown, the overwrite question left out.
    static QStringList messages() {
        QStringList texts;
        for (const QString &text : Prompt::Script::texts())
            if (!text.startsWith(QLatin1String("The file already exists.")))
                texts.append(text);
        return texts;
    }

    static struct stat statOf(const QString &path) {
        struct stat info {};
        ::lstat(QFile::encodeName(path).constData(), &info);
        return info;
    }

    TDB *thermoWindow = nullptr;
    RDB *reactionWindow = nullptr;
    QString reactions;
};

TEST_F(DatabaseSaveAsTest, AReadOnlyFileIsRefusedAsEveryOtherDoorRefusesIt) {
    for (const Door &door : doors()) {
        SCOPED_TRACE(door.name);
        const QString target = program->file("saved/read-only.mdb");
        TempProgram::writeAll(target, "a colleague's database");
        ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0444), 0);
        saveAs(door, target);
        EXPECT_EQ(messages(),
                  QStringList{"The file '" + target + "' cannot be written: Permission denied."});
        EXPECT_EQ(TempProgram::readAll(target), "a colleague's database");
        EXPECT_EQ(statOf(target).st_mode & 07777, 0444u);
        QFile::remove(target);
    }
}

TEST_F(DatabaseSaveAsTest, TheCopyReplacesTheFileALinkReachesAndLeavesNothingBeside) {
    for (const Door &door : doors()) {
        SCOPED_TRACE(door.name);
        const QString real = program->file("saved/real.mdb");
        const QString link = program->file("saved/link.mdb");
        QFile::remove(real);
        QFile::remove(link);
        TempProgram::writeAll(real, "older content");
        ASSERT_TRUE(QFile::link(real, link));
        // What a copy killed before its rename left beside the file, and a user's look-alike.
        TempProgram::writeAll(program->file("saved/.real.mdb.Kx81qZ.quorvel-new"), "half a copy");
        TempProgram::writeAll(program->file("saved/real.mdb.Kx81qZ"), "the user's own");
        saveAs(door, link);
        EXPECT_EQ(messages(), QStringList());
        EXPECT_EQ(QFile::symLinkTarget(link), real);
        EXPECT_EQ(TempProgram::readAll(real), TempProgram::readAll(door.source));
        EXPECT_EQ(DatabaseFiles::wholeDatabaseProblem(real, *door.kind).toStdString(), "");
        EXPECT_EQ(QDir(program->file("saved")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  (QStringList{"link.mdb", "real.mdb", "real.mdb.Kx81qZ"}));
        QFile::remove(program->file("saved/real.mdb.Kx81qZ"));
    }
}

TEST_F(DatabaseSaveAsTest, ANewCopyFollowsTheUmaskAndAReplacedOneKeepsOwnerGroupAndMode) {
    for (const Door &door : doors()) {
        SCOPED_TRACE(door.name);
        // The source's own mode is not the copy's.
        ASSERT_EQ(::chmod(QFile::encodeName(door.source).constData(), 0664), 0);
        const QString fresh = program->file("saved/fresh.mdb");
        QFile::remove(fresh);
        const mode_t previous = ::umask(077);
        saveAs(door, fresh);
        ::umask(previous);
        EXPECT_EQ(messages(), QStringList());
        EXPECT_EQ(statOf(fresh).st_mode & 07777, 0600u);
        EXPECT_EQ(TempProgram::readAll(fresh), TempProgram::readAll(door.source));

        if (::geteuid() != 0)
            continue; // giving the old file to another owner needs root
        const QString shared = program->file("saved/shared.mdb");
        TempProgram::writeAll(shared, "the group's database");
        ASSERT_EQ(::chown(QFile::encodeName(shared).constData(), 4321, 4321), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 0640), 0);
        saveAs(door, shared);
        EXPECT_EQ(messages(), QStringList());
        const struct stat info = statOf(shared);
        EXPECT_EQ(info.st_uid, 4321u);
        EXPECT_EQ(info.st_gid, 4321u);
        EXPECT_EQ(info.st_mode & 07777, 0640u);
        EXPECT_EQ(TempProgram::readAll(shared), TempProgram::readAll(door.source));
    }
}

// A copy killed before its rename leaves its new file; the next Save of that database, which
// copies it over its saved copy, and the next open remove what the program left, and nothing else.
TEST_F(DatabaseSaveAsTest, SaveAndOpenRemoveTheLeftoversOfAKilledCopy) {
    const QString folder = QFileInfo(reactions).absolutePath();
    const QStringList leftovers = {".~source.mdb.Kx81qZ.quorvel-new", ".source.mdb.Kx81qZ.quorvel-new"};
    const QStringList userFiles = {"~source.mdb.Kx81qZ", ".~source.mdb.Kx81qZ.quorvel-new.keep",
                                   ".~other.mdb.Kx81qZ.quorvel-new", "source.mdb.Kx81qZ.tmp"};
    for (const QString &name : leftovers + userFiles)
        TempProgram::writeAll(folder + "/" + name, "left behind");
    const auto present = [&](const QString &name) { return QFileInfo::exists(folder + "/" + name); };

    Prompt::Script::reset();
    reactionWindow->item("SAVE")->trigger();
    QTest::qWait(5);
    EXPECT_EQ(messages(), QStringList());
    EXPECT_FALSE(present(".~source.mdb.Kx81qZ.quorvel-new"));
    EXPECT_TRUE(present(".source.mdb.Kx81qZ.quorvel-new")); // not the saved copy's

    const QStringList removed = DatabaseFiles::removeStaleTemporaryFiles(reactions);
    EXPECT_EQ(removed, (QStringList{folder + "/.source.mdb.Kx81qZ.quorvel-new"}));
    for (const QString &name : userFiles)
        EXPECT_TRUE(present(name)) << name.toStdString();
}

// A copy that fails as on a full disk keeps the file it was to replace, says why, and leaves
// nothing beside it.
TEST_F(DatabaseSaveAsTest, ACopyCutShortKeepsTheOldFileAndSaysWhy) {
    const QStringList expected = {
        "TDB#049. Cannot write the file '%1': File too large",
        "RDB#091. Cannot write the file '%1': File too large",
    };
    const QList<Door> all = doors();
    for (int d = 0; d < all.size(); ++d) {
        const Door &door = all.at(d);
        SCOPED_TRACE(door.name);
        const QString target = program->file("saved/kept.mdb");
        TempProgram::writeAll(target, "the database kept");
        ASSERT_GT(QFileInfo(door.source).size(), 8192);
        {
            FileSizeLimit limit(8192);
            saveAs(door, target);
        }
        EXPECT_EQ(messages().join('|').toStdString(), expected.at(d).arg(target).toStdString());
        EXPECT_EQ(TempProgram::readAll(target), "the database kept");
        EXPECT_EQ(QDir(program->file("saved")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"kept.mdb"});
    }
}

} // namespace
