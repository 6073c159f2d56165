#include "shell/ThermoPathFile.h"

#include "common/state/ErrorTrap.h"
#include "common/text/CheckedWrite.h"
#include "common/text/QuotedText.h"
#include "shell/FieldReader.h"

#include <QFileInfo>

QString ThermoPathFile::read(const QString &path) {
    const QString name = QFileInfo(path).fileName();
    QList<FieldReader::Field> fields;
    try {
        fields = FieldReader::readFile(path);
    } catch (const QuorvelError &e) {
        if (!e.description().startsWith(QLatin1String("Line ")))
            throw;
        throw QuorvelError(QStringLiteral("The file '%1' cannot be read. %2").arg(name, e.description()));
    }
    // One value; blank lines after it are no value. A second path would be a choice the file
    // cannot make for the user.
    for (qsizetype i = 1; i < fields.size(); ++i)
        if (fields[i].quoted || !fields[i].text.isEmpty())
            throw QuorvelError(QStringLiteral("The file '%1' cannot be read. Line %2: '%3' is a second value; "
                                              "the file holds one, the path of the THERMO database.")
                                   .arg(name)
                                   .arg(fields[i].line)
                                   .arg(QuotedText::clipped(fields[i].text)));
    return fields.isEmpty() ? QString() : fields.first().text;
}

void ThermoPathFile::write(const QString &path, const QString &value) {
    const QString reason = CheckedWrite::replace(path, "\"" + value.toUtf8() + "\"\r\n");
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
