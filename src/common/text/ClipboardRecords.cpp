/*
 * Puts a text on the clipboard together with a CBOR array of that same text and its records, under
 * a MIME type made from the kind. records reads the array back only when its head, its text and
 * its shape all match. encode builds the array [Head, text, rows], mimeData and put send it out,
 * and records and take read it back, with cborOf and variantOf converting each value in both
 * directions.
 */
#include "common/text/ClipboardRecords.h"

#include <QCborArray>
#include <QCborValue>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

// The first item of the records' bytes; a later layout gets a new one, and a program that does not
// know it reads the text.
const QString Head = QStringLiteral("QUORVEL records 1");

// A value as it goes: Null, a whole number, a number with every digit of its double, a text, a
// Boolean. Any other kind goes as its text.
QCborValue cborOf(const QVariant &value) {
    // A null variant of any type goes as CBOR null, which variantOf gives back as an invalid
    // QVariant.
    if (value.isNull())
        return QCborValue(QCborValue::Null);
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return QCborValue(value.toDouble());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short:
        // Every listed integer type widens to 64 bits, so an unsigned int keeps its value.
        return QCborValue(value.toLongLong());
    case QMetaType::Bool:
        return QCborValue(value.toBool());
    default:
        return QCborValue(value.toString());
    }
}

// Converts the other way from cborOf: a whole number comes back as a qlonglong and a float as a
// double, whatever type it had before. Null, and any kind cborOf never makes, give an invalid
// QVariant.
QVariant variantOf(const QCborValue &value) {
    if (value.isInteger())
        return value.toInteger();
    if (value.isDouble())
        return value.toDouble();
    if (value.isString())
        return value.toString();
    if (value.isBool())
        return value.toBool();
    return QVariant();
}

QByteArray encode(const QString &text, const QList<QVariantList> &records) {
    QCborArray rows;
    for (const QVariantList &record : records) {
        QCborArray row;
        for (const QVariant &value : record)
            row.append(cborOf(value));
        rows.append(row);
    }
    // The text goes inside the bytes as well, so records can check it against the clipboard's
    // text.
    return QCborValue(QCborArray{Head, text, rows}).toCbor();
}

} // namespace

QString ClipboardRecords::mimeType(const QString &kind) {
    return QStringLiteral("application/x-quorvel-%1-records").arg(kind);
}

QMimeData *ClipboardRecords::mimeData(const QString &text, const QString &kind,
                                      const QList<QVariantList> &records) {
    // Setting the text as well is what lets other programs read this content.
    auto *data = new QMimeData;
    data->setText(text);
    data->setData(mimeType(kind), encode(text, records));
    return data;
}

void ClipboardRecords::put(const QString &text, const QString &kind, const QList<QVariantList> &records) {
    QGuiApplication::clipboard()->setMimeData(mimeData(text, kind, records));
}

std::optional<QList<QVariantList>> ClipboardRecords::records(const QMimeData *data, const QString &text,
                                                             const QString &kind) {
    if (!data || !data->hasFormat(mimeType(kind)))
        return std::nullopt;
    // Bytes that do not parse give a value whose toArray is empty, so the size check below rejects
    // them.
    const QCborValue held = QCborValue::fromCbor(data->data(mimeType(kind)));
    const QCborArray parts = held.toArray();
    // An exact comparison: a single changed character in the pasted text drops the records.
    if (parts.size() != 3 || parts.at(0).toString() != Head || !parts.at(1).isString() ||
        parts.at(1).toString() != text || !parts.at(2).isArray())
        return std::nullopt;
    QList<QVariantList> rows;
    for (const QCborValue &row : parts.at(2).toArray()) {
        QVariantList record;
        // A row that is not an array gives an empty record.
        for (const QCborValue &value : row.toArray())
            record.append(variantOf(value));
        rows.append(record);
    }
    return rows;
}

std::optional<QList<QVariantList>> ClipboardRecords::take(const QString &text, const QString &kind) {
    return records(QGuiApplication::clipboard()->mimeData(), text, kind);
}
