/*
 * Builds and runs the program's main window: a strip of toolbars over an MDI document area, with a
 * status area below, plus the menu bar and the start-up, exit and window-arranging logic. The
 * constructor only builds widgets and wiring. load() then reads the options and checks the number
 * format, and MDILoad() finishes the start. Four timers defer work to the event loop: the
 * number-format report, the exit sequence, the solver dialog and raising a window. The menu bar
 * shows this window's own menus, or those of the active document window when it has any. The exit
 * closes every loaded window in order before the main window accepts its close.
 */
#include "shell/MDIForm1.h"

#include "common/widgets/ChartTextEditor.h"
#include "common/storage/DatabaseFiles.h"
#include "common/widgets/AboutQUORVEL.h"
#include "common/frame/DocumentWindow.h"
#include "common/state/ErrorTrap.h"
#include "common/text/FileUtilities.h"
#include "common/state/Globals.h"
#include "common/widgets/HelpViewer.h"
#include "common/widgets/InputFiles.h"
#include "common/text/LocaleNumbers.h"
#include "common/frame/MenuItems.h"
#include "common/widgets/MousePointer.h"
#include "common/frame/NotBuilt.h"
#include "common/text/ProgramFolder.h"
#include "common/widgets/Prompt.h"
#include "common/state/REP_Module4.h"
#include "common/state/Timers.h"
#include "common/frame/ToolbarAndStatus.h"
#include "common/frame/ToolbarIcons.h"
#include "common/frame/Twips.h"
#include "documents/TextToolbar.h"
#include "reactions/window/RDB.h"
#include "shell/ChartToolbar.h"
#include "shell/DocumentOpening.h"
#include "shell/Help1.h"
#include "shell/OptionsFile.h"
#include "shell/OptionsPr.h"
#include "shell/ReactionToolbar.h"
#include "shell/ThermoConnection.h"
#include "shell/ThermoPathFile.h"
#include "shell/Title.h"
#include "solver/window/MenuForm.h"
#include "solver/window/SOL_RUN.h"
#include "solver/window/SolverRunning.h"
#include "thermo/SpeciesValidation.h"
#include "thermo/window/TDBToolbar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

namespace {

// One toolbar slot: position is its 1-based place on the bar, and key is both the icon's key and
// the action's object name, which the toolbar connectors look the action up by.
struct Button {
    int position;
    const char *key;
    const char *tooltip;
};

// Buttons by position; the positions between them hold separators.
const QList<Button> thermoButtons = {
    {1, "NOTATION", "Show/Hide Phase"},
    {3, "POLINOMIALS", "Show/Hide Polynomials "},
    {5, "SAVE_MENU", "Save"},
    {7, "CUT_TDB", "Cut"},
    {8, "COPY_TDB", "Copy"},
    {9, "PASTE_TDB", "Paste"},
    {10, "TDB_UNDOPST", "Undo Paste"},
    {14, "Find", "Find"},
    {16, "SELECT", "Filter Dialog "},
    {17, "INCORRECT", "Invalid Species"},
    {18, "SHOWALL", "Show All Species"},
    {20, "ELEMENTS", "Chemical Elements"},
    {24, "ADDNEW", "Insert New Row"},
    {25, "SHOWTDB_InputForm", "Input Window"},
    {27, "SETUP", "Chart and Numeric Data Dialog"},
};
// Slots 4, 6, 11–13, 15, 20, 22–24 and 27 become separators once makeToolbar fills positions 1 to
// 29.
const QList<Button> reactionButtons = {
    {1, "COLVIS3", "Show/Hide Molecular Formula"},
    {2, "COLVIS1", "Show/Hide reversible and low-pressure parameters"},
    {3, "COLVIS2", "Show/Hide Third Bodies"},
    {5, "SAVE_RDB", "Save"},
    {7, "CUT_RDB", "Cut"},
    {8, "COPY_RDB", "Copy"},
    {9, "PASRE_RDB", "Paste"},
    {10, "RDB_UNDOPSR", "Undo Paste"},
    {14, "Find", "Find"},
    {16, "SELECTREACR", "Filter Dialog "},
    {17, "INCORRECTReac", "Invalid Reactions"},
    {18, "DUPLICATE", "True Duplicates"},
    {19, "SHOWALL", "Show All Reactions"},
    {21, "ELEMENTS", "Species List"},
    {25, "ADDNEW", "Insert New Row"},
    {26, "SHOWRDB_InputForm", "Input Window"},
    {28, "SETUP", "Chart and Numeric Data Dialog"},
};
// Filled to 16 positions, so slots 2, 4, 8–10 and 13 become separators.
const QList<Button> chartButtons = {
    {1, "SAVE", "Save Chart"},
    {3, "PlotPrint", "Print"},
    {5, "CUTSUBSET", "Cut "},
    {6, "SAVESUBSET", "Copy"},
    {7, "PASTESUBSET", "Paste "},
    {11, "ANNOTATIONS", "New Annotation"},
    {12, "SHOWTEXT", "Show All Chart Texts"},
    {14, "GRIDLINE", "Show/Hide Grid Lines"},
    {15, "MARKER", "Show/Hide Points"},
    {16, "LEGEND", "Color/Monochrome Style"},
};
// Filled to 12 positions; slots 2, 4, 8 and 11 become separators.
const QList<Button> textButtons = {
    {1, "SAVE", "Save"},       {3, "PRINT", "Print"},        {5, "TXT_CUT", "Cut"},
    {6, "TXT_COPY", "Copy"},   {7, "TXT_PASTE", "Paste"},    {9, "RICH_UNDO", "Undo"},
    {10, "RICH_REDO", "Redo"}, {12, "FIND", "Find/Replace"},
};

// Walks positions 1..positions and gives each one the next listed button if its position matches,
// otherwise a separator. The list must be sorted by ascending position: an entry out of order or
// beyond positions is never added. For example, thermoButtons over 28 positions gives 15 buttons
// and 13 separators, one of them trailing after SETUP at 27.
QToolBar *makeToolbar(QWidget *parent, const char *name, const QList<Button> &buttons, int positions) {
    auto *bar = new QToolBar(parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setMovable(false);
    bar->setIconSize(QSize(16, 16));
    qsizetype next = 0;
    for (int position = 1; position <= positions; ++position) {
        if (next < buttons.size() && buttons[next].position == position) {
            const Button &button = buttons[next++];
            // The caption stays empty, so the bar shows only the icon, and the tooltip carries the
            // text.
            QAction *action = bar->addAction(ToolbarIcons::icon(QString::fromLatin1(button.key)), QString());
            action->setObjectName(QString::fromLatin1(button.key));
            action->setToolTip(QString::fromLatin1(button.tooltip));
        } else {
            bar->addSeparator();
        }
    }
    return bar;
}

// Keeps the toolbars of the strip as wide as the strip, and the strip as high as its row (the
// toolbars and the chart-text editor beside them, with the design's margin below) in whatever
// style and font they are drawn.
class ToolbarStrip : public QObject {
public:
    // The filter is parented to the strip, so it is deleted with it. It sizes once at once,
    // because the strip may already have its font and style before any event arrives.
    ToolbarStrip(QWidget *strip, QList<QToolBar *> bars, ChartTextEditor *editor)
        : QObject(strip), strip(strip), bars(std::move(bars)), editor(editor) {
        fit();
    }
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == strip && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange ||
                                 event->type() == QEvent::StyleChange))
            fit();
        // The filter only observes, so the strip still handles its own resize, font and style
        // events.
        return false;
    }

private:
    // The row is as high as the tallest of the editor's row and every toolbar's hint. All toolbars
    // are placed at the same spot, each as wide as the strip. The editor is laid out after them on
    // the same row height.
    void fit() {
        int rowHeight = editor->rowHeight();
        for (QToolBar *bar : bars)
            rowHeight = std::max(rowHeight, bar->sizeHint().height());
        strip->setFixedHeight(rowHeight + twips(120));
        for (QToolBar *bar : bars)
            bar->setGeometry(0, 0, strip->width(), rowHeight);
        editor->layOut(0, rowHeight);
    }

    QWidget *strip;
    QList<QToolBar *> bars;
    ChartTextEditor *editor;
};

// Items of commands not built yet stay disabled whatever enabled says.
QAction *addItem(QMenu *menu, const char *name, const QString &caption, bool enabled = true) {
    QAction *action = MenuItems::addItem(menu, QString::fromLatin1(name), caption);
    // NotBuilt::allows gets the last word over the enabled flag.
    action->setEnabled(NotBuilt::allows(u"MDIForm1", action->objectName(), enabled));
    return action;
}

QMenu *addSubMenu(QWidget *owner, const char *name, const QString &caption) {
    return MenuItems::addMenu(owner, QString::fromLatin1(name), caption);
}

// Unpacks a colour integer whose low byte is red, then green, then blue; for example 0x0000FF
// gives pure red and 0x8F8F8F gives (143, 143, 143).
QColor windowsColour(long value) {
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

} // namespace

// The order of steps matters. The menus exist before ownMenus records them, and the toolbars exist
// before their connectors look up actions on them. The status area is added to the column after
// the MDI area, so it sits at the bottom.
MDIForm1::MDIForm1(QWidget *parent) : QMainWindow(parent) {
    // Before any control is made: every window takes the program's number locale, not the
    // user's, whatever decimal symbol LANG asks for.
    Module1::UseCNumberLocale();
    setLocale(QLocale::c());
    // Registers this window as the one MainWindowServices::instance() returns; the destructor
    // clears it again.
    setInstance(this);
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(Prompt::AppTitle);
    // The child windows inherit it, in place of the toolkit's default icon.
    setWindowIcon(ToolbarIcons::programIcon());

    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    Picture1 = new QWidget(central);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    area = new QMdiArea(central);
    // A window that closes hands the activation to the one the user was in before it, as the
    // windows lie on top of each other. In the order of creation, a window that closed before it
    // was ever shown (a file that failed to load) brought the first window opened to the front.
    area->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    area->setObjectName(QStringLiteral("mdiArea"));
    // A child that the user drags or the window's shrinking leaves partly outside stays reachable.
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    column->addWidget(Picture1);
    column->addWidget(area, 1);
    setCentralWidget(central);

    buildMenus();
    // The menus this window built itself; showChildMenus falls back to them whenever no document
    // window supplies its own.
    ownMenus = menuBar()->actions();
    connect(area, &QMdiArea::subWindowActivated, this, &MDIForm1::showChildMenus);
    buildToolbars();
    ThermoConnection::connectMenuItems(this);
    TDBToolbar::connectToolbar1(this);
    ReactionToolbar::connectToolbar4(this);
    ChartToolbar::connectToolbar2(this);
    TextToolbar::connectButtons(this);
    buildStatusArea();
    column->addWidget(Picture2);

    // The timers only defer their work to the event loop; each handler stops its own timer, so
    // each start runs it once.
    Timer1 = Timers::make(this, "Timer1", 700);
    Timer2 = Timers::make(this, "Timer2", 300);
    Timer3 = Timers::make(this, "Timer3", 500);
    Timer4 = Timers::make(this, "Timer4", 300);
    connect(Timer1, &QTimer::timeout, this, &MDIForm1::reportNumberFormat);
    connect(Timer2, &QTimer::timeout, this, &MDIForm1::runExit);
    connect(Timer3, &QTimer::timeout, this, &MDIForm1::openSolverDialog);
    connect(Timer4, &QTimer::timeout, this, &MDIForm1::raiseTarget);
}

// Without these disconnects, destroying the children after this point would call showChildMenus
// and childFrameGone on a window that is partly gone.
MDIForm1::~MDIForm1() {
    // The children go after this part of the window: their frames no longer reach the menu bar.
    disconnect(area, &QMdiArea::subWindowActivated, this, &MDIForm1::showChildMenus);
    for (QMdiSubWindow *child : area->subWindowList())
        disconnect(child, &QObject::destroyed, this, &MDIForm1::childFrameGone);
    // The pointers go null when their windows close on their own, and deleting null does nothing.
    delete splashWindow.data();
    delete helpWindow.data();
    // Clears the registration only if it still points here, so a newer main window that registered
    // itself is left alone.
    if (MainWindowServices::instance() == this)
        setInstance(nullptr);
}

// Returns null when the registered window is not an MDIForm1.
MDIForm1 *MDIForm1::instance() { return dynamic_cast<MDIForm1 *>(MainWindowServices::instance()); }

// Maps a toolbar kind to its bar; any other kind gives null.
QToolBar *MDIForm1::toolbar(int kind) const {
    switch (kind) {
    case ThermoBar:
        return Toolbar1;
    case ChartBar:
        return Toolbar2;
    case ReactionBar:
        return Toolbar4;
    case TextBar:
        return Toolbar5;
    default:
        return nullptr;
    }
}

// Any index outside the Label1 slots gives null rather than reading past the array.
QLabel *MDIForm1::statusSlot(int index) const {
    return index >= 0 && index < static_cast<int>(Label1.size()) ? Label1[static_cast<size_t>(index)] : nullptr;
}

void MDIForm1::openDocument(const QString &path) { Module1::OpenDocument(path); }

void MDIForm1::newReactionDatabase() { Module1::NewReactionDatabase(); }

void MDIForm1::runThermoCommand(ThermoCommand command) {
    switch (command) {
    case ThermoCommand::Show:
        ThermoConnection::THERMOSHOW_Click();
        break;
    case ThermoCommand::Connect:
        ThermoConnection::THERMOOPEN_Click();
        break;
    case ThermoCommand::New:
        ThermoConnection::THERMONEW_Click();
        break;
    }
}

Title *MDIForm1::splash() const { return splashWindow.data(); }

Help1 *MDIForm1::numberFormatHelp() const { return helpWindow.data(); }

// Items created disabled here (Close, the THERMO Database commands, Save, Save as) stay that way
// until other code enables them. The ErrorTrap codes tag each command's errors with its own
// identifier.
void MDIForm1::buildMenus() {
    QMenuBar *bar = menuBar();

    fileMenu = addSubMenu(bar, "FILE", QStringLiteral("File"));
    QMenu *newMenu = addSubMenu(fileMenu, "MDI_NEW", QStringLiteral("New"));
    QAction *newText = addItem(newMenu, "MDI_TEXT", QStringLiteral("Text Document"));
    connect(newText, &QAction::triggered, this, [] {
        QString caption;
        Module1::NewTextDocument(caption, true);
    });
    QAction *newReactions = addItem(newMenu, "MDI_NEWREAC", QStringLiteral("Reaction Database"));
    connect(newReactions, &QAction::triggered, this, [] { Module1::NewReactionDatabase(); });
    QAction *open = addItem(fileMenu, "OPEN", QStringLiteral("Open..."));
    connect(open, &QAction::triggered, this, [] { Module1::OpenDocument(QString()); });
    addItem(fileMenu, "CLOSE", QStringLiteral("Close"), false);
    fileMenu->addSeparator();
    QMenu *thermoMenu = addSubMenu(fileMenu, "THERMODB", QStringLiteral("THERMO Database"));
    addItem(thermoMenu, "THERMOSHOW", QStringLiteral("Show"), false);
    addItem(thermoMenu, "THERMOOPEN", QStringLiteral("Connect"), false);
    addItem(thermoMenu, "THERMONEW", QStringLiteral("New"), false);
    fileMenu->addSeparator();
    QAction *save = addItem(fileMenu, "SAVE", QStringLiteral("Save"), false);
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    addItem(fileMenu, "SAVEAS", QStringLiteral("Save as..."), false);
    fileMenu->addSeparator();
    // The Exit item goes through requestExit, like closing the window, so both take the same
    // guarded route.
    QAction *exitItem = addItem(fileMenu, "EXIT", QStringLiteral("Exit"));
    connect(exitItem, &QAction::triggered, this,
            [this] { ErrorTrap::run("MDI#001. ", [this] { requestExit(); }); });

    QMenu *settings = addSubMenu(bar, "MDI_Setti", QStringLiteral("Settings"));
    QAction *constants = addItem(settings, "MDI_PhysCon", QStringLiteral("Physical Constants"));
    connect(constants, &QAction::triggered, this, [] {
        ErrorTrap::run("MDI#008 ", [] { OptionsPr::open(0, QStringLiteral("Physical Constants")); });
    });
    QAction *colours = addItem(settings, "NDIColours", QStringLiteral("Colors"));
    connect(colours, &QAction::triggered, this,
            [] { ErrorTrap::run("MDI#008-1 ", [] { OptionsPr::open(1, QStringLiteral("Colors")); }); });
    QMenu *statusMenu = addSubMenu(settings, "MDI_StatusBar", QStringLiteral("Status Bar"));
    // Both items only show or hide the status strip. Its layout is kept, so showing it again needs
    // no new layout.
    QAction *showStatus = addItem(statusMenu, "MDI_StBarhow", QStringLiteral("Status Bar"));
    QAction *hideStatus = addItem(statusMenu, "MDI_StBarShow", QStringLiteral("Hide"));
    connect(showStatus, &QAction::triggered, this, [this] { Picture2->setVisible(true); });
    connect(hideStatus, &QAction::triggered, this, [this] { Picture2->setVisible(false); });

    QMenu *help = addSubMenu(bar, "MDIHELP", QStringLiteral("Help"));
    QAction *guide = addItem(help, "MAIN_USGUID", QStringLiteral("User Guide"));
    connect(guide, &QAction::triggered, this, [] { SOL_Module::ShowHelpFile(HelpTopic::Contents); });
    help->addSeparator();
    QAction *about = addItem(help, "MAIN_UEGUIG", QStringLiteral("About"));
    connect(about, &QAction::triggered, this, [] { ErrorTrap::skip([] { AboutQUORVEL::showModal(); }); });
}

// Switching menus is cheap to repeat: if the bar already holds the wanted menus, nothing is
// removed or added.
void MDIForm1::showChildMenus(QMdiSubWindow *activated) {
    // A null activation may only mean that the program lost the focus: the current child (the
    // last active one then) decides, so the bar does not flip. A hidden frame is on its way out.
    QMdiSubWindow *child = activated ? activated : area->currentSubWindow();
    if (child && child->isHidden())
        child = nullptr;
    const auto *document = qobject_cast<const DocumentWindow *>(child ? child->widget() : nullptr);
    const QList<QAction *> &wanted =
        document && !document->barMenus().isEmpty() ? document->barMenus() : ownMenus;
    if (child)
        connect(child, &QObject::destroyed, this, &MDIForm1::childFrameGone, Qt::UniqueConnection);
    QMenuBar *bar = menuBar();
    if (bar->actions() == wanted)
        return;
    // Taken off, not cleared: the menus stay with their owners, ours and the children's.
    for (QAction *shown : bar->actions())
        bar->removeAction(shown);
    bar->addActions(wanted);
}

// The refresh waits for the next pass of the event loop, so the menus are chosen after the
// destruction has finished rather than in the middle of it.
void MDIForm1::childFrameGone() {
    QTimer::singleShot(0, this, [this] { showChildMenus(nullptr); });
}

void MDIForm1::buildToolbars() {
    // Their buttons send commands to the document windows, which set the buttons' states.
    Toolbar1 = makeToolbar(Picture1, "Toolbar1", thermoButtons, 28);
    Toolbar4 = makeToolbar(Picture1, "Toolbar4", reactionButtons, 29);
    Toolbar2 = makeToolbar(Picture1, "Toolbar2", chartButtons, 16);
    Toolbar5 = makeToolbar(Picture1, "Toolbar5", textButtons, 12);
    // The chart-text editor stands on the same row, in front of the toolbars.
    chartTextEditor = new ChartTextEditor(Picture1);
    // The toolbars fill their strip, never past the window's edge: buttons that do not fit go to
    // the bar's extension menu.
    Picture1->installEventFilter(
        new ToolbarStrip(Picture1, {Toolbar1, Toolbar2, Toolbar4, Toolbar5}, chartTextEditor));
}

// Makes three Label1 slots at the same spot (see layOutStatusArea), plus the two other labels and
// the progress bar, all children of Picture2.
void MDIForm1::buildStatusArea() {
    Picture2 = new QWidget(centralWidget());
    Picture2->setObjectName(QStringLiteral("Picture2"));
    for (int i = 0; i < 3; ++i) {
        Label1[i] = new QLabel(Picture2);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
    }
    Label2 = new QLabel(Picture2);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(Picture2);
    Label3->setObjectName(QStringLiteral("Label3"));
    ProgressBar1 = new QProgressBar(Picture2);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    layOutStatusArea();
}

// With twips values, the slots start at 450 and are 6000 wide, so the progress bar starts at 450 +
// 6000 + 150 = 6600, with a gap of 150. The progress bar is inset by 60 above and below, hence
// height - twips(120).
void MDIForm1::layOutStatusArea() {
    // The design's height, or more where the font's lines need it below the slots' top margin.
    const int height = std::max(twips(360), Label1[0]->fontMetrics().height() + twips(50));
    Picture2->setFixedHeight(height);
    Label2->setGeometry(0, 0, twips(350), height);
    Label2->setText(QString());
    for (QLabel *slot : Label1)
        slot->setGeometry(twips(450), twips(50), twips(6000), height - twips(50));
    Label3->setText(QString());
    Label3->setGeometry(0, twips(30), twips(375), height - twips(30));
    ProgressBar1->setGeometry(twips(450 + 6000 + 150), twips(60), twips(3000), height - twips(120));
}

// The start runs in order: status area, kept-copy check of OPTIONS.txt, settings, toolbars and
// timers, the window's geometry, then the number-format check. Only when that check passes do the
// status area and splash appear and the constants load.
void MDIForm1::load() {
    ErrorTrap::run("MDI#004 ", [this] {
        // A. Status area
        Picture2->hide();
        layOutStatusArea();
        // Hidden until the start is through; it is shown again only if the number-format check
        // passes.
        Module1::ShowStatusArea(-1, false, QString());
        ProgressBar1->hide();
        ProgressBar1->setRange(0, 10);

        // Settings; the grey stands when they cannot be read. They are read first of all, once
        // the earlier content of a save of them that was cut off is back or the user keeps them as
        // they are; where it cannot be put back, the program does not start on them.
        const QString kept =
            InputFiles::keptCopyRefusal(ProgramFolder::path() + QStringLiteral("/AssistFiles/OPTIONS.txt"));
        if (!kept.isEmpty()) {
            Prompt::msgBox(kept + QStringLiteral(" The program is terminated."), Prompt::OKOnly,
                           Prompt::Critical);
            REP_Module4::EndProgram();
            return;
        }
        // The grey is set before reading, so a failed read still leaves a colour to paint the area
        // with.
        Globals::MainBackColor = 0x8F8F8F;
        bool failed = false;
        // OptionOpen hands applyBackColor to the reader, so a colour read from the file is applied
        // during the read.
        OptionOpen(failed);
        if (failed)
            applyBackColor(Globals::MainBackColor);

        Module1::ShowToolbarSet(0);
        for (QTimer *timer : {Timer1, Timer2, Timer3, Timer4})
            timer->stop();
        // The File menu stays off at this stage of the start.
        fileMenu->menuAction()->setEnabled(false);

        // Without a primary screen the window is sized as if the screen were 1280 by 1024.
        const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry()
                                                              : QRect(0, 0, 1280, 1024);
        ExitReady = false;

        // This geometry only sets the size restored from maximized, since the window is maximized
        // right after.
        setGeometry(twips(-60), twips(-60), screen.width(), screen.height() - twips(200));
        showMaximized();

        Globals::BlankTitle = QString(10, QLatin1Char(' '));

        // A complaint makes the start stop here: Timer1 reports it once the window is up and opens
        // the help window, whose closing ends the program. The splash and constants never load.
        const QString complaint = Module1::CheckNumberFormat();
        if (!complaint.isEmpty()) {
            NumFormatMsg = complaint;
            Timer1->start();
            return;
        }

        Picture2->show();
        splashWindow = new Title(this);
        splashWindow->show();
        splashWindow->raise();
        MDILoadConstants();
    });
}

// A4 maps to 9 and every other page size to 1.
int MDIForm1::paperCode(int pageSizeId) { return pageSizeId == QPageSize::A4 ? 9 : 1; }

// Sets every default that the options file or later code may change. Arrays filled from index 1
// (MenuScaleTexts, AxEnter) leave index 0 as it was.
void MDIForm1::MDILoadConstants() {
    using namespace Globals;
    ErrorTrap::run("MDI#012. ", [] {
        UnloadCancel = false;
        OptionsReload = false;
        ThermoDbSound = true;
        ElemRemoveNoAsk = true;

        Ln10 = std::log(10.0);
        NasaTmin = 100;
        TDB_PlotH = 1;
        TDB_PlotCp = 1;
        TDB_PlotS = 1;
        TDB_PlotTmin = 300;
        TDB_PlotTmax = 4000;
        TDB_PlotTstep = 100;
        TDB_PlotSI = true;
        RDB_PlotKfor = 1;
        RDB_PlotKrev = 1;
        RDB_PlotKforLow = 0;
        RDB_PlotKrevLow = 0;
        RDB_PlotKeq = 0;
        RDB_PlotDH = 0;
        RDB_PlotDS = 0;
        RDB_PlotKp = true;
        RDB_PlotSI = true;
        RDB_PlotTmin = 300;
        RDB_PlotTmax = 4000;
        RDB_PlotTstep = 100;

        PasteNameBy16 = true;
        TxtStoichCoef = 1;
        TxtEUnits = -1;
        ChemkinThermoCreate = 1;
        ChemkinThermoComments = 0;
        ChemkinReacReference = 1;
        ChemkinReacComments = 0;
        ChemkinNoAngleBrackets = 0;
        ChemkinNoBlanks = 0;
        ChemkinCoefAtColumn = true;
        ChemkinCoefColumn = 50;

        ChemkinDocPath.clear();

        KeepConsoleOpen = 0;
        RedimStep = 1000;
        SpeciesQuantity = 0;
        EnergyUnitsJ = true;
        TimeAxisLog = true;
        SpeciesAxisLog = false;
        AverAxisLog = false;
        AverYScale = 1.0;
        for (int i = 1; i <= 4; ++i)
            MenuScaleTexts[i] = QVariant(1);
        MenuNarrowColumns = true;

        TempChartOpen = false;
        PlotUnloadDlg = true;
        XportFormat = 0;
        XportDest = 0;
        XportPath.clear();
        XportPathInit.clear();
        XTickNum = 3;
        YTickNum = 3;
        for (int i = 1; i <= 18; ++i)
            AxEnter[i] = QVariant(0);

        for (int i = 0; i <= 9; ++i) {
            TDBElemChecks[i] = 1;
            RDBElemChecks[i] = 1;
        }
        TDBRefPattern = QStringLiteral("*");
        RDBRefPattern = QStringLiteral("*");

        TxtFntSize = 11;
        // Without a default printer the paper is Letter.
        const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
        // The fifth of the six PageSetUp values carries the paper code.
        const int paper = printer.isNull() ? 1 : paperCode(printer.defaultPageSize().id());
        PageSetUp = {0.5f, 0.5f, 1.0f, 1.0f, static_cast<float>(paper), 1.0f};
        PageNumRight = 1;
    });
}

// AppFolder has no trailing slash and AssistPath has one, which is how later paths are joined to
// them. Both are set before the read and whatever it returns. failed is true exactly when
// readStartUp reports failure, and note and fault may be null when the caller wants no text back.
void MDIForm1::OptionOpen(bool &failed, QString *note, QString *fault) {
    failed = false;
    Globals::AppFolder = ProgramFolder::path();
    Globals::AssistPath = Globals::AppFolder + QStringLiteral("/AssistFiles/");
    failed = !OptionsFile::readStartUp(Globals::AssistPath + QStringLiteral("OPTIONS.txt"),
                                       [this](long colour) { return applyBackColor(colour); }, note, fault);
}

// reload is true when the options dialog calls again. It then skips the toolbar reset, the THERMO
// start-up and the pointer reset at the end.
void MDIForm1::MDILoad(bool reload) {
    const bool ran = ErrorTrap::run("MDI#012. ", [this, reload] {
        MousePointer::busy();
        if (!reload)
            Module1::ShowToolbarSet(0);
        bool failed = false;
        QString note;
        QString fault;
        OptionOpen(failed, &note, &fault);
        // On a bad file the start stops here and the Settings page opens, unless the options
        // dialog is already on screen.
        if (failed) {
            MousePointer::normal();
            // The line at fault, where the reader can name it.
            Prompt::msgBox(QStringLiteral("Error in the 'OPTIONS.txt' file. ") +
                               (fault.isEmpty() ? QString() : fault + QLatin1Char(' ')) +
                               QStringLiteral("Use the OPTIONS window to set correct values."),
                           Prompt::OKOnly, Prompt::Critical);
            const OptionsPr *dialog = OptionsPr::instance();
            if (!dialog || !dialog->isVisible())
                OptionsPr::open(0, QStringLiteral("Settings"));
            return;
        }
        // A note does not stop the start: the pointer is normal only while the message is up.
        if (!note.isEmpty()) {
            MousePointer::normal();
            Prompt::msgBox(note, Prompt::OKOnly, Prompt::Exclamation, Prompt::Title);
            MousePointer::busy();
        }

        Module1::InitForbiddenSymbols();
        Globals::AUnitFactor[0] = 1;
        // Each factor is Avogadro's number times the one before: [0]=1, [1]=N, [2]=N², up to
        // [6]=N⁶. This needs the value that OptionOpen has just read.
        for (int i = 1; i <= 6; ++i)
            Globals::AUnitFactor[i] = Globals::AvogadroNumber * Globals::AUnitFactor[i - 1];
        Globals::ThermoPath = ThermoPathFile::read(Globals::AssistPath + QStringLiteral("THERMOPath.txt"));
        // The open result window's values in 1/cm^3 rest on Avogadro's number just read.
        if (MenuForm *form = MenuForm::loaded())
            form->SetUnits();

        if (reload)
            return; // the options dialog resets the pointer itself

        // On failure the THERMO connection is not opened and the scratch database pass below is
        // skipped.
        if (!ThermoConnection::StartUpTest())
            return; // it has shown its message and reset the pointer
        FirstClose();
        ThermoConnection::StartUpOpen();
        MousePointer::normal();
    });
    // If the trap caught an error, the busy pointer set inside would otherwise stay.
    if (!ran)
        MousePointer::normal();
}

// Opens a fresh copy of the empty reaction database as a scratch document, then hides and unloads
// every open RDB window, not only the scratch one, and deletes the scratch file. Both deletions
// share failed, whose value is not looked at.
void MDIForm1::FirstClose() {
    MousePointer::busyArrow();
    ErrorTrap::run("MDI#017-1 ", [] {
        const QString scratch = Globals::AssistPath + QStringLiteral("TMP_QUORVELRDB.mdb");
        // A saved copy of the scratch database left by a run that ended without closing it holds
        // nothing to restore.
        int failed = 0;
        Module1::DeleteFile(DatabaseFiles::savedCopyPathOf(scratch), failed);
        DatabaseFiles::copyWholeFile(Globals::AssistPath + QStringLiteral("EmptyReac.mdb"), scratch);
        Module1::OpenDocument(scratch);
        for (RDB *window : RDB::openWindows()) {
            if (QMdiSubWindow *frame = window->subWindow())
                frame->hide();
            window->unloadWindow();
        }
        Module1::DeleteFile(scratch, failed);
    });
    MousePointer::normal();
}

// The timer is stopped first so the report runs once. The modal message is shown before the help
// window appears.
void MDIForm1::reportNumberFormat() {
    Timer1->stop();
    Prompt::msgBox(NumFormatMsg, Prompt::OKOnly, Prompt::Critical);
    helpWindow = new Help1(this);
    helpWindow->show();
}

// The exit itself runs from Timer2's timeout, after this call has returned to the event loop.
void MDIForm1::requestExit() {
    // A request while the exit is pending or running adds nothing.
    if (ExitReady || exiting || Timer2->isActive())
        return;
    Timer2->start();
}

// Document frames come first, in creation order, then every other visible top-level window except
// this one, popups, tooltips and the desktop. The pointers turn null when a window is deleted
// during the caller's loop, so no entry is left dangling.
QList<QPointer<QWidget>> MDIForm1::loadedWindows() const {
    QList<QPointer<QWidget>> windows;
    for (QMdiSubWindow *child : area->subWindowList(QMdiArea::CreationOrder))
        windows.append(child);
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget == this || !widget->isVisible())
            continue;
        const Qt::WindowType type = widget->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop)
            continue;
        windows.append(widget);
    }
    return windows;
}

namespace {
// For a document frame the name is that of the window inside it, which is empty when the frame
// holds none.
QString formName(QWidget *window) {
    if (auto *child = qobject_cast<QMdiSubWindow *>(window))
        return child->widget() ? child->widget()->objectName() : QString();
    return window->objectName();
}
} // namespace

// The order is result window, solver dialog, help windows, then every other loaded window except
// the options dialog. The first window that refuses to unload cancels the whole exit and clears
// exiting, so a later request can start again.
void MDIForm1::runExit() {
    Timer2->stop();
    exiting = true;
    // The clipboard is the user's: the exit leaves it as it is, whoever put the text there.

    // The result window and the solver run dialog go first, then the help viewer.
    ErrorTrap::skip([] { MenuForm::unload(); });
    ErrorTrap::skip([] { SOL_RUN::unload(); });
    // Help windows closed here are skipped by the second pass, which would otherwise try to unload
    // them again.
    QSet<QWidget *> closed;
    for (const QPointer<QWidget> &window : loadedWindows()) {
        if (window && !closed.contains(window) && window->windowTitle() == QLatin1String("Quorvel Help")) {
            closed.insert(window);
            ErrorTrap::skip([&] { window->close(); });
        }
    }

    for (const QPointer<QWidget> &window : loadedWindows()) {
        if (!window || closed.contains(window))
            continue;
        if (formName(window).compare(QLatin1String("OptionsPr"), Qt::CaseInsensitive) == 0)
            continue;
        if (!DocumentWindow::unload(window)) {
            // The window kept itself open: the program goes on.
            exiting = false;
            return;
        }
    }

    // ExitReady makes the close below go through closeEvent's accepting branch instead of asking
    // for another exit.
    ExitReady = true;
    close();
}

// Each deletion is trapped on its own, so a file that cannot be removed does not stop the others.
// SOLTMP.txt sits in the program folder, hence the added slash.
void MDIForm1::deleteTemporaryFiles() {
    const QStringList files = {
        Globals::AssistPath + QStringLiteral("QVRA03.TMP"),
        Globals::AssistPath + QStringLiteral("QVRA02.TMP"),
        Globals::AssistPath + QStringLiteral("QVRM01.TMP"),
        Globals::AssistPath + QStringLiteral("QVRM04.TMP"),
        Globals::AppFolder + QStringLiteral("/SOLTMP.txt"),
        Globals::AssistPath + QStringLiteral("TmpPlot.txt"),
    };
    for (const QString &file : files) {
        int failed = 0;
        ErrorTrap::skip([&] { Module1::DeleteFile(file, failed); });
    }
}

// Only an exit that has unloaded everything sets ExitReady. The temporary files are removed and
// programEnded is emitted only on that path.
void MDIForm1::closeEvent(QCloseEvent *event) {
    if (ExitReady) {
        deleteTemporaryFiles();
        event->accept();
        emit programEnded();
        return;
    }
    // Closing the window asks for the exit, which closes every window in order.
    event->ignore();
    requestExit();
}

// After every resize the minimized windows are lined up again along the new bottom edge.
void MDIForm1::resizeEvent(QResizeEvent *event) {
    QMainWindow::resizeEvent(event);
    ArrangeChildren(3);
}

// Mode 0 cascades, 1 stacks the open windows as full-width rows, 2 puts them side by side as
// full-height columns, and 3 lines up the minimized ones; any other mode does nothing. Hidden
// frames are left out of every mode except the cascade.
void MDIForm1::ArrangeChildren(int mode) {
    ErrorTrap::run("MDI#011. ", [this, mode] {
        QList<QMdiSubWindow *> open;
        QList<QMdiSubWindow *> minimized;
        for (QMdiSubWindow *child : area->subWindowList(QMdiArea::CreationOrder)) {
            if (!child->isVisible())
                continue;
            (child->isMinimized() ? minimized : open).append(child);
        }
        const QRect space = area->viewport()->rect();
        switch (mode) {
        case 0:
            area->cascadeSubWindows();
            break;
        case 1:
        case 2:
            // Integer division can leave an unused strip: three windows in 601 pixels get 200
            // each, at y 0, 200 and 400, and the last pixel stays empty.
            for (qsizetype i = 0; i < open.size(); ++i) {
                open[i]->showNormal();
                const int n = static_cast<int>(open.size());
                if (mode == 1) {
                    const int h = space.height() / n;
                    open[i]->setGeometry(0, static_cast<int>(i) * h, space.width(), h);
                } else {
                    const int w = space.width() / n;
                    open[i]->setGeometry(static_cast<int>(i) * w, 0, w, space.height());
                }
            }
            break;
        case 3: {
            // Minimized windows lined up along the bottom edge, row above row.
            int x = 0;
            int rowBottom = space.height();
            for (QMdiSubWindow *child : minimized) {
                const QSize size = child->size();
                if (x > 0 && x + size.width() > space.width()) {
                    x = 0;
                    rowBottom -= size.height();
                }
                child->move(x, rowBottom - size.height());
                x += size.width();
            }
            break;
        }
        default:
            break;
        }
    });
}

// A null window keeps the earlier target. Starting the running timer again restarts it, so calls
// within its interval end in one raise of the latest target.
void MDIForm1::ZordTimer(QWidget *window) {
    if (window)
        RaiseTarget = window;
    Timer4->start();
}

void MDIForm1::raiseTarget() {
    Timer4->stop();
    ErrorTrap::skip([this] {
        if (!RaiseTarget)
            return;
        // A document window comes forward by its frame in the document area.
        QMdiSubWindow *frame = nullptr;
        // Looks for the nearest enclosing frame of this window's own MDI area. A window outside
        // the area is raised and activated as a top-level window instead.
        for (QWidget *w = RaiseTarget; w && !frame; w = w->parentWidget()) {
            auto *child = qobject_cast<QMdiSubWindow *>(w);
            if (child && child->mdiArea() == area)
                frame = child;
        }
        if (auto *child = frame) {
            area->setActiveSubWindow(child);
            child->raise();
        } else {
            RaiseTarget->raise();
            RaiseTarget->activateWindow();
        }
    });
}

// A call before the timer fires replaces the path and restarts the wait, so only the latest file
// opens.
void MDIForm1::Timer3Run(const QString &path) {
    SolverFilePath = path;
    Timer3->start();
}

void MDIForm1::openSolverDialog() {
    Timer3->stop();
    // A fresh dialog on the latest file: one left from an earlier run goes first.
    SOL_RUN::unload();
    SOL_RUN *dialog = SOL_RUN::load();
    // GETPASS gets a local copy, so whatever it does to its argument leaves SolverFilePath as it
    // is.
    QString path = SolverFilePath;
    dialog->GETPASS(path);
    dialog->show();
}

void MDIForm1::showSolverOutput(const QString &path, bool openAsText) {
    SOL_Module::ShowSolverOutput(path, openAsText);
}

void MDIForm1::unloadResultWindow() { MenuForm::unload(); }

QColor MDIForm1::backColor() const { return area->background().color(); }

// A value that OptionsFile::isColour rejects leaves the background unchanged and returns false;
// OptionOpen's reader gets this result back through the callback.
bool MDIForm1::applyBackColor(long value) {
    if (!OptionsFile::isColour(value))
        return false;
    area->setBackground(QBrush(windowsColour(value)));
    return true;
}
