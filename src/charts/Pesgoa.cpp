#include "charts/Pesgoa.h"

#include "charts/ChartFile.h"

#include <QGraphicsLayout>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QLogValueAxis>
#include <QtCharts/QValueAxis>
#include <cmath>
#include <limits>

namespace {

// One axis as drawn: its kind and the range the drawing maps onto the plot area.
struct AxisRange {
    bool log = false;
    double min = 0;
    double max = 1;

    // 0 at min, 1 at max.
    double fraction(double value) const {
        if (log)
            return (std::log10(value) - std::log10(min)) / (std::log10(max) - std::log10(min));
        return (value - min) / (max - min);
    }
    double value(double fraction) const {
        if (log)
            return std::pow(10.0, std::log10(min) + fraction * (std::log10(max) - std::log10(min)));
        return min + fraction * (max - min);
    }
    bool accepts(double v) const { return !ChartModel::isMissing(v) && std::isfinite(v) && (!log || v > 0); }
};

double baseFontSize(int fontSize) {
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
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// The marker of a point type code: 0 plus, 1 cross, 2 and 3 circle, 4 and 5 square, 6 and 7
// diamond, 8 and 9 triangle up, 10 and 11 triangle down; the odd codes from 3 on are filled.
// Codes without a shape of their own (72 among them) draw the plus.
QImage markerImage(int pointType, const QColor &color, int size) {
    const int scale = 4; // drawn larger and scaled down by the chart, for smooth edges
    const int side = size * scale;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double stroke = std::max(1.0, size / 6.0) * scale;
    const double m = stroke / 2 + scale;
    const QRectF box(m, m, side - 2 * m, side - 2 * m);
    painter.setPen(QPen(color, stroke));
    const int code = (pointType >= 0 && pointType <= 11) ? pointType : 0;
    const bool filled = code >= 3 && code % 2 == 1;
    painter.setBrush(filled ? QBrush(color) : QBrush(Qt::NoBrush));
    const QPointF c = box.center();
    QPainterPath path;
    switch (code) {
    case 0:
        painter.drawLine(QPointF(box.left(), c.y()), QPointF(box.right(), c.y()));
        painter.drawLine(QPointF(c.x(), box.top()), QPointF(c.x(), box.bottom()));
        return image;
    case 1:
        painter.drawLine(box.topLeft(), box.bottomRight());
        painter.drawLine(box.bottomLeft(), box.topRight());
        return image;
    case 2:
    case 3:
        painter.drawEllipse(box);
        return image;
    case 4:
    case 5:
        painter.drawRect(box);
        return image;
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
    default:
        path.moveTo(c.x(), box.bottom());
        path.lineTo(box.right(), box.top());
        path.lineTo(box.left(), box.top());
        break;
    }
    path.closeSubpath();
    painter.drawPath(path);
    return image;
}

// The range of one axis: the manual range while its switch is on and it fits the scale, else
// the drawn values with a margin (a linear axis is then rounded to nice numbers by the axis).
AxisRange rangeOf(bool log, bool manual, double manualMin, double manualMax, const QList<double> &values) {
    AxisRange range;
    range.log = log;
    if (manual && std::isfinite(manualMin) && std::isfinite(manualMax) && manualMin < manualMax &&
        (!log || manualMin > 0)) {
        range.min = manualMin;
        range.max = manualMax;
        return range;
    }
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    for (double v : values) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    if (log) {
        if (!(lo <= hi)) {
            range.min = 1;
            range.max = 10;
            return range;
        }
        range.min = std::pow(10.0, std::floor(std::log10(lo)));
        range.max = std::pow(10.0, std::ceil(std::log10(hi)));
        if (range.max <= range.min)
            range.max = range.min * 10;
        return range;
    }
    if (!(lo <= hi)) {
        lo = 0;
        hi = 1;
    } else if (lo == hi) {
        const double margin = lo == 0 ? 1 : std::fabs(lo) * 0.1;
        lo -= margin;
        hi += margin;
    }
    range.min = lo;
    range.max = hi;
    return range;
}

} // namespace

struct Pesgoa::Drawing {
    QChartView *view = nullptr;
    QChart *chart = nullptr;
    AxisRange x, y;
    bool drawn = false;
    struct Placed {
        QGraphicsSimpleTextItem *item;
        double x, y;
    };
    QList<Placed> annotations;

    QPointF toChart(const QPointF &value) const {
        const QRectF area = chart->plotArea();
        return {area.left() + x.fraction(value.x()) * area.width(),
                area.bottom() - y.fraction(value.y()) * area.height()};
    }
    void placeAnnotations() {
        for (const Placed &a : annotations) {
            const QPointF at = toChart({a.x, a.y});
            const QRectF box = a.item->boundingRect();
            a.item->setPos(at.x() - box.width() / 2, at.y() - box.height() / 2);
        }
    }
    // Chart coordinates to the widget's, and back.
    QPointF toWidget(const QPointF &inChart, const QWidget *widget) const {
        const QPointF inViewport = view->viewportTransform().map(chart->mapToScene(inChart));
        return inViewport + QPointF(view->viewport()->mapTo(widget, QPoint(0, 0)));
    }
    QPointF fromWidget(const QPointF &pixel, const QWidget *widget) const {
        const QPointF inViewport = pixel - QPointF(view->viewport()->mapTo(widget, QPoint(0, 0)));
        return chart->mapFromScene(view->viewportTransform().inverted().map(inViewport));
    }
};

Pesgoa::Pesgoa(QWidget *parent) : QWidget(parent), drawing(std::make_unique<Drawing>()) {
    drawing->chart = new QChart();
    drawing->chart->setBackgroundRoundness(0);
    drawing->chart->setDropShadowEnabled(false);
    drawing->chart->setMargins(QMargins(6, 6, 6, 6));
    drawing->chart->layout()->setContentsMargins(0, 0, 0, 0);
    drawing->view = new QChartView(drawing->chart, this);
    drawing->view->setFrameShape(QFrame::NoFrame);
    drawing->view->setRenderHint(QPainter::Antialiasing);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(drawing->view);
    connect(drawing->chart, &QChart::plotAreaChanged, this, [this] { drawing->placeAnnotations(); });
}

Pesgoa::~Pesgoa() = default;

QColor Pesgoa::color(long value) {
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

void Pesgoa::redraw() {
    QChart *c = drawing->chart;
    for (const Drawing::Placed &a : drawing->annotations)
        delete a.item;
    drawing->annotations.clear();
    c->removeAllSeries();
    for (QAbstractAxis *axis : c->axes()) {
        c->removeAxis(axis);
        delete axis;
    }

    const QColor text = color(chart.TextColor);
    const QColor fore = color(chart.GraphForeColor);
    c->setBackgroundBrush(color(chart.DeskColor));
    c->setBackgroundPen(Qt::NoPen);
    c->setPlotAreaBackgroundBrush(color(chart.GraphBackColor));
    c->setPlotAreaBackgroundVisible(true);
    drawing->view->setBackgroundBrush(color(chart.DeskColor));

    const double base = baseFontSize(chart.FONTSIZE);
    const QFont labelFont = fontOf(chart.LabelFont, chart.LabelBold, chart.LabelItalic, base);
    auto span = [](const QString &t, const QFont &f) {
        return QStringLiteral("<span style=\"font-family:'%1'; font-size:%2pt; font-weight:%3; "
                              "font-style:%4\">%5</span>")
            .arg(f.family())
            .arg(f.pointSizeF())
            .arg(f.bold() ? 700 : 400)
            .arg(f.italic() ? QStringLiteral("italic") : QStringLiteral("normal"))
            .arg(t.toHtmlEscaped());
    };
    QString title = span(chart.MainTitle,
                         fontOf(chart.MainTitleFont, chart.MainTitleBold, chart.MainTitleItalic, base + 4));
    if (!chart.SubTitle.trimmed().isEmpty())
        title += QStringLiteral("<br>") + span(chart.SubTitle, fontOf(chart.SubTitleFont, chart.SubTitleBold,
                                                                      chart.SubTitleItalic, base + 2));
    c->setTitle(chart.MainTitle.trimmed().isEmpty() && chart.SubTitle.trimmed().isEmpty() ? QString()
                                                                                          : title);
    c->setTitleBrush(text);

    // Which points can be drawn decides the automatic ranges.
    const bool xLog = chart.XAxisScaleControl == 2;
    const bool yLog = chart.YAxisScaleControl == 2;
    AxisRange xProbe{xLog}, yProbe{yLog};
    QList<double> xs, ys;
    for (int s = 0; s < chart.Subsets(); ++s)
        for (int p = 0; p < chart.Points(); ++p) {
            const double x = chart.XDataII(s, p), y = chart.YDataII(s, p);
            if (xProbe.accepts(x) && yProbe.accepts(y)) {
                xs << x;
                ys << y;
            }
        }
    drawing->x = rangeOf(xLog, chart.ManualScaleControlX != 0, chart.ManualMinX, chart.ManualMaxX, xs);
    drawing->y = rangeOf(yLog, chart.ManualScaleControlY != 0, chart.ManualMinY, chart.ManualMaxY, ys);

    auto makeAxis = [&](AxisRange &range, bool manualRange, bool manualTicks, double major, double minor,
                        const QString &axisTitle, bool grid) -> QAbstractAxis * {
        QAbstractAxis *axis = nullptr;
        if (range.log) {
            auto *logAxis = new QLogValueAxis();
            logAxis->setBase(10);
            logAxis->setLabelFormat(QStringLiteral("%g"));
            logAxis->setMinorTickCount(8);
            logAxis->setRange(range.min, range.max);
            axis = logAxis;
        } else {
            auto *valueAxis = new QValueAxis();
            valueAxis->setLabelFormat(QStringLiteral("%.5g"));
            valueAxis->setRange(range.min, range.max);
            if (!manualRange) {
                valueAxis->applyNiceNumbers();
                range.min = valueAxis->min();
                range.max = valueAxis->max();
            }
            // A spacing of 0, or one that would crowd the axis, is not handed to the axis.
            if (manualTicks && std::isfinite(major) && major > 0 && (range.max - range.min) / major <= 200) {
                valueAxis->setTickType(QValueAxis::TicksDynamic);
                valueAxis->setTickAnchor(range.min);
                valueAxis->setTickInterval(major);
                if (std::isfinite(minor) && minor > 0 && minor < major)
                    valueAxis->setMinorTickCount(std::clamp(int(std::lround(major / minor)) - 1, 0, 50));
            }
            axis = valueAxis;
        }
        axis->setTitleText(axisTitle);
        axis->setTitleFont(labelFont);
        axis->setTitleBrush(text);
        axis->setLabelsFont(labelFont);
        axis->setLabelsBrush(text);
        axis->setLinePen(QPen(fore, 1));
        QPen gridPen(fore, 1, Qt::DotLine);
        gridPen.setCosmetic(true);
        axis->setGridLinePen(gridPen);
        axis->setMinorGridLinePen(gridPen);
        axis->setGridLineVisible(grid);
        axis->setMinorGridLineVisible(false);
        return axis;
    };
    const int g = chart.GridLineControl;
    QAbstractAxis *xAxis =
        makeAxis(drawing->x, chart.ManualScaleControlX != 0, chart.ManualXAxisTicknLine,
                 chart.ManualXAxisLine, chart.ManualXAxisTick, chart.XAxisLabel, g == 0 || g == 2);
    QAbstractAxis *yAxis =
        makeAxis(drawing->y, chart.ManualScaleControlY != 0, chart.ManualYAxisTicknLine,
                 chart.ManualYAxisLine, chart.ManualYAxisTick, chart.YAxisLabel, g == 0 || g == 1);
    c->addAxis(xAxis, Qt::AlignBottom);
    c->addAxis(yAxis, Qt::AlignLeft);

    // Each subset: one series per run of drawable points, so a missing point breaks the line.
    const int markerSize = markerPixels(chart.PointSize);
    for (int s = 0; s < chart.Subsets(); ++s) {
        const QColor subsetColor = color(chart.SubsetColors(s));
        const QPen pen = linePen(chart.SubsetLineTypes(s), subsetColor);
        const bool markers =
            chart.PlottingMethod == 8 && chart.SubsetPointTypes(s) != ChartModel::NoPointType;
        QList<QList<QPointF>> runs(1);
        for (int p = 0; p < chart.Points(); ++p) {
            const double x = chart.XDataII(s, p), y = chart.YDataII(s, p);
            if (drawing->x.accepts(x) && drawing->y.accepts(y))
                runs.last() << QPointF(x, y);
            else if (!runs.last().isEmpty())
                runs.append(QList<QPointF>());
        }
        if (runs.size() > 1 && runs.last().isEmpty())
            runs.removeLast();
        for (qsizetype r = 0; r < runs.size(); ++r) {
            auto *series = new QLineSeries();
            series->setName(chart.SubsetLabels(s));
            series->setPen(pen);
            series->setColor(subsetColor);
            if (pen.style() == Qt::NoPen)
                series->setPen(QPen(Qt::NoPen));
            if (markers) {
                series->setMarkerSize(markerSize);
                series->setLightMarker(markerImage(chart.SubsetPointTypes(s), subsetColor, markerSize));
            }
            series->replace(runs[r]);
            c->addSeries(series);
            series->attachAxis(xAxis);
            series->attachAxis(yAxis);
            // One legend entry per subset, in its colour also when it has no line.
            for (QLegendMarker *marker : c->legend()->markers(series)) {
                marker->setVisible(r == 0);
                marker->setBrush(subsetColor);
            }
        }
    }

    QLegend *legend = c->legend();
    legend->setVisible(chart.LegendShown && chart.Subsets() > 0);
    legend->setAlignment(Qt::AlignBottom);
    legend->setFont(labelFont);
    legend->setLabelColor(text);

    for (int slot = 0; slot < ChartModel::AnnotationSlotCount; ++slot) {
        const ChartAnnotation &a = chart.GraphAnnotation(slot);
        if (!a.isDrawn() || !drawing->x.accepts(a.x) || !drawing->y.accepts(a.y))
            continue;
        auto *item = new QGraphicsSimpleTextItem(a.text, c);
        item->setFont(labelFont);
        item->setBrush(color(a.color));
        item->setZValue(10);
        drawing->annotations.append(Drawing::Placed{item, a.x, a.y});
    }

    drawing->drawn = true;
    c->layout()->activate();
    drawing->placeAnnotations();
    drawing->view->viewport()->update();
}

void Pesgoa::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    drawing->placeAnnotations();
}

bool Pesgoa::PEsavetofile(const QString &path, QString *error) const {
    try {
        ChartFile::save(chart, path);
        return true;
    } catch (const std::exception &e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return false;
    }
}

bool Pesgoa::PEloadfromfile(const QString &path, QString *error) {
    try {
        chart = ChartFile::open(path);
    } catch (const std::exception &e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return false;
    }
    redraw();
    return true;
}

QRect Pesgoa::graphRect() const {
    if (!drawing->drawn)
        return QRect();
    const QRectF area = drawing->chart->plotArea();
    const QPointF topLeft = drawing->toWidget(area.topLeft(), this);
    const QPointF bottomRight = drawing->toWidget(area.bottomRight(), this);
    return QRectF(topLeft, bottomRight).toRect();
}

QPointF Pesgoa::pixelToGraph(const QPointF &pixel) const {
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
