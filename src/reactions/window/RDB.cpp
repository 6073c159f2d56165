/*
 * Runs one reaction database window: its connection and grid view of the Reactions table, the
 * THERMO species cache its reactions are checked against, two status boxes, five timers and the
 * state of the shared toolbar. OpenMain opens an existing database, checks every reaction and
 * opens the view named by SelectStr; NEWDB loads the THERMO cache first and then copies the
 * template. Activation, ShowErrors and ThermoChanges notifications go through followThermo, which
 * rereads a THERMO database whose stamp changed. If its content changed, followThermo rechecks the
 * table and reopens the view on the same row. Form_Unload asks to save, releases the views and the
 * cache, then has ReactionDatabase close the file.
 */
#include "reactions/window/RDB.h"

#include "common/frame/ChartDialogs.h"
#include "common/storage/Connection.h"
#include "common/storage/DatabaseFiles.h"
#include "common/state/ErrorTrap.h"
#include "common/text/FileIdentity.h"
#include "common/text/FileUtilities.h"
#include "common/state/Globals.h"
#include "common/widgets/GridEX.h"
#include "common/frame/MainWindowServices.h"
#include "common/text/Masks.h"
#include "common/widgets/MousePointer.h"
#include "common/widgets/Prompt.h"
#include "common/storage/Recordset.h"
#include "common/widgets/StandardDialogs.h"
#include "common/storage/Tables.h"
#include "common/storage/ThermoChanges.h"
#include "common/state/Timers.h"
#include "common/frame/ToolbarAndStatus.h"
#include "common/frame/Twips.h"
#include "documents/PrintReports.h"
#include "documents/TextDialogs.h"
#include "reactions/ReactionDatabase.h"
#include "reactions/ReactionTableCheck.h"
#include "reactions/ReactionValidation.h"
#include "reactions/window/RDB_Species.h"
#include "search/ReactionDialogs.h"
#include "search/ThermoDialogs.h"

#include <QDateTime>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The reaction window whose activation came last; its deactivation keeps the toolbar's state.
QPointer<RDB> activatedWindow;

} // namespace

// The grid as the finds walk it.
class RDB::Grid : public ReactionGrid {
public:
    // Wraps GridEX for the find commands, which count rows and columns from 1 while the grid model
    // counts from 0.
    explicit Grid(GridEX *grid) : grid(grid) {}
    int rowCount() const override { return grid->rowCount(); }
    int currentRow() const override { return grid->currentRow(); }
    void setCurrentRow(int row) override {
        grid->setCurrentRow(row);
        grid->scrollToRow(row);
    }
    // A column outside 1..columnCount, or no current row, leaves the selection as it was.
    void setCurrentColumn(int column) override {
        const int row = grid->currentRow();
        if (row < 1 || column < 1 || column > grid->columnCount())
            return;
        grid->setCurrentIndex(grid->model()->index(row - 1, column - 1));
    }
    // Row is 1-based; field is the recordset's 0-based column index. A window whose view is closed
    // raises instead of returning an empty value.
    QVariant value(int row, int field) const override {
        const std::shared_ptr<Recordset> rows = grid->recordset();
        if (!rows)
            throw QuorvelError(QStringLiteral("The reaction window has no recordset."));
        return rows->valueAt(row - 1, field);
    }

private:
    GridEX *grid;
};

RDB::RDB(QWidget *parent)
    : DocumentWindow(MainWindowServices::ReactionBar, QSize(twips(14000), twips(8000)), {}, parent) {
    // Before the menus: the registry of commands not built yet knows the items by their owner.
    setObjectName(QStringLiteral("RDB"));
    // A reaction window's database is in use until its close: New and Save as refuse it.
    static const bool listed = [] {
        DatabaseFiles::addOpenDatabases([] {
            QList<DatabaseFiles::OpenDatabase> open;
            for (const RDB *window : openWindows())
                if (!window->dbPath.isEmpty())
                    open.append({window->dbPath, &DatabaseFiles::reactionKind()});
            return open;
        });
        return true;
    }();
    Q_UNUSED(listed);
    buildControls();
    buildMenus();
    connectGrid();
    // Built after connectGrid and the controls, because it keeps the GridEX pointer.
    grid = std::make_unique<Grid>(GridEX1);
    // Any THERMO change the program announces rereads the cache for this window; followThermo
    // itself skips windows that are unloaded, failed or already current.
    ThermoChanges::listen(this, [this] { followThermo(); });
}

RDB::~RDB() {
    // The grid must not outlive the connection it reads from.
    if (GridEX1)
        GridEX1->setRecordset(nullptr);
    recordset.reset();
    connection.reset();
    Thermo.close();
    if (activatedWindow == this)
        activatedWindow = nullptr;
}

QList<RDB *> RDB::openWindows() {
    QList<RDB *> windows = MainWindowServices::documentWindows<RDB>();
    // A window that has run Form_Unload but still exists no longer counts as open, so its path is
    // freed for New and Save as.
    windows.removeIf([](const RDB *window) { return window->unloaded; });
    return windows;
}

RDB *RDB::findOpen(const QString &path) {
    for (RDB *window : openWindows())
        if (!window->dbPath.isEmpty() && FileIdentity::same(window->dbPath, path))
            return window;
    return nullptr;
}

void RDB::buildControls() {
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
    // Both boxes are read-only displays; the filter sends their focus on to the grid.
    for (QLineEdit *box : {Text1, Text2}) {
        box->setReadOnly(true);
        box->installEventFilter(this);
    }

    // The intervals are in milliseconds.
    Timer1 = Timers::make(this, "Timer1", 100);
    Timer2 = Timers::make(this, "Timer2", 500);
    Timer3 = Timers::make(this, "Timer3", 500);
    Timer4 = Timers::make(this, "Timer4", 300);
    Timer5 = Timers::make(this, "Timer5", 1000);
    connect(Timer1, &QTimer::timeout, this, &RDB::timer1Tick);
    connect(Timer2, &QTimer::timeout, this, &RDB::timer2Tick);
    connect(Timer3, &QTimer::timeout, this, &RDB::timer3Tick);
    connect(Timer4, &QTimer::timeout, this, &RDB::timer4Tick);
    connect(Timer5, &QTimer::timeout, this, &RDB::timer5Tick);
}

// --- Load, activation, unload ----------------------------------------------------------------

void RDB::loadWindow() {
    // The frame stays hidden until the opener shows it: a window opened by path stays hidden.
    placeInDocumentArea();
    Form_Load();
}

void RDB::Form_Load() {
    ErrorTrap::run("RDB#044. ", [this] {
        // A size of 10 goes with the Normal font item, the only one of the three checked here.
        TextSize = 10;
        for (const char *name : {"RDBFontLarge", "RDBFontNormal", "RDBFontSmall"})
            item(QString::fromLatin1(name))
                ->setChecked(QLatin1String(name) == QLatin1String("RDBFontNormal"));
        setItemEnabled("RDB_RUNWITHDB", true);
        InputOpened = false;
        Module1::UnloadThermoDialogs(QString());
        Module1::UnloadChartDialogs();
        Module1::UnloadTextDialogs(QString());
        Text1->clear();
        UndoPasteState = false;
        // A new window starts with its column groups hidden.
        for (const char *key : {"COLVIS3", "COLVIS1", "COLVIS2"})
            setButtonPressed(key, false);
        // Applies the column groups hidden just above to the grid.
        ColVisble1();
        ColVisble2();
        ColVisble3();
        Module1::ShowToolbarSet(4);
        MustSave = false;
        setUndoPaste(false);
        const QColor back = palette().color(QPalette::Window);
        for (QLineEdit *box : {Text1, Text2}) {
            QPalette colours = box->palette();
            colours.setColor(QPalette::Base, back);
            box->setPalette(colours);
        }
        // No tick from before the load may run on the fresh window.
        for (QTimer *timer : timers())
            timer->stop();
        // The Enabled column is kept out of view; the check writes it, not the user.
        GridEX1->setColumnShown(QStringLiteral("Enabled"), false);
        UnitTips = {QStringLiteral(" Units: mol-cm-sec  "), QStringLiteral(" Units: cal/mol  ")};
        ERRORTEXTBOX();
    });
}

void RDB::Form_Activate() {
    ErrorTrap::skip([this] {
        ReportPreview::UnloadReportPreviews();
        bool cancel = false;
        int second = 0;
        // ACTIV always sets cancel to false, so activation continues to the toolbar and status
        // area.
        ACTIV(cancel, second);
        if (cancel) {
            CloseRequest = second != 0;
            Timer3->start();
            return;
        }
        activatedWindow = this;
        Module1::ShowToolbarSet(4);
        setUndoPaste(UndoPasteState);
        MainWindowServices *main = MainWindowServices::instance();
        if (QLabel *slot = main ? main->statusSlot(0) : nullptr) {
            // The status slot is stretched to the main window's width less 400 twips, and never
            // below zero.
            slot->resize(std::max(0, main->mainWidget()->width() - twips(400)), slot->height());
            slot->setText(dbPath);
        }
        Module1::ShowStatusArea(0, false, QStringLiteral("Re:"));
        MenuTotControl();
    });
}

void RDB::ACTIV(bool &cancel, int &) {
    cancel = false;
    // Runs outside the trap, so the cache and the rechecked view are current before the count and
    // colours below are drawn.
    followThermo();
    ErrorTrap::run("RDB#042. ", [this] {
        item(QStringLiteral("RDBFontSmall"))->setChecked(TextSize == 8);
        item(QStringLiteral("RDBFontNormal"))->setChecked(TextSize == 10);
        item(QStringLiteral("RDBFontLarge"))->setChecked(TextSize == 12);
        InputOpened = false;
        Module1::UnloadThermoDialogs(QString());
        Module1::UnloadTextDialogs(QString());
        Module1::UnloadChartDialogs();
        Globals::CtrlKeyDown = false;
        // A window without a view shows 0 reactions.
        writeCount(recordset ? recordset->recordCount() : 0);
        // The toolbar is shared: it takes this window's column groups.
        setButtonPressed("COLVIS1", GridEX1->columnShown(QStringLiteral("AL")));
        setButtonPressed("COLVIS2", GridEX1->columnShown(QStringLiteral("S1")));
        setButtonPressed("COLVIS3", GridEX1->columnShown(QStringLiteral("Composition")));
        ColVisble1();
        ColVisble2();
        ColVisble3();
        MarkedColor();
        // The one input window follows the reaction window activated last.
        if (Globals::RDB_InputOpen)
            ToRDB_InputForm();
    });
}

void RDB::Form_Deactivate() {
    // The species list belongs to the view of this window. The window activated next may have
    // heard of the change first: the shared toolbar and status area are this window's only while
    // they still show its state.
    ErrorTrap::skip([] { RDB_Species::unload(); });
    ErrorTrap::skip([this] {
        // The window keeps its own Undo Paste state: the shared button may already show another
        // window's (a reaction window that loads sets it before this one is deactivated).
        if (activatedWindow == this)
            activatedWindow = nullptr;
    });
    ErrorTrap::skip([this] {
        MainWindowServices *main = MainWindowServices::instance();
        QLabel *slot = main ? main->statusSlot(0) : nullptr;
        if (slot && main->statusTag()->text() == QLatin1String("Re:") && slot->text() == dbPath)
            Module1::ShowStatusArea(-1, false, QString());
    });
}

void RDB::Form_Unload(bool &cancel) {
    // The busy pointer is set before the save question and again after it, because the question
    // may reset the pointer.
    MousePointer::busy();
    Globals::UnloadCancel = false;
    bool discard = false;
    if (MustSave) {
        const int answer =
            askToSaveChanges("Do you want to save changes to '" + RDB_FileName + "'?", GridEX1, timers());
        // Cancel returns with nothing closed and the timers still running.
        if (answer == Prompt::Cancel) {
            cancel = true;
            return;
        }
        Globals::RDB_InputOpen = false;
        // On No, the window is hidden first, so the user does not watch it while the database is
        // restored.
        discard = answer == Prompt::No;
        if (discard)
            ErrorTrap::skip([this] {
                if (QMdiSubWindow *frame = subWindow())
                    frame->hide();
                hide();
            });
    }
    MousePointer::busy();
    for (QTimer *timer : timers())
        timer->stop();
    ErrorTrap::skip([] { Module1::UnloadReactionDialogs(QString()); });
    // The cache and the views go before ReactionDatabase closes the file, so no connection of this
    // window is still open on it.
    ClseRsts();
    ErrorTrap::skip([this] {
        if (QToolBar *bar = toolbar())
            bar->setVisible(false);
        Module1::ShowStatusArea(-1, false, QString());
    });
    // The copy-back (answer No), the rebuild and the removal of the saved copy; a failed step keeps
    // the saved copy and is reported. A database whose open failed is left as it was, and so is a
    // saved copy the open did not make: it still holds the last save of an earlier session.
    if (!dbPath.isEmpty() && !LoadError)
        ErrorTrap::skip([&] { ReactionDatabase(dbPath).close(discard).reportFailures(); });
    else if (!SavedCopyPath.isEmpty())
        ErrorTrap::skip([this] {
            int failed = 0;
            Module1::DeleteFile(SavedCopyPath, failed);
        });
    MustSave = false;
    // openWindows leaves the window out from here on, even before it is destroyed.
    unloaded = true;
    if (activatedWindow == this)
        activatedWindow = nullptr;
    MousePointer::normal();
}

// --- Opening and creating a database ------------------------------------------------------------

void RDB::THERMOOPEN(bool &failed, bool &closeAnswer, bool askClose) {
    Thermo.THERMOOPEN(failed, closeAnswer, askClose, [this] { ShowTHERM(); });
}

void RDB::pageHeader() {
    const QDateTime now = QDateTime::currentDateTime();
    PageHeadTxt = "Quorvel, " + Masks::formatDate(now.date(), QStringLiteral("mmm d yyyy")) + ", " +
                  QLocale::c().toString(now.time(), QLocale::ShortFormat) + ", " + RDB_FileName;
}

void RDB::OpenMain(const QString &path, bool &stop, bool &failed) {
    failed = false;
    stop = false;
    MousePointer::busy();
    try {
        // The path is kept even when the open fails, so the window can be found; LoadError then
        // stops the close from touching the file.
        dbPath = path;
        const ReactionDatabase db(path);
        // The file is tested before anything is written beside it or into it.
        const ReactionDatabase::OpenResult opened = db.open();
        if (opened.failed) {
            LoadError = true;
            failed = true;
            Globals::ErrMsgText = opened.warning;
            Module1::ShowWarning(Globals::ErrMsgText);
            MousePointer::normal();
            return;
        }
        if (opened.savedCopyError.isEmpty()) {
            // SavedCopyPath stays empty when the copy failed, and the close then has no copy of
            // this session to delete.
            SavedCopyPath = db.savedCopyPath();
        } else {
            Globals::ErrMsgText = "Copy File. " + opened.savedCopyError;
            Module1::ShowWarning(Globals::ErrMsgText);
        }
        // A table check that fails stops the open before any view exists; the window is left
        // without a recordset.
        CheckAll(path, 0, LoadError);
        if (LoadError) {
            failed = true;
            MousePointer::normal();
            return;
        }
        SelectStr = ReactionDatabase::DefaultSelectStr;
        if (!OpnRecst(SelectStr, false)) {
            LoadError = true;
            stop = true;
            return;
        }
        // Marks every reaction row with Tmp = 1 once the view is open.
        execute(QStringLiteral("UPDATE [Reactions] SET Tmp = 1;"));
        RDBFontSizeSS(TextSize);
        GridSetup();
        MarkedColor();
        GridEX1->refresh();
        RDB_FileName = db.fileName();
        setCaption(RDB_FileName);
        pageHeader();
        MousePointer::normal();
    } catch (const std::exception &e) {
        // An open that failed here (a restore from the saved copy that could not be written among
        // them) leaves the database and its saved copy as they were, for the next open to offer.
        LoadError = true;
        MousePointer::normal();
        const auto *error = dynamic_cast<const QuorvelError *>(&e);
        // The exception's description is shown when it is a QuorvelError, else its what() text.
        Prompt::msgBox("RDB_Main. " + (error ? error->description() : QString::fromLocal8Bit(e.what())),
                       Prompt::OKOnly, Prompt::Critical);
        stop = true;
    }
}

void RDB::NEWDB(const QString &path, bool &failed) {
    failed = false;
    const bool ran = ErrorTrap::run("RDB#006. ", [&] {
        MousePointer::busy();
        const ReactionDatabase db(path);
        RDB_FileName = db.fileName();
        setCaption(RDB_FileName);
        pageHeader();
        // The species come first: a THERMO database without valid species leaves the file as it was.
        bool thermoFailed = false, answer = false;
        // With no valid species the template is never copied, so an existing file at path stays
        // untouched.
        THERMOOPEN(thermoFailed, answer, false);
        if (thermoFailed) {
            failed = true;
            MousePointer::normal();
            return;
        }
        MousePointer::busy();
        // The target is copied over whole from the template before dbPath is set, so the close
        // only knows the path once the file holds a database.
        DatabaseFiles::removeStaleTemporaryFiles(path);
        DatabaseFiles::copyWholeFile(ReactionDatabase::templatePath(), path, {},
                                     &DatabaseFiles::reactionKind());
        dbPath = path;
        SelectStr = ReactionDatabase::DefaultSelectStr;
        if (!OpnRecst(SelectStr, false)) {
            failed = true;
            return;
        }
        RDBFontSizeSS(TextSize);
        GridSetup();
        MousePointer::normal();
        SavedCopyPath = db.savedCopyPath();
        // Makes the saved copy of the new database; its failure is reported by the callee, not
        // here.
        RDB_OpenCopy();
    });
    if (!ran) {
        // The file was not written: the close must not rebuild it.
        if (dbPath.isEmpty())
            LoadError = true;
        failed = true;
    }
    MousePointer::normal();
}

void RDB::openView(const QString &tail, bool closeFirst) {
    // When closeFirst is set, the old view and connection are released before the new connection
    // opens; otherwise they are replaced only after the new view exists, so a failing query leaves
    // the old view in place.
    if (closeFirst)
        ClseRstsDub();
    auto opened = std::make_unique<Connection>(dbPath);
    auto rows = std::make_shared<Recordset>(opened->query("SELECT " + tail));
    // The grid takes the rows before the members do, so it never points at a released recordset
    // while the members are reassigned.
    GridEX1->setRecordset(rows);
    recordset = rows;
    connection = std::move(opened);
}

bool RDB::OpnRecst(const QString &tail, bool reopen) {
    MousePointer::busy();
    try {
        openView(tail, reopen);
        GridEX1->refresh();
        writeCount(GridEX1->rowCount());
    } catch (const std::exception &e) {
        MousePointer::normal();
        const auto *error = dynamic_cast<const QuorvelError *>(&e);
        Prompt::msgBox(error ? error->description() : QString::fromLocal8Bit(e.what()), Prompt::OKOnly,
                       Prompt::Critical);
        // The window closes once the command that asked for the view has returned.
        QPointer<RDB> self = this;
        // The unload is deferred to the event loop and guarded by a QPointer, so the caller that
        // asked for the view returns on a live window.
        QTimer::singleShot(0, this, [self] {
            if (self && !self->unloaded)
                self->unloadWindow();
        });
        return false;
    }
    MousePointer::normal();
    return true;
}

bool RDB::RDB_OpenCopy(bool saving) {
    return DatabaseFiles::refreshSavedCopyReported("Copy File. ", saving,
                                                   [this] { ReactionDatabase(dbPath).refreshSavedCopy(); });
}

void RDB::NewPath(bool &cancelled, QString &path) {
    ErrorTrap::run("24#004. ", [&] {
        // The dialog is shown again after a refused extension answered with OK; any other answer
        // cancels.
        for (;;) {
            cancelled = false;
            int dialogCancelled = 0;
            Module1::ShowSaveDialog(1, path, 2, dialogCancelled,
                                    QStringLiteral("All Files (*.*)|*.*|Text files (*.txt)|*.txt"),
                                    QStringLiteral("Reaction Mechanism in CHEMKIN Format"), path);
            if (dialogCancelled != 0) {
                cancelled = true;
                return;
            }
            QString name, extension;
            long count = 0;
            Module1::SplitFileName(path, name, extension, count);
            if (const int answer = TextFileNames::refuseExtension(extension)) {
                if (answer == Prompt::OK)
                    continue;
                cancelled = true;
                return;
            }
            // Example: a name "mech" without an extension becomes "mech.txt"; "mech.dat" passes
            // the refuseExtension test and is kept as it is.
            if (extension.isEmpty())
                path += QStringLiteral(".txt");
            return;
        }
    });
}

// --- Read-only members ------------------------------------------------------------------------

QString RDB::DBstring() const { return dbPath; }

QString RDB::RDB_Selstring() const { return SelectStr; }

long RDB::RDB_RecCount() const {
    long count = 0;
    // A window without a view counts 0 rows.
    ErrorTrap::run("RDB#003. ", [&] { count = recordset ? recordset->recordCount() : 0; });
    return count;
}

QString RDB::countText(long rows) { return QString::number(rows) + QStringLiteral(" reactions"); }

void RDB::writeCount(long rows) {
    Text2->setText(countText(rows));
    // The layout is redone only when the text no longer fits the box.
    if (Text2->width() < countBoxWidth())
        ERRORTEXTBOX();
    Text2->repaint();
}

// Room for a six-figure count in the window's font, never less than the design width.
int RDB::countBoxWidth() const {
    const QFontMetrics metrics = Text2->fontMetrics();
    // Subtracting 17 'x' widths from the box's size hint leaves the width the hint adds for frame
    // and margins.
    const int frame = Text2->sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x'));
    // Sized for "888888 reactions" or for the current text, whichever is wider, plus the frame and
    // one pixel.
    const int text = std::max(metrics.horizontalAdvance(countText(888888)), metrics.horizontalAdvance(Text2->text()));
    return std::max(twips(1215), text + frame + 1);
}

// --- Validation -------------------------------------------------------------------------------

void RDB::CheckAll(const QString &path, int, bool &failed) {
    ReactionTableCheck::CheckAll(Thermo, path, failed);
}

ReactionCheck RDB::CheckRow(const ReactionRecord &reaction) const {
    return ReactionValidation::CheckRow(Thermo, reaction);
}

void RDB::followThermo() {
    // Nothing is reread for a closed or failed window, a window without a file, or a cache whose
    // stamp still matches ThermoPath.
    if (unloaded || LoadError || dbPath.isEmpty() || Thermo.isCurrent(Globals::ThermoPath))
        return;
    bool changed = false;
    const QString failure = Thermo.follow(Globals::ThermoPath, changed);
    // The warning is shown even when the reading did not change the cache.
    if (!failure.isEmpty())
        Module1::ShowWarning(failure);
    // When the digest is unchanged, the table keeps its verdicts and the view is not reopened.
    if (!changed)
        return;
    MousePointer::busy();
    // Validity is derived from the THERMO species: it is written, but it is no change of the
    // user's that the close must offer to save.
    ErrorTrap::run("RDB#038. ", [this] {
        // Rewrites the stored verdicts against the new species; the view is then reopened so the
        // grid shows them.
        ReactionTableCheck::Recheck(Thermo, dbPath);
        const int row = GridEX1->currentRow();
        // The bookmark is taken before the reopen, because the new view is a new recordset.
        const qint64 current = GridEX1->currentBookmark();
        openView(SelectStr, true);
        MarkedColor();
        // A recheck can take the row out of a view of the valid or invalid reactions.
        if (!GridEX1->setCurrentBookmark(current) && row > 0 && row <= GridEX1->rowCount())
            GridEX1->setCurrentRow(row);
        // Timer2 is started after the recheck so that its tick runs against the reopened view.
        Timer2->start();
        if (RDB_Species *list = RDB_Species::instance(); list && activatedWindow == this)
            list->FuncSpec();
    });
    MousePointer::normal();
}

void RDB::ShowErrors(QString &msg) {
    followThermo();
    ErrorTrap::run("RDB#037. ", [&] {
        const int row = GridEX1->currentRow();
        const std::shared_ptr<Recordset> rows = GridEX1->recordset();
        if (row < 1 || !rows)
            return;
        QVariantList values;
        for (int field = 0; field < rows->fieldCount(); ++field)
            values.append(rows->valueAt(row - 1, field));
        // A row whose R1 holds "NEW" is a blank row being entered, and is not checked.
        if (values.value(ReactionFields::R1).toString() == QLatin1String("NEW")) {
            msg = QStringLiteral("A new row.");
            return;
        }
        const ReactionCheck check = CheckRow(ReactionRecord::fromValues(values));
        msg = check.Msg;
        if (!check.Note.isEmpty()) {
            // An HV or Products note gives the irreversible message in place of any check message,
            // matching the note case-insensitively.
            if (check.Note.compare(QLatin1String("hv"), Qt::CaseInsensitive) == 0)
                msg = QStringLiteral("Irreversible reaction with 'HV'.");
            else if (check.Note.compare(QLatin1String("products"), Qt::CaseInsensitive) == 0)
                msg = QStringLiteral("Irreversible reaction with 'Products'.");
        }
        // A row that is irreversible but has no message names the species without thermodynamic
        // data. Type is read as hasExplicitReverse reads it: "IrrevREV" loses its "IRREV" prefix,
        // still contains "REV", and so gives the first message.
        if (!check.Reversible && msg.trimmed().isEmpty()) {
            QString type = check.TypeText.toUpper();
            if (type.startsWith(QLatin1String("IRREV")))
                type.remove(0, 5);
            if (type.contains(QLatin1String("REV")))
                msg = "Thermodynamic functions of species '" + check.Note + "' aren't specified.";
            else
                msg = "Irreversible reaction, the thermodynamic functions of species '" + check.Note +
                      "' aren't specified.";
        }
    });
}

void RDB::MarkedColor() {
    ErrorTrap::run("RDB#103. ", [this] {
        bool ok = false;
        // A colour setting that does not read as a number raises inside the trap, so the grid
        // keeps the format conditions it had.
        const double colour = Masks::toDouble(Globals::InvalidColor.toString(), &ok);
        if (!ok)
            throw QuorvelError(QStringLiteral("Type mismatch"));
        GridEX1->clearFormatConditions();
        // A single condition, on Info against 0, colours the rows with the window's invalid
        // colour.
        GridEX1->addFormatCondition(QStringLiteral("Info"), 0, GridEX::windowsColor(long(colour)));
        GridEX1->refresh();
    });
}

void RDB::ClseRsts() {
    // Each release has its own trap, so one that fails does not keep the others from running.
    ErrorTrap::skip([this] { Thermo.close(); });
    ErrorTrap::skip([this] { GridEX1->setRecordset(nullptr); });
    ClseRstsDub();
}

void RDB::ClseRstsDub() {
    ErrorTrap::skip([this] { recordset.reset(); });
    ErrorTrap::skip([this] { connection.reset(); });
}

void RDB::execute(const QString &jetSql) {
    // Statements can run only while a view's connection is open, and raise otherwise.
    if (!connection)
        throw QuorvelError(QStringLiteral("The reaction window has no connection."));
    connection->execute(jetSql);
}

// --- THERMO window ----------------------------------------------------------------------------

void RDB::ShowTHERM() {
    MousePointer::busy();
    ErrorTrap::run("RDB#090. ", [] {
        if (MainWindowServices *main = MainWindowServices::instance())
            main->runThermoCommand(MainWindowServices::ThermoCommand::Show);
    });
    MousePointer::normal();
}

// --- ReactionWindowProtocol ------------------------------------------------------------------------

ReactionGrid &RDB::reactionGrid() { return *grid; }

void RDB::reopenRecordset(const QString &tail) {
    SelectStr = tail;
    OpnRecst(SelectStr, true);
}

void RDB::startTimer1() { Timer1->start(); }

void RDB::startTimer4() { Timer4->start(); }

void RDB::setGridVisible(bool visible) { GridEX1->setVisible(visible); }

void RDB::focusGrid() { GridEX1->setFocus(); }

// --- Text boxes, focus and layout ---------------------------------------------------------------

bool RDB::eventFilter(QObject *watched, QEvent *event) {
    // Any resize of the body redoes the layout of boxes and grid.
    if (watched == body && event->type() == QEvent::Resize)
        ERRORTEXTBOX();
    // The status boxes never keep focus; it passes straight to the grid.
    if ((watched == Text1 || watched == Text2) && event->type() == QEvent::FocusIn)
        ErrorTrap::skip([this] { GridEX1->setFocus(); });
    return DocumentWindow::eventFilter(watched, event);
}

void RDB::focusInEvent(QFocusEvent *event) {
    DocumentWindow::focusInEvent(event);
    ErrorTrap::skip([this] {
        GridEX1->setFocus();
        Module1::ShowToolbarSet(4);
    });
}

void RDB::focusOutEvent(QFocusEvent *event) {
    DocumentWindow::focusOutEvent(event);
    // Leaving the window flags open plot dialogs to be unloaded.
    Globals::PlotUnloadDlg = true;
}

void RDB::mousePressEvent(QMouseEvent *event) {
    DocumentWindow::mousePressEvent(event);
    // The window's focus belongs to its grid.
    ErrorTrap::skip([this] { GridEX1->setFocus(); });
}

void RDB::ERRORTEXTBOX() {
    ErrorTrap::skip([this] {
        // All placement is in twips from the body's top-left corner: Text2 holds the count at the
        // left, Text1 takes the rest of the row less 350 twips, and the grid sits under them.
        const int h = Text1->sizeHint().height();
        const int width = body->width();
        const int height = body->height();
        Text1->move(Text1->x(), twips(100));
        Text2->setGeometry(twips(100), twips(100), countBoxWidth(), h);
        const int statusWidth = width - Text2->width() - twips(350);
        // A window too small for a box leaves that box as it was.
        if (statusWidth > 0)
            Text1->setGeometry(Text2->x() + Text2->width() + twips(50), twips(100), statusWidth, h);
        Text1->show();
        Text2->show();
        // The grid is left 700 twips plus a box height short of the body's height and 300 twips
        // short of its width. A body too small for positive values leaves the grid's size as it
        // was.
        const int gridHeight = height - twips(700) - h;
        const int gridWidth = width - twips(300);
        GridEX1->move(twips(100), h + twips(100));
        if (gridHeight > 0 && gridWidth > 0)
            GridEX1->resize(gridWidth, gridHeight);
    });
}
