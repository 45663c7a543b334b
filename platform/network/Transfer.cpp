/*
 * Carries one HTTP exchange between the side that feeds it wire data and an owner that reads it.
 * takeHeaderLine parses head lines, skipping interim heads and capping the head's size. takeBody
 * decodes the body and queues it in pieces, noteSent records upload progress, and end records the
 * outcome. Each of these posts takeNews to the owner at most once until the owner takes the news.
 * m_mutex guards what both sides share, and m_ownerMutex guards the owner against release. Body
 * bytes are held back while unread data reaches the read limit, and takeResume tells when the
 * reader has drained below it.
 */
#include "platform/network/Transfer.h"

#include "platform/foundation/UrlPolicy.h"
#include "platform/network/BodyDecoder.h"
#include "platform/network/NetworkRules.h"

#include <QMetaObject>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

bool hasBody(const QByteArray &method, int status)
{
    // A HEAD answer, 204 and 304 carry no body, so no decoder is made for them.
    return method != "HEAD" && status != 204 && status != 304;
}

} // namespace

QByteArray Transfer::Head::header(QByteArrayView name) const
{
    // Returns the first header whose name matches, ignoring case, or an empty value when none
    // does.
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

Transfer::Transfer(Request request, QObject *owner, std::function<void()> takeNews)
    : m_request(std::move(request))
    , m_owner(owner)
    , m_takeNews(std::move(takeNews))
    , m_readLimit(m_request.readLimit)
{
}

Transfer::~Transfer() = default;

void Transfer::release()
{
    // Both are cleared under the lock, so announce either posts before release or sees null, and
    // never posts after it.
    const std::lock_guard lock(m_ownerMutex);
    m_owner = nullptr;
    m_takeNews = nullptr;
}

void Transfer::announce()
{
    // Only the first announce since the last takeNews posts. Later ones fold into that same
    // delivery.
    if (m_announced.exchange(true))
        return; // the owner has yet to take the news already told
    const std::lock_guard lock(m_ownerMutex);
    if (m_owner)
        QMetaObject::invokeMethod(m_owner, m_takeNews, Qt::QueuedConnection);
}

Transfer::News Transfer::takeNews()
{
    // Whatever arrives from now on is told again.
    m_announced = false;
    const std::lock_guard lock(m_mutex);
    News news;
    // The head and the end are each given once. received and sent are running totals, given every
    // time.
    if (m_head && !std::exchange(m_headTaken, true))
        news.head = m_head;
    news.received = m_received;
    news.sent = m_sent;
    if (m_ended && !std::exchange(m_endTaken, true)) {
        news.ended = true;
        news.failure = m_failure;
    }
    return news;
}

qint64 Transfer::read(char *data, qint64 maxSize)
{
    const std::lock_guard lock(m_mutex);
    qint64 copied = 0;
    // m_unreadFront is the offset into the front piece. With pieces of 5 and 10 bytes, front
    // offset 2 and maxSize 6, it copies 3 bytes, pops the first piece, then copies 3 bytes and
    // leaves the offset at 3.
    while (copied < maxSize && !m_unread.empty()) {
        const QByteArray &piece = m_unread.front();
        const qint64 count = std::min<qint64>(maxSize - copied, piece.size() - m_unreadFront);
        std::copy_n(piece.constData() + m_unreadFront, count, data + copied);
        copied += count;
        m_unreadFront += count;
        if (m_unreadFront == piece.size()) {
            m_unread.pop_front();
            m_unreadFront = 0;
        }
    }
    m_unreadBytes -= copied;
    return copied;
}

qint64 Transfer::unread() const
{
    const std::lock_guard lock(m_mutex);
    return m_unreadBytes;
}

void Transfer::setReadLimit(qint64 bytes)
{
    const std::lock_guard lock(m_mutex);
    m_readLimit = bytes;
}

bool Transfer::takeResume()
{
    const std::lock_guard lock(m_mutex);
    // True once, and only when the body was held back and the reader has drained below the
    // threshold.
    if (!m_heldBack || m_unreadBytes >= holdBackAt())
        return false;
    m_heldBack = false;
    return true;
}

// An answer held whole is ended by its size limit once it has brought more: it is held back only
// past that, so that the reply sees it break the limit.
qint64 Transfer::holdBackAt() const
{
    // With no read limit and a 32 MiB body limit, holding back starts at 32 MiB + 1. A read limit
    // of 65536 holds back at 65536.
    return m_readLimit > 0 ? m_readLimit : NetworkRules::bodyLimitBytes() + 1;
}

bool Transfer::takeHeaderLine(QByteArrayView line)
{
    // Every line counts toward the cap: interim heads, the answer's head and trailers alike.
    m_headBytes += line.size();
    if (m_headBytes > maxHeadBytes) {
        m_refusal =
            Failure{QNetworkReply::UnknownNetworkError,
                    u"The head of the answer of %1 is larger than %2 bytes"_s.arg(shownAddress()).arg(maxHeadBytes)};
        return false;
    }
    if (m_headComplete)
        return true; // a chunked body's trailers
    const QByteArrayView text = line.trimmed();
    if (text.startsWith("HTTP/")) {
        // A head begins: the first, or the one after an interim head.
        m_incoming = {};
        // "HTTP/1.1 200 OK" gives status start 9 and reason start 13, so "200" and "OK". "HTTP/1.1
        // 204" has no second space, so the status runs to the end. A line without any space parses
        // as status 0.
        const qsizetype statusStart = text.indexOf(' ') + 1;
        const qsizetype reasonStart = text.indexOf(' ', statusStart) + 1;
        m_incoming.status =
            text.sliced(statusStart, (reasonStart > 0 ? reasonStart - 1 : text.size()) - statusStart).toInt();
        if (reasonStart > 0)
            m_incoming.reason = text.sliced(reasonStart).toByteArray();
        // A status that does not parse as a positive number refuses the whole answer.
        return m_incoming.status > 0 || refuseHead();
    }
    // Any line before a status line means the answer is no HTTP answer.
    if (m_incoming.status == 0)
        return refuseHead();
    if (text.isEmpty()) {
        if (m_incoming.status < 200) {
            m_incoming = {}; // 100 Continue and the like: the answer's own head follows
            return true;
        }
        // startBody runs before the head is published, so the reader never sees headers that
        // decoding removes.
        m_headComplete = true;
        startBody();
        {
            const std::lock_guard lock(m_mutex);
            // A copy is made under the lock, and the owner is told outside it.
            m_head = m_incoming;
        }
        announce();
    } else if ((line.startsWith(' ') || line.startsWith('\t')) && !m_incoming.headers.isEmpty()) {
        // A folded line continues the header before it.
        m_incoming.headers.last().second += ' ' + text.toByteArray();
    } else if (const qsizetype colon = text.indexOf(':'); colon > 0) {
        // The line is split at the first colon, so a value such as "10:30" keeps its colons. A
        // line without a name before a colon is dropped.
        m_incoming.headers.append(
            {text.first(colon).trimmed().toByteArray(), text.sliced(colon + 1).trimmed().toByteArray()});
    }
    return true;
}

bool Transfer::refuseHead()
{
    m_refusal = Failure{QNetworkReply::UnknownNetworkError,
                        u"The answer of %1 is no HTTP answer"_s.arg(shownAddress())};
    return false;
}

void Transfer::startBody()
{
    // The body is decoded only when the request asks for it and the answer can have a body.
    if (!m_request.decodesAnswer || !hasBody(m_request.method, m_incoming.status))
        return;
    m_decoder = BodyDecoder::forEncoding(m_incoming.header("Content-Encoding"));
    // Without a decoder the body passes through as sent, with its headers kept.
    if (!m_decoder)
        return;
    // The body the reader gets is neither encoded nor as long as the bytes sent.
    m_incoming.headers.removeIf([](const QPair<QByteArray, QByteArray> &header) {
        return header.first.compare("Content-Encoding", Qt::CaseInsensitive) == 0
               || header.first.compare("Content-Length", Qt::CaseInsensitive) == 0;
    });
}

Transfer::Taken Transfer::takeBody(QByteArrayView bytes)
{
    {
        const std::lock_guard lock(m_mutex);
        // Checked before decoding. Held-back bytes are not queued here, and the flag lets
        // takeResume report when reading may go on.
        if (m_unreadBytes >= holdBackAt()) {
            m_heldBack = true;
            return Taken::HeldBack;
        }
    }
    QByteArray piece;
    if (!m_decoder) {
        piece = bytes.toByteArray();
    } else if (!m_decoder->decode(bytes, piece)) {
        m_refusal = Failure{QNetworkReply::UnknownNetworkError,
                            u"The answer of %1 is not valid in its encoding"_s.arg(shownAddress())};
        return Taken::Refused;
    }
    // A decoder may yield nothing from some input. Nothing is queued and nobody is told.
    if (piece.isEmpty())
        return Taken::All;
    {
        const std::lock_guard lock(m_mutex);
        m_unreadBytes += piece.size();
        // These count decoded bytes, not the bytes on the wire.
        m_received += piece.size();
        m_unread.push_back(std::move(piece));
    }
    announce();
    return Taken::All;
}

void Transfer::noteSent(qint64 bytes)
{
    {
        const std::lock_guard lock(m_mutex);
        // Only a changed total is announced.
        if (bytes == std::exchange(m_sent, bytes))
            return;
    }
    announce();
}

void Transfer::end(std::optional<Failure> failure)
{
    // A refusal overrides any failure the caller gives. Without either, a decoder that has not
    // reached its end counts as cut short.
    if (m_refusal)
        failure = m_refusal;
    else if (!failure && m_decoder && !m_decoder->isComplete())
        failure = cutShort();
    {
        const std::lock_guard lock(m_mutex);
        m_ended = true;
        m_failure = std::move(failure);
    }
    announce();
}

Transfer::Failure Transfer::cutShort() const
{
    return {QNetworkReply::RemoteHostClosedError,
            u"The server closed the connection before the whole answer of %1 arrived"_s.arg(shownAddress())};
}

QString Transfer::shownAddress() const
{
    // The address is redacted before it appears in a failure message.
    return UrlPolicy::redacted(QUrl::fromEncoded(m_request.url));
}

} // namespace platform
