// The chart as the user sees it: a picture of three curves with a gap, the legend, the titles and
// an annotation (kept as chart_window.png beside the test program, to be looked at); the picture
// for a printed page; the export arguments; the ticks of flat data.

#include "PlotWindowFixture.h"

#include <QFile>
#include <QImage>
#include <QMdiSubWindow>

namespace {

constexpr long Red = 0x0000FF; // colour values hold red in the lowest byte
constexpr long Green = 0x00A000;
constexpr long Blue = 0xFF0000;
constexpr long Magenta = 0xFF00FF;

class PlotWindowPictureTest : public PlotWindowFixture {
protected:
    // Pixels of the rectangle drawn in the colour on the white plot: the colour itself, or the
    // colour blended with white at least half way by the smoothing of thin lines and letters.
    static int pixelsOf(const QImage &image, const QRect &rect, long value) {
        const QColor want = Pesgoa::color(value);
        const int wanted[3] = {want.red(), want.green(), want.blue()};
        int strongest = 0;
        for (int c = 1; c < 3; ++c)
            if (255 - wanted[c] > 255 - wanted[strongest])
                strongest = c;
        int count = 0;
        const QRect inside = rect.intersected(image.rect());
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                const int got[3] = {pixel.red(), pixel.green(), pixel.blue()};
                const double share = (255.0 - got[strongest]) / std::max(1, 255 - wanted[strongest]);
                bool near = share >= 0.5;
                for (int c = 0; c < 3 && near; ++c)
                    near = std::abs(got[c] - (255 * (1 - share) + wanted[c] * share)) <= 40;
                count += near ? 1 : 0;
            }
        return count;
    }
    static QRect around(QPoint at, int radius = 2) {
        return QRect(at - QPoint(radius, radius), at + QPoint(radius, radius));
    }
};

TEST_F(PlotWindowPictureTest, ThreeCurvesWithLegendTitlesAndAnnotation) {
    PLOT *window = threeCurveChart();
    window->subWindow()->resize(820, 620);
    ChartModel &chart = window->Pesgoa1->model();
    for (auto [s, colour] : {std::pair{0, Red}, {1, Green}, {2, Blue}})
        chart.setSubsetColors(s, colour);
    chart.SubTitle = QStringLiteral("at 1 atm");
    editor()->open(QStringLiteral("New Annotation"), QStringLiteral("gap at 500 K"));
    editor()->ChartFext();
    chart.GraphAnnotation(0).color = Magenta;
    chart.GraphAnnotation(0).x = 550;
    chart.GraphAnnotation(0).y = 13;
    window->item("PointsHide")->trigger();
    settle();

    Pesgoa *control = window->Pesgoa1;
    const QImage image = control->grab().toImage();
    image.save(QCoreApplication::applicationDirPath() + QStringLiteral("/chart_window.png"));
    EXPECT_EQ(image.size(), QSize(800, 573));

    // Each curve in its colour along its line; none across the missing point of the second.
    EXPECT_GT(pixelsOf(image, around(control->graphToPixel({350, 29.5}).toPoint()), Red), 0);
    EXPECT_GT(pixelsOf(image, around(control->graphToPixel({350, 21}).toPoint()), Green), 0);
    EXPECT_GT(pixelsOf(image, around(control->graphToPixel({650, 18}).toPoint()), Blue), 0);
    EXPECT_GT(pixelsOf(image, around(control->graphToPixel({650, 27}).toPoint()), Green), 0);
    EXPECT_EQ(pixelsOf(image, around(control->graphToPixel({500, 24}).toPoint(), 4), Green), 0);
    // The missing point is no value: the axis ends where the curves do.
    EXPECT_NEAR(control->pixelToGraph(control->graphRect().bottomLeft()).y(), 10, 0.5);
    // The legend shows each subset in its colour, in order, below the plot.
    const QList<long> colours = {Red, Green, Blue};
    for (int s = 0; s < 3; ++s) {
        const QRect entry = control->legendEntryRect(s);
        EXPECT_GT(entry.top(), control->graphRect().bottom()) << s;
        EXPECT_GT(pixelsOf(image, entry, colours[s]), 10) << s;
    }
    EXPECT_LT(control->legendEntryRect(0).left(), control->legendEntryRect(1).left());
    // Titles in the text colour above the plot, the axis titles beside it; the annotation in its
    // colour where it was placed.
    for (int title : {Pesgoa::MainTitle, Pesgoa::SubTitle})
        EXPECT_LT(control->titleRect(title).bottom(), control->graphRect().top()) << title;
    EXPECT_GT(pixelsOf(image, control->titleRect(Pesgoa::MainTitle), 0), 20);
    EXPECT_GT(pixelsOf(image, control->titleRect(Pesgoa::XAxisTitle), 0), 20);
    EXPECT_LT(control->titleRect(Pesgoa::YAxisTitle).right(), control->graphRect().left());
    const QRect annotation = control->annotationRect(0);
    EXPECT_TRUE(annotation.contains(control->graphToPixel({550, 13}).toPoint()));
    EXPECT_GT(pixelsOf(image, annotation, Magenta), 20);
}

TEST_F(PlotWindowPictureTest, PrintedPictureTakesThePageSizeInHundredthsOfAMillimetre) {
    PLOT *window = threeCurveChart();
    // A portrait Letter page less its margins.
    float height = 15840 - 5800;
    float width = 8.5f * 1440 - 2800;
    window->PRINT_CHART(height, width);
    EXPECT_NEAR(height, 10040 * 1000.0 / 567, 0.01);
    EXPECT_NEAR(width, 9440 * 1000.0 / 567, 0.01);
    EXPECT_EQ(window->PrintPictureSize, QSize(16649, 17707));
    EXPECT_EQ(window->PrintPicture.boundingRect().size(), QSize(629, 669));
    EXPECT_TRUE(Prompt::Script::texts().isEmpty());

    // Above 32767 hundredths of a millimetre the picture cannot be made.
    height = 20000;
    width = 1000;
    window->PRINT_CHART(height, width);
    EXPECT_EQ(Prompt::Script::texts(), QStringList({"Plot#088. Overflow"}));
    EXPECT_EQ(window->PrintPictureSize, QSize(16649, 17707));

    float h = 0, w = 0;
    window->GetChartSize_Twips(h, w);
    EXPECT_EQ(h, window->Pesgoa1->height() * 15.0f);
    EXPECT_EQ(w, window->Pesgoa1->width() * 15.0f);
    window->GetChartSize_Pix(h, w);
    EXPECT_EQ(h, window->Pesgoa1->height());
    EXPECT_EQ(w, window->Pesgoa1->width());
}

TEST_F(PlotWindowPictureTest, ExportArgumentsMakeABitmapOrReportItTooLarge) {
    PLOT *window = threeCurveChart();
    const QString path = program->file(QStringLiteral("chart.bmp"));
    window->Pesgoa1->PEstrarg1 = path;
    bool failed = true;
    float height = 150, width = 240;
    long action = 15;
    window->PoltSize(failed, height, width, action);
    EXPECT_FALSE(failed);
    EXPECT_EQ(QImage(path).size(), QSize(240, 150));

    width = 40000;
    window->PoltSize(failed, height, width, action);
    EXPECT_TRUE(failed);
    EXPECT_EQ(Prompt::Script::texts(), QStringList({"Plot is oversized."}));
}

TEST_F(PlotWindowPictureTest, FlatDataNeverCrowdsTheAxisWithTicks) {
    handIn({{1, 2, 3, 4, 5}, {5, 5, 5, 5, 5}, {1, 2, 3, 4, 5}, {0, 0, 0, 0, 0}},
           {QStringLiteral("five"), QStringLiteral("zero")});
    PLOT *window = temporaryChart();
    ChartModel &chart = window->Pesgoa1->model();
    // While the minimum is 0 the spread is not tested: -0.005 to 5.005, every 0.0025, which would be
    // two thousand ticks; the axis keeps its own spacing.
    EXPECT_EQ(chart.ManualScaleControlY, 3);
    EXPECT_DOUBLE_EQ(chart.ManualMinY, -0.005);
    EXPECT_DOUBLE_EQ(chart.ManualYAxisLine, 0.0025);
    EXPECT_GT(window->Pesgoa1->tickIntervals(false), 0);
    EXPECT_LE(window->Pesgoa1->tickIntervals(false), 10);

    // All 5: 4.99 to 5.01 with ticks every 0.005.
    handIn({{1, 2, 3, 4, 5}, {5, 5, 5, 5, 5}}, {QStringLiteral("five")});
    window->Intit(0, false);
    EXPECT_DOUBLE_EQ(chart.ManualMinY, 4.99);
    EXPECT_DOUBLE_EQ(chart.ManualYAxisLine, 0.005);
    EXPECT_EQ(window->Pesgoa1->tickIntervals(false), 4);
    // All 0: the margin is 0, so the range is empty and its spacing is not used.
    handIn({{1, 2, 3, 4, 5}, {0, 0, 0, 0, 0}}, {QStringLiteral("zero")});
    window->Intit(0, false);
    EXPECT_EQ(chart.ManualYAxisLine, 0);
    EXPECT_GT(window->Pesgoa1->tickIntervals(false), 0);
    EXPECT_LE(window->Pesgoa1->tickIntervals(false), 10);
    // A spacing that would give thousands of ticks is not used either.
    chart.ManualScaleControlY = 3;
    chart.ManualMinY = 0;
    chart.ManualMaxY = 1;
    chart.ManualYAxisTicknLine = true;
    chart.ManualYAxisLine = 1e-6;
    window->Refr();
    EXPECT_LE(window->Pesgoa1->tickIntervals(false), 200);
}

} // namespace
