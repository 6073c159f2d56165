#include "common/text/LineEnds.h"

#include <utility>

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

bool LineEnds::Reader::next(QStringView &line) {
    if (at_ >= text_.size())
        return false;
    const char16_t *data = text_.utf16();
    const qsizetype size = text_.size();
    qsizetype end = at_;
    while (end < size && data[end] != u'\n' && data[end] != u'\r')
        ++end;
    line = text_.sliced(at_, end - at_);
    at_ = end;
    if (at_ < size) {
        if (data[at_] == u'\r' && at_ + 1 < size && data[at_ + 1] == u'\n')
            ++at_;
        ++at_;
    }
    return true;
}

QStringList LineEnds::lines(QStringView text) {
    QStringList result;
    Reader reader(text);
    QStringView line;
    while (reader.next(line))
        result.append(line.toString());
    return result;
}

QString LineEnds::toCrLf(QString text) {
    const QString lf = toLf(std::move(text));
    QString result;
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
    for (const QString &line : lines)
        text += line + QLatin1String("\r\n");
    return text;
}
