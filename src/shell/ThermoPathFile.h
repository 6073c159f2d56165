#pragma once
// "THERMOPath.txt": one value, the path of the current THERMO database in double quotes.

#include <QString>

class ThermoPathFile {
public:
    // The first value of the file; "" when the file holds none. Throws QuorvelError when the
    // file cannot be read.
    static QString read(const QString &path);

    // Replaces the file with value as its only value, in double quotes, ending with CR LF.
    // Throws QuorvelError when the file cannot be written.
    static void write(const QString &path, const QString &value);

    // The start-up's care for an empty file: when the first value, trimmed, is empty (or
    // cannot be read), defaultPath is written in its place. Returns true when it wrote.
    static bool fillEmpty(const QString &path, const QString &defaultPath);
};
