#pragma once
// What the main window calls on the active chart window: the buttons of the chart toolbar
// Toolbar2 and the chart-text editor on the toolbar row. Every chart window answers them; the
// caller finds the active one with MainWindowServices::active<ChartWindowCommands>(), and does
// nothing (the toolbar) or reports (the editor) when the active window is of another kind.

#include <QString>
#include <QtPlugin>

class ChartWindowCommands {
public:
    virtual ~ChartWindowCommands() = default;

    // --- Toolbar2 ------------------------------------------------------------------------------
    virtual void SaveTT() = 0;   // SAVE: to the chart file, or Save As without one
    virtual void PrePrint() = 0; // PlotPrint: the page setup of the printed chart
    virtual void CUTSS() = 0;    // CUTSUBSET: the selected subset to the clipboard, then deleted
    virtual void SAVESS() = 0;   // SAVESUBSET: the selected subset to the clipboard
    virtual void PASTESS() = 0;  // PASTESUBSET: a subset from the clipboard added
    virtual void SHOWALLTEXT() = 0;
    // The two-state buttons: the command reads the button's new state (pressed: hide, or
    // monochrome).
    virtual void GridLine() = 0;     // GRIDLINE
    virtual void MarkDataPnt() = 0;  // MARKER
    virtual void ViewingStyle() = 0; // LEGEND

    // --- The chart-text editor -----------------------------------------------------------------
    enum class ChartText { MainTitle, SubTitle, XAxisLabel, YAxisLabel, SubsetLabel };
    // Writes one text of the chart (the label of subset `subset` for SubsetLabel); shown at the
    // next redraw.
    virtual void setChartText(ChartText which, int subset, const QString &text) = 0;
    // A new annotation from the editor's text; the picked annotation changed or removed.
    virtual void TextAnnotationsNew() = 0;
    virtual void TextAnnotationsOld() = 0;
    virtual void Refr() = 0;
    virtual void MustSave() = 0;
    // The keyboard back to the chart.
    virtual void focusChart() = 0;
};

#define ChartWindowCommands_iid "quorvel.ChartWindowCommands"
Q_DECLARE_INTERFACE(ChartWindowCommands, ChartWindowCommands_iid)
