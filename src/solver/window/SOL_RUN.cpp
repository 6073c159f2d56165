/*
 * Runs the non-modal dialog that gathers starting values, solver parameters and initial mole
 * fractions for a solver run. At most one instance exists: load() creates it and runs Form_Load,
 * and unload() hides it and schedules its deletion. GETPASS reads a solver file and fills
 * SpeciesFractions, and the unbound grid reads and writes those rows through the gridRow and
 * storeGridRow callbacks. "Save" writes the boxes, options and nonzero fractions to a settings
 * file, and "Enter" reads that file back into them. A 400 ms one-shot timer places the grid cursor
 * after each refill, and PolinomCheck warns about species whose thermodynamic coefficients are all
 * zero when the temperature is adiabatic.
 */
#include "solver/window/SOL_RUN.h"

#include "common/state/ErrorTrap.h"
#include "common/text/QuotedText.h"
#include "common/text/FileUtilities.h"
#include "common/state/Globals.h"
#include "common/text/LineEnds.h"
#include "common/frame/MainWindowServices.h"
#include "common/text/Masks.h"
#include "common/widgets/FormFit.h"
#include "common/widgets/ScreenFit.h"
#include "common/widgets/Prompt.h"
#include "common/state/SOL_Module.h"
#include "common/widgets/StandardDialogs.h"
#include "common/state/Timers.h"
#include "common/frame/Twips.h"
#include "documents/PrintReports.h"
#include "solver/SolverFile.h"
#include "solver/window/SOL_RUNFiles.h"
#include "solver/window/UnboundGrid.h"

#include <algorithm>
#include <limits>

#include <QCheckBox>
#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The single open dialog. The QPointer turns null once the dialog is deleted, for example through
// WA_DeleteOnClose when the close box is used, so loaded() then returns null and load() builds a
// fresh one.
QPointer<SOL_RUN> current;

// Sets the object name and returns the same widget, so that creating and naming a control fit in
// one expression.
template <class T> T *named(T *widget, const QString &name) {
    widget->setObjectName(name);
    return widget;
}

// Null when no MainWindowServices instance exists, in which case the dialog is built without a
// parent.
QWidget *mainWindow() {
    MainWindowServices *main = MainWindowServices::instance();
    return main ? main->mainWidget() : nullptr;
}

// A caption beside a box: it takes a second line where the screen is too narrow for it on one.
QLabel *caption(const QString &text) {
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

// A caption and its box on one row of a grid layout, with the unit after the box when given.
void addRow(QGridLayout *grid, int row, const QString &text, QLineEdit *box, const QString &unit = QString()) {
    grid->addWidget(caption(text), row, 0);
    grid->addWidget(box, row, 1);
    if (!unit.isEmpty())
        grid->addWidget(caption(unit), row, 2);
}

// A tip text in a frame of its own.
QFrame *tipFrame(QLabel *&label, const QString &name, const QString &text) {
    auto *frame = new QFrame;
    frame->setFrameShape(QFrame::Box);
    auto *layout = new QVBoxLayout(frame);
    label = named(new QLabel(text, frame), name);
    label->setWordWrap(true);
    // Room for the tip's lines, which the layout does not measure by its width.
    label->setMinimumHeight(6 * label->fontMetrics().lineSpacing());
    layout->addWidget(label);
    return frame;
}

} // namespace

// --- Loading and unloading ------------------------------------------------------------------------

SOL_RUN *SOL_RUN::loaded() { return current.data(); }

// Returns the existing dialog when there is one, so Form_Load runs only for a newly created
// dialog.
SOL_RUN *SOL_RUN::load() {
    if (current)
        return current.data();
    current = new SOL_RUN(mainWindow());
    current->Form_Load();
    return current.data();
}

// current is cleared first, so a load() made while the old dialog waits for deletion builds a new
// one. The timer is stopped so that Timer1_Timer cannot fire on the hidden dialog.
void SOL_RUN::unload() {
    SOL_RUN *dialog = current.data();
    if (!dialog)
        return;
    current = nullptr;
    dialog->Timer1->stop();
    dialog->hide();
    // Unloading may come from one of the dialog's own buttons: it goes once the click is over.
    dialog->deleteLater();
}

// The constructor only builds controls. Their contents come from Form_Load, which load() calls
// afterwards.
SOL_RUN::SOL_RUN(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SOL_RUN"));
    setWindowTitle(QStringLiteral("Solver Start Window"));
    setModal(false);
    // The close box only closes the dialog.
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
}

void SOL_RUN::buildControls() {
    auto *whole = new QVBoxLayout(this);
    whole->setContentsMargins(twips(150), twips(100), twips(150), twips(100));

    TabStrip1 = named(new QTabWidget(this), QStringLiteral("TabStrip1"));
    // The pages scroll where the screen is too small for them, so that the buttons below stay on it.
    whole->addWidget(FormFit::scrolling(TabStrip1), 1);
    // Text4 holds eight boxes: 0 to 4 are the solver parameters, 5 is the step limit, 6 is the
    // output interval and 7 is the line limit. The saved settings file keeps this same order.
    for (int k = 0; k < 2; ++k)
        Frame5[std::size_t(k)] = named(new QFrame, QStringLiteral("Frame5_%1").arg(k));
    for (int k = 0; k < 8; ++k)
        Text4[std::size_t(k)] = named(new QLineEdit, QStringLiteral("Text4_%1").arg(k));

    // Page 1, "Starting Values": the grid with the labels under it on the left, pressure and the
    // two option frames on the right, the solver parameters across the foot.
    auto *page1 = new QGridLayout(Frame5[0]);
    page1->setVerticalSpacing(4);
    auto *left = new QVBoxLayout;
    left->setSpacing(2);
    left->addWidget(new QLabel(QStringLiteral("Initial Mole Fractions")));
    GridEX1 = named(new UnboundGrid(UnboundGrid::EntryGrid, Frame5[0]), QStringLiteral("GridEX1"));
    left->addWidget(GridEX1, 1);
    left->addWidget(buildAddSpecies());
    Label2 = named(new QLabel, QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    Label9 = named(new QLabel, QStringLiteral("Label9"));
    Label9->setWordWrap(true);
    Label9->setMinimumHeight(3 * Label9->fontMetrics().lineSpacing());
    Label9->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    left->addWidget(Label2);
    left->addSpacing(twips(50));
    left->addWidget(Label9);
    page1->addLayout(left, 0, 0);

    auto *side = new QVBoxLayout;
    side->setSpacing(2);
    Text1 = named(new QLineEdit, QStringLiteral("Text1"));
    side->addWidget(new QLabel(QStringLiteral("Initial Pressure, atm")));
    side->addWidget(Text1);
    auto *temperature = named(new QGroupBox(QStringLiteral("Temperature")), QStringLiteral("Frame2"));
    auto *temperatureRows = new QVBoxLayout(temperature);
    temperatureRows->setSpacing(2);
    Option1 = named(new QRadioButton(QStringLiteral("Constant")), QStringLiteral("Option1"));
    Option3 = named(new QRadioButton(QStringLiteral("Adiabatic")), QStringLiteral("Option3"));
    Text3 = named(new QLineEdit, QStringLiteral("Text3"));
    temperatureRows->addWidget(Option1);
    temperatureRows->addWidget(Option3);
    temperatureRows->addWidget(new QLabel(QStringLiteral("Initial Value, K")));
    temperatureRows->addWidget(Text3);
    side->addWidget(temperature);
    auto *pressureVolume = named(new QGroupBox, QStringLiteral("Frame3"));
    auto *pressureVolumeRows = new QVBoxLayout(pressureVolume);
    pressureVolumeRows->setSpacing(2);
    Option2 = named(new QRadioButton(QStringLiteral("Constant Pressure")), QStringLiteral("Option2"));
    Option4 = named(new QRadioButton(QStringLiteral("Constant Volume")), QStringLiteral("Option4"));
    pressureVolumeRows->addWidget(Option2);
    pressureVolumeRows->addWidget(Option4);
    side->addWidget(pressureVolume);
    side->addStretch();
    page1->addLayout(side, 0, 1);
    // The design's width for the column, and more where its texts need it: a least width set on
    // the controls themselves would let the layout squeeze them below what their texts need.
    page1->setColumnMinimumWidth(1, twips(2450));
    page1->setRowStretch(0, 1);
    page1->setColumnStretch(0, 1);

    auto *parameters = named(new QGroupBox(QStringLiteral("Solver Parameters")), QStringLiteral("Frame4"));
    auto *parameterRows = new QGridLayout(parameters);
    parameterRows->setVerticalSpacing(2);
    const char *parameterCaptions[] = {"Initial Time, s", "Final Time, s", "Initial Step Size, s",
                                       "Relative Tolerance", "Absolute Tolerance"};
    for (int k = 0; k < 5; ++k) {
        // The five parameters fill two column pairs, three rows then two. For example, k = 3 gives
        // row 0 and column 2, and k = 4 gives row 1 and column 2.
        const int row = k % 3, column = 2 * (k / 3);
        parameterRows->addWidget(caption(QString::fromLatin1(parameterCaptions[k])), row, column);
        parameterRows->addWidget(Text4[std::size_t(k)], row, column + 1);
    }
    page1->addWidget(parameters, 1, 0, 1, 2);

    // Page 2, "Options and Tips".
    auto *page2 = new QVBoxLayout(Frame5[1]);
    auto *steps = new QGridLayout;
    addRow(steps, 0, QStringLiteral("Maximum number of computed steps"), Text4[5], QStringLiteral("steps"));
    page2->addLayout(steps);
    auto *output = named(new QGroupBox(QStringLiteral("Output parameters")), QStringLiteral("Frame6"));
    auto *outputRows = new QGridLayout(output);
    addRow(outputRows, 0, QStringLiteral("Write one out of every"), Text4[6], QStringLiteral("accepted steps"));
    addRow(outputRows, 1, QStringLiteral("Maximum number of lines in output"), Text4[7], QStringLiteral("lines"));
    page2->addWidget(output);
    auto *interval =
        named(new QGroupBox(QStringLiteral("Allowable temperature interval")), QStringLiteral("Frame7"));
    auto *intervalRows = new QGridLayout(interval);
    Text7 = named(new QLineEdit, QStringLiteral("Text7"));
    Text6 = named(new QLineEdit, QStringLiteral("Text6"));
    addRow(intervalRows, 0, QStringLiteral("Minimum"), Text7, QStringLiteral("K"));
    addRow(intervalRows, 1, QStringLiteral("Maximum"), Text6, QStringLiteral("K"));
    page2->addWidget(interval);
    page2->addWidget(tipFrame(Label11, QStringLiteral("Label11"), QString()));
    Check1 = named(new QCheckBox(QStringLiteral("Do not close the console window")), QStringLiteral("Check1"));
    page2->addWidget(Check1);
    page2->addWidget(tipFrame(Label6, QStringLiteral("Label6"), QString()));
    page2->addStretch();

    TabStrip1->addTab(Frame5[0], QStringLiteral("Starting Values"));
    TabStrip1->addTab(Frame5[1], QStringLiteral("Options and Tips"));

    // Below the pages, in one row, or in as many as the screen's width asks (showEvent).
    auto *foot = new QWidget(this);
    whole->addWidget(foot);
    footRows = new QVBoxLayout(foot);
    footRows->setContentsMargins(0, 0, 0, 0);
    auto *settings = named(new QGroupBox(QStringLiteral("Settings")), QStringLiteral("Frame1"));
    auto *settingsRow = new QHBoxLayout(settings);
    Command3 = named(new QPushButton(QStringLiteral("Save")), QStringLiteral("Command3"));
    Command6 = named(new QPushButton(QStringLiteral("Enter")), QStringLiteral("Command6"));
    settingsRow->addWidget(Command3);
    settingsRow->addWidget(Command6);
    Command1 = named(new QPushButton(QStringLiteral("Default Settings")), QStringLiteral("Command1"));
    Command5 = named(new QPushButton(QStringLiteral("Run Solver")), QStringLiteral("Command5"));
    Command4 = named(new QPushButton(QStringLiteral("Clear Fractions")), QStringLiteral("Command4"));
    Command2 = named(new QPushButton(QStringLiteral("Cancel")), QStringLiteral("Command2"));
    // Only these five controls are reflowed by flowInRows. Save and Enter travel inside the
    // Settings group.
    footControls = {settings, Command1, Command5, Command4, Command2};
    // Without this, QDialog would make a focused push button the default, so Return pressed in a
    // box could click a button such as Run Solver.
    for (QPushButton *button : {Command1, Command5, Command4, Command2, Command3, Command6})
        button->setAutoDefault(false);
    // The unbounded width puts everything in one row at build time. showEvent reflows the row to
    // the real screen width.
    FormFit::flowInRows(footRows, footControls, std::numeric_limits<int>::max());

    Timer1 = Timers::make(this, "Timer1", 400);

    connect(Command1, &QPushButton::clicked, this, &SOL_RUN::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &SOL_RUN::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &SOL_RUN::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &SOL_RUN::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &SOL_RUN::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &SOL_RUN::Command6_Click);
    connect(Timer1, &QTimer::timeout, this, &SOL_RUN::Timer1_Timer);
    // A temperature option chosen, by a click or by the dialog itself, renews the warning.
    for (QRadioButton *option : {Option1, Option3})
        connect(option, &QRadioButton::toggled, this, [this](bool chosen) {
            if (chosen)
                PolinomCheck();
        });
    // The grid keeps no data of its own. It pulls each 1-based row from SpeciesFractions and
    // pushes edits back through these two callbacks.
    GridEX1->readRow = [this](int row) { return gridRow(row); };
    GridEX1->updateRow = [this](int row, const QVariantList &values) { storeGridRow(row, values); };
    connect(GridEX1, &UnboundGrid::headerClicked, this, &SOL_RUN::gridHeaderClick);
    connect(GridEX1, &UnboundGrid::keyDown, this, &SOL_RUN::gridKeyDown);
    // Mouse presses in the grid's cell area reach eventFilter, so a cursor placement still pending
    // from the timer happens before the click acts.
    GridEX1->viewport()->installEventFilter(this);
}

// Runs on every show, so the box widths and the button rows follow the current font and screen.
void SOL_RUN::showEvent(QShowEvent *event) {
    // However narrow the screen, a box shows a number of the file's form whole ("-1.00E-15").
    for (QLineEdit *box : {Text1, Text3, Text6, Text7})
        holdNumbers(box);
    for (QLineEdit *box : Text4)
        holdNumbers(box);
    // The buttons take as many rows as the screen's width asks; the pages scroll where its height
    // is too small for them (the application keeps the dialog within the screen once shown).
    const QMargins margins = layout()->contentsMargins();
    // The width given to the buttons is the room on the screen inside the dialog less the layout's
    // left and right margins.
    FormFit::flowInRows(footRows, footControls, FormFit::roomInside(this).width() - margins.left() - margins.right());
    QDialog::showEvent(event);
}

void SOL_RUN::Form_Load() {
    // Any error raised while loading is reported under the Sol#305 code by ErrorTrap.
    ErrorTrap::run("Sol#305. ", [this] {
        ReportPreview::UnloadReportPreviews();
        if (MainWindowServices *main = MainWindowServices::instance())
            main->unloadResultWindow();

        if (QWidget *main = mainWindow())
            move(main->pos() + QPoint(twips(2000), twips(1500)));
        // Page 1 is tab index 0, "Starting Values".
        ShowTab(1);

        Text4[6]->setText(QStringLiteral("1"));
        GridEX1->setRowCount(0);
        // Each column is given a key, a caption, a width, a mask and a flag. Only the Fraction
        // column gets a number mask and a true last flag.
        GridEX1->setColumns({{QStringLiteral("Num"), QStringLiteral("No"), 600, QString(), false},
                             {QStringLiteral("Species"), QStringLiteral("Species Name"), 1600, QString(), false},
                             {QStringLiteral("MolFormula"), QStringLiteral("Molecular Formula"), 1600, QString(), false},
                             {QStringLiteral("Inval"), QStringLiteral("Fraction"), 1000, QStringLiteral("0.##E+00#"),
                              true}});
        showAllColumns();
        Label11->setText(QStringLiteral("In the 'Solver Parameters' frame, ") +
                         QStringLiteral("enter relative (RTOL) and absolute (ATOL) error tolerances. ") +
                         QStringLiteral("The solver keeps, roughly, the local error of variables below ") +
                         QStringLiteral("        RTOL * Y(k) + ATOL, where Y(k) is value of the k-th variable."));
        Label6->setText(QStringLiteral("This option can be useful for debugging problems; some error ") +
                        QStringLiteral("messages are displayed in the console window. If the console window ") +
                        QStringLiteral("is opened, the program features are disabled. You should close the ") +
                        QStringLiteral("window to continue the work."));

        // The 1-based cell that Timer1_Timer moves to about 400 ms later. With no rows yet, the
        // timer simply stops.
        GridRowToShow = 1;
        GridColToShow = 1;
        Timers::setInterval(Timer1, 400);
        Timer1->start();

        // The box is checked only when the global holds exactly 1.
        Check1->setChecked(Globals::KeepConsoleOpen == 1);
        DefoultVaues();

        // "Enter" is enabled only while the settings file can be read. "Save" turns it back on.
        bool notReadable = false;
        SOL_Module::FileNotReadable(settingsPath(), notReadable);
        Command6->setEnabled(!notReadable);
    });
}

void SOL_RUN::holdNumbers(QLineEdit *box) {
    // The box's frame and margins beside its text, as the box's own size hint counts them.
    const QFontMetrics metrics = box->fontMetrics();
    // QLineEdit sizes its hint as 17 widths of 'x' plus its frame and margins, so subtracting the
    // 17 widths leaves the frame. That frame is then added to the width of the widest number form.
    const int frame = box->sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x'));
    box->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("-1.00E-15")) + frame);
}

// The file name is appended directly, so AssistPath must already end with a path separator.
QString SOL_RUN::settingsPath() const { return Globals::AssistPath + QStringLiteral("SolverData.txt"); }

// --- The solver file -----------------------------------------------------------------------------------

void SOL_RUN::GETPASS(QString &path) {
    // The path is stored before the file is read, so "Save" writes it as the settings file's first
    // entry. Only the file-name part from SplitFileName goes into the title.
    ErrorTrap::run("Sol#303. ", [&] {
        SolFilePath = path;
        OpnFile(path);
        QString fileName, extension;
        long count = 0;
        Module1::SplitFileName(path, fileName, extension, count);
        setWindowTitle(QStringLiteral("Solver File ") + fileName);
    });
}

void SOL_RUN::OpnFile(const QString &path) {
    // Errors raised while reading the solver file are reported under Sol#304 rather than under the
    // caller's code.
    ErrorTrap::run("Sol#304. ", [&] { readFile(path); });
}

void SOL_RUN::readFile(const QString &path) { showFile(SolverRunFiles::readSolverFile(path)); }

void SOL_RUN::showFile(const SolverRunFiles::SolverFileRead &read) {
    // The stamp, lines and bytes are kept even if the file later proves faulty. PolinomCheck reads
    // the species blocks out of SolFileLines.
    SolFileStamp = read.stamp;
    SolFileLines = read.lines;
    SolFileBytes = read.bytes;
    // Until the whole file is read, the dialog holds no species and no mechanism to write back.
    SolFileLineCount = 0;
    SpeciesCount = 0;
    SpeciesFractions.clear();
    // A negative reaction count means none was read, and the label keeps its earlier text.
    if (read.reactions >= 0)
        Label2->setText(QStringLiteral("Reaction mechanism consists of ") + QString::number(read.reactions) +
                        QStringLiteral(" valid reactions."));
    // The keys do not follow Text4's order. Key 22 fills the step limit Text4[5], 23 and 24 fill
    // the tolerances, 27 fills the line limit and 28 fills the output interval. Keys missing from
    // the file leave their boxes unchanged.
    const std::pair<long, QLineEdit *> boxes[] = {{14, Text1},    {16, Text3},    {17, Text7},    {18, Text6},
                                                  {19, Text4[0]}, {20, Text4[1]}, {21, Text4[2]}, {22, Text4[5]},
                                                  {23, Text4[3]}, {24, Text4[4]}, {27, Text4[7]}, {28, Text4[6]}};
    for (const auto &[number, box] : boxes)
        if (read.settings.contains(number))
            box->setText(read.settings.value(number));
    // One mode number holds both choices. 0 means constant temperature and constant pressure, 1
    // adiabatic and constant pressure, 2 constant temperature and constant volume, and 3 adiabatic
    // and constant volume. For example, mode 2 checks Option1 and Option4.
    if (read.mode >= 0) {
        Option3->setChecked(read.mode == 1 || read.mode == 3);
        Option1->setChecked(read.mode == 0 || read.mode == 2);
        Option2->setChecked(read.mode == 0 || read.mode == 1);
        Option4->setChecked(read.mode == 2 || read.mode == 3);
    }
    // The throw comes after the boxes and options are shown but before any species is taken, so a
    // faulty file leaves the boxes filled and the species list empty.
    if (!read.problem.isEmpty())
        throw QuorvelError(read.problem);

    SpeciesCount = long(read.species.size());
    FirstSpeciesLine = read.firstSpeciesLine;
    // This is the index of the last line, one less than the count of lines.
    SolFileLineCount = long(SolFileLines.size()) - 1;
    for (const SolverRunFiles::SolverFileRead::Species &species : read.species)
        SpeciesFractions.push_back({species.name, species.formula, species.fraction});

    // Hiding the grid while its rows are reset and re-read keeps it from repainting row by row.
    GridEX1->hide();
    GridEX1->setRowCount(int(SpeciesCount));
    RecOrder_Load();
    GridEX1->refresh();
    GridEX1->show();
    // Runs last, after SpeciesCount, FirstSpeciesLine and SolFileLines are in place, because it
    // reads all three.
    PolinomCheck();
}

// --- Pages and messages ---------------------------------------------------------------------------------

// Species, formula and the fraction the user fills are in view at once, with a dozen rows.
void SOL_RUN::showAllColumns() {
    // The Fraction column holds a number of the file's form whole, as the editor shows it while it
    // is typed: the room of the number boxes, in the grid's font.
    QLineEdit probe;
    // A bare QLineEdit in the grid's font gives the frame its editor adds, measured the same way
    // as in holdNumbers.
    probe.setFont(GridEX1->font());
    const QFontMetrics metrics = probe.fontMetrics();
    const int frame = probe.sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x'));
    // The Fraction column is the last one. It only ever widens, never shrinks below its set width.
    const int fraction = GridEX1->columnCount() - 1;
    GridEX1->setColumnWidth(fraction, std::max(GridEX1->columnWidth(fraction),
                                               metrics.horizontalAdvance(QStringLiteral("-1.00E-15")) + frame));
    // The least width counts both frame edges, the vertical scroll bar, the row header when shown
    // and every column, so that no horizontal scrolling is needed.
    int width = 2 * GridEX1->frameWidth() + GridEX1->verticalScrollBar()->sizeHint().width();
    if (!GridEX1->verticalHeader()->isHidden())
        width += GridEX1->verticalHeader()->sizeHint().width();
    for (int column = 0; column < GridEX1->columnCount(); ++column)
        width += GridEX1->columnWidth(column);
    GridEX1->setMinimumWidth(width);
    // The least height is the header plus twelve rows of the default height.
    GridEX1->setMinimumHeight(2 * GridEX1->frameWidth() + GridEX1->horizontalHeader()->sizeHint().height() +
                              12 * GridEX1->verticalHeader()->defaultSectionSize());
    // The design size is the least the dialog takes; its layout keeps what its texts ask.
    resize(size().expandedTo(QSize(twips(8000), twips(7800))).expandedTo(minimumSizeHint()));
}

// Page 1 selects the first tab, and any other value selects the second.
void SOL_RUN::ShowTab(long page) { TabStrip1->setCurrentIndex(page == 1 ? 0 : 1); }

void SOL_RUN::ShoeTextMsg(QLineEdit *box, long page, const QString &message) {
    // The page holding the box comes to the front and its text is selected, so that typing after
    // the message replaces the whole value.
    ShowTab(page);
    box->setFocus();
    box->selectAll();
    Prompt::msgBox(message, Prompt::OKOnly, Prompt::Exclamation, Prompt::Title);
}

// Resets the solver parameters, the step and output limits and the temperature interval. Pressure,
// initial temperature, the options and the fractions stay as they are.
void SOL_RUN::DefoultVaues() {
    Text4[0]->setText(QStringLiteral("0"));
    Text4[1]->setText(Masks::format(1.0, QStringLiteral("0.E+00")));
    Text4[2]->setText(Masks::format(1E-10, QStringLiteral("0.E+00")));
    Text4[3]->setText(Masks::format(1E-6, QStringLiteral("0.E+00")));
    Text4[4]->setText(Masks::format(1E-15, QStringLiteral("0.E+00")));
    Text4[5]->setText(QStringLiteral("1000"));
    Text4[6]->setText(QStringLiteral("1"));
    Text4[7]->setText(QStringLiteral("1000"));
    Text7->setText(QStringLiteral("200"));
    Text6->setText(QStringLiteral("6000"));
}

// --- The species grid -----------------------------------------------------------------------------------

QVariantList SOL_RUN::gridRow(int row) const {
    // The values start as the row number with blanks, and they change only when the row maps to a
    // species at index row - 1.
    QVariantList values{row, QString(), QString(), QVariant()};
    ErrorTrap::run("Sol#310. ", [&] {
        if (row < 1 || row > int(SpeciesFractions.size()))
            throw QuorvelError(QStringLiteral("Row %1 has no species.").arg(row));
        const SpeciesFraction &species = SpeciesFractions[std::size_t(row - 1)];
        values = {row, species.name, species.formula.trimmed(), species.fraction};
    });
    return values;
}

void SOL_RUN::storeGridRow(int row, const QVariantList &values) {
    ErrorTrap::run("Sol#311. ", [&] {
        if (row < 1 || row > int(SpeciesFractions.size()) || values.size() < 4)
            throw QuorvelError(QStringLiteral("Row %1 has no species.").arg(row));
        SpeciesFraction &species = SpeciesFractions[std::size_t(row - 1)];
        species.name = values[1].toString();
        species.formula = values[2].toString().trimmed();
        const QVariant fraction = values[3];
        // A null or blank fraction is stored as 0.0, so a cleared cell reads back as 0.
        species.fraction = fraction.isNull() || fraction.toString().trimmed().isEmpty() ? QVariant(0.0) : fraction;
    });
}

void SOL_RUN::RecOrder_Load() {
    ErrorTrap::run("Sol#307. ", [this] {
        // Any earlier keys are dropped first, so the grid is left with one ascending key on column
        // 1.
        GridEX1->clearSortKeys();
        GridEX1->addSortKey(1, UnboundGrid::SortAscending);
    });
}

void SOL_RUN::gridHeaderClick(int column) {
    ErrorTrap::run("Sol#308. ", [&] {
        // A pending timer placement is done first, so that it cannot move the cursor after the
        // sort.
        placePendingCursor();
        if (GridEX1->rowCount() > 0)
            GridEX1->sortByColumn(column, 1);
    });
}

void SOL_RUN::gridKeyDown(int keyCode, int shift) {
    ErrorTrap::run("Sol#309. ", [&] {
        placePendingCursor();
        // Only shift state 2 is acted on. There, key code 35 moves to the last row and 36 to the
        // first, and other keys pass through untouched.
        if (shift != 2 || GridEX1->rowCount() == 0)
            return;
        if (keyCode == 35)
            GridEX1->setCurrentRow(GridEX1->rowCount());
        else if (keyCode == 36)
            GridEX1->setCurrentRow(1);
    });
}

void SOL_RUN::Timer1_Timer() {
    // The timer is one-shot in effect: it stops itself, and clearFractions or readSettings start
    // it again after each refill.
    Timer1->stop();
    if (GridEX1->rowCount() == 0)
        return;
    GridEX1->hide();
    const int row = placeCursor();
    GridEX1->show();
    GridEX1->setCurrentRow(row);
}

int SOL_RUN::placeCursor() {
    // The stored cell is clamped into the grid. For example, GridRowToShow 8 with 5 rows gives row
    // 5. The caller must ensure at least one row, since std::clamp needs its lower bound no
    // greater than its upper bound.
    const int row = std::clamp(int(GridRowToShow), 1, GridEX1->rowCount());
    const int column = std::clamp(int(GridColToShow), 1, GridEX1->columnCount());
    GridEX1->setCurrentCell(row, column);
    return row;
}

void SOL_RUN::placePendingCursor() {
    // Does something only while a timer placement is still waiting.
    if (!Timer1->isActive())
        return;
    // Without hiding the grid: the user is working in it and keeps the focus there.
    Timer1->stop();
    if (GridEX1->rowCount() > 0)
        placeCursor();
}

bool SOL_RUN::eventFilter(QObject *watched, QEvent *event) {
    if (watched == GridEX1->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick))
        ErrorTrap::skip([this] { placePendingCursor(); });
    return QDialog::eventFilter(watched, event);
}

// --- Buttons --------------------------------------------------------------------------------------------

void SOL_RUN::Command1_Click() {
    ErrorTrap::skip([this] { DefoultVaues(); });
}

void SOL_RUN::Command2_Click() {
    // Gives the main window back its maximized state if it had one before the dialog closes.
    if (Globals::MainWasMaximized)
        if (QWidget *main = mainWindow())
            main->showMaximized();
    unload();
}

void SOL_RUN::Command3_Click() {
    // Settings the run would refuse are not saved: "Enter" would only bring them back to be refused.
    bool valid = false;
    ErrorTrap::run("Sol#302. ", [&] { valid = checkValues(false); });
    if (!valid)
        return;
    // Every step on its own: a step that fails is skipped, and nothing is said.
    ErrorTrap::skip([this] { GridEX1->updatePendingEdit(); });
    QStringList entries;
    // The entry order is fixed: path, pressure, temperature, minimum, maximum, Text4[0] to [7],
    // adiabatic, then constant pressure. readSettings reads entries 1 to 14 in this same order.
    entries << SolFilePath << Text1->text().trimmed() << Text3->text().trimmed() << Text7->text() << Text6->text();
    for (QLineEdit *box : Text4)
        entries << box->text();
    entries << (Option3->isChecked() ? QStringLiteral("True") : QStringLiteral("False"))
            << (Option2->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
    for (const SpeciesFraction &species : SpeciesFractions)
        ErrorTrap::skip([&] {
            const std::optional<double> fraction = Masks::toNumber(species.fraction);
            // Only species with a positive numeric fraction are written, one "name fraction" line
            // each. Zero, negative or non-numeric fractions are left out.
            if (fraction && *fraction > 0)
                entries << species.name + QLatin1Char(' ') + SolverRunFiles::fractionText(species.fraction);
        });
    ErrorTrap::skip([&] {
        // The count excludes the path. For example, with 3 species written the list holds 1 + 14 +
        // 3 entries, and the first line reads 17.
        entries.prepend(QString::number(entries.size() - 1));
        SolverRunFiles::writeLines(settingsPath(), entries);
    });
    Command6->setEnabled(true);
}

void SOL_RUN::Command4_Click() {
    ErrorTrap::run("Sol#301. ", [this] { clearFractions(); });
}

void SOL_RUN::clearFractions() {
    GridEX1->hide();
    // Every fraction becomes 0.0. The row count is then set to 0 and back, so the grid re-reads
    // every row through gridRow, and the timer moves the cursor to the first cell.
    for (SpeciesFraction &species : SpeciesFractions)
        species.fraction = 0.0;
    GridEX1->setRowCount(0);
    GridEX1->setRowCount(int(SpeciesCount));
    GridEX1->sortByColumn(1, 1);
    GridEX1->show();
    GridRowToShow = 1;
    GridColToShow = 1;
    Timer1->start();
}

void SOL_RUN::Command6_Click() {
    bool notReadable = false;
    // The file's readability is checked again, because it may have changed since the dialog
    // opened. If it cannot be read, "Enter" is turned off until the next save.
    SOL_Module::FileNotReadable(settingsPath(), notReadable);
    if (notReadable) {
        Module1::ShowWarning(QStringLiteral("Setting was not saved."));
        Command6->setEnabled(false);
        return;
    }
    GridEX1->updatePendingEdit();
    EnterSetting();
}

// --- The settings file ----------------------------------------------------------------------------------

namespace {

// A reading of one line of the settings file that fails names the line and its setting.
template <class Read> auto settingAt(long line, const QString &setting, Read &&read) {
    try {
        return read();
    } catch (const QuorvelError &error) {
        throw QuorvelError(QStringLiteral("Line %1 (%2): %3").arg(line).arg(setting, error.description()));
    }
}

const QString EntryCount = QStringLiteral("Number of entries");

// The settings file holds fewer or more entries than its first line gives.
class SettingsCountDisagrees : public QuorvelError {
public:
    // A separate type, so that EnterSetting can word a count disagreement apart from other faults.
    SettingsCountDisagrees(long given, long held)
        : QuorvelError(QStringLiteral("line 1 (%1) gives %2 entries after the file path, the file holds %3")
                           .arg(EntryCount)
                           .arg(given)
                           .arg(held)) {}
};

} // namespace

void SOL_RUN::EnterSetting() {
    // Both handlers turn "Enter" off and show the message, which is also kept in
    // Globals::ErrMsgText. The count disagreement is caught first to get its own wording.
    try {
        readSettings();
    } catch (const SettingsCountDisagrees &error) {
        Command6->setEnabled(false);
        Globals::ErrMsgText = QStringLiteral("Sol#304-1. Setting isn't saved or an error occurs: ") +
                              error.description() + QLatin1Char('.');
        Module1::ShowWarning(Globals::ErrMsgText);
    } catch (const std::exception &error) {
        Command6->setEnabled(false);
        // QuorvelError messages use description(); other exceptions use what() in the local 8-bit
        // encoding.
        const auto *own = dynamic_cast<const QuorvelError *>(&error);
        Globals::ErrMsgText = QStringLiteral("Sol#304-1 ") +
                              (own ? own->description() : QString::fromLocal8Bit(error.what())) + QLatin1Char('.');
        Module1::ShowWarning(Globals::ErrMsgText);
    }
}

void SOL_RUN::readSettings() {
    bool notReadable = false;
    SOL_Module::FileNotReadable(settingsPath(), notReadable);
    if (notReadable) {
        Command6->setEnabled(false);
        Module1::ShowWarning(QStringLiteral("Setting isn't saved."));
        return;
    }
    const QStringList lines = SolverRunFiles::readLines(settingsPath());
    const long last = settingAt(1, EntryCount, [&] { return SolverRunFiles::exactWholeNumber(lines.value(0)); });
    // The entries after the file path, each on a line of its own; blank lines after the last
    // entry hold none.
    long held = std::max(0L, long(lines.size()) - 2);
    while (held > last && held > 0 && lines[held + 1].trimmed().isEmpty())
        --held;
    // Fewer than 14 means the file cannot even hold the fixed settings. Exactly 14 means no
    // species lines.
    if (last < 14)
        throw QuorvelError(QStringLiteral("Line 1 (%1): %2 entries after the file path, fewer than the 14 settings; "
                                          "the file holds %3")
                               .arg(EntryCount)
                               .arg(last)
                               .arg(held));
    // Entries past the count would be dropped unread, and those before them taken as the whole.
    if (held != last)
        throw SettingsCountDisagrees(last, held);
    // entries[k] is lines[k + 1], so entries[0] is the path, which is not applied. The equal
    // counts checked above keep every index in range.
    QStringList entries;
    for (long k = 0; k <= last; ++k)
        entries << lines[k + 1].trimmed();

    Text1->setText(entries[1]);
    Text3->setText(entries[2]);
    Text7->setText(entries[3]);
    Text6->setText(entries[4]);
    for (int k = 0; k < 8; ++k)
        Text4[std::size_t(k)]->setText(entries[5 + k]);
    // Entry k stands on line k + 2.
    const auto truthAt = [&](long entry, const QString &setting) {
        return settingAt(entry + 2, setting, [&] { return SolverRunFiles::truthValue(entries[entry]); });
    };
    // An unreadable truth value throws before either option is changed, so both radio pairs keep
    // their previous state.
    const bool adiabatic = truthAt(13, Option3->text());
    Option3->setChecked(adiabatic);
    Option1->setChecked(!adiabatic);
    const bool constantPressure = truthAt(14, Option2->text());
    Option2->setChecked(constantPressure);
    Option4->setChecked(!constantPressure);

    // Species absent from the file end at "0".
    for (SpeciesFraction &species : SpeciesFractions)
        species.fraction = QStringLiteral("0");
    // A species line that gives no name and fraction recalls nothing; it is named, so that the 0
    // its species keeps is not taken for the saved fraction.
    QStringList notRecalled;
    // Entries from 15 onward are species lines. The name runs up to the first blank and must equal
    // a species' trimmed name exactly. The first match takes the value, and names matching no
    // species are passed over silently.
    for (long k = 15; k <= last; ++k) {
        const qsizetype blank = entries[k].indexOf(QLatin1Char(' '));
        if (blank < 0) {
            notRecalled << QStringLiteral("Line %1 (Fraction): '%2' is not a species name, a blank and a "
                                          "fraction; it was not recalled")
                               .arg(k + 2)
                               .arg(QuotedText::clipped(entries[k]));
            continue;
        }
        const QString name = entries[k].left(blank);
        const QString value = entries[k].mid(blank + 1).trimmed();
        for (SpeciesFraction &species : SpeciesFractions) {
            if (species.name.trimmed() != name)
                continue;
            bool numeric = false;
            const double number = Masks::toDouble(value, &numeric);
            // Numbers are reformatted to the 0.###E+00 form, and other text is kept as it was
            // written.
            species.fraction = numeric ? SOL_Module::exactText(number, QStringLiteral("0.###E+00")) : value;
            break;
        }
    }

    // The rows are reset so the grid re-reads every recalled fraction, and the sort key is set
    // again after being cleared.
    GridEX1->hide();
    GridEX1->clearSortKeys();
    GridEX1->setRowCount(0);
    GridEX1->setRowCount(int(SpeciesCount));
    RecOrder_Load();
    GridEX1->show();
    GridRowToShow = 1;
    GridColToShow = 1;
    Timer1->start();
    // The warning comes after the grid is refilled, so the recalled values are in view behind it.
    if (!notRecalled.isEmpty()) {
        Globals::ErrMsgText = QStringLiteral("Sol#304-1 ") + notRecalled.join(QStringLiteral(". ")) + QLatin1Char('.');
        Module1::ShowWarning(Globals::ErrMsgText);
    }
}

// --- The THERMO-data warning ----------------------------------------------------------------------------

void SOL_RUN::TestTERMO(const QStringList &lines, QString &name) {
    // The name stays empty when the species has data, and also when an error is swallowed.
    name.clear();
    ErrorTrap::skip([&] {
        // A species has no data only when every one of its fourteen coefficients is zero; a set
        // whose coefficients cancel out has data.
        for (int row = 1; row <= 3; ++row) {
            // Three coefficient lines of 15-character fields, holding 5, 5 and 4 fields, make the
            // fourteen coefficients. Missing lines or fields read as empty and count like zeros.
            const int fields = row == 3 ? 4 : 5;
            for (int f = 0; f < fields; ++f) {
                bool numeric = false;
                const double coefficient = Masks::toDouble(lines.value(row).mid(15 * f, 15), &numeric);
                if (numeric && coefficient != 0)
                    return;
            }
        }
        // The name is the second word of the first line. For example, "12 XY 0" trims to itself,
        // the first blank is at 2, the rest is "XY 0" and the name is "XY".
        QString rest = lines.value(0).trimmed();
        const qsizetype blank = rest.indexOf(QLatin1Char(' '));
        rest = blank < 0 ? QString() : rest.mid(blank).trimmed();
        name = rest.section(QLatin1Char(' '), 0, 0).trimmed();
    });
}

void SOL_RUN::PolinomCheck() {
    ErrorTrap::run("Sol#303-1 ", [this] {
        Label9->clear();
        // The warning appears only with species loaded and the temperature adiabatic. Otherwise
        // the label is left blank.
        if (GridEX1->rowCount() == 0 || !Option3->isChecked())
            return;
        QStringList names;
        for (long i = 0; i < SpeciesCount; ++i) {
            // Each species takes four lines starting at FirstSpeciesLine. For example, species 2
            // starts at FirstSpeciesLine + 8.
            const long first = FirstSpeciesLine + 4 * i;
            QString name;
            TestTERMO(SolFileLines.mid(first, 4), name);
            if (!name.isEmpty())
                names << name;
        }
        if (names.isEmpty())
            return;
        const QString ending = names.size() > 5 ? QStringLiteral("'...") : QStringLiteral("'.");
        QString list = QStringLiteral("'");
        // At most five names are listed, stopping before the list would pass 64 characters. For
        // example, A and B give "'A, " then "'A, B, ", which is chopped to "'A, B" and ends as
        // "'A, B'.".
        for (qsizetype k = 0; k < names.size() && k < 5; ++k) {
            const QString longer = list + names[k] + QStringLiteral(", ");
            if (longer.size() > 64)
                break;
            list = longer;
        }
        if (list.endsWith(QLatin1String(", ")))
            list.chop(2);
        list += ending;
        QString text = QStringLiteral("Temperature can be calculated erroneously because thermodynamic ") +
                       QStringLiteral("data aren't specified for the species: ") + list;
        // The message is capped at 128 characters, with "..." added after the cut.
        if (text.size() > 128)
            text = text.left(128) + QStringLiteral("...");
        Label9->setText(text);
    });
}
