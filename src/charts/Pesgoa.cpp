/*
 * Draws a chart model in a widget built on QtCharts, reports mouse, key and focus activity as
 * signals, and renders the chart as an image, a metafile or a picture. redraw reads the model into
 * Drawing: axis ranges from rangeOf, axis setup, title, legend and annotation items, marker
 * images, and a snapshot of the model in shown. The Curves item then paints lines, markers and the
 * data cursor from that snapshot. layOut reserves margins for the texts, and place positions
 * everything whenever QtCharts moves the plot area. The viewport's events pass through eventFilter
 * to mouseEvent, which finds hot spots and runs drag zooms. Exports draw a hidden copy of the
 * control at the requested size.
 */
#include "charts/Pesgoa.h"

#include "charts/ChartFile.h"
#include "charts/WmfDevice.h"
#include "common/text/KeyCodes.h"
#include "common/widgets/OutputFiles.h"

#include <QApplication>
#include <QBuffer>
#include <QMimeData>
#include <QClipboard>
#include <QFocusEvent>
#include <QGraphicsLayout>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionGraphicsItem>
#include <QToolTip>
#include <QVBoxLayout>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QLogValueAxis>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// A point this many plot widths outside the plot is drawn as lying there: positions stay finite
// numbers whatever the values, and a line towards such a point still leaves the plot where it
// should to within far less than a pixel.
constexpr double FarOut = 1e9;

// One axis as drawn: its kind and the range the drawing maps onto the plot area.
struct AxisRange {
    // A default AxisRange is linear over 0 to 1.
    bool log = false;
    double min = 0;
    double max = 1;

    // 0 at min, 1 at max; never beyond FarOut either way, 0 for a value the axis cannot show.
    double fraction(double value) const {
        double f;
        // On a log axis the fraction is measured between logarithms: for min 1 and max 100, value
        // 10 gives (1 - 0) / (2 - 0) = 0.5. A linear span too wide to subtract, such as -1E308 to
        // 1E308, is computed from halves, which stay finite. A NaN result, such as the log of a
        // negative value, becomes 0, and an infinite one is clamped to FarOut.
        if (log)
            f = (std::log10(value) - std::log10(min)) / (std::log10(max) - std::log10(min));
        else if (std::isfinite(max - min))
            f = (value - min) / (max - min);
        else
            f = (value / 2 - min / 2) / (max / 2 - min / 2);
        return std::isnan(f) ? 0 : std::clamp(f, -FarOut, FarOut);
    }
    double value(double fraction) const {
        // This is the inverse of fraction. A NaN result gives min. Results are clamped to finite
        // doubles, and on a log axis to at least the smallest positive double, so the value stays
        // one the axis accepts.
        const double v =
            log ? std::pow(10.0, std::log10(min) + fraction * (std::log10(max) - std::log10(min)))
                : min + fraction * (max - min);
        const double largest = std::numeric_limits<double>::max();
        if (std::isnan(v))
            return min;
        return log ? std::clamp(v, std::numeric_limits<double>::denorm_min(), largest)
                   : std::clamp(v, -largest, largest);
    }
    // Missing values (as ChartModel::isMissing defines them), infinities and NaN are never drawn.
    // A log axis also rejects zero and negative values.
    bool accepts(double v) const { return !ChartModel::isMissing(v) && std::isfinite(v) && (!log || v > 0); }
    // Ends that map every value to a finite position: both finite, min below max, on a
    // logarithmic axis above 0 and a whole range that its logarithms tell apart.
    bool drawable() const {
        if (!(std::isfinite(min) && std::isfinite(max) && min < max))
            return false;
        if (log)
            return min > 0 && std::log10(max) - std::log10(min) > 0;
        return true;
    }
};

// The X and Y values a zoom shows.
struct ZoomRange {
    // zoomTo stores these already ordered, each minimum at or below its maximum.
    double xMin, xMax, yMin, yMax;
};

// Axes crowded beyond this many ticks keep the axis' own spacing.
constexpr int MostTicks = 200;
// A logarithmic axis over more decades is labelled in steps of several decades.
constexpr double MostDecades = 20;
// How near to a point the mouse must be for the point's hot spot, beyond the marker's half size.
constexpr double PointReach = 3;
// A drag smaller than this either way is a click, not a zoom.
constexpr int SmallestZoomDrag = 4;

double baseFontSize(int fontSize) {
    // FONTSIZE 0 gives 12 points, 2 gives 8, and any other value 10. redraw adds 4 points for the
    // main title and 2 for the subtitle.
    switch (fontSize) {
    case 0:
        return 12;
    case 2:
        return 8;
    default:
        return 10;
    }
}

int markerPixels(int pointSize) {
    // PointSize 0 gives 6-pixel markers, 2 gives 11, and any other value 8. The marker size also
    // sets the hot-spot reach and the data cursor's square.
    switch (pointSize) {
    case 0:
        return 6;
    case 2:
        return 11;
    default:
        return 8;
    }
}

QFont fontOf(const QString &family, bool bold, bool italic, double points) {
    QFont font(family);
    font.setBold(bold);
    font.setItalic(italic);
    font.setPointSizeF(points);
    return font;
}

QPen linePen(int lineType, const QColor &color) {
    if (lineType == ChartModel::NoLineType)
        return QPen(Qt::NoPen);
    Qt::PenStyle style = Qt::SolidLine;
    double width = 1;
    switch (lineType) {
    case 1:
    case 7:
    case 8:
        style = Qt::DashLine;
        break;
    case 2:
        style = Qt::DotLine;
        break;
    case 3:
        style = Qt::DashDotLine;
        break;
    case 4:
        style = Qt::DashDotDotLine;
        break;
    case 5:
        width = 2;
        break;
    case 6:
    case 10:
        width = 3;
        break;
    case 11:
        width = 5;
        break;
    default:
        break;
    }
    QPen pen(color, width, style);
    // Round caps and joins keep thick lines from showing square corners at the vertices of a
    // polyline.
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// The marker of a point type code: 0 plus, 1 cross, 2 and 3 circle, 4 and 5 square, 6 and 7
// diamond, 8 and 9 triangle up, 10 and 11 triangle down; the odd codes from 3 on are filled.
// Codes without a shape of their own (72 among them) draw the plus. The marker fills the square
// cell of side size at topLeft.
void drawMarker(QPainter &painter, int pointType, const QColor &color, int size, QPointF topLeft) {
    // The stroke is a sixth of the size, at least 1, and the box is inset by half a stroke so the
    // stroke stays inside the cell. For size 8 the stroke is 1.33 and the box a 6.67 square inset
    // by 0.67.
    const double stroke = std::max(1.0, size / 6.0);
    const double m = stroke / 2;
    const QRectF box(topLeft.x() + m, topLeft.y() + m, size - 2 * m, size - 2 * m);
    painter.setPen(QPen(color, stroke));
    // Codes outside 0 to 11 fall back to 0.
    const int code = (pointType >= 0 && pointType <= 11) ? pointType : 0;
    const bool filled = code >= 3 && code % 2 == 1;
    painter.setBrush(filled ? QBrush(color) : QBrush(Qt::NoBrush));
    const QPointF c = box.center();
    QPainterPath path;
    switch (code) {
    case 0:
        painter.drawLine(QPointF(box.left(), c.y()), QPointF(box.right(), c.y()));
        painter.drawLine(QPointF(c.x(), box.top()), QPointF(c.x(), box.bottom()));
        return;
    case 1:
        painter.drawLine(box.topLeft(), box.bottomRight());
        painter.drawLine(box.bottomLeft(), box.topRight());
        return;
    case 2:
    case 3:
        painter.drawEllipse(box);
        return;
    case 4:
    case 5:
        painter.drawRect(box);
        return;
    case 6:
    case 7:
        path.moveTo(c.x(), box.top());
        path.lineTo(box.right(), c.y());
        path.lineTo(c.x(), box.bottom());
        path.lineTo(box.left(), c.y());
        break;
    case 8:
    case 9:
        path.moveTo(c.x(), box.top());
        path.lineTo(box.right(), box.bottom());
        path.lineTo(box.left(), box.bottom());
        break;
    // This branch draws codes 10 and 11.
    default:
        path.moveTo(c.x(), box.bottom());
        path.lineTo(box.right(), box.top());
        path.lineTo(box.left(), box.top());
        break;
    }
    // Only the diamond and the two triangles reach this point; the other shapes have already
    // returned.
    path.closeSubpath();
    painter.drawPath(path);
}

QImage markerImage(int pointType, const QColor &color, int size) {
    // A transparent square picture of the marker, which the screen paint copies onto each point.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawMarker(painter, pointType, color, size, QPointF(0, 0));
    return image;
}

// The range of one axis: the zoom while zoomed, the manual range while its switch is on and it
// fits the scale, else the drawn values with a margin (a linear axis is then rounded to nice
// numbers by the axis). Whatever the values, the range is drawable.
AxisRange rangeOf(bool log, bool manual, double manualMin, double manualMax, const QList<double> &values) {
    // A zoom is passed in as a manual range that is switched on. A manual range is used only when
    // min < max and, on a linear axis, both ends lie within a quarter of the largest double, so
    // the span can be subtracted. A range that still is not drawable, such as a log range with min
    // 0, falls back to the values.
    AxisRange range;
    range.log = log;
    // The axis itself divides its span into ticks: a linear span must stay a finite number.
    const double widest = std::numeric_limits<double>::max() / 4;
    if (manual && manualMin < manualMax && (log || (manualMin >= -widest && manualMax <= widest))) {
        range.min = manualMin;
        range.max = manualMax;
        if (range.drawable())
            return range;
    }
    // An empty list leaves lo at +infinity and hi at -infinity, which the !(lo <= hi) tests below
    // catch.
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    for (double v : values) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    if (log) {
        // With no values a log axis runs from 1 to 10. Otherwise the ends round out to decades:
        // values 3 to 250 give 1 to 1000.
        range.min = 1;
        range.max = 10;
        if (!(lo <= hi))
            return range;
        // Whole decades, unless the decade's end lies beyond the doubles (values near 5E-324 or
        // 1.7E+308): then the value itself ends the axis.
        double min = std::pow(10.0, std::floor(std::log10(lo)));
        double max = std::pow(10.0, std::ceil(std::log10(hi)));
        if (!(min > 0 && min <= lo))
            min = lo;
        if (!(std::isfinite(max) && max >= hi))
            max = hi;
        // Equal values at a power of ten, such as 100 and 100, give ends with no span between
        // them; the axis then gets a decade above, 100 to 1000, or a decade below when ten times
        // min would overflow.
        if (!(std::log10(max) - std::log10(min) > 0)) {
            if (std::isfinite(min * 10))
                max = min * 10;
            else
                min = max / 10;
        }
        range.min = min;
        range.max = max;
        return range;
    }
    // With no values a linear axis runs from 0 to 1.
    if (!(lo <= hi)) {
        lo = 0;
        hi = 1;
    }
    lo = std::clamp(lo, -widest, widest);
    hi = std::clamp(hi, -widest, widest);
    if (lo == hi) {
        // A flat curve gets a tenth of its value above and below it; one at 0, or so near it
        // that a tenth of it is no number apart, gets 1.
        const double margin = std::fabs(lo) * 0.1;
        // For example, a flat curve at 50 gets 45 to 55. At 0 the margin is 0, so the test fails
        // and the range becomes -1 to 1.
        if (lo - margin < lo && hi + margin > hi) {
            lo -= margin;
            hi += margin;
        } else {
            lo -= 1;
            hi += 1;
        }
    }
    range.min = lo;
    range.max = hi;
    return range;
}

// Liang-Barsky: the part of the segment a-b inside box, false when none.
bool clipSegment(QPointF &a, QPointF &b, const QRectF &box) {
    // p and q hold, for the left, right, top and bottom edges in turn, the direction across the
    // edge and the distance to it. A segment parallel to an edge (p 0) that lies outside it (q <
    // 0) has no part inside. Otherwise t0 is raised to the latest entry and t1 lowered to the
    // earliest exit. For a = (-10, 5), b = (10, 5) and a box from 0 to 20, the left edge gives t0
    // = 0.5, so a becomes (0, 5).
    double t0 = 0, t1 = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - box.left(), box.right() - a.x(), a.y() - box.top(), box.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    // Both ends are computed from the original start, so moving a first does not shift b.
    const QPointF start = a;
    a = QPointF(start.x() + t0 * dx, start.y() + t0 * dy);
    b = QPointF(start.x() + t1 * dx, start.y() + t1 * dy);
    return true;
}

int buttonCode(Qt::MouseButton button) {
    // Left is 1, right 2 and middle 4; any other button is 0.
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

int shiftState(Qt::KeyboardModifiers modifiers) {
    // Shift adds 1, Control 2 and Alt 4; for example, Shift+Alt gives 5.
    return ((modifiers & Qt::ShiftModifier) ? 1 : 0) | ((modifiers & Qt::ControlModifier) ? 2 : 0) |
           ((modifiers & Qt::AltModifier) ? 4 : 0);
}

// Focus that a menu or another program takes for a while is not lost: the chart keeps it.
bool passingFocus(Qt::FocusReason reason) {
    return reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason ||
           reason == Qt::ActiveWindowFocusReason;
}

// A legend entry's sample: a piece of the subset's line with its marker, painted as shapes so
// that every device shows it, the metafile among them (it carries no pictures).
class LegendSample : public QGraphicsItem {
public:
    LegendSample(QPen line, int pointType, QColor colour, int markerSize, int height, QGraphicsItem *parent)
        : QGraphicsItem(parent), line(std::move(line)), pointType(pointType), colour(std::move(colour)),
          markerSize(markerSize), height(height) {}

    QRectF boundingRect() const override { return QRectF(0, 0, Width, height); }

    // The line crosses the sample at half height and the marker sits at its centre. A subset with
    // neither line nor marker gets an 8 by 8 square of its colour, so its entry still shows the
    // colour.
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const double middle = height / 2.0;
        if (line.style() != Qt::NoPen) {
            painter->setPen(line);
            painter->drawLine(QPointF(1, middle), QPointF(Width - 1, middle));
        }
        if (pointType != ChartModel::NoPointType)
            drawMarker(*painter, pointType, colour, markerSize,
                       QPointF((Width - markerSize) / 2.0, (height - markerSize) / 2.0));
        else if (line.style() == Qt::NoPen)
            painter->fillRect(QRectF(8, middle - 4, 8, 8), colour);
        painter->restore();
    }

    static constexpr int Width = 24;

private:
    QPen line;
    int pointType; // NoPointType where the chart shows no markers
    QColor colour;
    int markerSize;
    int height;
};

} // namespace

// The curves and the data cursor, painted straight onto the plot area.
class Pesgoa::Curves : public QGraphicsItem {
public:
    // The bounding rectangle is the plot area that place hands over through setArea.
    // prepareGeometryChange must come before the change so the scene repaints both the old area
    // and the new one.
    Curves(Pesgoa *control, QGraphicsItem *parent) : QGraphicsItem(parent), control(control) {}

    void setArea(const QRectF &plotArea) {
        prepareGeometryChange();
        area = plotArea;
    }
    QRectF boundingRect() const override { return area; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override;

    // Marker pictures by subset, made at the redraw.
    QList<QImage> markers;

private:
    Pesgoa *control;
    QRectF area;
};

// Holds everything redraw builds and the mouse state that mouseEvent keeps between events.
struct Pesgoa::Drawing {
    QChartView *view = nullptr;
    QChart *chart = nullptr;
    Curves *curves = nullptr;
    // The chart as last drawn: changes to the model show only at the next redraw.
    ChartModel shown;
    struct AxisPair {
        QValueAxis *linear;
        QLogValueAxis *log;
    };
    // Both pairs are made in the constructor and stay on the chart. Only one axis of each pair is
    // visible at a time.
    AxisPair xAxes{}, yAxes{};
    AxisRange x, y;
    // The number of tick intervals each axis shows, which tickIntervals reports.
    int xIntervals = 0, yIntervals = 0;
    // Set by zoomTo, and cleared by undoZoom and by a successful load.
    std::optional<ZoomRange> zoom;
    // Stays false until the first redraw. Painting, hot spots and coordinate mapping return early
    // until then.
    bool drawn = false;
    int markerSize = 8;

    // Texts: the titles (Title order), the legend and the annotations, in chart coordinates.
    std::array<QGraphicsSimpleTextItem *, 4> titles{};
    struct LegendEntry {
        int subset;
        QGraphicsItem *sample;
        QGraphicsSimpleTextItem *label;
        // row and offset are filled in by layOut.
        int row;
        double offset; // from the row's left end
        double width;
    };
    QList<LegendEntry> legend;
    QList<double> legendRowWidths;
    double legendRowHeight = 0;
    struct Placed {
        int slot;
        QGraphicsSimpleTextItem *item;
        double x, y;
    };
    QList<Placed> annotations;
    // Heights reserved for the titles and the legend, set by layOut and read by place.
    double titleBand = 0, xTitleBand = 0, yTitleBand = 0, legendBand = 0;
    QGraphicsRectItem *rubberBand = nullptr;

    // The last mouse position, in the coordinates of the Pesgoa widget rather than the viewport.
    QPoint mouse;
    bool dragging = false;
    QPoint dragStart;

    QPointF toChart(const QPointF &value) const {
        // The y fraction is taken from the bottom because chart coordinates grow downwards.
        const QRectF area = chart->plotArea();
        return {area.left() + x.fraction(value.x()) * area.width(),
                area.bottom() - y.fraction(value.y()) * area.height()};
    }
    // Chart coordinates to the widget's, and back.
    QPointF toWidget(const QPointF &inChart, const QWidget *widget) const {
        // A chart point is mapped to the scene, then to the viewport, then shifted by the
        // viewport's offset inside the widget.
        const QPointF inViewport = view->viewportTransform().map(chart->mapToScene(inChart));
        return inViewport + QPointF(view->viewport()->mapTo(widget, QPoint(0, 0)));
    }
    QPointF fromWidget(const QPointF &pixel, const QWidget *widget) const {
        const QPointF inViewport = pixel - QPointF(view->viewport()->mapTo(widget, QPoint(0, 0)));
        return chart->mapFromScene(view->viewportTransform().inverted().map(inViewport));
    }
    QRect rectToWidget(const QRectF &inChart, const QWidget *widget) const {
        return QRectF(toWidget(inChart.topLeft(), widget), toWidget(inChart.bottomRight(), widget))
            .normalized()
            .toRect();
    }

    void clearTexts() {
        // Deleting the items also removes them from the chart. The lists are emptied so that place
        // never touches deleted items.
        for (QGraphicsSimpleTextItem *&title : titles) {
            delete title;
            title = nullptr;
        }
        for (const LegendEntry &entry : legend) {
            delete entry.sample;
            delete entry.label;
        }
        legend.clear();
        for (const Placed &a : annotations)
            delete a.item;
        annotations.clear();
    }

    // The margins that leave room for the titles and the legend at the chart's width; the
    // legend is broken into rows that fit.
    void layOut() {
        const double width = chart->size().width();
        auto heightOf = [](const QGraphicsSimpleTextItem *item) {
            return item && item->isVisible() ? item->boundingRect().height() : 0.0;
        };
        // The main title and subtitle stack in one band, with a 4-pixel gap added only when there
        // is a title.
        titleBand = heightOf(titles[MainTitle]) + heightOf(titles[SubTitle]);
        if (titleBand > 0)
            titleBand += 4;
        xTitleBand = heightOf(titles[XAxisTitle]);
        if (xTitleBand > 0)
            xTitleBand += 2;
        yTitleBand = heightOf(titles[YAxisTitle]);
        if (yTitleBand > 0)
            yTitleBand += 4;

        legendRowWidths.clear();
        legendRowHeight = 0;
        // An entry starts a new row when it would pass the room left (the chart width less 24, at
        // least 40). An entry wider than the room still gets a row of its own, because the check
        // needs a non-empty current row. For example, with room 200, gap 14 and three entries 90
        // wide: the first ends at 90; the second at 90 + 14 + 90 = 194; the third would reach 298,
        // so it starts row 1.
        const double room = std::max(40.0, width - 24);
        const double gap = 14;
        for (LegendEntry &entry : legend) {
            legendRowHeight = std::max(legendRowHeight, entry.label->boundingRect().height());
            if (legendRowWidths.isEmpty() ||
                (legendRowWidths.last() > 0 && legendRowWidths.last() + gap + entry.width > room))
                legendRowWidths.append(0);
            double &row = legendRowWidths.last();
            entry.row = int(legendRowWidths.size()) - 1;
            entry.offset = row > 0 ? row + gap : 0;
            row = entry.offset + entry.width;
        }
        legendBand = legendRowWidths.isEmpty() ? 0 : legendRowWidths.size() * legendRowHeight + 6;
        // The left margin leaves room for the Y title, the top for the titles, and the bottom for
        // the X title and the legend. The right margin is a fixed 16.
        chart->setMargins(QMargins(6 + int(std::ceil(yTitleBand)), 6 + int(std::ceil(titleBand)), 16,
                                   6 + int(std::ceil(xTitleBand + legendBand))));
    }

    // Every text, the legend and the curves where the plot area now lies.
    void place() {
        const QRectF area = chart->plotArea();
        const QSizeF size = chart->size();
        double top = 6;
        // Visible titles are centred across the chart and stacked downwards from 6 pixels below
        // its top.
        for (int t : {MainTitle, SubTitle}) {
            QGraphicsSimpleTextItem *item = titles[t];
            if (!item || !item->isVisible())
                continue;
            const QRectF box = item->boundingRect();
            item->setPos((size.width() - box.width()) / 2, top);
            top += box.height();
        }
        if (QGraphicsSimpleTextItem *item = titles[XAxisTitle]) {
            const QRectF box = item->boundingRect();
            // The X title sits just above the legend band, centred under the plot area.
            item->setPos(area.center().x() - box.width() / 2,
                         size.height() - 6 - legendBand - xTitleBand + 1);
        }
        if (QGraphicsSimpleTextItem *item = titles[YAxisTitle]) {
            // Turned a quarter to the left: the text reads upwards from its position.
            const QRectF box = item->boundingRect();
            // Its position is where the rotated text starts reading upwards, so adding half its
            // length centres it on the plot area.
            item->setPos(6, area.center().y() + box.width() / 2);
        }
        const double legendTop = size.height() - 6 - legendBand + 4;
        for (const LegendEntry &entry : legend) {
            // Each legend row is centred on its own width.
            const double rowLeft = (size.width() - legendRowWidths[entry.row]) / 2;
            const double rowTop = legendTop + entry.row * legendRowHeight;
            const QRectF sample = entry.sample->boundingRect();
            entry.sample->setPos(rowLeft + entry.offset, rowTop + (legendRowHeight - sample.height()) / 2);
            entry.label->setPos(rowLeft + entry.offset + sample.width() + 4, rowTop);
        }
        for (const Placed &a : annotations) {
            // An annotation is centred on its data point and hidden while that point lies outside
            // the plot area, for example after a zoom.
            const QPointF at = toChart({a.x, a.y});
            const QRectF box = a.item->boundingRect();
            a.item->setPos(at.x() - box.width() / 2, at.y() - box.height() / 2);
            a.item->setVisible(area.contains(at));
        }
        curves->setArea(area);
        curves->update();
    }
};

void Pesgoa::Curves::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) {
    // Painting reads the snapshot in shown, never the live model, so edits to the model appear
    // only after a redraw.
    const Drawing &d = *control->drawing;
    const ChartModel &chart = d.shown;
    if (!d.drawn || area.width() <= 0 || area.height() <= 0)
        return;
    painter->save();
    painter->setClipRect(area);
    painter->setRenderHint(QPainter::Antialiasing, true);
    const double left = area.left(), bottom = area.bottom(), w = area.width(), h = area.height();
    auto map = [&](double x, double y) {
        return QPointF(left + d.x.fraction(x) * w, bottom - d.y.fraction(y) * h);
    };
    // Lines are cut to a box a little larger than the plot area, so that a zoomed curve never
    // hands the painter coordinates far outside it.
    const QRectF lineBox = area.adjusted(-20, -20, 20, 20);
    const double reach = d.markerSize;
    const QRectF markerBox = area.adjusted(-reach, -reach, reach, reach);
    // Markers are painted only when PlottingMethod is 8; for any other value only lines are drawn.
    const bool markersShown = chart.PlottingMethod == 8;

    QPolygonF polyline;
    for (int s = 0; s < chart.Subsets(); ++s) {
        const QPen pen = linePen(chart.SubsetLineTypes(s), color(chart.SubsetColors(s)));
        if (pen.style() != Qt::NoPen) {
            painter->setPen(pen);
            polyline.clear();
            bool havePrevious = false;
            QPointF previous;
            for (int p = 0; p < chart.Points(); ++p) {
                // A point either axis cannot show breaks the line, so no segment bridges the gap.
                const double x = chart.XDataII(s, p), y = chart.YDataII(s, p);
                if (!d.x.accepts(x) || !d.y.accepts(y)) {
                    havePrevious = false;
                    continue;
                }
                const QPointF here = map(x, y);
                if (havePrevious) {
                    QPointF a = previous, b = here;
                    // Each segment is clipped on its own. It extends the current polyline while it
                    // starts where the previous one ended. A clipped segment that starts
                    // elsewhere, having re-entered the box, draws the polyline so far and starts a
                    // new one.
                    if (clipSegment(a, b, lineBox)) {
                        if (polyline.isEmpty() || polyline.last() != a) {
                            if (polyline.size() > 1)
                                painter->drawPolyline(polyline);
                            polyline.clear();
                            polyline << a;
                        }
                        polyline << b;
                    }
                }
                previous = here;
                havePrevious = true;
            }
            if (polyline.size() > 1)
                painter->drawPolyline(polyline);
        }
        // The check on s < markers.size() guards against a subset count that differs from the
        // number of marker pictures made at the redraw.
        if (markersShown && chart.SubsetPointTypes(s) != ChartModel::NoPointType && s < markers.size()) {
            const QImage &marker = markers[s];
            const QPointF half(marker.width() / 2.0, marker.height() / 2.0);
            // Pictures are quick on the screen, but a vector device (the metafile) carries no
            // pictures: there the markers go as shapes.
            const bool asShapes = painter->paintEngine()->type() != QPaintEngine::Raster;
            const QColor subsetColor = color(chart.SubsetColors(s));
            for (int p = 0; p < chart.Points(); ++p) {
                const double x = chart.XDataII(s, p), y = chart.YDataII(s, p);
                if (!d.x.accepts(x) || !d.y.accepts(y))
                    continue;
                const QPointF here = map(x, y);
                // Points up to one marker size outside the plot area are still drawn, so a marker
                // on the edge shows its inside half. The clip rectangle cuts off the rest.
                if (!markerBox.contains(here))
                    continue;
                if (asShapes)
                    drawMarker(*painter, chart.SubsetPointTypes(s), subsetColor, marker.width(), here - half);
                else
                    painter->drawImage(here - half, marker);
            }
        }
    }

    // The data cursor: a square around its point, or a cross through it.
    const int style = control->cursorStyleValue;
    const int s = control->cursorSubsetValue, p = control->cursorPointValue;
    if ((style == 2 || style == 3) && s >= 0 && s < chart.Subsets() && p >= 0 && p < chart.Points()) {
        const double x = chart.XDataII(s, p), y = chart.YDataII(s, p);
        if (d.x.accepts(x) && d.y.accepts(y)) {
            const QPointF at = map(x, y);
            painter->setPen(QPen(color(chart.GraphForeColor), 1));
            painter->setBrush(Qt::NoBrush);
            if (style == 3) {
                const double half = d.markerSize / 2.0 + 3;
                painter->drawRect(QRectF(at.x() - half, at.y() - half, 2 * half, 2 * half));
            } else {
                painter->drawLine(QPointF(area.left(), at.y()), QPointF(area.right(), at.y()));
                painter->drawLine(QPointF(at.x(), area.top()), QPointF(at.x(), area.bottom()));
            }
        }
    }
    painter->restore();
}

Pesgoa::Pesgoa(QWidget *parent) : QWidget(parent), drawing(std::make_unique<Drawing>()) {
    // The control takes the focus itself, while the view never does. Mouse tracking makes moves
    // without a pressed button reach the event filter too.
    setFocusPolicy(Qt::StrongFocus);
    drawing->chart = new QChart();
    drawing->chart->setBackgroundRoundness(0);
    drawing->chart->setDropShadowEnabled(false);
    drawing->chart->setMargins(QMargins(6, 6, 16, 6));
    drawing->chart->layout()->setContentsMargins(0, 0, 0, 0);
    // The QtCharts legend stays hidden; the legend is made of this control's own items.
    drawing->chart->legend()->hide();
    drawing->view = new QChartView(drawing->chart, this);
    drawing->view->setFrameShape(QFrame::NoFrame);
    drawing->view->setRenderHint(QPainter::Antialiasing);
    drawing->view->setFocusPolicy(Qt::NoFocus);
    drawing->view->viewport()->setMouseTracking(true);
    drawing->view->viewport()->installEventFilter(this);
    for (auto [pair, side] :
         {std::pair{&drawing->xAxes, Qt::AlignBottom}, {&drawing->yAxes, Qt::AlignLeft}}) {
        pair->linear = new QValueAxis();
        // Each direction gets a linear axis labelled with five significant digits and a base-10
        // log axis with 8 minor ticks. The log axis starts hidden.
        pair->linear->setLabelFormat(QStringLiteral("%.5g"));
        pair->log = new QLogValueAxis();
        pair->log->setBase(10);
        pair->log->setLabelFormat(QStringLiteral("%g"));
        pair->log->setMinorTickCount(8);
        drawing->chart->addAxis(pair->linear, side);
        drawing->chart->addAxis(pair->log, side);
        pair->log->setVisible(false);
    }
    drawing->curves = new Curves(this, drawing->chart);
    // The curves paint above the plot area at z 5. Texts sit at z 10 and the zoom rectangle at z
    // 20.
    drawing->curves->setZValue(5);
    drawing->rubberBand = new QGraphicsRectItem(drawing->chart);
    drawing->rubberBand->setZValue(20);
    drawing->rubberBand->setPen(QPen(Qt::black, 1, Qt::DashLine));
    drawing->rubberBand->hide();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(drawing->view);
    // Whenever QtCharts moves the plot area, the items follow it. A resized chart lays out its
    // legend rows again, but only once something has been drawn.
    connect(drawing->chart, &QChart::plotAreaChanged, this, [this] { drawing->place(); });
    connect(drawing->chart, &QGraphicsWidget::geometryChanged, this, [this] {
        if (drawing->drawn)
            drawing->layOut();
    });
}

Pesgoa::~Pesgoa() = default;

int Pesgoa::tickIntervals(bool xAxis) const { return xAxis ? drawing->xIntervals : drawing->yIntervals; }

QColor Pesgoa::color(long value) {
    // The low byte is red, the next green and the third blue; higher bits are ignored. For
    // example, 0xFF0000 gives blue (0, 0, 255).
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

void Pesgoa::redraw() {
    // Draws from the live model, chart, in this order: texts, ranges, axes, markers, legend and
    // annotations, then the snapshot and layout. The ranges come before the annotations because an
    // annotation is kept only where the new axes accept its position.
    Drawing &d = *drawing;
    QChart *c = d.chart;
    d.clearTexts();

    const QColor text = color(chart.TextColor);
    const QColor fore = color(chart.GraphForeColor);
    c->setBackgroundBrush(color(chart.DeskColor));
    c->setBackgroundPen(Qt::NoPen);
    c->setPlotAreaBackgroundBrush(color(chart.GraphBackColor));
    c->setPlotAreaBackgroundVisible(true);
    d.view->setBackgroundBrush(color(chart.DeskColor));

    const double base = baseFontSize(chart.FONTSIZE);
    const QFont labelFont = fontOf(chart.LabelFont, chart.LabelBold, chart.LabelItalic, base);
    auto makeText = [&](const QString &t, const QFont &font, const QColor &colour) {
        auto *item = new QGraphicsSimpleTextItem(t, c);
        item->setFont(font);
        item->setBrush(colour);
        item->setZValue(10);
        return item;
    };
    auto titleItem = [&](const QString &t, const QFont &font) -> QGraphicsSimpleTextItem * {
        // Titles with blank text get no item, which takes them out of the layout and the hot
        // spots.
        return t.trimmed().isEmpty() ? nullptr : makeText(t, font, text);
    };
    d.titles[MainTitle] = titleItem(
        chart.MainTitle, fontOf(chart.MainTitleFont, chart.MainTitleBold, chart.MainTitleItalic, base + 4));
    d.titles[SubTitle] = titleItem(
        chart.SubTitle, fontOf(chart.SubTitleFont, chart.SubTitleBold, chart.SubTitleItalic, base + 2));
    d.titles[XAxisTitle] = titleItem(chart.XAxisLabel, labelFont);
    d.titles[YAxisTitle] = titleItem(chart.YAxisLabel, labelFont);
    if (d.titles[YAxisTitle])
        d.titles[YAxisTitle]->setRotation(-90);

    // Which points can be drawn decides the automatic ranges.
    const bool xLog = chart.XAxisScaleControl == 2;
    const bool yLog = chart.YAxisScaleControl == 2;
    AxisRange xProbe{xLog}, yProbe{yLog};
    QList<double> xs, ys;
    // While zoomed no values are collected. The zoom range is used instead, and a zoom range that
    // is not drawable falls back to 0 to 1, or 1 to 10 on a log axis.
    if (!d.zoom) {
        xs.reserve(qsizetype(chart.Subsets()) * chart.Points());
        ys.reserve(qsizetype(chart.Subsets()) * chart.Points());
        for (int s = 0; s < chart.Subsets(); ++s)
            for (int p = 0; p < chart.Points(); ++p) {
                const double x = chart.XDataII(s, p), y = chart.YDataII(s, p);
                // A point counts for both ranges only when both its X and its Y can be drawn.
                if (xProbe.accepts(x) && yProbe.accepts(y)) {
                    xs << x;
                    ys << y;
                }
            }
    }
    const bool zoomed = d.zoom.has_value();
    if (zoomed) {
        d.x = rangeOf(xLog, true, d.zoom->xMin, d.zoom->xMax, xs);
        d.y = rangeOf(yLog, true, d.zoom->yMin, d.zoom->yMax, ys);
    } else {
        d.x = rangeOf(xLog, chart.ManualScaleControlX != 0, chart.ManualMinX, chart.ManualMaxX, xs);
        d.y = rangeOf(yLog, chart.ManualScaleControlY != 0, chart.ManualMinY, chart.ManualMaxY, ys);
    }

    // The axes stay on the chart (QtCharts keeps drawing an axis taken off until the event loop
    // deletes it): each direction has a linear and a logarithmic one, and shows the one it needs.
    auto setUpAxis = [&](Drawing::AxisPair &pair, AxisRange &range, bool fixedRange, bool manualTicks,
                         double major, double minor, bool grid, int &intervals) {
        QAbstractAxis *axis = nullptr;
        if (range.log) {
            // An axis over more decades than its labels have room for is labelled every few
            // decades, without minor ticks: hundreds of them would only cost time.
            const double decades = std::log10(range.max) - std::log10(range.min);
            // Beyond 20 decades the labels step by several decades. For example, 1E-10 to 1E40 is
            // 50 decades, so the step is ceil(2.5) = 3 and the base 1000, with no minor ticks and
            // ceil(50 / 3) = 17 intervals. The small subtraction keeps an exact 3.0 from rounding
            // up to 4.
            const double step = decades > MostDecades ? std::ceil(decades / MostDecades) : 1;
            pair.log->setBase(std::pow(10.0, step));
            pair.log->setMinorTickCount(step == 1 ? 8 : 0);
            pair.log->setRange(range.min, range.max);
            intervals = int(std::ceil(decades / step - 1e-9));
            axis = pair.log;
        } else {
            QValueAxis *valueAxis = pair.linear;
            valueAxis->setTickType(QValueAxis::TicksFixed);
            valueAxis->setTickCount(5);
            valueAxis->setMinorTickCount(0);
            valueAxis->setRange(range.min, range.max);
            // Only an automatic range is rounded to nice numbers; a zoom or manual range keeps its
            // ends. The rounded range is written back into range, so the curves use the same ends
            // as the axis.
            if (!fixedRange) {
                valueAxis->applyNiceNumbers();
                // Rounding out to nice numbers can leave the doubles near their ends.
                const AxisRange nice{false, valueAxis->min(), valueAxis->max()};
                if (nice.drawable() && std::isfinite(nice.max - nice.min))
                    range = nice;
                else
                    valueAxis->setRange(range.min, range.max);
            }
            // applyNiceNumbers can change the tick count, so the count is read back here.
            intervals = valueAxis->tickCount() - 1;
            // A spacing of 0, or one that would crowd the axis, is not handed to the axis.
            if (manualTicks && std::isfinite(major) && major > 0 &&
                (range.max - range.min) / major <= MostTicks) {
                valueAxis->setTickType(QValueAxis::TicksDynamic);
                valueAxis->setTickAnchor(range.min);
                valueAxis->setTickInterval(major);
                intervals = int(std::floor((range.max - range.min) / major + 1e-9));
                if (std::isfinite(minor) && minor > 0 && minor < major)
                    valueAxis->setMinorTickCount(std::clamp(int(std::lround(major / minor)) - 1, 0, 50));
            }
            axis = valueAxis;
        }
        (range.log ? static_cast<QAbstractAxis *>(pair.linear) : pair.log)->setVisible(false);
        axis->setVisible(true);
        axis->setLabelsFont(labelFont);
        axis->setLabelsBrush(text);
        axis->setLinePen(QPen(fore, 1));
        QPen gridPen(fore, 1, Qt::DotLine);
        gridPen.setCosmetic(true);
        axis->setGridLinePen(gridPen);
        axis->setMinorGridLinePen(gridPen);
        // GridLineControl 0 gives grid lines on both axes, 2 only on X and 1 only on Y; other
        // values give none. Minor grid lines are never shown.
        axis->setGridLineVisible(grid);
        axis->setMinorGridLineVisible(false);
    };
    const int g = chart.GridLineControl;
    // Manual ticks are ignored while zoomed. The line value is passed as the major spacing and the
    // tick value as the minor spacing.
    setUpAxis(d.xAxes, d.x, zoomed || chart.ManualScaleControlX != 0, !zoomed && chart.ManualXAxisTicknLine,
              chart.ManualXAxisLine, chart.ManualXAxisTick, g == 0 || g == 2, d.xIntervals);
    setUpAxis(d.yAxes, d.y, zoomed || chart.ManualScaleControlY != 0, !zoomed && chart.ManualYAxisTicknLine,
              chart.ManualYAxisLine, chart.ManualYAxisTick, g == 0 || g == 1, d.yIntervals);

    // The markers of each subset, and its legend entry: a piece of its line with its marker.
    d.markerSize = markerPixels(chart.PointSize);
    d.curves->markers.clear();
    // One marker picture per subset, rebuilt at every redraw, including point types that draw
    // nothing.
    for (int s = 0; s < chart.Subsets(); ++s)
        d.curves->markers << markerImage(chart.SubsetPointTypes(s), color(chart.SubsetColors(s)),
                                         d.markerSize);
    if (chart.LegendShown) {
        const QFontMetricsF metrics(labelFont);
        // The sample is at least as tall as a marker and as 0.8 of the label font's line height.
        // Each entry's width is the 24-pixel sample, a 4-pixel gap and the label.
        const int sampleHeight = int(std::ceil(std::max<double>(d.markerSize, metrics.height() * 0.8)));
        for (int s = 0; s < chart.Subsets(); ++s) {
            const QColor subsetColor = color(chart.SubsetColors(s));
            const bool marked = chart.PlottingMethod == 8;
            auto *sampleItem = new LegendSample(linePen(chart.SubsetLineTypes(s), subsetColor),
                                                marked ? chart.SubsetPointTypes(s) : int(ChartModel::NoPointType),
                                                subsetColor, d.markerSize, sampleHeight, c);
            sampleItem->setZValue(10);
            QGraphicsSimpleTextItem *label = makeText(chart.SubsetLabels(s), labelFont, text);
            d.legend.append({s, sampleItem, label, 0, 0, LegendSample::Width + 4 + label->boundingRect().width()});
        }
    }

    for (int slot = 0; slot < ChartModel::AnnotationSlotCount; ++slot) {
        const ChartAnnotation &a = chart.GraphAnnotation(slot);
        // An annotation is kept only when it is to be drawn and its position can be shown on the
        // new axes.
        if (!a.isDrawn() || !d.x.accepts(a.x) || !d.y.accepts(a.y))
            continue;
        d.annotations.append({slot, makeText(a.text, labelFont, color(a.color)), a.x, a.y});
    }

    // From here on, changes to the model stay off the screen until the next redraw.
    d.shown = chart;
    d.drawn = true;
    d.layOut();
    // Activating the layout makes QtCharts compute the new plot area now, so place positions the
    // items against it rather than against the old one.
    c->layout()->activate();
    d.place();
    d.view->viewport()->update();
}

void Pesgoa::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    // Items are repositioned only after a first draw, because before it there are none.
    if (drawing->drawn)
        drawing->place();
}

bool Pesgoa::PEsavetofile(const QString &path, QString *error) const {
    // A save error is returned as text with false; nothing is thrown to the caller.
    try {
        ChartFile::save(chart, path);
        return true;
    } catch (const std::exception &e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return false;
    }
}

bool Pesgoa::PEloadfromfile(const QString &path, QString *error, bool *named, QStringList *unread) {
    // named is set only for ChartFile's VersionError and LineError. If open throws, chart is never
    // assigned and the model keeps what it had.
    if (named)
        *named = false;
    try {
        QStringList passedOver;
        chart = ChartFile::open(path, &passedOver);
        if (unread)
            *unread = passedOver;
    } catch (const ChartFile::VersionError &e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        if (named)
            *named = true;
        return false;
    } catch (const ChartFile::LineError &e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        if (named)
            *named = true;
        return false;
    } catch (const std::exception &e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return false;
    }
    // A newly loaded chart is shown unzoomed.
    drawing->zoom.reset();
    redraw();
    return true;
}

QRect Pesgoa::graphRect() const {
    // The plot area in this widget's coordinates; an empty rectangle before the first redraw.
    if (!drawing->drawn)
        return QRect();
    const QRectF area = drawing->chart->plotArea();
    const QPointF topLeft = drawing->toWidget(area.topLeft(), this);
    const QPointF bottomRight = drawing->toWidget(area.bottomRight(), this);
    return QRectF(topLeft, bottomRight).toRect();
}

QPointF Pesgoa::pixelToGraph(const QPointF &pixel) const {
    // The inverse of graphToPixel: the horizontal fraction counts from the left and the vertical
    // one from the bottom. Before a draw, or with an empty plot area, the pixel comes back
    // unchanged.
    const QRectF area = drawing->chart->plotArea();
    if (!drawing->drawn || area.width() <= 0 || area.height() <= 0)
        return pixel;
    const QPointF at = drawing->fromWidget(pixel, this);
    return {drawing->x.value((at.x() - area.left()) / area.width()),
            drawing->y.value((area.bottom() - at.y()) / area.height())};
}

QPointF Pesgoa::graphToPixel(const QPointF &value) const {
    const QRectF area = drawing->chart->plotArea();
    if (!drawing->drawn || area.width() <= 0 || area.height() <= 0)
        return value;
    return drawing->toWidget(drawing->toChart(value), this);
}

// --- Hot spots ------------------------------------------------------------------------------

Pesgoa::HotSpot Pesgoa::hotSpotAt(const QPoint &pixel) const {
    // Points are looked for only inside the plot area, within half a marker plus 3 pixels; for
    // 8-pixel markers that is 7. Squared distances are compared, and on a tie the later point
    // wins. Without a point, the legend, then visible annotations, then titles are tried in that
    // order.
    HotSpot spot;
    const Drawing &d = *drawing;
    if (!d.drawn)
        return spot;
    const QPointF at = d.fromWidget(pixel, this);
    const QRectF area = d.chart->plotArea();
    const ChartModel &shown = d.shown;
    if (area.contains(at)) {
        const double reach = d.markerSize / 2.0 + PointReach;
        double best = reach * reach;
        for (int s = 0; s < shown.Subsets(); ++s)
            for (int p = 0; p < shown.Points(); ++p) {
                const double x = shown.XDataII(s, p), y = shown.YDataII(s, p);
                if (!d.x.accepts(x) || !d.y.accepts(y))
                    continue;
                const QPointF offset = d.toChart({x, y}) - at;
                const double distance = QPointF::dotProduct(offset, offset);
                if (distance <= best) {
                    best = distance;
                    spot.kind = PointHotSpot;
                    spot.subset = s;
                    spot.point = p;
                }
            }
        if (spot.kind == PointHotSpot)
            return spot;
    }
    for (const Drawing::LegendEntry &entry : d.legend) {
        const QRectF box = entry.sample->sceneBoundingRect().united(entry.label->sceneBoundingRect());
        // Item rectangles are in scene coordinates, so the position is mapped to the scene before
        // testing.
        if (box.contains(d.chart->mapToScene(at))) {
            spot.kind = SubsetHotSpot;
            spot.subset = entry.subset;
            return spot;
        }
    }
    for (const Drawing::Placed &a : d.annotations) {
        if (a.item->isVisible() && a.item->sceneBoundingRect().contains(d.chart->mapToScene(at))) {
            spot.kind = AnnotationHotSpot;
            spot.slot = a.slot;
            return spot;
        }
    }
    for (int t = MainTitle; t <= YAxisTitle; ++t) {
        const QGraphicsSimpleTextItem *item = d.titles[t];
        if (item && item->sceneBoundingRect().contains(d.chart->mapToScene(at))) {
            spot.kind = TitleHotSpot;
            spot.title = t;
            return spot;
        }
    }
    return spot;
}

QPoint Pesgoa::lastMouse() const { return drawing->mouse; }

QRect Pesgoa::legendEntryRect(int subset) const {
    // A subset without an entry, as when the legend is hidden, gets an empty rectangle.
    for (const Drawing::LegendEntry &entry : drawing->legend)
        if (entry.subset == subset)
            return drawing->rectToWidget(
                drawing->chart
                    ->mapFromScene(entry.sample->sceneBoundingRect().united(entry.label->sceneBoundingRect()))
                    .boundingRect(),
                this);
    return QRect();
}

QRect Pesgoa::titleRect(int title) const {
    if (title < MainTitle || title > YAxisTitle || !drawing->titles[title])
        return QRect();
    const QGraphicsSimpleTextItem *item = drawing->titles[title];
    return drawing->rectToWidget(drawing->chart->mapFromScene(item->sceneBoundingRect()).boundingRect(),
                                 this);
}

QRect Pesgoa::annotationRect(int slot) const {
    // Annotations hidden outside the plot area give an empty rectangle, just as they give no hot
    // spot.
    for (const Drawing::Placed &a : drawing->annotations)
        if (a.slot == slot && a.item->isVisible())
            return drawing->rectToWidget(
                drawing->chart->mapFromScene(a.item->sceneBoundingRect()).boundingRect(), this);
    return QRect();
}

// --- Cursor and zoom ----------------------------------------------------------------------------

void Pesgoa::setCursorStyle(int style) {
    // A change of style always repaints. A change of subset or point emits cursorMoved, but only
    // when the value actually changes.
    cursorStyleValue = style;
    drawing->curves->update();
}

void Pesgoa::setCursorSubset(int subset) {
    if (subset == cursorSubsetValue)
        return;
    cursorSubsetValue = subset;
    drawing->curves->update();
    emit cursorMoved();
}

void Pesgoa::setCursorPoint(int point) {
    if (point == cursorPointValue)
        return;
    cursorPointValue = point;
    drawing->curves->update();
    emit cursorMoved();
}

bool Pesgoa::zoomed() const { return drawing->zoom.has_value(); }

void Pesgoa::reportedRange(double &xMin, double &xMax, double &yMin, double &yMax) const {
    // When a manual switch is on, its values are reported even where rangeOf did not use them.
    // Otherwise the drawn range is reported, which is the zoom while zoomed, and 0 before the
    // first draw.
    const bool drawn = drawing->drawn;
    xMin = chart.ManualScaleControlX != 0 ? chart.ManualMinX : drawn ? drawing->x.min : 0;
    xMax = chart.ManualScaleControlX != 0 ? chart.ManualMaxX : drawn ? drawing->x.max : 0;
    yMin = chart.ManualScaleControlY != 0 ? chart.ManualMinY : drawn ? drawing->y.min : 0;
    yMax = chart.ManualScaleControlY != 0 ? chart.ManualMaxY : drawn ? drawing->y.max : 0;
}

void Pesgoa::zoomTo(double xMin, double xMax, double yMin, double yMax) {
    // The ends are sorted, so a drag in any direction gives an ordered zoom.
    drawing->zoom =
        ZoomRange{std::min(xMin, xMax), std::max(xMin, xMax), std::min(yMin, yMax), std::max(yMin, yMax)};
    redraw();
}

void Pesgoa::undoZoom() {
    drawing->zoom.reset();
    redraw();
}

void Pesgoa::PEactions(long code) {
    // 0 and 3 redraw and 19 undoes the zoom. Codes 12 to 15 export at PEnarg1 by PEnarg2, rounded.
    // A side below 1, or NaN, is an invalid argument, and a side above 32767 throws ChartOverflow.
    // Codes 12 and 13 make a metafile, whose size metafile reads as hundredths of a millimetre; 14
    // and 15 make a BMP at that many pixels. Every other code is an invalid argument.
    switch (code) {
    case 0:
    case 3:
        redraw();
        return;
    case 19:
        undoZoom();
        return;
    case 12:
    case 13:
    case 14:
    case 15: {
        const double width = std::round(PEnarg1), height = std::round(PEnarg2);
        if (!(width >= 1 && height >= 1))
            throw QuorvelError(QStringLiteral("Invalid procedure call or argument"));
        if (width > 32767 || height > 32767)
            throw ChartOverflow();
        const QSize size{int(width), int(height)};
        const bool metafileWanted = code == 12 || code == 13;
        QByteArray bytes;
        QImage bitmap;
        if (metafileWanted) {
            bytes = metafile(size);
        } else {
            bitmap = image(size);
            QBuffer buffer(&bytes);
            buffer.open(QBuffer::WriteOnly);
            bitmap.save(&buffer, "BMP");
        }
        if (code == 12 || code == 14) {
            auto *data = new QMimeData;
            if (metafileWanted) {
                // A metafile on the clipboard comes with an image at 96 pixels to the inch for
                // programs that cannot read it. For example, 10000 hundredths gives lround(10000 *
                // 96 / 2540) = 378 pixels.
                data->setData(QStringLiteral("image/x-wmf"), bytes);
                data->setImageData(image(QSize(std::max(1, int(std::lround(width * 96 / 2540))),
                                               std::max(1, int(std::lround(height * 96 / 2540))))));
            } else {
                data->setImageData(bitmap);
            }
            QGuiApplication::clipboard()->setMimeData(data);
            return;
        }
        // Codes 13 and 15 write the whole file named in PEstrarg1.
        OutputFiles::writeWhole(PEstrarg1, bytes);
        return;
    }
    default:
        throw QuorvelError(QStringLiteral("Invalid procedure call or argument"));
    }
}

namespace {

// A control of its own that draws the chart at a size, never shown on the screen.
std::unique_ptr<Pesgoa> drawnAt(const ChartModel &model, const QSize &pixels) {
    // The copy has its own model and zoom, so exports show the chart unzoomed whatever the screen
    // shows. WA_DontShowOnScreen lets show() lay the widget out without a window appearing. The
    // layout is activated so the view has its size before the redraw.
    auto copy = std::make_unique<Pesgoa>();
    copy->setAttribute(Qt::WA_DontShowOnScreen);
    copy->model() = model;
    copy->resize(pixels);
    copy->show();
    if (copy->layout())
        copy->layout()->activate();
    copy->redraw();
    return copy;
}

} // namespace

// The picture is made at the requested pixel size, independent of the on-screen widget.
QImage Pesgoa::image(const QSize &pixels) const { return drawnAt(chart, pixels)->grab().toImage(); }

QByteArray Pesgoa::metafile(const QSize &hundredths, QString *undrawable) const {
    // Drawn at the screen's 96 pixels to the inch, recorded in hundredths of a millimetre.
    const QSize pixels(std::max(1, int(std::lround(hundredths.width() * 96 / 2540.0))),
                       std::max(1, int(std::lround(hundredths.height() * 96 / 2540.0))));
    const std::unique_ptr<Pesgoa> copy = drawnAt(chart, pixels);
    WmfDevice device(pixels, hundredths);
    QPainter painter(&device);
    copy->render(&painter);
    painter.end();
    if (undrawable)
        *undrawable = device.undrawable();
    return device.bytes();
}

QPicture Pesgoa::picture(const QSize &pixels) const {
    const std::unique_ptr<Pesgoa> copy = drawnAt(chart, pixels);
    QPicture result;
    QPainter painter(&result);
    copy->render(&painter);
    painter.end();
    return result;
}

// --- Events ---------------------------------------------------------------------------------

bool Pesgoa::eventFilter(QObject *watched, QEvent *event) {
    // Only the viewport's events are handled. Tooltips show this control's own toolTip, or hide
    // when it is empty, and are always consumed. Events mouseEvent does not handle go on to the
    // default filter.
    if (watched != drawing->view->viewport())
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        if (toolTip().isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), toolTip(), this);
        return true;
    }
    return mouseEvent(event) || QWidget::eventFilter(watched, event);
}

bool Pesgoa::mouseEvent(QEvent *event) {
    Drawing &d = *drawing;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Positions are mapped from the viewport into this widget, the space graphRect and
        // hotSpotAt use.
        d.mouse = d.view->viewport()->mapTo(this, mouse->position().toPoint());
        setFocus(Qt::MouseFocusReason);
        // A drag whose release never came (a message box took it) ends with the next press.
        d.dragging = false;
        d.rubberBand->hide();
        const int button = buttonCode(mouse->button());
        // mousePressed is emitted for every button, but only the left button goes on to hot spots
        // and zooming.
        emit mousePressed(button);
        if (button != 1)
            return true;
        const HotSpot spot = hotSpotAt(d.mouse);
        switch (spot.kind) {
        case PointHotSpot:
            emit dataPointClicked(spot.subset, spot.point);
            break;
        case SubsetHotSpot:
            emit subsetClicked(spot.subset);
            break;
        case AnnotationHotSpot:
            emit annotationClicked(spot.slot);
            break;
        case TitleHotSpot:
            emit titleClicked(spot.title);
            break;
        default:
            break;
        }
        // A zoom drag starts only when zoomPermissionValue is 3, inside the plot area, and not on
        // an annotation. A click on a point still emits its signal and may also start a drag.
        if (zoomPermissionValue == 3 && spot.kind != AnnotationHotSpot && graphRect().contains(d.mouse)) {
            d.dragging = true;
            d.dragStart = d.mouse;
        }
        return true;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        d.mouse = d.view->viewport()->mapTo(this, mouse->position().toPoint());
        // A drag whose left button is no longer held, its release lost, ends at the next move.
        if (d.dragging && !(mouse->buttons() & Qt::LeftButton)) {
            d.dragging = false;
            d.rubberBand->hide();
        }
        if (d.dragging) {
            const QRect box = QRect(d.dragStart, d.mouse).normalized();
            // The rectangle appears only once the drag is 4 pixels wide or tall. It is set in
            // chart coordinates because the rectangle item is a child of the chart.
            if (box.width() >= SmallestZoomDrag || box.height() >= SmallestZoomDrag) {
                d.rubberBand->setRect(
                    QRectF(d.fromWidget(box.topLeft(), this), d.fromWidget(box.bottomRight(), this))
                        .normalized());
                d.rubberBand->show();
            }
        }
        emit mouseMoved();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        d.mouse = d.view->viewport()->mapTo(this, mouse->position().toPoint());
        if (d.dragging && mouse->button() == Qt::LeftButton) {
            d.dragging = false;
            d.rubberBand->hide();
            // The drag is cut to the plot area and zooms only when both sides are at least 4
            // pixels. The top-left corner gives the smaller X but the larger Y; zoomTo sorts them.
            const QRect box = QRect(d.dragStart, d.mouse).normalized().intersected(graphRect());
            if (box.width() >= SmallestZoomDrag && box.height() >= SmallestZoomDrag) {
                const QPointF a = pixelToGraph(box.topLeft()), b = pixelToGraph(box.bottomRight());
                zoomTo(a.x(), b.x(), a.y(), b.y());
            }
        }
        emit mouseReleased(buttonCode(mouse->button()));
        return true;
    }
    case QEvent::MouseButtonDblClick: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        d.mouse = d.view->viewport()->mapTo(this, mouse->position().toPoint());
        if (mouse->button() == Qt::LeftButton)
            emit doubleClicked();
        return true;
    }
    default:
        return false;
    }
}

void Pesgoa::keyPressEvent(QKeyEvent *event) {
    // keyDown is emitted for every key before the cursor keys are handled.
    emit keyDown(KeyCodes::virtualKey(event), shiftState(event->modifiers()));
    if (cursorStyleValue == 2 || cursorStyleValue == 3) {
        switch (event->key()) {
        // With a cursor shown, Left and Right step through the points and Up and Down through the
        // subsets, stopping at the ends. These keys return without ignore, so they stay with the
        // chart.
        case Qt::Key_Left:
            if (cursorPointValue > 0)
                setCursorPoint(cursorPointValue - 1);
            return;
        case Qt::Key_Right:
            if (cursorPointValue < chart.Points() - 1)
                setCursorPoint(cursorPointValue + 1);
            return;
        case Qt::Key_Up:
            if (cursorSubsetValue < chart.Subsets() - 1)
                setCursorSubset(cursorSubsetValue + 1);
            return;
        case Qt::Key_Down:
            if (cursorSubsetValue > 0)
                setCursorSubset(cursorSubsetValue - 1);
            return;
        default:
            break;
        }
    }
    // The window behind the chart hears the key too.
    event->ignore();
}

void Pesgoa::keyReleaseEvent(QKeyEvent *event) {
    emit keyUp(KeyCodes::virtualKey(event), shiftState(event->modifiers()));
    event->ignore();
}

void Pesgoa::focusInEvent(QFocusEvent *event) {
    // Focus taken for a while by a popup, the menu bar or another window emits neither gotFocus
    // nor lostFocus.
    QWidget::focusInEvent(event);
    if (!passingFocus(event->reason()))
        emit gotFocus();
}

void Pesgoa::focusOutEvent(QFocusEvent *event) {
    QWidget::focusOutEvent(event);
    if (!passingFocus(event->reason()))
        emit lostFocus();
}
