#pragma once
// Watches a named pipe for the program opening it: to read (a writer's open succeeds only while a
// reader has it open) or to write (a writer connected to the watch's own reading end). The watch
// also lets the program go on where it opened the pipe, so that a fault shows as a failed check
// rather than a test held for good.

#include <QFile>
#include <QString>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

class PipeWatch {
public:
    enum Side { Reading, Writing };

    PipeWatch(const QString &pipe, Side side) : path(QFile::encodeName(pipe)) {
        watcher = std::thread(side == Reading ? &PipeWatch::watchReaders : &PipeWatch::watchWriters, this);
    }
    ~PipeWatch() {
        done = true;
        watcher.join();
    }
    PipeWatch(const PipeWatch &) = delete;
    PipeWatch &operator=(const PipeWatch &) = delete;

    bool wasOpened() const { return opened; }

private:
    void watchReaders() {
        while (!done) {
            const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                // A reader has it open; closing at once gives it the end of the file.
                opened = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void watchWriters() {
        // The open end lets a writer's open go through; a writer connected makes the empty pipe
        // answer "try again" instead of the end of the file.
        const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK);
        if (fd < 0)
            return;
        char buffer[4096];
        while (!done) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got > 0 || (got < 0 && errno == EAGAIN))
                opened = true;
            if (got <= 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ::close(fd);
    }

    QByteArray path;
    std::atomic<bool> done = false;
    std::atomic<bool> opened = false;
    std::thread watcher;
};
