#pragma once
// The solver program's record of its runs, "SolverRuns.txt" in the program folder (beside the
// solver program), outside every text a user edits or copies. One line for each solver file the
// program ran: the id of the mark line it put before the part it wrote last, the hash of that
// part's bytes as written (mark line included), the hash of the line that stood right before it,
// and the file's canonical path. The solver program alone writes it; the workbench's readers read
// it. A part is the program's only where this record names it, so nothing a user copies, pastes or
// types into a solver file makes a part the program's. Free of Qt.
//
// The hashes pass over what editors change without a word: the blanks and tabs at a line's end and
// the kind of its line end (CR LF, LF, a lone CR).

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace SolverRunRecord {

inline constexpr std::string_view FileName = "SolverRuns.txt";
// The mark line's first word; the id follows after one blank: "!$RUN 0123456789ABCDEF".
inline constexpr std::string_view MarkWord = "!$RUN";
inline constexpr std::size_t IdLength = 16;

// SHA-256 of bytes, 64 lower-case hex digits.
std::string sha256(std::string_view bytes);
// The hash of lines as the record keeps it: each line without the blanks and tabs at its end, each
// ended by LF, whatever its line end.
std::string linesHash(std::string_view lines);

// A new id for a mark line: 16 upper-case hex digits from the system's random source.
std::string newId();
// The mark line of id, without its line end.
std::string markLine(std::string_view id);
// The id of a mark line: the line "!$RUN" and 16 upper-case hex digits, as the program writes it
// (blanks and tabs after it allowed, as an editor may leave them); empty for any other line.
std::string markId(std::string_view line);
// Whether line is the beginning of a mark line the end of a file cut.
bool isMarkCut(std::string_view line);

struct Entry {
    std::string id;     // the mark line's id
    std::string part;   // linesHash of the part's bytes; empty while a run of the file is under way
    std::string before; // linesHash of the line right before the mark line
    std::string path;   // the solver file's canonical path
};

// The canonical form of path by which the record knows a file (the file's own, links resolved).
std::string canonicalPath(const std::string &path);

// The record's entry for the solver file at path, in the record of folder; nothing where there is
// none or the record cannot be read.
std::optional<Entry> find(const std::string &folder, const std::string &path);

// Puts entry in the record of folder in place of the file's earlier one, in one whole-file replace
// under a lock, so that two runs at once and a kill at any moment leave a whole record. 0 or the
// errno of the step that failed.
int store(const std::string &folder, const Entry &entry);

// Failure injection for tests: called with "record open", "record write", "record fsync" and
// "record rename" before that call; a non-zero errno makes it fail (a hook may also end the process
// there, as a kill would). An empty hook removes it.
void setFailureHook(std::function<int(const char *step)> hook);

} // namespace SolverRunRecord
