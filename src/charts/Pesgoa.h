#pragma once
// The graph control of a chart window: holds one ChartModel and draws it. Changes to the model
// show only at the next redraw(), as the control drew only when asked.
//
// What it draws: every subset as its line (line type) and its markers (point type, PointSize,
// shown while PlottingMethod is 8), broken at missing points (PlotNullValue, not a number, or not
// above 0 on a logarithmic axis); the main title and subtitle above the plot, the axis titles,
// the legend of all subsets or none, grid lines by GridLineControl, each axis linear or
// logarithmic (scale control 2) over its manual range when the range switch is on and over the
// data otherwise, manual tick spacing when its switch is on, the annotations whose slot is in use
// and placed, and the chart colours and three fonts (size by FONTSIZE). ShadowColor, XAxisColor,
// ShowXAxis, ShowYAxis and the annotation type are kept and saved but change nothing drawn.
//
// Pixel positions are in the widget's own coordinates. Before the first redraw, and while the
// widget has no size, the plot rectangle is empty and the conversions return their argument.

#include "charts/ChartModel.h"

#include <QPointF>
#include <QRect>
#include <QWidget>
#include <memory>

class Pesgoa : public QWidget {
    Q_OBJECT

public:
    explicit Pesgoa(QWidget *parent = nullptr);
    ~Pesgoa() override;

    ChartModel &model() { return chart; }
    const ChartModel &model() const { return chart; }

    // Redraw (action code 0): rebuilds the drawing from the model.
    void redraw();

    // PEsavetofile: writes the chart file; false when it could not be written, the reason in
    // error.
    bool PEsavetofile(const QString &path, QString *error = nullptr) const;
    // Loads a chart file into the control and redraws; on failure the chart stays as it was and
    // error tells why.
    bool PEloadfromfile(const QString &path, QString *error = nullptr);

    // The plot area (GraphRect): left, top, right, bottom of the axes' rectangle in pixels.
    QRect graphRect() const;
    // PEconvpixeltograph: the chart's X and Y at a pixel, and the pixel of a chart X and Y, on the
    // axes as last drawn (linear or logarithmic).
    QPointF pixelToGraph(const QPointF &pixel) const;
    QPointF graphToPixel(const QPointF &value) const;

    // A colour value (red in the lowest byte) as Qt's colour.
    static QColor color(long value);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Drawing;
    ChartModel chart;
    std::unique_ptr<Drawing> drawing;
};
