#pragma once
// The chart setup dialog: four pages ("Axes", "Font", "Color", "Style") over one chart window.
// Loading fills every page from the chart and saves the chart to AssistPath + "QVRA02.TMP"; OK
// and Apply check the axis entries and write every page into the chart (ToPlotOk); Cancel puts
// the saved chart back. Controls keep the names the chart dialogs use, so tests find them with
// findChild.

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <array>

class ChartModel;
class PLOT;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabBar;
class QTableWidget;
class QWidget;

namespace ChartSetup {

// True when the chart has at least one point whose X and Y are both given (not PlotNullValue, not
// a number).
bool ChartHasData(const ChartModel &chart);

// "0." followed by digits - 1 zeros and "E+00": the format a tick interval is rounded with.
QString OutputFormat(long digits);

// The chart window takes the chart of the file back, and the file is deleted. The window keeps
// its own chart file, caption and changed flag: the file is only a snapshot of its chart.
void ReopenChart(PLOT &window, const QString &path);

} // namespace ChartSetup

class PLOT_Setup : public QDialog {
    Q_OBJECT

public:
    explicit PLOT_Setup(PLOT *chartWindow, QWidget *parent = nullptr);

    // Fills every page from the chart and saves the chart for Cancel.
    void Form_Load();
    void SUBOK();
    void ToPlotOk(bool &refused);
    void TextEnabX(long mode);
    void TextEnabY(long mode);
    void TabSel(long page);
    void FontToMenu();
    void FontFromMenu();
    void LineLabelColor(long code, const QVariant &colour);
    void PointLabelColor(const QVariant &code);
    void SetSymbols(const QVariant &colour);

    QString TmpChartPath;
    // Row r (1 .. SubsetRowN) holds subset r - 1: [1] "Show", [2] label, [3] point type, [4] line
    // type, [5] colour. Row 0 is never used.
    QList<std::array<QVariant, 6>> SubsetRows;
    int SubsetRowN = 0;

    // --- Controls -----------------------------------------------------------------------------
    QTabBar *TabStrip1 = nullptr;
    std::array<QWidget *, 4> Frame1{};
    QRadioButton *Option13, *Option14, *Option15; // X: Auto, Linear, Log
    QRadioButton *Option18, *Option17, *Option16; // Y: Auto, Linear, Log
    QLineEdit *Text2, *Text3, *Text4, *Text5, *Text10; // X: max, min, major, minor, digits
    QLineEdit *Text9, *Text8, *Text7, *Text6, *Text11; // Y
    QSpinBox *UpDown1, *UpDown2;
    QRadioButton *Option3, *Option4, *Option5; // text size Large, Medium, Small
    std::array<QLabel *, 3> Label13{};          // font samples
    std::array<QPushButton *, 3> Command4{};
    QLabel *Label12 = nullptr;
    std::array<QLabel *, 6> Label1{};
    std::array<QLineEdit *, 6> Text1{}; // colour boxes: the colour is the box's "color" property
    std::array<QPushButton *, 6> Command5{};
    QLabel *Label17 = nullptr;
    QTableWidget *GridEX1 = nullptr;
    QGroupBox *Frame10 = nullptr, *Frame15 = nullptr;
    QRadioButton *Option8, *Option7, *Option6; // point size Large, Medium, Small
    QPushButton *Command6 = nullptr;
    QPushButton *Command1 = nullptr, *Command7 = nullptr, *Command3 = nullptr;

    // The colour box k's colour value, and setting it.
    long boxColour(int k) const;
    void setBoxColour(int k, long colour);
    // A point sample (codes 0 to 11, 73) or a line sample (0 to 6, 11); null for other codes.
    QWidget *pointSample(int code) const;
    QWidget *lineSample(int code) const;

private:
    PLOT *window;
    QList<QWidget *> xRange, xTicks, yRange, yTicks;
    QList<QPair<int, QWidget *>> pointSamples, lineSamples;

    void buildAxesPage(QWidget *page);
    void buildFontPage(QWidget *page);
    void buildColourPage(QWidget *page);
    void buildStylePage(QWidget *page);
    ChartModel &chart() const;
    void fillAxis(bool xAxis, double dataMin, double dataMax);
    bool checkAxis(bool xAxis, ChartModel &model);
    void applyAxis(bool xAxis, ChartModel &model);
    void refuse(QLineEdit *box, bool select, const QString &message);
    int currentRow() const;
    void setCell(int column, const QVariant &value);
    void refreshPalettes();
    void tabClicked(int index);
    void pointClicked(int code);
    void lineClicked(int code);
    void colourClicked();
    void fontClicked(int k);
    void boxColourClicked(int k);
    void apply();
    void cancel();
};
