#pragma once
// The identity of a file named by a path: one file reached through symbolic links, "." and ".."
// segments, a relative path or a hard link is one file. The file need not exist: the part of the
// path that exists is resolved (links included) and the rest is kept as written, so a file about
// to be created inside a linked folder has the same key as the file named through the folder's
// target. A dangling link (to a file or folder not there yet) stands for the file a write through
// it would make: its target, a relative one taken against the link's folder, chains followed.

#include <QString>

namespace FileIdentity {

// The absolute path with every link of the existing part resolved and every dangling link
// followed; the absolute, cleaned path when the file system cannot resolve it. Empty for an
// empty path.
QString key(const QString &path);

// True when both paths name one file: equal keys (compared with `sensitivity`; the program's own
// temporary files are recognised whatever the case the user typed), or one file on disk reached
// by two names (hard links). False when either path is empty.
bool same(const QString &a, const QString &b, Qt::CaseSensitivity sensitivity = Qt::CaseSensitive);

} // namespace FileIdentity
