#include "textio/ExactLine.h"

#include <QCryptographicHash>

namespace ExactLine {

QStringList wrap(const QString &logical) {
    // The first line keeps the mark and its blank; the rest follow continuation marks.
    QString rest = logical.startsWith(Mark + QLatin1Char(' ')) ? logical.mid(Mark.size() + 1) : logical;
    QStringList lines;
    QString head = Mark + QLatin1Char(' ');
    const int room = Width - int(ContinuationMark.size());
    while (!rest.isEmpty()) {
        qsizetype take = std::min<qsizetype>(rest.size(), room);
        // A blank at a piece's end is what trimming editors cut: end the piece before it.
        if (take < rest.size() || rest.at(take - 1) == QLatin1Char(' ')) {
            qsizetype cut = take;
            while (cut > 1 && rest.at(cut - 1) == QLatin1Char(' '))
                --cut;
            if (rest.at(cut - 1) != QLatin1Char(' '))
                take = cut;
        }
        lines << head + rest.left(take);
        rest = rest.mid(take);
        head = ContinuationMark;
    }
    if (lines.isEmpty())
        lines << Mark;
    return lines;
}

bool begins(const QString &trimmed) {
    return trimmed.startsWith(Mark) && !continues(trimmed) &&
           (trimmed.size() == Mark.size() || trimmed.at(Mark.size()) == QLatin1Char(' '));
}

bool continues(const QString &trimmed) { return trimmed.startsWith(ContinuationMark); }

QString continuation(const QString &trimmed) { return trimmed.mid(ContinuationMark.size()); }

QString hashOfText(const QString &text) {
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex().left(8));
}

QString hashOfLines(const QStringList &lines) {
    QStringList cut;
    for (const QString &line : lines) {
        QString c = line.left(80);
        while (c.endsWith(QLatin1Char(' ')) || c.endsWith(QLatin1Char('\t')))
            c.chop(1);
        cut << c;
    }
    return hashOfText(cut.join(QLatin1Char('\n')));
}

QString check(const QString &columnsHash, const QString &fieldsHash) {
    return columnsHash + QLatin1Char('-') + fieldsHash;
}

bool readCheck(const QString &value, QString &columnsHash, QString &fieldsHash) {
    const QStringList parts = value.split(QLatin1Char('-'));
    if (parts.size() != 2 || parts.at(0).size() != 8 || parts.at(1).size() != 8)
        return false;
    columnsHash = parts.at(0);
    fieldsHash = parts.at(1);
    return true;
}

} // namespace ExactLine
