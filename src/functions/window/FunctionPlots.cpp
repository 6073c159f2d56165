/*
 * Builds the species and reaction function charts and numeric tables and hands them to a chart
 * window or a text window. speciesMade and reactionMade read a settings snapshot, refuse grids and
 * rows that give no result through notify, and fill a Made with curves or table lines; it starts
 * failed and only a full build clears that. PlotArray and PlotArrRow run them under ErrorTrap,
 * write the step back to the globals on every exit, and pass the result to RowFollowers, which
 * shows a table or follows the chart handToChart makes. handToChart either adds curves to the open
 * "Temporary Chart" or rebuilds it, with Globals::TempChartOpen telling which is possible.
 */
#include "functions/window/FunctionPlots.h"

#include "charts/ChartModel.h"
#include "charts/PLOT.h"
#include "charts/Pesgoa.h"
#include "common/frame/MainWindowServices.h"
#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "common/storage/Tables.h"
#include "common/storage/TrmRecord.h"
#include "common/text/FileUtilities.h"
#include "common/text/Masks.h"
#include "common/widgets/ChartTextEditor.h"
#include "common/widgets/MousePointer.h"
#include "common/widgets/OutputFiles.h"
#include "common/widgets/Prompt.h"
#include "common/widgets/StandardDialogs.h"
#include "documents/RES_ShowFile.h"
#include "functions/FunctionGrid.h"
#include "functions/SpeciesFunctions.h"
#include "functions/window/RowFollowers.h"
#include "thermo/ThermoDatabase.h"

#include <QDate>
#include <QFile>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QTime>

namespace FunctionPlots {

namespace {

using ReactionFunctions::Function;

constexpr double Null = FunctionGrid::PlotNullValue;

void warn(const QString &text) { Prompt::msgBox(text, Prompt::OKOnly, Prompt::Exclamation, Prompt::Title); }

// The messages of a computation the user asked for, shown as they come.
void shownNotice(bool box, const QString &text) {
    // box true stops the user at a modal message box that waits for OK; false hands the text to
    // Module1::ShowWarning and the work goes on.
    if (box)
        warn(text);
    else
        Module1::ShowWarning(text);
}

// Pads on the left up to width; rightJustified does not cut by default, so a longer text stays
// whole and widens its column.
QString right(const QString &text, int width) { return text.rightJustified(width, QLatin1Char(' ')); }

// The titles of a function chart: subtitle placeholder and the temperature axis.
void setFunctionTitles(ChartHandOff &handOff) {
    // The texts are cleared first, so no title of an earlier chart carries over; slot 1 takes the
    // blank subtitle placeholder and slot 2 the X axis title.
    handOff.PlotTexts = {};
    handOff.PlotTexts[1] = Globals::BlankTitle;
    handOff.PlotTexts[2] = QStringLiteral("Temperature (K)");
}

} // namespace

// --- chart and text hand-off -------------------------------------------------------------------------

PLOT *temporaryChart() {
    // The first open chart window titled exactly "Temporary Chart" is reused; only where there is
    // none is a new one made under the main widget and loaded.
    const QString caption = QStringLiteral("Temporary Chart");
    PLOT *window = nullptr;
    for (PLOT *open : PLOT::openWindows())
        if (open->windowTitle() == caption) {
            window = open;
            break;
        }
    if (!window) {
        MainWindowServices *main = MainWindowServices::instance();
        window = new PLOT(main ? main->mainWidget() : nullptr);
        window->setCaption(caption);
        window->loadWindow();
        // A chart that is not built yet cannot take added curves.
        Globals::TempChartOpen = false;
    }
    window->setCaption(caption);
    return window;
}

PLOT *handToChart(const Curves &curves, const SubsetNote &note, const QString &subtitle, bool &addToChart) {
    ChartHandOff &handOff = ChartHandOff::program();
    setFunctionTitles(handOff);
    PLOT *window = temporaryChart();
    if (ChartTextEditor *editor = ChartTextEditor::instance())
        editor->HideContr();
    ChartModel &chart = window->Pesgoa1->model();
    // Adding needs both the request and a built chart. The request is cleared once honoured, so
    // the next hand-off rebuilds unless the caller asks again; the rebuild branch sets
    // TempChartOpen so the following add is possible.
    if (addToChart && Globals::TempChartOpen) {
        addToChart = false;
        handOff.AddSubsetLabel = curves.labels;
        handOff.AddXY = curves.xy;
        handOff.AddSubsetN = curves.count();
        handOff.AddPointN = curves.points;
        // Each added subset takes the same note.
        window->SubSetAdd(SubsetNotes(curves.count(), note));
        window->TxtBoxEn(false);
        // An added-to chart's subtitle becomes the blank title instead of subtitle.
        chart.SubTitle = Globals::BlankTitle;
    } else {
        Globals::TempChartOpen = true;
        handOff.PlotSubsetLabel = curves.labels;
        handOff.PlotXY = curves.xy;
        handOff.PlotSubsetN = curves.count();
        handOff.PlotPointN = curves.points;
        window->Intit(0, false);
        // Subset k takes two annotations, 101 + 2k and 102 + 2k: subset 0 gets 101 and 102, subset
        // 1 gets 103 and 104, holding the note's first part and its rest.
        for (int k = 0; k < chart.Subsets(); ++k) {
            chart.GraphAnnotation(101 + 2 * k).text = note.first;
            chart.GraphAnnotation(102 + 2 * k).text = note.rest;
        }
        window->TxtBoxEn(false);
        chart.SubTitle = subtitle;
    }
    window->Refr();
    window->showAndActivate();
    return window;
}

void plotBesideWindow(QWidget *owner, const std::function<bool()> &plot) {
    // The find dialog that chose the row stays open while the chart loads.
    Globals::PlotUnloadDlg = false;
    MainWindowServices *main = MainWindowServices::instance();
    QMdiArea *area = main ? main->mdiArea() : nullptr;
    bool existing = false;
    // First pass over the frames: a frame captioned "Temporary Chart " with a trailing blank is
    // unloaded, every other maximized frame is restored, and existing records whether the plain
    // "Temporary Chart" is open already.
    if (area) {
        for (QMdiSubWindow *frame : area->subWindowList()) {
            const QString caption = frame->widget() ? frame->widget()->windowTitle() : frame->windowTitle();
            if (caption == QLatin1String("Temporary Chart ")) {
                // The result window's chart gives way without its save question.
                Globals::TempChartReplace = true;
                if (auto *chart = qobject_cast<PLOT *>(frame->widget()))
                    chart->unloadWindow();
                // Reset at once, so every later unload keeps its save question.
                Globals::TempChartReplace = false;
                continue;
            }
            if (frame->isMaximized())
                frame->showNormal();
            if (caption == QLatin1String("Temporary Chart")) {
                existing = true;
                if (frame->isMinimized())
                    frame->showNormal();
            }
        }
    }
    // plot returns true on failure; then, or with no MDI area, the frames are left as the first
    // pass left them.
    const bool failed = plot();
    if (failed || !area)
        return;
    for (QMdiSubWindow *frame : area->subWindowList()) {
        QWidget *window = frame->widget();
        const QString caption = window ? window->windowTitle() : frame->windowTitle();
        // The caption is compared without regard to case here, so the chart is shown whatever the
        // case of its title; every frame except owner steps back, lowered behind an existing chart
        // or minimized beside a new one.
        if (caption.compare(QLatin1String("TEMPORARY CHART"), Qt::CaseInsensitive) == 0) {
            frame->show();
        } else if (window != owner) {
            if (existing)
                frame->lower();
            else
                frame->showMinimized();
        }
    }
    // main is not null here, since area is only set where main was; a new chart has the children
    // arranged with ArrangeChildren(2).
    if (!existing)
        main->ArrangeChildren(2);
}

QString stampLine() {
    // The program name, the date in the mask "mmm d yyyy" and the time in the system locale's long
    // format.
    return QStringLiteral("  Quorvel,  ") + Masks::formatDate(QDate::currentDate(), QStringLiteral("mmm d yyyy")) +
           QStringLiteral(",  ") + QLocale::system().toString(QTime::currentTime(), QLocale::LongFormat);
}

RES_ShowFile *showNumericText(const QStringList &lines, const QString &caption, RES_ShowFile *into) {
    // Each line ends with CR LF and goes out in the local 8-bit encoding.
    const QString path = Globals::AssistPath + QStringLiteral("TmpPlot.txt");
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += (line + QStringLiteral("\r\n")).toLocal8Bit();
    // A table cut short would be shown as if whole: a failed write shows nothing.
    if (const QString reason = OutputFiles::replaceWhole(path, bytes); !reason.isEmpty())
        throw QuorvelError(QStringLiteral("Path/File access error: ") + reason);
    RES_ShowFile *found = nullptr;
    if (into) {
        bool failed = false;
        // into is returned only where OPEN_Rich reports no failure; otherwise found stays null.
        into->OPEN_Rich(path, failed);
        if (!failed)
            found = into;
    } else {
        // The window is the one this open makes: a scratch file's window keeps no path, and a user's
        // own "TmpPlot.txt" elsewhere only shares the caption.
        const QList<RES_ShowFile *> before = MainWindowServices::documentWindows<RES_ShowFile>();
        if (MainWindowServices *main = MainWindowServices::instance())
            main->openDocument(path);
        for (RES_ShowFile *window : MainWindowServices::documentWindows<RES_ShowFile>())
            if (!before.contains(window)) {
                found = window;
                break;
            }
    }
    if (found) {
        found->setCaption(caption + QStringLiteral("  Numeric Data"));
        found->setRightMargin(200000);
    }
    // The scratch file is deleted once opened, whether or not a window took it; the delete's
    // failure code is not looked at.
    int failed = 0;
    Module1::DeleteFile(path, failed);
    MousePointer::normal();
    // Null where no window shows the table, so a caller can tell.
    return found;
}

// --- species -----------------------------------------------------------------------------------------

QStringList speciesTableLines(const TrmRecord &record, const std::vector<double> &T, bool SI,
                              const Notify &notify) {
    using SpeciesFunctions::Function;
    const QString species = record.Species.value_or(QString());
    // polynomial raises on a Null coefficient here, before any line is made.
    const SpeciesFunctions::Table table = SpeciesFunctions::compute(SpeciesFunctions::polynomial(record), species, T,
                                                                    SI, FunctionConstants::fromGlobals());
    // Overflow warnings go to notify without a box where one is given, else straight to the common
    // warning display.
    for (const QString &warning : table.warnings) {
        if (notify)
            notify(false, warning);
        else
            Module1::ShowWarning(warning);
    }
    QStringList lines;
    lines << QStringLiteral("  Thermodynamic Database:  ") + Globals::ThermoPath << QString();
    lines << QStringLiteral("  Species: ") + species + QStringLiteral(",  Molecular Formula: ") +
                 record.MolFormula.value_or(QString()) + QStringLiteral(",  Molecular Weight: ") +
                 (record.MW ? QString::number(*record.MW, 'g', 15) : QString());
    // T takes 10 columns and each function 17, so the heading lines up with the rows below.
    QString heading = right(QStringLiteral("T(K)"), 10);
    for (Function f : {Function::H, Function::Cp, Function::S})
        heading += right(SpeciesFunctions::label(f, SI), 17);
    lines << heading;
    // The polynomials give numbers beyond the species' own temperature range too: such rows are
    // marked, and a note under the table says why.
    const auto outside = [&record](double t) {
        // A missing bound marks nothing: with Tmin 300 and no Tmax, T 250 is marked and T 5000 is
        // not.
        return (record.Tmin && t < *record.Tmin) || (record.Tmax && t > *record.Tmax);
    };
    bool marked = false;
    for (std::size_t i = 0; i < T.size(); ++i) {
        QString line = right(Masks::format(T[i], QStringLiteral("0.00")), 10);
        for (Function f : {Function::H, Function::Cp, Function::S})
            line += right(Masks::format(table.values(f)[i], QStringLiteral("0.000")), 17);
        if (outside(T[i])) {
            line += OutsideRangeMark;
            marked = true;
        }
        lines << line;
    }
    if (marked) {
        const auto limit = [](const std::optional<double> &t) {
            // A missing bound reads "open".
            return t ? Masks::numberText(*t) + QStringLiteral(" K") : QStringLiteral("open");
        };
        lines << QString() << QStringLiteral("  *  outside the temperature range of the species, ") +
                                  limit(record.Tmin) + QStringLiteral(" to ") + limit(record.Tmax);
    }
    return lines;
}

SpeciesSettings SpeciesSettings::current() {
    // The settings snapshot in the order H, Cp, S, Tmin, Tmax, Tstep, SI.
    return {Globals::TDB_PlotH, Globals::TDB_PlotCp, Globals::TDB_PlotS, Globals::TDB_PlotTmin,
            Globals::TDB_PlotTmax, Globals::TDB_PlotTstep, Globals::TDB_PlotSI};
}

Made speciesMade(const TrmRecord &record, bool NumData, SpeciesSettings &settings, const Notify &notify,
                 const std::function<void()> &openSetup) {
    using SpeciesFunctions::Function;
    Made made;
    made.failed = true;
    const QString species = record.Species.value_or(QString());
    made.name = species;
    // No species name: the build fails with no message.
    if (species.isEmpty())
        return made;
    // A table always lists all three functions, so n is 0 only for a chart whose three settings
    // are all other than 1.
    const bool draw[3] = {NumData || settings.H == 1, NumData || settings.Cp == 1, NumData || settings.S == 1};
    const int n = int(draw[0]) + int(draw[1]) + int(draw[2]);
    if (n == 0) {
        notify(true, QStringLiteral("The number of subsets is zero. The plot cannot be created."));
        // openSetup, where given, is called after the refusal.
        if (openSetup)
            openSetup();
        return made;
    }
    // A grid the settings cannot make is refused in words before any work starts.
    const QString gridProblem = FunctionGrid::gridRefusal(settings.Tmin, settings.Tmax, settings.Tstep);
    if (!gridProblem.isEmpty()) {
        notify(true, gridProblem);
        return made;
    }
    const std::vector<double> T = FunctionGrid::temperatures(settings.Tmin, settings.Tmax, settings.Tstep);
    const NasaPolynomial polynomial = SpeciesFunctions::polynomial(record);
    // A polynomial without data gives nothing to plot or list, and the message names which of the
    // two was asked for.
    if (!polynomial.hasData()) {
        notify(true, NumData ? QStringLiteral("In the current species, all polynomial coefficients are zero. Numeric "
                                              "data cannot be created.")
                             : QStringLiteral("In the current species, all polynomial coefficients are zero. Plot "
                                              "cannot be created."));
        return made;
    }
    // The table computes its own values in speciesTableLines, so the compute below serves charts
    // only.
    if (NumData) {
        made.lines = speciesTableLines(record, T, settings.SI, notify);
        made.failed = false;
        return made;
    }
    const SpeciesFunctions::Table table =
        SpeciesFunctions::compute(polynomial, species, T, settings.SI, FunctionConstants::fromGlobals());
    for (const QString &warning : table.warnings)
        notify(false, warning);
    made.curves.points = int(T.size());
    const Function functions[3] = {Function::H, Function::Cp, Function::S};
    for (int f = 0; f < 3; ++f) {
        if (!draw[f])
            continue;
        // The temperatures stay in the X row where a value is missing: the gap is in Y alone.
        const QList<double> x(T.begin(), T.end());
        const std::vector<double> &values = table.values(functions[f]);
        // xy holds an X row then a Y row for each drawn function: with H and S drawn, xy is T, H,
        // T, S and labels holds two entries.
        made.curves.xy << x << QList<double>(values.begin(), values.end());
        made.curves.labels << species + QStringLiteral(", ") + SpeciesFunctions::label(functions[f], settings.SI);
    }
    made.subtitle = species;
    made.failed = false;
    return made;
}

void PlotArray(const TrmRecord &record, bool &Failed, bool NumData, const QString &windowCaption,
               const std::function<void()> &openSetup, const RowSource &source) {
    // Errors raised inside, such as a Null coefficient, are caught by ErrorTrap::run under the
    // "TDB#081. " prefix; Failed is reset first so a stale value never survives.
    ErrorTrap::run("TDB#081. ", [&] {
        Failed = false;
        SpeciesSettings settings = SpeciesSettings::current();
        // The grid rule may change the step, and the step setting keeps it.
        const auto keepStep = qScopeGuard([&settings] { Globals::TDB_PlotTstep = settings.Tstep; });
        const Made made = speciesMade(record, NumData, settings, shownNotice, openSetup);
        if (made.failed) {
            Failed = true;
            return;
        }
        RowFollowers::Origin origin{RowFollowers::Side::Species, source, settings, {}, NumData, false,
                                    windowCaption, QString()};
        if (NumData) {
            RowFollowers::showTable(origin, made);
            return;
        }
        // Globals::CtrlKeyDown is the add request: a held Ctrl adds the curves to the open chart,
        // and handToChart clears it once used.
        RowFollowers::follow(origin, made, handToChart(made.curves, SubsetNote{}, made.subtitle, Globals::CtrlKeyDown));
    });
}

// --- reactions ---------------------------------------------------------------------------------------

QString reactionLabel(Function function, const ReactionFunctions::ReactionSides &sides, const QString &tag, bool SI) {
    // The label is "R" and the tag, then the function: tag "12" gives " R12, Log10 " and the
    // column text for Kfor.
    const QString row = QStringLiteral("R") + tag;
    const QString column = ReactionFunctions::columnText(function, sides, SI);
    switch (function) {
    case Function::Kfor:
        return QStringLiteral(" ") + row + QStringLiteral(", Log10 ") + column;
    case Function::Krev:
        // Krev gets one blank after Log10 only for a fall-off reaction without an explicit
        // reverse, two otherwise.
        return QStringLiteral(" ") + row +
               (!sides.explicitReverse && sides.fallOff ? QStringLiteral(", Log10 ") : QStringLiteral(", Log10  ")) +
               column;
    case Function::KforLow:
    case Function::KrevLow:
        return row + QStringLiteral(", Log10 ") + column;
    case Function::Kp:
    case Function::Kc:
        return row + QStringLiteral(", ") + ReactionFunctions::equilibriumName(function == Function::Kc, sides.dn);
    case Function::DeltaH:
    case Function::DeltaS:
        return row + QStringLiteral(", ") + column;
    }
    return QString();
}

namespace {

// The reaction functions in the order of the chart's subsets and the table's columns, each with
// whether the chart settings or the kind of table asks for it.
std::vector<std::pair<Function, bool>> wantedFunctions(TableKind kind, const ReactionSettings &settings) {
    const bool chart = kind == TableKind::Chart;
    const bool rate = kind == TableKind::RateTable;
    const bool thermo = kind == TableKind::ThermoTable;
    // In a chart the settings choose Kp or Kc; a rate table always takes Kc and a thermo table Kp.
    const Function equilibrium = chart ? (settings.Kp ? Function::Kp : Function::Kc)
                                       : (rate ? Function::Kc : Function::Kp);
    // A chart takes each function its setting equals 1 for; a rate table the four rate constants
    // and Kc; a thermo table Kp, ΔH and ΔS. The equilibrium constant is always wanted in a table.
    return {
        {Function::Kfor, chart ? settings.Kfor == 1 : rate},
        {Function::Krev, chart ? settings.Krev == 1 : rate},
        {Function::KforLow, chart ? settings.KforLow == 1 : rate},
        {Function::KrevLow, chart ? settings.KrevLow == 1 : rate},
        {equilibrium, chart ? settings.Keq == 1 : true},
        {Function::DeltaH, chart ? settings.DH == 1 : thermo},
        {Function::DeltaS, chart ? settings.DS == 1 : thermo},
    };
}

// The rate constants are drawn and listed as logarithms: a wanted one whose pre-exponential factor
// is not above 0 has none. The refusal in words, or an empty text.
QString rateFactorRefusal(const ReactionFunctions::ReactionRateRow &rate, TableKind kind,
                          const ReactionSettings &settings) {
    const ReactionFunctions::ReactionSides sides = ReactionFunctions::ReactionSides::of(rate);
    for (const auto &[function, wanted] : wantedFunctions(kind, settings)) {
        if (!wanted)
            continue;
        double factor = 1;
        QString name;
        // Kfor, and Krev with no reverse rate of its own, rest on A; an explicit Krev rests on AL;
        // the low-pressure constants rest on AL only for a fall-off reaction, else factor stays 1
        // and passes.
        if (function == Function::Kfor || (function == Function::Krev && !sides.explicitReverse)) {
            factor = rate.A, name = QStringLiteral("A of the reaction");
        } else if (function == Function::Krev) {
            factor = rate.AL, name = QStringLiteral("A of the reverse rate");
        } else if ((function == Function::KforLow || function == Function::KrevLow) && sides.fallOff) {
            factor = rate.AL, name = QStringLiteral("A of the low-pressure limit");
        }
        // The first wanted function whose factor fails decides; the negated test also refuses a
        // NaN factor, which no comparison holds for.
        if (!(factor > 0))
            return QStringLiteral("The pre-exponential factor ") + name + QStringLiteral(" is ") +
                   Masks::numberText(factor) +
                   QStringLiteral(". Rate constants are shown as logarithms, so A must be greater than 0.");
    }
    return QString();
}

} // namespace

QList<ReactionSubset> reactionSubsets(const ReactionFunctions::Values &values, TableKind kind, const QString &tag,
                                      const ReactionSettings &settings) {
    const bool SI = settings.SI;
    QList<ReactionSubset> subsets;
    for (const auto &[function, wanted] : wantedFunctions(kind, settings)) {
        // A wanted function values cannot give is left out, so the list may be shorter than the
        // wanted ones, or empty.
        if (!wanted || !values.available(function))
            continue;
        subsets.append({function, reactionLabel(function, values.sides(), tag, SI),
                        ReactionFunctions::columnText(function, values.sides(), SI), values.curve(function, SI)});
    }
    return subsets;
}

QStringList reactionTableLines(const QList<ReactionSubset> &subsets, const std::vector<double> &T,
                               const QString &reaction, const QString &reactionDatabase) {
    QStringList lines;
    lines << QStringLiteral("  Thermodynamic Database:  ") + Globals::ThermoPath
          << QStringLiteral("  Reaction Database:  ") + reactionDatabase << QString()
          << QStringLiteral("  ") + reaction.trimmed() << QStringLiteral("      Temperature (K)");
    QString heading = right(QStringLiteral("    T"), 7);
    // Each subset gets a legend line numbered from 1, matching the Y1, Y2 … columns of the
    // heading.
    for (int k = 1; k <= subsets.size(); ++k) {
        lines << QStringLiteral("  ") + QString::number(k) + QStringLiteral("   ") + subsets[k - 1].column;
        heading += right(QStringLiteral("Y") + QString::number(k), 12);
    }
    lines << QStringLiteral(" ") << heading;
    for (std::size_t i = 0; i < T.size(); ++i) {
        QString line = right(Masks::format(T[i], QStringLiteral("0.00")), 10);
        for (const ReactionSubset &subset : subsets) {
            // curve.y is indexed by grid position, so each curve must hold one value for each
            // temperature.
            const double y = subset.curve.y[i];
            const bool plain = subset.function == Function::DeltaH || subset.function == Function::DeltaS;
            // ΔH and ΔS go through PrintNumbPrepHS, every other function through PrintNumbPrep.
            line += plain ? ReactionFunctions::PrintNumbPrepHS(y) : ReactionFunctions::PrintNumbPrep(y);
        }
        lines << line;
    }
    return lines;
}

ReactionSettings ReactionSettings::current() {
    // The reaction settings snapshot, in the order the struct lists its fields.
    return {Globals::RDB_PlotKfor, Globals::RDB_PlotKrev,  Globals::RDB_PlotKforLow, Globals::RDB_PlotKrevLow,
            Globals::RDB_PlotKeq,  Globals::RDB_PlotDH,    Globals::RDB_PlotDS,      Globals::RDB_PlotKp,
            Globals::RDB_PlotSI,   Globals::RDB_PlotTmin, Globals::RDB_PlotTmax,    Globals::RDB_PlotTstep};
}

Made reactionMade(const QVariantList &row, bool NumericData, bool RateTable, ReactionSettings &settings,
                  const QString &reactionDatabase, const Notify &notify, const std::function<void()> &openSetup) {
    Made made;
    made.failed = true;
    // A column name not in ReactionsColumns gives index -1, and QList::value then returns a null
    // QVariant.
    const auto field = [&](const char *name) { return row.value(Tables::ReactionsColumns.indexOf(QLatin1String(name))); };
    const QVariant num = field("Num");
    // A null Num gives an empty tag, and made.name is then "R".
    const QString tag = num.isNull() ? QString() : num.toString().trimmed();
    made.name = QStringLiteral("R") + tag;
    // A negative Info marks the reaction invalid; a missing one counts as 0 and passes.
    if (TrmRecord::numeric(field("Info")).value_or(0.0) < 0) {
        notify(true, QStringLiteral("The reaction is invalid, plot and numeric data cannot be created."));
        return made;
    }
    const bool anyFunction = settings.Kfor == 1 || settings.Krev == 1 || settings.KforLow == 1 ||
                             settings.KrevLow == 1 || settings.Keq == 1 || settings.DH == 1 || settings.DS == 1;
    // Only a chart needs a function chosen; a table always has the equilibrium constant.
    if (!NumericData && !anyFunction) {
        notify(true, QStringLiteral("The number of subsets is zero, plot cannot be created."));
        if (openSetup)
            openSetup();
        return made;
    }
    const ReactionFunctions::ReactionRateRow rate = ReactionFunctions::ReactionRateRow::fromValues(row);
    const TableKind kind = !NumericData ? TableKind::Chart : (RateTable ? TableKind::RateTable : TableKind::ThermoTable);
    // Settings and rate parameters that give no result are refused in words before any work.
    for (const QString &problem : {FunctionGrid::gridRefusal(settings.Tmin, settings.Tmax, settings.Tstep),
                                   rateFactorRefusal(rate, kind, settings)}) {
        if (!problem.isEmpty()) {
            notify(true, problem);
            return made;
        }
    }
    std::vector<double> T = FunctionGrid::temperatures(settings.Tmin, settings.Tmax, settings.Tstep);

    // Kfor and Kfor,low need no THERMO data.
    const bool withThermo = NumericData || settings.Krev == 1 || settings.KrevLow == 1 || settings.Keq == 1 ||
                            settings.DH == 1 || settings.DS == 1;
    QList<TrmRecord> records;
    if (withThermo) {
        const std::vector<ThermoDatabase::StoredRow> rows = ThermoDatabase(Globals::ThermoPath).loadRows();
        // An empty THERMO database fails the build with no message.
        if (rows.empty())
            return made;
        for (const ThermoDatabase::StoredRow &stored : rows)
            records.append(stored.record);
    }
    const ReactionFunctions::Values values(rate, T, withThermo, ReactionFunctions::lookupIn(records),
                                           FunctionConstants::fromGlobals());
    for (const QString &warning : values.warnings())
        notify(false, warning);
    // The THERMO message is shown in a box, yet the build goes on with what values holds.
    if (!values.thermoMessage().isEmpty())
        notify(true, values.thermoMessage());

    // Every curve is computed before anything is handed on, so that a rate without a logarithm
    // leaves no half-made chart or table.
    const QList<ReactionSubset> subsets = reactionSubsets(values, kind, tag, settings);
    if (subsets.isEmpty()) {
        // No subset left after reactionSubsets: the chart message also points to the menu for
        // choosing functions.
        notify(true, NumericData ? QStringLiteral("The number of subsets is zero, numeric data cannot be created.")
                                 : QStringLiteral("The number of subsets is zero, plot cannot be created. ") +
                                       QStringLiteral("Use the 'Plot and Numeric Data' menu to specify the functions."));
        return made;
    }
    const QVariant reactionValue = field("Reaction");
    const QString reaction = reactionValue.isNull() ? QString() : reactionValue.toString();
    if (NumericData) {
        made.lines = reactionTableLines(subsets, T, reaction, reactionDatabase);
    } else {
        made.curves.points = int(T.size());
        for (const ReactionSubset &subset : subsets) {
            made.curves.xy << QList<double>(subset.curve.x.begin(), subset.curve.x.end())
                           << QList<double>(subset.curve.y.begin(), subset.curve.y.end());
            made.curves.labels << subset.label;
        }
        // The reaction text is split into the note's two parts that handToChart writes into each
        // subset's annotations.
        made.note = SubsetNote::split(reaction);
        made.subtitle = reaction;
    }
    made.failed = false;
    return made;
}

void PlotArrRow(const QVariantList &row, int rowCount, bool &PlotFailed, bool &AddToChart, bool NumericData,
                bool RateTable, const QString &windowCaption, const QString &reactionDatabase,
                const std::function<void()> &openSetup, const RowSource &source) {
    ErrorTrap::run("RDB#031. ", [&] {
        PlotFailed = false;
        // No row: nothing is built, and it does not count as a failure.
        if (rowCount <= 0)
            return;
        ReactionSettings settings = ReactionSettings::current();
        // The grid rule may change the step, and the step setting keeps it.
        const auto keepStep = qScopeGuard([&settings] { Globals::RDB_PlotTstep = settings.Tstep; });
        const Made made = reactionMade(row, NumericData, RateTable, settings, reactionDatabase, shownNotice, openSetup);
        if (made.failed) {
            PlotFailed = true;
            return;
        }
        // The reaction origin leaves the species settings empty and carries the table kind and
        // database.
        RowFollowers::Origin origin{RowFollowers::Side::Reaction, source, {}, settings, NumericData, RateTable,
                                    windowCaption, reactionDatabase};
        if (NumericData) {
            RowFollowers::showTable(origin, made);
            PlotFailed = false;
            return;
        }
        // AddToChart is the add request; handToChart clears it once honoured.
        RowFollowers::follow(origin, made, handToChart(made.curves, made.note, made.subtitle, AddToChart));
    });
}

} // namespace FunctionPlots
