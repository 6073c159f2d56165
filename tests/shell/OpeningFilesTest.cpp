// The files a user names to be read, through File > Open of every document kind and the THERMO
// database's Connect: a named pipe, a device and a folder are refused with the one look of the file
// rule's refusals, before anything opens them, and no window opens.

#include "shell/ThermoConnection.h"
#include "support/MainWindowFixture.h"
#include "support/PipeWatch.h"

#include "common/widgets/Prompt.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMdiArea>

#include <memory>
#include <sys/stat.h>

namespace {

class OpeningFilesTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        Prompt::Script::reset();
    }
    QString makePipe(const QString &name) const {
        const QString path = program->file(name);
        EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0) << name.toStdString();
        return path;
    }
    int openWindows() const { return int(main->mdiArea()->subWindowList().size()); }
};

TEST_F(OpeningFilesTest, FileOpenRefusesWhatIsNotARegularFileOfEveryKind) {
    const QString notAFile = "The file '%1' cannot be opened: it is not a regular file.";
    const QString folderText = "'%1' is a folder, not a file.";
    QDir().mkpath(program->file("charts.pg"));
    QDir().mkpath(program->file("notes.txt"));
    const QString zeroDevice = program->file("zero.txt");
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zeroDevice));
    struct Case {
        const char *kind;
        QString path;
        QString message;
        bool pipe;
    };
    const QList<Case> cases = {
        {"a text document", makePipe("pipe.txt"), notAFile, true},
        {"a name without extension (text)", makePipe("pipe"), notAFile, true},
        {"a document of another extension (text)", makePipe("results.out"), notAFile, true},
        {"a chart", makePipe("pipe.pg"), notAFile, true},
        {"a reaction database", makePipe("reactions.mdb"), notAFile, true},
        {"a link to an endless device", zeroDevice, notAFile, false},
        {"a device itself", QStringLiteral("/dev/null"), notAFile, false},
        {"a folder named as a chart", program->file("charts.pg"), folderText, false},
        {"a folder named as a text", program->file("notes.txt"), folderText, false},
    };
    QAction *open = main->findChild<QAction *>(QStringLiteral("OPEN"));
    ASSERT_NE(open, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        Prompt::Script::reset();
        std::unique_ptr<PipeWatch> watch;
        if (c.pipe)
            watch = std::make_unique<PipeWatch>(c.path, PipeWatch::Reading);
        Prompt::Script::file(c.path);
        open->trigger();
        QTest::qWait(5);
        if (watch) {
            EXPECT_FALSE(watch->wasOpened());
        }
        QList<Prompt::Shown> boxes;
        for (const Prompt::Shown &shown : Prompt::Script::shown())
            if (shown.kind == QLatin1String("msgbox"))
                boxes << shown;
        ASSERT_EQ(boxes.size(), 1) << Prompt::Script::texts().join('|').toStdString();
        EXPECT_EQ(boxes[0].text.toStdString(), c.message.arg(c.path).toStdString());
        EXPECT_EQ(boxes[0].title, Prompt::Title);
        EXPECT_EQ(boxes[0].icon, Prompt::Exclamation);
        EXPECT_EQ(openWindows(), 0);
    }
}

// The THERMO database is opened by its own Open dialog: a pipe named as a database is refused the
// same way, and the database in use stays the one it was.
TEST_F(OpeningFilesTest, ConnectingAThermoDatabaseRefusesAPipe) {
    const QString pipe = makePipe("thermo.mdb");
    Globals::ThermoPath = QStringLiteral("/kept/THERMO.mdb");
    PipeWatch watch(pipe, PipeWatch::Reading);
    Prompt::Script::file(pipe);
    ThermoConnection::THERMOOPEN_Click();
    QTest::qWait(5);
    EXPECT_FALSE(watch.wasOpened());
    EXPECT_EQ(Prompt::Script::texts(),
              QStringList{"The file '" + pipe + "' cannot be opened: it is not a regular file."});
    EXPECT_EQ(Prompt::Script::shown().last().icon, Prompt::Exclamation);
    EXPECT_EQ(Globals::ThermoPath, QStringLiteral("/kept/THERMO.mdb"));
    EXPECT_EQ(openWindows(), 0);
}

} // namespace
