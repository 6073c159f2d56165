// QUORVEL_SOLVER_5: the kinetics solver program of the workbench.
//
//   QUORVEL_SOLVER_5 [solver file]
//
// Without an argument it runs the solver file named in "SolverFilePath.txt" of its program folder
// (the folder of the executable). It appends the results part to that file and ends with exit
// code 0 after "!$END", 1 after "ERROR" or when there is no file it can run. Progress goes to
// standard output, the console the workbench shows.

#include "solverprogram/SolverRun.h"

#include <csignal>
#include <filesystem>
#include <iostream>
#include <system_error>

namespace {

std::string programFolder(const char *argv0) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        return self.parent_path().string();
    const std::filesystem::path given = std::filesystem::absolute(argv0, error);
    return error ? std::filesystem::current_path().string() : given.parent_path().string();
}

} // namespace

int main(int argc, char **argv) {
    std::ios::sync_with_stdio(false);
    // A file-size limit makes a write fail ("File too large"), which the run names, instead of
    // ending the program between two writes.
    std::signal(SIGXFSZ, SIG_IGN);
    if (argc > 2) {
        std::cout << "Usage: QUORVEL_SOLVER_5 [solver file]" << std::endl;
        return 1;
    }
    std::string path;
    if (argc == 2) {
        path = argv[1];
    } else {
        std::string problem;
        const auto named = SolverRun::pathFromProgramFolder(programFolder(argv[0]), problem);
        if (!named) {
            // The workbench takes the lines after "ERROR" for the reason.
            std::cout << "ERROR\n" << problem << std::endl;
            return 1;
        }
        path = *named;
    }
    return SolverRun::run(path, std::cout).exitCode;
}
