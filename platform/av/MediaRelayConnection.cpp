/*
 * Serves one loopback HTTP connection of the media back end, one request at a time. readRequest
 * parses a request head, finds its entry in the registry and starts a fetch through the app's
 * network access. answerHead then either streams the body back or, for a playlist, collects it
 * whole so that rewritePlaylist can rewrite it on the thread pool before answerPlaylist sends it
 * with a length. m_stage decides which of the socket, reply, timer and watcher signals still act.
 * dropReply detaches the reply, so its late signals are ignored.
 */
#include "platform/av/MediaRelayConnection.h"

#include "platform/av/HlsPlaylist.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UrlPolicy.h"
#include "platform/network/NetworkAccess.h"
#include "platform/network/NetworkRules.h"
#include "platform/network/ReplyLimits.h"

#include <QMetaEnum>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QtConcurrent/QtConcurrentRun>
#include <array>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

// A head that grows past this without a blank line closes the connection.
constexpr qsizetype maxRequestHeadBytes = 16 * 1024;
// Each read from upstream takes at most this much, so in chunked mode it is also the largest
// chunk: 65536 bytes go out under the size line "10000".
constexpr qint64 chunkBytes = 64 * 1024;
// What may wait for the back end in the socket (and in the upstream's buffer) before the
// upstream is read no further.
constexpr qint64 highWaterBytes = 256 * 1024;
// A playlist is held whole while it is rewritten.
constexpr qsizetype maxPlaylistBytes = 4 * 1024 * 1024;

// The upstream's headers that describe the bytes passed on, so that the back end can seek.
constexpr std::array passedHeaders{"Content-Type", "Content-Length", "Content-Range", "Accept-Ranges"};

// Gives 0 while the reply has no HTTP status yet; answerHead waits for a later call.
int statusOf(const QNetworkReply *reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

bool isRedirect(int status)
{
    return status >= 300 && status < 400;
}

// The smaller of 4 MiB and the app-wide body limit.
qint64 playlistLimitBytes()
{
    return std::min<qint64>(maxPlaylistBytes, NetworkRules::bodyLimitBytes());
}

} // namespace

// The socket is the parent, and it deletes itself on disconnect, so the connection goes with it.
MediaRelayConnection::MediaRelayConnection(QTcpSocket *socket, NetworkAccess &network,
                                           std::shared_ptr<MediaRelayRegistry> registry)
    : QObject(socket)
    , m_socket(socket)
    , m_network(network)
    , m_registry(std::move(registry))
{
    m_requestWait.setSingleShot(true);
    connect(&m_requestWait, &QTimer::timeout, this, &MediaRelayConnection::close);
    connect(&m_rewriting, &QFutureWatcher<RewrittenPlaylist>::finished, this,
            [this] { answerPlaylist(m_rewriting.result()); });
    connect(socket, &QTcpSocket::readyRead, this, &MediaRelayConnection::readRequest);
    connect(socket, &QTcpSocket::bytesWritten, this, &MediaRelayConnection::pump);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    enter(Stage::AwaitingFirstRequest);
    // Handles any bytes that arrived before readyRead was connected.
    readRequest();
}

void MediaRelayConnection::close()
{
    enter(Stage::Closing);
    dropReply();
    m_socket->abort();
}

void MediaRelayConnection::enter(Stage stage)
{
    m_stage = stage;
    if (stage == Stage::AwaitingFirstRequest || stage == Stage::AwaitingNextRequest)
        m_requestWait.start(requestWaitMs);
    else
        m_requestWait.stop();
}

void MediaRelayConnection::readRequest()
{
    // Anything that arrives in the meantime stays in the socket until endAnswer calls readRequest
    // again.
    if (m_stage != Stage::AwaitingFirstRequest && m_stage != Stage::AwaitingNextRequest)
        return; // the back end asks one thing at a time; a next request waits its turn
    m_request += m_socket->readAll();
    // The head ends at the first blank line. Any bytes after it stay in m_request as the start of
    // the next request.
    const qsizetype end = m_request.indexOf("\r\n\r\n");
    if (end < 0) {
        if (m_request.size() > maxRequestHeadBytes)
            close();
        return;
    }
    // Lines keep their trailing '\r', which trimmed() removes below.
    const QByteArrayList lines = m_request.left(end).split('\n');
    m_request.remove(0, end + 4);
    // For example, "GET /t/3.ts HTTP/1.1" gives the method, the path and the version.
    const QByteArrayList requestLine = lines.first().trimmed().split(' ');
    if (requestLine.size() != 3)
        return close();
    // An HTTP/1.0 request gets no chunks and is closed after its answer unless it asks otherwise.
    // An HTTP/1.1 request is kept open unless it sends "Connection: close".
    m_speaksChunks = requestLine.at(2) == "HTTP/1.1";
    m_keepAlive = m_speaksChunks;
    m_chunked = false;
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
    // Headers are parsed first, but answerEmpty closes the connection anyway.
    if (requestLine.at(0) != "GET")
        return answerEmpty(405);
    const std::optional<MediaRelayRegistry::Entry> entry = m_registry->entryAt(QString::fromLatin1(requestLine.at(1)));
    if (!entry)
        return answerEmpty(404);
    // Kept for serves() and for naming what a playlist lists.
    m_entry = *entry;
    fetch(entry->remote, range);
}

void MediaRelayConnection::fetch(const QUrl &remote, const QByteArray &range)
{
    // What the back end reads is passed on as it arrives, never held whole.
    QNetworkRequest request = NetworkRules::request(remote, {.heldWhole = false});
    // Lengths and ranges must count the bytes as they are passed on.
    request.setRawHeader("Accept-Encoding", "identity");
    // The back end's Range header is passed on verbatim, so the upstream answers 206 with its own
    // Content-Range.
    if (!range.isEmpty())
        request.setRawHeader("Range", range);
    enter(Stage::Fetching);
    m_reply = m_network.get(request);
    // Parented so that it is deleted with the connection. The read buffer bound makes the upstream
    // wait while pump leaves bytes unread.
    m_reply->setParent(this);
    m_reply->setReadBufferSize(highWaterBytes);
    m_limits = ReplyLimits::of(m_reply);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &MediaRelayConnection::answerHead);
    connect(m_reply, &QNetworkReply::readyRead, this, &MediaRelayConnection::pump);
    connect(m_reply, &QNetworkReply::finished, this, &MediaRelayConnection::upstreamFinished);
}

// metaDataChanged can fire more than once for one reply, for example across redirects. The stage
// check means that only the first final head is answered.
void MediaRelayConnection::answerHead()
{
    const int status = statusOf(m_reply);
    // A redirect is no answer: the reply follows it, or ends when it may not.
    if (m_stage != Stage::Fetching || status == 0 || isRedirect(status))
        return;
    const QByteArray type = m_reply->rawHeader("Content-Type");
    // Only a successful answer is treated as a playlist. An error page is passed on as it is.
    if (status < 300 && HlsPlaylist::isPlaylist(type, m_reply->url())) {
        m_playlistType = type;
        return enter(Stage::ReadingPlaylist);
    }
    // The leased medium itself plays as it arrives, for as long as it lasts; what a playlist names
    // is a piece of a stream, which ends by the deadline like any request.
    if (m_entry.index == 0)
        m_limits->dropDeadline();
    QList<QPair<QByteArray, QByteArray>> headers;
    for (const char *name : passedHeaders) {
        if (m_reply->hasRawHeader(name))
            headers.append({name, m_reply->rawHeader(name)});
    }
    const bool hasLength = m_reply->hasRawHeader("Content-Length");
    // For example, a 200 without Content-Length to an HTTP/1.1 request is chunked. To an HTTP/1.0
    // request it is not chunked, and closing the connection marks its end. 204 and 304 carry no
    // body, so they get no chunks.
    m_chunked = !hasLength && m_speaksChunks && status != 204 && status != 304;
    if (m_chunked)
        headers.append({QByteArray("Transfer-Encoding"), QByteArray("chunked")});
    m_closeAfterAnswer = !m_keepAlive || (!hasLength && !m_chunked);
    writeHead(status, m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray(), headers);
    enter(Stage::Streaming);
}

// Runs on the reply's readyRead, on the socket's bytesWritten and from upstreamFinished, so
// streaming resumes as soon as either side makes room.
void MediaRelayConnection::pump()
{
    if (m_stage == Stage::ReadingPlaylist) {
        m_body += m_reply->readAll();
        // The abort finishes the reply, and upstreamFinished then reports ReplyLimits' reason.
        if (m_body.size() > playlistLimitBytes())
            ReplyLimits::abort(m_reply,
                               u"The playlist %1 is larger than %2 bytes"_s.arg(UrlPolicy::redacted(m_reply->url()),
                                                                                QString::number(playlistLimitBytes())));
        return;
    }
    if (m_stage != Stage::Streaming)
        return;
    // The loop stops once the socket holds highWaterBytes. The next bytesWritten resumes it.
    while (m_reply->bytesAvailable() > 0 && m_socket->bytesToWrite() < highWaterBytes) {
        const QByteArray piece = m_reply->read(chunkBytes);
        if (m_chunked && !piece.isEmpty())
            m_socket->write(QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n");
        else
            m_socket->write(piece);
    }
    if (m_reply->isFinished()) {
        // If bytes are still left because the socket was full, a later bytesWritten finishes the
        // answer.
        if (m_reply->bytesAvailable() == 0)
            endAnswer();
        return;
    }
    // A back end that is not reading holds the upstream up, not the server.
    m_limits->setReaderFull(m_socket->bytesToWrite() >= highWaterBytes);
}

void MediaRelayConnection::upstreamFinished()
{
    const QNetworkReply::NetworkError error = m_reply->error();
    // Codes below 100 are connection-level errors. HTTP error statuses such as 404 arrive with
    // higher codes and are passed on as ordinary answers.
    const bool transportFailure = error > QNetworkReply::NoError && error < 100;
    const QString limit = ReplyLimits::failureReason(m_reply);
    // Still in Fetching at the end means no head was ever answered, for example after a redirect
    // the reply refused to follow.
    if (transportFailure || !limit.isEmpty() || m_stage == Stage::Fetching) {
        const QString shown = UrlPolicy::redacted(m_reply->request().url());
        if (!limit.isEmpty())
            log(u"Media could not be fetched: "_s + limit);
        else if (transportFailure)
            log(u"Media could not be fetched from %1: %2"_s.arg(
                shown, QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error))));
        else
            log(u"Media could not be fetched from %1: redirected to an unsupported address"_s.arg(shown));
        // Once its answer has begun, the back end learns of the failure from the connection's end.
        if (m_stage == Stage::Streaming)
            return close();
        return answerEmpty(502);
    }
    if (m_stage == Stage::ReadingPlaylist)
        return rewritePlaylist();
    // Drains what is left and ends the answer.
    pump();
}

void MediaRelayConnection::rewritePlaylist()
{
    m_body += m_reply->readAll();
    // The address after redirects, which HlsPlaylist::split uses to resolve relative addresses.
    m_playlistAddress = m_reply->url();
    dropReply();
    enter(Stage::RewritingPlaylist);
    m_rewriting.setFuture(
        QtConcurrent::run(&MediaRelayConnection::rewritten, m_registry, m_entry, m_playlistAddress, m_body));
    m_body.clear();
}

// Runs on a pool thread and touches only its arguments and the registry, which takes its own
// locks.
MediaRelayConnection::RewrittenPlaylist MediaRelayConnection::rewritten(
    const std::shared_ptr<MediaRelayRegistry> &registry, const MediaRelayRegistry::Entry &entry, const QUrl &from,
    const QByteArray &body)
{
    HlsPlaylist::Parts parts = HlsPlaylist::split(body, from);
    qsizetype refused = 0;
    for (QUrl &address : parts.addresses) {
        // What it names is fetched as a redirect to it would be.
        if (!NetworkRules::mayLeadTo(from, address)) {
            // An empty address becomes an empty key in the registry, so its loopback address
            // serves nothing.
            address = QUrl();
            ++refused;
        }
    }
    // Also drops what earlier versions named and no longer appear, and all of it when the naming
    // is refused.
    const MediaRelayRegistry::Naming naming = registry->name(entry.token, entry.index, parts.addresses);
    switch (naming.refusal) {
    case MediaRelayRegistry::Refusal::None:
        break;
    case MediaRelayRegistry::Refusal::Forgotten:
        return {{}, u"nothing asks for it any more"_s};
    case MediaRelayRegistry::Refusal::TooMany:
        return {{}, u"the playlist names more than %1 addresses"_s.arg(MediaRelayRegistry::maxAddressesPerLease)};
    case MediaRelayRegistry::Refusal::LeadsBack:
        return {{}, u"the playlist leads back to itself: it names itself or a playlist above it"_s};
    case MediaRelayRegistry::Refusal::TooDeep:
        return {{}, u"the playlist lies deeper than a master playlist's media playlists"_s};
    }
    return {HlsPlaylist::rewritten(parts, naming.addresses), {}, refused};
}

// Runs on the relay's thread, through the watcher's finished signal.
void MediaRelayConnection::answerPlaylist(const RewrittenPlaylist &playlist)
{
    const QString shown = UrlPolicy::redacted(m_playlistAddress);
    if (!playlist.failure.isEmpty()) {
        log(u"Media could not be fetched from %1: %2"_s.arg(shown, playlist.failure));
        return answerEmpty(502);
    }
    if (playlist.refused > 0) {
        log(u"The playlist at %1 names %2 addresses that are not fetched: each must be a web address, and https "
            "where the playlist is"_s.arg(shown)
                .arg(playlist.refused));
    }
    // The length is known, so the connection is kept open as the request asked.
    m_closeAfterAnswer = !m_keepAlive;
    writeHead(200, "OK",
              {{"Content-Type", m_playlistType}, {"Content-Length", QByteArray::number(playlist.text.size())}});
    m_socket->write(playlist.text);
    endAnswer();
}

void MediaRelayConnection::answerEmpty(int status)
{
    const QByteArray reason = status == 404 ? "Not Found" : status == 405 ? "Method Not Allowed" : "Bad Gateway";
    // A connection that asked for what is not leased, or for what failed, has no more to ask.
    m_closeAfterAnswer = true;
    writeHead(status, reason, {{"Content-Length", "0"}});
    endAnswer();
}

void MediaRelayConnection::writeHead(int status, const QByteArray &reason,
                                     const QList<QPair<QByteArray, QByteArray>> &headers)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
    for (const auto &[name, value] : headers)
        head += name + ": " + value + "\r\n";
    // Every answer says HTTP/1.1, whatever version the request used.
    head += m_closeAfterAnswer ? "Connection: close\r\n\r\n" : "Connection: keep-alive\r\n\r\n";
    m_socket->write(head);
}

void MediaRelayConnection::endAnswer()
{
    // The exchange makes sure the closing chunk is written at most once.
    if (std::exchange(m_chunked, false))
        m_socket->write("0\r\n\r\n");
    dropReply();
    if (m_closeAfterAnswer) {
        enter(Stage::Closing);
        return m_socket->disconnectFromHost(); // after what is still to be written
    }
    enter(Stage::AwaitingNextRequest);
    // Handles a next request that was already buffered while this answer was under way.
    readRequest();
}

void MediaRelayConnection::dropReply()
{
    if (m_reply) {
        // What it still says concerns nobody; deleting it ends its fetch.
        m_reply->disconnect(this);
        // deleteLater, because this can run inside one of the reply's own signals.
        m_reply->deleteLater();
    }
    m_reply = nullptr;
    m_limits = nullptr;
}

} // namespace platform
