// One subset as text on the clipboard: Copy, Cut and Paste of the chart window, and the chart's
// numbers in a text window.

#include "PlotWindowFixture.h"
#include "charts/ChartDataText.h"
#include "charts/SubsetClipText.h"

#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTextEdit>

#include <functional>

namespace {

// Tests share the windows, hand-off and message script set up by PlotWindowFixture; the two
// helpers below only read the system clipboard as plain text.
class PlotWindowClipboardTest : public PlotWindowFixture {
protected:
    // Reads whatever the last Copy or Cut, or the test itself, left on the application clipboard.
    static QString clipboard() { return QApplication::clipboard()->text(); }
    // The clipboard text without its first line, which holds the time of the copy.
    static QString withoutTime(const QString &text) {
        // The text after the first CR LF is kept; with no CR LF, indexOf gives -1 and mid starts
        // at 1, so only the first character is dropped.
        return text.mid(text.indexOf(QStringLiteral("\r\n")) + 2);
    }
};

// Copies the fourth curve and pastes it back as a fifth: the text shows each value in an E format
// of eight decimals, a missing point as Empty, and the note split over two annotation slots.
TEST_F(PlotWindowClipboardTest, CopiedSubsetPastesBackAsTheSameCurve) {
    PLOT *window = threeCurveChart();
    ChartHandOff &handOff = ChartHandOff::program();
    // One curve of five points is handed to the chart; AddXY holds the X row, then the Y row.
    handOff.AddSubsetN = 1;
    handOff.AddPointN = 5;
    // The Null at point 2 in both rows is written as ' Empty  Empty ' in the copied text.
    handOff.AddXY = {{300, 400, Null, 600, 700}, {0.5, -0.0025, Null, 1e100, 300}};
    handOff.AddSubsetLabel = {QStringLiteral("R12, Kfor")};
    // Sixty characters: split puts the 48 'a' into the first slot and the 12 'b' into the second,
    // as the annotation checks after the paste show.
    const QString note = QString(48, QLatin1Char('a')) + QString(12, QLatin1Char('b'));
    // The chart already holds three curves, so the added one becomes subset 3.
    window->SubSetAdd({SubsetNote::split(note)});
    // Copy acts only on a selected curve; selecting enables its menu item.
    window->SubSetSelect(3);
    ASSERT_TRUE(window->item("SAVESUBSET")->isEnabled());

    window->item("SAVESUBSET")->trigger();
    const QString copied = clipboard();
    // The first line holds a marker, two blanks and the time of the copy, which withoutTime
    // removes before the exact comparison.
    EXPECT_TRUE(copied.startsWith("!QUORVEL  "));
    // A comment line with the window caption, a header of the quoted X-axis title, label and note,
    // then one line per point; 1.00000000E+100 needs three exponent digits and takes the leading
    // blank of its field.
    EXPECT_EQ(withoutTime(copied), "!Temporary Chart\r\n"
                                   "\"Temperature (K)\",\"R12, Kfor\",\"" +
                                       note +
                                       "\"\r\n"
                                       "   3.00000000E+02   5.00000000E-01\r\n"
                                       "   4.00000000E+02  -2.50000000E-03\r\n"
                                       " Empty  Empty \r\n"
                                       "   6.00000000E+02  1.00000000E+100\r\n"
                                       "   7.00000000E+02   3.00000000E+02\r\n");
    // Copy ends the selection and does not change the chart.
    EXPECT_FALSE(window->SubsetSelected);
    // Ending the selection disables Copy again and gives subset 3 back the colour it had before it
    // was selected.
    EXPECT_FALSE(window->item("SAVESUBSET")->isEnabled());
    EXPECT_EQ(window->Pesgoa1->model().SubsetColors(3), window->SelSubsetOldColor);
    // Cleared so that the check after the paste shows the paste itself set it.
    window->MustSaveFlag = false;

    // Edit > Paste acts while the chart has the keyboard.
    window->Pesgoa1->setFocus();
    // Lets the focus change be processed so GraphActive is set before the menu is triggered.
    settle();
    ASSERT_TRUE(window->GraphActive);
    // The pasted curve is appended after the four curves, as subset 4.
    window->item("PASTESUBSET")->trigger();
    const ChartModel &chart = window->Pesgoa1->model();
    ASSERT_EQ(chart.Subsets(), 5);
    // Point by point, the pasted curve equals the copied one, the missing point included.
    for (int p = 0; p < 5; ++p) {
        EXPECT_EQ(chart.XDataII(4, p), chart.XDataII(3, p)) << p;
        EXPECT_EQ(chart.YDataII(4, p), chart.YDataII(3, p)) << p;
    }
    EXPECT_EQ(chart.SubsetLabels(4), "R12, Kfor");
    // Subset s keeps its note in slots 101 + 2s and 102 + 2s: for subset 4, slots 109 and 110.
    EXPECT_EQ(chart.GraphAnnotation(101 + 2 * 4).text, QString(48, QLatin1Char('a')));
    EXPECT_EQ(chart.GraphAnnotation(102 + 2 * 4).text, QString(12, QLatin1Char('b')));
    // A paste that adds a curve marks the chart as needing to be saved.
    EXPECT_TRUE(window->MustSaveFlag);
}

// A curve copied in one chart and pasted into another comes back whole: its label and note
// whatever quotes they hold or however short they are, under any X-axis title, every value to its
// last digit, and no box.
TEST_F(PlotWindowClipboardTest, CopiedCurvesComeBackWholeInAnotherChart) {
    // Each case copies curve 0 of a fresh chart and pastes it into a second fresh chart.
    struct Case {
        const char *what;
        QString xTitle, label, note;
        QList<double> xs, ys;
    };
    const QList<double> xs = {300, 400, 500}, ys = {1.5, 2.5, 3.5};
    // Quotes inside and 76 characters long, so the note fills the first slot and goes on into the
    // second.
    const QString longNote = QStringLiteral("fitted to \"k\" of Troe, 2003, \"") + QString(40, QLatin1Char('n')) +
                             QStringLiteral("\", end");
    // The last case needs each pasted double to equal its source exactly, so the copy must carry
    // more digits than eight decimals wherever eight would not give back the same double.
    const Case cases[] = {
        {"a label with quotes", QStringLiteral("Temperature (K)"), QStringLiteral("k \"fit\" 2"),
         QStringLiteral("the \"fit\" note"), xs, ys},
        {"a label of one letter", QStringLiteral("Temperature (K)"), QStringLiteral("H"), QStringLiteral("n"), xs, ys},
        {"an X-axis title of one letter", QStringLiteral("T"), QStringLiteral("H2, Cp"), QStringLiteral("note"), xs,
         ys},
        {"no X-axis title", QString(), QStringLiteral("H2, Cp"), QStringLiteral("note"), xs, ys},
        {"a note over both slots with quotes", QStringLiteral("T"), QStringLiteral("R12, Kfor"), longNote, xs, ys},
        {"values apart in their twelfth digit", QStringLiteral("Temperature (K)"), QStringLiteral("k"), QString(),
         {1.00000000001E-3, 1.00000000002E-3, 1.00000000003E-3},
         {0.1 + 0.2, -1.2345678901234567E-100, 6.02214076e23}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Hands one curve with its label, a Y-axis title and the case's X-axis title to a new
        // temporary chart.
        handIn({c.xs, c.ys}, {c.label}, QStringLiteral("Heat capacity"), c.xTitle);
        PLOT *source = temporaryChart();
        const SubsetNote note = SubsetNote::split(c.note);
        // An empty note leaves the slots as they are; the paste check then expects an empty first
        // slot.
        if (!c.note.isEmpty()) {
            // Slots 101 and 102 hold the note of subset 0.
            source->Pesgoa1->model().GraphAnnotation(101).text = note.first;
            source->Pesgoa1->model().GraphAnnotation(102).text = note.rest;
        }
        ASSERT_EQ(source->Pesgoa1->model().XAxisLabel, c.xTitle);
        // Selects curve 0 and copies it with the toolbar button rather than the menu item.
        source->SubSetSelect(0);
        button("SAVESUBSET")->trigger();

        // The target holds one curve, so the pasted curve becomes subset 1 and its note goes to
        // slots 103 and 104.
        handIn({{1, 2, 3}, {3, 4, 5}}, {QStringLiteral("N2, Cp")});
        PLOT *target = temporaryChart(QStringLiteral("Chart b.pg"));
        // Cleared so that any box the paste shows is caught by the check below.
        Prompt::Script::reset();
        button("PASTESUBSET")->trigger();
        EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
        const ChartModel &chart = target->Pesgoa1->model();
        ASSERT_EQ(chart.Subsets(), 2);
        EXPECT_EQ(chart.SubsetLabels(1), c.label);
        EXPECT_EQ(chart.GraphAnnotation(103).text, c.note.isEmpty() ? QString() : note.first);
        // For every case the second slot must equal the rest that split gives, empty or not.
        EXPECT_EQ(chart.GraphAnnotation(104).text, note.rest);
        for (int p = 0; p < 3; ++p) {
            EXPECT_EQ(chart.XDataII(1, p), c.xs[p]) << p;
            EXPECT_EQ(chart.YDataII(1, p), c.ys[p]) << p;
        }
        // Both charts are closed before the next case, so each case opens its own pair of windows
        // under the same names.
        for (PLOT *window : {source, target}) {
            window->LoadFailed = true;
            window->unloadWindow();
        }
        // Processes the closing of both windows before the next case opens new ones.
        settle();
    }
}

// Copy puts its text on the clipboard in one change: a program watching the clipboard never sees
// it emptied first.
TEST_F(PlotWindowClipboardTest, CopyReplacesTheClipboardInOneChange) {
    PLOT *window = threeCurveChart();
    // Text of the user's own that Copy must replace without first clearing the clipboard.
    QApplication::clipboard()->setText(QStringLiteral("the user's text"));
    QStringList seen;
    // Records the clipboard text at each change signal, so a change to empty text would show as an
    // extra entry.
    const QMetaObject::Connection watch = QObject::connect(
        QApplication::clipboard(), &QClipboard::dataChanged, [&seen] { seen << QApplication::clipboard()->text(); });
    window->SubSetSelect(1);
    button("SAVESUBSET")->trigger();
    // Disconnected here, before the captured list goes out of scope at the end of the test.
    QObject::disconnect(watch);
    // Exactly one change: the new text was set in a single step.
    ASSERT_EQ(seen.size(), 1) << seen.join("|").toStdString();
    // Subset 1 of the three-curve chart is the curve labelled O2, Cp.
    EXPECT_TRUE(seen[0].contains("\"O2, Cp\""));
}

TEST_F(PlotWindowClipboardTest, TextWithLineFeedsOnlyPastesToo) {
    PLOT *window = threeCurveChart();
    // Every line ends in a bare line feed, with no carriage return.
    QApplication::clipboard()->setText(QStringLiteral("!QUORVEL  Jan 5 2024  10:15:00\n!Temporary Chart\n"
                                                      "\"Temperature (K)\",\"N2, Cp\",\"\"\n"
                                                      "   3.00000000E+02   2.91000000E+01\n"
                                                      "   4.00000000E+02   2.92000000E+01\n"));
    button("PASTESUBSET")->trigger();
    const ChartModel &chart = window->Pesgoa1->model();
    // Appended after the three curves, as subset 3.
    ASSERT_EQ(chart.Subsets(), 4);
    EXPECT_EQ(chart.SubsetLabels(3), "N2, Cp");
    EXPECT_EQ(chart.XDataII(3, 1), 400);
    EXPECT_EQ(chart.YDataII(3, 1), 29.2);
    // The chart's curves have at least three points; the two pasted points fill points 0 and 1 and
    // the rest of the new curve stays missing.
    EXPECT_EQ(chart.XDataII(3, 2), Null);
    // An empty quoted note leaves subset 3's first note slot, 107, empty.
    EXPECT_EQ(chart.GraphAnnotation(101 + 2 * 3).text, "");
    EXPECT_TRUE(window->MustSaveFlag);
    EXPECT_TRUE(Prompt::Script::texts().isEmpty());
}

TEST_F(PlotWindowClipboardTest, PasteWithoutPlotDataAddsNothing) {
    PLOT *window = threeCurveChart();
    window->Pesgoa1->setFocus();
    settle();
    // Blank text, and a quoted header followed by a line of one tab-separated pair: neither yields
    // a curve.
    for (const QString &text : {QStringLiteral("   "), QStringLiteral("\"a\",\"b\",\"c\"\r\n1\t2\r\n")}) {
        Prompt::Script::reset();
        QApplication::clipboard()->setText(text);
        // Cleared before each paste to show that the menu sets it again even when nothing is
        // added.
        window->MustSaveFlag = false;
        window->item("PASTESUBSET")->trigger();
        EXPECT_EQ(Prompt::Script::texts(), QStringList({"In the clipboard, plot data were not found."}));
        EXPECT_EQ(window->Pesgoa1->model().Subsets(), 3);
        // The menu marks the chart changed all the same.
        EXPECT_TRUE(window->MustSaveFlag);
    }
    // Only comment lines: a paste that adds nothing says so too.
    Prompt::Script::reset();
    // Comment lines and an empty line: nothing to read as points.
    QApplication::clipboard()->setText(QStringLiteral("!one\r\n\r\n!two\r\n"));
    window->item("PASTESUBSET")->trigger();
    EXPECT_EQ(Prompt::Script::texts(), QStringList({"In the clipboard, plot data were not found."}));
    EXPECT_EQ(window->Pesgoa1->model().Subsets(), 3);
}

// The data view's table, copied whole from its text window and pasted into another chart, brings
// every curve back with its label, its note and its points; a missing value stays missing in its
// own column.
TEST_F(PlotWindowClipboardTest, DataViewTextPastesBackAsEveryCurve) {
    // Longer than one slot, so split spreads it over both slots of its curve.
    const QString note = QStringLiteral("H+O2(+M)<=>HO2(+M) low-pressure limit from Troe 2003, and more.");
    // Two curves of four points, each given as its X row, then its Y row; the first curve's point
    // 1 is missing.
    handIn({{300, 400, 500, 600}, {28.8, Null, 29.3, -0.0025}, {300, 400, 500, 600}, {1e10, 2.5e-100, 3e12, 1e100}},
           {QStringLiteral("H2, Cp"), QStringLiteral("R12, Kfor")});
    PLOT *source = temporaryChart();
    const SubsetNote pieces = SubsetNote::split(note);
    // Slots 103 and 104 belong to subset 1, the curve labelled R12, Kfor.
    source->Pesgoa1->model().GraphAnnotation(103).text = pieces.first;
    source->Pesgoa1->model().GraphAnnotation(104).text = pieces.rest;
    // The data view writes the chart's numbers as a table and shows it in a text window.
    source->item("PLOTTEXT")->trigger();
    settle();
    ASSERT_EQ(textWindows().size(), 1);
    QTextEdit *view = textWindows()[0]->RichTextBox1;
    // Selecting all and copying puts the whole table on the clipboard as text.
    view->selectAll();
    view->copy();

    // The target's one curve has two points, so the pasted curves become subsets 1 and 2, and
    // subset 2's note lands in slots 105 and 106.
    handIn({{1, 2}, {3, 4}}, {QStringLiteral("N2, Cp")});
    PLOT *target = temporaryChart(QStringLiteral("Chart b.pg"));
    Prompt::Script::reset();
    button("PASTESUBSET")->trigger();
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
    const ChartModel &from = source->Pesgoa1->model();
    const ChartModel &chart = target->Pesgoa1->model();
    ASSERT_EQ(chart.Subsets(), 3);
    // The target grows from two points to the four that the pasted curves hold.
    ASSERT_EQ(chart.Points(), 4);
    EXPECT_EQ(chart.SubsetLabels(1), "H2, Cp");
    EXPECT_EQ(chart.SubsetLabels(2), "R12, Kfor");
    EXPECT_EQ(chart.GraphAnnotation(105).text, pieces.first);
    EXPECT_EQ(chart.GraphAnnotation(106).text, pieces.rest);
    for (int s = 0; s < 2; ++s)
        for (int p = 0; p < 4; ++p) {
            EXPECT_EQ(chart.XDataII(1 + s, p), from.XDataII(s, p)) << s << " " << p;
            EXPECT_EQ(chart.YDataII(1 + s, p), from.YDataII(s, p)) << s << " " << p;
        }
    // The missing value stays at point 1 rather than the later values moving up into its place.
    EXPECT_EQ(chart.YDataII(1, 1), Null);
}

// Damaged or unusual clipboard texts: what is read is pasted, and every line not read is named in
// the box with its line; no value is taken from a column that is not its own.
TEST_F(PlotWindowClipboardTest, LinesNotReadAreNamedInTheBox) {
    const QString clip = QStringLiteral("!QUORVEL  Jan 5 2024  10:15:00\r\n!Temporary Chart\r\n"
                                        "\"Temperature (K)\",\"H2, Cp\",\"\"\r\n"
                                        "   3.00000000E+02   2.88000000E+01\r\n");
    const QString table = QStringLiteral("   1 Temperature (K);         H2, Cp\r\n"
                                         "   2 Temperature (K);     12  H+O2=O+OH, Kfor\r\n"
                                         "\r\n"
                                         "         X1              Y1              X2              Y2\r\n"
                                         "    3.000000E+02    2.880000E+01    3.000000E+02    1.000000E+10\r\n");
    const QString second = QStringLiteral("    4.000000E+02    2.920000E+01    4.000000E+02    2.000000E+10\r\n");
    // Every box message starts with this line, followed by one line for each line of text not
    // read.
    const QString heading = QStringLiteral("Not all of the clipboard text was pasted:\r\n");
    struct Case {
        const char *what;
        QString text;
        QString message; // empty: no box
        QStringList labels;
        // For the curve added as k: xy[2k] holds its X values and xy[2k + 1] its Y values.
        QList<QList<double>> xy; // per added curve: X values, then Y values (first two points)
    };
    const Case cases[] = {
        {"a Y value that is no number",
         clip + QStringLiteral("   4.00000000E+02   2.92x\r\n"),
         heading + QStringLiteral("Line 5: '4.00000000E+02   2.92x' is not an X and a Y value; the point is missing."),
         {"H2, Cp"},
         {{300, Null}, {28.8, Null}}},
        // A copy selected down to a place inside its last Y value: the cut value is no value.
        {"a copy cut by the end of the text inside a Y value",
         clip + QStringLiteral("   4.00000000E+02   2.92"),
         heading + QStringLiteral("Line 5: '4.00000000E+02   2.92' ends the text inside its Y value, which "
                                  "is cut off; the point is not pasted."),
         {"H2, Cp"},
         {{300, Null}, {28.8, Null}}},
        {"a third number",
         clip + QStringLiteral("   4.00000000E+02   2.92000000E+01   5\r\n"),
         heading + QStringLiteral("Line 5: '4.00000000E+02   2.92000000E+01   5' holds more than an X and a Y value; "
                                  "only the first two are read."),
         {"H2, Cp"},
         {{300, 400}, {28.8, 29.2}}},
        {"two copied curves one after the other",
         clip + QString(clip).replace("H2, Cp", "O2, Cp").replace("2.88", "3.10"),
         QString(),
         {"H2, Cp", "O2, Cp"},
         {{300, Null}, {28.8, Null}, {300, Null}, {31, Null}}},
        {"a header whose X-axis title is one letter",
         QStringLiteral("\"T\",\"H2, Cp\",\"\"\r\n1 2\r\n"),
         QString(),
         {"H2, Cp"},
         {{1, Null}, {2, Null}}},
        // Its first line stands in the data view's columns by chance: each line is read by what it
        // holds, every point and every digit, and the title line is no curve's header.
        {"a typed table whose first line stands in columns of 16",
         QStringLiteral("X1 Y1\r\n             300             1.5\r\n12345678.901234567 2.5\r\n"),
         QString(),
         {""},
         {{300, 12345678.901234567}, {1.5, 2.5}}},
        {"a table with its second curve missing a value",
         table + QStringLiteral("    4.000000E+02                    4.000000E+02    2.000000E+10\r\n"),
         QString(),
         {"H2, Cp", "R12, Kfor"},
         {{300, 400}, {28.8, Null}, {300, 400}, {1e10, 2e10}}},
        {"a table whose title line lost its leading blanks",
         QString(table).replace(QStringLiteral("         X1"), QStringLiteral("X1")) + second,
         QString(),
         {"H2, Cp", "R12, Kfor"},
         {{300, 400}, {28.8, 29.2}, {300, 400}, {1e10, 2e10}}},
        {"a table value that is no number",
         table + QStringLiteral("    4.000000E+02    2.9x0000E+01    4.000000E+02    2.000000E+10\r\n"),
         heading + QStringLiteral("Line 6: '2.9x0000E+01' in column Y1 is not a number; the value is missing."),
         {"H2, Cp", "R12, Kfor"},
         {{300, 400}, {28.8, Null}, {300, 400}, {1e10, 2e10}}},
        {"a table line with text after its last column",
         table + second.chopped(2) + QStringLiteral("  7\r\n"),
         heading + QStringLiteral("Line 6: '7' after column Y2 is not read."),
         {"H2, Cp", "R12, Kfor"},
         {{300, 400}, {28.8, 29.2}, {300, 400}, {1e10, 2e10}}},
        {"a table whose first header is damaged",
         QString(table).replace("   1 Temperature (K);         H2, Cp", "   1 Temperature (K) H2, Cp") + second,
         heading + QStringLiteral("Line 1: '1 Temperature (K) H2, Cp' is no header line of the table; it is not read.\r\n"
                                  "Line 4: curve 1 has no header line; it is pasted without a label."),
         {"", "R12, Kfor"},
         {{300, 400}, {28.8, 29.2}, {300, 400}, {1e10, 2e10}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh three-curve chart for each case, so the added curves start at subset 3.
        PLOT *window = threeCurveChart();
        QApplication::clipboard()->setText(c.text);
        Prompt::Script::reset();
        button("PASTESUBSET")->trigger();
        // Either no box at all, or a single box holding the case's whole message.
        EXPECT_EQ(Prompt::Script::texts(), c.message.isEmpty() ? QStringList() : QStringList({c.message}));
        const ChartModel &chart = window->Pesgoa1->model();
        // The count of expected labels is also the count of curves the paste must add.
        ASSERT_EQ(chart.Subsets(), 3 + c.labels.size());
        for (qsizetype k = 0; k < c.labels.size(); ++k) {
            const int s = int(3 + k);
            EXPECT_EQ(chart.SubsetLabels(s), c.labels[k]) << k;
            for (int p = 0; p < 2; ++p) {
                EXPECT_EQ(chart.XDataII(s, p), c.xy[2 * k][p]) << k << " " << p;
                EXPECT_EQ(chart.YDataII(s, p), c.xy[2 * k + 1][p]) << k << " " << p;
            }
        }
        // Closed so that the next case starts from a new window.
        window->LoadFailed = true;
        window->unloadWindow();
        settle();
    }
}

TEST_F(PlotWindowClipboardTest, CutCopiesThenDeletesButNeverTheLastCurve) {
    PLOT *window = threeCurveChart();
    // A copy of the model, kept to compare against after the steps below.
    const ChartModel before = window->Pesgoa1->model();

    // Without a selection Copy and Cut change nothing, the clipboard included.
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    button("SAVESUBSET")->trigger();
    // Called directly, as well as through the button, to show both paths do nothing without a
    // selection.
    window->CUTSS();
    EXPECT_EQ(clipboard(), "kept");
    EXPECT_EQ(dump(window->Pesgoa1->model()), dump(before));

    // Subset 1 is the curve labelled O2, Cp.
    window->SubSetSelect(1);
    button("CUTSUBSET")->trigger();
    // The clipboard must equal the copy text written from the chart as it was; the time line is
    // left out because the two times differ.
    EXPECT_EQ(withoutTime(clipboard()),
              withoutTime(SubsetClipText::write(before, 1, QStringLiteral("Temporary Chart"), QDateTime())));
    const ChartModel &chart = window->Pesgoa1->model();
    ASSERT_EQ(chart.Subsets(), 2);
    EXPECT_EQ(chart.SubsetLabels(0), "H2, Cp");
    EXPECT_EQ(chart.SubsetLabels(1), "OH, Cp");
    // The colour moves with the curve: the one after the cut curve keeps its own colour at its new
    // place.
    EXPECT_EQ(chart.SubsetColors(1), before.SubsetColors(2));
    EXPECT_FALSE(window->SubsetSelected);
    EXPECT_TRUE(window->MustSaveFlag);

    // The last curve: on the clipboard, and refused.
    window->SubsetDel(1);
    window->SubSetSelect(0);
    // Cut copies first and then refuses the deletion, so the clipboard holds the last curve while
    // the chart keeps it.
    window->CUTSS();
    EXPECT_TRUE(clipboard().contains("\"H2, Cp\""));
    EXPECT_EQ(Prompt::Script::texts(), QStringList({"Single profile cannot be deleted."}));
    // The reference follows the window's model, so it shows the count after the refused cut.
    EXPECT_EQ(chart.Subsets(), 1);
}

TEST_F(PlotWindowClipboardTest, DataViewListsTheNumbersInATextWindow) {
    PLOT *window = threeCurveChart();
    window->item("PLOTTEXT")->trigger();
    settle();
    // The new text window becomes the MDI area's current subwindow.
    QMdiSubWindow *frame = main->mdiArea()->currentSubWindow();
    // The cast yields nullptr for another widget type, and the conditional covers the case where
    // no subwindow is current.
    auto *text = qobject_cast<RES_ShowFile *>(frame ? frame->widget() : nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->windowTitle(), "Temporary Chart");
    EXPECT_EQ(text->rightMargin(), 200000);
    // The window's plain text uses line feeds, so the expected table's CR LF pairs are turned into
    // line feeds before comparing.
    EXPECT_EQ(text->RichTextBox1->toPlainText(),
              ChartDataText::write(window->Pesgoa1->model()).replace("\r\n", "\n"));
    // Closed so the refused view below can be shown to open no window.
    text->unloadWindow();

    // Eleven curves are too many for the table: refused, no window.
    ChartHandOff &handOff = ChartHandOff::program();
    // Eight more curves of two points make eleven with the three already there.
    handOff.AddSubsetN = 8;
    handOff.AddPointN = 2;
    // Sixteen rows: an X row and a Y row for each of the eight added curves, every value missing.
    handOff.AddXY = ChartHandOff::nullTable(16, 2);
    handOff.AddSubsetLabel = QStringList(8);
    window->SubSetAdd({});
    Prompt::Script::reset();
    // Called directly, as well as through the menu item, to reach the limit check.
    window->ViewDataOnly();
    EXPECT_EQ(
        Prompt::Script::texts(),
        QStringList({"The maximum number of subsets you can view is 10; you are attempting to view 11."}));
    EXPECT_EQ(textWindows().size(), 0);
}

// The data view's file cannot be written over: the warning says why, and no window opens on the
// file an earlier view or a function table left there, under this chart's caption.
TEST_F(PlotWindowClipboardTest, DataViewWhoseFileCannotBeWrittenOpensNothing) {
    PLOT *window = threeCurveChart();
    // The file the data view writes its table to before showing it.
    const QString path = Globals::AssistPath + QStringLiteral("TmpPlot.txt");
    // The file's earlier content, which must still be there after each case.
    const QByteArray earlier = "  Species: H2O,  another chart's numbers\r\n";
    // Removes the immutable flag, if any, and gives the owner every right back, so the file or
    // folder can be removed after each case.
    const auto unlock = [&] {
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path});
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    };
    struct Case {
        const char *what;
        std::function<bool()> block; // false when the path cannot be blocked here
    } cases[] = {
        {"a read-only file",
         [&] {
             // Written first so the case can check the view leaves the earlier content as it was.
             TempProgram::writeAll(path, earlier);
             QFile::setPermissions(path, QFileDevice::ReadOwner);
             // The superuser writes over read-only files: the file is made immutable for it.
             QFile probe(path);
             // An append that still succeeds shows permissions are not enforced for this user, so
             // the file is made immutable as well.
             if (probe.open(QIODevice::Append)) {
                 probe.close();
                 QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path});
             }
             // Reports whether the path is now blocked; if even chattr failed, the case is only
             // listed as unblocked.
             return !probe.open(QIODevice::Append);
         }},
        {"a folder in the file's place", [&] { return QDir().mkpath(path); }},
    };
    QStringList unblocked;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Prompt::Script::reset();
        const bool blocked = c.block();
        // Unblocked cases are collected and reported as a skip at the end, after every other check
        // has run.
        if (!blocked) {
            unblocked << QString::fromLatin1(c.what);
        } else {
            window->item("PLOTTEXT")->trigger();
            settle();
            const QStringList texts = Prompt::Script::texts();
            EXPECT_EQ(texts.size(), 1);
            // The single warning names the code, the path and then the reason the write failed.
            EXPECT_TRUE(!texts.isEmpty() && texts[0].startsWith("Mod3#001. The file '" + path + "' cannot be written: "))
                << texts.join("|").toStdString();
            EXPECT_EQ(textWindows().size(), 0);
            // No window opened: the chart stays the current subwindow.
            EXPECT_EQ(main->mdiArea()->currentSubWindow()->widget(), window);
        }
        // Checked before unlocking, since the cleanup differs for a folder and a file.
        const bool folder = QFileInfo(path).isDir();
        unlock();
        if (folder) {
            EXPECT_TRUE(QDir(path).removeRecursively());
        } else {
            // The refused view left the earlier content untouched.
            EXPECT_EQ(TempProgram::readAll(path), earlier);
            EXPECT_TRUE(QFile::remove(path));
        }
    }

    // Once the file can be written again, the view shows this chart's numbers.
    window->item("PLOTTEXT")->trigger();
    settle();
    ASSERT_EQ(textWindows().size(), 1);
    EXPECT_EQ(textWindows()[0]->windowTitle(), "Temporary Chart");
    EXPECT_EQ(textWindows()[0]->RichTextBox1->toPlainText(),
              ChartDataText::write(window->Pesgoa1->model()).replace("\r\n", "\n"));
    // Skipped last, so that the passing checks above still count.
    if (!unblocked.isEmpty())
        GTEST_SKIP() << "cannot be blocked here: " << unblocked.join(", ").toStdString();
}

} // namespace
