// Print preview of a text document in the three page kinds: the pages the preview shows, the PDF
// printed from it (read back with pdftotext), the header line with heading and page numbers.

#include "PrintTestSupport.h"

#include "common/text/Masks.h"

#include <QAction>
#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinterInfo>

#include "support/PipeWatch.h"

#include <sys/stat.h>
#include <QRegularExpression>
#include <QTextCursor>

namespace {

class PrintPreviewTest : public PrintFixture {
protected:
    RES_ShowFile *longDocument(int lines) {
        RES_ShowFile *window = newDocument();
        QStringList text;
        for (int i = 1; i <= lines; ++i)
            text << QStringLiteral("Line %1 of the mechanism listing").arg(i, 3, 10, QLatin1Char('0'));
        window->RichTextBox1->setPlainText(text.join(QLatin1Char('\n')));
        return window;
    }
    // The text of one page as the preview lays it out, painted alone into a PDF.
    QString shownPage(ReportPreview *preview, int page) {
        const QString pdf = file(QStringLiteral("shown.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        preview->report().preparePrinter(printer);
        QPainter painter(&printer);
        preview->pages().paintPage(painter, page);
        painter.end();
        return pdfPages(pdf).value(0);
    }
};

TEST_F(PrintPreviewTest, ThreePageKindsPrintThePagesThePreviewShows) {
    struct Case {
        const char *name;
        int paper;
        bool portrait;
        QSizeF points; // PDF page size
    };
    const QList<Case> cases = {
        {"portrait A4", 1, true, {595.3, 841.9}},
        {"landscape A4", 1, false, {841.9, 595.3}},
        {"landscape Letter", 0, false, {792, 612}},
    };
    RES_ShowFile *window = longDocument(150);
    QMap<QString, int> pagesOf;
    for (const Case &c : cases) {
        PageChoice choice;
        choice.paper = c.paper;
        choice.portrait = c.portrait;
        choice.first = QStringLiteral("5");
        pageSetup(window, choice);
        ASSERT_EQ(ReportPreview::openPreviews().size(), 1) << c.name;
        ReportPreview *preview = ReportPreview::openPreviews().first();
        EXPECT_EQ(preview->windowTitle(), QStringLiteral("Print Preview"));
        const QString pdf = file(QStringLiteral("out.pdf"));
        const int printed = preview->report().printToPdf(pdf);
        EXPECT_EQ(preview->pageCount(), printed) << c.name;
        const QSizeF size = pdfPageSize(pdf);
        EXPECT_NEAR(size.width(), c.points.width(), 1) << c.name;
        EXPECT_NEAR(size.height(), c.points.height(), 1) << c.name;
        const QStringList pages = pdfPages(pdf);
        ASSERT_EQ(pages.size(), printed) << c.name;
        ASSERT_GE(printed, 3) << c.name;
        pagesOf[QString::fromLatin1(c.name)] = printed;
        for (int p = 0; p < printed; ++p) {
            const QString firstLine = pages[p].trimmed().section(QLatin1Char('\n'), 0, 0).simplified();
            // Heading centred, the page number (from 5) at the right end of the header line.
            EXPECT_EQ(firstLine, QStringLiteral("Quorvel test heading %1").arg(5 + p)) << c.name << " page " << p;
        }
        EXPECT_TRUE(pages.first().contains(QLatin1String("Line 001 of the mechanism listing"))) << c.name;
        EXPECT_TRUE(pages.last().contains(QLatin1String("Line 150 of the mechanism listing"))) << c.name;
        // Every line printed once, none lost at a page break.
        EXPECT_EQ(pages.join(QString()).count(QLatin1String("of the mechanism listing")), 150) << c.name;
    }
    // A landscape page holds fewer lines than a portrait one.
    EXPECT_GT(pagesOf[QStringLiteral("landscape A4")], pagesOf[QStringLiteral("portrait A4")]);
    EXPECT_GT(pagesOf[QStringLiteral("landscape Letter")], pagesOf[QStringLiteral("portrait A4")]);
}

// A long text is laid out as its pages come into view: the first page shown is the printed first
// page, paging to the end finds the printed last page, and a line at a page break is printed once.
TEST_F(PrintPreviewTest, LongTextShowsThePrintedPagesAsTheyAreLaidOut) {
    RES_ShowFile *window = longDocument(3000);
    PageChoice choice;
    choice.portrait = false;
    pageSetup(window, choice);
    ASSERT_EQ(ReportPreview::openPreviews().size(), 1);
    ReportPreview *preview = ReportPreview::openPreviews().first();
    auto *field = preview->findChild<QLineEdit *>();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), QStringLiteral("1"));
    const QString first = shownPage(preview, 1);

    const QString pdf = file(QStringLiteral("long.pdf"));
    const int printed = preview->report().printToPdf(pdf);
    const QStringList pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), printed);
    ASSERT_GT(printed, 50);
    EXPECT_EQ(first, pages.first());
    EXPECT_EQ(pages.join(QString()).count(QLatin1String("of the mechanism listing")), 3000);

    preview->findChild<QAction *>(QStringLiteral("LastPage"))->trigger();
    EXPECT_TRUE(preview->pages().complete());
    EXPECT_EQ(preview->pages().pageCount(), printed);
    EXPECT_EQ(preview->currentPage(), printed);
    EXPECT_EQ(field->text(), QString::number(printed));
    const QString last = shownPage(preview, printed);
    EXPECT_EQ(last, pages.last());
    EXPECT_TRUE(last.contains(QLatin1String("Line 3000 of the mechanism listing")));
    // The view paints the last page where the user looks: dark text on the white paper.
    const QImage shot = preview->grab().toImage();
    bool text = false;
    for (int y = 0; y < shot.height() && !text; ++y)
        for (int x = 0; x < shot.width() && !text; ++x)
            text = qGray(shot.pixel(x, y)) < 64;
    EXPECT_TRUE(text);

    preview->findChild<QAction *>(QStringLiteral("FirstPage"))->trigger();
    EXPECT_EQ(preview->currentPage(), 1);
    EXPECT_EQ(field->text(), QStringLiteral("1"));

    // Printing from the preview asks for the printer first, a printer only: the PDF is Print to
    // File's. A machine without a printer asks for the PDF's name at once.
    Prompt::Script::reset();
    const bool printers = !QPrinterInfo::availablePrinterNames().isEmpty();
    bool printDialog = false;
    bool offersFile = true;
    Prompt::Script::modal([&](QDialog *d) {
        auto *dialog = qobject_cast<QPrintDialog *>(d);
        printDialog = dialog != nullptr;
        offersFile = dialog && dialog->testOption(QAbstractPrintDialog::PrintToFile);
        d->reject();
    });
    Prompt::Script::file(std::nullopt);
    preview->findChild<QAction *>(QStringLiteral("Print"))->trigger();
    EXPECT_EQ(printDialog, printers);
    if (printers) {
        EXPECT_FALSE(offersFile);
    }
    const QString fileTitle = printers ? QString() : QStringLiteral("Print to File");
    EXPECT_EQ(Prompt::Script::fileRequests().value(0).title, fileTitle);
}

// Print to File asks for the PDF's name in the program's Save dialog, judges it by the rule (its
// question before an existing file is replaced), and prints every page of the report into it.
TEST_F(PrintPreviewTest, PrintToFileNamesThePdfAndAsksBeforeReplacingOne) {
    RES_ShowFile *window = longDocument(150);
    pageSetup(window, PageChoice{});
    ASSERT_EQ(ReportPreview::openPreviews().size(), 1);
    ReportPreview *preview = ReportPreview::openPreviews().first();
    QAction *printToFile = preview->findChild<QAction *>(QStringLiteral("PrintToFile"));
    ASSERT_NE(printToFile, nullptr);
    const QString pdf = file(QStringLiteral("listing.pdf"));
    const QString question = "The file already exists.\r\n\r\n" + pdf + "\r\n\r\nDo you want to overwrite it?";

    Prompt::Script::reset();
    Prompt::Script::file(pdf);
    printToFile->trigger();
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join('|').toStdString();
    ASSERT_EQ(Prompt::Script::fileRequests().size(), 1);
    EXPECT_TRUE(Prompt::Script::fileRequests()[0].save);
    EXPECT_EQ(Prompt::Script::fileRequests()[0].title, QStringLiteral("Print to File"));
    const QStringList pages = pdfPages(pdf);
    EXPECT_EQ(pages.size(), preview->pageCount());
    EXPECT_EQ(pages.join(QString()).count(QLatin1String("of the mechanism listing")), 150);

    // The same name again: proposed, and replaced only on Yes.
    TempProgram::writeAll(pdf, "kept");
    struct Case {
        int answer;
        bool replaced;
    };
    for (const Case c : {Case{Prompt::No, false}, Case{Prompt::Yes, true}}) {
        Prompt::Script::reset();
        Prompt::Script::file(pdf);
        Prompt::Script::answer(c.answer);
        printToFile->trigger();
        EXPECT_EQ(Prompt::Script::fileRequests().value(0).fileName, pdf);
        EXPECT_EQ(Prompt::Script::texts(), QStringList{question});
        EXPECT_EQ(Prompt::Script::shown().last().icon, Prompt::Question);
        EXPECT_EQ(TempProgram::readAll(pdf).startsWith("%PDF"), c.replaced) << c.answer;
    }

    // A named pipe is judged by its entry and never opened.
    const QString pipe = file(QStringLiteral("pipe.pdf"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    PipeWatch watch(pipe, PipeWatch::Writing);
    Prompt::Script::reset();
    Prompt::Script::file(pipe);
    printToFile->trigger();
    EXPECT_FALSE(watch.wasOpened());
    EXPECT_EQ(Prompt::Script::texts(),
              QStringList{"The file '" + pipe + "' cannot be written: it is not a regular file."});
    EXPECT_EQ(Prompt::Script::shown().last().title, Prompt::Title);
}

TEST_F(PrintPreviewTest, SelectionHeaderAndNumberChoicesShowOnThePage) {
    RES_ShowFile *window = longDocument(10);
    QTextCursor cursor = window->RichTextBox1->textCursor();
    cursor.setPosition(0);
    cursor.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor, 2);
    cursor.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
    window->RichTextBox1->setTextCursor(cursor);

    PageChoice choice;
    choice.alignment = 0;
    choice.first = QStringLiteral("-3");
    choice.heading = QStringLiteral("Left numbered");
    const QString label = pageSetup(window, choice);
    EXPECT_EQ(label, QStringLiteral("Selected portion of the text will be printed. To print the entire document, "
                                    "you should cancel text selection."));
    ASSERT_EQ(ReportPreview::openPreviews().size(), 1);
    const QString pdf = file(QStringLiteral("sel.pdf"));
    EXPECT_EQ(ReportPreview::openPreviews().first()->report().printToPdf(pdf), 1);
    QString page = pdfPages(pdf).value(0);
    EXPECT_EQ(page.trimmed().section(QLatin1Char('\n'), 0, 0).simplified(), QStringLiteral("-3 Left numbered"));
    EXPECT_TRUE(page.contains(QLatin1String("Line 003")));
    EXPECT_FALSE(page.contains(QLatin1String("Line 004")));
    EXPECT_TRUE(window->RichTextBox2->toPlainText().isEmpty()); // the buffer is emptied

    // No heading and no numbers: no header line, the text starts the page.
    cursor.clearSelection();
    window->RichTextBox1->setTextCursor(cursor);
    choice.heading.clear();
    choice.numbers = false;
    EXPECT_EQ(pageSetup(window, choice),
              QStringLiteral("The entire document will be printed. To print a portion of the text, you should select "
                             "this portion."));
    ASSERT_EQ(ReportPreview::openPreviews().size(), 1); // the former preview was closed
    ReportPreview::openPreviews().first()->report().printToPdf(pdf);
    page = pdfPages(pdf).value(0);
    EXPECT_EQ(page.trimmed().section(QLatin1Char('\n'), 0, 0).simplified(),
              QStringLiteral("Line 001 of the mechanism listing"));
    EXPECT_TRUE(page.contains(QLatin1String("Line 010")));
}

// The page heading names the document as its caption does, with the date and time the window was
// loaded; each window's heading names its own document, and a heading the user typed stays his.
TEST_F(PrintPreviewTest, TheHeadingNamesTheDocumentAsItsCaptionDoes) {
    TempProgram::writeAll(file(QStringLiteral("Ignition notes.txt")), "ignition delay notes\r\n");
    RES_ShowFile *opened = open(file(QStringLiteral("Ignition notes.txt")));
    ASSERT_NE(opened, nullptr);
    RES_ShowFile *created = newDocument();
    ASSERT_NE(created, nullptr);
    const QString date = Masks::formatDate(QDate::currentDate(), QStringLiteral("mmm d yyyy"));
    const auto headingLine = [this] {
        const QString pdf = file(QStringLiteral("heading.pdf"));
        if (ReportPreview::openPreviews().size() != 1 || ReportPreview::openPreviews().first()->report().printToPdf(pdf) < 1)
            return QString();
        return pdfPages(pdf).value(0).trimmed().section(QLatin1Char('\n'), 0, 0).simplified();
    };
    PageChoice keep;
    keep.typeHeading = false;
    keep.numbers = false;
    for (RES_ShowFile *window : {created, opened}) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        window->showAndActivate();
        ASSERT_EQ(RES_ShowFile::active(), window);
        pageSetup(window, keep);
        const QRegularExpression expected(QStringLiteral("^Quorvel, ") + QRegularExpression::escape(date) +
                                          QStringLiteral(", [^,]+, ") +
                                          QRegularExpression::escape(window->windowTitle()) + QLatin1Char('$'));
        EXPECT_TRUE(expected.match(proposedHeading).hasMatch()) << proposedHeading.toStdString();
        EXPECT_EQ(headingLine(), proposedHeading.simplified());
    }
    EXPECT_EQ(created->windowTitle(), QStringLiteral("Text Doc 1"));
    EXPECT_EQ(opened->windowTitle(), QStringLiteral("Ignition notes.txt"));

    // The user's own heading is proposed again for that window, not for the other one.
    PageChoice own;
    own.heading = QStringLiteral("Notes for the review");
    own.numbers = false;
    pageSetup(opened, own);
    EXPECT_EQ(headingLine(), own.heading);
    pageSetup(opened, keep);
    EXPECT_EQ(proposedHeading, own.heading);
    created->showAndActivate();
    pageSetup(created, keep);
    EXPECT_TRUE(proposedHeading.endsWith(QLatin1String(", Text Doc 1"))) << proposedHeading.toStdString();
}

// An open preview shows and prints the heading and page numbers it was made with, whatever the
// program-wide settings become later (a new text window sets them anew).
TEST_F(PrintPreviewTest, AnOpenPreviewKeepsItsHeadingAndPageNumbers) {
    RES_ShowFile *window = longDocument(10);
    PageChoice choice;
    choice.heading = QStringLiteral("Ignition delay listing");
    choice.first = QStringLiteral("7");
    choice.alignment = 1;
    pageSetup(window, choice);
    ASSERT_EQ(ReportPreview::openPreviews().size(), 1);
    ReportPreview *preview = ReportPreview::openPreviews().first();

    ASSERT_NE(newDocument(), nullptr);
    EXPECT_TRUE(Globals::PageHeadTxt.startsWith(QLatin1String("Quorvel,")));
    EXPECT_EQ(Globals::PageNumFirst, 1);
    Globals::PageNumRight = 0;
    ASSERT_EQ(ReportPreview::openPreviews().size(), 1);

    const QString expected = QStringLiteral("Ignition delay listing 7");
    EXPECT_EQ(shownPage(preview, 1).trimmed().section(QLatin1Char('\n'), 0, 0).simplified(), expected);
    const QString pdf = file(QStringLiteral("kept.pdf"));
    ASSERT_EQ(preview->report().printToPdf(pdf), 1);
    EXPECT_EQ(pdfPages(pdf).value(0).trimmed().section(QLatin1Char('\n'), 0, 0).simplified(), expected);
}

// The commands of the text window's menu bar and of the text toolbar first close the open print
// previews: none goes on showing a text that is edited, saved or closed.
TEST_F(PrintPreviewTest, TextCommandsCloseTheOpenPreviewsFirst) {
    struct Case {
        const char *name;
        bool button;
    };
    const QList<Case> cases = {
        {"TEXTDOC", false},     {"NEWREACDB", false},  {"OPENRES", false},      {"SAVERES", false},
        {"SAVEASRES", false},   {"CUTTX", false},      {"COPYTX", false},       {"PASTETX", false},
        {"EDIT_DEL", false},    {"SELALL", false},     {"RICH_FIND", false},    {"DATATIME", false},
        {"TXTWORDWRAP", false}, {"FNT_LargeX", false}, {"FONT_MediumX", false}, {"FONT_SmallX", false},
        {"CLOSERES", false},    {"SAVE", true},        {"PRINT", true},         {"TXT_CUT", true},
        {"TXT_COPY", true},     {"TXT_PASTE", true},   {"RICH_UNDO", true},     {"RICH_REDO", true},
        {"FIND", true},         {"EXITRES", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RES_ShowFile *window = newDocument();
        ASSERT_NE(window, nullptr);
        // Something to undo and to redo, and a selection for Cut, Copy and Delete.
        ASSERT_TRUE(settled(window));
        type(window, "first");
        type(window, " second");
        window->Rich_Undo();
        window->SelectAll();
        window->Print_Rch();
        ASSERT_EQ(ReportPreview::openPreviews().size(), 1);
        QAction *command = c.button ? button(c.name) : window->item(QString::fromLatin1(c.name));
        ASSERT_NE(command, nullptr);
        ASSERT_TRUE(command->isEnabled());
        if (QLatin1String(c.name) == QLatin1String("CLOSERES"))
            Prompt::Script::answer(Prompt::No);
        if (QLatin1String(c.name) == QLatin1String("EXITRES"))
            for (RES_ShowFile *open : textWindows())
                open->ResMustSave = false;
        command->trigger();
        EXPECT_TRUE(ReportPreview::openPreviews().isEmpty());
        RES_FIND::unload();
    }
}

TEST_F(PrintPreviewTest, ToolbarPrintOpensThePageSetup) {
    RES_ShowFile *window = longDocument(3);
    (void)window;
    Prompt::Script::modal([](QDialog *d) { d->reject(); });
    ASSERT_NE(button("PRINT"), nullptr);
    EXPECT_TRUE(button("PRINT")->isEnabled());
    button("PRINT")->trigger();
    ASSERT_FALSE(Prompt::Script::shown().isEmpty());
    EXPECT_EQ(Prompt::Script::shown().last().kind, QStringLiteral("modal"));
    EXPECT_EQ(Prompt::Script::shown().last().title, QStringLiteral("Print Setup"));
}

} // namespace
