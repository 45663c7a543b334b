#pragma once

#include "platform/av/IcyMetadataReader.h"

#include <QObject>
#include <QTimer>
#include <QUrl>
#include <memory>
#include <optional>

class QNetworkReply;

namespace platform {

class NetworkAccess;
class ReplyLimits;
class StreamBuffer;

// One connection to a radio stream, living on a thread of its own so that the audio keeps flowing
// while the main thread waits inside the media player: a GET asking for in-band titles
// ("Icy-MetaData: 1") whose audio goes into the buffer and whose titles are announced. It reads
// only as fast as the buffer empties, and holds the buffer as long as it lives.
class IcyStreamConnection : public QObject
{
    Q_OBJECT

public:
    IcyStreamConnection(const QUrl &url, std::shared_ptr<StreamBuffer> buffer, qint64 preRollBytes);
    ~IcyStreamConnection() override;

    // Sends the request; call on the connection's thread.
    void start();

Q_SIGNALS:
    // The first preRollBytes of audio (or all of a shorter stream) are in the buffer.
    void ready(const QByteArray &contentType);
    void titleReceived(const platform::IcyMetadataReader::Title &title);
    // The stream could not be read; reason names no address.
    void failed(const QString &reason);
    // Once ready: the station has sent nothing for a while although the buffer has room (true),
    // or it sends again (false).
    void stalledChanged(bool stalled);

private:
    void readAvailable();
    void takeAudio();
    void endOfStream();
    void announceReady();
    void setStalled(bool stalled);
    void giveUp(const QString &reason);
    QString failure() const;

    const QUrl m_url;
    const std::shared_ptr<StreamBuffer> m_buffer;
    const qint64 m_preRollBytes;
    NetworkAccess *m_network = nullptr;
    QNetworkReply *m_reply = nullptr;
    ReplyLimits *m_limits = nullptr; // the reply's
    std::optional<IcyMetadataReader> m_reader;
    QTimer m_preRollTimeout{this}; // a child, so that it moves to the connection's thread
    QTimer m_stallTimer{this};     // the same
    bool m_ready = false;
    bool m_stalled = false;
    bool m_ended = false;
};

} // namespace platform
