#pragma once
// The chart window's commands on the chart itself, without any window: colour and monochrome
// style, the colours of the setup dialog, the annotation slots the annotation commands take, the
// defaults of "All Chart Texts", a subset's line and points, the curve tooltip, the zoom
// permission and the cursor readout's texts. The window adds the redraw, the prompts and the
// toolbar.

#include "charts/ChartBuild.h"
#include "charts/ChartModel.h"

#include <QString>
#include <array>

namespace ChartCommands {

// Colour values of the basic palette's white and black.
constexpr long White = 0xFFFFFF;
constexpr long Black = 0x000000;
// The annotation slots the user's annotations take, and how many.
constexpr int UserSlots = ChartModel::UserAnnotationTop + 1;

// Monochrome style of a colour chart: the five chart colours, the annotation colour of slot 0 and
// every subset colour are kept in MonoSavedColors (1 desk .. 5 graph foreground, 6 annotation,
// 7 + s subset s); the subsets and annotations 0 to 100 become black, desk, shadow and graph
// background white, text and graph foreground black. A chart already monochrome is left as it is.
void toMonochrome(ChartModel &chart, ChartWindowFields &fields);
// Colour style of a monochrome chart: the kept colours come back (the annotation colour to slots
// 0 to 100). A chart already in colour is left as it is.
void toColour(ChartModel &chart, ChartWindowFields &fields);
// The chart setup dialog's colours: the five chart colours and the annotation colour of slots 0
// to 100. The style and the kept colours are not touched.
void applyColours(ChartModel &chart, long desk, long text, long shadow, long graphBack, long graphFore,
                  long annotation);

// The first of the slots 0 to 100 that is free (X missing, or a text that is blank or "Empty"),
// or -1 when every one is in use.
int firstFreeUserSlot(const ChartModel &chart);
inline const QString NoFreeSlotMessage =
    QStringLiteral("The number of annotations is greater than 1000. The annotation cannot be created.");

// "All Chart Texts": an empty or blank title becomes "Main Title", "SubTitle", "X-Axis" or
// "Y-Axis", an empty or blank subset label "Subset " and the subset's number from 1; the legend
// lists every subset again. Annotations are not touched.
void showAllTexts(ChartModel &chart);

// A subset's label, and its line and points shown or hidden: hiding gives the line type 4444
// and the point type 73; showing turns 4444 into 0 and 73 into 3 and keeps any other type.
void subsetLinePoints(ChartModel &chart, int subset, const QString &label, bool showLine, bool showPoints);

// The tooltip over a point of subset k: its label, or, for a label made of "R", a number and a
// comma at position 2 to 6, the subset's two note texts (those that are not "Empty") followed by
// the label from its comma on.
QString curveTooltip(const ChartModel &chart, int k);

// The zoom permission a mouse press gives for the axis ranges the control reports (the manual
// range while its switch is on, else the range drawn): 3 when each axis has a bound further than
// 1E-05 from zero, else 0.
int zoomPermission(double xMin, double xMax, double yMin, double yMax);

// The two lines of a readout list: "X = " and the value in "0.00####E+00", "10^X = " and ten to
// its power in "0.000##E+00"; for Y both in "0.000E+00". Ten to a power beyond the double range
// (a temperature axis has values far above 308) reads OverflowReadout after the "=": a click on a
// curve is no error.
inline const QString OverflowReadout = QStringLiteral("out of range");
void readoutLines(double value, bool xAxis, std::array<QString, 2> &lines);

} // namespace ChartCommands
