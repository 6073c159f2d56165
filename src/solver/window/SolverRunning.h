#pragma once
// Running the kinetics solver program on a solver file and judging the outcome: the run in the
// console window, the scan of the file for the markers the solver appends, the final message,
// and the result window on the finished file.

#include <QString>

namespace SOL_Module {

// The solver program of the program folder: AppFolder + "/QUORVEL_SOLVER_5".
QString SolverProgramPath();

// Runs the solver program (it reads the solver file named in "SolverFilePath.txt" of the
// program folder) and waits for it in the console window; maximizes the main window again when
// the run made it normal; reads the path from "SolverFilePath.txt" into path; scans the file;
// shows the final message (returned in message and icon: 64 information, 48 exclamation) and, on
// Yes to "Show output?", the output. A run the user stopped says so after the abnormal-end line. failed is true when the file holds an "ERROR" line after its
// mechanism, or the program wrote one to the console (the reason then comes from there). An
// unreadable "SolverFilePath.txt" or solver file shows "401#001. " and no final message.
void RunSolver(QString &path, QString &message, long &icon, bool &failed);

// Runs program without arguments in the program folder, its standard output and error shown in
// the console window, and waits for the end with the rest of the program held still (closing the
// console ends the program and the wait). Returns the exit code; -1 when the program could not be
// started or was ended from the console. startError receives why it could not be started, and is
// empty otherwise; output, when given, what the console showed; stopped, when given, whether the
// user ended the program by closing the console. A run-time error shows "401#002. ".
long ExecCmd(const QString &program, QString &startError, QString *output = nullptr, bool *stopped = nullptr);

// The results part of the solver file at path, in the result window: the check first (its message
// when the results cannot be shown), then the file as a text document when openAsText, then the
// result window, shown modeless beside the main window, or unloaded when it cannot read them.
void ShowSolverOutput(const QString &path, bool openAsText);

} // namespace SOL_Module
