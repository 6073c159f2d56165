// fopen64 with a mode handed in: nothing in the call says it reads.
#include <cstdio>

std::FILE *openLarge(const char *path, const char *mode) { return fopen64(path, mode); }
