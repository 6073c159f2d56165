#pragma once
// The files the user names for a report or a picture, typed into a box or chosen with the "..."
// button beside it: which of them the program refuses to write, the question asked before an
// existing one is replaced, and the write itself, which replaces a file only once the new content
// is complete. The box and its button go through the same checks, so a typed name can reach no
// file that the button would not offer.

#include "common/text/CheckedWrite.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace OutputFiles {

// Each window that holds a file of its own besides the databases (the solver file of a run dialog
// or of a result window) adds once the list of the files its windows hold.
void addFilesInUse(std::function<QStringList()> source);

// Why the program must not write over path, or an empty text: a template, the current THERMO
// database, a database that a window has open or a saved copy of one (the texts of the database
// refusals), a file that a window holds, or one of the program's own files (everything under its
// AssistFiles folder, the workbench and the solver program, the files of a run in the program
// folder). The file is judged by what the path reaches: a symbolic link, a hard link or another
// spelling of one of these files is refused as the file itself.
QString ownFileRefusal(const QString &path);

// Why path, which exists, is no file to be replaced: a pipe, a device, a socket (judged without
// opening it); else an empty text. A folder is left to the callers' own message.
QString notRegularRefusal(const QString &path);

// ownFileRefusal, else notRegularRefusal: why the file at path may not be replaced, whatever the
// folder allows; an empty text.
QString fileRefusal(const QString &path);

// fileRefusal, else writeProblem: why nothing may be written at path, or an empty text.
QString refusal(const QString &path);

// Shows a refusal of these rules; every door that writes a named file shows its refusals here, so
// that they all look alike.
void showRefusal(const QString &text);

// Shows refusal(path); true when it refused path.
bool refused(const QString &path);

// Shows fileRefusal(path), for a writer that names a failed write itself; true when it refused.
bool refusedFile(const QString &path);

// For a door that opens the file path reaches: where the last write in place of it left a copy of
// the earlier content (CheckedWrite::keptCopyOf), judges it. A write still running (another copy
// of the program saving the file) is no cut save: nothing is asked or done. A file that holds what that write
// wrote, or what it had before, was not cut off: the copy goes without a word. A file cut off is
// asked about, "The last save of '<path>' was cut off. Its earlier content is kept in '<copy>'."
// ... "Do you want to put the earlier content back?", with what No does; a file changed since
// (another file at its name, written again, gone) says so and when, and No is the default. Yes
// puts the earlier content back and the copy goes; No leaves the file as it is and is recorded
// beside the copy: not asked again, in this session or a later one, and the next write in place
// keeps the file as it is then. Returns an empty text when the caller may go on (no copy, either
// answer), else why the earlier content could not be put back; the copy then stays.
// A door that saves does not ask: its whole write supersedes the copy.
QString offerKeptCopy(const QString &path);

// True when no file is at path, or the user answered Yes to "The file already exists." ... "Do you
// want to overwrite it?". A folder at path is left to the write to refuse.
bool replaceAgreed(const QString &path);

// The whole rule for a file the user named, after any dialog that named it (a dialog's own
// overwrite question does not count): not refused, and an existing file replaced only on Yes.
bool mayWrite(const QString &path);

// Why nothing can be written at path, as the system says it, or an empty text: the folder is
// missing, path is a folder or anything else than a regular file (a pipe, a device, a socket), the
// file there may not be written (it is read-only), or, for a file made anew, the folder takes no
// new file. An existing file that may be written is not refused for its folder: the write then
// goes into the file itself. Nothing is opened, made or changed at path.
QString writeProblem(const QString &path);

// The checked write (CheckedWrite::replace): the whole new content in place of the file path
// reaches (a link stays a link), or the old file as it was, nothing else behind, and the system's
// reason. Returns an empty text when it succeeded. It checks nothing but what the checked write
// checks: a writer that names a failed write in its own words runs the rule before it.
QString replaceWhole(const QString &path, const QByteArray &bytes);

// writeProblem, then replaceWhole. Raises QuorvelError with writeProblem's text or the system's
// reason.
void writeWhole(const QString &path, const QByteArray &bytes);

// As writeWhole, for a writer that makes the file itself (a PDF printer), through
// CheckedWrite::replaceThrough: write gets the name of the new file and writes it; it is put in
// place once write returns and the file proves whole and not empty. A write that throws leaves
// the old file and nothing else.
void writeThrough(const QString &path, const std::function<void(const QString &newFile)> &write);

// Whether a window may replace the file it read at path (read: its stamp then): true when the
// file is as it was read or is gone; otherwise the user is asked whether to replace a file
// another writer changed, and true means Yes.
bool changedAgreed(const QString &path, const CheckedWrite::Stamp &read);

} // namespace OutputFiles
