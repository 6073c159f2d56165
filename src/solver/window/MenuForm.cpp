/*
 * Keeps one result window for the program in a guarded pointer: load() makes it, and unload() or a
 * close clears the pointer before Form_Unload runs, so the window is never unloaded twice.
 * Form_Load resets the grids, places the window beside the main window and restores the unit,
 * axis, scaling and print choices from Globals. Form_Unload writes those choices back. OPEN_Rich
 * reads a run into Results, then Load_D copies out the species names and normalised initial
 * fractions and refills the grids, and UsedData selects the points with the step typed in Text5.
 * TabGetF and TestTxErr check the typed numbers before a page change or a plot goes ahead.
 */
#include "solver/window/MenuForm.h"

#include "common/state/ErrorTrap.h"
#include "common/widgets/FormFit.h"
#include "common/state/Globals.h"
#include "common/frame/MainWindowServices.h"
#include "common/text/Masks.h"
#include "common/widgets/Prompt.h"
#include "common/frame/ToolbarAndStatus.h"
#include "common/frame/Twips.h"
#include "solver/SolverResults.h"
#include "solver/window/SOL_RUN.h"
#include "solver/window/SolverEntryError.h"
#include "solver/window/UnboundGrid.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <algorithm>
#include <cmath>

namespace {

// QPointer turns null by itself when the window is destroyed, so loaded() returns either the live
// window or null.
QPointer<MenuForm> current;

const char *const TipsText = "Plotting Functions\n\n"
                             "Average parameters and species concentrations can be plotted as functions of time. "
                             "Names of these objects are shown in tables. "
                             "To plot the function, move the table cursor to a chosen name and double click the "
                             "corresponding row header. "
                             "Curve of the function appears on Temporary Chart. "
                             "To add the curve to an existing Temporary Chart, hold down the 'Ctrl' key and double "
                             "click the row header.";

// Format of the first and last time boxes that FromMain_Param fills.
const QString TimeMask = QStringLiteral("0.000000E+00");

// A text the entry checks accept as a number.
bool numberIn(const QString &text, double &value) {
    // value is overwritten whether or not the text is accepted, so callers read it only when true
    // comes back.
    bool ok = false;
    value = Masks::toDouble(text, &ok);
    return ok;
}

} // namespace

// --- Lifecycle ---------------------------------------------------------------------------------

MenuForm *MenuForm::loaded() { return current.data(); }

// A second call returns the existing window without running Form_Load again, so its current
// entries stay.
MenuForm *MenuForm::load() {
    if (!current)
        current = new MenuForm;
    return current.data();
}

// current is cleared first so loaded() returns null while Form_Unload runs; unloading stops a
// later closeEvent from saving the settings a second time.
void MenuForm::unload() {
    MenuForm *form = current.data();
    if (!form)
        return;
    current = nullptr;
    form->unloading = true;
    form->Form_Unload();
    delete form;
}

// A separate top-level window, but a child of the main widget, so Qt deletes it along with the
// main widget.
MenuForm::MenuForm()
    : QWidget(MainWindowServices::instance() ? MainWindowServices::instance()->mainWidget() : nullptr, Qt::Window) {
    setObjectName(QStringLiteral("MenuForm"));
    // The design places its controls; texts wider in the user's font widen them.
    FormFit::fitOnShow(this);
    // Order matters: Form_Load reads and moves the controls that buildControls makes and
    // connectControls wires.
    buildControls();
    connectControls();
    Form_Load();
}

MenuForm::~MenuForm() {
    // Cleared only if current still names this window.
    if (current == this)
        current = nullptr;
}

// Always accepted; deleteLater rather than delete, because the window is still inside its own
// event handler.
void MenuForm::closeEvent(QCloseEvent *event) {
    event->accept();
    if (unloading)
        return;
    unloading = true;
    if (current == this)
        current = nullptr;
    Form_Unload();
    deleteLater();
}

void MenuForm::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    ResizeSet();
}

bool MenuForm::eventFilter(QObject *watched, QEvent *event) {
    // Focus that returns because the whole window was activated does not re-run the entry checks;
    // only focus moved onto the tabs does.
    if (watched == TabStrip1) {
        if (event->type() == QEvent::FocusIn &&
            static_cast<QFocusEvent *>(event)->reason() != Qt::ActiveWindowFocusReason) {
            TabStrip1_GotFocus();
        } else if (event->type() == QEvent::MouseButtonPress && tabRefused) {
            // The click that brought the focus to the tabs found a bad entry: the General page
            // stays in front.
            tabRefused = false;
            // Swallowing the press keeps QTabBar from switching to the clicked page.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MenuForm::Form_Load() {
    ErrorTrap::run("SOL403 ", [&] {
        // 1
        for (UnboundGrid *grid : {GridEX1, GridEX2, GridEX3}) {
            grid->setRowCount(0);
            grid->refresh();
        }
        // 2
        resize(twips(7300), twips(5800));
        if (MainWindowServices *main = MainWindowServices::instance()) {
            const QRect frame = main->mainWidget()->frameGeometry();
            const QScreen *screen = main->mainWidget()->screen();
            const int screenWidth = screen ? screen->geometry().width() : 0;
            // Left edge is the main frame's left plus screen width / 2.5, e.g. 1920 px gives 768
            // px to the right; without a main window Qt's own placement stays.
            move(frame.left() + int(screenWidth / 2.5), frame.top() + twips(1200));
        }
        SOL_RUN::unload();
        GridKeyDown = false;
        setWindowTitle(QStringLiteral("Result Pages"));
        // 3
        for (auto &column : AverParamText)
            column.fill(QString());
        // SetUnits fills AverParamText[3][2] here, before step 6 writes the names, symbols and the
        // fixed units.
        SetUnits();
        // 4
        Label13->setText(QStringLiteral("Time interval"));
        Label16->setText(QStringLiteral("Graphic and Numeric Data Presentation"));
        Label2->setText(QStringLiteral("Number of points"));
        Label8->setText(QString::fromLatin1(TipsText));
        ResizeSet();
        // 5
        Option6->setChecked(Globals::EnergyUnitsJ);
        Option1->setChecked(!Globals::EnergyUnitsJ);
        Label20->setText(QStringLiteral("Average Parameters"));
        // 6
        static const char *const names[] = {"", "Temperature", "Concentration", "Pressure ", "Density ",
                                            "Molecular Weight", "Enthalpy", "Heat Capacity"};
        static const char *const symbols[] = {"", "T", "Ctot", "P", "Ro", "M", "H", "Cp"};
        // Row 0 stays empty, so r matches the average-parameter rows 1..7 of GridEX3; units 2, 6
        // and 7 come from SetUnits and HabdCpUnits.
        for (std::size_t r = 1; r <= 7; ++r) {
            AverParamText[1][r] = QString::fromLatin1(names[r]);
            AverParamText[2][r] = QString::fromLatin1(symbols[r]);
        }
        AverParamText[3][1] = QStringLiteral("K");
        AverParamText[3][3] = QStringLiteral("atm");
        AverParamText[3][4] = QStringLiteral("g/cm^3");
        AverParamText[3][5] = QStringLiteral("g/mol");
        HabdCpUnits(Globals::EnergyUnitsJ);
        // 7
        (Globals::TimeAxisLog ? Option4 : Option3)->setChecked(true);
        (Globals::SpeciesAxisLog ? Option9 : Option10)->setChecked(true);
        (Globals::AverAxisLog ? Option12 : Option11)->setChecked(true);
        // 8
        Text1->setText(Globals::MenuScaleTexts[1].toString());
        Text5->setText(Globals::MenuScaleTexts[2].toString());
        Text12->setText(Globals::MenuScaleTexts[3].toString());
        Text4->setText(Globals::MenuScaleTexts[4].toString());
        // 9
        (Globals::ConcUnits != 0 ? Option14 : Option13)->setChecked(true);
        (Globals::MenuNarrowColumns ? Option15 : Option16)->setChecked(true);
        // 10
        Text7->move(twips(900), twips(200));
        Label9->move(Text7->x() - twips(100) - Label9->width(), Text7->y() + twips(40));
        Command1->setGeometry(Text7->x() + Text7->width() + twips(100), Text7->y(), twips(400), Text7->height());
        Check1->setChecked(Globals::PrintViewData);
        Text7->setText(Globals::PrintFilePath);
        // 11
        Frame8[1]->setGeometry(Frame8[1]->x(), Frame9->y(), Frame9->width(), Frame9->height());
        const int pageWidth = Frame1[0]->width();
        // The two unit frames are centred as a pair with a 100-twip gap: for a 400 px page, 150 px
        // frames and a 7 px gap, Frame9 starts at (400 − 300 − 7) / 2 = 46.
        Frame9->move((pageWidth - 2 * Frame9->width() - twips(100)) / 2, Frame9->y());
        Frame8[1]->move(Frame9->x() + Frame9->width() + twips(100), Frame8[1]->y());
        for (QRadioButton *button : {Option1, Option6, Option14})
            button->move(button->x(), Option13->y());
        ChOptio();
        showPage(0);
    });
}

void MenuForm::Form_Unload() {
    // Written back to Globals so that steps 8 and 9 of the next Form_Load restore them.
    Globals::MenuScaleTexts[1] = Text1->text();
    Globals::MenuScaleTexts[2] = Text5->text();
    Globals::MenuScaleTexts[3] = Text12->text();
    Globals::MenuScaleTexts[4] = Text4->text();
    Globals::MenuNarrowColumns = Option15->isChecked();
    SaveCheck();
}

// --- Loading a run -----------------------------------------------------------------------------

void MenuForm::OPEN_Rich(const QString &path, bool &failed) {
    // failed is cleared on entry; on a read failure the message is shown and the window keeps what
    // it had.
    failed = false;
    QString message;
    int icon = 0;
    SolverResults::Read(path, Results, failed, message, icon);
    if (failed) {
        Prompt::msgBox(message, Prompt::OKOnly, icon, Prompt::Title);
        return;
    }
    // Title, pressure mode, grids and points are filled only after a successful read.
    setWindowTitle(SolverResults::Caption(Results));
    Label21->setText(Results.PressureModeText);
    Load_D();
    UsedData();
    long width = 0;
    const QString status = SolverResults::StatusText(Results, width);
    Module1::ShowStatusText(status, false, QString());
    ErrorTrap::skip([&] {
        MainWindowServices *main = MainWindowServices::instance();
        // The design's width, or more where the user's font needs it for the whole text.
        if (QLabel *slot = main ? main->statusSlot(2) : nullptr)
            slot->resize(std::max(twips(double(width)), slot->minimumSizeHint().width()), slot->height());
    });
    // Values the run should not have given are shown, and said so.
    if (!message.isEmpty())
        Prompt::msgBox(message, Prompt::OKOnly, icon, Prompt::Title);
}

void MenuForm::UsedData() {
    ErrorTrap::run("Sol#117. ", [&] {
        // The record count shown is ResultRecordCount less one.
        Text6->setText(QString::number(Results.ResultRecordCount - 1));
        const double step = SolverResults::number(Text5->text());
        // The step is rounded half to even: "2.5" gives 2, "3.5" gives 4.
        SolverResults::UsedData(Results, long(Masks::roundHalfEven(step)), Points);
    });
}

void MenuForm::ToMain_Param(bool spare, double yScale) {
    Q_UNUSED(spare);
    ErrorTrap::run("Sol#122. ", [&] {
        const double step = SolverResults::number(Text5->text());
        const double scale = SolverResults::number(Text1->text());
        // The step is stored in Points before UsedData runs, and UsedData rounds the same text
        // again.
        Points.PointStep = long(Masks::roundHalfEven(step));
        Globals::TimeAxisLog = Option4->isChecked();
        TimeScale = scale;
        YScale = yScale;
        UsedData();
    });
}

void MenuForm::FromMain_Param(QString &path, std::vector<double> &fractions, bool keepTimes) {
    ErrorTrap::run("MenForm#121. ", [&] {
        // A negative column count is taken as 0; index 0 of each array stays unused.
        const std::size_t columns = std::size_t(std::max(Results.ResultColumnCount, 0L));
        SpeciesNames = QStringList(qsizetype(columns));
        fractions.assign(columns, 0.0);
        SpeciesChecked.assign(columns, false);
        for (long i = 1; i <= Results.ResultSpeciesCount && std::size_t(i) < columns; ++i) {
            // Species i sits at result column i + 2, the same offset PoltFunc adds to a grid row's
            // species number; names missing from the list come back empty.
            SpeciesNames[i] = Results.ResultQuantityNames.value(i + 2);
            const std::size_t at = std::size_t(i + 2);
            fractions[std::size_t(i)] = at < Results.ResultInitialFractions.size() ? Results.ResultInitialFractions[at] : 0.0;
        }
        path = Results.ResultFilePath;
        if (!keepTimes) {
            // With keepTimes the time boxes keep what the user typed.
            Text2->setText(Masks::format(Results.ResultFirstTime, TimeMask));
            Text3->setText(Masks::format(Results.ResultLastTime, TimeMask));
        }
    });
}

void MenuForm::Load_D() {
    using ErrorTrap::skip;
    const long n = Results.ResultSpeciesCount;
    // Each step runs under skip, so one failing step does not stop the rest.
    skip([&] { FromMain_Param(SolverPath, InitialFractions, false); });
    skip([&] {
        Text10->setText(SolverPath);
        Text10->setCursorPosition(int(SolverPath.size()));
    });
    double sum = 0;
    for (long i = 1; i <= n && std::size_t(i) < InitialFractions.size(); ++i)
        sum += InitialFractions[std::size_t(i)];
    if (sum == 0)
        return;
    for (long i = 1; i <= n && std::size_t(i) < InitialFractions.size(); ++i)
        InitialFractions[std::size_t(i)] /= sum;
    const auto fill = [&](UnboundGrid *grid) {
        skip([&] { grid->setColumnFormat(QStringLiteral("MFinit"), QStringLiteral("0.00E+00")); });
        skip([&] {
            grid->setRowCount(0);
            grid->refresh();
            grid->setRowCount(int(n));
            grid->refresh();
            grid->setCurrentRow(1);
        });
    };
    fill(GridEX1);
    // SpeciesChecked is filled from the remembered names before GridEX2 gets its rows.
    skip([&] { CheckEnter(); });
    fill(GridEX2);
    skip([&] {
        TabStrip1->setCurrentIndex(0);
        showPage(0);
        TabStrip1->update();
    });
    GridCtrlDown = false;
}

// --- Units and options -------------------------------------------------------------------------

void MenuForm::SetUnits() {
    // Any nonzero ConcUnits selects particles per cm^3; 0 selects mol/cm^3.
    const QString units = Globals::ConcUnits != 0 ? QStringLiteral("1/cm^3") : QStringLiteral("mol/cm^3");
    Option8->setText(QStringLiteral("Concentration, ") + units);
    Option2->setText(QStringLiteral("Concentration, ") + units);
    AverParamText[3][2] = units;
    // Emptying the grid and then setting seven rows again makes it show the changed unit text.
    GridEX3->setRowCount(0);
    GridEX3->setRowCount(7);
    GridEX3->refresh();
    AverCheck();
}

void MenuForm::HabdCpUnits(bool energyJ) {
    using ErrorTrap::skip;
    // Each step runs under its own skip, so a failure in one still lets AverCheck run.
    skip([&] {
        AverParamText[3][6] = energyJ ? QStringLiteral("kJ/mol") : QStringLiteral("kcal/mol");
        AverParamText[3][7] = energyJ ? QStringLiteral("J/K mol") : QStringLiteral("cal/K mol");
    });
    skip([&] {
        GridEX3->setRowCount(0);
        GridEX3->setRowCount(7);
    });
    skip([&] { AverCheck(); });
}

void MenuForm::ChOptio() {
    // Both species pages follow the same choice: Option8 and Option2 for concentration, Option7
    // and Option5 for mole fraction.
    if (Globals::SpeciesQuantity != 0) {
        Option2->setChecked(true);
        Option8->setChecked(true);
    } else {
        Option7->setChecked(true);
        Option5->setChecked(true);
    }
}

// --- Pages and entry checks --------------------------------------------------------------------

void MenuForm::TabStrip1_Click() {
    ErrorTrap::run("SOL410 ", [&] {
        const int k = TabStrip1->currentIndex();
        showPage(k);
        // Indices 2 and 3 are the Species and Print to File pages.
        if (k == 2 || k == 3)
            ChOptio();
    });
}

void MenuForm::TabStrip1_GotFocus() {
    bool bad = false;
    TabGetF(bad);
    tabRefused = bad;
}

void MenuForm::TabGetF(bool &bad) {
    // Checks run only while the General page, which holds both boxes, is visible.
    if (Frame1[0]->isHidden())
        return;
    ErrorTrap::run("SOL#415-1 ", [&] {
        bad = false;
        double t = 0;
        bool refused = !numberIn(Text5->text(), t);
        if (!refused) {
            // The text is floored and written back: "3.7" becomes 3, "0.5" becomes 0 and is
            // refused; outside −32768..32767 a QuorvelError is raised and bad stays false.
            const double whole = std::floor(t);
            if (whole < -32768 || whole > 32767)
                throw QuorvelError(QStringLiteral("Overflow"));
            const int n = int(whole);
            Text5->setText(QString::number(n));
            refused = n < 1;
        }
        if (refused) {
            ShowTab(0);
            SOL_Module::ShowEntryError(this, QStringLiteral("Point presentation, please enter a positive integer."),
                                       Text5);
            bad = true;
            return;
        }
        const QString message = Option3->isChecked()
                                    ? QStringLiteral("X-axis scaling, please enter a nonzero number.")
                                    : QStringLiteral("X-axis scaling, for logarithmic scale a positive number is required.");
        double x = 0;
        // A linear axis needs a nonzero scale; a logarithmic axis also refuses a negative one.
        if (!numberIn(Text1->text(), x) || x == 0 || (Option4->isChecked() && x < 0)) {
            ShowTab(0);
            SOL_Module::ShowEntryError(this, message, Text1);
            bad = true;
        }
    });
}

void MenuForm::ShowTab(long page) {
    if (TabStrip1->currentIndex() != int(page))
        TabStrip1->setCurrentIndex(int(page));
    // Frame1 holds five pages; the page is shown only if it is hidden.
    if (page >= 0 && page < 5 && Frame1[std::size_t(page)]->isHidden())
        showPage(int(page));
}

void MenuForm::TestTxErr(QLineEdit *box, bool &bad) {
    double value = 0;
    // bad is set in both branches, so callers need not clear it first.
    if (!numberIn(box->text(), value) || value == 0) {
        SOL_Module::ShowEntryError(this, QStringLiteral("Scaling, please enter a nonzero number."), box);
        bad = true;
    } else {
        bad = false;
    }
}

// --- Plots from the grids ----------------------------------------------------------------------

void MenuForm::PoltFunc(long kind) {
    ErrorTrap::run("SOL404-2", [&] {
        bool bad = false;
        TestTxErr(Text4, bad);
        if (bad)
            return;
        const double sy = Masks::toDouble(Text4->text());
        long column = 0;
        QString name;
        // A negative kind plots without reading the species grid, so column stays 0 and name stays
        // empty.
        if (kind >= 0) {
            GridEX1->updatePendingEdit();
            if (GridEX1->currentRow() == 0)
                throw QuorvelError(QStringLiteral("No current row"));
            // The species number in grid column 1 plus 2 gives the result column, e.g. species 5
            // reads column 7.
            column = long(GridEX1->value(1).toLongLong()) + 2;
            name = GridEX1->value(2).toString().trimmed();
        }
        ToMain_Param(GridCtrlDown, sy);
        MoleFract(kind, column, name, Globals::SpeciesAxisLog, false);
        activateWindow();
    });
}

void MenuForm::GridKey_Down(int keyCode, int shift) {
    Q_UNUSED(keyCode);
    // A shift of 2 sets GridCtrlDown; 0, 1 or 4 set GridKeyDown; any other value (3, 5, 6, 7)
    // clears both.
    GridCtrlDown = shift == 2;
    GridKeyDown = shift == 0 || shift == 1 || shift == 4;
}

void MenuForm::GridKey_Up() {
    GridCtrlDown = false;
    GridKeyDown = false;
}

void MenuForm::GridEX1_DblClick() {
    // A double click with a plain key held does nothing; with Ctrl alone it still plots.
    if (!GridKeyDown)
        PoltFunc(Globals::SpeciesQuantity == 0 ? 0 : 2);
}

void MenuForm::GridEX3_DblClick() {
    if (!GridKeyDown)
        MeanFF(0, {}, false);
}

// --- Remembered print selection ----------------------------------------------------------------

void MenuForm::SaveCheck() {
    GridEX2->updatePendingEdit();
    auto &entries = Globals::MenuPrintChecks;
    // n starts at 10; ticked species fill slots 11..20, at most ten names.
    long n = 10;
    for (long j = 1; j <= Results.ResultSpeciesCount && n < 20; ++j) {
        if (std::size_t(j) < SpeciesChecked.size() && SpeciesChecked[std::size_t(j)]) {
            ++n;
            entries[std::size_t(n)] = SpeciesNames.value(j);
        }
    }
    // Slot 10 holds the last slot used: ticks on species 2 and 5 store their names at 11 and 12
    // and put 12 here, or 10 when nothing is ticked.
    entries[10] = qlonglong(n);
    for (std::size_t k = 0; k < 7; ++k)
        entries[k] = Check2[k]->isChecked() ? 1 : 0;
}

void MenuForm::CheckEnter() {
    const auto &entries = Globals::MenuPrintChecks;
    // Reading stops at slot 30 whatever slot 10 says.
    const long last = std::min(long(entries[10].toLongLong()), 30L);
    for (long k = 11; k <= last; ++k) {
        const QString name = entries[std::size_t(k)].toString();
        for (long j = 1; j <= Results.ResultSpeciesCount && j < SpeciesNames.size(); ++j) {
            // Matched by exact name, first match only; remembered names that this run lacks are
            // ignored.
            if (SpeciesNames[j] == name) {
                if (std::size_t(j) < SpeciesChecked.size())
                    SpeciesChecked[std::size_t(j)] = true;
                break;
            }
        }
    }
    for (std::size_t k = 0; k < 7; ++k)
        Check2[k]->setChecked(entries[k].toLongLong() == 1);
}
