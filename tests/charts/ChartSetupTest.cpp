// The chart setup dialog over a chart window: what its pages show of the chart, what OK, Apply
// and Cancel do to it, what the drawn chart and its file keep of it, and the entries it refuses.
// Also the subset paste from text of every line-end kind.

#include "PlotWindowFixture.h"
#include "charts/PLOT_Setup.h"
#include "charts/SubsetClipText.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabBar>
#include <QTableWidget>
#include <functional>
#include <limits>
#include <memory>

namespace {

constexpr long Red = 0x0000FF, Green = 0x00FF00, Blue = 0xFF0000, Yellow = 0x00FFFF, Grey = 0x808080;

// Pixels of rect within 60 per channel of the colour value.
int pixelsOf(const QImage &image, const QRect &rect, long value) {
    const QColor want = Pesgoa::color(value);
    int n = 0;
    for (int y = std::max(0, rect.top()); y <= std::min(image.height() - 1, rect.bottom()); ++y)
        for (int x = std::max(0, rect.left()); x <= std::min(image.width() - 1, rect.right()); ++x) {
            const QColor got = image.pixelColor(x, y);
            if (std::abs(got.red() - want.red()) <= 60 && std::abs(got.green() - want.green()) <= 60 &&
                std::abs(got.blue() - want.blue()) <= 60)
                ++n;
        }
    return n;
}

} // namespace

class ChartSetupTest : public PlotWindowFixture {
protected:
    void SetUp() override {
        PlotWindowFixture::SetUp();
        Globals::XTickNum = 3;
        Globals::YTickNum = 3;
        Globals::SelSubsetColor = QVariant::fromValue<qlonglong>(Red);
        Prompt::Script::enable();
    }

    std::unique_ptr<PLOT_Setup> openSetup(PLOT *window) {
        auto dialog = std::make_unique<PLOT_Setup>(window, main);
        dialog->Form_Load();
        return dialog;
    }

    // Two curves over 300..700 K with Y from 10 to 34, all above 0.
    PLOT *twoCurveChart() {
        handIn({{300, 400, 500, 600, 700}, {29, 30, 31, 33, 34}, {300, 400, 500, 600, 700}, {10, 14, 16, 17, 19}},
               {QStringLiteral("H2, Cp"), QStringLiteral("OH, Cp")});
        return temporaryChart();
    }

    // The chart rendered offscreen, written as a PNG and read back.
    QImage renderedPng(PLOT *window) {
        window->Pesgoa1->redraw();
        QApplication::processEvents();
        const QString path = QDir(Globals::AssistPath).filePath(QStringLiteral("setup-probe.png"));
        EXPECT_TRUE(window->Pesgoa1->grab().toImage().save(path, "PNG"));
        QImage image(path);
        QFile::remove(path);
        return image;
    }

    static QString tmpCopy() { return Globals::AssistPath + QStringLiteral("QVRA02.TMP"); }

    // A click on a tab of the tab strip, as the mouse gives it.
    static void clickTab(PLOT_Setup &dialog, int tab) {
        QTest::mouseClick(dialog.TabStrip1, Qt::LeftButton, {}, dialog.TabStrip1->tabRect(tab).center());
    }
    // The index of the one page shown, -1 when not exactly one is.
    static int shownPage(const PLOT_Setup &dialog) {
        int shown = -1;
        for (int i = 0; i < int(dialog.Frame1.size()); ++i)
            if (!dialog.Frame1[i]->isHidden())
                shown = shown == -1 ? i : -2;
        return shown < 0 ? -1 : shown;
    }
};

// Every control loads from the chart, and OK with nothing edited gives the chart back as it was.
TEST_F(ChartSetupTest, EveryControlLoadsFromTheChartAndAppliesBackUnchanged) {
    using Setup = std::function<void(PLOT *, ChartModel &)>;
    using Check = std::function<void(PLOT_Setup &)>;
    struct Case {
        const char *name;
        Setup setup;
        Check check;
    };
    const Case cases[] = {
        {"automatic axes",
         [](PLOT *, ChartModel &) {},
         [](PLOT_Setup &d) {
             EXPECT_TRUE(d.Option13->isChecked());
             EXPECT_TRUE(d.Option18->isChecked());
             EXPECT_EQ(d.Text2->text(), "7.E+02");
             EXPECT_EQ(d.Text3->text(), "3.E+02");
             EXPECT_EQ(d.Text9->text(), "3.4E+01");
             EXPECT_EQ(d.Text8->text(), "1.E+01");
             for (QLineEdit *box : {d.Text4, d.Text7})
                 EXPECT_EQ(box->text(), "5");
             for (QLineEdit *box : {d.Text5, d.Text6})
                 EXPECT_EQ(box->text(), "2");
             for (QLineEdit *box : {d.Text10, d.Text11})
                 EXPECT_EQ(box->text(), "3");
             EXPECT_EQ(d.UpDown1->value(), 3);
             for (QWidget *box : {d.Text2, d.Text3, d.Text4, d.Text10, d.Text9, d.Text6})
                 EXPECT_FALSE(box->isEnabled());
         }},
        {"linear X with manual range and ticks",
         [](PLOT *, ChartModel &c) {
             c.XAxisScaleControl = 1;
             c.ManualScaleControlX = 3;
             c.ManualXAxisTicknLine = true;
             c.ManualMinX = 300, c.ManualMaxX = 4000, c.ManualXAxisLine = 740, c.ManualXAxisTick = 370;
         },
         [](PLOT_Setup &d) {
             EXPECT_TRUE(d.Option14->isChecked());
             EXPECT_EQ(d.Text2->text(), "4.E+03");
             EXPECT_EQ(d.Text3->text(), "3.E+02");
             EXPECT_EQ(d.Text4->text(), "5");
             EXPECT_EQ(d.Text5->text(), "2");
             for (QWidget *box : {d.Text2, d.Text3, d.Text4, d.Text5, d.Text10})
                 EXPECT_TRUE(box->isEnabled());
             EXPECT_TRUE(d.UpDown1->isEnabled());
         }},
        {"logarithmic Y keeps its intervals",
         [](PLOT *, ChartModel &c) {
             c.YAxisScaleControl = 2;
             c.ManualScaleControlY = 3;
             c.ManualYAxisTicknLine = true;
             c.ManualMinY = 1, c.ManualMaxY = 1000, c.ManualYAxisLine = 7, c.ManualYAxisTick = 3;
         },
         [](PLOT_Setup &d) {
             EXPECT_TRUE(d.Option16->isChecked());
             EXPECT_EQ(d.Text9->text(), "1.E+03");
             EXPECT_EQ(d.Text8->text(), "1.E+00");
             EXPECT_TRUE(d.Text9->isEnabled());
             EXPECT_FALSE(d.Text7->isEnabled());
             EXPECT_FALSE(d.UpDown2->isEnabled());
             EXPECT_EQ(d.Text7->text(), "5");
         }},
        {"large text, small points",
         [](PLOT *, ChartModel &c) {
             c.FONTSIZE = 0;
             c.PointSize = 0;
         },
         [](PLOT_Setup &d) {
             EXPECT_TRUE(d.Option3->isChecked());
             EXPECT_TRUE(d.Option6->isChecked());
             EXPECT_FALSE(d.Option4->isChecked());
         }},
        {"text and point size out of range select nothing",
         [](PLOT *, ChartModel &c) {
             c.FONTSIZE = 7;
             c.PointSize = 9;
         },
         [](PLOT_Setup &d) {
             for (QRadioButton *o : {d.Option3, d.Option4, d.Option5, d.Option6, d.Option7, d.Option8})
                 EXPECT_FALSE(o->isChecked()) << o->objectName().toStdString();
         }},
        {"fonts",
         [](PLOT *, ChartModel &c) {
             c.MainTitleFont = QStringLiteral("Courier New");
             c.MainTitleBold = false;
             c.MainTitleItalic = true;
             c.SubTitleFont = QStringLiteral("Times New Roman");
             c.SubTitleBold = true;
             c.LabelFont = QStringLiteral("Verdana");
             c.LabelItalic = true;
         },
         [](PLOT_Setup &d) {
             EXPECT_EQ(d.Label13[0]->text(), "AaBbCcDdEe");
             EXPECT_EQ(d.Label13[0]->font().family(), "Courier New");
             EXPECT_FALSE(d.Label13[0]->font().bold());
             EXPECT_TRUE(d.Label13[0]->font().italic());
             EXPECT_EQ(d.Label13[1]->font().family(), "Times New Roman");
             EXPECT_TRUE(d.Label13[1]->font().bold());
             EXPECT_EQ(d.Label13[2]->font().family(), "Verdana");
             EXPECT_TRUE(d.Label13[2]->font().italic());
         }},
        {"colours and the first annotation in use",
         [](PLOT *, ChartModel &c) {
             c.DeskColor = Yellow, c.TextColor = Blue, c.ShadowColor = Grey, c.GraphBackColor = Green;
             c.GraphForeColor = Red;
             for (int slot = 0; slot <= ChartModel::UserAnnotationTop; ++slot)
                 c.GraphAnnotation(slot).color = Blue;
             c.GraphAnnotation(4) = {QStringLiteral("peak"), 500, 30, 0, Blue};
         },
         [](PLOT_Setup &d) {
             const long want[] = {Yellow, Blue, Grey, Green, Red, Blue};
             for (int k = 0; k < 6; ++k)
                 EXPECT_EQ(d.boxColour(k), want[k]) << k;
             EXPECT_TRUE(d.Label17->isHidden());
             EXPECT_TRUE(d.Command6->isEnabled());
         }},
        {"subset styles",
         [](PLOT *, ChartModel &c) {
             c.setSubsetPointTypes(0, 9);
             c.setSubsetLineTypes(0, 11);
             c.setSubsetColors(0, Green);
             c.setSubsetPointTypes(1, 73);
             c.setSubsetLineTypes(1, 3);
             c.setSubsetColors(1, Blue);
             c.setSubsetLabels(1, QStringLiteral("OH, Cp (fit)"));
         },
         [](PLOT_Setup &d) {
             ASSERT_EQ(d.SubsetRowN, 2);
             EXPECT_EQ(d.GridEX1->rowCount(), 2);
             EXPECT_EQ(d.GridEX1->item(1, 1)->text(), "OH, Cp (fit)");
             EXPECT_TRUE(d.GridEX1->isColumnHidden(2));
             EXPECT_FALSE(d.GridEX1->isColumnHidden(1));
             EXPECT_EQ(d.SubsetRows[1][3].toInt(), 9);
             EXPECT_EQ(d.SubsetRows[1][4].toInt(), 11);
             EXPECT_EQ(d.SubsetRows[1][5].toLongLong(), Green);
             EXPECT_EQ(d.SubsetRows[2][3].toInt(), 73);
             EXPECT_EQ(d.SubsetRows[2][4].toInt(), 3);
         }},
        {"monochrome chart",
         [](PLOT *w, ChartModel &c) {
             c.DeskColor = Yellow;
             w->Monochr();
         },
         [](PLOT_Setup &d) {
             EXPECT_FALSE(d.Label17->isHidden());
             EXPECT_EQ(d.Label17->text(), "Monochrome style, color functions are disabled.");
             EXPECT_FALSE(d.Command6->isEnabled());
             for (int k = 0; k < 6; ++k)
                 EXPECT_FALSE(d.Command5[k]->isEnabled()) << k;
             EXPECT_EQ(d.boxColour(0), 0xFFFFFF);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PLOT *window = twoCurveChart();
        ChartModel &model = window->Pesgoa1->model();
        c.setup(window, model);
        window->Refr();
        const bool colour = window->COLORBOOLTT();
        const QString before = dump(model);
        {
            auto dialog = openSetup(window);
            // Loading saves the chart in colour style and leaves the window in its own style.
            EXPECT_EQ(window->COLORBOOLTT(), colour);
            EXPECT_TRUE(QFile::exists(tmpCopy()));
            EXPECT_EQ(dialog->windowTitle(), window->windowTitle());
            EXPECT_FALSE(dialog->Frame1[0]->isHidden());
            EXPECT_TRUE(dialog->Frame1[3]->isHidden());
            c.check(*dialog);
            dialog->Command1->click();
            EXPECT_EQ(dialog->result(), QDialog::Accepted);
        }
        EXPECT_EQ(dump(model), before);
        EXPECT_TRUE(window->MustSaveFlag);
        EXPECT_FALSE(QFile::exists(tmpCopy()));
        EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join('|').toStdString();
        window->LoadFailed = true;
        window->unloadWindow();
    }
}

// The Style page's table takes the codes without a sample as their nearest drawn style.
TEST_F(ChartSetupTest, StyleTableMapsCodesWithoutSampleAndSamplesEditTheCurrentRow) {
    PLOT *window = threeCurveChart();
    ChartModel &model = window->Pesgoa1->model();
    model.setSubsetPointTypes(0, 72);
    // A fixed point style: a randomly drawn one may already be the sample clicked below.
    model.setSubsetPointTypes(1, 2);
    model.setSubsetLineTypes(0, 7);
    model.setSubsetLineTypes(1, 9);
    model.setSubsetLineTypes(2, 10);
    auto dialog = openSetup(window);
    EXPECT_EQ(dialog->SubsetRows[1][3].toInt(), 0);
    EXPECT_EQ(dialog->SubsetRows[1][4].toInt(), 1);
    EXPECT_EQ(dialog->SubsetRows[2][4].toInt(), 0);
    EXPECT_EQ(dialog->SubsetRows[3][4].toInt(), 6);

    // On the second row: a point sample, a line sample and a colour from the colour dialog.
    const int pointBefore = model.SubsetPointTypes(1);
    ASSERT_NE(pointBefore, 8);
    clickTab(*dialog, 3);
    EXPECT_FALSE(dialog->Frame1[3]->isHidden());
    dialog->GridEX1->setCurrentCell(1, 1);
    QTest::mouseClick(dialog->pointSample(8), Qt::LeftButton);
    QTest::mouseClick(dialog->lineSample(5), Qt::LeftButton);
    Prompt::Script::colour(QColor(255, 0, 0));
    dialog->Command6->click();
    EXPECT_EQ(dialog->SubsetRows[2][3].toInt(), 8);
    EXPECT_EQ(dialog->SubsetRows[2][4].toInt(), 5);
    EXPECT_EQ(dialog->SubsetRows[2][5].toLongLong(), Red);
    // The chosen samples stand on the "Plot Background" colour, the others on their frame's.
    const QColor highlight = Pesgoa::color(dialog->boxColour(3));
    EXPECT_EQ(dialog->pointSample(8)->palette().color(QPalette::Window), highlight);
    EXPECT_NE(dialog->pointSample(2)->palette().color(QPalette::Window), highlight);
    // Nothing reaches the chart before Apply.
    EXPECT_EQ(model.SubsetPointTypes(1), pointBefore);
    dialog->Command7->click();
    EXPECT_EQ(model.SubsetPointTypes(1), 8);
    EXPECT_EQ(model.SubsetLineTypes(1), 5);
    EXPECT_EQ(model.SubsetColors(1), Red);
    EXPECT_EQ(model.SubsetPointTypes(0), 0);
    EXPECT_EQ(model.SubsetLineTypes(2), 6);
}

// Log axis, tick intervals (the grid lines), manual range, point and line styles, fonts and
// colours set in the dialog show on the drawn chart.
// The colour and font pickers leave the dialog where it stands, so the next click lands on the
// button the user aims at.
TEST_F(ChartSetupTest, PickersLeaveTheDialogWhereItStands) {
    PLOT *window = twoCurveChart();
    auto dialog = openSetup(window);
    dialog->show();
    dialog->move(40, 30);
    settle();
    const QPoint placed = dialog->pos();
    struct Case {
        const char *name;
        std::function<void()> pick;
    } cases[] = {
        {"box colour", [&] {
             Prompt::Script::colour(QColor(255, 0, 0));
             dialog->Command5[0]->click();
             EXPECT_EQ(dialog->boxColour(0), Red);
         }},
        {"subset colour", [&] {
             clickTab(*dialog, 3);
             dialog->GridEX1->setCurrentCell(0, 1);
             Prompt::Script::colour(QColor(255, 0, 0));
             dialog->Command6->click();
             EXPECT_EQ(dialog->SubsetRows[1][5].toLongLong(), Red);
         }},
        {"font", [&] {
             Prompt::Script::font(std::nullopt);
             dialog->Command4[0]->click();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.pick();
        settle();
        EXPECT_EQ(dialog->pos(), placed);
    }
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join('|').toStdString();
}

TEST_F(ChartSetupTest, AppliedSettingsShowOnTheDrawnChart) {
    PLOT *window = twoCurveChart();
    window->GridLine(); // grid lines on, so the intervals show as lines
    ChartModel &model = window->Pesgoa1->model();
    model.MainTitleBold = false;
    model.MainTitle = QStringLiteral("WWWWWWWW");
    window->Refr();
    const QImage plain = renderedPng(window);
    const int regularTitle = pixelsOf(plain, window->Pesgoa1->titleRect(Pesgoa::MainTitle), model.TextColor);

    auto dialog = openSetup(window);
    // X linear 200..800 in 3 major intervals; Y logarithmic 1..1000.
    dialog->Option14->click();
    dialog->Text3->setText(QStringLiteral("200"));
    dialog->Text2->setText(QStringLiteral("800"));
    dialog->Text4->setText(QStringLiteral("3"));
    dialog->Text5->setText(QStringLiteral("1"));
    dialog->Option16->click();
    dialog->Text8->setText(QStringLiteral("1"));
    dialog->Text9->setText(QStringLiteral("1000"));
    // Yellow plot area on a grey chart; the first curve green filled squares without a line.
    Prompt::Script::colour(QColor(255, 255, 0));
    dialog->Command5[3]->click();
    Prompt::Script::colour(QColor(128, 128, 128));
    dialog->Command5[0]->click();
    dialog->GridEX1->setCurrentCell(0, 1);
    QTest::mouseClick(dialog->pointSample(5), Qt::LeftButton);
    Prompt::Script::colour(QColor(0, 255, 0));
    dialog->Command6->click();
    dialog->Option8->click(); // large points
    // The main title bold.
    Prompt::Script::font(Prompt::FontAnswer{QStringLiteral("Arial"), 10, true, false});
    dialog->Command4[0]->click();
    EXPECT_TRUE(dialog->Label13[0]->font().bold());
    dialog->Command7->click();
    ASSERT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join('|').toStdString();

    EXPECT_EQ(model.ManualXAxisLine, 200);
    EXPECT_EQ(model.ManualXAxisTick, 200);
    EXPECT_EQ(model.YAxisScaleControl, 2);
    const QImage image = renderedPng(window);
    Pesgoa *chart = window->Pesgoa1;
    EXPECT_EQ(chart->tickIntervals(true), 3);
    // The manual X range: 200 and 800 at the plot's edges.
    const QRect area = chart->graphRect();
    EXPECT_NEAR(chart->graphToPixel({200, 10}).x(), area.left(), 1.5);
    EXPECT_NEAR(chart->graphToPixel({800, 10}).x(), area.right(), 1.5);
    // Logarithmic Y: the decades 1, 10, 100, 1000 evenly spaced.
    const double y1 = chart->graphToPixel({500, 1}).y(), y10 = chart->graphToPixel({500, 10}).y(),
                 y100 = chart->graphToPixel({500, 100}).y();
    EXPECT_NEAR(y1 - y10, y10 - y100, 1.5);
    EXPECT_NEAR(y1, area.bottom(), 1.5);
    // Plot area yellow, chart background grey.
    EXPECT_GT(pixelsOf(image, QRect(chart->graphToPixel({250, 2}).toPoint(), QSize(4, 4)), Yellow), 10);
    EXPECT_GT(pixelsOf(image, QRect(2, 2, 4, 4), Grey), 10);
    // A vertical grid line at X 400 (the first major tick after 200), not at 300.
    const int gridX = int(std::lround(chart->graphToPixel({400, 3}).x()));
    const int midY = int(std::lround(chart->graphToPixel({400, 3}).y()));
    EXPECT_EQ(pixelsOf(image, QRect(gridX - 1, midY - 2, 3, 5), Yellow) < 15, true);
    const int noGridX = int(std::lround(chart->graphToPixel({300, 3}).x()));
    EXPECT_EQ(pixelsOf(image, QRect(noGridX - 1, midY - 2, 3, 5), Yellow), 15);
    // The first curve's large filled squares in green at its points: a 9 x 9 box on each point is
    // green, more than a medium marker of 8 pixels can cover. Midway between two points no marker
    // is drawn, only the curve's thin line crosses there (two pixels a column at most).
    const auto box = [](QPointF at) { return QRect(at.toPoint() - QPoint(4, 4), QSize(9, 9)); };
    for (double x : {400.0, 500.0})
        EXPECT_GT(pixelsOf(image, box(chart->graphToPixel({x, x == 400 ? 30.0 : 31.0})), Green), 72) << x;
    EXPECT_LE(pixelsOf(image, box(chart->graphToPixel({450, 30.5})), Green), 18);
    // The bold title covers more of its rectangle than the regular one did.
    const int boldTitle = pixelsOf(image, chart->titleRect(Pesgoa::MainTitle), model.TextColor);
    EXPECT_GT(boldTitle, regularTitle * 11 / 10);
}

// Everything the dialog sets comes back from the chart file, and shows in the dialog again.
TEST_F(ChartSetupTest, SettingsSurviveSavingAndOpeningTheChartFile) {
    PLOT *window = twoCurveChart();
    // An annotation in use: the "Plot Annotation" box shows its colour.
    window->Pesgoa1->model().GraphAnnotation(2) = {QStringLiteral("peak"), 500, 30, 0, Blue};
    auto dialog = openSetup(window);
    EXPECT_EQ(dialog->boxColour(5), Blue);
    dialog->Option14->click();
    dialog->Text3->setText(QStringLiteral("250"));
    dialog->Text2->setText(QStringLiteral("750"));
    dialog->Text4->setText(QStringLiteral("4"));
    dialog->Text5->setText(QStringLiteral("5"));
    dialog->Text10->setText(QStringLiteral("2"));
    dialog->Option16->click();
    dialog->Text8->setText(QStringLiteral("5"));
    dialog->Text9->setText(QStringLiteral("50"));
    dialog->Option5->click();
    dialog->Option8->click();
    Prompt::Script::font(Prompt::FontAnswer{QStringLiteral("Courier New"), 10, false, true});
    dialog->Command4[1]->click();
    Prompt::Script::font(Prompt::FontAnswer{QStringLiteral("Times New Roman"), 10, true, true});
    dialog->Command4[2]->click();
    const QColor colours[] = {QColor(10, 20, 30), QColor(40, 50, 60), QColor(70, 80, 90),
                              QColor(100, 110, 120), QColor(130, 140, 150), QColor(160, 170, 180)};
    for (int k = 0; k < 6; ++k) {
        Prompt::Script::colour(colours[k]);
        dialog->Command5[k]->click();
    }
    dialog->GridEX1->setCurrentCell(1, 1);
    QTest::mouseClick(dialog->pointSample(10), Qt::LeftButton);
    QTest::mouseClick(dialog->lineSample(4), Qt::LeftButton);
    Prompt::Script::colour(QColor(200, 0, 100));
    dialog->Command6->click();
    dialog->Command1->click();
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    dialog.reset();

    const ChartModel &model = window->Pesgoa1->model();
    EXPECT_EQ(model.ManualXAxisLine, 130); // 500 / 4 = 125 to 2 digits
    EXPECT_EQ(model.ManualXAxisTick, 26);
    EXPECT_EQ(model.FONTSIZE, 2);
    EXPECT_EQ(model.PointSize, 2);
    EXPECT_EQ(model.SubTitleFont, "Courier New");
    EXPECT_EQ(model.GraphAnnotation(0).color, 0xB4AAA0);

    const QString path = QDir(Globals::AssistPath).filePath(QStringLiteral("setup.pg"));
    ASSERT_TRUE(window->Pesgoa1->PEsavetofile(path));
    PLOT *reopened = openChart(path);
    ASSERT_NE(reopened, nullptr);
    ASSERT_NE(reopened, window);
    const ChartModel &back = reopened->Pesgoa1->model();
    for (const auto &[name, same] : std::initializer_list<std::pair<const char *, bool>>{
             {"scales", back.XAxisScaleControl == 1 && back.YAxisScaleControl == 2},
             {"ranges", back.ManualMinX == 250 && back.ManualMaxX == 750 && back.ManualMinY == 5 &&
                            back.ManualMaxY == 50 && back.ManualScaleControlX == 3 && back.ManualScaleControlY == 3},
             {"ticks", back.ManualXAxisLine == 130 && back.ManualXAxisTick == 26 && back.ManualXAxisTicknLine &&
                           back.ManualYAxisTicknLine},
             {"sizes", back.FONTSIZE == 2 && back.PointSize == 2},
             {"fonts", back.SubTitleFont == "Courier New" && !back.SubTitleBold && back.SubTitleItalic &&
                           back.LabelFont == "Times New Roman" && back.LabelBold && back.LabelItalic},
             {"colours", back.DeskColor == 0x1E140A && back.TextColor == 0x3C3228 && back.ShadowColor == 0x5A5046 &&
                             back.GraphBackColor == 0x786E64 && back.GraphForeColor == 0x968C82 &&
                             back.GraphAnnotation(0).color == 0xB4AAA0},
             {"subset", back.SubsetPointTypes(1) == 10 && back.SubsetLineTypes(1) == 4 &&
                            back.SubsetColors(1) == 0x6400C8}})
        EXPECT_TRUE(same) << name;
    // Free annotation slots draw nothing; only the used ones count.
    const auto withoutFreeSlots = [](const ChartModel &chart) {
        const QRegularExpression freeSlot(QStringLiteral("^GraphAnnotation\\(\\d+\\) \"Empty\""));
        QStringList lines;
        for (const QString &line : dump(chart).split(QStringLiteral("\r\n")))
            if (!freeSlot.match(line).hasMatch())
                lines << line;
        return lines;
    };
    EXPECT_EQ(withoutFreeSlots(back), withoutFreeSlots(model));
    EXPECT_EQ(back.GraphAnnotation(2).text, "peak");

    // The dialog over the opened chart shows them again.
    auto again = openSetup(reopened);
    EXPECT_TRUE(again->Option14->isChecked());
    EXPECT_TRUE(again->Option16->isChecked());
    EXPECT_EQ(again->Text3->text(), "2.5E+02");
    EXPECT_EQ(again->Text4->text(), "4");
    EXPECT_EQ(again->Text5->text(), "5");
    EXPECT_TRUE(again->Option5->isChecked());
    EXPECT_EQ(again->boxColour(5), 0xB4AAA0);
    EXPECT_EQ(again->Label13[2]->font().family(), "Times New Roman");
}

// Refused entries: the message, the "Axes" page in front, the box with the focus, nothing of the
// chart changed and the dialog still open; Cancel then gives back the chart as loaded.
TEST_F(ChartSetupTest, BadAxisEntriesAreRefusedAndLeaveTheChartAsItWas) {
    struct Case {
        const char *name;
        std::function<void(PLOT_Setup &)> enter;
        QString message;
        const char *focus;
    };
    const Case cases[] = {
        {"empty X maximum",
         [](PLOT_Setup &d) {
             d.Option14->click();
             d.Text2->clear();
         },
         "Maximum X-axis value, please enter a number.", "Text2"},
        {"letters in the Y minimum",
         [](PLOT_Setup &d) {
             d.Option17->click();
             d.Text8->setText(QStringLiteral("1O"));
         },
         "Minimum Y-axis value, please enter a number.", "Text8"},
        {"inverted X range",
         [](PLOT_Setup &d) {
             d.Option14->click();
             d.Text3->setText(QStringLiteral("800"));
             d.Text2->setText(QStringLiteral("300"));
         },
         "The maximum X-axis value is less than the minimum X-axis value. Enter correct values.", "Text2"},
        {"zero major ticks",
         [](PLOT_Setup &d) {
             d.Option14->click();
             d.Text4->setText(QStringLiteral("0.4"));
         },
         "The major tick number of the X-axis, please enter an integer on the interval [1, 20].", "Text4"},
        {"letters in the Y minor ticks",
         [](PLOT_Setup &d) {
             d.Option17->click();
             d.Text6->setText(QStringLiteral("two"));
         },
         "The minor tick number of the Y-axis, please enter an integer on the interval [1, 10].", "Text6"},
        {"log X from zero",
         [](PLOT_Setup &d) {
             d.Option15->click();
             d.Text3->setText(QStringLiteral("0"));
         },
         "X-axis contains negative values or 0, the logarithmic scale cannot be created.", "Text3"},
        {"log Y over negative values",
         [](PLOT_Setup &d) {
             d.Option16->click();
             d.Text8->setText(QStringLiteral("-5"));
         },
         "Y-axis contains negative values or 0, the logarithmic scale cannot be created.", "Text8"},
        {"X range wider than a number holds",
         [](PLOT_Setup &d) {
             d.Option14->click();
             d.Text3->setText(QStringLiteral("-1E308"));
             d.Text2->setText(QStringLiteral("1E308"));
         },
         "The maximum and the minimum X-axis value are too far apart. Enter correct values.", "Text2"},
        // Equal ends would be taken and then give "Division by zero" when the setup opens again.
        {"equal X ends",
         [](PLOT_Setup &d) {
             d.Option14->click();
             d.Text3->setText(QStringLiteral("500"));
             d.Text2->setText(QStringLiteral("5E2"));
         },
         "The maximum and the minimum X-axis value are equal (5E2): the axis needs a range. Enter correct values.",
         "Text2"},
        {"equal log Y ends",
         [](PLOT_Setup &d) {
             d.Option16->click();
             d.Text8->setText(QStringLiteral("20"));
             d.Text9->setText(QStringLiteral("20"));
         },
         "The maximum and the minimum Y-axis value are equal (20): the axis needs a range. Enter correct values.",
         "Text9"},
        {"log Y range narrower than its logarithms tell apart",
         [](PLOT_Setup &d) {
             d.Option16->click();
             d.Text8->setText(QStringLiteral("5"));
             d.Text9->setText(QStringLiteral("5.000000000000001"));
         },
         "The Y-axis range from 5 to 5.000000000000001 is too narrow for a logarithmic scale. Enter correct "
         "values.",
         "Text9"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PLOT *window = twoCurveChart();
        window->showAndActivate();
        const QString before = dump(window->Pesgoa1->model());
        auto dialog = openSetup(window);
        dialog->show();
        // Other pages changed too: none of it may reach the chart.
        dialog->Option3->click();
        Prompt::Script::colour(QColor(255, 0, 0));
        dialog->Command5[0]->click();
        dialog->TabSel(2);
        c.enter(*dialog);
        Prompt::Script::reset();
        dialog->Command1->click();
        EXPECT_EQ(Prompt::Script::texts(), QStringList{c.message});
        ASSERT_FALSE(Prompt::Script::shown().isEmpty());
        EXPECT_EQ(Prompt::Script::shown().first().icon, Prompt::Exclamation);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->TabStrip1->currentIndex(), 0);
        EXPECT_FALSE(dialog->Frame1[0]->isHidden());
        ASSERT_NE(dialog->focusWidget(), nullptr);
        EXPECT_EQ(dialog->focusWidget()->objectName(), QLatin1String(c.focus));
        // The whole text selected, except for the inverted range.
        auto *box = qobject_cast<QLineEdit *>(dialog->focusWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->selectedText(), c.focus == QLatin1String("Text2") && box->text() == "300" ? QString()
                                                                                                 : box->text());
        EXPECT_EQ(dump(window->Pesgoa1->model()), before);
        EXPECT_FALSE(window->MustSaveFlag);
        EXPECT_TRUE(QFile::exists(tmpCopy()));

        dialog->Command3->click();
        EXPECT_EQ(dump(window->Pesgoa1->model()), before);
        EXPECT_FALSE(QFile::exists(tmpCopy()));
        window->LoadFailed = true;
        window->unloadWindow();
    }
}

// What the setup accepts for an axis, the chart file holds and opens again unchanged; bounds the
// file could not hold are refused by the setup already.
TEST_F(ChartSetupTest, AxisBoundsTheSetupAcceptsOpenFromTheSavedChart) {
    struct Case {
        const char *scale; // "linear" or "log"
        const char *minimum, *maximum;
        double min, max;
        QString refusal; // empty: accepted
    };
    const double most = std::numeric_limits<double>::max();
    const QString tooFar = "The maximum and the minimum Y-axis value are too far apart. Enter correct values.";
    const Case cases[] = {
        {"linear", "-1E308", "1E308", 0, 0, tooFar},
        {"linear", "-1.7976931348623157E308", "1.7976931348623157E308", 0, 0, tooFar},
        {"linear", "-8.9E307", "8.9E307", -8.9e307, 8.9e307, {}},
        {"linear", "0", "1.7976931348623157E308", 0, most, {}},
        {"linear", "-1.7976931348623157E308", "-1E308", -most, -1e308, {}},
        {"linear", "1E308", "1E308", 0, 0,
         "The maximum and the minimum Y-axis value are equal (1E308): the axis needs a range. Enter correct values."},
        {"linear", "-4.9E-324", "4.9E-324", -4.9e-324, 4.9e-324, {}},
        {"log", "4.9E-324", "1.7976931348623157E308", 4.9e-324, most, {}},
    };
    const QString path = QDir(Globals::AssistPath).filePath(QStringLiteral("bounds.pg"));
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.scale) + " " + c.minimum + " .. " + c.maximum);
        PLOT *window = twoCurveChart();
        auto dialog = openSetup(window);
        const bool linear = QByteArray(c.scale) == "linear";
        (linear ? dialog->Option17 : dialog->Option16)->click();
        dialog->Text8->setText(QString::fromLatin1(c.minimum));
        dialog->Text9->setText(QString::fromLatin1(c.maximum));
        Prompt::Script::reset();
        dialog->Command1->click();
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(Prompt::Script::texts(), QStringList{c.refusal});
            EXPECT_NE(dialog->result(), QDialog::Accepted);
            dialog->Command3->click();
        } else {
            EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
            EXPECT_EQ(dialog->result(), QDialog::Accepted);
            const ChartModel &model = window->Pesgoa1->model();
            EXPECT_EQ(model.ManualMinY, c.min);
            EXPECT_EQ(model.ManualMaxY, c.max);
            QFile::remove(path);
            ASSERT_TRUE(window->Pesgoa1->PEsavetofile(path));
            PLOT *reopened = openChart(path);
            EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
            ASSERT_NE(reopened, nullptr);
            const ChartModel &back = reopened->Pesgoa1->model();
            EXPECT_EQ(back.YAxisScaleControl, linear ? 1 : 2);
            EXPECT_EQ(back.ManualMinY, c.min);
            EXPECT_EQ(back.ManualMaxY, c.max);
            EXPECT_EQ(back.ManualYAxisLine, model.ManualYAxisLine);
            EXPECT_EQ(back.ManualYAxisTick, model.ManualYAxisTick);
            reopened->LoadFailed = true;
            reopened->unloadWindow();
        }
        dialog.reset();
        window->LoadFailed = true;
        window->unloadWindow();
        settle();
    }
}

// Apply changes the chart at once; Cancel afterwards brings back the chart, its style and its file
// as they were when the dialog opened.
TEST_F(ChartSetupTest, CancelAfterApplyRestoresTheChart) {
    PLOT *window = twoCurveChart();
    window->Monochr();
    const QString caption = window->windowTitle();
    const QString before = dump(window->Pesgoa1->model());
    auto dialog = openSetup(window);
    dialog->Option15->click();
    dialog->Text3->setText(QStringLiteral("100"));
    dialog->Option3->click();
    dialog->Command7->click();
    EXPECT_EQ(window->Pesgoa1->model().XAxisScaleControl, 2);
    EXPECT_EQ(window->Pesgoa1->model().FONTSIZE, 0);
    EXPECT_TRUE(dialog->result() == 0 && !dialog->isHidden() == dialog->isVisible());
    dialog->Command3->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(dump(window->Pesgoa1->model()), before);
    EXPECT_FALSE(window->COLORBOOLTT());
    EXPECT_EQ(window->windowTitle(), caption);
    EXPECT_TRUE(window->ChartPath.isEmpty());
    EXPECT_FALSE(QFile::exists(tmpCopy()));
}

// The page shown is the current tab's, whatever changes the tab: the mouse, the arrow keys, the
// dialog itself.
TEST_F(ChartSetupTest, PageFollowsTheCurrentTab) {
    PLOT *window = twoCurveChart();
    auto dialog = openSetup(window);
    dialog->show();
    QTabBar *tabs = dialog->TabStrip1;
    EXPECT_EQ(shownPage(*dialog), 0);
    tabs->setFocus();
    const struct {
        const char *how;
        std::function<void()> change;
        int page;
    } steps[] = {
        {"Right", [&] { QTest::keyClick(tabs, Qt::Key_Right); }, 1},
        {"Right again", [&] { QTest::keyClick(tabs, Qt::Key_Right); }, 2},
        {"Left", [&] { QTest::keyClick(tabs, Qt::Key_Left); }, 1},
        {"click on Style", [&] { clickTab(*dialog, 3); }, 3},
        {"Left from Style", [&] { QTest::keyClick(tabs, Qt::Key_Left); }, 2},
        {"TabSel(0)", [&] { dialog->TabSel(0); }, 0},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.how);
        step.change();
        EXPECT_EQ(tabs->currentIndex(), step.page);
        EXPECT_EQ(shownPage(*dialog), step.page);
    }
    dialog->Command3->click();
}

// The menu items open the dialog modally over the chart.
TEST_F(ChartSetupTest, MenuItemsOpenTheDialog) {
    PLOT *window = twoCurveChart();
    for (const char *item : {"GENERALAXIS", "CUSTOMDIALOG"}) {
        SCOPED_TRACE(item);
        QString title;
        Prompt::Script::modal([&](QDialog *d) {
            title = d->windowTitle();
            d->findChild<QRadioButton *>(QStringLiteral("Option3"))->click();
            d->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        });
        window->item(item)->trigger();
        EXPECT_EQ(title, window->windowTitle());
        EXPECT_EQ(window->Pesgoa1->model().FONTSIZE, 0);
        window->Pesgoa1->model().FONTSIZE = 1;
    }
}

// Cancel restores the chart from a copy written as the dialog opens: where that copy cannot be
// written (a folder stands at its name), the dialog does not open and the user is told why.
TEST_F(ChartSetupTest, DialogStaysClosedWhenItsCopyOfTheChartCannotBeWritten) {
    PLOT *window = twoCurveChart();
    ASSERT_TRUE(QDir().mkpath(tmpCopy()));
    const QString before = dump(window->Pesgoa1->model());
    for (const auto &[item, code] : {std::pair{"GENERALAXIS", "Plot#031. "}, {"CUSTOMDIALOG", "Plot#009. "}}) {
        SCOPED_TRACE(item);
        Prompt::Script::reset();
        bool opened = false;
        Prompt::Script::modal([&](QDialog *d) {
            opened = true;
            d->reject();
        });
        window->item(item)->trigger();
        EXPECT_FALSE(opened);
        const QStringList messages = Prompt::Script::texts();
        ASSERT_EQ(messages.size(), 1) << messages.join('|').toStdString();
        const QString expected = QStringLiteral("Plot#032. The chart file '%1' cannot be written: ").arg(tmpCopy());
        EXPECT_TRUE(messages[0].startsWith(expected)) << messages[0].toStdString();
        EXPECT_GT(messages[0].size(), expected.size()) << "the reason is named";
        EXPECT_FALSE(messages[0].contains(QLatin1String(code)));
    }
    EXPECT_EQ(dump(window->Pesgoa1->model()), before);
    EXPECT_TRUE(window->COLORBOOLTT());
    QDir(tmpCopy()).removeRecursively();
}

// A chart without a real point: the "Axes" page is not filled and OK closes without applying.
TEST_F(ChartSetupTest, ChartWithoutDataIsNotApplied) {
    PLOT *window = twoCurveChart();
    ChartModel &model = window->Pesgoa1->model();
    for (int s = 0; s < model.Subsets(); ++s)
        for (int p = 0; p < model.Points(); ++p)
            model.setYDataII(s, p, Null);
    EXPECT_FALSE(ChartSetup::ChartHasData(model));
    model.setXDataII(1, 4, 1);
    model.setYDataII(1, 4, 2);
    EXPECT_TRUE(ChartSetup::ChartHasData(model));
    model.setYDataII(1, 4, Null);
    const QString before = dump(model);
    auto dialog = openSetup(window);
    EXPECT_TRUE(dialog->Text2->text().isEmpty());
    dialog->Option3->click();
    dialog->Command1->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dump(model), before);
    EXPECT_TRUE(QFile::exists(tmpCopy())); // left for the main window to delete
}

// One subset of the subset text pastes whatever its line ends; text without points adds nothing.
TEST_F(ChartSetupTest, SubsetTextPastesWithEveryLineEnd) {
    const QStringList lines = {QStringLiteral("!QUORVEL  Jan 5 2024  10:15:00"), QStringLiteral("!Chart"),
                               QStringLiteral("\"Temperature (K)\",\"N2, Cp\",\"\""),
                               QStringLiteral("   3.00000000E+02   2.90000000E+01"),
                               QStringLiteral(" Empty    3.00000000E+01"),
                               QStringLiteral("   5.00000000E+02   3.10000000E+01")};
    for (const char *end : {"\r\n", "\n", "\r"}) {
        SCOPED_TRACE(QByteArray(end).toHex().toStdString());
        PLOT *window = twoCurveChart();
        QApplication::clipboard()->setText(lines.join(QLatin1String(end)) + QLatin1String(end));
        window->PASTESS();
        const ChartModel &model = window->Pesgoa1->model();
        ASSERT_EQ(model.Subsets(), 3);
        EXPECT_EQ(model.SubsetLabels(2), "N2, Cp");
        EXPECT_EQ(model.XDataII(2, 0), 300);
        EXPECT_EQ(model.YDataII(2, 0), 29);
        EXPECT_EQ(model.XDataII(2, 2), 500);
        EXPECT_EQ(model.YDataII(2, 2), 31);
        EXPECT_TRUE(Prompt::Script::texts().isEmpty());
        window->LoadFailed = true;
        window->unloadWindow();
    }

    const QString malformed[] = {
        QStringLiteral("\"Temperature (K)\",\"N2, Cp\",\"\"\r\n"),                 // header only
        QStringLiteral("\"Temperature (K)\",\"N2, Cp\",\"\"\r\n300\t29\r\n400\t30\r\n"), // tabs
        QStringLiteral("\"Temperature (K)\",\"N2, Cp\",\"\"\nabc def\nx 1\n"),       // no numbers
        QStringLiteral("   \r\n  "),                                                     // blank
    };
    for (const QString &text : malformed) {
        SCOPED_TRACE(text.toStdString());
        PLOT *window = twoCurveChart();
        const QString before = dump(window->Pesgoa1->model());
        Prompt::Script::reset();
        QApplication::clipboard()->setText(text);
        window->PASTESS();
        EXPECT_EQ(Prompt::Script::texts(), QStringList{SubsetClipText::NoPlotDataMessage});
        EXPECT_EQ(dump(window->Pesgoa1->model()), before);
        window->LoadFailed = true;
        window->unloadWindow();
    }
}

// The spinner moves on from its own value, not from what was typed; a digits box without a number
// on a linear axis ends Apply with the dialog's warning and leaves the dialog open.
TEST_F(ChartSetupTest, DigitsSpinnerAndBrokenDigitsBox) {
    PLOT *window = twoCurveChart();
    auto dialog = openSetup(window);
    dialog->show();
    dialog->Option14->click();
    dialog->Text10->setText(QStringLiteral("5"));
    dialog->UpDown1->stepUp();
    EXPECT_EQ(dialog->Text10->text(), "4");
    // "Linear" then "Auto" disables the groups again and keeps their texts.
    dialog->Option13->click();
    EXPECT_FALSE(dialog->Text2->isEnabled());
    EXPECT_FALSE(dialog->UpDown1->isEnabled());
    EXPECT_EQ(dialog->Text10->text(), "4");

    dialog->Option17->click();
    dialog->Text11->setText(QStringLiteral("x"));
    Prompt::Script::reset();
    dialog->Command7->click();
    EXPECT_EQ(Prompt::Script::texts(), QStringList{QStringLiteral("18#003. Type mismatch")});
    EXPECT_TRUE(dialog->isVisible());
}

// The significant digits box takes whatever is typed: a count too large to format is refused by
// the format's own trap and the interval is written unrounded; a count beyond a whole number
// ends Apply with the dialog's warning, before the interval is written.
TEST_F(ChartSetupTest, SignificantDigitsBeyondWhatCanBeFormatted) {
    const struct {
        const char *digits;
        QStringList messages;
        double interval;
    } cases[] = {
        {"2", {}, 170},
        // The program's numbers carry 15 significant digits, as many as a count of 93 keeps; the
        // refused counts leave the interval unrounded, which gives the same.
        {"93", {}, 166.666666666667},
        {"94", {QStringLiteral("Plot#081. 94 significant digits are too many: enter at most 93.")}, 166.666666666667},
        {"2000000000",
         {QStringLiteral("Plot#081. 2000000000 significant digits are too many: enter at most 93.")},
         166.666666666667},
        {"1e30", {QStringLiteral("18#003. Overflow")}, 100},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.digits);
        PLOT *window = twoCurveChart();
        window->Pesgoa1->model().ManualXAxisLine = 100;
        auto dialog = openSetup(window);
        dialog->show();
        dialog->Option14->click();
        dialog->Text3->setText(QStringLiteral("250"));
        dialog->Text2->setText(QStringLiteral("750"));
        dialog->Text4->setText(QStringLiteral("3"));
        dialog->Text5->setText(QStringLiteral("2"));
        dialog->Text10->setText(QLatin1String(c.digits));
        Prompt::Script::reset();
        dialog->Command7->click();
        EXPECT_EQ(Prompt::Script::texts(), c.messages);
        EXPECT_DOUBLE_EQ(window->Pesgoa1->model().ManualXAxisLine, c.interval);
        EXPECT_TRUE(dialog->isVisible());
        dialog.reset();
        window->LoadFailed = true;
        window->unloadWindow();
    }
}

// A chart saved with equal ends and no tick spacing (as an earlier setup let through) opens, and so
// does its setup: the tick counts stand at their start values instead of "Division by zero".
TEST_F(ChartSetupTest, ChartSavedWithEqualEndsOpensInTheSetup) {
    PLOT *window = twoCurveChart();
    ChartModel &model = window->Pesgoa1->model();
    model.XAxisScaleControl = 1;
    model.ManualScaleControlX = 3;
    model.ManualXAxisTicknLine = true;
    model.ManualMinX = model.ManualMaxX = 500;
    model.ManualXAxisLine = model.ManualXAxisTick = 0;
    const QString path = QDir(Globals::AssistPath).filePath(QStringLiteral("equal-ends.pg"));
    ASSERT_TRUE(window->Pesgoa1->PEsavetofile(path));
    window->LoadFailed = true;
    window->unloadWindow();
    settle();

    Prompt::Script::reset();
    PLOT *reopened = openChart(path);
    ASSERT_NE(reopened, nullptr);
    auto dialog = openSetup(reopened);
    EXPECT_EQ(Prompt::Script::texts(), QStringList());
    EXPECT_TRUE(dialog->Option14->isChecked());
    EXPECT_EQ(dialog->Text4->text(), "5");
    EXPECT_EQ(dialog->Text5->text(), "2");
    dialog->Command3->click();
    EXPECT_EQ(Prompt::Script::texts(), QStringList());
    reopened->LoadFailed = true;
    reopened->unloadWindow();
}

// A logarithmic axis cannot show values at or below 0: the chart says once which points of which
// curves it leaves out, after OK or Apply in the setup and when its file opens; values it can show
// say nothing.
TEST_F(ChartSetupTest, LogAxisNamesThePointsItCannotShow) {
    struct Case {
        const char *name;
        QList<QList<double>> rows;
        bool logX;
        QString message;
    };
    const Case cases[] = {
        {"Y at or below 0 in one curve, all of another",
         {{300, 400, 500, 600}, {29, 0, -3, 33}, {300, 400, 500, 600}, {-1, -2, 0, -4}},
         false,
         "The logarithmic Y-axis cannot show values at or below 0: it leaves out 2 of the 4 points of 'H2, Cp' and "
         "all 4 points of 'OH, Cp'."},
        {"X at 0 and Y below 0, both axes logarithmic",
         {{0, 400, 500, 600}, {29, 30, 31, 33}, {300, 400, 500, 600}, {10, -14, 16, 17}},
         true,
         "The logarithmic X-axis cannot show values at or below 0: it leaves out 1 of the 4 points of 'H2, Cp'. "
         "The logarithmic Y-axis cannot show values at or below 0: it leaves out 1 of the 4 points of 'OH, Cp'."},
        {"every value above 0", {{300, 400}, {29, 30}, {300, 400}, {10, 14}}, true, QString()},
    };
    const QString path = QDir(Globals::AssistPath).filePath(QStringLiteral("log.pg"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        handIn(c.rows, {QStringLiteral("H2, Cp"), QStringLiteral("OH, Cp")});
        PLOT *window = temporaryChart();
        auto dialog = openSetup(window);
        dialog->show();
        dialog->Option16->click();
        dialog->Text8->setText(QStringLiteral("1"));
        dialog->Text9->setText(QStringLiteral("100"));
        if (c.logX) {
            dialog->Option15->click();
            dialog->Text3->setText(QStringLiteral("100"));
            dialog->Text2->setText(QStringLiteral("1000"));
        }
        const QStringList said = c.message.isEmpty() ? QStringList() : QStringList{c.message};
        Prompt::Script::reset();
        dialog->Command7->click(); // Apply
        EXPECT_EQ(Prompt::Script::texts(), said);
        Prompt::Script::reset();
        dialog->Command1->click(); // OK
        EXPECT_EQ(Prompt::Script::texts(), said);
        EXPECT_EQ(dialog->result(), QDialog::Accepted);

        QFile::remove(path);
        ASSERT_TRUE(window->Pesgoa1->PEsavetofile(path));
        Prompt::Script::reset();
        PLOT *reopened = openChart(path);
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(Prompt::Script::texts(), said);
        reopened->LoadFailed = true;
        reopened->unloadWindow();
        dialog.reset();
        window->LoadFailed = true;
        window->unloadWindow();
        settle();
    }
}
