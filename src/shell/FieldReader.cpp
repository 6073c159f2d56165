#include "shell/FieldReader.h"

#include "common/state/ErrorTrap.h"
#include "common/text/LineEnds.h"
#include "common/text/LocaleNumbers.h"

#include <QFile>

QList<FieldReader::Field> FieldReader::readFile(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw QuorvelError(QStringLiteral("File not found: ") + path);
    return parse(file.readAll());
}

QList<FieldReader::Field> FieldReader::parse(const QByteArray &bytes) {
    const QStringList lines = LineEnds::lines(QString::fromUtf8(bytes));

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
    return LocaleNumbers::whole(field.text.trimmed());
}

std::optional<double> FieldReader::decimalNumber(const Field &field) {
    return LocaleNumbers::decimal(field.text.trimmed());
}
