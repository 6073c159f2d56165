#pragma once
// The program's own copies on the clipboard: the text every program reads and, beside it under a
// MIME type of this program, the whole records the text was written from, which a text of fixed
// fields cannot carry (a long reference, a comment, every digit of a number). Other programs see
// the text alone. A paste takes the records only while the clipboard's text is still, character
// for character, the text they were put beside: a text edited elsewhere, or put there by another
// program, is read as the text it is.

#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

class QMimeData;

namespace ClipboardRecords {

// The MIME type of one kind of records ("thermo" gives "application/x-quorvel-thermo-records").
QString mimeType(const QString &kind);

// The clipboard's content for text with its records: the plain text and the records beside it.
// The caller owns the result until it hands it to the clipboard.
QMimeData *mimeData(const QString &text, const QString &kind, const QList<QVariantList> &records);

// Replaces the clipboard's content by text and, beside it, the records of kind.
void put(const QString &text, const QString &kind, const QList<QVariantList> &records);

// The records of kind that data holds beside text; none when data holds no such records, when
// they cannot be read, or when they were put beside another text.
std::optional<QList<QVariantList>> records(const QMimeData *data, const QString &text, const QString &kind);

// The same for the clipboard's present content.
std::optional<QList<QVariantList>> take(const QString &text, const QString &kind);

} // namespace ClipboardRecords
