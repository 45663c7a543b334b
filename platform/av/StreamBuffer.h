#pragma once

#include <QIODevice>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace platform {

// The bytes of a live stream on their way from the network to a media player: a bounded,
// sequential, read-only device that one thread fills (append) while another reads it.
//
// A media decoder takes an empty read or atEnd() as the end of the stream, so a read waits until
// bytes arrive, the upstream ends or the buffer is stopped (at most readTimeout: a stream that
// stays silent that long counts as ended). atEnd() holds only once the upstream has ended and
// every byte has been read, or once the buffer has been stopped.
class StreamBuffer : public QIODevice
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds defaultReadTimeout{20000};

    explicit StreamBuffer(qsizetype capacity, std::chrono::milliseconds readTimeout = defaultReadTimeout,
                          QObject *parent = nullptr);

    // Writer side, any thread. append takes as many bytes as fit and returns how many it took.
    qsizetype append(QByteArrayView bytes);
    qsizetype freeSpace() const;
    qint64 totalAppended() const;
    // The upstream has ended: readers drain what is left, then see the end.
    void finish();
    // Nobody will read any more: waiting readers wake at once and every read from now on is empty.
    void stop();

    bool isSequential() const override;
    bool atEnd() const override;
    qint64 bytesAvailable() const override;

Q_SIGNALS:
    // A read made room in a buffer that was full; emitted on the reading thread.
    void spaceAvailable();

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    const std::chrono::milliseconds m_readTimeout;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<char> m_ring;
    qsizetype m_head = 0; // index of the oldest unread byte
    qsizetype m_size = 0; // unread bytes
    qint64 m_totalAppended = 0;
    bool m_finished = false;
    bool m_stopped = false;
};

} // namespace platform
