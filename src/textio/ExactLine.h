#pragma once
// The exact lines the program writes beside the records of its texts: "!" comment lines, which
// CHEMKIN readers pass over, that carry every field of a record whole. One logical line
// ("!$EXACT Species=... Check=...") is written over lines of at most 80 columns, each after the
// first marked "!$EXACT+", so that a mail program or an editor that rewraps long lines or cuts
// the blanks at their ends leaves it whole; a logical line written on one line (the earlier
// form) is read as well.
//
// The Check field holds two hashes: of the record's columns as written and of the exact line's
// own fields, so that a reader tells which of the two the user edited.

#include <QString>
#include <QStringList>

namespace ExactLine {

inline const QString Mark = QStringLiteral("!$EXACT");
inline const QString ContinuationMark = QStringLiteral("!$EXACT+");
constexpr int Width = 80;

// The logical line on lines of at most Width columns; a piece never ends with a blank.
QStringList wrap(const QString &logical);

// Whether a line (its leading blanks cut) begins a logical line, or continues one.
bool begins(const QString &trimmed);
bool continues(const QString &trimmed);
// What a continuation line adds to its logical line.
QString continuation(const QString &trimmed);

// A short hash of a record's column lines as written (each cut to 80 columns, blanks at the end
// cut) or of an exact line's fields.
QString hashOfLines(const QStringList &lines);
QString hashOfText(const QString &text);

// The Check field's value for those two hashes, and the two hashes back from it.
QString check(const QString &columnsHash, const QString &fieldsHash);
bool readCheck(const QString &value, QString &columnsHash, QString &fieldsHash);

} // namespace ExactLine
