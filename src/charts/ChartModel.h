#pragma once
// Everything one chart holds, with the names the chart window and its dialogs use for the
// properties of the graph control: the curves ("subsets", all with the same number of points),
// their styles, the titles, the annotation slots, the axis settings, fonts, sizes and colours.
// It is the truth of a chart: the chart file stores it whole and the graph control (Pesgoa)
// only draws it. QtCore only, so it is saved, read and tested without a display.
//
// Indexes count from 0. An index outside the chart raises QuorvelError ("Subscript out of
// range"), as the control's property access did. Colours are Windows colour values: red in the
// lowest byte, then green, then blue.

#include <QList>
#include <QString>
#include <array>

struct ChartAnnotation {
    QString text = QStringLiteral("Empty");
    double x = -99999;
    double y = -99999;
    int type = 0; // symbol type; 0 text only
    long color = 0;

    // Free for the annotation commands: X missing, or a text that is blank or "Empty".
    bool isFree() const;
    // Drawn on the chart: both positions given and the slot not free.
    bool isDrawn() const;
    bool operator==(const ChartAnnotation &other) const;
};

class ChartModel {
public:
    // A missing value in curves, chart files and subset texts; never drawn.
    static constexpr double PlotNullValue = -99999;
    // Annotation slots 0 to 300: 0 to 100 the user's annotations, 101 + 2k and 102 + 2k the two
    // note texts of subset k (k 0 to 99), "Histogram" in slot 300 marks a histogram chart.
    static constexpr int AnnotationSlotCount = 301;
    static constexpr int UserAnnotationTop = 100;
    static constexpr int HistogramSlot = 300;
    static inline const QString EmptyText = QStringLiteral("Empty");
    static inline const QString HistogramTag = QStringLiteral("Histogram");

    // Line type of a subset drawn without its line; point type of one drawn without points.
    static constexpr int NoLineType = 4444;
    static constexpr int NoPointType = 73;

    ChartModel();

    // --- data ---------------------------------------------------------------------------
    int Subsets() const { return subsetCount; }
    int Points() const { return pointCount; }
    // Changing a count keeps the values and styles that stay inside the chart; new values are
    // PlotNullValue, new subsets have an empty label, colour 0 (black), point and line type 0.
    void setSubsets(int count);
    void setPoints(int count);

    double XDataII(int subset, int point) const;
    double YDataII(int subset, int point) const;
    void setXDataII(int subset, int point, double value);
    void setYDataII(int subset, int point, double value);
    // A value the control does not draw: PlotNullValue or not a number.
    static bool isMissing(double value);
    // What a logarithmic axis leaves out: for each such axis, the points of each curve whose value on
    // it is 0 or below, in one text ("The logarithmic Y-axis cannot show values at or below 0: it
    // leaves out 3 of the 12 points of 'H2O, Cp' and all 12 points of 'OH, Cp'."); empty when
    // nothing is left out. A point missing on either axis is no loss: it is never drawn.
    QString logAxisLosses() const;

    // --- subsets ------------------------------------------------------------------------
    QString SubsetLabels(int subset) const;
    long SubsetColors(int subset) const;
    int SubsetPointTypes(int subset) const; // 0 to 11 drawn shapes, 73 none
    int SubsetLineTypes(int subset) const;  // 0 to 6 and 11 drawn styles, 4444 none
    void setSubsetLabels(int subset, const QString &label);
    void setSubsetColors(int subset, long color);
    void setSubsetPointTypes(int subset, int type);
    void setSubsetLineTypes(int subset, int type);
    // Which database row a curve shows, for the one that follows that row's changes; empty for a
    // curve of no row. It is no property of the drawn chart: no file keeps it and equality
    // passes it over.
    QString subsetRowKey(int subset) const;
    void setSubsetRowKey(int subset, const QString &key);

    // --- annotation slots 0 to 300 --------------------------------------------------------
    ChartAnnotation &GraphAnnotation(int slot);
    const ChartAnnotation &GraphAnnotation(int slot) const;
    // Every slot back to the free state: text "Empty", positions PlotNullValue, type and colour 0.
    void clearAnnotations();
    bool isHistogram() const; // "Histogram" in slot 300
    // The two note texts of subset k, the first before the second, each left out while "Empty".
    QString subsetNotes(int k) const;

    // --- titles -------------------------------------------------------------------------
    QString MainTitle;
    QString SubTitle;
    QString XAxisLabel;
    QString YAxisLabel;

    // --- axes ---------------------------------------------------------------------------
    int XAxisScaleControl = 0; // 0 automatic, 1 linear, 2 logarithmic
    int YAxisScaleControl = 0;
    int ManualScaleControlX = 0; // 0 automatic range, any other value (3) the manual range
    int ManualScaleControlY = 0;
    double ManualMinX = 0, ManualMaxX = 0, ManualMinY = 0, ManualMaxY = 0;
    bool ManualXAxisTicknLine = false; // manual tick spacing
    bool ManualYAxisTicknLine = false;
    double ManualXAxisLine = 0, ManualXAxisTick = 0; // major and minor spacing
    double ManualYAxisLine = 0, ManualYAxisTick = 0;
    int ShowXAxis = 0; // 0 the axis with its labels and title
    int ShowYAxis = 0;

    // --- view settings ------------------------------------------------------------------
    int GridLineControl = 0; // 0 all grid lines, 1 Y grid only, 2 X grid only, 3 none
    int PlottingMethod = 8;  // 8 lines with point markers, 0 lines only
    bool LegendShown = true; // the legend lists every subset, or none
    int FONTSIZE = 1;        // 0 large, 1 medium, 2 small text
    int PointSize = 1;       // 0 small, 1 medium, 2 large markers

    QString MainTitleFont = QStringLiteral("Arial");
    bool MainTitleBold = true;
    bool MainTitleItalic = false;
    QString SubTitleFont = QStringLiteral("Arial");
    bool SubTitleBold = false;
    bool SubTitleItalic = false;
    QString LabelFont = QStringLiteral("Arial"); // axis labels, legend and annotations
    bool LabelBold = false;
    bool LabelItalic = false;

    // --- colours ------------------------------------------------------------------------
    long DeskColor = 0xFFFFFF; // chart background
    long TextColor = 0x000000; // titles and axis labels
    long ShadowColor = 0xFFFFFF;
    long GraphBackColor = 0xFFFFFF; // plot area
    long GraphForeColor = 0x000000; // axes and grid
    long XAxisColor = 0x000000;

    // Every property equal, values compared exactly (two NaN count as equal).
    bool operator==(const ChartModel &other) const;

private:
    struct SubsetStyle {
        QString label;
        long color = 0;
        int pointType = 0;
        int lineType = 0;
        QString rowKey;
        bool operator==(const SubsetStyle &other) const {
            return label == other.label && color == other.color && pointType == other.pointType &&
                   lineType == other.lineType;
        }
    };

    int subsetCount = 0;
    int pointCount = 0;
    QList<double> xData; // subset * pointCount + point
    QList<double> yData;
    QList<SubsetStyle> styles;
    std::array<ChartAnnotation, AnnotationSlotCount> annotations;

    qsizetype at(int subset, int point) const;
    SubsetStyle &style(int subset);
    const SubsetStyle &style(int subset) const;
    void resizeData(int subsets, int points);
};
