#pragma once
#include <QString>

// The program folder is the folder of the executable. Tests run the program in a copy of
// the built program folder and point here at that copy.
namespace ProgramFolder {
QString path();                          // no trailing slash
void setOverride(const QString &folder); // tests only; empty restores the executable's folder
} // namespace ProgramFolder
