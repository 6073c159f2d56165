// A source with the extension .cc: its writes count as well.
#include <cstdio>
#include <fstream>
#include <string>

void exportTo(const std::string &path, const std::string &text) {
    std::ofstream out(path);
    out << text;
}

bool moveExport(const char *from, const char *to) { return std::rename(from, to) == 0; }
