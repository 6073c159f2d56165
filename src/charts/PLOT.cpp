// The chart window's controls, its life (load, activation, size, close with the save question),
// the building of its chart from the hand-off, and the texts the main window's chart-text editor
// writes into it.

#include "charts/PLOT.h"
#include "common/widgets/HelpViewer.h"

#include "charts/ChartBuild.h"
#include "charts/Pesgoa.h"
#include "common/widgets/ChartTextEditor.h"
#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "common/text/KeyCodes.h"
#include "common/frame/MainWindowServices.h"
#include "common/frame/MenuItems.h"
#include "common/widgets/Prompt.h"
#include "common/state/Timers.h"
#include "common/frame/ToolbarAndStatus.h"
#include "common/frame/Twips.h"
#include "documents/TextDialogs.h"
#include "search/ReactionDialogs.h"
#include "search/ThermoDialogs.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>

namespace {

// The readout boxes beside the chart: each list 160 pixels wide, its text box covering all of it
// but the drop-down button (250 twips).
constexpr int ReadoutWidth = 160;

} // namespace

// The controls are created first, so every widget pointer is set before the menus are built and
// the chart is connected.
PLOT::PLOT(QWidget *parent) : DocumentWindow(MainWindowServices::ChartBar, QSize(4000, 4000), {}, parent) {
    // Before the menus: the registry of commands not built yet knows the items by their owner.
    setObjectName(QStringLiteral("PLOT"));
    buildControls();
    buildMenus();
    connectChart();
}

PLOT::~PLOT() = default;

// Form_Unload marks a window unloaded once it may close, and such windows are dropped here.
QList<PLOT *> PLOT::openWindows() {
    QList<PLOT *> windows = MainWindowServices::documentWindows<PLOT>();
    windows.removeIf([](const PLOT *window) { return window->unloaded; });
    return windows;
}

// The caption counts as temporary with or without one trailing space.
bool PLOT::isTemporaryCaption(const QString &caption) {
    return caption == QLatin1String("Temporary Chart") || caption == QLatin1String("Temporary Chart ");
}

// Pesgoa2 and RichTextBox1 stay hidden. Text1 shows the chart size and never takes focus. Text2
// and Text3 are read-only readouts whose events this window filters.
void PLOT::buildControls() {
    Pesgoa1 = named(new Pesgoa(this), "Pesgoa1");
    Pesgoa2 = named(new Pesgoa(this), "Pesgoa2");
    Pesgoa2->hide();
    RichTextBox1 = named(new QTextEdit(this), "RichTextBox1");
    RichTextBox1->hide();

    Text1 = named(new QLineEdit(this), "Text1");
    Text1->setReadOnly(true);
    Text1->setFocusPolicy(Qt::NoFocus);
    Text4 = named(new QLineEdit(this), "Text4");

    Combo1 = named(new QComboBox(this), "Combo1");
    Combo2 = named(new QComboBox(this), "Combo2");
    Text3 = named(new QLineEdit(this), "Text3");
    Text2 = named(new QLineEdit(this), "Text2");
    for (QLineEdit *box : {Text2, Text3}) {
        box->setReadOnly(true);
        box->installEventFilter(this);
    }
    // Combo1 passes true and Combo2 passes false, each with the chosen line.
    connect(Combo1, &QComboBox::activated, this, [this](int line) { readoutChosen(true, line); });
    connect(Combo2, &QComboBox::activated, this, [this](int line) { readoutChosen(false, line); });

    Timer1 = Timers::make(this, "Timer1", 500);
    Timer2 = Timers::make(this, "Timer2", 550);
    Timer3 = Timers::make(this, "Timer3", 5000);
    connect(Timer1, &QTimer::timeout, this, &PLOT::timer1Tick);
    connect(Timer2, &QTimer::timeout, this, &PLOT::timer2Tick);
    connect(Timer3, &QTimer::timeout, this, &PLOT::timer3Tick);
}

// Combo1 spans x 4 to 164 and Combo2 starts at 168. Each text box covers its list except the last
// 250 twips, so the drop-down button stays clickable. The boxes are raised last, so they lie above
// the lists and the chart.
void PLOT::placeReadout() {
    const int height = Combo1->sizeHint().height();
    Combo1->setGeometry(4, 4, ReadoutWidth, height);
    Combo2->setGeometry(8 + ReadoutWidth, 4, ReadoutWidth, height);
    Text3->setGeometry(Combo1->x(), Combo1->y(), Combo1->width() - twips(250), Combo1->height());
    Text2->setGeometry(Combo2->x(), Combo2->y(), Combo2->width() - twips(250), Combo2->height());
    for (QWidget *box : {static_cast<QWidget *>(Combo1), static_cast<QWidget *>(Combo2),
                         static_cast<QWidget *>(Text3), static_cast<QWidget *>(Text2)})
        box->raise();
}

// --- Load, activation, size, unload --------------------------------------------------------------

void PLOT::loadWindow() {
    // The frame stays hidden until the opener shows it.
    placeInDocumentArea();
    Form_Load();
}

void PLOT::unloadToolDialogs() {
    // While PlotUnloadDlg is false the find dialogs stay open for the window that plots from them.
    Module1::UnloadThermoDialogs(Globals::PlotUnloadDlg ? QString() : QStringLiteral("TDB_FindSelect"));
    Module1::UnloadReactionDialogs(Globals::PlotUnloadDlg ? QString() : QStringLiteral("RDB_Find"));
}

// Resets the window to a freshly loaded state: timers stopped, click and save flags cleared, the
// chart-text editor hidden, and the readouts emptied.
void PLOT::Form_Load() {
    ErrorTrap::run("Plot#024. ", [this] {
        Text4->hide();
        for (QTimer *timer : {Timer1, Timer2, Timer3})
            timer->stop();
        Pesgoa2->hide();
        RichTextBox1->hide();
        Module1::UnloadTextDialogs(QString());
        EnabThermoFuncPlüt();
        unloadToolDialogs();
        // A just-loaded chart has no changes to save; the save commands are enabled only for a
        // chart that is not temporary.
        MustSaveFlag = false;
        MenuEnab(!isTemporaryChart());
        // The next Form_Activate reads this flag and applies the default grid, plotting method and
        // legend once.
        DefaultStylePending = true;
        Globals::PlotUnloadDlg = true;
        GraphActive = false;
        SavedOnce = false;
        Globals::TempChartReplace = false;
        // -1 matches no subset, since subsets count from 0.
        CursorSubsetLast = -1;
        if (ChartTextEditor *editor = ChartTextEditor::instance()) {
            editor->SetMode(false, 0);
            editor->HideContr();
        }

        QPalette pale = Text1->palette();
        pale.setColor(QPalette::Base, QColor(255, 255, 200));
        Text1->setPalette(pale);
        Text1->hide();
        Text1->raise();

        for (QComboBox *list : {Combo1, Combo2}) {
            list->hide();
            list->clear();
            list->addItems({QString(), QString()});
        }
        XReadoutLine = 0;
        YReadoutLine = 0;
        Text3->hide();
        Text2->hide();
        placeReadout();

        // Half the main window's width, and no taller than wide; on a large screen no larger than
        // the export takes, so that a new chart exports as it opens. FullWin leaves the chart the
        // frame less its margins.
        if (QMdiSubWindow *frame = subWindow()) {
            MainWindowServices *main = MainWindowServices::instance();
            const QWidget *mainWindow = main ? main->mainWidget() : nullptr;
            if (mainWindow) {
                const int largest = twips(LargestExportTwips);
                // The 300 and 700 twip margins are the ones FullWin subtracts, so the chart inside
                // a frame of this size is at most LargestExportTwips. For example, a 1600 by 900
                // main window gives a width of 695 and a height of 675 before the export limit
                // applies.
                const int width = std::min(int(mainWindow->width() / 2.3), largest + Pesgoa1->x() + twips(300));
                const int height = std::min({width, int(0.75 * mainWindow->height()),
                                             largest + Pesgoa1->y() + twips(700)});
                frame->resize(width, height);
            }
        }
        // Runs after the resize, so the chart fills the new frame.
        FullWin();
    });
}

void PLOT::Form_Activate() {
    ErrorTrap::run("Plot#022. ", [this] {
        Module1::ShowToolbarSet(MainWindowServices::ChartBar);
        Pesgoa1->setEnabled(true);
        ShowBarPlot();
        Module1::UnloadTextDialogs(QString());
        EnabThermoFuncPlüt();
        unloadToolDialogs();

        PointClicked = false;
        SubsetSelected = false;
        SubsetClicked = false;
        Text1->hide();
        setSubsetCommandsEnabled(false);
        MenuEnab(!isTemporaryChart());
        Globals::PlotUnloadDlg = true;

        // Only Form_Load sets this flag, so the defaults apply on the first activation after a
        // load and not on later ones; Refr redraws with them.
        if (DefaultStylePending) {
            DefaultStylePending = false;
            ChartModel &chart = Pesgoa1->model();
            chart.GridLineControl = 0;
            chart.PlottingMethod = 8;
            chart.LegendShown = true;
            Refr();
        }
        mirrorToolbar();

        // The editor is hidden when a chart with another caption becomes active, because it edits
        // one chart's texts. Windows that share a caption count as the same chart here.
        if (windowTitle() != Globals::LastChartCaption)
            if (ChartTextEditor *editor = ChartTextEditor::instance())
                editor->HideContr();
        Globals::LastChartCaption = windowTitle();
    });
}

// The chart stays disabled until Form_Activate enables it again.
void PLOT::Form_Deactivate() {
    ErrorTrap::run("Plot#023. ", [this] {
        SubSetSelCancel();
        Pesgoa1->setEnabled(false);
        unsetCursor();
    });
}

void PLOT::Form_GotFocus() {
    ErrorTrap::skip([this] { Pesgoa1->setFocus(); });
    ErrorTrap::skip([] { Module1::ShowToolbarSet(MainWindowServices::ChartBar); });
    ErrorTrap::skip([this] { EnabThermoFuncPlüt(); });
}

void PLOT::Form_KeyDown(int keyCode, int) {
    if (keyCode == 112)
        SOL_Module::ShowHelpFile(HelpTopic::Charts);
}

// The key goes to Form_Down as a virtual key code first; the base class still handles the event
// afterwards.
void PLOT::keyPressEvent(QKeyEvent *event) {
    Form_KeyDown(KeyCodes::virtualKey(event), 0);
    DocumentWindow::keyPressEvent(event);
}

// FullWin runs before ChartSize, so the size readout reports the new chart size.
void PLOT::resizeEvent(QResizeEvent *event) {
    DocumentWindow::resizeEvent(event);
    ErrorTrap::skip([this] { FullWin(); });
    ErrorTrap::skip([this] { ChartSize(); });
}

void PLOT::FullWin() {
    // The frame around the window stands for the window's outer size.
    const QWidget *outer = subWindow() ? static_cast<const QWidget *>(subWindow()) : this;
    // The chart never gets smaller than 1440 twips in either direction, whatever the frame size.
    const int width = std::max(twips(1440), outer->width() - Pesgoa1->x() - twips(300));
    const int height = std::max(twips(1440), outer->height() - Pesgoa1->y() - twips(700));
    Pesgoa1->resize(width, height);
}

void PLOT::ChartSize() {
    // At 15 twips to a pixel and 1440 twips to an inch, 960 pixels shows as 10.0.
    const auto inches = [](int pixels) { return QString::number(pixels * 15 / 1440.0, 'f', 1); };
    Text1->setText(QStringLiteral("Chart: Width = ") + inches(Pesgoa1->width()) + QStringLiteral("'', ") +
                   QStringLiteral("Height = ") + inches(Pesgoa1->height()) + QStringLiteral("''"));
    Text1->resize(Text1->fontMetrics().horizontalAdvance(Text1->text()) + 16, Text1->sizeHint().height());
    // The readout sits at the chart's right edge, one line height below its top. Timer3 hides it
    // again.
    Text1->move(Pesgoa1->x() + Pesgoa1->width() - Text1->width(), Pesgoa1->y() + Text1->height());
    Text1->show();
    Text1->raise();
    Timer3->start();
}

void PLOT::ShowBarPlot() {
    MainWindowServices *main = MainWindowServices::instance();
    if (!main)
        return;
    Module1::ShowStatusArea(0, false, QStringLiteral("Ch:"));
    if (QLabel *label = main->statusSlot(0)) {
        label->setText(ChartPath.isEmpty() ? QStringLiteral("Temporary Chart") : ChartPath);
        // The label width is the main window's width less 500 twips, and never below 0.
        label->resize(std::max(0, main->mainWidget()->width() - twips(500)), label->height());
    }
}

void PLOT::EnabThermoFuncPlüt() {
    // The thermo open and new commands are disabled while the database window is open.
    const bool databaseWindowOpen = MainWindowServices::databaseWindowOpen();
    setItemEnabled("PLOT_THERMOPEN", !databaseWindowOpen);
    setItemEnabled("PLOT_THERNEW", !databaseWindowOpen);
}

void PLOT::MenuEnab(bool enabled) {
    ErrorTrap::run("Plot#025 ", [this, enabled] {
        setItemEnabled("SAVEGRAPH", enabled);
        setButtonEnabled("SAVE", enabled);
    });
}

void PLOT::Form_Unload(bool &cancel) {
    cancel = false;
    Globals::UnloadCancel = false;
    // A window whose load failed closes without any question.
    if (LoadFailed) {
        unloaded = true;
        return;
    }
    const bool temporary = isTemporaryChart();
    bool goAhead = true;
    if (temporary) {
        // A temporary chart being replaced closes at once, without asking.
        if (Globals::TempChartReplace) {
            unloaded = true;
            return;
        }
        // Asks unless the chart was saved once and has not changed since.
        if (!(SavedOnce && !MustSaveFlag)) {
            ErrorTrap::skip([this] { bringForward(); });
            const int answer = Prompt::msgBox(QStringLiteral("Do you want to save the 'Temporary Chart'?"),
                                              Prompt::YesNoCancel, Prompt::Question, Prompt::Title);
            if (answer == Prompt::Yes) {
                // A chart that could not be written is not saved: the window stays.
                bool cancelled = false;
                goAhead = SaveGraphTT(cancelled);
            } else {
                // Answering Cancel leaves goAhead false, so the window stays open.
                goAhead = answer == Prompt::No;
            }
        }
    } else if (MustSaveFlag) {
        ErrorTrap::skip([this] { bringForward(); });
        const int answer = Prompt::msgBox(QStringLiteral("Do you want to save changes to '") + ChartPath +
                                              QStringLiteral("'?"),
                                          Prompt::YesNoCancel, Prompt::Question, Prompt::Title);
        // Because of short-circuiting, saveChart runs only on Yes, and the window closes only if
        // the save succeeds.
        goAhead = answer == Prompt::No || (answer == Prompt::Yes && saveChart());
    }

    if (goAhead) {
        if (temporary)
            Globals::TempChartOpen = false;
        ErrorTrap::skip([this] {
            if (QToolBar *bar = toolbar())
                bar->hide();
        });
        // The chart-text editor edits this chart's texts: it goes with the window.
        ErrorTrap::skip([] {
            if (ChartTextEditor *editor = ChartTextEditor::instance())
                editor->HideContr();
        });
        ErrorTrap::skip([] { Module1::ShowStatusArea(-1, false, QString()); });
        unloaded = true;
        return;
    }
    ErrorTrap::skip([this] {
        if (QToolBar *bar = toolbar())
            bar->show();
    });
    // The window stays open: the close is cancelled, Form_Activate restores the toolbar, status
    // and menus, and UnloadCancel tells the caller the close was refused.
    cancel = true;
    Form_Activate();
    Globals::UnloadCancel = true;
}

// --- Timers ---------------------------------------------------------------------------------------

void PLOT::timer1Tick() {
    // Stopped on its first tick, so the click flags are cleared once, one interval after they were
    // set.
    ErrorTrap::run("Plot#073. ", [this] {
        Timer1->stop();
        PointClicked = false;
        SubsetClicked = false;
    });
}

void PLOT::timer2Tick() {
    Timer2->stop();
    // Several redraw requests within one interval lead to a single Refr.
    if (RedrawPending)
        Refr();
    RedrawPending = false;
}

void PLOT::timer3Tick() {
    Timer3->stop();
    Text1->hide();
}

// --- Building the chart ----------------------------------------------------------------------------

void PLOT::Intit(int keepView, bool histogram) {
    // Zoom is undone and the cursor style reset before ChartBuild rewrites the model, then the
    // chart is redrawn.
    ErrorTrap::run("Plot#001. ", [&] {
        if (Pesgoa1->zoomed())
            Pesgoa1->undoZoom();
        Pesgoa1->setCursorStyle(0);
        ChartBuild::Intit(Pesgoa1->model(), ChartHandOff::program(), keepView, histogram, *this);
        Refr();
    });
}

void PLOT::CheckDiv() {
    ChartBuild::CheckDiv(Pesgoa1->model());
    Refr();
}

void PLOT::Refr() {
    ErrorTrap::run("Plot#083. ", [this] { Pesgoa1->PEactions(0); });
}

void PLOT::SayLogAxisLosses() {
    const QString losses = Pesgoa1->model().logAxisLosses();
    if (!losses.isEmpty())
        Prompt::msgBox(losses, Prompt::OKOnly, Prompt::Information, Prompt::Title);
}

void PLOT::TxtBoxEn(bool enable) {
    ErrorTrap::skip([this] { Combo1->setItemText(0, QString()); });
    ErrorTrap::skip([this] { Combo2->setItemText(0, QString()); });
    ErrorTrap::skip([this] { Text2->clear(); });
    ErrorTrap::skip([this] { Text3->clear(); });
    for (QWidget *box : {static_cast<QWidget *>(Combo1), static_cast<QWidget *>(Combo2),
                         static_cast<QWidget *>(Text2), static_cast<QWidget *>(Text3)})
        ErrorTrap::skip([box, enable] { box->setEnabled(enable); });
}

void PLOT::SubSetAdd(const SubsetNotes &notes) {
    ErrorTrap::run("Plot#078. ", [&] {
        if (Pesgoa1->zoomed())
            Pesgoa1->undoZoom();
        Pesgoa1->setCursorStyle(0);
        ChartBuild::SubSetAdd(Pesgoa1->model(), ChartHandOff::program(), notes, *this);
        Refr();
    });
}

// The selection is cancelled even when k is rejected. An index outside 0 to Subsets() - 1 returns
// silently. With a single subset, a message refuses the delete, so the chart keeps at least one
// curve.
void PLOT::SubsetDel(int k) {
    ErrorTrap::run("Plot#077. ", [&] {
        SubSetSelCancel();
        SubsetSelected = false;
        setSubsetCommandsEnabled(false);
        if (k < 0 || k > Pesgoa1->model().Subsets() - 1)
            return;
        if (Pesgoa1->model().Subsets() == 1) {
            Prompt::msgBox(ChartBuild::SingleProfileMessage, Prompt::OKOnly, Prompt::Exclamation,
                           Prompt::Title);
            return;
        }
        if (Pesgoa1->zoomed())
            Pesgoa1->undoZoom();
        Pesgoa1->setCursorStyle(0);
        ChartBuild::SubsetDel(Pesgoa1->model(), ChartHandOff::program(), k, *this);
        Refr();
    });
}

// --- Texts of the chart-text editor ------------------------------------------------------------------

void PLOT::setChartText(ChartText which, int subset, const QString &text) {
    // Titles are set directly; a subset label goes through setSubsetLabels, so a bad subset index
    // raises QuorvelError. No redraw happens here.
    ChartModel &chart = Pesgoa1->model();
    switch (which) {
    case ChartText::MainTitle:
        chart.MainTitle = text;
        break;
    case ChartText::SubTitle:
        chart.SubTitle = text;
        break;
    case ChartText::XAxisLabel:
        chart.XAxisLabel = text;
        break;
    case ChartText::YAxisLabel:
        chart.YAxisLabel = text;
        break;
    case ChartText::SubsetLabel:
        chart.setSubsetLabels(subset, text);
        break;
    }
}

void PLOT::focusChart() { Pesgoa1->setFocus(); }
