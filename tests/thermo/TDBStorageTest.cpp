// The THERMO window's hold on its files when something goes wrong: a Save whose saved copy could
// not be refreshed, a New or Connect whose target is refused while another database is open, a
// template name outside AssistFiles, and the saved copy and temporary files a killed run left
// beside the database.

#include "TDBFixture.h"

#include "common/storage/DatabaseFiles.h"
#include "common/state/ErrorTrap.h"

#include <QDir>

namespace {

const QString SaveQuestion = QStringLiteral("Do you want to save changes to the THERMO table?");

// Files of the folder whose names contain what.
QStringList filesWith(const QString &folder, const QString &what) {
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    names = names.filter(what);
    return names;
}

struct HookGuard {
    ~HookGuard() { ThermoDatabase::setStepHook({}); }
};

} // namespace

// Save through the menu and through the toolbar: when the saved copy cannot be refreshed, the
// warning says the changes are not saved, the changed flag stays set and the close still asks.
TEST_F(TDBFixture, SaveThatCouldNotRefreshTheSavedCopyKeepsTheChangedFlag) {
    const QString path = makeAcceptanceDatabase();
    const QString savedCopy = program->path() + "/~A.mdb";
    const struct {
        const char *command;
        bool toolbar;
    } commands[] = {{"SAVETHERMO", false}, {"SAVE_MENU", true}};
    for (const auto &command : commands) {
        SCOPED_TRACE(command.command);
        HookGuard guard;
        TDB *window = open(path);
        ASSERT_NE(window, nullptr);
        const QByteArray savedBytes = TempProgram::readAll(savedCopy);
        editCell(window, 1, "Species", "H2X");

        ThermoDatabase::setStepHook([](ThermoDatabase::Step step) {
            if (step == ThermoDatabase::Step::FileCopyWritten)
                throw QuorvelError(
                    QStringLiteral("Cannot replace the file '~A.mdb': No space left on device"));
        });
        Prompt::Script::reset();
        if (command.toolbar)
            TDB::button(command.command)->trigger();
        else
            window->item(command.command)->trigger();
        EXPECT_EQ(
            Prompt::Script::texts(),
            QStringList{"TDB#052. Cannot replace the file '~A.mdb': No space left on device The changes "
                        "are not saved."});
        EXPECT_TRUE(window->MustSave);
        EXPECT_EQ(TempProgram::readAll(savedCopy), savedBytes);
        EXPECT_EQ(species(savedCopy, 1), "H2");
        EXPECT_TRUE(filesWith(program->path(), ".tmp").isEmpty());

        // The close still asks; Yes keeps the edit the failed Save did not secure.
        ThermoDatabase::setStepHook({});
        Prompt::Script::reset();
        Prompt::Script::answer(Prompt::Yes);
        EXPECT_TRUE(window->unloadWindow());
        QTest::qWait(1);
        EXPECT_EQ(Prompt::Script::texts(), QStringList{SaveQuestion});
        EXPECT_EQ(species(path, 1), "H2X");
        Connection(path).execute("UPDATE [Trm] SET Species = ? WHERE Num = ?", {"H2", 1});
    }
}

// Save as writes a copy and saves nothing of the open database: the copy holds the edit, the
// saved copy "~A.mdb" still holds the last Save, and the close asks about the original as before;
// each answer does with it what it does without a Save as.
TEST_F(TDBFixture, SaveAsLeavesTheOriginalToTheCloseQuestion) {
    const QString path = makeAcceptanceDatabase();
    const QString savedCopy = program->path() + "/~A.mdb";
    const QString copy = program->path() + "/B.mdb";
    const struct {
        const char *answer;
        int reply;
        QString original;  // H2's name in A.mdb after the close
        bool windowStays;
    } answers[] = {
        {"Cancel", Prompt::Cancel, "H2X", true},
        {"No", Prompt::No, "H2", false},
        {"Yes", Prompt::Yes, "H2X", false},
    };
    for (const auto &a : answers) {
        SCOPED_TRACE(a.answer);
        TDB *window = open(path);
        ASSERT_NE(window, nullptr);
        editCell(window, 1, "Species", "H2X");
        ASSERT_TRUE(window->MustSave);
        Prompt::Script::reset();
        Prompt::Script::file(copy);
        window->item("SAVEASTHERMO")->trigger();
        EXPECT_EQ(Prompt::Script::texts(), QStringList());
        EXPECT_EQ(species(copy, 1), "H2X");
        EXPECT_TRUE(window->MustSave);
        EXPECT_EQ(species(savedCopy, 1), "H2");

        Prompt::Script::reset();
        Prompt::Script::answer(a.reply);
        EXPECT_EQ(window->unloadWindow(), !a.windowStays);
        QTest::qWait(1);
        EXPECT_EQ(Prompt::Script::texts(), QStringList{SaveQuestion});
        EXPECT_EQ(species(path, 1), a.original);
        EXPECT_EQ(species(copy, 1), "H2X");
        if (a.windowStays) {
            EXPECT_EQ(TDB::instance(), window);
            EXPECT_TRUE(window->MustSave);
            EXPECT_EQ(species(savedCopy, 1), "H2");
            window->MustSave = false;
            EXPECT_TRUE(window->unloadWindow());
        }
        EXPECT_FALSE(QFile::exists(savedCopy));
        Connection(path).execute("UPDATE [Trm] SET Species = ? WHERE Num = ?", {"H2", 1});
        QFile::remove(copy);
    }
}

// A New or Connect whose target is refused or cannot be prepared leaves the open window as it was:
// no save question, the same database with its edits and changed flag, the path file unchanged.
TEST_F(TDBFixture, RefusedNewOrConnectTargetLeavesTheOpenWindowAsItWas) {
    const QString path = makeAcceptanceDatabase();
    const QString nineElements = makeDatabase("nine.mdb", {{"H2", {2, 0, 0, 0, 0}}});
    Connection(nineElements).execute("DELETE FROM [Elements] WHERE Num = ?", {10});
    const QString readOnly = program->path() + "/locked.mdb";
    TempProgram::writeAll(readOnly, "locked");
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup);
    const QString aFolder = program->path() + "/folder.mdb";
    ASSERT_TRUE(QDir().mkdir(aFolder));
    const QString noFolder = program->path() + "/missing/new.mdb";
    const QString link = program->path() + "/template-link.mdb";
    ASSERT_TRUE(QFile::link(program->assist("EmptyThermo.mdb"), link));

    TDB *window = open(path);
    ASSERT_NE(window, nullptr);
    editCell(window, 1, "Species", "H2X");
    ASSERT_TRUE(window->MustSave);
    const QString pathFile = program->assist("THERMOPath.txt");
    const QByteArray pathFileBefore = TempProgram::readAll(pathFile);

    const struct {
        void (*command)();
        QString target;
        QString message; // its beginning
    } cases[] = {
        {&ThermoConnection::THERMONEW_Click, program->assist("EmptyThermo.mdb"),
         "The auxiliary database 'EmptyThermo.mdb' cannot be overwritten."},
        {&ThermoConnection::THERMONEW_Click, program->assist("EmptyReac.mdb"),
         "The auxiliary database 'EmptyReac.mdb' cannot be overwritten."},
        {&ThermoConnection::THERMONEW_Click, link,
         "The auxiliary database 'EmptyThermo.mdb' cannot be overwritten."},
        {&ThermoConnection::THERMONEW_Click, readOnly,
         "Cannot replace the file '" + readOnly + "': it is read-only."},
        {&ThermoConnection::THERMONEW_Click, aFolder, "Cannot replace '" + aFolder + "': it is not a file."},
        {&ThermoConnection::THERMONEW_Click, noFolder, "Cannot write in the folder of '" + noFolder + "': "},
        {&ThermoConnection::THERMOOPEN_Click, program->assist("EmptyThermo.mdb"),
         "The auxiliary database 'EmptyThermo.mdb' cannot be opened."},
        {&ThermoConnection::THERMOOPEN_Click, link,
         "The auxiliary database 'EmptyThermo.mdb' cannot be opened."},
        {&ThermoConnection::THERMOOPEN_Click, nineElements,
         "The ELEMENTS table of THERMO database '" + nineElements + "' cannot be read or processed."},
    };
    const QByteArray thermoTemplate = TempProgram::readAll(program->assist("EmptyThermo.mdb"));
    const QByteArray nineBytes = TempProgram::readAll(nineElements);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        Prompt::Script::reset();
        Prompt::Script::file(c.target, 2);
        c.command();
        const QStringList texts = Prompt::Script::texts();
        ASSERT_EQ(texts.size(), 1) << texts.join(" | ").toStdString();
        EXPECT_TRUE(texts.first().startsWith(c.message)) << texts.first().toStdString();
        // Titled as the program's other refusals, those of New > Reaction Database among them.
        EXPECT_EQ(Prompt::Script::shown().last().title, Prompt::Title);
        EXPECT_EQ(TDB::instance(), window);
        EXPECT_EQ(window->thermoPath(), path);
        EXPECT_TRUE(window->MustSave);
        EXPECT_EQ(names(window).first(), "H2X");
        EXPECT_EQ(Globals::ThermoPath, path);
        EXPECT_EQ(TempProgram::readAll(pathFile), pathFileBefore);
        EXPECT_TRUE(QFile::exists(program->path() + "/~A.mdb"));
    }
    EXPECT_EQ(TempProgram::readAll(program->assist("EmptyThermo.mdb")), thermoTemplate);
    EXPECT_EQ(TempProgram::readAll(readOnly), "locked");
    EXPECT_EQ(TempProgram::readAll(nineElements), nineBytes);
    EXPECT_FALSE(QFileInfo::exists(noFolder));
    EXPECT_TRUE(filesWith(program->path(), ".tmp").isEmpty());
    EXPECT_TRUE(filesWith(program->assist(""), ".tmp").isEmpty());
}

// New on the current THERMO database, open or not, and on its saved copy is refused before any
// question: the window, its edits and the file stay as they were.
TEST_F(TDBFixture, NewOnTheCurrentDatabaseOrItsSavedCopyIsRefused) {
    const QString path = makeAcceptanceDatabase();
    const QString savedCopy = program->path() + "/~A.mdb";
    TDB *window = open(path);
    ASSERT_NE(window, nullptr);
    editCell(window, 1, "Species", "H2X");
    const struct {
        QString target;
        QString message;
    } cases[] = {
        {path, "The file '" + path + "' is the current THERMO database. Choose another file name."},
        {savedCopy,
         "The file '" + savedCopy + "' is the saved copy of the THERMO database. Choose another file name."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        const QByteArray bytes = TempProgram::readAll(path);
        const QByteArray savedBytes = TempProgram::readAll(savedCopy);
        Prompt::Script::reset();
        Prompt::Script::file(c.target);
        ThermoConnection::THERMONEW_Click();
        EXPECT_EQ(Prompt::Script::texts(), QStringList{c.message});
        EXPECT_EQ(TDB::instance(), window);
        EXPECT_TRUE(window->MustSave);
        EXPECT_EQ(TempProgram::readAll(path), bytes);
        EXPECT_EQ(TempProgram::readAll(savedCopy), savedBytes);
        EXPECT_EQ(rows(path).size(), 11);
        EXPECT_TRUE(filesWith(program->path(), ".tmp").isEmpty());
    }

    // Closed, it is still the current database.
    window->MustSave = false;
    ASSERT_TRUE(window->unloadWindow());
    QTest::qWait(1);
    const QByteArray bytes = TempProgram::readAll(path);
    Prompt::Script::reset();
    Prompt::Script::file(path);
    ThermoConnection::THERMONEW_Click();
    EXPECT_EQ(Prompt::Script::texts(), QStringList{cases[0].message});
    EXPECT_EQ(TDB::instance(), nullptr);
    EXPECT_EQ(TempProgram::readAll(path), bytes);
}

// New onto an existing file asks before replacing it. Yes replaces it by the empty database, and
// drops the saved copy a killed run left beside it (that copy holds the replaced file's rows, so the
// open of the new database neither offers it back nor keeps it); No leaves the file and its saved
// copy as they were and shows the dialog again.
TEST_F(TDBFixture, NewOnAnExistingFileAsksBeforeReplacingIt) {
    const QString path = makeAcceptanceDatabase();
    const QString savedCopy = program->path() + "/~A.mdb";
    ASSERT_TRUE(QFile::copy(path, savedCopy));
    // No first: what it keeps is then what Yes replaces.
    for (int answer : {Prompt::No, Prompt::Yes}) {
        SCOPED_TRACE(answer);
        const QByteArray bytes = TempProgram::readAll(path);
        const QByteArray savedBytes = TempProgram::readAll(savedCopy);

        Prompt::Script::reset();
        Prompt::Script::file(path);
        Prompt::Script::answer(answer);
        Prompt::Script::file(std::nullopt); // the dialog shown again after No is cancelled
        ThermoConnection::THERMONEW_Click();
        EXPECT_EQ(Prompt::Script::texts(),
                  QStringList{"The file already exists.\r\n\r\n" + path + "\r\n\r\nDo you want to overwrite it?"});
        // After the Save dialog: the question.
        EXPECT_EQ(Prompt::Script::shown().value(1).title, Prompt::Title);
        EXPECT_EQ(Prompt::Script::shown().value(1).icon, int(Prompt::Question));
        if (answer == Prompt::No) {
            EXPECT_EQ(Prompt::Script::fileRequests().size(), 2);
            EXPECT_EQ(TDB::instance(), nullptr);
            EXPECT_EQ(TempProgram::readAll(path), bytes);
            EXPECT_EQ(TempProgram::readAll(savedCopy), savedBytes);
            EXPECT_TRUE(filesWith(program->path(), ".tmp").isEmpty());
            continue;
        }
        ASSERT_NE(TDB::instance(), nullptr);
        EXPECT_EQ(TDB::instance()->gridRowCount(), 0);
        EXPECT_TRUE(rows(path).isEmpty());
        // The saved copy beside it is the new window's own, of the empty database.
        EXPECT_TRUE(rows(savedCopy).isEmpty());
    }
}

// A THERMO database that happens to be named as a template, outside AssistFiles, connects and can
// be the target of New.
TEST_F(TDBFixture, TemplateNamesOutsideAssistFilesAreOrdinaryDatabases) {
    ASSERT_TRUE(QDir().mkdir(program->path() + "/data"));
    const QString named = makeDatabase("data/EmptyThermo.mdb", {{"H2", {2, 0, 0, 0, 0}}});
    Prompt::Script::file(named, 2);
    ThermoConnection::THERMOOPEN_Click();
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join(" | ").toStdString();
    ASSERT_NE(TDB::instance(), nullptr);
    EXPECT_EQ(TDB::instance()->windowTitle(), "EmptyThermo.mdb");
    EXPECT_EQ(names(TDB::instance()), QStringList{"H2"});
    EXPECT_EQ(Globals::ThermoPath, named);

    const QString fresh = program->path() + "/data/EmptyReac.mdb";
    Prompt::Script::reset();
    Prompt::Script::file(fresh);
    ThermoConnection::THERMONEW_Click();
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join(" | ").toStdString();
    ASSERT_NE(TDB::instance(), nullptr);
    EXPECT_EQ(TDB::instance()->thermoPath(), fresh);
    EXPECT_EQ(TDB::instance()->gridRowCount(), 0);
    EXPECT_EQ(Globals::ThermoPath, fresh);
}

// A run killed while it closed without saving leaves the saved copy ("~A.mdb", the last saved
// state) beside a database that still holds the discarded edits, and the new file of a copy. The
// next open asks before its refresh overwrites the saved copy, and removes that new file, and no
// file the program cannot know it made; Yes brings back the saved state, No keeps the database.
TEST_F(TDBFixture, OpenAfterAKilledRunOffersTheSavedCopyBack) {
    const struct {
        int answer;
        QString first;
        int count;
    } cases[] = {{Prompt::Yes, "H2", 11}, {Prompt::No, "H2X", 10}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        const QString path = makeAcceptanceDatabase();
        const QString savedCopy = program->path() + "/~A.mdb";
        ASSERT_TRUE(QFile::copy(path, savedCopy));
        {
            Connection db(path);
            db.execute("UPDATE [Trm] SET Species = ? WHERE Num = ?", {"H2X", 1});
            db.execute("DELETE FROM [Trm] WHERE Num = ?", {11});
        }
        TempProgram::writeAll(program->path() + "/.A.mdb.Qw3rT1.quorvel-new", "half a copy");
        TempProgram::writeAll(path + ".Qw3rT1.tmp", "a user's file, or an earlier build's copy");
        TempProgram::writeAll(path + ".Qw3rT1.tmp-journal", "its journal");
        TempProgram::writeAll(program->path() + "/B.mdb.Qw3rT1.tmp", "another database's");

        Prompt::Script::reset();
        Prompt::Script::answer(c.answer);
        Globals::ThermoPath = path;
        ThermoConnection::OpenTher(path);
        TDB *window = TDB::instance();
        ASSERT_NE(window, nullptr);
        settle(window);
        ASSERT_EQ(Prompt::Script::shown().size(), 1);
        const Prompt::Shown &question = Prompt::Script::shown().first();
        EXPECT_EQ(question.text, DatabaseFiles::leftSavedCopyQuestion(path));
        EXPECT_TRUE(question.text.contains("'" + path + "'"));
        EXPECT_EQ(question.title, "QUORVEL");
        EXPECT_EQ(question.buttons, Prompt::YesNo);
        EXPECT_EQ(names(window).first(), c.first);
        EXPECT_EQ(window->gridRowCount(), c.count);
        EXPECT_EQ(species(path, 1), c.first);
        // The open's own refresh follows the answer.
        EXPECT_EQ(species(savedCopy, 1), c.first);
        EXPECT_FALSE(window->MustSave);
        EXPECT_EQ(filesWith(program->path(), ".tmp"),
                  (QStringList{"A.mdb.Qw3rT1.tmp", "A.mdb.Qw3rT1.tmp-journal", "B.mdb.Qw3rT1.tmp"}));
        EXPECT_TRUE(filesWith(program->path(), ".quorvel-new").isEmpty());

        // The window's own saved copy is no leftover: showing or connecting again asks nothing.
        Prompt::Script::reset();
        ThermoConnection::OpenTher(path);
        ThermoConnection::THERMOSHOW_Click();
        EXPECT_TRUE(Prompt::Script::texts().isEmpty());
        EXPECT_EQ(TDB::instance(), window);

        EXPECT_TRUE(window->unloadWindow());
        QTest::qWait(1);
        EXPECT_FALSE(QFile::exists(savedCopy));
        for (const QString &name : filesWith(program->path(), ".tmp"))
            QFile::remove(program->path() + "/" + name);
        QFile::remove(path);
    }
}

// Connecting a database with a saved copy beside it while another is open: the question about the
// saved copy comes first, then the open window's save question; Cancel there keeps that window.
TEST_F(TDBFixture, ConnectAsksAboutTheSavedCopyBeforeTheOpenWindowCloses) {
    const QString first = makeAcceptanceDatabase("first.mdb");
    const QString second = makeDatabase("second.mdb", {{"H2", {2, 0, 0, 0, 0}}});
    ASSERT_TRUE(QFile::copy(second, program->path() + "/~second.mdb"));
    TDB *window = open(first);
    ASSERT_NE(window, nullptr);
    editCell(window, 1, "Species", "H2X");

    Prompt::Script::reset();
    Prompt::Script::answer(Prompt::No);
    Prompt::Script::answer(Prompt::Cancel);
    ThermoConnection::OpenTher(second);
    const QStringList texts = Prompt::Script::texts();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0], DatabaseFiles::leftSavedCopyQuestion(second));
    EXPECT_EQ(texts[1], SaveQuestion);
    EXPECT_EQ(TDB::instance(), window);
    EXPECT_TRUE(window->MustSave);
    EXPECT_EQ(Globals::ThermoPath, first);
}
