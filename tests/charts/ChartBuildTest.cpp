/*
 * Tests ChartBuild's Intit, SubSetAdd and SubsetDel by building a ChartModel and ChartWindowFields
 * from a hand-off table and checking the result. handOffOf takes rows in X/Y pairs, one pair per
 * curve, with one label per curve. The random draws for colours and point types come from
 * sequence(...) or from a lambda that returns a fixed value, so the expected styles can be traced
 * draw by draw. The helpers build curves whose values are known in closed form, so an expected Y
 * such as 10 s + j can be written down directly. The tests cover leading gaps, styles kept or
 * reset, flat ranges, annotation slots and deletion outcomes.
 */
#include "ChartFixture.h"
#include "charts/ChartFile.h"

#include "common/state/ErrorTrap.h"

#include <QSet>
#include <limits>

namespace {

using ChartBuild::DeleteResult;

// Runs over every point of the chart, not only the curve's own length, so the Null padding after a
// shifted or shorter curve is part of the list and is compared too.
QList<double> xsOf(const ChartModel &chart, int s) {
    QList<double> values;
    for (int p = 0; p < chart.Points(); ++p)
        values << chart.XDataII(s, p);
    return values;
}

QList<double> ysOf(const ChartModel &chart, int s) {
    QList<double> values;
    for (int p = 0; p < chart.Points(); ++p)
        values << chart.YDataII(s, p);
    return values;
}

// n curves of p points: curve s has X = 300 + 100 j and Y = 10 s + j.
ChartHandOff curves(int n, int p, const QString &prefix = QStringLiteral("C")) {
    // Each curve adds its X row and then its Y row. For example, curves(2, 3) gives {300,400,500},
    // {0,1,2}, {300,400,500}, {10,11,12} with the labels C0 and C1.
    QList<QList<double>> rows;
    QStringList labels;
    for (int s = 0; s < n; ++s) {
        QList<double> xs, ys;
        for (int j = 0; j < p; ++j) {
            xs << 300 + 100 * j;
            ys << 10 * s + j;
        }
        rows << xs << ys;
        labels << prefix + QString::number(s);
    }
    return handOffOf(rows, labels);
}

// n curves of p points, labelled Add0, Add1, ..., handed off to be added to the chart.
void addCurves(ChartHandOff &handOff, int n, int p) {
    // Only the Add* fields are set from the second table. The hand-off's own Plot* fields keep the
    // curves already charted, so SubSetAdd gets the old and the new curves apart.
    const ChartHandOff more = curves(n, p, QStringLiteral("Add"));
    handOff.AddSubsetN = n;
    handOff.AddPointN = p;
    handOff.AddXY = more.PlotXY;
    handOff.AddSubsetLabel = more.PlotSubsetLabel;
}

using IntitTest = ChartTest;

// The shift is the larger count of leading Nulls in a curve's X and Y rows. For curve b, X has one
// and Y has two, so it moves left by 2 and its last two points become Null. Curve c's gap is not
// at the start, so it stays in place.
TEST_F(IntitTest, LeadingMissingPointsShiftTheCurve) {
    ChartModel chart;
    ChartWindowFields fields;
    ChartHandOff handOff = handOffOf(
        {
            {Null, Null, Null, 4, 5, 6},
            {1, 2, 3, 4, 5, 6}, // X missing in the first three
            {Null, 2, 3, 4, 5, 6},
            {Null, Null, 3, 4, 5, 6}, // X once, Y twice: shifted by 2
            {1, 2, Null, 4, 5, 6},
            {1, 2, 3, 4, 5, 6}, // a later gap stays
        },
        {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    ChartBuild::Intit(chart, handOff, 0, false, fields, sequence({0.5}));

    ASSERT_EQ(chart.Subsets(), 3);
    ASSERT_EQ(chart.Points(), 6);
    EXPECT_EQ(xsOf(chart, 0), (QList<double>{4, 5, 6, Null, Null, Null}));
    EXPECT_EQ(ysOf(chart, 0), (QList<double>{4, 5, 6, Null, Null, Null}));
    EXPECT_EQ(xsOf(chart, 1), (QList<double>{3, 4, 5, 6, Null, Null}));
    EXPECT_EQ(ysOf(chart, 1), (QList<double>{3, 4, 5, 6, Null, Null}));
    EXPECT_EQ(xsOf(chart, 2), (QList<double>{1, 2, Null, 4, 5, 6}));
    EXPECT_EQ(chart.SubsetLabels(1), QStringLiteral("b"));
}

// A new build (third argument 0) resets the view fields set beforehand. It clears annotations,
// copies DeskColor into ShadowColor and sets ColorStyle back to true. With the true fourth
// argument, marked histogram below, the legend stays hidden.
TEST_F(IntitTest, NewChartSetsTitlesAnnotationsAndStyles) {
    ChartModel chart;
    chart.DeskColor = 0xC0C0C0;
    chart.GraphAnnotation(5).text = QStringLiteral("old");
    chart.GraphAnnotation(5).x = 1;
    chart.XAxisScaleControl = 2;
    chart.ManualScaleControlX = 3;
    chart.ManualYAxisTicknLine = true;
    ChartWindowFields fields;
    fields.ColorStyle = false;
    ChartHandOff handOff = curves(4, 6);
    // A text in slot 3 of PlotTexts does not reach the chart: MainTitle still comes out as "Main".
    handOff.PlotTexts[3] = QStringLiteral("ignored");
    // Colour draws 0.9 (index 7, replaced by 9), 0.0, 0.5, 0.99 (9 again, which the first curve
    // has: the next free choice, index 1); point draws 0.25 and 0.35 halve to the even neighbours
    // 2 and 4, 0.0 and 1.0 give the ends of the range.
    ChartBuild::Intit(chart, handOff, 0, true, fields,
                      sequence({0.9, 0.25, 0.0, 0.35, 0.5, 0.0, 0.99, 0.99}));

    EXPECT_EQ(chart.MainTitle, QStringLiteral("Main"));
    EXPECT_EQ(chart.SubTitle, QString(10, QLatin1Char(' ')));
    EXPECT_EQ(handOff.PlotTexts[1], QString(10, QLatin1Char(' ')));
    EXPECT_EQ(chart.XAxisLabel, QStringLiteral("Temperature (K)"));
    EXPECT_EQ(chart.YAxisLabel, QStringLiteral("Y-Axis"));
    EXPECT_EQ(chart.GraphAnnotation(5), ChartAnnotation{});
    EXPECT_EQ(chart.ShadowColor, 0xC0C0C0);
    EXPECT_EQ(chart.XAxisScaleControl, 0);
    EXPECT_EQ(chart.ManualScaleControlX, 0);
    EXPECT_FALSE(chart.ManualYAxisTicknLine);
    EXPECT_TRUE(fields.ColorStyle);
    EXPECT_FALSE(chart.LegendShown); // histogram
    // The draws are paired per curve, colour first and point type second. Curve 2, for example,
    // takes colour draw 0.5 and point draw 0.0, giving 0x000080 and point type 0.
    const long colours[] = {0xFF0000, 0x000000, 0x000080, 0x800000};
    const int points[] = {2, 4, 0, 10};
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(chart.SubsetColors(s), colours[s]) << s;
        EXPECT_EQ(chart.SubsetPointTypes(s), points[s]) << s;
        EXPECT_EQ(chart.SubsetLineTypes(s), 0) << s;
    }
}

// A rebuild (third argument 1) keeps the edited title, annotations, colours and point types. It
// takes the new labels and data, and it sets every line type back to 0, including NoLineType.
TEST_F(IntitTest, RebuildKeepsTheViewButResetsLines) {
    ChartModel chart;
    ChartWindowFields fields;
    ChartHandOff handOff = curves(2, 5);
    ChartBuild::Intit(chart, handOff, 0, false, fields, sequence({0.3, 0.6}));
    chart.MainTitle = QStringLiteral("Edited");
    chart.GraphAnnotation(0) = {QStringLiteral("note"), 350, 2, 0, 0xFF};
    chart.setSubsetColors(1, 0x123456);
    chart.setSubsetPointTypes(1, 7);
    chart.setSubsetLineTypes(0, 6);
    chart.setSubsetLineTypes(1, ChartModel::NoLineType);

    handOff = curves(2, 5, QStringLiteral("New"));
    // Only one draw is supplied, yet both curves already have colours and point types from the
    // first build.
    ChartBuild::Intit(chart, handOff, 1, false, fields, sequence({0.0}));
    EXPECT_EQ(chart.MainTitle, QStringLiteral("Edited"));
    EXPECT_EQ(chart.GraphAnnotation(0).text, QStringLiteral("note"));
    EXPECT_EQ(chart.SubsetColors(1), 0x123456);
    EXPECT_EQ(chart.SubsetPointTypes(1), 7);
    EXPECT_EQ(chart.SubsetLabels(1), QStringLiteral("New1"));
    EXPECT_EQ(chart.SubsetLineTypes(0), 0);
    EXPECT_EQ(chart.SubsetLineTypes(1), 0);
    EXPECT_TRUE(chart.LegendShown);
}

// With no curves in the hand-off, only the axis scale settings go back to their built state.
// Nothing else changes, and PlotTexts[0] is not applied, so the whole model compares equal to the
// first build.
TEST_F(IntitTest, NoCurvesOnlyResetsTheAxes) {
    ChartModel chart;
    ChartWindowFields fields;
    ChartHandOff handOff = curves(1, 5);
    ChartBuild::Intit(chart, handOff, 0, false, fields, sequence({0.1}));
    const ChartModel built = chart;
    chart.YAxisScaleControl = 2;
    chart.ManualScaleControlY = 3;

    ChartHandOff empty;
    empty.PlotTexts[0] = QStringLiteral("not applied");
    ChartBuild::Intit(chart, empty, 0, false, fields);
    EXPECT_TRUE(chart == built);
}

TEST_F(IntitTest, TableShorterThanItsCountsIsAnError) {
    ChartModel chart;
    ChartWindowFields fields;
    ChartHandOff handOff = curves(2, 5);
    // Each curve holds 5 points while the count claims 6, so Intit must throw a QuorvelError
    // rather than read past the table.
    handOff.PlotPointN = 6;
    try {
        ChartBuild::Intit(chart, handOff, 0, false, fields);
        FAIL() << "no error";
    } catch (const QuorvelError &e) {
        EXPECT_EQ(e.description(),
                  QStringLiteral("The curves handed to the chart hold fewer curves or points "
                                 "than their counts say."));
    }
}

// The first three points never count toward the range, and a range counts as flat once the rest
// has no real spread. The expected numbers fit a margin of 0.002 times the midpoint of minimum and
// maximum, with ticks and lines at half the margin. For flat 5 this gives 5 ± 0.01 with spacing
// 0.005. For 1000..1000.5, the midpoint 1000.25 gives ± 2.0005 with spacing 1.00025.
TEST_F(IntitTest, FlatDataGetsAManualRange) {
    constexpr double Inf = std::numeric_limits<double>::infinity();
    struct Range {
        bool manual;
        double min, max, spacing;
    };
    struct Case {
        const char *name;
        QList<double> ys; // of one curve (a second curve repeats it when twoCurves)
        bool twoCurves;
        Range y;
    };
    const Case cases[] = {
        {"equal from the fourth point on", {1, 2, 3, 5, 5, 5, 5}, true, {true, 4.99, 5.01, 0.005}},
        {"three points only", {5, 5, 5}, false, {false, 0, 0, 0}},
        {"minimum stays 0: no spread test", {-7, 8, 9, 0, 5, 10}, false, {true, -0.01, 10.01, 0.005}},
        {"negative to positive spreads", {0, 0, 0, -3, 0, 2}, false, {false, 0, 0, 0}},
        {"missing values repeat the last", {9, 9, 9, 5, Null, Null, 5}, false, {true, 4.99, 5.01, 0.005}},
        {"a small spread stays flat",
         {0, 0, 0, 1000, 1000.5, 1000},
         false,
         {true, 1000 - 2.0005, 1000.5 + 2.0005, 1.00025}},
        {"a larger spread is spread", {0, 0, 0, 1000, 1003, 1000}, false, {false, 0, 0, 0}},
        {"flat at infinity", {1, 1, 1, Inf, Inf, Inf}, false, {false, 0, 0, 0}},
        {"flat at minus infinity", {1, 1, 1, -Inf, -Inf, -Inf}, false, {false, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        ChartModel chart;
        ChartWindowFields fields;
        QList<double> xs;
        for (int j = 0; j < c.ys.size(); ++j)
            xs << 300 + 100 * j;
        QList<QList<double>> rows{xs, c.ys};
        if (c.twoCurves)
            rows << xs << c.ys;
        // The labels are empty strings, one per curve, since only the ranges are under test here.
        ChartHandOff handOff = handOffOf(rows, QStringList(c.twoCurves ? 2 : 1));
        ChartBuild::Intit(chart, handOff, 0, false, fields, sequence({0.5}));

        // A manual Y range shows in three fields together: ManualScaleControlY is nonzero,
        // ManualYAxisTicknLine is set and YAxisScaleControl is 1.
        EXPECT_EQ(chart.ManualScaleControlY != 0, c.y.manual) << c.name;
        EXPECT_EQ(chart.ManualYAxisTicknLine, c.y.manual) << c.name;
        EXPECT_EQ(chart.YAxisScaleControl, c.y.manual ? 1 : 0) << c.name;
        if (c.y.manual) {
            EXPECT_DOUBLE_EQ(chart.ManualMinY, c.y.min) << c.name;
            EXPECT_DOUBLE_EQ(chart.ManualMaxY, c.y.max) << c.name;
            EXPECT_DOUBLE_EQ(chart.ManualYAxisLine, c.y.spacing) << c.name;
            EXPECT_DOUBLE_EQ(chart.ManualYAxisTick, c.y.spacing) << c.name;
        }
        // X spreads from 300 on in every case.
        EXPECT_EQ(chart.ManualScaleControlX, 0) << c.name;
        // The chart saved opens again.
        EXPECT_NO_THROW(ChartFile::read(ChartFile::write(chart))) << c.name;
    }
}

// X is 2 at every point, while Y from the fourth point on (4, 5) spreads. So only X gets a manual
// range, and its scale control is 3.
TEST_F(IntitTest, FlatXOnlyGetsAnXRange) {
    ChartModel chart;
    ChartWindowFields fields;
    ChartHandOff handOff = handOffOf({{2, 2, 2, 2, 2}, {1, 2, 3, 4, 5}}, {QStringLiteral("t")});
    ChartBuild::Intit(chart, handOff, 0, false, fields, sequence({0.5}));
    EXPECT_EQ(chart.ManualScaleControlX, 3);
    // This is 2 ± 0.004, the same 0.002 × midpoint margin as the Y cases.
    EXPECT_DOUBLE_EQ(chart.ManualMinX, 1.996);
    EXPECT_DOUBLE_EQ(chart.ManualMaxX, 2.004);
    EXPECT_EQ(chart.ManualScaleControlY, 0);
}

// No two curves of a chart look alike while it has fewer curves than colour choices, however the
// draws fall; a ninth curve takes the drawn colour.
TEST_F(IntitTest, CurvesTakeDistinctColoursWhileChoicesRemain) {
    // Each draw value is repeated for every curve, yet the first eight curves still differ. Three
    // come from Intit and six from SubSetAdd, so the colour choice also looks at the curves
    // already on the chart.
    for (double draw : {0.0, 0.3, 0.9999}) {
        SCOPED_TRACE(draw);
        ChartModel chart;
        ChartWindowFields fields;
        ChartHandOff handOff = curves(3, 6);
        ChartBuild::Intit(chart, handOff, 0, false, fields, [draw] { return draw; });
        addCurves(handOff, 6, 6);
        ChartBuild::SubSetAdd(chart, handOff, {}, fields, [draw] { return draw; });
        ASSERT_EQ(chart.Subsets(), 9);
        QSet<long> colours;
        for (int s = 0; s < 8; ++s)
            colours.insert(chart.SubsetColors(s));
        EXPECT_EQ(colours.size(), 8);
        // Palette index 7 is never handed out; the draw 0.9 in the styles test was also moved from
        // 7 to 9.
        EXPECT_FALSE(colours.contains(ChartBuild::paletteColor(7)));
        EXPECT_EQ(chart.SubsetColors(8), chart.SubsetColors(0));
    }
}

using SubsetAddTest = ChartTest;

TEST_F(SubsetAddTest, LongerCurvesWidenTheChart) {
    ChartModel chart;
    ChartWindowFields fields;
    ChartHandOff handOff = curves(3, 40);
    ChartBuild::Intit(chart, handOff, 0, false, fields, sequence({0.1, 0.2, 0.3, 0.4, 0.5, 0.6}));
    chart.MainTitle = QStringLiteral("Kept");
    chart.GraphAnnotation(0) = {QStringLiteral("peak"), 500, 3, 0, 0};
    chart.setSubsetLineTypes(2, 5);
    const long colours[] = {chart.SubsetColors(0), chart.SubsetColors(1), chart.SubsetColors(2)};

    addCurves(handOff, 2, 50);
    // The reaction text is 18 characters plus 30 spaces, which is exactly 48, followed by "xx".
    // The note therefore splits into a 48-character first part and "xx".
    const QString reaction =
        QStringLiteral("H+O2(+M)<=>HO2(+M)") + QString(30, QLatin1Char(' ')) + QStringLiteral("xx");
    const SubsetNotes notes{SubsetNote::split(reaction), SubsetNote{}};
    // SubSetAdd draws the point type before the colour for each added curve, the reverse of
    // Intit's order, as the expectations below follow.
    ChartBuild::SubSetAdd(chart, handOff, notes, fields, sequence({0.5, 0.1, 0.3, 0.99}));

    ASSERT_EQ(chart.Subsets(), 5);
    // The chart widens to the new curves' 50 points. The three older curves keep their 40 values
    // and are padded with Null from point 40 on.
    ASSERT_EQ(chart.Points(), 50);
    EXPECT_EQ(handOff.PlotSubsetN, 5);
    EXPECT_EQ(handOff.PlotPointN, 50);
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(chart.SubsetColors(s), colours[s]);
        EXPECT_EQ(chart.YDataII(s, 39), 10 * s + 39);
        for (int p = 40; p < 50; ++p)
            EXPECT_EQ(chart.XDataII(s, p), Null);
    }
    // Adding curves resets line types just as a rebuild does, so the 5 set on curve 2 is gone.
    EXPECT_EQ(chart.SubsetLineTypes(2), 0);
    EXPECT_EQ(chart.SubsetLabels(3), QStringLiteral("Add0"));
    // The added curve Add1 has Y = 10 · 1 + j, so point 49 holds 59.
    EXPECT_EQ(chart.YDataII(4, 49), 10 + 49);
    // Subset s owns annotations 101 + 2s and 102 + 2s, so added subsets 3 and 4 use 107–108 and
    // 109–110. An empty SubsetNote fills both of its slots with "Empty".
    EXPECT_EQ(chart.GraphAnnotation(107).text, reaction.left(48));
    EXPECT_EQ(chart.GraphAnnotation(108).text, QStringLiteral("xx"));
    EXPECT_EQ(chart.GraphAnnotation(109).text, QStringLiteral("Empty"));
    EXPECT_EQ(chart.GraphAnnotation(110).text, QStringLiteral("Empty"));
    // Point draw 0.5 gives 5, colour draw 0.1 index 0, which the first curve has: index 1; then
    // 0.3 gives 3 and 0.99 index 9.
    EXPECT_EQ(chart.SubsetPointTypes(3), 5);
    EXPECT_EQ(chart.SubsetColors(3), 0x800000);
    EXPECT_EQ(chart.SubsetPointTypes(4), 3);
    EXPECT_EQ(chart.SubsetColors(4), 0xFF0000);
    EXPECT_EQ(chart.MainTitle, QStringLiteral("Kept"));
    EXPECT_EQ(chart.GraphAnnotation(0).text, QStringLiteral("peak"));
    EXPECT_TRUE(fields.MustSaveFlag);
}

// A chart of a single point is not extended. The added curves replace it, so only the two new
// curves remain, the first labelled Add0, and slot 101 is reset to "Empty".
TEST_F(SubsetAddTest, SinglePointChartIsReplaced) {
    ChartModel chart;
    ChartWindowFields fields;
    ChartHandOff handOff = handOffOf({{1}, {2}}, {QStringLiteral("dot")});
    ChartBuild::Intit(chart, handOff, 0, false, fields, sequence({0.1}));
    addCurves(handOff, 2, 4);
    ChartBuild::SubSetAdd(chart, handOff, {}, fields, sequence({0.1}));
    ASSERT_EQ(chart.Subsets(), 2);
    EXPECT_EQ(chart.SubsetLabels(0), QStringLiteral("Add0"));
    EXPECT_EQ(xsOf(chart, 1), (QList<double>{300, 400, 500, 600}));
    EXPECT_EQ(chart.GraphAnnotation(101).text, QStringLiteral("Empty"));
}

TEST_F(SubsetAddTest, MonochromeChartAddsBlackCurves) {
    ChartModel chart;
    ChartWindowFields fields;
    ChartHandOff handOff = curves(2, 4);
    ChartBuild::Intit(chart, handOff, 0, false, fields, sequence({0.5}));
    // As the monochrome style leaves it: six chart colours, then one per subset.
    fields.ColorStyle = false;
    fields.MonoSavedColors = {1, 2, 3, 4, 5, 6, 0x0000FF, 0x00FF00};
    addCurves(handOff, 1, 4);
    ChartBuild::SubSetAdd(chart, handOff, {}, fields, sequence({0.5}));
    EXPECT_EQ(chart.SubsetColors(2), 0);
    EXPECT_EQ(fields.MonoSavedColors, (QList<long>{1, 2, 3, 4, 5, 6, 0x0000FF, 0x00FF00, 0}));
    EXPECT_FALSE(fields.ColorStyle);
}

using SubsetDelTest = ChartTest;

TEST_F(SubsetDelTest, RemainingSubsetsMoveUpWithTheirStyles) {
    ChartModel chart;
    ChartWindowFields fields;
    ChartHandOff handOff = curves(3, 4);
    ChartBuild::Intit(chart, handOff, 0, false, fields, sequence({0.5}));
    for (int s = 0; s < 3; ++s) {
        chart.setSubsetColors(s, 0x10 * (s + 1));
        chart.setSubsetPointTypes(s, s + 1);
        chart.setSubsetLineTypes(s, 2);
        chart.GraphAnnotation(101 + 2 * s).text = QStringLiteral("first %1").arg(s);
        chart.GraphAnnotation(102 + 2 * s).text = QStringLiteral("rest %1").arg(s);
    }
    fields.ColorStyle = false;
    fields.MonoSavedColors = {1, 2, 3, 4, 5, 6, 70, 80, 90};

    // Deleting subset 1 moves subset 2 up with its label, data, colour, point type and both
    // annotation slots, from 105/106 to 103/104. The freed last pair becomes "Empty", and all line
    // types return to 0.
    EXPECT_EQ(ChartBuild::SubsetDel(chart, handOff, 1, fields), DeleteResult::Deleted);
    ASSERT_EQ(chart.Subsets(), 2);
    EXPECT_EQ(chart.SubsetLabels(0), QStringLiteral("C0"));
    EXPECT_EQ(chart.SubsetLabels(1), QStringLiteral("C2"));
    EXPECT_EQ(chart.SubsetColors(1), 0x30);
    EXPECT_EQ(chart.SubsetPointTypes(1), 3);
    EXPECT_EQ(chart.SubsetLineTypes(0), 0);
    EXPECT_EQ(chart.SubsetLineTypes(1), 0);
    EXPECT_EQ(ysOf(chart, 1), (QList<double>{20, 21, 22, 23}));
    EXPECT_EQ(chart.GraphAnnotation(103).text, QStringLiteral("first 2"));
    EXPECT_EQ(chart.GraphAnnotation(104).text, QStringLiteral("rest 2"));
    EXPECT_EQ(chart.GraphAnnotation(105).text, QStringLiteral("Empty"));
    EXPECT_EQ(chart.GraphAnnotation(106).text, QStringLiteral("Empty"));
    // The saved monochrome list drops entry 6 + k, here index 7, value 80, because six chart
    // colours come before the per-subset ones.
    EXPECT_EQ(fields.MonoSavedColors, (QList<long>{1, 2, 3, 4, 5, 6, 70, 90}));
    EXPECT_TRUE(fields.MustSaveFlag);
}

TEST_F(SubsetDelTest, LastSubsetAndMissingIndexChangeNothing) {
    struct Case {
        int subsets;
        int k;
        DeleteResult result;
    };
    // The only curve of a chart cannot be deleted (SingleProfile). An index past the last subset
    // or below zero gives NoSuchSubset. In both cases the chart stays equal to its state before,
    // and MustSaveFlag stays unset.
    const Case cases[] = {
        {1, 0, DeleteResult::SingleProfile},
        {3, 3, DeleteResult::NoSuchSubset},
        {3, -1, DeleteResult::NoSuchSubset},
    };
    for (const Case &c : cases) {
        ChartModel chart;
        ChartWindowFields fields;
        ChartHandOff handOff = curves(c.subsets, 4);
        ChartBuild::Intit(chart, handOff, 0, false, fields, sequence({0.5}));
        const ChartModel before = chart;
        EXPECT_EQ(ChartBuild::SubsetDel(chart, handOff, c.k, fields), c.result) << c.k;
        EXPECT_TRUE(chart == before) << c.k;
        EXPECT_FALSE(fields.MustSaveFlag) << c.k;
    }
    EXPECT_EQ(ChartBuild::SingleProfileMessage, QStringLiteral("Single profile cannot be deleted."));
}

} // namespace
