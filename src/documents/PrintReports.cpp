#include "documents/PrintReports.h"

#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "common/text/Masks.h"
#include "common/frame/MainWindowServices.h"
#include "common/widgets/OutputFiles.h"
#include "common/widgets/Prompt.h"
#include "common/widgets/StandardDialogs.h"
#include "documents/RtfReader.h"

#include <QAbstractTextDocumentLayout>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QApplication>
#include <QPainter>
#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>
#include <system_error>

#include <sys/resource.h>
#include <sys/statvfs.h>

namespace PrintReports {

namespace {

constexpr float A4Width = 11907;         // 21 cm
constexpr float A4Height = 29.7f * 567;  // 29.7 cm
constexpr float LetterWidth = 8.5f * 1440;
constexpr float LetterHeight = 15840;
constexpr int PageMarginLR = 10; // the report's own left and right page margins

const QString PaperWarningStart = QStringLiteral("Parts of the document can be not entirely within your printer image");

QFont arialBold9() {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9);
    f.setBold(true);
    return f;
}

// The error code of a report's printing: the report's prefix and 001, 002 or 003 by its kind.
QString kindErrorCode(Kind kind, const char *prefix) {
    return QString::fromLatin1(prefix) + (kind == Kind::Portrait        ? QStringLiteral("#001. ")
                                          : kind == Kind::LandscapeA4 ? QStringLiteral("#002. ")
                                                                      : QStringLiteral("#003. "));
}

// The warning of both reports about the paper a landscape kind sets; empty for Portrait.
QString landscapeWarning(Kind kind) {
    switch (kind) {
    case Kind::Portrait: return {};
    case Kind::LandscapeA4:
        return QStringLiteral("You have specified the A4 paper size; the same value must be set on the printer property.");
    case Kind::LandscapeLetter:
        return QStringLiteral(
            "You have specified the 'Letter' paper size; the same value must be set on the printer property.");
    }
    return {};
}

} // namespace

Kind kindOf(float paper, float orientation) {
    if (orientation == 1)
        return Kind::Portrait;
    return paper == 9 ? Kind::LandscapeA4 : Kind::LandscapeLetter;
}

int paperCode(Kind kind, float chosenPaper) {
    switch (kind) {
    case Kind::Portrait: return int(chosenPaper);
    case Kind::LandscapeA4: return 9;
    case Kind::LandscapeLetter: return 1;
    }
    return 1;
}

int orientationCode(Kind kind) { return kind == Kind::Portrait ? 1 : 2; }

QSizeF paperTwips(int paper, int orientation) {
    const QSizeF portrait = paper == 9 ? QSizeF(A4Width, A4Height) : QSizeF(LetterWidth, LetterHeight);
    return orientation == 1 ? portrait : portrait.transposed();
}

TextHeading currentHeading() {
    return {Globals::PageHeadTxt, Globals::PageNumShow, Globals::PageNumFirst, Globals::PageNumRight};
}

TextLayout textLayout(Kind kind, const TextHeading &heading) {
    using Globals::PageSetUp;
    TextLayout t;
    const float across = kind == Kind::Portrait ? (PageSetUp[4] == 9 ? A4Width : LetterWidth)
                         : kind == Kind::LandscapeA4 ? A4Height
                                                     : LetterHeight;
    t.usableWidth = across * 0.97f;
    t.L = PageSetUp[0] * 1440;
    t.R = PageSetUp[1] * 1440;
    t.T = PageSetUp[2] * 1440;
    t.B = PageSetUp[3] * 1440;
    t.PW = int(Masks::roundHalfEven(double(t.usableWidth - t.L - t.R)));
    t.W1 = kind == Kind::Portrait ? 1440 : kind == Kind::LandscapeA4 ? 1347 : 1843;
    t.headerHeight = heading.text.isEmpty() && heading.numbersShown == 0 ? 0 : 360 + 100;
    t.numberTop = kind == Kind::LandscapeA4 ? 35 : 0;
    t.headingTop = kind == Kind::LandscapeA4 ? 71 : 0;
    return t;
}

std::pair<QString, QString> pageNumbers(int page, const TextHeading &heading) {
    const QString n = QString::number(long(page) + heading.firstNumber - 1);
    if (heading.numbersRight == 0)
        return {n + QStringLiteral("   "), QString()};
    return {QString(), QStringLiteral("   ") + n};
}

namespace {

// Why the bytes the printer left in file are no whole PDF, or an empty text. The printer does not
// check its own writes: on a full disk it leaves a PDF cut anywhere, which must replace nothing.
// A whole PDF is the size the system gives for the file, ends with its end mark, and its last
// "startxref" points at its table of objects.
QString unfinishedPdf(const QString &file) {
    QFile pdf(file);
    if (!pdf.open(QIODevice::ReadOnly))
        return pdf.errorString();
    const QByteArray bytes = pdf.readAll();
    const qint64 size = QFileInfo(file).size();
    bool whole = bytes.size() == size && bytes.startsWith("%PDF-") && bytes.trimmed().endsWith("%%EOF");
    if (whole) {
        const qsizetype at = bytes.lastIndexOf("startxref");
        bool number = false;
        const qint64 table =
            at < 0 ? -1 : bytes.mid(at + 9).trimmed().split('\n').value(0).trimmed().toLongLong(&number);
        whole = number && table >= 0 && table < at && bytes.mid(table, 4) == "xref";
    }
    if (whole)
        return QString();
    // The printer keeps the system's reason to itself; the two limits that stop a write short are
    // asked of the system again.
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        rlim_t(size) >= limit.rlim_cur)
        return QString::fromStdString(std::generic_category().message(EFBIG));
    struct statvfs disk {};
    if (::statvfs(QFile::encodeName(QFileInfo(file).absolutePath()).constData(), &disk) == 0 &&
        disk.f_bavail == 0)
        return QString::fromStdString(std::generic_category().message(ENOSPC));
    return QStringLiteral("the printer stopped after %1 bytes, before the end of the PDF").arg(size);
}

// Raises the printed file's fault, naming the file the user chose.
void requireWholePdf(const QString &newFile, const QString &path) {
    if (const QString reason = unfinishedPdf(newFile); !reason.isEmpty())
        throw QuorvelError(QStringLiteral("The file '%1' cannot be written: %2.").arg(path, reason));
}

} // namespace

bool Report::preparePrinter(QPrinter &printer) const {
    const QPageSize size(paper() == 9 ? QPageSize::A4 : QPageSize::Letter);
    printer.setPageSize(size);
    printer.setPageOrientation(orientation() == 1 ? QPageLayout::Portrait : QPageLayout::Landscape);
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    return printer.pageLayout().pageSize().id() == size.id();
}

int Report::printToPdf(const QString &path) const {
    int pages = 0;
    OutputFiles::writeThrough(path, [&](const QString &newFile) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        // The printer writes only a file it names itself: the checked write's own new file, which
        // is put in place once requireWholePdf has proved it whole, or removed with the old file kept.
        printer.setOutputFileName(newFile);
        preparePrinter(printer);
        pages = paint(printer);
        requireWholePdf(newFile, path);
    });
    return pages;
}

TextReport::TextReport(Kind kind, const QString &text)
    : kind(kind), text(text), chosenPaper(Globals::PageSetUp[4]), heading(currentHeading()),
      layout(textLayout(kind, heading)) {}

int TextReport::paper() const { return paperCode(kind, chosenPaper); }
int TextReport::orientation() const { return orientationCode(kind); }

QString TextReport::errorCode() const { return kindErrorCode(kind, "TxtRep"); }

QString TextReport::paperWarning() const {
    if (kind != Kind::Portrait)
        return landscapeWarning(kind);
    return QStringLiteral("You have specified the ") +
           (chosenPaper == 1 ? QStringLiteral("Letter") : QStringLiteral("A4")) +
           QStringLiteral(" paper size; the same value must be set on the printer property.");
}

namespace {

// Device units per twip.
double unitOf(const QPaintDevice &device) {
    const auto *printer = dynamic_cast<const QPrinter *>(&device);
    return (printer ? printer->resolution() : device.logicalDpiY()) / 1440.0;
}

// A font given for the layout device, sized for the device a painter draws on: the painter resolves
// point sizes against its own device, while every length on the page is in the layout device's units.
QFont fontFor(QFont font, const QPaintDevice &layoutDevice, const QPainter &painter) {
    const int drawnDpi = painter.device() ? painter.device()->logicalDpiY() : layoutDevice.logicalDpiY();
    if (drawnDpi != layoutDevice.logicalDpiY())
        font.setPointSizeF(font.pointSizeF() * layoutDevice.logicalDpiY() / drawnDpi);
    return font;
}

// The text laid out as one Courier document cut into pages of the body's height. The document lays
// itself out only as far as its blocks are asked for, so the pages are found one after the other.
class TextPages : public Pages {
public:
    TextPages(const TextReport &report, QPaintDevice &device) : report(report), device(device) {
        unit = unitOf(device);
        const QSizeF paperSize = paperTwips(report.paper(), report.orientation());
        const TextLayout &t = report.layout;
        bodyTop = t.T + t.headerHeight;
        bodyHeight = std::max(1.0, paperSize.height() - t.B - bodyTop);
        document.documentLayout()->setPaintDevice(&device);
        QFont courier(QStringLiteral("Courier New"));
        courier.setStyleHint(QFont::Monospace);
        courier.setPointSizeF(10);
        document.setDefaultFont(courier);
        document.setDocumentMargin(0);
        // The page size comes before the text, so that setting the text lays out only its start.
        document.setPageSize(QSizeF(t.PW * unit, bodyHeight * unit));
        if (report.rich) {
            // The document lays its lines, rows and pictures out on the pages itself.
            QTextCursor start(&document);
            RtfReader::insertWithPictures(start, QTextDocumentFragment(report.rich.get()), report.rich.get());
        } else {
            document.setPlainText(report.text);
        }
        starts.push_back({document.begin(), 0});
    }

    bool complete() const override { return done; }

    int pageCount() const override {
        if (done)
            return total;
        const int known = int(starts.size()) - 1;
        const int chars = starts.back().block.position();
        if (known == 0 || chars <= 0)
            return known + 1;
        return std::max(known + 1, int(std::ceil(double(document.characterCount()) * known / chars)));
    }

    void layOutTo(int page) override {
        if (report.rich && !done) {
            document.documentLayout()->documentSize();
            done = true;
            total = std::max(1, document.pageCount());
        }
        // starts[p] is the first line of page p + 1: the first line whose top is not above the
        // page's top (half a device unit of rounding allowed).
        while (!done && int(starts.size()) <= page) {
            const double nextTop = double(starts.size()) * bodyHeight * unit - 0.5;
            Start at = starts.back();
            bool found = false;
            while (at.block.isValid()) {
                const QTextLayout *lines = laidOutBlock(at.block);
                for (; at.line < lines->lineCount(); ++at.line)
                    if (lines->position().y() + lines->lineAt(at.line).y() >= nextTop) {
                        found = true;
                        break;
                    }
                if (found)
                    break;
                at = {at.block.next(), 0};
            }
            if (!found) {
                done = true;
                total = std::max(1, document.pageCount());
                break;
            }
            starts.push_back(at);
        }
    }

    void paintPage(QPainter &painter, int page) override {
        layOutTo(page);
        const TextLayout &t = report.layout;
        if (t.headerHeight > 0) {
            painter.setFont(fontFor(arialBold9(), device, painter));
            painter.setPen(Qt::black);
            const double x0 = PageMarginLR + t.L;
            if (report.heading.numbersShown != 0) {
                const auto [left, right] = pageNumbers(page, report.heading);
                painter.drawText(QRectF((x0 + t.PW - t.W1) * unit, (t.T + t.numberTop) * unit, t.W1 * unit, 360 * unit),
                                 Qt::AlignRight | Qt::AlignTop, right);
                painter.drawText(QRectF(x0 * unit, t.T * unit, t.W1 * unit, 360 * unit), Qt::AlignLeft | Qt::AlignTop,
                                 left);
            }
            if (!report.heading.text.isEmpty())
                painter.drawText(QRectF((x0 + t.W1) * unit, (t.T + t.headingTop) * unit,
                                        std::max(0, t.PW - 2 * t.W1 - 300) * unit, 360 * unit),
                                 Qt::AlignHCenter | Qt::AlignTop, report.heading.text);
        }
        // Only the lines laid out on this page are drawn: a clipped line would still be in the
        // printed file's text.
        painter.save();
        const double pageTop = (page - 1) * bodyHeight * unit;
        painter.translate((PageMarginLR + t.L) * unit, bodyTop * unit - pageTop);
        painter.setPen(Qt::black);
        if (report.rich) {
            // The page's lines only: a line of the page before or after, clipped, would still be in
            // the printed file's text.
            QAbstractTextDocumentLayout::PaintContext context;
            context.clip = QRectF(0, pageTop + 0.5, t.PW * unit, bodyHeight * unit - 1);
            context.palette.setColor(QPalette::Text, Qt::black);
            painter.setClipRect(context.clip);
            document.documentLayout()->draw(&painter, context);
        } else if (page <= int(starts.size())) {
            const Start end = page < int(starts.size()) ? starts[size_t(page)] : Start{};
            Start at = starts[size_t(page - 1)];
            while (at.block.isValid() && !(at == end)) {
                const QTextLayout *lines = at.block.layout();
                if (at.line < lines->lineCount())
                    lines->lineAt(at.line++).draw(&painter, lines->position());
                else
                    at = {at.block.next(), 0};
            }
        }
        painter.restore();
    }

private:
    struct Start {
        QTextBlock block;
        int line = 0;
        bool operator==(const Start &o) const { return block == o.block && line == o.line; }
    };

    // The block's lines, laid out (with every block before it) if they were not yet.
    const QTextLayout *laidOutBlock(const QTextBlock &block) {
        document.documentLayout()->blockBoundingRect(block);
        return block.layout();
    }

    const TextReport &report;
    QPaintDevice &device;
    double unit = 1, bodyTop = 0, bodyHeight = 1;
    QTextDocument document;
    std::vector<Start> starts; // starts[p]: the first line of page p + 1 (the last: the page after those known)
    bool done = false;
    int total = 1;
};

} // namespace

std::unique_ptr<Pages> TextReport::pages(QPaintDevice &device) const {
    return std::make_unique<TextPages>(*this, device);
}

int Report::paint(QPrinter &printer) const {
    const std::unique_ptr<Pages> all = pages(printer);
    all->layOutTo(std::numeric_limits<int>::max());
    const int count = all->pageCount();
    QPainter painter(&printer);
    for (int page = 1; page <= count; ++page) {
        if (page > 1)
            printer.newPage();
        all->paintPage(painter, page);
    }
    painter.end();
    return count;
}

ChartReport::ChartReport(Kind kind, float chosenPaper, const QPicture &picture, const QSize &hundredths)
    : kind(kind), chosenPaper(chosenPaper), picture(picture), hundredths(hundredths) {}

int ChartReport::paper() const { return paperCode(kind, chosenPaper); }
int ChartReport::orientation() const { return orientationCode(kind); }

QString ChartReport::errorCode() const { return kindErrorCode(kind, "PlotRep"); }

QString ChartReport::paperWarning() const { return landscapeWarning(kind); }

QRectF ChartReport::pictureRect() const {
    // The picture field's corner on the page, inside the 14-twip page margins.
    const QPointF corner = kind == Kind::Portrait      ? QPointF(1440, 2400)
                           : kind == Kind::LandscapeA4 ? QPointF(1600, 1350)
                                                       : QPointF(2000, 1350);
    return QRectF(corner + QPointF(14, 14), QSizeF(hundredths.width() * 0.567, hundredths.height() * 0.567));
}

namespace {

// The chart's one page: the picture in its field.
class ChartPage : public Pages {
public:
    ChartPage(const ChartReport &report, QPaintDevice &device) : report(report), device(device) {}
    bool complete() const override { return true; }
    int pageCount() const override { return 1; }
    void layOutTo(int) override {}
    void paintPage(QPainter &painter, int) override {
        const double unit = unitOf(device);
        const QRectF place = report.pictureRect();
        const QRect drawn = report.picture.boundingRect();
        painter.save();
        // The picture is drawn at the chart's proportions into the field, so the rectangle is filled.
        painter.translate(place.left() * unit, place.top() * unit);
        // A picture played on a device of another resolution is already scaled by the ratio of the two.
        const QPaintDevice *target = painter.device() ? painter.device() : &device;
        const double played = target->logicalDpiX() / double(report.picture.logicalDpiX());
        if (drawn.width() > 0 && drawn.height() > 0)
            painter.scale(place.width() * unit / drawn.width() / played,
                          place.height() * unit / drawn.height() / played);
        painter.setClipRect(QRectF(drawn.topLeft() * played, QSizeF(drawn.size()) * played), Qt::IntersectClip);
        painter.drawPicture(0, 0, report.picture);
        painter.restore();
    }

private:
    const ChartReport &report;
    QPaintDevice &device;
};

} // namespace

std::unique_ptr<Pages> ChartReport::pages(QPaintDevice &device) const {
    return std::make_unique<ChartPage>(*this, device);
}

} // namespace PrintReports

namespace {
QList<QPointer<ReportPreview>> &previews() {
    static QList<QPointer<ReportPreview>> list;
    return list;
}
} // namespace

namespace PrintReports {

// The pages of a report one under the other, each painted when it comes into view: the view lays out
// no further than the last page it shows.
class PageView : public QAbstractScrollArea {
public:
    PageView(Pages &pages, QSizeF pageSize, QWidget *parent)
        : QAbstractScrollArea(parent), pages(pages), pageSize(pageSize) {
        setBackgroundRole(QPalette::Dark);
        viewport()->setBackgroundRole(QPalette::Dark);
        viewport()->setAutoFillBackground(true);
        verticalScrollBar()->setSingleStep(20);
        horizontalScrollBar()->setSingleStep(20);
    }

    std::function<void()> changed; // the page at the top or the number of pages changed

    void fitWidth() {
        fit = Fit::Width;
        refit();
    }
    void fitPage() {
        fit = Fit::Page;
        refit();
    }
    void zoomBy(double factor) {
        const int page = currentPage();
        fit = Fit::None;
        zoom = std::clamp(zoom * factor, 0.005, 2.0);
        updateRange();
        showPage(page);
    }

    int currentPage() const {
        const int page = int((verticalScrollBar()->value() + pitch() / 2 - Gap) / pitch()) + 1;
        return std::clamp(page, 1, pages.pageCount());
    }
    void showPage(int page) {
        page = std::max(1, page);
        pages.layOutTo(page);
        page = std::min(page, pages.pageCount());
        updateRange();
        verticalScrollBar()->setValue(int(std::lround((page - 1) * pitch())));
        viewport()->update();
        notify();
    }
    // Takes in pages laid out elsewhere.
    void updateRange() {
        const QSize area = viewport()->size();
        const int count = pages.pageCount();
        verticalScrollBar()->setRange(0, std::max(0, int(std::ceil(count * pitch() + Gap)) - area.height()));
        verticalScrollBar()->setPageStep(area.height());
        horizontalScrollBar()->setRange(0, std::max(0, int(std::ceil(pageSize.width() * zoom)) + 2 * Gap - area.width()));
        horizontalScrollBar()->setPageStep(area.width());
        if (count != shownCount) {
            shownCount = count;
            notify();
        }
    }

protected:
    void resizeEvent(QResizeEvent *event) override {
        QAbstractScrollArea::resizeEvent(event);
        refit();
    }
    void scrollContentsBy(int, int) override {
        viewport()->update();
        notify();
    }
    void paintEvent(QPaintEvent *) override {
        QPainter painter(viewport());
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const int top = verticalScrollBar()->value();
        const double width = pageSize.width() * zoom, height = pageSize.height() * zoom;
        const double left = std::max<double>(Gap, (viewport()->width() - width) / 2) - horizontalScrollBar()->value();
        for (int page = std::max(1, int((top - Gap) / pitch()) + 1);; ++page) {
            const double y = Gap + (page - 1) * pitch() - top;
            if (y >= viewport()->height())
                break;
            pages.layOutTo(page);
            if (page > pages.pageCount())
                break;
            const QRectF paper(left, y, width, height);
            painter.fillRect(paper.translated(3, 3), palette().shadow());
            painter.fillRect(paper, Qt::white);
            painter.save();
            painter.translate(paper.topLeft());
            painter.scale(zoom, zoom);
            painter.setClipRect(QRectF(QPointF(0, 0), pageSize));
            pages.paintPage(painter, page);
            painter.restore();
        }
        // Painting may have laid out pages that correct the estimated count.
        if (pages.pageCount() != shownCount)
            QMetaObject::invokeMethod(this, [this] { updateRange(); }, Qt::QueuedConnection);
    }

private:
    enum class Fit { Width, Page, None };
    static constexpr int Gap = 10; // pixels around each page

    double pitch() const { return pageSize.height() * zoom + Gap; }
    void notify() {
        if (changed)
            changed();
    }
    void refit() {
        if (fit == Fit::None || pageSize.isEmpty()) {
            updateRange();
            return;
        }
        const int page = currentPage();
        const QSize area = viewport()->size();
        const double across = (area.width() - 2.0 * Gap) / pageSize.width();
        const double down = (area.height() - 2.0 * Gap) / pageSize.height();
        zoom = std::max(0.005, fit == Fit::Width ? across : std::min(across, down));
        updateRange();
        verticalScrollBar()->setValue(int(std::lround((page - 1) * pitch())));
    }

    Pages &pages;
    QSizeF pageSize; // in the layout device's units
    double zoom = 0.1; // pixels per device unit
    Fit fit = Fit::Width;
    int shownCount = 0;
};

} // namespace PrintReports

ReportPreview::ReportPreview(std::unique_ptr<PrintReports::Report> report, QPrinter *printer, QWidget *parent)
    : QDialog(parent), ownPrinter(printer), content(std::move(report)) {
    setWindowTitle(QStringLiteral("Print Preview"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    laidOut = content->pages(*ownPrinter);
    const double unit = printer->resolution() / 1440.0;
    view = new PrintReports::PageView(*laidOut,
                                      PrintReports::paperTwips(content->paper(), content->orientation()) * unit, this);

    auto *tools = new QToolBar(this);
    // The icons Qt's own print preview shows, from the print support library's resources.
    const auto add = [&](const char *name, const QString &text, const char *icon, auto act) {
        QIcon image;
        const QString file = QStringLiteral(":/qt-project.org/dialogs/qprintpreviewdialog/images/") +
                             QString::fromLatin1(icon);
        image.addFile(file + QStringLiteral("-24.png"), QSize(24, 24));
        image.addFile(file + QStringLiteral("-32.png"), QSize(32, 32));
        QAction *action = tools->addAction(image, text, this, act);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    add("FitWidth", QStringLiteral("Fit width"), "zoom-fit-width", [this] { view->fitWidth(); });
    add("FitPage", QStringLiteral("Fit page"), "zoom-fit-page", [this] { view->fitPage(); });
    add("ZoomIn", QStringLiteral("Zoom in"), "zoom-in", [this] { view->zoomBy(1.25); });
    add("ZoomOut", QStringLiteral("Zoom out"), "zoom-out", [this] { view->zoomBy(0.8); });
    tools->addSeparator();
    add("FirstPage", QStringLiteral("First page"), "go-first", [this] { view->showPage(1); });
    add("PreviousPage", QStringLiteral("Previous page"), "go-previous",
        [this] { view->showPage(view->currentPage() - 1); });
    pageField = new QLineEdit(this);
    pageField->setValidator(new QIntValidator(1, std::numeric_limits<int>::max(), pageField));
    pageField->setAlignment(Qt::AlignRight);
    pageField->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("000000")));
    connect(pageField, &QLineEdit::editingFinished, this, [this] { view->showPage(pageField->text().toInt()); });
    tools->addWidget(pageField);
    pageTotal = new QLabel(this);
    pageTotal->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral(" / 000000+ ")));
    tools->addWidget(pageTotal);
    add("NextPage", QStringLiteral("Next page"), "go-next", [this] { view->showPage(view->currentPage() + 1); });
    add("LastPage", QStringLiteral("Last page"), "go-last", [this] { view->showPage(std::numeric_limits<int>::max()); });
    tools->addSeparator();
    add("Print", QStringLiteral("Print"), "printer", [this] { print(); });
    QAction *toFile = add("PrintToFile", QStringLiteral("Print to File"), "printer", [this] { printToFile(); });
    // A file is written: the save picture tells it from the printer beside it.
    toFile->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(tools);
    box->addWidget(view, 1);
    view->changed = [this] { showPageInfo(); };

    // The pages not yet seen are laid out a few at a time while the user waits, so the page count
    // becomes exact without holding up the first page.
    background = new QTimer(this);
    background->setInterval(0);
    connect(background, &QTimer::timeout, this, &ReportPreview::layOutMore);
    if (!laidOut->complete())
        background->start();
    showPageInfo();
}

ReportPreview::~ReportPreview() {
    // The view and the pages refer to the printer and the report: they go first.
    delete view;
    laidOut.reset();
}

void ReportPreview::layOutMore() {
    QElapsedTimer slice;
    slice.start();
    while (!laidOut->complete() && slice.elapsed() < 20)
        laidOut->layOutTo(++layoutReach);
    if (laidOut->complete())
        background->stop();
    view->updateRange();
}

void ReportPreview::showPageInfo() {
    const QString current = QString::number(view->currentPage());
    if (!pageField->hasFocus() && pageField->text() != current)
        pageField->setText(current);
    const QString total = QStringLiteral(" / ") + QString::number(laidOut->pageCount()) +
                          (laidOut->complete() ? QString() : QStringLiteral("+"));
    if (pageTotal->text() != total)
        pageTotal->setText(total);
}

int ReportPreview::pageCount() const {
    laidOut->layOutTo(std::numeric_limits<int>::max());
    view->updateRange();
    return laidOut->pageCount();
}

int ReportPreview::currentPage() const { return view->currentPage(); }

void ReportPreview::print() {
    // Without a printer the only print there is goes to a file.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        printToFile();
        return;
    }
    ErrorTrap::run(content->errorCode().toLatin1().constData(), [this] {
        QPrintDialog dialog(ownPrinter.get(), this);
        // The dialog's own Print to File opens the file it names before the program could judge
        // it (a pipe holds the program there, a link is replaced by a file): the PDF is asked for
        // by Print to File of the preview instead.
        dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
        if (Prompt::exec(&dialog) != QDialog::Accepted)
            return;
        content->paint(*ownPrinter);
    });
}

void ReportPreview::printToFile() {
    ErrorTrap::run(content->errorCode().toLatin1().constData(), [this] {
        QString path;
        int cancelled = 0;
        Module1::ShowSaveDialog(0, path, 1, cancelled, QStringLiteral("PDF files (*.pdf)|*.pdf|All Files (*.*)|*.*"),
                                QStringLiteral("Print to File"), lastPdf);
        if (cancelled != 0 || path.isEmpty())
            return;
        lastPdf = path;
        // The rule judges the name before anything opens it, and asks before an existing file is
        // replaced; the PDF is made beside the file the name reaches and renamed over it once whole.
        if (!OutputFiles::mayWrite(path))
            return;
        content->printToPdf(path);
    });
}

QList<ReportPreview *> ReportPreview::openPreviews() {
    QList<ReportPreview *> open;
    for (const QPointer<ReportPreview> &p : previews())
        if (p)
            open.append(p.data());
    return open;
}

void ReportPreview::UnloadReportPreviews() {
    for (ReportPreview *p : openPreviews())
        p->close();
    previews().clear();
}

ReportPreview *ReportPreview::showReport(std::unique_ptr<PrintReports::Report> report, bool wideWindow) {
    const QString code = report->errorCode();
    const QString warning = report->paperWarning();
    ReportPreview *preview = nullptr;
    bool paperTaken = true;
    const bool started = ErrorTrap::run(code.toLatin1().constData(), [&] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        auto *printer = new QPrinter(QPrinter::HighResolution);
        paperTaken = report->preparePrinter(*printer);
        MainWindowServices *main = MainWindowServices::instance();
        preview = new ReportPreview(std::move(report), printer, main ? main->mainWidget() : nullptr);
        if (main) {
            const QRect frame = main->mainWidget()->frameGeometry();
            const int height = frame.height() * 2 / 3;
            // At least as wide as the toolbar with all its buttons: none hides behind its "»" menu.
            const QToolBar *tools = preview->findChild<QToolBar *>();
            const int width = std::max(wideWindow ? height * 3 / 2 : int(height * 2.3 / 3),
                                       tools ? tools->sizeHint().width() : 0);
            preview->setGeometry(frame.left() + frame.width() / 10, frame.top() + frame.height() / 10, width, height);
        }
        previews().append(preview);
        preview->show();
    });
    QApplication::restoreOverrideCursor();
    if (!started) {
        if (preview)
            preview->close();
        return nullptr;
    }
    if (!paperTaken && !warning.isEmpty())
        Prompt::msgBox(PrintReports::PaperWarningStart + QStringLiteral("\r\n\r\n") + warning, Prompt::OKOnly,
                       Prompt::Exclamation, Prompt::Title);
    return preview;
}
