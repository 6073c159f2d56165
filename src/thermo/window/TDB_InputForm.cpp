/*
 * Edits one species record of the THERMO window in a form with five pages: a tab bar shows one of
 * five frames. A single form exists at a time; load creates it and runs Form_Load, and closeEvent
 * clears the static pointer. fill shows a record, keeps the box texts as filled and empties the
 * set of fields the user typed, so pendingWrites can compare against both. OK validates through
 * SpeciesInput::check, recalculates formula and weight, and hands the boxes to the window's
 * FromTDB_InputForm; only when that succeeds do the snapshot and name reset.
 */
#include "thermo/window/TDB_InputForm.h"

#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "common/widgets/FormFit.h"
#include "common/widgets/InputBoxes.h"
#include "common/frame/MenuItems.h"
#include "common/widgets/Prompt.h"
#include "common/storage/TrmRecord.h"
#include "common/frame/Twips.h"
#include "thermo/SpeciesValidation.h"
#include "thermo/window/TDB.h"
#include "thermo/ThermoDatabase.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTimer>

#include <algorithm>

namespace {

const QString Caption = QStringLiteral("THERMO Input Window");
// Appended to the message of any std::exception thrown while CalculateMW runs.
const QString WeightFault = QStringLiteral(
    ". Error in molecular weight calculation. Please check elemental content and electronic charge values.");

// Frame layout in pixels: the page frames lie below the tab strip, the buttons below them.
constexpr int FrameLeft = 10;
// The frame width in pixels that the layout was drawn for; any extra the tabs need widens the
// whole window.
constexpr int DesignedFrameWidth = 295;
constexpr int BoxHeight = 22;

// For example, ("Text9", 3) gives "Text9_3".
QString arrayName(const char *name, int index) {
    return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index);
}

// A locked box is read-only and takes the window colour as its background; unlocking restores the
// window's Base colour.
void lockBox(QLineEdit *box, bool locked) {
    box->setReadOnly(locked);
    QPalette colours = box->palette();
    colours.setColor(QPalette::Base, locked ? box->window()->palette().color(QPalette::Window)
                                            : box->window()->palette().color(QPalette::Base));
    box->setPalette(colours);
}

using InputBoxes::setBoxText;

} // namespace

// The controls are built here, but the record-independent setup in Form_Load runs only through
// load.
TDB_InputForm::TDB_InputForm(TDB *window)
    : ThermoToolDialog(window, "TDB_InputForm", 4730, 5200), owner(window) {
    setWindowTitle(Caption);
    buildControls();
}

// Null when no form is open.
TDB_InputForm *TDB_InputForm::instance() { return loaded; }

// Only the first call creates the form and runs Form_Load. Later calls return the open form, and
// their owner argument is unused.
TDB_InputForm *TDB_InputForm::load(TDB *owner) {
    if (!loaded) {
        loaded = new TDB_InputForm(owner);
        loaded->Form_Load();
    }
    return loaded;
}

// Closing goes through closeEvent, which clears loaded.
void TDB_InputForm::unload() {
    if (TDB_InputForm *form = loaded)
        form->close();
}

void TDB_InputForm::buildControls() {
    Label1 = named(new QLabel(this), "Label1");
    Label1->setGeometry(FrameLeft, 6, 100, 18);
    Label9 = named(new QLabel(QStringLiteral("Incomplete"), this), "Label9");
    Label9->setGeometry(120, 6, 120, 18);
    Label9->hide();

    TabStrip1 = named(new QTabBar(this), "TabStrip1");
    TabStrip1->setDrawBase(false);
    // Each tab stores its key as tab data. Tab index and frame index are the same page number,
    // which ShowFrame and the currentChanged handler rely on.
    const std::pair<const char *, const char *> tabs[] = {{"General", "GENERAL"},
                                                          {"Elements", "ELEMENTS"},
                                                          {"Polynomials", "POLINOM"},
                                                          {"Reference", "TDB_REF"},
                                                          {"Tips", "Tips"}};
    for (const auto &[caption, key] : tabs)
        TabStrip1->setTabData(TabStrip1->addTab(QString::fromLatin1(caption)), QString::fromLatin1(key));
    const int tabTop = 26;
    const int tabHeight = TabStrip1->sizeHint().height();
    // Where the font's tabs need more room than the designed frame, the window widens to show
    // them side by side.
    const int frameWidth = std::max(DesignedFrameWidth, TabStrip1->sizeHint().width());
    setFixedWidth(width() + frameWidth - DesignedFrameWidth);
    TabStrip1->setGeometry(twips(150), tabTop, frameWidth, tabHeight);
    const int frameTop = tabTop + tabHeight;
    // 44 pixels are left below the frames for the OK and Cancel row.
    const int frameHeight = height() - frameTop - 44;
    // Five frames, one per tab. All start hidden until ShowFrame shows one.
    for (int page = 0; page < 5; ++page) {
        auto *frame = new QFrame(this);
        frame->setObjectName(arrayName("Frame1", page));
        frame->setFrameShape(QFrame::StyledPanel);
        frame->setGeometry(FrameLeft, frameTop, frameWidth, frameHeight);
        frame->hide();
        Frame1[page] = frame;
    }

    // General
    QWidget *general = Frame1[SpeciesInput::GeneralPage];
    // Each caption sits above its box, 18 pixels higher.
    auto labelled = [general](const char *labelName, const QString &caption, const char *boxName, int top,
                              int width) {
        named(new QLabel(caption, general), labelName)->setGeometry(10, top, 270, 18);
        QLineEdit *box = named(new QLineEdit(general), boxName);
        box->setGeometry(10, top + 18, width, BoxHeight);
        return box;
    };
    Text1 = labelled("Label7", QStringLiteral("Species Name"), "Text1", 8, 270);
    Text1->setMaxLength(Module1::MaxSpeciesNameLength);
    Text11 = labelled("Label14", QStringLiteral("Molecular Formula"), "Text11", 54, 270);
    Text3 = labelled("Label2", QStringLiteral("Molecular Weight"), "Text3", 100, 140);
    Text4 = labelled("Label3", QStringLiteral("Phase"), "Text4", 146, 60);
    Text5 = labelled("Label4", QStringLiteral("Electronic Charge"), "Text5", 192, 60);

    // Elements: slots 1..5 on the left, 6..10 on the right.
    QWidget *elementsPage = Frame1[SpeciesInput::ElementsPage];
    named(new QLabel(QStringLiteral("Elemental content (positive integers)"), elementsPage), "Label5")
        ->setGeometry(10, 8, 275, 18);
    // Slot i goes to a column by i < 5 and to a row by i % 5. Slot 7, for example, is at left 155
    // and top 36 + 34 × 2 = 104.
    for (int i = 0; i < 10; ++i) {
        const int left = i < 5 ? 20 : 155;
        const int top = 36 + 34 * (i % 5);
        Label10[i] = named(new QLabel(QStringLiteral("--"), elementsPage), arrayName("Label10", i));
        Label10[i]->setGeometry(left, top, 38, BoxHeight);
        Text9[i] = named(new QLineEdit(elementsPage), arrayName("Text9", i));
        Text9[i]->setGeometry(left + 40, top, 70, BoxHeight);
    }

    // Polynomials: the temperatures side by side, the range buttons, the coefficients (LabText).
    QWidget *polynomials = Frame1[SpeciesInput::PolynomialsPage];
    const char *temperatureCaptions[] = {"Tmin", "Tmax", "Tcom"};
    for (int k = 0; k < 3; ++k) {
        Label11[k] = named(new QLabel(QString::fromLatin1(temperatureCaptions[k]), polynomials),
                           arrayName("Label11", k));
        Label11[k]->setGeometry(10 + 95 * k, 6, 85, 18);
        Text10[k] = named(new QLineEdit(polynomials), arrayName("Text10", k));
        Text10[k]->setGeometry(10 + 95 * k, 24, 85, BoxHeight);
    }
    // Captions are set by temperatureChanged from the three temperatures.
    Option1 = named(new QRadioButton(polynomials), "Option1");
    Option1->setGeometry(10, 52, 275, 20);
    Option2 = named(new QRadioButton(polynomials), "Option2");
    Option2->setGeometry(10, 74, 275, 20);
    // Only sizes are set here; LabText places the boxes and shows those of the current range.
    for (int k = 0; k < 15; ++k) {
        Label8[k] = named(new QLabel(QStringLiteral("A%1").arg(k + 1), polynomials), arrayName("Label8", k));
        Label8[k]->resize(twips(380), BoxHeight);
        Text8[k] = named(new QLineEdit(polynomials), arrayName("Text8", k));
        Text8[k]->resize(twips(1680), BoxHeight);
    }

    // Reference
    QWidget *referencePage = Frame1[SpeciesInput::ReferencePage];
    named(new QLabel(QStringLiteral("Reference"), referencePage), "Label12")->setGeometry(10, 8, 270, 18);
    Text6 = named(new QPlainTextEdit(referencePage), "Text6");
    Text6->setGeometry(10, 26, 275, 95);
    named(new QLabel(QStringLiteral("Comment"), referencePage), "Label13")->setGeometry(10, 128, 270, 18);
    Text7 = named(new QPlainTextEdit(referencePage), "Text7");
    Text7->setGeometry(10, 146, 275, 95);
    // The filter watches key presses in both boxes (see eventFilter).
    for (QPlainTextEdit *box : {Text6, Text7}) {
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        box->installEventFilter(this);
    }

    // Tips
    QWidget *tips = Frame1[SpeciesInput::TipsPage];
    Label6 = named(new QLabel(tips), "Label6");
    Label6->setWordWrap(true);
    Label6->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label6->setGeometry(twips(200), twips(200), frameWidth - twips(400), frameHeight - twips(400));

    Command1 = named(new QPushButton(QStringLiteral("OK"), this), "Command1");
    // width() is read after setFixedWidth, so the buttons follow any widening.
    Command1->setGeometry(width() - 180, height() - 36, 80, 26);
    Command2 = named(new QPushButton(QStringLiteral("Cancel"), this), "Command2");
    Command2->setGeometry(width() - 93, height() - 36, 80, 26);

    connect(Command1, &QPushButton::clicked, this, &TDB_InputForm::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &TDB_InputForm::Command2_Click);
    // ShowFrame blocks this signal, so this handler runs only for tab changes it does not make.
    connect(TabStrip1, &QTabBar::currentChanged, this, [this](int index) {
        ErrorTrap::run("09#004. ", [this, index] {
            for (QWidget *frame : Frame1)
                frame->hide();
            if (index >= 0 && index < int(Frame1.size()))
                Frame1[index]->show();
        });
    });
    connect(Option1, &QRadioButton::clicked, this, [this] { LabText(true); });
    connect(Option2, &QRadioButton::clicked, this, [this] { LabText(false); });
    // Charge and element counts are rewritten as whole numbers while typed.
    connect(Text5, &QLineEdit::textChanged, this, [this] { wholeNumberChanged(Text5); });
    for (QLineEdit *box : Text9)
        connect(box, &QLineEdit::textChanged, this, [this, box] { wholeNumberChanged(box); });
    for (QLineEdit *box : Text10)
        connect(box, &QLineEdit::textChanged, this, &TDB_InputForm::temperatureChanged);
    // A box the user typed into is stored as typed, even when it reads as the row filled it.
    const auto watchEdits = [this](QLineEdit *box, SpeciesInput::Box kind, int index) {
        const QString field = SpeciesInput::fieldOfBox(kind, index);
        connect(box, &QLineEdit::textEdited, this, [this, field] { edited.insert(field); });
    };
    watchEdits(Text1, SpeciesInput::NameBox, 0);
    watchEdits(Text4, SpeciesInput::PhaseBox, 0);
    watchEdits(Text5, SpeciesInput::ChargeBox, 0);
    for (int k = 0; k < 10; ++k)
        watchEdits(Text9[k], SpeciesInput::CountBox, k);
    for (int k = 0; k < 15; ++k)
        watchEdits(Text8[k], SpeciesInput::CoefficientBox, k);
    for (int k = 0; k < 3; ++k)
        watchEdits(Text10[k], SpeciesInput::TemperatureBox, k);
    // lastReference and lastComment are updated by limitText. While filling is set, the text set
    // by fill is not limited against them.
    connect(Text6, &QPlainTextEdit::textChanged, this,
            [this] { InputBoxes::limitText(Text6, lastReference, filling); });
    connect(Text7, &QPlainTextEdit::textChanged, this,
            [this] { InputBoxes::limitText(Text7, lastComment, filling); });
}

void TDB_InputForm::Form_Load() {
    ErrorTrap::run("09#003. ", [this] {
        ShowFrame(SpeciesInput::GeneralPage);
        Label6->setText(InputBoxes::UsageText);
        // Formula and weight are read-only because CalculateMW fills them.
        lockBox(Text3, true);
        lockBox(Text11, true);
        // Without an owner there is no database to read, so the error is raised before any element
        // is loaded.
        if (!owner)
            throw QuorvelError(QStringLiteral("Object variable or With block variable not set"));
        owner->ToTDB_InputForm();

        elements = ThermoDatabase(owner->thermoPath()).readElements().elementSlots;
        // ElemSymbols counts from 1 while the boxes count from 0: slot i goes to box i - 1. An
        // empty symbol shows "--" and locks its count box.
        for (int i = 1; i <= 10; ++i) {
            const bool usable = !elements.ElemSymbols[i].isEmpty();
            Label10[i - 1]->setText(usable ? elements.ElemSymbols[i] : QStringLiteral("--"));
            lockBox(Text9[i - 1], !usable);
        }

        Option1->setChecked(true);
        LabText(true);
    });
}

void TDB_InputForm::closeEvent(QCloseEvent *event) {
    // The open flag and the static pointer are cleared on every close; the pointer is cleared only
    // if it is this form.
    Globals::TDB_InputOpen = false;
    if (loaded == this)
        loaded = nullptr;
    event->accept();
}

// --- Boxes -------------------------------------------------------------------------------------

void TDB_InputForm::fill(const TrmRecord &record) {
    // filling is set while the boxes are set, so limitText does not act on the loaded text.
    filling = true;
    InputBoxes::showIncomplete(Label9, SpeciesInput::isIncomplete(record));
    Label1->setText(SpeciesInput::numberCaption(record));
    setTexts(SpeciesInput::fromRecord(record));
    // The snapshot is taken from the boxes after setTexts, not from the record, so pendingWrites
    // compares like with like.
    filled = texts();
    edited.clear();
    lastReference = filled.reference;
    lastComment = filled.comment;
    filling = false;
    // The coefficient layout is redone for the range the user last chose.
    LabText(!Option2->isChecked());
    FormFit::fit(this);
}

SpeciesInput::Texts TDB_InputForm::texts() const {
    SpeciesInput::Texts texts;
    texts.name = Text1->text();
    texts.formula = Text11->text();
    for (int k = 0; k < 15; ++k)
        texts.coefficients[k] = Text8[k]->text();
    texts.weight = Text3->text();
    texts.phase = Text4->text();
    texts.charge = Text5->text();
    for (int k = 0; k < 10; ++k)
        texts.counts[k] = Text9[k]->text();
    for (int k = 0; k < 3; ++k)
        texts.temperatures[k] = Text10[k]->text();
    texts.reference = Text6->toPlainText();
    texts.comment = Text7->toPlainText();
    return texts;
}

void TDB_InputForm::setTexts(const SpeciesInput::Texts &texts) {
    // A stored name longer than the box takes shows whole; the OK asks for a shorter one.
    Text1->setMaxLength(std::max(int(texts.name.size()), Module1::MaxSpeciesNameLength));
    setBoxText(Text1, texts.name);
    setBoxText(Text11, texts.formula);
    for (int k = 0; k < 15; ++k)
        setBoxText(Text8[k], texts.coefficients[k]);
    setBoxText(Text3, texts.weight);
    setBoxText(Text4, texts.phase);
    setBoxText(Text5, texts.charge);
    for (int k = 0; k < 10; ++k)
        setBoxText(Text9[k], texts.counts[k]);
    for (int k = 0; k < 3; ++k)
        setBoxText(Text10[k], texts.temperatures[k]);
    // The range captions are refreshed from the temperatures just set, whatever signals setBoxText
    // sends.
    temperatureChanged();
    setBoxText(Text6, texts.reference);
    setBoxText(Text7, texts.comment);
}

QList<SpeciesInput::FieldWrite> TDB_InputForm::pendingWrites() const {
    // The writes come from comparing the snapshot with the boxes now, together with the set of
    // fields the user typed.
    return SpeciesInput::rowWrites(filled, texts(), edited);
}

void TDB_InputForm::wholeNumberChanged(QLineEdit *box) {
    ErrorTrap::skip([box] {
        // When the text changes here, textChanged fires once more, but the text is then already
        // whole and the call stops there.
        const std::optional<QString> whole = SpeciesInput::integerText(box->text());
        if (whole && *whole != box->text())
            box->setText(*whole);
    });
}

void TDB_InputForm::temperatureChanged() {
    ErrorTrap::run("09#017. ", [this] {
        const std::array<QString, 3> temperatures = {Text10[0]->text(), Text10[1]->text(), Text10[2]->text()};
        Option1->setText(SpeciesInput::upperRangeCaption(temperatures));
        Option2->setText(SpeciesInput::lowerRangeCaption(temperatures));
    });
}

bool TDB_InputForm::eventFilter(QObject *watched, QEvent *event) {
    if ((watched == Text6 || watched == Text7) && event->type() == QEvent::KeyPress)
        InputBoxes::warnWhenFull(static_cast<QPlainTextEdit *>(watched), event);
    return ThermoToolDialog::eventFilter(watched, event);
}

// --- Pages -------------------------------------------------------------------------------------

void TDB_InputForm::ShowFrame(int page) {
    ErrorTrap::run("09#008. ", [this, page] {
        for (QWidget *frame : Frame1)
            frame->hide();
        {
            // The blocker keeps the currentChanged handler from running for this programmatic
            // change.
            const QSignalBlocker blocker(TabStrip1);
            TabStrip1->setCurrentIndex(page);
        }
        Frame1.at(page)->show();
    });
}

// Shows the page, brings the form forward and selects the whole content of the box.
void TDB_InputForm::FrmSet(int page, QWidget *box) {
    ErrorTrap::run("09#108. ", [this, page, box] {
        ShowFrame(page);
        activateWindow();
        InputBoxes::selectWhole(box);
    });
}

// All 15 coefficients are hidden, then eight are placed in two columns of four. For the upper
// range, base 0 places A1–A4 on the left and A5–A8 on the right, and A8 is then hidden, leaving
// seven. For the lower range, base 7 places A8–A11 and A12–A15, all eight shown.
void TDB_InputForm::LabText(bool upper) {
    for (int k = 0; k < 15; ++k) {
        Label8[k]->hide();
        Text8[k]->hide();
    }
    // The coefficients of both ranges share one width, wide enough for the longest value; the
    // columns and rows keep their designed places where these are room enough.
    int labelWidth = twips(380);
    int boxWidth = twips(1680);
    for (int k = 0; k < 15; ++k) {
        labelWidth = std::max(labelWidth, FormFit::textRoom(Label8[k]).width());
        boxWidth = std::max(boxWidth, FormFit::textRoom(Text8[k]).width());
    }
    // The box column stays at 480 twips unless the labels need more than 380 twips.
    const int boxLeft = std::max(twips(480), twips(100) + labelWidth);
    const int secondLabelLeft = std::max(twips(2180), boxLeft + boxWidth + twips(120));
    const int secondBoxLeft = std::max(twips(2640), secondLabelLeft + labelWidth);
    // The first row stays below Option2, with 4 pixels to spare.
    const int firstTop = std::max(twips(1480), Option2->y() + Option2->height() + 4);
    const int step = std::max(twips(360), Text8[0]->height() + 2);
    for (int k = 0; k < 15; ++k) {
        Label8[k]->resize(labelWidth, Label8[k]->height());
        Text8[k]->resize(boxWidth, Text8[k]->height());
    }
    const int base = upper ? 0 : 7;
    for (int k = 0; k < 4; ++k) {
        const int top = firstTop + step * k;
        Label8[base + k]->move(twips(100), top);
        Text8[base + k]->move(boxLeft, top);
        Label8[base + k + 4]->move(secondLabelLeft, top);
        Text8[base + k + 4]->move(secondBoxLeft, top);
        for (int index : {base + k, base + k + 4}) {
            Label8[index]->show();
            Text8[index]->show();
        }
    }
    // A8 stands in the lower range only.
    Label8[7]->setVisible(!upper);
    Text8[7]->setVisible(!upper);
}

void TDB_InputForm::CalculateMW() {
    ErrorTrap::run("09#005. ", [this] {
        try {
            SpeciesInput::Texts now = texts();
            // The calculation runs on a copy of the texts; only formula and weight go back to the
            // boxes.
            SpeciesInput::calculateMW(now, elements);
            Text11->setText(now.formula);
            Text3->setText(now.weight);
        } catch (const std::exception &e) {
            throw QuorvelError(QString::fromUtf8(e.what()) + WeightFault);
        }
    });
}

// Returns null for NoBox; showLocation then only shows the page.
QWidget *TDB_InputForm::boxAt(const SpeciesInput::Location &at) const {
    using B = SpeciesInput::Box;
    switch (at.box) {
    case B::NameBox:
        return Text1;
    case B::FormulaBox:
        return Text11;
    case B::WeightBox:
        return Text3;
    case B::PhaseBox:
        return Text4;
    case B::ChargeBox:
        return Text5;
    case B::CountBox:
        return Text9.at(at.index);
    case B::CoefficientBox:
        return Text8.at(at.index);
    case B::TemperatureBox:
        return Text10.at(at.index);
    case B::ReferenceBox:
        return Text6;
    case B::CommentBox:
        return Text7;
    case B::NoBox:
        break;
    }
    return nullptr;
}

void TDB_InputForm::showLocation(const SpeciesInput::Location &at) {
    if (at.box == SpeciesInput::CoefficientBox) {
        // The range that holds the coefficient: A1..A7 upper, A8..A15 lower.
        const bool upper = at.index < 7;
        (upper ? Option1 : Option2)->setChecked(true);
        LabText(upper);
    }
    if (QWidget *box = boxAt(at))
        FrmSet(at.page, box);
    else
        ShowFrame(at.page);
}

// --- OK and Cancel -----------------------------------------------------------------------------

void TDB_InputForm::Command1_Click() {
    ErrorTrap::run("09#001. ", [this] {
        TDB *window = owner.data();
        if (!window)
            throw QuorvelError(QStringLiteral("Object variable or With block variable not set"));
        const ThermoDatabase database(window->thermoPath());
        // Counts rows already named name; the validity flag it returns is not used.
        auto namesakes = [&database](const QString &name) {
            int count = 0;
            bool namesakeValid = false;
            database.countNamesakes(name, count, namesakeValid);
            return count;
        };

        SpeciesInput::Texts now = texts();
        // The name being edited is passed so that check can judge namesakes against it.
        const std::optional<SpeciesInput::Fault> fault =
            SpeciesInput::check(now, Globals::TDB_InputName, namesakes);
        // check may normalise the texts, and these are shown back even when a fault stops the OK.
        setTexts(now);
        if (fault) {
            showLocation(fault->at);
            Prompt::msgBox(fault->message, Prompt::OKOnly, Prompt::Exclamation);
            return;
        }
        // Formula and weight are recalculated from the checked counts before the window takes the
        // boxes.
        CalculateMW();

        // The old name is kept from before the write, for the duplicate check below.
        const QString previousName = Globals::TDB_InputName;
        // If the window refuses the boxes, nothing below runs, and the snapshot and name stay as
        // they were.
        if (!window->FromTDB_InputForm())
            return;
        // A renamed duplicate leaves its twin the only row of the old name: the twin is no
        // longer a duplicate.
        if (!Label9->isHidden() && Text1->text() != previousName && namesakes(previousName) == 1)
            window->DUPInfo(previousName, false);
        Label9->hide();
        // After a successful write, the snapshot is the boxes and no field counts as typed, so
        // pendingWrites is empty.
        filled = texts();
        edited.clear();
        window->Timer2->start();
        Globals::TDB_InputName = Text1->text();
        window->Sb_TDB_MustSave();
    });
}

void TDB_InputForm::Command2_Click() {
    // Cancel only closes the form; closeEvent then clears the open flag.
    ErrorTrap::run("09#002. ", [this] { close(); });
}
