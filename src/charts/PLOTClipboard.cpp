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

void PLOT::ToClipFile(int k) {
    ErrorTrap::run("Plot#055. ", [this, k] {
        // The text goes to the clipboard directly; the temporary file "QVRA03.TMP" is not needed.
        const QString text =
            SubsetClipText::write(Pesgoa1->model(), k, windowTitle(), QDateTime::currentDateTime());
        // Set in one step, nothing cleared first: a copy that fails leaves the clipboard as it was.
        QGuiApplication::clipboard()->setText(text);
    });
}

void PLOT::CUTSS() {
    ErrorTrap::run("Plot#011. ", [this] {
        if (!SubsetSelected)
            return;
        SubSetSelCancel();
        ToClipFile(SelectedSubset);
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
        SubsetClipText::toHandOff(pasted, ChartHandOff::program(), notes);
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
