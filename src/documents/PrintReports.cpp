#include "documents/PrintReports.h"

#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "common/text/Masks.h"
#include "common/frame/MainWindowServices.h"
#include "common/widgets/Prompt.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>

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

TextLayout textLayout(Kind kind) {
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
    t.headerHeight = Globals::PageHeadTxt.isEmpty() && Globals::PageNumShow == 0 ? 0 : 360 + 100;
    t.numberTop = kind == Kind::LandscapeA4 ? 35 : 0;
    t.headingTop = kind == Kind::LandscapeA4 ? 71 : 0;
    return t;
}

std::pair<QString, QString> pageNumbers(int page) {
    const QString n = QString::number(long(page) + Globals::PageNumFirst - 1);
    if (Globals::PageNumRight == 0)
        return {n + QStringLiteral("   "), QString()};
    return {QString(), QStringLiteral("   ") + n};
}

bool Report::preparePrinter(QPrinter &printer) const {
    const QPageSize size(paper() == 9 ? QPageSize::A4 : QPageSize::Letter);
    printer.setPageSize(size);
    printer.setPageOrientation(orientation() == 1 ? QPageLayout::Portrait : QPageLayout::Landscape);
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    return printer.pageLayout().pageSize().id() == size.id();
}

int Report::printToPdf(const QString &path) const {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    preparePrinter(printer);
    return paint(printer);
}

TextReport::TextReport(Kind kind, const QString &text) : kind(kind), text(text), layout(textLayout(kind)) {}

int TextReport::paper() const { return paperCode(kind, Globals::PageSetUp[4]); }
int TextReport::orientation() const { return orientationCode(kind); }

QString TextReport::errorCode() const { return kindErrorCode(kind, "TxtRep"); }

QString TextReport::paperWarning() const {
    if (kind != Kind::Portrait)
        return landscapeWarning(kind);
    return QStringLiteral("You have specified the ") +
           (Globals::PageSetUp[4] == 1 ? QStringLiteral("Letter") : QStringLiteral("A4")) +
           QStringLiteral(" paper size; the same value must be set on the printer property.");
}

int TextReport::paint(QPrinter &printer) const {
    const double unit = printer.resolution() / 1440.0; // device units per twip
    const QSizeF paperSize = paperTwips(paper(), orientation());
    const TextLayout &t = layout;
    const double bodyTop = t.T + t.headerHeight;
    const double bodyHeight = std::max(1.0, paperSize.height() - t.B - bodyTop);

    QTextDocument document;
    document.documentLayout()->setPaintDevice(&printer);
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::Monospace);
    courier.setPointSizeF(10);
    document.setDefaultFont(courier);
    document.setDocumentMargin(0);
    document.setPlainText(text);
    document.setPageSize(QSizeF(t.PW * unit, bodyHeight * unit));
    const int pages = std::max(1, document.pageCount());

    QPainter painter(&printer);
    for (int page = 1; page <= pages; ++page) {
        if (page > 1)
            printer.newPage();
        if (t.headerHeight > 0) {
            painter.setFont(arialBold9());
            painter.setPen(Qt::black);
            const double x0 = PageMarginLR + t.L;
            if (Globals::PageNumShow != 0) {
                const auto [left, right] = pageNumbers(page);
                painter.drawText(QRectF((x0 + t.PW - t.W1) * unit, (t.T + t.numberTop) * unit, t.W1 * unit, 360 * unit),
                                 Qt::AlignRight | Qt::AlignTop, right);
                painter.drawText(QRectF(x0 * unit, t.T * unit, t.W1 * unit, 360 * unit), Qt::AlignLeft | Qt::AlignTop,
                                 left);
            }
            if (!Globals::PageHeadTxt.isEmpty())
                painter.drawText(QRectF((x0 + t.W1) * unit, (t.T + t.headingTop) * unit,
                                        std::max(0, t.PW - 2 * t.W1 - 300) * unit, 360 * unit),
                                 Qt::AlignHCenter | Qt::AlignTop, Globals::PageHeadTxt);
        }
        // Only the lines laid out on this page are drawn: a clipped line would still be in the
        // printed file's text.
        painter.save();
        const double pageTop = (page - 1) * bodyHeight * unit;
        painter.translate((PageMarginLR + t.L) * unit, bodyTop * unit - pageTop);
        painter.setPen(Qt::black);
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            const QTextLayout *lines = block.layout();
            for (int i = 0; i < lines->lineCount(); ++i) {
                const QTextLine line = lines->lineAt(i);
                const double top = lines->position().y() + line.y();
                if (top >= pageTop - 0.5 && top < pageTop + bodyHeight * unit - 0.5)
                    line.draw(&painter, lines->position());
            }
        }
        painter.restore();
    }
    painter.end();
    return pages;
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

int ChartReport::paint(QPrinter &printer) const {
    const double unit = printer.resolution() / 1440.0;
    const QRectF place = pictureRect();
    QPainter painter(&printer);
    const QRect drawn = picture.boundingRect();
    // The picture is drawn at the chart's proportions into the field, so the rectangle is filled.
    painter.translate(place.left() * unit, place.top() * unit);
    // A picture played on a device of another resolution is already scaled by the ratio of the two.
    const double played = printer.logicalDpiX() / double(picture.logicalDpiX());
    if (drawn.width() > 0 && drawn.height() > 0)
        painter.scale(place.width() * unit / drawn.width() / played, place.height() * unit / drawn.height() / played);
    painter.setClipRect(QRectF(drawn.topLeft() * played, QSizeF(drawn.size()) * played));
    painter.drawPicture(0, 0, picture);
    painter.end();
    return 1;
}

} // namespace PrintReports

namespace {
QList<QPointer<ReportPreview>> &previews() {
    static QList<QPointer<ReportPreview>> list;
    return list;
}
} // namespace

ReportPreview::ReportPreview(std::unique_ptr<PrintReports::Report> report, QPrinter *printer, QWidget *parent)
    : QPrintPreviewDialog(printer, parent), ownPrinter(printer), content(std::move(report)) {
    setWindowTitle(QStringLiteral("Print Preview"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    connect(this, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *target) { content->paint(*target); });
}

int ReportPreview::pageCount() const {
    auto *widget = findChild<QPrintPreviewWidget *>();
    return widget ? widget->pageCount() : 0;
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
            const int width = wideWindow ? height * 3 / 2 : int(height * 2.3 / 3);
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
