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

class PlotWindowClipboardTest : public PlotWindowFixture {
protected:
    static QString clipboard() { return QApplication::clipboard()->text(); }
    // The clipboard text without its first line, which holds the time of the copy.
    static QString withoutTime(const QString &text) {
        return text.mid(text.indexOf(QStringLiteral("\r\n")) + 2);
    }
};

TEST_F(PlotWindowClipboardTest, CopiedSubsetPastesBackAsTheSameCurve) {
    PLOT *window = threeCurveChart();
    ChartHandOff &handOff = ChartHandOff::program();
    handOff.AddSubsetN = 1;
    handOff.AddPointN = 5;
    handOff.AddXY = {{300, 400, Null, 600, 700}, {0.5, -0.0025, Null, 1e100, 300}};
    handOff.AddSubsetLabel = {QStringLiteral("R12, Kfor")};
    const QString note = QString(48, QLatin1Char('a')) + QString(12, QLatin1Char('b'));
    window->SubSetAdd({SubsetNote::split(note)});
    window->SubSetSelect(3);
    ASSERT_TRUE(window->item("SAVESUBSET")->isEnabled());

    window->item("SAVESUBSET")->trigger();
    const QString copied = clipboard();
    EXPECT_TRUE(copied.startsWith("!QUORVEL  "));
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
    EXPECT_FALSE(window->item("SAVESUBSET")->isEnabled());
    EXPECT_EQ(window->Pesgoa1->model().SubsetColors(3), window->SelSubsetOldColor);
    window->MustSaveFlag = false;

    // Edit > Paste acts while the chart has the keyboard.
    window->Pesgoa1->setFocus();
    settle();
    ASSERT_TRUE(window->GraphActive);
    window->item("PASTESUBSET")->trigger();
    const ChartModel &chart = window->Pesgoa1->model();
    ASSERT_EQ(chart.Subsets(), 5);
    for (int p = 0; p < 5; ++p) {
        EXPECT_EQ(chart.XDataII(4, p), chart.XDataII(3, p)) << p;
        EXPECT_EQ(chart.YDataII(4, p), chart.YDataII(3, p)) << p;
    }
    EXPECT_EQ(chart.SubsetLabels(4), "R12, Kfor");
    EXPECT_EQ(chart.GraphAnnotation(101 + 2 * 4).text, QString(48, QLatin1Char('a')));
    EXPECT_EQ(chart.GraphAnnotation(102 + 2 * 4).text, QString(12, QLatin1Char('b')));
    EXPECT_TRUE(window->MustSaveFlag);
}

TEST_F(PlotWindowClipboardTest, TextWithLineFeedsOnlyPastesToo) {
    PLOT *window = threeCurveChart();
    QApplication::clipboard()->setText(QStringLiteral("!QUORVEL  Jan 5 2024  10:15:00\n!Temporary Chart\n"
                                                      "\"Temperature (K)\",\"N2, Cp\",\"\"\n"
                                                      "   3.00000000E+02   2.91000000E+01\n"
                                                      "   4.00000000E+02   2.92000000E+01\n"));
    button("PASTESUBSET")->trigger();
    const ChartModel &chart = window->Pesgoa1->model();
    ASSERT_EQ(chart.Subsets(), 4);
    EXPECT_EQ(chart.SubsetLabels(3), "N2, Cp");
    EXPECT_EQ(chart.XDataII(3, 1), 400);
    EXPECT_EQ(chart.YDataII(3, 1), 29.2);
    EXPECT_EQ(chart.XDataII(3, 2), Null);
    EXPECT_EQ(chart.GraphAnnotation(101 + 2 * 3).text, "");
    EXPECT_TRUE(window->MustSaveFlag);
    EXPECT_TRUE(Prompt::Script::texts().isEmpty());
}

TEST_F(PlotWindowClipboardTest, PasteWithoutPlotDataAddsNothing) {
    PLOT *window = threeCurveChart();
    window->Pesgoa1->setFocus();
    settle();
    for (const QString &text : {QStringLiteral("   "), QStringLiteral("\"a\",\"b\",\"c\"\r\n1\t2\r\n")}) {
        Prompt::Script::reset();
        QApplication::clipboard()->setText(text);
        window->MustSaveFlag = false;
        window->item("PASTESUBSET")->trigger();
        EXPECT_EQ(Prompt::Script::texts(), QStringList({"In the clipboard, plot data were not found."}));
        EXPECT_EQ(window->Pesgoa1->model().Subsets(), 3);
        // The menu marks the chart changed all the same.
        EXPECT_TRUE(window->MustSaveFlag);
    }
    // Only comment lines: the paste ends without a word.
    Prompt::Script::reset();
    QApplication::clipboard()->setText(QStringLiteral("!one\r\n\r\n!two\r\n"));
    window->item("PASTESUBSET")->trigger();
    EXPECT_TRUE(Prompt::Script::texts().isEmpty());
    EXPECT_EQ(window->Pesgoa1->model().Subsets(), 3);
}

TEST_F(PlotWindowClipboardTest, CutCopiesThenDeletesButNeverTheLastCurve) {
    PLOT *window = threeCurveChart();
    const ChartModel before = window->Pesgoa1->model();

    // Without a selection Copy and Cut change nothing, the clipboard included.
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    button("SAVESUBSET")->trigger();
    window->CUTSS();
    EXPECT_EQ(clipboard(), "kept");
    EXPECT_EQ(dump(window->Pesgoa1->model()), dump(before));

    window->SubSetSelect(1);
    button("CUTSUBSET")->trigger();
    EXPECT_EQ(withoutTime(clipboard()),
              withoutTime(SubsetClipText::write(before, 1, QStringLiteral("Temporary Chart"), QDateTime())));
    const ChartModel &chart = window->Pesgoa1->model();
    ASSERT_EQ(chart.Subsets(), 2);
    EXPECT_EQ(chart.SubsetLabels(0), "H2, Cp");
    EXPECT_EQ(chart.SubsetLabels(1), "OH, Cp");
    EXPECT_EQ(chart.SubsetColors(1), before.SubsetColors(2));
    EXPECT_FALSE(window->SubsetSelected);
    EXPECT_TRUE(window->MustSaveFlag);

    // The last curve: on the clipboard, and refused.
    window->SubsetDel(1);
    window->SubSetSelect(0);
    window->CUTSS();
    EXPECT_TRUE(clipboard().contains("\"H2, Cp\""));
    EXPECT_EQ(Prompt::Script::texts(), QStringList({"Single profile cannot be deleted."}));
    EXPECT_EQ(chart.Subsets(), 1);
}

TEST_F(PlotWindowClipboardTest, DataViewListsTheNumbersInATextWindow) {
    PLOT *window = threeCurveChart();
    window->item("PLOTTEXT")->trigger();
    settle();
    QMdiSubWindow *frame = main->mdiArea()->currentSubWindow();
    auto *text = qobject_cast<RES_ShowFile *>(frame ? frame->widget() : nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->windowTitle(), "Temporary Chart");
    EXPECT_EQ(text->rightMargin(), 200000);
    EXPECT_EQ(text->RichTextBox1->toPlainText(),
              ChartDataText::write(window->Pesgoa1->model()).replace("\r\n", "\n"));
    text->unloadWindow();

    // Eleven curves are too many for the table: refused, no window.
    ChartHandOff &handOff = ChartHandOff::program();
    handOff.AddSubsetN = 8;
    handOff.AddPointN = 2;
    handOff.AddXY = ChartHandOff::nullTable(16, 2);
    handOff.AddSubsetLabel = QStringList(8);
    window->SubSetAdd({});
    Prompt::Script::reset();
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
    const QString path = Globals::AssistPath + QStringLiteral("TmpPlot.txt");
    const QByteArray earlier = "  Species: H2O,  another chart's numbers\r\n";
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
             TempProgram::writeAll(path, earlier);
             QFile::setPermissions(path, QFileDevice::ReadOwner);
             // The superuser writes over read-only files: the file is made immutable for it.
             QFile probe(path);
             if (probe.open(QIODevice::Append)) {
                 probe.close();
                 QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path});
             }
             return !probe.open(QIODevice::Append);
         }},
        {"a folder in the file's place", [&] { return QDir().mkpath(path); }},
    };
    QStringList unblocked;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Prompt::Script::reset();
        const bool blocked = c.block();
        if (!blocked) {
            unblocked << QString::fromLatin1(c.what);
        } else {
            window->item("PLOTTEXT")->trigger();
            settle();
            const QStringList texts = Prompt::Script::texts();
            EXPECT_EQ(texts.size(), 1);
            EXPECT_TRUE(!texts.isEmpty() && texts[0].startsWith("Mod3#001. The file '" + path + "' cannot be written: "))
                << texts.join("|").toStdString();
            EXPECT_EQ(textWindows().size(), 0);
            EXPECT_EQ(main->mdiArea()->currentSubWindow()->widget(), window);
        }
        const bool folder = QFileInfo(path).isDir();
        unlock();
        if (folder) {
            EXPECT_TRUE(QDir(path).removeRecursively());
        } else {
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
    if (!unblocked.isEmpty())
        GTEST_SKIP() << "cannot be blocked here: " << unblocked.join(", ").toStdString();
}

} // namespace
