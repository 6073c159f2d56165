// What a text window holds passes through open, one typed word and Save: rich text keeps what the
// window can show and names, then asks about, what it cannot; plain text keeps its encoding; the
// clipboard changes only with the user's copy.
#include "PictureBytes.h"
#include "TextWindowFixture.h"

#include "documents/RtfReader.h"
#include "documents/RtfWriter.h"
#include "support/TempProgram.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextTable>

#include <gtest/gtest.h>

namespace {

QByteArray pictureBytes(const char *format) {
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(QColor(20, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QByteArray rtf(const QByteArray &body) { return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 " + body + "}"; }

// Reads saved rich text back.
std::unique_ptr<QTextDocument> readBack(const QByteArray &bytes) {
    auto doc = std::make_unique<QTextDocument>();
    QString error;
    EXPECT_TRUE(RtfReader::read(bytes, doc.get(), &error)) << error.toStdString();
    return doc;
}

// The character format at the first occurrence of text in the document.
QTextCharFormat formatAt(const QTextDocument &doc, const QString &text) {
    const QTextCursor found = doc.find(text);
    if (found.isNull())
        return QTextCharFormat();
    QTextCursor at(const_cast<QTextDocument *>(&doc));
    at.setPosition(found.selectionStart() + 1);
    return at.charFormat();
}

int imagesIn(const QTextDocument &doc) {
    int images = 0;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            images += it.fragment().charFormat().isImageFormat() ? 1 : 0;
    return images;
}

QTextImageFormat pictureIn(const QTextDocument &doc) {
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                return it.fragment().charFormat().toImageFormat();
    return QTextImageFormat();
}

QTextTable *firstTable(const QTextDocument &doc) {
    for (QTextFrame *frame : doc.rootFrame()->childFrames())
        if (auto *table = qobject_cast<QTextTable *>(frame))
            return table;
    return nullptr;
}

class RichTextWindowTest : public TextWindowFixture {
protected:
    // Opens path, then types word at the start of the text as the user does.
    RES_ShowFile *openAndType(const QString &path, const QString &word) {
        RES_ShowFile *window = open(path);
        if (!window)
            return nullptr;
        QTextCursor start(window->RichTextBox1->document());
        window->RichTextBox1->setTextCursor(start);
        QTest::keyClicks(window->RichTextBox1, word);
        return window;
    }
};

// Each kind of rich text opened, edited by one typed word and saved through the window. What the
// window can show comes back in the saved bytes; what it cannot is named at open, and Save asks
// first: No leaves the file byte for byte, Yes writes it without them.
TEST_F(RichTextWindowTest, EachKindOfRichTextIsKeptOrNamedAndAskedAbout) {
    const QByteArray png = pictureBytes("PNG");
    const QByteArray jpeg = pictureBytes("JPEG");
    struct Case {
        const char *name;
        QByteArray body;
        QStringList saved;                                 // control words the saved file holds
        std::function<void(const QTextDocument &)> check; // the saved file read back
        QString unshown;                                   // what the open names, "" for nothing
    };
    const QList<Case> cases = {
        {"superscript", "k = 1.2x10{\\super 13} cm{\\super 3}/mol/s", {"\\super"},
         [](const QTextDocument &doc) {
             EXPECT_EQ(doc.toPlainText(), "Edit k = 1.2x1013 cm3/mol/s");
             EXPECT_EQ(formatAt(doc, "13").verticalAlignment(), QTextCharFormat::AlignSuperScript);
             EXPECT_EQ(formatAt(doc, "x1").verticalAlignment(), QTextCharFormat::AlignNormal);
         },
         ""},
        {"subscript and its end", "H{\\sub 2}O and CO\\sub 2\\nosupersub  gas", {"\\sub"},
         [](const QTextDocument &doc) {
             EXPECT_EQ(doc.toPlainText(), "Edit H2O and CO2 gas");
             EXPECT_EQ(formatAt(doc, "H2").verticalAlignment(), QTextCharFormat::AlignNormal);
             QTextCursor two(const_cast<QTextDocument *>(&doc));
             two.setPosition(int(doc.toPlainText().indexOf("H2")) + 2);
             EXPECT_EQ(two.charFormat().verticalAlignment(), QTextCharFormat::AlignSubScript);
             EXPECT_EQ(formatAt(doc, " gas").verticalAlignment(), QTextCharFormat::AlignNormal);
         },
         ""},
        {"raised and lowered by an offset", "10{\\up6 13} and x{\\dn4 ij}", {"\\up6", "\\dn4"},
         [](const QTextDocument &doc) {
             EXPECT_EQ(doc.toPlainText(), "Edit 1013 and xij");
             EXPECT_EQ(formatAt(doc, "13 ").intProperty(RtfProperty::Raise), 6);
             EXPECT_EQ(formatAt(doc, "ij").intProperty(RtfProperty::Raise), -4);
         },
         ""},
        {"strike-out", "kept {\\strike withdrawn} kept", {"\\strike"},
         [](const QTextDocument &doc) {
             EXPECT_TRUE(formatAt(doc, "withdrawn").fontStrikeOut());
             EXPECT_FALSE(formatAt(doc, "kept").fontStrikeOut());
         },
         ""},
        {"table", "before\\par\\trowd\\clbrdrt\\brdrs\\cellx2000\\cellx4000\\pard\\intbl T\\cell 300 K\\cell\\row"
                  "\\trowd\\cellx2000\\cellx4000\\pard\\intbl p\\cell 1 atm\\cell\\row\\pard after\\par",
         // Each row's rules as the file gives them: the top of the first cell only.
         {"\\trowd\\clbrdrt\\brdrs\\cellx2000\\cellx4000\r\n", "\\trowd\\cellx2000\\cellx4000\r\n", "\\intbl",
          "\\cell", "\\row"},
         [](const QTextDocument &doc) {
             QTextTable *table = firstTable(doc);
             ASSERT_NE(table, nullptr);
             EXPECT_EQ(table->rows(), 2);
             EXPECT_EQ(table->columns(), 2);
             QTextCursor cell = table->cellAt(1, 1).firstCursorPosition();
             cell.setPosition(table->cellAt(1, 1).lastPosition(), QTextCursor::KeepAnchor);
             EXPECT_EQ(cell.selectedText(), "1 atm");
             EXPECT_EQ(doc.begin().text(), "Edit before");
             EXPECT_EQ(doc.lastBlock().text(), "after");
         },
         ""},
        {"PNG picture", "a {\\pict\\pngblip\\picw4\\pich3\\picwgoal600\\pichgoal450 " + png.toHex() + "} b",
         {"\\pngblip", "\\picwgoal600\\pichgoal450"},
         [png](const QTextDocument &doc) {
             EXPECT_EQ(imagesIn(doc), 1);
             EXPECT_EQ(pictureIn(doc).property(RtfProperty::PictureBytes).toByteArray(), png);
             EXPECT_EQ(pictureIn(doc).width(), 40);
             EXPECT_EQ(doc.toPlainText(), QString("Edit a ") + QChar::ObjectReplacementCharacter + " b");
         },
         ""},
        {"JPEG picture in a shape group", "{\\*\\shppict{\\pict\\jpegblip\\picw4\\pich3 " + jpeg.toHex() +
                                              "}}{\\nonshppict{\\pict\\wmetafile8 0102}} b",
         {"\\jpegblip"},
         [jpeg](const QTextDocument &doc) {
             EXPECT_EQ(imagesIn(doc), 1);
             EXPECT_EQ(pictureIn(doc).property(RtfProperty::PictureBytes).toByteArray(), jpeg);
         },
         ""},
        {"footnotes", "text{\\super\\chftn{\\footnote\\pard\\chftn  a note}} more{\\footnote b}", {},
         [](const QTextDocument &doc) { EXPECT_EQ(doc.toPlainText(), "Edit text more"); }, "2 footnotes"},
        {"header and footer", "{\\header\\pard head\\par}{\\footer\\pard foot\\par}body", {},
         [](const QTextDocument &doc) { EXPECT_EQ(doc.toPlainText(), "Edit body"); }, "2 headers or footers"},
        {"hidden text", "shown{\\v  secret} too{\\v  more\\par} end", {},
         [](const QTextDocument &doc) { EXPECT_EQ(doc.toPlainText(), "Edit shown too end"); },
         "2 pieces of hidden text"},
        {"field", "see {\\field{\\*\\fldinst HYPERLINK \"http://example.org\"}{\\fldrslt the site}}", {},
         [](const QTextDocument &doc) { EXPECT_EQ(doc.toPlainText(), "Edit see the site"); }, "1 field instruction"},
        {"metafile picture", "a{\\pict\\wmetafile8\\picw10\\pich10 0102ff}b", {},
         [](const QTextDocument &doc) { EXPECT_EQ(imagesIn(doc), 0); },
         "1 picture of a kind the window cannot show"},
        {"several kinds", "{\\header h}{\\footnote f}{\\v x}y", {},
         [](const QTextDocument &doc) { EXPECT_EQ(doc.toPlainText(), "Edit y"); },
         "1 header or footer, 1 footnote and 1 piece of hidden text"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = file("kind.rtf");
        const QByteArray original = rtf(c.body);
        TempProgram::writeAll(path, original);
        Prompt::Script::reset();
        RES_ShowFile *window = openAndType(path, "Edit ");
        ASSERT_NE(window, nullptr);
        if (c.unshown.isEmpty()) {
            EXPECT_EQ(Prompt::Script::texts(), QStringList());
        } else {
            EXPECT_EQ(Prompt::Script::texts(),
                      QStringList{"The file 'kind.rtf' holds what this window cannot show: " + c.unshown +
                                  ". They are not shown, and Save asks before it writes the file without them."});
            // The question's default leaves the file as it is.
            Prompt::Script::reset();
            bool cancelled = false;
            window->SVTXT(cancelled);
            EXPECT_TRUE(cancelled);
            EXPECT_EQ(Prompt::Script::unanswered(), 1);
            EXPECT_EQ(TempProgram::readAll(path), original);
            Prompt::Script::reset();
            Prompt::Script::answer(Prompt::No);
            cancelled = false;
            window->SVTXT(cancelled);
            EXPECT_TRUE(cancelled);
            EXPECT_TRUE(window->ResMustSave);
            EXPECT_EQ(TempProgram::readAll(path), original);
            EXPECT_EQ(Prompt::Script::texts(),
                      QStringList{"The file '" + path + "' holds what this window cannot show (" + c.unshown +
                                  "). Saving writes the file without them.\n\nDo you want to save it anyway? No "
                                  "leaves the file as it is; Save As can write the text to another file."});
            Prompt::Script::answer(Prompt::Yes);
        }
        bool cancelled = true;
        window->SVTXT(cancelled);
        EXPECT_FALSE(cancelled);
        EXPECT_FALSE(window->ResMustSave);
        const QByteArray saved = TempProgram::readAll(path);
        for (const QString &word : c.saved)
            EXPECT_TRUE(saved.contains(word.toLatin1())) << word.toStdString() << " in " << saved.toStdString();
        c.check(*readBack(saved));
        // Once saved without them, the file holds nothing more to ask about.
        QTest::keyClicks(window->RichTextBox1, "x");
        Prompt::Script::reset();
        window->SVTXT(cancelled);
        EXPECT_FALSE(cancelled);
        EXPECT_EQ(Prompt::Script::texts(), QStringList());
        window->ResMustSave = false;
        window->unloadWindow();
    }
}

// Save As writes a copy without asking: the window's own file is left as it is, and its Save still asks.
TEST_F(RichTextWindowTest, SaveAsOfARichTextWithUnshownContentLeavesTheFile) {
    const QString path = file("notes.rtf");
    const QByteArray original = rtf("a{\\footnote f}b");
    TempProgram::writeAll(path, original);
    RES_ShowFile *window = openAndType(path, "Edit ");
    ASSERT_NE(window, nullptr);
    Prompt::Script::reset();
    Prompt::Script::file(file("copy.rtf"));
    bool cancelled = true;
    window->SAVEAS(cancelled);
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(Prompt::Script::texts(), QStringList());
    EXPECT_EQ(readBack(TempProgram::readAll(file("copy.rtf")))->toPlainText(), "Edit ab");
    EXPECT_EQ(TempProgram::readAll(path), original);
    Prompt::Script::answer(Prompt::No);
    window->SVTXT(cancelled);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(TempProgram::readAll(path), original);
}

// Pasted rich text is saved as the window shows it: formatted in a rich-text window, plain in a
// plain-text one, which shows it plain from the start.
TEST_F(RichTextWindowTest, PastedSuperscriptIsSavedAsShown) {
    struct Case {
        const char *name;
        bool rich;
        bool withText; // the clipboard holds the plain text beside the formatted one
        QTextCharFormat::VerticalAlignment shown;
    };
    for (const Case &c : {Case{"rtf", true, true, QTextCharFormat::AlignSuperScript},
                          Case{"txt", false, true, QTextCharFormat::AlignNormal},
                          Case{"txt, formatted text alone", false, false, QTextCharFormat::AlignNormal}}) {
        SCOPED_TRACE(c.name);
        const QString path = file(c.rich ? QStringLiteral("paste.rtf") : QStringLiteral("paste.txt"));
        TempProgram::writeAll(path, c.rich ? rtf("k = ") : QByteArray("k = "));
        RES_ShowFile *window = open(path);
        ASSERT_NE(window, nullptr);
        QTextCursor end(window->RichTextBox1->document());
        end.movePosition(QTextCursor::End);
        window->RichTextBox1->setTextCursor(end);
        auto *data = new QMimeData;
        data->setHtml("10<sup>13</sup>");
        if (c.withText)
            data->setText("1013");
        QGuiApplication::clipboard()->setMimeData(data);
        window->ClipInRich(true);
        EXPECT_EQ(text(window), "k = 1013");
        EXPECT_EQ(formatAt(*window->RichTextBox1->document(), "13").verticalAlignment(), c.shown);
        bool cancelled = true;
        window->SVTXT(cancelled);
        ASSERT_FALSE(cancelled);
        const QByteArray saved = TempProgram::readAll(path);
        if (c.rich) {
            const auto doc = readBack(saved);
            EXPECT_EQ(doc->toPlainText(), "k = 1013");
            EXPECT_EQ(formatAt(*doc, "13").verticalAlignment(), QTextCharFormat::AlignSuperScript);
        } else {
            EXPECT_EQ(saved, "k = 1013");
        }
        window->unloadWindow();
    }
}

// A plain text keeps its encoding through open, a typed word and Save: the file is the old one in
// the same encoding, mark and byte order, with the word in front.
TEST_F(RichTextWindowTest, EachEncodingIsSavedAsItCame) {
    const QString words = QString::fromUtf8("Temp \u00e9t\u00e9 \u2192 300 K\r\nline 2\r\n");
    const QString latin = QString::fromUtf8("Temp \u00e9t\u00e9 300 K\r\nline 2\r\n");
    const auto utf16 = [](const QString &s, bool big) {
        QByteArray bytes = big ? QByteArray("\xFE\xFF", 2) : QByteArray("\xFF\xFE", 2);
        for (const QChar c : s) {
            const char high = char(c.unicode() >> 8), low = char(c.unicode() & 0xFF);
            bytes.append(big ? high : low).append(big ? low : high);
        }
        return bytes;
    };
    struct Case {
        const char *name;
        QByteArray bytes;
        QString shown;
        QByteArray saved;
    };
    const QString typed = QStringLiteral("x ");
    const QList<Case> cases = {
        {"UTF-8", words.toUtf8(), words, (typed + words).toUtf8()},
        {"UTF-8 with mark", "\xEF\xBB\xBF" + words.toUtf8(), words, "\xEF\xBB\xBF" + (typed + words).toUtf8()},
        {"UTF-16 LE with mark", utf16(words, false), words, utf16(typed + words, false)},
        {"UTF-16 BE with mark", utf16(words, true), words, utf16(typed + words, true)},
        {"UTF-16 LE outside the basic plane", utf16(QString::fromUtf8("a\U0001F600b"), false),
         QString::fromUtf8("a\U0001F600b"), utf16(typed + QString::fromUtf8("a\U0001F600b"), false)},
        {"Latin-1", latin.toLatin1(), latin, (typed + latin).toLatin1()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = file("encoded.txt");
        TempProgram::writeAll(path, c.bytes);
        Prompt::Script::reset();
        RES_ShowFile *window = openAndType(path, typed);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(Prompt::Script::texts(), QStringList());
        QString shown = c.shown;
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        EXPECT_EQ(text(window), typed + shown);
        bool cancelled = true;
        window->SVTXT(cancelled);
        EXPECT_FALSE(cancelled);
        EXPECT_EQ(TempProgram::readAll(path).toHex(' ').toStdString(), c.saved.toHex(' ').toStdString());
        window->unloadWindow();
    }
}

// A UTF-16 mark on a text that ends inside a character is no UTF-16: read as Windows-1252, which
// keeps every byte, and said.
TEST_F(RichTextWindowTest, AFileCutInsideAUtf16CharacterKeepsItsBytes) {
    const QByteArray bytes("\xFF\xFE" "a\0b\0c", 7);
    const QString path = file("odd.txt");
    TempProgram::writeAll(path, bytes);
    Prompt::Script::reset();
    RES_ShowFile *window = open(path);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Prompt::Script::texts(),
              QStringList{"The file begins with a UTF-16 byte order mark, but ends on line 1 inside a UTF-16 "
                          "character. It was read as Windows-1252, which keeps every byte."});
    QTest::keyClicks(window->RichTextBox1, "z");
    bool cancelled = true;
    window->SVTXT(cancelled);
    EXPECT_EQ(TempProgram::readAll(path), "z" + bytes);
}

// Copy with nothing selected leaves the clipboard as it was; with a selection it puts that there.
TEST_F(RichTextWindowTest, CopyChangesTheClipboardOnlyWithWhatItCopies) {
    RES_ShowFile *window = newDocument();
    ASSERT_NE(window, nullptr);
    QTest::keyClicks(window->RichTextBox1, "abc");
    QGuiApplication::clipboard()->setText("another program's text");
    window->RichTextBox1->moveCursor(QTextCursor::End);
    window->TEXT_COPY();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "another program's text");
    window->SelectAll();
    window->TEXT_COPY();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "abc");
    window->ResMustSave = false;
}

} // namespace

namespace {

// The head a word processor writes: fonts (one of them Symbol, one Cyrillic), colours, a character
// style, a bullet list, the document's information, paper and margins.
QByteArray wordProcessor(const QByteArray &body, const QByteArray &codePage = "1252") {
    return "{\\rtf1\\ansi\\ansicpg" + codePage +
           "\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0\\fprq2 Arial;}{\\f1\\fswiss\\fcharset0 Calibri;}"
           "{\\f2\\ftech\\fcharset2\\fprq2 Symbol;}{\\f3\\fswiss\\fcharset204 Arial Cyr;}}\r\n"
           "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green255\\blue0;}\r\n"
           "{\\stylesheet{\\ql \\f0\\fs24 Normal;}{\\*\\cs15 \\b\\f1 Strong;}}\r\n"
           "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc23\\levelstartat1{\\leveltext\\'01\\u8226 ?;}"
           "{\\levelnumbers;}\\fi-360\\li720}{\\listname ;}\\listid42}}\r\n"
           "{\\*\\listoverridetable{\\listoverride\\listid42\\listoverridecount0\\ls1}}\r\n"
           "{\\info{\\title Report}{\\author Ann}}\\paperw11906\\paperh16838\\margl1134\\margr1134\\viewkind4\\uc1\r\n" +
           body + "}";
}

} // namespace

// A word processor's rich text opened, one word typed and saved: the fonts, sizes, paragraph
// formats, lists, highlight, styles, the document's information and page, the code page's and the
// Symbol font's letters come back as the file gave them, or are named at open.
TEST_F(RichTextWindowTest, AWordProcessorsRichTextKeepsWhatItHolds) {
    struct Case {
        const char *name;
        QByteArray file;
        QString shown;     // the text the window shows after "Edit " is typed
        QStringList saved; // what the saved file holds
        QString unshown;   // what the open names
    };
    const QList<Case> cases = {
        {"fonts and sizes", wordProcessor("\\pard\\f0\\fs28 Title {\\f1\\fs22 body}\\par"), "Edit Title body",
         {"{\\f0\\fswiss\\fcharset0\\fprq2 Arial;}", "{\\f1\\fswiss\\fcharset0 Calibri;}", "\\f0\\fs28 Edit Title",
          "\\f1\\fs22 body"},
         ""},
        {"paragraph formats",
         wordProcessor("\\pard\\qj\\li720\\ri360\\fi-360\\sb120\\sa240\\sl360\\slmult1\\keepn\\tqr\\tldot\\tx8000 "
                       "\\f0 one\\tab 2\\par\\pard\\pagebb two\\par"),
         "Edit one\t2\ntwo",
         {"\\qj\\li720\\ri360\\fi-360\\sb120\\sa240\\sl360\\slmult1\\keepn\\tqr\\tldot\\tx8000", "\\pagebb"}, ""},
        {"page break and list",
         wordProcessor("\\pard\\f0 first\\par\\page\\pard\\ls1\\ilvl0{\\listtext\\f2 \\'b7\\tab}item one\\par"
                       "{\\listtext\\f2 \\'b7\\tab}item two\\par"),
         "Edit first\nitem one\nitem two", {"\\page\r\n\\pard", "\\ls1\\ilvl0", "\\*\\listtable", "\\listoverridetable"},
         ""},
        {"highlight, small capitals, double underline, character style",
         wordProcessor("\\pard\\f0 {\\highlight2 marked} {\\scaps caps} {\\uldb twice} {\\cs15\\b strong}\\par"),
         "Edit marked caps twice strong", {"\\highlight2 Edit marked", "\\scaps caps", "\\uldb twice", "\\cs15\\b strong"},
         ""},
        {"information, paper and margins", wordProcessor("\\pard\\f0 text\\par"), "Edit text",
         {"{\\info{\\title Report}{\\author Ann}}", "\\paperw11906\\paperh16838\\margl1134\\margr1134",
          "{\\stylesheet{\\ql \\f0\\fs24 Normal;}{\\*\\cs15 \\b\\f1 Strong;}}"},
         ""},
        {"the document's code page", wordProcessor("\\pard\\f0 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2 1.2\\par", "1251"),
         QString::fromUtf8("Edit Привет 1.2"), {"\\ansicpg1251", "\\'cf\\'f0\\'e8\\'e2\\'e5\\'f2"}, ""},
        {"a font's character set", wordProcessor("\\pard\\f0 caf\\'e9 {\\f3 \\'cf\\'f0}\\par"),
         QString::fromUtf8("Edit café Пр"), {"caf\\'e9", "\\f3\\fs24\\u1055?\\u1088?"}, ""},
        {"the Symbol font", wordProcessor("\\pard\\f0 41 {\\f2 \\'6d}s, {\\f2 \\u-3988?}\\par"),
         QString::fromUtf8("Edit 41 μs, λ"), {"{\\f2\\ftech\\fcharset2\\fprq2 Symbol;}", "\\f2\\fs24\\'6d"}, ""},
        {"a table whose cells have no \\intbl", wordProcessor("\\trowd\\cellx2000\\cellx4000 T0\\cell tau\\cell\\row"),
         "Edit \nT0\ntau\n",
         {"\\pard\\ql\\plain\\f0\\fs24 Edit \\par\r\n\\trowd\\cellx2000\\cellx4000\r\n"
          "\\pard\\intbl\\ql T0\\cell\r\n\\pard\\intbl\\ql tau\\cell\r\n\\row"},
         ""},
        {"an empty header", wordProcessor("{\\header\\pard\\plain\\par}\\pard\\f0 body\\par"), "Edit body", {}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = file("word.rtf");
        TempProgram::writeAll(path, c.file);
        Prompt::Script::reset();
        RES_ShowFile *window = openAndType(path, "Edit ");
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(Prompt::Script::texts(), QStringList());
        if (QString(c.name).startsWith("a table")) {
            EXPECT_NE(firstTable(*window->RichTextBox1->document()), nullptr);
        }
        EXPECT_EQ(text(window), c.shown);
        bool cancelled = true;
        window->SVTXT(cancelled);
        EXPECT_FALSE(cancelled);
        EXPECT_EQ(Prompt::Script::texts(), QStringList());
        const QByteArray saved = TempProgram::readAll(path);
        for (const QString &part : c.saved)
            EXPECT_TRUE(saved.contains(part.toLatin1())) << part.toStdString() << "\nin\n" << saved.toStdString();
        // Read back, the file shows what the window showed.
        const auto back = readBack(saved);
        EXPECT_EQ(back->toPlainText(), window->RichTextBox1->document()->toPlainText());
        window->unloadWindow();
    }
}

// Activation and the Text Size items change how the window shows the text, nothing of the text:
// a selection over each kind of mark keeps its marks, the file's fonts and sizes are kept, and the
// must-save flag stays as it was.
TEST_F(RichTextWindowTest, ActivationAndTextSizeChangeNothingOfTheText) {
    const QByteArray png = pictureBytes("PNG");
    const QString path = file("marks.rtf");
    TempProgram::writeAll(path, wordProcessor("\\pard\\f1\\fs28 3.4x10{\\super 12} x{\\up6 13} H{\\sub 2} {\\b bold} "
                                              "{\\i italic} {\\pict\\pngblip\\picw4\\pich3 " + png.toHex() +
                                              "} {\\f2 \\'6d} {\\highlight2 lit} {\\uldb twice} {\\scaps caps} "
                                              "{\\cf1 ink} {\\cs15\\b strong}\\par"));
    RES_ShowFile *window = open(path);
    ASSERT_NE(window, nullptr);
    QTextDocument *doc = window->RichTextBox1->document();
    const QByteArray before = RtfWriter::write(doc);
    for (const QString &marked : {QString("12"), QString("13"), QString("2"), QString("bold"), QString("italic"),
                                  QString(QChar::ObjectReplacementCharacter), QString("x10"), QString::fromUtf8("μ"),
                                  QString("lit"), QString("twice"), QString("caps"), QString("ink"), QString("strong")}) {
        SCOPED_TRACE(marked.toStdString());
        const QTextCursor found = doc->find(marked);
        ASSERT_FALSE(found.isNull());
        window->RichTextBox1->setTextCursor(found);
        window->Form_Activate();
        window->SetTextSize(14);
        window->SetTextSize(11);
        window->ResActiv();
        EXPECT_FALSE(window->ResMustSave);
        EXPECT_EQ(RtfWriter::write(doc), before);
    }
    window->RichTextBox1->selectAll();
    window->SetTextSize(9);
    EXPECT_EQ(RtfWriter::write(doc), before);
    EXPECT_FALSE(window->ResMustSave);
    // Shown in Courier New at the size chosen, kept in the file's Calibri 14.
    EXPECT_EQ(doc->defaultFont().family(), "Courier New");
    EXPECT_EQ(doc->defaultFont().pointSizeF(), 9.0);
    EXPECT_TRUE(formatAt(*doc, "bold").fontFamilies().toStringList().isEmpty());
    EXPECT_TRUE(before.contains("\\f1\\fs28 3.4x10"));
}

// Copy in one rich-text window and Paste in another carries the program's own rich text: raised
// text, each picture with its own bytes, a table; a picture alone is taken.
TEST_F(RichTextWindowTest, CopyAndPasteBetweenRichTextWindowsCarryTheirMarks) {
    const QByteArray red = pngBytes(4, 3, Qt::red), blue = pngBytes(4, 3, Qt::blue);
    TempProgram::writeAll(file("from.rtf"),
                          rtf("x{\\up6 13} {\\pict\\pngblip\\picw4\\pich3 " + red.toHex() +
                              "}\\par\\trowd\\cellx2000\\cellx4000\\pard\\intbl a\\cell b\\cell\\row\\pard end\\par"));
    TempProgram::writeAll(file("to.rtf"), rtf("{\\pict\\pngblip\\picw4\\pich3 " + blue.toHex() + "} here"));
    RES_ShowFile *from = open(file("from.rtf"));
    ASSERT_NE(from, nullptr);
    from->RichTextBox1->selectAll();
    from->TEXT_COPY();
    RES_ShowFile *to = open(file("to.rtf"));
    ASSERT_NE(to, nullptr);
    QTextCursor end(to->RichTextBox1->document());
    end.movePosition(QTextCursor::End);
    to->RichTextBox1->setTextCursor(end);
    to->ClipInRich(true);
    // A picture alone, after what was pasted (the paste left it selected).
    end.movePosition(QTextCursor::End);
    to->RichTextBox1->setTextCursor(end);
    auto *data = new QMimeData;
    QImage green(2, 2, QImage::Format_RGB32);
    green.fill(Qt::green);
    data->setImageData(green);
    QGuiApplication::clipboard()->setMimeData(data);
    to->ClipInRich(true);
    bool cancelled = true;
    to->SVTXT(cancelled);
    ASSERT_FALSE(cancelled);
    const auto back = readBack(TempProgram::readAll(file("to.rtf")));
    EXPECT_EQ(formatAt(*back, "13").intProperty(RtfProperty::Raise), 6);
    QList<QByteArray> pictures;
    for (QTextBlock block = back->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                pictures << it.fragment().charFormat().property(RtfProperty::PictureBytes).toByteArray();
    ASSERT_EQ(pictures.size(), 3);
    EXPECT_EQ(pictures[0], blue);
    EXPECT_EQ(pictures[1], red);
    EXPECT_EQ(QImage::fromData(pictures[2]).pixelColor(0, 0), QColor(Qt::green));
    QTextTable *table = firstTable(*back);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->columns(), 2);
}
