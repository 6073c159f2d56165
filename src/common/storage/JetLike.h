#pragma once
// The pattern language of the find and filter commands:
//   *       any run of characters (also none)
//   ?       any one character
//   #       one digit 0-9
//   [C-H]   one character in the list or range; several may stand together: [A-CX]
//   [!C-H]  one character outside the list
//   [*]     the special character itself (also [?], [#], [[])
// A hyphen first or last in a list stands for itself; an empty pattern means "*".
// Names are compared case-sensitively unless the caller asks otherwise.

#include <QChar>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <utility>
#include <vector>

namespace JetLike {

// True when text matches pattern. A malformed pattern (an unclosed "[" or a range whose
// ends are reversed, like "[H-C]") matches nothing.
bool matches(const QString &text, const QString &pattern, Qt::CaseSensitivity cs = Qt::CaseSensitive);

// A stored name (a species, a species slot of a reaction) against a pattern: Null and empty
// values match nothing.
bool matchesStored(const QVariant &value, const QString &pattern, Qt::CaseSensitivity cs = Qt::CaseSensitive);

// The text without the blanks (spaces only) at either end, as stored references are compared.
QString trimBlanks(const QString &text);

// False for a malformed pattern (see above).
bool isValidPattern(const QString &pattern);

// A pattern read once and matched against many texts (a filter over a whole table).
class Pattern {
public:
    explicit Pattern(const QString &pattern);
    bool isValid() const { return valid; }
    // As JetLike::matches; a malformed pattern matches nothing.
    bool matches(QStringView text, Qt::CaseSensitivity cs = Qt::CaseSensitive) const;

    struct Token {
        enum Kind { Literal, AnyOne, AnyRun, Digit, List } kind = Literal;
        QChar ch;                                    // Literal
        std::vector<std::pair<QChar, QChar>> ranges; // List: single characters are ranges c-c
        bool negated = false;                        // List
    };

private:
    std::vector<Token> tokens;
    bool valid = false;
};

} // namespace JetLike
