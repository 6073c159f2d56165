// Chart files: opening one into the window, Save and Save As. Chart files are always written in
// colour style; a monochrome chart goes back to monochrome after the save.

#include "charts/PLOT.h"
#include "charts/Pesgoa.h"
#include "common/frame/MainWindowServices.h"
#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "common/text/FileUtilities.h"
#include "common/widgets/MousePointer.h"
#include "common/widgets/OutputFiles.h"
#include "common/widgets/Prompt.h"
#include "common/widgets/StandardDialogs.h"

namespace {

// Why a save left the chart's file as it was.
void showNotSaved(const QString &reason) {
    Prompt::msgBox(reason + QStringLiteral("\r\n\r\nThe chart is not saved."), Prompt::OKOnly,
                   Prompt::Exclamation, Prompt::Title);
}

} // namespace

void PLOT::OPENPLOT(const QString &path, bool &failed, QString &caption) {
    failed = false;
    LoadFailReason.clear();
    ShowLoadFailReason = false;
    const bool ran = ErrorTrap::run("Plot#026. ", [&] {
        ChartPath = path;
        // Taken before the read: a change made while it reads counts as a change too.
        ChartStamp = CheckedWrite::stampOf(path);
        QStringList unread;
        const bool loaded = Pesgoa2->PEloadfromfile(ChartPath, &LoadFailReason, &ShowLoadFailReason, &unread);
        Pesgoa2->hide();
        if (!loaded) {
            failed = true;
            LoadFailed = true;
            return;
        }
        QString name, extension;
        long count = 0;
        Module1::SplitFileName(ChartPath, name, extension, count);
        caption = QStringLiteral("Chart ") + name;

        const ChartModel &file = Pesgoa2->model();
        ChartHandOff &handOff = ChartHandOff::program();
        handOff.PlotSubsetN = file.Subsets();
        handOff.PlotPointN = file.Points();
        handOff.PlotSubsetLabel = QStringList(file.Subsets());
        handOff.PlotXY = ChartHandOff::nullTable(2 * file.Subsets(), file.Points());
        for (int s = 0; s < file.Subsets(); ++s) {
            handOff.PlotSubsetLabel[s] = file.SubsetLabels(s);
            for (int p = 0; p < file.Points(); ++p) {
                handOff.PlotXY[2 * s][p] = file.XDataII(s, p);
                handOff.PlotXY[2 * s + 1][p] = file.YDataII(s, p);
            }
        }
        Intit(0, file.isHistogram());

        ChartModel &chart = Pesgoa1->model();
        handOff.PlotTexts[0] = file.MainTitle;
        handOff.PlotTexts[1] = file.SubTitle;
        handOff.PlotTexts[2] = file.XAxisLabel;
        handOff.PlotTexts[3] = file.YAxisLabel;
        chart.MainTitle = file.MainTitle;
        chart.SubTitle = file.SubTitle;
        chart.XAxisLabel = file.XAxisLabel;
        chart.YAxisLabel = file.YAxisLabel;
        DefaultStylePending = false;

        // The view as the file keeps it.
        chart.ManualScaleControlX = file.ManualScaleControlX;
        chart.ManualScaleControlY = file.ManualScaleControlY;
        chart.ManualMinX = file.ManualMinX;
        chart.ManualMaxX = file.ManualMaxX;
        chart.ManualMinY = file.ManualMinY;
        chart.ManualMaxY = file.ManualMaxY;
        chart.XAxisScaleControl = file.XAxisScaleControl;
        chart.YAxisScaleControl = file.YAxisScaleControl;
        chart.ManualXAxisTicknLine = file.ManualXAxisTicknLine;
        chart.ManualYAxisTicknLine = file.ManualYAxisTicknLine;
        chart.ManualXAxisLine = file.ManualXAxisLine;
        chart.ManualXAxisTick = file.ManualXAxisTick;
        chart.ManualYAxisLine = file.ManualYAxisLine;
        chart.ManualYAxisTick = file.ManualYAxisTick;
        chart.FONTSIZE = file.FONTSIZE;
        chart.MainTitleFont = file.MainTitleFont;
        chart.MainTitleBold = file.MainTitleBold;
        chart.MainTitleItalic = file.MainTitleItalic;
        chart.SubTitleFont = file.SubTitleFont;
        chart.SubTitleBold = file.SubTitleBold;
        chart.SubTitleItalic = file.SubTitleItalic;
        chart.LabelFont = file.LabelFont;
        chart.LabelBold = file.LabelBold;
        chart.LabelItalic = file.LabelItalic;
        chart.GridLineControl = file.GridLineControl;
        chart.PlottingMethod = file.PlottingMethod;
        chart.DeskColor = file.DeskColor;
        chart.TextColor = file.TextColor;
        chart.ShadowColor = file.ShadowColor;
        chart.GraphBackColor = file.GraphBackColor;
        chart.GraphForeColor = file.GraphForeColor;
        chart.PointSize = file.PointSize;
        chart.XAxisColor = file.XAxisColor;
        chart.ShowXAxis = file.ShowXAxis;
        chart.ShowYAxis = file.ShowYAxis;
        chart.LegendShown = file.LegendShown && !file.isHistogram();
        mirrorToolbar();

        for (int s = 0; s < file.Subsets() && s < chart.Subsets(); ++s) {
            chart.setSubsetColors(s, file.SubsetColors(s));
            chart.setSubsetLineTypes(s, file.SubsetLineTypes(s));
            chart.setSubsetPointTypes(s, file.SubsetPointTypes(s));
            chart.setSubsetLabels(s, file.SubsetLabels(s));
        }
        // Every annotation takes the colour of the file's first slot.
        const long colour = file.GraphAnnotation(0).color;
        for (int slot = 0; slot < ChartModel::AnnotationSlotCount; ++slot) {
            const ChartAnnotation &kept = file.GraphAnnotation(slot);
            ChartAnnotation &a = chart.GraphAnnotation(slot);
            if (kept.text.isEmpty()) {
                a = ChartAnnotation{};
            } else {
                a.x = kept.x;
                a.y = kept.y;
                a.text = kept.text;
            }
            a.color = colour;
            a.type = 0;
        }
        Refr();
        MenuEnab(true);
        // A file of a later version may hold entries this one does not know, and a file may go on
        // after its END line: the chart opens without them, and the user learns which lines.
        if (!unread.isEmpty()) {
            constexpr qsizetype Shown = 10;
            QString message = QStringLiteral("Not all of the chart file was read:");
            for (qsizetype i = 0; i < unread.size() && i < Shown; ++i)
                message += QStringLiteral("\r\n") + unread[i];
            if (unread.size() > Shown)
                message += QStringLiteral("\r\nand %1 more lines.").arg(unread.size() - Shown);
            MousePointer::normal();
            Prompt::msgBox(message, Prompt::OKOnly, Prompt::Exclamation, Prompt::Title);
        }
    });
    if (!ran) {
        failed = true;
        LoadFailed = true;
    }
}

bool PLOT::writeChartFile(const QString &path) {
    // The selection colour belongs to the screen, never to a curve in the file.
    SubSetSelCancel();
    Refr();
    const bool wasColour = ColorStyle;
    if (!wasColour)
        PlotCol();
    QString reason;
    const bool saved = Pesgoa1->PEsavetofile(path, &reason);
    if (!wasColour)
        Monochr();
    if (!saved)
        showNotSaved(reason);
    return saved;
}

void PLOT::SaveTT() { saveChart(); }

bool PLOT::saveChart() {
    bool saved = false;
    ErrorTrap::run("Plot#067. ", [&] {
        // The selection ends with a save, also one whose Save As is cancelled; the write itself
        // takes care of the colours.
        SubSetSelCancel();
        if (!ChartPath.isEmpty() && !OutputFiles::changedAgreed(ChartPath, ChartStamp))
            return;
        saved = !ChartPath.isEmpty() && writeChartFile(ChartPath);
        if (saved) {
            ChartStamp = CheckedWrite::stampOf(ChartPath);
            MustSaveFlag = false;
        } else {
            bool cancelled = false;
            saved = SaveGraphTT(cancelled);
        }
    });
    return saved;
}

namespace {

// The name the user typed, which has no extension, with the chart extension.
QString withChartExtension(const QString &path) {
    QString named = path.trimmed();
    if (!named.endsWith(QLatin1Char('.')))
        named += QLatin1Char('.');
    return named + QStringLiteral("pg");
}

} // namespace

bool PLOT::SaveGraphTT(bool &cancelled) {
    cancelled = false;
    bool saved = false;
    ErrorTrap::run("Plot#065. ", [&] {
        QString path;
        QString proposed = ChartPath.isEmpty() ? QStringLiteral("Chart1") : ChartPath;
        for (;;) {
            int dialogCancelled = 0;
            Module1::ShowSaveDialog(1, path, 1, dialogCancelled, QStringLiteral("Charts (*.pg)|*.pg"),
                                    QStringLiteral("Save As"), proposed);
            cancelled = dialogCancelled != 0;
            if (cancelled)
                return;
            // Whatever happens next, the dialog comes back with what the user typed.
            proposed = path;
            QString name, extension;
            long count = 0;
            Module1::SplitFileName(path, name, extension, count);
            if (extension.isEmpty()) {
                // The dialog asked about the name as typed; the file written is another one.
                path = withChartExtension(path);
                if (!OutputFiles::refusedFile(path) && OutputFiles::replaceAgreed(path))
                    break;
                continue;
            }
            if (extension.toLower() == QLatin1String("pg")) {
                // The dialog's overwrite question is no consent to write over a file the program
                // holds. A write that fails names its reason itself.
                if (OutputFiles::refusedFile(path))
                    continue;
                break;
            }
            const QString message =
                QStringLiteral(
                    "You are attempting to save the chart to file with an incorrect file extension. ") +
                QStringLiteral("\r\n\r\n") + path + QStringLiteral("\r\n\r\n") +
                QStringLiteral("The correct extension is 'pg'.");
            if (Prompt::msgBox(message, Prompt::OKCancel, Prompt::Exclamation, Prompt::Title) != Prompt::OK) {
                cancelled = true;
                return;
            }
        }
        saved = writeChartFile(path);
        if (!saved)
            return;
        ChartPath = path;
        ChartStamp = CheckedWrite::stampOf(path);
        MustSaveFlag = false;
        SavedOnce = true;
        showChartFileName();
    });
    return saved;
}

void PLOT::showChartFileName() {
    QString name, extension;
    long count = 0;
    Module1::SplitFileName(ChartPath, name, extension, count);
    const QString oldCaption = windowTitle();
    // Saved under a name, the temporary chart is a chart of that file from now on: the next plot
    // opens a new temporary chart instead of replacing this one.
    if (isTemporaryCaption(oldCaption))
        Globals::TempChartOpen = false;
    setCaption(QStringLiteral("Chart ") + name);
    if (Globals::LastChartCaption == oldCaption)
        Globals::LastChartCaption = windowTitle();
    MenuEnab(true);
    if (MainWindowServices::active<PLOT>() == this)
        ShowBarPlot();
}
