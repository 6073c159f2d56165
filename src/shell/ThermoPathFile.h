#pragma once
// "THERMOPath.txt": one value, the path of the current THERMO database in double quotes.

#include <QString>

class ThermoPathFile {
public:
    // The value of the file; "" when the file holds none. Throws QuorvelError when the file
    // cannot be read, holds a damaged line or a second value, naming the line.
    static QString read(const QString &path);

    // Replaces the file with value as its only value, in double quotes, ending with CR LF.
    // Throws QuorvelError when the file cannot be written.
    static void write(const QString &path, const QString &value);

    // The start-up's care for an empty file: when the value, trimmed, is empty (or the file is
    // missing), defaultPath is written in its place; a damaged file is left as it is. Returns
    // true when it wrote.
    static bool fillEmpty(const QString &path, const QString &defaultPath);
};
