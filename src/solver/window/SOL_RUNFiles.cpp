#include "solver/window/SOL_RUNFiles.h"

#include "common/text/LineEnds.h"
#include "common/text/Masks.h"
#include "solver/SolverResults.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace SolverRunFiles {

PastEnd::PastEnd(const QString &path)
    : QuorvelError(QStringLiteral("Input past end of file '%1'").arg(path)) {}

QStringList readLines(const QString &path) {
    QFile file(path);
    if (path.isEmpty() || QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        throw QuorvelError(QStringLiteral("The file '%1' cannot be opened: %2").arg(path, file.errorString()));
    return LineEnds::lines(QString::fromUtf8(file.readAll()));
}

void writeLines(const QString &path, const QStringList &lines) {
    const QByteArray bytes = LineEnds::crLfText(lines).toUtf8();
    // A new file beside the old one, renamed over it when complete: the old file stays whole until
    // then, whatever ends the program during the write. In a folder that takes no new file, the
    // file is written in place as before.
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw QuorvelError(QStringLiteral("The file '%1' cannot be written: %2").arg(path, file.errorString()));
}

QString lineValue(const QString &line, long number) {
    if (!line.contains(QLatin1Char('!')))
        throw QuorvelError(QStringLiteral("Line %1 of the solver file holds no '!': '%2'").arg(number).arg(line));
    return SolverResults::beforeComment(line).trimmed().toString();
}

double number(const QString &text) {
    bool ok = false;
    const double value = Masks::toDouble(text, &ok);
    if (!ok)
        throw QuorvelError(QStringLiteral("Type mismatch: '%1' is not a number").arg(text));
    return value;
}

long wholeNumber(double value) {
    const std::optional<long> whole = Masks::wholeNumber(value);
    if (!whole)
        throw QuorvelError(QStringLiteral("Overflow: %1 is too large for a whole number").arg(Masks::numberText(value)));
    return *whole;
}

long wholeNumber(const QString &text) { return wholeNumber(number(text)); }

bool truthValue(const QString &text) {
    const QString word = text.trimmed();
    if (word.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (word.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double value = Masks::toDouble(word, &ok);
    if (!ok)
        throw QuorvelError(QStringLiteral("Type mismatch: '%1' is not True or False").arg(text));
    return value != 0;
}

QString fractionText(const QVariant &fraction) {
    if (fraction.typeId() == QMetaType::QString)
        return fraction.toString();
    const std::optional<double> value = Masks::toNumber(fraction);
    return value ? Masks::numberText(*value) : QString();
}

} // namespace SolverRunFiles
