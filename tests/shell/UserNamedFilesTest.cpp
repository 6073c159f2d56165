// Every door through which the user names a file to be written, driven as the user drives it,
// against the files the program must never write over: the databases it holds, everything under
// AssistFiles, the program itself, those files reached through a symbolic or a hard link, a named
// pipe, a read-only system file and a missing folder. Each is refused with the one message of the
// rule, under one title and icon, and the file stays as it was.

#include "shell/DoorFixture.h"

#include <QCheckBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

class UserNamedFilesTest : public DoorFixture {};

// What a file at path is now: its kind and, for a file, its bytes (a pipe is never opened here).
QString stateOf(const QString &path) {
    std::error_code error;
    const std::filesystem::path native = QFile::encodeName(path).toStdString();
    const auto status = std::filesystem::symlink_status(native, error);
    if (!std::filesystem::exists(status))
        return QStringLiteral("nothing");
    if (std::filesystem::is_fifo(status))
        return QStringLiteral("a named pipe");
    const QString kind = std::filesystem::is_symlink(status)
                             ? QStringLiteral("a link to ") + QFile::symLinkTarget(path) + QStringLiteral(": ")
                             : QString();
    // A link to nothing holds no bytes.
    if (!QFileInfo::exists(path))
        return kind;
    return kind + QString::fromLatin1(TempProgram::readAll(path).toBase64());
}

TEST_F(UserNamedFilesTest, EveryDoorRefusesTheFilesTheProgramHoldsAndLeavesThemAsTheyWere) {
    const QString options = program->assist("OPTIONS.txt");
    const QString help = program->assist("HelpFiles/QuorvelHelp.html");
    ASSERT_TRUE(QFile::exists(help));
    const QString executable = program->file("quorvel");
    TempProgram::writeAll(executable, "\x7f" "ELF the workbench");
    const QString internal = "The file '%1' is an internal QUORVEL file. Please enter another file path.";
    const QString notAFile = "The file '%1' cannot be written: it is not a regular file.";

    // What a door's own name rules do before the rule: take only names of its own extension, refuse
    // the databases' extension, or add its extension to a bare name.
    enum Names { AnyName = 0, OwnExtensionOnly = 1, NoDatabaseExtension = 2, AddsExtension = 4 };
    struct Door {
        const char *name;
        QString extension; // of the links and pipe named through it
        int names;
        std::function<void(const QString &)> write;
        bool reaches(const QString &path) const {
            const QString suffix = QFileInfo(path).suffix();
            return !((names & OwnExtensionOnly) && "." + suffix != extension) &&
                   !((names & NoDatabaseExtension) && suffix == QLatin1String("mdb")) &&
                   !((names & AddsExtension) && suffix.isEmpty());
        }
    };
    const QList<Door> doors = {
        {"New Solver File", ".txt", AnyName,
         [&](const QString &target) {
             rdb->showAndActivate();
             Prompt::Script::file(target);
             rdb->item("RDB_NEWSOLVERFILE")->trigger();
         }},
        {"Print to File (PDF) of the print preview", ".pdf", AnyName,
         [&](const QString &target) {
             ReportPreview::UnloadReportPreviews();
             ReportPreview *preview = ReportPreview::showReport(
                 std::make_unique<PrintReports::TextReport>(PrintReports::Kind::Portrait, QStringLiteral("a page")),
                 false);
             ASSERT_NE(preview, nullptr);
             Prompt::Script::reset();
             // The user presses Print to File and names the file in its Save dialog.
             Prompt::Script::file(target);
             preview->findChild<QAction *>(QStringLiteral("PrintToFile"))->trigger();
         }},
        {"Save As of a text window", ".txt", NoDatabaseExtension | AddsExtension,
         [&](const QString &target) {
             RES_ShowFile *window = text();
             ASSERT_NE(window, nullptr);
             Prompt::Script::file(target);
             bool cancelled = false;
             window->SAVEAS(cancelled);
         }},
        {"Print to File of the result window", ".txt", NoDatabaseExtension,
         [&](const QString &target) {
             MenuForm *form = resultWindow();
             ASSERT_NE(form, nullptr);
             Prompt::Script::reset();
             form->Check2[0]->setChecked(true);
             form->Text7->setText(target);
             form->Command7->click();
         }},
        {"Save As of a chart", ".pg", OwnExtensionOnly,
         [&](const QString &target) {
             PLOT *window = chart();
             Prompt::Script::reset();
             Prompt::Script::file(target);
             bool cancelled = false;
             window->SaveGraphTT(cancelled);
         }},
        {"Export of a chart", ".bmp", NoDatabaseExtension,
         [&](const QString &target) {
             PLOT *window = chart();
             Prompt::Script::reset();
             window->item("MyExport")->trigger();
             PLOT_xportMe *dialog = PLOT_xportMe::instance();
             ASSERT_NE(dialog, nullptr);
             dialog->Option2->click();
             dialog->Option4->click();
             dialog->Text5->setText(target);
             dialog->Command1->click();
             QTest::qWait(20);
         }},
        {"Save As of the reaction database", ".mdb", OwnExtensionOnly,
         [&](const QString &target) {
             rdb->showAndActivate();
             Prompt::Script::file(target);
             rdb->item("VERSIONS")->trigger();
         }},
    };

    // An ordinary file is still written: the PDF of the print preview replaces an old file whole,
    // through a link to it, after the rule's question, and leaves nothing beside it; through a link
    // to a name not taken yet it makes the file the link names, and the link stays.
    const QString old = program->file("printed/old.pdf");
    QDir().mkpath(program->file("printed"));
    TempProgram::writeAll(old, "an older report");
    const QString linkToOld = program->file("printed-link.pdf");
    ASSERT_TRUE(QFile::link(old, linkToOld));
    doors[1].write(linkToOld);
    EXPECT_EQ(Prompt::Script::texts(),
              QStringList{"The file already exists.\r\n\r\n" + linkToOld + "\r\n\r\nDo you want to overwrite it?"});
    EXPECT_TRUE(TempProgram::readAll(old).startsWith("%PDF"));
    EXPECT_EQ(QFile::symLinkTarget(linkToOld), old);
    const QString linkToNew = program->file("printed-new-link.pdf");
    const QString fresh = program->file("printed/new.pdf");
    ASSERT_TRUE(QFile::link(fresh, linkToNew));
    doors[1].write(linkToNew);
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join('|').toStdString();
    EXPECT_TRUE(TempProgram::readAll(fresh).startsWith("%PDF"));
    EXPECT_EQ(QFile::symLinkTarget(linkToNew), fresh);
    EXPECT_EQ(QDir(program->file("printed")).entryList(QDir::Files), (QStringList{"new.pdf", "old.pdf"}));

    for (const Door &door : doors) {
        const QString symbolic = program->file("options-link" + door.extension);
        const QString hard = program->file("options-hard" + door.extension);
        const QString pipe = program->file("pipe" + door.extension);
        const QString missing = program->file("no/such/report" + door.extension);
        const QString underHelp = door.names & OwnExtensionOnly ? program->assist("HelpFiles/named" + door.extension)
                                                                : help;
        // Links to names not taken yet: a new file among the help pages, the run's message file.
        const QString danglingHelp = program->file("help-link" + door.extension);
        const QString newHelp = program->assist("HelpFiles/new" + door.extension);
        const QString danglingMessages = program->file("messages-link" + door.extension);
        const QString messages = program->file("ErrorMsg.txt");
        QFile::remove(symbolic);
        QFile::remove(hard);
        QFile::remove(pipe);
        QFile::remove(danglingHelp);
        QFile::remove(danglingMessages);
        ASSERT_FALSE(QFileInfo::exists(messages));
        ASSERT_TRUE(QFile::link(newHelp, danglingHelp));
        ASSERT_TRUE(QFile::link(messages, danglingMessages));
        ASSERT_TRUE(QFile::link(options, symbolic));
        ASSERT_EQ(::link(QFile::encodeName(options).constData(), QFile::encodeName(hard).constData()), 0);
        ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);

        struct Target {
            const char *name;
            QString path;
            QString message;
        };
        const QList<Target> targets = {
            {"the reaction database the window has open", reactions,
             "The file '" + reactions + "' is a reaction database that is open in a window. Choose another file name."},
            {"the current THERMO database", thermo,
             "The file '" + thermo + "' is the current THERMO database. Choose another file name."},
            {"the settings file in AssistFiles", options, internal.arg(options)},
            {"a file under AssistFiles/HelpFiles", underHelp, internal.arg(underHelp)},
            {"the workbench program", executable, internal.arg(executable)},
            {"a symbolic link to the settings file", symbolic, internal.arg(symbolic)},
            {"a hard link to the settings file", hard, internal.arg(hard)},
            {"a named pipe", pipe, notAFile.arg(pipe)},
            {"a link to a new file under AssistFiles/HelpFiles", danglingHelp, internal.arg(danglingHelp)},
            {"a link to the run's message file in the program folder", danglingMessages,
             internal.arg(danglingMessages)},
            {"a read-only system file", QStringLiteral("/proc/version"),
             "The file '/proc/version' cannot be written: Permission denied."},
            {"a folder that does not exist", missing,
             "The folder '" + program->file("no/such") + "' does not exist."},
        };
        for (const Target &target : targets) {
            // A target the door's own extension rules keep out never reaches the rule; the
            // chart and database writers name a folder that is not there in their own words.
            if (!door.reaches(target.path) || ((door.names & OwnExtensionOnly) && target.path == missing))
                continue;
            SCOPED_TRACE(std::string(door.name) + ", " + target.name);
            const QString before = stateOf(target.path);
            const QString optionsBefore = stateOf(options);
            // A reader that drains the pipe, so that a write that opens it does not hold the test.
            const int reader = ::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK);
            std::atomic<bool> written = false;
            std::thread drain([&] {
                char buffer[4096];
                while (!written)
                    if (::read(reader, buffer, sizeof buffer) <= 0)
                        std::this_thread::sleep_for(std::chrono::milliseconds(2));
            });
            Prompt::Script::reset();
            door.write(target.path);
            written = true;
            drain.join();
            ::close(reader);
            // The first message box the user sees, after the dialog that named the file.
            Prompt::Shown shown;
            for (const Prompt::Shown &box : Prompt::Script::shown())
                if (box.kind == QLatin1String("msgbox")) {
                    shown = box;
                    break;
                }
            // A database's Save As names its own file as such.
            const QString message = door.extension == QLatin1String(".mdb") && target.path == reactions
                                        ? "The file '" + reactions +
                                              "' is the reaction database itself. Choose another file name."
                                        : target.message;
            EXPECT_EQ(shown.text.toStdString(), message.toStdString());
            EXPECT_EQ(shown.title.toStdString(), Prompt::Title.toStdString());
            EXPECT_EQ(shown.icon, Prompt::Exclamation);
            EXPECT_EQ(stateOf(target.path).left(200).toStdString(), before.left(200).toStdString());
            EXPECT_EQ(stateOf(target.path), before);
            EXPECT_EQ(stateOf(options), optionsBefore);
            // A link to a name not taken yet made nothing at its target.
            EXPECT_FALSE(QFileInfo::exists(newHelp));
            EXPECT_FALSE(QFileInfo::exists(messages));
        }
    }
}

} // namespace
