/*
 * The Print Setup dialog: the constructor lays out the fields in a scrolling area with the two
 * buttons below it, then Form_Load fills them from the shared Globals settings and from the active
 * text window. Command5_Click checks the entries, writes them back into Globals, closes the dialog
 * and has the active text window print. In Globals::PageSetUp, indexes 0 to 3 hold the margins in
 * inches, index 4 the paper (1 Letter, 9 A4) and index 5 the orientation (1 portrait, 2
 * landscape).
 */
#include "documents/RES_PAGESETUP.h"

#include "common/state/Globals.h"
#include "common/frame/MainWindowServices.h"
#include "common/text/Masks.h"
#include "common/widgets/FormFit.h"
#include "common/widgets/Prompt.h"
#include "common/frame/Twips.h"
#include "documents/PrintReports.h"
#include "documents/RES_FIND.h"
#include "documents/RES_ShowFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
// The order matches both Text1 and PageSetUp indexes 0 to 3. The names serve as the row labels and
// start the refusal messages.
const std::array<QString, 4> MarginNames = {QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Top"),
                                             QStringLiteral("Bottom")};

void exclaim(const QString &text) { Prompt::msgBox(text, Prompt::OKOnly, Prompt::Exclamation, Prompt::Title); }
} // namespace

RES_PAGESETUP::RES_PAGESETUP(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("RES_PAGESETUP"));
    setWindowTitle(QStringLiteral("Print Setup"));
    // The fields scroll where the screen is too small for them, so that the buttons below stay on it.
    auto *fields = new QWidget(this);
    auto *column = new QVBoxLayout(fields);
    column->setContentsMargins(0, 0, 0, 0);
    auto *frame1 = new QGroupBox(QStringLiteral("Margins (inches)"), this);
    auto *margins = new QFormLayout(frame1);
    for (int i = 0; i < 4; ++i) {
        Text1[size_t(i)] = new QLineEdit(frame1);
        margins->addRow(MarginNames[size_t(i)], Text1[size_t(i)]);
    }
    column->addWidget(frame1);
    auto *form = new QFormLayout;
    Combo2 = new QComboBox(this);
    form->addRow(QStringLiteral("Paper Size"), Combo2);
    column->addLayout(form);
    auto *frame2 = new QGroupBox(QStringLiteral("Orientation"), this);
    auto *orientation = new QHBoxLayout(frame2);
    Option1 = new QRadioButton(QStringLiteral("Portrait"), frame2);
    Option2 = new QRadioButton(QStringLiteral("Landscape"), frame2);
    orientation->addWidget(Option1);
    orientation->addWidget(Option2);
    column->addWidget(frame2);
    auto *form2 = new QFormLayout;
    Text4 = new QLineEdit(this);
    Text4->setObjectName(QStringLiteral("Text4"));
    form2->addRow(QStringLiteral("Page Heading"), Text4);
    Check1 = new QCheckBox(QStringLiteral("Page Numbers"), this);
    form2->addRow(Check1);
    Text3 = new QLineEdit(this);
    form2->addRow(QStringLiteral("First Page Number"), Text3);
    Combo1 = new QComboBox(this);
    form2->addRow(QStringLiteral("Page Number Alignment"), Combo1);
    column->addLayout(form2);
    Label6 = new QLabel(this);
    Label6->setWordWrap(true);
    column->addWidget(Label6);
    auto *whole = new QVBoxLayout(this);
    whole->addWidget(FormFit::scrolling(fields), 1);
    auto *buttons = new QHBoxLayout;
    Command5 = new QPushButton(QStringLiteral("Print Preview"), this);
    Command3 = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addWidget(Command5);
    buttons->addWidget(Command3);
    whole->addLayout(buttons);
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { reject(); });
    Form_Load();
}

void RES_PAGESETUP::Form_Load() {
    using namespace Globals;
    RES_FIND::unload(); // one tool dialog of the text window at a time
    bool selected = false;
    // The heading proposed is the window's own; it is stored only when Print Preview is pressed.
    QString heading = PageHeadTxt;
    if (RES_ShowFile *window = RES_ShowFile::active()) {
        // The active window supplies the heading and the page numbering shown below. selected
        // follows its Copy item, which is enabled only while its text has a selection.
        window->Get_Page_SetUp(heading, PageNumShow, PageNumFirst);
        selected = window->SelZxBB();
    }
    Text3->setText(QString::number(PageNumFirst));
    Check1->setChecked(PageNumShow != 0);
    Text4->setText(heading);
    // The proposed heading shows whole, up to most of the screen's width.
    const int headingWidth = FormFit::textRoom(Text4).width();
    const QScreen *screen = QGuiApplication::primaryScreen();
    // The width is capped at three quarters of the available screen. For example, a heading that
    // needs 1600 px on a screen 1920 px wide gets 1440 px.
    Text4->setMinimumWidth(screen ? std::min(headingWidth, screen->availableGeometry().width() * 3 / 4) : headingWidth);
    Combo1->clear();
    Combo1->addItems({QStringLiteral(" Left Justify "), QStringLiteral(" Right Justify ")});
    Combo1->setCurrentIndex(int(PageNumRight));
    Combo2->clear();
    Combo2->addItems({QStringLiteral(" Letter, 8 1/2 x 11 in"), QStringLiteral(" A4, 210 x 297 mm")});
    // Any stored value other than 1 shows as A4.
    Combo2->setCurrentIndex(PageSetUp[4] == 1 ? 0 : 1);
    (PageSetUp[5] == 1 ? Option1 : Option2)->setChecked(true);
    for (size_t i = 0; i < 4; ++i)
        Text1[i]->setText(Masks::format(double(PageSetUp[i]), QStringLiteral("0.##")));
    Label6->setText(selected ? QStringLiteral("Selected portion of the text will be printed. ") +
                                   QStringLiteral("To print the entire document, you should cancel text selection.")
                             : QStringLiteral("The entire document will be printed. ") +
                                   QStringLiteral("To print a portion of the text, you should select this portion."));
    if (MainWindowServices *main = MainWindowServices::instance()) {
        const QRect frame = main->mainWidget()->frameGeometry();
        // The dialog opens 2000 twips right of and 1500 twips below the main window's top-left
        // corner.
        move(frame.left() + twips(2000), frame.top() + twips(1500));
    }
}

void RES_PAGESETUP::Command5_Click() {
    using namespace Globals;
    // Puts focus on the offending field, selects its text and warns. The click then ends with
    // nothing stored.
    const auto refuse = [this](QLineEdit *box, const QString &text) {
        box->setFocus();
        box->selectAll();
        exclaim(text);
    };
    // Every margin is first checked for being a number, then every margin for being positive. So a
    // non-numeric right margin is reported before a zero left margin.
    for (size_t i = 0; i < 4; ++i)
        if (!Masks::isNumeric(Text1[i]->text()))
            return refuse(Text1[i], MarginNames[i] + QStringLiteral(" margin, please enter a positive number."));
    for (size_t i = 0; i < 4; ++i)
        if (Text1[i]->text().trimmed().toDouble() <= 0)
            return refuse(Text1[i], MarginNames[i] + QStringLiteral(" margin, please enter a positive number."));
    // Previews close before the remaining checks, so they close even when a later check refuses.
    ReportPreview::UnloadReportPreviews();
    // An empty first page number is taken as 1 and written back into the field.
    if (Text3->text().isEmpty())
        Text3->setText(QStringLiteral("1"));
    else if (!Masks::isNumeric(Text3->text()))
        return refuse(Text3, QStringLiteral("First page number, please enter an integer."));
    // Combo index 0 (Letter) is stored as 1; any other index (A4) as 9.
    PageSetUp[4] = Combo2->currentIndex() == 0 ? 1 : 9;
    PageSetUp[5] = Option1->isChecked() ? 1 : 2;
    for (size_t i = 0; i < 4; ++i) {
        // Each margin is rounded to two decimals, then kept between 0.25 and 10 inches. For
        // example, 0.1 becomes 0.25 and 12 becomes 10.
        float margin = Masks::format(Text1[i]->text().trimmed().toDouble(), QStringLiteral("0.##")).toFloat();
        PageSetUp[i] = std::clamp(margin, 0.25f, 10.0f);
    }
    // The usable paper is its portrait size less 3 per cent, whatever the orientation.
    const float width = (PageSetUp[4] == 9 ? 11907.0f : 8.5f * 1440) * 0.97f;
    // A4's 29.7 cm at 567 twips per cm gives about 16840 twips, or about 16335 after the 3 per
    // cent cut. Letter gives 15840 × 0.97 = 15364.8.
    const float height = (PageSetUp[4] == 9 ? 29.7f * 567 : 15840.0f) * 0.97f;
    // The two margins plus one inch (1440 twips) of text must fit. On Letter the usable width is
    // 11872.8 twips, so left and right together may reach about 7.24 inches.
    if (PageSetUp[2] * 1440 + PageSetUp[3] * 1440 + 1440 > height ||
        PageSetUp[0] * 1440 + PageSetUp[1] * 1440 + 1440 > width)
        return exclaim(QStringLiteral("Print setup, reduce please the page margins."));
    PageHeadTxt = Text4->text();
    // The first page number is rounded half to even (2.5 gives 2, 3.5 gives 4), then clamped to
    // the 32-bit range before it is stored.
    const double first = std::clamp(Masks::roundHalfEven(Text3->text().trimmed().toDouble()), -2147483648.0, 2147483647.0);
    PageNumFirst = long(first);
    PageNumShow = Check1->isChecked() ? 1 : 0;
    PageNumRight = Combo1->currentIndex();
    // The dialog closes before the active window takes the heading and prints.
    accept();
    if (RES_ShowFile *window = RES_ShowFile::active()) {
        window->setPageHeading(PageHeadTxt);
        window->Print_Rch();
    }
}
