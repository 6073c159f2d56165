#pragma once
// The system calls a write that replaces a file makes, shared by the checked write (CheckedWrite)
// and the solver program's move of the user's lines, which is built without Qt: writing every byte,
// making the new file beside the target under the program's own naming, carrying the target's
// extended attributes onto it, and syncing the folder. Free of Qt.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace FileSystemCalls {

// The end of the name of every new file a write makes beside its target: "." + the target's name +
// "." + six letters or digits + this. The workbench removes leftovers of that naming alone.
inline constexpr std::string_view NewFileSuffix = ".quorvel-new";

// Runs before a call: an errno makes the call fail with it (a test's injected failure), 0 lets it go.
using Before = std::function<int()>;

// Every byte of data at offset, through short writes and interrupted ones; where offset is below 0,
// at the file's end (a file opened with O_APPEND). before runs before each call that writes. 0 or
// the error.
int writeAll(int fd, const char *data, std::size_t size, long long offset, const Before &before = {});

// The target's name as a new file's name holds it: whole, or where ".<name>.XXXXXX.quorvel-new" would
// pass the 255 bytes a file name may have, its first bytes (whole characters) that leave room.
std::string newFileStem(std::string_view name);
// Whether entry is a name a new file for the target named targetName gets.
bool isNewFileName(std::string_view entry, std::string_view targetName);

// A new, empty file in folder named for the target name as above, opened with flags and O_CREAT,
// O_EXCL and O_CLOEXEC and made with mode. The descriptor, or -1 with errno set.
int makeNewFile(const std::string &folder, const std::string &name, int flags, mode_t mode, std::string &newPath);

// Every extended attribute of the file at fromPath (its ACL is one) onto the file fd, and none that
// fd took from its folder (a default ACL) that fromPath has not; a file system without them has
// none to carry. before runs before each attribute is set. 0 or the error.
int carryAttributes(const char *fromPath, int fd, const Before &before = {});

// Makes the folder hold what was made or renamed in it across a power cut; a folder that cannot be
// synced (some network file systems) still holds it.
void syncFolder(const char *folder);

// Replaces the file at path whole with bytes, so that a reader or a kill at any moment finds either
// the old file or the new one, never a part: a new file beside it (the naming above, mode 0644 less
// the umask), every byte written and synced, renamed over the file, the folder synced. step runs
// before each call that changes something, with its name ("open", "write", "fsync", "rename"); an
// errno it returns makes that call fail with it. 0 or the error, the file then as it was.
int replaceWhole(const std::string &path, std::string_view bytes,
                 const std::function<int(const char *step)> &step = {});

} // namespace FileSystemCalls
