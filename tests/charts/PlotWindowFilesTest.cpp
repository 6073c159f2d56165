// Chart files through the chart window: Save As, Save and File > Open, which keeps every item of
// the chart; refused files (another version of the format, damaged or foreign files) never leave
// a window behind.

#include "PlotWindowFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSignalSpy>
#include <QRandomGenerator>
#include <QRegularExpression>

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
    EXPECT_EQ(window->windowTitle(), "Chart Test.pg");
    EXPECT_TRUE(TempProgram::readAll(path).startsWith("QUORVEL-CHART 1.0\r\n"));

    const QString saved = dump(window->Pesgoa1->model());
    window->unloadWindow();
    PLOT *opened = openChart(path);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(dump(opened->Pesgoa1->model()), saved);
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
    // Chart files by their first line that the reader refuses at a later line: the line and the
    // reason are shown, a long value cut short.
    const QString badNumber = program->file(QStringLiteral("number.pg"));
    TempProgram::writeAll(badNumber, "QUORVEL-CHART 1.0\r\nSubsets 1\r\nPoints 2\r\nXData(0) 1 2\r\n"
                                     "YData(0) 3 4x\r\nEND\r\n");
    const QString notText = program->file(QStringLiteral("bytes.pg"));
    TempProgram::writeAll(notText, "QUORVEL-CHART 1.0\r\nSubsets 0\r\nPoints 0\r\nMainTitle \"\xff\"\r\nEND\r\n");
    const QString longValue = program->file(QStringLiteral("value.pg"));
    TempProgram::writeAll(longValue, "QUORVEL-CHART 1.0\r\nSubsets 0\r\nPoints 0\r\nFONTSIZE " +
                                         QByteArray(70, '7') + "x\r\nEND\r\n");
    const QString empty = program->file(QStringLiteral("empty.pg"));
    TempProgram::writeAll(empty, "");

    const QString checkFile = QStringLiteral("Make sure you open a chart file and the file name is correct.");
    const QList<std::pair<QString, QString>> cases = {
        {later,
         cannotOpen(later, "The chart file is of version 2.0; this program reads chart files of version 1.")},
        {text, cannotOpen(text, checkFile)},
        {missing, cannotOpen(missing, checkFile)},
        {empty, cannotOpen(empty, checkFile)},
        {broken, cannotOpen(broken, "Line 4: the chart file ends before its END line.")},
        {badNumber, cannotOpen(badNumber, "Line 5: '4x' is not a number.")},
        {notText, cannotOpen(notText, "Line 4: the chart file holds bytes that are not UTF-8 text.")},
        {longValue, cannotOpen(longValue, "Line 4: '" + QString(60, QLatin1Char('7')) + "...' is not a whole number.")},
    };
    for (const auto &[path, message] : cases) {
        Prompt::Script::reset();
        EXPECT_EQ(openChart(path), nullptr);
        EXPECT_EQ(Prompt::Script::texts(), QStringList({message}));
        EXPECT_TRUE(PLOT::openWindows().isEmpty());
    }
    EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
}

// A chart file of a later minor version opens without the entries this one does not know, a file
// that goes on after its END line without that text, and the user is told which lines were
// passed over.
TEST_F(PlotWindowFilesTest, LaterVersionAndTextAfterTheEndOpenAndNameWhatWasNotRead) {
    const QString path = program->file(QStringLiteral("newer.pg"));
    TempProgram::writeAll(path, "QUORVEL-CHART 1.4\r\nSubsets 1\r\nPoints 2\r\nXData(0) 1 2\r\nYData(0) 3 4\r\n"
                                "GraphShadows 2\r\nMainTitle \"kept\"\r\nEND\r\n\r\nnotes of mine\r\n");
    PLOT *window = openChart(path);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Pesgoa1->model().MainTitle, "kept");
    EXPECT_EQ(window->Pesgoa1->model().YDataII(0, 1), 4);
    EXPECT_EQ(Prompt::Script::texts(),
              QStringList({"Not all of the chart file was read:\r\n"
                           "Line 6: 'GraphShadows' is an entry of chart file version 1.4; it is not read.\r\n"
                           "Line 10: text after the END line is not read."}));
}

// Damaged copies of a real chart file, made with a fixed seed: each opens as a chart or is refused
// with the reader's reason (its line, or the version) while the first line still makes it a
// chart file, with the message of a file that is no chart otherwise; no refused file leaves a
// window.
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
    const QRegularExpression firstLineForm(QStringLiteral("^QUORVEL-CHART \\d{1,4}\\.\\d{1,4}[ \\t]*$"));
    const QRegularExpression lineForm(QRegularExpression::escape(cannotOpen(path, QString())) +
                                      QStringLiteral("Line [1-9][0-9]*: \\S"));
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
            // A version number damaged into a later minor one opens, naming what it passed over.
            const QStringList texts = Prompt::Script::texts();
            EXPECT_TRUE(texts.isEmpty() ||
                        (texts.size() == 1 && texts[0].startsWith("Not all of the chart file was read:\r\nLine ")))
                << bytes.toStdString();
            result->LoadFailed = true;
            result->unloadWindow();
        } else {
            ++refused;
            // A damaged version number may name another version of the format.
            const QStringList texts = Prompt::Script::texts();
            ASSERT_EQ(texts.size(), 1) << bytes.toStdString();
            const QString firstLine = QString::fromLatin1(bytes.left(bytes.indexOf('\r')));
            if (firstLineForm.match(firstLine).hasMatch()) {
                const QString &text = texts.first();
                ASSERT_TRUE(lineForm.match(text).hasMatch() ||
                            text.startsWith(cannotOpen(path, "The chart file is of version ")))
                    << text.toStdString();
            } else {
                ASSERT_EQ(texts.first(), refusal) << bytes.toStdString();
            }
        }
        ASSERT_TRUE(PLOT::openWindows().isEmpty());
    }
    EXPECT_GT(refused, 50);
    EXPECT_GT(opened, 0);
}

// A chart file that cannot be written: told with the file and the reason, and the chart is not
// saved, so a close that asked keeps the window as after Cancel. The folders are made unwritable
// in ways that hold for the superuser too: a parent that is a plain file, a folder that is gone,
// a folder standing at the file's name.
TEST_F(PlotWindowFilesTest, ChartThatCannotBeWrittenIsNotSaved) {
    const QString plain = program->file(QStringLiteral("plain.txt"));
    TempProgram::writeAll(plain, "not a folder\r\n");
    const QString underFile = plain + QStringLiteral("/chart.pg");
    const QString folderAtName = program->file(QStringLiteral("taken.pg"));
    ASSERT_TRUE(QDir().mkpath(folderAtName));
    const QString good = program->file(QStringLiteral("rescued.pg"));
    const QString temporaryQuestion = QStringLiteral("Do you want to save the 'Temporary Chart'?");
    const auto notWritten = [](const QString &path) {
        return QStringLiteral("The chart file '%1' cannot be written: ").arg(path);
    };

    struct Case {
        const char *name;
        bool fromFile;                    // a chart opened from its file, whose folder then goes
        QList<std::optional<QString>> dialogs; // the Save dialogs' answers, in order
        QStringList unwritten;            // the files reported, in order
        bool closes;
    };
    const QList<Case> cases = {
        {"temporary, Save As under a plain file", false, {underFile}, {underFile}, false},
        {"temporary, Save As onto a folder", false, {folderAtName}, {folderAtName}, false},
        {"file gone, Save As cancelled", true, {std::nullopt}, {QStringLiteral("FILE")}, false},
        {"file gone, Save As under a plain file", true, {underFile}, {QStringLiteral("FILE"), underFile}, false},
        {"file gone, Save As elsewhere", true, {good}, {QStringLiteral("FILE")}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(good);
        PLOT *window = threeCurveChart();
        QString file;
        if (c.fromFile) {
            const QString folder = program->file(QStringLiteral("charts"));
            ASSERT_TRUE(QDir().mkpath(folder));
            file = folder + QStringLiteral("/kept.pg");
            Prompt::Script::file(file);
            window->item("SAVEASGRAPH")->trigger();
            window->LoadFailed = true;
            window->unloadWindow();
            window = openChart(file);
            ASSERT_NE(window, nullptr);
            window->item("FONTLADGE")->trigger();
            ASSERT_TRUE(QDir(folder).removeRecursively());
        }
        const QString caption = window->windowTitle();
        Prompt::Script::reset();
        Prompt::Script::answer(Prompt::Yes);
        for (const std::optional<QString> &answer : c.dialogs)
            Prompt::Script::file(answer);

        const bool closed = window->unloadWindow();
        settle();
        EXPECT_EQ(closed, c.closes);
        EXPECT_EQ(PLOT::openWindows().contains(window), !c.closes);
        EXPECT_EQ(Globals::UnloadCancel, !c.closes);

        const QStringList texts = Prompt::Script::texts();
        ASSERT_EQ(texts.size(), 1 + c.unwritten.size()) << texts.join('|').toStdString();
        QList<Prompt::Shown> boxes;
        for (const Prompt::Shown &shown : Prompt::Script::shown())
            if (shown.kind == QLatin1String("msgbox"))
                boxes << shown;
        EXPECT_EQ(texts[0], c.fromFile ? "Do you want to save changes to '" + file + "'?" : temporaryQuestion);
        for (qsizetype k = 0; k < c.unwritten.size(); ++k) {
            const QString path = c.unwritten[k] == QLatin1String("FILE") ? file : c.unwritten[k];
            const QString &message = texts[1 + k];
            EXPECT_TRUE(message.startsWith(notWritten(path))) << message.toStdString();
            EXPECT_TRUE(message.endsWith(QStringLiteral("\r\n\r\nThe chart is not saved."))) << message.toStdString();
            // The reason is the system's, between the file and the last sentence.
            EXPECT_GT(message.size(), notWritten(path).size() + 30) << message.toStdString();
            EXPECT_EQ(boxes[1 + k].icon, int(Prompt::Exclamation));
        }
        EXPECT_EQ(QFile::exists(good), c.closes);
        if (c.closes) {
            Pesgoa stored;
            EXPECT_TRUE(stored.PEloadfromfile(good));
            continue;
        }
        // Not saved: still changed, still under its own name and file.
        EXPECT_EQ(window->MustSaveFlag, c.fromFile);
        EXPECT_FALSE(window->SavedOnce);
        EXPECT_EQ(window->ChartPath, file);
        EXPECT_EQ(window->windowTitle(), caption);
        EXPECT_TRUE(main->Toolbar2->isVisible());
        EXPECT_TRUE(QFileInfo(folderAtName).isDir());
        EXPECT_EQ(TempProgram::readAll(plain), "not a folder\r\n");
        window->LoadFailed = true;
        window->unloadWindow();
    }
}

// Exit with a temporary chart whose Save As cannot be written: the exit stops and the chart stays.
TEST_F(PlotWindowFilesTest, ExitStopsWhenTheChartCannotBeWritten) {
    PLOT *window = threeCurveChart();
    const QString plain = program->file(QStringLiteral("plain.txt"));
    TempProgram::writeAll(plain, "not a folder\r\n");
    QSignalSpy ended(main, &MDIForm1::programEnded);
    Prompt::Script::answer(Prompt::Yes);
    Prompt::Script::file(plain + QStringLiteral("/chart.pg"));
    main->requestExit();
    ASSERT_TRUE(QTest::qWaitFor([] { return Prompt::Script::shown().size() >= 3; }, 5000));
    QTest::qWait(50);
    EXPECT_EQ(Prompt::Script::texts().size(), 2) << Prompt::Script::texts().join('|').toStdString();
    EXPECT_EQ(ended.count(), 0);
    EXPECT_TRUE(PLOT::openWindows().contains(window));
    EXPECT_TRUE(Globals::UnloadCancel);
    EXPECT_TRUE(Globals::TempChartOpen);
    EXPECT_FALSE(main->ExitReady);
}

// Save As takes the name as typed: without an extension it gets ".pg" (asking before it replaces
// a file of that name), with a wrong one the dialog comes back with it. The saved chart then goes
// by its file's name, and the temporary chart is no longer the one the next plot replaces.
TEST_F(PlotWindowFilesTest, SaveAsKeepsTheTypedNameAndTheTitleShowsTheFile) {
    PLOT *window = threeCurveChart();
    ASSERT_TRUE(Globals::TempChartOpen);
    EXPECT_FALSE(window->item("SAVEGRAPH")->isEnabled());
    const QString typed = program->file(QStringLiteral("Chart1"));
    const QString written = typed + QStringLiteral(".pg");

    Prompt::Script::file(typed);
    window->item("SAVEASGRAPH")->trigger();
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join('|').toStdString();
    EXPECT_EQ(Prompt::Script::fileRequests().first().fileName, "Chart1");
    EXPECT_FALSE(QFile::exists(typed));
    EXPECT_TRUE(TempProgram::readAll(written).startsWith("QUORVEL-CHART 1.0\r\n"));
    EXPECT_EQ(window->ChartPath, written);
    EXPECT_EQ(window->windowTitle(), "Chart Chart1.pg");
    EXPECT_EQ(window->subWindow()->windowTitle(), "Chart Chart1.pg");
    EXPECT_EQ(main->Label1[0]->text(), written);
    EXPECT_TRUE(window->item("SAVEGRAPH")->isEnabled());
    EXPECT_TRUE(button("SAVE")->isEnabled());
    EXPECT_FALSE(Globals::TempChartOpen);

    // The same name again: the file with ".pg" exists, so the user is asked; No brings the dialog
    // back with the typed name, Yes replaces the file.
    window->Pesgoa1->model().MainTitle = QStringLiteral("second");
    const QString exists = "The file already exists.\r\n\r\n" + written + "\r\n\r\nDo you want to overwrite it?";
    for (const int answer : {int(Prompt::No), int(Prompt::Yes)}) {
        Prompt::Script::reset();
        Prompt::Script::file(typed);
        Prompt::Script::answer(answer);
        Prompt::Script::file(std::nullopt);
        bool cancelled = false;
        const bool saved = window->SaveGraphTT(cancelled);
        EXPECT_EQ(Prompt::Script::texts(), QStringList{exists});
        EXPECT_EQ(saved, answer == Prompt::Yes);
        EXPECT_EQ(cancelled, answer == Prompt::No);
        EXPECT_EQ(TempProgram::readAll(written).contains("MainTitle \"second\""), answer == Prompt::Yes);
        if (answer == Prompt::No) {
            ASSERT_EQ(Prompt::Script::fileRequests().size(), 2);
            EXPECT_EQ(Prompt::Script::fileRequests()[1].fileName, typed);
        }
    }

    // A wrong extension: after OK the dialog shows what was typed.
    const QString wrong = program->file(QStringLiteral("methane.txt"));
    Prompt::Script::reset();
    Prompt::Script::file(wrong);
    Prompt::Script::answer(Prompt::OK);
    Prompt::Script::file(std::nullopt);
    bool cancelled = false;
    EXPECT_FALSE(window->SaveGraphTT(cancelled));
    EXPECT_TRUE(cancelled);
    ASSERT_EQ(Prompt::Script::fileRequests().size(), 2);
    EXPECT_EQ(Prompt::Script::fileRequests()[0].fileName, written);
    EXPECT_EQ(Prompt::Script::fileRequests()[1].fileName, wrong);
    EXPECT_EQ(window->windowTitle(), "Chart Chart1.pg");

    // A chart from a file saved under another name takes that name.
    const QString other = program->file(QStringLiteral("ignition.PG"));
    Prompt::Script::reset();
    Prompt::Script::file(other);
    window->item("SAVEASGRAPH")->trigger();
    EXPECT_EQ(window->ChartPath, other);
    EXPECT_EQ(window->windowTitle(), "Chart ignition.PG");
}

} // namespace
