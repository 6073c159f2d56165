// Reads in every spelling: none of them is a write, whatever letters the file names hold.
#include <QFile>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sqlite3.h>
#include <string>
#include <unistd.h>

int readFirst(const char *path) {
    // fopen(path, "w") would write; this reads.
    std::FILE *file = std::fopen(path, "r");
    if (!file)
        return -1;
    const int first = std::fgetc(file);
    std::fclose(file);
    return first;
}

bool rawDataThere() {
    std::FILE *file = fopen("raw-data.txt", "rb");
    return file && std::fclose(file) == 0;
}

int openForReading(const char *path) { return ::open(path, O_RDONLY | O_CLOEXEC); }

QByteArray readAll(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QByteArray();
    return file.readAll();
}

std::string firstLine(const std::string &path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

bool isDatabase(const char *path) {
    sqlite3 *db = nullptr;
    const bool opened = sqlite3_open_v2(path, &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return opened;
}
