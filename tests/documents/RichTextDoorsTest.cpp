// Lab reports as word processors write them (lists, a big header with A4 paper, raised text, a
// picture inside a shape) through every door of a rich-text window: open, Save, Copy, Paste into
// a rich and a plain window, Save As plain text and Print. What the window held comes back, or the
// user was told first.
#include "PictureBytes.h"
#include "PrintTestSupport.h"

#include "documents/RtfReader.h"
#include "documents/RtfWriter.h"
#include "documents/TextFile.h"
#include "support/TempProgram.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include <gtest/gtest.h>

namespace {

// A word processor's head: fonts, a numbered list (\ls1) and a bullet list (\ls2), the styles
// given, then paper and margins.
QByteArray report(const QByteArray &body, const QByteArray &styles = "{\\s0 Normal;}") {
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Liberation Serif;}"
           "{\\f1\\fnil\\fcharset2 Symbol;}}\r\n{\\colortbl;\\red0\\green0\\blue0;\\red255\\green255\\blue255;}\r\n"
           "{\\stylesheet" +
           styles +
           "}\r\n{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc0\\levelstartat1{\\leveltext\\'02\\'00.;}"
           "{\\levelnumbers\\'01;}\\fi-283\\li709}\\listid1}{\\list\\listtemplateid2{\\listlevel\\levelnfc23"
           "\\levelstartat1{\\leveltext\\'01\\u8226 ?;}{\\levelnumbers;}\\fi-283\\li709}\\listid2}}\r\n"
           "{\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}"
           "{\\listoverride\\listid2\\listoverridecount0\\ls2}}\r\n"
           "\\paperw11906\\paperh16838\\margl1417\\margr1134\\margt1134\\margb1134\\deftab709\r\n" +
           body + "}";
}

// The items as LibreOffice writes them: the mark's group, then the list.
QByteArray item(int list, const char *mark, const char *text) {
    return "\\pard\\plain{\\listtext\\pard\\plain " + QByteArray(mark) + "\\tab}\\ilvl0\\ls" +
           QByteArray::number(list) + "\\li709\\fi-283 " + text + "\\par\r\n";
}

const QByteArray lists = "\\pard\\plain Steps\\par\r\n" + item(1, "1.", "Weigh the salt") +
                         item(1, "2.", "Dissolve it") + item(1, "3.", "Titrate") +
                         item(2, "\\u8226\\'95", "Gloves") + item(2, "\\u8226\\'95", "Goggles") +
                         "\\pard\\plain Done\\par\r\n";

// A header row with a rule under it only, and a row ruled in white (colour 2).
const QByteArray headerRule = "\\trowd\\trgaph108\\trleft0\\clbrdrb\\brdrs\\brdrw10\\cellx2000\\clbrdrb\\brdrs"
                              "\\brdrw10\\cellx4000\\pard\\plain\\intbl T\\cell k\\cell\\row\r\n";
const QByteArray whiteRules = "\\trowd\\trgaph108\\trleft0\\clbrdrt\\brdrs\\brdrcf2\\cellx2000\\clbrdrt\\brdrs"
                              "\\brdrcf2\\cellx4000\\pard\\plain\\intbl 300\\cell 1e5\\cell\\row\r\n";

QByteArray manyStyles() {
    QByteArray styles;
    for (int i = 0; i < 200; ++i)
        styles += "{\\s" + QByteArray::number(i) + "\\ql\\li0\\ri0\\widctlpar\\f0\\fs24\\lang1033 Style number " +
                  QByteArray::number(i) + ";}";
    return styles;
}

// The marks of the list items of a document: "1." ... "•".
QStringList marks(const QTextDocument &doc) {
    QStringList out;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        if (const QString mark = RtfWriter::listMark(block); !mark.isEmpty())
            out << mark + QLatin1Char(' ') + block.text();
    return out;
}

std::unique_ptr<QTextDocument> readBack(const QByteArray &bytes) {
    auto doc = std::make_unique<QTextDocument>();
    EXPECT_TRUE(RtfReader::read(bytes, doc.get()));
    return doc;
}

int picturesIn(const QTextDocument &doc) {
    int count = 0;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            count += it.fragment().charFormat().isImageFormat() ? it.fragment().length() : 0;
    return count;
}

class RichTextDoorsTest : public PrintFixture {};

TEST_F(RichTextDoorsTest, ALabReportComesBackFromEveryDoor) {
    const QByteArray png = pngBytes(4, 3, Qt::red);
    const QStringList listed = {"1. Weigh the salt", "2. Dissolve it", "3. Titrate", QString::fromUtf8("• Gloves"),
                                QString::fromUtf8("• Goggles")};
    struct Case {
        const char *name;
        QByteArray file;
        QStringList marks;            // the list items shown, each after its mark
        QList<QByteArray> saved;      // what Save writes
        QString copied;               // the plain text Copy gives other programs
        QString plainQuestion;        // what Save As plain text names
        QString plain;                // what it then writes
        int pictures = 0;             // shown, and saved
    };
    const QString txt = "Plain text cannot hold all of this rich text: %1.\n\nDo you want to save it as plain "
                        "text to '%2' anyway? No writes nothing; a name ending in .rtf keeps them.";
    const QList<Case> cases = {
        {"numbered and bulleted lists", report(lists), listed,
         {"\\ls1\\ilvl0{\\listtext\\pard\\plain 1.\\tab}", "\\ls2\\ilvl0{\\listtext\\pard\\plain \\'95\\tab}",
          "{\\*\\listtable", "\\listid2", "{\\listoverridetable"},
         QString::fromUtf8("Edit Steps\n1.\tWeigh the salt\n2.\tDissolve it\n3.\tTitrate\n•\tGloves\n"
                           "•\tGoggles\nDone"),
         "2 lists (numbers and bullets written as text)",
         QString::fromUtf8("Edit Steps\r\n1.\tWeigh the salt\r\n2.\tDissolve it\r\n3.\tTitrate\r\n"
                           "•\tGloves\r\n•\tGoggles\r\nDone")},
        {"items whose words stand in the group of their number",
         report("\\pard\\plain Steps\\par\r\n{\\listtext\\pard\\plain\\f0 1.\\tab Weigh the salt\\par}\r\n"
                "\\pard\\plain{\\listtext\\pard\\plain\\f0\\fs24 2.\\tab Dissolve it}\\par\r\n"
                "\\pard\\plain Done\\par"),
         {}, {"1.\\tab Weigh the salt\\par", "2.\\tab Dissolve it\\par"},
         "Edit Steps\n1.\tWeigh the salt\n2.\tDissolve it\nDone", "",
         "Edit Steps\r\n1.\tWeigh the salt\r\n2.\tDissolve it\r\nDone"},
        {"200 styles before the paper", report("\\pard\\plain A4 report\\par", manyStyles()), {},
         {"Style number 199;}", "\\paperw11906\\paperh16838\\margl1417\\margr1134\\margt1134\\margb1134\\deftab709"},
         "Edit A4 report", "", "Edit A4 report"},
        {"raised text", report("\\pard\\plain k = 1.2x10{\\super 13} and more\\par\r\n\\pard next\\par"), {},
         {"1.2x10{\\plain\\f0\\fs24\\super 13} and more\\par"}, "Edit k = 1.2x1013 and more\nnext",
         "1 superscript or subscript (written on the line: 1.2x10^13 becomes 1.2x1013)",
         "Edit k = 1.2x1013 and more\r\nnext"},
        {"a table ruled under its header, with white rules",
         report("\\pard\\plain Table 1\\par\r\n" + headerRule + whiteRules + "\\pard\\plain after\\par"), {},
         {"\\par\r\n" + headerRule.first(headerRule.indexOf("\\pard")) + "\r\n",
          "\\row\r\n" + whiteRules.first(whiteRules.indexOf("\\pard")) + "\r\n"},
         "Edit Table 1\nT\nk\n300\n1e5\nafter", "1 table (each cell on a line of its own)",
         "Edit Table 1\r\nT\r\nk\r\n300\r\n1e5\r\nafter"},
        {"a picture inside a shape",
         report("\\pard\\plain Figure {\\shp{\\*\\shpinst\\shpleft0\\shptop0\\shpright60\\shpbottom45{\\sp{\\sn "
                "shapeType}{\\sv 75}}{\\sp{\\sn pib}{\\sv {\\pict\\pngblip\\picw4\\pich3 " +
                png.toHex() + "}}}}{\\shprslt {\\pict\\wmetafile8 0100}}} one\\par"),
         {}, {"\\pngblip", png.toHex().left(64)}, QString::fromUtf8("Edit Figure \uFFFC one"),
         "1 picture (left out)", "Edit Figure  one", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = file("report.rtf");
        TempProgram::writeAll(path, c.file);
        Prompt::Script::reset();
        RES_ShowFile *window = open(path);
        ASSERT_NE(window, nullptr);
        // Open: nothing the window cannot show.
        EXPECT_EQ(Prompt::Script::texts(), QStringList());
        QTextDocument *doc = window->RichTextBox1->document();
        EXPECT_EQ(marks(*doc), c.marks);
        EXPECT_EQ(picturesIn(*doc), c.pictures);
        QTextCursor start(doc);
        window->RichTextBox1->setTextCursor(start);
        QTest::keyClicks(window->RichTextBox1, "Edit ");

        // Save: what the window shows, in the forms word processors read back.
        bool cancelled = true;
        window->SVTXT(cancelled);
        ASSERT_FALSE(cancelled);
        EXPECT_EQ(Prompt::Script::texts(), QStringList());
        const QByteArray saved = TempProgram::readAll(path);
        for (const QByteArray &piece : c.saved)
            EXPECT_TRUE(saved.contains(piece)) << piece.toStdString() << "\nin\n" << saved.toStdString();
        {
            const auto back = readBack(saved);
            EXPECT_EQ(back->toPlainText(), doc->toPlainText());
            EXPECT_EQ(marks(*back), c.marks);
            EXPECT_EQ(picturesIn(*back), c.pictures);
        }

        // Copy: this program's rich text with the lists' tables, and plain text with the marks.
        window->RichTextBox1->selectAll();
        window->TEXT_COPY();
        const QMimeData *clip = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(clip, nullptr);
        if (c.pictures == 0) {
            EXPECT_EQ(clip->text(), c.copied);
        }
        EXPECT_EQ(marks(*readBack(clip->data("text/rtf"))), c.marks);

        // Paste into another rich-text window, Save, read back: the same items with their marks.
        TempProgram::writeAll(file("other.rtf"), "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 Before\\par}");
        RES_ShowFile *other = open(file("other.rtf"));
        ASSERT_NE(other, nullptr);
        QTextCursor end(other->RichTextBox1->document());
        end.movePosition(QTextCursor::End);
        other->RichTextBox1->setTextCursor(end);
        other->ClipInRich(true);
        EXPECT_EQ(marks(*other->RichTextBox1->document()), c.marks);
        other->SVTXT(cancelled);
        ASSERT_FALSE(cancelled);
        {
            const auto back = readBack(TempProgram::readAll(file("other.rtf")));
            EXPECT_EQ(marks(*back), c.marks);
            EXPECT_EQ(picturesIn(*back), c.pictures);
        }
        // Paste into a plain-text window: the marks come as text.
        TempProgram::writeAll(file("plain.txt"), "");
        RES_ShowFile *plain = open(file("plain.txt"));
        ASSERT_NE(plain, nullptr);
        plain->ClipInRich(true);
        if (c.pictures == 0) {
            EXPECT_EQ(plain->RichTextBox1->toPlainText(), c.copied);
        }
        plain->ResMustSave = false;
        EXPECT_TRUE(closeWindow(plain));
        other->ResMustSave = false;
        EXPECT_TRUE(closeWindow(other));

        // Save As plain text names what it cannot hold, and writes the marks as text.
        const QString copy = file("report.txt");
        QFile::remove(copy);
        Prompt::Script::reset();
        Prompt::Script::file(copy);
        Prompt::Script::answer(Prompt::Yes);
        window->SAVEAS(cancelled);
        QStringList boxes;
        for (const Prompt::Shown &shown : Prompt::Script::shown())
            if (shown.kind == QLatin1String("msgbox"))
                boxes << shown.text;
        EXPECT_EQ(boxes.join("|").toStdString(),
                  (c.plainQuestion.isEmpty() ? QString() : txt.arg(c.plainQuestion, copy)).toStdString());
        EXPECT_EQ(QString::fromUtf8(TempProgram::readAll(copy)), c.plain);
        window->ResMustSave = false;
        EXPECT_TRUE(closeWindow(window));
    }
}

// Bullets and numbers of the older form (\pn) show as lists, come back on Save as the file gave
// them, and a word typed at the start of an item takes the item's font, not the bullet's.
TEST_F(RichTextDoorsTest, BulletsAndNumbersOfTheOlderFormAreKept) {
    const QByteArray bullet = "{\\*\\pn\\pnlvlblt\\pnf2\\pnindent360{\\pntxtb\\'B7}}";
    const QByteArray decimal = "{\\*\\pn\\pnlvlbody\\pndec\\pnstart1\\pnindent360{\\pntxta .}}";
    const QByteArray roman = "{\\*\\pn\\pnlvlbody\\pnucrm\\pnstart1\\pnindent360{\\pntxta .}}";
    const auto items = [](const QByteArray &pn, const char *mark, QList<const char *> words) {
        QByteArray out;
        for (const char *word : words)
            out += "{\\pntext\\f2 " + QByteArray(mark) + "\\tab}\\pard\\plain\\fi-360\\li720" + pn + "\\f0 " + word +
                   "\\par\r\n";
        return out;
    };
    struct Case {
        const char *name;
        QByteArray body;
        QStringList marks; // after "Edit " was typed at the start of the first item
        QByteArray pn;     // the group each item is saved with
    };
    const QList<Case> cases = {
        {"bullets", items(bullet, "\\'B7", {"Gloves", "Goggles"}),
         {QString::fromUtf8("• Edit Gloves"), QString::fromUtf8("• Goggles")}, bullet},
        {"numbers", items(decimal, "1.", {"Weigh", "Titrate"}), {"1. Edit Weigh", "2. Titrate"}, decimal},
        {"roman numbers", items(roman, "I.", {"Weigh", "Titrate"}), {"I. Edit Weigh", "II. Titrate"}, roman},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = file("old.rtf");
        TempProgram::writeAll(path, "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f2\\fnil\\fcharset2 "
                                    "Symbol;}}\r\n\\pard\\plain\\f0 Items\\par\r\n" +
                                        c.body + "\\pard\\plain\\f0 Done\\par\r\n}");
        Prompt::Script::reset();
        RES_ShowFile *window = open(path);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(Prompt::Script::texts(), QStringList());
        QTextDocument *doc = window->RichTextBox1->document();
        QTextCursor first(doc->findBlockByNumber(1));
        window->RichTextBox1->setTextCursor(first);
        QTest::keyClicks(window->RichTextBox1, "Edit ");
        EXPECT_EQ(marks(*doc), c.marks);
        bool cancelled = true;
        window->SVTXT(cancelled);
        ASSERT_FALSE(cancelled);
        EXPECT_EQ(Prompt::Script::texts(), QStringList());
        const QByteArray saved = TempProgram::readAll(path);
        EXPECT_EQ(saved.count(c.pn), 2) << saved.toStdString();
        // The typed word stands in the text's font: no run of the bullet's font in the items.
        EXPECT_FALSE(saved.contains("\\f2\\fs24 Edit")) << saved.toStdString();
        EXPECT_TRUE(saved.contains("\\f0\\fs24 Edit ")) << saved.toStdString();
        const auto back = readBack(saved);
        EXPECT_EQ(marks(*back), c.marks);
        EXPECT_EQ(back->toPlainText(), doc->toPlainText());
        window->ResMustSave = false;
        EXPECT_TRUE(closeWindow(window));
    }
}

// Print and Print Preview of a rich text print it as the window shows it: raised text stands
// above its line, the list numbers are printed, the picture is on the page.
TEST_F(RichTextDoorsTest, ARichTextPrintsAsTheWindowShowsIt) {
    const QByteArray png = pngBytes(40, 30, Qt::blue);
    const QString path = file("print.rtf");
    TempProgram::writeAll(path, report("\\pard\\plain Rate 1.2x10{\\super 13} and 10{\\sub -5} end\\par\r\n" + lists +
                                       "\\pard\\plain {\\pict\\pngblip\\picw40\\pich30 " + png.toHex() + "}\\par"));
    RES_ShowFile *window = open(path);
    ASSERT_NE(window, nullptr);
    window->Print_Rch();
    ASSERT_EQ(ReportPreview::openPreviews().size(), 1);
    const QString pdf = file("print.pdf");
    ASSERT_EQ(ReportPreview::openPreviews().first()->report().printToPdf(pdf), 1);
    const QString text = pdfPages(pdf).value(0);
    for (const char *shown : {"1.", "Weigh the salt", "3.", "Titrate", "Goggles"})
        EXPECT_TRUE(text.contains(QLatin1String(shown))) << shown << "\n" << text.toStdString();
    // Each word with its box: the raised 13 ends above the line of "Rate", the lowered -5 below it.
    QProcess boxes;
    boxes.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    boxes.waitForFinished(30000);
    const QString words = QString::fromUtf8(boxes.readAllStandardOutput());
    // An edge of a word's box: "yMin" its top, "yMax" its bottom.
    const auto edge = [&words](const QString &word, const char *which) {
        const QRegularExpression box(QLatin1String(which) + "=\"([0-9.]+)\"[^>]*>" +
                                     QRegularExpression::escape(word) + "</word>");
        const QRegularExpressionMatch match = box.match(words);
        return match.hasMatch() ? match.captured(1).toDouble() : -1.0;
    };
    ASSERT_GT(edge("Rate", "yMax"), 0) << words.toStdString();
    EXPECT_GT(edge("1.2x10", "yMax"), 0) << "the number before the raised part is a word of its own";
    EXPECT_LT(edge("13", "yMax"), edge("Rate", "yMax") - 1) << words.toStdString();
    EXPECT_GT(edge("-5", "yMin"), edge("Rate", "yMin") + 1) << words.toStdString();
    QProcess images;
    images.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    images.waitForFinished(30000);
    EXPECT_EQ(QString::fromUtf8(images.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts).size(), 3)
        << "the heading lines of the list and one picture";
    window->ResMustSave = false;
}

// Copying a list into a window whose file has lists of its own joins the tables: an item keeps its
// own list's numbers, the window's own lists keep theirs, and both are in the saved file.
TEST_F(RichTextDoorsTest, PastedListsJoinTheListTablesOfTheWindow) {
    // The other file numbers its own bullet list 1 and has a list of id 1 that is not ours.
    const QByteArray own =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\*\\listtable{\\list\\listtemplateid9{\\listlevel\\levelnfc23"
        "{\\leveltext\\'01\\u8226 ?;}{\\levelnumbers;}}\\listid1}}{\\*\\listoverridetable{\\listoverride\\listid1"
        "\\listoverridecount0\\ls1}}\\pard\\ls1\\ilvl0 Own bullet\\par\\pard End\\par}";
    TempProgram::writeAll(file("own.rtf"), own);
    TempProgram::writeAll(file("source.rtf"), report(lists));
    RES_ShowFile *source = open(file("source.rtf"));
    ASSERT_NE(source, nullptr);
    source->RichTextBox1->selectAll();
    source->TEXT_COPY();
    RES_ShowFile *target = open(file("own.rtf"));
    ASSERT_NE(target, nullptr);
    QTextCursor end(target->RichTextBox1->document());
    end.movePosition(QTextCursor::End);
    target->RichTextBox1->setTextCursor(end);
    target->ClipInRich(true);
    bool cancelled = true;
    target->SVTXT(cancelled);
    ASSERT_FALSE(cancelled);
    const QByteArray saved = TempProgram::readAll(file("own.rtf"));
    const auto back = readBack(saved);
    EXPECT_EQ(marks(*back), (QStringList{QString::fromUtf8("• Own bullet"), "1. Weigh the salt", "2. Dissolve it",
                                         "3. Titrate", QString::fromUtf8("• Gloves"),
                                         QString::fromUtf8("• Goggles")}));
    // The pasted lists took numbers and an id the window's file did not use.
    EXPECT_TRUE(saved.contains("\\listoverride\\listid3\\listoverridecount0\\ls3}")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("\\listoverride\\listid2\\listoverridecount0\\ls2}")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("{\\list\\listtemplateid1{")) << saved.toStdString();
    // Pasted into its own window, the lists are its own.
    QTextCursor sourceEnd(source->RichTextBox1->document());
    sourceEnd.movePosition(QTextCursor::End);
    source->RichTextBox1->setTextCursor(sourceEnd);
    source->ClipInRich(true);
    source->SVTXT(cancelled);
    const QByteArray again = TempProgram::readAll(file("source.rtf"));
    EXPECT_EQ(again.count("\\listoverride\\"), 2) << again.toStdString();
    EXPECT_EQ(marks(*readBack(again)).size(), 10);
}

} // namespace

// A paragraph that begins raised or lowered: word processors read \super written at the paragraph's
// level as the format of everything after it, joining the next paragraph. Every raised or lowered
// run stands in a group of its own, the first one too.
TEST_F(RichTextDoorsTest, RaisedTextAtAParagraphsStartIsWrittenInAGroup) {
    const auto doc = readBack("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Liberation Serif;}}"
                              "\\pard\\plain {\\super 13}C NMR spectrum\\par\\pard\\plain Second\\par"
                              "\\pard\\plain {\\sub 2}H and {\\b\\super *} marks\\par}");
    const QByteArray written = RtfWriter::write(doc.get());
    // Outside every group, no run of the body may be raised or lowered.
    int depth = 0;
    QByteArray outside;
    for (qsizetype i = 0; i < written.size(); ++i) {
        const char c = written[i];
        if (c == '\\' && i + 1 < written.size() && (written[i + 1] == '{' || written[i + 1] == '}')) {
            ++i;
            continue;
        }
        if (c == '{')
            ++depth;
        else if (c == '}')
            --depth;
        else if (depth == 1)
            outside += c;
    }
    EXPECT_FALSE(outside.contains("\\super")) << written.toStdString();
    EXPECT_FALSE(outside.contains("\\sub")) << written.toStdString();
    const auto back = readBack(written);
    EXPECT_EQ(back->toPlainText(), QStringLiteral("13C NMR spectrum\nSecond\n2H and * marks"));
    QTextBlock first = back->begin();
    EXPECT_EQ(first.begin().fragment().text(), QStringLiteral("13"));
    EXPECT_EQ(first.begin().fragment().charFormat().verticalAlignment(), QTextCharFormat::AlignSuperScript);
    EXPECT_EQ(first.next().begin().fragment().charFormat().verticalAlignment(), QTextCharFormat::AlignNormal);
}

// The window shows cells a file merged as cells of their own; a row written back with the file's
// merge words would hide what was typed into them from other programs.
TEST_F(RichTextDoorsTest, CellsTheFileMergedAreWrittenAsTheWindowShowsThem) {
    const auto doc = readBack("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Liberation Serif;}}"
                              "\\trowd\\trgaph108\\clmgf\\clbrdrb\\brdrs\\cellx2000\\clmrg\\clbrdrb\\brdrs\\cellx4000"
                              "\\clvmgf\\cellx6000\\pard\\plain\\intbl Header\\cell merged\\cell top\\cell\\row\r\n"
                              "\\trowd\\trgaph108\\cellx2000\\cellx4000\\clvmrg\\cellx6000"
                              "\\pard\\plain\\intbl a\\cell b\\cell\\cell\\row\r\n\\pard\\plain end\\par}");
    const QByteArray written = RtfWriter::write(doc.get());
    for (const char *merge : {"\\clmgf", "\\clmrg", "\\clvmgf", "\\clvmrg"})
        EXPECT_FALSE(written.contains(merge)) << merge;
    // The rule under the header is still the file's own.
    EXPECT_TRUE(written.contains("\\clbrdrb\\brdrs"));
    const auto back = readBack(written);
    EXPECT_TRUE(back->toPlainText().contains(QStringLiteral("merged"))) << back->toPlainText().toStdString();
}
