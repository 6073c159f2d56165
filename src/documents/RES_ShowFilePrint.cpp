// The text window's side of printing: the page setup it opens and the preview it builds.

#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "common/widgets/Prompt.h"
#include "documents/LinePieces.h"
#include "documents/PrintReports.h"
#include "documents/RES_PAGESETUP.h"
#include "documents/RES_ShowFile.h"
#include "documents/RtfReader.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>

// Any open report preview is unloaded before the page setup dialog is shown.
void RES_ShowFile::PrintTxt() {
    ReportPreview::UnloadReportPreviews();
    RES_PAGESETUP dialog(window());
    Prompt::exec(&dialog);
}

// The heading comes from pageHeading; the page-number settings are read from Globals, so every
// text window shares them.
void RES_ShowFile::Get_Page_SetUp(QString &heading, long &numbersShown, long &firstNumber) const {
    heading = pageHeading();
    numbersShown = Globals::PageNumShow;
    firstNumber = Globals::PageNumFirst;
}

// The caption is read on each call, so renaming the window changes the default heading until the
// user gives one of his own.
QString RES_ShowFile::pageHeading() const { return headingGiven ? ownHeading : headingStamp + windowTitle(); }

void RES_ShowFile::setPageHeading(const QString &heading) {
    // Accepting the heading as shown does not fix it: it keeps following the caption, and only
    // different text is stored as the user's own.
    if (heading == pageHeading())
        return;
    ownHeading = heading;
    headingGiven = true;
}

void RES_ShowFile::RTF1_TO_RTF2_Normal(bool selected, QTextEdit *source, QTextEdit *buffer) {
    ErrorTrap::run("17#025. ", [&] {
        buffer->clear();
        // A line shown in pieces prints as the one line it is.
        const QTextCursor selection = source->textCursor();
        buffer->setPlainText(selected ? LinePieces::plainText(source->document(), selection.selectionStart(),
                                                              selection.selectionEnd())
                                      : LinePieces::plainText(source->document()));
        // Drops any selection the buffer's cursor holds after the new text is set.
        QTextCursor none = buffer->textCursor();
        none.clearSelection();
        buffer->setTextCursor(none);
    });
}

void RES_ShowFile::Print_Rch() {
    ErrorTrap::run("17#024. ", [this] {
        // The selection is checked once, so the plain copy and the rich copy cover the same range.
        const bool selected = RichTextBox1->textCursor().hasSelection();
        RTF1_TO_RTF2_Normal(selected, RichTextBox1, RichTextBox2);
        const auto kind = PrintReports::kindOf(Globals::PageSetUp[4], Globals::PageSetUp[5]);
        auto report = std::make_unique<PrintReports::TextReport>(kind, RichTextBox2->toPlainText());
        if (ResKind == 0) {
            // A rich text prints as the window shows it.
            auto rich = std::make_shared<QTextDocument>();
            QTextCursor start(rich.get());
            // Each inserted picture also gets its image resource from the editor's document, so
            // the preview can draw it.
            RtfReader::insertWithPictures(start,
                                          selected ? RichTextBox1->textCursor().selection()
                                                   : QTextDocumentFragment(RichTextBox1->document()),
                                          RichTextBox1->document());
            report->rich = std::move(rich);
        }
        // Every page kind other than Portrait is passed as true.
        ReportPreview::showReport(std::move(report), kind != PrintReports::Kind::Portrait);
        // The buffer is emptied once the report holds its own text.
        RichTextBox2->clear();
    });
}
