#pragma once
// The chart window: one chart in the graph control Pesgoa1, with the menus that stand in the main
// menu bar while it is active, a pop-up menu, the cursor readout boxes beside the chart and the
// main window's chart toolbar Toolbar2 (ChartWindowCommands) and chart-text editor. Several chart
// windows can be open: the temporary chart ("Temporary Chart" or "Temporary Chart ", without a
// chart file), which the curve producers fill through ChartHandOff, and one window per chart file
// opened.
//
// Life of a window: the object is made, its caption set by the opener ("Temporary Chart" for a
// producer's chart), then loaded (loadWindow: placed in the document area, hidden, and Form_Load);
// then a producer builds the chart (Intit, then TxtBoxEn(false)) or OPENPLOT reads a chart file,
// and the opener shows it. Closing asks whether to save a changed chart (Form_Unload); Cancel keeps
// the window and stops an exit in progress.
//
// The chart itself lives in Pesgoa1's ChartModel; ChartBuild builds it, ChartCommands restyles it,
// ChartFile stores it. The window keeps the fields of ChartWindowFields (style, kept colours,
// changed flag) and its own below.

#include "charts/ChartBuild.h"
#include "charts/ChartHandOff.h"
#include "common/frame/ChartWindowCommands.h"
#include "common/frame/DocumentWindow.h"
#include "common/text/CheckedWrite.h"

#include <QPicture>
#include <QSize>
#include <array>

class Pesgoa;
class QComboBox;
class QLineEdit;
class QMenu;
class QTextEdit;
class QTimer;

class PLOT : public DocumentWindow, public ChartWindowCommands, public ChartWindowFields {
    Q_OBJECT
    Q_INTERFACES(ChartWindowCommands)

public:
    // A window object that is not loaded yet; parent keeps it out of the top-level windows until it
    // is placed.
    explicit PLOT(QWidget *parent = nullptr);
    ~PLOT() override;

    // The largest chart, in twips either way, that the export takes: 7 inches.
    static constexpr int LargestExportTwips = 7 * 1440;

    // Every loaded chart window of the main window, in the order they were made.
    static QList<PLOT *> openWindows();
    // The temporary chart's captions: the function plots' and the result window's.
    static bool isTemporaryCaption(const QString &caption);
    bool isTemporaryChart() const { return isTemporaryCaption(windowTitle()); }

    // --- Life of the window --------------------------------------------------------------------
    // Places the window in the main window's document area (hidden) and runs its load.
    void loadWindow();
    void Form_Load();
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_Unload(bool &cancel) override;
    void Form_GotFocus();
    void Form_KeyDown(int keyCode, int shift);
    // Save enabled (a chart file) or not (the temporary chart): File > Save and toolbar button SAVE.
    void MenuEnab(bool enabled);
    // The chart fitted into the window, at least one inch either way.
    void FullWin();
    // The size label "Chart: Width = ...'', Height = ...''" for five seconds.
    void ChartSize();
    // The status area: "Ch:" and the chart file, or "Temporary Chart".
    void ShowBarPlot();
    // File > THERMO Database > Connect and New only while no THERMO or reaction window is open.
    void EnabThermoFuncPlüt();

    // --- Building the chart ----------------------------------------------------------------------
    // The chart from ChartHandOff::program(): keepView 0 a new chart, otherwise only data and
    // labels; histogram hides the legend. Undoes a zoom and removes the data cursor first.
    void Intit(int keepView, bool histogram);
    void CheckDiv();
    void Refr() override;
    // Empties the cursor readout boxes and enables them or not.
    void TxtBoxEn(bool enable);
    void MustSave() override { MustSaveFlag = true; }
    // One message naming the points a logarithmic axis cannot show, when there are any.
    void SayLogAxisLosses();
    // Appends the AddSubsetN curves of ChartHandOff::program() with their notes.
    void SubSetAdd(const SubsetNotes &notes);
    // Deletes subset k; the last one is refused with "Single profile cannot be deleted.".
    void SubsetDel(int k);

    // --- Chart files -----------------------------------------------------------------------------
    // Loads the chart file at path: failed when it cannot be loaded as a chart (LoadFailReason
    // then says why); caption "Chart " + the file name.
    void OPENPLOT(const QString &path, bool &failed, QString &caption);
    void SaveTT() override;
    // Save to the chart file, or Save As when there is none or it cannot be written; true when
    // the chart was written.
    bool saveChart();
    // Save As; cancelled when the user cancelled the Save dialog or the extension question. True
    // when the chart was written; a file that cannot be written has been reported by then.
    bool SaveGraphTT(bool &cancelled);

    // --- Subset clipboard and data view ---------------------------------------------------------
    void ToClipFile(int k);
    void CUTSS() override;
    void SAVESS() override;
    void PASTESS() override;
    void ClipCheckUp(bool &missing) const;
    void ViewDataOnly();

    // --- Styles and view toggles -------------------------------------------------------------------
    void ViewingStyle() override;
    bool COLORBOOLTT() const { return ColorStyle; }
    void PlotCol();
    void Monochr();
    void ColorToPlot(long desk, long text, long shadow, long graphBack, long graphFore, long annotation,
                     long selection);
    void UndoZM();
    void CastomDial();
    void XYShowSub();
    void XYHIDESub();
    void GridLine() override;
    void MarkDataPnt() override;

    // --- Picture for printing and export --------------------------------------------------------
    void PrePrint() override;
    // height and width in twips come back in hundredths of a millimetre; the chart is drawn at
    // that size into PrintPicture.
    void PRINT_CHART(float &height, float &width);
    void GetChartSize_Twips(float &height, float &width) const;
    void GetChartSize_Pix(float &height, float &width) const;
    void ChartWidth(long &w) const;
    void ChartHeight(long &h) const;
    // The graph control's export arguments (width, height) and action; failed after the message.
    void PoltSize(bool &failed, float &height, float &width, long &action);

    // --- Cursor readout, annotations, chart texts, selection --------------------------------------
    void XVAL(int point);
    void YVAL(int point);
    void TextAnnotationsNew() override;
    void TextAnnotationsOld() override;
    void SHOWALLTEXT() override;
    void NEWANNOT();
    void SubSetSelect(int subset);
    void SubSetSelCancel();
    void SubsetLab(int subset, int point);
    void SubsetLinePoints(int subset, const QString &label, bool showLine, bool showPoints);

    // --- ChartWindowCommands for the chart-text editor --------------------------------------------
    void setChartText(ChartText which, int subset, const QString &text) override;
    void focusChart() override;

    // --- Window state ------------------------------------------------------------------------------
    QString ChartPath;
    // The chart file as it was read or last saved here: a Save over a file another window or
    // program has changed since asks first.
    CheckedWrite::Stamp ChartStamp;
    bool LoadFailed = false;
    // Why the last OPENPLOT failed, and whether that reason is for the user: it names the file's
    // version of the format or the line the reader refused. Otherwise the file is no chart file
    // or cannot be read at all.
    QString LoadFailReason;
    bool ShowLoadFailReason = false;
    bool SubsetSelected = false;
    int SelectedSubset = 0;
    long SelSubsetOldColor = 0;
    bool SavedOnce = false;
    bool GraphActive = false;
    bool DefaultStylePending = true;
    int CursorSubsetLast = -1;
    int XReadoutLine = 0;
    int YReadoutLine = 0;
    int HoverSubset = -1;
    bool EscHeld = false;
    bool AnnotMoving = false;
    int AnnotIndex = 0;
    double AnnotX = 0;
    double AnnotY = 0;
    bool PointClicked = false;
    bool SubsetClicked = false;
    int ClickedSubset = 0;
    bool RedrawPending = false;
    // The picture PRINT_CHART made, and its size in hundredths of a millimetre.
    QPicture PrintPicture;
    QSize PrintPictureSize;

    // --- Controls ----------------------------------------------------------------------------------
    Pesgoa *Pesgoa1 = nullptr;
    Pesgoa *Pesgoa2 = nullptr;
    QTextEdit *RichTextBox1 = nullptr;
    QLineEdit *Text1 = nullptr; // chart-size label
    QLineEdit *Text4 = nullptr;
    QComboBox *Combo1 = nullptr; // X readout
    QLineEdit *Text3 = nullptr;
    QComboBox *Combo2 = nullptr; // Y readout
    QLineEdit *Text2 = nullptr;
    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;
    QTimer *Timer3 = nullptr;
    QMenu *POPMENU = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The chart written to path in colour style, the selection cancelled first; a failure is
    // shown with the file and the reason.
    bool writeChartFile(const QString &path);
    // The caption and status area after a Save As: the chart file's name.
    void showChartFileName();
    void buildControls();
    void buildMenus();
    void connectChart();
    QAction *chartButton(const char *key) const;
    void setButtonPressed(const char *key, bool pressed);
    bool buttonPressed(const char *key) const;
    // Toolbar buttons 14, 15 and 16 as the chart stands.
    void mirrorToolbar();
    void setSubsetCommandsEnabled(bool enabled);
    void unloadToolDialogs();
    void placeReadout();
    // The chart's texts and view commands on the menus.
    void setLegend(bool shown);
    void setGridLines(bool shown);
    void setPoints(bool shown);
    void setColourStyle(bool colour);
    void setTextSize(int size);
    void setPointSize(int size);
    void setAxes(int scaleControl);
    void setCursorStyle(int style);

    // Events of the graph control.
    void chartGotFocus();
    void chartLostFocus();
    void cursorMoved();
    void dataPointClicked(int subset, int point);
    void subsetClicked(int subset);
    void annotationClicked(int slot);
    void titleClicked(int title);
    void chartDoubleClicked();
    void chartKeyDown(int keyCode, int shift);
    void chartMousePressed(int button);
    void chartMouseMoved();
    void chartMouseReleased(int button);
    void readoutChosen(bool xAxis, int line);

    void timer1Tick();
    void timer2Tick();
    void timer3Tick();

    // The subset paste: the clipboard text read and added as one subset.
    void PastePlotData();
    bool unloaded = false;
};
