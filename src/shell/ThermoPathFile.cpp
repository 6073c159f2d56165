#include "shell/ThermoPathFile.h"

#include "common/state/ErrorTrap.h"
#include "shell/FieldReader.h"

#include <QSaveFile>

QString ThermoPathFile::read(const QString &path) {
    const QList<FieldReader::Field> fields = FieldReader::readFile(path);
    return fields.isEmpty() ? QString() : fields.first().text;
}

void ThermoPathFile::write(const QString &path, const QString &value) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw QuorvelError(QStringLiteral("Permission denied: ") + path);
    file.write("\"" + value.toUtf8() + "\"\r\n");
    if (!file.commit())
        throw QuorvelError(QStringLiteral("Permission denied: ") + path);
}

bool ThermoPathFile::fillEmpty(const QString &path, const QString &defaultPath) {
    QString value;
    ErrorTrap::skip([&] { value = read(path); });
    if (!value.trimmed().isEmpty())
        return false;
    write(path, defaultPath);
    return true;
}
