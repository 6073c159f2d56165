// Loading, saving and closing text documents: plain text and rich text by extension, Save and
// Save As, the save path checks and the close question.

#include "PictureBytes.h"
#include "TextWindowFixture.h"

#include "documents/RtfReader.h"
#include "documents/TextFile.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTextDocument>

namespace {

const QByteArray PlainBytes = "first line\r\nsecond line\r\n";

class TextFilesTest : public TextWindowFixture {
protected:
    // Opens a plain file holding PlainBytes and types text at its start.
    RES_ShowFile *openEdited(const QString &path, const QString &typed) {
        TempProgram::writeAll(path, PlainBytes);
        RES_ShowFile *window = open(path);
        if (window)
            QTest::keyClicks(window->RichTextBox1, typed);
        return window;
    }
};

QString rtfText(const QByteArray &bytes) {
    QTextDocument doc;
    EXPECT_TRUE(RtfReader::read(bytes, &doc));
    return doc.toPlainText();
}

TEST_F(TextFilesTest, RichTextByExtensionInAnyCaseOtherFilesAsPlainText) {
    struct Case {
        const char *name;
        bool rich;
    };
    for (const Case &c : {Case{"NOTES.RTF", true}, Case{"notes.rtf", true}, Case{"notes.txt", false},
                          Case{"notes", false}, Case{"run.tmp", false}}) {
        SCOPED_TRACE(c.name);
        const QString path = file(c.name);
        TempProgram::writeAll(
            path, c.rich ? TempProgram::readAll(TempProgram::testData("documents/wordpad.rtf")) : PlainBytes);
        RES_ShowFile *window = open(path);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle(), QString::fromLatin1(c.name));
        EXPECT_EQ(window->ResKind, c.rich ? 0 : 1);
        if (c.rich) {
            EXPECT_TRUE(text(window).startsWith("Kinetics report\n"));
        } else {
            EXPECT_EQ(text(window), "first line\nsecond line\n");
        }
        const QString loaded = text(window);

        QTest::keyClick(window->RichTextBox1, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(window->RichTextBox1, "added");
        EXPECT_TRUE(window->ResMustSave);
        bool cancelled = true;
        window->SVTXT(cancelled);
        EXPECT_FALSE(cancelled);
        EXPECT_FALSE(window->ResMustSave);
        const QByteArray saved = TempProgram::readAll(path);
        if (c.rich) {
            EXPECT_TRUE(saved.startsWith("{\\rtf"));
            EXPECT_EQ(rtfText(saved), loaded + "added");
        } else {
            EXPECT_EQ(saved, PlainBytes + "added");
        }
        EXPECT_TRUE(closeWindow(window));
        EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
        Prompt::Script::reset();
    }
}

TEST_F(TextFilesTest, PlainTextReadsEveryLineEndAndWindowsCharacters) {
    TempProgram::writeAll(file("ends.txt"), "a\r\nb\nc\rd caf\xe9");
    RES_ShowFile *window = open(file("ends.txt"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(text(window), QString::fromUtf8("a\nb\nc\nd caf\u00e9"));
}

// A plain file is read a piece at a time: characters of several bytes and CR LF cut between two
// pieces, byte order marks and bytes that are not UTF-8 found late give the text the whole file
// gives.
TEST_F(TextFilesTest, PlainTextReadInPiecesIsTheWholeFilesText) {
    struct Case {
        const char *name;
        QByteArray bytes;
        QString text;
    };
    const QList<Case> cases = {
        {"UTF-8", "\xEF\xBB\xBF" "ab\r\ncd\rE\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\r\n\xEF\xBB\xBFz\r",
         QString::fromUtf8("\uFEFFab\ncd\nE\u00e9\u20ac\U0001F600\n\uFEFFz\n")},
        {"Windows-1252 late", "line one\r\nline two\r\ncaf\xe9 \x80\r\n", QString::fromUtf8("line one\nline two\ncaf\u00e9 \u20ac\n")},
        {"cut character at the end", "ok\r\n\xC3", QString::fromUtf8("ok\n\u00c3")},
        {"empty", "", QString()},
        // A long line is read whole, whatever the window shows of it.
        {"a long line", QByteArray(2047, 'a') + "\xF0\x9F\x98\x80" + QByteArray(3000, 'b') + "\r\nc",
         QString(2047, QLatin1Char('a')) + QString::fromUtf8("\U0001F600") + QString(3000, QLatin1Char('b')) +
             QStringLiteral("\nc")},
    };
    for (const Case &c : cases) {
        TempProgram::writeAll(file("pieces.txt"), c.bytes);
        for (const qsizetype piece : {1, 2, 3, 5, 1 << 18}) {
            QString text;
            TextFile(file("pieces.txt")).readPlainText([&text](const QString &part) { text += part; },
                                                       [&text] { text.clear(); }, piece);
            EXPECT_EQ(text, c.text) << c.name << ", pieces of " << piece;
        }
    }
    try {
        TextFile(file("missing.txt")).readPlainText([](const QString &) {}, [] {});
        ADD_FAILURE() << "a missing file was read";
    } catch (const TextFile::LoadError &error) {
        EXPECT_EQ(error.number, 53);
        EXPECT_EQ(error.description, QStringLiteral("File not found"));
    }
}

// Save As plain text of a rich text names what plain text cannot hold before it writes: No writes
// nothing and leaves the window as it was; Yes writes the characters without the pictures. A rich
// text that holds none of them, and a plain text, are written without a question.
TEST_F(TextFilesTest, SaveAsPlainTextOfARichTextNamesWhatItCannotHold) {
    const QByteArray png = pngBytes(4, 3, Qt::blue);
    struct Case {
        const char *name;
        QByteArray body;
        QString question; // empty: none is asked
        QByteArray written;
    };
    const QString asked = "Plain text cannot hold all of this rich text: %1.\n\nDo you want to save it as plain "
                          "text to '%2' anyway? No writes nothing; a name ending in .rtf keeps them.";
    const QList<Case> cases = {
        {"superscript, picture and table",
         "k = 1.2x10{\\super 13} s{\\pict\\pngblip\\picw4\\pich3 " + png.toHex() +
             "} end\\par\\trowd\\cellx2000\\cellx4000\\pard\\intbl T\\cell 300 K\\cell\\row\\pard "
             "after\\par",
         "1 superscript or subscript (written on the line: 1.2x10^13 becomes 1.2x1013), 1 picture (left out), and "
         "1 table (each cell on a line of its own)",
         "k = 1.2x1013 s end\r\nT\r\n300 K\r\nafter"},
        {"raised text and two pictures", "CH{\\dn4 4} {\\up6 13}{\\pict\\pngblip " + png.toHex() +
                                            "}{\\pict\\pngblip " + png.toHex() + "}",
         "2 superscripts or subscripts (written on the line: 1.2x10^13 becomes 1.2x1013) and 2 pictures (left out)",
         "CH4 13"},
        {"bold and italic only", "{\\b bold} {\\i italic}\\par", {}, "bold italic"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = file("rich.rtf");
        TempProgram::writeAll(path, "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 " + c.body + "}");
        RES_ShowFile *window = open(path);
        ASSERT_NE(window, nullptr);
        const QString copy = file("copy.txt");
        QFile::remove(copy);
        for (const int answer : {Prompt::No, Prompt::Yes}) {
            if (c.question.isEmpty() && answer == Prompt::No)
                continue;
            Prompt::Script::reset();
            Prompt::Script::file(copy);
            Prompt::Script::answer(answer);
            bool cancelled = false;
            window->SAVEAS(cancelled);
            // The Save dialog comes first; the boxes after it are what the user is asked.
            QList<Prompt::Shown> boxes;
            for (const Prompt::Shown &shown : Prompt::Script::shown())
                if (shown.kind == QLatin1String("msgbox"))
                    boxes << shown;
            if (!c.question.isEmpty()) {
                ASSERT_EQ(boxes.size(), 1);
                EXPECT_EQ(boxes[0].text, asked.arg(c.question, copy));
                EXPECT_EQ(boxes[0].buttons, Prompt::YesNo | Prompt::DefaultButton2);
            } else {
                EXPECT_TRUE(boxes.isEmpty());
            }
            EXPECT_EQ(cancelled, answer == Prompt::No);
            EXPECT_EQ(QFile::exists(copy), answer == Prompt::Yes);
            if (answer == Prompt::Yes) {
                EXPECT_EQ(TempProgram::readAll(copy), c.written);
            }
            EXPECT_EQ(window->ResPath, path);
            EXPECT_FALSE(window->ResMustSave);
        }
        EXPECT_TRUE(closeWindow(window));
    }
}

TEST_F(TextFilesTest, SaveAsRichTextCopyKeepsTheWindowBoundToItsPlainFile) {
    const QString path = file("plain.txt");
    RES_ShowFile *window = openEdited(path, "X");
    ASSERT_NE(window, nullptr);

    Prompt::Script::file(file("copy.rtf"));
    bool cancelled = true;
    window->SAVEAS(cancelled);
    EXPECT_FALSE(cancelled);
    const QByteArray copy = TempProgram::readAll(file("copy.rtf"));
    EXPECT_TRUE(copy.startsWith("{\\rtf"));
    EXPECT_EQ(rtfText(copy), "Xfirst line\nsecond line\n");
    // The binding stays, and with it the name the close question uses.
    EXPECT_EQ(window->ResPath, path);
    EXPECT_EQ(window->windowTitle(), "plain.txt");
    EXPECT_EQ(window->ResName, "plain.txt");
    EXPECT_TRUE(window->ResMustSave);
    EXPECT_EQ(TempProgram::readAll(path), PlainBytes);

    window->SVTXT(cancelled);
    EXPECT_EQ(TempProgram::readAll(path), "Xfirst line\r\nsecond line\r\n");
    EXPECT_EQ(TempProgram::readAll(file("copy.rtf")), copy);
}

// After Save As the window's question, its Yes, its Save and the program's exit all name and write
// the window's own file; the copy keeps what was saved into it.
TEST_F(TextFilesTest, AfterSaveAsTheCloseQuestionNamesTheFileItsYesWrites) {
    struct Case {
        const char *name;
        bool byExit;
    };
    for (const Case &c : {Case{"close box", false}, Case{"exit", true}}) {
        SCOPED_TRACE(c.name);
        Prompt::Script::reset();
        const QString original = file("big5mb.txt");
        const QString copy = file("big5mb_edited.txt");
        QFile::remove(copy);
        RES_ShowFile *window = openEdited(original, "A");
        ASSERT_NE(window, nullptr);
        Prompt::Script::file(copy);
        bool cancelled = true;
        window->SAVEAS(cancelled);
        ASSERT_FALSE(cancelled);
        QTest::keyClicks(window->RichTextBox1, "B");

        Prompt::Script::answer(Prompt::Yes);
        if (c.byExit) {
            QSignalSpy ended(main, &MDIForm1::programEnded);
            main->requestExit();
            ASSERT_TRUE(QTest::qWaitFor([&ended] { return ended.count() == 1; }, 5000));
        } else {
            EXPECT_TRUE(closeWindow(window));
        }
        EXPECT_EQ(Prompt::Script::texts(), QStringList{"Do you want to save changes to 'big5mb.txt'?"});
        EXPECT_EQ(Prompt::Script::fileRequests().size(), 1); // the Save As dialog alone
        EXPECT_EQ(TempProgram::readAll(original), "AB" + PlainBytes);
        EXPECT_EQ(TempProgram::readAll(copy), "A" + PlainBytes);
    }
}

TEST_F(TextFilesTest, UnboundDocumentsAskForAPathAndBindToIt) {
    // A "$" name and the program's scratch files (the numeric-data table, the mechanism document)
    // are shown without a file to save to; the save dialog never proposes a scratch file.
    struct Case {
        QString source, caption, proposed;
    };
    TempProgram::writeAll(program->assist("TmpPlot.txt"), "1 2\r\n");
    TempProgram::writeAll(program->assist("QVRM04.TMP"), "ELEMENTS\r\n");
    for (const Case &c :
         {Case{"$Results", "Results", "Results"}, Case{program->assist("TmpPlot.txt"), "TmpPlot.txt", ""},
          Case{program->assist("QVRM04.TMP"), "QVRM04.TMP", ""}}) {
        SCOPED_TRACE(c.source.toStdString());
        Prompt::Script::reset();
        RES_ShowFile *window = open(c.source);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle(), c.caption);
        EXPECT_TRUE(window->ResPath.isEmpty());
        QTest::keyClicks(window->RichTextBox1, "z");

        // The close question names the window, not a file its Yes would write.
        Prompt::Script::answer(Prompt::Cancel);
        EXPECT_FALSE(closeWindow(window));
        EXPECT_EQ(Prompt::Script::texts(),
                  QStringList{"Do you want to save the text document '" + c.caption + "'?"});

        // Saving as "report" writes report.txt and binds the window to it.
        Prompt::Script::reset();
        Prompt::Script::file(file("report"));
        bool cancelled = true;
        window->SVTXT(cancelled);
        EXPECT_FALSE(cancelled);
        EXPECT_EQ(window->ResPath, file("report.txt"));
        EXPECT_EQ(window->windowTitle(), "report.txt");
        EXPECT_TRUE(TempProgram::readAll(file("report.txt")).startsWith("z"));
        ASSERT_EQ(Prompt::Script::fileRequests().size(), 1);
        EXPECT_EQ(Prompt::Script::fileRequests()[0].filter, "All Files (*.*)|*.*|Text files (*.txt)|*.txt");
        EXPECT_EQ(Prompt::Script::fileRequests()[0].fileName, c.proposed);
        EXPECT_TRUE(Prompt::Script::fileRequests()[0].save);
        EXPECT_TRUE(closeWindow(window));
    }
    EXPECT_EQ(TempProgram::readAll(program->assist("QVRM04.TMP")), "ELEMENTS\r\n");
}

TEST_F(TextFilesTest, RefusedSavePathsAskAgainOrCancel) {
    RES_ShowFile *window = newDocument();
    ASSERT_NE(window, nullptr);
    QTest::keyClicks(window->RichTextBox1, "text");

    // data.mdb: OK asks again; the internal solver file in any letter case asks again.
    Prompt::Script::file(file("data.mdb"));
    Prompt::Script::answer(Prompt::OK);
    Prompt::Script::file(file("soltmp.TXT"));
    Prompt::Script::file(file("kept.txt"));
    bool cancelled = true;
    window->SVTXT(cancelled);
    EXPECT_FALSE(cancelled);
    const QStringList texts = Prompt::Script::texts();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0], "The file extension 'mdb' is not valid for text file.");
    EXPECT_EQ(texts[1], "The file '" + file("soltmp.TXT") +
                            "' is an internal QUORVEL file. Please enter another file path.");
    EXPECT_FALSE(QFile::exists(file("data.mdb")));
    EXPECT_EQ(TempProgram::readAll(file("kept.txt")), "text");

    // Cancel in the extension box cancels the save and changes nothing.
    RES_ShowFile *other = newDocument();
    QTest::keyClicks(other->RichTextBox1, "more");
    Prompt::Script::reset();
    Prompt::Script::file(file("picture.BMP"));
    Prompt::Script::answer(Prompt::Cancel);
    other->SVTXT(cancelled);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(Prompt::Script::texts(), QStringList{"The file extension 'bmp' is not valid for text file."});
    EXPECT_TRUE(other->ResPath.isEmpty());
    EXPECT_TRUE(other->ResMustSave);
    // The first document is bound to kept.txt now, so number 1 was free again.
    EXPECT_EQ(other->windowTitle(), "Text Doc 1");
}

TEST_F(TextFilesTest, ClosingAnEditedDocumentAsksAndFollowsTheAnswer) {
    const QString path = file("notes.txt");
    RES_ShowFile *window = openEdited(path, "edit");
    ASSERT_NE(window, nullptr);

    // Cancel keeps the window, shows the text toolbar and stops a running exit.
    Prompt::Script::answer(Prompt::Cancel);
    main->Toolbar5->hide();
    EXPECT_FALSE(closeWindow(window));
    EXPECT_TRUE(Globals::UnloadCancel);
    EXPECT_FALSE(main->Toolbar5->isHidden());
    ASSERT_EQ(Prompt::Script::shown().size(), 1);
    EXPECT_EQ(Prompt::Script::shown()[0].text, "Do you want to save changes to 'notes.txt'?");
    EXPECT_EQ(Prompt::Script::shown()[0].buttons, Prompt::YesNoCancel);
    EXPECT_EQ(Prompt::Script::shown()[0].icon, Prompt::Question);
    EXPECT_EQ(Prompt::Script::shown()[0].title, "QUORVEL");

    // Yes, then the save dialog cancelled (the window is bound, so a read-only file makes the
    // save fail instead): the window stays.
    QFile::setPermissions(path, QFile::ReadOwner);
    Prompt::Script::reset();
    Prompt::Script::answer(Prompt::Yes);
    EXPECT_FALSE(closeWindow(window));
    EXPECT_TRUE(Globals::UnloadCancel);
    EXPECT_EQ(Prompt::Script::texts().value(1), "17#030. Path/File access error: the file '" + path +
                                                     "' cannot be written: Permission denied.");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);

    // No closes without writing.
    Prompt::Script::reset();
    Prompt::Script::answer(Prompt::No);
    EXPECT_TRUE(closeWindow(window));
    EXPECT_FALSE(Globals::UnloadCancel);
    EXPECT_EQ(TempProgram::readAll(path), PlainBytes);
}

TEST_F(TextFilesTest, ClosingANeverSavedDocumentNamesItsCaptionAndYesSaves) {
    RES_ShowFile *window = newDocument();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Text Doc 1");
    QTest::keyClicks(window->RichTextBox1, "draft");

    // Yes and a cancelled save dialog keep the window open.
    Prompt::Script::answer(Prompt::Yes);
    Prompt::Script::file(std::nullopt);
    EXPECT_FALSE(closeWindow(window));
    EXPECT_TRUE(Globals::UnloadCancel);
    EXPECT_EQ(Prompt::Script::texts(), QStringList{"Do you want to save the text document 'Text Doc 1'?"});

    Prompt::Script::reset();
    Prompt::Script::answer(Prompt::Yes);
    Prompt::Script::file(file("draft.txt"));
    EXPECT_TRUE(closeWindow(window));
    EXPECT_EQ(TempProgram::readAll(file("draft.txt")), "draft");
}

TEST_F(TextFilesTest, UnchangedAndSolverFileWindowsCloseWithoutAsking) {
    TempProgram::writeAll(file("plain.txt"), PlainBytes);
    RES_ShowFile *plain = open(file("plain.txt"));
    QTest::keyClick(plain->RichTextBox1, Qt::Key_Down);
    QTest::keyClick(plain->RichTextBox1, Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(plain->ResMustSave);
    EXPECT_TRUE(closeWindow(plain));

    TempProgram::writeAll(file("run.sol"), "  !$quorvel solver file\r\n1 !Pressure\r\n");
    RES_ShowFile *solver = open(file("run.sol"));
    ASSERT_NE(solver, nullptr);
    EXPECT_TRUE(solver->IsSolFile);
    QTest::keyClicks(solver->RichTextBox1, "xyz");
    EXPECT_EQ(text(solver), "  !$quorvel solver file\n1 !Pressure\n");
    EXPECT_TRUE(closeWindow(solver));
    EXPECT_TRUE(Prompt::Script::texts().isEmpty());
}

TEST_F(TextFilesTest, TheExitStopsAtACancelledCloseQuestion) {
    RES_ShowFile *window = newDocument();
    QTest::keyClicks(window->RichTextBox1, "keep me");
    QSignalSpy ended(main, &MDIForm1::programEnded);
    Prompt::Script::answer(Prompt::Cancel);
    main->requestExit();
    ASSERT_TRUE(QTest::qWaitFor([] { return Prompt::Script::shown().size() == 1; }, 5000));
    QTest::qWait(20);
    EXPECT_EQ(ended.count(), 0);
    EXPECT_EQ(textWindows().size(), 1);
    EXPECT_TRUE(Globals::UnloadCancel);
}

} // namespace
