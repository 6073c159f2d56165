/*
 * Tests the text chart format by writing ChartModel objects with ChartFile::write, reading bytes
 * back with ChartFile::read, and saving and opening through the Pesgoa control. Each test starts
 * from smallChart or from hand-built bytes. It then checks either that the read model equals the
 * written one under ChartModel's operator== or that the read was refused with an exact message.
 * roundTrip chains write and read in memory. readFault turns a refusal into the QuorvelError
 * description so that tables of bytes and expected messages can be checked in loops. Messages are
 * compared word for word, so any change to the reader's wording must be made here too.
 */
#include "ChartFixture.h"

#include "charts/ChartFile.h"
#include "charts/Pesgoa.h"
#include "common/state/ErrorTrap.h"

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <limits>

namespace {

// A chart of two subsets of three points with a little of everything set.
ChartModel smallChart() {
    ChartModel chart;
    chart.setSubsets(2);
    chart.setPoints(3);
    for (int s = 0; s < 2; ++s)
        for (int p = 0; p < 3; ++p) {
            // Subset 0 gets X values 300, 400 and 500. WrittenAsLinesEndingInCrLf expects exactly
            // these values on its XData(0) line.
            chart.setXDataII(s, p, 300 + 100 * p);
            // For subset 0 this gives 29.1, 29.6 and 30.1, which is the YData(0) line that
            // WrittenAsLinesEndingInCrLf expects. Subset 1 is one higher at each point, so point 2
            // holds 29.1 + 1 + 1.0 = 31.1.
            chart.setYDataII(s, p, 29.1 + s + 0.5 * p);
        }
    chart.setSubsetLabels(0, QStringLiteral("H2, Cp (J/K mol)"));
    chart.setSubsetLabels(1, QStringLiteral("O2, Cp (J/K mol)"));
    return chart;
}

// Passes through bytes only, with no file and no list for unread entries. Any refusal thrown by
// read reaches the caller as an exception.
ChartModel roundTrip(const ChartModel &chart) { return ChartFile::read(ChartFile::write(chart)); }

// Only QuorvelError is caught. Any other exception leaves the test body and fails the test there.
QString readFault(const QByteArray &bytes) {
    try {
        ChartFile::read(bytes);
    } catch (const QuorvelError &e) {
        return e.description();
    }
    // The fixed string makes a read that should have failed show up in an EXPECT_EQ failure as
    // readable text. The whole table uses it to expect a successful read.
    return QStringLiteral("(read without fault)");
}

// Each row changes one property of a copy of smallChart and demands that the copy survives a write
// and a read unchanged. A property added to ChartModel and to the writer needs its own row here to
// be covered.
TEST(ChartFileTest, EveryPropertySurvivesSaveAndOpen) {
    struct Case {
        const char *property;
        std::function<void(ChartModel &)> change;
    };
    // One third has no short decimal form, so the XDataII row checks that the writer prints enough
    // digits to give back the same double. The value is captured by copy in that lambda.
    const double third = 1.0 / 3.0;
    const Case cases[] = {
        {"Subsets", [](ChartModel &c) { c.setSubsets(5); }},
        {"Points", [](ChartModel &c) { c.setPoints(7); }},
        {"XDataII", [=](ChartModel &c) { c.setXDataII(1, 2, third); }},
        {"YDataII", [](ChartModel &c) { c.setYDataII(0, 1, 0.1); }},
        {"YDataII missing", [](ChartModel &c) { c.setYDataII(0, 0, Null); }},
        {"SubsetLabels", [](ChartModel &c) { c.setSubsetLabels(1, QStringLiteral("R12, Log10 Kfor")); }},
        {"SubsetColors", [](ChartModel &c) { c.setSubsetColors(1, 0x0000FF); }},
        {"SubsetPointTypes", [](ChartModel &c) { c.setSubsetPointTypes(0, ChartModel::NoPointType); }},
        {"SubsetLineTypes", [](ChartModel &c) { c.setSubsetLineTypes(1, ChartModel::NoLineType); }},
        {"GraphAnnotation text", [](ChartModel &c) { c.GraphAnnotation(0).text = QStringLiteral("peak"); }},
        {"GraphAnnotation X", [](ChartModel &c) { c.GraphAnnotation(7).x = 350.25; }},
        {"GraphAnnotation Y", [](ChartModel &c) { c.GraphAnnotation(100).y = -1e-7; }},
        {"GraphAnnotation type", [](ChartModel &c) { c.GraphAnnotation(101).type = 2; }},
        {"GraphAnnotation colour", [](ChartModel &c) { c.GraphAnnotation(102).color = 0x00FF00; }},
        {"HistogramTag", [](ChartModel &c) { c.GraphAnnotation(300).text = ChartModel::HistogramTag; }},
        {"MainTitle", [](ChartModel &c) { c.MainTitle = QStringLiteral("Heat capacity"); }},
        {"SubTitle", [](ChartModel &c) { c.SubTitle = QString(10, QLatin1Char(' ')); }},
        {"XAxisLabel", [](ChartModel &c) { c.XAxisLabel = QStringLiteral("Temperature (K)"); }},
        {"YAxisLabel", [](ChartModel &c) { c.YAxisLabel = QStringLiteral("Y-Axis"); }},
        {"XAxisScaleControl", [](ChartModel &c) { c.XAxisScaleControl = 2; }},
        {"YAxisScaleControl", [](ChartModel &c) { c.YAxisScaleControl = 1; }},
        {"ManualScaleControlX", [](ChartModel &c) { c.ManualScaleControlX = 3; }},
        {"ManualScaleControlY", [](ChartModel &c) { c.ManualScaleControlY = 3; }},
        {"ManualMinX", [](ChartModel &c) { c.ManualMinX = 299.99999999999994; }},
        {"ManualMaxX", [](ChartModel &c) { c.ManualMaxX = 4000.0000000000005; }},
        {"ManualMinY", [](ChartModel &c) { c.ManualMinY = 4.99; }},
        {"ManualMaxY", [](ChartModel &c) { c.ManualMaxY = 5.01; }},
        {"ManualXAxisTicknLine", [](ChartModel &c) { c.ManualXAxisTicknLine = true; }},
        {"ManualYAxisTicknLine", [](ChartModel &c) { c.ManualYAxisTicknLine = true; }},
        {"ManualXAxisLine", [](ChartModel &c) { c.ManualXAxisLine = 740; }},
        {"ManualXAxisTick", [](ChartModel &c) { c.ManualXAxisTick = 370; }},
        {"ManualYAxisLine", [](ChartModel &c) { c.ManualYAxisLine = 0.005; }},
        {"ManualYAxisTick", [](ChartModel &c) { c.ManualYAxisTick = 0.0025; }},
        {"ShowXAxis", [](ChartModel &c) { c.ShowXAxis = 1; }},
        {"ShowYAxis", [](ChartModel &c) { c.ShowYAxis = 2; }},
        {"GridLineControl", [](ChartModel &c) { c.GridLineControl = 3; }},
        {"PlottingMethod", [](ChartModel &c) { c.PlottingMethod = 0; }},
        {"LegendShown", [](ChartModel &c) { c.LegendShown = false; }},
        {"FONTSIZE", [](ChartModel &c) { c.FONTSIZE = 2; }},
        {"PointSize", [](ChartModel &c) { c.PointSize = 0; }},
        {"MainTitleFont", [](ChartModel &c) { c.MainTitleFont = QStringLiteral("Times New Roman"); }},
        {"MainTitleBold", [](ChartModel &c) { c.MainTitleBold = false; }},
        {"MainTitleItalic", [](ChartModel &c) { c.MainTitleItalic = true; }},
        {"SubTitleFont", [](ChartModel &c) { c.SubTitleFont = QStringLiteral("Courier New"); }},
        {"SubTitleBold", [](ChartModel &c) { c.SubTitleBold = true; }},
        {"SubTitleItalic", [](ChartModel &c) { c.SubTitleItalic = true; }},
        {"LabelFont", [](ChartModel &c) { c.LabelFont = QStringLiteral("DejaVu Sans"); }},
        {"LabelBold", [](ChartModel &c) { c.LabelBold = true; }},
        {"LabelItalic", [](ChartModel &c) { c.LabelItalic = true; }},
        {"DeskColor", [](ChartModel &c) { c.DeskColor = 0xC0C0C0; }},
        {"TextColor", [](ChartModel &c) { c.TextColor = 0x800000; }},
        {"ShadowColor", [](ChartModel &c) { c.ShadowColor = 0x808080; }},
        {"GraphBackColor", [](ChartModel &c) { c.GraphBackColor = 0xC8FFFF; }},
        {"GraphForeColor", [](ChartModel &c) { c.GraphForeColor = 0x008000; }},
        {"XAxisColor", [](ChartModel &c) { c.XAxisColor = 0x123456; }},
    };
    // Every row starts from the same base, so a failure names a single property.
    const ChartModel base = smallChart();
    for (const Case &c : cases) {
        ChartModel changed = base;
        // ASSERT_FALSE below returns from the whole test, so a row whose change has no effect
        // stops the rows after it.
        c.change(changed);
        // The change must show, or the comparison below would prove nothing for it.
        ASSERT_FALSE(changed == base) << c.property;
        // The comparison is between the read model and the changed model, not the base, so a
        // reader that drops the property and returns start values fails here.
        EXPECT_TRUE(roundTrip(changed) == changed) << c.property;
    }
}

// The texts cover double quotes, backslashes, CR LF and tab inside a text, blanks at both ends,
// non-ASCII characters, control characters, lone surrogate halves and a null QString. The numbers
// cover negative zero, the smallest subnormal, the largest double, both infinities and NaN.
TEST(ChartFileTest, TextsAndNumbersComeBackExactly) {
    ChartModel chart = smallChart();
    const QString texts[] = {
        QStringLiteral("quote \" backslash \\ end"),
        QStringLiteral("two\r\nlines\tand tab"),
        QStringLiteral("  leading and trailing blanks  "),
        QString::fromUtf8("\xC2\xB0"
                          "C, \xCE\x94H (kJ/mol) \xF0\x9F\x94\xA5"),
        QString(QChar(0x0001)) + QChar(0x007F) + QChar(0xD800) + QStringLiteral("x") + QChar(0xDC00),
        QString(),
    };
    const double numbers[] = {0.1,
                              1.0 / 3.0,
                              -0.0,
                              5e-324,
                              1.7976931348623157e308,
                              -99999,
                              6.02214076e23,
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()};
    // Ten points give each number its own point in subset 0, with indices 0 to 9 in the order of
    // the array.
    chart.setPoints(int(std::size(numbers)));
    int i = 0;
    for (double v : numbers)
        chart.setXDataII(0, i++, v);
    chart.MainTitle = texts[0];
    chart.SubTitle = texts[1];
    chart.XAxisLabel = texts[2];
    chart.YAxisLabel = texts[3];
    chart.setSubsetLabels(0, texts[4]);
    chart.setSubsetLabels(1, texts[5]);
    // The braced list assigns the slot's members in their declaration order.
    chart.GraphAnnotation(3) = {texts[3], 1.0 / 7.0, 1e-300, 1, 0x00FFFF};

    const ChartModel back = roundTrip(chart);
    // Equality alone cannot prove all of the round trip, because -0.0 == 0.0 holds for doubles.
    // The checks below test the sign of point 2, the exact subnormal at point 3 and NaN at point 9
    // directly.
    EXPECT_TRUE(back == chart);
    EXPECT_EQ(back.MainTitle, texts[0]);
    EXPECT_EQ(back.SubTitle, texts[1]);
    EXPECT_EQ(back.SubsetLabels(0), texts[4]);
    EXPECT_TRUE(std::signbit(back.XDataII(0, 2)));
    EXPECT_EQ(back.XDataII(0, 3), 5e-324);
    EXPECT_TRUE(std::isnan(back.XDataII(0, 9)));
}

// Fixes the layout of the written file: a header line with the version, then Subsets and Points
// first, then END as the last line.
TEST(ChartFileTest, WrittenAsLinesEndingInCrLf) {
    const QByteArray bytes = ChartFile::write(smallChart());
    EXPECT_TRUE(bytes.startsWith("QUORVEL-CHART 1.0\r\nSubsets 2\r\nPoints 3\r\n"));
    EXPECT_TRUE(bytes.endsWith("\r\nEND\r\n"));
    // Equal counts mean that every LF in the file is part of a CR LF pair.
    EXPECT_EQ(bytes.count("\r\n"), bytes.count("\n"));
    // Numbers are written in their shortest form, 300 rather than 300.0. Per subset, all X values
    // share one line and all Y values share the next.
    EXPECT_TRUE(bytes.contains("\r\nXData(0) 300 400 500\r\nYData(0) 29.1 29.6 30.1\r\n"));
    // Free annotation slots are left out.
    EXPECT_FALSE(bytes.contains("GraphAnnotation"));
}

// A file of version 1.0 as written by hand, with other line ends and without the entries it
// leaves at their start values: it must stay readable as the format grows.
TEST(ChartFileTest, VersionOneFileReadsWithAnyLineEnds) {
    // The lines use the forms a person would type: True for a flag, a plain integer for a colour,
    // exponents with e and E, -99999 in the data, and a blank line before END.
    const QByteArray lines[] = {
        "QUORVEL-CHART 1.0",
        "Subsets 1",
        "Points 2",
        "MainTitle \"Temporary\"",
        "XAxisScaleControl 2",
        "ManualXAxisTicknLine True",
        "SubsetLabels(0) \"R12, Kfor\"",
        "SubsetColors(0) 255",
        "XData(0) 1e-3 2.5E+02",
        "YData(0) -99999 7",
        "GraphAnnotation(300) \"Histogram\" -99999 -99999 0 0",
        "",
        "END",
    };
    // The whole file is rebuilt for each line end, so each of CR LF, LF and CR is read on its own
    // and never mixed with another.
    for (const char *end : {"\r\n", "\n", "\r"}) {
        QByteArray bytes;
        for (const QByteArray &line : lines)
            bytes += line + end;
        const ChartModel chart = ChartFile::read(bytes);
        EXPECT_EQ(chart.Subsets(), 1);
        EXPECT_EQ(chart.Points(), 2);
        EXPECT_EQ(chart.MainTitle, QStringLiteral("Temporary"));
        EXPECT_EQ(chart.XAxisScaleControl, 2);
        EXPECT_TRUE(chart.ManualXAxisTicknLine);
        EXPECT_EQ(chart.SubsetLabels(0), QStringLiteral("R12, Kfor"));
        EXPECT_EQ(chart.SubsetColors(0), 255);
        EXPECT_EQ(chart.XDataII(0, 0), 0.001);
        EXPECT_EQ(chart.XDataII(0, 1), 250);
        // The value -99999 written in the file reads back as Null.
        EXPECT_EQ(chart.YDataII(0, 0), Null);
        // The text Histogram in annotation slot 300 is enough to make the chart a histogram.
        EXPECT_TRUE(chart.isHistogram());
        // Entries the file leaves out keep their start values.
        EXPECT_EQ(chart.PlottingMethod, 8);
        EXPECT_EQ(chart.SubTitle, QString());
    }
}

TEST(ChartFileTest, NewerMinorVersionSkipsEntriesItDoesNotKnow) {
    const QByteArray bytes = "QUORVEL-CHART 1.3\n"
                             "Subsets 1\n"
                             "Points 1\n"
                             "XData(0) 1\n"
                             "YData(0) 2\n"
                             "LegendPosition \"right\"\n"
                             "SubsetShading(0) 4 5\n"
                             "MainTitle \"kept\"\n"
                             "END\n";
    QStringList unread;
    // The second argument collects the messages for what was passed over. The other tests call
    // read without it.
    const ChartModel chart = ChartFile::read(bytes, &unread);
    EXPECT_EQ(chart.MainTitle, QStringLiteral("kept"));
    EXPECT_EQ(chart.Subsets(), 1);
    // Passed over, but named.
    EXPECT_EQ(unread, QStringList({"Line 6: 'LegendPosition' is an entry of chart file version 1.3; it is not read.",
                                   "Line 7: 'SubsetShading(0)' is an entry of chart file version 1.3; it is not "
                                   "read."}));
}

// The chart is whole at its END line: what follows is not read, and its first line is named;
// blank lines are no text. Bytes that are not UTF-8 count as text there, but damage a line of the
// chart.
TEST(ChartFileTest, TextAfterTheEndLineIsNamedNotRead) {
    const QByteArray chart = "QUORVEL-CHART 1.0\r\nSubsets 1\r\nPoints 1\r\nXData(0) 1\r\nYData(0) 2\r\n"
                             "MainTitle \"kept\"\r\nEND\r\n";
    const struct {
        const char *what;
        QByteArray after;
        QStringList unread;
    } cases[] = {
        {"nothing", "", {}},
        {"blank lines", "\r\n  \r\n", {}},
        {"an entry", "MainTitle \"late\"\r\nSubsets 5\r\n", {"Line 8: text after the END line is not read."}},
        {"a second chart", "\r\n" + chart, {"Line 9: text after the END line is not read."}},
        {"bytes that are not UTF-8", "\xff\xfe\r\n", {"Line 8: text after the END line is not read."}},
    };
    for (const auto &c : cases) {
        QStringList unread;
        // The same three values are checked in every row to show that nothing after END was merged
        // into the chart.
        const ChartModel read = ChartFile::read(chart + c.after, &unread);
        EXPECT_EQ(read.MainTitle, QStringLiteral("kept")) << c.what;
        EXPECT_EQ(read.Subsets(), 1) << c.what;
        EXPECT_EQ(read.YDataII(0, 0), 2) << c.what;
        EXPECT_EQ(unread, c.unread) << c.what;
    }
    EXPECT_EQ(readFault(QByteArray(chart).replace("kept", "k\xffpt")),
              QStringLiteral("Line 6: the chart file holds bytes that are not UTF-8 text."));
}

// Lines are counted from 1. A file that ends too early names its last line, counting blank lines.
// A missing count is named on the line where the reader stops, at END or at the file's end.
TEST(ChartFileTest, MalformedFilesAreRefusedWithTheirReason) {
    struct Case {
        QByteArray bytes;
        const char *message;
    };
    const QByteArray head = "QUORVEL-CHART 1.0\r\nSubsets 2\r\nPoints 3\r\n";
    // Every row ends in one refusal. An empty file, foreign bytes and a header with an unreadable
    // version all give the same message. A different major version is refused by name. A count out
    // of range, or a product of counts that is too large, is refused on the line that gives it,
    // while a count the data does not fill names the Subsets line and the first absent line.
    const Case cases[] = {
        {"", "The file is not a QUORVEL chart file."},
        {QByteArray("PK\x03\x04\x00\x01 binary", 13), "The file is not a QUORVEL chart file."},
        {"QUORVEL-CHART one\r\nEND\r\n", "The file is not a QUORVEL chart file."},
        {"QUORVEL-CHART 2.0\r\nSubsets 0\r\nPoints 0\r\nEND\r\n",
         "The chart file is of version 2.0; this program reads chart files of version 1."},
        {head + "MainTitle \"cut off", "Line 4: a text is not closed by a double quote."},
        {head + "MainTitle \"x\"\r\n", "Line 4: the chart file ends before its END line."},
        {head + "MainTitle \"x\"\r\n\r\n  \r\n", "Line 6: the chart file ends before its END line."},
        {"QUORVEL-CHART 1.0", "Line 1: the chart file ends before its END line."},
        {head + "Colour 5\r\nEND\r\n", "Line 4: unknown entry 'Colour'."},
        {head + "ManualMinX abc\r\nEND\r\n", "Line 4: 'abc' is not a number."},
        {head + "ManualMinX 1,5\r\nEND\r\n", "Line 4: '1,5' is not a number."},
        {head + "FONTSIZE 1.5\r\nEND\r\n", "Line 4: '1.5' is not a whole number."},
        {head + "LegendShown yes\r\nEND\r\n", "Line 4: 'yes' is neither True nor False."},
        {head + "MainTitle plain\r\nEND\r\n", "Line 4: MainTitle expects a text in double quotes."},
        {head + "MainTitle \"a\" \"b\"\r\nEND\r\n", "Line 4: MainTitle holds 2 values where 1 are expected."},
        {head + "XData(0) 1 2\r\nEND\r\n", "Line 4: XData(0) holds 2 values where 3 are expected."},
        {head + "SubsetColors(2) 255\r\nEND\r\n", "Line 4: there is no subset 2; the chart has 2 subsets."},
        {head + "SubsetLabels \"x\"\r\nEND\r\n", "Line 4: SubsetLabels needs a number in brackets."},
        {head + "MainTitle(1) \"x\"\r\nEND\r\n", "Line 4: MainTitle takes no number in brackets."},
        {head + "GraphAnnotation(301) \"x\" 1 2 0 0\r\nEND\r\n",
         "Line 4: there is no annotation slot 301; the slots are 0 to 300."},
        {head + "MainTitle \"bad \\q escape\"\r\nEND\r\n",
         "Line 4: unknown escape sequence '\\q' in a text."},
        {head + "MainTitle \"a\"b\r\nEND\r\n",
         "Line 4: a blank must follow the closing double quote of a text."},
        {head + "MainTitle \"a\"\r\nMainTitle \"b\"\r\nEND\r\n", "Line 5: MainTitle is given a second time."},
        {"QUORVEL-CHART 1.0\r\nPoints 3\r\nEND\r\n",
         "Line 3: the chart file does not give its number of subsets before its END line."},
        {"QUORVEL-CHART 1.0\r\nSubsets 3\r\nMainTitle \"x\"\r\n\r\nEND\r\n",
         "Line 5: the chart file does not give its number of points before its END line."},
        {"QUORVEL-CHART 1.0\r\nSubsets -1\r\nPoints 3\r\nEND\r\n",
         "Line 2: Subsets must be a whole number from 0 to 10000."},
        {"QUORVEL-CHART 1.0\r\nSubsets 10000\r\nPoints 10000\r\nEND\r\n",
         "Line 3: a chart of 10000 subsets of 10000 points is too large."},
        // Counts the data does not bear out size nothing.
        {"QUORVEL-CHART 1.0\r\nSubsets 10000\r\nPoints 2000\r\nEND\r\n",
         "Line 2: the chart has 10000 subsets of 2000 points, but the file holds no XData(0)."},
        {head + "XData(0) 1 2 3\r\nYData(0) 4 5 6\r\nXData(1) 1 2 3\r\nEND\r\n",
         "Line 2: the chart has 2 subsets of 3 points, but the file holds no YData(1)."},
        {head + "XData(0) 1 2 3\r\nYData(0) 4 5 6\r\nXData(1) 1 2 3\r\nYData(1) 4 5\r\nEND\r\n",
         "Line 7: YData(1) holds 2 values where 3 are expected."},
        {head + "MainTitle \"\xC3\x28\"\r\nEND\r\n", "Line 4: the chart file holds bytes that are not UTF-8 text."},
        // The line is counted as the reader cuts the lines, whatever their ends; the first such line
        // is named.
        {"QUORVEL-CHART 1.0\nSubsets 0\rPoints 0\r\n\r\nMainTitle \"\xFF\"\nSubTitle \"\xC3\"\nEND\n",
         "Line 5: the chart file holds bytes that are not UTF-8 text."},
        // A sequence cut off at the end of a file without its END line; after the END line it would
        // be text that is not read.
        {head + "MainTitle \"a\"\r\n\xE2\x82", "Line 5: the chart file holds bytes that are not UTF-8 text."},
    };
    // The expected messages are char strings read as UTF-8. On a failure the raw bytes are printed
    // to show which row it was.
    for (const Case &c : cases)
        EXPECT_EQ(readFault(c.bytes), QString::fromUtf8(c.message)) << c.bytes.toStdString();
}

// An axis drawn to a bound that is no finite number has no range: such a bound is refused on its
// line, while the data may hold the non-finite values the writer gives them.
TEST(ChartFileTest, ManualAxisBoundsMustBeFiniteNumbers) {
    const QByteArray head = "QUORVEL-CHART 1.0\r\nSubsets 1\r\nPoints 2\r\nManualScaleControlX 3\r\n"
                            "ManualScaleControlY 3\r\n";
    const QByteArray data = "XData(0) nan 1\r\nYData(0) inf -inf\r\nEND\r\n";
    for (const char *bound : {"ManualMinX", "ManualMaxX", "ManualMinY", "ManualMaxY"})
        for (const char *value : {"nan", "inf", "-inf", "1e999"}) {
            const QByteArray bytes = head + bound + " " + value + "\r\n" + data;
            // Beyond the range of a double the text reads as no number at all, as everywhere in the file.
            const QString what = QByteArray(value) == "1e999" ? "a number" : "a finite number";
            EXPECT_EQ(readFault(bytes), QStringLiteral("Line 6: '%1' is not %2.").arg(value, what))
                << bound << " " << value;
        }

    // Finiteness is the only rule for a bound: -1e308 and the smallest subnormal are taken. In the
    // same file, NaN and the infinities in the data are read as they stand.
    const ChartModel chart = ChartFile::read(head + "ManualMinX -1e308\r\nManualMaxY 5e-324\r\n" + data);
    EXPECT_EQ(chart.ManualMinX, -1e308);
    EXPECT_EQ(chart.ManualMaxY, 5e-324);
    EXPECT_TRUE(std::isnan(chart.XDataII(0, 0)));
    EXPECT_EQ(chart.YDataII(0, 1), -std::numeric_limits<double>::infinity());
}

// Every number the reader takes, one row per kind of field: a value the field cannot hold is
// refused on its line, never taken and then passed over when the chart is drawn. The curves
// alone may hold values that are no finite number (a missing point, an overflowed function).
TEST(ChartFileTest, EveryNumericFieldRefusesWhatItCannotHold) {
    const QByteArray head = "QUORVEL-CHART 1.0\r\nSubsets 1\r\nPoints 2\r\nXData(0) 1 2\r\nYData(0) 3 4\r\n";
    const struct {
        const char *kind;
        QByteArray line;
        const char *message;
    } cases[] = {
        {"whole-number setting", "FONTSIZE 3000000000", "Line 6: '3000000000' is not a whole number."},
        {"colour", "DeskColor nan", "Line 6: 'nan' is not a whole number."},
        {"axis bound", "ManualMaxY -inf", "Line 6: '-inf' is not a finite number."},
        {"axis line spacing", "ManualXAxisLine nan", "Line 6: 'nan' is not a finite number."},
        {"axis tick spacing", "ManualYAxisTick inf", "Line 6: 'inf' is not a finite number."},
        {"axis line spacing beyond the doubles", "ManualYAxisLine 1e999", "Line 6: '1e999' is not a number."},
        {"subset colour", "SubsetColors(0) 1.5", "Line 6: '1.5' is not a whole number."},
        {"subset point type", "SubsetPointTypes(0) inf", "Line 6: 'inf' is not a whole number."},
        {"subset line type", "SubsetLineTypes(0) -", "Line 6: '-' is not a whole number."},
        {"annotation position X", "GraphAnnotation(3) \"peak\" inf 2 0 0", "Line 6: 'inf' is not a finite number."},
        {"annotation position Y", "GraphAnnotation(3) \"peak\" 1 nan 0 0", "Line 6: 'nan' is not a finite number."},
        {"annotation type", "GraphAnnotation(3) \"peak\" 1 2 x 0", "Line 6: 'x' is not a whole number."},
        {"annotation colour", "GraphAnnotation(3) \"peak\" 1 2 0 1e3", "Line 6: '1e3' is not a whole number."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(readFault(head + c.line + "\r\nEND\r\n"), QString::fromUtf8(c.message)) << c.kind;
    // The counts, a curve value, and a span between two finite bounds that no number can hold: the
    // axis would show one label. The later of the two bounds' lines is named.
    const struct {
        QByteArray bytes;
        const char *message;
    } whole[] = {
        {"QUORVEL-CHART 1.0\r\nSubsets 1e1\r\nPoints 0\r\nEND\r\n", "Line 2: '1e1' is not a whole number."},
        {"QUORVEL-CHART 1.0\r\nSubsets 0\r\nPoints nan\r\nEND\r\n", "Line 3: 'nan' is not a whole number."},
        {"QUORVEL-CHART 1.0\r\nSubsets 1\r\nPoints 2\r\nXData(0) 1 2\r\nYData(0) 3 x\r\nEND\r\n",
         "Line 5: 'x' is not a number."},
        {head + "ManualMinX -1E308\r\nManualMaxX 1E308\r\nEND\r\n",
         "Line 7: the axis from ManualMinX '-1E308' to ManualMaxX '1E308' spans more than a number can hold."},
        {head + "ManualMaxY 1.7976931348623157e308\r\nMainTitle \"t\"\r\nManualMinY -1e300\r\nEND\r\n",
         "Line 8: the axis from ManualMinY '-1e300' to ManualMaxY '1.7976931348623157e308' spans more than a "
         "number can hold."},
        // The other bound left at its default of 0.
        {head + "ManualMinX -1.7976931348623157e308\r\nEND\r\n", nullptr},
    };
    // A row without a message must read without fault.
    for (const auto &c : whole) {
        if (c.message)
            EXPECT_EQ(readFault(c.bytes), QString::fromUtf8(c.message)) << c.bytes.toStdString();
        else
            EXPECT_EQ(readFault(c.bytes), QStringLiteral("(read without fault)")) << c.bytes.toStdString();
    }
    // The widest span a number holds is read, and so are the values of the spacings written.
    ChartModel chart;
    // The span from -8e307 to 8e307 is 1.6e308, which is still below the largest double, so the
    // writer must emit a file that this reader accepts.
    chart.ManualMinX = -8e307;
    chart.ManualMaxX = 8e307;
    chart.ManualXAxisLine = 1.6e307;
    // The spacings only have to be finite numbers, so the smallest subnormal is allowed as a tick
    // spacing.
    chart.ManualYAxisTick = 5e-324;
    chart.GraphAnnotation(4).x = -1e300;
    EXPECT_TRUE(roundTrip(chart) == chart);
}

// A refusal quotes at most 60 characters of the text it refuses, then "...": a damaged file with
// a field of megabytes still gives a message that can be read.
TEST(ChartFileTest, RefusalsQuoteLongFieldsCutShort) {
    const QByteArray head = "QUORVEL-CHART 1.0\r\nSubsets 0\r\nPoints 0\r\n";
    // The name is 100000 bytes long, an A followed by b. Its first 60 characters are an A and 59
    // b, which is the text of cut.
    const QByteArray name = "A" + QByteArray(99999, 'b');
    const QByteArray digits = QByteArray(100000, '7');
    // A cut quote is exactly 60 characters followed by three dots, 63 characters in all.
    const QString cut = QStringLiteral("A") + QString(59, QLatin1Char('b')) + QStringLiteral("...");
    const QString cutDigits = QString(60, QLatin1Char('7')) + QStringLiteral("...");
    const QString accents = QString(100000, QChar(0xE9));   // é
    const QString hanzi = QString(100000, QChar(0x6F22));   // 漢
    // The two characters alternate, and one takes two bytes in UTF-8 while the other takes three.
    // The cut must still fall after 60 characters, not at a byte count.
    const QString mixed = QString(QStringLiteral("\u00E9\u6F22")).repeated(50000);
    const struct {
        QByteArray bytes;
        QString message;
    } cases[] = {
        {head + name + " 5\r\nEND\r\n", "Line 4: unknown entry '" + cut + "'."},
        {head + "Colour" + QByteArray(100000, '(') + "\r\nEND\r\n",
         "Line 4: unknown entry 'Colour" + QString(54, QLatin1Char('(')) + "...'."},
        {head + "ManualMinX " + name + "\r\nEND\r\n", "Line 4: '" + cut + "' is not a number."},
        {head + "ManualMaxY " + digits + "\r\nEND\r\n", "Line 4: '" + cutDigits + "' is not a number."},
        {head + "ManualMinX \"" + name + "\"\r\nEND\r\n", "Line 4: '" + cut + "' is not a number."},
        {head + "FONTSIZE " + digits + "\r\nEND\r\n", "Line 4: '" + cutDigits + "' is not a whole number."},
        {head + "LegendShown " + name + "\r\nEND\r\n", "Line 4: '" + cut + "' is neither True nor False."},
        {head + "GraphAnnotation(1) \"x\" 1 " + digits + " 0 0\r\nEND\r\n",
         "Line 4: '" + cutDigits + "' is not a number."},
        // Up to 60 characters stand whole.
        {head + "LegendShown " + name.left(60) + "\r\nEND\r\n",
         "Line 4: '" + cut.left(60) + "' is neither True nor False."},
        // Characters of several bytes are counted as characters, not bytes.
        {head + accents.toUtf8() + " 5\r\nEND\r\n", "Line 4: unknown entry '" + accents.left(60) + "...'."},
        {head + "ManualMinX " + hanzi.toUtf8() + "\r\nEND\r\n", "Line 4: '" + hanzi.left(60) + "...' is not a number."},
        {head + "ManualXAxisTick \"" + accents.toUtf8() + "\"\r\nEND\r\n",
         "Line 4: '" + accents.left(60) + "...' is not a number."},
        {head + "DeskColor " + hanzi.toUtf8() + "\r\nEND\r\n", "Line 4: '" + hanzi.left(60) + "...' is not a whole number."},
        {head + "ShowYAxis " + mixed.toUtf8() + "\r\nEND\r\n", "Line 4: '" + mixed.left(60) + "...' is not a whole number."},
        {head + "MainTitleBold " + accents.toUtf8() + "\r\nEND\r\n",
         "Line 4: '" + accents.left(60) + "...' is neither True nor False."},
        {head + "GraphAnnotation(2) \"x\" " + hanzi.toUtf8() + " 1 0 0\r\nEND\r\n",
         "Line 4: '" + hanzi.left(60) + "...' is not a number."},
        {"QUORVEL-CHART 1.0\r\nSubsets 1\r\nPoints 1\r\nXData(0) 1\r\nYData(0) " + mixed.toUtf8() + "\r\nEND\r\n",
         "Line 5: '" + mixed.left(60) + "...' is not a number."},
        {"QUORVEL-CHART 1.0\r\nSubsets " + accents.toUtf8() + "\r\nPoints 0\r\nEND\r\n",
         "Line 2: '" + accents.left(60) + "...' is not a whole number."},
    };
    // Only the first 80 bytes of each row are printed on a failure, because the rows run to
    // megabytes.
    for (const auto &c : cases)
        EXPECT_EQ(readFault(c.bytes), c.message) << c.bytes.left(80).toStdString();
}

TEST(ChartFileTest, SaveAndOpenThroughTheControl) {
    // The directory and the files in it are removed when dir leaves scope.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Test.pg"));
    Pesgoa control;
    // model() is assigned through, so it gives access to the control's own chart.
    control.model() = smallChart();
    control.model().MainTitle = QStringLiteral("Saved");
    ASSERT_TRUE(control.PEsavetofile(path));

    Pesgoa other;
    // A second control opens the file, so the equality below compares only what passed through the
    // file.
    ASSERT_TRUE(other.PEloadfromfile(path));
    EXPECT_TRUE(other.model() == control.model());

    // A broken file leaves the chart as it was and says why.
    QByteArray cut = ChartFile::write(control.model());
    // The file then ends just after the line before END. Each line still ends in CR LF, so the
    // count of CR LF pairs is the number of that last line, the one the error names.
    cut.chop(int(qstrlen("END\r\n")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(cut);
    file.close();
    // This marker shows that the failed open below leaves the model exactly as it was.
    other.model().MainTitle = QStringLiteral("Before");
    QString error;
    EXPECT_FALSE(other.PEloadfromfile(path, &error));
    EXPECT_EQ(error, QStringLiteral("Line %1: the chart file ends before its END line.").arg(cut.count("\r\n")));
    EXPECT_EQ(other.model().MainTitle, QStringLiteral("Before"));

    // Text after the END line: the chart as saved, and the line named.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Opening with WriteOnly truncates the file, so it now holds the full chart plus one more
    // line.
    file.write(ChartFile::write(control.model()) + "MainTitle \"second\"\r\n");
    file.close();
    QStringList unread;
    EXPECT_TRUE(other.PEloadfromfile(path, &error, nullptr, &unread));
    EXPECT_EQ(other.model().MainTitle, QStringLiteral("Saved"));
    // The saved chart's CR LF count is the number of its END line, so the added line is one more
    // than that.
    EXPECT_EQ(unread, QStringList({QStringLiteral("Line %1: text after the END line is not read.")
                                       .arg(ChartFile::write(control.model()).count("\r\n") + 1)}));

    const QString missing = dir.filePath(QStringLiteral("Missing.pg"));
    EXPECT_FALSE(other.PEloadfromfile(missing, &error));
    // The message puts the path in quotes and then gives the reason for the failure.
    EXPECT_EQ(error,
              QStringLiteral("The chart file '%1' cannot be read: No such file or directory").arg(missing));

    // Saving into a folder that does not exist fails and leaves nothing behind.
    const QString nowhere = dir.filePath(QStringLiteral("no/such/folder/Test.pg"));
    // Only the start of the message is fixed, because the reason that follows depends on the
    // system.
    EXPECT_FALSE(control.PEsavetofile(nowhere, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("The chart file '%1' cannot be written: ").arg(nowhere)));
}

} // namespace
