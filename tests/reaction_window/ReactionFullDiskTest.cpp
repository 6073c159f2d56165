// The reaction window on a full disk (a file-size limit stands in for it: the system then says
// "File too large" where a full disk says "No space left on device"): the open of a whole reaction
// database and the deletion of rows name the system's reason, and every row is still there.

#include "ReactionWindowFixture.h"

#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFileInfo>

namespace {

class ReactionFullDiskTest : public ReactionWindowFixture {
protected:
    QString fiveReactions(const QString &name) {
        return reactionDatabase(name, {{{"O", "H2"}, {"H", "OH"}},
                                       {{"H", "O2"}, {"O", "OH"}},
                                       {{"OH", "H2"}, {"H", "H2O"}},
                                       {{"HCO+"}, {"H", "CO"}},
                                       {{"H", "O2", "M"}, {"HO2", "M"}}});
    }
    static QStringList nums(const QString &path) {
        QStringList values;
        for (const QVariantList &row : rows(path))
            values << row[reactionColumn("Num")].toString();
        return values;
    }
    // SQLite names the file as the system resolves it.
    static QString cannotWrite(const QString &path) {
        return "Cannot write the database '" + QFileInfo(path).canonicalFilePath() + "': File too large";
    }
    // Less than the first page a change copies into its journal.
    static constexpr long long nearlyFull = 1024;
};

} // namespace

// The open checks every reaction and writes the results into the rows, in one transaction; a disk
// too full for its journal is named as such, not taken for a file without the table 'Reactions',
// and the database stays whole: the next open, with room, shows every row.
TEST_F(ReactionFullDiskTest, AnOpenOnAFullDiskNamesTheDiskAndKeepsEveryRow) {
    const QString path = fiveReactions("full.mdb");
    const QList<QVariantList> before = rows(path);
    const QString folder = QFileInfo(path).absolutePath();
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    Prompt::Script::reset();
    RDB *window = nullptr;
    {
        const FileSizeLimit fullDisk(nearlyFull);
        window = open(path);
    }
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(Prompt::Script::texts(),
              QStringList({"Copy File. Cannot write the file '" + folder + "/~full.mdb': File too large",
                           cannotWrite(path) + ". The database '" + path + "' stays as it was."}));
    expectSameRows(rows(path), before);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), files);

    Prompt::Script::reset();
    window = open(path);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
    EXPECT_EQ(column(window, "Num"), QStringList({"1", "2", "3", "4", "5"}));
}

// Delete on a full disk: SQLite rolls the whole delete back by itself, and the message names the
// disk, not the savepoint the rollback no longer finds; the rows stay in the view and in the file,
// and Delete works once there is room.
TEST_F(ReactionFullDiskTest, DeleteOnAFullDiskNamesTheDiskAndKeepsEveryRow) {
    const QString path = fiveReactions("delete.mdb");
    RDB *window = open(path);
    ASSERT_NE(window, nullptr);
    const QList<QVariantList> before = rows(path);
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt == 0 ? "full disk" : "room");
        Prompt::Script::reset();
        window->GridEX1->setCurrentRow(2);
        window->GridEX1->setRowSelected(3, true);
        {
            std::unique_ptr<FileSizeLimit> fullDisk;
            if (attempt == 0)
                fullDisk = std::make_unique<FileSizeLimit>(nearlyFull);
            window->item("DELETEROWS")->trigger();
            settle(window);
        }
        if (attempt == 0) {
            EXPECT_EQ(Prompt::Script::texts(), QStringList{"RDB#017. " + cannotWrite(path)});
            EXPECT_EQ(column(window, "Num"), QStringList({"1", "2", "3", "4", "5"}));
            EXPECT_TRUE(window->GridEX1->isVisible());
            expectSameRows(rows(path), before);
        } else {
            EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
            EXPECT_EQ(column(window, "Num"), QStringList({"1", "4", "5"}));
            EXPECT_EQ(nums(path), QStringList({"1", "4", "5"}));
        }
    }
}
