#pragma once
// The result window as the program starts it: the settings the main window gives it at program
// start, and a synthetic finished run opened in it as a solver run's output is.

#include "common/state/Globals.h"
#include "solver/SolverResultFiles.h"
#include "solver/window/MenuForm.h"
#include "support/FunctionPlotSupport.h"
#include "support/MainWindowFixture.h"

namespace ResultWindowStart {

// The start values the main window gives the result window's settings at program start.
inline void setStartSettings() {
    Globals::SpeciesQuantity = 0;
    Globals::ConcUnits = 0;
    Globals::EnergyUnitsJ = true;
    Globals::TimeAxisLog = true;
    Globals::SpeciesAxisLog = false;
    Globals::AverAxisLog = false;
    for (int i = 1; i <= 4; ++i)
        Globals::MenuScaleTexts[std::size_t(i)] = QVariant(1);
    Globals::MenuNarrowColumns = true;
    Globals::PrintViewData = false;
    Globals::PrintFilePath.clear();
    Globals::MenuPrintChecks.fill(QVariant());
}

} // namespace ResultWindowStart

// The main window with the result window's start settings; the result window and the charts and
// texts it opened are closed after each test.
class ResultWindowFixture : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        ResultWindowStart::setStartSettings();
    }

    void TearDown() override {
        MenuForm::unload();
        FunctionPlotSupport::closeChartsAndTexts();
        MainWindowFixture::TearDown();
    }

    // The run written to solverPath and opened in the result window.
    MenuForm *openRun(const SolverResultFiles::Synthetic &run) {
        solverPath = program->file("run.txt");
        SolverResultFiles::writeSynthetic(solverPath, run);
        MenuForm *form = MenuForm::load();
        bool failed = true;
        form->OPEN_Rich(solverPath, failed);
        EXPECT_FALSE(failed);
        return form;
    }

    QString solverPath;
};
