// The document dispatcher and creators: refused kinds, read-only files, text documents of every
// other kind, solver files, new text document numbers, and the file probes.

#include "TextWindowFixture.h"

#include "common/text/FileUtilities.h"
#include "common/state/REP_Module4.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPalette>

namespace {

// The fixture is used exactly as TextWindowFixture defines it.
class DocumentOpeningTest : public TextWindowFixture {};

// This message is expected for every refused file kind and for the open-dialog paths that fail.
const QString InvalidPath = "The specified Path/File name cannot be accessed or is invalid.";

TEST_F(DocumentOpeningTest, RefusedKindsAndSavedCopiesOpenNothing) {
    // PDF, EXE and DLL files, a database whose name begins with ~, and EmptyReac.mdb each raise
    // only InvalidPath, with an exclamation icon, and open no window.
    for (const char *name : {"REPORT.PDF", "setup.EXE", "x.dll", "~reactions.mdb", "EmptyReac.mdb"}) {
        SCOPED_TRACE(name);
        // The script is reset for each name, so texts() holds only that file's box.
        Prompt::Script::reset();
        TempProgram::writeAll(file(name), "content");
        Module1::OpenDocument(file(name));
        EXPECT_EQ(Prompt::Script::texts(), QStringList{InvalidPath});
        EXPECT_EQ(Prompt::Script::shown().value(0).icon, Prompt::Exclamation);
        EXPECT_TRUE(textWindows().isEmpty());
    }
}

TEST_F(DocumentOpeningTest, ReadOnlyTextOpensAfterANoticeAReadOnlyDatabaseDoesNot) {
    TempProgram::writeAll(file("locked.txt"), "locked");
    TempProgram::writeAll(file("locked.mdb"), "db");
    QFile::setPermissions(file("locked.txt"), QFile::ReadOwner);
    QFile::setPermissions(file("locked.mdb"), QFile::ReadOwner);

    // A read-only database is refused with a demand to clear the attribute.
    Module1::OpenDocument(file("locked.mdb"));
    EXPECT_EQ(Prompt::Script::texts(),
              QStringList{"File '" + file("locked.mdb") + "' is read-only, remove this attribute."});
    EXPECT_TRUE(textWindows().isEmpty());

    Prompt::Script::reset();
    // A read-only text file opens after an information box.
    RES_ShowFile *window = open(file("locked.txt"));
    EXPECT_EQ(Prompt::Script::texts(), QStringList{"File '" + file("locked.txt") + "' is read-only."});
    EXPECT_EQ(Prompt::Script::shown().value(0).icon, Prompt::Information);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(text(window), "locked");

    // Saving it again is refused by the file itself; the window keeps its changes.
    QTest::keyClicks(window->RichTextBox1, "!");
    Prompt::Script::reset();
    bool cancelled = false;
    // SVTXT reports through `cancelled`: the write fails, the window stays marked as needing a
    // save, the box gives the system's reason, and the file keeps its bytes.
    window->SVTXT(cancelled);
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(window->ResMustSave);
    EXPECT_EQ(Prompt::Script::texts(), QStringList{"17#030. Path/File access error: the file '" + file("locked.txt") +
                                                   "' cannot be written: Permission denied."});
    EXPECT_EQ(TempProgram::readAll(file("locked.txt")), "locked");
}

TEST_F(DocumentOpeningTest, OtherKindsOpenAsTextDocumentsInFrontOfTheOthers) {
    TempProgram::writeAll(file("README"), "no extension");
    TempProgram::writeAll(file("run.tmp"), "temporary");
    // A file with no extension and a .tmp file both open as text. The window opened last is active
    // and Toolbar5 is shown.
    RES_ShowFile *first = open(file("README"));
    RES_ShowFile *second = open(file("run.tmp"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(second->windowTitle(), "run.tmp");
    EXPECT_EQ(RES_ShowFile::active(), second);
    EXPECT_EQ(text(first), "no extension");
    EXPECT_FALSE(main->Toolbar5->isHidden());
    EXPECT_TRUE(Prompt::Script::texts().isEmpty());
}

TEST_F(DocumentOpeningTest, TheOpenDialogChoosesTheFile) {
    TempProgram::writeAll(file("chosen.txt"), "chosen");
    // An empty path asks for a file. A dialog answer of nullopt opens nothing, and a path opens
    // that file.
    Prompt::Script::file(std::nullopt);
    Module1::OpenDocument(QString());
    EXPECT_TRUE(textWindows().isEmpty());

    Prompt::Script::file(file("chosen.txt"));
    Module1::OpenDocument(QString());
    ASSERT_EQ(textWindows().size(), 1);
    EXPECT_EQ(text(textWindows()[0]), "chosen");
    const auto requests = Prompt::Script::fileRequests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[1].filter,
              "All Files (*.*)|*.*|Text files (*.txt)|*.txt|Databases (*.mdb)|*.mdb|Charts (*.pg)|*.pg");
    EXPECT_FALSE(requests[1].save);
}

TEST_F(DocumentOpeningTest, AFileThatCannotBeReadLeavesNoWindow) {
    Module1::OpenDocument(file("missing.txt"));
    // qWait(1) lets pending events run before the window list is checked.
    QTest::qWait(1);
    EXPECT_TRUE(textWindows().isEmpty());
    EXPECT_EQ(Prompt::Script::texts(), QStringList{"File not found"});

    // A file named rtf that holds no rich text.
    Prompt::Script::reset();
    TempProgram::writeAll(file("fake.rtf"), "just text");
    Module1::OpenDocument(file("fake.rtf"));
    QTest::qWait(1);
    EXPECT_TRUE(textWindows().isEmpty());
    EXPECT_EQ(Prompt::Script::texts(), QStringList{"Invalid file format"});

    // A rich text whose font table never closes: the message names the line where it opens.
    Prompt::Script::reset();
    TempProgram::writeAll(file("damaged.rtf"), "{\\rtf1\\ansi\r\n{\\fonttbl{\\f0 Arial;}\r\n\\f0 text\\par}");
    Module1::OpenDocument(file("damaged.rtf"));
    QTest::qWait(1);
    EXPECT_TRUE(textWindows().isEmpty());
    EXPECT_EQ(Prompt::Script::texts(),
              QStringList{"Invalid file format. The rich text is damaged on line 2: the group that opens there is "
                          "never closed."});
}

// A file whose read fails part way (here from its first byte: the memory of the process) opens
// no window, rich text or plain: the bytes before the failure are not the file.
TEST_F(DocumentOpeningTest, AReadThatFailsPartWayOpensNothing) {
    for (const char *name : {"unreadable.rtf", "unreadable.txt"}) {
        SCOPED_TRACE(name);
        Prompt::Script::reset();
        // The link points at the memory of the process, whose read fails from the first byte. Both
        // the rich and plain readers then open nothing.
        ASSERT_TRUE(QFile::link("/proc/self/mem", file(name)));
        Module1::OpenDocument(file(name));
        QTest::qWait(1);
        EXPECT_TRUE(textWindows().isEmpty());
        EXPECT_EQ(Prompt::Script::texts(), QStringList{"Path/File access error"});
    }
}

// A UTF-8 text cut inside its last character reads as Windows-1252, as before, so that a save
// keeps every byte; a box names the line it ends on. A Windows-1252 text opens without a word.
TEST_F(DocumentOpeningTest, AUtf8TextCutInsideACharacterSaysSo) {
    const struct {
        const char *name;
        QByteArray bytes;
        QString text;
        QStringList boxes;
    } cases[] = {
        {"cut UTF-8", "caf\xC3\xA9\r\nna\xC3\xAFve\r\nend \xE2\x82",
         QString::fromUtf8("caf\u00C3\u00A9\nna\u00C3\u00AFve\nend \u00E2\u201A"),
         {"The file ends on line 3 inside a UTF-8 character: it may be cut short. It was read as Windows-1252, "
          "which keeps every byte."}},
        {"whole UTF-8", "caf\xC3\xA9\r\nend \xE2\x82\xAC", QString::fromUtf8("café\nend €"), {}},
        {"Windows-1252", "caf\xE9\r\nna\xEFve \x80", QString::fromUtf8("café\nnaïve €"), {}},
        {"Windows-1252 ending in an accented letter", "plain caf\xE9", QString::fromUtf8("plain café"), {}},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Prompt::Script::reset();
        // Each case gets its own numbered file.
        const QString path = file(QStringLiteral("text%1.txt").arg(++n));
        TempProgram::writeAll(path, c.bytes);
        RES_ShowFile *window = open(path);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(text(window).toStdString(), c.text.toStdString());
        EXPECT_EQ(Prompt::Script::texts(), c.boxes);
    }
}

// A rich text cut short opens with all it holds, and a box names the line it ends on.
TEST_F(DocumentOpeningTest, ACutRichTextOpensAndSaysWhereItEnds) {
    TempProgram::writeAll(file("cut.rtf"), "{\\rtf1\\ansi\r\n{\\b first}\\par\r\nsecond li");
    RES_ShowFile *window = open(file("cut.rtf"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(text(window), "first\nsecond li");
    EXPECT_EQ(Prompt::Script::texts(),
              QStringList{"The rich text ends on line 3 before its closing brace: the file may be cut short, and "
                          "all of it that is there is shown."});
    EXPECT_EQ(Prompt::Script::shown().value(0).icon, Prompt::Exclamation);

    // A whole rich text opens without a word.
    Prompt::Script::reset();
    TempProgram::writeAll(file("whole.rtf"), "{\\rtf1\\ansi\r\n{\\b first}\\par\r\nsecond}\r\n");
    window = open(file("whole.rtf"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(text(window), "first\nsecond");
    EXPECT_TRUE(Prompt::Script::texts().isEmpty());
}

TEST_F(DocumentOpeningTest, ASolverFileOpensReadOnlyAndTinted) {
    // This first line marks a solver file.
    TempProgram::writeAll(file("mech.txt"), "!$QUORVEL SOLVER 5\r\n1 !Pressure\r\n");
    RES_ShowFile *window = open(file("mech.txt"));
    ASSERT_NE(window, nullptr);
    // The solver file sets Globals::SolFileOpening, becomes read-only with the tinted palette, and
    // disables editing items and toolbar buttons, while select and find stay enabled.
    EXPECT_TRUE(Globals::SolFileOpening);
    EXPECT_TRUE(window->RichTextBox1->isReadOnly());
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(180, 190, 210));
    EXPECT_TRUE(window->item("TXT_REKINET")->isEnabled());
    for (const char *name : {"PASTETX", "DATATIME", "SAVERES", "RICH_PASTE"})
        EXPECT_FALSE(window->item(name)->isEnabled()) << name;
    EXPECT_TRUE(window->item("SELALL")->isEnabled());
    EXPECT_TRUE(window->item("RICH_FIND")->isEnabled());
    EXPECT_FALSE(button("SAVE")->isEnabled());
    EXPECT_FALSE(button("TXT_PASTE")->isEnabled());

    window->SelectAll();
    // With a selection, copy turns on but cut stays off.
    EXPECT_TRUE(window->item("COPYTX")->isEnabled());
    EXPECT_FALSE(window->item("CUTTX")->isEnabled());
    EXPECT_TRUE(button("TXT_COPY")->isEnabled());
    EXPECT_FALSE(button("TXT_CUT")->isEnabled());

    TempProgram::writeAll(file("plain.txt"), "! not a solver file\r\n");
    // A plain file opened next clears the global flag and turns SAVE back on, so each open sets
    // this state anew.
    RES_ShowFile *plain = open(file("plain.txt"));
    EXPECT_FALSE(Globals::SolFileOpening);
    EXPECT_FALSE(plain->RichTextBox1->isReadOnly());
    EXPECT_FALSE(plain->item("TXT_REKINET")->isEnabled());
    EXPECT_TRUE(button("SAVE")->isEnabled());
}

TEST_F(DocumentOpeningTest, NewTextDocumentsTakeTheLowestFreeNumber) {
    RES_ShowFile *one = newDocument();
    RES_ShowFile *two = newDocument();
    RES_ShowFile *three = newDocument();
    EXPECT_EQ(three->windowTitle(), "Text Doc 3");
    // The box that closing may raise is answered No, so Text Doc 2 closes and frees number 2.
    Prompt::Script::answer(Prompt::No);
    ASSERT_TRUE(closeWindow(two));
    QString caption;
    // NewTextDocument returns the caption it chose through its argument and makes that window
    // active.
    Module1::NewTextDocument(caption, true);
    EXPECT_EQ(caption, "Text Doc 2");
    EXPECT_EQ(RES_ShowFile::active()->windowTitle(), "Text Doc 2");

    // A caption that only begins like number 1 does not take it.
    one->setWindowTitle("Text Doc 1x");
    Module1::NewTextDocument(caption, true);
    EXPECT_EQ(caption, "Text Doc 1");
}

TEST_F(DocumentOpeningTest, FileProbes) {
    TempProgram::writeAll(file("here.txt"), "x");
    QDir(program->path()).mkdir("folder");
    struct Case {
        QString path;
        bool cannotOpen;
    };
    for (const Case &c : {Case{file("here.txt"), false}, Case{file("missing.txt"), true},
                          Case{file("folder"), true}, Case{QString(), true}}) {
        SCOPED_TRACE(c.path.toStdString());
        // Each flag starts as the opposite of the expected result, so the call must write it. An
        // existing file gives false; a missing file, a folder and an empty path give true.
        bool cannotOpen = !c.cannotOpen;
        REP_Module4::FileCannotBeOpened(c.path, cannotOpen);
        EXPECT_EQ(cannotOpen, c.cannotOpen);
    }

    long code = 0;
    // The message starts as "old" to show that the call clears it.
    QString message = "old";
    // An empty path gives code 9999 and an empty message.
    Module1::CheckReadOnly(QString(), code, message, false);
    EXPECT_EQ(code, 9999);
    EXPECT_TRUE(message.isEmpty());
    QFile::setPermissions(file("here.txt"), QFile::ReadOwner);
    // A read-only file gives code 32. With the last argument true, the owner's write permission is
    // set again afterwards.
    Module1::CheckReadOnly(file("here.txt"), code, message, true);
    EXPECT_EQ(code, 32);
    EXPECT_TRUE(QFileInfo(file("here.txt")).permission(QFile::WriteOwner));
}

// The main window's File menu reaches the opener: New > Text Document and Open...
TEST_F(DocumentOpeningTest, MainWindowFileMenuOpensTextWindows) {
    // The actions are found by object name in the main window's File menu.
    QAction *newText = main->fileMenu->findChild<QAction *>(QStringLiteral("MDI_TEXT"));
    QAction *openItem = main->fileMenu->findChild<QAction *>(QStringLiteral("OPEN"));
    ASSERT_TRUE(newText && openItem);
    ASSERT_TRUE(newText->isEnabled() && openItem->isEnabled());

    newText->trigger();
    ASSERT_EQ(textWindows().size(), 1);
    EXPECT_EQ(textWindows()[0]->windowTitle(), "Text Doc 1");

    TempProgram::writeAll(file("menu.txt"), "from the menu");
    // Open... takes its file from the scripted dialog answer.
    Prompt::Script::file(file("menu.txt"));
    openItem->trigger();
    ASSERT_EQ(textWindows().size(), 2);
    EXPECT_EQ(text(RES_ShowFile::active()), "from the menu");
}

} // namespace
