#pragma once
// The graph control of a chart window: holds one ChartModel and draws it. Changes to the model
// show only at the next redraw(), as the control drew only when asked.
//
// What it draws: every subset as its line (line type) and its markers (point type, PointSize,
// shown while PlottingMethod is 8), broken at missing points (PlotNullValue, not a number, or not
// above 0 on a logarithmic axis); the main title and subtitle above the plot, the axis titles,
// the legend of all subsets or none, grid lines by GridLineControl, each axis linear or
// logarithmic (scale control 2) over its manual range when the range switch is on and over the
// data otherwise, manual tick spacing when its switch is on (a spacing that would crowd the axis
// with more than 200 ticks is not used), the annotations whose slot is in use and placed, the
// data cursor, and the chart colours and three fonts (size by FONTSIZE). ShadowColor,
// XAxisColor, ShowXAxis, ShowYAxis and the annotation type are kept and saved but change nothing
// drawn. The axes and the plot area are QtCharts'; the curves, texts and legend are drawn by the
// control itself, so that it knows where each of them lies (its hot spots) and a chart of many
// points redraws quickly.
//
// What it reports: the events of the mouse, the keys and the focus as signals, the hot spot under
// a pixel, the last mouse position and the plot area. While zooming is allowed a left-button drag
// over the plot zooms to the dragged rectangle; undoZoom() goes back. While the data cursor is on
// (cursor style 2 or 3) the arrow keys move it, Left and Right along its subset, Up and Down to
// the neighbouring subset.
//
// Pixel positions are in the widget's own coordinates. Before the first redraw, and while the
// widget has no size, the plot rectangle is empty and the conversions return their argument.

#include "charts/ChartModel.h"
#include "common/state/ErrorTrap.h"

#include <QImage>
#include <QPicture>
#include <QPointF>
#include <QRect>
#include <QWidget>
#include <memory>

// A picture or an action too large for the control ("Overflow").
class ChartOverflow : public QuorvelError {
public:
    ChartOverflow() : QuorvelError(QStringLiteral("Overflow")) {}
};

class Pesgoa : public QWidget {
    Q_OBJECT

public:
    explicit Pesgoa(QWidget *parent = nullptr);
    ~Pesgoa() override;

    ChartModel &model() { return chart; }
    const ChartModel &model() const { return chart; }

    // Redraw (action code 0): rebuilds the drawing from the model. A zoom stays.
    void redraw();

    // PEsavetofile: writes the chart file; false when it could not be written, the reason in
    // error.
    bool PEsavetofile(const QString &path, QString *error = nullptr) const;
    // Loads a chart file into the control and redraws; on failure the chart stays as it was and
    // error tells why; named tells whether that reason names the file's version of the format or
    // the line the reader refused, so the user can be shown it. unread receives the lines a
    // loaded file held and the reader passed over.
    bool PEloadfromfile(const QString &path, QString *error = nullptr, bool *named = nullptr,
                        QStringList *unread = nullptr);

    // The plot area (GraphRect): left, top, right, bottom of the axes' rectangle in pixels.
    QRect graphRect() const;
    // PEconvpixeltograph: the chart's X and Y at a pixel, and the pixel of a chart X and Y, on the
    // axes as last drawn (linear or logarithmic, zoomed or not).
    QPointF pixelToGraph(const QPointF &pixel) const;
    QPointF graphToPixel(const QPointF &value) const;

    // A colour value (red in the lowest byte) as Qt's colour.
    static QColor color(long value);
    // How many major intervals (between ticks, and grid lines) an axis was last drawn with.
    int tickIntervals(bool xAxis) const;

    // --- Hot spots -----------------------------------------------------------------------------
    // What lies under a pixel: a point of a curve (kind 5, subset and point), a legend entry
    // (kind 1, subset), an annotation (slot), one of the four titles, or nothing (kind 0). A point
    // wins over a legend entry, which wins over an annotation, which wins over a title.
    enum HotSpotKind {
        NoHotSpot = 0,
        SubsetHotSpot = 1,
        PointHotSpot = 5,
        AnnotationHotSpot = 20,
        TitleHotSpot = 21
    };
    enum Title { MainTitle = 0, SubTitle = 1, XAxisTitle = 2, YAxisTitle = 3 };
    struct HotSpot {
        int kind = NoHotSpot;
        int subset = -1; // kinds 1 and 5
        int point = -1;  // kind 5
        int slot = -1;   // annotations
        int title = -1;  // Title
    };
    HotSpot hotSpotAt(const QPoint &pixel) const;
    // MousePix: where the mouse was last seen over the control.
    QPoint lastMouse() const;
    // Where the texts were last drawn, in pixels; empty when not drawn.
    QRect legendEntryRect(int subset) const;
    QRect titleRect(int title) const;
    QRect annotationRect(int slot) const;

    // --- Data cursor ---------------------------------------------------------------------------
    // 0 none, 2 cross, 3 square; shown at once.
    int cursorStyle() const { return cursorStyleValue; }
    void setCursorStyle(int style);
    int cursorSubset() const { return cursorSubsetValue; }
    int cursorPoint() const { return cursorPointValue; }
    // A change of place raises cursorMoved.
    void setCursorSubset(int subset);
    void setCursorPoint(int point);

    // --- Zoom ----------------------------------------------------------------------------------
    // 0 no zooming, 3 zooming in both directions.
    int zoomPermission() const { return zoomPermissionValue; }
    void setZoomPermission(int permission) { zoomPermissionValue = permission; }
    bool zoomed() const;
    // ManualMinX, ManualMaxX, ManualMinY, ManualMaxY as the control reports them: the manual
    // values while an axis' range switch is on, else the range the axis was last drawn over (0 and
    // 0 before the first redraw).
    void reportedRange(double &xMin, double &xMax, double &yMin, double &yMax) const;
    // Shows the part of the chart between these X and Y values (what a drag over the plot does)
    // and redraws.
    void zoomTo(double xMin, double xMax, double yMin, double yMax);
    void undoZoom();

    // --- Actions -------------------------------------------------------------------------------
    // PEactions with the arguments PEnarg1, PEnarg2 and PEstrarg1: 0 and 3 redraw, 19 undoes the
    // zoom, 12 puts a placeable Windows metafile of PEnarg1 x PEnarg2 hundredths of a millimetre
    // on the clipboard, 13 writes it to the file PEstrarg1, 14 puts a bitmap of PEnarg1 x PEnarg2
    // pixels on the clipboard, 15 writes it as a BMP file to PEstrarg1. A file is replaced only
    // once the whole picture is written. A picture larger than 32767 units either way raises
    // ChartOverflow; any other code raises QuorvelError.
    double PEnarg1 = 0;
    double PEnarg2 = 0;
    QString PEstrarg1;
    void PEactions(long code);

    // The chart as drawn at another size in pixels (the zoom and the cursor are not drawn).
    QImage image(const QSize &pixels) const;
    QPicture picture(const QSize &pixels) const;
    // The chart as a placeable Windows metafile of that size in hundredths of a millimetre.
    QByteArray metafile(const QSize &hundredths, QString *undrawable = nullptr) const;

signals:
    void gotFocus();
    void lostFocus();
    void cursorMoved();
    void dataPointClicked(int subset, int point);
    void subsetClicked(int subset);
    void annotationClicked(int slot);
    void titleClicked(int title);
    void doubleClicked();
    // keyCode: the virtual-key number; shift: 1 Shift, 2 Ctrl, 4 Alt.
    void keyDown(int keyCode, int shift);
    void keyUp(int keyCode, int shift);
    // button: 1 left, 2 right, 4 middle.
    void mousePressed(int button);
    void mouseMoved();
    void mouseReleased(int button);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    struct Drawing;
    class Curves;
    ChartModel chart;
    std::unique_ptr<Drawing> drawing;
    int cursorStyleValue = 0;
    int cursorSubsetValue = 0;
    int cursorPointValue = 0;
    int zoomPermissionValue = 0;

    bool mouseEvent(QEvent *event);
};
