/*
 * Builds a four-page dialog for customising a chart window: axes, fonts, colours, and the point,
 * line and colour style of each subset. The dialog loads the chart's current settings, checks the
 * user's changes, and writes them back. Form_Load first saves the chart to a temporary copy at
 * TmpChartPath and then fills every page from the window's live ChartModel. Cancel reloads the
 * chart from that copy, so Form_Load must run before any button is used. OK and Apply go through
 * ToPlotOk, which checks both axes before writing the scale, fonts, colours and subset rows into
 * the model and redrawing. Subset styles are kept in SubsetRows, a 1-based table that setCell
 * keeps in step with the GridEX1 grid; the Style page samples show the current row's choices.
 */
#include "charts/PLOT_Setup.h"

#include "charts/PLOT.h"
#include "charts/Pesgoa.h"
#include "common/state/ErrorTrap.h"
#include "common/widgets/FormFit.h"
#include "common/state/Globals.h"
#include "common/frame/MainWindowServices.h"
#include "common/text/LocaleNumbers.h"
#include "common/text/Masks.h"
#include "common/text/FileUtilities.h"
#include "common/widgets/Prompt.h"
#include "common/widgets/StandardDialogs.h"

#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTableWidget>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Positions and sizes are laid out in twips, 15 to the pixel.
int px(double twips) { return int(std::lround(twips / 15.0)); }
// Converts a design rectangle in twips to pixels and keeps width and height at least one pixel.
// For example, a 7-twip width rounds to 0 and is raised to 1, so no widget ever gets a zero size.
void place(QWidget *w, double left, double top, double width, double height) {
    w->setGeometry(px(left), px(top), std::max(1, px(width)), std::max(1, px(height)));
}

// Creates a named label at a twip position; the default 1100 by 255 twips is about 73 by 17
// pixels.
QLabel *label(QWidget *parent, const char *name, const QString &caption, double left, double top,
              double width = 1100, double height = 255) {
    auto *l = new QLabel(caption, parent);
    l->setObjectName(QLatin1String(name));
    place(l, left, top, width, height);
    return l;
}

// Creates a named edit box whose height is always 285 twips, which is 19 pixels.
QLineEdit *box(QWidget *parent, const char *name, double left, double top, double width) {
    auto *b = new QLineEdit(parent);
    b->setObjectName(QLatin1String(name));
    place(b, left, top, width, 285);
    return b;
}

// Creates a named radio button 900 by 255 twips (60 by 17 pixels), sized for the one-word captions
// these pages use.
QRadioButton *option(QWidget *parent, const char *name, const QString &caption, double left, double top) {
    auto *o = new QRadioButton(caption, parent);
    o->setObjectName(QLatin1String(name));
    place(o, left, top, 900, 255);
    return o;
}

// Selects options[index], or none when index lies outside the row.
void selectOption(std::initializer_list<QRadioButton *> options, long index) {
    // Auto-exclusivity is switched off around each setChecked because Qt will not uncheck a
    // checked auto-exclusive button. Without this, an index of 3 in a row of three, or a negative
    // index, could not clear the button that was already checked.
    long i = 0;
    for (QRadioButton *o : options) {
        o->setAutoExclusive(false);
        o->setChecked(i++ == index);
        o->setAutoExclusive(true);
    }
}

// Builds the object name of one member of a control array; for example, "Frame1" and 2 give
// "Frame1_2".
QString indexedName(const char *name, int k) {
    return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(k);
}

// One point or line sample: a blank label with the symbol or the line drawn over it in the
// subset's colour, on the highlight colour while it is the current choice.
class Sample : public QWidget {
public:
    // When point is true, the sample draws point symbol code; otherwise it draws line style code.
    // Auto-fill makes the palette's Window colour visible, and setBack uses that colour to mark
    // the sample as the current choice.
    Sample(QWidget *parent, bool point, int code) : QWidget(parent), point(point), code(code) {
        setAutoFillBackground(true);
    }
    // Converts the stored long colour through Pesgoa::color and repaints, so the symbol or line
    // takes on the subset's colour.
    void setColour(long value) {
        colour = Pesgoa::color(value);
        update();
    }
    // Only the Window role is changed, so the background shows the highlight while the drawing
    // keeps its own pen colour.
    void setBack(const QColor &back) {
        QPalette p = palette();
        p.setColor(QPalette::Window, back);
        setPalette(p);
        update();
    }
    QColor back() const { return palette().color(QPalette::Window); }

    // Set by the Style page to pointClicked or lineClicked; a press with no handler set does
    // nothing.
    std::function<void()> clicked;

protected:
    void mousePressEvent(QMouseEvent *) override {
        if (clicked)
            clicked();
    }
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Antialiasing smooths the slanted triangle sides and circles at these small sizes.
        point ? drawPoint(painter) : drawLine(painter);
    }

private:
    bool point;
    int code;
    QColor colour = Qt::black;

    // Twips of the sample's own rectangle as pixels.
    static double t(double twips) { return twips / 15.0; }

    // Each line code maps to a Qt pen style and width; codes outside the table make at() throw
    // std::out_of_range, and the Style page creates line samples only for these eight codes. The
    // line is drawn across the vertical centre, 50 twips in from each side: a 735-twip sample (49
    // px) runs from about 3.3 px to 45.7 px.
    void drawLine(QPainter &painter) {
        static const std::map<int, std::pair<Qt::PenStyle, int>> styles = {
            {0, {Qt::SolidLine, 1}},   {1, {Qt::DashLine, 1}},       {2, {Qt::DotLine, 1}},
            {3, {Qt::DashDotLine, 1}}, {4, {Qt::DashDotDotLine, 1}}, {5, {Qt::SolidLine, 2}},
            {6, {Qt::SolidLine, 3}},   {11, {Qt::SolidLine, 5}}};
        const auto style = styles.at(code);
        painter.setPen(QPen(colour, style.second, style.first));
        const double y = height() / 2.0;
        painter.drawLine(QPointF(t(50), y), QPointF(width() - t(50), y));
    }

    // Draws a triangle with its apex at (x, y) in twips, rounded half-even, and its base h twips
    // below (direction 1) or above (direction -1). The half-base is h divided by tan(about 60
    // degrees): for h = 120 twips that is 8 px high and about 4.6 px to each side. When open is
    // true the base is not drawn, and w is the pen width.
    void triangle(QPainter &painter, double x, double y, double h, int direction, double w, bool open) {
        const double d = t(h) / std::tan(3.14 / 3);
        x = t(Masks::roundHalfEven(x)), y = t(Masks::roundHalfEven(y));
        const QPointF apex(x, y), left(x - d, y + direction * t(h)), right(x + d, y + direction * t(h));
        painter.setPen(QPen(colour, w));
        painter.drawLine(apex, left);
        painter.drawLine(apex, right);
        if (!open)
            painter.drawLine(left, right);
    }

    // Draws the symbol for code in twips measured from the corner, converting each point with t().
    // A 375-twip sample has its 200-twip circle or square starting 87.5 twips in, about 5.8 px.
    // Codes 6 and 7 join an upward and a downward triangle at the centre line; code 6 leaves out
    // their bases. Codes 7, 9 and 11 add smaller triangles drawn with thicker pens inside the
    // outline.
    void drawPoint(QPainter &painter) {
        if (code == ChartModel::NoPointType) {
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("None"));
            return;
        }
        // Twips, from the sample's top-left corner; the sample is square.
        const double W = width() * 15.0, H = height() * 15.0, Xc = W / 2, Yc = H / 2;
        const QRectF centred(t((W - 200) / 2), t((H - 200) / 2), t(200), t(200));
        painter.setPen(QPen(colour, 2));
        switch (code) {
        case 0:
            painter.drawLine(QPointF(t(80), t(Yc)), QPointF(t(W - 80), t(Yc)));
            painter.drawLine(QPointF(t(Xc), t(80)), QPointF(t(Xc), t(H - 80)));
            break;
        case 1:
            painter.drawLine(QPointF(t(105), t(105)), QPointF(t(W - 105), t(H - 105)));
            painter.drawLine(QPointF(t(105), t(H - 105)), QPointF(t(W - 105), t(105)));
            break;
        case 2:
        case 3:
            painter.setBrush(code == 3 ? QBrush(colour) : Qt::NoBrush);
            painter.drawEllipse(centred);
            break;
        case 4:
        case 5:
            painter.setBrush(code == 5 ? QBrush(colour) : Qt::NoBrush);
            painter.drawRect(centred);
            break;
        case 6:
        case 7: {
            const double up = (H - 240) / 2, down = (H + 240) / 2;
            triangle(painter, Xc, up, 120, 1, 2, code == 6);
            triangle(painter, Xc, down, 120, -1, 2, code == 6);
            if (code == 7) {
                triangle(painter, Xc, up + 48, 84, 1, 3, false);
                triangle(painter, Xc, down - 48, 84, -1, 3, false);
            }
            break;
        }
        case 8:
        case 9:
            triangle(painter, Xc, (H - 200) / 2, 200, 1, 2, false);
            if (code == 9)
                triangle(painter, Xc, (H - 200) / 2 + 60, 100, 1, 4, false);
            break;
        case 10:
        case 11:
            triangle(painter, Xc, (H + 200) / 2, 200, -1, 2, false);
            if (code == 11)
                triangle(painter, Xc, (H + 200) / 2 - 80, 100, -1, 4, false);
            break;
        default:
            break;
        }
    }
};

// This static cast is valid only for widgets created as Sample; every caller passes entries taken
// from pointSamples or lineSamples.
Sample *asSample(QWidget *w) { return static_cast<Sample *>(w); }

// A null QVariant converts to 0 here, so a subset row with no colour is read as colour 0.
long toColour(const QVariant &value) { return long(value.toLongLong()); }

} // namespace

// --- Module procedures ---------------------------------------------------------------------------

bool ChartSetup::ChartHasData(const ChartModel &chart) {
    // Returns true for the first subset and point whose X and Y values are both present; a point
    // with only one of the two values does not count. With zero subsets or zero points the loops
    // do not run and the result is false.
    for (int s = 0; s < chart.Subsets(); ++s)
        for (int p = 0; p < chart.Points(); ++p)
            if (!ChartModel::isMissing(chart.XDataII(s, p)) && !ChartModel::isMissing(chart.YDataII(s, p)))
                return true;
    return false;
}

// Builds a scientific mask that keeps the given number of significant digits: 3 gives "0.00E+00",
// and 1 or less gives "0.E+00". format is assigned only after the count passes the limit check, so
// a refused count never produces a mask.
QString ChartSetup::OutputFormat(long digits) {
    QString format;
    ErrorTrap::run("Plot#081. ", [&] {
        // The interval formatted with these digits is read back as a number: its sign, point,
        // "E", exponent sign and three exponent digits must fit beside them. A typed count far
        // beyond would otherwise build a format text of gigabytes.
        constexpr long MostDigits = long(LocaleNumbers::LongestNumber) - 7;
        if (digits > MostDigits)
            throw QuorvelError(QStringLiteral("%1 significant digits are too many: enter at most %2.")
                                   .arg(digits)
                                   .arg(MostDigits));
        format = QStringLiteral("0.") + QString(std::max(0L, digits - 1), QLatin1Char('0')) + QStringLiteral("E+00");
    });
    return format;
}

// OPENPLOT loads the temporary copy into the window, which would change its path, file stamp,
// caption and must-save flag to those of the copy. All four are read before the load and restored
// afterwards, so the window still belongs to its own file. LoadFailed is cleared whatever the load
// reported.
void ChartSetup::ReopenChart(PLOT &window, const QString &path) {
    ErrorTrap::run("Mod2#0010 ", [&] {
        const QString chartPath = window.ChartPath;
        const CheckedWrite::Stamp chartStamp = window.ChartStamp;
        const QString caption = window.windowTitle();
        const bool mustSave = window.MustSaveFlag;
        bool failed = false;
        QString loadedCaption;
        window.OPENPLOT(path, failed, loadedCaption);
        window.ChartPath = chartPath;
        window.ChartStamp = chartStamp;
        window.setCaption(caption);
        window.MustSaveFlag = mustSave;
        window.LoadFailed = false;
    });
    // The temporary copy is deleted after the trapped reload, outside that block, so it is removed
    // only after the reload step has run.
    int failed = 0;
    Module1::DeleteFile(path, failed);
}

// --- The form ------------------------------------------------------------------------------------

PLOT_Setup::PLOT_Setup(PLOT *chartWindow, QWidget *parent) : QDialog(parent), window(chartWindow) {
    setObjectName(QStringLiteral("PLOT_Setup"));
    setWindowTitle(QStringLiteral("Plot Customization Dialog"));
    // The design places its controls; texts wider in the user's font widen them.
    FormFit::fitOnShow(this);
    // 6570 by 5050 twips comes to 438 by 337 pixels; 30 pixels are taken off the height.
    setFixedSize(px(6570), px(5050) - 30);

    // The four tabs select four pages, Frame1[0] to Frame1[3], placed on the same rectangle.
    // Form_Load, tabClicked and TabSel always show exactly one page and hide the others.
    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    for (const char *caption : {"Axes", "Font", "Color", "Style"})
        TabStrip1->addTab(QLatin1String(caption));
    place(TabStrip1, 120, 60, 6255, 330);
    for (int i = 0; i < 4; ++i) {
        Frame1[i] = new QWidget(this);
        Frame1[i]->setObjectName(indexedName("Frame1", i));
        place(Frame1[i], 120, 400, 6255, 3600);
    }
    buildAxesPage(Frame1[0]);
    buildFontPage(Frame1[1]);
    buildColourPage(Frame1[2]);
    buildStylePage(Frame1[3]);

    // autoDefault is turned off so that pressing Enter in an edit box does not trigger OK, Apply
    // or Cancel.
    auto button = [this](const char *name, const char *caption, double left) {
        auto *b = new QPushButton(QLatin1String(caption), this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        place(b, left, 4080, 975, 300);
        return b;
    };
    Command1 = button("Command1", "OK", 3000);
    Command7 = button("Command7", "Apply", 4200);
    Command3 = button("Command3", "Cancel", 5400);

    // When the chart has no data there is nothing to check, so the dialog closes without applying
    // anything. In that case the temporary copy is left behind, because only SUBOK deletes it.
    connect(Command1, &QPushButton::clicked, this, [this] {
        if (ChartSetup::ChartHasData(chart()))
            SUBOK();
        else
            accept();
    });
    // Apply writes the changes but keeps the dialog and the temporary copy. A later Cancel
    // therefore still returns the chart to its state at load, undoing what Apply wrote. A refusal
    // needs no handling here because refuse has already shown its message.
    connect(Command7, &QPushButton::clicked, this, [this] {
        ErrorTrap::run("18#003. ", [this] {
            if (ChartSetup::ChartHasData(chart())) {
                bool refused = false;
                ToPlotOk(refused);
            }
        });
    });
    connect(Command3, &QPushButton::clicked, this, [this] { cancel(); });
    // The page follows the current tab however it changes: a click, the arrow keys, TabSel.
    connect(TabStrip1, &QTabBar::currentChanged, this, [this](int index) { tabClicked(index); });
}

// The dialog works on the window's live model, so each write in ToPlotOk changes the chart
// directly, and only Cancel's reload undoes it.
ChartModel &PLOT_Setup::chart() const { return window->Pesgoa1->model(); }

// Each axis gets the options Auto, Linear and Log, which are scale modes 0, 1 and 2. On the X
// axis, Text3 and Text2 hold the minimum and maximum; on the Y axis, Text8 and Text9 do.
// Text4/Text5 and Text7/Text6 hold the major and minor tick counts, and Text10/Text11 hold the
// significant digits.
void PLOT_Setup::buildAxesPage(QWidget *page) {
    auto frame = [page](const char *name, const char *caption, double left) {
        auto *f = new QGroupBox(QLatin1String(caption), page);
        f->setObjectName(QLatin1String(name));
        place(f, left, 120, 2895, 3015);
        return f;
    };
    QGroupBox *x = frame("Frame6", "X-Axis", 120);
    QGroupBox *y = frame("Frame7", "Y-Axis", 3120);

    Option13 = option(x, "Option13", QStringLiteral("Auto"), 240, 480);
    Option14 = option(x, "Option14", QStringLiteral("Linear"), 1080, 480);
    Option15 = option(x, "Option15", QStringLiteral("Log"), 2040, 480);
    Option18 = option(y, "Option18", QStringLiteral("Auto"), 240, 480);
    Option17 = option(y, "Option17", QStringLiteral("Linear"), 1080, 480);
    Option16 = option(y, "Option16", QStringLiteral("Log"), 2040, 480);

    QLabel *l2 = label(x, "Label2", QStringLiteral("Minimum"), 240, 840);
    QLabel *l3 = label(x, "Label3", QStringLiteral("Maximum"), 240, 1200);
    QLabel *l14 = label(x, "Label14", QStringLiteral("Major Tick Marks"), 240, 1560, 1500);
    QLabel *l5 = label(x, "Label5", QStringLiteral("Minor Tick Marks"), 240, 1920, 1500);
    QLabel *l10 = label(x, "Label10", QStringLiteral("Significant Digits"), 240, 2400, 1500);
    Text3 = box(x, "Text3", 1320, 840, 1335);
    Text2 = box(x, "Text2", 1320, 1200, 1335);
    Text4 = box(x, "Text4", 1800, 1560, 855);
    Text5 = box(x, "Text5", 1800, 1920, 855);
    Text10 = box(x, "Text10", 1800, 2400, 615);

    QLabel *l9 = label(y, "Label9", QStringLiteral("Minimum"), 240, 840);
    QLabel *l8 = label(y, "Label8", QStringLiteral("Maximum"), 240, 1200);
    QLabel *l7 = label(y, "Label7", QStringLiteral("Major Tick Marks"), 240, 1560, 1600);
    QLabel *l15 = label(y, "Label15", QStringLiteral("Minor Tick Marks"), 240, 1920, 1600);
    QLabel *l11 = label(y, "Label11", QStringLiteral("Significant Digits"), 240, 2400, 1600);
    Text8 = box(y, "Text8", 1320, 840, 1335);
    Text9 = box(y, "Text9", 1320, 1200, 1335);
    Text7 = box(y, "Text7", 1920, 1560, 735);
    Text6 = box(y, "Text6", 1920, 1920, 735);
    Text11 = box(y, "Text11", 1920, 2400, 495);

    // Each spinner stands against the right edge of its box, centred on it.
    auto spinner = [](QWidget *parent, const char *name, QLineEdit *digits, QLineEdit *target) {
        auto *s = new QSpinBox(parent);
        s->setObjectName(QLatin1String(name));
        s->setRange(1, 7);
        const int h = digits->height() + 4;
        // The spinner shows its value beside its arrows: it is as wide as that value needs.
        s->setGeometry(digits->x() + digits->width(), digits->y() - (h - digits->height()) / 2,
                       std::max(18, s->minimumSizeHint().width()), h);
        // Typing in the box does not move the spinner; the spinner writes its value into the box.
        QObject::connect(s, &QSpinBox::valueChanged, target,
                         [target](int value) { target->setText(QString::number(value)); });
        return s;
    };
    UpDown1 = spinner(x, "UpDown1", Text10, Text10);
    UpDown2 = spinner(y, "UpDown2", Text11, Text11);

    // The range group is enabled for Linear and Log; the tick group, with the digits and its
    // spinner, is enabled only for Linear (see TextEnabX).
    xRange = {Text2, Text3, l2, l3};
    xTicks = {Text4, Text5, l14, l5, Text10, l10, UpDown1};
    yRange = {Text9, Text8, l8, l9};
    yTicks = {Text7, Text6, l7, l15, Text11, l11, UpDown2};

    // Maps each scale option to its axis (true for X) and its mode. Each click only enables or
    // disables the boxes for that mode, under that option's error code; the model changes only
    // when the settings are applied.
    const std::array<std::pair<QRadioButton *, std::pair<bool, long>>, 6> scales = {
        {{Option13, {true, 0}}, {Option14, {true, 1}}, {Option15, {true, 2}},
         {Option18, {false, 0}}, {Option17, {false, 1}}, {Option16, {false, 2}}}};
    static const char *codes[] = {"18#015. ", "18#016. ", "18#017. ", "18#020. ", "18#019. ", "18#018. "};
    for (std::size_t i = 0; i < scales.size(); ++i) {
        const auto [o, mode] = scales[i];
        const char *code = codes[i];
        connect(o, &QRadioButton::clicked, this, [this, mode, code] {
            ErrorTrap::run(code, [&] { mode.first ? TextEnabX(mode.second) : TextEnabY(mode.second); });
        });
    }
}

// The three rows are the main title, the subtitle and the axis/legend/annotation text. Each
// Label13 sample carries the pending font, which the "..." button changes and FontFromMenu copies
// into the model.
void PLOT_Setup::buildFontPage(QWidget *page) {
    auto *frame3 = new QGroupBox(QStringLiteral("Text Size"), page);
    frame3->setObjectName(QStringLiteral("Frame3"));
    place(frame3, 240, 240, 2895, 615);
    Option3 = option(frame3, "Option3", QStringLiteral("Large"), 120, 240);
    Option4 = option(frame3, "Option4", QStringLiteral("Medium"), 1080, 240);
    Option5 = option(frame3, "Option5", QStringLiteral("Small"), 2040, 240);
    const QString captions[] = {QStringLiteral("Main Title"), QStringLiteral("Sub Title"),
                                QStringLiteral("Axis, Legend, Annotations")};
    for (int k = 0; k < 3; ++k) {
        const double top = 1080 + 480 * k;
        auto *caption = new QLabel(captions[k], page);
        caption->setObjectName(indexedName("Label16", k));
        place(caption, 240, top, k == 2 ? 1932 : 1452, 252);
        Label13[k] = new QLabel(page);
        Label13[k]->setObjectName(indexedName("Label13", k));
        place(Label13[k], 2400, top, 1452, k == 0 ? 372 : 252);
        Command4[k] = new QPushButton(QStringLiteral("..."), page);
        Command4[k]->setObjectName(indexedName("Command4", k));
        Command4[k]->setAutoDefault(false);
        place(Command4[k], 3960, top, 372, 255);
        connect(Command4[k], &QPushButton::clicked, this, [this, k] { fontClicked(k); });
    }
    Label12 = label(page, "Label12", QString(), 240, 2640, 5652, 612);
    Label12->setWordWrap(true);
}

// The read-only boxes show a colour as their background. The colour's long value is kept in each
// box's "color" property, and boxColour and setBoxColour read and write it. White is only a
// starting value until Form_Load sets the chart's colours.
void PLOT_Setup::buildColourPage(QWidget *page) {
    const QString captions[] = {QStringLiteral("Chart Background"), QStringLiteral("Chart Foreground"),
                                QStringLiteral("Shadow"),          QStringLiteral("Plot Background"),
                                QStringLiteral("Plot Foreground"),  QStringLiteral("Plot Annotation")};
    for (int k = 0; k < 6; ++k) {
        const double top = 480 + 360 * k;
        Label1[k] = new QLabel(captions[k], page);
        Label1[k]->setObjectName(indexedName("Label1", k));
        place(Label1[k], 480, top, 1500, 255);
        Text1[k] = new QLineEdit(page);
        Text1[k]->setObjectName(indexedName("Text1", k));
        Text1[k]->setReadOnly(true);
        place(Text1[k], 2160, top, 375, 285);
        setBoxColour(k, 0xFFFFFF);
        Command5[k] = new QPushButton(QStringLiteral("..."), page);
        Command5[k]->setObjectName(indexedName("Command5", k));
        Command5[k]->setAutoDefault(false);
        place(Command5[k], 2760, top, 375, 255);
        connect(Command5[k], &QPushButton::clicked, this, [this, k] { boxColourClicked(k); });
    }
    Label17 = label(page, "Label17", QString(), 480, 2880, 4092, 252);
    // Shown only for a chart that was monochrome when the dialog loaded.
    Label17->hide();
}

void PLOT_Setup::buildStylePage(QWidget *page) {
    // Grid column c shows SubsetRows column c + 1 (row number, label, point type, line type,
    // colour). Form_Load hides every column except the label.
    GridEX1 = new QTableWidget(0, 5, page);
    GridEX1->setObjectName(QStringLiteral("GridEX1"));
    GridEX1->setHorizontalHeaderLabels(
        {QStringLiteral("Show"), QStringLiteral("Series"), QStringLiteral("point"), QStringLiteral("Line"),
         QStringLiteral("Color")});
    GridEX1->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridEX1->setSelectionMode(QAbstractItemView::SingleSelection);
    GridEX1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridEX1->verticalHeader()->hide();
    place(GridEX1, 120, 240, 2295, 2895);
    // The samples are refreshed only when the selection moves to a real row. Clearing the grid
    // gives row -1, which is skipped.
    connect(GridEX1, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (row != previous && row >= 0)
            ErrorTrap::run("18#011. ", [this] { refreshPalettes(); });
    });

    Frame15 = new QGroupBox(QStringLiteral("Points"), page);
    Frame15->setObjectName(QStringLiteral("Frame15"));
    place(Frame15, 2520, 120, 3495, 1575);
    Option8 = option(Frame15, "Option8", QStringLiteral("Large"), 480, 240);
    Option7 = option(Frame15, "Option7", QStringLiteral("Medium"), 1440, 240);
    Option6 = option(Frame15, "Option6", QStringLiteral("Small"), 2520, 240);
    // Each point code has a position in twips on the Points frame; code 73's sample is 855 twips
    // wide and the others are 375-twip squares.
    const std::pair<int, std::pair<int, int>> points[] = {
        {73, {120, 600}},  {2, {1080, 600}},  {4, {1560, 600}},  {6, {2040, 600}}, {8, {2520, 600}},
        {10, {3000, 600}}, {0, {120, 960}},   {1, {600, 960}},   {3, {1080, 960}}, {5, {1560, 960}},
        {7, {2040, 960}},  {9, {2520, 960}},  {11, {3000, 960}}};
    for (const auto &[code, at] : points) {
        auto *sample = new Sample(Frame15, true, code);
        sample->setObjectName(indexedName("Label4", code));
        place(sample, at.first, at.second, code == 73 ? 855 : 375, 375);
        // code is copied into the capture by name because a structured binding cannot be captured
        // directly before C++20.
        sample->clicked = [this, code = code] { ErrorTrap::skip([&] { pointClicked(code); }); };
        pointSamples.append({code, sample});
    }

    Frame10 = new QGroupBox(QStringLiteral("Line"), page);
    Frame10->setObjectName(QStringLiteral("Frame10"));
    place(Frame10, 2520, 1800, 3495, 855);
    const int lines[] = {0, 1, 2, 3, 4, 5, 6, 11};
    // Two rows of four samples, 840 twips apart: for example, i = 5 (line code 5) is placed at
    // left 960 and top 480.
    for (int i = 0; i < 8; ++i) {
        const int code = lines[i];
        auto *sample = new Sample(Frame10, false, code);
        sample->setObjectName(indexedName("Label6", code));
        place(sample, 120 + 840 * (i % 4), i < 4 ? 240 : 480, 735, 255);
        sample->clicked = [this, code] { ErrorTrap::skip([&] { lineClicked(code); }); };
        lineSamples.append({code, sample});
    }

    Command6 = new QPushButton(QStringLiteral("Color"), page);
    Command6->setObjectName(QStringLiteral("Command6"));
    Command6->setAutoDefault(false);
    place(Command6, 3600, 2820, 1335, 255);
    connect(Command6, &QPushButton::clicked, this, [this] { colourClicked(); });
}

// Reads back the raw long kept by setBoxColour, not the painted background, so the value passed on
// to ColorToPlot is exactly the one that was stored.
long PLOT_Setup::boxColour(int k) const { return long(Text1[k]->property("color").toLongLong()); }

void PLOT_Setup::setBoxColour(int k, long colour) {
    Text1[k]->setProperty("color", QVariant::fromValue<qlonglong>(colour));
    QPalette p = Text1[k]->palette();
    p.setColor(QPalette::Base, Pesgoa::color(colour));
    Text1[k]->setPalette(p);
}

// Searches the samples in order and returns nullptr for a code that has no sample; callers then
// leave every sample unhighlighted.
QWidget *PLOT_Setup::pointSample(int code) const {
    for (const auto &[c, w] : pointSamples)
        if (c == code)
            return w;
    return nullptr;
}

QWidget *PLOT_Setup::lineSample(int code) const {
    for (const auto &[c, w] : lineSamples)
        if (c == code)
            return w;
    return nullptr;
}

// --- Loading -------------------------------------------------------------------------------------

void PLOT_Setup::Form_Load() {
    // Clears any rows left over before the table is built again below.
    GridEX1->setRowCount(0);
    window->UndoZM();
    // The dialog opens 2000 by 1500 twips (133 by 100 pixels) below and to the right of the main
    // window's corner, when there is a main window.
    if (MainWindowServices *main = MainWindowServices::instance())
        if (QWidget *form = main->mainWidget())
            move(form->pos() + QPoint(px(2000), px(1500)));
    setWindowTitle(window->windowTitle());
    Label12->setText(QStringLiteral("The function 'Size' on the Font Dialog Window "
                                    "is disabled. Use the options on the top of this page."));
    for (QWidget *frame : Frame1)
        frame->hide();
    Frame1[0]->show();
    TabStrip1->setCurrentIndex(0);

    // A monochrome chart is switched to colour for the save and then switched back. This makes the
    // temporary copy a colour chart, and cancel depends on that.
    const bool colour = window->COLORBOOLTT();
    if (!colour)
        window->PlotCol();
    TmpChartPath = Globals::AssistPath + QStringLiteral("QVRA02.TMP");
    QString notSaved;
    const bool saved = window->Pesgoa1->PEsavetofile(TmpChartPath, &notSaved);
    if (!colour)
        window->Monochr();
    // Cancel brings the chart back from this copy: without it the dialog does not open.
    if (!saved)
        throw QuorvelError(notSaved);

    // The data extent counts only points that have both values present, matching ChartHasData.
    // With no such point, fillAxis is not called, and the axis boxes and scale options are left
    // unfilled.
    ErrorTrap::run("18#008. ", [&] {
        const ChartModel &model = chart();
        if (ChartSetup::ChartHasData(model)) {
            double xMin = std::numeric_limits<double>::infinity(), xMax = -xMin, yMin = xMin, yMax = -xMin;
            for (int s = 0; s < model.Subsets(); ++s)
                for (int p = 0; p < model.Points(); ++p) {
                    const double x = model.XDataII(s, p), y = model.YDataII(s, p);
                    if (ChartModel::isMissing(x) || ChartModel::isMissing(y))
                        continue;
                    xMin = std::min(xMin, x), xMax = std::max(xMax, x);
                    yMin = std::min(yMin, y), yMax = std::max(yMax, y);
                }
            fillAxis(true, xMin, xMax);
            fillAxis(false, yMin, yMax);
        }

        setBoxColour(0, model.DeskColor);
        setBoxColour(1, model.TextColor);
        setBoxColour(2, model.ShadowColor);
        setBoxColour(3, model.GraphBackColor);
        setBoxColour(4, model.GraphForeColor);
        // The annotation colour is taken from the first slot, from 0 to UserAnnotationTop, that
        // has a position and non-blank text; when there is none, the X-axis colour is used.
        long annotation = model.XAxisColor;
        for (int slot = 0; slot <= ChartModel::UserAnnotationTop; ++slot) {
            const ChartAnnotation &a = model.GraphAnnotation(slot);
            if (a.x != ChartModel::PlotNullValue && !a.text.trimmed().isEmpty()) {
                annotation = a.color;
                break;
            }
        }
        setBoxColour(5, annotation);

        // PointSize 0, 1 and 2 select Small, Medium and Large, the same mapping ToPlotOk uses to
        // write it back.
        selectOption({Option6, Option7, Option8}, model.PointSize);

        // Rows run from 1 to SubsetRowN, and index 0 is allocated but unused. In each row, [1] is
        // the row number, [2] the label, [3] the point type, [4] the line type and [5] the colour
        // as a qlonglong; [0] stays null.
        SubsetRowN = model.Subsets();
        SubsetRows = QList<std::array<QVariant, 6>>(SubsetRowN + 1);
        for (int r = 1; r <= SubsetRowN; ++r) {
            const int k = r - 1;
            int pointType = model.SubsetPointTypes(k);
            if (pointType == 72)
                pointType = 0;
            int lineType = model.SubsetLineTypes(k);
            if (lineType == 7 || lineType == 8)
                lineType = 1;
            else if (lineType == 9)
                lineType = 0;
            else if (lineType == 10)
                lineType = 6;
            SubsetRows[r] = {QVariant(), r, model.SubsetLabels(k), pointType, lineType,
                             QVariant::fromValue<qlonglong>(model.SubsetColors(k))};
        }

        // Only the label column stays visible; the hidden columns still hold the codes and colour,
        // which setCell keeps current.
        GridEX1->setColumnWidth(1, px(2200));
        for (int column : {0, 2, 3, 4})
            GridEX1->setColumnHidden(column, true);
        GridEX1->setRowCount(SubsetRowN);
        for (int r = 1; r <= SubsetRowN; ++r)
            for (int column = 1; column <= 5; ++column)
                GridEX1->setItem(r - 1, column - 1, new QTableWidgetItem(SubsetRows[r][column].toString()));

        FontToMenu();
        // The line samples lie over their labels from the start (drawn by the samples themselves).
        if (SubsetRowN > 0)
            GridEX1->setCurrentCell(0, 1);

        // For a monochrome chart, every colour button and colour label is disabled and Label17 is
        // shown. cancel later treats a visible Label17 as the sign that the chart was monochrome
        // at load.
        if (colour) {
            Label17->hide();
        } else {
            Label17->setText(QStringLiteral("Monochrome style, color functions are disabled."));
            Label17->show();
            Command6->setEnabled(false);
            for (int k = 0; k < 6; ++k) {
                Command5[k]->setEnabled(false);
                Label1[k]->setEnabled(false);
            }
        }
    });
}

void PLOT_Setup::fillAxis(bool xAxis, double dataMin, double dataMax) {
    const ChartModel &model = chart();
    const long m = xAxis ? model.XAxisScaleControl : model.YAxisScaleControl;
    if (xAxis) {
        selectOption({Option13, Option14, Option15}, m);
        TextEnabX(m);
    } else {
        selectOption({Option18, Option17, Option16}, m);
        TextEnabY(m);
    }
    double reported[4];
    window->Pesgoa1->reportedRange(reported[0], reported[1], reported[2], reported[3]);
    double maximum = dataMax, minimum = dataMin;
    if (m > 0) {
        minimum = xAxis ? reported[0] : reported[2];
        maximum = xAxis ? reported[1] : reported[3];
    }
    long major = 5, minor = 2;
    if (m == 1) {
        const double line = xAxis ? model.ManualXAxisLine : model.ManualYAxisLine;
        const double tick = xAxis ? model.ManualXAxisTick : model.ManualYAxisTick;
        // A chart saved with equal ends has no tick spacing: the counts stay at their start values
        // for the user to set, rather than the dialog refusing to open.
        if (line != 0 && tick != 0) {
            major = long(Masks::roundHalfEven((maximum - minimum) / line));
            minor = long(Masks::roundHalfEven(line / tick));
        }
    }
    // This mask shows up to seven significant digits, so 12345.678 appears as 1.234568E+04.
    const QString mask = QStringLiteral("0.######E+00");
    (xAxis ? Text2 : Text9)->setText(Masks::format(maximum, mask));
    (xAxis ? Text3 : Text8)->setText(Masks::format(minimum, mask));
    (xAxis ? Text4 : Text7)->setText(QString::number(major));
    (xAxis ? Text5 : Text6)->setText(QString::number(minor));
    const long digits = xAxis ? Globals::XTickNum : Globals::YTickNum;
    QSpinBox *spinner = xAxis ? UpDown1 : UpDown2;
    // With signals blocked, setting the spinner does not write into the box. The box then gets the
    // stored count itself, even one outside 1 to 7, which the spinner would clamp.
    spinner->blockSignals(true);
    spinner->setValue(int(digits));
    spinner->blockSignals(false);
    (xAxis ? Text10 : Text11)->setText(QString::number(digits));
}

// Mode 0 (Auto) disables every X box, mode 2 (Log) enables only the range, and mode 1 (Linear)
// enables all of them.
void PLOT_Setup::TextEnabX(long mode) {
    ErrorTrap::run("18#009. ", [&] {
        for (QWidget *w : xRange)
            w->setEnabled(mode == 1 || mode == 2);
        for (QWidget *w : xTicks)
            w->setEnabled(mode == 1);
    });
}

void PLOT_Setup::TextEnabY(long mode) {
    ErrorTrap::run("18#010. ", [&] {
        for (QWidget *w : yRange)
            w->setEnabled(mode == 1 || mode == 2);
        for (QWidget *w : yTicks)
            w->setEnabled(mode == 1);
    });
}

// Shows a page from code; refuse uses it to bring the user back to the Axes page. If the index
// changes, setCurrentIndex also emits currentChanged, so tabClicked runs as well.
void PLOT_Setup::TabSel(long page) {
    ErrorTrap::run("18#022. ", [&] {
        for (QWidget *frame : Frame1)
            frame->hide();
        Frame1[page]->show();
        TabStrip1->setCurrentIndex(int(page));
    });
}

void PLOT_Setup::tabClicked(int index) {
    ErrorTrap::run("18#021. ", [&] {
        // QTabBar reports -1 when it has no current tab; no page is shown then.
        if (index < 0)
            return;
        for (QWidget *frame : Frame1)
            frame->hide();
        Frame1[index]->show();
        // The Style page's samples are refreshed each time it is shown, so the highlight follows
        // the current plot background colour in box 3.
        if (index == 3)
            refreshPalettes();
    });
}

// --- Font and colour pages -------------------------------------------------------------------------

void PLOT_Setup::FontToMenu() {
    // FONTSIZE 0, 1 and 2 select Large, Medium and Small. Only the family, bold and italic are
    // copied to the samples, so each sample keeps its own point size.
    ErrorTrap::run("18#024. ", [this] {
        const ChartModel &model = chart();
        for (QLabel *sample : Label13)
            sample->setText(QStringLiteral("AaBbCcDdEe"));
        selectOption({Option3, Option4, Option5}, model.FONTSIZE);
        const std::array<std::tuple<QString, bool, bool>, 3> rows = {
            {{model.MainTitleFont, model.MainTitleBold, model.MainTitleItalic},
             {model.SubTitleFont, model.SubTitleBold, model.SubTitleItalic},
             {model.LabelFont, model.LabelBold, model.LabelItalic}}};
        for (int k = 0; k < 3; ++k) {
            QFont font = Label13[k]->font();
            font.setFamily(std::get<0>(rows[k]));
            font.setBold(std::get<1>(rows[k]));
            font.setItalic(std::get<2>(rows[k]));
            Label13[k]->setFont(font);
        }
    });
}

// Copies the family, bold and italic of each sample into the model; the samples are the pending
// fonts until Apply or OK.
void PLOT_Setup::FontFromMenu() {
    ErrorTrap::run("18#025. ", [this] {
        ChartModel &model = chart();
        const std::array<std::tuple<QString *, bool *, bool *>, 3> rows = {
            {{&model.MainTitleFont, &model.MainTitleBold, &model.MainTitleItalic},
             {&model.SubTitleFont, &model.SubTitleBold, &model.SubTitleItalic},
             {&model.LabelFont, &model.LabelBold, &model.LabelItalic}}};
        for (int k = 0; k < 3; ++k) {
            const QFont font = Label13[k]->font();
            *std::get<0>(rows[k]) = font.family();
            *std::get<1>(rows[k]) = font.bold();
            *std::get<2>(rows[k]) = font.italic();
        }
    });
}

// The font and colour pickers leave the dialog where the user put it: a dialog that moved while a
// picker was up put the user's next click on another button.
void PLOT_Setup::fontClicked(int k) {
    // The dialog is given the sample's bold, italic and family as starting values. When it is
    // cancelled, nothing changes; otherwise the chosen family and styles replace the sample's, and
    // the returned size is not used.
    ErrorTrap::run("18#006. ", [&] {
        const QFont sample = Label13[k]->font();
        int bold = 0, italic = 0, cancelled = 0;
        float size = 10;
        QString name;
        Module1::ShowFontDialog(0, bold, italic, size, name, cancelled, sample.bold(), sample.italic(), QVariant(),
                                sample.family());
        if (cancelled)
            return;
        QFont font = sample;
        font.setFamily(name);
        font.setBold(bold != 0);
        font.setItalic(italic != 0);
        Label13[k]->setFont(font);
    });
}

// The picker opens on the box's current colour; when it is cancelled, the box keeps that colour.
void PLOT_Setup::boxColourClicked(int k) {
    ErrorTrap::run("18#002. ", [&] {
        long colour = 0;
        double red = 0, green = 0, blue = 0;
        int cancelled = 0;
        Module1::ShowColorDialog(colour, red, green, blue, cancelled,
                                 QVariant::fromValue<qlonglong>(boxColour(k)));
        if (!cancelled)
            setBoxColour(k, colour);
    });
}

// --- Style page -----------------------------------------------------------------------------------

int PLOT_Setup::currentRow() const { return GridEX1->currentRow() + 1; }

// With no current row, currentRow returns 0 and the write is skipped. Otherwise the table entry
// and its grid cell are both set, since the grid column is the table column minus one.
void PLOT_Setup::setCell(int column, const QVariant &value) {
    const int r = currentRow();
    if (r < 1 || r > SubsetRowN)
        return;
    // The grid hands the edited row back at once: the table always holds what the grid shows.
    SubsetRows[r][column] = value;
    GridEX1->item(r - 1, column - 1)->setText(value.toString());
}

// Highlights the current row's line and point samples and paints both sets in the row's colour. A
// row index outside 1 to SubsetRowN leaves the samples as they are.
void PLOT_Setup::refreshPalettes() {
    const int r = currentRow();
    if (r < 1 || r > SubsetRowN)
        return;
    LineLabelColor(SubsetRows[r][4].toInt(), SubsetRows[r][5]);
    PointLabelColor(SubsetRows[r][3]);
    SetSymbols(SubsetRows[r][5]);
}

// Every line sample gets the frame's background and the subset colour; then the sample for code,
// if it exists, takes the colour in box 3 as its highlight. An unknown code leaves all samples
// unhighlighted.
void PLOT_Setup::LineLabelColor(long code, const QVariant &colour) {
    const QColor frame = Frame10->palette().color(QPalette::Window);
    for (const auto &[c, w] : lineSamples) {
        asSample(w)->setBack(frame);
        asSample(w)->setColour(toColour(colour));
    }
    if (QWidget *chosen = lineSample(int(code)))
        asSample(chosen)->setBack(Pesgoa::color(boxColour(3)));
}

// Works like LineLabelColor but only moves the highlight; the colour of the symbols is set by
// SetSymbols.
void PLOT_Setup::PointLabelColor(const QVariant &code) {
    const QColor frame = Frame15->palette().color(QPalette::Window);
    for (const auto &[c, w] : pointSamples)
        asSample(w)->setBack(frame);
    if (QWidget *chosen = pointSample(code.toInt()))
        asSample(chosen)->setBack(Pesgoa::color(boxColour(3)));
}

// Each symbol sample is made square at its own height. The NoPointType sample is skipped, because
// it shows text rather than a symbol.
void PLOT_Setup::SetSymbols(const QVariant &colour) {
    ErrorTrap::run("18#028. ", [&] {
        for (const auto &[c, w] : pointSamples) {
            if (c == ChartModel::NoPointType)
                continue;
            w->resize(w->height(), w->height());
            asSample(w)->setColour(toColour(colour));
        }
    });
}

// Without a current row, the highlight still moves, but setCell stores nothing.
void PLOT_Setup::pointClicked(int code) {
    PointLabelColor(code);
    setCell(3, code);
}

void PLOT_Setup::lineClicked(int code) {
    const QColor frame = Frame10->palette().color(QPalette::Window);
    for (const auto &[c, w] : lineSamples)
        asSample(w)->setBack(frame);
    // lineSample finds code here, because clicks come only from samples that are in lineSamples.
    asSample(lineSample(code))->setBack(Pesgoa::color(boxColour(3)));
    setCell(4, code);
}

// A row with no colour, or an empty one, opens the picker with no starting colour. After a choice,
// the row is updated first, and both the line and point samples are then repainted from it.
// LineLabelColor also puts the highlight back on the row's line type.
void PLOT_Setup::colourClicked() {
    ErrorTrap::run("18#007. ", [&] {
        const int r = currentRow();
        if (r < 1 || r > SubsetRowN)
            return;
        const QVariant preset = SubsetRows[r][5];
        long colour = 0;
        double red = 0, green = 0, blue = 0;
        int cancelled = 0;
        Module1::ShowColorDialog(colour, red, green, blue, cancelled,
                                 preset.isNull() || preset.toString().isEmpty() ? QVariant() : preset);
        if (cancelled)
            return;
        setCell(5, QVariant::fromValue<qlonglong>(colour));
        LineLabelColor(SubsetRows[r][4].toInt(), SubsetRows[r][5]);
        SetSymbols(SubsetRows[r][5]);
    });
}

// --- Applying -------------------------------------------------------------------------------------

void PLOT_Setup::refuse(QLineEdit *box, bool select, const QString &message) {
    // Every check that can refuse is on the Axes page, so that page is shown first and the faulty
    // box gets focus before the message appears.
    TabSel(0);
    box->setFocus();
    if (select)
        box->selectAll();
    Prompt::msgBox(message, Prompt::OKOnly, Prompt::Exclamation, Prompt::Title);
}

// Runs its checks in order: maximum numeric, minimum numeric, minimum not above maximum, tick
// counts (Linear only), ends not equal, Log rules, finite span. The show-axis flag is cleared
// before any check, and Auto also stores scale mode 0 and skips every check.
bool PLOT_Setup::checkAxis(bool xAxis, ChartModel &model) {
    const QString axis = xAxis ? QStringLiteral("X") : QStringLiteral("Y");
    (xAxis ? model.ShowXAxis : model.ShowYAxis) = 0;
    if ((xAxis ? Option13 : Option18)->isChecked()) {
        (xAxis ? model.XAxisScaleControl : model.YAxisScaleControl) = 0;
        return true;
    }
    QLineEdit *maxBox = xAxis ? Text2 : Text9;
    QLineEdit *minBox = xAxis ? Text3 : Text8;
    if (!Masks::isNumeric(maxBox->text())) {
        refuse(maxBox, true, QStringLiteral("Maximum %1-axis value, please enter a number.").arg(axis));
        return false;
    }
    if (!Masks::isNumeric(minBox->text())) {
        refuse(minBox, true, QStringLiteral("Minimum %1-axis value, please enter a number.").arg(axis));
        return false;
    }
    const double maximum = Masks::toDouble(maxBox->text()), minimum = Masks::toDouble(minBox->text());
    if (minimum > maximum) {
        refuse(maxBox, false,
               QStringLiteral("The maximum %1-axis value is less than the minimum %1-axis value. Enter correct "
                              "values.")
                   .arg(axis));
        return false;
    }
    if ((xAxis ? Option14 : Option17)->isChecked()) {
        const std::pair<QLineEdit *, std::pair<const char *, int>> counts[] = {
            {xAxis ? Text4 : Text7, {"major", 20}}, {xAxis ? Text5 : Text6, {"minor", 10}}};
        for (const auto &[countBox, what] : counts) {
            const QString message = QStringLiteral("The %1 tick number of the %2-axis, please enter an integer on the "
                                                   "interval [1, %3].")
                                        .arg(QLatin1String(what.first), axis)
                                        .arg(what.second);
            if (!Masks::isNumeric(countBox->text())) {
                refuse(countBox, true, message);
                return false;
            }
            // Counts are rounded half-even and written back into the box: "3.5" becomes 4 and
            // "2.5" becomes 2. Only then is the count tested against 1 to 20 for major ticks and 1
            // to 10 for minor.
            const double count = Masks::roundHalfEven(Masks::toDouble(countBox->text()));
            countBox->setText(Masks::numberText(count));
            if (count < 1 || count > what.second) {
                refuse(countBox, true, message);
                return false;
            }
        }
    }
    // Equal ends leave the axis no span to divide into ticks: the chart would fall back to its values
    // without a word, and the setup's next opening would divide by the zero tick.
    if (minimum == maximum) {
        refuse(maxBox, true,
               QStringLiteral("The maximum and the minimum %1-axis value are equal (%2): the axis needs a range. "
                              "Enter correct values.")
                   .arg(axis, maxBox->text().trimmed()));
        return false;
    }
    if ((xAxis ? Option15 : Option16)->isChecked()) {
        if (minimum <= 0) {
            refuse(minBox, true,
                   QStringLiteral("%1-axis contains negative values or 0, the logarithmic scale cannot be created.")
                       .arg(axis));
            return false;
        }
        // Since minimum is already below maximum, this refuses only pairs whose base-10 logarithms
        // compare as equal.
        if (!(std::log10(maximum) - std::log10(minimum) > 0)) {
            refuse(maxBox, true,
                   QStringLiteral("The %1-axis range from %2 to %3 is too narrow for a logarithmic scale. Enter "
                                  "correct values.")
                       .arg(axis, minBox->text().trimmed(), maxBox->text().trimmed()));
            return false;
        }
    }
    // The axis divides its span into ticks, and a chart file keeps no span that no number holds:
    // such bounds would be saved and then refused when the file is opened.
    if (!std::isfinite(maximum - minimum)) {
        refuse(maxBox, true,
               QStringLiteral("The maximum and the minimum %1-axis value are too far apart. Enter correct values.")
                   .arg(axis));
        return false;
    }
    return true;
}

// scale is set by the checked option and keeps its previous value when none is checked. Auto
// clears the manual flags and stops. Linear and Log store the typed range with range control 3,
// and only Linear goes on to set the tick spacing.
void PLOT_Setup::applyAxis(bool xAxis, ChartModel &model) {
    int &scale = xAxis ? model.XAxisScaleControl : model.YAxisScaleControl;
    const std::array<QRadioButton *, 3> options =
        xAxis ? std::array{Option13, Option14, Option15} : std::array{Option18, Option17, Option16};
    for (int m = 0; m < 3; ++m)
        if (options[m]->isChecked())
            scale = m;
    bool &manualTicks = xAxis ? model.ManualXAxisTicknLine : model.ManualYAxisTicknLine;
    int &manualRange = xAxis ? model.ManualScaleControlX : model.ManualScaleControlY;
    double &minimum = xAxis ? model.ManualMinX : model.ManualMinY;
    double &maximum = xAxis ? model.ManualMaxX : model.ManualMaxY;
    if (scale == 0) {
        manualTicks = false;
        manualRange = 0;
        return;
    }
    manualTicks = true;
    manualRange = 3;
    maximum = Masks::toDouble((xAxis ? Text2 : Text9)->text());
    minimum = Masks::toDouble((xAxis ? Text3 : Text8)->text());
    if (scale != 1)
        return;
    // A non-numeric box throws "Type mismatch" and a value with no whole-number form throws
    // "Overflow". Neither is caught here, so it ends the call to ToPlotOk.
    auto whole = [](QLineEdit *box) {
        bool ok = false;
        const double value = Masks::toDouble(box->text(), &ok);
        if (!ok)
            throw QuorvelError(QStringLiteral("Type mismatch"));
        const std::optional<long> whole = Masks::wholeNumber(value);
        if (!whole)
            throw QuorvelError(QStringLiteral("Overflow"));
        return *whole;
    };
    const long digits = whole(xAxis ? Text10 : Text11);
    const long major = std::max(1L, whole(xAxis ? Text4 : Text7));
    const long minor = std::max(1L, whole(xAxis ? Text5 : Text6));
    double &line = xAxis ? model.ManualXAxisLine : model.ManualYAxisLine;
    double &tick = xAxis ? model.ManualXAxisTick : model.ManualYAxisTick;
    // The major spacing is rounded to the chosen number of significant digits by formatting and
    // reading it back. For example, 0 to 100 with 3 major ticks and 3 digits gives 33.33…
    // formatted as "3.33E+01", so line is 33.3; with 2 minor ticks, tick is 16.65.
    line = Masks::toDouble(Masks::format((maximum - minimum) / major, ChartSetup::OutputFormat(digits)));
    tick = line / minor;
}

void PLOT_Setup::ToPlotOk(bool &refused) {
    refused = false;
    ChartModel &model = chart();
    // Both axes are checked before anything else is written; when either is refused, only what
    // checkAxis has already set is changed in the model.
    if (!checkAxis(true, model) || !checkAxis(false, model)) {
        refused = true;
        return;
    }
    // The font size and point size change only when one of their options is checked; otherwise the
    // model keeps its values.
    if (Option3->isChecked())
        model.FONTSIZE = 0;
    else if (Option4->isChecked())
        model.FONTSIZE = 1;
    else if (Option5->isChecked())
        model.FONTSIZE = 2;
    if (Option6->isChecked())
        model.PointSize = 0;
    else if (Option7->isChecked())
        model.PointSize = 1;
    else if (Option8->isChecked())
        model.PointSize = 2;
    applyAxis(true, model);
    applyAxis(false, model);
    // The six colour boxes are passed in page order, together with the global colour for a
    // selected subset.
    window->ColorToPlot(boxColour(0), boxColour(1), boxColour(2), boxColour(3), boxColour(4), boxColour(5),
                        long(Globals::SelSubsetColor.toLongLong()));
    FontFromMenu();
    for (int r = 1; r <= SubsetRowN; ++r) {
        const int i = r - 1;
        // A null label is replaced by an empty string, so the subset is given an empty text.
        if (SubsetRows[r][2].isNull())
            SubsetRows[r][2] = QString();
        model.setSubsetLabels(i, SubsetRows[r][2].toString());
        model.setSubsetPointTypes(i, SubsetRows[r][3].toInt());
        model.setSubsetLineTypes(i, SubsetRows[r][4].toInt());
        model.setSubsetColors(i, toColour(SubsetRows[r][5]));
    }
    // After both of Pesgoa1's arguments are set to zero, PEactions(0) is called once every setting
    // is in the model. The window is then marked as needing a save.
    window->Pesgoa1->PEnarg1 = 0;
    window->Pesgoa1->PEnarg2 = 0;
    window->Pesgoa1->PEactions(0);
    window->MustSave();
    window->SayLogAxisLosses();
}

// A refusal keeps the dialog open with the temporary copy in place. Only success deletes the copy
// and closes the dialog.
void PLOT_Setup::SUBOK() {
    ErrorTrap::run("18#001. ", [this] {
        bool refused = false;
        ToPlotOk(refused);
        if (refused)
            return;
        int failed = 0;
        Module1::DeleteFile(TmpChartPath, failed);
        accept();
    });
}

// The chart is reloaded from the copy saved at load, which undoes anything Apply wrote. reject is
// called outside the trapped block, after the reload.
void PLOT_Setup::cancel() {
    ErrorTrap::run("18#004. ", [this] {
        ChartSetup::ReopenChart(*window, TmpChartPath);
        if (!Label17->isHidden()) {
            // The saved copy is a colour chart; the window goes back to the monochrome style.
            window->ColorStyle = true;
            window->Monochr();
        }
    });
    reject();
}
