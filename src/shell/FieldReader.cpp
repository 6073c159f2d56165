#include "shell/FieldReader.h"

#include "common/state/ErrorTrap.h"
#include "common/text/LineEnds.h"
#include "common/text/LocaleNumbers.h"
#include "common/text/QuotedText.h"

QList<FieldReader::Field> FieldReader::parse(const QByteArray &bytes) {
    const QStringList lines = LineEnds::lines(QString::fromUtf8(bytes));
    QList<Field> fields;
    int number = 0;
    for (const QString &line : lines)
        fields += parseLine(line, ++number);
    return fields;
}

QList<FieldReader::Field> FieldReader::parseLine(const QString &line, int number) {
    QList<Field> fields;
    auto isBlank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    qsizetype pos = 0;
    const qsizetype n = line.size();
    while (true) {
        while (pos < n && isBlank(line[pos]))
            ++pos;
        Field field;
        field.line = number;
        qsizetype comma = -1;
        if (pos < n && line[pos] == QLatin1Char('"')) {
            const qsizetype close = line.indexOf(QLatin1Char('"'), pos + 1);
            if (close < 0)
                throw QuorvelError(QStringLiteral("Line %1: the text '%2' is not closed by a double quote.")
                                       .arg(number)
                                       .arg(QuotedText::clipped(QStringView(line).mid(pos))));
            field.text = line.mid(pos + 1, close - pos - 1);
            field.quoted = true;
            comma = line.indexOf(QLatin1Char(','), close + 1);
            const QStringView between = QStringView(line).mid(close + 1, (comma < 0 ? n : comma) - close - 1);
            if (!between.trimmed().isEmpty())
                throw QuorvelError(QStringLiteral("Line %1: '%2' follows the closing double quote of a text.")
                                       .arg(number)
                                       .arg(QuotedText::clipped(between.trimmed())));
        } else {
            comma = line.indexOf(QLatin1Char(','), pos);
            const qsizetype end = comma < 0 ? n : comma;
            field.text = line.mid(pos, end - pos).trimmed();
        }
        fields.append(field);
        if (comma < 0)
            break;
        pos = comma + 1;
    }
    return fields;
}

std::optional<long> FieldReader::wholeNumber(const Field &field) {
    return LocaleNumbers::whole(field.text.trimmed());
}

std::optional<double> FieldReader::decimalNumber(const Field &field) {
    return LocaleNumbers::decimal(field.text.trimmed());
}
