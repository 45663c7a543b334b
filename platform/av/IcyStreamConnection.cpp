#include "platform/av/IcyStreamConnection.h"

#include "platform/av/StreamBuffer.h"
#include "platform/network/NetworkAccess.h"
#include "platform/network/NetworkRules.h"
#include "platform/network/ReplyLimits.h"

#include <QMetaEnum>
#include <QNetworkReply>
#include <utility>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

// A station that has not sent enough audio to start by then is not going to.
constexpr int preRollTimeoutMs = 20000;
// A station silent this long in mid-play has stalled: a live stream's bytes come several times a
// second, and the buffer's slack runs out soon after.
constexpr int stallDelayMs = 1000;
// What the network layer may hold beyond the buffer before the socket stops being read.
constexpr qint64 networkReadBufferBytes = 64 * 1024;

int httpStatus(const QNetworkReply *reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

bool isSuccess(const QNetworkReply *reply)
{
    return httpStatus(reply) >= 200 && httpStatus(reply) < 300;
}

} // namespace

IcyStreamConnection::IcyStreamConnection(const QUrl &url, std::shared_ptr<StreamBuffer> buffer, qint64 preRollBytes)
    : m_url(url)
    , m_buffer(std::move(buffer))
    , m_preRollBytes(preRollBytes)
{
    m_preRollTimeout.setSingleShot(true);
    connect(&m_preRollTimeout, &QTimer::timeout, this, [this] { giveUp(u"no audio in time"_s); });
    m_stallTimer.setSingleShot(true);
    // A full buffer, not the station, holds back what the network has brought.
    connect(&m_stallTimer, &QTimer::timeout, this, [this] { setStalled(m_reply->bytesAvailable() == 0); });
    // Emitted on the player's reading thread: reading resumes here once the buffer has room.
    connect(m_buffer.get(), &StreamBuffer::spaceAvailable, this, &IcyStreamConnection::readAvailable);
}

IcyStreamConnection::~IcyStreamConnection()
{
    if (m_reply)
        m_reply->disconnect(this);
}

void IcyStreamConnection::start()
{
    if (!NetworkRules::isFetchable(m_url)) {
        m_ended = true;
        m_buffer->finish();
        Q_EMIT failed(u"not a web address"_s);
        return;
    }
    m_network = new NetworkAccess(this);
    // A live stream lasts as long as it plays and is never held whole: only a stall ends it.
    QNetworkRequest request = NetworkRules::request(m_url, {.deadlineMs = RequestLimits::none, .heldWhole = false});
    request.setRawHeader("Icy-MetaData", "1");
    m_reply = m_network->get(request);
    m_reply->setReadBufferSize(networkReadBufferBytes);
    m_limits = ReplyLimits::of(m_reply);
    connect(m_reply, &QNetworkReply::readyRead, this, &IcyStreamConnection::readAvailable);
    connect(m_reply, &QNetworkReply::finished, this, &IcyStreamConnection::readAvailable);
    m_preRollTimeout.start(preRollTimeoutMs);
}

void IcyStreamConnection::readAvailable()
{
    if (!m_reply)
        return;
    const bool givenUp = !ReplyLimits::failureReason(m_reply).isEmpty();
    if (isSuccess(m_reply) && !givenUp) // an error page is not audio
        takeAudio();
    // The network may be done long before the buffer has taken everything it brought.
    const bool nothingMoreToTake = m_reply->bytesAvailable() == 0 || !isSuccess(m_reply) || givenUp;
    if (m_reply->isFinished() && nothingMoreToTake)
        endOfStream();
}

void IcyStreamConnection::takeAudio()
{
    if (!m_reader) {
        // Nor is a web page sent in its place, which the media player might still take for audio.
        const QByteArray type = m_reply->rawHeader("Content-Type").trimmed();
        if (type.toLower().startsWith("text/")) {
            giveUp(u"not audio: "_s + QString::fromLatin1(type));
            return;
        }
        m_reader.emplace(m_reply->rawHeader("icy-metaint").trimmed().toLongLong());
    }
    char chunk[16 * 1024];
    bool took = false;
    // What is read never exceeds the room left, so the buffer takes all of its audio.
    for (qsizetype room; m_reply->bytesAvailable() > 0 && (room = m_buffer->freeSpace()) > 0;) {
        const qint64 count = m_reply->read(chunk, std::min<qint64>(sizeof chunk, room));
        if (count <= 0)
            break;
        took = true;
        const auto titles = m_reader->read(QByteArrayView(chunk, count),
                                           [this](QByteArrayView audio) { m_buffer->append(audio); });
        for (const auto &title : titles)
            Q_EMIT titleReceived(title);
    }
    // A full buffer, not the station, holds the stream up.
    m_limits->setReaderFull(m_reply->bytesAvailable() > 0);
    if (m_buffer->totalAppended() >= m_preRollBytes)
        announceReady();
    if (m_ready && took) {
        setStalled(false);
        m_stallTimer.start(stallDelayMs);
    }
}

void IcyStreamConnection::endOfStream()
{
    if (m_ended)
        return; // giving up finishes the reply at once
    m_ended = true;
    m_preRollTimeout.stop();
    // Nothing more is awaited: the player plays out what came.
    m_stallTimer.stop();
    setStalled(false);
    m_buffer->finish();
    if (m_reply->error() == QNetworkReply::NoError && isSuccess(m_reply) && m_buffer->totalAppended() > 0)
        announceReady(); // a stream shorter than the pre-roll still plays
    else
        Q_EMIT failed(failure());
}

void IcyStreamConnection::announceReady()
{
    if (m_ready)
        return;
    m_ready = true;
    m_preRollTimeout.stop();
    Q_EMIT ready(m_reply->rawHeader("Content-Type"));
}

void IcyStreamConnection::setStalled(bool stalled)
{
    if (stalled != std::exchange(m_stalled, stalled))
        Q_EMIT stalledChanged(stalled);
}

void IcyStreamConnection::giveUp(const QString &reason)
{
    ReplyLimits::abort(m_reply, reason); // finishes the reply: the end of the stream reports the reason
}

QString IcyStreamConnection::failure() const
{
    if (const QString reason = ReplyLimits::failureReason(m_reply); !reason.isEmpty())
        return reason;
    if (httpStatus(m_reply) != 0 && !isSuccess(m_reply))
        return u"HTTP %1"_s.arg(httpStatus(m_reply));
    if (m_reply->error() != QNetworkReply::NoError)
        return QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(m_reply->error()));
    return u"no audio"_s;
}

} // namespace platform
