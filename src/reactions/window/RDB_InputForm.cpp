/*
 * Builds and runs the reaction input dialog for a row of the active reaction window. It has five
 * tab pages, for the equation and rate, third bodies, pressure effects, reference and tips, and a
 * THERMO species list that can be shown at its right. fill loads a RowView into the boxes through
 * setTexts and records the texts as filled, clearing the per-box edited flags. Each change to the
 * nine species slots runs analyseSlots, which turns the third-body, fall-off and reverse controls
 * on or off and sets the unit captions. Command1_Click checks the numbers page by page, tidies the
 * slots and third-body pairs, validates a record with the window's CheckRow and hands the result
 * to FromRDB_InputForm. Dragging a name from the list into a box is done by hand: an event filter
 * feeds mouse moves and releases to pointerMoved and pointerReleased, which share DragOn and
 * DraggedName with listPressed and drop.
 */
#include "reactions/window/RDB_InputForm.h"

#include "common/storage/ThermoChanges.h"
#include "common/storage/Connection.h"
#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "common/widgets/FormFit.h"
#include "common/widgets/GridEX.h"
#include "common/widgets/InputBoxes.h"
#include "common/frame/MainWindowServices.h"
#include "common/text/Masks.h"
#include "common/frame/MenuItems.h"
#include "common/widgets/Prompt.h"
#include "common/storage/Recordset.h"
#include "common/frame/Twips.h"
#include "reactions/ReactionValidation.h"
#include "reactions/window/RDB.h"
#include "reactions/window/RDB_Module2.h"
#include "reactions/window/RDB_SelSp.h"
#include "reactions/window/RDB_Species.h"
#include "reactions/window/SpeciesGrid.h"
#include "textio/ReactionTextReader.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTimer>

namespace {

using namespace ReactionInput;

const QString Caption = QStringLiteral("Reactions Input Window");
// refuse shows these when a number check fails; AMessage serves both the forward and the reverse A
// box.
const QString AMessage = QStringLiteral("A-value, please enter a positive decimal number.");
const QString NMessage = QStringLiteral("n-value, please enter a number.");
const QString EMessage = QStringLiteral("E-value, please enter a number.");
const QString PressureMessage =
    QStringLiteral("Parameters of pressure dependent reaction, please enter numbers.");
const QString EfficiencyMessage = QStringLiteral("Third-body efficiency, please enter a number.");

// Window sizes in twips: without and with the species list.
constexpr int NarrowWidth = 4635;
constexpr int WideWidth = 7120;
constexpr int WindowHeight = 5200;
constexpr int BoxHeight = 20;

// Gives indexed object names, for example "Text1", 3 gives "Text1(3)".
QString arrayName(const char *name, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

using InputBoxes::setBoxText;

// Only the Base role changes, and that is the background of an edit box; it is how disabled
// pressure and reverse boxes take the window colour.
void paint(QWidget *box, const QColor &colour) {
    QPalette colours = box->palette();
    colours.setColor(QPalette::Base, colour);
    box->setPalette(colours);
}

// A null name leaves the label unnamed, as it is for the "+" and "=" signs; every label is 18
// pixels high.
QLabel *label(QWidget *parent, const char *name, const QString &text, int x, int y, int w) {
    QLabel *l = new QLabel(text, parent);
    if (name)
        l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(x, y, w, 18);
    return l;
}

QLineEdit *box(QWidget *parent, const QString &name, int x, int y, int w) {
    QLineEdit *b = named(new QLineEdit(parent), name);
    b->setGeometry(x, y, w, BoxHeight);
    return b;
}

} // namespace

RDB_InputForm::RDB_InputForm() : SingleToolDialog("RDB_InputForm", NarrowWidth, WindowHeight) {
    setWindowTitle(Caption);
    buildControls();
    Form_Load();
}

void RDB_InputForm::buildControls() {
    Label20 = label(this, "Label20", QString(), twips(100), 4, 80);
    Check1 = named(new QCheckBox(QStringLiteral("Enabled"), this), "Check1");
    Check1->setGeometry(200, 20, 90, 18);

    TabStrip1 = named(new QTabBar(this), "TabStrip1");
    TabStrip1->setDrawBase(false);
    TabStrip1->setExpanding(false);
    TabStrip1->setUsesScrollButtons(true);
    // Tab index plus one is the page number that TabSel and the page constants use.
    const std::pair<const char *, const char *> tabs[] = {{"General", "GENERAL"},
                                                          {"Third Bodies", "TIRDBODY"},
                                                          {"Pressure Effects", "PRESSEFF"},
                                                          {"Ref.", "RDB_REFTAB"},
                                                          {"Tips", "Tips"}};
    for (const auto &[caption, key] : tabs)
        TabStrip1->setTabData(TabStrip1->addTab(QString::fromLatin1(caption)), QString::fromLatin1(key));
    // Each page is watched for mouse moves so that pointerMoved can end a drag whose button was
    // let go over a page.
    for (int page = 0; page < 5; ++page) {
        auto *frame = new QFrame(this);
        frame->setObjectName(arrayName("Frame1", page));
        frame->setFrameShape(QFrame::StyledPanel);
        frame->setMouseTracking(true);
        frame->installEventFilter(this);
        Frame1[std::size_t(page)] = frame;
    }

    // General: R1 + R2 + R3 =, P1 + P2 + P3, + P4 + P5 + P6; the rate parameters below.
    QWidget *general = Frame1[0];
    // Slots 0 to 2 make row 0, and slots 3 to 8 make rows 1 and 2 in column (i - 3) % 3; slot 7
    // goes to row 2, column 1, at x = 100, y = 58.
    for (int i = 0; i < 9; ++i) {
        const int row = i < 3 ? 0 : (i < 6 ? 1 : 2);
        const int column = i < 3 ? i : (i - 3) % 3;
        Text1[std::size_t(i)] = box(general, arrayName("Text1", i), 6 + 94 * column, 6 + 26 * row, 80);
        // setTexts and drop raise this limit for a longer name, which the OK then refuses.
        Text1[std::size_t(i)]->setMaxLength(MaxNameLength);
        if (column < 2)
            label(general, nullptr, QStringLiteral("+"), 89 + 94 * column, 7 + 26 * row, 10);
    }
    label(general, nullptr, QStringLiteral("="), 278, 7, 12);
    label(general, nullptr, QStringLiteral("+"), 278, 33, 12);
    Label29 = label(general, "Label29", QStringLiteral("Kfor = A*T^n*exp(-E/RT)"), 6, 84, 190);
    Label24 = label(general, "Label24", QStringLiteral("Incomplete"), 200, 84, 86);
    // Stays hidden until fill is given a row marked incomplete.
    Label24->hide();
    label(general, nullptr, QStringLiteral("A"), 6, 102, 90);
    label(general, nullptr, QStringLiteral("n"), 110, 102, 60);
    label(general, nullptr, QStringLiteral("E"), 176, 102, 70);
    Text3 = box(general, QStringLiteral("Text3"), 6, 118, 100);
    Text4 = box(general, QStringLiteral("Text4"), 110, 118, 62);
    Text5 = box(general, QStringLiteral("Text5"), 176, 118, 70);
    Label21 = label(general, "Label21", QString(), 6, 140, 104);
    Label22 = label(general, "Label22", QString(), 176, 140, 100);
    Check3 = named(new QCheckBox(QStringLiteral("Reverse"), general), "Check3");
    Check3->setGeometry(6, 160, 120, 18);
    Text12 = box(general, QStringLiteral("Text12"), 6, 180, 100);
    Text8 = box(general, QStringLiteral("Text8"), 110, 180, 62);
    Text2 = box(general, QStringLiteral("Text2"), 176, 180, 70);
    Label32 = label(general, "Label32", QString(), 6, 202, 104);
    Label31 = label(general, "Label31", QString(), 176, 202, 100);

    // Third bodies: ten pairs in two columns.
    QWidget *thirdBodies = Frame1[1];
    Label9 =
        label(thirdBodies, "Label9", QStringLiteral("For three body reactions (with M or M$)"), 6, 4, 280);
    Label10 = label(thirdBodies, "Label10", QStringLiteral("Third Body / Efficiency"), 6, 24, 280);
    for (int i = 0; i < 10; ++i) {
        // Slots 0 to 4 fill the left column and 5 to 9 the right; each efficiency box sits 86
        // pixels right of its name box.
        const int x = i < 5 ? 6 : 146;
        const int y = 44 + 34 * (i % 5);
        Text9[std::size_t(i)] = box(thirdBodies, arrayName("Text9", i), x, y, 82);
        Text9[std::size_t(i)]->setMaxLength(MaxNameLength);
        Text10[std::size_t(i)] = box(thirdBodies, arrayName("Text10", i), x + 86, y, 46);
    }

    // Pressure effects: the low-pressure limit, the fall-off form and its parameters.
    QWidget *pressure = Frame1[2];
    Label8 =
        label(pressure, "Label8", QStringLiteral("For pressure dependent reactions (with M$)"), 6, 4, 280);
    Label27 = label(pressure, "Label27", QStringLiteral("Klow, low pressure limit"), 6, 22, 280);
    // Entry k becomes Text7[k]: 0 to 2 are Ao, no and Eo, and 3 to 7 are a to e, which are the
    // ones ReacTypeZexz turns on and off; each box starts right after its caption.
    const struct {
        const char *name;
        const char *caption;
        int x, y, captionWidth, width;
    } parameters[] = {{"Label11", "Ao=", 6, 40, 26, 88},   {"Label12", "no=", 126, 40, 26, 50},
                      {"Label13", "Eo=", 206, 40, 24, 56}, {"Label14", "a=", 6, 112, 26, 88},
                      {"Label16", "b=", 150, 112, 26, 88}, {"Label17", "c=", 6, 138, 26, 88},
                      {"Label18", "d=", 150, 138, 26, 88}, {"Label25", "e=", 6, 164, 26, 88}};
    for (int k = 0; k < 8; ++k) {
        const auto &p = parameters[k];
        PressureCaptions[std::size_t(k)] =
            label(pressure, p.name, QString::fromLatin1(p.caption), p.x, p.y + 1, p.captionWidth);
        Text7[std::size_t(k)] = box(pressure, arrayName("Text7", k), p.x + p.captionWidth, p.y, p.width);
    }
    Label19 = label(pressure, "Label19", QString(), 32, 62, 110);
    Label23 = label(pressure, "Label23", QString(), 230, 62, 60);
    Label26 = label(pressure, "Label26", QStringLiteral("F-Function"), 6, 86, 70);
    Combo1 = named(new QComboBox(pressure), "Combo1");
    Combo1->setGeometry(80, 84, 90, 22);

    // Ref.
    QWidget *reference = Frame1[3];
    label(reference, "Label15", QStringLiteral("Reference"), 6, 4, 270);
    Text6 = named(new QPlainTextEdit(reference), "Text6");
    Text6->setGeometry(6, 22, 280, 84);
    label(reference, "Label7", QStringLiteral("Comment"), 6, 112, 270);
    Text11 = named(new QPlainTextEdit(reference), "Text11");
    Text11->setGeometry(6, 130, 280, 84);
    // Key presses in both text areas go to the event filter, which warns when the text is full.
    for (QPlainTextEdit *text : {Text6, Text11}) {
        text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        text->installEventFilter(this);
    }

    // Tips
    Label30 = label(Frame1[4], "Label30", QString(), 0, 0, 10);
    Label30->setWordWrap(true);
    Label30->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Check2 = named(new QCheckBox(QStringLiteral("Irreversible"), this), "Check2");
    Check2->setGeometry(twips(100), 282, 110, 20);
    Command1 = named(new QPushButton(QStringLiteral("OK"), this), "Command1");
    Command1->setGeometry(130, 312, 80, 26);
    Command2 = named(new QPushButton(QStringLiteral("Cancel"), this), "Command2");
    Command2->setGeometry(218, 312, 80, 26);
    Command3 = named(new QPushButton(QStringLiteral("Show Species"), this), "Command3");
    // Only sized here; Form_Load places it once its width is known.
    Command3->resize(100, 26);

    // The species list, right of the pages.
    Label28 = label(this, "Label28", QStringLiteral("Drag species and drop to boxes"),
                    twips(NarrowWidth + 80), 4, twips(2350));
    // A table's mouse events arrive at its viewport, so that is where a press in the list can be
    // seen.
    GridEX1 = new SpeciesGrid(QStringLiteral("Species"), this);
    GridEX1->viewport()->installEventFilter(this);

    // Every mouse move over the window, its pages and the drop boxes is watched for a drag.
    setMouseTracking(true);
    installEventFilter(this);
    for (QLineEdit *target : Text1) {
        target->setMouseTracking(true);
        target->installEventFilter(this);
    }
    for (QLineEdit *target : Text9) {
        target->setMouseTracking(true);
        target->installEventFilter(this);
    }

    // An empty tab bar reports -1; TabSel takes pages from 1.
    connect(TabStrip1, &QTabBar::currentChanged, this, [this](int index) {
        ErrorTrap::run("08#021. ", [&] {
            if (index >= 0)
                TabSel(index + 1);
        });
    });
    for (QLineEdit *slot : Text1)
        connect(slot, &QLineEdit::textChanged, this, &RDB_InputForm::speciesChanged);
    // activated fires only on a choice made by the user; setForm changes the index silently and
    // calls ReacTypeZexz itself.
    connect(Combo1, &QComboBox::activated, this, &RDB_InputForm::ReacTypeZexz);
    connect(Check3, &QCheckBox::toggled, this, [this](bool ticked) {
        Label31->setEnabled(ticked);
        Label32->setEnabled(ticked);
    });
    // A number box the user typed into is stored as typed, even when it reads as the row filled it.
    const auto watchEdits = [this](QLineEdit *box, bool Edited::*flag) {
        connect(box, &QLineEdit::textEdited, this, [this, flag] { edited.*flag = true; });
    };
    watchEdits(Text3, &Edited::A);
    watchEdits(Text4, &Edited::n);
    watchEdits(Text5, &Edited::E);
    watchEdits(Text12, &Edited::reverseA);
    watchEdits(Text8, &Edited::reverseN);
    watchEdits(Text2, &Edited::reverseE);
    for (std::size_t k = 0; k < Text7.size(); ++k)
        connect(Text7[k], &QLineEdit::textEdited, this, [this, k] { edited.pressure[k] = true; });
    for (std::size_t i = 0; i < Text10.size(); ++i)
        connect(Text10[i], &QLineEdit::textEdited, this, [this, i] { edited.efficiencies[i] = true; });
    // fill sets lastReference and lastComment to the loaded texts, and filling is set while it
    // runs.
    connect(Text6, &QPlainTextEdit::textChanged, this,
            [this] { InputBoxes::limitText(Text6, lastReference, filling); });
    connect(Text11, &QPlainTextEdit::textChanged, this,
            [this] { InputBoxes::limitText(Text11, lastComment, filling); });
    connect(Command1, &QPushButton::clicked, this, &RDB_InputForm::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &RDB_InputForm::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &RDB_InputForm::Command3_Click);
    // The pick list holds the THERMO species as they were read: read again when THERMO changes.
    ThermoChanges::listen(this, [this] {
        OPNTRM();
        if (ListShown)
            GridEX1->setRows(ListNum, ListSpecies);
    });
    // listPressed counts from 1, so column 2 is the name column.
    connect(GridEX1, &QTableWidget::cellPressed, this,
            [this](int row, int column) { listPressed(row + 1, column + 1); });
    // Sorting also counts columns from 1; an empty list is left as it is.
    connect(GridEX1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        ErrorTrap::run("08#014. ", [&] {
            if (GridEX1->rowCount() > 0)
                GridEX1->sortByColumn(section + 1);
        });
    });
}

void RDB_InputForm::Form_Load() {
    ErrorTrap::run("08#008. ", [this] {
        // The list starts empty and hidden, and the species picking dialogs are closed.
        GridEX1->setRows({}, {});
        RDB_SelSp::unload();
        RDB_Species::unload();
        ListShown = false;
        Command3->setText(QStringLiteral("Show Species"));
        OPNTRM();

        // The tabs side by side in the font the user has, the window widened for them where needed.
        const int designedWidth = width() - twips(200);
        const int pagesWidth = std::max(designedWidth, TabStrip1->sizeHint().width());
        setFixedWidth(width() + pagesWidth - designedWidth);
        TabStrip1->setGeometry(twips(100), twips(370), pagesWidth, TabStrip1->sizeHint().height());
        const int frameTop = TabStrip1->y() + TabStrip1->height();
        // The pages are fitted to what they hold from their designed width, then take the tabs'.
        const QRect client(TabStrip1->x(), frameTop, designedWidth, twips(370 + 3735) - frameTop);
        for (QFrame *frame : Frame1) {
            frame->setGeometry(client);
            frame->hide();
        }
        Frame1[0]->show();

        // The tips text keeps an inset of twips(200) on every side of the page.
        Label30->setGeometry(twips(200), twips(200), pagesWidth - twips(400), client.height() - twips(400));
        Label30->setText(InputBoxes::UsageText);
        Check1->move(Check1->x(), Label20->y());
        for (QLabel *units : {Label22, Label23, Label31})
            units->setText(EnergyUnits);
        // texts() and setForm use the combo index as the form value, so the order here has to
        // match the values of TroeForm, SriForm and NoForm.
        Combo1->addItems({formText(TroeForm), formText(SriForm), formText(NoForm)});
        // The list and its hint lie right of the pages, hidden until the window widens for them.
        GridEX1->setGeometry(width() + twips(80), TabStrip1->y(), twips(2350), client.bottom() - TabStrip1->y());
        GridEX1->hide();
        Label28->move(GridEX1->x(), Label28->y());
        GridEX1->setColumnWidth(0, twips(500));
        GridEX1->setColumnWidth(1, twips(1500));
        for (QLineEdit *slot : Text1)
            slot->clear();
        // Room for the longer of its two captions, so that the button keeps its place.
        Command3->setText(QStringLiteral("Hide Species"));
        const int hideWidth = FormFit::textRoom(Command3).width();
        Command3->setText(QStringLiteral("Show Species"));
        Command3->resize(std::max(hideWidth, FormFit::textRoom(Command3).width()), Command3->height());
        Command3->move(Command2->x() + Command2->width() - Command3->width(), 282);
        // The unit captions change as the slots are typed: each keeps room for the longest.
        for (QLabel *units : {Label19, Label21, Label32}) {
            // Each units caption is sized for the widest A-units text over reaction orders 1 to 6,
            // then left blank until speciesChanged fills it.
            int widest = units->width();
            for (int order = 1; order <= 6; ++order) {
                units->setText(RDB_Module2::AUnitsByOrder(order));
                widest = std::max(widest, FormFit::textRoom(units).width());
            }
            units->clear();
            units->resize(widest, units->height());
        }
        place();
        for (QLineEdit *reverse : {Text12, Text8, Text2})
            reverse->clear();
        // The tab bar already shows its first tab, so only the page and the hint need setting.
        TabSel(GeneralPage);
    });
}

void RDB_InputForm::closeEvent(QCloseEvent *event) {
    // Any close, from the title bar too, clears the open flag, as Cancel does.
    Globals::RDB_InputOpen = false;
    SingleToolDialog::closeEvent(event);
}

// --- Transfer ----------------------------------------------------------------------------------

void RDB_InputForm::fill(const RowView &view, const QString &caption) {
    // filling stays true while the boxes are loaded and is handed to limitText for the reference
    // and comment.
    filling = true;
    setWindowTitle(caption);
    Check1->hide();
    if (view.incomplete)
        InputBoxes::showIncomplete(Label24, *view.incomplete);
    Label20->setText(view.numberCaption);
    setTexts(view.texts);
    Label31->setEnabled(view.reverseUnits);
    Label32->setEnabled(view.reverseUnits);
    // filled is taken after setTexts, so it holds the boxes as shown; edited is reset so that only
    // later typing marks a box.
    filled = texts();
    edited = {};
    lastReference = filled.reference;
    lastComment = filled.comment;
    filling = false;
    FormFit::fit(this);
    // fit may resize things; the tab bar and all five pages take the wider of the two widths so
    // that the pages line up under the tabs.
    const int pagesWidth = std::max(TabStrip1->width(), Frame1[0]->width());
    TabStrip1->resize(pagesWidth, TabStrip1->height());
    for (QFrame *frame : Frame1)
        frame->resize(pagesWidth, frame->height());
}

Texts RDB_InputForm::texts() const {
    Texts t;
    for (std::size_t i = 0; i < 9; ++i)
        t.speciesSlots[i] = Text1[i]->text();
    t.A = Text3->text();
    t.n = Text4->text();
    t.E = Text5->text();
    t.irreversible = Check2->isChecked();
    t.reverse = Check3->isChecked();
    t.reverseA = Text12->text();
    t.reverseN = Text8->text();
    t.reverseE = Text2->text();
    // With nothing selected the form reads as NoForm.
    t.form = Combo1->currentIndex() < 0 ? NoForm : Combo1->currentIndex();
    for (std::size_t k = 0; k < 8; ++k)
        t.pressure[k] = Text7[k]->text();
    for (std::size_t i = 0; i < 10; ++i) {
        t.thirdBodies[i] = Text9[i]->text();
        t.efficiencies[i] = Text10[i]->text();
    }
    t.reference = Text6->toPlainText();
    t.comment = Text11->toPlainText();
    return t;
}

void RDB_InputForm::setTexts(const Texts &t) {
    // A stored name longer than a box takes shows whole; the OK asks for a shorter one.
    const auto fit = [](QLineEdit *target, const QString &text) {
        target->setMaxLength(std::max(int(text.size()), MaxNameLength));
        setBoxText(target, text);
    };
    for (std::size_t i = 0; i < 9; ++i)
        fit(Text1[i], t.speciesSlots[i]);
    // Unchanged slots run no analysis of their own; the pages must follow them all the same.
    speciesChanged();
    for (std::size_t i = 0; i < 10; ++i) {
        Text9[i]->clear();
        Text10[i]->clear();
    }
    for (QLineEdit *parameter : Text7)
        parameter->clear();
    // Everything from the previous row is cleared first, so a box the new row leaves empty does
    // not keep an old value.
    setForm(NoForm);
    for (QLineEdit *reverse : {Text2, Text8, Text12})
        reverse->clear();
    Check2->setChecked(false);
    Check3->setChecked(false);

    setBoxText(Text3, t.A);
    setBoxText(Text4, t.n);
    setBoxText(Text5, t.E);
    // The form is set before the parameters because ReacTypeZexz clears each box it disables;
    // setting it afterwards would wipe a or e as they were loaded.
    setForm(t.form);
    for (std::size_t k = 0; k < 8; ++k)
        setBoxText(Text7[k], t.pressure[k]);
    for (std::size_t i = 0; i < 10; ++i) {
        fit(Text9[i], t.thirdBodies[i]);
        setBoxText(Text10[i], t.efficiencies[i]);
    }
    Check2->setChecked(t.irreversible);
    Check3->setChecked(t.reverse);
    setBoxText(Text12, t.reverseA);
    setBoxText(Text8, t.reverseN);
    setBoxText(Text2, t.reverseE);
    setBoxText(Text6, t.reference);
    setBoxText(Text11, t.comment);
}

// --- Pages and boxes ---------------------------------------------------------------------------

void RDB_InputForm::TabSel(int page) {
    ErrorTrap::run("08#022. ", [&] {
        // Pages run from 1 to 5; any other value throws, and ErrorTrap reports it under 08#022.
        if (page < 1 || page > 5)
            throw QuorvelError(QStringLiteral("Subscript out of range"));
        for (QFrame *frame : Frame1)
            frame->hide();
        Frame1[std::size_t(page - 1)]->show();
        showHint(page);
    });
}

void RDB_InputForm::selectPage(int page) {
    TabSel(page);
    // The blocker keeps currentChanged from running TabSel a second time.
    const QSignalBlocker blocker(TabStrip1);
    TabStrip1->setCurrentIndex(page - 1);
}

void RDB_InputForm::TxtFoc(QWidget *target) {
    activateWindow();
    InputBoxes::selectWhole(target);
}

void RDB_InputForm::ThirdEnab(bool on) {
    for (std::size_t i = 0; i < 10; ++i) {
        Text9[i]->setEnabled(on);
        Text10[i]->setEnabled(on);
    }
    Label10->setEnabled(on);
    // The list hint on the third-body page depends on whether that page is enabled, so it is
    // refreshed when that page is showing.
    if (TabStrip1->currentIndex() == ThirdBodyPage - 1)
        showHint(ThirdBodyPage);
}

void RDB_InputForm::TROEENAB(bool on) {
    // Enabled boxes take the base colour of Text3, and disabled ones the window's background.
    const QColor colour = on ? Text3->palette().color(QPalette::Base) : palette().color(QPalette::Window);
    Label27->setEnabled(on);
    Combo1->setEnabled(on);
    Label26->setEnabled(on);
    for (QLineEdit *parameter : Text7) {
        parameter->setEnabled(on);
        paint(parameter, colour);
    }
    paint(Combo1, colour);
    for (QLabel *caption : PressureCaptions)
        caption->setEnabled(on);
    Label19->setEnabled(on);
    Label23->setEnabled(on);
}

void RDB_InputForm::ReacTypeZexz(int k) {
    // Boxes a to e are all turned on first and then turned off by form: Troe turns off only e, no
    // form turns off all five, and any other form keeps all five; Ao, no and Eo are never touched.
    for (std::size_t j = 3; j < 8; ++j) {
        Text7[j]->setEnabled(true);
        paint(Text7[j], Qt::white);
    }
    const auto off = [this](std::size_t j) {
        Text7[j]->clear();
        Text7[j]->setEnabled(false);
        paint(Text7[j], palette().color(QPalette::Window));
    };
    if (k == TroeForm)
        off(7);
    else if (k == NoForm)
        for (std::size_t j = 3; j < 8; ++j)
            off(j);
}

void RDB_InputForm::setForm(int k) {
    {
        const QSignalBlocker blocker(Combo1);
        Combo1->setCurrentIndex(k);
    }
    ReacTypeZexz(k);
}

void RDB_InputForm::RevObj(bool on) {
    // Turning the reverse rate off also empties its boxes and unticks Reverse, so no hidden
    // reverse value is left to be saved.
    if (!on) {
        for (QLineEdit *reverse : {Text2, Text8, Text12})
            reverse->clear();
        Check3->setChecked(false);
    }
    const QColor colour = on ? Text3->palette().color(QPalette::Base) : palette().color(QPalette::Window);
    for (QLineEdit *reverse : {Text2, Text8, Text12}) {
        reverse->setEnabled(on);
        paint(reverse, colour);
    }
    Check3->setEnabled(on);
}

void RDB_InputForm::speciesChanged() {
    ErrorTrap::run("08#023. ", [this] {
        std::array<QString, 9> speciesSlots;
        for (std::size_t i = 0; i < 9; ++i)
            speciesSlots[i] = Text1[i]->text();
        const SlotAnalysis a = analyseSlots(speciesSlots);
        ThirdEnab(a.thirdBodies);
        TROEENAB(a.fallOff);
        Label19->setText(a.lowAUnits);
        Label21->setText(a.forwardAUnits);
        // The low-pressure energy units copy the forward ones, or stay blank when the analysis
        // asks for none.
        Label23->setText(a.lowEnergyUnits ? Label22->text() : QString());
        // Without a reverse unit from the analysis, the reverse caption keeps its previous text.
        if (a.reverseAUnits)
            Label32->setText(*a.reverseAUnits);
        // A fall-off reaction gets no reverse rate.
        RevObj(!a.fallOff);
    });
}

void RDB_InputForm::refuse(QWidget *target, int page, const QString &message) {
    // The page is shown before the box is focused, so the box is visible when it gets focus.
    selectPage(page);
    if (target)
        TxtFoc(target);
    Prompt::msgBox(message, Prompt::OKOnly, Prompt::Exclamation);
}

bool RDB_InputForm::CheckBox(QLineEdit *target, int page, const QString &message) {
    bool passed = false;
    ErrorTrap::run("08#001. ", [&] {
        // An empty box fails here; CheckBox1 below lets an empty box pass.
        passed = !target->text().isEmpty() && Masks::isNumeric(target->text());
        if (!passed)
            refuse(target, page, message);
    });
    return passed;
}

bool RDB_InputForm::CheckBox1(QLineEdit *target, int page) {
    bool passed = false;
    ErrorTrap::run("08#002. ", [&] {
        passed = target->text().isEmpty() || Masks::isNumeric(target->text());
        if (!passed)
            refuse(target, page, EfficiencyMessage);
    });
    return passed;
}

void RDB_InputForm::showCheckFailure(const ReactionCheck &check) {
    if (check.focusPage > 0)
        selectPage(check.focusPage);
    QLineEdit *target = nullptr;
    // Only a box index in range on the General or Third Bodies page gets focus; any other failure
    // just shows its page and message.
    if (check.focusPage == GeneralPage && check.focusBox >= 0 && check.focusBox < 9)
        target = Text1[std::size_t(check.focusBox)];
    else if (check.focusPage == ThirdBodyPage && check.focusBox >= 0 && check.focusBox < 10)
        target = Text9[std::size_t(check.focusBox)];
    if (target) {
        if (check.selectText) {
            TxtFoc(target);
        } else {
            activateWindow();
            target->setFocus();
        }
    }
    Prompt::msgBox(check.Msg, Prompt::OKOnly, Prompt::Exclamation);
}

// --- OK and Cancel -----------------------------------------------------------------------------

void RDB_InputForm::Command1_Click() {
    ErrorTrap::run("08#003. ", [this] {
        // Only an active window named "RDB" takes the row.
        RDB *window = MainWindowServices::active<RDB>();
        if (!window || window->objectName() != QLatin1String("RDB"))
            return;
        // Editing is allowed on the grid before any check runs, so it stays allowed even if a
        // check below refuses.
        window->GridEX1->setEditAllowed(true);

        if (!CheckBox(Text3, GeneralPage, AMessage))
            return;
        // Empty n and E stand for 0.
        const auto exponent = [this](QLineEdit *target, const QString &message) {
            if (target->text().isEmpty()) {
                target->setText(QStringLiteral("0"));
                return true;
            }
            return CheckBox(target, GeneralPage, message);
        };
        if (!exponent(Text4, NMessage) || !exponent(Text5, EMessage))
            return;
        // The reverse boxes are checked only when Reverse is ticked.
        if (Check3->isChecked()) {
            if (!CheckBox(Text12, GeneralPage, AMessage) || !exponent(Text8, NMessage) ||
                !exponent(Text2, EMessage))
                return;
        }
        // Text7[0] is enabled only for a fall-off reaction; a numeric Ao fills empty no and Eo
        // with "0", and after that every non-empty parameter must be numeric.
        if (Text7[0]->isEnabled()) {
            if (Masks::isNumeric(Text7[0]->text())) {
                for (QLineEdit *parameter : {Text7[1], Text7[2]})
                    if (parameter->text().isEmpty())
                        parameter->setText(QStringLiteral("0"));
            }
            for (QLineEdit *parameter : Text7)
                if (!parameter->text().isEmpty() && !CheckBox(parameter, PressurePage, PressureMessage))
                    return;
        }

        // The slots in their order: trimmed, the collider last on each side, no gaps.
        std::array<QString, 9> speciesSlots;
        for (std::size_t i = 0; i < 9; ++i)
            speciesSlots[i] = Text1[i]->text();
        // The tidied slots are written back before the length check, because the name boxes can
        // hold names longer than the limit.
        arrangeSlots(speciesSlots);
        for (std::size_t i = 0; i < 9; ++i)
            setBoxText(Text1[i], speciesSlots[i]);
        for (QLineEdit *slot : Text1) {
            if (slot->text().size() > MaxNameLength) {
                refuse(slot, GeneralPage, longNameMessage());
                return;
            }
        }

        // Third-body pairs are handled only while that page is enabled; keepCompletePairs decides
        // which pairs stay.
        if (Text9[0]->isEnabled()) {
            std::array<QString, 10> names, efficiencies;
            for (std::size_t i = 0; i < 10; ++i) {
                // A name is kept as the validation reads it.
                names[i] = Text9[i]->text().trimmed();
                efficiencies[i] = Text10[i]->text();
            }
            keepCompletePairs(names, efficiencies);
            for (std::size_t i = 0; i < 10; ++i) {
                setBoxText(Text9[i], names[i]);
                setBoxText(Text10[i], efficiencies[i]);
            }
            for (QLineEdit *name : Text9) {
                if (name->text().trimmed().size() > MaxNameLength) {
                    refuse(name, ThirdBodyPage, longNameMessage());
                    return;
                }
            }
        }

        const ReactantFlags flags = reactantFlags(speciesSlots);
        // A fall-off reaction keeps its low-pressure limit where a reverse rate would go.
        if (Check3->isChecked() && flags.hasDollar) {
            refuse(nullptr, GeneralPage, ReactionTextReader::LowAndRevMessage);
            return;
        }

        ReactionRecord record;
        for (std::size_t i = 0; i < 9; ++i)
            record.SpeciesSlots[i] = speciesSlots[i];
        record.A = Text3->text();
        for (std::size_t i = 0; i < 10; ++i)
            record.ThirdBodies[i] = Text9[i]->text().trimmed();
        for (std::size_t i = 0; i < 10; ++i)
            record.Efficiencies[i] = Text10[i]->text().trimmed();
        record.AL = Text7[0]->text();
        record.Ta = Text7[3]->text();
        record.Tb = Text7[4]->text();
        record.Tc = Text7[5]->text();
        record.Td = Text7[6]->text();
        record.Te = Text7[7]->text();
        // The type is read from the boxes as they now stand, after the slots and pairs were
        // rewritten.
        record.Type = checkedType(texts());
        // THERMO is followed first, so CheckRow judges the species against the current THERMO
        // data.
        window->followThermo();
        const ReactionCheck check = window->CheckRow(record);
        if (!check.Valid) {
            showCheckFailure(check);
            return;
        }

        // Without M or M$ the pair boxes are emptied; with either, each efficiency must be empty
        // or numeric.
        if (!flags.hasM && !flags.hasMDollar) {
            for (std::size_t i = 0; i < 10; ++i) {
                Text9[i]->clear();
                Text10[i]->clear();
            }
        } else {
            for (QLineEdit *efficiency : Text10)
                if (!CheckBox1(efficiency, ThirdBodyPage))
                    return;
        }
        // Without $ the fall-off form and a to e are cleared; Ao, no and Eo are left as they are.
        if (!flags.hasDollar) {
            setForm(NoForm);
            for (std::size_t k = 3; k < 8; ++k)
                Text7[k]->clear();
        }

        // If the window does not take the row, it is not marked for saving and Timer2 is not
        // started.
        if (!window->FromRDB_InputForm(check.Reaction, check.Composition, flags.hasMDollar, flags.hasM,
                                       flags.hasDollar, check.Reversible))
            return;
        window->Sub_RDB_MustSave();
        window->Timer2->start();
        window->setUndoPaste(false);
    });
}

void RDB_InputForm::Command2_Click() {
    ErrorTrap::run("08#004. ", [this] {
        Globals::RDB_InputOpen = false;
        close();
    });
}

// --- Species pick list -------------------------------------------------------------------------

void RDB_InputForm::OPNTRM() {
    // The list is emptied first, so a failed read leaves it empty and ListCount at 0.
    ErrorTrap::run("08#006. ", [this] {
        ListCount = 0;
        ListNum.clear();
        ListSpecies.clear();
        Connection thermo(Globals::ThermoPath);
        // Only rows with Info = 0 are listed, in Num order.
        const Recordset rows =
            thermo.query(QStringLiteral("SELECT * FROM [Trm] WHERE Info = 0 ORDER BY Num;"));
        const int num = rows.fieldIndex(QStringLiteral("Num"));
        const int species = rows.fieldIndex(QStringLiteral("Species"));
        for (int r = 0; r < rows.recordCount(); ++r) {
            ListNum.append(rows.valueAt(r, num).toLongLong());
            ListSpecies.append(rows.valueAt(r, species).toString());
        }
        ListCount = long(ListSpecies.size());
    });
}

void RDB_InputForm::Command3_Click() {
    ErrorTrap::run("08#005. ", [this] {
        // Hiding brings the width back to the grid's x minus twips(80), which is the width the
        // window had before it was widened, since the grid was placed at that width plus
        // twips(80).
        ListShown = !ListShown;
        if (!ListShown) {
            GridEX1->hide();
            Label28->hide();
            setFixedWidth(GridEX1->x() - twips(80));
            Command3->setText(QStringLiteral("Show Species"));
            return;
        }
        // The list goes right of the pages as they are now laid out, as tall as they are.
        const int pagesBottom = Frame1[0]->y() + Frame1[0]->height();
        GridEX1->setGeometry(width() + twips(80), TabStrip1->y(), twips(2350), pagesBottom - TabStrip1->y());
        const QSize hint = FormFit::textRoom(Label28);
        Label28->setGeometry(GridEX1->x(), Label28->y(), std::max(GridEX1->width(), hint.width()), hint.height());
        // The window grows by at least WideWidth - NarrowWidth twips, or more if the list or its
        // hint reaches further with the same right margin.
        const int margin = twips(WideWidth - NarrowWidth - 80 - 2350);
        setFixedWidth(std::max(width() + twips(WideWidth - NarrowWidth),
                               GridEX1->x() + std::max(GridEX1->width(), Label28->width()) + margin));
        GridEX1->show();
        GridEX1->setRows(ListNum, ListSpecies);
        GridEX1->setCurrentRowNumber(1);
        Command3->setText(QStringLiteral("Hide Species"));
        showHint(TabStrip1->currentIndex() + 1);
    });
}

void RDB_InputForm::showHint(int page) {
    // The drag hint shows only on the pages that take drops: General, and Third Bodies while it is
    // enabled.
    Label28->setVisible(ListShown &&
                        (page == GeneralPage || (page == ThirdBodyPage && Text9[0]->isEnabled())));
}

void RDB_InputForm::setDragPointer(bool dragging) {
    if (!dragging) {
        unsetCursor();
        return;
    }
    // If the cursor file cannot be loaded, the standard drag-copy cursor is used.
    const QPixmap picture(Globals::AssistPath + QStringLiteral("Dragcopy.cur"));
    setCursor(picture.isNull() ? QCursor(Qt::DragCopyCursor) : QCursor(picture));
}

void RDB_InputForm::listPressed(int row, int column) {
    ErrorTrap::run("08#017. ", [&] {
        if (column != 2)
            return;
        // listIndex turns a grid row into a list entry counted from 1, which keeps the right name
        // after a sort; rows outside 1 to ListSpecies.size() start no drag.
        const int entry = GridEX1->listIndex(row);
        if (entry < 1 || entry > ListSpecies.size())
            return;
        DragOn = true;
        DraggedName = ListSpecies.at(entry - 1);
        setDragPointer(true);
    });
}

void RDB_InputForm::drop(QLineEdit *target) {
    ErrorTrap::run("08#024. ", [&] {
        // A move over a box with no drag going on leaves the box as it is.
        if (!DragOn)
            return;
        // A name longer than a box takes goes in whole; the OK asks for a shorter one.
        target->setMaxLength(std::max(int(DraggedName.size()), MaxNameLength));
        target->setText(DraggedName);
        DraggedName.clear();
        // The drag ends with the drop, so moving on to another box does not copy the name again.
        DragOn = false;
        setDragPointer(false);
    });
}

void RDB_InputForm::pointerMoved(QWidget *over, Qt::MouseButtons buttons) {
    // A disabled box takes no mouse.
    for (QLineEdit *target : Text1)
        if (over == target)
            return target->isEnabled() ? drop(target) : void();
    for (QLineEdit *target : Text9)
        if (over == target)
            return target->isEnabled() ? drop(target) : void();
    // Over the window's own background the cursor is always reset, but the drag ends only when no
    // button is held.
    if (over == this) {
        if (buttons == Qt::NoButton)
            DragOn = false;
        setDragPointer(false);
        return;
    }
    // Over a page with no button held the drag ends, and the cursor is left for the next move over
    // the window to reset.
    for (QFrame *frame : Frame1)
        if (over == frame && buttons == Qt::NoButton)
            DragOn = false;
}

void RDB_InputForm::pointerReleased(QWidget *over) {
    // A release over the list resets the cursor but keeps DragOn, so a later move onto an enabled
    // box still drops the name.
    if (over == GridEX1 || over == GridEX1->viewport()) {
        if (DragOn)
            setDragPointer(false);
        return;
    }
    if (over == this && DragOn) {
        DragOn = false;
        setDragPointer(false);
    }
}

// Mouse moves and releases from the window, its pages, the boxes and the list viewport are turned
// into the control of this window under the pointer, then passed to pointerMoved or
// pointerReleased.
bool RDB_InputForm::eventFilter(QObject *watched, QEvent *event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseMove || type == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        auto *widget = qobject_cast<QWidget *>(watched);
        QWidget *over = widget;
        // The control of this window under the pointer, whichever window lies above it.
        const QPoint point = mapFromGlobal(mouse->globalPosition().toPoint());
        QWidget *under = rect().contains(point) ? childAt(point) : nullptr;
        if (!under && rect().contains(point))
            under = this;
        // While its button is held, the viewport gets every move, so the real target comes from
        // the pointer position.
        if (widget == GridEX1->viewport()) {
            // The list keeps the mouse while its button is held: the pointer may be over a box.
            over = under && (under == GridEX1 || GridEX1->isAncestorOf(under)) ? GridEX1 : under;
        } else if (widget && under && under != widget && widget->isAncestorOf(under)) {
            // Passed on from a caption or another control, which takes no part in a drag.
            over = nullptr;
        }
        // Only controls of this window, or the window itself, count.
        if (over && (over == this || isAncestorOf(over))) {
            if (type == QEvent::MouseMove)
                pointerMoved(over, mouse->buttons());
            else
                pointerReleased(over);
        }
    }
    if ((watched == Text6 || watched == Text11) && type == QEvent::KeyPress)
        InputBoxes::warnWhenFull(static_cast<QPlainTextEdit *>(watched), event);
    // Every event is also passed to the base filter, and its result is returned.
    return SingleToolDialog::eventFilter(watched, event);
}
