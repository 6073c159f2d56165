// The chart under the mouse and the keys: the X and Y readout of the data cursor, selecting a
// subset by a double-click, zoom and its undo, Esc, the curve tooltip, the pop-up menu,
// annotations and the chart texts of the main window's editor.

#include "PlotWindowFixture.h"

#include "common/frame/ToolbarAndStatus.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTextEdit>
#include <cstdlib>

namespace {

class PlotWindowEventsTest : public PlotWindowFixture {};

TEST_F(PlotWindowEventsTest, CursorReadoutShowsTheValuesOfItsPoint) {
    handIn({{2, 3, 4, 5, 6}, {100, 200, 300, 400, 500}, {2, Null, 4, 5, 7}, {1, 2, 3, 4, 5}},
           {QStringLiteral("first"), QStringLiteral("second")});
    PLOT *window = temporaryChart();
    // Showing the readout with the cursor on the first point also undoes a zoom.
    window->Pesgoa1->zoomTo(2, 4, 100, 300);
    window->item("VALX_Y")->trigger();
    EXPECT_FALSE(window->Pesgoa1->zoomed());
    for (QWidget *box : {static_cast<QWidget *>(window->Combo1), static_cast<QWidget *>(window->Text3),
                         static_cast<QWidget *>(window->Combo2), static_cast<QWidget *>(window->Text2)})
        EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(window->Pesgoa1->cursorStyle(), 3);
    EXPECT_EQ(window->Text3->text(), "X = 2.00E+00");
    EXPECT_EQ(window->Text2->text(), "Y = 1.000E+02");
    EXPECT_EQ(window->Combo1->itemText(1), "10^X = 1.000E+02");

    // The second line of the list chosen: ten to the power, kept for later moves.
    window->Combo1->activated(1);
    EXPECT_EQ(window->Text3->text(), "10^X = 1.000E+02");
    QTest::keyClick(window->Pesgoa1, Qt::Key_Right);
    EXPECT_EQ(window->Text3->text(), "10^X = 1.000E+03");
    EXPECT_EQ(window->Text2->text(), "Y = 2.000E+02");

    // Onto the other subset: its label opens in the editor once; a missing X shows as it is.
    editor()->HideContr();
    QTest::keyClick(window->Pesgoa1, Qt::Key_Up);
    EXPECT_EQ(editor()->Text8->text(), "SubSet Label");
    EXPECT_EQ(editor()->text(), "second");
    EXPECT_EQ(editor()->SubsetIndex, 1);
    window->Combo1->activated(0);
    EXPECT_EQ(window->Text3->text(), "X = -9.9999E+04");
    editor()->HideContr();
    QTest::keyClick(window->Pesgoa1, Qt::Key_Right);
    EXPECT_FALSE(editor()->isShown());
    EXPECT_EQ(window->Text3->text(), "X = 4.00E+00");

    // Esc undoes the zoom, hides the readout and the editor, and acts once while held.
    window->Pesgoa1->zoomTo(2, 3, 1, 2);
    editor()->open(QStringLiteral("Main Title"), QStringLiteral("x"));
    QTest::keyPress(window->Pesgoa1, Qt::Key_Escape);
    EXPECT_FALSE(window->Pesgoa1->zoomed());
    EXPECT_FALSE(window->Combo1->isVisible());
    EXPECT_EQ(window->Pesgoa1->cursorStyle(), 0);
    EXPECT_FALSE(editor()->isShown());
    window->Pesgoa1->zoomTo(2, 3, 1, 2);
    QTest::keyPress(window->Pesgoa1, Qt::Key_Escape);
    EXPECT_TRUE(window->Pesgoa1->zoomed());
    QTest::keyRelease(window->Pesgoa1, Qt::Key_Escape);
    QTest::keyPress(window->Pesgoa1, Qt::Key_Escape);
    EXPECT_FALSE(window->Pesgoa1->zoomed());
}

TEST_F(PlotWindowEventsTest, DoubleClickOnAPointSelectsItsSubset) {
    PLOT *window = threeCurveChart();
    Pesgoa *chart = window->Pesgoa1;
    const long colour = chart->model().SubsetColors(2);
    const QPoint point = pixelOf(chart, 500, 16);
    ASSERT_EQ(chart->hotSpotAt(point).kind, Pesgoa::PointHotSpot);

    doubleClick(chart, point);
    EXPECT_TRUE(window->SubsetSelected);
    EXPECT_EQ(window->SelectedSubset, 2);
    EXPECT_EQ(chart->model().SubsetColors(2), 0x0080FF); // orange, the selection colour of OPTIONS.txt
    for (const char *name : {"SAVESUBSET", "DELETESUBSET"})
        EXPECT_TRUE(window->item(name)->isEnabled()) << name;
    EXPECT_TRUE(button("CUTSUBSET")->isEnabled());
    EXPECT_EQ(editor()->Text8->text(), "SubSet Label");
    EXPECT_EQ(editor()->text(), "OH, Cp");

    // The next press anywhere gives the subset its colour back.
    click(chart, QPoint(5, 5));
    EXPECT_FALSE(window->SubsetSelected);
    EXPECT_EQ(chart->model().SubsetColors(2), colour);
    EXPECT_FALSE(window->item("SAVESUBSET")->isEnabled());
    EXPECT_FALSE(button("CUTSUBSET")->isEnabled());

    // A double-click away from the clicked curve selects nothing.
    click(chart, point);
    mouse(chart, QEvent::MouseButtonDblClick, pixelOf(chart, 450, 40));
    EXPECT_FALSE(window->SubsetSelected);

    // Edit > Delete deletes the selected subset.
    doubleClick(chart, pixelOf(chart, 400, 22));
    ASSERT_TRUE(window->SubsetSelected);
    window->item("DELETESUBSET")->trigger();
    EXPECT_EQ(chart->model().Subsets(), 2);
    EXPECT_EQ(chart->model().SubsetLabels(1), "OH, Cp");
}

// The selection colour of a new program folder is none of the colours a new chart gives its
// curves: eight curves take every one of them, and whichever is selected changes its colour.
TEST_F(PlotWindowEventsTest, SelectionShowsOnEveryColourACurveCanHave) {
    QList<QList<double>> rows;
    QStringList labels;
    for (int s = 0; s < 8; ++s) {
        rows << QList<double>{300, 400, 500, 600, 700} << QList<double>(5, 10.0 * (s + 1));
        labels << QStringLiteral("curve %1").arg(s);
    }
    handIn(rows, labels);
    PLOT *window = temporaryChart();
    Pesgoa *chart = window->Pesgoa1;
    QList<long> colours;
    for (int s = 0; s < 8; ++s)
        colours << chart->model().SubsetColors(s);
    ASSERT_EQ(QSet<long>(colours.begin(), colours.end()).size(), 8) << "every colour of new curves in use";

    for (int s = 0; s < 8; ++s) {
        SCOPED_TRACE(s);
        doubleClick(chart, pixelOf(chart, 500, 10.0 * (s + 1)));
        ASSERT_TRUE(window->SubsetSelected);
        ASSERT_EQ(window->SelectedSubset, s);
        EXPECT_FALSE(colours.contains(chart->model().SubsetColors(s)))
            << "curve " << s << " drawn in " << chart->model().SubsetColors(s);
        click(chart, QPoint(5, 5));
        EXPECT_EQ(chart->model().SubsetColors(s), colours[s]);
    }
}

TEST_F(PlotWindowEventsTest, DragZoomsAndUndoZoomGoesBack) {
    PLOT *window = threeCurveChart();
    Pesgoa *chart = window->Pesgoa1;
    const QPoint from = pixelOf(chart, 400, 25);
    const QPoint to = pixelOf(chart, 600, 15);
    mouse(chart, QEvent::MouseButtonPress, from);
    drag(chart, (from + to) / 2);
    drag(chart, to);
    mouse(chart, QEvent::MouseButtonRelease, to);
    ASSERT_TRUE(chart->zoomed());
    EXPECT_NEAR(chart->pixelToGraph(chart->graphRect().topLeft()).x(), 400, 3);
    EXPECT_NEAR(chart->pixelToGraph(chart->graphRect().bottomRight()).x(), 600, 3);
    EXPECT_NEAR(chart->pixelToGraph(chart->graphRect().topLeft()).y(), 25, 0.5);

    window->item("UNDOZOOM")->trigger();
    EXPECT_FALSE(chart->zoomed());
    EXPECT_LT(chart->pixelToGraph(chart->graphRect().topLeft()).x(), 301);

    // A manual range of 0 to 0 forbids zooming.
    chart->model().ManualScaleControlX = 3;
    chart->model().ManualMinX = 0;
    chart->model().ManualMaxX = 0;
    mouse(chart, QEvent::MouseButtonPress, from);
    EXPECT_EQ(chart->zoomPermission(), 0);
    drag(chart, to);
    mouse(chart, QEvent::MouseButtonRelease, to);
    EXPECT_FALSE(chart->zoomed());
}

TEST_F(PlotWindowEventsTest, TooltipNamesTheCurveUnderTheMouse) {
    handIn({{1, 2, 3, 4, 5},
            {1, 1, 1, 1, 1},
            {1, 2, 3, 4, 5},
            {2, 2, 2, 2, 2},
            {1, 2, 3, 4, 5},
            {3, 3, 3, 3, 3}},
           {QStringLiteral("R7, Kfor"), QStringLiteral("R7x, Kfor"), QStringLiteral("Reaction, Kfor")});
    PLOT *window = temporaryChart();
    Pesgoa *chart = window->Pesgoa1;
    for (int k = 0; k < 3; ++k) {
        chart->model().GraphAnnotation(101 + 2 * k).text = QStringLiteral("H+O2");
        chart->model().GraphAnnotation(102 + 2 * k).text = QStringLiteral("=OH+O");
    }
    move(chart, pixelOf(chart, 2, 1));
    EXPECT_EQ(chart->toolTip(), "H+O2=OH+O, Kfor");
    EXPECT_EQ(window->HoverSubset, 0);
    move(chart, pixelOf(chart, 2, 2));
    EXPECT_EQ(chart->toolTip(), "R7x, Kfor");
    move(chart, pixelOf(chart, 3, 3));
    EXPECT_EQ(chart->toolTip(), "Reaction, Kfor");
    move(chart, pixelOf(chart, 2.5, 1.5));
    EXPECT_EQ(chart->toolTip(), "");
    EXPECT_EQ(window->HoverSubset, -1);
}

TEST_F(PlotWindowEventsTest, RightClickOpensThePopupWithTheSizesTicked) {
    PLOT *window = threeCurveChart();
    window->item("FONTSmall")->trigger();
    window->item("POINTSLADGE")->trigger();
    click(window->Pesgoa1, QPoint(20, 20), Qt::RightButton);
    EXPECT_TRUE(window->POPMENU->isVisible());
    const QList<std::pair<const char *, bool>> ticks = {{"FONTLADGE", false},    {"FONTMedium", false},
                                                        {"FONTSmall", true},     {"POINTSLADGE", true},
                                                        {"POINTSMEDIUM", false}, {"POINTSSMALL", false}};
    for (const auto &[name, ticked] : ticks)
        EXPECT_EQ(window->item(name)->isChecked(), ticked) << name;
    window->POPMENU->close();
}

TEST_F(PlotWindowEventsTest, TextsOfTheChartChangeThroughTheEditor) {
    PLOT *window = threeCurveChart();
    Pesgoa *chart = window->Pesgoa1;

    // A click on the subtitle opens the editor with it; Enter applies the text.
    chart->model().SubTitle = QStringLiteral("old subtitle");
    window->Refr();
    click(chart, chart->titleRect(Pesgoa::SubTitle).center());
    EXPECT_EQ(editor()->Text8->text(), "SubTitle");
    EXPECT_EQ(editor()->text(), "old subtitle");
    window->MustSaveFlag = false;
    editor()->RichTextBox6->setPlainText(QStringLiteral("new subtitle"));
    QTest::keyClick(editor()->RichTextBox6, Qt::Key_Return);
    EXPECT_EQ(chart->model().SubTitle, "new subtitle");
    EXPECT_TRUE(window->MustSaveFlag);
    EXPECT_TRUE(chart->titleRect(Pesgoa::SubTitle).isValid());

    // The kind is read trimmed; an unknown kind changes nothing but still marks the chart.
    editor()->open(QStringLiteral("  Main Title "), QString());
    editor()->Command3->click();
    EXPECT_EQ(chart->model().MainTitle, "");
    window->MustSaveFlag = false;
    editor()->open(QStringLiteral("SubSet"), QStringLiteral("ignored"));
    editor()->Command3->click();
    EXPECT_TRUE(window->MustSaveFlag);

    // A legend entry opens its label; the label is applied to that subset.
    click(chart, chart->legendEntryRect(1).center());
    EXPECT_EQ(editor()->Text8->text(), "SubSet Label");
    EXPECT_EQ(editor()->text(), "O2, Cp");
    editor()->RichTextBox6->setPlainText(QStringLiteral("O2 (ideal)"));
    editor()->Command3->click();
    EXPECT_EQ(chart->model().SubsetLabels(1), "O2 (ideal)");

    // All Chart Texts fills the empty ones.
    chart->model().XAxisLabel = QStringLiteral("  ");
    chart->model().setSubsetLabels(2, QString());
    chart->model().LegendShown = false;
    button("SHOWTEXT")->trigger();
    EXPECT_EQ(chart->model().MainTitle, "Main Title");
    EXPECT_EQ(chart->model().SubTitle, "new subtitle");
    EXPECT_EQ(chart->model().XAxisLabel, "X-Axis");
    EXPECT_EQ(chart->model().SubsetLabels(2), "Subset 3");
    EXPECT_TRUE(chart->model().LegendShown);
}

TEST_F(PlotWindowEventsTest, EditorStandsOnTheToolbarRowAndFollowsTheActiveChart) {
    PLOT *first = threeCurveChart();
    // Laid out by every toolbar change, also one that changes no toolbar.
    Module1::ShowToolbarSet(3);
    EXPECT_TRUE(main->Toolbar2->isVisible());
    // At the design's places and at least its sizes, centred on the toolbar's row inside the strip.
    const QRect row = main->Toolbar2->geometry();
    const struct {
        QWidget *control;
        QRect design;
    } placed[] = {{editor()->Text8, QRect(311, 2, 80, 20)},
                  {editor()->RichTextBox6, QRect(393, -2, 200, 23)},
                  {editor()->Command3, QRect(600, 0, 60, 20)}};
    for (const auto &[control, design] : placed) {
        const QRect shown = control->geometry();
        EXPECT_EQ(shown.topLeft().x(), design.x()) << control->objectName().toStdString();
        EXPECT_GE(shown.width(), design.width()) << control->objectName().toStdString();
        EXPECT_GE(shown.height(), design.height()) << control->objectName().toStdString();
        EXPECT_LE(std::abs(shown.center().y() - row.center().y()), 1) << control->objectName().toStdString();
        EXPECT_TRUE(main->Picture1->rect().contains(shown)) << control->objectName().toStdString();
    }

    // Another chart's activation hides it; the same chart's does not.
    editor()->open(QStringLiteral("Main Title"), QStringLiteral("Heat capacity"));
    first->Form_Activate();
    EXPECT_TRUE(editor()->isShown());
    PLOT *second = threeCurveChart();
    EXPECT_FALSE(editor()->isShown());
    EXPECT_EQ(editor()->text(), "");

    // A click on the kind box gives the keyboard to the chart.
    editor()->open(QStringLiteral("Main Title"), QStringLiteral("x"));
    editor()->RichTextBox6->setFocus();
    QTest::mouseClick(editor()->Text8, Qt::LeftButton);
    EXPECT_TRUE(second->Pesgoa1->hasFocus());
}

TEST_F(PlotWindowEventsTest, EditorGoesWithItsChartAndNeverActsWithoutOne) {
    // Closing the chart takes the editor off the toolbar row.
    PLOT *window = threeCurveChart();
    click(window->Pesgoa1, window->Pesgoa1->legendEntryRect(1).center());
    ASSERT_TRUE(editor()->isShown());
    Prompt::Script::answer(Prompt::No); // not saved
    window->item("CLOSEPLOT")->trigger();
    settle();
    EXPECT_TRUE(PLOT::openWindows().isEmpty());
    EXPECT_FALSE(editor()->isShown());
    EXPECT_FALSE(editor()->Command3->isVisible());

    EXPECT_EQ(Prompt::Script::texts(), QStringList({"Do you want to save the 'Temporary Chart'?"}));

    // Its OK with no window open changes nothing: the warning box says why, and the editor keeps
    // the text.
    Prompt::Script::reset();
    editor()->open(QStringLiteral("Main Title"), QStringLiteral("Ignition at 1 atm"));
    editor()->Command3->click();
    EXPECT_EQ(Prompt::Script::texts(), QStringList({"MDI#010 Object variable or With block variable not set"}));
    EXPECT_EQ(Prompt::Script::shown().value(0).icon, int(Prompt::Exclamation));
    EXPECT_TRUE(editor()->isShown());
    EXPECT_EQ(editor()->kind(), "Main Title");
    EXPECT_EQ(editor()->text(), "Ignition at 1 atm");

    // A text window coming up takes it away, and OK there does not act either.
    PLOT *chart = threeCurveChart();
    const QString title = chart->Pesgoa1->model().MainTitle;
    editor()->open(QStringLiteral("Main Title"), QStringLiteral("x"));
    QString caption;
    RES_ShowFile *text = Module1::NewTextDocument(caption, true);
    settle();
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(editor()->isShown());
    Prompt::Script::reset();
    editor()->open(QStringLiteral("Main Title"), QStringLiteral("x"));
    QTest::keyClick(editor()->RichTextBox6, Qt::Key_Return);
    EXPECT_EQ(Prompt::Script::texts(), QStringList({"MDI#010 Object doesn't support this property or method"}));
    EXPECT_TRUE(editor()->isShown());
    EXPECT_EQ(editor()->text(), "x");
    EXPECT_EQ(chart->Pesgoa1->model().MainTitle, title);
}

TEST_F(PlotWindowEventsTest, AnnotationsTakeFreeSlotsAndFollowTheMouse) {
    PLOT *window = threeCurveChart();
    Pesgoa *chart = window->Pesgoa1;
    auto apply = [this](const char *kind, const QString &text) {
        editor()->open(QString::fromLatin1(kind), text);
        editor()->ChartFext();
    };

    window->item("NEWANNOT")->trigger();
    EXPECT_EQ(editor()->Text8->text(), "New Annotation");
    apply("New Annotation", QStringLiteral(" first "));
    apply("New Annotation", QStringLiteral("second"));
    apply("New Annotation", QStringLiteral("   "));
    ChartModel &model = chart->model();
    EXPECT_EQ(model.GraphAnnotation(0).text, "first");
    EXPECT_EQ(model.GraphAnnotation(1).text, "second");
    EXPECT_TRUE(model.GraphAnnotation(2).isFree());
    // In the middle of the plot area.
    const QPointF middle = chart->pixelToGraph(QRectF(chart->graphRect()).center());
    EXPECT_NEAR(model.GraphAnnotation(0).x, middle.x(), 3);
    EXPECT_NEAR(model.GraphAnnotation(0).y, middle.y(), 0.3);

    // A click on the annotation opens it; a blank text deletes it and frees its slot.
    model.GraphAnnotation(1).x = 350;
    window->Refr();
    click(chart, chart->annotationRect(1).center());
    EXPECT_EQ(editor()->Text8->text(), "Annotation");
    EXPECT_EQ(editor()->text(), "second");
    apply("Annotation", QStringLiteral(" "));
    EXPECT_TRUE(model.GraphAnnotation(1).isFree());
    apply("New Annotation", QStringLiteral("third"));
    EXPECT_EQ(model.GraphAnnotation(1).text, "third");

    // Dragging: the annotation follows the mouse inside the plot area and stays at its last place
    // near the edge; the release ends the drag.
    window->MustSaveFlag = false;
    const QPoint start = chart->annotationRect(0).center();
    mouse(chart, QEvent::MouseButtonPress, start);
    ASSERT_TRUE(window->AnnotMoving);
    drag(chart, pixelOf(chart, 600, 20));
    EXPECT_NEAR(model.GraphAnnotation(0).x, 600, 3);
    EXPECT_NEAR(model.GraphAnnotation(0).y, 20, 0.3);
    drag(chart, chart->graphRect().topLeft() + QPoint(1, 1));
    EXPECT_NEAR(model.GraphAnnotation(0).x, 600, 3);
    EXPECT_FALSE(chart->zoomed());
    mouse(chart, QEvent::MouseButtonRelease, chart->graphRect().topLeft());
    EXPECT_FALSE(window->AnnotMoving);
    EXPECT_TRUE(window->MustSaveFlag);

    // With every user slot taken no annotation is made.
    for (int slot = 0; slot <= ChartModel::UserAnnotationTop; ++slot)
        model.GraphAnnotation(slot) = {QStringLiteral("taken"), 400, 20, 0, 0};
    const QString before = dump(model);
    Prompt::Script::reset();
    apply("New Annotation", QStringLiteral("one more"));
    EXPECT_EQ(
        Prompt::Script::texts(),
        QStringList({"The number of annotations is greater than 1000. The annotation cannot be created."}));
    EXPECT_EQ(Prompt::Script::shown().first().icon, int(Prompt::Question));
    EXPECT_EQ(dump(model), before);
}

} // namespace
