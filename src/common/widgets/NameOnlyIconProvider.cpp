/*
 * A file icon provider that never reads a file's contents. Icons come from the application style
 * by entry kind, and type names come from the MIME database matched on the file name only. One
 * shared instance serves every dialog.
 */
#include "common/widgets/NameOnlyIconProvider.h"

#include <QApplication>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStyle>

NameOnlyIconProvider &NameOnlyIconProvider::shared() {
    // This is a function-local static, built on the first call.
    static NameOnlyIconProvider provider;
    return provider;
}

QIcon NameOnlyIconProvider::icon(IconType type) const {
    QStyle *style = QApplication::style();
    switch (type) {
    case Computer:
        return style->standardIcon(QStyle::SP_ComputerIcon);
    case Drive:
        return style->standardIcon(QStyle::SP_DriveHDIcon);
    case Folder:
        return style->standardIcon(QStyle::SP_DirIcon);
    case Trashcan:
        return style->standardIcon(QStyle::SP_TrashIcon);
    case Network:
        return style->standardIcon(QStyle::SP_DriveNetIcon);
    case Desktop:
        return style->standardIcon(QStyle::SP_DesktopIcon);
    case File:
        break;
    }
    return style->standardIcon(QStyle::SP_FileIcon);
}

QIcon NameOnlyIconProvider::icon(const QFileInfo &info) const {
    // The kind comes from the file system's entry (stat), never from the file's bytes.
    if (info.isRoot())
        return icon(Drive);
    if (info.isDir())
        return icon(Folder);
    // Links are tested after isDir, which follows links, so a link to a folder gets the folder
    // icon; only links to other entries get the link icon.
    if (info.isSymLink())
        return QApplication::style()->standardIcon(QStyle::SP_FileLinkIcon);
    return icon(File);
}

QString NameOnlyIconProvider::type(const QFileInfo &info) const {
    if (info.isRoot())
        return QStringLiteral("Drive");
    if (info.isDir())
        return QStringLiteral("Folder");
    // The database is built once. MatchExtension decides by name alone, so an unknown extension
    // gets the comment of the default type rather than a guess from content.
    static const QMimeDatabase types;
    return types.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension).comment();
}
