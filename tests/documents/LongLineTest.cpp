// A plain-text line too long to lay out as one is shown in pieces, yet it stays one line at every
// door: Copy, Cut, Paste, drag and drop, Find, Replace, Replace All, Save and Print give it whole,
// and every line end the file holds goes where its line goes.

#include "PictureBytes.h"
#include "PrintTestSupport.h"

#include "documents/RtfReader.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>

#include <functional>

namespace {

class LongLineTest : public PrintFixture {
protected:
    // Saves the window; one without a file of its own is saved to path.
    QByteArray save(RES_ShowFile *window, const QString &path) {
        if (window->ResPath.isEmpty())
            Prompt::Script::file(path);
        bool cancelled = true;
        window->SVTXT(cancelled);
        EXPECT_FALSE(cancelled);
        return TempProgram::readAll(path);
    }

    // The window of a file written with bytes, once its text has settled; null when it fails.
    RES_ShowFile *openWritten(const QString &path, const QByteArray &bytes) {
        TempProgram::writeAll(path, bytes);
        RES_ShowFile *window = open(path);
        return window && settled(window) ? window : nullptr;
    }

    static void select(RES_ShowFile *window, int from, int to) {
        QTextCursor cursor(window->RichTextBox1->document());
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        window->RichTextBox1->setTextCursor(cursor);
    }

    // The clipboard's data, taken apart from it.
    static std::unique_ptr<QMimeData> clipboardCopy() {
        auto data = std::make_unique<QMimeData>();
        const QMimeData *held = QApplication::clipboard()->mimeData();
        for (const QString &format : held->formats())
            data->setData(format, held->data(format));
        return data;
    }
};

// A line without a blank of length characters: "XY" across the edge of every two pieces and in the
// middle of each piece, "needle" across the edge of the first two.
QString longLine(qsizetype length) {
    QString line(length, Qt::Uninitialized);
    for (qsizetype i = 0; i < length; ++i) {
        const qsizetype at = i % 2048;
        line[i] = at == 2047 || at == 1000           ? QLatin1Char('X')
                  : (at == 0 && i > 0) || at == 1001 ? QLatin1Char('Y')
                                                     : QLatin1Char(char('a' + i % 23));
    }
    line.replace(2043, 6, QStringLiteral("needle"));
    return line;
}

} // namespace

TEST_F(LongLineTest, ALineShownInPiecesIsOneLineAtEveryDoor) {
    struct Case {
        const char *name;
        qsizetype length;
    };
    for (const Case &c : {Case{"just over one piece", 2049}, Case{"5,000 characters", 5000},
                          Case{"a megabyte", 1024 * 1024}}) {
        SCOPED_TRACE(c.name);
        Prompt::Script::reset();
        const QString line = longLine(c.length);
        const QByteArray lineBytes = line.toLatin1();
        // Every kind of line end, the long line's own an LF.
        const QByteArray bytes = "first\r\n" + lineBytes + "\n0599\r8,040\r\nlast";
        const QString text = "first\n" + line + "\n0599\n8,040\nlast";
        const QString path = file("long.txt");
        TempProgram::writeAll(path, bytes);
        RES_ShowFile *window = open(path);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(settled(window));
        QTextDocument *document = window->RichTextBox1->document();
        // Shown in pieces: the editor never lays out the whole line as one paragraph.
        ASSERT_GT(document->blockCount(), 5);
        const int lineStart = 6;

        // Copy of all of it: the text as the file has it, no line end at a piece's edge.
        window->SelectAll();
        window->TEXT_COPY();
        EXPECT_TRUE(QApplication::clipboard()->text() == text);
        EXPECT_FALSE(QApplication::clipboard()->mimeData()->hasHtml());

        // Pasted into a new window and saved: the lines with the new file's line ends.
        RES_ShowFile *pasted = newDocument();
        ASSERT_NE(pasted, nullptr);
        pasted->ClipInRich(true);
        EXPECT_EQ(pasted->RichTextBox1->document()->blockCount(), document->blockCount());
        const QByteArray crLf = "first\r\n" + lineBytes + "\r\n0599\r\n8,040\r\nlast";
        EXPECT_TRUE(save(pasted, file("pasted.txt")) == crLf)
            << "saved " << TempProgram::readAll(file("pasted.txt")).size();

        // Dropped into a new window: the same.
        RES_ShowFile *dropped = newDocument();
        ASSERT_NE(dropped, nullptr);
        drop(dropped->RichTextBox1, clipboardCopy().get());
        EXPECT_TRUE(save(dropped, file("dropped.txt")) == crLf);
        EXPECT_TRUE(closeWindow(dropped));
        EXPECT_TRUE(closeWindow(pasted));

        // Print of a part of the line over the edges of its pieces: printed as one line, wrapped
        // at the page's width, every printed line of it as long as the one before.
        const int printed = int(std::min<qsizetype>(c.length, 6000));
        select(window, lineStart, lineStart + printed + (printed - 1) / 2048);
        pageSetup(window, PageChoice());
        ASSERT_EQ(ReportPreview::openPreviews().size(), 1);
        const QString pdf = file(QStringLiteral("long.pdf"));
        ReportPreview::openPreviews().first()->report().printToPdf(pdf);
        QStringList rows;
        for (const QString &page : pdfPages(pdf))
            for (const QString &row : page.split(QLatin1Char('\n')))
                if (!row.trimmed().isEmpty() && !row.contains(PageChoice().heading))
                    rows << row.trimmed();
        EXPECT_EQ(rows.join(QString()), line.left(printed));
        for (qsizetype r = 1; r + 1 < rows.size(); ++r)
            EXPECT_EQ(rows[r].size(), rows[0].size()) << "printed line " << r;
        ReportPreview::UnloadReportPreviews();

        // Find across the edge of two pieces; a copy of the match is the word alone.
        RES_FIND *find = RES_FIND::showDialog();
        select(window, 0, 0);
        window->FindStart = 0;
        find->Text1->setText("needle");
        find->Command1->click();
        EXPECT_EQ(window->RichTextBox1->textCursor().selectionStart(), lineStart + 2043);
        window->TEXT_COPY();
        EXPECT_EQ(QApplication::clipboard()->text(), "needle");
        // Replace (which finds first) from the start: the line stays one.
        select(window, 0, 0);
        window->FindStart = 0;
        find->Text2->setText("pin");
        find->Command3->click();
        QString expected = line;
        expected.replace(2043, 6, QStringLiteral("pin"));
        // Replace All over every edge: the count says every match.
        const qsizetype matches = expected.count(QStringLiteral("XY"));
        Prompt::Script::reset();
        find->Text1->setText("XY");
        find->Text2->setText("xy");
        find->Command4->click();
        EXPECT_EQ(
            Prompt::Script::texts(),
            QStringList{QStringLiteral("In the document, %1 replacement(s) have been made.").arg(matches)});
        expected.replace(QStringLiteral("XY"), QStringLiteral("xy"));
        // The replacements over the edges leave the line in pieces: the editor goes on laying out
        // no paragraph longer than one piece.
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
            ASSERT_LE(block.length(), 2049) << "block " << block.blockNumber();
        RES_FIND::unload();
        QByteArray saved = save(window, path);
        EXPECT_TRUE(saved == "first\r\n" + expected.toLatin1() + "\n0599\r8,040\r\nlast")
            << "saved " << saved.size() << " bytes";

        // Save As rich text: the line is one paragraph.
        Prompt::Script::file(file("long.rtf"));
        bool cancelled = true;
        window->SAVEAS(cancelled);
        EXPECT_FALSE(cancelled) << Prompt::Script::texts().join("|").toStdString();
        QTextDocument rich;
        ASSERT_TRUE(RtfReader::read(TempProgram::readAll(file("long.rtf")), &rich));
        EXPECT_TRUE(rich.toPlainText() == "first\n" + expected + "\n0599\n8,040\nlast");

        // Cut of the long line, pasted before the last line: each line keeps its own line end, and
        // the lines around keep theirs.
        const int end = document->findBlockByNumber(document->blockCount() - 3).position();
        select(window, lineStart, end);
        window->TEXT_CUT();
        EXPECT_TRUE(QApplication::clipboard()->text() == expected + "\n");
        select(window, document->lastBlock().position(), document->lastBlock().position());
        window->ClipInRich(true);
        saved = save(window, path);
        EXPECT_TRUE(saved == "first\r\n0599\r8,040\r\n" + expected.toLatin1() + "\nlast")
            << saved.left(60).toStdString() << " ... " << saved.right(60).toStdString();
        EXPECT_TRUE(closeWindow(window));
        EXPECT_TRUE(
            Prompt::Script::texts().isEmpty() ||
            Prompt::Script::texts() ==
                QStringList{
                    QStringLiteral("In the document, %1 replacement(s) have been made.").arg(matches)})
            << Prompt::Script::texts().join("|").toStdString();
    }
}

// A picture pasted into a plain text is named before it is left out: No (the default) pastes
// nothing, Yes the text alone; the file never holds the picture's mark U+FFFC.
TEST_F(LongLineTest, APicturePastedIntoAPlainTextIsNamedFirst) {
    const QString rich = file("picture.rtf");
    TempProgram::writeAll(rich,
                          "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0 before {\\pict\\pngblip\\picw10\\pich10 " +
                              pngBytes(10, 10, Qt::red).toHex() + "} after\\par}");
    RES_ShowFile *source = open(rich);
    ASSERT_NE(source, nullptr);
    source->SelectAll();
    source->TEXT_COPY();
    const QString question = QStringLiteral("Plain text cannot hold the 1 picture or object of the pasted "
                                            "text: they are left out.\n\nDo you want to "
                                            "paste the text without them? No pastes nothing.");
    struct Case {
        const char *name;
        int answer;
        QByteArray saved;
    };
    for (const Case &c : {Case{"No", Prompt::No, "text"}, Case{"Yes", Prompt::Yes, "before  aftertext"}}) {
        SCOPED_TRACE(c.name);
        Prompt::Script::reset();
        const QString path = file("plain.txt");
        TempProgram::writeAll(path, "text");
        RES_ShowFile *window = open(path);
        ASSERT_NE(window, nullptr);
        Prompt::Script::answer(c.answer);
        window->ClipInRich(true);
        EXPECT_EQ(Prompt::Script::texts(), QStringList{question});
        ASSERT_FALSE(Prompt::Script::shown().isEmpty());
        EXPECT_EQ(Prompt::Script::shown().first().buttons, Prompt::YesNo | Prompt::DefaultButton2);
        EXPECT_EQ(save(window, path), c.saved);
        Prompt::Script::answer(Prompt::No);
        closeWindow(window);
    }
}

// Text typed into an emptied row of a long line, and the line ends Enter makes there, are the
// window's own: Save and Copy give them as the window shows them.
TEST_F(LongLineTest, TextTypedIntoAnEmptiedRowKeepsItsLineEnds) {
    const QByteArray line(2048 + 5, 'a');
    const int lastRow = 6 + 2049; // the start of the line's second piece
    struct Case {
        const char *name;
        std::function<void(RES_ShowFile *)> empty; // leaves the cursor in an empty row
        QByteArray saved;
    };
    const QByteArray head = "first\n" + line.left(2048);
    for (const Case &c :
         {Case{"the last row selected and deleted",
               [&](RES_ShowFile *w) {
                   select(w, lastRow, lastRow + 5);
                   QTest::keyClick(w->RichTextBox1, Qt::Key_Delete);
               },
               head + "x\ny\nlast\n"},
          Case{"the last row emptied with Backspace",
               [&](RES_ShowFile *w) {
                   select(w, lastRow + 5, lastRow + 5);
                   for (int i = 0; i < 5; ++i)
                       QTest::keyClick(w->RichTextBox1, Qt::Key_Backspace);
               },
               head + "x\ny\nlast\n"},
          Case{"Enter at the edge of a piece, then Left",
               [&](RES_ShowFile *w) {
                   select(w, lastRow, lastRow);
                   QTest::keyClick(w->RichTextBox1, Qt::Key_Return);
                   QTest::keyClick(w->RichTextBox1, Qt::Key_Left);
               },
               head + "x\ny\n" + line.mid(2048) + "\nlast\n"}}) {
        SCOPED_TRACE(c.name);
        const QString path = file("emptied.txt");
        RES_ShowFile *window = openWritten(path, "first\n" + line + "\nlast\n");
        ASSERT_NE(window, nullptr);
        c.empty(window);
        type(window, "x");
        QTest::keyClick(window->RichTextBox1, Qt::Key_Return);
        type(window, "y");
        window->SelectAll();
        window->TEXT_COPY();
        EXPECT_TRUE(QApplication::clipboard()->text() == QString::fromLatin1(c.saved));
        EXPECT_TRUE(save(window, path) == c.saved);
        EXPECT_TRUE(closeWindow(window));
    }
}

// Removing a long line's last piece with the line end after it leaves the next line its own: Save
// writes the lines the window shows, and the removed text pasted before another line is a line of
// its own there.
TEST_F(LongLineTest, RemovingALinesLastPieceKeepsTheNextLineApart) {
    const QByteArray line(3000, 'a');
    struct Case {
        const char *name;
        std::function<void(RES_ShowFile *)> remove;
        bool cut;
    };
    for (const Case &c : {Case{"Cut", [](RES_ShowFile *w) { w->TEXT_CUT(); }, true},
                          Case{"Delete", [](RES_ShowFile *w) { w->EditDelete(); }, false},
                          Case{"the Delete key",
                               [](RES_ShowFile *w) { QTest::keyClick(w->RichTextBox1, Qt::Key_Delete); }, false},
                          Case{"Backspace",
                               [](RES_ShowFile *w) { QTest::keyClick(w->RichTextBox1, Qt::Key_Backspace); }, false}}) {
        SCOPED_TRACE(c.name);
        const QString path = file("cut.txt");
        RES_ShowFile *window = openWritten(path, "first\r\n" + line + "\r\n0599\r\nlast\r\n");
        ASSERT_NE(window, nullptr);
        // From the start of the line's second piece to the start of the row of 0599.
        select(window, 6 + 2049, 6 + 3000 + 2);
        c.remove(window);
        settled(window);
        const QByteArray kept = "first\r\n" + line.left(2048) + "\r\n0599\r\n";
        if (c.cut) {
            const int lastRow = window->RichTextBox1->document()->findBlockByNumber(3).position();
            select(window, lastRow, lastRow);
            window->ClipInRich(false);
            EXPECT_TRUE(save(window, path) == kept + line.mid(2048) + "\r\nlast\r\n");
        } else {
            EXPECT_TRUE(save(window, path) == kept + "last\r\n");
        }
        EXPECT_TRUE(closeWindow(window));
    }
}

// A long line in a window saved as rich text is still one line to a copy's plain text.
TEST_F(LongLineTest, ARichWindowCopiesALongLineWhole) {
    const QString line = longLine(5000);
    RES_ShowFile *window = newDocument();
    ASSERT_NE(window, nullptr);
    QApplication::clipboard()->setText(line);
    window->ClipInRich(true);
    ASSERT_TRUE(save(window, file("n.rtf")).startsWith("{\\rtf"));
    ASSERT_EQ(window->ResKind, 0);
    window->SelectAll();
    window->TEXT_COPY();
    EXPECT_TRUE(QApplication::clipboard()->text() == line)
        << QApplication::clipboard()->text().size() << " characters";
    EXPECT_TRUE(closeWindow(window));
}
