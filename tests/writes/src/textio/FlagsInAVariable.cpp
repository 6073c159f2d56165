// A write whose open flags are held in a variable.
#include <fcntl.h>

int openScratch(const char *path) {
    const int flags = O_WRONLY | O_CREAT | O_TRUNC;
    return ::open(path, flags, 0644);
}

// The same flags as numbers: only the object file tells that open is called.
int openNumbered(const char *path) { return ::open(path, 01101, 0644); }
