/*
 * A bounded ring buffer behind a read-only QIODevice. append copies bytes in at the tail under the
 * mutex. readData waits on the condition variable for bytes, finish or stop, then copies out from
 * the head. finish and stop only set flags and wake readers, and stop also discards unread bytes.
 * m_head and m_size mark the unread region, which wraps at capacity.
 */
#include "platform/av/StreamBuffer.h"

#include <algorithm>
#include <cstring>

namespace platform {

StreamBuffer::StreamBuffer(qsizetype capacity, std::chrono::milliseconds readTimeout, QObject *parent)
    : QIODevice(parent)
    , m_readTimeout(readTimeout)
    , m_ring(size_t(std::max<qsizetype>(capacity, 1)))
{
    // Unbuffered: the device's own read-ahead buffer is not thread-safe and would hide atEnd().
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qsizetype StreamBuffer::append(QByteArrayView bytes)
{
    qsizetype taken = 0;
    {
        std::lock_guard lock(m_mutex);
        const qsizetype capacity = qsizetype(m_ring.size());
        // Takes only what fits: with capacity 8, 6 unread bytes and 5 offered, 2 are taken and the
        // caller keeps the other 3. After finish or stop, nothing is taken.
        taken = m_stopped || m_finished ? 0 : std::min(bytes.size(), capacity - m_size);
        if (taken == 0)
            return 0;
        // Wrap example: capacity 8, head 5 and size 2 give tail 7. Taking 3 bytes copies 1 to
        // index 7 and 2 to index 0.
        qsizetype tail = (m_head + m_size) % capacity;
        const qsizetype first = std::min(taken, capacity - tail);
        std::memcpy(m_ring.data() + tail, bytes.data(), size_t(first));
        std::memcpy(m_ring.data(), bytes.data() + first, size_t(taken - first));
        m_size += taken;
        m_totalAppended += taken;
    }
    m_changed.notify_all();
    return taken;
}

qsizetype StreamBuffer::freeSpace() const
{
    std::lock_guard lock(m_mutex);
    return m_stopped || m_finished ? 0 : qsizetype(m_ring.size()) - m_size;
}

qint64 StreamBuffer::totalAppended() const
{
    std::lock_guard lock(m_mutex);
    return m_totalAppended;
}

void StreamBuffer::finish()
{
    {
        std::lock_guard lock(m_mutex);
        m_finished = true;
    }
    m_changed.notify_all();
}

void StreamBuffer::stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopped = true;
        m_size = 0;
    }
    m_changed.notify_all();
}

bool StreamBuffer::isSequential() const
{
    return true;
}

bool StreamBuffer::atEnd() const
{
    std::lock_guard lock(m_mutex);
    return m_stopped || (m_finished && m_size == 0);
}

qint64 StreamBuffer::bytesAvailable() const
{
    std::lock_guard lock(m_mutex);
    return m_size + QIODevice::bytesAvailable();
}

qint64 StreamBuffer::readData(char *data, qint64 maxSize)
{

    bool wasFull = false;
    qsizetype count = 0;
    {
        std::unique_lock lock(m_mutex);
        // On timeout the buffer marks itself finished. This read returns what is left, possibly
        // nothing, and atEnd() holds once the buffer is empty.
        if (!m_changed.wait_for(lock, m_readTimeout, [this] { return m_size > 0 || m_finished || m_stopped; }))
            m_finished = true; // silent for too long: the stream is over
        const qsizetype capacity = qsizetype(m_ring.size());
        // Only a full buffer that drains emits spaceAvailable, since that is when append had no
        // room left.
        wasFull = m_size == capacity;
        count = std::min<qsizetype>(m_size, qsizetype(maxSize));
        const qsizetype first = std::min(count, capacity - m_head);
        std::memcpy(data, m_ring.data() + m_head, size_t(first));
        std::memcpy(data + first, m_ring.data(), size_t(count - first));
        m_size -= count;
        // Going back to index zero when empty keeps later appends in one piece while they fit.
        m_head = m_size == 0 ? 0 : (m_head + count) % capacity;
    }
    if (wasFull && count > 0)
        Q_EMIT spaceAvailable();
    return count;
}

qint64 StreamBuffer::writeData(const char *, qint64)
{
    return -1; // read-only: the writer appends
}

} // namespace platform
