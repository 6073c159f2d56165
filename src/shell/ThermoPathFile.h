#pragma once
// "THERMOPath.txt": one value, the path of the current THERMO database in double quotes, on the
// file's first line that is not blank. Lines after it are not read.

#include <QString>

class ThermoPathFile {
public:
    // The value of the file: the text between the first and the last double quote of its line,
    // or, on a line that does not begin with one, the line itself without the commas that end it
    // (an empty field after the path); blanks around it are dropped. "" when the file holds none. Throws QuorvelError when the file cannot be opened, or when the
    // path's line opens a double quote and never closes it or holds words after the closing one,
    // naming the line.
    static QString read(const QString &path);

    // Replaces the file with value as its only value, in double quotes, ending with CR LF.
    // Throws QuorvelError when the file cannot be written.
    static void write(const QString &path, const QString &value);

    // The start-up's care for an empty file: when the value, trimmed, is empty (or the file is
    // missing), defaultPath is written in its place; a damaged file is left as it is. Returns
    // true when it wrote.
    static bool fillEmpty(const QString &path, const QString &defaultPath);
};
