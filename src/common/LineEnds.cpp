/*
 * Converts text between line-end forms: toLf and lines accept CR LF, a lone CR or LF alike, while
 * toCrLf and crLfText write CR LF throughout.
 */
#include "common/LineEnds.h"

#include <utility>

// Both CR LF and a lone CR become one LF, so "a\r\nb\rc" gives "a\nb\nc"; a CR at the very end
// also becomes LF.
QString LineEnds::toLf(QString text) {
    // One pass in place: the text only gets shorter, so the write position never passes the read one.
    qsizetype out = 0;
    const qsizetype n = text.size();
    QChar *data = text.data();
    for (qsizetype in = 0; in < n; ++in) {
        if (data[in] == QLatin1Char('\r')) {
            data[out++] = QLatin1Char('\n');
            if (in + 1 < n && data[in + 1] == QLatin1Char('\n'))
                ++in;
        } else {
            data[out++] = data[in];
        }
    }
    text.truncate(out);
    return text;
}

// A terminator ends a line but never starts an empty one after it: "a\r\n\r\nb\n" gives ["a", "",
// "b"], and empty text gives an empty list.
QStringList LineEnds::lines(QStringView text) {
    QStringList result;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        result.append(text.mid(start, i - start).toString());
        if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < n)
        result.append(text.mid(start).toString());
    return result;
}

QString LineEnds::toCrLf(QString text) {
    // Normalising first keeps an existing CR LF from turning into CR CR LF.
    const QString lf = toLf(std::move(text));
    QString result;
    // One extra character per LF, the CR put before it.
    result.reserve(lf.size() + lf.count(QLatin1Char('\n')));
    for (const QChar c : lf) {
        if (c == QLatin1Char('\n'))
            result += QLatin1Char('\r');
        result += c;
    }
    return result;
}

QString LineEnds::crLfText(const QStringList &lines) {
    QString text;
    // The last line gets its CR LF as well, and an empty list gives an empty string.
    for (const QString &line : lines)
        text += line + QLatin1String("\r\n");
    return text;
}
