#pragma once
// The pictures of the toolbar buttons: one table from button key to picture file, for the keys of
// all four toolbars (a key that several toolbars share has one picture). The files lie in the
// program folder under AssistFiles/Icons/ and are read from there at run time, never from the
// desktop's icon theme:
//   Adwaita/<context>/<name>.svg   copies of the Adwaita icon theme's scalable icons, made by the
//                                  build together with the theme's copyright file Adwaita/copyright
//   <name>.png                     pictures the build draws where the theme has nothing that fits
//                                  (chemistry and chart commands, the program's own icon)

#include <QIcon>
#include <QList>
#include <QString>

namespace ToolbarIcons {

struct Entry {
    const char *key;  // the button key, compared exactly
    const char *file; // relative to the icon folder
};

// Every key with its picture, each key once.
const QList<Entry> &table();

// The picture file of a key, relative to the icon folder; empty for a key outside the table.
QString fileName(const QString &key);

// The program's own picture, the icon of the main window and so of its child windows.
QString programFile();

// Files whose name starts with this prefix are copies of the theme: the rest of the name is their
// path below the theme's scalable folder.
inline constexpr char themePrefix[] = "Adwaita/";
// The copy of the theme's copyright and licence text, relative to the icon folder.
inline constexpr char themeCopyright[] = "Adwaita/copyright";

// AssistFiles/Icons/ of the program folder, with the trailing slash.
QString folder();

// The picture of a key read from the icon folder; null for an unknown key or a missing file.
QIcon icon(const QString &key);
QIcon programIcon();

} // namespace ToolbarIcons
