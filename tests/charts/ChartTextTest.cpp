/*
 * Tests the two text forms of chart data. SubsetClipText writes one subset as a clipboard copy:
 * stamp and caption lines, a quoted header of X-axis title, label and note, then 17-character X/Y
 * fields. It also reads pasted text back into curves, plus messages for what it could not read.
 * ChartDataText writes every subset as numbered title lines and a table of 16-character columns,
 * and refuses more than ten subsets. Most tests build a chart with textChart, compare the written
 * text exactly, then feed it, or a damaged, cut or hand-typed variant, to SubsetClipText::read and
 * check labels, notes, values and messages.
 */
#include "ChartFixture.h"

#include "charts/ChartDataText.h"
#include "charts/SubsetClipText.h"

#include <QLocale>

namespace {

// SubsetNote::split breaks this note after its first 48 characters, so it needs both annotation
// slots of a subset; the round-trip test checks the 48/15 split.
const QString LongNote = QStringLiteral("H+O2(+M)<=>HO2(+M) low-pressure limit from Troe 20"
                                        "03, and more.");

// Two subsets of three points: "H2, Cp" and a reaction curve "R7, Kfor" whose note is 63
// characters long, with missing values in both columns.
ChartModel textChart() {
    // Every test that calls this gets a fresh chart, so tests that change a label or slot do not
    // affect each other.
    ChartModel chart;
    chart.XAxisLabel = QStringLiteral("Temperature (K)");
    chart.setSubsets(2);
    chart.setPoints(3);
    chart.setSubsetLabels(0, QStringLiteral("H2, Cp"));
    chart.setSubsetLabels(1, QStringLiteral("R7, Kfor"));
    const double xs0[] = {300, 400, 500}, ys0[] = {28.8, 29.2, 29.3};
    // The second subset lacks X at its first point and Y at its last. 1e100 needs a three-digit
    // exponent, so its written field keeps one leading blank fewer than the others.
    const double xs1[] = {Null, 300, 1e100}, ys1[] = {28.8, -0.0025, Null};
    for (int p = 0; p < 3; ++p) {
        chart.setXDataII(0, p, xs0[p]);
        chart.setYDataII(0, p, ys0[p]);
        chart.setXDataII(1, p, xs1[p]);
        chart.setYDataII(1, p, ys1[p]);
    }
    const SubsetNote note = SubsetNote::split(LongNote);
    // Slots 101 and 102 hold the note of subset 0 and 103 and 104 that of subset 1; a subset added
    // third uses 105 and 106, so subset k seems to use 101 + 2k and 102 + 2k.
    chart.GraphAnnotation(103).text = note.first;
    chart.GraphAnnotation(104).text = note.rest;
    return chart;
}

// A fixed time makes the stamp line predictable; only its time part still depends on the system
// locale.
const QDateTime Now(QDate(2024, 1, 5), QTime(10, 15, 30));

TEST(SubsetClipTextTest, TextOfOneSubsetExactly) {
    const QString text = SubsetClipText::write(textChart(), 1, QStringLiteral("Temporary Chart "), Now);
    // The time is formatted with the system locale's long format, so the expected stamp is built
    // the same way rather than written out.
    const QString firstLine = QStringLiteral("!QUORVEL  Jan 5 2024  ") +
                              QLocale::system().toString(Now.time(), QLocale::LongFormat) +
                              QStringLiteral("\r\n");
    ASSERT_TRUE(text.startsWith(firstLine)) << text.toStdString();
    // The caption keeps its trailing blank, and the header joins both note slots into one field. A
    // missing value is written as the seven characters " Empty " instead of a 17-character field,
    // so line lengths differ: the first point's line is 7 + 17 = 24 characters and the last ends
    // with a blank.
    EXPECT_EQ(text.mid(firstLine.size()), QStringLiteral("!Temporary Chart \r\n"
                                                         "\"Temperature (K)\",\"R7, Kfor\",\"") +
                                              LongNote +
                                              QStringLiteral("\"\r\n"
                                                             " Empty    2.88000000E+01\r\n"
                                                             "   3.00000000E+02  -2.50000000E-03\r\n"
                                                             "  1.00000000E+100 Empty \r\n"));
}

// A quote inside the X-axis title, the label or the note is written twice, so the header reads
// back field for field; a value whose digits the field's mask does not hold is written with all of
// them after one blank, and the paste reads the same double back.
TEST(SubsetClipTextTest, QuotesAndEveryDigitReadBack) {
    ChartModel chart;
    chart.XAxisLabel = QStringLiteral("T \"K\"");
    chart.setSubsets(1);
    chart.setPoints(4);
    chart.setSubsetLabels(0, QStringLiteral("k \"fit\" 2"));
    chart.GraphAnnotation(101).text = QStringLiteral("from \"Troe\", 2003");
    // Two X values need 12 significant digits, 0.1 + 0.2 needs 17, and one Y is the largest finite
    // double; these exceed what the 17-character field's mask shows.
    const double xs[] = {1.00000000001E-3, 1.00000000002E-3, 0.1 + 0.2, -1.2345678901234567E-100};
    const double ys[] = {2, 1e-3, 6.02214076e23, 1.7976931348623157e308};
    for (int p = 0; p < 4; ++p) {
        chart.setXDataII(0, p, xs[p]);
        chart.setYDataII(0, p, ys[p]);
    }
    const QString text = SubsetClipText::write(chart, 0, QStringLiteral("Chart a.pg"), Now);
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    // Eight pieces: stamp, caption, header, four points, and the empty string after the last line
    // end.
    ASSERT_EQ(lines.size(), 8) << text.toStdString();
    // Values the mask holds stay right-aligned in 17 characters. Any value needing more digits
    // follows a single blank, so those lines are longer.
    EXPECT_EQ(lines.mid(2), QStringList({"\"T \"\"K\"\"\",\"k \"\"fit\"\" 2\",\"from \"\"Troe\"\", 2003\"",
                                         " 1.00000000001E-03   2.00000000E+00",
                                         " 1.00000000002E-03   1.00000000E-03",
                                         " 3.0000000000000004E-01   6.02214076E+23",
                                         " -1.2345678901234567E-100 1.7976931348623157E+308",
                                         ""}));
    SubsetClipText::Pasted pasted;
    // Equality in the loop below is exact, so every written digit must parse back to the same
    // double.
    ASSERT_EQ(SubsetClipText::read(text, pasted), SubsetClipText::Reading::Read);
    EXPECT_TRUE(pasted.unread.isEmpty()) << pasted.unread.join("|").toStdString();
    ASSERT_EQ(pasted.curves.size(), 1);
    EXPECT_EQ(pasted.curves[0].label, QStringLiteral("k \"fit\" 2"));
    EXPECT_EQ(pasted.curves[0].note.first, QStringLiteral("from \"Troe\", 2003"));
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(pasted.curves[0].xs.value(p), xs[p]) << p;
        EXPECT_EQ(pasted.curves[0].ys.value(p), ys[p]) << p;
    }
}

// The expected lines show that a slot holding "Empty" adds nothing to the note field. Both slots
// "Empty" give an empty field, and either slot alone gives its own text.
TEST(SubsetClipTextTest, NotesFieldFromTheTwoSlots) {
    struct Case {
        const char *first;
        const char *rest;
        const char *header;
    };
    const Case cases[] = {
        {"Empty", "Empty", "\"Temperature (K)\",\"H2, Cp\",\"\""},
        {"T", "Empty", "\"Temperature (K)\",\"H2, Cp\",\"T\""},
        {"Empty", "tail", "\"Temperature (K)\",\"H2, Cp\",\"tail\""},
    };
    for (const Case &c : cases) {
        ChartModel chart = textChart();
        chart.GraphAnnotation(101).text = QString::fromUtf8(c.first);
        chart.GraphAnnotation(102).text = QString::fromUtf8(c.rest);
        const QStringList lines =
            SubsetClipText::write(chart, 0, QStringLiteral("Chart a.pg"), Now).split("\r\n");
        // Index 1 is the caption line; index 0, the time stamp, is not compared.
        EXPECT_EQ(lines[1], QStringLiteral("!Chart a.pg"));
        EXPECT_EQ(lines[2], QString::fromUtf8(c.header));
        // Index 3 is the first point of subset 0, unchanged by the note.
        EXPECT_EQ(lines[3], QStringLiteral("   3.00000000E+02   2.88000000E+01"));
    }
}

TEST(SubsetClipTextTest, CopiedSubsetReadsBackAsTheSameCurve) {
    const ChartModel chart = textChart();
    SubsetClipText::Pasted pasted;
    ASSERT_EQ(SubsetClipText::read(SubsetClipText::write(chart, 1, QStringLiteral("Temporary Chart "), Now),
                                   pasted),
              SubsetClipText::Reading::Read);
    ASSERT_EQ(pasted.curves.size(), 1);
    EXPECT_EQ(pasted.unread, QStringList());
    const SubsetClipText::Curve &curve = pasted.curves[0];
    EXPECT_EQ(curve.label, QStringLiteral("R7, Kfor"));
    // Reading splits the header's note at the same 48 characters that SubsetNote::split uses.
    EXPECT_EQ(curve.note.first, LongNote.left(48));
    EXPECT_EQ(curve.note.rest, QStringLiteral("2003, and more."));
    // A point missing either value comes back missing in both.
    EXPECT_EQ(curve.xs, (QList<double>{Null, 300, Null}));
    EXPECT_EQ(curve.ys, (QList<double>{Null, -0.0025, Null}));

    // Pasted into the chart it becomes an identical third curve with the same note.
    ChartModel target = chart;
    ChartHandOff handOff;
    SubsetNotes notes;
    ChartWindowFields fields;
    // toHandOff must run before SubSetAdd, which takes the curve data and notes from handOff and
    // notes.
    SubsetClipText::toHandOff(pasted, handOff, notes);
    ChartBuild::SubSetAdd(target, handOff, notes, fields, sequence({0.5}));
    ASSERT_EQ(target.Subsets(), 3);
    EXPECT_EQ(target.SubsetLabels(2), QStringLiteral("R7, Kfor"));
    // Its first point lacks X, so the rebuild moves the curve to start at its second point.
    EXPECT_EQ(target.XDataII(2, 0), 300);
    EXPECT_EQ(target.YDataII(2, 0), -0.0025);
    // After the shift, the second point is the source's third, whose values were both read back
    // missing.
    EXPECT_EQ(target.YDataII(2, 1), Null);
    // Index 2 stores its note in slots 105 and 106, split the same way as the source's.
    EXPECT_EQ(target.GraphAnnotation(105).text, LongNote.left(48));
    EXPECT_EQ(target.GraphAnnotation(106).text, QStringLiteral("2003, and more."));
}

TEST(SubsetClipTextTest, PasteReadsWhatThePartsAsk) {
    struct Case {
        const char *name;
        QString text;
        SubsetClipText::Reading reading;
        QString label;
        QString first, rest;
        QList<double> xs, ys;
        // Most cases expect no messages, so the list defaults to empty.
        QStringList unread = {};
    };
    using R = SubsetClipText::Reading;
    const QString header = QStringLiteral("\"Time (sec)\",\"OH, Mole Fraction\",\"note\"");
    // One header and one whole point; the cut-text cases append a last line without a line end to
    // this.
    const QString copy = header + QStringLiteral("\r\n   3.00000000E+02   2.88000000E+01\r\n");
    // The cases below give NoPlotData when no line yields a point with both values. After a quoted
    // header, a line of tab-separated numbers is not a point, and a curve whose only point is
    // missing counts as none. With a header, a short note reads back with rest "Empty" and an
    // empty note with first empty. A typed table gives "Empty" in both, and text with no header
    // gives empty strings in both. A last line in the copy's 17-character fields that the text's
    // end cuts inside a value drops its point with a message naming X or Y. Lines typed loosely,
    // or longer values after one blank, are read whole.
    const Case cases[] = {
        {"blank", QStringLiteral("  \r\n "), R::NoPlotData, {}, {}, {}, {}, {}},
        {"only comments", QStringLiteral("!QUORVEL\r\n\r\n!caption\r\n"), R::NoPlotData, {}, {}, {}, {}, {}},
        {"header only", header + QStringLiteral("\r\n"), R::NoPlotData, {}, {}, {}, {}, {}},
        {"tabs do not separate",
         header + QStringLiteral("\r\n1\t2\r\n3\t4\r\n"),
         R::NoPlotData,
         {},
         {},
         {},
         {},
         {}},
        {"no valid point", header + QStringLiteral("\r\n1 Empty\r\n"), R::NoPlotData, {}, {}, {}, {}, {}},
        {"three numbers give the first two",
         header + QStringLiteral("\r\n  1 2 3\r\n4 Empty\r\n"),
         R::Read,
         QStringLiteral("OH, Mole Fraction"),
         QStringLiteral("note"),
         QStringLiteral("Empty"),
         {1, Null},
         {2, Null},
         {QStringLiteral("Line 2: '1 2 3' holds more than an X and a Y value; only the first two are read.")}},
        {"any line ends",
         QStringLiteral("!c\n") + header + QStringLiteral("\r5 6\n7 8"),
         R::Read,
         QStringLiteral("OH, Mole Fraction"),
         QStringLiteral("note"),
         QStringLiteral("Empty"),
         {5, 7},
         {6, 8}},
        {"no header: the first data line is lost",
         QStringLiteral("1 2\r\n3 4\r\n"),
         R::Read,
         QString(),
         QString(),
         QString(),
         {3},
         {4},
         {QStringLiteral("Line 1: '1 2' is not read as the header of a curve; the curve has no label and no "
                         "note.")}},
        // Fields of any length, a quote inside one written twice; a header typed with a quote left
        // single inside a field is read by its separators.
        {"one-character label",
         QStringLiteral("\"Time\",\"A\",\"n\"\r\n1 2\r\n"),
         R::Read,
         QStringLiteral("A"),
         QStringLiteral("n"),
         QStringLiteral("Empty"),
         {1},
         {2}},
        {"one-character X-axis title and label",
         QStringLiteral("\"T\",\"H\",\"\"\r\n1 2\r\n"),
         R::Read,
         QStringLiteral("H"),
         QString(),
         QStringLiteral("Empty"),
         {1},
         {2}},
        {"empty X-axis title, blanks between the fields",
         QStringLiteral("\"\" , \"H2, Cp\" ,\" n \"\r\n1 2\r\n"),
         R::Read,
         QStringLiteral("H2, Cp"),
         QStringLiteral(" n "),
         QStringLiteral("Empty"),
         {1},
         {2}},
        {"quotes inside the fields, written twice",
         QStringLiteral("\"T \"\"K\"\"\",\"k \"\"fit\"\" 2\",\"a \"\"b\"\", c\"\r\n1 2\r\n"),
         R::Read,
         QStringLiteral("k \"fit\" 2"),
         QStringLiteral("a \"b\", c"),
         QStringLiteral("Empty"),
         {1},
         {2}},
        {"a quote typed single inside the label",
         QStringLiteral("\"Time\",\"5\" pipe\",\"n\"\r\n1 2\r\n"),
         R::Read,
         QStringLiteral("5\" pipe"),
         QStringLiteral("n"),
         QStringLiteral("Empty"),
         {1},
         {2}},
        {"a header without a note",
         QStringLiteral("\"Time\",\"AB\"\r\n1 2\r\n"),
         R::Read,
         QStringLiteral("AB"),
         QString(),
         QStringLiteral("Empty"),
         {1},
         {2}},
        {"empty note",
         QStringLiteral("\"Time\",\"AB\",\"\"\r\n1 2\r\n"),
         R::Read,
         QStringLiteral("AB"),
         QString(),
         QStringLiteral("Empty"),
         {1},
         {2}},
        {"exponents and blanks",
         QStringLiteral("\"Time\",\"AB\",\"\"\r\n   1.5E-03   -2.0D+02   \r\n"),
         R::Read,
         QStringLiteral("AB"),
         QString(),
         QStringLiteral("Empty"),
         {0.0015},
         {-200}},
        // A table typed with column titles is read as a table: the title line is no curve's header.
        {"a typed table with its own title line",
         QStringLiteral("X1 Y1\r\n300 1.5\r\n400 2.5\r\n500 3.5\r\n"),
         R::Read,
         QString(),
         QStringLiteral("Empty"),
         QStringLiteral("Empty"),
         {300, 400, 500},
         {1.5, 2.5, 3.5}},
        // Its first line happens to stand in the data view's columns; the lines after it do not:
        // every point and every digit.
        {"a typed table whose first line stands in columns of 16",
         QStringLiteral("X1 Y1\r\n             300             1.5\r\n400 2.5\r\n"
                        "123.45678901234567 3.5\r\n"),
         R::Read,
         QString(),
         QStringLiteral("Empty"),
         QStringLiteral("Empty"),
         {300, 400, 123.45678901234567},
         {1.5, 2.5, 3.5}},
        // The data view's title line with its leading blanks lost: its values stand in the view's
        // columns, and the table is read as the view.
        {"a data view whose title line lost its leading blanks",
         QStringLiteral("   1 Temperature (K);         H2, Cp\r\n\r\nX1              Y1\r\n"
                        "    3.000000E+02    2.880000E+01\r\n    4.000000E+02   -2.500000E-03\r\n"),
         R::Read,
         QStringLiteral("H2, Cp"),
         QString(),
         QStringLiteral("Empty"),
         {300, 400},
         {28.8, -0.0025}},
        // The copy's points are fields of 17 characters: a last line without its line end that stops
        // inside one is cut by the end of the text, and its point is not pasted.
        {"a copy cut inside its last Y value",
         copy + QStringLiteral("   5.00000000E+02   2.92"),
         R::Read,
         QStringLiteral("OH, Mole Fraction"),
         QStringLiteral("note"),
         QStringLiteral("Empty"),
         {300},
         {28.8},
         {QStringLiteral("Line 3: '5.00000000E+02   2.92' ends the text inside its Y value, which is cut "
                         "off; the point is not pasted.")}},
        {"a copy cut right after its last X value",
         copy + QStringLiteral("   5.00000000E+02  "),
         R::Read,
         QStringLiteral("OH, Mole Fraction"),
         QStringLiteral("note"),
         QStringLiteral("Empty"),
         {300},
         {28.8},
         {QStringLiteral("Line 3: '5.00000000E+02' ends the text inside its Y value, which is cut off; the "
                         "point is not pasted.")}},
        {"a copy cut inside its last X value",
         copy + QStringLiteral("   5.0000"),
         R::Read,
         QStringLiteral("OH, Mole Fraction"),
         QStringLiteral("note"),
         QStringLiteral("Empty"),
         {300},
         {28.8},
         {QStringLiteral("Line 3: '5.0000' ends the text inside its X value, which is cut off; the point is "
                         "not pasted.")}},
        {"a copy cut inside a missing Y value",
         copy + QStringLiteral("  -5.00000000E-02 Emp"),
         R::Read,
         QStringLiteral("OH, Mole Fraction"),
         QStringLiteral("note"),
         QStringLiteral("Empty"),
         {300},
         {28.8},
         {QStringLiteral("Line 3: '-5.00000000E-02 Emp' ends the text inside its Y value, which is cut "
                         "off; the point is not pasted.")}},
        // A value of more digits than the field holds stands after one blank.
        {"a copy cut inside a Y value of more digits",
         copy + QStringLiteral("   5.00000000E+02 1.00000000001E-0"),
         R::Read,
         QStringLiteral("OH, Mole Fraction"),
         QStringLiteral("note"),
         QStringLiteral("Empty"),
         {300},
         {28.8},
         {QStringLiteral("Line 3: '5.00000000E+02 1.00000000001E-0' ends the text inside its Y value, which "
                         "is cut off; the point is not pasted.")}},
        {"a copy cut inside an X value of more digits",
         copy + QStringLiteral(" -1.000000000012"),
         R::Read,
         QStringLiteral("OH, Mole Fraction"),
         QStringLiteral("note"),
         QStringLiteral("Empty"),
         {300},
         {28.8},
         {QStringLiteral("Line 3: '-1.000000000012' ends the text inside its X value, which is cut off; the "
                         "point is not pasted.")}},
        {"a copy whose last values have more digits, its line end lost",
         copy + QStringLiteral(" 1.00000000001E-03 -1.2345678901234567E-100"),
         R::Read,
         QStringLiteral("OH, Mole Fraction"),
         QStringLiteral("note"),
         QStringLiteral("Empty"),
         {300, 1.00000000001E-3},
         {28.8, -1.2345678901234567E-100},
         {}},
        // A whole last line is read, with or without its line end.
        {"a copy whose last line lacks its line end",
         copy + QStringLiteral("   5.00000000E+02  2.92000000E+100"),
         R::Read,
         QStringLiteral("OH, Mole Fraction"),
         QStringLiteral("note"),
         QStringLiteral("Empty"),
         {300, 500},
         {28.8, 2.92e100},
         {}},
        {"a copy whose last Y is missing, its line end lost",
         copy + QStringLiteral("   5.00000000E+02 Empty"),
         R::Read,
         QStringLiteral("OH, Mole Fraction"),
         QStringLiteral("note"),
         QStringLiteral("Empty"),
         {300, Null},
         {28.8, Null},
         {}},
        {"a short value of a line typed by hand",
         QStringLiteral("\"Time\",\"AB\",\"\"\r\n1 2\r\n5 2.9"),
         R::Read,
         QStringLiteral("AB"),
         QString(),
         QStringLiteral("Empty"),
         {1, 5},
         {2, 2.9}},
    };
    for (const Case &c : cases) {
        SubsetClipText::Pasted pasted;
        ASSERT_EQ(SubsetClipText::read(c.text, pasted), c.reading) << c.name;
        // Only a Read result has curves to compare.
        if (c.reading != R::Read)
            continue;
        ASSERT_EQ(pasted.curves.size(), 1) << c.name;
        const SubsetClipText::Curve &curve = pasted.curves[0];
        EXPECT_EQ(curve.label, c.label) << c.name;
        EXPECT_EQ(curve.note.first, c.first) << c.name;
        EXPECT_EQ(curve.note.rest, c.rest) << c.name;
        EXPECT_EQ(curve.xs, c.xs) << c.name;
        EXPECT_EQ(curve.ys, c.ys) << c.name;
        EXPECT_EQ(pasted.unread, c.unread) << c.name;
    }
    // The message text is fixed, so the comparison pins the exact wording.
    EXPECT_EQ(SubsetClipText::NoPlotDataMessage,
              QStringLiteral("In the clipboard, plot data were not found."));
}

TEST(ChartDataTextTest, TableOfAllSubsetsExactly) {
    ChartModel chart = textChart();
    // The blanks around the label do not stop it being read as a reaction label; the title shows
    // its number, then the note from slot 103 and the part after the comma. Slot 104 holds
    // "Empty", so nothing is added from it.
    chart.setSubsetLabels(1, QStringLiteral(" R12, Kfor "));
    chart.GraphAnnotation(103).text = QStringLiteral("H+O2=O+OH");
    chart.GraphAnnotation(104).text = QStringLiteral("Empty");
    // An empty refusal means the table can be written.
    EXPECT_EQ(ChartDataText::refusal(chart), QString());
    // Each title line is the subset index in four characters and a blank, then the X-axis title
    // and a semicolon. Each value is 16 characters with six decimals. A missing value is 16
    // blanks, so the columns stay aligned where the copy's " Empty " would not.
    EXPECT_EQ(ChartDataText::write(chart),
              QStringLiteral("   1 Temperature (K);         H2, Cp\r\n"
                             "   2 Temperature (K);     12  H+O2=O+OH, Kfor\r\n"
                             "\r\n"
                             "         X1              Y1              X2              Y2\r\n"
                             "    3.000000E+02    2.880000E+01                    2.880000E+01\r\n"
                             "    4.000000E+02    2.920000E+01    3.000000E+02   -2.500000E-03\r\n"
                             "    5.000000E+02    2.930000E+01   1.000000E+100                \r\n"));
}

TEST(ChartDataTextTest, LabelFieldOfReactionAndOtherLabels) {
    struct Case {
        const char *label;
        const char *field;
    };
    // An "R" label with a number of up to five digits, blanks allowed around it, becomes the
    // number right-aligned in five characters, two blanks, both note slots joined, and the text
    // after the comma. A six-digit number or a non-numeric word is shown as an ordinary label
    // after seven blanks.
    const Case cases[] = {
        {"R12, Kfor", "   12  note one+note two, Kfor"},
        {"R123456, x", "       R123456, x"},
        {"Rate, x", "       Rate, x"},
        {"H2, Cp", "       H2, Cp"},
        {"R 5 , Kc", "    5  note one+note two, Kc"},
    };
    for (const Case &c : cases) {
        ChartModel chart;
        chart.XAxisLabel = QStringLiteral("T");
        chart.setSubsets(1);
        chart.setSubsetLabels(0, QString::fromUtf8(c.label));
        chart.GraphAnnotation(101).text = QStringLiteral("note one");
        chart.GraphAnnotation(102).text = QStringLiteral("+note two");
        // Section 0 is the first title line, the only one a single-subset chart has.
        EXPECT_EQ(ChartDataText::write(chart).section(QStringLiteral("\r\n"), 0, 0),
                  QStringLiteral("   1 T;  ") + QString::fromUtf8(c.field))
            << c.label;
    }
}

// The data view's table reads back whole; a character damaged anywhere in a data line costs the
// value of its own column alone, named with its line and column, and never moves another value.
TEST(ChartDataTextTest, TableReadsBackWholeAndDamageStaysInItsColumn) {
    ChartModel chart = textChart();
    // The label is set again so that this test's expectations rest on it explicitly.
    chart.setSubsetLabels(1, QStringLiteral("R7, Kfor"));
    SubsetClipText::Pasted pasted;
    const QString text = ChartDataText::write(chart);
    ASSERT_EQ(SubsetClipText::read(text, pasted), SubsetClipText::Reading::Read);
    EXPECT_EQ(pasted.unread, QStringList());
    ASSERT_EQ(pasted.curves.size(), 2);
    EXPECT_EQ(pasted.curves[0].label, QStringLiteral("H2, Cp"));
    EXPECT_EQ(pasted.curves[1].label, QStringLiteral("R7, Kfor"));
    // The note comes back from the title line of subset 1 and is split again, so it equals the
    // split of the full note.
    EXPECT_EQ(pasted.curves[1].note, SubsetNote::split(LongNote));
    // Unlike the clipboard copy, the table keeps each value by its own column. The second subset's
    // X at the last point, 1e100, comes back although its Y is missing.
    for (int k = 0; k < 2; ++k) {
        QList<double> xs, ys;
        for (int p = 0; p < 3; ++p) {
            xs << chart.XDataII(k, p);
            ys << chart.YDataII(k, p);
        }
        EXPECT_EQ(pasted.curves[k].xs, xs) << k;
        EXPECT_EQ(pasted.curves[k].ys, ys) << k;
    }

    QStringList lines = text.split(QStringLiteral("\r\n"));
    // Index 5 is the sixth text line: two title lines, a blank line, the column titles, then the
    // first point at index 4.
    const int row = 5; // the second point, line 6
    const QString good = lines[row];
    // Four columns of 16 characters each.
    ASSERT_EQ(good.size(), 64);
    for (int at = 0; at < good.size(); ++at) {
        lines[row] = QString(good).replace(at, 1, QLatin1Char('x'));
        // A character's column is its offset divided by 16. For example, at = 20 gives column 1,
        // named Y1, and at = 63 gives column 3, Y2.
        const int column = at / 16; // X1 Y1 X2 Y2
        const QString columnName = QStringLiteral("%1%2").arg(column % 2 == 0 ? 'X' : 'Y').arg(column / 2 + 1);
        SubsetClipText::Pasted damaged;
        // Every damaged variant must still be read, with exactly one message for the one bad
        // value.
        ASSERT_EQ(SubsetClipText::read(lines.join(QStringLiteral("\r\n")), damaged), SubsetClipText::Reading::Read);
        ASSERT_EQ(damaged.unread.size(), 1) << at;
        EXPECT_TRUE(damaged.unread[0].startsWith(QStringLiteral("Line 6: '"))) << at;
        EXPECT_TRUE(damaged.unread[0].endsWith(QStringLiteral("' in column %1 is not a number; the value is missing.")
                                                   .arg(columnName)))
            << damaged.unread[0].toStdString();
        for (int c = 0; c < 4; ++c) {
            const QList<double> &got = c % 2 == 0 ? damaged.curves[c / 2].xs : damaged.curves[c / 2].ys;
            const QList<double> &want = c % 2 == 0 ? pasted.curves[c / 2].xs : pasted.curves[c / 2].ys;
            for (int p = 0; p < 3; ++p)
                EXPECT_EQ(got[p], c == column && p == 1 ? Null : want[p]) << at << " " << c << " " << p;
        }
    }
}

// The data view's table selected down to a place inside its last line: a value the end of the text
// cuts is missing and named with its column; the values before it are read whole, the columns after
// it are missing as blank ones are. A line that stops between two columns cuts no value.
TEST(ChartDataTextTest, ValueCutByTheEndOfTheTextIsMissingAndNamed) {
    // Removing the final line end leaves the last line unterminated, the case in which the end of
    // the text can cut a value.
    const QString whole = ChartDataText::write(textChart()).chopped(2);
    // Adding 2 skips the line end, so lastLine is the offset where the last line starts.
    const qsizetype lastLine = whole.lastIndexOf(QStringLiteral("\r\n")) + 2;
    const QString last = whole.mid(lastLine);
    ASSERT_EQ(last, QStringLiteral("    5.000000E+02    2.930000E+01   1.000000E+100                "));
    // Y2 of the third point is missing in the chart, so it is missing for every length.
    const QList<double> values = {500, 29.3, 1e100, Null}; // X1 Y1 X2 Y2 of the third point
    const QStringList names = {"X1", "Y1", "X2", "Y2"};
    // From the first digit on: a last line of blanks alone holds no point.
    for (qsizetype length = 5; length <= last.size(); ++length) {
        SCOPED_TRACE(length);
        SubsetClipText::Pasted pasted;
        ASSERT_EQ(SubsetClipText::read(whole.left(lastLine + length), pasted), SubsetClipText::Reading::Read);
        // A length that is a multiple of 16 stops between columns and cuts nothing. Otherwise
        // length / 16 is the cut column: length 21 cuts Y1 after "    2", naming '2'.
        const qsizetype cut = length % 16 == 0 ? -1 : length / 16;
        // At length 20 the cut part of Y1 is four blanks, which trim to nothing, so no message is
        // expected.
        const QString cutText = cut < 0 ? QString() : last.mid(cut * 16, length % 16).trimmed();
        const QString named =
            QStringLiteral("Line 7: '%1' in column %2 ends the text and is cut off; the value is missing.");
        EXPECT_EQ(pasted.unread,
                  cutText.isEmpty() ? QStringList() : QStringList{named.arg(cutText, names[cut])});
        for (int c = 0; c < 4; ++c) {
            const QList<double> &got = c % 2 == 0 ? pasted.curves[c / 2].xs : pasted.curves[c / 2].ys;
            ASSERT_EQ(got.size(), 3);
            // A column is read only when all 16 of its characters are present. At length 40, X1
            // and Y1 (ending at 16 and 32) are read and X2 (ending at 48) is missing.
            EXPECT_EQ(got[2], (c + 1) * 16 <= length ? values[c] : Null) << names[c].toStdString();
        }
    }
}

// A table typed by hand, or a data view edited by hand: each line is read by what it holds, the
// view's columns or values between blanks and tabs, and a line that cannot be read is named.
TEST(ChartDataTextTest, TypedTablesReadEveryLineByWhatItHolds) {
    struct Case {
        const char *name;
        QString text;
        QList<QList<double>> xs, ys; // per curve
        QStringList labels;
        QStringList unread = {};
    };
    // These column titles sit in 16-character columns after the first, as the view writes them.
    const QString viewTitles = QStringLiteral("             X1              Y1              X2              Y2");
    const Case cases[] = {
        {"two curves typed loosely, blanks and tabs, CR LF",
         QStringLiteral("X1 Y1 X2 Y2\r\n300 1.5 300 7\r\n400\t2.5\t400\t8\r\n"),
         {{300, 400}, {300, 400}},
         {{1.5, 2.5}, {7, 8}},
         {QString(), QString()}},
        {"titles in the view's columns, lines typed loosely after a line in the columns, LF",
         QStringLiteral("   1 T;         H2, Cp\n   2 T;         O2, Cp\n\n") + viewTitles +
             QStringLiteral("\n    3.000000E+02    2.880000E+01    3.000000E+02    2.940000E+01\n"
                            "400 29.1 400 30.1\n500\t29.3\t500\t30.5\n"),
         {{300, 400, 500}, {300, 400, 500}},
         {{28.8, 29.1, 29.3}, {29.4, 30.1, 30.5}},
         {QStringLiteral("H2, Cp"), QStringLiteral("O2, Cp")}},
        {"a tab-separated title line and lone CR line ends",
         QStringLiteral("X1\tY1\tX2\tY2\r1\t2\t3\t4\r"),
         {{1}, {3}},
         {{2}, {4}},
         {QString(), QString()}},
        {"a line of fewer values and a word that is no number are named",
         QStringLiteral("X1 Y1 X2 Y2\r\n300 1.5 300\r\n400 abc 400 8\r\n"),
         {{Null, 400}, {Null, 400}},
         {{Null, Null}, {Null, 8}},
         {QString(), QString()},
         {QStringLiteral("Line 2: '300 1.5 300' holds 3 values where the table has 4 columns; its points are "
                         "missing."),
          QStringLiteral("Line 3: 'abc' in column Y1 is not a number; the value is missing.")}},
    };
    for (const Case &c : cases) {
        SubsetClipText::Pasted pasted;
        ASSERT_EQ(SubsetClipText::read(c.text, pasted), SubsetClipText::Reading::Read) << c.name;
        // The number of curves follows the column pairs of the table.
        ASSERT_EQ(pasted.curves.size(), c.xs.size()) << c.name;
        for (qsizetype k = 0; k < c.xs.size(); ++k) {
            EXPECT_EQ(pasted.curves[k].label, c.labels[k]) << c.name << " curve " << k + 1;
            EXPECT_EQ(pasted.curves[k].xs, c.xs[k]) << c.name << " curve " << k + 1;
            EXPECT_EQ(pasted.curves[k].ys, c.ys[k]) << c.name << " curve " << k + 1;
        }
        EXPECT_EQ(pasted.unread, c.unread) << c.name;
    }
}

TEST(ChartDataTextTest, AtMostTenSubsets) {
    ChartModel chart;
    chart.setSubsets(10);
    EXPECT_EQ(ChartDataText::refusal(chart), QString());
    // Section 9 is the tenth title line, whose index "10" fills the four-character index field.
    EXPECT_TRUE(ChartDataText::write(chart)
                    .section(QStringLiteral("\r\n"), 9, 9)
                    .startsWith(QStringLiteral("  10 ")));
    // The refusal names both the limit and the subset count.
    chart.setSubsets(11);
    EXPECT_EQ(
        ChartDataText::refusal(chart),
        QStringLiteral("The maximum number of subsets you can view is 10; you are attempting to view 11."));
}

} // namespace
