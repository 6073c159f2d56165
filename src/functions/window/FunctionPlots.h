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
class RecordsetModel;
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

// The settings a species plot is made with, kept with what it made so that a later computation
// of the same row gives the same curves and columns.
struct SpeciesSettings {
    int H = 1, Cp = 1, S = 1;
    double Tmin = 300, Tmax = 4000, Tstep = 100;
    bool SI = true;
    static SpeciesSettings current();
};

struct ReactionSettings {
    int Kfor = 0, Krev = 0, KforLow = 0, KrevLow = 0, Keq = 0, DH = 0, DS = 0;
    bool Kp = true, SI = true;
    double Tmin = 300, Tmax = 4000, Tstep = 100;
    static ReactionSettings current();
};

// The messages of one computation, in order: box True a message box, False the common warning box.
using Notify = std::function<void(bool box, const QString &text)>;

// The database row a chart or table is made from: the window that shows it (its grid's model
// tells of every change), the database file and the row's row id there.
struct RowSource {
    QWidget *window = nullptr;
    RecordsetModel *model = nullptr;
    QString database;
    qint64 rowid = 0;
};

// What one computation of a row makes: the curves of a chart, or the lines of a table (the first,
// time-stamped line not included); name is the row as the curves name it (species, or "R" + Num).
struct Made {
    bool failed = false;
    QString name;
    Curves curves;
    SubsetNote note;
    QString subtitle;
    QStringList lines;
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
// captions the window caption + "  Numeric Data" with the right margin 200000, and deletes the
// file. into: the text window that takes the text instead of a new one. The window, or null when
// none opened.
RES_ShowFile *showNumericText(const QStringList &lines, const QString &caption, RES_ShowFile *into = nullptr);

// "  Quorvel,  " + today as "mmm d yyyy" + ",  " + the time now.
QString stampLine();

// --- species ----------------------------------------------------------------------------------------

// The numeric table of a species (header line 1 not included). A row whose temperature lies
// outside the species' Tmin..Tmax ends in OutsideRangeMark, and a note under the table explains it.
inline const QString OutsideRangeMark = QStringLiteral("   *");
QStringList speciesTableLines(const TrmRecord &record, const std::vector<double> &T, bool SI,
                              const Notify &notify = {});

// The table (NumData True) or curves of the THERMO row record with settings, whose step the grid
// rule may change; messages go to notify, and openSetup runs when no function is asked for.
Made speciesMade(const TrmRecord &record, bool NumData, SpeciesSettings &settings, const Notify &notify,
                 const std::function<void()> &openSetup);

// The functions of the THERMO row record: NumData True makes the numeric table, False the curves
// of the functions that the settings ask for. windowCaption heads the text window; openSetup opens
// the setup dialog when no function is asked for. Failed True when nothing was produced. A
// run-time error is reported as "TDB#081. " and the description. What is made follows source.
void PlotArray(const TrmRecord &record, bool &Failed, bool NumData, const QString &windowCaption,
               const std::function<void()> &openSetup, const RowSource &source = {});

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
QList<ReactionSubset> reactionSubsets(const ReactionFunctions::Values &values, TableKind kind, const QString &tag,
                                      const ReactionSettings &settings = ReactionSettings::current());

// The numeric table (header line 1 not included): database paths, reaction, columns and points.
QStringList reactionTableLines(const QList<ReactionSubset> &subsets, const std::vector<double> &T,
                               const QString &reaction, const QString &reactionDatabase);

// The table or curves of the reaction row (values in stored column order) with settings, whose
// step the grid rule may change; the THERMO data come from the database at ThermoPath.
Made reactionMade(const QVariantList &row, bool NumericData, bool RateTable, ReactionSettings &settings,
                  const QString &reactionDatabase, const Notify &notify, const std::function<void()> &openSetup);

// RDB.PlotArrRow on the row values (stored column order) of the current row; rowCount the rows
// of the grid. The THERMO data come from the database at ThermoPath. A run-time error is reported
// as "RDB#031. " and the description. What is made follows source.
void PlotArrRow(const QVariantList &row, int rowCount, bool &PlotFailed, bool &AddToChart, bool NumericData,
                bool RateTable, const QString &windowCaption, const QString &reactionDatabase,
                const std::function<void()> &openSetup, const RowSource &source = {});

} // namespace FunctionPlots
