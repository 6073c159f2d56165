#pragma once
// A message that quotes the text it refuses shows enough of it to find, never the whole of a field
// that may run to megabytes: a message box or an ERROR line stays readable.

#include <QString>
#include <QStringView>

namespace QuotedText {

// The longest piece of a refused text a message quotes.
inline constexpr qsizetype MaxQuoted = 60;

// The text as a message quotes it: whole up to MaxQuoted characters, else its first MaxQuoted
// characters and "...". A surrogate pair is never split.
QString clipped(QStringView text);

} // namespace QuotedText
