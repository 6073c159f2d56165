#pragma once
// What the species and reaction function plot tests share: the temporary chart, its curve labels,
// a double click on a row header, the numeric data text, the setup dialog a command opens, and
// closing what a test opened.

#include "charts/ChartModel.h"
#include "charts/PLOT.h"
#include "common/state/Globals.h"
#include "common/widgets/GridEX.h"
#include "common/frame/MainWindowServices.h"
#include "common/widgets/Prompt.h"
#include "documents/RES_ShowFile.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QStringList>
#include <QTest>
#include <QTextEdit>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>

namespace FunctionPlotSupport {

// The chart the function plots draw into, or null while none is open.
inline PLOT *temporaryChart() {
    for (PLOT *window : PLOT::openWindows())
        if (window->windowTitle() == "Temporary Chart")
            return window;
    return nullptr;
}

inline QStringList subsetLabels(const ChartModel &model) {
    QStringList all;
    for (int s = 0; s < model.Subsets(); ++s)
        all << model.SubsetLabels(s);
    return all;
}

// A double click on the header of a row of the window's table.
template <class Window> void doubleClickHeader(Window *window, int row) {
    window->GridEX1->setCurrentRow(row);
    emit window->GridEX1->cellDoubleClicked(0);
    QTest::qWait(20);
}

// The one numeric data text open has the title, leaves no temporary file behind, and holds the
// expected lines below the program's heading line.
inline void expectNumericData(const QString &title, const QStringList &expected) {
    const QList<RES_ShowFile *> texts = MainWindowServices::documentWindows<RES_ShowFile>();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts[0]->windowTitle(), title);
    EXPECT_FALSE(QFile::exists(Globals::AssistPath + "TmpPlot.txt"));
    QStringList lines = texts[0]->RichTextBox1->toPlainText().split('\n');
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines[0].startsWith("  Quorvel,  ")) << lines[0].toStdString();
    EXPECT_EQ(lines.mid(1), expected);
}

// The charts and numeric data texts a test left open, closed without their questions.
inline void closeChartsAndTexts() {
    for (PLOT *chart : PLOT::openWindows()) {
        chart->LoadFailed = true; // closes without its question
        chart->unloadWindow();
    }
    for (RES_ShowFile *text : MainWindowServices::documentWindows<RES_ShowFile>())
        text->unloadWindow();
}

// The name of the modal dialog that action opens, rejected at once; empty when none opens.
inline QString rejectedDialogName(const std::function<void()> &action) {
    auto name = std::make_shared<QString>();
    Prompt::Script::modal([name](QDialog *dialog) {
        *name = dialog->objectName();
        dialog->reject();
    });
    action();
    return *name;
}

// The action is refused with the message, and then opens the setup dialog named dialogName; no
// chart is left open.
inline void expectRefusalThenSetup(const std::function<void()> &action, const QString &message,
                                   const QString &dialogName) {
    Prompt::Script::reset();
    const QString opened = rejectedDialogName(action);
    EXPECT_EQ(Prompt::Script::texts(), QStringList{message});
    EXPECT_EQ(opened, dialogName);
    EXPECT_EQ(temporaryChart(), nullptr);
}

// Each of the enabled actions opens the dialog named dialogName.
inline void expectEachOpens(std::initializer_list<QAction *> actions, const QString &dialogName) {
    auto opened = std::make_shared<int>(0);
    for (QAction *action : actions) {
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(action->isEnabled());
        Prompt::Script::modal([opened, dialogName](QDialog *dialog) {
            *opened += dialog->objectName() == dialogName;
            dialog->reject();
        });
        action->trigger();
        QTest::qWait(10);
    }
    EXPECT_EQ(*opened, int(actions.size()));
}

// The reaction chart settings the reaction function tests start from: Kfor, Krev and Kc over
// 300, 400, 500 K; and those the tests leave behind.
inline void reactionPlotDefaults() {
    Globals::RDB_PlotKfor = 1, Globals::RDB_PlotKrev = 1, Globals::RDB_PlotKforLow = 0;
    Globals::RDB_PlotKrevLow = 0, Globals::RDB_PlotKeq = 1, Globals::RDB_PlotDH = 0, Globals::RDB_PlotDS = 0;
    Globals::RDB_PlotKp = false, Globals::RDB_PlotSI = true;
    Globals::RDB_PlotTmin = 300, Globals::RDB_PlotTmax = 500, Globals::RDB_PlotTstep = 100;
    Globals::RDB_CtrlKeyDown = false;
    Globals::TempChartOpen = false;
}
inline void reactionPlotTearDown() {
    closeChartsAndTexts();
    Globals::RDB_PlotTmin = 300, Globals::RDB_PlotTmax = 4000, Globals::RDB_PlotTstep = 100;
    Globals::RDB_PlotKeq = 0, Globals::RDB_PlotKp = true;
    Globals::TempChartOpen = false;
}

} // namespace FunctionPlotSupport
