#include "shell/FieldReader.h"

#include "common/ErrorTrap.h"

#include <QFile>
#include <QRegularExpression>
#include <cmath>
#include <limits>

QList<FieldReader::Field> FieldReader::readFile(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw QuorvelError(QStringLiteral("File not found: ") + path);
    return parse(file.readAll());
}

QList<FieldReader::Field> FieldReader::parse(const QByteArray &bytes) {
    const QString text = QString::fromUtf8(bytes);
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    // The line end of the last line does not start another line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();

    QList<Field> fields;
    for (const QString &line : lines) {
        qsizetype pos = 0;
        const qsizetype n = line.size();
        while (true) {
            while (pos < n && (line[pos] == QLatin1Char(' ') || line[pos] == QLatin1Char('\t')))
                ++pos;
            Field field;
            if (pos < n && line[pos] == QLatin1Char('"')) {
                const qsizetype close = line.indexOf(QLatin1Char('"'), pos + 1);
                const qsizetype end = close < 0 ? n : close;
                field.text = line.mid(pos + 1, end - pos - 1);
                field.quoted = true;
                // Anything between the closing quote and the next comma is not part of a field.
                const qsizetype comma = close < 0 ? -1 : line.indexOf(QLatin1Char(','), close + 1);
                fields.append(field);
                if (comma < 0)
                    break;
                pos = comma + 1;
            } else {
                const qsizetype comma = line.indexOf(QLatin1Char(','), pos);
                const qsizetype end = comma < 0 ? n : comma;
                field.text = line.mid(pos, end - pos).trimmed();
                fields.append(field);
                if (comma < 0)
                    break;
                pos = comma + 1;
            }
        }
    }
    return fields;
}

std::optional<long> FieldReader::wholeNumber(const Field &field) {
    bool ok = false;
    const qlonglong value = field.text.trimmed().toLongLong(&ok, 10);
    if (!ok || value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<long>(value);
}

std::optional<double> FieldReader::decimalNumber(const Field &field) {
    const QString text = field.text.trimmed();
    // Only digits, one point, an exponent and signs: QString::toDouble would also take "inf".
    static const QRegularExpression form(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!form.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}
