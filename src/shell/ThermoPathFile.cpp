#include "shell/ThermoPathFile.h"

#include "common/state/ErrorTrap.h"
#include "common/text/LineEnds.h"
#include "common/text/QuotedText.h"
#include "common/widgets/OutputFiles.h"

#include <QFile>
#include <QFileInfo>

QString ThermoPathFile::read(const QString &path) {
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw QuorvelError(QStringLiteral("File not found: ") + path);
    // The value is the first line that holds anything; blank lines before it hold no value, and
    // the lines after it (a note a user keeps there) are not read.
    const QStringList lines = LineEnds::lines(QString::fromUtf8(file.readAll()));
    int number = 0;
    for (const QString &line : lines) {
        ++number;
        const QString value = line.trimmed();
        if (value.isEmpty())
            continue;
        // A path without quotes is an input field, as files written by hand or by other programs
        // hold it: a comma after it opens an empty field, which holds nothing, so the commas and
        // blanks that end the line are not the path's. A comma within it stays: a folder's name may
        // hold one. A line of commas alone holds no value, as a blank line.
        if (!value.startsWith(QLatin1Char('"'))) {
            QStringView path(value);
            while (!path.isEmpty() && (path.back() == QLatin1Char(',') || path.back().isSpace()))
                path.chop(1);
            if (path.isEmpty())
                continue;
            return path.toString();
        }
        // The writer puts the path between double quotes as it stands, whatever it holds (a
        // comma, a double quote of a folder name): the path is all between the first and the
        // last double quote of its line.
        const qsizetype close = value.lastIndexOf(QLatin1Char('"'));
        if (close == 0)
            throw QuorvelError(QStringLiteral("The file '%1' cannot be read. Line %2: the path '%3' is not closed by "
                                              "a double quote.")
                                   .arg(name)
                                   .arg(number)
                                   .arg(QuotedText::clipped(value.mid(1))));
        // Words after the closing quote leave it open which double quote ends the path. An empty
        // value after a comma, which the field reading of earlier builds allowed, is none.
        const QStringView after = QStringView(value).mid(close + 1);
        if (!after.toString().remove(QLatin1Char(',')).trimmed().isEmpty())
            throw QuorvelError(QStringLiteral("The file '%1' cannot be read. Line %2: '%3' follows the closing "
                                              "double quote of the path.")
                                   .arg(name)
                                   .arg(number)
                                   .arg(QuotedText::clipped(after.trimmed())));
        return value.mid(1, close - 1);
    }
    return QString();
}

void ThermoPathFile::write(const QString &path, const QString &value) {
    const QString reason = OutputFiles::replaceWhole(path, "\"" + value.toUtf8() + "\"\r\n");
    if (!reason.isEmpty())
        throw QuorvelError(reason + QStringLiteral(": ") + path);
}

bool ThermoPathFile::fillEmpty(const QString &path, const QString &defaultPath) {
    QString value;
    try {
        value = read(path);
    } catch (const QuorvelError &) {
        // A damaged file is the user's to mend: the start-up names its line, and it stays.
        if (QFileInfo::exists(path))
            return false;
    }
    if (!value.trimmed().isEmpty())
        return false;
    write(path, defaultPath);
    return true;
}
