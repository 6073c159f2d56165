#pragma once
// While it lives, no file of the process may grow past the bytes it is given: a write beyond fails
// with EFBIG ("File too large") instead of ending the process, and stops short as it does on a full
// disk. The limit and the signal's handler are restored when it goes.

#include <csignal>
#include <sys/resource.h>

class FileSizeLimit {
public:
    explicit FileSizeLimit(long long bytes) {
        ::getrlimit(RLIMIT_FSIZE, &kept);
        previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = kept;
        lowered.rlim_cur = rlim_t(bytes);
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &kept);
        std::signal(SIGXFSZ, previous);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit kept{};
    void (*previous)(int) = SIG_DFL;
};
