/*
 * An override set through setOverride, path cleaned, replaces the executable's folder; an empty
 * override restores that folder.
 */
#include "common/text/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString overrideFolder;
}

QString ProgramFolder::path() {
    if (!overrideFolder.isEmpty())
        return overrideFolder;
    return QDir::cleanPath(QCoreApplication::applicationDirPath());
}

void ProgramFolder::setOverride(const QString &folder) {
    overrideFolder = folder.isEmpty() ? QString() : QDir::cleanPath(folder);
}
