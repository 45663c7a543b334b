#include "platform/av/MediaRelayConnection.h"

#include "platform/av/HlsPlaylist.h"
#include "platform/av/MediaRelayRegistry.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UrlPolicy.h"

#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpSocket>
#include <array>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

constexpr qsizetype maxRequestHeadBytes = 16 * 1024;
constexpr qint64 chunkBytes = 64 * 1024;
// What may wait for the back end in the socket (and in the upstream's buffer) before the
// upstream is read no further.
constexpr qint64 highWaterBytes = 256 * 1024;
constexpr qsizetype maxPlaylistBytes = 4 * 1024 * 1024;

// The upstream's headers that describe the bytes passed on, so that the back end can seek.
constexpr std::array passedHeaders{"Content-Type", "Content-Length", "Content-Range", "Accept-Ranges"};

int statusOf(const QNetworkReply *reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

bool isRedirect(int status)
{
    return status >= 300 && status < 400;
}

} // namespace

MediaRelayConnection::MediaRelayConnection(QTcpSocket *socket, QNetworkAccessManager &network,
                                           std::shared_ptr<MediaRelayRegistry> registry)
    : QObject(socket)
    , m_socket(socket)
    , m_network(network)
    , m_registry(std::move(registry))
{
    m_idle.setSingleShot(true);
    connect(&m_idle, &QTimer::timeout, this, [this] { fail(u"no data for %1 ms"_s.arg(idleTimeoutMs)); });
    connect(socket, &QTcpSocket::readyRead, this, &MediaRelayConnection::readRequest);
    connect(socket, &QTcpSocket::bytesWritten, this, &MediaRelayConnection::pump);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    readRequest();
}

void MediaRelayConnection::readRequest()
{
    if (m_reply || m_answering)
        return; // the back end asks one thing at a time; a next request waits its turn
    m_request += m_socket->readAll();
    const qsizetype end = m_request.indexOf("\r\n\r\n");
    if (end < 0) {
        if (m_request.size() > maxRequestHeadBytes)
            m_socket->abort();
        return;
    }
    const QByteArrayList lines = m_request.left(end).split('\n');
    m_request.remove(0, end + 4);
    const QByteArrayList requestLine = lines.first().trimmed().split(' ');
    if (requestLine.size() != 3) {
        m_socket->abort();
        return;
    }
    m_keepAlive = requestLine.at(2) == "HTTP/1.1";
    QByteArray range;
    for (const QByteArray &line : lines.mid(1)) {
        const qsizetype colon = line.indexOf(':');
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "range")
            range = value;
        else if (name == "connection")
            m_keepAlive = value.toLower() != "close";
    }
    if (requestLine.at(0) != "GET")
        return answerEmpty(405);
    const std::optional<MediaRelayRegistry::Entry> entry = m_registry->entryAt(QString::fromLatin1(requestLine.at(1)));
    if (!entry)
        return answerEmpty(404);
    m_token = entry->token;
    fetch(entry->remote, range);
}

void MediaRelayConnection::fetch(const QUrl &remote, const QByteArray &range)
{
    QNetworkRequest request(remote);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // Lengths and ranges must count the bytes as they are passed on.
    request.setRawHeader("Accept-Encoding", "identity");
    if (!range.isEmpty())
        request.setRawHeader("Range", range);
    m_failure.clear();
    m_playlist = false;
    m_body.clear();
    m_reply = m_network.get(request);
    m_reply->setParent(this);
    m_reply->setReadBufferSize(highWaterBytes);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &MediaRelayConnection::answerHead);
    connect(m_reply, &QNetworkReply::readyRead, this, &MediaRelayConnection::pump);
    connect(m_reply, &QNetworkReply::finished, this, &MediaRelayConnection::upstreamFinished);
    m_idle.start(idleTimeoutMs);
}

void MediaRelayConnection::answerHead()
{
    const int status = statusOf(m_reply);
    // A redirect is no answer: Qt follows it, or ends the reply when it may not.
    if (m_answering || m_playlist || status == 0 || isRedirect(status))
        return;
    const QByteArray type = m_reply->rawHeader("Content-Type");
    if (status < 300 && HlsPlaylist::isPlaylist(type, m_reply->url())) {
        m_playlist = true; // answered whole once it has arrived
        return;
    }
    QList<QPair<QByteArray, QByteArray>> headers;
    for (const char *name : passedHeaders) {
        if (m_reply->hasRawHeader(name))
            headers.append({name, m_reply->rawHeader(name)});
    }
    m_closeAfterAnswer = !m_keepAlive || !m_reply->hasRawHeader("Content-Length");
    writeHead(status, m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray(), headers);
}

void MediaRelayConnection::pump()
{
    if (!m_reply)
        return;
    if (m_playlist) {
        m_body += m_reply->readAll();
        if (m_body.size() > maxPlaylistBytes)
            return fail(u"the playlist is larger than %1 bytes"_s.arg(maxPlaylistBytes));
        m_idle.start(idleTimeoutMs);
        return;
    }
    if (!m_answering)
        return;
    bool moved = false;
    while (m_reply->bytesAvailable() > 0 && m_socket->bytesToWrite() < highWaterBytes) {
        m_socket->write(m_reply->read(chunkBytes));
        moved = true;
    }
    if (m_reply->isFinished()) {
        if (m_reply->bytesAvailable() == 0)
            endAnswer();
        return;
    }
    // The idle timeout watches the upstream only while the back end waits for it.
    if (m_socket->bytesToWrite() >= highWaterBytes)
        m_idle.stop();
    else if (moved || !m_idle.isActive())
        m_idle.start(idleTimeoutMs);
}

void MediaRelayConnection::upstreamFinished()
{
    m_idle.stop();
    const QNetworkReply::NetworkError error = m_reply->error();
    const bool transportFailure = error > QNetworkReply::NoError && error < 100;
    if (transportFailure || !m_failure.isEmpty() || (!m_answering && !m_playlist)) {
        const QString reason = !m_failure.isEmpty() ? m_failure
                               : transportFailure   ? QString::fromLatin1(
                                       QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error))
                                                  : u"redirected to an unsupported address"_s;
        log(u"Media could not be fetched from %1: %2"_s.arg(UrlPolicy::redacted(m_reply->request().url()), reason));
        // Once its answer has begun, the back end learns of the failure from the connection's end.
        if (m_answering)
            return m_socket->abort();
        dropReply();
        m_closeAfterAnswer = true;
        return answerEmpty(502);
    }
    if (m_playlist)
        return answerPlaylist();
    pump();
}

void MediaRelayConnection::answerPlaylist()
{
    m_body += m_reply->readAll();
    const QByteArray playlist = HlsPlaylist::rewritten(m_body, m_reply->url(), [this](const QUrl &remote) {
        return m_registry->relayAddress(m_token, remote);
    });
    m_closeAfterAnswer = !m_keepAlive;
    writeHead(200, "OK",
              {{"Content-Type", m_reply->rawHeader("Content-Type")},
               {"Content-Length", QByteArray::number(playlist.size())}});
    m_socket->write(playlist);
    endAnswer();
}

void MediaRelayConnection::answerEmpty(int status)
{
    const QByteArray reason = status == 404 ? "Not Found" : status == 405 ? "Method Not Allowed" : "Bad Gateway";
    m_closeAfterAnswer = m_closeAfterAnswer || !m_keepAlive;
    writeHead(status, reason, {{"Content-Length", "0"}});
    endAnswer();
}

void MediaRelayConnection::writeHead(int status, const QByteArray &reason,
                                     const QList<QPair<QByteArray, QByteArray>> &headers)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
    for (const auto &[name, value] : headers)
        head += name + ": " + value + "\r\n";
    head += m_closeAfterAnswer ? "Connection: close\r\n\r\n" : "Connection: keep-alive\r\n\r\n";
    m_socket->write(head);
    m_answering = true;
}

void MediaRelayConnection::endAnswer()
{
    dropReply();
    m_answering = false;
    if (std::exchange(m_closeAfterAnswer, false))
        m_socket->disconnectFromHost(); // after what is still to be written
    else
        readRequest();
}

void MediaRelayConnection::dropReply()
{
    if (m_reply)
        m_reply->deleteLater();
    m_reply = nullptr;
    m_body.clear();
    m_playlist = false;
}

void MediaRelayConnection::fail(const QString &reason)
{
    m_failure = reason;
    m_reply->abort(); // its end reports the reason
}

} // namespace platform
