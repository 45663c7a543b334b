#include "WatchedPipe.h"

#include "WaitLimit.h"

#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How often the watcher looks for held readers once the limit has passed.
constexpr std::chrono::milliseconds releasePeriod{10};

bool makeFifo(const QString &path)
{
    QFile::remove(path);
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

} // namespace

WatchedPipe::WatchedPipe(const QString &path)
    : m_path(path)
    , m_made(makeFifo(path))
    , m_watcher([this] { watch(); })
{
}

WatchedPipe::~WatchedPipe()
{
    {
        const std::lock_guard lock(m_mutex);
        m_ending = true;
    }
    m_ended.notify_one();
    m_watcher.join();
}

void WatchedPipe::watch()
{
    std::unique_lock lock(m_mutex);
    if (m_ended.wait_for(lock, TestWait::limit, [this] { return m_ending; }))
        return;
    // A held reader may open the pipe again after it was let go: keep letting readers go.
    while (!m_ended.wait_for(lock, releasePeriod, [this] { return m_ending; }))
        releaseReaders();
}

void WatchedPipe::releaseReaders()
{
    // Opening for writing without waiting succeeds only while a reader has the pipe open.
    const int writer = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (writer < 0)
        return;
    struct stat status
    {
    };
    // The path may hold a regular file by now, which has no readers to let go.
    if (::fstat(writer, &status) == 0 && S_ISFIFO(status.st_mode))
        m_heldAReader = true;
    ::close(writer);
}
