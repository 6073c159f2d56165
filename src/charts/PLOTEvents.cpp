// The chart's events: focus, the data cursor and its X and Y readout, clicks on points, legend
// entries, titles and annotations, the double-click that selects a subset, Esc, the mouse (zoom
// permission, tooltip, annotation dragging, the pop-up menu); and the annotation, chart-text and
// subset-selection commands these lead to.

#include "charts/ChartCommands.h"
#include "charts/PLOT.h"
#include "charts/Pesgoa.h"
#include "common/widgets/ChartTextEditor.h"
#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "common/widgets/Prompt.h"
#include "common/storage/TrmRecord.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

namespace {

// The two readout lines of a value of the X or the Y axis into combo, and its chosen line into
// box. A failure leaves the first line as far as it came.
void showReadout(QComboBox *combo, QLineEdit *box, double value, bool xAxis, int line) {
    // Starts from the texts the combo already holds, so readoutLines works on the current pair and
    // any line it does not reach keeps what it showed.
    std::array<QString, 2> lines{combo->itemText(0), combo->itemText(1)};
    try {
        ChartCommands::readoutLines(value, xAxis, lines);
    } catch (...) {
        combo->setItemText(0, lines[0]);
        throw;
    }
    combo->setItemText(0, lines[0]);
    combo->setItemText(1, lines[1]);
    // line is 0 or 1 (XReadoutLine or YReadoutLine), so the box repeats whichever of the two combo
    // lines the user chose.
    box->setText(combo->itemText(line));
}

} // namespace

// Needs Pesgoa1 made beforehand; as plain Qt connections, a second call would make each handler
// run twice per event.
void PLOT::connectChart() {
    connect(Pesgoa1, &Pesgoa::gotFocus, this, &PLOT::chartGotFocus);
    connect(Pesgoa1, &Pesgoa::lostFocus, this, &PLOT::chartLostFocus);
    connect(Pesgoa1, &Pesgoa::cursorMoved, this, &PLOT::cursorMoved);
    connect(Pesgoa1, &Pesgoa::dataPointClicked, this, &PLOT::dataPointClicked);
    connect(Pesgoa1, &Pesgoa::subsetClicked, this, &PLOT::subsetClicked);
    connect(Pesgoa1, &Pesgoa::annotationClicked, this, &PLOT::annotationClicked);
    connect(Pesgoa1, &Pesgoa::titleClicked, this, &PLOT::titleClicked);
    connect(Pesgoa1, &Pesgoa::doubleClicked, this, &PLOT::chartDoubleClicked);
    connect(Pesgoa1, &Pesgoa::keyDown, this, &PLOT::chartKeyDown);
    // Releasing any key clears EscHeld, so a held Esc acts once however often it repeats, and the
    // next press acts again.
    connect(Pesgoa1, &Pesgoa::keyUp, this, [this] { EscHeld = false; });
    connect(Pesgoa1, &Pesgoa::mousePressed, this, &PLOT::chartMousePressed);
    connect(Pesgoa1, &Pesgoa::mouseMoved, this, &PLOT::chartMouseMoved);
    connect(Pesgoa1, &Pesgoa::mouseReleased, this, &PLOT::chartMouseReleased);
}

// Returning true swallows the press, so the readout box never takes focus or a caret; all other
// events go on to the base class.
bool PLOT::eventFilter(QObject *watched, QEvent *event) {
    // A click into a readout box leaves the keyboard with the chart.
    if ((watched == Text2 || watched == Text3) && event->type() == QEvent::MouseButtonPress) {
        ErrorTrap::skip([this] { Pesgoa1->setFocus(); });
        return true;
    }
    return DocumentWindow::eventFilter(watched, event);
}

namespace {

// The subset under the mouse: the hot spot's subset when it names one (a point or a legend
// entry), else -1.
int subsetUnder(const Pesgoa &chart) {
    // Uses the control's last mouse position, so it answers for where the mouse was at the last
    // press or move, not where it is now.
    const Pesgoa::HotSpot spot = chart.hotSpotAt(chart.lastMouse());
    return spot.kind == Pesgoa::PointHotSpot || spot.kind == Pesgoa::SubsetHotSpot ? spot.subset : -1;
}

// Nothing opens when there is no editor instance; subset defaults to 0 for texts that belong to no
// subset.
void openEditor(const QString &kind, const QString &text, int subset = 0) {
    if (ChartTextEditor *editor = ChartTextEditor::instance())
        editor->open(kind, text, subset);
}

} // namespace

// --- Focus ------------------------------------------------------------------------------------------

void PLOT::chartGotFocus() {
    // GraphActive is set even when Form_Activate fails; CursorSubsetLast -1 makes the next
    // cursorMoved treat any subset as new and call SubsetLab.
    ErrorTrap::skip([this] { Form_Activate(); });
    GraphActive = true;
    CursorSubsetLast = -1;
}

void PLOT::chartLostFocus() {
    // Leaving the chart ends a selection, which gives the selected subset its own colour back.
    ErrorTrap::run("Plot#050. ", [this] {
        SubSetSelCancel();
        GraphActive = false;
    });
}

// --- Data cursor and readout --------------------------------------------------------------------------

void PLOT::cursorMoved() {
    // Example: moving the cursor from point 4 to 5 of subset 2 only refreshes the readouts; moving
    // onto subset 3 first runs SubsetLab, which opens that subset's label in the editor.
    ErrorTrap::run("Plot#040.1 ", [this] {
        TxtBoxEn(true);
        const int point = Pesgoa1->cursorPoint();
        const int subset = Pesgoa1->cursorSubset();
        if (subset != CursorSubsetLast) {
            CursorSubsetLast = subset;
            SubsetLab(subset, point);
        }
        XVAL(point);
        YVAL(point);
    });
}

void PLOT::XVAL(int point) {
    ErrorTrap::run("Plot#041. ", [this, point] {
        // Reads CursorSubsetLast rather than the control's cursor subset, so cursorMoved must
        // update it before calling XVAL and YVAL.
        showReadout(Combo1, Text3, Pesgoa1->model().XDataII(CursorSubsetLast, point), true, XReadoutLine);
    });
}

void PLOT::YVAL(int point) {
    ErrorTrap::run("Plot#041. ", [this, point] {
        showReadout(Combo2, Text2, Pesgoa1->model().YDataII(CursorSubsetLast, point), false, YReadoutLine);
    });
}

// --- Clicks -----------------------------------------------------------------------------------------

void PLOT::dataPointClicked(int subset, int point) {
    ErrorTrap::run("Plot#044. ", [&] {
        // Cursor styles 2 and 3 are kept; any other style is switched to 3 before the cursor is
        // put on the clicked point.
        if (Pesgoa1->cursorStyle() != 2 && Pesgoa1->cursorStyle() != 3)
            Pesgoa1->setCursorStyle(3);
        Pesgoa1->setCursorSubset(subset);
        Pesgoa1->setCursorPoint(point);
        // ClickedSubset and PointClicked are what chartDoubleClicked checks before selecting a
        // subset.
        ClickedSubset = subset;
        PointClicked = true;
        Timer1->start();
    });
}

void PLOT::subsetClicked(int subset) {
    ErrorTrap::run("Plot#053-1. ", [&] {
        SubsetClicked = true;
        ClickedSubset = subset;
        // A click on a legend entry opens that subset's label for editing and arms the
        // double-click the same way a point click does.
        openEditor(QStringLiteral("SubSet Label"), Pesgoa1->model().SubsetLabels(subset), subset);
    });
}

void PLOT::annotationClicked(int slot) {
    ErrorTrap::run("Plot#047. ", [&] {
        // From here until the mouse is released, chartMouseMoved drags this slot's annotation.
        AnnotMoving = true;
        AnnotIndex = slot;
        // A drag that starts at the border keeps the annotation where it is.
        AnnotX = Pesgoa1->model().GraphAnnotation(slot).x;
        AnnotY = Pesgoa1->model().GraphAnnotation(slot).y;
        // The editor opens with subset 0; TextAnnotationsOld later finds the slot through
        // AnnotIndex.
        openEditor(QStringLiteral("Annotation"), Pesgoa1->model().GraphAnnotation(slot).text);
    });
}

void PLOT::titleClicked(int title) {
    static const char *const codes[] = {"Plot#057. ", "Plot#058. ", "Plot#059. ", "Plot#060. "};
    // Titles outside 0 to 3 return before codes is indexed.
    if (title < 0 || title > 3)
        return;
    ErrorTrap::run(codes[title], [&] {
        const ChartModel &chart = Pesgoa1->model();
        switch (title) {
        case Pesgoa::MainTitle:
            openEditor(QStringLiteral("Main Title"), chart.MainTitle);
            break;
        case Pesgoa::SubTitle:
            openEditor(QStringLiteral("SubTitle"), chart.SubTitle);
            break;
        case Pesgoa::XAxisTitle:
            openEditor(QStringLiteral("XAxis Label"), chart.XAxisLabel);
            break;
        // Any title in range that is not one of the three cases above edits the Y axis label.
        default:
            openEditor(QStringLiteral("YAxis Label"), chart.YAxisLabel);
            break;
        }
    });
}

void PLOT::chartDoubleClicked() {
    ErrorTrap::run("Plot#045. ", [this] {
        // Example: a click on a point of subset 1 followed by a double-click over subset 2 selects
        // nothing; the double-click must land on the subset that was clicked.
        if (!PointClicked && !SubsetClicked)
            return;
        HoverSubset = subsetUnder(*Pesgoa1);
        if (HoverSubset != ClickedSubset)
            return;
        // Both flags are cleared and both timers stopped, so a later double-click needs a fresh
        // click first.
        PointClicked = false;
        SubsetClicked = false;
        SubSetSelect(ClickedSubset);
        Timer1->stop();
        Timer2->stop();
        RedrawPending = true;
    });
}

// --- Keys and mouse ----------------------------------------------------------------------------------

void PLOT::chartKeyDown(int keyCode, int) {
    if (keyCode != 27)
        return;
    ErrorTrap::run("Plot#048. ", [this] {
        // A repeated key-down while Esc is held is ignored until keyUp clears EscHeld.
        if (EscHeld)
            return;
        EscHeld = true;
        Pesgoa1->PEactions(19);
        Pesgoa1->setCursorStyle(0);
        if (SubsetSelected)
            SubSetSelCancel();
        if (ChartTextEditor *editor = ChartTextEditor::instance())
            editor->HideContr();
        XYHIDESub();
        Refr();
    });
}

void PLOT::chartMousePressed(int) {
    ErrorTrap::run("Plot#051. ", [this] {
        // A press anywhere on the chart ends a selection before anything else happens.
        if (SubsetSelected)
            SubSetSelCancel();
        Timer2->start();
        Globals::PlotUnloadDlg = true;
        double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
        Pesgoa1->reportedRange(xMin, xMax, yMin, yMax);
        // The permission is recomputed on each press from the range the control reports at that
        // moment.
        Pesgoa1->setZoomPermission(ChartCommands::zoomPermission(xMin, xMax, yMin, yMax));
        // The press is where the mouse rests: the subset under it counts for a double-click.
        HoverSubset = subsetUnder(*Pesgoa1);
    });
}

void PLOT::chartMouseMoved() {
    ErrorTrap::run("Plot#052. ", [this] {
        const QPoint mouse = Pesgoa1->lastMouse();
        if (AnnotMoving) {
            const QRect area = Pesgoa1->graphRect();
            // Example: with the graph area's left edge at 50, a mouse x of 52 is within 3 pixels,
            // so AnnotX and AnnotY keep their last values and the annotation stays put.
            if (mouse.x() <= area.left() + 3 || mouse.x() >= area.right() - 3 ||
                mouse.y() <= area.top() + 3 || mouse.y() >= area.bottom() - 3) {
                unsetCursor();
            } else {
                setCursor(Qt::CrossCursor);
                const QPointF at = Pesgoa1->pixelToGraph(mouse);
                AnnotX = at.x();
                AnnotY = at.y();
            }
            // The position is stored and the chart marked changed on every move, even when the
            // mouse is at the border and nothing moved.
            ChartAnnotation &annotation = Pesgoa1->model().GraphAnnotation(AnnotIndex);
            annotation.x = AnnotX;
            annotation.y = AnnotY;
            MustSaveFlag = true;
            // While zoomed, the redraw waits, so the dragged annotation does not show its new
            // place until later.
            if (!Pesgoa1->zoomed())
                Refr();
            return;
        }
        // WA_SetCursor is set only while a cursor of this window's own is in place, such as the
        // cross from a drag.
        if (testAttribute(Qt::WA_SetCursor))
            unsetCursor();
        const Pesgoa::HotSpot spot = Pesgoa1->hotSpotAt(mouse);
        HoverSubset =
            spot.kind == Pesgoa::PointHotSpot || spot.kind == Pesgoa::SubsetHotSpot ? spot.subset : -1;
        // The tooltip names the curve only over a data point; anywhere else it is cleared.
        Pesgoa1->setToolTip(spot.kind == Pesgoa::PointHotSpot
                                ? ChartCommands::curveTooltip(Pesgoa1->model(), spot.subset)
                                : QString());
    });
}

void PLOT::chartMouseReleased(int button) {
    ErrorTrap::run("Plot#053. ", [this, button] {
        if (AnnotMoving) {
            Pesgoa1->PEactions(3);
            AnnotMoving = false;
        }
        // Only button 2 goes on to the pop-up menu; every release ends an annotation drag first.
        if (button != 2)
            return;
        const ChartModel &chart = Pesgoa1->model();
        const struct {
            const char *name;
            bool checked;
        } sizes[] = {{"FONTLADGE", chart.FONTSIZE == 0},     {"FONTMedium", chart.FONTSIZE == 1},
                     {"FONTSmall", chart.FONTSIZE == 2},     {"POINTSLADGE", chart.PointSize == 2},
                     {"POINTSMEDIUM", chart.PointSize == 1}, {"POINTSSMALL", chart.PointSize == 0}};
        for (const auto &size : sizes)
            item(QString::fromLatin1(size.name))->setChecked(size.checked);
        POPMENU->popup(Pesgoa1->mapToGlobal(Pesgoa1->lastMouse()));
    });
}

// --- Annotations and chart texts -----------------------------------------------------------------------

void PLOT::NEWANNOT() {
    // The editor opens empty; its text is placed later by TextAnnotationsNew.
    ErrorTrap::run("Plot#037. ", [] { openEditor(QStringLiteral("New Annotation"), QString()); });
}

void PLOT::TextAnnotationsNew() {
    ErrorTrap::run("Plot#042. ", [this] {
        ChartTextEditor *editor = ChartTextEditor::instance();
        const QString text = editor ? editor->text().trimmed() : QString();
        // Text that is empty or only white space adds no annotation.
        if (text.isEmpty())
            return;
        const QRect area = Pesgoa1->graphRect();
        // Example: corners mapping to (10, 5) and (0, 1) put the new annotation at (5, 3), the
        // middle of the graph area inset by 3 pixels.
        const QPointF a = Pesgoa1->pixelToGraph(QPointF(area.right() - 3, area.top() + 3));
        const QPointF b = Pesgoa1->pixelToGraph(QPointF(area.left() + 3, area.bottom() - 3));
        const int slot = ChartCommands::firstFreeUserSlot(Pesgoa1->model());
        if (slot < 0) {
            Prompt::msgBox(ChartCommands::NoFreeSlotMessage, Prompt::OKOnly, Prompt::Question, Prompt::Title);
            return;
        }
        ChartModel &chart = Pesgoa1->model();
        ChartAnnotation &annotation = chart.GraphAnnotation(slot);
        annotation.type = 0;
        annotation.x = (a.x() + b.x()) / 2;
        annotation.y = (a.y() + b.y()) / 2;
        annotation.text = text;
        // New annotations take slot 0's colour, the same colour OPENPLOT gives every slot.
        annotation.color = chart.GraphAnnotation(0).color;
    });
}

void PLOT::TextAnnotationsOld() {
    ErrorTrap::run("Plot#043. ", [this] {
        ChartTextEditor *editor = ChartTextEditor::instance();
        const QString text = editor ? editor->text().trimmed() : QString();
        // AnnotIndex is the slot last clicked; emptying its text frees the slot by giving it the
        // null position and the empty text.
        ChartAnnotation &annotation = Pesgoa1->model().GraphAnnotation(AnnotIndex);
        if (text.isEmpty()) {
            annotation.x = ChartModel::PlotNullValue;
            annotation.y = ChartModel::PlotNullValue;
            annotation.text = ChartModel::EmptyText;
        } else {
            annotation.text = text;
        }
    });
}

void PLOT::SHOWALLTEXT() {
    ErrorTrap::run("Plot#070. ", [this] {
        ChartCommands::showAllTexts(Pesgoa1->model());
        Refr();
    });
}

// --- Subset selection -----------------------------------------------------------------------------------

void PLOT::SubSetSelect(int subset) {
    ErrorTrap::run("Plot#046. ", [this, subset] {
        // The previous colour is kept in SelSubsetOldColor so SubSetSelCancel can restore it.
        SubsetSelected = true;
        for (const char *name : {"SAVESUBSET", "CUTPLOT", "DELETESUBSET"})
            setItemEnabled(name, true);
        SelectedSubset = subset;
        ChartModel &chart = Pesgoa1->model();
        SelSubsetOldColor = chart.SubsetColors(subset);
        const std::optional<double> selection = TrmRecord::numeric(Globals::SelSubsetColor);
        // When the selection colour setting cannot be read as a number, the error is thrown before
        // the subset's colour changes.
        if (!selection)
            throw QuorvelError(QStringLiteral("Type mismatch"));
        chart.setSubsetColors(subset, long(*selection));
        openEditor(QStringLiteral("SubSet Label"), chart.SubsetLabels(subset), subset);
        for (const char *key : {"CUTSUBSET", "SAVESUBSET"})
            setButtonEnabled(key, true);
        Refr();
    });
}

void PLOT::SubSetSelCancel() {
    ErrorTrap::run("Plot#049. ", [this] {
        if (!SubsetSelected)
            return;
        SubsetSelected = false;
        setSubsetCommandsEnabled(false);
        // The index check covers a selected subset that no longer exists by the time the selection
        // ends.
        if (SelectedSubset < Pesgoa1->model().Subsets())
            Pesgoa1->model().setSubsetColors(SelectedSubset, SelSubsetOldColor);
        Refr();
    });
}

void PLOT::SubsetLab(int subset, int point) {
    ErrorTrap::run("Plot#054. ", [&] {
        // SubsetClicked, ClickedSubset and Timer1 are set here just as by a click, so a
        // double-click can select the subset the cursor moved onto.
        openEditor(QStringLiteral("SubSet Label"), Pesgoa1->model().SubsetLabels(subset), subset);
        ClickedSubset = subset;
        SubsetClicked = true;
        Timer1->start();
        if (Pesgoa1->cursorStyle() != 2 && Pesgoa1->cursorStyle() != 3)
            Pesgoa1->setCursorStyle(3);
        Pesgoa1->setCursorSubset(subset);
        Pesgoa1->setCursorPoint(point);
        Refr();
    });
}

void PLOT::SubsetLinePoints(int subset, const QString &label, bool showLine, bool showPoints) {
    ErrorTrap::run("Plot#056. ", [&] {
        // Line and point visibility and the label are applied through ChartCommands to the model
        // before the control is told to act.
        ChartCommands::subsetLinePoints(Pesgoa1->model(), subset, label, showLine, showPoints);
        Pesgoa1->PEactions(0);
    });
}
