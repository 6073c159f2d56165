#pragma once
// Reads the lines of "OPTIONS.txt" as consecutive fields: a field is a quoted text or an
// unquoted token; fields end at a comma or at the end of the line; blanks around a field are
// ignored. Lines may end with CR LF, LF or a lone CR. A damaged line (a text whose closing double
// quote is missing, or words after the closing quote) is refused, naming the line: none of it is
// kept in part.

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

class FieldReader {
public:
    struct Field {
        QString text;
        bool quoted = false;
        int line = 0; // 1-based
    };

    // The fields of every line. Throws QuorvelError at a damaged line ("Line 3: ...").
    static QList<Field> parse(const QByteArray &bytes);
    // The fields of one line (without its line end), numbered as line number; throws as parse.
    static QList<Field> parseLine(const QString &line, int number);

    // Conversions in the C locale, whatever the user's regional settings. They return nothing
    // when the field does not hold a value of the kind.
    static std::optional<long> wholeNumber(const Field &field);     // 32-bit range
    static std::optional<double> decimalNumber(const Field &field); // finite values only
};
