// The solver program writes nothing but its results part either.
#include <cstdio>

void logLine(const char *path, const char *line) {
    if (std::FILE *log = std::fopen(path, "a")) {
        std::fputs(line, log);
        std::fclose(log);
    }
}
