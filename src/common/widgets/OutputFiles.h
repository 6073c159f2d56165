#pragma once
// The files the user names for a report or a picture, typed into a box or chosen with the "..."
// button beside it: which of them the program refuses to write, the question asked before an
// existing one is replaced, and the write itself, which replaces a file only once the new content
// is complete. The box and its button go through the same checks, so a typed name can reach no
// file that the button would not offer.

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
// refusals), a file that a window holds, or one of the program's own files (the files of its
// AssistFiles folder, the solver program and the files of a run in the program folder).
QString ownFileRefusal(const QString &path);

// Shows ownFileRefusal in an exclamation box; true when it refused path.
bool refused(const QString &path);

// True when no file is at path, or the user answered Yes to "The file already exists." ... "Do
// you want to overwrite it?". A folder at path is left to the write to refuse.
bool replaceAgreed(const QString &path);

// Why nothing can be written at path, as the system says it, or an empty text: the folder is
// missing, path is a folder, the file there may not be written, or the folder takes no new file
// (the write goes through a new file beside the old one). Nothing is made or changed.
QString writeProblem(const QString &path);

// Writes bytes into a new file beside path and renames it over path once complete, so that a
// failure leaves the old file as it was and nothing else behind. Raises QuorvelError with
// writeProblem's text or the system's reason.
void writeWhole(const QString &path, const QByteArray &bytes);

} // namespace OutputFiles
