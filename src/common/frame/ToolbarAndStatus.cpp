#include "common/frame/ToolbarAndStatus.h"

#include "common/widgets/ChartTextEditor.h"
#include "common/state/ErrorTrap.h"
#include "common/frame/MainWindowServices.h"
#include "common/widgets/FormFit.h"

#include <QLabel>
#include <QProgressBar>
#include <QToolBar>
#include <cmath>

namespace {

// The value ShowProgressPercent sets.
int progressTenths(long stepDone, long stepCount, long descending) {
    if (stepCount == 0)
        return 0;
    const double r = static_cast<double>(stepDone) / static_cast<double>(stepCount);
    // nearbyint rounds halves to even in the default rounding mode.
    const double value = std::nearbyint(descending == 0 ? r * 10 : (1 - r) * 10);
    return value < 0 ? 0 : static_cast<int>(value);
}

} // namespace

void Module1::ShowToolbarSet(int kind) {
    MainWindowServices *main = MainWindowServices::instance();
    if (!main)
        return;
    ErrorTrap::run("Mod1#008. ", [&] {
        switch (kind) {
        case 0:
        case 1:
        case 2:
        case 4:
        case 5:
            for (int bar : {1, 2, 4, 5})
                if (QToolBar *toolbar = main->toolbar(bar))
                    toolbar->setVisible(kind == bar);
            // The chart-text editor goes with the chart toolbar.
            if (kind != MainWindowServices::ChartBar)
                if (ChartTextEditor *editor = ChartTextEditor::instance())
                    editor->HideContr();
            break;
        default:
            break;
        }
        // The chart-text editor stands on the toolbar row beside the chart toolbar.
        if (ChartTextEditor *editor = ChartTextEditor::instance()) {
            QToolBar *chartBar = main->toolbar(MainWindowServices::ChartBar);
            editor->layOut(chartBar ? chartBar->y() : 0, chartBar ? chartBar->height() : editor->rowHeight());
        }
    });
}

void Module1::ShowStatusArea(int index, bool showBar, const QString &text) {
    MainWindowServices *main = MainWindowServices::instance();
    if (!main)
        return;
    ErrorTrap::skip([&] {
        main->statusTag()->setText(QString());
        for (int slot = 0; QLabel *label = main->statusSlot(slot); ++slot)
            label->hide();
        if (index < 0) {
            main->statusBlank()->show();
        } else if (QLabel *label = main->statusSlot(index)) {
            label->show();
            QLabel *tag = main->statusTag();
            tag->setText(text);
            // As wide as its text: a large font needs more than the design gave, still short of the
            // slots beyond it.
            tag->resize(FormFit::textRoom(tag).width(), tag->height());
            main->statusBlank()->hide();
        }
        main->progressBar()->setVisible(showBar);
        // Painted now: the caller keeps the thread busy after this call.
        main->statusArea()->repaint();
    });
}

void Module1::ShowStatusText(const QString &text, bool showBar, const QString &tag) {
    MainWindowServices *main = MainWindowServices::instance();
    if (QLabel *slot = main ? main->statusSlot(2) : nullptr)
        slot->setText(text);
    ShowStatusArea(2, showBar, tag);
}

void Module1::ShowProgressPercent(long stepDone, long stepCount, long descending) {
    MainWindowServices *main = MainWindowServices::instance();
    if (!main)
        return;
    ErrorTrap::skip([&] { main->progressBar()->setValue(progressTenths(stepDone, stepCount, descending)); });
}
