// A database opened on a nearly full disk (a file-size limit stands in for it) with the saved copy a
// session that ended without closing it left beside it: whatever the answer to the restore question
// and however far the open gets, the saved copy keeps the last save, and the database its rows, until
// a step that replaces them has succeeded. With room, the next open offers the saved copy again.

#include "shell/OpenDoors.h"
#include "support/FileSizeLimit.h"

#include "common/storage/DatabaseFiles.h"

#include <system_error>

namespace {

const QString TooLarge = QString::fromStdString(std::generic_category().message(EFBIG));

class SavedCopyFullDiskTest : public WindowOpenDoors {
protected:
    // Opens path as its kind is opened: a reaction database through File > Open, a THERMO database
    // through THERMO > Connect.
    static void open(const QString &path, bool thermo) {
        Prompt::Script::file(path);
        if (thermo)
            ThermoConnection::THERMOOPEN_Click();
        else
            Module1::OpenDocument(QString());
    }
    static QString shown(const QString &path, bool thermo) {
        return thermo ? thermoRowsShown(path) : reactionRowsShown(path);
    }
    static QList<QVariantList> rowsIn(const QString &path, bool thermo) {
        return rowsOf(path, thermo ? QStringLiteral("SELECT * FROM [Trm] ORDER BY rowid;")
                                   : QStringLiteral("SELECT * FROM [Reactions] ORDER BY rowid;"));
    }
};

TEST_F(SavedCopyFullDiskTest, AnOpenThatFailsKeepsTheSavedCopy) {
    struct Case {
        const char *name;
        bool thermo;
        int answer;
        // the bytes a file may take: too few for a copy of the database (No) or of its saved copy
        // (Yes); the saved copy of the reaction database is the larger, so that with Yes a change
        // of the database in place still fits
        std::function<long long(const QString &database, const QString &savedCopy)> limit;
        // what the user is told after the restore question: a failed copy, a failed step in place
        std::function<QStringList(const QString &database, const QString &savedCopy)> told;
    };
    const auto nearlyFull = [](const QString &, const QString &) { return 1024LL; };
    const auto belowTheSavedCopy = [](const QString &, const QString &savedCopy) {
        return QFileInfo(savedCopy).size() - 1;
    };
    const auto cannotWrite = [](const QString &path) {
        return "Cannot write the file '" + path + "': " + TooLarge;
    };
    // SQLite names the database as the system resolves it.
    const auto cannotWriteDatabase = [](const QString &path) {
        return "Cannot write the database '" + QFileInfo(path).canonicalFilePath() + "': " + TooLarge;
    };
    const Case cases[] = {
        {"reaction database, No", false, Prompt::No, nearlyFull,
         [=](const QString &database, const QString &savedCopy) {
             return QStringList{"Copy File. " + cannotWrite(savedCopy), cannotWriteDatabase(database) +
                                                                            ". The database '" + database +
                                                                            "' stays as it was."};
         }},
        {"reaction database, Yes", false, Prompt::Yes, belowTheSavedCopy,
         [=](const QString &database, const QString &) {
             return QStringList{"RDB_Main. " + cannotWrite(database)};
         }},
        {"THERMO database, No", true, Prompt::No, nearlyFull,
         [=](const QString &database, const QString &savedCopy) {
             return QStringList{"TDB#052. " + cannotWrite(savedCopy),
                                "Mod4#010. " + cannotWriteDatabase(database)};
         }},
        {"THERMO database, Yes", true, Prompt::Yes, belowTheSavedCopy,
         [=](const QString &database, const QString &) {
             return QStringList{"Mod1#012. " + cannotWrite(database)};
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.thermo ? "thermo" : "reactions") +
                             (c.answer == Prompt::Yes ? "-yes.mdb" : "-no.mdb");
        const QString database = program->file(name);
        const QString savedCopy = DatabaseFiles::savedCopyPathOf(database);
        if (c.thermo) {
            ASSERT_TRUE(QFile::copy(thermo, database));
            quickStartCopy(*program, "~" + name);
        } else {
            fiveReactions(name);
            manyReactions("~" + name);
        }
        const QByteArray lastSave = TempProgram::readAll(savedCopy);
        const QList<QVariantList> before = rowsIn(database, c.thermo);
        const QString savedRows = QString::number(rowsIn(savedCopy, c.thermo).size());

        Prompt::Script::reset();
        Prompt::Script::answer(c.answer);
        {
            const FileSizeLimit fullDisk(c.limit(database, savedCopy));
            open(database, c.thermo);
            // A window that opened all the same (the THERMO window, whose saved copy could not be
            // refreshed) closes on the full disk too.
            closeOtherWindows();
            if (RDB *window = RDB::findOpen(database))
                window->unloadWindow();
        }
        QTest::qWait(20);
        const QStringList texts = Prompt::Script::texts();
        EXPECT_EQ(texts,
                  QStringList{DatabaseFiles::leftSavedCopyQuestion(database)} + c.told(database, savedCopy));
        ASSERT_TRUE(QFile::exists(savedCopy)) << texts.join('|').toStdString();
        EXPECT_EQ(TempProgram::readAll(savedCopy), lastSave);
        expectSameRows(rowsIn(database, c.thermo), before);

        // With room, the open asks again, and Yes brings the last save back.
        Prompt::Script::reset();
        Prompt::Script::answer(Prompt::Yes);
        open(database, c.thermo);
        QTest::qWait(20);
        ASSERT_FALSE(Prompt::Script::texts().isEmpty());
        EXPECT_EQ(Prompt::Script::texts().first(), DatabaseFiles::leftSavedCopyQuestion(database));
        EXPECT_EQ(shown(database, c.thermo), savedRows) << Prompt::Script::texts().join('|').toStdString();
        closeOtherWindows();
        if (RDB *window = RDB::findOpen(database))
            window->unloadWindow();
    }
}

} // namespace
