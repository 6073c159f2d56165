#pragma once
// The main window the window benchmarks measure in: over a program folder of their own (a
// temporary folder), shown at one size so that layouts and timings compare from run to run.

#include "common/state/Globals.h"
#include "common/text/ProgramFolder.h"
#include "shell/MDIForm1.h"

#include <memory>

namespace BenchMainWindow {

inline std::unique_ptr<MDIForm1> show(const QString &folder) {
    ProgramFolder::setOverride(folder);
    auto main = std::make_unique<MDIForm1>();
    Globals::AppFolder = folder;
    Globals::AssistPath = folder + QStringLiteral("/AssistFiles/");
    main->resize(1280, 900);
    main->show();
    return main;
}

} // namespace BenchMainWindow
