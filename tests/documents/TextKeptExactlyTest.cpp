// A text document changes only what the user changed: undo and redo bring the text back character
// for character, and a plain-text save writes the lines nobody edited with the bytes they were read
// with, in the file's encoding and line ends.

#include "TextWindowFixture.h"

#include "common/text/LineEnds.h"
#include "documents/RtfWriter.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>

namespace {

class TextKeptExactlyTest : public TextWindowFixture {
protected:
    QByteArray save(RES_ShowFile *window, const QString &path) {
        bool cancelled = true;
        window->SVTXT(cancelled);
        EXPECT_FALSE(cancelled);
        return TempProgram::readAll(path);
    }
    QString status() const { return main->statusSlot(2)->text(); }
};

const QString SavedAsUtf8 = QStringLiteral("Saved as UTF-8: the text holds characters Windows-1252 cannot hold.");

// Each file is opened, "X" typed at its start, undone by Ctrl+Z and saved, then redone by the
// toolbar and saved again.
TEST_F(TextKeptExactlyTest, UndoRedoAndSaveGiveBackTheFilesBytes) {
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    const QList<Case> cases = {
        {"tabs and form feeds, CR LF", "col 1\tcol 2\r\n\fpage two\r\n\f\r\nend\r\n"},
        {"other control codes, LF", QByteArray("nul \x00 soh \x01 esc \x1b del \x7f\nvt \x0b us \x1f\n", 36)},
        {"no-break space and line separator, UTF-8", "a\xC2\xA0" "b\xE2\x80\xA8" "c\r\nd\xE2\x80\xA8\r\n"},
        {"accented Windows-1252, CR LF", "caf\xe9 na\xefve \x80 5\r\n\xa0nbsp \xc6\xd8\xff\r\n\x81\x8d\x8f\x90\x9d\r\n"},
        {"Windows-1252 with a form feed, lone CR", "\xe9t\xe9\r\fsuite\rfin"},
        {"CJK and emoji, LF", "\xE6\xBC\xA2\xE5\xAD\x97 kanji\n\xF0\x9F\x98\x80 smile\n"},
        {"UTF-8 with byte order mark, CR LF", "\xEF\xBB\xBFwith mark\r\nnext\r\n"},
        {"lone CR", "one\rtwo\rthree\r"},
        {"no line end", "single line \x0c"},
        {"paragraph separator, CR LF", "one\xE2\x80\xA9two\r\n\xE2\x80\xA9\r\nthree\xE2\x80\xA9"},
        {"noncharacters U+FDD0 and U+FDD1, LF", "a\xEF\xB7\x90" "b\xEF\xB7\x91" "c\n\xEF\xB7\x91\xEF\xB7\x90\n"},
        {"those three beside U+FDD2 to U+FDD4", "x\xE2\x80\xA9y\xEF\xB7\x92z\xEF\xB7\x93\xEF\xB7\x94\xEF\xB7\x90\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // What typing at the start of the text gives: the byte order mark stays in front.
        const QByteArray mark = "\xEF\xBB\xBF";
        const QByteArray edited = c.bytes.startsWith(mark) ? mark + "X" + c.bytes.mid(3) : "X" + c.bytes;
        Prompt::Script::reset();
        const QString path = file("kept.txt");
        TempProgram::writeAll(path, c.bytes);
        RES_ShowFile *window = open(path);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(settled(window));
        const QString loaded = window->RichTextBox1->document()->toRawText();

        type(window, "X");
        EXPECT_EQ(save(window, path), edited);

        QTest::keyClick(window->RichTextBox1, Qt::Key_Z, Qt::ControlModifier);
        settled(window);
        EXPECT_EQ(window->RichTextBox1->document()->toRawText(), loaded);
        EXPECT_EQ(save(window, path), c.bytes);

        button("RICH_REDO")->trigger();
        settled(window);
        EXPECT_EQ(save(window, path), edited);
        EXPECT_NE(status(), SavedAsUtf8);
        EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
        EXPECT_TRUE(closeWindow(window));
    }
}

// A file whose lines end in more than one way, and UTF-16 with and without its byte order mark in
// either byte order, of an even and an odd length: "X" typed at the start is saved in the file's own
// encoding, every line keeps its own end, and Undo gives back the file's bytes. What the file
// cannot be read as is said when it opens.
TEST_F(TextKeptExactlyTest, EveryLineKeepsItsEndAndUtf16ItsBytes) {
    struct Case {
        const char *name;
        QByteArray bytes, edited;
        QString note;
    };
    const auto hex = [](const char *text) { return QByteArray::fromHex(text); };
    const QList<Case> cases = {
        {"LF, one stray CR in the first line", "one\rstill one\ntwo\nthree\n", "Xone\rstill one\ntwo\nthree\n", {}},
        {"CR LF, LF and CR mixed", "a\r\nb\nc\rd\r\ne", "Xa\r\nb\nc\rd\r\ne", {}},
        {"UTF-16 LE without a mark", hex("61000d000a0062000d000a00"), hex("580061000d000a0062000d000a00"), {}},
        {"UTF-16 BE without a mark", hex("0061000d000a0062000a"), hex("00580061000d000a0062000a"), {}},
        {"UTF-16 LE without a mark, no line end", hex("480032004f00"), hex("5800480032004f00"), {}},
        {"UTF-16 LE with its mark", hex("fffe61000d000a006200"), hex("fffe580061000d000a006200"), {}},
        {"UTF-16 BE with its mark", hex("feff0061000a0062000d"), hex("feff00580061000a0062000d"), {}},
        {"UTF-16 LE with its mark, odd length", hex("fffe61000d000a0062000d000a0063"),
         "X" + hex("fffe61000d000a0062000d000a0063"),
         "The file begins with a UTF-16 byte order mark, but ends on line 3 inside a UTF-16 character. It was "
         "read as Windows-1252, which keeps every byte."},
        {"UTF-16 BE with its mark, odd length", hex("feff0061000d000a00"), "X" + hex("feff0061000d000a00"),
         "The file begins with a UTF-16 byte order mark, but ends on line 2 inside a UTF-16 character. It was "
         "read as Windows-1252, which keeps every byte."},
        {"UTF-16 LE without a mark, odd length", hex("61000d000a0062000d000a0063"), "X" + hex("61000d000a0062000d000a0063"),
         "The file looks like UTF-16 without a byte order mark (a NUL in every other byte), but its length is odd. "
         "It was read byte for byte as UTF-8: a save writes back the bytes of every line not edited, and each "
         "letter typed as its UTF-8 bytes."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Prompt::Script::reset();
        const QString path = file("lines.txt");
        TempProgram::writeAll(path, c.bytes);
        RES_ShowFile *window = open(path);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(settled(window));
        EXPECT_EQ(Prompt::Script::texts(), c.note.isEmpty() ? QStringList() : QStringList{c.note});
        type(window, "X");
        EXPECT_EQ(save(window, path).toHex(' ').toStdString(), c.edited.toHex(' ').toStdString());
        window->Rich_Undo();
        EXPECT_EQ(save(window, path).toHex(' ').toStdString(), c.bytes.toHex(' ').toStdString());
        EXPECT_TRUE(closeWindow(window));
    }
}

// Lines added, joined and changed in a file of mixed line ends: the lines around them keep their
// ends, a changed line keeps its own, a new line ends as most lines of the file do; and so on
// through later saves.
TEST_F(TextKeptExactlyTest, EditedLinesOfAMixedFileLeaveTheOtherLinesTheirEnds) {
    const QString path = file("mixed.txt");
    TempProgram::writeAll(path, "l1\rl2\nl3\r\nl4\nl5\nl6\rl7\n");
    RES_ShowFile *window = open(path);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(settled(window));
    const auto at = [window](int block, bool end) {
        QTextCursor cursor(window->RichTextBox1->document()->findBlockByNumber(block));
        if (end)
            cursor.movePosition(QTextCursor::EndOfBlock);
        window->RichTextBox1->setTextCursor(cursor);
    };
    at(2, true); // after l3: a new line
    QTest::keyClick(window->RichTextBox1, Qt::Key_Return);
    type(window, "new");
    at(6, true); // l6 joined with l7
    QTest::keyClick(window->RichTextBox1, Qt::Key_Delete);
    at(0, false);
    type(window, "Y");
    EXPECT_EQ(save(window, path), "Yl1\rl2\nl3\r\nnew\nl4\nl5\nl6l7\n");
    at(0, true);
    QTest::keyClick(window->RichTextBox1, Qt::Key_Return);
    type(window, "second");
    EXPECT_EQ(save(window, path), "Yl1\rsecond\nl2\nl3\r\nnew\nl4\nl5\nl6l7\n");
    EXPECT_TRUE(closeWindow(window));
}

// A rich-text copy of a plain text holds the paragraph separator and U+FDD0 the file held, as
// characters, not the document's ends of paragraphs.
TEST_F(TextKeptExactlyTest, ARichCopyHoldsTheSeparatorsThePlainTextHeld) {
    const QString path = file("separators.txt");
    TempProgram::writeAll(path, "a\xE2\x80\xA9" "b\xEF\xB7\x90" "c\r\nd\r\n");
    RES_ShowFile *window = open(path);
    ASSERT_NE(window, nullptr);
    Prompt::Script::file(file("copy.rtf"));
    bool cancelled = true;
    window->SAVEAS(cancelled);
    EXPECT_FALSE(cancelled);
    const QByteArray copy = TempProgram::readAll(file("copy.rtf"));
    EXPECT_TRUE(copy.contains("a\\u8233?b\\u-560?c\\par\r\n")) << copy.toStdString();
}

// A copy to the clipboard holds the file's separators, not the characters that stand in for them.
TEST_F(TextKeptExactlyTest, ACopyHoldsTheSeparatorsOfTheFile) {
    const QString path = file("separators.txt");
    TempProgram::writeAll(path, "a\xE2\x80\xA9" "b\xEF\xB7\x90" "c\xEF\xB7\x91" "d\r\n");
    RES_ShowFile *window = open(path);
    ASSERT_NE(window, nullptr);
    window->RichTextBox1->selectAll();
    window->TEXT_COPY();
    EXPECT_EQ(QApplication::clipboard()->text().toStdU32String(), U"a\u2029b\uFDD0c\uFDD1d\n");
}

// A file read as Windows-1252 stays so while every character fits; a typed character that does not
// fit makes the save UTF-8, which the status bar says, and later saves stay UTF-8.
TEST_F(TextKeptExactlyTest, AWindows1252FileStaysSoUntilACharacterDoesNotFit) {
    struct Case {
        const char *name;
        QString typed;
        QByteArray saved;
        bool utf8;
    };
    const QByteArray original = "caf\xe9\r\n\xa0" "fin\r\n";
    for (const Case &c :
         {Case{"fits", QString::fromUtf8("\u00e9\u20ac"), "\xe9\x80" + original, false},
          Case{"Greek", QString::fromUtf8("\u03a9"), "\xCE\xA9" "caf\xC3\xA9\r\n\xC2\xA0" "fin\r\n", true},
          Case{"emoji", QString::fromUtf8("\U0001F600"), "\xF0\x9F\x98\x80" "caf\xC3\xA9\r\n\xC2\xA0" "fin\r\n", true}}) {
        SCOPED_TRACE(c.name);
        const QString path = file("latin.txt");
        TempProgram::writeAll(path, original);
        RES_ShowFile *window = open(path);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(settled(window));
        window->TxShowBar();
        window->RichTextBox1->textCursor().insertText(c.typed);
        ASSERT_TRUE(settled(window));
        EXPECT_EQ(save(window, path), c.saved);
        EXPECT_EQ(status() == SavedAsUtf8, c.utf8) << status().toStdString();

        // Taking the character out again: the file now reads as UTF-8 (or stays Windows-1252).
        window->Rich_Undo();
        const QByteArray again = save(window, path);
        EXPECT_EQ(again, c.utf8 ? QByteArray("caf\xC3\xA9\r\n\xC2\xA0" "fin\r\n") : original);
        EXPECT_TRUE(closeWindow(window));
    }
}

// Undo brings back the look of a rich text too, not only its characters.
TEST_F(TextKeptExactlyTest, UndoBringsBackARichTextWithItsFormats) {
    const QString path = file("report.rtf");
    TempProgram::writeAll(path, "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red200\\green0\\blue0;}"
                                "\\f0 plain {\\b bold}\\tab{\\i italic}\\'0c{\\cf1 red}\\~\\line end\\par}");
    RES_ShowFile *window = open(path);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(settled(window));
    const QByteArray before = RtfWriter::write(window->RichTextBox1->document());
    EXPECT_EQ(window->RichTextBox1->document()->toRawText(),
              QString::fromUtf8("plain bold\titalic\x0cred\u00a0\u2028end"));
    type(window, "typed");
    window->Rich_Undo();
    EXPECT_EQ(RtfWriter::write(window->RichTextBox1->document()), before);
    window->Rich_Redo();
    EXPECT_TRUE(window->RichTextBox1->document()->toRawText().startsWith("typed"));
}

} // namespace

namespace {

// A line of about a megabyte without a blank: unit repeated, "needle" inside it.
QByteArray longLine(const QByteArray &unit) {
    QByteArray line;
    while (line.size() < 600 * 1024)
        line += unit;
    line += "needle";
    while (line.size() < 1024 * 1024)
        line += unit;
    return line;
}

} // namespace

// A plain text whose line holds a megabyte without a blank opens, takes a letter typed at its start
// and a line end typed in it, and is saved with every other byte as the file had it; Find finds a
// word inside that line.
TEST_F(TextKeptExactlyTest, ALineOfAMegabyteIsSavedByteForByteAndSearched) {
    struct Case {
        const char *name;
        QByteArray before, unit, after; // the file: before, the long line, after
        qsizetype firstBytes;           // the bytes of the long line's first letter
        QByteArray lineEnd;             // what a line end typed in the long line writes
    };
    const QList<Case> cases = {
        {"ASCII, CR LF", "first\r\n", "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ+/",
         "\r\nlast\r\n", 1, "\r\n"},
        {"UTF-8 of two and four bytes, no line end", "", "\xC3\xA9\xF0\x9F\x98\x80z", "", 2, "\r\n"},
        {"Windows-1252, LF", "a\nb\n", "\xE9\xE8q", "\n", 1, "\n"},
        {"lines ending in LF and CR", "one\r", "abc", "\ntwo\n", 1, "\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Prompt::Script::reset();
        const QString path = file("long.txt");
        const QByteArray bytes = c.before + longLine(c.unit) + c.after;
        TempProgram::writeAll(path, bytes);
        RES_ShowFile *window = open(path);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(settled(window));
        EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();

        type(window, "X");
        const QByteArray edited = "X" + bytes;
        EXPECT_TRUE(save(window, path) == edited);

        // A line end typed after the long line's first letter ends as the file's lines do.
        QTextCursor cursor(window->RichTextBox1->document());
        cursor.setPosition(int(LineEnds::toLf(QString::fromLatin1(c.before)).size()) + 2);
        window->RichTextBox1->setTextCursor(cursor);
        QTest::keyClick(window->RichTextBox1, Qt::Key_Return);
        settled(window);
        const qsizetype at = 1 + c.before.size() + c.firstBytes;
        const QByteArray split = edited.left(at) + c.lineEnd + edited.mid(at);
        const QByteArray saved = save(window, path);
        EXPECT_TRUE(saved == split) << "saved " << saved.size() << " bytes, expected " << split.size();

        RES_FIND *find = RES_FIND::showDialog();
        find->Text1->setText("needle");
        find->Command1->click();
        EXPECT_EQ(window->RichTextBox1->textCursor().selectedText(), "needle");
        EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
        RES_FIND::unload();
        EXPECT_TRUE(closeWindow(window));
    }
}
