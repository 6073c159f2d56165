// Chart files through the chart window: Save As, Save and File > Open, which keeps every item of
// the chart; refused files (another version of the format, damaged or foreign files) never leave
// a window behind.

#include "PlotWindowFixture.h"

#include <QFile>
#include <QRandomGenerator>

namespace {

class PlotWindowFilesTest : public PlotWindowFixture {
protected:
    // Saves the window's chart through File > Save as into the program folder.
    QString saveAs(PLOT *window, const QString &name) {
        const QString path = program->file(name);
        Prompt::Script::file(path);
        window->item("SAVEASGRAPH")->trigger();
        return path;
    }

    QString cannotOpen(const QString &path, const QString &reason) const {
        return "File '" + path + "' cannot be opened. " + reason;
    }
};

TEST_F(PlotWindowFilesTest, SaveThenOpenKeepsEveryItemOfTheChart) {
    PLOT *window = threeCurveChart();
    // Curves added with notes, one of them of more points.
    ChartHandOff &handOff = ChartHandOff::program();
    handOff.AddSubsetN = 1;
    handOff.AddPointN = 6;
    handOff.AddXY = {{300, 400, 500, 600, 700, 800}, {5, 6, Null, 8, 9, 10}};
    handOff.AddSubsetLabel = {QStringLiteral("R7, Kfor")};
    window->SubSetAdd({SubsetNote::split(QString(60, QLatin1Char('n')))});
    // Texts from the editor, an annotation, the view.
    editor()->open(QStringLiteral("SubTitle"), QStringLiteral("1 atm, \"ideal\" gas"));
    editor()->ChartFext();
    editor()->open(QStringLiteral("YAxis Label"), QStringLiteral("Cp (J/K mol)"));
    editor()->ChartFext();
    editor()->open(QStringLiteral("New Annotation"), QStringLiteral("maximum"));
    editor()->ChartFext();
    window->item("ChartLinesHide")->trigger();
    window->item("PointsHide")->trigger();
    window->item("FONTSmall")->trigger();
    window->item("POINTSLADGE")->trigger();
    window->SubsetLinePoints(1, QStringLiteral("O2 (dashed)"), false, true);
    ASSERT_EQ(window->Pesgoa1->model().GraphAnnotation(0).text, "maximum");

    const QString path = saveAs(window, QStringLiteral("Test.pg"));
    EXPECT_EQ(window->ChartPath, path);
    EXPECT_FALSE(window->MustSaveFlag);
    EXPECT_TRUE(window->SavedOnce);
    EXPECT_EQ(window->windowTitle(), "Temporary Chart"); // a save does not rename the window
    EXPECT_TRUE(TempProgram::readAll(path).startsWith("QUORVEL-CHART 1.0\r\n"));

    PLOT *opened = openChart(path);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(dump(opened->Pesgoa1->model()), dump(window->Pesgoa1->model()));
    EXPECT_EQ(opened->windowTitle(), "Chart Test.pg");
    EXPECT_EQ(MainWindowServices::active<PLOT>(), opened);
    EXPECT_FALSE(opened->MustSaveFlag);
    EXPECT_TRUE(opened->item("SAVEGRAPH")->isEnabled());
    EXPECT_TRUE(button("SAVE")->isEnabled());
    // The file's view shows on the buttons, not the default view.
    EXPECT_TRUE(button("GRIDLINE")->isChecked());
    EXPECT_TRUE(button("MARKER")->isChecked());
    EXPECT_FALSE(button("LEGEND")->isChecked());

    // Save writes to the window's file without asking.
    opened->Pesgoa1->model().MainTitle = QStringLiteral("second title");
    opened->MustSaveFlag = true;
    Prompt::Script::reset();
    opened->item("SAVEGRAPH")->trigger();
    EXPECT_TRUE(Prompt::Script::shown().isEmpty());
    EXPECT_FALSE(opened->MustSaveFlag);
    EXPECT_TRUE(TempProgram::readAll(path).contains("MainTitle \"second title\""));
}

TEST_F(PlotWindowFilesTest, MonochromeChartIsSavedInColour) {
    PLOT *window = threeCurveChart();
    const ChartModel colours = window->Pesgoa1->model();
    window->item("StyleMonochrom")->trigger();
    // A selected subset is saved in its own colour.
    window->SubSetSelect(1);
    const QString path = saveAs(window, QStringLiteral("mono.pg"));
    EXPECT_FALSE(window->SubsetSelected);
    EXPECT_FALSE(window->ColorStyle);
    EXPECT_EQ(window->Pesgoa1->model().SubsetColors(0), 0);
    EXPECT_TRUE(button("LEGEND")->isChecked());

    Pesgoa stored;
    ASSERT_TRUE(stored.PEloadfromfile(path));
    EXPECT_EQ(dump(stored.model()), dump(colours));
}

TEST_F(PlotWindowFilesTest, SaveAsWantsTheChartExtension) {
    PLOT *window = threeCurveChart();
    const QString wrong = program->file(QStringLiteral("chart.txt"));
    const QString message =
        "You are attempting to save the chart to file with an incorrect file extension. \r\n\r\n" + wrong +
        "\r\n\r\nThe correct extension is 'pg'.";

    // OK asks again; the second name, in capitals, is taken as it is.
    const QString capitals = program->file(QStringLiteral("CHART.PG"));
    Prompt::Script::file(wrong);
    Prompt::Script::answer(Prompt::OK);
    Prompt::Script::file(capitals);
    bool cancelled = true;
    window->SaveGraphTT(cancelled);
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(Prompt::Script::texts(), QStringList({message}));
    const Prompt::Shown question = Prompt::Script::shown().at(1);
    EXPECT_EQ(question.kind, "msgbox");
    EXPECT_EQ(question.icon, int(Prompt::Exclamation));
    EXPECT_EQ(question.buttons, int(Prompt::OKCancel));
    EXPECT_EQ(window->ChartPath, capitals);
    EXPECT_TRUE(QFile::exists(capitals));
    EXPECT_EQ(Prompt::Script::fileRequests().first().filter, "Charts (*.pg)|*.pg");
    EXPECT_TRUE(Prompt::Script::fileRequests().first().confirmOverwrite);

    // Cancel on the question ends the save as cancelled: nothing is written.
    Prompt::Script::reset();
    Prompt::Script::file(wrong);
    Prompt::Script::answer(Prompt::Cancel);
    window->SaveGraphTT(cancelled);
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(QFile::exists(wrong));
    EXPECT_EQ(window->ChartPath, capitals);
}

TEST_F(PlotWindowFilesTest, TemporaryChartSaveAsksForAFileOnlyTheFirstTime) {
    PLOT *window = threeCurveChart();
    const QString path = program->file(QStringLiteral("first.pg"));
    Prompt::Script::file(path);
    window->SaveTT();
    EXPECT_EQ(Prompt::Script::fileRequests().size(), 1);
    EXPECT_EQ(window->ChartPath, path);
    window->Pesgoa1->model().MainTitle = QStringLiteral("changed");
    window->SaveTT();
    EXPECT_EQ(Prompt::Script::fileRequests().size(), 1);
    EXPECT_TRUE(TempProgram::readAll(path).contains("MainTitle \"changed\""));
}

TEST_F(PlotWindowFilesTest, FilesThatAreNoChartOfThisVersionAreRefused) {
    const QString later = program->file(QStringLiteral("later.pg"));
    TempProgram::writeAll(later, "QUORVEL-CHART 2.0\r\nSubsets 0\r\nPoints 0\r\nEND\r\n");
    const QString text = program->file(QStringLiteral("notes.pg"));
    TempProgram::writeAll(text, "these are my notes\r\n");
    const QString missing = program->file(QStringLiteral("missing.pg"));
    const QString broken = program->file(QStringLiteral("broken.pg"));
    TempProgram::writeAll(broken, "QUORVEL-CHART 1.0\r\nSubsets 1\r\nPoints 2\r\nXData(0) 1 2\r\n");

    const QString checkFile = QStringLiteral("Make sure you open a chart file and the file name is correct.");
    const QList<std::pair<QString, QString>> cases = {
        {later,
         cannotOpen(later, "The chart file is of version 2.0; this program reads chart files of version 1.")},
        {text, cannotOpen(text, checkFile)},
        {missing, cannotOpen(missing, checkFile)},
        {broken, cannotOpen(broken, checkFile)},
    };
    for (const auto &[path, message] : cases) {
        Prompt::Script::reset();
        EXPECT_EQ(openChart(path), nullptr);
        EXPECT_EQ(Prompt::Script::texts(), QStringList({message}));
        EXPECT_TRUE(PLOT::openWindows().isEmpty());
    }
    EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
}

// Damaged copies of a real chart file, made with a fixed seed: each opens as a chart or is refused
// with the message of a file that is no chart, and no refused file leaves a window.
TEST_F(PlotWindowFilesTest, DamagedChartFilesNeverBreakTheWindow) {
    PLOT *window = threeCurveChart();
    editor()->open(QStringLiteral("New Annotation"), QStringLiteral("peak"));
    editor()->ChartFext();
    const QByteArray good = ChartFile::write(window->Pesgoa1->model());
    window->LoadFailed = true;
    window->unloadWindow();

    QRandomGenerator random(20240607);
    const QString path = program->file(QStringLiteral("damaged.pg"));
    const QString refusal =
        cannotOpen(path, QStringLiteral("Make sure you open a chart file and the file name is correct."));
    int opened = 0, refused = 0;
    for (int round = 0; round < 150; ++round) {
        QByteArray bytes = good;
        const int edits = 1 + int(random.bounded(4));
        for (int e = 0; e < edits; ++e) {
            const int at = int(random.bounded(bytes.size()));
            switch (random.bounded(5)) {
            case 0: // a byte changed
                bytes[at] = char(random.bounded(256));
                break;
            case 1: // cut short
                bytes.truncate(at);
                break;
            case 2: { // a line dropped
                const qsizetype end = bytes.indexOf('\n', at);
                const qsizetype start = bytes.lastIndexOf('\n', at);
                if (end > start)
                    bytes.remove(start + 1, end - start);
                break;
            }
            case 3: // a digit sequence blown up
                bytes.insert(at, "99999999999999999999");
                break;
            default: // a line twice
                bytes.insert(at, bytes.mid(at, 40));
                break;
            }
            if (bytes.isEmpty())
                bytes = "Q";
        }
        TempProgram::writeAll(path, bytes);
        Prompt::Script::reset();
        PLOT *result = openChart(path);
        if (result) {
            ++opened;
            EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << bytes.toStdString();
            result->LoadFailed = true;
            result->unloadWindow();
        } else {
            ++refused;
            // A damaged version number may name another version of the format.
            const QStringList texts = Prompt::Script::texts();
            ASSERT_EQ(texts.size(), 1) << bytes.toStdString();
            if (texts.first() != refusal) {
                ASSERT_TRUE(texts.first().startsWith(cannotOpen(path, "The chart file is of version ")))
                    << texts.first().toStdString();
            }
        }
        ASSERT_TRUE(PLOT::openWindows().isEmpty());
    }
    EXPECT_GT(refused, 50);
    EXPECT_GT(opened, 0);
}

} // namespace
