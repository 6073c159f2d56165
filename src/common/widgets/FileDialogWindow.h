#pragma once
// The window of the program's file dialogs: every file dialog of the program is made here, so that
// each one guesses the types of the files it lists from their names alone (NameOnlyIconProvider).

#include "common/widgets/Prompt.h"

#include <QFileDialog>
#include <memory>

namespace Prompt {

// The window fileDialog shows for a request, set up and not yet shown.
std::unique_ptr<QFileDialog> fileDialogWindow(const FileRequest &request);

} // namespace Prompt
