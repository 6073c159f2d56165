// The controls of the result window: the five pages, their grids and how they are laid out.

#include "solver/window/MenuForm.h"

#include "common/state/ErrorTrap.h"
#include "common/widgets/FormFit.h"
#include "common/state/Globals.h"
#include "common/frame/Twips.h"
#include "solver/window/UnboundGrid.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

namespace {

// Sets the object name from a Latin-1 string and hands the same widget back, so a control can be
// created, named and stored in one expression; the names given here repeat the member names.
template <class W> W *named(W *widget, const char *name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Geometry in twips.
void place(QWidget *widget, int left, int top, int width, int height) {
    // Each of the four design values goes through twips() on its own, so position and size are
    // rounded separately into pixels.
    widget->setGeometry(twips(left), twips(top), twips(width), twips(height));
}

// The label belongs to the parent's object tree and is sized in twips, 255 twips high unless a
// height is given.
QLabel *label(QWidget *parent, const char *name, const QString &caption, int left, int top, int width,
              int height = 255) {
    QLabel *l = named(new QLabel(caption, parent), name);
    place(l, left, top, width, height);
    return l;
}

// Every text box is 300 twips high; the General page passes readOnly for the boxes that only show
// values, while the scaling and step boxes stay editable.
QLineEdit *textBox(QWidget *parent, const char *name, int left, int top, int width, bool readOnly = false) {
    QLineEdit *box = named(new QLineEdit(parent), name);
    box->setReadOnly(readOnly);
    place(box, left, top, width, 300);
    return box;
}

// Option buttons share the 255-twip label height so that a caption and its button line up on one
// row.
QRadioButton *option(QWidget *parent, const char *name, const QString &caption, int left, int top, int width) {
    QRadioButton *button = named(new QRadioButton(caption, parent), name);
    place(button, left, top, width, 255);
    return button;
}

// Controls later created with this group box as parent are placed relative to its top-left corner,
// not the page's.
QGroupBox *groupFrame(QWidget *parent, const char *name, const QString &caption, int left, int top, int width,
                      int height) {
    QGroupBox *frame = named(new QGroupBox(caption, parent), name);
    place(frame, left, top, width, height);
    return frame;
}

// Two option buttons that exclude each other, whatever else shares their parent.
void pair(QObject *owner, QRadioButton *a, QRadioButton *b) {
    // The group is parented to the owner, so it is deleted with the form. A QButtonGroup is
    // exclusive by default, so each button here is turned off only by its partner in the group.
    auto *group = new QButtonGroup(owner);
    group->addButton(a);
    group->addButton(b);
}

} // namespace

// Creates every control of the five pages. The tab index and the index into Frame1 are the same
// number, so tab k belongs to frame k. Every frame starts hidden until a page is shown.
void MenuForm::buildControls() {
    TabStrip1 = named(new QTabBar(this), "TabStrip1");
    // StrongFocus lets the tab bar take keyboard focus both by Tab and by click.
    TabStrip1->setFocusPolicy(Qt::StrongFocus);
    // Without this the tabs would stretch to fill the bar's width; here each keeps its natural
    // width.
    TabStrip1->setExpanding(false);
    for (const char *tab : {"General", "Average Parameters", "Species", "Print to File", "Tips"})
        TabStrip1->addTab(QString::fromLatin1(tab));
    // The names follow the member array, so frame k is named "Frame1_k".
    static const char *const frameNames[] = {"Frame1_0", "Frame1_1", "Frame1_2", "Frame1_3", "Frame1_4"};
    for (int k = 0; k < 5; ++k) {
        // The frames are children of the form, not of the tab bar, and have no geometry yet;
        // ResizeSet gives all of them the area below the tabs.
        Frame1[std::size_t(k)] = named(new QFrame(this), frameNames[k]);
        Frame1[std::size_t(k)]->setFrameShape(QFrame::NoFrame);
        Frame1[std::size_t(k)]->hide();
    }

    // General
    QWidget *page = Frame1[0];
    // Created with no caption.
    Label16 = label(page, "Label16", QString(), 200, 100, 6000);
    Label7 = label(page, "Label7", QStringLiteral("File"), 200, 530, 600);
    Text10 = textBox(page, "Text10", 900, 500, 4300, true);
    // There is no helper for buttons, so this one is named and placed by hand, 340 twips high.
    Command6 = named(new QPushButton(QStringLiteral("Show File"), page), "Command6");
    place(Command6, 5300, 480, 1100, 340);
    Label13 = label(page, "Label13", QString(), 200, 950, 1300);
    Text2 = textBox(page, "Text2", 1600, 920, 1500, true);
    // The dash sits between the two read-only boxes Text2 and Text3 on the same row.
    Label14 = label(page, "Label14", QStringLiteral("-"), 3180, 950, 150);
    Text3 = textBox(page, "Text3", 3400, 920, 1500, true);
    Label2 = label(page, "Label2", QString(), 200, 1370, 1400);
    Text6 = textBox(page, "Text6", 1600, 1340, 1000, true);
    Label6 = label(page, "Label6", QStringLiteral("Use one out of every"), 200, 1790, 1900);
    // Text5 is left editable, unlike the boxes above it.
    Text5 = textBox(page, "Text5", 2100, 1760, 700);
    Label5 = label(page, "Label5", QStringLiteral("points"), 2900, 1790, 800);
    Frame4 = groupFrame(page, "Frame4", QStringLiteral("Time Axis (X-Axis)"), 200, 2200, 6200, 750);
    // Coordinates from here to the pair() call are relative to the Frame4 group box.
    Option3 = option(Frame4, "Option3", QStringLiteral("X"), 200, 350, 700);
    Option4 = option(Frame4, "Option4", QStringLiteral("Log10(X)"), 1000, 350, 1300);
    Label1 = label(Frame4, "Label1", QStringLiteral("Scaling"), 2800, 370, 800);
    Text1 = textBox(Frame4, "Text1", 3700, 330, 1200);
    pair(this, Option3, Option4);
    Frame9 = groupFrame(page, "Frame9", QStringLiteral("Concentration Units"), 200, 3150, 3000, 750);
    Option13 = option(Frame9, "Option13", QStringLiteral("mol/cm^3"), 150, 350, 1300);
    Option14 = option(Frame9, "Option14", QStringLiteral("1/cm^3"), 1550, 350, 1300);
    pair(this, Option13, Option14);
    // Frame8 has two slots on different pages: slot 1 here on General, slot 0 on the Species page.
    Frame8[1] = named(groupFrame(page, "Frame8_1", QStringLiteral("Enthalpy and Heat Capacity Units"), 3300, 3150,
                                 3000, 750),
                      "Frame8_1");
    Option1 = option(Frame8[1], "Option1", QStringLiteral("cal - mol - K"), 150, 400, 1400);
    Option6 = option(Frame8[1], "Option6", QStringLiteral("J - mol - K"), 1600, 400, 1300);
    pair(this, Option1, Option6);

    // Average Parameters
    page = Frame1[1];
    Label20 = label(page, "Label20", QString(), 200, 100, 2500);
    Label21 = label(page, "Label21", QString(), 2800, 100, 2500);
    // GridEX3 gets its final geometry here; GridEX1 and GridEX2 are given theirs only by
    // ResizeSet.
    GridEX3 = named(new UnboundGrid(UnboundGrid::ListGrid, page), "GridEX3");
    place(GridEX3, 100, 450, 4500, 2600);
    Frame10 = groupFrame(page, "Frame10", QStringLiteral("Y-Axis"), 4750, 450, 1800, 1900);
    Option11 = option(Frame10, "Option11", QStringLiteral("Y"), 150, 350, 1500);
    Option12 = option(Frame10, "Option12", QStringLiteral("Log10(Y)"), 150, 700, 1500);
    Label19 = label(Frame10, "Label19", QStringLiteral("Scaling"), 150, 1100, 1500);
    Text12 = textBox(Frame10, "Text12", 150, 1400, 1400);
    pair(this, Option11, Option12);

    // Species
    page = Frame1[2];
    // Not placed here: ResizeSet sets its position and height from the form's height.
    GridEX1 = named(new UnboundGrid(UnboundGrid::ListGrid, page), "GridEX1");
    Option7 = option(page, "Option7", QStringLiteral("Mole fraction"), 3700, 200, 3000);
    Option8 = option(page, "Option8", QStringLiteral("Concentration, "), 3700, 550, 3000);
    pair(this, Option7, Option8);
    Frame8[0] = named(groupFrame(page, "Frame8_0", QStringLiteral("Y-Axis"), 3700, 1000, 2000, 1900), "Frame8_0");
    Option10 = option(Frame8[0], "Option10", QStringLiteral("Y"), 150, 350, 1600);
    Option9 = option(Frame8[0], "Option9", QStringLiteral("Log10(Y)"), 150, 700, 1600);
    Label3 = label(Frame8[0], "Label3", QStringLiteral("Scaling"), 150, 1100, 1600);
    Text4 = textBox(Frame8[0], "Text4", 150, 1400, 1400);
    pair(this, Option9, Option10);

    // Print to File
    page = Frame1[3];
    // ResizeSet puts this grid 600 twips from the top, below the file path row.
    GridEX2 = named(new UnboundGrid(UnboundGrid::ListGrid, page), "GridEX2");
    Frame2 = groupFrame(page, "Frame2", QStringLiteral("Average parameters"), 3750, 600, 3000, 2050);
    static const char *const checkNames[] = {"Check2_0", "Check2_1", "Check2_2", "Check2_3",
                                             "Check2_4", "Check2_5", "Check2_6"};
    // Seven boxes stacked 250 twips apart from 280: the last (k = 6) starts at 1780 and ends at
    // 2030, inside Frame2's 2050-twip height. They get no caption here; AverCheck sets them.
    for (int k = 0; k < 7; ++k) {
        Check2[std::size_t(k)] = named(new QCheckBox(Frame2), checkNames[k]);
        place(Check2[std::size_t(k)], 150, 280 + 250 * k, 2750, 250);
    }
    Frame3 = groupFrame(page, "Frame3", QStringLiteral("Species"), 3750, 2700, 3000, 1250);
    Option5 = option(Frame3, "Option5", QStringLiteral("Mole fraction"), 150, 250, 2750);
    Option2 = option(Frame3, "Option2", QStringLiteral("Concentration, "), 150, 520, 2750);
    pair(this, Option5, Option2);
    // A plain borderless frame inside Frame3 gives the column-width pair its own parent, apart
    // from Option5 and Option2.
    Frame5 = named(new QFrame(Frame3), "Frame5");
    place(Frame5, 100, 830, 2850, 300);
    Option15 = option(Frame5, "Option15", QStringLiteral("12"), 50, 20, 600);
    Option16 = option(Frame5, "Option16", QStringLiteral("17"), 650, 20, 600);
    Label4 = label(Frame5, "Label4", QStringLiteral("Column width (characters)"), 1250, 30, 1600);
    pair(this, Option15, Option16);
    Label9 = label(page, "Label9", QStringLiteral("File path"), 0, 0, 700);
    Text7 = textBox(page, "Text7", 900, 200, 4700);
    Command1 = named(new QPushButton(QStringLiteral("..."), page), "Command1");
    Check1 = named(new QCheckBox(QStringLiteral("View Data"), page), "Check1");
    place(Check1, 3750, 4000, 1500, 255);
    Command7 = named(new QPushButton(QStringLiteral("Print to File"), page), "Command7");
    place(Command7, 3750, 4300, 1500, 380);
    Command2 = named(new QPushButton(QStringLiteral("Clear"), page), "Command2");
    place(Command2, 5400, 4300, 1200, 380);

    // Tips
    Label8 = named(new QLabel(Frame1[4]), "Label8");
    place(Label8, 680, 500, 5400, 2500);
    Label8->setWordWrap(true);
    Label8->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The grids: their columns and where their rows come from.
    GridEX3->setColumns({{.key = QStringLiteral("VAL"), .caption = QStringLiteral("Value")},
                         {.key = QStringLiteral("SYMB"), .caption = QStringLiteral("Symbol")},
                         {.key = QStringLiteral("UNI"), .caption = QStringLiteral("Units")}});
    // The MFinit column carries the display format "0.00E+00".
    GridEX1->setColumns({{.key = QStringLiteral("Num"), .caption = QStringLiteral("No")},
                         {.key = QStringLiteral("Species"), .caption = QStringLiteral("Species")},
                         {.key = QStringLiteral("MFinit"), .caption = QStringLiteral("Initial fraction"),
                          .format = QStringLiteral("0.00E+00")}});
    // The check-box column CHE is at index 1, the index updateRow reads from.
    GridEX2->setColumns({{.key = QStringLiteral("Num"), .caption = QStringLiteral("No")},
                         {.key = QStringLiteral("CHE"), .caption = QString(), .checkBox = true},
                         {.key = QStringLiteral("Species"), .caption = QStringLiteral("Species")},
                         {.key = QStringLiteral("MFinit"), .caption = QStringLiteral("Initial fraction"),
                          .format = QStringLiteral("0.00E+00")}});
    // Only GridEX3's widths are fixed here; ResizeSet sets the widths of GridEX1 and GridEX2 on
    // every resize.
    GridEX3->setColumnWidthTwips(QStringLiteral("VAL"), 1900);
    GridEX3->setColumnWidthTwips(QStringLiteral("SYMB"), 800);
    GridEX3->setColumnWidthTwips(QStringLiteral("UNI"), 1200);
    // Each grid pulls its rows through gridRow with its own number: 3 for the average parameters,
    // 1 for species, 2 for the print selection.
    GridEX3->readRow = [this](int row) { return gridRow(3, row); };
    GridEX1->readRow = [this](int row) { return gridRow(1, row); };
    GridEX2->readRow = [this](int row) { return gridRow(2, row); };
    // Only the print grid writes back, and only its check box: values.value(1) is the CHE cell and
    // reads as false when the list is shorter. A row outside SpeciesChecked is ignored.
    GridEX2->updateRow = [this](int row, const QVariantList &values) {
        if (row >= 0 && std::size_t(row) < SpeciesChecked.size())
            SpeciesChecked[std::size_t(row)] = values.value(1).toBool();
    };
}

// Uses the pointers made by buildControls, so it must run after it.
void MenuForm::connectControls() {
    // The new index is dropped; TabStrip1_Click takes no argument.
    connect(TabStrip1, &QTabBar::currentChanged, this, [this](int) { TabStrip1_Click(); });
    // Events of the tab bar also go through this form's eventFilter.
    TabStrip1->installEventFilter(this);

    // toggled fires for the button going on and for the one going off; acting only on the "on"
    // half runs SetUnits once per change.
    connect(Option13, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            Globals::ConcUnits = 0;
            SetUnits();
        }
    });
    connect(Option14, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            Globals::ConcUnits = 1;
            SetUnits();
        }
    });
    // The energy units follow the user's click only, not an option set by the program.
    connect(Option1, &QRadioButton::clicked, this, [this] {
        Globals::EnergyUnitsJ = false;
        HabdCpUnits(false);
    });
    connect(Option6, &QRadioButton::clicked, this, [this] {
        Globals::EnergyUnitsJ = true;
        HabdCpUnits(true);
    });
    // Binds a button to a global: when the button turns on, the value is stored. The global is
    // captured by reference and the value by copy, its type taken from the argument, long for
    // SpeciesQuantity and bool for the axis flags.
    const auto setting = [this](QRadioButton *button, auto &target, auto value) {
        connect(button, &QRadioButton::toggled, this, [&target, value](bool on) {
            if (on)
                target = value;
        });
    };
    // Two pairs on different pages (Print to File and Species) write the same global, 0 for mole
    // fraction and 1 for concentration; whichever was switched on last decides.
    setting(Option5, Globals::SpeciesQuantity, 0L);
    setting(Option7, Globals::SpeciesQuantity, 0L);
    setting(Option2, Globals::SpeciesQuantity, 1L);
    setting(Option8, Globals::SpeciesQuantity, 1L);
    setting(Option3, Globals::TimeAxisLog, false);
    setting(Option4, Globals::TimeAxisLog, true);
    setting(Option10, Globals::SpeciesAxisLog, false);
    setting(Option9, Globals::SpeciesAxisLog, true);
    setting(Option11, Globals::AverAxisLog, false);
    setting(Option12, Globals::AverAxisLog, true);
    // SpeciesData reads PrintViewData to decide whether the written report is opened.
    connect(Check1, &QCheckBox::toggled, this, [](bool on) { Globals::PrintViewData = on; });

    // GridEX2 is left out of the key and focus handling.
    for (UnboundGrid *grid : {GridEX1, GridEX3}) {
        connect(grid, &UnboundGrid::keyDown, this, &MenuForm::GridKey_Down);
        connect(grid, &UnboundGrid::keyUp, this, [this](int, int) { GridKey_Up(); });
        // Losing focus is handled like a key release.
        connect(grid, &UnboundGrid::lostFocus, this, &MenuForm::GridKey_Up);
    }
    connect(GridEX1, &UnboundGrid::doubleClicked, this, [this](int) { GridEX1_DblClick(); });
    connect(GridEX3, &UnboundGrid::doubleClicked, this, [this](int) { GridEX3_DblClick(); });
    connect(GridEX1, &UnboundGrid::headerClicked, this, [this](int column) { GridEX1->sortByColumn(column, 1); });
    connect(GridEX2, &UnboundGrid::headerClicked, this, [this](int column) { GridEX2->sortByColumn(column, 1); });
    // A grid whose columns grew makes the controls to its right move on; the form is refitted only
    // when it is on screen.
    for (UnboundGrid *grid : {GridEX1, GridEX2, GridEX3})
        connect(grid, &UnboundGrid::columnsWidened, this, [this] {
            placeWholeGrids();
            if (isVisible())
                FormFit::fit(this);
        });

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
}

// The values of row r of grid 1 (species), 2 (print selection) or 3 (average parameters).
QVariantList MenuForm::gridRow(int grid, int row) const {
    // Grid 3 has the seven average parameters, rows 1 to 7, read straight from the 1-based
    // AverParamText columns 1 to 3 (value, symbol, units); any other row gives an empty list.
    if (grid == 3) {
        if (row < 1 || row > 7)
            return {};
        return {AverParamText[1][std::size_t(row)], AverParamText[2][std::size_t(row)],
                AverParamText[3][std::size_t(row)]};
    }
    // Species rows count from 1, so index 0 of SpeciesNames is never shown; rows past the list
    // give an empty list.
    if (row < 1 || row >= SpeciesNames.size())
        return {};
    // A row without a stored fraction counts as 0.
    const double fraction = std::size_t(row) < InitialFractions.size() ? InitialFractions[std::size_t(row)] : 0.0;
    // A zero fraction is shown as an empty cell instead of being formatted as 0.00E+00.
    const QVariant shown = fraction == 0 ? QVariant(QString()) : QVariant(fraction);
    // Grid 1 gets three values; every other grid number gets the four-value layout of grid 2, with
    // the check state second to match the CHE column.
    if (grid == 1)
        return {QVariant(qlonglong(row)), SpeciesNames[row], shown};
    const bool checked = std::size_t(row) < SpeciesChecked.size() && SpeciesChecked[std::size_t(row)];
    return {QVariant(qlonglong(row)), QVariant(checked), SpeciesNames[row], shown};
}

// Every page frame hidden, then page k shown.
void MenuForm::showPage(int page) {
    // All frames are hidden first, so at most one page is ever shown; a page number outside 0 to 4
    // leaves none shown.
    for (QFrame *frame : Frame1)
        frame->hide();
    if (page >= 0 && page < 5)
        Frame1[std::size_t(page)]->show();
    // A page shown for the first time may need more room than the one before it.
    if (isVisible())
        FormFit::fit(this);
}

// The result window's grids show their columns whole: each is as wide as its columns, and the
// controls to its right move on to make room.
void MenuForm::placeWholeGrids() {
    // The grid becomes as wide as its columns need but never narrower than its design width. The
    // shift is the largest overlap of the grid's right edge plus 100 twips over any control in the
    // list, and all of them move by that same amount, keeping their layout. In twips: GridEX1 at
    // 100 needing 3800 has its edge at 3900; 3900 + 100 − 3700 = 300, so Option7, Option8 and
    // Frame8[0] move right by 300. Controls are never moved left.
    const auto widen = [](UnboundGrid *grid, int designTwips, std::initializer_list<QWidget *> right) {
        grid->resize(std::max(twips(designTwips), grid->wholeColumnsWidth()), grid->height());
        int shift = 0;
        for (QWidget *control : right)
            shift = std::max(shift, grid->x() + grid->width() + twips(100) - control->x());
        if (shift > 0)
            for (QWidget *control : right)
                control->move(control->x() + shift, control->y());
    };
    // The design widths are the ones ResizeSet and buildControls give these grids.
    widen(GridEX1, 3400, {Option7, Option8, Frame8[0]});
    widen(GridEX2, 3550, {Frame2, Frame3, Check1, Command7, Command2});
    widen(GridEX3, 4500, {Frame10});
}

// Each step is wrapped on its own, so one that fails does not keep the later ones from running.
void MenuForm::ResizeSet() {
    // Statement by statement: a minimised window changes nothing.
    ErrorTrap::skip([&] {
        // The tab bar is inset 150 twips from the left and is 400 twips narrower than the form;
        // its height comes from its size hint.
        TabStrip1->setGeometry(twips(150), twips(50), width() - twips(400), TabStrip1->sizeHint().height());
    });
    ErrorTrap::skip([&] {
        // The page area runs from the bottom of the tab bar down to 550 twips above the form's
        // bottom edge; a form too short for that gives height 0 instead of a negative one.
        const int top = TabStrip1->y() + TabStrip1->height();
        const int bottom = twips(50) + height() - twips(600);
        const QRect client(TabStrip1->x(), top, width() - twips(400), std::max(bottom - top, 0));
        // All five frames share one rectangle, since only one of them is visible at a time.
        for (QFrame *frame : Frame1)
            frame->setGeometry(client);
    });
    ErrorTrap::skip([&] {
        // The column widths 370 + 1350 + 1100 = 2820 twips fit inside the grid's 3400-twip design
        // width.
        GridEX1->setGeometry(twips(100), twips(100), twips(3400), std::max(height() - twips(1750), 0));
        GridEX1->setColumnWidthTwips(QStringLiteral("Num"), 370);
        GridEX1->setColumnWidthTwips(QStringLiteral("Species"), 1350);
        GridEX1->setColumnWidthTwips(QStringLiteral("MFinit"), 1100);
    });
    ErrorTrap::skip([&] {
        GridEX2->setGeometry(twips(100), twips(600), twips(3550), std::max(height() - twips(1750), 0));
        // The four widths add up to 370 + 370 + 1250 + 1000 = 2990 twips, inside the 3550-twip
        // design width.
        GridEX2->setColumnWidthTwips(QStringLiteral("Num"), 370);
        GridEX2->setColumnWidthTwips(QStringLiteral("CHE"), 370);
        GridEX2->setColumnWidthTwips(QStringLiteral("Species"), 1250);
        GridEX2->setColumnWidthTwips(QStringLiteral("MFinit"), 1000);
    });
    ErrorTrap::skip([&] {
        GridEX1->setColumnCaption(QStringLiteral("MFinit"), QStringLiteral("Initial fraction"));
        GridEX2->setColumnCaption(QStringLiteral("MFinit"), QStringLiteral("Initial fraction"));
    });
    // Runs last, after GridEX1 and GridEX2 were set back to their design widths above, so the
    // widening starts from those.
    ErrorTrap::skip([&] { placeWholeGrids(); });
}
