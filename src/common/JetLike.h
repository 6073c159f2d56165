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

#include <QString>

namespace JetLike {

// True when text matches pattern. A malformed pattern (an unclosed "[" or a range whose
// ends are reversed, like "[H-C]") matches nothing.
bool matches(const QString &text, const QString &pattern, Qt::CaseSensitivity cs = Qt::CaseSensitive);

// False for a malformed pattern (see above).
bool isValidPattern(const QString &pattern);

} // namespace JetLike
