#pragma once
// The windows through which the user writes files, over a reaction window on a database of three
// valid and two invalid reactions: a temporary chart, a text window holding a note, the result
// window of a synthetic run. Each opens on first use and closes, without its questions, at the end.

#include "charts/ChartFixture.h"
#include "charts/PLOT_xportMe.h"
#include "documents/PrintReports.h"
#include "documents/TextDocuments.h"
#include "reaction_window/ReactionWindowFixture.h"
#include "solver_window/ResultWindowFixture.h"

class DoorFixture : public ReactionWindowFixture {
protected:
    void SetUp() override {
        ReactionWindowFixture::SetUp();
        ResultWindowStart::setStartSettings();
        Globals::BlankTitle = QString(10, QLatin1Char(' '));
        Globals::TempChartOpen = false;
        Globals::TempChartReplace = false;
        Globals::PlotUnloadDlg = true;
        Globals::LastChartCaption.clear();
        reactions = mixedDatabase();
        rdb = open(reactions);
        ASSERT_NE(rdb, nullptr);
        Prompt::Script::reset();
    }

    void TearDown() override {
        ReportPreview::UnloadReportPreviews();
        if (PLOT_xportMe *dialog = PLOT_xportMe::instance())
            dialog->close();
        MenuForm::unload();
        if (textWindow)
            textWindow->ResMustSave = false;
        closeOtherWindows();
        ReactionWindowFixture::TearDown();
    }

    PLOT *chart() {
        if (!chartWindow) {
            ChartHandOff::program() = handOffOf({{300, 400, 500}, {29, 30, 31}}, {QStringLiteral("H2, Cp")});
            chartWindow = new PLOT(main);
            chartWindow->setCaption(QStringLiteral("Temporary Chart"));
            chartWindow->loadWindow();
            chartWindow->Intit(0, false);
            chartWindow->TxtBoxEn(false);
            Globals::TempChartOpen = true;
        }
        chartWindow->showAndActivate();
        QTest::qWait(20);
        return chartWindow;
    }

    RES_ShowFile *text() {
        if (!textWindow) {
            QString caption;
            textWindow = Module1::NewTextDocument(caption, true);
            if (textWindow)
                QTest::keyClicks(textWindow->RichTextBox1, "a note");
        }
        return textWindow;
    }

    MenuForm *resultWindow() {
        if (!MenuForm::loaded()) {
            const QString run = program->file("run.txt");
            SolverResultFiles::writeSynthetic(run, SolverResultFiles::Synthetic{});
            MenuForm *form = MenuForm::load();
            bool failed = true;
            form->OPEN_Rich(run, failed);
            EXPECT_FALSE(failed);
        }
        return MenuForm::loaded();
    }

    QString reactions;
    RDB *rdb = nullptr;
    PLOT *chartWindow = nullptr;
    RES_ShowFile *textWindow = nullptr;
};
