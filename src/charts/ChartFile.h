#pragma once
// Chart files (*.pg): the program's own text format holding every property of a ChartModel, so
// that opening a saved chart gives back exactly the chart that was saved.
//
//   QUORVEL-CHART 1.0            magic and version (major.minor)
//   Subsets 2                    one entry per line: a name, a blank, the value(s)
//   Points 3
//   MainTitle "Heat \"capacity\""
//   SubsetColors(1) 255          per-subset entries carry the subset number in brackets
//   XData(0) 300 400 -99999      one line per curve: its X (or Y) values, PlotNullValue missing
//   GraphAnnotation(5) "note" 350 29.5 0 0    slot: text, X, Y, type, colour
//   END
//
// Texts are in double quotes with \" \\ \n \r \t and \uXXXX (other control characters) escaped;
// the file is UTF-8. Numbers are written in the C form with the fewest digits that read back to
// the same double ("nan", "inf", "-inf" for the non-finite ones, which the data may hold but the
// manual axis bounds may not); Booleans as True or False;
// colours as whole numbers. Lines end with CR LF; the reader takes CR LF, LF and a lone CR.
// Annotation slots still in their free state are not written.
//
// Reading: every entry of the version's own minor version and of older ones is known; an entry
// that the reader does not know is skipped, and named, when the file's minor version is newer
// than the reader's, and is an error otherwise. Text after the END line is not read either, and
// named. A file of another major version, a broken line or a
// file without its END line, or bytes that are not UTF-8, raise QuorvelError whose description
// says what and on which line (quoting at most 60 characters of the refused text; a file that
// ends without END names its last line, one without Subsets or Points its END line);
// no chart is made from it. So does a chart of points whose file lacks the XData or YData line
// of one of its subsets: the counts never size more than the file holds.

#include "common/state/ErrorTrap.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class ChartModel;

namespace ChartFile {

// The refusal of a file of another major version of the format; its description names both
// versions.
class VersionError : public QuorvelError {
public:
    using QuorvelError::QuorvelError;
};

// The refusal of a file that is a chart file by its first line but holds a line the reader
// cannot take; its description begins "Line " and the line's number.
class LineError : public QuorvelError {
public:
    using QuorvelError::QuorvelError;
};

inline const QString Magic = QStringLiteral("QUORVEL-CHART");
constexpr int MajorVersion = 1;
constexpr int MinorVersion = 0;

QByteArray write(const ChartModel &chart);
// unread, when given, receives a line for each entry of a later minor version passed over, and
// one for text after the END line.
ChartModel read(const QByteArray &bytes, QStringList *unread = nullptr);

// The whole file is written to a temporary file beside path and renamed over it, so a failed save
// leaves an older file as it was. Failures raise QuorvelError naming the file and the reason.
void save(const ChartModel &chart, const QString &path);
ChartModel open(const QString &path, QStringList *unread = nullptr);

} // namespace ChartFile
