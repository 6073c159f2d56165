// One subset as text on the clipboard (Copy, Cut), a subset pasted from the clipboard, and the
// chart's numbers shown in a text window.

#include "charts/PLOT.h"
#include "charts/PLOT_Module3.h"
#include "charts/Pesgoa.h"
#include "charts/SubsetClipText.h"
#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "common/frame/MainWindowServices.h"
#include "common/widgets/MousePointer.h"
#include "common/widgets/Prompt.h"
#include "documents/RES_ShowFile.h"

#include <QClipboard>
#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

// The curve last cut from a chart, as its text went to the clipboard, and the row it followed:
// pasted back from that very text, it goes on following its row. A copied curve does not: it is
// the user's picture of the row as it was then, and the original goes on following.
struct CutCurve {
    QString text;
    QString rowKey;
};

CutCurve &lastCut() {
    static CutCurve cut;
    return cut;
}

} // namespace

void PLOT::ToClipFile(int k) {
    ErrorTrap::run("Plot#055. ", [this, k] {
        // The text goes to the clipboard directly; the temporary file "QVRA03.TMP" is not needed.
        const QString text =
            SubsetClipText::write(Pesgoa1->model(), k, windowTitle(), QDateTime::currentDateTime());
        // Set in one step, nothing cleared first: a copy that fails leaves the clipboard as it was.
        QGuiApplication::clipboard()->setText(text);
        // As the clipboard gives it back, so that the paste knows it again.
        lastCut() = CutCurve{QGuiApplication::clipboard()->text(), QString()};
    });
}

void PLOT::CUTSS() {
    ErrorTrap::run("Plot#011. ", [this] {
        if (!SubsetSelected)
            return;
        SubSetSelCancel();
        const QString rowKey = Pesgoa1->model().subsetRowKey(SelectedSubset);
        lastCut() = CutCurve{};
        ToClipFile(SelectedSubset);
        if (!lastCut().text.isEmpty())
            lastCut().rowKey = rowKey;
        SubsetDel(SelectedSubset);
    });
}

void PLOT::SAVESS() {
    ErrorTrap::run("Plot#069. ", [this] {
        if (!SubsetSelected)
            return;
        ToClipFile(SelectedSubset);
        SubSetSelCancel();
        Refr();
    });
}

void PLOT::PASTESS() {
    ErrorTrap::run("Plot#040. ", [this] {
        PastePlotData();
        // The toolbar's points and style settings hold for the pasted curve as for the others.
        MarkDataPnt();
        ViewingStyle();
    });
}

void PLOT::PastePlotData() {
    ErrorTrap::run("Mod2#0010 ", [this] {
        MousePointer::busy();
        const QString text = QGuiApplication::clipboard()->text();
        SubsetClipText::Pasted pasted;
        const SubsetClipText::Reading reading = SubsetClipText::read(text, pasted);
        // A paste that adds nothing says so, a text of comment lines alone too.
        if (reading == SubsetClipText::Reading::NoPlotData) {
            MousePointer::normal();
            Prompt::msgBox(SubsetClipText::NoPlotDataMessage, Prompt::OKOnly, Prompt::Exclamation,
                           Prompt::Title);
            return;
        }
        SubsetNotes notes;
        ChartHandOff &handOff = ChartHandOff::program();
        SubsetClipText::toHandOff(pasted, handOff, notes);
        handOff.AddSubsetKey.clear();
        // One row, one curve of each function: a second paste of the cut curve is a copy.
        const CutCurve &cut = lastCut();
        const ChartModel &chart = Pesgoa1->model();
        bool held = false;
        for (int s = 0; s < chart.Subsets() && !held; ++s)
            held = chart.subsetRowKey(s) == cut.rowKey;
        if (!cut.rowKey.isEmpty() && text == cut.text && pasted.curves.size() == 1 && !held)
            handOff.AddSubsetKey = QStringList{cut.rowKey};
        SubSetAdd(notes);
        const QString unread = SubsetClipText::unreadMessage(pasted);
        if (!unread.isEmpty()) {
            MousePointer::normal();
            Prompt::msgBox(unread, Prompt::OKOnly, Prompt::Exclamation, Prompt::Title);
        }
        MousePointer::normal();
    });
    MousePointer::normal();
}

void PLOT::ClipCheckUp(bool &missing) const {
    QFile file(Globals::AssistPath + QStringLiteral("QVRA03.TMP"));
    missing = !file.open(QIODevice::ReadOnly);
}

void PLOT::ViewDataOnly() {
    QString path = Globals::AssistPath + QStringLiteral("TmpPlot.txt");
    bool failed = false;
    PLOT_Module3::WriteChartDataText(2, path, failed, Pesgoa1->model());
    if (failed)
        return;
    MainWindowServices *main = MainWindowServices::instance();
    if (!main)
        return;
    main->openDocument(path);
    // The table's window takes this chart's caption, and its long lines do not wrap.
    for (QMdiSubWindow *frame : main->mdiArea()->subWindowList(QMdiArea::CreationOrder)) {
        if (frame->windowTitle() != QLatin1String("TmpPlot.txt"))
            continue;
        if (auto *text = qobject_cast<RES_ShowFile *>(frame->widget())) {
            text->setCaption(windowTitle());
            text->setRightMargin(200000);
        }
        break;
    }
}
