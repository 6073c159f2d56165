#pragma once
// The solver program's writes of the solver file. A run removes the program's parts of earlier runs
// (SolverFileParts) and then only appends, so that a kill, a full disk or a file-size limit at any
// moment leaves every user line in the file exactly once:
//   - where the user's lines stand after the first part, the file is replaced whole, in one write,
//     by its text without the parts: those lines then stand where the part began, in their order.
//     The new file is made beside the file under the checked write's naming (".<name>.XXXXXX.
//     quorvel-new", which the workbench's clean-up of leftovers knows), written with every byte
//     counted, synced, given the file's owner, group, mode and extended attributes (its ACL too),
//     renamed over the file and its folder synced. Where that cannot be done (the folder takes no new
//     file, the file has more than one name, the new file cannot carry what the file carries) the
//     run is refused with the reason before anything is written;
//   - where none stand after it, the file is cut where the first part begins: only the program's
//     bytes go;
//   - then every write appends at the end of the file (O_APPEND), every byte counted. These are not
//     synced: a run makes them again, and the mechanism and the user's lines are never rewritten.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace SolverFileWrite {

class SolverFile {
public:
    SolverFile() = default;
    ~SolverFile();
    SolverFile(const SolverFile &) = delete;
    SolverFile &operator=(const SolverFile &) = delete;

    // Opens the file path names for reading and writing and reads it whole into text; false with
    // the system's reason in problem.
    bool open(const std::string &path, std::string &text, std::string &problem);

    // Takes the byte ranges [first, second) of text, the file's whole content (the program's parts, in
    // the file's order), out of the file, as above. False with the reason in problem, the file then
    // as it was.
    // opening, where not empty, goes in with the removal, in the same write: the file is replaced
    // whole then, even where no user's line stands after the parts.
    bool remove(const std::string &text, const std::vector<std::pair<std::size_t, std::size_t>> &parts,
                std::string &problem, const std::string &opening = {});

    // Removes each new file beside the file (of the naming above) that a run of the program killed
    // while it moved the user's lines left: one that holds the beginning of what the move would
    // write now, the file's text without the ranges parts and with opening (see remove; the file is
    // as that run found it, for a
    // run killed before its rename changed nothing), owned by the user, of one name, and no link.
    void removeLeftovers(const std::string &text, const std::vector<std::pair<std::size_t, std::size_t>> &parts,
                         const std::string &opening);

    // Appends bytes at the end of the file, every byte counted; after the first failure nothing
    // more is written.
    void append(std::string_view bytes);
    // 0, or the errno of the first write that failed.
    int failure() const { return error; }
    // Closes the file; 0, or the errno of the first write or of the close that failed.
    int close();

private:
    bool replace(const std::string &bytes, std::string &problem);

    std::string path;
    int fd = -1;
    struct stat info {};
    int error = 0;
};

// Failure injection for tests: the hook is called with the name of each step that changes the file,
// before the system call it names, and a non-zero errno it returns makes that call fail with it (a
// hook may also end the process there, as a kill would). An empty hook removes it. Steps: the whole
// replace's "open" (the new file), "fchown", "fchmod", "setxattr", "write", "fsync" and "rename";
// the cut's "ftruncate"; each "append"; and the record of runs' steps ("record open", "record write",
// "record fsync", "record rename"; SolverRunRecord).
void setFailureHook(std::function<int(const char *step)> hook);

} // namespace SolverFileWrite
