#include "charts/PLOT_Module3.h"

#include "charts/ChartDataText.h"
#include "charts/PLOT.h"
#include "common/frame/MainWindowServices.h"
#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "common/widgets/MousePointer.h"
#include "common/widgets/OutputFiles.h"
#include "common/widgets/Prompt.h"

void PLOT_Module3::WriteChartDataText(long mode, QString &path, bool &failed, const ChartModel &chart) {
    failed = false;
    if (mode == 0)
        path = Globals::AssistPath + QStringLiteral("CLIP.TMP");
    MousePointer::busy();
    const QString refusal = ChartDataText::refusal(chart);
    if (!refusal.isEmpty()) {
        MousePointer::normal();
        Prompt::msgBox(refusal, Prompt::OKOnly, Prompt::Exclamation, Prompt::Title);
        failed = true;
        return;
    }
    // A file that could not be written leaves the one before it, another chart's or a function
    // table's: the caller must show nothing from it.
    failed = !ErrorTrap::run("Mod3#001. ", [&] {
        const QString reason = OutputFiles::replaceWhole(path, ChartDataText::write(chart).toUtf8());
        if (!reason.isEmpty())
            throw QuorvelError(QStringLiteral("The file '%1' cannot be written: %2").arg(path, reason));
    });
    MousePointer::normal();
}

bool PLOT_Module3::IsTemporaryChartOpen() {
    const QList<PLOT *> charts = PLOT::openWindows();
    for (QWidget *window : MainWindowServices::documentWidgets()) {
        // A chart window on its way out is no longer loaded.
        if (auto *chart = qobject_cast<PLOT *>(window); chart && !charts.contains(chart))
            continue;
        if (window->windowTitle() == QLatin1String("Temporary Chart "))
            return true;
    }
    return false;
}
