#pragma once
// The producers of the THERMO and reaction windows: the functions of the current species or
// reaction over the temperature grid of the plot settings, as curves on the temporary chart (a new
// chart, or added to the open one while Ctrl is held in the grid) or as a numeric table in a text
// window. The numbers come from SpeciesFunctions and ReactionFunctions; here they are checked,
// labelled and handed on, and the messages of a refused plot are shown.

#include "charts/ChartHandOff.h"
#include "functions/ReactionFunctions.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

class PLOT;
class RES_ShowFile;
class QWidget;
class TrmRecord;

namespace FunctionPlots {

// Curves as the hand-off carries them: rows 2k and 2k + 1 the X and Y values of curve k.
struct Curves {
    QList<QList<double>> xy;
    QStringList labels;
    int points = 0;
    int count() const { return int(labels.size()); }
};

// The chart window the producers draw into, captioned "Temporary Chart": the open temporary
// chart, or a new one, loaded and not shown yet.
PLOT *temporaryChart();

// Hands the curves to the temporary chart. With addToChart and a temporary chart open they are
// added (addToChart becomes False, the subtitle BlankTitle); otherwise they make a new chart with
// subtitle, and every curve gets note in its note slots. The chart is shown and active afterwards.
PLOT *handToChart(const Curves &curves, const SubsetNote &note, const QString &subtitle, bool &addToChart);

// The double-click on a row header of a database window (owner): the result window's chart
// closes without its question, maximized windows come back to normal size, then plot runs (it
// returns True when it failed). After a plot the chart shows and every other window but owner is
// sent behind (a function chart was open already) or minimized, and the windows are tiled
// vertically so that owner and the new chart stand side by side.
void plotBesideWindow(QWidget *owner, const std::function<bool()> &plot);

// Writes lines (each ended by CR LF) to AssistPath + "TmpPlot.txt", opens it as a text document,
// captions the first window captioned "TmpPlot.txt" caption + "  Numeric Data" with the right
// margin 200000, and deletes the file. The window, or null when none opened.
RES_ShowFile *showNumericText(const QStringList &lines, const QString &caption);

// "  Quorvel,  " + today as "mmm d yyyy" + ",  " + the time now.
QString stampLine();

// --- species ----------------------------------------------------------------------------------------

// The numeric table of a species (header line 1 not included). A row whose temperature lies
// outside the species' Tmin..Tmax ends in OutsideRangeMark, and a note under the table explains it.
inline const QString OutsideRangeMark = QStringLiteral("   *");
QStringList speciesTableLines(const TrmRecord &record, const std::vector<double> &T, bool SI);

// The functions of the THERMO row record: NumData True makes the numeric table, False the curves
// of the functions that the settings ask for. windowCaption heads the text window; openSetup opens
// the setup dialog when no function is asked for. Failed True when nothing was produced. A
// run-time error is reported as "TDB#081. " and the description.
void PlotArray(const TrmRecord &record, bool &Failed, bool NumData, const QString &windowCaption,
               const std::function<void()> &openSetup);

// --- reactions --------------------------------------------------------------------------------------

enum class TableKind { Chart, RateTable, ThermoTable };

// One subset of the reaction functions, with its legend label and column text.
struct ReactionSubset {
    ReactionFunctions::Function function;
    QString label;
    QString column;
    ReactionFunctions::Values::Curve curve;
};

// The legend label of a function's curve for the row tag (the trimmed Num).
QString reactionLabel(ReactionFunctions::Function function, const ReactionFunctions::ReactionSides &sides,
                      const QString &tag, bool SI);

// The subsets of kind in their order, those the settings and the data allow.
QList<ReactionSubset> reactionSubsets(const ReactionFunctions::Values &values, TableKind kind, const QString &tag);

// The numeric table (header line 1 not included): database paths, reaction, columns and points.
QStringList reactionTableLines(const QList<ReactionSubset> &subsets, const std::vector<double> &T,
                               const QString &reaction, const QString &reactionDatabase);

// RDB.PlotArrRow on the row values (stored column order) of the current row; rowCount the rows
// of the grid. The THERMO data come from the database at ThermoPath. A run-time error is reported
// as "RDB#031. " and the description.
void PlotArrRow(const QVariantList &row, int rowCount, bool &PlotFailed, bool &AddToChart, bool NumericData,
                bool RateTable, const QString &windowCaption, const QString &reactionDatabase,
                const std::function<void()> &openSetup);

} // namespace FunctionPlots
