#include "thermo/window/TDB.h"

#include "common/storage/ThermoChanges.h"
#include "common/frame/ChartDialogs.h"
#include "common/storage/Connection.h"
#include "common/storage/DatabaseFiles.h"
#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "common/widgets/GridEX.h"
#include "common/frame/MainWindowServices.h"
#include "common/text/Masks.h"
#include "common/widgets/MousePointer.h"
#include "common/widgets/Prompt.h"
#include "common/storage/Recordset.h"
#include "common/widgets/StandardDialogs.h"
#include "common/state/Timers.h"
#include "common/frame/ToolbarAndStatus.h"
#include "common/frame/Twips.h"
#include "documents/PrintReports.h"
#include "documents/TextDialogs.h"
#include "search/ReactionDialogs.h"
#include "search/ThermoDialogs.h"
#include "thermo/ElementSlots.h"
#include "thermo/window/TDB_InputForm.h"
#include "thermo/ThermoDatabase.h"
#include "thermo/ThermoRowNotes.h"

#include <QDateTime>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

QPointer<TDB> loadedWindow;

const QString ReadOnlyNotice =
    QStringLiteral("You should close all reaction windows to edit the THERMO table.");

} // namespace

TDB::TDB(QWidget *parent)
    : DocumentWindow(MainWindowServices::ThermoBar, QSize(twips(14000), twips(8000)), {}, parent) {
    // Before the menus: the registry of commands not built yet knows the items by their owner.
    setObjectName(QStringLiteral("TDB"));
    loadedWindow = this;
    // The THERMO window's database is in use until its close: New and Save as refuse it.
    static const bool listed = [] {
        DatabaseFiles::addOpenDatabases([] {
            QList<DatabaseFiles::OpenDatabase> open;
            if (const TDB *window = instance(); window && !window->dbPath.isEmpty())
                open.append({window->dbPath, &DatabaseFiles::thermoKind()});
            return open;
        });
        return true;
    }();
    Q_UNUSED(listed);
    buildControls();
    buildMenus();
    connectGrid();
}

TDB::~TDB() {
    // The grid and the dialogs must not outlive the connection they read from.
    if (GridEX1)
        GridEX1->setRecordset(nullptr);
    recordset.reset();
    connection.reset();
}

TDB *TDB::instance() { return loadedWindow.data(); }

void TDB::buildControls() {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    body = new QWidget(this);
    column->addWidget(body, 1);
    body->installEventFilter(this);

    GridEX1 = new GridEX(body);
    Text1 = new QLineEdit(body);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text2 = new QLineEdit(body);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text3 = new QLineEdit(body);
    Text3->setObjectName(QStringLiteral("Text3"));
    for (QLineEdit *box : {Text1, Text2, Text3}) {
        box->setReadOnly(true);
        box->installEventFilter(this);
    }
    Command1 = new QPushButton(QStringLiteral("x"), body);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setFixedSize(twips(300), twips(300));
    Command1->installEventFilter(this);
    connect(Command1, &QPushButton::clicked, this, [this] {
        ErrorTrap::skip([this] {
            Text3->hide();
            Command1->hide();
        });
    });

    Timer1 = Timers::make(this, "Timer1", 100);
    Timer2 = Timers::make(this, "Timer2", 500);
    Timer3 = Timers::make(this, "Timer3", 300);
    Timer4 = Timers::make(this, "Timer4", 300);
    Timer5 = Timers::make(this, "Timer5", 600);
    // The dialog opened through Timer1 is brought forward by the filter command itself.
    connect(Timer1, &QTimer::timeout, Timer1, &QTimer::stop);
    connect(Timer2, &QTimer::timeout, this, &TDB::timer2Tick);
    connect(Timer3, &QTimer::timeout, this, &TDB::timer3Tick);
    connect(Timer4, &QTimer::timeout, this, &TDB::timer4Tick);
    connect(Timer5, &QTimer::timeout, this, &TDB::timer5Tick);
}

// --- Load, activation, unload --------------------------------------------------------------

void TDB::Form_Load(const QString &path) {
    dbPath = path;
    ErrorTrap::run("TDB#016. ", [&] {
        RowMessages = ThermoRowNotes::initialRowMessages();
        SkipGridFocus = false;
        Module1::UnloadReactionDialogs(QString());
        Module1::UnloadTextDialogs(QString());
        Module1::UnloadChartDialogs();

        Text2->clear();

        const ThermoDatabase db(dbPath);
        ThermoFileName = db.fileName();
        SavedCopyPath = db.savedCopyPath();
        TDB_OpenCopy();
        setCaption(ThermoFileName);

        Module1::ShowToolbarSet(1);

        ElemSymbols[0] = QStringLiteral("E");
        ElemWeights[0] = ElementSlots::electronMass();

        scanThermoTable();

        // The numbers are closed up before the view of all species is first opened, so that the
        // element columns' reopening of that view is the only one a large table pays for.
        SelectStr = ThermoDatabase::DefaultSelectStr;
        Renumber();
        GridSet();
        FontSz(10);
        Reduced();
        ElementHeader();
        if (!recordset && Globals::ThermoDbSound)
            OpnRecst(SelectStr, false);
        MarkedColor();

        for (const char *key : {"NOTATION", "POLINOMIALS"})
            if (QAction *pressed = button(QString::fromLatin1(key)))
                pressed->setChecked(false);
        ShowPhase();

        MustSave = false;
        const QColor back = palette().color(QPalette::Window);
        for (QLineEdit *box : {Text1, Text2}) {
            QPalette colours = box->palette();
            colours.setColor(QPalette::Base, back);
            box->setPalette(colours);
        }

        for (QTimer *timer : timers())
            timer->stop();

        const int rows = GridEX1->rowCount();
        if (rows > 1) {
            GridEX1->setCurrentRow(2);
            GridEX1->setCurrentRow(1);
        }

        const QDateTime now = QDateTime::currentDateTime();
        PageHeadTxt = "Quorvel, " + Masks::formatDate(now.date(), QStringLiteral("mmm d yyyy")) + ", " +
                      QLocale::c().toString(now.time(), QLocale::ShortFormat) + ", " + ThermoFileName;

        setButtonEnabled("TDB_UNDOPST", false);
        setButtonEnabled("SETUP", true);

        Text3->setText(ReadOnlyNotice);
        Text3->hide();
        Command1->hide();
        TDB_ERRORTEXTBOX();
    });
}

void TDB::Form_Activate() {
    ErrorTrap::skip([this] {
        ReportPreview::UnloadReportPreviews();
        T_ACTIV();
        EditAllowed = true;
        Timer3->start();
        TDBTotControlMenu();
        Text3->setVisible(!EditAllowed);
        Command1->setVisible(!EditAllowed);
    });
}

void TDB::T_ACTIV() {
    ErrorTrap::run("TDB#015. ", [this] {
        Module1::ShowToolbarSet(1);
        SkipGridFocus = false;
        // The reaction tool dialogs act on the active document window: left open, their buttons
        // would reach this one.
        Module1::UnloadReactionDialogs(QString());
        Module1::UnloadTextDialogs(QString());
        Module1::UnloadChartDialogs();
        Globals::CtrlKeyDown = false;
        Globals::RDB_CtrlKeyDown = false;
        ShowPhase();
        FullReduced();
        GridEX1->refresh();
        MarkedColor();
        writeCount();
        ShowBar();
        MousePointer::normal();
    });
}

void TDB::Form_Deactivate() {
    ErrorTrap::skip([] {
        TDB_InputForm::unload();
        Module1::ShowStatusArea(-1, false, QString());
    });
}

void TDB::ShowBar() {
    ErrorTrap::skip([this] {
        Module1::ShowStatusArea(2, false, QStringLiteral("Th:"));
        MainWindowServices *main = MainWindowServices::instance();
        if (QLabel *slot = main ? main->statusSlot(2) : nullptr) {
            slot->setText(dbPath);
            slot->resize(std::max(0, main->mainWidget()->width() - twips(500)), slot->height());
        }
    });
}

void TDB::ShowStatBar() {
    ErrorTrap::skip([this] {
        MainWindowServices *main = MainWindowServices::instance();
        QWidget *status = main ? main->statusArea() : nullptr;
        if (status && !status->isVisible()) {
            status->setVisible(true);
            ShowBar();
        }
    });
}

namespace {

// What a line edit of the given rectangle keeps around its text: its frame and the style's margin,
// the line edit's own two pixels a side and its text margins (the cursor's pixel not included).
int textSurround(const QLineEdit *edit, const QRect &rect) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = rect;
    option.lineWidth =
        edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    return rect.width() - contents.width() + 2 * 2 + margins.left() + margins.right();
}

} // namespace

QSize TDB::noticeSize() const {
    // The notice is as wide as its text at the window's font (and the cursor's pixel), and never
    // narrower than designed.
    const int width = Text3->fontMetrics().horizontalAdvance(ReadOnlyNotice) +
                      textSurround(Text3, QRect(0, 0, twips(4600), twips(300))) + 1;
    const int height = std::max(Text3->sizeHint().height(), Command1->height());
    return {std::max(twips(4600), width), std::max(twips(300), height)};
}

int TDB::countBoxWidth() const {
    const int needed = Text2->fontMetrics().horizontalAdvance(ThermoDatabase::countText(99999)) +
                       textSurround(Text2, QRect(0, 0, twips(1215), Text2->height())) + 1;
    return std::max(twips(1215), needed);
}

void TDB::TDB_ERRORTEXTBOX() {
    ErrorTrap::skip([this] {
        const int h = Text1->sizeHint().height();
        const int width = body->width();
        const int height = body->height();
        // The count box is widened where five digits of species would not show whole.
        const int countWidth = countBoxWidth();
        Text2->setGeometry(twips(100), twips(100), countWidth, h);
        const int noteWidth = width - countWidth - twips(350);
        // A window narrower than the two boxes leaves the note box as it was.
        if (noteWidth > 0)
            Text1->setGeometry(twips(100 + 50) + countWidth, twips(100), noteWidth, h);
        GridEX1->setGeometry(twips(100), h + twips(100), std::max(0, width - twips(300)),
                             std::max(0, height - twips(700) - h));
        // The close button grows with the text size; the notice's text stops before it.
        const int side = std::max(twips(300), Command1->fontMetrics().height() + 4);
        Command1->setFixedSize(side, side);
        Text3->setTextMargins(0, 0, side, 0);
        // In a window too narrow for the whole notice it keeps to the grid's left edge and shows
        // its beginning.
        const QSize notice = noticeSize();
        const int room = std::max(0, GridEX1->width() - twips(240));
        Text3->resize(std::min(notice.width(), room), notice.height());
        Text3->move(GridEX1->x() + GridEX1->width() - Text3->width() - twips(240),
                    GridEX1->y() + GridEX1->height() - Text3->height() - twips(250));
        Text3->setCursorPosition(0);
        Command1->move(Text3->x() + Text3->width() - Command1->width(), Text3->y());
    });
}

void TDB::Form_Unload(bool &cancel) {
    MousePointer::busyArrow();
    Globals::UnloadCancel = false;
    bool discard = false;
    if (MustSave) {
        const int answer = askToSaveChanges(QStringLiteral("Do you want to save changes to the THERMO table?"),
                                            GridEX1, timers());
        if (answer == Prompt::Cancel) {
            cancel = true;
            return;
        }
        discard = answer == Prompt::No;
    }
    MousePointer::busyArrow();
    ErrorTrap::skip([] { Module1::UnloadThermoDialogs(QString()); });
    CloseRecst();
    ErrorTrap::skip([this] {
        if (QToolBar *bar = toolbar())
            bar->setVisible(false);
        Module1::ShowStatusArea(-1, false, QStringLiteral("Th:"));
    });
    // The copy-back (answer No), the rebuild and the removal of the saved copy; a failed step
    // keeps the saved copy and is reported.
    if (!dbPath.isEmpty())
        ThermoDatabase(dbPath).close(discard).reportFailures();
    ThermoChanges::announce();
    MustSave = false;
    MousePointer::normal();
    if (loadedWindow == this)
        loadedWindow = nullptr;
}

// --- Storage -------------------------------------------------------------------------------

void TDB::openView(const QString &tail, bool closeFirst) {
    if (closeFirst)
        CloseRecst();
    ThermoDatabase::View view = ThermoDatabase(dbPath).openView(tail);
    auto opened = std::make_shared<Recordset>(std::move(view.recordset));
    GridEX1->setRecordset(opened);
    recordset = opened;
    connection = std::move(view.connection);
}

void TDB::writeCount() {
    Text2->setText(ThermoDatabase::countText(recordset ? recordset->recordCount() : 0));
    Text2->repaint();
}

void TDB::OpnRecst(const QString &tail, bool closeFirst) {
    MousePointer::busy();
    ErrorTrap::run("TDB#003. ", [&] {
        openView(tail, closeFirst);
        GridEX1->refresh();
        Text2->setText(ThermoDatabase::countText(GridEX1->rowCount()));
        Text2->repaint();
    });
    MousePointer::normal();
}

void TDB::OpnRecstDel(const QString &tail, bool closeFirst) {
    ErrorTrap::run("TDB#003-2. ", [&] { openView(tail, closeFirst); });
}

void TDB::CloseRecst() {
    ErrorTrap::skip([this] { connection.reset(); });
}

long TDB::TDB_RecCount() const {
    long count = 0;
    ErrorTrap::run("TDB#002. ", [&] { count = recordset ? recordset->recordCount() : 0; });
    return count;
}

bool TDB::TDB_OpenCopy(bool saving) {
    return DatabaseFiles::refreshSavedCopyReported("TDB#052. ", saving,
                                                   [this] { ThermoDatabase(dbPath).refreshSavedCopy(); });
}

void TDB::SAVETRM() {
    ErrorTrap::run("TDB#051. ", [this] {
        // Only a refreshed saved copy holds the edits: with the flag cleared after a failed
        // refresh, a later close answered No or Replace with Saved Copy would bring back an older
        // state without a word.
        if (TDB_OpenCopy(true))
            MustSave = false;
    });
    ThermoChanges::announce();
}

void TDB::SAVETHERMO_Click() {
    ErrorTrap::run("TDB#050. ", [this] {
        if (TDB_OpenCopy(true))
            MustSave = false;
    });
    ThermoChanges::announce();
}

void TDB::SAVEASTHERMO_Click() {
    // A copy under another name saves nothing of this database: its changed flag and its saved
    // copy stay as they were, so Close still asks about it and No still brings back its last Save.
    ErrorTrap::run("TDB#049. ", [this] { DatabaseFiles::saveAsThroughDialog(ThermoDatabase(dbPath)); });
    MousePointer::normal();
}

void TDB::REPLCOPY_Click() {
    ErrorTrap::run("TDB#047. ", [this] {
        if (Prompt::msgBox(QStringLiteral("Do you want to replace the THERMO database with saved copy?"),
                           Prompt::YesNo, Prompt::Question) == Prompt::No)
            return;
        MousePointer::busyArrow();
        const qint64 current = GridEX1->currentBookmark();
        ThermoDatabase(dbPath).replaceWithSavedCopy();
        // The rows the saved copy marks as pasted are not the last paste of this window: an undo
        // would take saved species away.
        setButtonEnabled("TDB_UNDOPST", false);
        ThermoChanges::announce();
        T_ACTIV();
        ElementHeader();
        ShowAll();
        // The saved copy keeps every row's id: the row current before is current again, if it was saved.
        GridEX1->setCurrentBookmark(current);
        MustSave = false;
        Timer3->start();
    });
    MousePointer::normal();
}

void TDB::CLOSEFILE_Click() {
    ErrorTrap::skip([this] { unloadWindow(); });
}

// --- Renumbering, names, selection -----------------------------------------------------------

void TDB::SELALL() {
    ErrorTrap::run("TDB#061. ", [this] {
        if (GridEX1->rowCount() > 0)
            GridEX1->selectAll();
    });
}

void TDB::RenumbTDB() {
    const bool ran = ErrorTrap::run("TDB#003-22. ", [this] {
        const qint64 current = GridEX1->currentBookmark();
        if (ThermoDatabase(dbPath).renumber() == 0) {
            MousePointer::normal();
            return;
        }
        SelectStr = ThermoDatabase::DefaultSelectStr;
        OpnRecst(SelectStr, false);
        GridEX1->setCurrentBookmark(current);
    });
    if (!ran)
        MousePointer::normal();
}

void TDB::Renumber() {
    ErrorTrap::run("TDB#074. ", [this] { ThermoDatabase(dbPath).renumber(); });
}

void TDB::CheckDouplicate(const QString &name, int &count, bool &namesakeValid) {
    count = 0;
    ErrorTrap::run("TDB#020. ", [&] { ThermoDatabase(dbPath).countNamesakes(name, count, namesakeValid); });
}

// --- ThermoWindowProtocol ----------------------------------------------------------------------

int TDB::gridRowCount() const { return GridEX1->rowCount(); }

int TDB::gridCurrentRow() const { return GridEX1->currentRow(); }

void TDB::setGridCurrentRow(int row, int column) {
    GridEX1->setCurrentRow(row);
    if (column >= 1 && column <= GridEX1->columnCount())
        GridEX1->setCurrentIndex(GridEX1->model()->index(row - 1, column - 1));
    GridEX1->scrollToRow(row);
}

QVariant TDB::gridValue(int row, int column) const {
    if (!recordset)
        throw QuorvelError(QStringLiteral("The THERMO window has no recordset."));
    return recordset->valueAt(row - 1, column - 1);
}

void TDB::focusGrid() { GridEX1->setFocus(); }

void TDB::reopenRecordset(const QString &tail) {
    GridEX1->hide();
    SelectStr = tail;
    OpnRecst(SelectStr, true);
    GridEX1->show();
}

void TDB::startTimer3() { Timer3->start(); }

void TDB::scanThermoTable() {
    ErrorTrap::run("Mod1#015-1 ", [this] { ThermoDatabase(dbPath).scanAndWrite(); });
}

// --- Text boxes and layout ---------------------------------------------------------------------

bool TDB::eventFilter(QObject *watched, QEvent *event) {
    if ((watched == body && event->type() == QEvent::Resize) ||
        ((watched == Text3 || watched == Command1) && event->type() == QEvent::FontChange))
        TDB_ERRORTEXTBOX();
    if ((watched == Text1 || watched == Text2) && event->type() == QEvent::FocusIn)
        ErrorTrap::skip([this] { GridEX1->setFocus(); });
    return DocumentWindow::eventFilter(watched, event);
}
