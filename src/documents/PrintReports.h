#pragma once
// The printed page of text documents and charts: the three page kinds (portrait Letter or A4,
// landscape A4, landscape Letter), the page layout of a text report (header line with the heading
// and page numbers, Courier text between the margins) and of a chart report (one picture on one
// page), and the print preview window that shows a report and prints it.
// Lengths are twips, 1440 to the inch.

#include <QPicture>
#include <QTextDocument>
#include <QPointer>
#include <QDialog>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

#include <QPainter>
#include <QPrinter>

namespace PrintReports {

enum class Kind { Portrait, LandscapeA4, LandscapeLetter };

// Orientation 1 is portrait; in landscape, paper 9 is A4 and any other is Letter.
Kind kindOf(float paper, float orientation);
// The paper code (1 Letter, 9 A4) and orientation (1, 2) the printer is asked for.
int paperCode(Kind kind, float chosenPaper);
int orientationCode(Kind kind);
// The paper's width and height in twips as it lies on the page.
QSizeF paperTwips(int paperCode, int orientationCode);

// The header line of a text report: what it prints and where the page numbers stand.
struct TextHeading {
    QString text;          // empty: no heading
    long numbersShown = 0; // 0: no page numbers
    long firstNumber = 1;  // the number of the first page
    long numbersRight = 1; // 0: at the left end of the line
};
// The heading the program-wide settings give now.
TextHeading currentHeading();

// The layout of a text page from the program-wide page settings.
struct TextLayout {
    float usableWidth = 0; // paper width across the page x 0.97
    float L = 0, R = 0, T = 0, B = 0;
    int PW = 0;           // print width
    int W1 = 0;           // width of a page-number field
    int headerHeight = 0; // 460, or 0 when there is neither heading nor page number
    int numberTop = 0, headingTop = 0;
};
TextLayout textLayout(Kind kind, const TextHeading &heading);
// The page-number fields of a page (1 = the first): left and right ("5   " / "   5").
std::pair<QString, QString> pageNumbers(int page, const TextHeading &heading);

// The pages of a report laid out for one paint device (the printer), as far as they have been asked
// for: a long text is laid out page by page, so its first page shows before the rest is known.
class Pages {
public:
    virtual ~Pages() = default;
    // True once every page is laid out and pageCount() is exact.
    virtual bool complete() const = 0;
    // The number of pages; until complete(), an estimate from the part laid out.
    virtual int pageCount() const = 0;
    // Lays out pages until `page` (1 = the first) is laid out or the report ends.
    virtual void layOutTo(int page) = 0;
    // Paints page (1 = the first, at most pageCount() once complete) in the layout device's units; the
    // painter may draw on another device (the preview's screen) with a scale of its own.
    virtual void paintPage(QPainter &painter, int page) = 0;
};

// A report the preview shows: paints its pages on a printer set up for it.
class Report {
public:
    virtual ~Report() = default;
    virtual int paper() const = 0;
    virtual int orientation() const = 0;
    // The report's pages laid out for device, which must outlive them.
    virtual std::unique_ptr<Pages> pages(QPaintDevice &device) const = 0;
    // Paints every page; returns the number of pages.
    int paint(QPrinter &printer) const;
    // The sentence after "Parts of the document can be not entirely within your printer image",
    // or empty when this report does not warn.
    virtual QString paperWarning() const = 0;
    virtual QString errorCode() const = 0;
    // Sets the printer's paper, orientation and whole-page coordinates for this report; false when
    // the printer did not take the paper.
    bool preparePrinter(QPrinter &printer) const;
    // Prints to a PDF file, made beside the file path reaches and renamed into place; the number of
    // pages.
    int printToPdf(const QString &path) const;
};

// A report keeps the page settings it was made with: a later change of them (another page setup,
// another text window opened) does not change what an open preview shows or prints.
class TextReport : public Report {
public:
    TextReport(Kind kind, const QString &text);
    int paper() const override;
    int orientation() const override;
    std::unique_ptr<Pages> pages(QPaintDevice &device) const override;
    QString paperWarning() const override;
    QString errorCode() const override;
    Kind kind;
    QString text;
    // A rich text, printed as the window shows it (raised text, bold, tables, pictures); null for a
    // plain text, which prints text in Courier New.
    std::shared_ptr<const QTextDocument> rich;
    float chosenPaper; // the paper of the page setup (1 Letter, 9 A4)
    TextHeading heading;
    TextLayout layout;
};

class ChartReport : public Report {
public:
    // picture: the chart drawn at picturePixels; hundredths: its printed size.
    ChartReport(Kind kind, float chosenPaper, const QPicture &picture, const QSize &hundredths);
    int paper() const override;
    int orientation() const override;
    std::unique_ptr<Pages> pages(QPaintDevice &device) const override;
    QString paperWarning() const override;
    QString errorCode() const override;
    // The place of the picture on the paper, in twips.
    QRectF pictureRect() const;
    Kind kind;
    float chosenPaper;
    QPicture picture;
    QSize hundredths;
};

} // namespace PrintReports

namespace PrintReports {
class PageView;
}
class QLabel;
class QLineEdit;
class QTimer;

// The print preview window of a report ("Print Preview"), modeless, placed by the main window. It lays
// out the pages it shows as they come into view (and the rest a few at a time while the user waits),
// so a long text shows its first page at once; printing lays the report out for the printer chosen.
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    // Shows the report; reports its own failure (with the report's error code) and shows nothing.
    static ReportPreview *showReport(std::unique_ptr<PrintReports::Report> report, bool wideWindow);
    // Closes every open print preview.
    static void UnloadReportPreviews();
    static QList<ReportPreview *> openPreviews();

    ~ReportPreview() override;
    const PrintReports::Report &report() const { return *content; }
    // The pages as the preview has laid them out so far.
    PrintReports::Pages &pages() const { return *laidOut; }
    // The number of pages; lays out what is not laid out yet.
    int pageCount() const;
    // The page at the top of the view (1 = the first).
    int currentPage() const;

private:
    ReportPreview(std::unique_ptr<PrintReports::Report> report, QPrinter *printer, QWidget *parent);
    // Prints on a printer chosen in the print dialog; without a printer, as printToFile.
    void print();
    // Asks for the name of a PDF file and prints the report into it through the rule of the files
    // the user names.
    void printToFile();
    void layOutMore();
    void showPageInfo();
    std::unique_ptr<QPrinter> ownPrinter;
    std::unique_ptr<PrintReports::Report> content;
    std::unique_ptr<PrintReports::Pages> laidOut;
    PrintReports::PageView *view = nullptr;
    QLineEdit *pageField = nullptr;
    QLabel *pageTotal = nullptr;
    QTimer *background = nullptr;
    int layoutReach = 1; // the page the background layout has reached
    QString lastPdf;     // the PDF last named here, proposed again
};
