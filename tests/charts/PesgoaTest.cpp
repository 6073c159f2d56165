#include "ChartFixture.h"

#include "charts/Pesgoa.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QImage>
#include <cmath>

namespace {

constexpr long Red = 0x0000FF; // colour values hold red in the lowest byte
constexpr long Blue = 0xFF0000;
constexpr long Green = 0x008000;
constexpr long Magenta = 0xFF00FF;

// One curve through (0, y0) .. (4, y4), drawn as a thick line without markers or grid, on manual
// axes X -1 to 5 and Y as given.
ChartModel lineChart(const QList<double> &ys, double yMin, double yMax, bool logY = false) {
    ChartModel chart;
    chart.setSubsets(1);
    chart.setPoints(int(ys.size()));
    for (int p = 0; p < ys.size(); ++p) {
        chart.setXDataII(0, p, p);
        chart.setYDataII(0, p, ys[p]);
    }
    chart.setSubsetLabels(0, QStringLiteral("curve"));
    chart.setSubsetColors(0, Red);
    chart.setSubsetLineTypes(0, 6);
    chart.PlottingMethod = 0;
    chart.GridLineControl = 3;
    chart.ManualScaleControlX = 3;
    chart.ManualMinX = -1;
    chart.ManualMaxX = 5;
    chart.ManualScaleControlY = 3;
    chart.ManualMinY = yMin;
    chart.ManualMaxY = yMax;
    chart.YAxisScaleControl = logY ? 2 : 0;
    chart.MainTitle = QStringLiteral("Probe");
    return chart;
}

QImage picture(Pesgoa &control) {
    QApplication::processEvents();
    return control.grab().toImage();
}

void showDrawn(Pesgoa &control) {
    control.resize(640, 480);
    control.show();
    QApplication::processEvents();
    control.redraw();
}

// Some pixel within radius of at has the colour (each channel within 60).
bool colourNear(const QImage &image, const QPointF &at, long value, int radius = 2) {
    const QColor want = Pesgoa::color(value);
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint p(int(std::lround(at.x())) + dx, int(std::lround(at.y())) + dy);
            if (!image.rect().contains(p))
                continue;
            const QColor got = image.pixelColor(p);
            if (std::abs(got.red() - want.red()) <= 60 && std::abs(got.green() - want.green()) <= 60 &&
                std::abs(got.blue() - want.blue()) <= 60)
                return true;
        }
    return false;
}

TEST(PesgoaTest, RedLineIsDrawnRedAndBrokenAtAMissingPoint) {
    Pesgoa control;
    control.model() = lineChart({5, 5, Null, 5, 5}, 0, 10);
    showDrawn(control);
    const QImage image = picture(control);

    const QRect area = control.graphRect();
    ASSERT_GT(area.width(), 200);
    ASSERT_GT(area.height(), 150);
    // Y 5 lies half way up the plot area, X 0.5 a quarter across (axis -1 to 5).
    const QPointF onLine(area.left() + area.width() * 1.5 / 6, area.top() + area.height() / 2.0);
    EXPECT_NEAR(control.graphToPixel({0.5, 5}).x(), onLine.x(), 1.5);
    EXPECT_NEAR(control.graphToPixel({0.5, 5}).y(), onLine.y(), 1.5);
    EXPECT_TRUE(colourNear(image, onLine, Red));
    EXPECT_TRUE(colourNear(image, control.graphToPixel({3.5, 5}), Red));
    // No line across the missing point, and none away from the curve.
    EXPECT_FALSE(colourNear(image, control.graphToPixel({2, 5}), Red));
    EXPECT_FALSE(colourNear(image, control.graphToPixel({0.5, 8}), Red));
    // The conversions undo each other.
    const QPointF back = control.pixelToGraph(control.graphToPixel({3.25, 7.5}));
    EXPECT_NEAR(back.x(), 3.25, 1e-9);
    EXPECT_NEAR(back.y(), 7.5, 1e-9);

    // A change shows only after the redraw.
    control.model().setSubsetColors(0, Blue);
    EXPECT_TRUE(colourNear(picture(control), onLine, Red));
    control.redraw();
    const QImage recoloured = picture(control);
    EXPECT_TRUE(colourNear(recoloured, onLine, Blue));
    EXPECT_FALSE(colourNear(recoloured, onLine, Red));
}

TEST(PesgoaTest, LogarithmicAxisPlacesDecadesEvenly) {
    Pesgoa control;
    control.model() = lineChart({10, 10, 10, 10, 10}, 1, 1000, true);
    showDrawn(control);
    const QImage image = picture(control);
    const QRect area = control.graphRect();

    // 10 is one decade of three above 1: a third of the way up, not near the bottom.
    const double x = area.left() + area.width() / 2.0;
    EXPECT_TRUE(colourNear(image, {x, area.bottom() - area.height() / 3.0}, Red));
    EXPECT_FALSE(colourNear(image, {x, area.bottom() - area.height() * 9.0 / 999.0 - 3}, Red));
    EXPECT_FALSE(colourNear(image, {x, area.top() + area.height() / 2.0}, Red));
    EXPECT_NEAR(control.pixelToGraph({x, area.bottom() - area.height() * 2.0 / 3.0}).y(), 100, 3);

    // Values not above 0 cannot stand on a logarithmic axis: they break the line like missing
    // points.
    control.model().setYDataII(0, 2, 0);
    control.redraw();
    EXPECT_FALSE(colourNear(picture(control), control.graphToPixel({2, 10}), Red));
}

// Values at the ends of the doubles: every point lands at a finite pixel, and an axis over the
// data keeps them all on the plot, the smallest positive double on a logarithmic axis too.
TEST(PesgoaTest, ValuesAtTheEndsOfTheDoublesDrawAtFinitePositions) {
    const double tiny = 4.9E-324, huge = 1.7976931348623157E308;
    const struct {
        const char *name;
        QList<double> ys;
        bool logY;
        bool manual; // a manual Y range from ys' first to its last value
        bool allOnThePlot;
    } cases[] = {
        {"log axis down to 4.9E-324", {1, tiny, 10}, true, false, true},
        {"log axis up to the largest double", {1, huge, 10}, true, false, true},
        {"log axis over all the doubles", {tiny, 1, huge}, true, false, true},
        {"flat curve at 4.9E-324", {tiny, tiny, tiny}, false, false, true},
        {"linear axis beyond the largest span", {-huge, 0, huge}, false, false, false},
        {"manual range of every double", {-huge, 0, huge}, false, true, false},
        {"manual log range from 4.9E-324", {tiny, 1, huge}, true, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ChartModel chart = lineChart(c.ys, c.ys.first(), c.ys.last(), c.logY);
        chart.ManualScaleControlX = 0;
        chart.ManualScaleControlY = c.manual ? 3 : 0;
        chart.PlottingMethod = 8;
        Pesgoa control;
        control.model() = chart;
        showDrawn(control);
        EXPECT_FALSE(picture(control).isNull());
        const QRectF plot = QRectF(control.graphRect()).adjusted(-1, -1, 1, 1);
        for (int p = 0; p < c.ys.size(); ++p) {
            const QPointF at = control.graphToPixel({double(p), c.ys[p]});
            ASSERT_TRUE(std::isfinite(at.x()) && std::isfinite(at.y())) << "point " << p;
            if (c.allOnThePlot) {
                EXPECT_TRUE(plot.contains(at)) << "point " << p << " at " << at.x() << ", " << at.y();
            }
        }
        double xMin, xMax, yMin, yMax;
        control.reportedRange(xMin, xMax, yMin, yMax);
        EXPECT_TRUE(std::isfinite(yMin) && std::isfinite(yMax) && yMin < yMax);
        // Hundreds of decades are labelled in steps of several.
        EXPECT_LE(control.tickIntervals(false), 21);
    }

    // The chart file that brought the program down: opened, drawn, its three points on the plot.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tiny.pg"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("QUORVEL-CHART 1.0\r\nSubsets 1\r\nPoints 3\r\nYAxisScaleControl 2\r\nXData(0) 1 2 3\r\n"
               "YData(0) 1 4.9E-324 10\r\nEND\r\n");
    file.close();
    Pesgoa control;
    control.resize(640, 480);
    control.show();
    QApplication::processEvents();
    QString error;
    ASSERT_TRUE(control.PEloadfromfile(path, &error)) << error.toStdString();
    EXPECT_FALSE(picture(control).isNull());
    const QRectF plot = QRectF(control.graphRect()).adjusted(-1, -1, 1, 1);
    for (const QPointF value : {QPointF(1, 1), QPointF(2, tiny), QPointF(3, 10)})
        EXPECT_TRUE(plot.contains(control.graphToPixel(value))) << value.y();
    EXPECT_LT(control.graphToPixel({3, 10}).y(), control.graphToPixel({1, 1}).y());
}

TEST(PesgoaTest, MarkersWithoutLineFollowThePlottingMethod) {
    Pesgoa control;
    ChartModel chart = lineChart({2, 8}, 0, 10);
    chart.setSubsetColors(0, Blue);
    chart.setSubsetLineTypes(0, ChartModel::NoLineType);
    chart.setSubsetPointTypes(0, 5); // filled square
    chart.PointSize = 2;
    chart.PlottingMethod = 8;
    control.model() = chart;
    showDrawn(control);
    QImage image = picture(control);
    EXPECT_TRUE(colourNear(image, control.graphToPixel({0, 2}), Blue, 1));
    EXPECT_TRUE(colourNear(image, control.graphToPixel({1, 8}), Blue, 1));
    EXPECT_FALSE(colourNear(image, control.graphToPixel({0.5, 5}), Blue));

    control.model().PlottingMethod = 0;
    control.redraw();
    image = picture(control);
    EXPECT_FALSE(colourNear(image, control.graphToPixel({0, 2}), Blue));
}

TEST(PesgoaTest, AnnotationsInUseAreDrawnInTheirColour) {
    Pesgoa control;
    ChartModel chart = lineChart({1, 1, 1, 1, 1}, 0, 10);
    chart.FONTSIZE = 0;
    chart.LabelBold = true;
    chart.GraphAnnotation(0) = {QStringLiteral("MMMM"), 1, 6, 0, Green};
    chart.GraphAnnotation(1) = {QStringLiteral("Empty"), 3, 6, 0, Magenta};        // a free slot
    chart.GraphAnnotation(101) = {QStringLiteral("WWWW"), Null, Null, 0, Magenta}; // a note, never placed
    control.model() = chart;
    showDrawn(control);
    const QImage image = picture(control);
    EXPECT_TRUE(colourNear(image, control.graphToPixel({1, 6}), Green, 12));
    EXPECT_FALSE(colourNear(image, control.graphToPixel({3, 6}), Magenta, 12));
    bool magentaAnywhere = false;
    for (int y = 0; y < image.height() && !magentaAnywhere; y += 2)
        for (int x = 0; x < image.width() && !magentaAnywhere; x += 2)
            magentaAnywhere = colourNear(image, QPointF(x, y), Magenta, 0);
    EXPECT_FALSE(magentaAnywhere);
}

} // namespace
