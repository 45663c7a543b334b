#pragma once

#include <QString>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

// A named pipe (FIFO) made at a path. Opening it for reading waits for a writer, so code that reads
// it without care holds its thread for ever: once the test-wide limit has passed, a watcher lets any
// reader held there go (it opens the pipe for writing and closes it at once, an end of file) and
// remembers that it had to, so that such a test fails after the limit instead of hanging.
class WatchedPipe
{
public:
    explicit WatchedPipe(const QString &path);
    ~WatchedPipe();
    WatchedPipe(const WatchedPipe &) = delete;
    WatchedPipe &operator=(const WatchedPipe &) = delete;

    bool isMade() const { return m_made; }
    // Whether a reader was still held in the pipe after the limit.
    bool heldAReader() const { return m_heldAReader; }

private:
    void watch();
    void releaseReaders();

    const QString m_path;
    const bool m_made;
    std::atomic<bool> m_heldAReader = false;
    std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_ending = false;
    std::thread m_watcher;
};
